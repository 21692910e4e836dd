/*
 * Chooses a calibration record from a sensor record's list by name, auto-ID value, units, page or
 * position, and derives names and descriptions from such records. The lookups that fill an output
 * record all run through PickCalibration, differing only in which records they admit and which of
 * those end the search at once. GetDefaultCalibrationRecord chains several of them from the most
 * to the least specific. Nothing is kept between calls, and results are copies, so list order
 * decides between records that match equally well.
 */
#include "Sensors/ZIDICommon.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"

namespace
{
// The same bits as -1 in a signed page index, which is how a record without a page compares once
// cast to unsigned.
constexpr uint64_t kNoDDSIndex = ~uint64_t(0);

// A value below 1 means the auto-ID is not known and lets every calibration through.
bool MatchesAutoID(const ZUZECalibrationRecord& calibration, int32_t nAutoIDValue)
{
    return nAutoIDValue < 1 || calibration.IDValue == nAutoIDValue;
}

bool MatchesStorage(const ZUZECalibrationRecord& calibration, int32_t nStorageType)
{
    return nStorageType < 0 || static_cast<int32_t>(calibration.StorageType) == nStorageType;
}

// Copies the first calibration that wins at once, else the first candidate; false when there is none.
template <typename Candidate, typename Wins>
bool PickCalibration(const ZUZESensorRecord& sensorRecord, ZUZECalibrationRecord* pCalibration,
                     Candidate isCandidate, Wins winsAtOnce)
{
    // Points into the caller's list, so the record is copied only once, after the search has
    // settled.
    const ZUZECalibrationRecord* pFirst = nullptr;
    for (const ZUZECalibrationRecord& calibration : sensorRecord.Calibrations)
    {
        if (!isCandidate(calibration))
            continue;
        if (winsAtOnce(calibration))
        {
            // Replaces an earlier plain candidate. With candidates A, B and C of which only C wins
            // at once, A is held first and C is returned; if none wins, A stays.
            pFirst = &calibration;
            break;
        }
        if (pFirst == nullptr)
            pFirst = &calibration;
    }
    if (pFirst == nullptr)
        return false;
    // A null output turns the lookup into a mere test of whether a match exists.
    if (pCalibration != nullptr)
        *pCalibration = *pFirst;
    return true;
}

// Every candidate wins at once, so the search stops at the first one and the predicate is not
// called again after it.
template <typename Candidate>
bool PickFirstCalibration(const ZUZESensorRecord& sensorRecord, ZUZECalibrationRecord* pCalibration,
                          Candidate isCandidate)
{
    return PickCalibration(sensorRecord, pCalibration, isCandidate,
                           [](const ZUZECalibrationRecord&) { return true; });
}

// Among the calibrations of the auto-ID value in the units, the one on the page, else the last.
const ZUZECalibrationRecord* FindMatchOnPage(const std::vector<ZUZECalibrationRecord>& vCalibrations,
                                             int32_t nAutoIDValue, int64_t nDDSIndex, const cppstring& sUnits)
{
    const ZUZECalibrationRecord* pMatch = nullptr;
    for (const ZUZECalibrationRecord& calibration : vCalibrations)
    {
        if (calibration.IDValue != nAutoIDValue || calibration.Units != sUnits)
            continue;
        // Overwritten by each further match until the page fits. For matches on pages 0, 1 and 2,
        // asking for page 1 gives the second, while asking for page 5 runs through and gives the
        // third.
        pMatch = &calibration;
        if (calibration.DDSIndex == nDDSIndex)
            break;
    }
    return pMatch;
}
} // namespace

// With BaseID 10 and NumAutoIDs 3, the values 10, 11 and 12 are in range and 13 is not; with
// NumAutoIDs 0 no value is.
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
    // The named default is used unless a known auto-ID value contradicts it. With value 12, a
    // default whose IDValue is 11 is passed over and the search by auto-ID begins; with value 0
    // the same default is returned.
    if (GetCalibrationRecordByName(sensorRecord, &byName, sensorRecord.DefaultCalIDName) &&
        !(nAutoIDValue > 0 && byName.IDValue != nAutoIDValue))
        return byName;

    bool bFound = false;
    // Sensors flagged DDS try their smart-sensor calibrations before those of the sensor map. No
    // page is asked for, so the first suitable one in the list is taken.
    if (sensorRecord.DDS)
        bFound = GetCalibrationRecordByAutoID(sensorRecord, &calibration, nAutoIDValue, nullptr, kNoDDSIndex,
                                              kCalibrationStorageSmartSensor);
    if (!bFound)
        bFound = GetCalibrationRecordByAutoID(sensorRecord, &calibration, nAutoIDValue, nullptr, kNoDDSIndex,
                                              kCalibrationStorageSensorMap);
    // The last resort ignores the auto-ID value and takes the first calibration of the list. If
    // the list is empty, the default-constructed record is returned, and the caller gets no sign
    // of it.
    if (!bFound)
        GetCalibrationRecordByIndex(sensorRecord, &calibration, 0, false, 0);
    return calibration;
}

