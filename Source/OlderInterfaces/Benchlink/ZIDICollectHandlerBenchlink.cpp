/*
 * Runs live readouts and timed collections for a Benchlink source, keeping the port's transfer
 * settings, the unit's text or binary mode and the type of input stream in step. ResetInputStream
 * picks the stream, and the setup methods then configure the port and the unit, SetupBinaryInput
 * taking the row size from that stream. During a collection, DoRetrieveData moves bytes from the
 * port into the stream, has complete blocks processed and asks for more points. Live readouts
 * bypass the stream: DoLiveReadout queries the sensors one by one and stores raw and calibrated
 * values in shared blocks under a lock.
 */
#include "OlderInterfaces/Benchlink/ZIDICollectHandlerBenchlink.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Collection/GDeviceIO.h"
#include "OlderInterfaces/Benchlink/GBenchlinkCommon.h"
#include "OlderInterfaces/Benchlink/ZIDIBenchlinkInputStreams.h"
#include "OlderInterfaces/ZIDIBenchlinkSource.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDIDataCalibration.h"
#include "Sensors/ZIDISensor.h"

#include <cmath>

using namespace ZIDICommon;

namespace
{
constexpr long kLiveLockMs = 100;
constexpr uint64_t kAfterSensorsMs = 50;
constexpr uint64_t kAfterPassMs = 100;

bool IsPositionSensor(const cppstring& sIDName)
{
    return sIDName == k_sRotaryMotionSensorIDName || sIDName == k_sLinearPositionSensorIDName ||
           sIDName == k_sEncoderCartSensorIDName;
}
} // namespace

ZIDICollectHandlerBenchlink::ZIDICollectHandlerBenchlink(ZIDIBenchlinkSource* pSource)
    : ZIDICollectHandler(pSource)
{
}

// Stopping has to happen in this body, because members of this class are destroyed as soon as it
// ends, before the base destructor runs.
ZIDICollectHandlerBenchlink::~ZIDICollectHandlerBenchlink()
{
    // The worker reads the stream: it goes first.
    if (HasThread())
        StopRetrievalThread();
}

ZIDIBenchlinkSource* ZIDICollectHandlerBenchlink::BenchlinkSource() const
{
    // The cast is unchecked but holds, since the constructor accepts only a ZIDIBenchlinkSource.
    return static_cast<ZIDIBenchlinkSource*>(m_pSource);
}

bool ZIDICollectHandlerBenchlink::IsReadable() const
{
    return m_pSource != nullptr && BenchlinkSource()->IsPortUsable();
}

// The message is dropped when there is no source or no open device. Callers in this class pass
// addresses of locals, which are valid only for the duration of the call.
void ZIDICollectHandlerBenchlink::TellPort(GMsg::EMessage eMessage, void* pData)
{
    if (m_pSource != nullptr && m_pSource->GetDevice() != nullptr)
        m_pSource->GetDevice()->Message(eMessage, pData);
}

void ZIDICollectHandlerBenchlink::ClearPortInput()
{
    if (m_pSource != nullptr)
        BenchlinkSource()->ClearInput();
}

cppstring ZIDICollectHandlerBenchlink::CheckConfigForCollect(GCollectionRecord* pRecord, bool)
{
    return CheckDigitalConfigForCollect(pRecord);
}

void ZIDICollectHandlerBenchlink::ResetInputStream(bool bBinary, bool bStored)
{
    GUtils::AssertPreamble(bBinary || !bStored, __FILE__, __func__, __LINE__, L"Stored data is binary");
    m_bBinary = bBinary;
    // Text input forces this flag to false, so the two flags match the concrete stream created
    // below. GetBinaryInputStream and GetNRTBinaryInputStream rely on that match for their
    // unchecked casts.
    m_bStored = bBinary && bStored;
    if (!bBinary)
        m_pStream = std::make_unique<ZIDIBenchlinkTextInputStream>(m_pSource);
    else if (m_bStored)
        m_pStream = std::make_unique<ZIDIBenchlinkNRTBinaryInputStream>(m_pSource);
    else
        m_pStream = std::make_unique<ZIDIBenchlinkRTBinaryInputStream>(m_pSource);
    m_pStream->Reset();
}

