// The handheld's sampling: the base period with oversampling and motion-detector factors, starting and
// stopping the unit, reading and decoding its buffered measurements, live readouts.
#include "Handheld/ZIDITrekpadBaseSource.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Handheld/GTrekpadDevice.h"
#include "Handheld/ZIDICollectHandlerTrekpadDigitalEvents.h"
#include "Handheld/ZIDICollectHandlerTrekpadRT.h"
#include "Handheld/ZIDICollectHandlerTrekpadSlow.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Milliseconds that SetMeasurementPeriodWithOversample gives the unit to answer a change of
// period.
constexpr int32_t kPeriodTimeoutMs = 1000;
constexpr uint64_t kLivePollMs = 10;
// Put in place of encoder cart values that ReadMeasurements thins out. QueryForLiveData leaves it
// out of its mean, so both must use the same marker.
constexpr int32_t kEncoderNoSample = 0xFFFF;
// Raw value in the echo half of a motion detector pair when no echo came back. ReadMeasurements
// turns such a pair into 0.
constexpr int32_t kMDNoEcho = 2;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

double Tunable(const wchar_t* pKey, double fDefault)
{
    return QBXResourceStrings::GetRealFromStringsFile(pKey, fDefault);
}

double FastestMultiSensorPeriod()
{
    // The static is filled on the first call and kept for the life of the process, so a later
    // change of the setting has no effect here. The cached getters below work the same way.
    static const double s_f = Tunable(L"IDSX_TREKPAD_FATSEST_MULTI_SENSOR_PERIOD", 0.0001);
    return s_f;
}

double MaxHighSpeedPoints()
{
    static const double s_f = Tunable(L"IDSX_TREKPAD_MAX_HIGH_SPEED_POINTS", 2000);
    return s_f;
}

double HighSpeedDeltaRestriction()
{
    static const double s_f = Tunable(L"IDSX_TREKPAD_HIGH_SPEED_DELTA_RESTRICTION", 2.5e-5);
    return s_f;
}

double LiveNumPoints()
{
    static const double s_f = Tunable(L"IDSX_TREKPAD_LIVEREADOUTS_NUM_POINTS", 10);
    return s_f;
}

double LivePeriod()
{
    static const double s_f = Tunable(L"IDSX_TREKPAD_LIVEREADOUTS_PERIOD", 0.02);
    return s_f;
}

double LiveMDPeriod()
{
    static const double s_f = Tunable(L"IDSX_FASTEST_LIVEREADOUT_MD_DELTA", 0.25);
    return s_f;
}

double SlowPeriodCached()
{
    static const double s_f = Tunable(L"IDSX_SLOW_COLLECTION_PERIOD", 0.5);
    return s_f;
}

// A quotient that should be whole may come out a hair below it.
double FloorOfQuotient(double fNumerator, double fDenominator)
{
    // In doubles 0.3 / 0.1 gives 2.9999999999999996, which a plain floor turns into 2. The nudge
    // is relative, one part in 1e9, so it lifts this to 3 yet leaves 2.67 at 2.
    const double fQuotient = fNumerator / fDenominator;
    return std::floor(fQuotient + std::fabs(fQuotient) * 1e-9);
}

bool HasIDName(const ZIDISensor* pSensor, const wchar_t* pIDName)
{
    return pSensor->m_SensorRecord.IDName == pIDName;
}
} // namespace

double ZIDITrekpadBaseSource::GetMeasurementTickInSeconds()
{
    return HBIO_Device_GetMeasurementTick(GetHBIODeviceHandle(), -1);
}

double ZIDITrekpadBaseSource::GetMeasurementTickInSeconds(int nChannel)
{
    // Without a unit the channel's tick is the source's own.
    HBIO_DEVICE_HANDLE hDevice = GetHBIODeviceHandle();
    if (hDevice == nullptr)
        return GetMeasurementTickInSeconds();
    return HBIO_Device_GetMeasurementTick(hDevice, static_cast<int8_t>(nChannel));
}

double ZIDITrekpadBaseSource::GetMinimumMeasurementPeriodInSeconds(int nChannel)
{
    return HBIO_Device_GetMinimumMeasurementPeriod(GetHBIODeviceHandle(), static_cast<int8_t>(nChannel));
}

double ZIDITrekpadBaseSource::GetMaximumMeasurementPeriodInSeconds(int nChannel)
{
    return HBIO_Device_GetMaximumMeasurementPeriod(GetHBIODeviceHandle(), static_cast<int8_t>(nChannel));
}

// Asserts and returns 0 without touching the period. Callers have to use
// SetMeasurementPeriodWithOversample, which also keeps the motion detector factor and the encoder
// thinning in step with the new period.
int64_t ZIDITrekpadBaseSource::SetMeasurementPeriod(double /*fSeconds*/, int /*nChannel*/, long /*nTimeoutMs*/)
{
    GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"The handheld sets its period with oversampling");
    return 0;
}

// Returns NaN when the unit does not answer, after reporting the trouble, so test the result
// before computing with it.
double ZIDITrekpadBaseSource::GetMeasurementPeriod(int nChannel, long nTimeoutMs)
{
    double fSeconds = kNaN;
    if (HBIO_Device_GetMeasurementPeriod(GetHBIODeviceHandle(), static_cast<int8_t>(nChannel), &fSeconds,
                                         static_cast<int32_t>(nTimeoutMs)) == 0)
        return fSeconds;
    HandleTroubleCommunicating();
    return kNaN;
}