bool ZIDICommon::GetCalibrationRecordByName(const ZUZESensorRecord& sensorRecord,
                                            ZUZECalibrationRecord* pCalibration, const cppstring& sIDName)
{
    // An empty name is refused up front, since it would otherwise match a calibration that has no
    // ID name.
    return !sIDName.empty() &&
           PickFirstCalibration(sensorRecord, pCalibration,
                                [&](const ZUZECalibrationRecord& c) { return c.IDName == sIDName; });
}

bool ZIDICommon::GetCalibrationRecordByAutoID(const ZUZESensorRecord& sensorRecord,
                                              ZUZECalibrationRecord* pCalibration, int32_t nAutoIDValue,
                                              const cppstring* pUnits, uint64_t nDDSIndex,
                                              int32_t nStorageType)
{
    // A known value outside the sensor's range fails before the list is searched, even if some
    // calibration carries that IDValue. Values below 1 skip this test and then match any auto-ID.
    if (nAutoIDValue > 0 && !IsAutoIDInRange(sensorRecord, nAutoIDValue))
        return false;
    return PickCalibration(
        sensorRecord, pCalibration,
        [&](const ZUZECalibrationRecord& c)
        {
            return MatchesAutoID(c, nAutoIDValue) && (pUnits == nullptr || c.Units == *pUnits) &&
                   MatchesStorage(c, nStorageType);
        },
        [&](const ZUZECalibrationRecord& c)
        {
            // Two things end the search early: being the sensor's default when only sensor-map
            // storage is asked for, or lying on the requested page. Neither is required, so a
            // request for page 2 still returns the first candidate when no candidate is on page 2.
            // The test against kNoDDSIndex comes first because a record with DDSIndex -1 casts to
            // that same value and would win wrongly.
            return (nStorageType == kCalibrationStorageSensorMap &&
                    c.IDName == sensorRecord.DefaultCalIDName) ||
                   (nDDSIndex != kNoDDSIndex && static_cast<uint64_t>(c.DDSIndex) == nDDSIndex);
        });
}

bool ZIDICommon::GetCalibrationRecordByIndex(const ZUZESensorRecord& sensorRecord,
                                             ZUZECalibrationRecord* pCalibration, uint64_t nIndex,
                                             bool bFilterByAutoID, int32_t nAutoIDValue)
{
    // Filtering needs all three: the caller's wish, a sensor that has auto-IDs, and a known value.
    // Otherwise nIndex is the plain position in the list.
    const bool bFilter = bFilterByAutoID && sensorRecord.NumAutoIDs > 0 && nAutoIDValue > 0;
    uint64_t nCounted = 0;
    // Only records that pass the filter are counted, because && skips the increment for the
    // others. With IDValues 5, 7, 5, value 5 and nIndex 1, the first counts as 0, the second is
    // skipped and the third is picked. The counter is captured by reference, so it keeps its count
    // although the predicate is copied on its way down.
    return PickFirstCalibration(sensorRecord, pCalibration,
                                [&](const ZUZECalibrationRecord& c)
                                { return !(bFilter && c.IDValue != nAutoIDValue) && nCounted++ == nIndex; });
}

bool ZIDICommon::GetCalibrationRecordByUnits(const ZUZESensorRecord& sensorRecord,
                                             ZUZECalibrationRecord* pCalibration, const cppstring& sUnits)
{
    return !sUnits.empty() &&
           PickFirstCalibration(sensorRecord, pCalibration,
                                [&](const ZUZECalibrationRecord& c) { return c.Units == sUnits; });
}

