// The older interface's sampling limits, its choice of collect handler, and the deferred commands its
// workers send between reads.
#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "OlderInterfaces/Benchlink/GBenchlinkCommon.h"
#include "OlderInterfaces/Benchlink/ZIDICollectHandlerDigitalRT.h"
#include "OlderInterfaces/Benchlink/ZIDICollectHandlerNRT.h"
#include "OlderInterfaces/Benchlink/ZIDICollectHandlerRT.h"
#include "OlderInterfaces/Benchlink/ZIDICollectHandlerSlowRT.h"
#include "OlderInterfaces/ZIDIBenchlinkSource.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <cmath>

using namespace ZIDICommon;

namespace
{
// Lower bound on the interval when each of the source's inputs is a motion detector. It is applied
// with max, so an interval that is already slower stands.
constexpr double kfMDOnlyDeltaT = 0.02;
// Added once when rounding has left the points times the interval just short of the run's
// duration.
constexpr double kfRoundingStep = 0.0001;
// Lower bound for a position sensor on DIG1 or DIG2 while the firmware is below the version named
// in the resources.
constexpr double kfOldFirmwareRotaryDeltaT = 0.01;

// Narrower than MakesRunDigital: these three names only decide whether the old-firmware bound
// applies, not how the run is collected.
bool IsPositionSensor(const ZIDISensor* pSensor)
{
    const cppstring& s = pSensor->m_SensorRecord.IDName;
    return s == k_sRotaryMotionSensorIDName || s == k_sLinearPositionSensorIDName ||
           s == k_sEncoderCartSensorIDName;
}

// One matching input is enough to send the whole run to the digital handler, whatever its
// interval. Motion detectors are not in the list, so they leave the choice to the interval.
bool MakesRunDigital(const ZIDISensor* pSensor)
{
    const cppstring& s = pSensor->m_SensorRecord.IDName;
    return s == k_sPhotogateSensorIDName || s == k_sQPLPhotogateSensorIDName ||
           s == k_sRotaryMotionSensorIDName || s == k_sLinearPositionSensorIDName ||
           s == k_sEncoderCartSensorIDName || s == k_sRadiationMonitorIDName || s == k_sDropCounterIDName;
}
} // namespace

// Two limits meet here: f, how fast the inputs can be read, and dt, how far the stored points
// stretch over the duration. Without a brain both lists stay empty and the one-channel value comes
// back.
double ZIDIBenchlinkSource::GetFastestPossibleDeltaT(double fDuration, bool bSampleAtZero,
                                                     bool bTriggerEnabled)
{
    const ZIDIBrain* pManager = DevUZABrain(false);
    std::vector<ZIDISensor*> vInputs;
    std::vector<ZIDISensor*> vAnalog;
    if (pManager != nullptr)
    {
        vInputs = pManager->GetSensorPtrVector(kSensorTypeInput, GetID());
        vAnalog = pManager->GetSensorPtrVector(kSensorTypeAnalogInputAndMD, GetID());
    }
    double f = Benchlink::k_fBestDeltaT1Channel;
    if (vInputs.size() > 1)
    {
        // Several inputs share the reading time, so the interval grows with their count: three
        // inputs give 3 * k_fBestDeltaT. A digital sensor with a longer minimum period of its own
        // then raises it further.
        f = static_cast<double>(vInputs.size()) * Benchlink::k_fBestDeltaT;
        for (const ZIDISensor* pSensor : vInputs)
        {
            const auto fMin = static_cast<double>(pSensor->m_DDSRecord.MinSamplePeriod);
            if (pSensor->IsDigitalNonMDInput() && fMin > Benchlink::k_fBestDeltaTDigital)
                f = std::max(f, fMin);
        }
    }
    // The empty test is needed because all_of is true for an empty list, which would impose the
    // motion detector bound on a source with no inputs.
    if (!vInputs.empty() &&
        std::all_of(vInputs.begin(), vInputs.end(),
                    [](const ZIDISensor* p) { return p->m_SensorRecord.IDName == k_sMotionDetectorIDName; }))
        f = std::max(f, kfMDOnlyDeltaT);
    // Only analog inputs and motion detectors use up stored points here, and the early return also
    // keeps the division below from dividing by zero.
    if (vAnalog.empty())
        return f;
    // The point limit is for the whole interface, so each sensor gets an equal share, rounded
    // down.
    int64_t p = Benchlink::k_nMaxRemotePoints / static_cast<int64_t>(vAnalog.size());
    // A sample at time zero takes one point without covering an interval: p points then span p - 1
    // intervals.
    if (bSampleAtZero && !bTriggerEnabled)
        --p;
    // The max keeps the divisor at 1 or more when many sensors or the zero sample bring the share
    // down to nothing.
    double dt = Benchlink::GetAllowableDeltaT(fDuration / static_cast<double>(std::max<int64_t>(p, 1)));
    if (static_cast<double>(p) * dt < fDuration)
        dt += kfRoundingStep;
    // From the real-time limit upwards a run is no longer stored (see IsDeltaTForceNRT), so the
    // point limit stops mattering and the threshold itself is the answer.
    return dt < Benchlink::k_fFastestRealtimeDelta ? std::max(dt, f) : Benchlink::k_fFastestRealtimeDelta;
}