// One sample for each whole millisecond of the interval, held between 1 and 1000: 0.05 s gives 50,
// 0.0005 s gives 1 and 2.5 s gives 1000.
uint64_t ZIDITrekpadBaseSource::ComputeOversampleFactorFromDelta(double fDeltaT)
{
    const double fMs = std::trunc(fDeltaT * 1000.0);
    // Written as a negated comparison so that NaN also ends up at 1 and never reaches the cast to
    // an integer.
    if (!(fMs >= 1.0))
        return 1;
    return fMs > 1000.0 ? 1000 : static_cast<uint64_t>(fMs);
}

// Rounds down to a whole number of ticks: with a tick of 0.001 s, 0.0105 s becomes 0.010 s. A tick
// that is zero, negative or NaN leaves the period as it was, which also avoids a division by zero.
double ZIDITrekpadBaseSource::TruncateToTicks(double fPeriod)
{
    const double fTick = GetMeasurementTickInSeconds();
    if (!(fTick > 0.0))
        return fPeriod;
    return FloorOfQuotient(fPeriod, fTick) * fTick;
}

// Works out the base period for the ordinary channels and how many base periods one motion
// detector measurement spans. It changes neither the unit nor this object, so GetActualDeltaTUsed
// can call it just to predict a period. Either output pointer may be null.
void ZIDITrekpadBaseSource::GetNonMDPeriodAndMDFactor(double fRequested, uint64_t nOversample, double* pPeriod,
                                                      uint64_t* pFactor, double fMDThreshold, double fMDTarget,
                                                      bool bNoDecimation)
{
    // An oversample of 0 counts as 1, which keeps the division finite.
    double fPeriod = fRequested / static_cast<double>(std::max<uint64_t>(nOversample, 1));
    fPeriod = TruncateToTicks(fPeriod);
    const double fMinimum = GetMinimumMeasurementPeriodInSeconds(1);
    if (fMinimum > fPeriod)
        fPeriod = fMinimum;
    const ZIDIBrain* pManager = DevUZABrain(false);
    // Two or more analog sensors on this source cannot go below the multi-sensor limit, 0.0001 s
    // by default. A single one may run down to the unit's own minimum. Without a manager the count
    // is 0 and the single-sensor rule applies.
    if (fPeriod < FastestMultiSensorPeriod())
    {
        const size_t nAnalog =
            pManager != nullptr ? pManager->GetSensorPtrVector(kSensorTypeAnalogInput, GetID()).size() : 0;
        fPeriod = nAnalog >= 2 ? FastestMultiSensorPeriod() : std::max(fPeriod, fMinimum);
    }
    size_t nMD = 0;
    size_t nENC = 0;
    size_t nAll = 0;
    if (pManager != nullptr)
    {
        nMD = pManager->GetSensorPtrVector(cppstring(ZIDICommon::k_sMotionDetectorIDName), 0).size();
        nENC = pManager->GetSensorPtrVector(cppstring(ZIDICommon::k_sEncoderCartSensorIDName), 0).size();
        nAll = pManager->GetSensorPtrVector(kSensorTypeAll, 0).size();
    }
    // With no motion detector present, the factor can serve only encoder carts, so the limits are
    // capped at 0.02 s and 0.04 s whatever the caller passed. Live readouts pass bNoDecimation and
    // keep their own, longer limits.
    if (!(nMD > 0 || bNoDecimation))
    {
        fMDThreshold = std::min(0.02, fMDThreshold);
        fMDTarget = std::min(0.04, fMDTarget);
    }
    uint64_t nFactor = 1;
    const bool bNeverUndersample = Tunable(L"IDSX_TREKPAD_MD_NEVER_UNDERSAMPLES", 0) == 1.0;
    // When nothing but motion detectors and encoder carts is attached, no faster sensor needs a
    // shorter base period, so the factor stays 1 and they run at the base period itself.
    const bool bOnlyMDAndEncoders = nMD + nENC == nAll && !bNoDecimation;
    // The factor is needed only when the base period is too short for a motion detector or encoder
    // cart, that is, at or below the threshold. The test for a positive period protects the
    // division below.
    if (nMD + nENC > 0 && !bNeverUndersample && !bOnlyMDAndEncoders && fPeriod <= fMDThreshold && fPeriod > 0.0)
    {
        // The base period is recomputed so that a whole number of them fills the target. With
        // 0.015 s and a target of 0.04 s the factor is 2 and the base period grows to 0.02 s; with
        // 0.01 s the factor is 4 and the base stays 0.01 s.
        nFactor = static_cast<uint64_t>(std::max(1.0, FloorOfQuotient(fMDTarget, fPeriod)));
        fPeriod = fMDTarget / static_cast<double>(nFactor);
    }
    if (pPeriod != nullptr)
        *pPeriod = fPeriod;
    if (pFactor != nullptr)
        *pFactor = nFactor;
}

