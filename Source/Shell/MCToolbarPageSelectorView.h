#pragma once

#include "Shell/MCMenu.h"

#include <cstdint>
#include <functional>

// The page selector of the toolbar: a pop-up of the pages, and in the lite style a next-page button
// beside it. Each pop-up item is a page entry of the page submenu (its index as tag, the page's ID kept).
class MCToolbarPageSelectorView
{
public:
    // The pages from the document: both controls enabled with more than one page, the current page
    // selected.
    void updatePages();
    // Just before the pop-up opens: every item takes its page's present display string.
    void handlePagePopupWillPopup();

    const MCMenu& pagePopUp() const { return m_PopUp; }
    int64_t selectedIndex() const { return m_nSelectedIndex; }
    void selectItemAtIndex(int64_t nIndex) { m_nSelectedIndex = nIndex; }
    bool isPopUpEnabled() const { return m_bPopUpEnabled; }
    bool isLiteButtonEnabled() const { return m_bLiteButtonEnabled; }
    int64_t m_nTag = 0;
    // The platform view shows the pages anew.
    std::function<void()> m_OnChanged;

private:
    MCMenu m_PopUp;
    int64_t m_nSelectedIndex = -1;
    bool m_bPopUpEnabled = false;
    bool m_bLiteButtonEnabled = false;
};