ZIDIBenchlinkBinaryInputStream* ZIDICollectHandlerBenchlink::GetBinaryInputStream() const
{
    GUtils::AssertPreamble(m_bBinary, __FILE__, __func__, __LINE__, L"Not a binary stream");
    return m_bBinary ? static_cast<ZIDIBenchlinkBinaryInputStream*>(m_pStream.get()) : nullptr;
}

ZIDIBenchlinkNRTBinaryInputStream* ZIDICollectHandlerBenchlink::GetNRTBinaryInputStream() const
{
    GUtils::AssertPreamble(m_bStored, __FILE__, __func__, __LINE__, L"Not a stored-data stream");
    return m_bStored ? static_cast<ZIDIBenchlinkNRTBinaryInputStream*>(m_pStream.get()) : nullptr;
}

void ZIDICollectHandlerBenchlink::SetupTextInput()
{
    m_pSource->RUDCommandToInterface(Benchlink::k_SetTextModeCmd, 0);
    bool bText = true;
    TellPort(GMsg::kSetDeviceTextMode, &bText);
}

void ZIDICollectHandlerBenchlink::SetupBinaryInput()
{
    if (m_pSource->GetDevice() != nullptr)
    {
        bool bText = false;
        TellPort(GMsg::kSetDeviceTextMode, &bText);
        // A row is taken as 4 bytes plus 2 for each payload item: a 10-byte row gives (10 - 4) / 2
        // = 3. Rows under 4 bytes give 0, which also keeps the unsigned subtraction from wrapping.
        const uint64_t nRow = m_bBinary ? GetBinaryInputStream()->GetRowSize() : 0;
        int32_t nPayload = static_cast<int32_t>(nRow >= 4 ? (nRow - 4) / 2 : 0);
        TellPort(GMsg::kSetDeviceTransferSetting, &nPayload);
        int16_t nSubPacket = static_cast<int16_t>(nRow);
        TellPort(GMsg::kExpectSubPackets, &nSubPacket);
        bool bUnpack = true;
        TellPort(GMsg::kSetDeviceTransferFlag, &bUnpack);
    }
    // The mode command is sent even without a device object. When there is one, its settings are
    // already in place by now, the reverse of the order in SetupTextInput.
    m_pSource->RUDCommandToInterface(Benchlink::k_SetBinaryModeCmd, 0);
}

void ZIDICollectHandlerBenchlink::SetupNRTBinaryInput(uint64_t nPoints)
{
    if (m_pSource->GetDevice() != nullptr)
    {
        bool bText = false;
        TellPort(GMsg::kSetDeviceTextMode, &bText);
        int32_t nPayload = 1;
        TellPort(GMsg::kSetDeviceTransferSetting, &nPayload);
        // Stored data is expected as two units per point, so 100 points announce 200. With 0
        // points there is no size to announce, and the port is told to ignore sub-packets instead.
        if (2 * nPoints >= 2)
        {
            int16_t nSubPacket = static_cast<int16_t>(2 * nPoints);
            TellPort(GMsg::kExpectSubPackets, &nSubPacket);
        }
        else
            TellPort(GMsg::kIgnoreSubPackets, nullptr);
        bool bUnpack = false;
        TellPort(GMsg::kSetDeviceTransferFlag, &bUnpack);
    }
    m_pSource->RUDCommandToInterface(Benchlink::k_SetBinaryModeCmd, 0);
}

uint64_t ZIDICollectHandlerBenchlink::GetNumLiveTimeSensors()
{
    const ZIDIBrain* pManager = DevUZABrain(false);
    return pManager != nullptr ? pManager->GetNumSensors(kSensorTypeInput, m_pSource->GetID()) : 0;
}

void ZIDICollectHandlerBenchlink::CountProbeTypes(std::array<uint64_t, 14>* pCounts) const
{
    pCounts->fill(0);
    const ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr)
        return;
    for (const ZIDISensor* pSensor : pManager->GetSensorPtrVector(kSensorTypeAll, m_pSource->GetID()))
    {
        // The cast to an unsigned type lets one comparison reject both negative and too large
        // probe types, so such sensors are left out of the tally.
        const auto n = static_cast<std::size_t>(pSensor->m_SensorRecord.ProbeType);
        if (n < pCounts->size())
            ++(*pCounts)[n];
    }
}

