/*
 * Prepares a handheld source for collection, starts it, and turns its digital events into matrix
 * columns. PrepareForStart resets the running time and succeeds only if MakeSharedData ran to its
 * end. SetupSensorCollectionVectors must fill the sensor lists before
 * AddTimeIfNeededToAnalogMatrix and DoRetrieveDigitalData run, because the sizes and order of
 * those lists fix the rows: time, then analog, then digital. The start has two halves,
 * SendStartWithoutWaiting and then AwaitStartResponseAndRun, which launches the worker.
 */
#include "Handheld/ZIDICollectHandlerTrekpad.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GUtils.h"
#include "Data/GDataSet.h"
#include "Handheld/ZIDITrekpadBaseSource.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
const double kNaN = std::numeric_limits<double>::quiet_NaN();
} // namespace

ZIDICollectHandlerTrekpad::ZIDICollectHandlerTrekpad(ZIDITrekpadBaseSource* pSource) : ZIDICollectHandler(pSource)
{
}

ZIDICollectHandlerTrekpad::~ZIDICollectHandlerTrekpad()
{
    // The worker is stopped while this class's sensor lists still exist; they are destroyed right
    // after this body.
    if (HasThread())
        StopRetrievalThread();
}

ZIDITrekpadBaseSource* ZIDICollectHandlerTrekpad::TrekpadSource() const
{
    // The cast is unchecked. It rests on the constructor accepting only a ZIDITrekpadBaseSource,
    // and PrepareForStart confirms the type with a dynamic_cast.
    return static_cast<ZIDITrekpadBaseSource*>(m_pSource);
}

cppstring ZIDICollectHandlerTrekpad::CheckConfigForCollect(GCollectionRecord* pRecord, bool /*bAboutToCollect*/)
{
    return CheckDigitalConfigForCollect(pRecord);
}

int64_t ZIDICollectHandlerTrekpad::PrepareForStart()
{
    if (!GUtils::AssertPreamble(dynamic_cast<ZIDITrekpadBaseSource*>(m_pSource) != nullptr, __FILE__, __func__,
                                __LINE__, L"Not a handheld source"))
        return -1;
    // Cleared before the base class prepares, so a value left from an earlier collection cannot
    // pass for success. MakeSharedData sets it again when it completes.
    m_bSharedDataMade = false;
    const int64_t nStatus = ZIDICollectHandler::PrepareForStart();
    m_fRunningAnalogTime = 0.0;
    TrekpadSource()->ClearEventCountBaselines();
    // This failure takes precedence over whatever status the base class returned.
    if (!m_bSharedDataMade)
        return -1;
    return nStatus;
}

bool ZIDICollectHandlerTrekpad::IsSensorSupportedByCollectHandler(ZIDISensor* pSensor)
{
    return pSensor != nullptr && pSensor->m_nChannelIndex < 8;
}

void ZIDICollectHandlerTrekpad::MakeSharedData()
{
    // The lock object lives to the end of the function, so the list is cleared and refilled under
    // one lock.
    StLockSharedData lock(this, kSharedDataTimeoutMs);
    if (!lock.IsLocked())
    {
        GUtils::Trace(L"Can't lock the shared data of " + m_pSource->GetDescription(false), __FILE__, __func__,
                      __LINE__);
        return;
    }
    std::vector<SSharedData>& vShared = SharedData();
    vShared.clear();
    ZIDIBrain* pManager = DevUZABrain(false);
    const std::vector<ZIDISensor*> vSensors = pManager != nullptr
                                                  ? pManager->GetSensorPtrVector(kSensorTypeInput, m_pSource->GetID())
                                                  : std::vector<ZIDISensor*>();
    if (!vSensors.empty())
    {
        GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr();
        if (GUtils::AssertPreamble(pLatest != nullptr, __FILE__, __func__, __LINE__, L"No latest data set"))
        {
            const uint64_t nWavelength = pLatest->GetWavelengthColumnID();
            SSharedData block;
            // The first block is the base column: the wavelength column when the data set has one
            // (a nonzero ID), otherwise the time column.
            block.m_nColumnID = nWavelength != 0 ? nWavelength : pLatest->GetTimeColumnID();
            block.m_nChannelIndex = 0;
            vShared.push_back(block);
        }
        for (const ZIDISensor* pSensor : vSensors)
        {
            // The microphone belongs to the audio handler, so it gets no block here.
            if (pSensor->m_SensorRecord.ProbeType == kProbeTypeInternalMic)
                continue;
            const bool bHasColumn =
                !pSensor->m_vColumnMatches.empty() && pSensor->m_vColumnMatches.front().m_nColumnID != 0;
            GUtils::AssertPreamble(bHasColumn, __FILE__, __func__, __LINE__, L"Sensor without a column");
            SSharedData block;
            // A sensor without a column still gets a block, with column ID 0, so the blocks keep
            // one place for each remaining sensor.
            block.m_nColumnID = bHasColumn ? pSensor->m_vColumnMatches.front().m_nColumnID : 0;
            block.m_nChannelIndex = static_cast<int64_t>(pSensor->m_nChannelIndex);
            vShared.push_back(block);
        }
    }
    // Reached with no sensors too: an empty list counts as made, and only a failed lock leaves the
    // flag false.
    m_bSharedDataMade = true;
}

