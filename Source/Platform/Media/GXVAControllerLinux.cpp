// The video-analysis bar's platform half: the point-series menu at the pointer.
#include "Video/GXVAController.h"

#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Pages/GPage.h"
#include "Pages/Types/SXMenuItem.h"
#include "Platform/Media/MCVAPopupShim.h"
#include "Platform/UI/GGtkPopupMenu.h"
#include "Video/GUIQuickTime.h"
#include "Video/GVideoAnalysis.h"

#include <memory>

void GXVAController::OSAddVAPopup(const SXMouseState& /*state*/)
{
    if (m_pOwner == nullptr || m_pOwner->m_pVideoAnalysis == nullptr)
        return;
    if (GPage* pPage = GApplicationServices::Get().GetCurrentPage())
        pPage->OS_XHideTooltip();
    // The mouse capture is given up before the menu opens, as the menu needs the pointer for
    // itself.
    m_pOwner->OS_XCaptureMouse(false);

    GVideoAnalysis* pAnalysis = m_pOwner->GetVideoAnalysis();
    // Stays -1, no valid index, unless the call below fills it in.
    int32_t nActive = -1;
    const std::vector<cppstring> vItems = pAnalysis->GetPointSeriesMenuStrings(&nActive);
    GMessenger::AppMessage(GMsg::kVideoAnalysisPopupOpening, nullptr);
    pAnalysis->m_bPopUpMark = true;

    // The menu's callback shares ownership of the shim, which thus outlives this method and is
    // there when the user chooses. Closing the menu without a choice runs the empty second
    // callback.
    auto pShim = std::make_shared<MCVAPopupShim>(pAnalysis, m_pOwner->GetID());
    GGtkPopupMenu::PopUpAtPointer(
        vItems, nActive,
        [pShim](const SXMenuItem& item) { pShim->handlePointSeriesMenuSelection(item.m_nIndex); }, [] {});
}