void ZIDICollectHandlerBenchlink::CountProbeTypesAllSources(std::array<uint64_t, 14>* pCounts) const
{
    pCounts->fill(0);
    const ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr)
        return;
    // Differs from CountProbeTypes only in passing 0 where that method passes the ID of its own
    // source.
    for (const ZIDISensor* pSensor : pManager->GetSensorPtrVector(kSensorTypeAll, 0))
    {
        const auto n = static_cast<std::size_t>(pSensor->m_SensorRecord.ProbeType);
        if (n < pCounts->size())
            ++(*pCounts)[n];
    }
}

uint64_t ZIDICollectHandlerBenchlink::CountEncoderCarts() const
{
    const ZIDIBrain* pManager = DevUZABrain(false);
    return pManager != nullptr
               ? pManager->GetNumSensors(cppstring(k_sEncoderCartSensorIDName), m_pSource->GetID())
               : 0;
}

// Tells whether motion detectors must be sampled less often than the analog sensors, and by what
// factor. It needs an encoder cart or a motion detector together with a 5 V or 10 V analog sensor,
// and an interval shorter than 1/31 s. The optional pN is 0 whenever the result is false.
bool ZIDICollectHandlerBenchlink::NeedCrashModeSetup(double fDeltaT, uint64_t* pN) const
{
    if (pN != nullptr)
        *pN = 0;
    if (IsLiveReadoutsRunning() || fDeltaT <= 0)
        return false;
    std::array<uint64_t, 14> counts{};
    CountProbeTypes(&counts);
    if (CountEncoderCarts() == 0 && counts[kProbeTypeMD] == 0)
        return false;
    if (counts[kProbeTypeAnalog5V] + counts[kProbeTypeAnalog10V] == 0 || fDeltaT >= 1.0 / 31.0)
        return false;
    // Rounds the rate divided by 31 up for whole-number rates: at 0.01 s, (100 + 30) / 31 = 4.19
    // is cut to 4. A rate just above 31, such as 31.5, still gives 1, which means no undersampling
    // and is rejected below.
    const auto n = static_cast<uint64_t>((1.0 / fDeltaT + 30.0) / 31.0);
    if (n < 2)
        return false;
    if (pN != nullptr)
        *pN = n;
    return true;
}

// Sets the factor on the source's channels, while ConfigureStreamForCrashMode sets it on the
// stream. Both need the same nN, or rows would be parsed with a different motion detector spacing
// than the unit was given.
void ZIDICollectHandlerBenchlink::ConfigureMDsForCrashMode(uint64_t nN)
{
    const ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr)
        return;
    for (const ZIDISensor* pSensor : pManager->GetSensorPtrVector(kProbeTypeMD, m_pSource->GetID()))
        m_pSource->SetMDUnderSampleForChannelIndex(pSensor->m_nChannelIndex, nN);
}

void ZIDICollectHandlerBenchlink::ConfigureStreamForCrashMode(ZIDIBenchlinkBinaryInputStream* pStream,
                                                              uint64_t nN)
{
    if (GUtils::AssertPreamble(pStream != nullptr, __FILE__, __func__, __LINE__, L"No stream"))
        pStream->SetUndersampleProbeType(kProbeTypeMD, nN);
}

double ZIDICollectHandlerBenchlink::GetRealDeltaT()
{
    // The assertion only reports; the stored value is returned even when it is not positive.
    GUtils::AssertPreamble(m_fRealDeltaT > 0, __FILE__, __func__, __LINE__, L"No real interval");
    return m_fRealDeltaT;
}

int64_t ZIDICollectHandlerBenchlink::SilenceLimitMs()
{
    // Zero switches off the silence check in DoRetrieveData, which acts only on a positive limit.
    return 0;
}

bool ZIDICollectHandlerBenchlink::IsNeedRestartOnAnalogOutChange()
{
    return true;
}

