#include "Instruments/Elutor/ZIDICollectHandlerElutor.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Instruments/Elutor/GElutorDevice.h"
#include "Instruments/Elutor/ZIDIElutorSource.h"
#include "Transports/Hopper/GHopperProtocol.h"

#include <algorithm>

namespace
{
constexpr uint32_t kPassWaitMs = 10;
} // namespace

ZIDICollectHandlerElutor::ZIDICollectHandlerElutor(ZIDIElutorSource* pSource)
    : ZIDICollectHandlerHopperBase(pSource),
      m_fOversampleCutoffPeriod(QBXResourceStrings::GetRealFromStringsFile(
          L"IDSX_HOPPER_COLLECTION_OVERSAMPLE_CUTOFF_PERIOD", 0.5)),
      // A window of no counts would never make a point.
      m_nOversampleNumPoints(
          static_cast<uint64_t>(std::max(1.0, QBXResourceStrings::GetRealFromStringsFile(
                                                  L"IDSX_HOPPER_COLLECTION_OVERSAMPLE_NUM_POINTS", 9)))),
      m_fOversamplePeriod(
          QBXResourceStrings::GetRealFromStringsFile(L"IDSX_HOPPER_COLLECTION_OVERSAMPLE_PERIOD", 0.02))
{
}

GElutorDevice* ZIDICollectHandlerElutor::ElutorDevice() const
{
    return dynamic_cast<GElutorDevice*>(Device());
}

int64_t ZIDICollectHandlerElutor::PrepareForStart()
{
    const int64_t nStatus = ZIDICollectHandlerHopperBase::PrepareForStart();
    GElutorDevice* pDevice = ElutorDevice();
    if (pDevice == nullptr)
        return nStatus != 0 ? nStatus : -1;
    const int64_t nRun = pDevice->WriteGCCommand(k_sElutorRunFromHandler);
    m_bRunCommandSent = true;
    if (nStatus != 0)
        return nStatus;
    if (nRun == 0)
        return 0;
    GUtils::Trace(L"The chromatograph did not take RUN: " + std::to_wstring(nRun), __FILE__, __func__,
                  __LINE__);
    // The manager starts nothing after a preparation of -1, whatever the library said.
    return -1;
}

void ZIDICollectHandlerElutor::StopCollection()
{
    ZIDICollectHandlerHopperBase::StopCollection();
    GElutorDevice* pDevice = ElutorDevice();
    if (pDevice == nullptr || !m_bRunCommandSent)
        return;
    m_bRunCommandSent = false;
    const int64_t nStop = pDevice->WriteGCCommand(k_sElutorStop);
    if (nStop == 0)
        return;
    GUtils::Trace(L"The chromatograph did not take STOP: " + std::to_wstring(nStop), __FILE__, __func__,
                  __LINE__);
    GUtils::MessageBox(GTextUtils::StringReplace(
        QBXResourceStrings::StringValueForKey(L"IDSX_ELUTOR_STOP_FAILED"), L"%DEVICE%",
        m_pSource->GetDescription(false), cppstring(), cppstring()));
}

bool ZIDICollectHandlerElutor::IsUsingPCClock()
{
    return m_fActualDeltaT >= m_fOversampleCutoffPeriod;
}

int64_t ZIDICollectHandlerElutor::SetMeasurementPeriod(double fPeriod)
{
    GHopperBaseDevice* pDevice = Device();
    if (pDevice == nullptr)
        return -1;
    const int64_t nStop = pDevice->SendCmdAndGetResponse(kHopperCmdStop, nullptr, 0, nullptr, nullptr,
                                                         kHopperDefaultTimeoutMs, nullptr);
    if (nStop != 0)
        return nStop;
    return pDevice->SetMeasurementPeriod(IsUsingPCClock() ? m_fOversamplePeriod : fPeriod, 0,
                                         kHopperDefaultTimeoutMs);
}

int64_t ZIDICollectHandlerElutor::TakeOversample(int32_t nRaw)
{
    const double fWindowStart = static_cast<double>(m_nPointCount) * m_fActualDeltaT -
                                static_cast<double>(m_nOversampleNumPoints / 2) * m_fOversamplePeriod;
    if (m_fSecondsSinceStart < fWindowStart)
        return 0;
    m_vOversampleBuffer.push_back(nRaw);
    if (m_vOversampleBuffer.size() < m_nOversampleNumPoints)
        return 0;
    int64_t nSum = 0;
    for (const int32_t n : m_vOversampleBuffer)
        nSum += n;
    m_vOversampleBuffer.clear();
    ++m_nPointCount;
    // Integer division truncates toward zero, as the detector's own means do.
    const auto nMean = static_cast<int32_t>(nSum / static_cast<int64_t>(m_nOversampleNumPoints));
    return ProcessFirstSensorValues({Calibrated(nMean)});
}

int64_t ZIDICollectHandlerElutor::DoRetrieveData()
{
    GHopperBaseDevice* pDevice = Device();
    if (!GUtils::AssertPreamble(pDevice != nullptr, __FILE__, __func__, __LINE__, L"No chromatograph"))
        return -1;
    const std::vector<int32_t> vRaw = pDevice->ReadRawMeasurements(-1);
    if (static_cast<uint32_t>(NowMs() - pDevice->GetLastRawMeasurementTimeMs()) >= DisconnectTimeoutMs())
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
            m_nPointCount = 0;
            m_fSecondsSinceStart = 0.0;
            m_nStartTimeMs = NowMs();
            m_vOversampleBuffer.clear();
        }
        for (const int32_t nRaw : vRaw)
        {
            if (const int64_t nPoint = TakeOversample(nRaw); nPoint != 0)
                nStatus = nPoint;
            // Modulo 2^32, as the time stamps are.
            m_fSecondsSinceStart = static_cast<double>(static_cast<uint32_t>(NowMs() - m_nStartTimeMs)) / 1000.0;
        }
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
