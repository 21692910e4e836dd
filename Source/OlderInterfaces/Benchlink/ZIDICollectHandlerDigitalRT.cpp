/*
 * Runs a real-time collection on a unit with digital probes, where live rows stream in while the
 * events of queried probes are asked for and answered over the same port. PrepareForStart fills
 * the collectors, clock and query list, picks text or binary and starts the worker;
 * StartCollection then queues the start command for it. DoRetrieveData is the worker's pass: it
 * reads the stream and sorts rows by length into ProcessLiveData or ProcessRequestedData. Both
 * build flat rows of a time and one value per input sensor, which HandOver puts in time order.
 * Ending takes two calls of SetCollectionComplete, with a drain of the reply still due between
 * them.
 */
#include "OlderInterfaces/Benchlink/ZIDICollectHandlerDigitalRT.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GQBXThread.h"
#include "Base/GStWaitCursor.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GDeviceIO.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "OlderInterfaces/Benchlink/GBenchlinkCommon.h"
#include "OlderInterfaces/Benchlink/ZIDIBenchlinkDigitalQuery.h"
#include "OlderInterfaces/Benchlink/ZIDIBenchlinkInputStreams.h"
#include "OlderInterfaces/ZIDIBenchlinkSource.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDIDataCalibration.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <numeric>

using namespace ZIDICommon;

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kfStopMargin = 2.0;
constexpr double kfStopEpsilon = 1e-07;
constexpr uint32_t kStartPauseMs = 10;
// The two lock waits differ in what a miss costs. A pass that misses leaves the bytes in the
// stream for the next pass, whereas CollectNRTQueryData has already taken its record out and so
// retries until it holds the lock.
constexpr long kPassLockMs = 1;
constexpr long kQueryLockMs = 10;
constexpr uint64_t kQueryLockRetryMs = 2;
constexpr int kMaxDelayedRounds = 2000;
// How long the worker waits for the reply still due when the run is completing.
constexpr int64_t kDrainLimitMs = 2000;

// __LINE__ expands inside this helper, so the function name and the message handed in are what
// locate a failure. Callers use the result as the condition itself and take their fallback on
// false.
bool Check(bool bCondition, const char* pFunction, const wchar_t* pMessage)
{
    return GUtils::AssertPreamble(bCondition, __FILE__, pFunction, __LINE__, pMessage);
}

// These sensors' collectors also get the time's shared list when there is a time column, because
// their events bring times of their own.
bool IsEventTimedSensorName(const cppstring& s)
{
    return s == k_sPhotogateSensorIDName || s == k_sQPLPhotogateSensorIDName || s == k_sDropCounterIDName;
}
} // namespace

ZIDICollectHandlerDigitalRT::ZIDICollectHandlerDigitalRT(ZIDIBenchlinkSource* pSource)
    : ZIDICollectHandlerBenchlink(pSource), m_pQuery(std::make_unique<ZIDIMultiChannelQuery>())
{
}

ZIDICollectHandlerDigitalRT::~ZIDICollectHandlerDigitalRT()
{
    // The worker uses the clock, the queries and the collectors: it goes first.
    if (HasThread())
        StopRetrievalThread();
}

// Seconds, to match m_fRealStopTime; the time stamp counts milliseconds, so 2500 becomes 2.5.
double ZIDICollectHandlerDigitalRT::Now()
{
    return static_cast<double>(GTimeUtils::OSGetTimeStamp()) / 1000.0;
}

// ---- Census

bool ZIDICollectHandlerDigitalRT::OnlyNonDeltaTProbes() const
{
    std::array<uint64_t, 14> counts{};
    CountProbeTypes(&counts);
    // Types 0 and 1 are passed over, here and in HasProbesOtherThanType. A source with nothing of
    // type 2 or above therefore answers true here, and the rate check lets it through.
    for (std::size_t n = 2; n < counts.size(); ++n)
        if (counts[n] != 0 && !Benchlink::ProbeTypeNeedsTimes(static_cast<EProbeType>(n)))
            return false;
    return true;
}

// True when there is neither a voltage probe nor a motion detector. PrepareForStart then sets CH1
// up as a 5 V input, the live row length grows by one, and ProcessLiveData steps over that first
// value.
bool ZIDICollectHandlerDigitalRT::AddFakeAnalogInput() const
{
    return !HasProbeOfType(kProbeTypeAnalog5V) && !HasProbeOfType(kProbeTypeAnalog10V) &&
           !HasProbeOfType(kProbeTypeMD);
}

// Decides whether live samples get rows of their own. With photogates alone the stored times are
// those of the events, and live rows then just advance the clock and the sample count.
bool ZIDICollectHandlerDigitalRT::ShouldWeStoreStandardTimeData() const
{
    const ZIDIBrain* pManager = DevUZABrain(false);
    return pManager != nullptr && pManager->NeedsTimeColumn() && HasProbesOtherThanType(kProbeTypePhotogate);
}

bool ZIDICollectHandlerDigitalRT::HasProbesOtherThanType(EProbeType eType) const
{
    std::array<uint64_t, 14> counts{};
    CountProbeTypes(&counts);
    for (std::size_t n = 2; n < counts.size(); ++n)
        if (counts[n] != 0 && n != static_cast<std::size_t>(eType))
            return true;
    return false;
}

bool ZIDICollectHandlerDigitalRT::HasProbeOfType(EProbeType eType) const
{
    return CountProbesOfType(eType) != 0;
}

// A type outside the fourteen counted gives 0 instead of reading past the array; a negative one
// turns into a huge index and is caught by the same test.
uint64_t ZIDICollectHandlerDigitalRT::CountProbesOfType(EProbeType eType) const
{
    std::array<uint64_t, 14> counts{};
    CountProbeTypes(&counts);
    const auto n = static_cast<std::size_t>(eType);
    return n < counts.size() ? counts[n] : 0;
}

// Needs at least one probe of the type, so an empty source answers false, unlike in
// OnlyNonDeltaTProbes.
bool ZIDICollectHandlerDigitalRT::HasOnlyProbesOfType(EProbeType eType) const
{
    return HasProbeOfType(eType) && !HasProbesOtherThanType(eType);
}

bool ZIDICollectHandlerDigitalRT::HasProbeWithOpType(int32_t nOp) const
{
    const ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr)
        return false;
    for (const ZIDISensor* pSensor : pManager->GetSensorPtrVector(kSensorTypeAll, m_pSource->GetID()))
    {
        const ZIDIDataCalibration* pCalibration = pSensor->GetCalibration();
        if (Check(pCalibration != nullptr, __func__, L"A sensor without a calibration") &&
            pCalibration->GetCalibrationRecord().BenchlinkOp == nOp)
            return true;
    }
    return false;
}

