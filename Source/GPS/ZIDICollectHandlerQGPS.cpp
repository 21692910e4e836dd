/*
 * Readies the GPS sensor for a run by clearing the device and the last record before the worker
 * starts, leaving the timing of points to the base handler.
 */
#include "GPS/ZIDICollectHandlerQGPS.h"

#include "Base/GUtils.h"
#include "GPS/GMBLQGPSSource.h"

ZIDICollectHandlerQGPS::ZIDICollectHandlerQGPS(GMBLQGPSSource* pSource) : ZIDICollectHandlerGPS(pSource) {}

int64_t ZIDICollectHandlerQGPS::PrepareForStart()
{
    auto* pSource = dynamic_cast<GMBLQGPSSource*>(m_pSource);
    if (!GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"Not the GPS sensor"))
        return -1;
    const int64_t nResult = PrepareDeviceForStart();
    if (nResult != 0)
        return nResult;
    // No position of an earlier run reaches the worker.
    pSource->ClearLastRecord();
    StartRetrievalThread(false);
    return 0;
}

void ZIDICollectHandlerQGPS::StartCollection()
{
    // The first pass after this takes a point without waiting.
    m_bPointTaken = false;
    ZIDICollectHandler::StartCollection();
}
