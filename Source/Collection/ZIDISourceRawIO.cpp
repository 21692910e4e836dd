// Raw byte I/O over the source's device for its families, and what the source says of runs its device
// keeps on its own.
#include "Acquisition/SRemoteColumnInfo.h"
#include "Acquisition/ZIDIBrain.h"
#include "Base/GUtils.h"
#include "Collection/GDeviceIO.h"
#include "Collection/GTriggerRecord.h"
#include "Collection/StDeviceReadTimeout.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/SUnitConversion.h"
#include "Formula/GCalcColumnSource.h"
#include "Sensors/ZIDIDataCalibration.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"

#include <algorithm>

// Shared gate for both raw readers. A null buffer or count is a caller's error, asserted under the
// name in pFunction so the report points at the reader and not here; the count is then left alone.
// With no open device the count is set to 0, so a caller that goes by the count sees no bytes
// beside the reader's -1.
bool ZIDISource::IsReadPossible(void* pBuffer, unsigned long* pCount, const char* pFunction)
{
    if (!GUtils::AssertPreamble(pBuffer != nullptr && pCount != nullptr, __FILE__, pFunction, __LINE__,
                                L"No buffer"))
        return false;
    if (m_pDevice != nullptr && m_pDevice->IsOpen())
        return true;
    *pCount = 0;
    return false;
}

// Hands back what the device's Write returns. The count is only an input: what Write leaves in the
// local copy is not passed on to the caller.
int64_t ZIDISource::RUDRawBytesToInterface(void* pBuffer, unsigned long* pCount)
{
    // Nothing can be sent without an open device: a command must not seem taken. That is no time-out,
    // so it is neither traced as one nor reported as trouble.
    if (m_pDevice == nullptr || !m_pDevice->IsOpen() || pCount == nullptr)
        return -1;
    uint64_t nCount = *pCount;
    const int64_t nResult = m_pDevice->Write(pBuffer, &nCount);
    // Only -1 is taken as a time-out; any other result goes straight back and raises no trouble.
    if (nResult != -1)
        return nResult;
    GUtils::Trace(L"============================ Write timeout? ==========================", __FILE__,
                  __func__, __LINE__);
    if (GUtils::IsLogOpen())
        GUtils::WriteToLog(L"Write timeout?", __FILE__, __func__, __LINE__);
    HandleTroubleCommunicating();
    return -1;
}

// Sends exactly the characters of the string through the raw writer, with no terminator added, so
// the command must already hold any line ending the device expects.
int64_t ZIDISource::RUDCommandToInterface(const std::string& sCommand, int32_t nDelayMs)
{
    // The raw writer takes a non-const buffer, so it gets a copy and the caller's string can't
    // change.
    std::string sBytes = sCommand;
    unsigned long nCount = static_cast<unsigned long>(sBytes.size());
    const int64_t nResult = RUDRawBytesToInterface(sBytes.data(), &nCount);
    // A failed write skips the delay, since no command went out that the device would need time
    // for.
    if (nResult < 0)
        return nResult;
    // The sign is tested before the cast, as a negative delay turned unsigned would become an
    // enormous sleep.
    if (nDelayMs > 0)
        GUtils::OSSleep(static_cast<uint64_t>(nDelayMs));
    return nResult;
}

// On entry the count says how many bytes are wanted, on return how many came. A short read is no
// error here, so callers must compare the two.
int64_t ZIDISource::RUDRawBytesFromInterface(void* pBuffer, unsigned long* pCount, unsigned long nMax,
                                             long nTimeoutMs)
{
    if (!IsReadPossible(pBuffer, pCount, __func__))
        return -1;
    // The smaller limit wins: a count of 64 with nMax 20 asks the device for 20 bytes.
    const unsigned long nWanted = std::min(*pCount, nMax);
    uint64_t nCount = nWanted;
    int64_t nResult = 0;
    {
        // The time-out is the device's for the call; the read's own cap is the count wanted.
        StDeviceReadTimeout timeout(m_pDevice, static_cast<uint64_t>(std::max<long>(nTimeoutMs, 0)));
        // The time-out object lives only for this block, so it is gone before any trouble is
        // handled below.
        nResult = m_pDevice->Read(pBuffer, &nCount, nWanted);
    }
    *pCount = static_cast<unsigned long>(nCount);
    // Asking for 0 bytes and getting none is not trouble; only a real request that comes back
    // empty is. The device's own result is still returned either way.
    if (nWanted > 0 && nCount == 0)
    {
        if (GUtils::IsLogOpen())
            GUtils::WriteToLog(L"Read Zero bytes.", __FILE__, __func__, __LINE__);
        HandleTroubleCommunicating();
    }
    return nResult;
}