bool ZIDICollectHandlerDigitalRT::ChannelHasDigitalInput(uint64_t nChannelIndex) const
{
    const ZIDIBrain* pManager = DevUZABrain(false);
    const ZIDISensor* pSensor =
        pManager != nullptr ? pManager->GetSensorForChannelIndex(m_pSource->GetID(), nChannelIndex) : nullptr;
    return pSensor != nullptr && Benchlink::IsDigitalChannelIndex(nChannelIndex) &&
           Benchlink::ProbeTypeNeedsQuery(pSensor->m_SensorRecord.ProbeType);
}

bool ZIDICollectHandlerDigitalRT::ChannelReturnsLiveData(uint64_t nChannelIndex) const
{
    if (nChannelIndex >= kNumCollectors)
        return false;
    // The fake input has no collector behind it, so CH1 must be answered for before the
    // collector's type is looked at.
    if (m_bFakeAnalogInput && nChannelIndex == Benchlink::knCH1Index)
        return true;
    return Benchlink::ProbeTypeReturnsLiveData(m_Collectors[nChannelIndex].m_eProbeType);
}

// Gives the length of a live row, by which DoProcessDataInStream tells text rows from replies. It
// must be taken after ChannelPrepareToCollect, which sets collector 0 to none when the time is not
// stored; the time still ends each row, so it is added back here. With a fake input, no stored
// time and no probe that returns live data, the length is 1 + 1 = 2.
uint64_t ZIDICollectHandlerDigitalRT::CountLiveDataChannels() const
{
    uint64_t n = 0;
    for (uint64_t i = 0; i < kNumCollectors; ++i)
        if (m_Collectors[i].m_eProbeType != kProbeTypeNone &&
            Benchlink::ProbeTypeReturnsLiveData(m_Collectors[i].m_eProbeType))
            ++n;
    if (m_bFakeAnalogInput)
        ++n;
    if (!m_bStoreStandardTime)
        ++n;
    return n;
}

uint64_t ZIDICollectHandlerDigitalRT::GetNumMaxSamples() const
{
    return HasProbeOfType(kProbeTypePhotogate) ? kMaxPhotogateSamples
                                               : ZIDICollectHandler::GetNumMaxSamples();
}

uint64_t ZIDICollectHandlerDigitalRT::GetNumLiveTimeSensors()
{
    const uint64_t n = CountLiveDataChannels() + (m_bFakeAnalogInput ? 1 : 0);
    return n > 0 ? n - 1 : 0;
}

bool ZIDICollectHandlerDigitalRT::IsPauseCollectInSelectedEventsMode()
{
    return HasProbeOfType(kProbeTypeDigitalCount);
}

// The two event modes named here stay in seconds whatever unit the record holds, and so does a
// source without a record; other modes take the record's unit.
ETimeUnit ZIDICollectHandlerDigitalRT::GetDigitalRTTimeUnit() const
{
    const ZIDIBrain* pManager = DevUZABrain(false);
    const GCollectionRecord* pRecord = pManager != nullptr ? pManager->GetCollectionRecord(false) : nullptr;
    if (pRecord == nullptr)
        return kTimeUnitSeconds;
    if (pRecord->m_eUserCollectMode == kUserCollectModeDigitalEvents ||
        pRecord->m_eUserCollectMode == kUserCollectModeEventsWithEntry)
        return kTimeUnitSeconds;
    return pRecord->m_eTimeUnit;
}

// The loop does not stop at the first match, so with several digital inputs the last one in the
// sensor list wins. When there is none, the output is left untouched, and callers must give it a
// starting value. A null pointer asks just whether one exists.
bool ZIDICollectHandlerDigitalRT::FindDigitalEventChannelIndex(uint64_t* pChannelIndex) const
{
    const ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr)
        return false;
    bool bFound = false;
    for (const ZIDISensor* pSensor : pManager->GetSensorPtrVector(kSensorTypeAll, m_pSource->GetID()))
        if (ChannelHasDigitalInput(pSensor->m_nChannelIndex))
        {
            if (pChannelIndex != nullptr)
                *pChannelIndex = pSensor->m_nChannelIndex;
            bFound = true;
        }
    return bFound;
}

ZIDIBenchlinkChannelCollector* ZIDICollectHandlerDigitalRT::GetChannelCollector(uint64_t nIndex)
{
    if (!Check(nIndex < kNumCollectors, __func__, L"No collector at the index"))
        return nullptr;
    return &m_Collectors[nIndex];
}

// ---- Checks

cppstring ZIDICollectHandlerDigitalRT::CheckConfigForCollect(GCollectionRecord* pRecord, bool)
{
    return CheckDigitalConfigForCollect(pRecord);
}

// An empty string means no objection. A source of timed probes alone passes at any rate; otherwise
// the interval must not be shorter than the limit, since a smaller interval is a faster run.
cppstring ZIDICollectHandlerDigitalRT::CheckDigitalTimeBasedConfig(GCollectionRecord* pRecord)
{
    if (pRecord == nullptr || OnlyNonDeltaTProbes())
        return cppstring();
    if (BenchlinkSource()->GetActualDeltaTUsed(*pRecord) >= Benchlink::k_fFastestRealtimeDelta)
        return cppstring();
    const cppstring sText = QBXResourceStrings::StringValueForKey(
        HasProbeOfType(kProbeTypePhotogate) ? L"IDSX_DIGRT_ERROR_ANALOG_DIGITAL_TOO_FAST"
                                            : L"IDSX_DIGRT_ERROR_DIGITAL_ONLY_TOO_FAST");
    return GTextUtils::StringReplace(sText, QBXResourceStrings::StringValueForKey(L"IDSX_DIGRT_MAX_RATE_SUB"),
                                     L"250");
}

// ---- Preparing

