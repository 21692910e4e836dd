#include "Acquisition/ZIDIBrain.h"

#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Collection/ZIDISource.h"
#include "Objects/GMessenger.h"
#include "OlderInterfaces/ZIDIBenchlinkSource.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"

SSourceAndChannel ZIDIBrain::GetTriggerSourceAndChannel()
{
    ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr)
        return SSourceAndChannel{};
    for (const ZIDISensor* pSensor : pManager->GetSensorPtrVector(kSensorTypeTriggerable, 0))
    {
        if (pSensor->m_bIsTrigger)
            return SSourceAndChannel{pSensor->m_nSourceID, static_cast<int64_t>(pSensor->m_nChannelIndex)};
    }
    return SSourceAndChannel{};
}

void ZIDIBrain::SetTriggerSourceAndChannel(const SSourceAndChannel& sourceAndChannel)
{
    ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr)
        return;
    for (ZIDISensor* pSensor : pManager->GetSensorPtrVector(kSensorTypeTriggerable, 0))
        pSensor->m_bIsTrigger =
            pSensor->m_nSourceID == sourceAndChannel.m_nSourceID &&
            static_cast<int64_t>(pSensor->m_nChannelIndex) == sourceAndChannel.m_nChannelIndex;
}

void ZIDIBrain::SetEnhancedTimingForAllBenchlinks(bool bOn)
{
    for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeSourceRUDBenchlink))
    {
        auto* pSource = dynamic_cast<ZIDIBenchlinkSource*>(GetStdObjectPtr(nID));
        GUtils::AssertPreamble(pSource != nullptr, __FILE__, "SetEnhancedTimingForAllBenchlinks", __LINE__,
                               L"not an older-interface source");
        if (pSource != nullptr)
            pSource->m_bEnhancedTiming = bOn;
    }
}

namespace
{
bool AnyForcedOutOfRealTime(const ZIDIBrain& manager, const std::vector<uint64_t>& vSourceIDs)
{
    const double fDeltaT = manager.GetCollectionRecord(true)->m_fDeltaT;
    for (uint64_t nID : vSourceIDs)
    {
        ZIDISource* pSource = ZIDIBrain::GetSourceByID(nID, false);
        if (pSource != nullptr && pSource->IsDeltaTForceNRT(fDeltaT) &&
            manager.GetNumSensors(kSensorTypeAll, nID) > 0)
            return true;
    }
    return false;
}
} // namespace

bool ZIDIBrain::IsHaveNRTsensors()
{
    return AnyForcedOutOfRealTime(*this, DevUZASourceIDs(kStdObjectTypeNone));
}

bool ZIDIBrain::IsHaveOnlineNRTsensors()
{
    return AnyForcedOutOfRealTime(*this, GetOnlineRUDSourceIDs(kStdObjectTypeNone));
}

double ZIDIBrain::GetPreTriggerTime() const
{
    const GCollectionRecord* pRecord = GetCollectionRecord(true);
    if (pRecord == nullptr || !pRecord->m_bTriggerEnabled)
        return 0;
    return static_cast<double>(pRecord->m_Trigger.m_nPreTriggerPoints) * pRecord->m_fDeltaT;
}

bool ZIDIBrain::NeedsTimeColumn() const
{
    const GCollectionRecord* pRecord = GetCollectionRecord(true);
    if (pRecord == nullptr)
        return false;
    switch (pRecord->m_eUserCollectMode)
    {
    case kUserCollectModeTimeBased:
    case kUserCollectModeGasChromatograph:
        return true;
    case kUserCollectModeSelectedEvents:
        return pRecord->m_bSelectedEventsUseTime;
    case kUserCollectModeDigitalEvents:
        return GetNumSensors(ZIDICommon::k_sDropCounterIDName, 0) == 0 ||
               GetNumSensors(ZIDICommon::k_sPhotogateSensorIDName, 0) != 0 ||
               GetNumSensors(ZIDICommon::k_sQPLPhotogateSensorIDName, 0) != 0;
    default:
        return false;
    }
}

void ZIDIBrain::TestIfNeedToSetStartTime()
{
    // From a worker: the exchange lets one caller stamp the run, and the stamp travels as an owned copy.
    if (!m_bStartTimePending.exchange(false))
        return;
    const uint32_t nStamp = static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp());
    m_nFirstDataTimeStamp.store(nStamp);
    SMessage message;
    message.m_nTargetID = kStdObjectTypeAppBrain;
    message.m_eMessage = GMsg::kVideoCaptureStartStamp;
    message.m_pData = new uint32_t(nStamp);
    message.m_bOwnsData = true;
    GMessenger::PostAsyncMessage(std::move(message), __FILE__, __func__, __LINE__);
}

double ZIDIBrain::GetExtendCollectionTime()
{
    GCollectionRecord* pRecord = GetCollectionRecord(true);
    const double fOld = pRecord->m_fMaxDuration;
    const double fCandidate = 1.5 * fOld;
    pRecord->SetMaxDuration(fCandidate);
    double fResult = fCandidate;
    for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeNone))
    {
        ZIDISource* pSource = GetSourceByID(nID, false);
        if (pSource == nullptr || !pSource->IsDeltaTForceNRT(pRecord->m_fDeltaT) ||
            pSource->GetMaxNRTPoints() == -1)
            continue;
        const double g = static_cast<double>(pSource->GetMaxNRTPoints());
        const double h = static_cast<double>(pRecord->m_nNumSamples);
        if (g < h && g * fCandidate / h < fResult)
            fResult = g * fCandidate / h;
    }
    pRecord->SetMaxDuration(fOld);
    const double fInUnit = GTimeUtils::ConvertSecondsToTime(fResult, pRecord->m_eTimeUnit);
    return GTextUtils::CPPStringToReal(GTextUtils::RealToCPPString(fInUnit, 3, kFloatStyleSigDigits, false));
}
