/*
 * Runs a one-channel collection at the computer's pace, with hooks for derived handlers.
 * PrepareForStart stops the device, empties its queue and sets the period; SynchronizedStart then
 * sends the start command, and SynchronizedStartCleanup takes up the response and launches the
 * worker. DoRetrieveData makes a point from the latest raw measurement whenever one is due,
 * through Calibrated and ProcessFirstSensorValues. The start time, point count and m_bPointTaken
 * carry the schedule from pass to pass.
 */
#include "Transports/Hopper/ZIDICollectHandlerHopperBase.h"

#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Sensors/ZIDISensor.h"
#include "Transports/Hopper/GHopperBaseDevice.h"
#include "Transports/Hopper/GHopperProtocol.h"
#include "Transports/Hopper/ZIDIHopperBaseSource.h"

#include <cmath>

namespace
{
constexpr uint32_t kFirstMeasurementPollMs = 10;
// Between the points of a slow run the worker rests rather than spins.
constexpr uint32_t kIdleWaitMs = 1;
} // namespace

ZIDICollectHandlerHopperBase::ZIDICollectHandlerHopperBase(ZIDIHopperBaseSource* pSource)
    : ZIDICollectHandler(pSource)
{
}

ZIDICollectHandlerHopperBase::~ZIDICollectHandlerHopperBase()
{
    if (HasThread())
        StopRetrievalThread();
}

GHopperBaseDevice* ZIDICollectHandlerHopperBase::Device() const
{
    const ZIDIHopperBaseSource* pSource = HopperSource();
    return pSource != nullptr ? pSource->GetHopperDevice() : nullptr;
}

ZIDIHopperBaseSource* ZIDICollectHandlerHopperBase::HopperSource() const
{
    // Unchecked downcast; it holds because the constructor accepts no other kind of source.
    return static_cast<ZIDIHopperBaseSource*>(m_pSource);
}

double ZIDICollectHandlerHopperBase::Calibrated(int32_t nRaw) const
{
    GHopperBaseDevice* pDevice = Device();
    ZIDISensor* pSensor = m_vInputSensors.empty() ? nullptr : m_vInputSensors.front();
    if (pDevice == nullptr || pSensor == nullptr)
        return std::nan("");
    return pSensor->CalibrateData(pDevice->ConvertToVoltage(nRaw, pSensor->m_SensorRecord.ProbeType, true));
}

int64_t ZIDICollectHandlerHopperBase::ProcessFirstSensorValues(const std::vector<double>& vValues)
{
    const uint64_t nWidth = m_nNumInputSensors;
    if (nWidth != 1 && !m_bTracedSensorCount)
    {
        m_bTracedSensorCount = true;
        GUtils::Trace(L"One-channel handler with " + std::to_wstring(nWidth) + L" sensors", __FILE__,
                      __func__, __LINE__);
    }
    if (nWidth == 0 || vValues.empty())
        return 0;
    if (nWidth == 1)
        return DoProcessMultiplePoints(vValues, false, true);
    // Only the first sensor has data; the other columns are NaN. Two values a, b with three
    // sensors become a, NaN, NaN, b, NaN, NaN.
    std::vector<double> vRows(vValues.size() * nWidth, std::nan(""));
    for (std::size_t i = 0; i < vValues.size(); ++i)
        vRows[i * nWidth] = vValues[i];
    return DoProcessMultiplePoints(vRows, false, true);
}

uint32_t ZIDICollectHandlerHopperBase::DisconnectTimeoutMs()
{
    static const auto s_nTimeout = static_cast<uint32_t>(QBXResourceStrings::GetRealFromStringsFile(
        L"IDSX_HOPPER_DISCONNECT_DURING_COLLECT_TIMEOUT_MS", 3000));
    return s_nTimeout;
}

uint32_t ZIDICollectHandlerHopperBase::NowMs()
{
    // Cut to 32 bits; unsigned subtraction still gives the right interval across the wrap: 5 -
    // 4294967290 is 11 ms.
    return static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp());
}

