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

void MCToolbarPageSelectorView::updatePages()
{
    if (!Core().HasDocument())
        return;
    const std::vector<SNamedObject> vPages = Core().Pages();
    const bool bSeveral = vPages.size() > 1;
    m_bPopUpEnabled = bSeveral;
    m_bLiteButtonEnabled = bSeveral;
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
    const int64_t nCurrent = Core().CurrentPageIndex();
    if (!vPages.empty() && m_nSelectedIndex != nCurrent)
        m_nSelectedIndex = nCurrent;
    if (m_OnChanged)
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
        if (i >= m_PopUp.m_vItems.size())
            break;
        m_PopUp.m_vItems[i].m_sTitle = vPages[i].m_sName;
        m_PopUp.m_vItems[i].m_vEntryIDs = {vPages[i].m_nID};
    }
    if (m_OnChanged)
        m_OnChanged();
}
