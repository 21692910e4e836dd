#include "Handheld/ZIDICollectHandlerTrekpadDigitalEvents.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Handheld/ZIDITrekpadBaseSource.h"
#include "Objects/GStdObject.h"
#include "Sensors/ZIDISensor.h"

#include <cmath>
#include <limits>

namespace
{
// How often the unit looks at a drop counter.
constexpr double kDefaultDropCounterPeriod = 0.02;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
} // namespace

ZIDICollectHandlerTrekpadDigitalEvents::ZIDICollectHandlerTrekpadDigitalEvents(ZIDITrekpadBaseSource* pSource)
    : ZIDICollectHandlerTrekpad(pSource)
{
}

ZIDICollectHandlerTrekpadDigitalEvents::~ZIDICollectHandlerTrekpadDigitalEvents()
{
    m_mLatestAnalogValues.clear();
}

int64_t ZIDICollectHandlerTrekpadDigitalEvents::PrepareForStart()
{
    if (ZIDICollectHandlerTrekpad::PrepareForStart() == -1)
        return -1;
    ZIDITrekpadBaseSource* pSource = TrekpadSource();
    if (!pSource->StopAndClear())
        return -1;
    m_mLatestAnalogValues.clear();
    m_fEventTimeOffset = -1.0;
    m_bFirstEvent = true;
    m_nDropsBefore = 0;
    m_nDropsCounted = 0;
    for (ZIDISensor* pSensor : m_vDigitalSensors)
    {
        if (!pSensor->IsDropCounter())
            continue;
        const std::vector<uint64_t> vColumns = pSensor->GetSensorColumnIDs();
        const auto* pColumn =
            vColumns.empty() ? nullptr : dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(vColumns.front()));
        GUtils::AssertPreamble(pColumn != nullptr, __FILE__, __func__, __LINE__, L"The drop counter has no column");
        m_nDropsBefore = pColumn != nullptr ? pColumn->GetNumValidCells() : 0;
    }
    pSource->SetupSensorsBeforeCollection();
    const double fPeriod =
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_TREKPAD_DROP_COUNTER_DELTA", kDefaultDropCounterPeriod);
    const int64_t nStatus = pSource->SetMeasurementPeriodWithOversample(fPeriod, 1, 0.02, 0.04, false);
    // Events have no fixed interval.
    m_fActualDeltaT = 0.0;
    if (nStatus != 0)
        return nStatus;
    return pSource->SetCollectionMask(true) ? 0 : -1;
}

void ZIDICollectHandlerTrekpadDigitalEvents::SetupSensorCollectionVectors()
{
    ZIDICollectHandlerTrekpad::SetupSensorCollectionVectors();
    std::vector<ZIDISensor*> vAnalog;
    for (ZIDISensor* pSensor : m_vAnalogAndMDSensors)
    {
        if (pSensor->IsDropCounter())
            m_vDigitalSensors.push_back(pSensor);
        else
            vAnalog.push_back(pSensor);
    }
    m_vAnalogAndMDSensors = std::move(vAnalog);
}

void ZIDICollectHandlerTrekpadDigitalEvents::SynchronizedStart()
{
    SendStartWithoutWaiting();
}

void ZIDICollectHandlerTrekpadDigitalEvents::SynchronizedStartCleanup()
{
    AwaitStartResponseAndRun();
}

int64_t ZIDICollectHandlerTrekpadDigitalEvents::ReadLatestAnalogValues()
{
    ZIDITrekpadBaseSource* pSource = TrekpadSource();
    for (ZIDISensor* pSensor : m_vAnalogAndMDSensors)
    {
        const auto nChannel = static_cast<int>(pSensor->m_nChannelIndex);
        const int64_t nAvailable = pSource->MeasurementsAvailable(nChannel);
        if (nAvailable <= 0)
            continue;
        std::vector<int> vValues(static_cast<size_t>(nAvailable));
        long nRead = 0;
        if (pSource->ReadMeasurements(nChannel, vValues.data(), nullptr, static_cast<long>(nAvailable), &nRead) != 0 ||
            nRead != nAvailable)
        {
            GUtils::Trace(L"Can't get measurements: " + pSource->GetDescription(false), __FILE__, __func__, __LINE__);
            return -1;
        }
        // Only the latest reading counts.
        m_mLatestAnalogValues[pSensor->m_nChannelIndex] = pSensor->CalibrateData(
            pSource->ConvertToVoltage(nChannel, vValues.back(), pSensor->m_SensorRecord.ProbeType, true));
    }
    return 0;
}

