/*
 * Finds sensors by ID name, auto-ID or column name, and builds the lists and menus from which one
 * is chosen. Lookups of a record by ID name go through FindRecord, whose pointer into the shared
 * list is used only within the call. Whether a sensor works with a source type is decided in a
 * single switch, on which the list, menu and family queries rest. Substitution is layered on top:
 * a family is gathered from the analog and digital lists, and a default is picked from that. The
 * lists must be loaded before these calls and must not change while one is running.
 */
#include "Sensors/ZIDISensorMap.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Objects/EStdObjectType.h"
#include "Sensors/ZIDICommon.h"

#include <algorithm>
#include <cstring>

namespace
{
// Below this an analog auto-ID value means no sensor rather than an unknown one.
constexpr int64_t kFirstUnknownAnalogAutoID = 20;

// Walks the list from the front, so of two records with the same ID name the earlier one wins. The
// pointer refers into the vector and is good only until the list changes; null means no such name.
const ZUZESensorRecord* FindRecord(const cppstring& sIDName)
{
    for (const ZUZESensorRecord& record : ZIDISensorMap::zIDISensorRecordList)
    {
        if (record.IDName == sIDName)
            return &record;
    }
    return nullptr;
}

// Decides which sensors may appear as substitutes: one of these two flags is enough, and the other
// source flags do not count.
bool IsOnOlderOrUSBInterface(const ZUZESensorRecord& record)
{
    return record.BenchlinkSourceSupported || record.HopperSourceSupported;
}
} // namespace

// Each record covers the auto-IDs from BaseID up to BaseID + NumAutoIDs - 1. With BaseID 30 and
// NumAutoIDs 3, 30 to 32 match and 33, at offset 3, does not.
bool ZIDISensorMap::FindSensorRecordByAutoID(int64_t nAutoID, bool bDigital, ZUZESensorRecord* pRecord)
{
    if (pRecord == nullptr)
        return false;
    for (const ZUZESensorRecord& record : zIDISensorRecordList)
    {
        // Analog and digital auto-IDs are separate number ranges, so the same number may stand for
        // a sensor in each. A ChannelKind other than 1 counts as analog here.
        if ((record.ChannelKind == 1) != bDigital)
            continue;
        // Signed 64-bit arithmetic lets an auto-ID below the base come out negative, which the
        // next test relies on to reject it.
        const int64_t nOffset = nAutoID - int64_t(record.BaseID);
        if (nOffset >= 0 && nOffset < record.NumAutoIDs)
        {
            *pRecord = record;
            return true;
        }
    }
    // True is also the answer for an unidentified analog value: if no range matches, 25 yields the
    // record for the unknown analog sensor, while 19 or any digital value falls through to false.
    if (nAutoID >= kFirstUnknownAnalogAutoID && !bDigital)
    {
        ZUZESensorRecord unknown;
        FindSensorRecordByIDName(ZIDICommon::k_sUnknownAnalogIDName, &unknown);
        *pRecord = unknown;
        return true;
    }
    return false;
}

// Shares the fallback of the lookup it calls, so an unmatched analog auto-ID from 20 up is passed
// on as the unknown sensor and not as an empty name.
cppstring ZIDISensorMap::GetSensorIDNameFromAutoID(int64_t nAutoID, bool bDigital)
{
    ZUZESensorRecord record;
    if (FindSensorRecordByAutoID(nAutoID, bDigital, &record))
        return record.IDName;
    return cppstring();
}

bool ZIDISensorMap::FindSensorRecordByIDName(const cppstring& sIDName, ZUZESensorRecord* pRecord)
{
    const ZUZESensorRecord* pFound = FindRecord(sIDName);
    // A null output gives false even when the name exists, so this method cannot be used with null
    // as a plain test for existence.
    if (pFound == nullptr || pRecord == nullptr)
        return false;
    *pRecord = *pFound;
    return true;
}

