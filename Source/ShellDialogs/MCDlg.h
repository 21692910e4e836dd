#pragma once

#include "Dialogs/GControlHost.h"
#include "Dialogs/GControlID.h"
#include "Platform/UI/GGtkOutlets.h"

#include <map>
#include <memory>
#include <string>

typedef struct _GtkBuilder GtkBuilder;
typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;
class GGtkControl;
class GXPlatformDlg;

// The controller of a dialog loaded from its layout: it owns the dialog's logic, answers the controls by
// outlet name (the layout's object ids), carries the window "mDialogWindow" and the buttons "mOKButton",
// "mCancelButton" and "mHelpButton", and ends the modal run.
class MCDlg : public GControlHost
{
public:
    // Takes the loaded layout; the class name is the one the lookup's log lines give.
    explicit MCDlg(GtkBuilder* pBuilder, std::string sClassName = "MCDlg");
    ~MCDlg() override;
    MCDlg(const MCDlg&) = delete;
    MCDlg& operator=(const MCDlg&) = delete;

    // The logic, owned from here on.
    void SetDialogLogic(GXPlatformDlg* pLogic);
    GXPlatformDlg* xplatDialogPtr() const { return m_pDlg; }
    GtkWindow* dialogWindow() const;

    // The logic's answer; asserts that there is a logic.
    virtual bool doOkay();
    // Tells the logic; always true.
    virtual bool doCancel();
    void onOK();
    virtual void onCancel();
    void onHelp();

    void registerIDForOutlet(GControlID nID, GtkWidget* pControl);
    GControlID idForOutlet(GtkWidget* pControl) const;

    // Runs the dialog's modal session; 1 OK, 0 Cancel, -1001 aborted.
    long RunModal();

    // -- The controls, by outlet name.
    GControlPeer* ValueForKey(const std::string& sOutletName) override;
    std::string ClassName() const override { return m_sClassName; }
    void* DialogWindow() const override { return dialogWindow(); }
    cppstring WindowTitle() const override;
    void SetWindowTitle(const cppstring& sTitle) override;
    void HideWindow() override;
    bool IsFirstResponder(const GControlPeer& control) const override;
    bool MakeFirstResponder(GControlPeer& control) override;
    std::string FirstResponderDescription() const override;
    void SetDefaultButton(GControlPeer& button) override;

protected:
    GtkBuilder* Builder() const { return m_pBuilder; }

private:
    GtkBuilder* m_pBuilder;
    std::string m_sClassName;
    GXPlatformDlg* m_pDlg = nullptr;
    std::map<GtkWidget*, GControlID> m_IDsForOutlets;
    GGtkOutlets m_Outlets;
};