int64_t ZIDICollectHandlerHopperBase::PrepareForStart()
{
    m_bPointTaken = false;
    int64_t nStatus = ZIDICollectHandler::PrepareForStart();
    GHopperBaseDevice* pDevice = Device();
    if (pDevice == nullptr)
        return nStatus != 0 ? nStatus : -1;
    const int64_t nStop = pDevice->SendCmdAndGetResponse(kHopperCmdStop, nullptr, 0, nullptr, nullptr,
                                                         kHopperDefaultTimeoutMs, nullptr);
    const int64_t nClear = pDevice->OSClearMeasurementPacketQueue();
    // A failed stop skips the period, but the queue is cleared either way.
    const int64_t nPeriod = nStop == 0 ? SetMeasurementPeriod(m_fActualDeltaT) : 0;
    // The first failure wins, in the order base class, stop, clear, period.
    for (const int64_t nStep : {nStop, nClear, nPeriod})
        if (nStatus == 0)
            nStatus = nStep;
    return nStatus;
}

int64_t ZIDICollectHandlerHopperBase::SetMeasurementPeriod(double fPeriod)
{
    GHopperBaseDevice* pDevice = Device();
    // The device test must come first: a non-null device implies a non-null source, which the
    // second test dereferences.
    if (pDevice == nullptr || !HopperSource()->StopAndClear())
        return -1;
    return pDevice->SetMeasurementPeriod(fPeriod, 0, kHopperDefaultTimeoutMs);
}

void ZIDICollectHandlerHopperBase::StopCollection()
{
    ZIDICollectHandler::StopCollection();
    if (!HopperSource()->StopAndClear())
        GUtils::Trace(L"Problem with StopAndClear", __FILE__, __func__, __LINE__);
}

void ZIDICollectHandlerHopperBase::SynchronizedStart()
{
    if (GHopperBaseDevice* pDevice = Device())
        pDevice->SendCmd(kHopperCmdStart, nullptr, 0);
}

void ZIDICollectHandlerHopperBase::SynchronizedStartCleanup()
{
    if (GHopperBaseDevice* pDevice = Device())
        pDevice->GetNextResponse(nullptr, nullptr, nullptr, nullptr, kHopperDefaultTimeoutMs);
    StartRetrievalThread(false);
}

int64_t ZIDICollectHandlerHopperBase::DoRetrieveData()
{
    GHopperBaseDevice* pDevice = Device();
    if (pDevice == nullptr)
        return -1;
    const uint32_t nNow = NowMs();
    if (!m_bPointTaken)
    {
        m_nStartTimeMs = nNow;
        m_nPointCount = 0;
        // The first pass gives the device up to the disconnect timeout to deliver. If nothing
        // comes, control falls through to the check below; a stop request ends the pass without a
        // point.
        for (uint32_t nWaited = 0; DisconnectTimeoutMs() > nWaited; nWaited += kFirstMeasurementPollMs)
        {
            if (pDevice->MeasurementsAvailable() > 0)
                break;
            if (WaitOrStop(kFirstMeasurementPollMs))
                return 0;
        }
    }
    const int32_t nRaw = pDevice->GetLatestRawMeasurement();
    const double fIntervalMs = 1000.0 * m_fActualDeltaT;
    // The interval is added because slow runs have long gaps: at 2 s and the default timeout,
    // trouble is reported after 5000 ms. The clock is read afresh since nNow predates the wait and
    // the latest measurement.
    if (static_cast<double>(static_cast<uint32_t>(NowMs() - pDevice->GetLastRawMeasurementTimeMs())) >=
        fIntervalMs + DisconnectTimeoutMs())
    {
        m_pSource->HandleTroubleCommunicating();
        // The source is going: the worker ends rather than report it again on every pass.
        return -1;
    }
    // Due times count from the start, not from the previous point, so delays do not add up: at 0.5
    // s, with three points taken, the next is due at 1.5 s.
    if (m_bPointTaken && static_cast<double>(static_cast<uint32_t>(nNow - m_nStartTimeMs)) / 1000.0 <
                             m_fActualDeltaT * static_cast<double>(m_nPointCount))
    {
        WaitOrStop(kIdleWaitMs);
        return 0;
    }
    const int64_t nStatus = ProcessFirstSensorValues({Calibrated(nRaw)});
    // Counted even when processing failed, so the schedule moves on.
    ++m_nPointCount;
    m_bPointTaken = true;
    return nStatus;
}