int64_t ZIDICollectHandlerDigitalRT::PrepareForStart()
{
    ZIDIBenchlinkSource* pSource = BenchlinkSource();
    // Returns 0 once the worker is running and -1 on a refusal. The steps build on one another:
    // the collectors get their probe types, the mode and interval follow from those, then the
    // stream, queries and clock, and the worker starts last, when all it reads is in place.
    if (!Check(pSource != nullptr && pSource->GetDevice() != nullptr, __func__, L"No device"))
        return -1;
    if (!IsReadable() || IsCollectThreadStarted())
        return -1;
    // A live readout gives way to the run.
    if (IsLiveThreadStarted())
        StopRetrievalThread();
    if (ZIDICollectHandler::PrepareForStart() != 0)
        return -1;
    const GCollectionRecord* pRecord = m_pManager->GetCollectionRecord(true);
    const EUserCollectMode eMode = pRecord->m_eUserCollectMode;
    const bool bNeedTime = m_pManager->NeedsTimeColumn();
    // The skipping of rows is this handler's own.
    m_nRowsToSkip = 0;

    // 1. The probe information of the last run goes.
    m_nLiveSize = m_nLiveCount = 0;
    m_bFirstRowSeen = false;
    m_bSkipFirstRow = false;
    m_bRequestsDeferred = false;
    m_bCompletionPending = false;
    m_bStoreStandardTime = ShouldWeStoreStandardTimeData();
    // Must be known before m_Clock.Reset, which takes it here, at step 15 and in
    // ChannelPrepareToCollect.
    m_bOnlyEventTimedProbes = OnlyNonDeltaTProbes();
    m_pQuery->Clear();
    m_Clock.Reset(m_bOnlyEventTimedProbes);
    m_bFakeAnalogInput = AddFakeAnalogInput();
    for (ZIDIBenchlinkChannelCollector& collector : m_Collectors)
        collector.ResetToEmpty();
    m_vEventTimes.clear();
    m_vEventValues.clear();

    // 2, 3. Each collecting sensor's collector points at its shared data; timed events share the time's.
    const ETimeUnit eUnit = GetDigitalRTTimeUnit();
    {
        StLockSharedData lock(this, 1000);
        if (!Check(lock.IsLocked(), __func__, L"Shared data not locked"))
            return -1;
        std::vector<SSharedData>& vShared = SharedData();
        // With a time column the first shared list is the time's, and the sensors' lists follow
        // one place later: with two sensors and three lists, sensor 0 uses list 1 and sensor 1
        // uses list 2. Without it, lists and sensors match one to one.
        const std::size_t nFirst = bNeedTime && vShared.size() > m_vInputSensors.size() ? 1 : 0;
        for (std::size_t i = 0; i < m_vInputSensors.size(); ++i)
        {
            ZIDISensor* pSensor = m_vInputSensors[i];
            ZIDIBenchlinkChannelCollector* pCollector = GetChannelCollector(pSensor->m_nChannelIndex);
            if (pCollector == nullptr || !Check(i + nFirst < vShared.size(), __func__, L"No data list"))
                continue;
            pCollector->SetSensor(pSensor);
            // Points into the shared vector, so it holds only as long as that vector is not
            // resized. The collectors save through it while the worker holds the shared-data lock.
            pCollector->m_pValueData = &vShared[i + nFirst];
            pCollector->m_eTimeUnit = eUnit;
            if (IsEventTimedSensorName(pSensor->m_SensorRecord.IDName) && nFirst == 1)
                pCollector->m_pTimeData = &vShared[0];
        }
        if (nFirst == 1)
        {
            m_Collectors[0].m_eProbeType = kProbeTypeTime;
            m_Collectors[0].m_eTimeUnit = eUnit;
            m_Collectors[0].m_pValueData = &vShared[0];
        }
    }

    // 5. The port must be there and free.
    if (!IsReadable())
        return -1;

    // 6.
    m_eTimeUnit = eUnit;
    // Arms DoFinalCleanup for one pass over this run's data.
    m_bFinalCleanupDue = true;
    ClearSharedData();
    pSource->Wakeup();
    ClearPortInput();

    // 7.
    m_bEventStyleMode = eMode == kUserCollectModeEventsWithEntry || eMode == kUserCollectModeSelectedEvents ||
                        eMode == kUserCollectModeDigitalEvents;
    m_bHasPhotogate = HasProbeOfType(kProbeTypePhotogate);
    m_bHasQueriedDigitalInput =
        std::any_of(m_vInputSensors.begin(), m_vInputSensors.end(),
                    [this](const ZIDISensor* p) { return ChannelHasDigitalInput(p->m_nChannelIndex); });
    if (eMode == kUserCollectModeDigitalEvents)
        SetupForDigitalEventMode();
    const bool bCounting = eMode != kUserCollectModeDigitalEvents;
    const bool bDigitalEvents = !bCounting;
    for (ZIDIBenchlinkChannelCollector& collector : m_Collectors)
        if (collector.m_eProbeType != kProbeTypeNone)
            collector.ResetForCollect(bCounting, bDigitalEvents, true);

    // 8. The row the interface sends at the start is not a sample when the run does not sample at zero.
    m_bSkipFirstRow = !pRecord->m_bSampleAtTimeZero || pRecord->m_bOversampling;
    // A trigger overrides the rule above and keeps the first row. Without one, timed and counting
    // probes drop it even when the run samples at zero.
    if (m_Run.m_bTriggerEnabled)
        m_bSkipFirstRow = false;
    else if (m_bOnlyEventTimedProbes || HasProbeOfType(kProbeTypeDigitalCount))
        m_bSkipFirstRow = true;

    // 9.
    double fDeltaT = 0;
    // The order of the cases decides: a source of timed probes alone keeps its fixed interval even
    // in digital event mode, and the radiation interval applies just to counters in the remaining
    // event modes.
    if (m_bOnlyEventTimedProbes)
        fDeltaT = kfEventsOnlyDeltaT;
    else if (eMode == kUserCollectModeDigitalEvents)
        fDeltaT = kfDigitalEventsDeltaT;
    else if (m_bEventStyleMode && HasProbeOfType(kProbeTypeDigitalCount))
    {
        fDeltaT = pRecord->m_fRadiationInterval;
        m_bSkipFirstRow = true;
    }
    else
        fDeltaT = pSource->GetActualDeltaTUsed(*pRecord);
    m_fRealDeltaT = fDeltaT;

    // 10. Text while the rows come slowly enough for it, binary above.
    const double fTextLimit = m_bHasQueriedDigitalInput ? kfMaxTextRateWithQueries : kfMaxTextRate;
    // The rate is the reciprocal of the interval, so 0.05 s means 20 rows a second against the
    // limit. Queried probes have their own limit because their replies share the port with the
    // rows. Timed probes alone and motion detectors count as binary at any rate, though step 20
    // puts the former back to text until the first point request.
    const bool bBinary =
        1.0 / fDeltaT > fTextLimit || m_bOnlyEventTimedProbes || HasProbeOfType(kProbeTypeMD);

    // 11.
    m_nCrashWindow = 0;
    uint64_t nWindow = 0;
    if (NeedCrashModeSetup(fDeltaT, &nWindow))
    {
        ConfigureMDsForCrashMode(nWindow);
        // Kept so that ChannelPrepareToCollect can give encoder carts the same window after it
        // resets their collectors; 0 means no crash mode.
        m_nCrashWindow = nWindow;
        for (ZIDIBenchlinkChannelCollector& collector : m_Collectors)
            collector.SetEncoderCartCrashModeWindow(nWindow, !pRecord->m_bSampleAtTimeZero);
    }

    // 12. At fast rates the events wait for the end of the run, since the rows leave no room for replies.
    m_bRequestsDeferred = bBinary && !m_bOnlyEventTimedProbes;
    // Replies come in the stored binary form for a source of timed probes alone and for requests
    // held back to the end. A mixed run slow enough for text keeps its rows and replies on the one
    // text stream.
    m_bRequestsInStoredForm = m_bOnlyEventTimedProbes || m_bRequestsDeferred;
    ResetInputStream(bBinary, false);

    // 13.
    TellPort(GMsg::kSetDeviceTransferFlag, nullptr);
    bool bText = !bBinary;
    TellPort(GMsg::kSetDeviceTextMode, &bText);

    // 14.
    m_pQuery->Clear();
    for (const ZIDISensor* pSensor : m_pManager->GetSensorPtrVector(kSensorTypeAll, pSource->GetID()))
    {
        const uint64_t nChannel = pSensor->m_nChannelIndex;
        if (!ChannelHasDigitalInput(nChannel) || nChannel >= kNumCollectors)
            continue;
        // The collector's type is tested beside the sensor's own, since a plugged-in sensor that
        // is not among m_vInputSensors has a collector left empty by the reset above.
        const EProbeType eProbe = m_Collectors[nChannel].m_eProbeType;
        if (Benchlink::ProbeTypeNeedsQuery(eProbe))
            m_pQuery->Add(new ZIDIBenchlinkDigitalQuery(nChannel, Benchlink::ProbeTypeNeedsTimes(eProbe)));
    }
    m_pQuery->Reset();

    // 15.
    m_Clock.Reset(m_bOnlyEventTimedProbes);
    for (uint64_t i = 0; i < kNumCollectors; ++i)
        if (m_Collectors[i].m_eProbeType != kProbeTypeNone)
            ChannelPrepareToCollect(i);

    // 16. The length is kept in the run's time unit; the stop is on the computer's clock, in seconds.
    m_bContinuous = pRecord->m_bContinuous;
    // A negative value turns the computer-clock stop off, and the worker tests for that. A 10 s
    // run of timed probes prepared at 100 s gets a stop just past 112 s: the length, the 2 s
    // margin and a tiny epsilon.
    m_fRealStopTime = -1.0;
    if (m_bOnlyEventTimedProbes && eMode == kUserCollectModeTimeBased)
        m_fRealStopTime =
            Now() + GTimeUtils::ConvertTimeToSeconds(m_pManager->m_fCollectionEndTime, pRecord->m_eTimeUnit) +
            kfStopEpsilon + kfStopMargin;

    // 17.
    m_nLiveSize = m_nLiveCount = static_cast<int64_t>(CountLiveDataChannels());
    if (m_bFakeAnalogInput)
        pSource->RUDCommandToInterface(
            Benchlink::MakeSetupChannelCommand(Benchlink::knCH1Index, Benchlink::kSetupOpVoltage5V), 0);

    // 18.
    m_pQuery->SetLiveSize(m_nLiveSize);
    // Starts at 0 and is raised by ProcessLiveData as samples are taken, so that requests follow
    // the run's progress.
    m_pQuery->SetMaxIndexToRequest(0);

    // 19.
    m_fStartDeltaT = fDeltaT;
    // The interval sent with the start command can differ from the one that chose the stream's
    // form: these two modes send the source's own interval for events with entry.
    if (eMode == kUserCollectModeEventsWithEntry || eMode == kUserCollectModeSelectedEvents)
        m_fStartDeltaT = pSource->GetEventsWithEntryDelta();

    // 20.
    if (bBinary && m_bOnlyEventTimedProbes)
        SwitchToText();
    else if (bBinary)
    {
        GetBinaryInputStream()->SetProbeConvertersLiveOnly(
            m_pManager->GetSensorPtrVector(kSensorTypeAll, pSource->GetID()), m_bFakeAnalogInput);
        SetupBinaryInput();
    }
    else
        SetupTextInput();

    // 21.
    m_pStream->StartCollection();
    // Whatever came in during the setup is dropped here, before the worker begins to read.
    ClearSharedData();
    ClearPortInput();
    InitCollectionFields();
    // Set again after InitCollectionFields, so that the run's unit holds whatever that call leaves
    // behind.
    m_eTimeUnit = eUnit;

    // 22.
    if (eMode == kUserCollectModeDigitalEvents)
    {
        m_Clock.m_bFirstSample = false;
        if (pRecord->m_bEndDigitalAfterNum)
            m_Clock.m_nEventLimit = pRecord->m_nNumDigitalEvents;
    }

    // 23.
    return StartRetrievalThread(false) ? 0 : -1;
}