// Sorts this source's channels into the lists that decide how ReadMeasurements decodes them. The
// tests are independent, so a channel may land in more than one list. Run it again whenever
// sensors change, or values are decoded for the wrong kind of sensor.
void ZIDITrekpadBaseSource::RebuildChannelLists()
{
    std::lock_guard<std::mutex> lock(m_ReadStateMutex);
    m_vMDChannels.clear();
    m_vEncoderCartChannels.clear();
    m_vEventCountChannels.clear();
    for (const ZIDISensor* pSensor : SensorsOfThisSource())
    {
        const auto nChannel = static_cast<unsigned long>(pSensor->m_nChannelIndex);
        if (HasIDName(pSensor, ZIDICommon::k_sMotionDetectorIDName))
            m_vMDChannels.push_back(nChannel);
        if (HasIDName(pSensor, ZIDICommon::k_sEncoderCartSensorIDName))
            m_vEncoderCartChannels.push_back(nChannel);
        if (pSensor->m_SensorRecord.ProbeType == kProbeTypeDigitalCount)
            m_vEventCountChannels.push_back(nChannel);
    }
}

// Fits the period to the unit, stores the decoding state and then programs the channels. Returns
// 0, or the first failing status after reporting the trouble.
int64_t ZIDITrekpadBaseSource::SetMeasurementPeriodWithOversample(double fPeriod, uint64_t nOversample,
                                                                  double fMDThreshold, double fMDTarget,
                                                                  bool bNoDecimation)
{
    fPeriod = TruncateToTicks(fPeriod);
    const double fMinimum = GetMinimumMeasurementPeriodInSeconds(1);
    if (fMinimum > fPeriod)
        fPeriod = fMinimum;
    // Must come before the motion detector channels are copied below, or periods would go to the
    // channels of an earlier set-up.
    RebuildChannelLists();
    double fBase = 0.0;
    uint64_t nFactor = 1;
    GetNonMDPeriodAndMDFactor(fPeriod, nOversample, &fBase, &nFactor, fMDThreshold, fMDTarget, bNoDecimation);
    // The channels are copied so that the lock can be released before the calls to the unit, which
    // may wait up to a second each. Readers need the same lock.
    std::vector<unsigned long> vMD;
    {
        std::lock_guard<std::mutex> lock(m_ReadStateMutex);
        m_fMeasurementPeriod = fBase;
        m_nMDFactor = nFactor;
        // A factor of 1 thins no encoder cart: a factor left from an earlier set-up would.
        m_nEncoderDecimationCounter = 0;
        // A factor of 0 means no thinning. Live readouts ask for bNoDecimation: their motion
        // detectors still run slower, but encoder cart values all stay.
        m_nEncoderDecimationFactor = nFactor >= 2 && !bNoDecimation ? nFactor : 0;
        vMD = m_vMDChannels;
    }
    HBIO_DEVICE_HANDLE hDevice = GetHBIODeviceHandle();
    int32_t nStatus = HBIO_Device_SetMeasurementPeriod(hDevice, -1, kPeriodTimeoutMs, fBase);
    // The general period goes out first and the motion detectors then get their longer one: factor
    // 4 on a base of 0.01 s gives them 0.04 s. In the other order the general call would override
    // it.
    if (nStatus == 0 && nFactor >= 2)
        for (const unsigned long nChannel : vMD)
        {
            nStatus = HBIO_Device_SetMeasurementPeriod(hDevice, static_cast<int8_t>(nChannel), kPeriodTimeoutMs,
                                                       static_cast<double>(nFactor) * fBase);
            // Leaving at the first failure keeps its status from being overwritten by a later
            // channel that succeeds.
            if (nStatus != 0)
                break;
        }
    if (nStatus != 0)
        HandleTroubleCommunicating();
    return nStatus;
}

// Predicts the interval a collection will really run at, which may differ from the one asked for:
// 0.015 s with a motion detector and an analog sensor becomes 0.02 s.
double ZIDITrekpadBaseSource::GetActualDeltaTUsed(const GCollectionRecord& record)
{
    if (record.m_eUserCollectMode == kUserCollectModeEventsWithEntry ||
        record.m_eUserCollectMode == kUserCollectModeSelectedEvents)
        return GetEventsWithEntryDelta();
    const double fDeltaT = record.m_fDeltaT;
    // Slow intervals are returned as they are, with no adjustment for motion detectors or for
    // speed.
    if (fDeltaT >= SlowPeriodCached())
        return fDeltaT;
    double fPeriod = fDeltaT;
    GetNonMDPeriodAndMDFactor(fDeltaT, 1, &fPeriod, nullptr, 0.02, 0.04, false);
    const double fRestriction = HighSpeedDeltaRestriction();
    if (!(fPeriod < fRestriction))
        return fPeriod;
    // A continuous collection has no duration from which to work out a number of points, so it
    // gets the restriction directly.
    if (record.m_bContinuous)
        return fRestriction;
    // Spreads a fast run over the allowed points, but no slower than the restriction. With the
    // defaults, 0.03 s at 1e-5 s would be 3000 points, so the period becomes 0.03 / 2000 = 1.5e-5
    // s. For 0.1 s the quotient is 5e-5 s and the restriction of 2.5e-5 s wins.
    if (record.m_fMaxDuration / fPeriod > MaxHighSpeedPoints())
        return std::min(record.m_fMaxDuration / MaxHighSpeedPoints(), fRestriction);
    return fPeriod;
}

