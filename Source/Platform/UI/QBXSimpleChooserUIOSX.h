#pragma once

#include "Dialogs/Framework/QBXSimpleChooserUI.h"

#include <memory>
#include <vector>

class MCSimpleUIViewController;
typedef struct _GtkWindow GtkWindow;

// The simple chooser on GTK: the sheet of the layout "SimpleChooserUI" over its parent window. The
// selection is kept by the rows' identities, so that it follows its rows when the list changes. One
// chooser sheet shows at a time.
class QBXSimpleChooserUIOSX : public QBXSimpleChooserUI
{
public:
    QBXSimpleChooserUIOSX();
    ~QBXSimpleChooserUIOSX() override;

    void PlatformUpdateWindow() override;
    void PlatformReloadTable() override;
    void PlatformPresentModally(void* pParentWindow) override;
    void PlatformDismiss() override;
    std::vector<size_t> PlatformGetSelectedRowIndices() override;
    // The view's selection changed: the identities of the selected rows are kept.
    void RowSelectionDidChange();

    MCSimpleUIViewController* ViewController() const { return m_pViewController.get(); }
    GtkWindow* ParentWindow() const { return m_pParentWindow; }
    const std::vector<cppstring>& SelectedIdentifiers() const { return m_vSelectedIdentifiers; }
    // The chooser window that shows as a sheet now; null when none does.
    static GtkWindow* CurrentSheetWindow();

private:
    std::unique_ptr<MCSimpleUIViewController> m_pViewController;
    GtkWindow* m_pParentWindow = nullptr;
    std::vector<cppstring> m_vSelectedIdentifiers;
};