// The channel chosen here is the one whose replies ProcessRequestedData puts aside in the event
// lists. DoDigitalEventKeep turns them into rows together with the other sensors' last values.
void ZIDICollectHandlerDigitalRT::SetupForDigitalEventMode()
{
    uint64_t nChannel = 0;
    const bool bFound = FindDigitalEventChannelIndex(&nChannel);
    Check(bFound && nChannel < kNumCollectors && m_Collectors[nChannel].m_eProbeType != kProbeTypeNone,
          __func__, L"No digital event channel");
    m_nDigitalEventChannel = nChannel;
    m_vEventTimes.clear();
    m_vEventValues.clear();
}

void ZIDICollectHandlerDigitalRT::ChannelPrepareToCollect(uint64_t nIndex)
{
    ZIDIBenchlinkChannelCollector* pCollector = GetChannelCollector(nIndex);
    if (pCollector == nullptr)
        return;
    const GCollectionRecord* pRecord = m_pManager->GetCollectionRecord(true);
    const bool bCounting = pRecord->m_eUserCollectMode != kUserCollectModeDigitalEvents;
    if (pCollector->m_eProbeType != kProbeTypeNone)
        pCollector->ResetForCollect(bCounting, !bCounting, true);
    if (Benchlink::IsValidDataChannel(nIndex))
        BenchlinkSource()->ResetChannel(static_cast<unsigned long>(nIndex), false);
    if (pCollector->m_eProbeType == kProbeTypeNone)
        return;
    if (m_bSkipFirstRow && Benchlink::ProbeTypeNeedsSameNumRowsAsTime(pCollector->m_eProbeType))
        pCollector->m_nSkipCount = 1;
    if (pCollector->m_eProbeType == kProbeTypeTime)
    {
        m_Clock.Reset(m_bOnlyEventTimedProbes);
        // A run that goes on from an earlier time starts its clock there and moves the end along:
        // a start of 20 with a longest duration of 10 ends at 30. A start of 0 leaves the clock as
        // reset.
        if (!m_bEventStyleMode && m_fStartTime > 0)
        {
            m_Clock.SetTime(m_fStartTime);
            m_Clock.SetFinalTime(m_fStartTime + pRecord->m_fMaxDuration);
        }
        // Turned off after the clock is set, so the clock goes on running although no time is
        // stored. CountLiveDataChannels makes up for the missing collector.
        if (!m_bStoreStandardTime)
            pCollector->m_eProbeType = kProbeTypeNone;
    }
    else
    {
        BenchlinkSource()->SetupSensor(pCollector->m_pSensor);
        if (pCollector->ProbeIsEncoderCart())
            pCollector->SetEncoderCartCrashModeWindow(m_nCrashWindow, !pRecord->m_bSampleAtTimeZero);
    }
    // Drops already in the column go on being counted.
    if (pCollector->m_pSensor != nullptr &&
        pCollector->m_pSensor->m_SensorRecord.IDName == k_sDropCounterIDName)
    {
        const std::vector<uint64_t> vColumns = pCollector->m_pSensor->GetSensorColumnIDs();
        const auto* pColumn =
            vColumns.empty() ? nullptr
                             : dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(vColumns.front()));
        if (Check(pColumn != nullptr, __func__, L"The drop counter has no column"))
            pCollector->SetNumDigitalEvents(pColumn->GetNumValidCells());
    }
    // Firmware before the fix timed DIG1's events late when two photogates were plugged in.
    if (pCollector->m_eProbeType == kProbeTypePhotogate && nIndex == Benchlink::knDIG1Index &&
        CountProbesOfType(kProbeTypePhotogate) == 2 &&
        BenchlinkSource()->GetLastStatusValue(Benchlink::kStatus_versionIndex) <
            Benchlink::kFirmwareTwoPhotogateBugFixed)
        pCollector->ApplyPhotogateEventOffset(kfTwoPhotogateEventOffset);
}