bool ZIDICommon::GetCalibrationRecordByDDSIndex(const ZUZESensorRecord& sensorRecord,
                                                ZUZECalibrationRecord* pCalibration, int32_t nDDSIndex,
                                                int32_t nAutoIDValue, const cppstring& sUnits)
{
    // Page and auto-ID value must both match exactly; here an auto-ID value of 0 is compared like
    // any other and is no wildcard. Only empty units lift their condition.
    return PickFirstCalibration(sensorRecord, pCalibration,
                                [&](const ZUZECalibrationRecord& c) {
                                    return c.DDSIndex == nDDSIndex && c.IDValue == nAutoIDValue &&
                                           (sUnits.empty() || c.Units == sUnits);
                                });
}

bool ZIDICommon::GetCalibrationRecordByPrettyUnits(const ZUZESensorRecord& sensorRecord,
                                                   ZUZECalibrationRecord* pCalibration,
                                                   const cppstring& sPrettyUnits, int32_t nAutoIDValue,
                                                   int32_t nStorageType)
{
    // The characters of the IDSX_SPACE text and the degree sign are removed from both sides before
    // comparing, so units differing only in these or in case count as equal.
    const cppstring sFilter = QBXResourceStrings::StringValueForKey(L"IDSX_SPACE") + kDegreeChar;
    const cppstring sWanted = GTextUtils::FilterOutChars(sPrettyUnits, sFilter);
    return PickCalibration(
        sensorRecord, pCalibration,
        [&](const ZUZECalibrationRecord& c)
        {
            return MatchesAutoID(c, nAutoIDValue) && MatchesStorage(c, nStorageType) &&
                   GTextUtils::StringsEqualIgnoringCase(GTextUtils::FilterOutChars(c.PrettyUnits, sFilter),
                                                        sWanted);
        },
        [&](const ZUZECalibrationRecord& c) {
            // Among several sensor-map records with equal display units, the sensor's default is
            // preferred over list order.
            return nStorageType == kCalibrationStorageSensorMap && c.IDName == sensorRecord.DefaultCalIDName;
        });
}

// Gives the position of the first calibration with that name. An empty name is compared like any
// other, unlike in GetCalibrationRecordByName.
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
    // A calibration counts when it has a page, that is, a DDSIndex other than -1.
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
        // With nFirst 1 and the names ending in 1 and 2 already taken, the third pass returns the
        // one ending in 3. The name is not reserved, so a second call before the calibration is
        // added to the record gives the same answer.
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
    const ZUZECalibrationRecord* pMatch = FindMatchOnPage(vCalibrations, nAutoIDValue, nDDSIndex, sUnits);
    // No match and a match without a range description both give an empty text.
    return pMatch != nullptr ? pMatch->RangeDesc : cppstring();
}

cppstring ZIDICommon::FindMatchingColumnName(const ZUZESensorRecord& sensorRecord, int32_t nAutoIDValue,
                                             int64_t nDDSIndex, const cppstring& sUnits,
                                             cppstring* pShortName)
{
    GUtils::AssertPreamble(pShortName != nullptr, __FILE__, __func__, __LINE__,
                           L"no place for the short name");
    const ZUZECalibrationRecord* pMatch =
        FindMatchOnPage(sensorRecord.Calibrations, nAutoIDValue, nDDSIndex, sUnits);
    // Without a match, both the short and the long name fall back to the sensor's own ColumnName.
    // The pointer is tested again here so that a null one is not written through should the
    // assertion return.
    if (pShortName != nullptr)
        *pShortName = pMatch != nullptr ? pMatch->ShortColumnName : sensorRecord.ColumnName;
    return pMatch != nullptr ? pMatch->ColumnName : sensorRecord.ColumnName;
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
        // A smart-sensor description names its page, so without a page there is nothing to show.
        // The other storage types ignore nDDSIndex.
        if (nDDSIndex == kNoDDSIndex)
            return cppstring();
        // Puts the page number in place of the marker text inside the description.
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
    // The sizes are compared before the loop below, which indexes both lists with one counter and
    // would otherwise run past the shorter one.
    if (first.ColumnName != second.ColumnName || first.Units != second.Units ||
        first.CalcColumns.size() != second.CalcColumns.size())
        return false;
    // A NaN on either side makes a range unequal.
    if (!(first.YMin == second.YMin) || !(first.YMax == second.YMax))
        return false;
    // Calculated columns are compared by name and in order: the same names in another order make
    // the calibrations differ, while different equations or units in these columns do not.
    for (std::size_t i = 0; i < first.CalcColumns.size(); ++i)
    {
        if (first.CalcColumns[i].Name != second.CalcColumns[i].Name)
            return false;
    }
    return true;
}
