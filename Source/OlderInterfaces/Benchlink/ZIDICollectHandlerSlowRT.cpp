/*
 * Takes slow real-time samples at times reckoned from one start stamp, so delays in a single
 * sample do not add up. PrepareForStart chooses between bursts and single queries, resets the
 * schedule and then starts the retrieval thread. Each call of DoRetrieveData handles at most one
 * sample: it waits briefly if DueTime has not come, otherwise fills a row through TakeBurst or
 * TakeQueries, passes it on and then handles deferred commands. The start flag and the sample
 * count carry the schedule from call to call.
 */
#include "OlderInterfaces/Benchlink/ZIDICollectHandlerSlowRT.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "OlderInterfaces/Benchlink/GBenchlinkCommon.h"
#include "OlderInterfaces/Benchlink/ZIDIBenchlinkNRTMultiQuery.h"
#include "OlderInterfaces/ZIDIBenchlinkSource.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDIDataCalibration.h"
#include "Sensors/ZIDISensor.h"

#include <cmath>

using namespace ZIDICommon;

namespace
{
// The wait for a burst is at most 40 polls of 100 ms, or 4 seconds, before it counts as trouble
// with the interface.
constexpr int kBurstPolls = 40;
constexpr uint64_t kBurstPollMs = 100;
constexpr uint64_t kAfterBurstStartMs = 10;
} // namespace

int64_t ZIDICollectHandlerSlowRT::PrepareForStart()
{
    if (ZIDICollectHandler::PrepareForStart() != 0)
        return -1;
    const cppstring sCO2 =
        QBXResourceStrings::StringValueForKeyOrDefault(L"IDSX_SENSORMAP_FAMILY_CO2", L"CO2");
    if (m_pManager->GetNumSensorsInFamily(sCO2, m_pSource->GetID()) > 0)
    {
        m_fBurstPeriod =
            QBXResourceStrings::GetRealFromStringsFile(L"IDSX_BENCHLINK_OVERSAMPLE_PERIOD_CO2", 0.01);
        m_nBurstSize = static_cast<uint64_t>(
            QBXResourceStrings::GetRealFromStringsFile(L"IDSX_BENCHLINK_OVERSAMPLE_NUM_POINTS_CO2", 200));
    }
    else
    {
        m_fBurstPeriod =
            QBXResourceStrings::GetRealFromStringsFile(L"IDSX_BENCHLINK_OVERSAMPLE_PERIOD", 0.001);
        m_nBurstSize = static_cast<uint64_t>(
            QBXResourceStrings::GetRealFromStringsFile(L"IDSX_BENCHLINK_OVERSAMPLE_NUM_POINTS", 100));
    }
    const GCollectionRecord* pRecord = m_pManager->GetCollectionRecord(true);
    // Bursts need a run without digital sensors, oversampling switched on and a long enough
    // interval. A burst size of 0 from the strings file also falls back to single queries.
    m_bOversampleBursts = m_vDigitalSensors.empty() && pRecord->m_bOversampling &&
                          m_fActualDeltaT >= Benchlink::kMinSlowOversampleDelta && m_nBurstSize != 0;
    m_bStarted = false;
    m_nSamples = 0;
    m_fRealDeltaT = m_fActualDeltaT;
    return StartRetrievalThread(false) ? 0 : -1;
}

bool ZIDICollectHandlerSlowRT::IsNeedRestartOnAnalogOutChange()
{
    return false;
}

bool ZIDICollectHandlerSlowRT::IsUsingPCClock()
{
    return true;
}

double ZIDICollectHandlerSlowRT::DueTime(uint64_t nSample) const
{
    // The lead centres the burst on its nominal time: 100 points at 0.001 s give 50 * 0.001 = 0.05
    // s, so at a 2 s interval sample 3 is due at 5.95 s instead of 6 s.
    const double fLead = m_bOversampleBursts ? static_cast<double>(m_nBurstSize / 2) * m_fBurstPeriod : 0.0;
    return static_cast<double>(nSample) * m_fActualDeltaT - fLead;
}