// ---- Starting and stopping

void ZIDICollectHandlerDigitalRT::StartCollection()
{
    // The worker is already running and may send the start command as soon as it is queued, so the
    // clock restarts first. Queuing it leaves the sending to the worker's own pass.
    m_Clock.Restart();
    SDeferredCommand command;
    command.m_nKind = ZIDIBenchlinkSource::kCommandStartDigital;
    command.m_fValue = m_fStartDeltaT;
    command.m_nTimeoutMs = kStartPauseMs;
    AddDeferredCommand(command);
    ZIDICollectHandlerBenchlink::StartCollection();
}

void ZIDICollectHandlerDigitalRT::SetCollectionComplete(bool bComplete)
{
    if (!bComplete)
    {
        m_bCompletionPending = false;
        ZIDICollectHandler::SetCollectionComplete(false);
        return;
    }
    // The first call only asks the worker to finish; the second, once it has, completes the run.
    bool bExpected = false;
    // The exchange lets one caller make the first step: it turns the flag from false to true and
    // returns. A later caller finds it true and falls through to the base class, as
    // DoProcessCollectBuffer does after its drain.
    if (m_bCompletionPending.compare_exchange_strong(bExpected, true))
        return;
    ZIDICollectHandler::SetCollectionComplete(true);
}

void ZIDICollectHandlerDigitalRT::StopCollection()
{
    m_pQuery->MarkStop();
    ZIDICollectHandlerBenchlink::StopCollection();
    // Comes last, so that points stored while the run was being stopped are cleaned up too.
    DoFinalCleanup();
}

void ZIDICollectHandlerDigitalRT::CollectDelayedDataOnStop()
{
    // A run that sent its requests as it went and whose queries are full has nothing left to
    // fetch. Requests held back during a fast run lead to a fetch in either case.
    if (!m_bRequestsDeferred && m_pQuery->IsFull())
        return;
    CollectFinalDelayedData();
}

void ZIDICollectHandlerDigitalRT::CollectFinalDelayedData()
{
    // The events still in the interface are fetched on any stop, so that a run stopped by hand keeps
    // them too.
    if (!m_bFirstRowSeen)
        return;
    GStWaitCursor cursor;
    ZIDIBenchlinkSource* pSource = BenchlinkSource();
    pSource->Wakeup();
    // The unit is stopped before the fetch, so that new live rows do not mix with the replies. The
    // deferral must be lifted before CollectDelayedData, because DoRequestCollectPoints sends
    // nothing while it is set.
    pSource->Stop(this);
    m_pQuery->MarkStop();
    m_bRequestsDeferred = false;
    CollectDelayedData();
}

void ZIDICollectHandlerDigitalRT::CollectDelayedData()
{
    // Ends when the queries are full, or after 2000 rounds if the unit stops answering. One round
    // in four sleeps 1 ms, so a full count includes 500 sleeps. Without them, the rounds could run
    // out before a slow reply arrived.
    for (int nRound = kMaxDelayedRounds; nRound > 0 && m_bFirstRowSeen && !m_pQuery->IsFull(); --nRound)
    {
        DoRequestCollectPoints();
        if (nRound % 4 == 0)
        {
            GQBXThread::OSYield();
            GUtils::OSSleep(1);
        }
        CollectNRTQueryData();
    }
}

