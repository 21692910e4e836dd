/*
 * Paces the balance readings of a collection. PrepareForStart checks the device, resets the state
 * and starts the retrieval thread; DoRetrieveData then either waits briefly or queries the source,
 * calibrates the value and hands on one point.
 */
#include "Instruments/Balance/ZIDICollectHandlerOhausScoutPro.h"

#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Collection/GDeviceIO.h"
#include "Instruments/Balance/ZIDIOhausScoutProSource.h"
#include "Sensors/ZIDISensor.h"

namespace
{
constexpr uint64_t kIdleWaitMs = 5;

uint32_t NowMs()
{
    return static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp());
}
} // namespace

ZIDICollectHandlerOhausScoutPro::ZIDICollectHandlerOhausScoutPro(ZIDIOhausScoutProSource* pSource)
    : ZIDICollectHandler(pSource)
{
}

ZIDICollectHandlerOhausScoutPro::~ZIDICollectHandlerOhausScoutPro()
{
    if (HasThread())
        StopRetrievalThread();
}

int64_t ZIDICollectHandlerOhausScoutPro::PrepareForStart()
{
    GDeviceIO* pDevice = m_pSource != nullptr ? m_pSource->GetDevice() : nullptr;
    if (m_pSource == nullptr || m_pSource->GetPortRef().m_ePortType == kPortTypeNone || pDevice == nullptr ||
        !pDevice->IsOpen())
        return -1;
    const int64_t nStatus = ZIDICollectHandler::PrepareForStart();
    if (nStatus != 0)
        return nStatus;
    ClearSharedData();
    pDevice->ClearIO();
    InitCollectionFields();
    InitPreTrigger();
    // Reset before the thread starts, because the worker's first pass reads it to set the time
    // origin.
    m_bStarted = false;
    StartRetrievalThread(false);
    return 0;
}

int64_t ZIDICollectHandlerOhausScoutPro::DoRetrieveData()
{
    const uint32_t nNow = NowMs();
    if (!m_bStarted)
    {
        m_nStartMs = nNow;
        m_nSamples = 0;
    }
    else if (static_cast<double>(static_cast<uint32_t>(nNow - m_nStartMs)) / 1000.0 <
             static_cast<double>(m_nSamples) * m_fActualDeltaT)
    {
        WaitOrStop(kIdleWaitMs);
        return 0;
    }
    ZIDISensor* pSensor = m_vInputSensors.empty() ? nullptr : m_vInputSensors.front();
    if (pSensor == nullptr)
    {
        WaitOrStop(kIdleWaitMs);
        return 0;
    }
    double fRaw = 0;
    // Until a reading succeeds, the value repeated is the initial 0.
    double fValue = m_fLastValue;
    if (m_pSource->QueryForLiveData(static_cast<unsigned long>(pSensor->m_nChannelIndex), &fRaw))
        fValue = pSensor->CalibrateData(fRaw);
    const int64_t nStatus = DoProcessOnePoint(fValue);
    m_fLastValue = fValue;
    ++m_nSamples;
    // Set only after a point is processed, so waiting for a sensor keeps moving the time origin.
    m_bStarted = true;
    return nStatus;
}
