/*
 * Runs a power-meter collection by turning the source's queued reports into rows. PrepareForStart
 * empties the source's reading queue, has the meter report at the collection's interval and then
 * starts the worker thread. DoRetrieveData moves the reports that have arrived into one flat list
 * of rows and hands it to the base. Both sides share the source's m_Readings queue, so the order
 * of steps at the start matters.
 */
#include "Instruments/WattsUp/ZIDICollectHandlerWattsUp.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GUtils.h"
#include "Collection/GCollectionRecord.h"
#include "Instruments/WattsUp/ZIDIWattsUpSource.h"

#include <cmath>

namespace
{
constexpr uint64_t kPassWaitMs = 20;
} // namespace

ZIDICollectHandlerWattsUp::ZIDICollectHandlerWattsUp(ZIDIWattsUpSource* pSource) : ZIDICollectHandler(pSource)
{
}

ZIDICollectHandlerWattsUp::~ZIDICollectHandlerWattsUp()
{
    if (HasThread())
        StopRetrievalThread();
}

ZIDIWattsUpSource* ZIDICollectHandlerWattsUp::WattsUpSource() const
{
    return dynamic_cast<ZIDIWattsUpSource*>(m_pSource);
}

int64_t ZIDICollectHandlerWattsUp::PrepareForStart()
{
    const int64_t nStatus = ZIDICollectHandler::PrepareForStart();
    ZIDIWattsUpSource* pSource = WattsUpSource();
    if (!GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"Not a Watts Up meter"))
        return -1;
    if (nStatus != 0)
        return nStatus;
    // Readings of the live readouts are not this run's.
    pSource->ProcessIncomingData();
    // Clearing follows the read above, so reports still waiting in the device are parsed and
    // thrown away too.
    pSource->m_Readings.clear();
    ZIDIBrain* pBrain = ::DevUZABrain(false);
    const GCollectionRecord* pRecord = pBrain != nullptr ? pBrain->GetCollectionRecord(true) : nullptr;
    const double fInterval = pRecord != nullptr ? pSource->GetActualDeltaTUsed(*pRecord) : 1.0;
    // GetActualDeltaTUsed gives whole seconds of at least 1, so the cast drops no fraction.
    if (!pSource->StartExternalLoggingWithInterval(static_cast<unsigned long>(fInterval)))
        return -1;
    StartRetrievalThread(false);
    return 0;
}

void ZIDICollectHandlerWattsUp::StartCollection()
{
    m_bFirstRow = true;
    ZIDICollectHandler::StartCollection();
}

int64_t ZIDICollectHandlerWattsUp::DoRetrieveData()
{
    ZIDIWattsUpSource* pSource = WattsUpSource();
    if (!GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"Not a Watts Up meter"))
        return -1;
    pSource->ProcessIncomingData();
    std::vector<double> vRows;
    const double fInterval = m_fActualDeltaT;
    const std::size_t nQueued = pSource->m_Readings.size();
    for (std::size_t n = 0; n < nQueued; ++n)
    {
        // With a sample at time zero, the first row alone carries twice the interval: at 2 seconds
        // the rows lead with 4, 2, 2.
        double fTime = fInterval;
        if (m_bFirstRow)
        {
            if (m_Run.m_bSampleAtTimeZero)
                fTime *= 2;
            m_bFirstRow = false;
        }
        const WU_DataReading reading = pSource->m_Readings.front();
        pSource->m_Readings.pop_front();
        vRows.push_back(fTime);
        // Row width follows the enabled channels: with volts off, a row is time, watts, amps,
        // volt-amps.
        for (uint64_t nChannel = pSource->GetFirstChannelIndex(); nChannel <= pSource->GetLastChannelIndex();
             ++nChannel)
            if (pSource->IsChannelEnabled(static_cast<EWattsUpChannel>(nChannel)))
                vRows.push_back(reading.Value(nChannel - 1));
    }
    if (!vRows.empty())
        DoProcessMultiplePoints(vRows, true, true);
    WaitOrStop(kPassWaitMs);
    return 0;
}
