/*
 * Runs a simulated collection on a worker thread. PrepareForStart configures the device, makes a
 * fresh stream and maps sensors to record columns before it starts the worker. DoRetrieveData then
 * works in bounded passes: it reads bytes, has the stream cut them into records and flattens these
 * into batches for the point pipeline. Each -1 it returns comes after a report of trouble to the
 * source.
 */
#include "Support/Simulated/ZIDISimulatedCollectHandler.h"

#include "Base/GTimeUtils.h"
#include "Collection/ZIDISource.h"
#include "Sensors/ZIDISensor.h"
#include "Support/Simulated/GSimulatedSamplingDevice.h"
#include "Support/Simulated/ZIDISimulatedSource.h"

namespace
{
// Bounds one pass, so a device that keeps delivering cannot hold the loop forever; what is left
// waits for the next pass.
constexpr int kMaxReadsPerPass = 64;

uint32_t Now()
{
    return static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp());
}
} // namespace

ZIDISimulatedCollectHandler::ZIDISimulatedCollectHandler(ZIDISource* pSource) : ZIDICollectHandler(pSource)
{
}

ZIDISimulatedCollectHandler::~ZIDISimulatedCollectHandler()
{
    if (HasThread())
        StopRetrievalThread();
}

GSimulatedSamplingDevice* ZIDISimulatedCollectHandler::Device() const
{
    return m_pSource != nullptr ? dynamic_cast<GSimulatedSamplingDevice*>(m_pSource->GetDevice()) : nullptr;
}

int64_t ZIDISimulatedCollectHandler::PrepareForStart()
{
    const int64_t nResult = ZIDICollectHandler::PrepareForStart();
    GSimulatedSamplingDevice* pDevice = Device();
    // An error of the base class is passed on as it is; a missing device, or one of another kind,
    // becomes -1.
    if (nResult != 0 || pDevice == nullptr)
        return nResult != 0 ? nResult : -1;
    if (auto* pSimulated = dynamic_cast<ZIDISimulatedSource*>(m_pSource))
    {
        pDevice->Configure(pSimulated->m_vSimulatedChannels, m_fActualDeltaT);
        if (pSimulated->m_nUnpacedBudget != 0)
            pDevice->SetUnpaced(pSimulated->m_nUnpacedBudget);
    }
    // The stream sizes its records by the device's channel count, so it is made after Configure.
    m_pStream = std::make_unique<ZIDISimulatedInputStream>(m_pSource, pDevice->GetNumChannels());
    m_pStream->Reset();
    m_pStream->StartCollection();
    m_vRowChannels.clear();
    const uint64_t nFirst = m_pSource->GetFirstChannelIndex();
    // Channels are kept relative to the source's first one: with a first channel of 1, a sensor on
    // channel 3 is stored as 2.
    for (ZIDISensor* pSensor : m_vInputSensors)
        m_vRowChannels.push_back(pSensor->m_nChannelIndex - nFirst);
    // The worker reads this state without a lock, so it has to be set before the thread starts.
    m_bDeviceStarted = false;
    m_nRowsTaken.store(0);
    return StartRetrievalThread(false) ? 0 : -1;
}

int64_t ZIDISimulatedCollectHandler::DoRetrieveData()
{
    ++m_nPasses;
    // The start command goes out from the worker's first pass, and the silence limit counts from
    // there.
    if (!m_bDeviceStarted)
    {
        m_pStream->SendCommand(std::string(GSimulatedSamplingDevice::kStartCommand));
        m_bDeviceStarted = true;
        m_nLastDataStamp = Now();
    }
    HandleDeferredCommands();
    const bool bHasTimes = m_eRowTimes != kSimulatedRowTimesNone;
    const double fDeltaT = m_fActualDeltaT;
    std::vector<std::vector<double>> vRecords;
    std::vector<double> vBatch;
    for (int nRead = 0; nRead < kMaxReadsPerPass; ++nRead)
    {
        const int64_t nStatus = m_pStream->AppendAvailableBytes();
        if (nStatus == -1)
        {
            m_pSource->HandleTroubleCommunicating();
            return -1;
        }
        // The count runs on across passes until a good record clears it, so slow babble reaches
        // the limit too.
        if (m_pStream->GetSkippedSinceGoodRecord() > m_nBabbleLimitBytes)
        {
            m_pSource->HandleTroubleCommunicating();
            return -1;
        }
        if (m_pStream->ProcessAllCompleteBlocksAsRows(&vRecords) == 0)
            break;
        // When the wait reports a stop, the pass ends without error and the rows just cut are not
        // handed on.
        if (const uint64_t nWait = m_nMidPassWaitMs.load(); nWait != 0 && WaitOrStop(nWait))
            return 0;
        vBatch.clear();
        // The interface samples until it is stopped: the run ends where the drain finds the end time.
        for (const std::vector<double>& vRecord : vRecords)
        {
            // With a delta of 0.5, row channels 0 and 2 and a record of 7, a, b, c, the batch gets
            // 0.5, a, c for increments, 3.5, a, c for device times and a, c for none.
            if (m_eRowTimes == kSimulatedRowTimesIncrements)
                vBatch.push_back(fDeltaT);
            else if (m_eRowTimes == kSimulatedRowTimesDevice)
                vBatch.push_back(vRecord[0] * fDeltaT);
            // Element 0 of a record is its index, hence the + 1. A channel the record lacks gives
            // 0.0, which keeps all rows equally wide.
            for (uint64_t nChannel : m_vRowChannels)
                vBatch.push_back(nChannel + 1 < vRecord.size() ? vRecord[nChannel + 1] : 0.0);
            ++m_nRowsTaken;
        }
        // Only complete records renew the stamp; stray bytes do not count as a sign of life.
        m_nLastDataStamp = Now();
        if (!vBatch.empty())
            DoProcessMultiplePoints(vBatch, bHasTimes, m_eRowTimes == kSimulatedRowTimesIncrements);
    }
    // Rows that a busy drain left pending go on without waiting for the device's next ones.
    if (GetPendingDataSize() > 0)
        DoProcessMultiplePoints(std::vector<double>(), bHasTimes,
                                m_eRowTimes == kSimulatedRowTimesIncrements);
    // The difference is taken in 32 unsigned bits, so it stays right when the clock value wraps:
    // from 0xFFFFFFF0 to 0x10 is 32 ms.
    if (!IsCollectionComplete() && static_cast<uint32_t>(Now() - m_nLastDataStamp) > m_nDeadAfterMs)
    {
        m_pSource->HandleTroubleCommunicating();
        return -1;
    }
    return 0;
}
