#pragma once

#include "ShellDialogs/MCDlg.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

typedef struct _GtkNotebook GtkNotebook;

// A dialog whose tab view ("tabView", a GtkNotebook) has pages served by panel logics of their own. A page
// is named by its identifier, the name of the page's widget. Leaving a page swaps its panel out before
// the entered page's panel is swapped in.
class MCTabbedDlg : public MCDlg
{
public:
    explicit MCTabbedDlg(GtkBuilder* pBuilder, std::string sClassName = "MCTabbedDlg");
    ~MCTabbedDlg() override;

    GtkNotebook* tabView() const;
    int32_t activePageIndex() const { return m_nActivePageIndex; }
    // Stores the index; it selects no page.
    void setActivePageIndex(int32_t nIndex) { m_nActivePageIndex = nIndex; }
    // Not owned; replaces an earlier panel of the identifier.
    void addDialogForKey(GXPlatformDlg* pPanel, const std::string& sTabID);
    void removeDialogWithKey(const std::string& sTabID);
    // During a switch, the page being switched to; otherwise the selected page.
    std::string currentOrPendingTabID() const;

    void tabViewWillSelectTabViewItem(GtkWidget* pPage);
    void tabViewDidSelectTabViewItem(GtkWidget* pPage);

    int32_t ActivePageIndex() const override { return activePageIndex(); }
    void SetActivePageIndex(int32_t nIndex) override { setActivePageIndex(nIndex); }
    // Pages are the layout's objects of those ids; a page taken out comes back at the end of its tab view.
    void SetTabShown(const std::string& sTabID, bool bShown) override;
    void SetNestedPageIndex(const std::string& sTabView, int32_t nIndex) override;
    void SetTabLabel(const std::string& sTabID, const cppstring& sLabel) override;

protected:
    // Brings forward the page of the tab view that holds the widget (a field the logic focuses).
    void ShowPageOf(GtkWidget* pWidget);
    // The control takes the focus with its page brought forward first.
    bool MakeFirstResponderOnItsPage(GControlPeer& control);
    // The insert-symbol pop-up of the tag (from 1) gives its field in the list the focus, unless it has it.
    void FocusFieldOfSymbolPopup(int32_t nTag, const GControlID* const* pFields, std::size_t nFields);

private:
    struct SRemovedPage
    {
        GtkNotebook* m_pTabView = nullptr;
        GtkWidget* m_pPage = nullptr; // held while out
        std::string m_sLabel;
    };
    std::map<std::string, SRemovedPage> m_RemovedPages;
    int32_t m_nActivePageIndex = 0;
    std::map<std::string, GXPlatformDlg*> mAutoDlgTabs;
    GtkWidget* mLastItem = nullptr;
    GtkWidget* mPendingItem = nullptr;
};