bool ZIDISensorMap::IsDigital(const ZUZESensorRecord& record)
{
    return record.ChannelKind == 1;
}

bool ZIDISensorMap::IsSourceSupported(const ZUZESensorRecord& record, int32_t nSourceType)
{
    switch (nSourceType)
    {
    // These types accept any record without looking at a flag, so a list built for them is
    // narrowed only by the caller's other conditions.
    case kStdObjectTypeNone:
    case kStdObjectTypeSourceRUDStuntman:
    case kStdObjectTypeSourceRUDBLE:
    case kStdObjectTypeSourceRUDWattsUp:
        return true;
    case kStdObjectTypeSourceRUDBenchlink:
        return record.BenchlinkSourceSupported;
    case kStdObjectTypeSourceRUDHopper:
        return record.HopperSourceSupported;
    case kStdObjectTypeSourceRUDElutor:
        return record.ElutorSourceSupported;
    case kStdObjectTypeSourceRUDUSBDirectTemp:
        return record.USBDirectTempSourceSupported;
    case kStdObjectTypeSourceRUDMonocle:
        return record.MonocleSourceSupported;
    case kStdObjectTypeSourceRUDOhausScoutPro:
        return record.OhausScoutProSourceSupported;
    case kStdObjectTypeSourceRUDSpectrometer:
        return record.OceanOpticsSourceSupported;
    // Both GPS source types read the same flag, just as the four Trekpad types below share theirs.
    case kStdObjectTypeSourceRUDGPSGarmin:
    case kStdObjectTypeSourceRUDQGPS:
        return record.GPSGarminSourceSupported;
    case kStdObjectTypeSourceRUDProbebox:
        return record.ProbeboxSourceSupported;
    case kStdObjectTypeSourceRUDTrekpad:
    case kStdObjectTypeSourceRUDTrekpadMini:
    case kStdObjectTypeSourceRUDTrekpadTwo:
    case kStdObjectTypeSourceRUDTrekpadStream:
        return record.TrekpadSourceSupported;
    // A source type without a case of its own supports no sensor, which leaves its lists and menus
    // empty. A new type has to be added here first.
    default:
        return false;
    }
}

// An ID name that is not in the catalogue is unsupported even for the source types that accept any
// record.
bool ZIDISensorMap::IsSourceSupported(const cppstring& sIDName, int32_t nSourceType)
{
    const ZUZESensorRecord* pRecord = FindRecord(sIDName);
    return pRecord != nullptr && IsSourceSupported(*pRecord, nSourceType);
}

// True if the sensor itself or one of its substitutes fits the source. Substitutes carry the
// Benchlink or Hopper flag, so a relative without either does not help.
bool ZIDISensorMap::IsFamilySupported(const ZUZESensorRecord& record, int32_t nSourceType)
{
    if (IsSourceSupported(record, nSourceType))
        return true;
    const std::vector<cppstring> vNames = GetSensorSubstitutionVector(record.IDName, false);
    return std::any_of(vNames.begin(), vNames.end(),
                       [nSourceType](const cppstring& sName)
                       { return IsSourceSupported(sName, nSourceType); });
}

std::vector<ZUZESensorRecord> ZIDISensorMap::GetAnalogSensorList(int32_t nSourceType)
{
    std::vector<ZUZESensorRecord> vList;
    for (const ZUZESensorRecord& record : zIDISensorRecordList)
    {
        // Requires kind 0 exactly, unlike the auto-ID lookup, which treats whatever is not 1 as
        // analog.
        if (record.ChannelKind == 0 && record.ShowInCatalog && IsSourceSupported(record, nSourceType))
            vList.push_back(record);
    }
    return vList;
}

