#include "Sensors/ZIDICommon.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"

namespace
{
constexpr uint64_t kNoDDSIndex = ~uint64_t(0);

void CopyOut(const ZUZECalibrationRecord& found, ZUZECalibrationRecord* pCalibration)
{
    if (pCalibration != nullptr)
        *pCalibration = found;
}

bool MatchesAutoID(const ZUZECalibrationRecord& calibration, int32_t nAutoIDValue)
{
    return nAutoIDValue < 1 || calibration.IDValue == nAutoIDValue;
}

bool MatchesStorage(const ZUZECalibrationRecord& calibration, int32_t nStorageType)
{
    return nStorageType < 0 || static_cast<int32_t>(calibration.StorageType) == nStorageType;
}
} // namespace

bool ZIDICommon::IsAutoIDInRange(const ZUZESensorRecord& sensorRecord, int32_t nAutoIDValue)
{
    const int64_t nBase = sensorRecord.BaseID;
    return nBase <= nAutoIDValue && int64_t(nAutoIDValue) < nBase + sensorRecord.NumAutoIDs;
}

ZUZECalibrationRecord ZIDICommon::GetDefaultCalibrationRecord(const ZUZESensorRecord& sensorRecord,
                                                              int32_t nAutoIDValue)
{
    ZUZECalibrationRecord calibration;
    ZUZECalibrationRecord byName;
    if (GetCalibrationRecordByName(sensorRecord, &byName, sensorRecord.DefaultCalIDName) &&
        !(nAutoIDValue > 0 && byName.IDValue != nAutoIDValue))
        return byName;

    bool bFound = false;
    if (sensorRecord.DDS)
        bFound = GetCalibrationRecordByAutoID(sensorRecord, &calibration, nAutoIDValue, nullptr, kNoDDSIndex,
                                              kCalibrationStorageSmartSensor);
    if (!bFound)
        bFound = GetCalibrationRecordByAutoID(sensorRecord, &calibration, nAutoIDValue, nullptr, kNoDDSIndex,
                                              kCalibrationStorageSensorMap);
    if (!bFound)
        GetCalibrationRecordByIndex(sensorRecord, &calibration, 0, false, 0);
    return calibration;
}

bool ZIDICommon::GetCalibrationRecordByName(const ZUZESensorRecord& sensorRecord,
                                            ZUZECalibrationRecord* pCalibration, const cppstring& sIDName)
{
    if (sIDName.empty())
        return false;
    for (const ZUZECalibrationRecord& calibration : sensorRecord.Calibrations)
    {
        if (calibration.IDName == sIDName)
        {
            CopyOut(calibration, pCalibration);
            return true;
        }
    }
    return false;
}

bool ZIDICommon::GetCalibrationRecordByAutoID(const ZUZESensorRecord& sensorRecord,
                                              ZUZECalibrationRecord* pCalibration, int32_t nAutoIDValue,
                                              const cppstring* pUnits, uint64_t nDDSIndex,
                                              int32_t nStorageType)
{
    if ((nAutoIDValue > 0 && !IsAutoIDInRange(sensorRecord, nAutoIDValue)) ||
        sensorRecord.Calibrations.empty())
        return false;

    const ZUZECalibrationRecord* pFirst = nullptr;
    const ZUZECalibrationRecord* pAnswer = nullptr;
    for (const ZUZECalibrationRecord& calibration : sensorRecord.Calibrations)
    {
        const bool bCandidate = MatchesAutoID(calibration, nAutoIDValue) &&
                                (pUnits == nullptr || calibration.Units == *pUnits) &&
                                MatchesStorage(calibration, nStorageType);
        if (!bCandidate)
            continue;
        if (pFirst == nullptr)
            pFirst = &calibration;
        if (nStorageType == kCalibrationStorageSensorMap &&
            calibration.IDName == sensorRecord.DefaultCalIDName)
        {
            pAnswer = &calibration;
            break;
        }
        if (nDDSIndex != kNoDDSIndex && static_cast<uint64_t>(calibration.DDSIndex) == nDDSIndex)
        {
            pAnswer = &calibration;
            break;
        }
    }
    if (pAnswer == nullptr)
        pAnswer = pFirst;
    if (pAnswer == nullptr)
        return false;
    CopyOut(*pAnswer, pCalibration);
    return true;
}

