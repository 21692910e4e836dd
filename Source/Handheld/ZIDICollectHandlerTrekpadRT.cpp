#include "Handheld/ZIDICollectHandlerTrekpadRT.h"

#include "Base/GUtils.h"
#include "Handheld/ZIDITrekpadBaseSource.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDISensor.h"

#include <vector>

namespace
{
// Raw values per read: a block that stays in the core's cache while its points are made.
constexpr size_t kReadBlockValues = 16384;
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
    SendStartWithoutWaiting();
}

void ZIDICollectHandlerTrekpadRT::SynchronizedStartCleanup()
{
    AwaitStartResponseAndRun();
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
        // Each channel is read a block at a time and its points made while the block is still in cache. A
        // block holds whole groups and whole motion-detector samples, so the values and points are those of
        // one read of the lot.
        const auto nGroup = static_cast<size_t>(nFactor * nMDFactor);
        const size_t nBlock = std::max<size_t>(kReadBlockValues / nGroup, 1) * nGroup;
        const auto nValues = static_cast<size_t>(n);
        if (m_vRawBlock.size() < std::min(nBlock, nValues))
            m_vRawBlock.resize(std::min(nBlock, nValues));
        // The sensor's points in order, each nStride places after the one before.
        auto ReadPoints = [&](ZIDISensor* pSensor, double* pOut, size_t nStride)
        {
            for (size_t nDone = 0; nDone < nValues;)
            {
                const size_t nWanted = std::min(nBlock, nValues - nDone);
                long nRead = 0;
                if (pSource->ReadMeasurements(static_cast<int>(pSensor->m_nChannelIndex), m_vRawBlock.data(),
                                              nullptr, static_cast<long>(nWanted), &nRead) != 0 ||
                    nRead != static_cast<long>(nWanted))
                    return false;
                const int* pGroup = m_vRawBlock.data();
                const size_t nBlockPoints = nWanted / static_cast<size_t>(nFactor);
                for (size_t p = 0; p < nBlockPoints; ++p, pGroup += nFactor, pOut += nStride)
                {
                    // 64 bits: a thousand raw values may overflow a 32-bit sum.
                    int64_t nSum = 0;
                    for (int64_t k = 0; k < nFactor; ++k)
                        nSum += pGroup[k];
                    *pOut = AveragedPoint(pSource, pSensor, nSum, nFactor);
                }
                nDone += nWanted;
            }
            return true;
        };
        auto ReadFailed = [&]
        {
            GUtils::Trace(L"Can't get measurements: " + pSource->GetDescription(false), __FILE__, __func__,
                          __LINE__);
            HandleDeferredCommands();
            return int64_t{-1};
        };
        if (m_vDigitalSensors.empty())
        {
            // Without digital rows the points go straight into rows of the pipeline's own layout, kept from
            // pass to pass since a pass brings about as much as the last one did.
            m_vRows.resize(nPoints * nSensors);
            for (size_t s = 0; s < nSensors; ++s)
                if (!ReadPoints(m_vAnalogAndMDSensors[s], m_vRows.data() + s, nSensors))
                    return ReadFailed();
            DoProcessMultiplePoints(m_vRows, false, false);
        }
        else
        {
            std::vector<std::vector<double>> vMatrix(nSensors, std::vector<double>(nPoints));
            for (size_t s = 0; s < nSensors; ++s)
                if (!ReadPoints(m_vAnalogAndMDSensors[s], vMatrix[s].data(), 1))
                    return ReadFailed();
            const bool bHasTimes = AddTimeIfNeededToAnalogMatrix(vMatrix);
            DoProcessMultiplePoints(vMatrix, bHasTimes, false);
        }
    }
    const int64_t nResult = m_vDigitalSensors.empty() ? 0 : DoRetrieveDigitalData();
    HandleDeferredCommands();
    return nResult;
}