// Tells the unit which channels to measure. Returns false if the command fails, in which case
// StartMeasurements does not start the unit.
bool ZIDITrekpadBaseSource::SetCollectionMask(bool bAllSensors)
{
    const ZIDIBrain* pManager = DevUZABrain(false);
    std::vector<ZIDISensor*> vSensors;
    // Live readouts run on a handler's worker, which takes the sensors that read live when they start;
    // asking the manager again from there would race the main thread over the columns' live switches.
    if (!bAllSensors)
        for (const ZIDICollectHandler* pHandler : m_vCollectHandlers)
            if (pHandler != nullptr && pHandler->IsLiveReadoutsRunning())
                vSensors.insert(vSensors.end(), pHandler->m_vLiveSensors.begin(), pHandler->m_vLiveSensors.end());
    if (vSensors.empty() && pManager != nullptr)
        vSensors = pManager->GetSensorPtrVector(bAllSensors ? kSensorTypeInput : kSensorTypeLiveReadout, GetID());
    // One bit stands for each channel, counted from the lowest: channels 1 and 3 give 0x0A in the
    // first byte. The other three bytes stay 0, and an index of 8 or more sets no bit.
    uint8_t mask[4] = {0, 0, 0, 0};
    for (const ZIDISensor* pSensor : vSensors)
        if (pSensor->m_nChannelIndex < 8)
            mask[0] = static_cast<uint8_t>(mask[0] | (1u << pSensor->m_nChannelIndex));
    return SendCmdAndGetResponse(kCmdSetChannelMask, mask, sizeof mask, nullptr, nullptr, kDefaultTimeoutMs,
                                 nullptr) == 0;
}

// Without this, the first event count of a new run would be measured against the last count of the
// run before it.
void ZIDITrekpadBaseSource::ClearEventCountBaselines()
{
    std::lock_guard<std::mutex> lock(m_ReadStateMutex);
    m_EventCountBaselines.clear();
}

// The channel mask goes out before the start command, so the unit begins with the right channels.
// False means the unit is not talking or refused one of the two commands.
bool ZIDITrekpadBaseSource::StartMeasurements(bool bAllSensors)
{
    ClearEventCountBaselines();
    if (!IsTalking() || !SetCollectionMask(bAllSensors))
        return false;
    return SendCmdAndGetResponse(kCmdStartMeasurements, nullptr, 0, nullptr, nullptr, kDefaultTimeoutMs,
                                 nullptr) == 0;
}

bool ZIDITrekpadBaseSource::StopAndClear()
{
    if (!IsTalking())
        return false;
    // The four results are collected first and combined at the end. Chaining the calls with &&
    // would skip the clearing after a failed stop and leave old values behind for the next run.
    const int64_t nStop =
        SendCmdAndGetResponse(kCmdStopMeasurements, nullptr, 0, nullptr, nullptr, kStopTimeoutMs, nullptr);
    const int64_t nClear = ClearIO();
    const int64_t nBuffer = ClearMeasurementBuffer(-1);
    const int64_t nQueue = ClearCmdRespQueue();
    return nStop == 0 && nClear == 0 && nBuffer == 0 && nQueue == 0;
}

int64_t ZIDITrekpadBaseSource::ClearIO()
{
    if (HBIO_Device_ClearIO(GetHBIODeviceHandle(), -1) == 0)
        return 0;
    HandleTroubleCommunicating();
    return -1;
}

// Does nothing and reports success, so it cannot make StopAndClear fail.
int64_t ZIDITrekpadBaseSource::ClearMeasurementBuffer(int /*nChannel*/)
{
    return 0;
}

int64_t ZIDITrekpadBaseSource::ClearCmdRespQueue()
{
    return 0;
}

void ZIDITrekpadBaseSource::Stop(ZIDICollectHandler* pHandler)
{
    // The cast gives null for a null handler as well as for a handler of another kind; both end in
    // the assertion and nothing is stopped.
    auto* pTrekpad = dynamic_cast<ZIDICollectHandlerTrekpad*>(pHandler);
    if (GUtils::AssertPreamble(pTrekpad != nullptr, __FILE__, __func__, __LINE__, L"Not a handheld handler"))
        pTrekpad->StopAndClear();
}

// Takes m_ReadStateMutex itself. The mutex is not recursive, so calling this or the two lookups
// below while holding it would deadlock; ReadMeasurements therefore searches the lists directly in
// its locked section.
bool ZIDITrekpadBaseSource::IsChannelMD(unsigned long nChannelIndex) const
{
    std::lock_guard<std::mutex> lock(m_ReadStateMutex);
    return std::find(m_vMDChannels.begin(), m_vMDChannels.end(), nChannelIndex) != m_vMDChannels.end();
}

bool ZIDITrekpadBaseSource::IsChannelEncoderCart(unsigned long nChannelIndex) const
{
    std::lock_guard<std::mutex> lock(m_ReadStateMutex);
    return std::find(m_vEncoderCartChannels.begin(), m_vEncoderCartChannels.end(), nChannelIndex) !=
           m_vEncoderCartChannels.end();
}

bool ZIDITrekpadBaseSource::IsChannelEventCount(unsigned long nChannelIndex) const
{
    std::lock_guard<std::mutex> lock(m_ReadStateMutex);
    return std::find(m_vEventCountChannels.begin(), m_vEventCountChannels.end(), nChannelIndex) !=
           m_vEventCountChannels.end();
}

