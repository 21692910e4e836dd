/*
 * Hands a menu choice to a video analysis once the owner, looked up by its ID, proves to hold that
 * analysis still.
 */
#include "Platform/Media/MCVAPopupShim.h"

#include "Base/GUtils.h"
#include "Objects/GStdObject.h"
#include "Video/GUIQuickTime.h"
#include "Video/GVideoAnalysis.h"

MCVAPopupShim::MCVAPopupShim(GVideoAnalysis* pAnalysis, uint64_t nOwnerID)
    : videoAnalysisObject(pAnalysis), m_nOwnerID(nOwnerID)
{
    GUtils::AssertPreamble(pAnalysis != nullptr, "Source/Platform/MCVAPopupShim", "MCVAPopupShim", __LINE__,
                           L"");
}

void MCVAPopupShim::handlePointSeriesMenuSelection(int32_t nIndex)
{
    // Until the owner confirms it, the stored analysis pointer is only compared and not followed,
    // since its object may be gone.
    auto* pOwner = dynamic_cast<GUIQuickTime*>(GStdObject::GetStdObjectPtr(m_nOwnerID));
    if (pOwner == nullptr || pOwner->GetVideoAnalysis() != videoAnalysisObject ||
        videoAnalysisObject == nullptr)
        return;
    videoAnalysisObject->HandlePointSeriesMenuSelection(nIndex);
    handledSelection = true;
}