std::vector<ZUZESensorRecord> ZIDISensorMap::GetDigitalSensorList(int32_t nSourceType, bool bIncludeOutputs)
{
    std::vector<ZUZESensorRecord> vList;
    for (const ZUZESensorRecord& record : zIDISensorRecordList)
    {
        // Goes by DigitalDirection and does not look at ChannelKind: direction 1 is always taken,
        // 2 only when outputs are asked for, and other values are left out.
        const bool bDirection =
            record.DigitalDirection == 1 || (bIncludeOutputs && record.DigitalDirection == 2);
        if (bDirection && record.ShowInCatalog && IsSourceSupported(record, nSourceType))
            vList.push_back(record);
    }
    return vList;
}

// Names come out with analog sensors first, then digital ones, each in catalogue order. The sensor
// asked about gets no special place: it is listed only if it passes the same filters.
std::vector<cppstring> ZIDISensorMap::GetSensorSubstitutionVector(const cppstring& sIDName, bool bAddEmpty)
{
    std::vector<cppstring> vNames;
    const ZUZESensorRecord* pRecord = FindRecord(sIDName);
    // An unknown name gives a list with nothing in it, even when bAddEmpty is set.
    if (pRecord == nullptr)
        return vNames;
    if (!pRecord->SensorFamily.empty())
    {
        // The none type lifts the source condition, but both lists still drop sensors hidden from
        // the catalogue, and the digital one leaves out outputs.
        std::vector<ZUZESensorRecord> vCandidates = GetAnalogSensorList(kStdObjectTypeNone);
        std::vector<ZUZESensorRecord> vDigital = GetDigitalSensorList(kStdObjectTypeNone, false);
        vCandidates.insert(vCandidates.end(), vDigital.begin(), vDigital.end());
        for (const ZUZESensorRecord& candidate : vCandidates)
        {
            if (candidate.SensorFamily == pRecord->SensorFamily && IsOnOlderOrUSBInterface(candidate))
                vNames.push_back(candidate.IDName);
        }
    }
    else if (IsOnOlderOrUSBInterface(*pRecord))
        vNames.push_back(pRecord->IDName);
    // The empty entry comes last, and is added even if no substitute was found.
    if (bAddEmpty)
        vNames.emplace_back();
    return vNames;
}

// The order of preference is the record's default substitute, the sensor itself, then the first
// name of the list; the first two count only if they are in the list. With an empty list the name
// comes back unchanged, known or not.
cppstring ZIDISensorMap::GetDefaultSensorSubstitutionID(const cppstring& sIDName)
{
    cppstring sResult = sIDName;
    // Asked for without the extra empty entry, which an empty DefaultSubstitutionIDName would
    // otherwise match below.
    const std::vector<cppstring> vNames = GetSensorSubstitutionVector(sIDName, false);
    const auto Contains = [&vNames](const cppstring& s)
    { return std::find(vNames.begin(), vNames.end(), s) != vNames.end(); };
    if (!vNames.empty())
    {
        sResult = vNames.front();
        if (Contains(sIDName))
            sResult = sIDName;
    }
    if (const ZUZESensorRecord* pRecord = FindRecord(sIDName))
    {
        if (Contains(pRecord->DefaultSubstitutionIDName))
            sResult = pRecord->DefaultSubstitutionIDName;
    }
    return sResult;
}

cppstring ZIDISensorMap::GetLocalNameForIDName(const cppstring& sIDName)
{
    const ZUZESensorRecord* pRecord = FindRecord(sIDName);
    return pRecord != nullptr ? pRecord->LocalName : cppstring();
}

// Zero can mean a sensor without calibrations or a name that is not in the catalogue.
uint64_t ZIDISensorMap::GetNumCalibrationsByIDName(const cppstring& sIDName)
{
    const ZUZESensorRecord* pRecord = FindRecord(sIDName);
    return pRecord != nullptr ? pRecord->Calibrations.size() : 0;
}

std::vector<cppstring> ZIDISensorMap::GetCalibrationNamesByIDName(const cppstring& sIDName)
{
    std::vector<cppstring> vNames;
    if (const ZUZESensorRecord* pRecord = FindRecord(sIDName))
    {
        // Names keep the order of the record's calibrations and none is left out, so a position in
        // this list is also the position of the calibration.
        for (const ZUZECalibrationRecord& cal : pRecord->Calibrations)
            vNames.push_back(cal.UserName);
    }
    return vNames;
}