// Gives the interval a run will really have, which can be longer than the record's: the request is
// raised to the fastest possible value, rounded, and then held to the firmware bound.
double ZIDIBenchlinkSource::GetActualDeltaTUsed(const GCollectionRecord& record)
{
    // These two event modes ignore the record's interval and use a fixed period from the
    // resources, 0.1 when the key is missing.
    if (record.m_eUserCollectMode == kUserCollectModeEventsWithEntry ||
        record.m_eUserCollectMode == kUserCollectModeSelectedEvents)
        return QBXResourceStrings::GetRealFromStringsFile(L"IDSX_EVENTS_SAMPLE_PERIOD", 0.1);
    // The request is rounded before the comparison and the winner again after it, since the
    // fastest possible value may not be an allowable one itself.
    double dt = Benchlink::GetAllowableDeltaT(std::max(
        GetFastestPossibleDeltaT(record.m_fMaxDuration, record.m_bSampleAtTimeZero, record.m_bTriggerEnabled),
        Benchlink::GetAllowableDeltaT(record.m_fDeltaT)));
    if (const ZIDIBrain* pManager = DevUZABrain(false))
    {
        for (uint64_t nChannel : {Benchlink::knDIG1Index, Benchlink::knDIG2Index})
        {
            const ZIDISensor* pSensor = pManager->GetSensorForChannelIndex(GetID(), nChannel);
            if (pSensor == nullptr || !IsPositionSensor(pSensor))
                continue;
            const double fMinVersion =
                GTextUtils::CPPStringToReal(QBXResourceStrings::StringValueForKeyOrDefault(
                    L"IDSX_MIN_BENCHLINK_OS_VERSION_FOR_FAST_RMS", L"0"));
            // With a required version of 6.2 and firmware 6.1, an interval of 0.005 becomes 0.01.
            // A missing key reads as 0, which leaves the interval alone for a firmware version of
            // 0 or more.
            if (fMinVersion > m_fFirmwareVersion)
                dt = std::max(dt, kfOldFirmwareRotaryDeltaT);
        }
    }
    return dt;
}

// The comparison is strict: an interval exactly at the threshold still runs in real time.
// ValidateSettings and ComputeCollectMode compare the same way, so the three must change together.
bool ZIDIBenchlinkSource::IsDeltaTForceNRT(double fDeltaT)
{
    return fDeltaT < Benchlink::k_fFastestRealtimeDelta;
}

// The total for the interface, not for one sensor; the code here divides it by the number of
// analog inputs and motion detectors.
int64_t ZIDIBenchlinkSource::GetMaxNRTPoints()
{
    return Benchlink::k_nMaxRemotePoints;
}

// One reading per 0.01 of interval, held between 1 and 1000: 0.5 gives 50, 0.002 gives 1, and 20
// gives 1000 instead of 2000.
uint64_t ZIDIBenchlinkSource::ComputeOversampleFactorFromDelta(double fDeltaT)
{
    const double f = fDeltaT * 100;
    // Written as a negation so that NaN also ends here and never reaches the cast to an integer.
    if (!(f >= 1))
        return 1;
    return f > 1000 ? 1000 : static_cast<uint64_t>(f);
}