int64_t ZIDICollectHandlerBenchlink::DoRetrieveData()
{
    if (m_pStream == nullptr || !IsReadable())
    {
        WaitOrStop(1);
        return 0;
    }
    const uint64_t nBefore = m_pStream->GetLength();
    m_pStream->AppendAvailableBytes();
    const int64_t nNow = GTimeUtils::OSGetTimeStamp();
    // The first pass starts the clock even if nothing arrived, so silence is measured from then on
    // and not from time zero.
    if (m_nLastBytesMs == 0 || m_pStream->GetLength() != nBefore)
        m_nLastBytesMs = nNow;
    else if (const int64_t nLimit = SilenceLimitMs();
             nLimit > 0 && nNow - m_nLastBytesMs > nLimit && !m_bSilenceReported)
    {
        // A unit unplugged mid-run sends nothing more and reports nothing either.
        GUtils::Trace(L"The older interface fell silent during a collection", __FILE__, __func__, __LINE__);
        // Set before the trouble is reported, so later silent passes don't report it again while
        // the flag stays set.
        m_bSilenceReported = true;
        m_pSource->HandleTroubleCommunicating();
    }
    int64_t nResult = 0;
    // Processing comes before the finish test, so blocks that have just arrived are handled before
    // the run can end. More points are requested only if neither step ended it.
    if (m_pStream->AvailableBlocks() != 0 && DoProcessCollectBuffer() == -1)
        nResult = -1;
    else if (FinishRetrieval())
        nResult = -1;
    else
        nResult = DoRequestCollectPoints();
    // Runs after failed and finished passes too; only the early return for a missing stream or
    // unreadable port skips it.
    HandleDeferredCommands();
    return nResult;
}

int64_t ZIDICollectHandlerBenchlink::DoLiveReadout()
{
    ZIDIBenchlinkSource* pSource = BenchlinkSource();
    if (!m_vLiveSensors.empty())
    {
        pSource->Wakeup();
        for (ZIDISensor* pSensor : m_vLiveSensors)
        {
            // Polls for a stop request before each sensor, so a stop waits for at most one
            // sensor's query.
            if (WaitOrStop(0))
                return 0;
            double fValue = std::nan("");
            const auto nChannel = static_cast<unsigned long>(pSensor->m_nChannelIndex);
            if (pSensor->m_SensorRecord.IDName == k_sMotionDetectorIDName)
            {
                pSource->ReadChannelInputValue(nChannel, &fValue, 1);
                // This reading arrives calibrated, so the calibration is undone here. Otherwise
                // CalibrateData would apply it a second time below.
                if (pSensor->GetCalibration() != nullptr)
                    fValue = pSensor->GetCalibration()->UnCalibrateData(kProbeTypeMD, fValue, false, 0);
            }
            else
                pSource->QueryForLiveData(nChannel, &fValue);
            // A position sensor's reading is discarded when another live sensor sits on an analog
            // channel. The NaN fails the finite test below, so the shared block keeps its earlier
            // values.
            if (IsPositionSensor(pSensor->m_SensorRecord.IDName))
                for (const ZIDISensor* pOther : m_vLiveSensors)
                    if (pOther != pSensor && Benchlink::IsAnalogChannelIndex(pOther->m_nChannelIndex))
                        fValue = std::nan("");
            if (!std::isfinite(fValue))
                continue;
            // Taken per sensor and only after the query, so other threads aren't kept waiting
            // during port traffic. If the lock or the block can't be had, this reading is skipped
            // and the next pass tries again.
            StLockSharedData lock(this, kLiveLockMs);
            SSharedData* pBlock = nullptr;
            if (!lock.IsLocked() || !GetSharedDataForSensor(pSensor, &pBlock))
                continue;
            pBlock->m_fLiveRawValue = fValue;
            pBlock->m_vValues.assign(1, pSensor->CalibrateData(fValue));
        }
        if (WaitOrStop(kAfterSensorsMs))
            return 0;
    }
    CheckAutoIDValues();
    for (ZIDISensor* pSensor : m_vLiveSensors)
        pSource->SetupSensor(pSensor);
    GQBXThread::OSYield();
    WaitOrStop(kAfterPassMs);
    return 0;
}

void ZIDICollectHandlerBenchlink::StartLiveReadouts()
{
    // Does nothing if either thread has already started, since the text mode set below would
    // disturb a running collection.
    if (!IsReadable() || IsCollectThreadStarted() || IsLiveThreadStarted())
        return;
    m_pSource->Wakeup();
    TellPort(GMsg::kSetDeviceTransferFlag, nullptr);
    SetupTextInput();
    // The base class starts the readouts last, once the unit is awake and both ends are in text
    // mode.
    ZIDICollectHandler::StartLiveReadouts();
}
