#include "Handheld/ZIDICollectHandlerTrekpadSlow.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Handheld/ZIDITrekpadBaseSource.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr uint64_t kPollMs = 10;
constexpr double kMinimumWaitMs = 500.0;

double Tunable(const wchar_t* pKey, double fDefault)
{
    return QBXResourceStrings::GetRealFromStringsFile(pKey, fDefault);
}
} // namespace

ZIDICollectHandlerTrekpadSlow::ZIDICollectHandlerTrekpadSlow(ZIDITrekpadBaseSource* pSource)
    : ZIDICollectHandlerTrekpad(pSource)
{
    m_nStartTimeStamp = 0;
}

int64_t ZIDICollectHandlerTrekpadSlow::PrepareForStart()
{
    const int64_t nBase = ZIDICollectHandlerTrekpad::PrepareForStart();
    if (nBase == -1)
        return -1;
    ZIDITrekpadBaseSource* pSource = TrekpadSource();
    ZIDIBrain* pManager = DevUZABrain(false);
    const uint64_t nSourceID = pSource->GetID();
    const cppstring sCO2 = QBXResourceStrings::StringValueForKey(L"IDSX_SENSORMAP_FAMILY_CO2");
    double fPoints = 0.0;
    if (pManager != nullptr && !pManager->GetSensorFamilyPtrVector(sCO2, nSourceID).empty())
    {
        m_fOversamplePeriod = Tunable(L"IDSX_TREKPAD_OVERSAMPLE_PERIOD_CO2", 0.01);
        fPoints = Tunable(L"IDSX_TREKPAD_OVERSAMPLE_NUM_POINTS_CO2", 200);
    }
    else if (pManager != nullptr &&
             !pManager->GetSensorPtrVector(cppstring(ZIDICommon::k_sMotionDetectorIDName), nSourceID).empty())
    {
        m_fOversamplePeriod = Tunable(L"IDSX_TREKPAD_OVERSAMPLE_PERIOD_MD", 0.02);
        fPoints = Tunable(L"IDSX_TREKPAD_OVERSAMPLE_NUM_POINTS_MD", 10);
    }
    else
    {
        m_fOversamplePeriod = Tunable(L"IDSX_TREKPAD_OVERSAMPLE_PERIOD", 0.001);
        fPoints = Tunable(L"IDSX_TREKPAD_OVERSAMPLE_NUM_POINTS", 50);
    }
    m_nPointsPerReading = fPoints > 0.0 ? static_cast<uint64_t>(fPoints) : 0;
    m_bStarted = false;
    m_nSampleCounter = 0;
    int64_t nStatus = -1;
    if (pSource->StopAndClear())
    {
        pSource->SetupSensorsBeforeCollection();
        nStatus = pSource->SetMeasurementPeriodWithOversample(m_fOversamplePeriod, 1, 0.02, 0.04, false);
    }
    StartRetrievalThread(false);
    return nStatus;
}

int64_t ZIDICollectHandlerTrekpadSlow::DoRetrieveData()
{
    ZIDITrekpadBaseSource* pSource = TrekpadSource();
    const auto nNow = static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp());
    int64_t nResult = 0;
    bool bTake = true;
    if (!m_bStarted)
    {
        m_nStartTimeStamp = nNow;
        m_nSampleCounter = 0;
    }
    else
    {
        const double fElapsed = static_cast<double>(static_cast<uint32_t>(nNow - m_nStartTimeStamp)) / 1000.0;
        const double fDue = static_cast<double>(m_nSampleCounter) * m_fActualDeltaT -
                            static_cast<double>(m_nPointsPerReading / 2) * m_fOversamplePeriod;
        bTake = !(fElapsed < fDue);
    }
    if (bTake && pSource->StartMeasurements(true))
    {
        std::vector<std::vector<double>> vMatrix;
        const auto nPoints = static_cast<int64_t>(m_nPointsPerReading);
        const double fLimitMs =
            std::max(static_cast<double>(m_nPointsPerReading) * m_fOversamplePeriod * 2000.0, kMinimumWaitMs);
        for (ZIDISensor* pSensor : m_vAnalogAndMDSensors)
        {
            const auto nChannel = static_cast<int>(pSensor->m_nChannelIndex);
            int64_t nAvailable = pSource->MeasurementsAvailable(nChannel);
            for (double fWaited = 0.0; nAvailable >= 0 && nAvailable < nPoints && fWaited < fLimitMs;
                 fWaited += static_cast<double>(kPollMs))
            {
                if (WaitOrStop(kPollMs))
                    break;
                nAvailable = pSource->MeasurementsAvailable(nChannel);
            }
            if (nAvailable < nPoints)
            {
                GUtils::Trace(L"Couldn't get the requested number of points and we timed out.", __FILE__, __func__,
                              __LINE__);
                vMatrix.emplace_back(1, std::numeric_limits<double>::quiet_NaN());
                continue;
            }
            std::vector<int> vRaw(static_cast<size_t>(nPoints));
            long nRead = 0;
            if (pSource->ReadMeasurements(nChannel, vRaw.data(), nullptr, static_cast<long>(nPoints), &nRead) != 0 ||
                nRead != nPoints)
            {
                nResult = -1;
                break;
            }
            const bool bMD = pSensor->m_SensorRecord.IDName == ZIDICommon::k_sMotionDetectorIDName;
            // 64 bits: a thousand raw values may overflow a 32-bit sum.
            int64_t nSum = 0;
            int64_t nCount = 0;
            for (const int nValue : vRaw)
            {
                if (bMD && nValue == 0)
                    continue;
                nSum += nValue;
                ++nCount;
            }
            vMatrix.emplace_back(1, AveragedPoint(pSource, pSensor, nSum, nCount));
        }
        if (!pSource->StopAndClear())
            nResult = -1;
        if (nResult == -1)
        {
            ++m_nSampleCounter;
            m_bStarted = true;
            HandleDeferredCommands();
            return -1;
        }
        if (!vMatrix.empty())
        {
            const bool bHasTimes = AddTimeIfNeededToAnalogMatrix(vMatrix);
            DoProcessMultiplePoints(vMatrix, bHasTimes, false);
        }
        ++m_nSampleCounter;
        m_bStarted = true;
    }
    if (!m_vDigitalSensors.empty())
        nResult = DoRetrieveDigitalData();
    HandleDeferredCommands();
    // A unit in trouble is being removed: the worker ends rather than ask it again.
    return pSource->m_bTroubleCommunicating.load() ? -1 : nResult;
}
