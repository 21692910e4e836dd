/*
 * Keeps a pop-up's items, selection and enabled flags in step with the document's pages. An update
 * compares what is held with the pages, rebuilds the items only on a difference and calls
 * m_OnChanged at most once, at its end. The path taken as the pop-up opens instead rewrites titles
 * and IDs in place and calls nothing, so it depends on the items an earlier update made.
 */
#include "Shell/MCToolbarPageSelectorView.h"

#include "Base/GUtils.h"
#include "Shell/MCCoreLink.h"
#include "Shell/TallyscopeAppController.h"

namespace
{
MCCoreLink& Core()
{
    return TallyscopeAppController::appController().core();
}
} // namespace

bool MCToolbarPageSelectorView::showsPages(const std::vector<SNamedObject>& vPages) const
{
    if (m_PopUp.m_vItems.size() != vPages.size())
        return false;
    for (size_t i = 0; i < vPages.size(); ++i)
    {
        const MCMenuItem& item = m_PopUp.m_vItems[i];
        if (item.m_sTitle != vPages[i].m_sName || item.m_nTag != static_cast<int64_t>(i) ||
            item.m_vEntryIDs.size() != 1 || item.m_vEntryIDs.front() != vPages[i].m_nID)
            return false;
    }
    return true;
}

void MCToolbarPageSelectorView::updatePages()
{
    // Without a document the view keeps what it last held.
    if (Core().HasDocument())
        updatePages(Core().Pages(), Core().CurrentPageIndex());
}

void MCToolbarPageSelectorView::updatePages(const std::vector<SNamedObject>& vPages, int64_t nCurrent)
{
    const bool bSeveral = vPages.size() > 1;
    // The platform view is shown anew only when something it shows changed: the display updates come
    // every few milliseconds while a run waits for its trigger.
    bool bChanged = m_bPopUpEnabled != bSeveral || m_bLiteButtonEnabled != bSeveral;
    // The old flags are lost from here on, so bChanged has to be worked out before.
    m_bPopUpEnabled = bSeveral;
    m_bLiteButtonEnabled = bSeveral;
    if (!showsPages(vPages))
    {
        bChanged = true;
        m_PopUp.m_vItems.clear();
        for (size_t i = 0; i < vPages.size(); ++i)
        {
            MCMenuItem item;
            item.m_sTitle = vPages[i].m_sName;
            item.m_eAction = EMenuAction::kHandleGoToPageMenuItem;
            item.m_nTag = static_cast<int64_t>(i);
            item.m_vEntryIDs = {vPages[i].m_nID};
            m_PopUp.Insert(std::move(item));
        }
    }
    // An empty page list leaves the old index standing. If selectItemAtIndex has already stored
    // the current index, the selection does not count as changed.
    if (!vPages.empty() && m_nSelectedIndex != nCurrent)
    {
        m_nSelectedIndex = nCurrent;
        bChanged = true;
    }
    if (bChanged && m_OnChanged)
        m_OnChanged();
}

void MCToolbarPageSelectorView::handlePagePopupWillPopup()
{
    const bool bDocument = Core().HasAppBrain() && Core().HasDocument();
    GUtils::AssertPreamble(bDocument, __FILE__, __func__, __LINE__, cppstring());
    const std::vector<SNamedObject> vPages = bDocument ? Core().Pages() : std::vector<SNamedObject>();
    GUtils::AssertPreamble(vPages.size() > 1, __FILE__, __func__, __LINE__, cppstring());
    for (size_t i = 0; i < vPages.size(); ++i)
    {
        GUtils::AssertPreamble(i < m_PopUp.m_vItems.size(), __FILE__, __func__, __LINE__, cppstring());
        // With three pages but only two items, the first two are refreshed and the loop leaves at
        // i = 2. Tags need no refresh, being the positions themselves.
        if (i >= m_PopUp.m_vItems.size())
            break;
        m_PopUp.m_vItems[i].m_sTitle = vPages[i].m_sName;
        m_PopUp.m_vItems[i].m_vEntryIDs = {vPages[i].m_nID};
    }
}