bool ZIDICommon::GetCalibrationRecordByIndex(const ZUZESensorRecord& sensorRecord,
                                             ZUZECalibrationRecord* pCalibration, uint64_t nIndex,
                                             bool bFilterByAutoID, int32_t nAutoIDValue)
{
    const bool bFilter = bFilterByAutoID && sensorRecord.NumAutoIDs > 0 && nAutoIDValue > 0;
    uint64_t nCounted = 0;
    for (const ZUZECalibrationRecord& calibration : sensorRecord.Calibrations)
    {
        if (bFilter && calibration.IDValue != nAutoIDValue)
            continue;
        if (nCounted == nIndex)
        {
            CopyOut(calibration, pCalibration);
            return true;
        }
        ++nCounted;
    }
    return false;
}

bool ZIDICommon::GetCalibrationRecordByUnits(const ZUZESensorRecord& sensorRecord,
                                             ZUZECalibrationRecord* pCalibration, const cppstring& sUnits)
{
    if (sUnits.empty())
        return false;
    for (const ZUZECalibrationRecord& calibration : sensorRecord.Calibrations)
    {
        if (calibration.Units == sUnits)
        {
            CopyOut(calibration, pCalibration);
            return true;
        }
    }
    return false;
}

bool ZIDICommon::GetCalibrationRecordByDDSIndex(const ZUZESensorRecord& sensorRecord,
                                                ZUZECalibrationRecord* pCalibration, int32_t nDDSIndex,
                                                int32_t nAutoIDValue, const cppstring& sUnits)
{
    for (const ZUZECalibrationRecord& calibration : sensorRecord.Calibrations)
    {
        if (calibration.DDSIndex == nDDSIndex && calibration.IDValue == nAutoIDValue &&
            (sUnits.empty() || calibration.Units == sUnits))
        {
            CopyOut(calibration, pCalibration);
            return true;
        }
    }
    return false;
}

bool ZIDICommon::GetCalibrationRecordByPrettyUnits(const ZUZESensorRecord& sensorRecord,
                                                   ZUZECalibrationRecord* pCalibration,
                                                   const cppstring& sPrettyUnits, int32_t nAutoIDValue,
                                                   int32_t nStorageType)
{
    const cppstring sFilter = QBXResourceStrings::StringValueForKey(L"IDSX_SPACE") + kDegreeChar;
    const cppstring sWanted = GTextUtils::FilterOutChars(sPrettyUnits, sFilter);

    const ZUZECalibrationRecord* pFirst = nullptr;
    const ZUZECalibrationRecord* pAnswer = nullptr;
    for (const ZUZECalibrationRecord& calibration : sensorRecord.Calibrations)
    {
        const bool bCandidate =
            MatchesAutoID(calibration, nAutoIDValue) && MatchesStorage(calibration, nStorageType) &&
            GTextUtils::StringsEqualIgnoringCase(GTextUtils::FilterOutChars(calibration.PrettyUnits, sFilter),
                                                 sWanted);
        if (!bCandidate)
            continue;
        if (pFirst == nullptr)
            pFirst = &calibration;
        if (nStorageType == kCalibrationStorageSensorMap &&
            calibration.IDName == sensorRecord.DefaultCalIDName)
        {
            pAnswer = &calibration;
            break;
        }
    }
    if (pAnswer == nullptr)
        pAnswer = pFirst;
    if (pAnswer == nullptr)
        return false;
    CopyOut(*pAnswer, pCalibration);
    return true;
}

int64_t ZIDICommon::GetCalibrationIndexByName(const ZUZESensorRecord& sensorRecord, const cppstring& sIDName)
{
    for (std::size_t i = 0; i < sensorRecord.Calibrations.size(); ++i)
    {
        if (sensorRecord.Calibrations[i].IDName == sIDName)
            return static_cast<int64_t>(i);
    }
    return -1;
}