bool ZIDISensorMap::FindCalibrationByUnitsForSensor(const cppstring& sIDName, const cppstring& sUnits,
                                                    ZUZECalibrationRecord* pCalibration)
{
    const ZUZESensorRecord* pRecord = FindRecord(sIDName);
    if (pCalibration == nullptr || pRecord == nullptr)
        return false;
    return ZIDICommon::GetCalibrationRecordByUnits(*pRecord, pCalibration, sUnits);
}

cppstring ZIDISensorMap::GetShortNameFromLongName(const cppstring& sLongName)
{
    for (const ZUZESensorRecord& record : zIDISensorRecordList)
    {
        // A match on the sensor's own column name ends the search at once, even if its short name
        // is empty.
        if (record.ColumnName == sLongName)
            return record.DefaultColumnShortName;
        auto it = std::find_if(record.Calibrations.begin(), record.Calibrations.end(),
                               [&sLongName](const ZUZECalibrationRecord& cal)
                               { return cal.ColumnName == sLongName; });
        // A calibration match without a short name does not end the search; a later sensor may use
        // the same column name and have one.
        if (it != record.Calibrations.end() && !it->ShortColumnName.empty())
            return it->ShortColumnName;
    }
    return cppstring();
}

bool ZIDISensorMap::GetColumnNameEtcFromSensorName(const cppstring& sIDName, cppstring* pColumnName,
                                                   cppstring* pShortName, cppstring* pUnits)
{
    const bool bOutputs = pColumnName != nullptr && pShortName != nullptr && pUnits != nullptr;
    // The same condition is tested again below, so the method does not depend on the assertion to
    // stop a call with a null output.
    GUtils::AssertPreamble(bOutputs, __FILE__, __func__, __LINE__, L"missing output");
    const ZUZESensorRecord* pRecord = FindRecord(sIDName);
    if (!bOutputs || pRecord == nullptr)
        return false;
    *pColumnName = pRecord->ColumnName;
    *pShortName = pRecord->DefaultColumnShortName;
    auto it = std::find_if(pRecord->Calibrations.begin(), pRecord->Calibrations.end(),
                           [pRecord](const ZUZECalibrationRecord& cal)
                           { return cal.IDName == pRecord->DefaultCalIDName; });
    // By now the column and short names already hold the sensor's own values. Callers must go by
    // the result and not by whether those two are filled.
    if (it == pRecord->Calibrations.end())
        return false;
    // A name given by the default calibration takes precedence over the sensor's; an empty one
    // leaves the sensor's name in place. The units have no such fallback.
    if (!it->ColumnName.empty())
        *pColumnName = it->ColumnName;
    if (!it->ShortColumnName.empty())
        *pShortName = it->ShortColumnName;
    *pUnits = it->Units;
    return true;
}

// Searches in two steps: the first burn record with this ID name, then the image with this sensor
// number within it. Later burn records of the same name are not tried.
bool ZIDISensorMap::FindFactoryDefaultSensorBurnData(const cppstring& sIDName, int32_t nSensorNumber,
                                                     GSensorDDSRec* pImage)
{
    GUtils::AssertPreamble(pImage != nullptr, __FILE__, __func__, __LINE__, L"missing output");
    if (pImage == nullptr)
        return false;
    auto burn = std::find_if(zIDISensorBurnRecordList.begin(), zIDISensorBurnRecordList.end(),
                             [&sIDName](const ZUZESensorBurnRecord& b) { return b.IDName == sIDName; });
    if (burn == zIDISensorBurnRecordList.end())
        return false;
    for (const GSensorDDSRec& image : burn->Images)
    {
        if (int32_t(image.SensorNumber) == nSensorNumber)
        {
            // Copies the image byte for byte, so values stored by position rather than through a
            // named field come along too.
            std::memcpy(pImage, &image, sizeof(GSensorDDSRec));
            return true;
        }
    }
    return false;
}