void ZIDICollectHandlerDigitalRT::DoFinalCleanup()
{
    // The flag makes a repeated stop harmless: the second call finds it cleared and leaves the
    // data set alone.
    if (!m_bFinalCleanupDue)
        return;
    m_bFinalCleanupDue = false;
    // A pendulum's gate reads 1 while it blocks; only the moments it clears are its points.
    GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr();
    if (pLatest != nullptr && m_pManager != nullptr)
        for (const ZIDISensor* pSensor : m_pManager->GetSensorPtrVector(kSensorTypeAll, m_pSource->GetID()))
        {
            const ZIDIDataCalibration* pCalibration = pSensor->GetCalibration();
            if (pSensor->m_SensorRecord.ProbeType != kProbeTypePhotogate || pCalibration == nullptr ||
                pCalibration->GetCalibrationRecord().BenchlinkOp != Benchlink::kSetupOpPendulum)
                continue;
            const std::vector<uint64_t> vColumns = pSensor->GetSensorColumnIDs();
            if (!vColumns.empty())
                pLatest->EraseTimeForColAndValue(vColumns.front(), 1.0);
        }
    m_nCrashWindow = 0;
}

void ZIDICollectHandlerDigitalRT::StartLiveReadouts()
{
    if (!IsReadable() || HasThread())
        return;
    ZIDICollectHandlerBenchlink::StartLiveReadouts();
}

// ---- The worker

int64_t ZIDICollectHandlerDigitalRT::DoRetrieveData()
{
    // The start command first, so that rows follow it.
    HandleDeferredCommands();
    // Waits a little even with nothing to read, so that the worker does not spin.
    if (m_pStream == nullptr || !IsReadable())
    {
        WaitOrStop(1);
        return 0;
    }
    m_pStream->AppendAvailableBytes();
    // A pending completion goes on even with no complete block; otherwise a unit gone quiet would
    // hold the run open. The other way through sends the next request itself, checks the stop time
    // and waits.
    if (m_pStream->AvailableBlocks() != 0 || (m_bCompletionPending && !IsCollectionComplete()))
        return DoProcessCollectBuffer();
    DoRequestCollectPoints();
    if (m_fRealStopTime >= 0 && Now() > m_fRealStopTime && !m_bContinuous)
        SetCollectionComplete(true);
    WaitOrStop(1);
    return 0;
}

int64_t ZIDICollectHandlerDigitalRT::DoProcessCollectBuffer()
{
    int64_t nResult = GetAndProcessLiveData();
    if (!m_bCompletionPending || IsCollectionComplete())
        return nResult;
    ZIDIBenchlinkSource* pSource = BenchlinkSource();
    pSource->Wakeup();
    pSource->Stop(this);
    // The reply due still comes; a unit that has gone quiet is not waited for without end.
    const int64_t nDeadline = GTimeUtils::OSGetTimeStamp() + kDrainLimitMs;
    // The deadline is fixed once, before the loop: a drain begun at stamp 50000 gives up at 52000
    // even if the reply never comes. A bad result or a stop of the thread ends it sooner.
    while (nResult == 0 && m_pQuery->WaitingForResponse() && GTimeUtils::OSGetTimeStamp() < nDeadline)
    {
        nResult = GetAndProcessLiveData();
        if (WaitOrStop(0))
            break;
    }
    m_bRequestsDeferred = false;
    // The pending flag is already set at this point, so this call completes the run instead of
    // asking for another drain.
    SetCollectionComplete(true);
    return nResult;
}

int64_t ZIDICollectHandlerDigitalRT::GetAndProcessLiveData()
{
    DoRequestCollectPoints();
    m_pStream->AppendAvailableBytes();
    int64_t nResult = 0;
    if (m_pStream->AvailableBlocks() != 0)
        nResult = DoProcessDataInStream();
    // The first time, this sets just the pending flag; DoProcessCollectBuffer looks at it right
    // after this method returns and drains in the same pass. A continuous run is not stopped by
    // the clock.
    if (m_fRealStopTime >= 0 && Now() > m_fRealStopTime && !m_bContinuous)
        SetCollectionComplete(true);
    return nResult;
}

int64_t ZIDICollectHandlerDigitalRT::DoRequestCollectPoints()
{
    // One request is out at a time: nothing is sent while a reply is due, while requests are
    // deferred, or before the first live row shows that the run has begun.
    if (m_pQuery == nullptr || m_bRequestsDeferred || !m_bFirstRowSeen || !m_pQuery->WaitingToSendCommand())
        return 0;
    // The stream must have the reply's form before the command goes out, because the switch drops
    // what the port holds. Queries are answered in text, and point requests in text or stored
    // binary.
    if (m_pQuery->NextCommandIsQuery() || !m_bRequestsInStoredForm)
        SwitchToText();
    else
        SwitchToNRTBinary();
    m_pStream->m_bChunkFilter = false;
    if (m_pQuery->SendCommand(m_pSource) && m_bStored)
    {
        const int64_t n = m_pQuery->GetSizeOfLastRequest();
        // A stored value takes 4 bytes, so a request for 100 values announces 400. The count
        // travels as a 16-bit number, which holds up to 8191 values, or 32764 bytes.
        int16_t nBytes = static_cast<int16_t>(4 * n);
        TellPort(GMsg::kExpectSubPackets, &nBytes);
        TellPort(GMsg::kIgnoreSubPackets, nullptr);
        auto* pStream = GetNRTBinaryInputStream();
        // USB pads the reply to whole packets.
        pStream->m_bChunkFilter = pStream->IsUSBInput();
        pStream->ResetFilter();
        // The block is the whole reply, so AvailableBlocks stays 0 until all of it is in. The
        // lower bound of 1 keeps a request size of zero or less from giving an empty block.
        pStream->SetBlockSize(static_cast<uint64_t>(std::max<int64_t>(n, 1)));
    }
    return 0;
}

void ZIDICollectHandlerDigitalRT::SwitchToText()
{
    // A stream already in text is left as it is, with the bytes waiting in it; a needless switch
    // would lose live rows.
    if (!m_bBinary)
        return;
    // SwitchToNRTBinary sets this to -1, so the live row length is put back before rows and
    // replies share a stream again.
    m_pQuery->SetLiveSize(m_nLiveSize);
    ResetInputStream(false, false);
    ClearPortInput();
    SetupTextInput();
}

void ZIDICollectHandlerDigitalRT::SwitchToNRTBinary()
{
    // The stored stream is kept from one request to the next, and its converter just changes
    // between times and values to suit the coming reply.
    if (m_bStored)
        GetNRTBinaryInputStream()->SetConvertersSecondaryFunction(0, m_pQuery->NextCommandIsGetTimes());
    else
    {
        // Replies in the stored form have no live-row size to keep clear of.
        m_pQuery->SetLiveSize(-1);
        ResetInputStream(true, true);
        ClearPortInput();
        SetupNRTBinaryInput(0);
        SetupNRTConverters();
        GetNRTBinaryInputStream()->SetConvertersSecondaryFunction(0, m_pQuery->NextCommandIsGetTimes());
    }
    m_pStream->ResetFilter();
}