// Callers size their buffers by these counts, so an absurd count must be caught before it becomes
// an allocation. A count equal to the limit still passes.
bool ZIDITrekpadBaseSource::IsMeasurementCountHeld(int64_t nCount, int nChannel)
{
    if (nCount <= kHBIOMaxMeasurementsHeld)
        return true;
    GUtils::Trace(L"The unit reports " + std::to_wstring(nCount) + L" values waiting on channel " +
                      std::to_wstring(nChannel) + L", more than a channel holds: " + GetDescription(false),
                  __FILE__, __func__, __LINE__);
    return false;
}

// Returns how many values ReadMeasurements can deliver, not how many raw values wait. For a motion
// detector with factor 4, 6 raw values are 3 pairs and count as 12. A negative result means
// trouble that has already been reported.
int64_t ZIDITrekpadBaseSource::MeasurementsAvailable(int nChannel)
{
    int64_t nCount = HBIO_Device_GetNumMeasurementsAvailable(GetHBIODeviceHandle(), static_cast<int8_t>(nChannel));
    if (nCount < 0)
    {
        HandleTroubleCommunicating();
        return nCount;
    }
    bool bHeld = IsMeasurementCountHeld(nCount, nChannel);
    if (bHeld && IsChannelMD(static_cast<unsigned long>(nChannel)))
    {
        uint64_t nFactor = 1;
        {
            std::lock_guard<std::mutex> lock(m_ReadStateMutex);
            nFactor = std::max<uint64_t>(m_nMDFactor, 1);
        }
        // Each pair stands for a group of the factor's values, which the other channels sample meanwhile: a
        // pass cannot bring more of them than a channel holds either.
        const auto nPairs = static_cast<uint64_t>(nCount / 2);
        // Dividing the limit avoids an overflow in the product. A product that would not fit
        // becomes the largest value, which the check below then rejects.
        nCount = nPairs > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) / nFactor
                     ? std::numeric_limits<int64_t>::max()
                     : static_cast<int64_t>(nPairs * nFactor);
        bHeld = IsMeasurementCountHeld(nCount, nChannel);
    }
    // A count beyond what the unit holds sizes nothing: the unit talks nonsense.
    if (!bHeld)
    {
        HandleTroubleCommunicating();
        return -1;
    }
    return nCount;
}

// Gives back an empty list for any channel. Waiting values are fetched through ReadMeasurements.
std::vector<int32_t> ZIDITrekpadBaseSource::ReadRawMeasurements(int /*nChannel*/, long /*nMax*/)
{
    return {};
}

int64_t ZIDITrekpadBaseSource::GetLatestRawMeasurementAndFlushBuffer(int nChannel)
{
    return HBIO_Device_GetLatestRawMeasurement(GetHBIODeviceHandle(), static_cast<int8_t>(nChannel));
}

double ZIDITrekpadBaseSource::ConvertToVoltage(int nChannel, int nRaw, EProbeType eProbeType, bool /*bCalibrated*/)
{
    return static_cast<double>(
        HBIO_Device_ConvertToVoltage(GetHBIODeviceHandle(), static_cast<int8_t>(nChannel), nRaw, eProbeType));
}