// Works in three passes: filter the catalogue, sort by family and name, then gather each family
// into one group. Both outputs are emptied first, so nothing from an earlier call remains.
void ZIDISensorMap::GetChooseSensorPopupNames(bool bAnalog, int32_t nSourceType,
                                              std::vector<std::vector<cppstring>>* pGroups,
                                              std::vector<cppstring>* pIDNames)
{
    GUtils::AssertPreamble(pGroups != nullptr && pIDNames != nullptr, __FILE__, __func__, __LINE__,
                           L"missing output");
    if (pGroups == nullptr || pIDNames == nullptr)
        return;
    pGroups->clear();
    pIDNames->clear();

    struct SEntry
    {
        // Also serves as a marker: it is cleared once the entry has been placed in a family's
        // group.
        cppstring m_sName;
        cppstring m_sIDName;
        cppstring m_sFamily;
        // Family and name in capitals, joined. Family "Force" with name "Dual" gives "FORCEDUAL",
        // while a sensor without a family sorts by its name alone.
        cppstring m_sKey;
    };
    std::vector<SEntry> vEntries;
    for (const ZUZESensorRecord& record : zIDISensorRecordList)
    {
        if (record.ChannelKind != (bAnalog ? 0 : 1) || !record.ShowInCatalog ||
            !IsSourceSupported(record, nSourceType))
            continue;
        // The values are matched to the members of SEntry by position, so the two orders must be
        // changed together.
        vEntries.push_back(SEntry{record.LocalName, record.IDName, record.SensorFamily,
                                  GTextUtils::ConvertToUppercase(record.SensorFamily) +
                                      GTextUtils::ConvertToUppercase(record.LocalName)});
    }
    // The menus' own exchange sort: equal keys keep no promise of order.
    for (std::size_t i = 0; i + 1 < vEntries.size(); ++i)
    {
        // After this inner loop the smallest remaining key stands at i, so the front of the list
        // is final up to there.
        for (std::size_t j = i + 1; j < vEntries.size(); ++j)
        {
            if (vEntries[j].m_sKey < vEntries[i].m_sKey)
                std::swap(vEntries[i], vEntries[j]);
        }
    }
    for (std::size_t i = 0; i < vEntries.size(); ++i)
    {
        // Skips entries already taken into an earlier group, and those that had no local name to
        // show.
        if (vEntries[i].m_sName.empty())
            continue;
        std::vector<cppstring> vGroup;
        if (vEntries[i].m_sFamily.empty())
        {
            vGroup.push_back(vEntries[i].m_sName);
            pIDNames->push_back(vEntries[i].m_sIDName);
        }
        else
        {
            std::vector<cppstring> vMembers{vEntries[i].m_sName};
            pIDNames->push_back(vEntries[i].m_sIDName);
            // The whole rest is searched because a family need not be contiguous: a plain sensor
            // "Forcemeter" sorts between "FORCEDUAL" and "FORCEPLATE".
            for (std::size_t j = i + 1; j < vEntries.size(); ++j)
            {
                if (vEntries[j].m_sFamily != vEntries[i].m_sFamily)
                    continue;
                vMembers.push_back(vEntries[j].m_sName);
                // The ID name is added in the same step as the member's name; menu positions are
                // translated through this list, so the two must stay in step.
                pIDNames->push_back(vEntries[j].m_sIDName);
                vEntries[j].m_sName.clear();
            }
            // A title is added only for two members or more. A lone member of a family becomes a
            // plain item, since a group of one name is read that way.
            if (vMembers.size() >= 2)
                vGroup.push_back(vEntries[i].m_sFamily);
            vGroup.insert(vGroup.end(), vMembers.begin(), vMembers.end());
        }
        pGroups->push_back(std::move(vGroup));
    }
}