// No open device reads as nothing waiting rather than as an error, so a polling caller needs no
// special case.
int64_t ZIDISource::RUDRawBytesAvailable()
{
    if (m_pDevice == nullptr || !m_pDevice->IsOpen())
        return 0;
    return m_pDevice->BytesAvailable();
}

// Reads one byte at a time so that nothing after the delimiter is taken from the device. The
// delimiter is stored and counted: "OK;" read up to ';' gives a count of 3. The count passed in is
// ignored; nMax alone bounds the buffer, and no terminating zero is written.
int64_t ZIDISource::RUDRawBytesToDelimeterFromInterface(void* pBuffer, unsigned char nDelimiter,
                                                        unsigned long* pCount, unsigned long nMax,
                                                        long nTimeoutMs)
{
    if (!IsReadPossible(pBuffer, pCount, __func__))
        return -1;
    auto* pBytes = static_cast<unsigned char*>(pBuffer);
    unsigned long nStored = 0;
    int64_t nResult = 0;
    {
        // A negative time-out becomes 0 before the unsigned cast, which would otherwise make it a
        // huge wait.
        StDeviceReadTimeout timeout(m_pDevice, static_cast<uint64_t>(std::max<long>(nTimeoutMs, 0)));
        while (nStored < nMax)
        {
            uint64_t nOne = 1;
            nResult = m_pDevice->Read(pBytes + nStored, &nOne, m_pDevice->m_nReadTimeoutMs);
            // An empty read ends the loop but keeps what has already arrived.
            if (nOne == 0)
                break;
            if (pBytes[nStored++] == nDelimiter)
                break;
        }
    }
    *pCount = nStored;
    // Only a wholly empty read is trouble. A line cut short comes back with its partial count, so
    // a caller must check the last byte to know whether the delimiter was reached.
    if (nStored == 0)
    {
        if (GUtils::IsLogOpen())
            GUtils::WriteToLog(L"Read zero bytes...", __FILE__, __func__, __LINE__);
        HandleTroubleCommunicating();
    }
    return nResult;
}

// Asks the device only while the status is unknown; after that the stored answer is used.
bool ZIDISource::IsRemoteDataAvailable()
{
    if (m_PortRef.m_ePortType == kPortTypeNone)
        return false;
    if (!m_bRemoteDataStatusKnown)
    {
        CheckRemoteDataAvailable();
        // The check may leave the status unknown. That answers false for now without storing it,
        // so the next call checks again.
        if (!m_bRemoteDataStatusKnown)
            return false;
    }
    return m_bRemoteDataPresent;
}

