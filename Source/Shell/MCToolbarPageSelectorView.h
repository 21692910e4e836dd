#pragma once

#include "Platform/UI/MCMenu.h"

#include <cstdint>
#include <functional>
#include <vector>

struct SNamedObject;

// The page selector of the toolbar: a pop-up of the pages, and in the lite style a next-page button
// beside it. Each pop-up item is a page entry of the page submenu (its index as tag, the page's ID kept).
class MCToolbarPageSelectorView
{
public:
    // The pages from the document: both controls enabled with more than one page, the current page
    // selected. The view is shown anew only when one of these changed.
    void updatePages();
    // The same from the document's page display strings and current page index.
    void updatePages(const std::vector<SNamedObject>& vPages, int64_t nCurrent);
    // As the pop-up opens: every item takes its page's present display string. The platform view shows
    // the titles in the list that is opening; it is not shown anew, which would close the list.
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
    // The pop-up holds one item per page, each with the page's display string, index and ID.
    bool showsPages(const std::vector<SNamedObject>& vPages) const;

    MCMenu m_PopUp;
    int64_t m_nSelectedIndex = -1;
    bool m_bPopUpEnabled = false;
    bool m_bLiteButtonEnabled = false;
};