// Reads and decodes up to nMax values; pMeasurements must have room for that many. A failed read
// leaves the count at 0. A motion detector pair with a bad first half also gives -1, but the
// values are still decoded and counted, so check the result as well as the count.
int64_t ZIDITrekpadBaseSource::ReadMeasurements(int nChannel, int* pMeasurements, long long* pTimes, long nMax,
                                                long* pCount)
{
    if (pCount != nullptr)
        *pCount = 0;
    // Checked before and again after the read, since data may turn bad in between. The collection
    // is stopped by a posted message, not from inside this call.
    if (CorruptIncommingData(true))
    {
        GMessenger::PostAsyncMessage(kStdObjectTypeMBLBrain, GMsg::kStopCollection, __FILE__, __func__, __LINE__);
        return -1;
    }
    if (pMeasurements == nullptr || nMax < 0)
        return -1;
    const auto nChannelIndex = static_cast<unsigned long>(nChannel);
    const bool bMD = IsChannelMD(nChannelIndex);
    uint64_t nFactor = 1;
    {
        // The lock covers just this copy and is released before the unit is read, so a slow read
        // does not block the other users of this state.
        std::lock_guard<std::mutex> lock(m_ReadStateMutex);
        nFactor = std::max<uint64_t>(m_nMDFactor, 1);
    }
    HBIO_DEVICE_HANDLE hDevice = GetHBIODeviceHandle();
    std::vector<int32_t> vRaw;
    std::vector<int64_t> vStamps;
    int32_t nWanted = 0;
    int32_t nRead = 0;
    if (bMD)
    {
        GUtils::AssertPreamble(pTimes == nullptr, __FILE__, __func__, __LINE__, L"Motion detectors keep their times");
        // Reverses the scaling in MeasurementsAvailable: nMax of 12 with factor 4 asks for 3
        // pairs, which are 6 raw values. A remainder too small for a whole group is dropped.
        nWanted = static_cast<int32_t>(2 * (static_cast<uint64_t>(nMax) / nFactor));
        vRaw.resize(static_cast<size_t>(nWanted));
        vStamps.resize(static_cast<size_t>(nWanted));
        nRead = nWanted > 0 ? HBIO_Device_ReadRawMeasurements(hDevice, static_cast<int8_t>(nChannel), vRaw.data(),
                                                              vStamps.data(), nWanted)
                            : 0;
    }
    else
    {
        nWanted = static_cast<int32_t>(nMax);
        if (pTimes != nullptr)
            vStamps.resize(static_cast<size_t>(nWanted));
        nRead = nWanted > 0 ? HBIO_Device_ReadRawMeasurements(hDevice, static_cast<int8_t>(nChannel), pMeasurements,
                                                              pTimes != nullptr ? vStamps.data() : nullptr, nWanted)
                            : 0;
        // The copy runs before the count is checked, so it is bounded by nWanted in case the unit
        // claims to have read more than was asked.
        if (pTimes != nullptr && nRead > 0)
            std::copy(vStamps.begin(), vStamps.begin() + std::min(nRead, nWanted), pTimes);
    }
    if (CorruptIncommingData(true))
    {
        GUtils::Trace(L"RUDTrekpadBaseSource::ReadMeasurements-2 PostAsyncMessage kStopCollection", __FILE__, __func__,
                      __LINE__);
        GMessenger::PostAsyncMessage(kStdObjectTypeMBLBrain, GMsg::kStopCollection, __FILE__, __func__, __LINE__);
        return -1;
    }
    // A short read counts as a failure, so callers must not ask for more than
    // MeasurementsAvailable has just reported.
    if (nRead != nWanted)
    {
        GUtils::Trace(L"ReadMeasurements got: " + std::to_wstring(nRead) + L" But expected: " + std::to_wstring(nWanted),
                      __FILE__, __func__, __LINE__);
        HandleTroubleCommunicating();
        return -1;
    }
    int64_t nResult = 0;
    long nCount = nRead;
    if (bMD)
    {
        // An odd count cannot be pairs of send and echo: the unit talks nonsense.
        if (nRead % 2 != 0)
        {
            GUtils::Trace(L"Odd motion detector read on: " + GetDescription(false), __FILE__, __func__, __LINE__);
            HandleTroubleCommunicating();
            return -1;
        }
        const auto nPairs = static_cast<size_t>(nRead / 2);
        const auto nSlots = static_cast<size_t>(nFactor);
        for (size_t i = nPairs; i-- > 0;)
        {
            // The first half of a pair must be 0. Anything else marks the whole read as bad,
            // though decoding goes on.
            if (vRaw[2 * i] != 0)
                nResult = -1;
            // The value is the time from send to echo. Subtracting as unsigned 32-bit numbers
            // stays right when the clock wraps: send 0xFFFFFFF0 and echo 0x00000010 give 32.
            const int32_t nValue =
                vRaw[2 * i + 1] == kMDNoEcho
                    ? 0
                    : static_cast<int32_t>(static_cast<uint32_t>(vStamps[2 * i + 1]) - static_cast<uint32_t>(vStamps[2 * i]));
            // Each pair fills a whole group so that the channel lines up with the faster ones.
            // With factor 4, three pairs go to positions 0, 4 and 8, and the places between hold
            // 0.
            pMeasurements[nSlots * i] = nValue;
            for (size_t k = 1; k < nSlots; ++k)
                pMeasurements[nSlots * i + k] = 0;
        }
        nCount = static_cast<long>(nPairs * nSlots);
    }
    std::lock_guard<std::mutex> lock(m_ReadStateMutex);
    const bool bEncoder = std::find(m_vEncoderCartChannels.begin(), m_vEncoderCartChannels.end(), nChannelIndex) !=
                          m_vEncoderCartChannels.end();
    // Keeps one value in each group. With factor 4 the counter starts at 0, so value 0 is kept,
    // values 1 to 3 become the marker and value 4 is kept again. The counter outlives the call, so
    // the pattern continues across reads of any length.
    if (bEncoder && m_nEncoderDecimationFactor >= 2)
        for (long i = 0; i < nCount; ++i)
        {
            if (m_nEncoderDecimationCounter != 0)
                pMeasurements[i] = kEncoderNoSample;
            else
                m_nEncoderDecimationCounter = m_nEncoderDecimationFactor;
            --m_nEncoderDecimationCounter;
        }
    const bool bEventCount = std::find(m_vEventCountChannels.begin(), m_vEventCountChannels.end(), nChannelIndex) !=
                             m_vEventCountChannels.end();
    if (bEventCount && nCount > 0)
    {
        // The first count after a start becomes the baseline and so reads as 0, whatever the unit
        // had counted earlier.
        auto baseline = m_EventCountBaselines.find(nChannelIndex);
        if (baseline == m_EventCountBaselines.end())
            baseline = m_EventCountBaselines.emplace(nChannelIndex, pMeasurements[0]).first;
        // Turns running counts into increments: 5, 6, 8 become 0, 1, 2 and the baseline ends at 8.
        // It is kept for the next read, so events between two passes are not lost. The difference
        // is taken in 64 bits because two ints can be too far apart for an int.
        for (long i = 0; i < nCount; ++i)
        {
            const int64_t nIncrement = static_cast<int64_t>(pMeasurements[i]) - static_cast<int64_t>(baseline->second);
            pMeasurements[i] = static_cast<int>(nIncrement);
            baseline->second += static_cast<double>(nIncrement);
        }
    }
    // Stored after decoding, so GetMostRecentCollectedValue returns what the caller of this read
    // saw last, not the raw value.
    if (nCount > 0)
        m_MostRecentValues[nChannelIndex] = pMeasurements[nCount - 1];
    if (pCount != nullptr)
        *pCount = nCount;
    return nResult;
}