uint64_t ZIDIBenchlinkSource::GetStartCollectionSynchDelayMs()
{
    // The delay follows the handler that exists now, so RUDCreateCollectHandler must have run for
    // the current settings. With no handler the cast gives null and the real-time delay is used.
    if (dynamic_cast<ZIDICollectHandlerNRT*>(RUDGetFirstCollectHandlerPtr()) != nullptr)
        return static_cast<uint64_t>(
            QBXResourceStrings::GetRealFromStringsFile(L"IDSX_SYNCHRONIZATION_BENCHLINK_NRT", 620));
    return static_cast<uint64_t>(
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_SYNCHRONIZATION_BENCHLINK", 510));
}

// Brings the shared record within the interface's limits, then builds the handler. The order
// matters: the interval is settled first, the duration is cut to suit it, and the handler is
// chosen from the result.
void ZIDIBenchlinkSource::ValidateSettings()
{
    ZIDIBrain* pManager = DevUZABrain(false);
    GCollectionRecord* pRecord = pManager != nullptr ? pManager->GetCollectionRecord(false) : nullptr;
    if (pRecord == nullptr)
        return;
    const double f = GetFastestPossibleDeltaT(pRecord->m_fMaxDuration, pRecord->m_bSampleAtTimeZero,
                                              pRecord->m_bTriggerEnabled);
    // The interval is only ever raised; a slower request is kept.
    if (f > pRecord->m_fDeltaT)
        pRecord->SetDeltaT(f);
    GUtils::AssertPreamble(pRecord->m_fDeltaT > 0, __FILE__, __func__, __LINE__, L"No interval");
    const uint64_t n = pManager->GetNumSensors(kSensorTypeAnalogInputAndMD, GetID());
    if (n > 0 && pRecord->m_fDeltaT < Benchlink::k_fFastestRealtimeDelta)
    {
        const auto p = static_cast<uint64_t>(Benchlink::k_nMaxRemotePoints) / n;
        // The duration shrinks in proportion to the samples that fit. With a share of 1000 points
        // and 2000 samples over 10 s it becomes 999 * 10 / 2000 = 4.995 s.
        if (pRecord->m_nNumSamples > p && pRecord->m_nNumSamples != 0)
            pRecord->SetMaxDuration(static_cast<double>(p - 1) * pRecord->m_fMaxDuration /
                                    static_cast<double>(pRecord->m_nNumSamples));
    }
    pRecord->ComputeNumSamples();
    RUDCreateCollectHandler();
}

// The order of the tests sets the precedence: digital first, then the event modes, then stored,
// and the slow or normal real-time choice last. Without a record the answer is plain real time.
ZIDIBenchlinkSource::ECollectMode ZIDIBenchlinkSource::ComputeCollectMode()
{
    const ZIDIBrain* pManager = DevUZABrain(false);
    const GCollectionRecord* pRecord = pManager != nullptr ? pManager->GetCollectionRecord(false) : nullptr;
    if (pRecord == nullptr)
        return kCollectModeRT;
    ECollectMode eBase = kCollectModeRT;
    double fSlowPeriod = 0;
    if (pRecord->m_eUserCollectMode == kUserCollectModeTimeBased)
    {
        const cppstring sCO2 =
            QBXResourceStrings::StringValueForKeyOrDefault(L"IDSX_SENSORMAP_FAMILY_CO2", L"CO2");
        // A CO2 sensor raises the limit for slow collection. By the defaults, an interval of 1 is
        // slow without one (limit 0.5) and normal real time with one (limit 4).
        fSlowPeriod = pManager->GetNumSensorsInFamily(sCO2, GetID()) > 0
                          ? QBXResourceStrings::GetRealFromStringsFile(L"IDSX_SLOW_COLLECTION_PERIOD_CO2", 4)
                          : QBXResourceStrings::GetRealFromStringsFile(L"IDSX_SLOW_COLLECTION_PERIOD", 0.5);
        // The negated comparison sends a NaN interval to normal real time.
        eBase = !(pRecord->m_fDeltaT >= fSlowPeriod) ? kCollectModeRT : kCollectModeSlowRT;
    }
    const std::vector<ZIDISensor*> vInputs = pManager->GetSensorPtrVector(kSensorTypeInput, GetID());
    const bool bDigital = std::any_of(vInputs.begin(), vInputs.end(), MakesRunDigital);
    if (bDigital || pRecord->m_eUserCollectMode == kUserCollectModeDigitalEvents)
        return kCollectModeDigitalRT;
    if (pRecord->m_eUserCollectMode != kUserCollectModeTimeBased)
        return eBase;
    const GCollectionRecord& record = *pRecord;
    // This tests the interval from GetCollectionDeltaT, not the record's m_fDeltaT that the slow
    // test used, so a short result overrides eBase.
    if (GetCollectionDeltaT(record, record.m_fMaxDuration, record.m_bSampleAtTimeZero,
                            record.m_bTriggerEnabled) < Benchlink::k_fFastestRealtimeDelta)
        return kCollectModeNRT;
    return eBase;
}

void ZIDIBenchlinkSource::RUDCreateCollectHandler()
{
    // Data generation stops before the old handler is destroyed, and the old handler goes before a
    // new one is added, so handlers of two modes are never set up side by side.
    StopGeneratingData();
    RUDDestroyCollectHandler();
    switch (ComputeCollectMode())
    {
    case kCollectModeSlowRT:
        RUDAddCollectHandler(new ZIDICollectHandlerSlowRT(this));
        break;
    case kCollectModeRT:
        RUDAddCollectHandler(new ZIDICollectHandlerRT(this));
        break;
    case kCollectModeNRT:
        RUDAddCollectHandler(new ZIDICollectHandlerNRT(this));
        break;
    case kCollectModeDigitalRT:
        RUDAddCollectHandler(new ZIDICollectHandlerDigitalRT(this));
        break;
    }
}

// Turns a queued command into one command string and sends it at the end with the timeout the
// command carries. A new kind needs a case here, or it ends in the assertion.
void ZIDIBenchlinkSource::ProcessDeferredCommand(const SDeferredCommand& command)
{
    std::string sCommand;
    const uint64_t nChannel = command.m_nChannelIndex;
    const bool bDigital = Benchlink::IsDigitalChannelIndex(nChannel);
    switch (command.m_nKind)
    {
    case kCommandLineConfiguration:
        sCommand = Benchlink::MakeDigitalOutControlNibble(nChannel, static_cast<uint64_t>(command.m_nValue));
        break;
    case kCommandPowerOn:
        GUtils::AssertPreamble(bDigital, __FILE__, __func__, __LINE__, L"Heat pulse off a digital channel");
        // A channel other than DIG2 takes the DIG1 form, which is why the channel is asserted to
        // be digital first.
        sCommand = nChannel == Benchlink::knDIG2Index
                       ? Benchlink::MakeCommandString({Benchlink::k_nDigitalOutCmdValueDIG2, 32})
                       : Benchlink::MakeCommandString({Benchlink::k_nDigitalOutCmdValueDIG1, 2});
        break;
    case kCommandPowerOff:
        GUtils::AssertPreamble(bDigital, __FILE__, __func__, __LINE__, L"Heat pulse off a digital channel");
        sCommand = Benchlink::MakeDigitalOutZeroAllLinesCommand(
            nChannel == Benchlink::knDIG2Index ? Benchlink::knDIG2Index : Benchlink::knDIG1Index);
        break;
    case kCommandStartDigital:
    case kCommandRestartAfterAnalogOut:
        // Starting and restarting are the same command to the interface; m_fValue must hold the
        // value for the start command in both kinds.
        sCommand = Benchlink::MakeStartRealtimeCollectCommand(command.m_fValue);
        break;
    case kCommandStopForAnalogOut:
        sCommand = Benchlink::k_sStopCmd;
        break;
    case kCommandAnalogOutChange:
        // The settings the main thread set before it queued the command; the queue's lock orders the two.
        sCommand = Benchlink::MakeAnalogOutCommand(m_AnalogOut);
        break;
    default:
        GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"Unknown deferred command");
        break;
    }
    // The string stays empty for an unknown kind, so nothing is sent for it.
    if (!sCommand.empty())
        RUDCommandToInterface(sCommand, static_cast<int32_t>(command.m_nTimeoutMs));
}
