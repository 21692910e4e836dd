/*
 * Runs a collection from the box. PrepareForStart sets the timing and starts the retrieval worker,
 * StartCollection and StopCollection switch the box's scan on and off, and DoRetrieveData moves
 * waiting samples from the device through calibration to the base class. Samples are matched to
 * sensors by position alone, so the manager's sensor list must be in the order in which the scan's
 * channels were created.
 */
#include "Transports/Probebox/ZIDICollectHandlerProbebox.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GUtils.h"
#include "Collection/GCollectionRecord.h"
#include "Sensors/ZIDISensor.h"
#include "Transports/Probebox/GProbeboxDevice.h"
#include "Transports/Probebox/Probebox.h"
#include "Transports/Probebox/ZIDIProbeboxSource.h"

ZIDICollectHandlerProbebox::ZIDICollectHandlerProbebox(ZIDIProbeboxSource* pSource)
    : ZIDICollectHandler(pSource)
{
}

ZIDICollectHandlerProbebox::~ZIDICollectHandlerProbebox()
{
    // This has to happen here and not in the base destructor, by which time the DoRetrieveData
    // override can no longer be reached.
    if (HasThread())
        StopRetrievalThread();
}

int64_t ZIDICollectHandlerProbebox::PrepareForStart()
{
    auto* pSource = dynamic_cast<ZIDIProbeboxSource*>(m_pSource);
    if (!GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"Not a DAQ box source"))
        return -1;
    GDeviceIO* pDevice = pSource->GetDevice();
    if (pSource->IsOfflinePlaceholder() || pDevice == nullptr || !pDevice->IsOpen())
        return -1;
    GProbeboxDevice* pBox = pSource->GetProbeboxDevice();
    if (!GUtils::AssertPreamble(pBox != nullptr, __FILE__, __func__, __LINE__, L"No box"))
        return -1;
    ZIDIBrain* pManager = DevUZABrain(true);
    const GCollectionRecord* pRecord = pManager->GetCollectionRecord(true);
    pBox->OSConfigureTiming(pSource->GetActualDeltaTUsed(*pRecord), Probebox::knCollectBufferSize);
    const int64_t nStatus = ZIDICollectHandler::PrepareForStart();
    if (nStatus != 0)
        return nStatus;
    // The shared data and collection fields are reset before the worker starts, so that it never
    // sees those of an earlier run. A failure above returns with no worker started.
    ClearSharedData();
    InitCollectionFields();
    InitPreTrigger();
    StartRetrievalThread(false);
    return 0;
}

void ZIDICollectHandlerProbebox::StartCollection()
{
    auto* pSource = dynamic_cast<ZIDIProbeboxSource*>(m_pSource);
    GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"Not a DAQ box source");
    // The box starts before the base class does; without a box the base class still runs.
    if (GProbeboxDevice* pBox = pSource != nullptr ? pSource->GetProbeboxDevice() : nullptr)
        pBox->OSStartCollecting();
    ZIDICollectHandler::StartCollection();
}

void ZIDICollectHandlerProbebox::StopCollection()
{
    auto* pSource = dynamic_cast<ZIDIProbeboxSource*>(m_pSource);
    GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"Not a DAQ box source");
    if (GProbeboxDevice* pBox = pSource != nullptr ? pSource->GetProbeboxDevice() : nullptr)
        pBox->OSStopCollecting();
    ZIDICollectHandler::StopCollection();
}

int64_t ZIDICollectHandlerProbebox::DoRetrieveData()
{
    auto* pSource = dynamic_cast<ZIDIProbeboxSource*>(m_pSource);
    GProbeboxDevice* pBox = pSource != nullptr ? pSource->GetProbeboxDevice() : nullptr;
    if (!GUtils::AssertPreamble(pBox != nullptr, __FILE__, __func__, __LINE__, L"No DAQ box"))
        return 0;
    const std::vector<ZIDISensor*> vSensors =
        DevUZABrain(true)->GetSensorPtrVector(kSensorTypeAll, pSource->GetID());
    std::vector<double> vSamples;
    // The pending buffer's size caps what one pass takes.
    pBox->OSReadAnalogSamples(&vSamples, static_cast<unsigned long>(GetDefaultPendingDataCirBufSize()));
    const unsigned long nStride = pBox->GetNumScanChannels();
    if (!vSamples.empty() && nStride > 0)
    {
        // Each scan channel belongs to the sensor of its place; samples without one are not the source's.
        for (std::size_t i = 0; i < vSamples.size(); ++i)
        {
            // With a stride of 3, sample 7 is at place 1 and is calibrated by the second sensor.
            const std::size_t nPlace = i % nStride;
            if (nPlace < vSensors.size() && vSensors[nPlace] != nullptr)
                vSamples[i] = vSensors[nPlace]->CalibrateData(vSamples[i]);
        }
        DoProcessMultiplePoints(vSamples, false, true);
    }
    // The rest keeps the worker from spinning when the box has nothing waiting.
    GUtils::OSSleep(kPassRestMs);
    return 0;
}