cppstring ZIDICollectHandlerTrekpad::CheckDigitalTimeBasedConfig(GCollectionRecord* /*pRecord*/)
{
    return cppstring();
}

void ZIDICollectHandlerTrekpad::SetupSensorCollectionVectors()
{
    // Emptied before the early return, so without a manager no pointers from an earlier setup
    // remain.
    m_vAnalogAndMDSensors.clear();
    m_vDigitalSensors.clear();
    m_vInputSensors.clear();
    ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr || m_pSource == nullptr)
        return;
    const uint64_t nSourceID = m_pSource->GetID();
    for (ZIDISensor* pSensor : pManager->GetSensorPtrVector(kSensorTypeAnalogInputMDAndCounters, nSourceID))
        if (pSensor->m_nChannelIndex <= 7)
            m_vAnalogAndMDSensors.push_back(pSensor);
    m_vDigitalSensors = pManager->GetSensorPtrVector(kSensorTypeDigitalInputNotMDNorCounters, nSourceID);
    for (ZIDISensor* pSensor : pManager->GetSensorPtrVector(kSensorTypeInput, nSourceID))
        if (pSensor->m_nChannelIndex <= 7)
            m_vInputSensors.push_back(pSensor);
}

uint64_t ZIDICollectHandlerTrekpad::GetNumberOfInputSensorsForHandler()
{
    ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr || m_pSource == nullptr)
        return 0;
    const uint64_t nSourceID = m_pSource->GetID();
    const size_t nAll = pManager->GetSensorPtrVector(kSensorTypeInput, nSourceID).size();
    const size_t nAudio = pManager->GetSensorPtrVector(cppstring(ZIDICommon::k_sTrekpadAudioIDName), nSourceID).size();
    // The counts are unsigned, so a plain subtraction would wrap to a huge number if the audio
    // count were the larger.
    return nAll >= nAudio ? nAll - nAudio : 0;
}

bool ZIDICollectHandlerTrekpad::StopAndClear()
{
    return TrekpadSource()->StopAndClear();
}

bool ZIDICollectHandlerTrekpad::AddTimeIfNeededToAnalogMatrix(std::vector<std::vector<double>>& vMatrix)
{
    // On false the matrix is unchanged, and the analog rows go on without a time row.
    if (m_vDigitalSensors.empty() || vMatrix.empty())
        return false;
    const size_t n = vMatrix.front().size();
    std::vector<double> vTimes(n);
    // With a running time of 2.0 s, a step of 0.01 s and 100 points, the times are 2.00 to 2.99,
    // and the running time moves on to 3.00 for the next call. The length comes from the first
    // row, so all rows must be equally long.
    for (size_t k = 0; k < n; ++k)
        vTimes[k] = m_fRunningAnalogTime + static_cast<double>(k) * m_fActualDeltaT;
    m_fRunningAnalogTime += static_cast<double>(n) * m_fActualDeltaT;
    vMatrix.insert(vMatrix.begin(), std::move(vTimes));
    for (size_t i = 0; i < m_vDigitalSensors.size(); ++i)
        vMatrix.emplace_back(n, kNaN);
    return true;
}

