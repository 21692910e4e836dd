#include "GPS/ZIDICollectHandlerQGPS.h"

#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Collection/GDeviceIO.h"
#include "GPS/GMBLQGPSSource.h"
#include "Sensors/ZIDISensor.h"

#include <cmath>

ZIDICollectHandlerQGPS::ZIDICollectHandlerQGPS(GMBLQGPSSource* pSource) : ZIDICollectHandler(pSource) {}

int64_t ZIDICollectHandlerQGPS::PrepareForStart()
{
    GDeviceIO* pDevice = m_pSource != nullptr ? m_pSource->GetDevice() : nullptr;
    if (!GUtils::AssertPreamble(m_pSource != nullptr && pDevice != nullptr, __FILE__, __func__, __LINE__,
                                L"No GPS sensor or device"))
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
    StartRetrievalThread(false);
    auto* pSource = dynamic_cast<GMBLQGPSSource*>(m_pSource);
    if (!GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"Not the GPS sensor"))
        return -1;
    pSource->ClearLastRecord();
    return 0;
}

void ZIDICollectHandlerQGPS::StartCollection()
{
    m_bPointTaken = false;
    ZIDICollectHandler::StartCollection();
}

int64_t ZIDICollectHandlerQGPS::DoRetrieveData()
{
    const auto nNow = static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp());
    if (!m_bPointTaken)
    {
        m_nFirstReadingTime = nNow;
        m_nReadings = 0;
    }
    else if (static_cast<double>(nNow - m_nFirstReadingTime) / 1000.0 <
             static_cast<double>(m_nReadings) * m_fActualDeltaT)
        return 0;
    auto* pSource = dynamic_cast<GMBLQGPSSource*>(m_pSource);
    if (!GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"Not the GPS sensor"))
        return -1;
    const bool bFetched = pSource->FetchDataFromDevice();
    std::vector<double> vValues;
    for (ZIDISensor* pSensor : m_vInputSensors)
    {
        const uint64_t nChannel = pSensor != nullptr ? pSensor->m_nChannelIndex : 0;
        GUtils::AssertPreamble(nChannel >= GMBLGPSSource::kFirstChannel && nChannel <= GMBLGPSSource::kLastChannel,
                               __FILE__, __func__, __LINE__, L"No GPS channel");
        vValues.push_back(bFetched ? pSource->GetLastValueForChannel(nChannel) : NAN);
    }
    DoProcessMultiplePoints(vValues, false, true);
    ++m_nReadings;
    m_bPointTaken = true;
    return bFetched ? 0 : -1;
}
