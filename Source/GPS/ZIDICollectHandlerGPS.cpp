/*
 * Prepares a GPS source for a run and then turns repeated worker passes into evenly timed points.
 * PrepareDeviceForStart has to succeed first, as it drops the flag that tells DoRetrieveData to
 * start a new time base. Each later pass compares the elapsed time with the number of points
 * taken.
 */
#include "GPS/ZIDICollectHandlerGPS.h"

#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Collection/GDeviceIO.h"
#include "GPS/GMBLGPSSource.h"
#include "Sensors/ZIDISensor.h"

#include <cmath>
#include <vector>

ZIDICollectHandlerGPS::ZIDICollectHandlerGPS(GMBLGPSSource* pSource) : ZIDICollectHandler(pSource) {}

int64_t ZIDICollectHandlerGPS::PrepareDeviceForStart()
{
    GDeviceIO* pDevice = m_pSource != nullptr ? m_pSource->GetDevice() : nullptr;
    if (!GUtils::AssertPreamble(m_pSource != nullptr && pDevice != nullptr, __FILE__, __func__, __LINE__,
                                L"No GPS source or device"))
        return -1;
    if (m_pSource->IsOfflinePlaceholder() || !pDevice->IsOpen())
        return -1;
    m_bPointTaken = false;
    const int64_t nResult = ZIDICollectHandler::PrepareForStart();
    if (nResult != 0)
        return nResult;
    ClearSharedData();
    pDevice->ClearIO();
    InitCollectionFields();
    InitPreTrigger();
    return 0;
}

int64_t ZIDICollectHandlerGPS::DoRetrieveData()
{
    const auto nNow = static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp());
    if (!m_bPointTaken)
    {
        // The next pass that finds no point taken becomes time zero, so it is never held back.
        m_nFirstPointStartTime = nNow;
        m_nPointsTaken = 0;
    }
    else if (static_cast<double>(nNow - m_nFirstPointStartTime) / 1000.0 <
             static_cast<double>(m_nPointsTaken) * m_fActualDeltaT)
        return 0;
    auto* pSource = dynamic_cast<GMBLGPSSource*>(m_pSource);
    if (!GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"Not a GPS source"))
        return -1;
    const bool bFetched = pSource->FetchDataFromDevice();
    std::vector<double> vValues;
    for (ZIDISensor* pSensor : m_vInputSensors)
    {
        const uint64_t nChannel = pSensor != nullptr ? pSensor->m_nChannelIndex : 0;
        GUtils::AssertPreamble(nChannel >= GMBLGPSSource::kFirstChannel && nChannel <= GMBLGPSSource::kLastChannel,
                               __FILE__, __func__, __LINE__, L"No GPS channel");
        // A failed fetch still yields one NAN per sensor and uses up its interval.
        vValues.push_back(bFetched ? pSource->GetLastValueForChannel(nChannel) : NAN);
    }
    DoProcessMultiplePoints(vValues, false, true);
    ++m_nPointsTaken;
    m_bPointTaken = true;
    return bFetched ? 0 : -1;
}