void ZIDICollectHandlerDigitalRT::SetupNRTConverters()
{
    auto* pStream = GetNRTBinaryInputStream();
    if (pStream == nullptr)
        return;
    // One converter serves all stored replies: the first queried sensor's is added and the search
    // ends. SwitchToNRTBinary then addresses it as number 0.
    for (const ZIDISensor* pSensor : m_vInputSensors)
        if (Benchlink::ProbeTypeNeedsQuery(pSensor->m_SensorRecord.ProbeType))
        {
            pStream->AddProbeConverterForSensor(pSensor);
            return;
        }
}

int64_t ZIDICollectHandlerDigitalRT::DoProcessDataInStream()
{
    if (!Check(m_pStream != nullptr, __func__, L"No stream"))
        return -1;
    m_vPoints.clear();
    if (LockSharedData(kPassLockMs))
    {
        // The first row goes through the loop below, where ProcessLiveData raises the flag. From
        // then on, a source of timed probes alone has its input read as replies.
        if (m_bFirstRowSeen && m_bOnlyEventTimedProbes)
        {
            // It takes the lock itself, reply by reply.
            UnlockSharedData();
            CollectNRTQueryData();
        }
        else
        {
            const uint64_t nRows = m_pStream->ProcessAllCompleteBlocksAsRows(&m_vRows);
            for (uint64_t r = 0; r < nRows; ++r)
            {
                std::vector<double>& vRow = m_vRows[r];
                const auto n = static_cast<int64_t>(vRow.size());
                // With a live size of 3 and a request for 10 values, a text row of 3 is a sample
                // and one of 10 is a reply. The live size is tested first, so the query list is
                // told it in order to keep its requests off that length. Once completion is
                // pending, no row counts as live.
                if (!m_bCompletionPending && (IsRTBinaryStream() || n == m_nLiveSize))
                    ProcessLiveData(&vRow, &m_vPoints);
                else if (n == static_cast<int64_t>(Benchlink::kNumKXStatusTerms))
                {
                    // A status reply is nothing of this run's.
                }
                else if (n == m_pQuery->GetSizeOfLastRequest())
                    ProcessRequestedData(vRow, &m_vPoints);
                else
                    GUtils::Trace(L"DigitalRT::DoProcessDataInStream: Odd size " + std::to_wstring(n),
                                  __FILE__, __func__, __LINE__);
                // Done after each row rather than after the pass, so that an event takes the other
                // sensors' last values as they stood when its reply was read.
                if (!m_vEventTimes.empty())
                    DoDigitalEventKeep(&m_vPoints);
            }
            UnlockSharedData();
        }
        // Called with the shared data unlocked, as in CollectNRTQueryData.
        HandOver(m_vPoints);
    }
    GQBXThread::OSYield();
    WaitOrStop(1);
    return 0;
}

void ZIDICollectHandlerDigitalRT::HandOver(const std::vector<double>& vPoints)
{
    if (vPoints.empty())
        return;
    // An event answered in the same pass as a later sample goes before it: the pass that stores the rows
    // ends at the run's last sample and would drop an earlier time behind it.
    const std::size_t nWidth = m_vInputSensors.size() + 1;
    const std::size_t nRows = vPoints.size() / nWidth;
    std::vector<std::size_t> vOrder(nRows);
    std::iota(vOrder.begin(), vOrder.end(), std::size_t{0});
    // With two sensors a row is 3 values wide, so 9 values make 3 rows; times of 1.0, 1.2 and 1.1
    // give the order 0, 2, 1. The sort is stable, so rows with equal times keep their order of
    // arrival.
    std::stable_sort(vOrder.begin(), vOrder.end(),
                     [&](std::size_t a, std::size_t b) { return vPoints[a * nWidth] < vPoints[b * nWidth]; });
    // An order still rising means that nothing moved, and the points go on without a copy.
    if (std::is_sorted(vOrder.begin(), vOrder.end()))
    {
        DoProcessMultiplePoints(vPoints, true, false);
        return;
    }
    std::vector<double> vSorted;
    vSorted.reserve(vPoints.size());
    for (const std::size_t r : vOrder)
        vSorted.insert(vSorted.end(), vPoints.begin() + static_cast<std::ptrdiff_t>(r * nWidth),
                       vPoints.begin() + static_cast<std::ptrdiff_t>((r + 1) * nWidth));
    DoProcessMultiplePoints(vSorted, true, false);
}

void ZIDICollectHandlerDigitalRT::ProcessLiveData(std::vector<double>* pvRow, std::vector<double>* pvPoints)
{
    std::vector<double>& vRow = *pvRow;
    if (!Check(static_cast<int64_t>(vRow.size()) == m_nLiveSize && !vRow.empty(), __func__,
               L"A live row of another size"))
        return;
    // The flag is raised even for a first row that is then skipped, because the requests for
    // events wait for it.
    const bool bWasSeen = m_bFirstRowSeen.exchange(true);
    if (m_bSkipFirstRow && !bWasSeen)
        return;
    if (m_bCompletionPending)
        return;
    const bool bDigitalEvents = m_Run.m_eCollectMode == kUserCollectModeDigitalEvents;

    // The interface's sample time is last; the live channels come before it in channel order.
    const double fTime = m_Clock.AddTime(vRow.back());
    vRow.pop_back();
    std::size_t nNext = 0;
    // The fake input is on CH1, so its value comes first. A row of 2.48, 7, 0.5 gives 0.5 to the
    // clock, skips 2.48 and hands 7 to the first channel with live data.
    if (m_bFakeAnalogInput && !vRow.empty())
        nNext = 1;
    bool bTook = false;
    std::array<double, kNumCollectors> values{};
    // A channel that sends no live value keeps NaN and so leaves its cell in the row without a
    // number; a row that ends early does the same for the channels left over.
    values.fill(kNaN);
    if (m_bStoreStandardTime && m_Collectors[0].m_eProbeType == kProbeTypeTime)
    {
        double fValue = fTime;
        bTook = m_Collectors[0].SavePoint(&fValue, nullptr) != 0 || bTook;
    }
    for (uint64_t nChannel = Benchlink::knCH1Index; nChannel <= Benchlink::knDIG2Index; ++nChannel)
    {
        ZIDIBenchlinkChannelCollector& collector = m_Collectors[nChannel];
        if (collector.m_eProbeType == kProbeTypeNone ||
            !Benchlink::ProbeTypeReturnsLiveData(collector.m_eProbeType))
            continue;
        if (nNext >= vRow.size())
            break;
        double fValue = vRow[nNext++];
        if (collector.SavePoint(&fValue, nullptr) != 0)
            bTook = true;
        // Read back after SavePoint, which was given the address, so the row holds whatever value
        // the collector left there.
        values[nChannel] = fValue;
    }
    // The count of saved times serves as the limit when a time column is being filled; without
    // one, or in an event mode, the clock's own sample count does.
    m_pQuery->SetMaxIndexToRequest(
        !m_bStoreStandardTime || m_bEventStyleMode ? m_Clock.m_nSampleCount : m_Collectors[0].m_nValuesSaved);
    if (!bTook || bDigitalEvents || !m_bStoreStandardTime)
        return;
    // One row per sample: the time, then each sensor's value in the order of the data set's columns;
    // timed events have their own rows.
    pvPoints->push_back(fTime);
    for (const ZIDISensor* pSensor : m_vInputSensors)
        pvPoints->push_back(pSensor->m_nChannelIndex < kNumCollectors ? values[pSensor->m_nChannelIndex]
                                                                      : kNaN);
}