bool ZIDICollectHandlerSlowRT::TakeBurst(std::vector<double>* pvRow)
{
    ZIDIBenchlinkSource* pSource = BenchlinkSource();
    const uint64_t nColumns = m_vInputSensors.size();
    std::vector<std::vector<double>> vMatrix;
    {
        // The query exists before the start command goes out and ends with this block; the matrix
        // is declared outside it because the means are taken afterwards.
        ZIDIBenchlinkNRTMultiQuery query(pSource, true, m_vInputSensors);
        SetupNRTBinaryInput(m_nBurstSize);
        pSource->RUDCommandToInterface(
            Benchlink::MakeStartNonRealtimeCollectCommand(m_fBurstPeriod, static_cast<int64_t>(m_nBurstSize)),
            0);
        if (WaitOrStop(kAfterBurstStartMs))
            return false;
        query.RequestData(false, nColumns, m_nBurstSize, &vMatrix);
        bool bReady = query.DataReady();
        for (int nPoll = 0; !bReady && !query.HasFailed(); ++nPoll)
        {
            if (nPoll == kBurstPolls)
            {
                if (GUtils::IsLogOpen())
                    GUtils::WriteToLog(L"Slow Collection failed to get NRT in 4 seconds.", __FILE__, __func__,
                                       __LINE__);
                pSource->HandleTroubleCommunicating();
                break;
            }
            if (WaitOrStop(kBurstPollMs))
                return false;
            bReady = query.DataReady();
        }
    }
    pvRow->clear();
    // A matrix without one column per sensor gives an empty row and true: DoRetrieveData then
    // sends nothing but still counts the sample.
    if (vMatrix.size() != nColumns || nColumns == 0)
        return true;
    for (uint64_t i = 0; i < nColumns; ++i)
    {
        if (vMatrix[i].empty())
        {
            GUtils::Trace(L"Bad matrix in ZIDICollectHandlerSlowRT -- unplug?", __FILE__, __func__, __LINE__);
            return false;
        }
        pvRow->push_back(m_vInputSensors[i]->CalibrateData(GUtils::ComputeMean(vMatrix[i])));
    }
    return true;
}

bool ZIDICollectHandlerSlowRT::TakeQueries(std::vector<double>* pvRow)
{
    ZIDIBenchlinkSource* pSource = BenchlinkSource();
    bool bKeep = true;
    pvRow->clear();
    for (ZIDISensor* pSensor : m_vInputSensors)
    {
        // NaN stands for no reading, so a read that writes nothing fails the finite test below.
        double fValue = std::nan("");
        pSource->ReadChannelInputValue(pSensor->m_nChannelIndex, &fValue, 1);
        if (!std::isfinite(fValue))
        {
            // The remaining channels are still read, but the row is now one value short and its
            // columns no longer match the sensors, so the whole row is dropped.
            bKeep = false;
            continue;
        }
        // A motion detector's calibration is taken out first, because CalibrateData below applies
        // the sensor's calibration to the value.
        if (pSensor->m_SensorRecord.IDName == k_sMotionDetectorIDName && pSensor->GetCalibration() != nullptr)
            fValue = pSensor->GetCalibration()->UnCalibrateData(kProbeTypeMD, fValue, false, 0);
        pvRow->push_back(pSensor->CalibrateData(fValue));
    }
    return bKeep;
}

int64_t ZIDICollectHandlerSlowRT::DoRetrieveData()
{
    GUtils::AssertPreamble(m_pSource != nullptr && m_pSource->GetDevice() != nullptr, __FILE__, __func__,
                           __LINE__, L"No device");
    if (!IsReadable())
    {
        WaitOrStop(1);
        return 0;
    }
    if (!m_bStarted)
    {
        // Sample 0 is taken at once and sets time zero, without the burst lead.
        m_nStartTimeStamp = static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp());
        m_nSamples = 0;
    }
    else
    {
        const double fElapsed =
            static_cast<double>(static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp()) - m_nStartTimeStamp) /
            1000.0;
        if (fElapsed < DueTime(m_nSamples))
        {
            WaitOrStop(1);
            return 0;
        }
    }
    m_pSource->Wakeup();
    std::vector<double> vRow;
    const bool bKeep = m_bOversampleBursts ? TakeBurst(&vRow) : TakeQueries(&vRow);
    if (bKeep && !vRow.empty())
        DoProcessMultiplePoints(vRow, false, true);
    // Dropped rows count too, so later samples keep their places on the time grid.
    ++m_nSamples;
    m_bStarted = true;
    HandleDeferredCommands();
    return 0;
}
