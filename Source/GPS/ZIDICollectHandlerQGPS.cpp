#include "GPS/ZIDICollectHandlerQGPS.h"

#include "Base/GUtils.h"
#include "Collection/GDeviceIO.h"
#include "GPS/GMBLQGPSSource.h"

ZIDICollectHandlerQGPS::ZIDICollectHandlerQGPS(GMBLQGPSSource* pSource) : ZIDICollectHandlerGPS(pSource) {}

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
