/*
 * Collects from the one-channel interface in one of two modes, chosen by comparing the run's
 * interval with a cut-off. Each pass drains the device's raw queue and checks that measurements
 * still arrive. In the fast mode it passes every calibrated value on as a point; in the slow mode
 * TakeOversample gathers samples into windows and passes on their means. SetMeasurementPeriod
 * makes the same choice, so the device's rate matches the way its samples are used.
 */
#include "Transports/Hopper/ZIDICollectHandlerHopper.h"

#include "Base/QBXResourceStrings.h"
#include "Transports/Hopper/GHopperBaseDevice.h"
#include "Transports/Hopper/GHopperProtocol.h"
#include "Transports/Hopper/ZIDIHopperSource.h"

#include <algorithm>

namespace
{
constexpr uint32_t kPassWaitMs = 10;
} // namespace

ZIDICollectHandlerHopper::ZIDICollectHandlerHopper(ZIDIHopperBaseSource* pSource)
    : ZIDICollectHandlerHopperBase(pSource),
      m_fOversampleCutoffPeriod(QBXResourceStrings::GetRealFromStringsFile(
          L"IDSX_HOPPER_COLLECTION_OVERSAMPLE_CUTOFF_PERIOD", 0.5)),
      // A window of no samples would never make a point.
      m_nOversampleNumPoints(
          static_cast<uint32_t>(std::max(1.0, QBXResourceStrings::GetRealFromStringsFile(
                                                  L"IDSX_HOPPER_COLLECTION_OVERSAMPLE_NUM_POINTS", 9)))),
      m_fOversamplePeriod(
          QBXResourceStrings::GetRealFromStringsFile(L"IDSX_HOPPER_COLLECTION_OVERSAMPLE_PERIOD", 0.02))
{
}

bool ZIDICollectHandlerHopper::IsUsingPCClock()
{
    // Judged by the run's interval, which must therefore be set before SetMeasurementPeriod is
    // called.
    return m_fActualDeltaT >= m_fOversampleCutoffPeriod;
}

int64_t ZIDICollectHandlerHopper::SetMeasurementPeriod(double fPeriod)
{
    GHopperBaseDevice* pDevice = Device();
    if (pDevice == nullptr)
        return -1;
    const int64_t nStop = pDevice->SendCmdAndGetResponse(kHopperCmdStop, nullptr, 0, nullptr, nullptr,
                                                         kHopperDefaultTimeoutMs, nullptr);
    // The period is left alone unless the stop succeeded.
    if (nStop != 0)
        return nStop;
    return pDevice->SetMeasurementPeriod(IsUsingPCClock() ? m_fOversamplePeriod : fPeriod, 0,
                                         kHopperDefaultTimeoutMs);
}

int64_t ZIDICollectHandlerHopper::TakeOversample(int32_t nRaw)
{
    // With the defaults and a 1 s interval, point 1 opens its window at 1 - 4 * 0.02 = 0.92 s, and
    // nine samples 0.02 s apart centre on 1 s. Point 0 opens at -0.08 s, so it takes samples at
    // once.
    const double fWindowStart = static_cast<double>(m_nPointCount) * m_fActualDeltaT -
                                static_cast<double>(m_nOversampleNumPoints / 2) * m_fOversamplePeriod;
    if (m_fElapsedTime < fWindowStart)
        return 0;
    m_vOversampleBuffer.push_back(nRaw);
    if (m_vOversampleBuffer.size() < m_nOversampleNumPoints)
        return 0;
    // 64 bits, so that a window of large raw values cannot overflow the sum.
    int64_t nSum = 0;
    for (const int32_t n : m_vOversampleBuffer)
        nSum += n;
    m_vOversampleBuffer.clear();
    ++m_nPointCount;
    // Integer division, as the interface's own averages truncate.
    const auto nAverage = static_cast<int32_t>(nSum / static_cast<int64_t>(m_nOversampleNumPoints));
    return ProcessFirstSensorValues({Calibrated(nAverage)});
}

int64_t ZIDICollectHandlerHopper::DoRetrieveData()
{
    GHopperBaseDevice* pDevice = Device();
    if (pDevice == nullptr)
        return -1;
    const std::vector<int32_t> vRaw = pDevice->ReadRawMeasurements(-1);
    // Taken after the read, which may renew the arrival time; an earlier stamp could make the
    // unsigned difference wrap and look like a lost device.
    const uint32_t nNow = NowMs();
    if (static_cast<uint32_t>(nNow - pDevice->GetLastRawMeasurementTimeMs()) >= DisconnectTimeoutMs())
    {
        m_pSource->HandleTroubleCommunicating();
        // The source is going: the worker ends rather than report it again on every pass.
        return -1;
    }
    int64_t nStatus = 0;
    if (IsUsingPCClock())
    {
        if (!m_bPointTaken)
        {
            m_fElapsedTime = 0.0;
            m_nPointCount = 0;
            m_nStartTimeMs = nNow;
            m_vOversampleBuffer.clear();
        }
        for (const int32_t nRaw : vRaw)
        {
            // The sample is judged by the elapsed time set before it, so the first of a batch
            // still uses the previous pass's time. A later success does not erase an earlier
            // error.
            if (const int64_t nPoint = TakeOversample(nRaw); nPoint != 0)
                nStatus = nPoint;
            // Modulo 2^32, as the time stamps are.
            m_fElapsedTime = static_cast<double>(static_cast<uint32_t>(nNow - m_nStartTimeMs)) / 1000.0;
        }
        // Set even when the queue was empty: in this mode it marks that the clock has started, not
        // that a point exists.
        m_bPointTaken = true;
    }
    else if (!vRaw.empty())
    {
        std::vector<double> vValues;
        vValues.reserve(vRaw.size());
        for (const int32_t nRaw : vRaw)
            vValues.push_back(Calibrated(nRaw));
        nStatus = ProcessFirstSensorValues(vValues);
    }
    WaitOrStop(kPassWaitMs);
    return nStatus;
}
