/*
 * Runs the shared GPS timing on a receiver whose engine must be told of each change of state.
 * Preparation checks the source type, readies the device, stamps the engine and only then starts
 * the worker. Live readouts follow the same order, engine first and base second, and stop in
 * reverse.
 */
#include "GPS/ZIDICollectHandlerGPSGarmin.h"

#include "Base/GUtils.h"
#include "GPS/GMBLGPSGarminSource.h"

ZIDICollectHandlerGPSGarmin::ZIDICollectHandlerGPSGarmin(GMBLGPSGarminSource* pSource) : ZIDICollectHandlerGPS(pSource)
{
}

int64_t ZIDICollectHandlerGPSGarmin::PrepareForStart()
{
    auto* pSource = dynamic_cast<GMBLGPSGarminSource*>(m_pSource);
    if (!GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"Not a GPS receiver"))
        return -1;
    const int64_t nResult = PrepareDeviceForStart();
    if (nResult != 0)
        return nResult;
    // The engine is stamped before the worker that reads through it starts.
    pSource->GPSStartCollect();
    StartRetrievalThread(false);
    return 0;
}

void ZIDICollectHandlerGPSGarmin::StartCollection()
{
    if (auto* pSource = dynamic_cast<GMBLGPSGarminSource*>(m_pSource))
        pSource->GPSCore()->BeginCollecting();
    // Timing starts afresh here: the next pass takes a point at once and sets the count back to 0.
    m_bPointTaken = false;
    ZIDICollectHandler::StartCollection();
}

void ZIDICollectHandlerGPSGarmin::StopCollection()
{
    ZIDICollectHandler::StopCollection();
}

void ZIDICollectHandlerGPSGarmin::StartLiveReadouts()
{
    // Before the live worker starts, which then alone uses the engine.
    if (auto* pSource = dynamic_cast<GMBLGPSGarminSource*>(m_pSource);
        pSource != nullptr && !IsLiveThreadStarted() && !IsCollectThreadStarted())
        pSource->StartGPSLiveReadouts();
    ZIDICollectHandler::StartLiveReadouts();
}

void ZIDICollectHandlerGPSGarmin::StopLiveReadouts()
{
    // The base stops its live readouts before the engine is told, so the engine's state does not
    // change ahead of them.
    ZIDICollectHandler::StopLiveReadouts();
    if (auto* pSource = dynamic_cast<GMBLGPSGarminSource*>(m_pSource))
        pSource->StopGPSLiveReadouts();
}