// Drains the waiting values first, which refreshes the cache through ReadMeasurements. If nothing
// waits or the read fails, the last cached value is returned, or NaN when the channel has none
// yet.
double ZIDITrekpadBaseSource::GetMostRecentCollectedValue(unsigned long nChannelIndex)
{
    if (m_bTroubleCommunicating.load())
        return kNaN;
    const int64_t nAvailable = MeasurementsAvailable(static_cast<int>(nChannelIndex));
    if (nAvailable > 0)
    {
        std::vector<int> vValues(static_cast<size_t>(nAvailable));
        long nRead = 0;
        ReadMeasurements(static_cast<int>(nChannelIndex), vValues.data(), nullptr, static_cast<long>(nAvailable),
                         &nRead);
    }
    // Taken only now because the calls above lock the same mutex themselves.
    std::lock_guard<std::mutex> lock(m_ReadStateMutex);
    const auto value = m_MostRecentValues.find(nChannelIndex);
    return value != m_MostRecentValues.end() ? value->second : kNaN;
}

void ZIDITrekpadBaseSource::RUDStartLiveReadouts()
{
    // The unit is set up later, by the first QueryForLiveData. The flag is set before the base
    // class starts the readouts, so that the first query already finds it.
    m_bLiveReadoutsNeedSetup = true;
    ZIDISource::RUDStartLiveReadouts();
}

void ZIDITrekpadBaseSource::RUDStopLiveReadouts()
{
    // Has to be asked before the base class stops the readouts, or the answer would no longer tell
    // whether the unit needs stopping.
    const bool bWereRunning = RUDIsGettingLiveReadouts();
    ZIDISource::RUDStopLiveReadouts();
    auto* pHandler = dynamic_cast<ZIDICollectHandlerTrekpad*>(RUDGetFirstNonBuiltinCollectHandlerPtr());
    if (pHandler != nullptr)
    {
        if (bWereRunning && IsDeviceOpen() && !pHandler->StopAndClear())
            GUtils::Trace(L"Can't stop and clear on " + GetDescription(false), __FILE__, __func__, __LINE__);
        m_bLiveReadoutsNeedSetup = false;
    }
}