int64_t ZIDICollectHandlerTrekpad::DoRetrieveDigitalData()
{
    ZIDITrekpadBaseSource* pSource = TrekpadSource();
    std::vector<std::vector<double>> vMatrix(1 + m_vInputSensors.size());
    bool bAppended = false;
    for (size_t d = 0; d < m_vDigitalSensors.size(); ++d)
    {
        const ZIDISensor* pSensor = m_vDigitalSensors[d];
        const auto nChannel = static_cast<int>(pSensor->m_nChannelIndex);
        // Row 0 is time and the analog rows follow. With 2 analog and 2 digital sensors, the
        // second digital one (d = 1) has row 4, the last of 5. This holds while the input list
        // covers both groups.
        const size_t nRow = 1 + m_vAnalogAndMDSensors.size() + d;
        const int64_t nAvailable = pSource->MeasurementsAvailable(nChannel);
        // Covers a channel with no events as well as a negative, failed count; the other channels
        // are still read.
        if (nAvailable <= 0)
            continue;
        const double fTick = pSource->GetMeasurementTickInSeconds(nChannel);
        std::vector<int> vValues(static_cast<size_t>(nAvailable));
        std::vector<long long> vStamps(static_cast<size_t>(nAvailable));
        long nRead = 0;
        if (pSource->ReadMeasurements(nChannel, vValues.data(), vStamps.data(), static_cast<long>(nAvailable),
                                      &nRead) != 0 ||
            nRead != nAvailable)
        {
            GUtils::Trace(L"Can't get measurements: " + pSource->GetDescription(false), __FILE__, __func__, __LINE__);
            // Leaves the whole retrieval, so events already gathered from earlier channels in this
            // call are not processed.
            return -1;
        }
        for (long i = 0; i < nRead; ++i)
        {
            // An event whose stamp is not positive is dropped.
            if (vStamps[static_cast<size_t>(i)] <= 0)
                continue;
            // Each event adds one column: its time, its value in its own sensor's row and NaN
            // elsewhere. A stamp of 5000 with a tick of 0.001 s gives 5.0 s. Columns are grouped
            // by sensor, not sorted by time across sensors.
            for (size_t r = 0; r < vMatrix.size(); ++r)
                vMatrix[r].push_back(r == 0     ? static_cast<double>(vStamps[static_cast<size_t>(i)]) * fTick
                                     : r == nRow ? static_cast<double>(vValues[static_cast<size_t>(i)])
                                                 : kNaN);
            bAppended = true;
        }
    }
    if (bAppended)
        DoProcessMultiplePoints(vMatrix, true, false);
    return 0;
}

void ZIDICollectHandlerTrekpad::SendStartWithoutWaiting()
{
    ZIDITrekpadBaseSource* pSource = TrekpadSource();
    // A failed send is only traced; the caller gets no status from it.
    if (pSource->SendCmd(ZIDITrekpadBaseSource::kCmdStartMeasurements, nullptr, 0, nullptr) != 0)
        GUtils::Trace(L"Can't send start command on " + pSource->GetDescription(false), __FILE__, __func__, __LINE__);
}

void ZIDICollectHandlerTrekpad::AwaitStartResponseAndRun()
{
    ZIDITrekpadBaseSource* pSource = TrekpadSource();
    long nBytes = 0;
    unsigned char nCmd = 0;
    bool bError = false;
    unsigned int nSignature = 0;
    // No response buffer is passed, as only the arrival of the answer matters. It is taken before
    // the worker starts.
    if (pSource->GetNextResponse(nullptr, &nBytes, &nCmd, &bError, &nSignature, kStartResponseTimeoutMs, nullptr) != 0)
        GUtils::Trace(L"Can't Get Response on " + pSource->GetDescription(false), __FILE__, __func__, __LINE__);
    StartRetrievalThread(false);
}

double ZIDICollectHandlerTrekpad::AveragedPoint(ZIDITrekpadBaseSource* pSource, ZIDISensor* pSensor, int64_t nSum,
                                                int64_t nCount)
{
    // Integer division drops the fraction before the conversion to volts: a sum of 10 over 4 gives
    // 2. A count of 0 avoids the division and uses the sum itself.
    const int64_t nMean = nCount > 0 ? nSum / nCount : nSum;
    // The calibration is applied to volts, so the conversion from the raw mean has to come first.
    return pSensor->CalibrateData(pSource->ConvertToVoltage(static_cast<int>(pSensor->m_nChannelIndex),
                                                            static_cast<int>(nMean), pSensor->m_SensorRecord.ProbeType,
                                                            true));
}
