#pragma once

#include "ShellDialogs/MCDlg.h"

typedef struct _GtkPrintOperation GtkPrintOperation;
class MCPrintingView;
struct SPrintOptions;

// The print options: a modal dialog of its own, and the print dialog's tab that shows the same controls
// ("PrintOptionsDlg" layout; its controls inside "mOptionsView").
class MCPrintOptionsDlg : public MCDlg
{
public:
    explicit MCPrintOptionsDlg(GtkBuilder* pBuilder);
    ~MCPrintOptionsDlg() override;

    // Makes the logic on the record (not owned unless deleteOptionsOnClose is set).
    void setupDialog(SPrintOptions* pOptions);
    GtkWidget* optionsView() const;
    bool deleteOptionsOnClose() const { return m_bDeleteOptionsOnClose; }
    void setDeleteOptionsOnClose(bool bDelete) { m_bDeleteOptionsOnClose = bDelete; }
    void onShowFooter();

    // The layout's controller for the modal dialog, registered once.
    static void registerLayout();
    // The print dialog gets a tab, titled with the program's name, of the options from the preferences;
    // confirming the dialog stores them in the preferences before the sheets are counted.
    static void addToPrintOperation(GtkPrintOperation* pOperation, MCPrintingView* pView);

private:
    SPrintOptions* m_pOptions = nullptr;
    bool m_bDeleteOptionsOnClose = false;
};
