#include "Handheld/ZIDICollectHandlerTrekpadRT.h"

#include "Base/GUtils.h"
#include "Handheld/ZIDITrekpadBaseSource.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDISensor.h"

#include <memory>
#include <vector>

namespace
{
constexpr long kStartResponseTimeoutMs = 1000;
} // namespace

ZIDICollectHandlerTrekpadRT::ZIDICollectHandlerTrekpadRT(ZIDITrekpadBaseSource* pSource)
    : ZIDICollectHandlerTrekpad(pSource)
{
}

int64_t ZIDICollectHandlerTrekpadRT::PrepareForStart()
{
    const int64_t nBase = ZIDICollectHandlerTrekpad::PrepareForStart();
    if (nBase == -1)
        return -1;
    ZIDITrekpadBaseSource* pSource = TrekpadSource();
    if (!pSource->StopAndClear())
        return -1;
    m_nOversampleFactor = std::max<uint64_t>(pSource->GetOversampleFactor(), 1);
    pSource->SetupSensorsBeforeCollection();
    const int64_t nStatus = pSource->SetMeasurementPeriodWithOversample(m_fActualDeltaT, m_nOversampleFactor, 0.02,
                                                                        0.04, false);
    if (nStatus == 0 && !pSource->SetCollectionMask(true))
        return -1;
    m_bFirstMeasurement = pSource->IsPauseAfterKeep();
    return nStatus;
}

void ZIDICollectHandlerTrekpadRT::SynchronizedStart()
{
    ZIDITrekpadBaseSource* pSource = TrekpadSource();
    if (pSource->SendCmd(ZIDITrekpadBaseSource::kCmdStartMeasurements, nullptr, 0, nullptr) != 0)
        GUtils::Trace(L"Can't send start command on " + pSource->GetDescription(false), __FILE__, __func__, __LINE__);
}

void ZIDICollectHandlerTrekpadRT::SynchronizedStartCleanup()
{
    ZIDITrekpadBaseSource* pSource = TrekpadSource();
    long nBytes = 0;
    unsigned char nCmd = 0;
    bool bError = false;
    unsigned int nSignature = 0;
    if (pSource->GetNextResponse(nullptr, &nBytes, &nCmd, &bError, &nSignature, kStartResponseTimeoutMs, nullptr) != 0)
        GUtils::Trace(L"Can't Get Response on " + pSource->GetDescription(false), __FILE__, __func__, __LINE__);
    StartRetrievalThread(false);
}

int64_t ZIDICollectHandlerTrekpadRT::TakeCareOfFirstMeasurement(int64_t nCount)
{
    if (nCount < 1 || !m_bFirstMeasurement)
        return nCount;
    ZIDITrekpadBaseSource* pSource = TrekpadSource();
    for (const ZIDISensor* pSensor : m_vAnalogAndMDSensors)
    {
        int nValue = 0;
        long nRead = 0;
        if (pSource->ReadMeasurements(static_cast<int>(pSensor->m_nChannelIndex), &nValue, nullptr, 1, &nRead) != 0)
        {
            GUtils::Trace(L"Can't get measurements: " + pSource->GetDescription(false), __FILE__, __func__, __LINE__);
            break;
        }
    }
    m_bFirstMeasurement = false;
    return nCount - 1;
}

int64_t ZIDICollectHandlerTrekpadRT::DoRetrieveData()
{
    ZIDITrekpadBaseSource* pSource = TrekpadSource();
    if (pSource->CorruptIncommingData(true))
    {
        GMessenger::PostAsyncMessage(kStdObjectTypeMBLBrain, GMsg::kStopCollection, __FILE__, __func__, __LINE__);
        HandleDeferredCommands();
        return -1;
    }
    int64_t n = -1;
    for (const ZIDISensor* pSensor : m_vAnalogAndMDSensors)
    {
        const int64_t nAvailable = pSource->MeasurementsAvailable(static_cast<int>(pSensor->m_nChannelIndex));
        if (n < 0 || nAvailable < n)
            n = nAvailable;
        if (n <= 0)
            break;
    }
    // A unit that cannot count is being removed: the worker ends rather than ask it again.
    if (pSource->m_bTroubleCommunicating.load())
    {
        HandleDeferredCommands();
        return -1;
    }
    n = TakeCareOfFirstMeasurement(n);
    const auto nMDFactor = static_cast<int64_t>(std::max<uint64_t>(pSource->GetMDFactor(), 1));
    if (n > 0)
        n -= n % nMDFactor;
    const auto nFactor = static_cast<int64_t>(m_nOversampleFactor);
    if (n > 0)
        n -= n % nFactor;
    if (n > 0 && !m_vAnalogAndMDSensors.empty())
    {
        const size_t nPoints = static_cast<size_t>(n / nFactor);
        const size_t nSensors = m_vAnalogAndMDSensors.size();
        std::vector<std::unique_ptr<int[]>> vRaw;
        for (ZIDISensor* pSensor : m_vAnalogAndMDSensors)
        {
            vRaw.emplace_back(new int[static_cast<size_t>(n)]);
            long nRead = 0;
            if (pSource->ReadMeasurements(static_cast<int>(pSensor->m_nChannelIndex), vRaw.back().get(), nullptr,
                                          static_cast<long>(n), &nRead) != 0 ||
                nRead != n)
            {
                GUtils::Trace(L"Can't get measurements: " + pSource->GetDescription(false), __FILE__, __func__,
                              __LINE__);
                HandleDeferredCommands();
                return -1;
            }
        }
        auto Point = [&](size_t nSensor, size_t nPoint)
        {
            // 64 bits: a thousand raw values may overflow a 32-bit sum.
            int64_t nSum = 0;
            const int* pGroup = vRaw[nSensor].get() + nPoint * static_cast<size_t>(nFactor);
            for (int64_t k = 0; k < nFactor; ++k)
                nSum += pGroup[k];
            return AveragedPoint(pSource, m_vAnalogAndMDSensors[nSensor], nSum, nFactor);
        };
        if (m_vDigitalSensors.empty())
        {
            // Without digital rows the points go straight into rows of the pipeline's own layout.
            std::vector<double> vFlat;
            vFlat.reserve(nPoints * nSensors);
            for (size_t p = 0; p < nPoints; ++p)
                for (size_t s = 0; s < nSensors; ++s)
                    vFlat.push_back(Point(s, p));
            DoProcessMultiplePoints(vFlat, false, false);
        }
        else
        {
            std::vector<std::vector<double>> vMatrix(nSensors, std::vector<double>(nPoints));
            for (size_t s = 0; s < nSensors; ++s)
                for (size_t p = 0; p < nPoints; ++p)
                    vMatrix[s][p] = Point(s, p);
            const bool bHasTimes = AddTimeIfNeededToAnalogMatrix(vMatrix);
            DoProcessMultiplePoints(vMatrix, bHasTimes, false);
        }
    }
    const int64_t nResult = m_vDigitalSensors.empty() ? 0 : DoRetrieveDigitalData();
    HandleDeferredCommands();
    return nResult;
}