bool ZIDICollectHandlerTrekpadDigitalEvents::ReadEvents(ZIDISensor* pEventSensor, std::vector<int>* pValues,
                                                        std::vector<long long>* pStamps)
{
    ZIDITrekpadBaseSource* pSource = TrekpadSource();
    const auto nChannel = static_cast<int>(pEventSensor->m_nChannelIndex);
    const int64_t nAvailable = pSource->MeasurementsAvailable(nChannel);
    pValues->clear();
    pStamps->clear();
    if (nAvailable <= 0)
        return true;
    pValues->resize(static_cast<size_t>(nAvailable));
    pStamps->resize(static_cast<size_t>(nAvailable));
    long nRead = 0;
    if (pSource->ReadMeasurements(nChannel, pValues->data(), pStamps->data(), static_cast<long>(nAvailable), &nRead) !=
            0 ||
        nRead != nAvailable)
    {
        GUtils::Trace(L"Can't get measurements: " + pSource->GetDescription(false), __FILE__, __func__, __LINE__);
        return false;
    }
    return true;
}

double ZIDICollectHandlerTrekpadDigitalEvents::EventValue(ZIDISensor* pEventSensor, int nRaw, long long nStamp,
                                                          double* pTime)
{
    if (pEventSensor->IsDropCounter())
    {
        ++m_nDropsCounted;
        return pEventSensor->CalibrateData(static_cast<double>(m_nDropsBefore + m_nDropsCounted));
    }
    if (pEventSensor->IsPhotogate())
    {
        const double fTime =
            static_cast<double>(nStamp) *
            TrekpadSource()->GetMeasurementTickInSeconds(static_cast<int>(pEventSensor->m_nChannelIndex));
        if (m_bFirstEvent)
        {
            // A collection that continues an earlier one goes on from its last point; a fresh one starts at 0.
            m_fEventTimeOffset = m_fRunningTime != 0.0 ? -m_fRunningTime : fTime - m_fActualDeltaT;
            m_bFirstEvent = false;
        }
        *pTime = fTime - m_fEventTimeOffset;
        return static_cast<double>(nRaw);
    }
    return kNaN;
}

int64_t ZIDICollectHandlerTrekpadDigitalEvents::DoRetrieveData()
{
    int64_t nResult = ReadLatestAnalogValues();
    std::vector<double> vPoints;
    bool bTimes = false;
    std::vector<int> vValues;
    std::vector<long long> vStamps;
    for (size_t d = 0; nResult == 0 && d < m_vDigitalSensors.size(); ++d)
    {
        ZIDISensor* pEventSensor = m_vDigitalSensors[d];
        if (!ReadEvents(pEventSensor, &vValues, &vStamps))
        {
            nResult = -1;
            break;
        }
        for (size_t i = 0; i < vValues.size(); ++i)
        {
            if (vStamps[i] <= 0 || (pEventSensor->IsDropCounter() && vValues[i] != 1))
                continue;
            // Only a gate or a drop gives an event a meaning: another sensor's events make no points.
            if (!pEventSensor->IsDropCounter() && !pEventSensor->IsPhotogate())
            {
                GUtils::Trace(L"Dig Events with a dig sensor that's not a potogate or Drop Counter", __FILE__,
                              __func__, __LINE__);
                continue;
            }
            double fTime = kNaN;
            const double fEvent = EventValue(pEventSensor, vValues[i], vStamps[i], &fTime);
            std::vector<double> vPoint;
            for (ZIDISensor* pSensor : m_vInputSensors)
            {
                if (pSensor->IsDigitalNonMDInput())
                {
                    vPoint.push_back(fEvent);
                    continue;
                }
                const auto it = m_mLatestAnalogValues.find(pSensor->m_nChannelIndex);
                vPoint.push_back(it != m_mLatestAnalogValues.end() ? it->second : 0.0);
            }
            if (!std::isnan(fTime))
            {
                vPoint.insert(vPoint.begin(), fTime);
                bTimes = true;
            }
            vPoints.insert(vPoints.end(), vPoint.begin(), vPoint.end());
        }
    }
    if (nResult == 0 && !vPoints.empty())
        DoProcessMultiplePoints(vPoints, bTimes, false);
    HandleDeferredCommands();
    return nResult;
}