uint64_t ZIDICommon::CountDDSCalibrations(const std::vector<ZUZECalibrationRecord>& vCalibrations)
{
    uint64_t nCount = 0;
    for (const ZUZECalibrationRecord& calibration : vCalibrations)
        nCount += calibration.DDSIndex != -1 ? 1 : 0;
    return nCount;
}

cppstring ZIDICommon::MakeUniqueCalibrationIDName(const cppstring&, uint64_t nFirst,
                                                  const ZUZESensorRecord& sensorRecord)
{
    auto n = static_cast<uint32_t>(nFirst);
    for (;;)
    {
        const cppstring sCandidate = L"_unique_calb_id_" + GTextUtils::Size_tToCPPString(n);
        if (GetCalibrationIndexByName(sensorRecord, sCandidate) < 0)
            return sCandidate;
        ++n;
    }
}

cppstring ZIDICommon::FindMatchingRangeString(const std::vector<ZUZECalibrationRecord>& vCalibrations,
                                              int32_t nAutoIDValue, int64_t nDDSIndex,
                                              const cppstring& sUnits)
{
    cppstring sRange;
    for (const ZUZECalibrationRecord& calibration : vCalibrations)
    {
        if (calibration.IDValue != nAutoIDValue || calibration.Units != sUnits)
            continue;
        sRange = calibration.RangeDesc;
        if (calibration.DDSIndex == nDDSIndex)
            break;
    }
    return sRange;
}

cppstring ZIDICommon::FindMatchingColumnName(const ZUZESensorRecord& sensorRecord, int32_t nAutoIDValue,
                                             int64_t nDDSIndex, const cppstring& sUnits,
                                             cppstring* pShortName)
{
    GUtils::AssertPreamble(pShortName != nullptr, __FILE__, __func__, __LINE__,
                           L"no place for the short name");
    if (pShortName == nullptr)
        return sensorRecord.ColumnName;
    cppstring sName = sensorRecord.ColumnName;
    *pShortName = sensorRecord.ColumnName;
    for (const ZUZECalibrationRecord& calibration : sensorRecord.Calibrations)
    {
        if (calibration.IDValue != nAutoIDValue || calibration.Units != sUnits)
            continue;
        sName = calibration.ColumnName;
        *pShortName = calibration.ShortColumnName;
        if (calibration.DDSIndex == nDDSIndex)
            break;
    }
    return sName;
}

cppstring ZIDICommon::GetCalibrationStorageLocDesc(ECalibrationStorageType eStorageType, uint64_t nDDSIndex)
{
    switch (eStorageType)
    {
    case kCalibrationStorageDocument:
        return QBXResourceStrings::StringValueForKey(L"IDSX_CALIBRATION_STORAGE_DESC_DOC");
    case kCalibrationStorageSensorMap:
        return QBXResourceStrings::StringValueForKey(L"IDSX_CALIBRATION_STORAGE_DESC_SENSOR_MAP");
    case kCalibrationStorageSmartSensor:
        if (nDDSIndex == kNoDDSIndex)
            return cppstring();
        return GTextUtils::StringReplace(
            QBXResourceStrings::StringValueForKey(L"IDSX_CALIBRATION_STORAGE_DESC_SMART1"),
            QBXResourceStrings::StringValueForKey(L"IDSX_CALIBRATION_STORAGE_DESC_SMARTSUB"),
            GTextUtils::Size_tToCPPString(nDDSIndex), cppstring(), cppstring());
    default:
        return QBXResourceStrings::StringValueForKey(L"IDSX_CALIBRATION_STORAGE_DESC_UNSAVED");
    }
}

bool ZIDICommon::DoCalibrationsUseSameColumnsAndRanges(const ZUZECalibrationRecord& first,
                                                       const ZUZECalibrationRecord& second)
{
    if (first.ColumnName != second.ColumnName || first.Units != second.Units ||
        first.CalcColumns.size() != second.CalcColumns.size())
        return false;
    // A NaN on either side makes a range unequal.
    if (!(first.YMin == second.YMin) || !(first.YMax == second.YMax))
        return false;
    for (std::size_t i = 0; i < first.CalcColumns.size(); ++i)
    {
        if (first.CalcColumns[i].Name != second.CalcColumns[i].Name)
            return false;
    }
    return true;
}