// Works in two stages: first it lists the columns to report, then it fills one entry for each. The
// order is primary column, sensor columns by channel, then calculated columns.
std::vector<SRemoteColumnInfo> ZIDISource::GetRemoteColumnInformation()
{
    std::vector<SRemoteColumnInfo> vInfo;
    GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr();
    if (!GUtils::AssertPreamble(pLatest != nullptr, __FILE__, __func__, __LINE__, L"No latest data set"))
        return vInfo;
    ZIDIBrain* pManager = DevUZABrain(true);
    struct SListed
    {
        // The sensor stays null for the primary and calculated columns, which is how the second
        // stage tells them from measured ones.
        uint64_t m_nColumnID = 0;
        ZIDISensor* m_pSensor = nullptr;
    };
    std::vector<SListed> vListed{{pLatest->GetPrimaryColumnID(), nullptr}};
    for (uint64_t nChannel = GetFirstChannelIndex(); nChannel <= GetLastChannelIndex(); ++nChannel)
    {
        ZIDISensor* pSensor =
            pManager != nullptr ? pManager->GetSensorForChannelIndex(GetID(), nChannel) : nullptr;
        if (pSensor == nullptr || !pSensor->m_SensorRecord.UserRemoteSupported)
            continue;
        const std::vector<uint64_t> vColumns = pSensor->GetSensorColumnIDs();
        // Only the sensor's first column is listed to stand for it.
        vListed.push_back({vColumns.empty() ? 0 : vColumns.front(), pSensor});
    }
    const auto IsListed = [&vListed](uint64_t nID)
    {
        return std::any_of(vListed.begin(), vListed.end(),
                           [nID](const SListed& l) { return l.m_nColumnID == nID; });
    };
    // This has to follow the sensor loop, because a calculated column is judged by the inputs
    // listed so far.
    for (uint64_t nID : pLatest->GetColumnIDs(true))
    {
        const auto* pColumn = dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nID));
        if (!GUtils::AssertPreamble(pColumn != nullptr, __FILE__, __func__, __LINE__, L"No column") ||
            !pColumn->IsCalculatedColumn())
            continue;
        const auto* pCalc = dynamic_cast<const GCalcColumnSource*>(pColumn->GetDataSourcePtr());
        if (!GUtils::AssertPreamble(pCalc != nullptr, __FILE__, __func__, __LINE__,
                                    L"No calculated-column source"))
            continue;
        std::vector<uint64_t> vInputs;
        pCalc->GetDependentIDs(&vInputs, false);
        const bool bAllKnown =
            std::all_of(vInputs.begin(), vInputs.end(),
                        [&IsListed](uint64_t nInput)
                        {
                            const auto* pInput =
                                dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nInput));
                            GUtils::AssertPreamble(pInput != nullptr, __FILE__, "GetRemoteColumnInformation",
                                                   __LINE__, L"No input column");
                            // A calculated input is accepted on its kind alone, without asking
                            // whether it was itself listed. A column with no inputs passes too, as
                            // all_of is true for an empty range.
                            return IsListed(nInput) || (pInput != nullptr && pInput->IsCalculatedColumn());
                        });
        if (bAllKnown)
            vListed.push_back({nID, nullptr});
    }

    const GCollectionRecord* pRecord = pManager != nullptr ? pManager->GetCollectionRecord(true) : nullptr;
    for (const SListed& listed : vListed)
    {
        auto* pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(listed.m_nColumnID));
        if (!GUtils::AssertPreamble(pColumn != nullptr, __FILE__, __func__, __LINE__, L"No column"))
            continue;
        // The entry is added only once the column is found, so the result can be shorter than the
        // list and positions need not match.
        SRemoteColumnInfo& info = vInfo.emplace_back();
        info.m_sName = pColumn->GetName();
        info.m_sShortName = pColumn->GetShortName();
        info.m_sUnits = pColumn->GetUnits();
        if (ZIDISensor* pSensor = listed.m_pSensor)
        {
            SUnitConversion conversion;
            if (pSensor->GetCurrentConversion(&conversion))
                info.m_sFormula = conversion.m_sEquation;
            if (IsRemoteDataRaw())
            {
                info.m_nCalibrationKind = static_cast<int32_t>(pSensor->GetEquationType());
                const std::vector<double> vK = pSensor->GetCalibrationCoefficients();
                // Coefficients fill the targets in order and missing ones keep their defaults:
                // {1.5, 2.0} sets the offset to 1.5 and the slope to 2.0 and leaves m_fK2 alone.
                double* aTargets[] = {&info.m_fOffset, &info.m_fSlope, &info.m_fK2};
                for (std::size_t i = 0; i < vK.size() && i < 3; ++i)
                    *aTargets[i] = vK[i];
                if (ZIDIDataCalibration* pCalibration = pSensor->GetCalibration())
                    info.m_fK3 = pCalibration->GetZeroOffset();
            }
        }
        else if (pColumn->IsCalculatedColumn())
        {
            if (const auto* pCalc = dynamic_cast<const GCalcColumnSource*>(pColumn->GetDataSourcePtr()))
                info.m_sFormula = pCalc->GetEquation();
            info.m_bCalculated = true;
        }
        info.m_bDecimalPlaces = pColumn->m_bPrecisionIsDecimal;
        info.m_nPrecision = pColumn->m_nPrecision;
        info.m_bAutoDecimal = pColumn->m_bAutomaticDecimal;
        info.m_bForceScientific = pColumn->m_bForceScientific;
        info.m_nDisplayInterval = static_cast<uint64_t>(static_cast<int64_t>(pColumn->m_nDisplayPPInterval));
        info.m_bDisplayIntervalAuto = pColumn->m_bDisplayPPIntervalAuto;
        info.m_bTime = pColumn->m_sMatchTag == GColumn::k_sIdentifierTime;
        info.m_bBase = info.m_bTime || pColumn->m_sMatchTag == GColumn::k_sIdentifierRowIndex;
        info.m_bGraph = !info.m_bBase;
        // This comes from the collection record, so it is the same for every entry.
        info.m_bFlag = pRecord != nullptr && pRecord->m_bSampleAtTimeZero;
        if (const ZIDISensor* pSensor = listed.m_pSensor)
        {
            info.m_bZero = pSensor->m_SensorRecord.ZeroAtCollection;
            // Only a sensor that is zeroed at collection and is also the trigger takes the trigger
            // value as its zero offset.
            if (info.m_bZero && pSensor->m_bIsTrigger && pManager != nullptr)
            {
                info.m_bZeroAtTimeZero = true;
                if (const GTriggerRecord* pTrigger = pManager->GetTriggerPtr())
                    info.m_fZeroOffset = pTrigger->m_fTriggerValue;
            }
        }
    }
    return vInfo;
}

cppstring ZIDISource::GetBuiltInSensorIDNameFromChannelIndex(unsigned long nChannelIndex)
{
    // Starts at -1 so that the map lookup has a defined ID even if the query sets none.
    int32_t nAutoID = -1;
    QueryChannelForID(nChannelIndex, &nAutoID);
    return ZIDISensorMap::GetSensorIDNameFromAutoID(nAutoID, IsChannelIndexDigital(nChannelIndex));
}
