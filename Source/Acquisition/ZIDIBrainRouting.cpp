#include "Acquisition/ZIDIBrain.h"

#include "Base/GUtils.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/ZIDISource.h"
#include "Data/GPageServices.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/SMathConstant.h"

#include <vector>

namespace
{
// The shared data of each source is locked this long at most before the trigger update waits.
constexpr unsigned long kSharedDataLockMs = 1000;
} // namespace

void ZIDIBrain::StartLaunchDelay()
{
    PostReadSensorConfiguration();
    if (GDocument* pDocument = GDocument::GetCurrentDocument())
        GApplicationServices::Get().UseEntireWindow(*pDocument);
    GUtils::AssertPreamble(m_pLaunchTimer == nullptr, "Source/ZIDIBrain", "Message", __LINE__,
                           L"a launch timer runs already");
    // Should the check come back, the delay starts again rather than leaving a timer behind.
    StopLaunchTimer();
    m_pLaunchTimer = std::make_unique<GQBXTimer>();
    m_pLaunchTimer->Initialize(kLaunchIntervalMs, this, GMsg::kLaunchTimerTick, nullptr);
    m_pLaunchTimer->OSStartTimer();
}

void ZIDIBrain::OnLaunchTimerTick()
{
    StopLaunchTimer();
    m_bAutoSetupLiveInterfaces = true;
    const uint64_t nPageID = GApplicationServices::Get().GetCurrentPageID();
    if (nPageID != 0 && GPageServices::Get().GetSelectedObjectIDs(nPageID).empty())
        GMessenger::PostAsyncMessage(kStdObjectTypeAppBrain, GMsg::kSetTableActive, __FILE__, __func__,
                                     __LINE__);
}

void ZIDIBrain::HeatAllSources()
{
    for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeNone))
        if (ZIDISource* pSource = GetSourceByID(nID, false))
            pSource->OnHeat();
}

void ZIDIBrain::MathConstantsChanged()
{
    GTriggerRecord* pTrigger = GetTriggerPtr();
    if (pTrigger == nullptr)
        return;
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    SMathConstant constant;
    if (!pTrigger->m_bUseConstant || pDocument == nullptr ||
        !pDocument->GetMathConstant(pTrigger->m_sConstantName, &constant))
    {
        pTrigger->m_bUseConstant = false;
        return;
    }
    // Not-a-number on either side compares different, so it is replaced.
    if (constant.m_fValue == pTrigger->m_fTriggerValue)
        return;
    const std::vector<uint64_t> vIDs = DevUZASourceIDs(kStdObjectTypeNone);
    if (vIDs.empty())
        return;
    // The workers test the trigger level under these locks.
    std::vector<ZIDISource*> vLocked;
    bool bAllLocked = true;
    for (uint64_t nID : vIDs)
    {
        ZIDISource* pSource = GetSourceByID(nID, true);
        if (pSource == nullptr || !pSource->LockAllSharedData(kSharedDataLockMs))
        {
            // Its handlers locked before the one that timed out are let go too, or their workers would wait
            // for ever.
            if (pSource != nullptr)
                pSource->UnlockAllSharedData();
            bAllLocked = false;
            break;
        }
        vLocked.push_back(pSource);
    }
    if (bAllLocked)
        pTrigger->m_fTriggerValue = constant.m_fValue;
    else
        GMessenger::PostAsyncMessage(GetID(), GMsg::kMathConstantsChanged, __FILE__, "MathConstantsChanged",
                                     __LINE__);
    for (ZIDISource* pSource : vLocked)
        pSource->UnlockAllSharedData();
}

bool ZIDIBrain::IsShowDataMarkSwitchOn()
{
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    return pDocument != nullptr && pDocument->GetFileSettings().m_bShowDataMarkOnToolbar;
}