// Gives one live value for a channel: the latest value for a photogate, otherwise the mean of the
// waiting samples converted to a voltage. On false, *pValue is NaN unless pValue itself was null.
bool ZIDITrekpadBaseSource::QueryForLiveData(unsigned long nChannelIndex, double* pValue)
{
    if (!GUtils::AssertPreamble(pValue != nullptr, __FILE__, __func__, __LINE__, L"No value"))
        return false;
    *pValue = kNaN;
    if (m_bTroubleCommunicating.load())
        return false;
    if (m_bLiveReadoutsNeedSetup)
    {
        // The steps depend on this order, and the first failure skips the rest. With the default
        // periods and a motion detector attached, the factor is floor(0.25 / 0.02) = 12 and the
        // base period 0.25 / 12, about 0.0208 s.
        if (!StopAndClear() || !SetupSensorsBeforeCollection() ||
            SetMeasurementPeriodWithOversample(LivePeriod(), 1, LiveMDPeriod(), LiveMDPeriod(), true) != 0 ||
            !StartMeasurements(false))
            GUtils::Trace(L"Can't start live readout measurements on: " + GetDescription(false), __FILE__, __func__,
                          __LINE__);
        // Cleared after a failure too, so set-up is tried once per start. For channels that wait
        // for samples, a failed set-up then shows as a timeout below.
        m_bLiveReadoutsNeedSetup = false;
    }
    const ZIDIBrain* pManager = DevUZABrain(false);
    ZIDISensor* pSensor = pManager != nullptr ? pManager->GetSensorForChannelIndex(GetID(), nChannelIndex) : nullptr;
    if (!GUtils::AssertPreamble(pSensor != nullptr, __FILE__, __func__, __LINE__, L"No sensor on the channel"))
        return false;
    const cppstring& sIDName = pSensor->m_SensorRecord.IDName;
    // These sensors deliver values only when something happens, so waiting for a fixed number of
    // samples could run into the timeout on a healthy unit.
    if (sIDName == ZIDICommon::k_sPhotogateSensorIDName || sIDName == L"QPL")
    {
        // A photogate before its first event has no value yet: not a fault of the unit.
        *pValue = GetMostRecentCollectedValue(nChannelIndex);
        return std::isfinite(*pValue);
    }
    bool bResult = false;
    const auto nPoints = static_cast<int64_t>(LiveNumPoints());
    // Twice the nominal sampling time plus one second: 10 points at 0.02 s give 1400 ms. The
    // static keeps the first result.
    static const auto s_nTimeoutMs =
        static_cast<uint64_t>(static_cast<double>(nPoints) * LivePeriod() * 2000.0 + 1000.0);
    int64_t nAvailable = MeasurementsAvailable(static_cast<int>(nChannelIndex));
    // A negative count ends the wait at once, since MeasurementsAvailable has already met trouble.
    // For a motion detector with factor 12, a single pair counts as 12 and satisfies the default
    // of 10 points.
    for (uint64_t nWaited = 0; nAvailable >= 0 && nAvailable < nPoints && nWaited < s_nTimeoutMs; nWaited += kLivePollMs)
    {
        GUtils::OSSleep(kLivePollMs);
        nAvailable = MeasurementsAvailable(static_cast<int>(nChannelIndex));
    }
    if (nAvailable < nPoints)
        GUtils::Trace(L"Couldn't get livereadouts on: " + GetDescription(false) + L"Expected: " +
                          std::to_wstring(nPoints) + L" Got: " + std::to_wstring(nAvailable),
                      __FILE__, __func__, __LINE__);
    else
    {
        std::vector<int> vValues(static_cast<size_t>(nAvailable));
        long nRead = 0;
        const int64_t nStatus = ReadMeasurements(static_cast<int>(nChannelIndex), vValues.data(), nullptr,
                                                 static_cast<long>(nAvailable), &nRead);
        if (nStatus != 0 || nRead != nAvailable)
            GUtils::Trace(L"Bad result or nMeasurementsAvailable != nMeasurementsRead in livereadouts on: " +
                              GetDescription(false),
                          __FILE__, __func__, __LINE__);
        else
        {
            const bool bMD = sIDName == ZIDICommon::k_sMotionDetectorIDName;
            const bool bEncoder = sIDName == ZIDICommon::k_sEncoderCartSensorIDName;
            // 64 bits: a thousand raw values may overflow a 32-bit sum.
            int64_t nSum = 0;
            int64_t nCounted = 0;
            for (long i = 0; i < nRead; ++i)
            {
                const int nValue = vValues[static_cast<size_t>(i)];
                // Filler must not pull the mean down: one echo time of 1200 among eleven zeros has
                // to give 1200, not 100.
                if ((bMD && nValue == 0) || (bEncoder && nValue == kEncoderNoSample))
                    continue;
                nSum += nValue;
                ++nCounted;
            }
            // The mean is a whole raw value, with the fraction cut off. If every sample was
            // filler, raw 0 is converted and the call still succeeds.
            const int64_t nMean = nCounted > 0 ? nSum / nCounted : 0;
            *pValue = ConvertToVoltage(static_cast<int>(pSensor->m_nChannelIndex), static_cast<int>(nMean),
                                       pSensor->m_SensorRecord.ProbeType, true);
            bResult = true;
        }
    }
    if (!bResult)
        HandleTroubleCommunicating();
    return bResult;
}

// Data generation stops and the old handler goes before the new one is added, so two handlers do
// not work on the unit at once.
void ZIDITrekpadBaseSource::RUDCreateCollectHandler()
{
    StopGeneratingData();
    RUDDestroyCollectHandler();
    if (ZIDICollectHandler* pHandler = MakeCollectHandler())
        RUDAddCollectHandler(pHandler);
}

// Chooses the handler from the current collection record and the attached sensors; without a
// record it falls back to the RT handler. The result is allocated with new and is not null.
ZIDICollectHandler* ZIDITrekpadBaseSource::MakeCollectHandler()
{
    ZIDIBrain* pManager = DevUZABrain(false);
    GCollectionRecord* pRecord = pManager != nullptr ? pManager->GetCollectionRecord(false) : nullptr;
    if (pRecord == nullptr)
        return new ZIDICollectHandlerTrekpadRT(this);
    if (pRecord->m_eUserCollectMode == kUserCollectModeDigitalEvents)
        return new ZIDICollectHandlerTrekpadDigitalEvents(this);
    // The slow handler is considered only for time-based collection without digital inputs other
    // than motion detectors.
    if (pRecord->m_eUserCollectMode == kUserCollectModeTimeBased &&
        pManager->GetSensorPtrVector(kSensorTypeDigitalInputNotMD, GetID()).empty())
    {
        const cppstring sCO2 = QBXResourceStrings::StringValueForKey(L"IDSX_SENSORMAP_FAMILY_CO2");
        const bool bCO2 = !pManager->GetSensorFamilyPtrVector(sCO2, GetID()).empty();
        // CO2 sensors raise the limit: with the defaults, an interval of 1 s is slow for other
        // sensors (0.5 s) but not with CO2 (4 s), where the RT handler is used.
        const double fSlow = bCO2 ? Tunable(L"IDSX_SLOW_COLLECTION_PERIOD_CO2", 4.0)
                                  : Tunable(L"IDSX_SLOW_COLLECTION_PERIOD", 0.5);
        if (pRecord->m_fDeltaT >= fSlow)
        {
            if (pManager->GetSensorPtrVector(cppstring(ZIDICommon::k_sHeatPulserSensorIDName), GetID()).empty())
                return new ZIDICollectHandlerTrekpadSlow(this);
            // A heat pulser keeps a slow collection on the RT handler. This writes to the
            // manager's own record, so choosing a handler has a side effect: oversampling is now
            // on for that collection.
            pRecord->m_bOversampling = true;
        }
    }
    return new ZIDICollectHandlerTrekpadRT(this);
}