void ZIDICollectHandlerDigitalRT::ProcessRequestedData(const std::vector<double>& vReply,
                                                       std::vector<double>* pvPoints)
{
    // A reply that nobody is waiting for is dropped, so late data cannot be credited to the wrong
    // channel.
    if (m_pQuery == nullptr || !m_pQuery->WaitingForResponse())
        return;
    uint64_t nChannel = 0;
    const bool bReceived = m_pQuery->ResponseReceived(vReply);
    // An event count that is no count: the unit talks nonsense, and the run ends in trouble.
    if (m_pQuery->HasRefusedCount())
    {
        if (!m_pSource->m_bTroubleCommunicating.load())
            m_pSource->HandleTroubleCommunicating();
        return;
    }
    // Data may need more than one reply, such as values and then times; nothing is stored until
    // the query list reports a channel as ready.
    if (!bReceived || !m_pQuery->DataReady(&nChannel))
        return;
    std::vector<double> vValues;
    std::vector<double> vTimes;
    const bool bTimes =
        nChannel < kNumCollectors && Benchlink::ProbeTypeNeedsTimes(m_Collectors[nChannel].m_eProbeType);
    m_pQuery->GetData(&nChannel, &vValues, bTimes ? &vTimes : nullptr);
    ZIDIBenchlinkChannelCollector* pCollector = GetChannelCollector(nChannel);
    if (pCollector == nullptr)
        return;
    const uint64_t nKept = pCollector->SavePoints(false, &vValues, bTimes ? &vTimes : nullptr);
    if (pCollector->m_bBadTime)
        SetCollectionComplete(true);
    // These events are put aside without being counted; DoDigitalEventKeep counts them when it
    // makes their rows, so none is counted twice.
    if (m_Run.m_eCollectMode == kUserCollectModeDigitalEvents && nChannel == m_nDigitalEventChannel)
    {
        m_vEventValues.insert(m_vEventValues.end(), vValues.begin(), vValues.end());
        m_vEventTimes.insert(m_vEventTimes.end(), vTimes.begin(), vTimes.end());
        return;
    }
    m_Clock.AddEvents(static_cast<unsigned long>(nKept));
    // Rows are made for the kept points alone. With a photogate first and a voltage probe second,
    // an event of value 1 at 1.25 gives the row 1.25, 1, NaN. A value without a time of its own
    // takes the clock's current time.
    for (uint64_t k = 0; k < nKept && k < vValues.size(); ++k)
    {
        pvPoints->push_back(k < vTimes.size() ? vTimes[k] : m_Clock.m_fCurrentTime);
        for (const ZIDISensor* pSensor : m_vInputSensors)
            pvPoints->push_back(pSensor == pCollector->m_pSensor ? vValues[k] : kNaN);
    }
}

void ZIDICollectHandlerDigitalRT::DoDigitalEventKeep(std::vector<double>* pvPoints)
{
    // Times and values are paired by position, and the shorter list sets the number of rows.
    const std::size_t n = std::min(m_vEventTimes.size(), m_vEventValues.size());
    for (std::size_t i = 0; i < n; ++i)
    {
        // An event at 2.0 with an offset of 5 is stored at 7.0. The other sensors give their last
        // live value, so each row is as wide as HandOver expects.
        pvPoints->push_back(m_vEventTimes[i] + m_fTimeOffset);
        for (const ZIDISensor* pSensor : m_vInputSensors)
        {
            const uint64_t nChannel = pSensor->m_nChannelIndex;
            if (nChannel == m_nDigitalEventChannel)
                pvPoints->push_back(m_vEventValues[i]);
            else
                pvPoints->push_back(nChannel < kNumCollectors ? m_Collectors[nChannel].m_fLastValue : kNaN);
        }
        m_Clock.AddEvents(1);
    }
    // Both lists are emptied together, since callers take a list with entries as events still to
    // be written.
    m_vEventTimes.clear();
    m_vEventValues.clear();
}

void ZIDICollectHandlerDigitalRT::CollectNRTQueryData()
{
    m_pStream->AppendAvailableBytes();
    std::vector<double> vRecord;
    std::vector<double> vPoints;
    while (m_pStream->AvailableBlocks() != 0)
    {
        m_pStream->ProcessNextRecord(&vRecord);
        // A record of another length, such as a live row left over from before the stop, is no
        // answer to the last request and is passed over.
        if (static_cast<int64_t>(vRecord.size()) != m_pQuery->GetSizeOfLastRequest())
            continue;
        while (!LockSharedData(kQueryLockMs))
        {
            GUtils::Trace(L"Lock Failed in ZIDICollectHandlerDigitalRT::CollectDelayedData", __FILE__,
                          __func__, __LINE__);
            GUtils::OSSleep(kQueryLockRetryMs);
        }
        ProcessRequestedData(vRecord, &vPoints);
        if (!m_vEventTimes.empty())
            DoDigitalEventKeep(&vPoints);
        // The lock is held for one record at a time, so other threads can reach the shared data
        // between replies.
        UnlockSharedData();
    }
    HandOver(vPoints);
}
