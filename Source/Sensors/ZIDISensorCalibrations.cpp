// The sensor's calibration list and its current calibration.
#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Objects/GApplicationServices.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDIDataCalibMotion.h"
#include "Sensors/ZIDIDataCalibRotary.h"
#include "Sensors/ZIDIDataCalibration.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>

namespace
{
// All bits set, which is also what a DDS index of -1 becomes when cast to uint64_t, so
// FindBestMatchingCalibration can turn "no index" into this value with a plain cast.
constexpr uint64_t kAnyDDSIndex = ~uint64_t(0);
constexpr int32_t kAnyStorage = -1;

// The function name and line come from the caller because __func__ and __LINE__ would name this
// helper if they were used here. Callers still test for null after asserting where they can carry
// on.
void Assert(bool bCondition, const char* pFunction, int32_t nLine, const wchar_t* pText = L"")
{
    GUtils::AssertPreamble(bCondition, __FILE__, pFunction, nLine, pText);
}

void LogIfOpen(const wchar_t* pText, const char* pFunction, int32_t nLine)
{
    if (GUtils::IsLogOpen())
        GUtils::WriteToLog(pText, __FILE__, pFunction, nLine);
}

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The user name, or the pretty units with the range in parentheses.
cppstring MenuText(const ZUZECalibrationRecord& cal)
{
    // A UserName wins outright. Without one, PrettyUnits "N" and RangeDesc "0->10" give "N
    // (0->10)", and an empty RangeDesc gives just "N".
    if (!cal.UserName.empty())
        return cal.UserName;
    cppstring sText = cal.PrettyUnits;
    if (!cal.RangeDesc.empty())
        sText += L" (" + cal.RangeDesc + L")";
    return sText;
}
} // namespace

// Swaps the current calibration in a fixed order: store the old run, update the list, replace the
// object, tell the source, then refresh columns, units and X4 mode. The record must not refer to
// an element of m_SensorRecord.Calibrations or to the current object's own record, since the list
// can shift and the object is destroyed while record is still being read. The callers in this file
// pass local copies.
void ZIDISensor::ChangeCalibration(const ZUZECalibrationRecord& record, bool bAddColumns,
                                   bool bStoreLatestRun)
{
    LogIfOpen(L"Sensor-ChangeCalibration", __func__, __LINE__);
    ZIDISource* pSource = GetSource();
    Assert(pSource != nullptr || !bAddColumns, __func__, __LINE__, L"no source");
    // Collect threads calibrate with the object that is about to be replaced.
    Assert(pSource == nullptr || (!pSource->RUDIsGettingLiveReadouts() && !pSource->RUDIsCollecting()),
           __func__, __LINE__, L"source busy");

    // This comes before any change to the list or the object, so the run is stored while the
    // calibration it was taken with is still current. It applies only when the units differ; a
    // change within the same units leaves the latest run in place.
    ZIDIBrain* pBrain = DevUZABrain(false);
    if (bAddColumns && bStoreLatestRun && m_pCalibration && pBrain != nullptr &&
        pBrain->IsLatestDataSetStorable(false) &&
        m_pCalibration->GetCalibrationRecord().Units != record.Units)
    {
        // Storing has to come before clearing, or there would be no run left to keep.
        pBrain->StoreLatestRun(false);
        pBrain->ClearLatestDataSet(true);
    }

    std::vector<ZUZECalibrationRecord>& vList = m_SensorRecord.Calibrations;
    const int64_t nIndex = ZIDICommon::GetCalibrationIndexByName(m_SensorRecord, record.IDName);
    // IDName is the key. An unsaved record is added when its name is new and otherwise overwrites
    // the entry with that name. A stored record missing from the list is only traced, and the
    // change still goes ahead with it.
    if (nIndex < 0)
    {
        if (record.StorageType == kCalibrationStorageUnsaved)
            AddCalibrationToList(record);
        else
            GUtils::Trace(L"Current calibration is not in sensor calibration list yet.", __FILE__, __func__,
                          __LINE__);
    }
    else if (record.StorageType == kCalibrationStorageUnsaved)
        vList[static_cast<std::size_t>(nIndex)] = record;

    // An unsaved calibration goes once a stored one is chosen.
    if (m_pCalibration && m_pCalibration->GetCalibrationRecord().StorageType == kCalibrationStorageUnsaved &&
        record.StorageType != kCalibrationStorageUnsaved)
    {
        // This reads the old calibration through m_pCalibration, so it must run before the reset
        // below. Only the first unsaved entry is erased, and entries after it move down by one, so
        // nIndex must not be used from here on.
        auto it = std::find_if(vList.begin(), vList.end(),
                               [](const ZUZECalibrationRecord& cal)
                               { return cal.StorageType == kCalibrationStorageUnsaved; });
        if (it != vList.end())
            vList.erase(it);
    }

    // The copy outlives the old object and is compared with the new record further down. It stays
    // empty when the sensor had no calibration, and in that case the columns are always requested.
    std::optional<ZUZECalibrationRecord> oldCalibration;
    if (m_pCalibration)
    {
        oldCalibration = m_pCalibration->GetCalibrationRecord();
        // The old object is gone before the new one is built, so a call back into this sensor
        // during CreateCalibration would find no current calibration and get the getters' empty
        // defaults.
        m_pCalibration.reset();
    }
    m_pCalibration.reset(ZIDIDataCalibration::CreateCalibration(record, this));
    Assert(m_pCalibration != nullptr, __func__, __LINE__, L"no calibration");
    if (pSource != nullptr)
        pSource->CalibrationChanged(this);

    if (bAddColumns)
    {
        if (record.IDName == Text(L"IDSX_PHOTOGATE_CALIB_PULSE_ID") ||
            record.IDName == Text(L"IDSX_PHOTOGATE_CALIB_GATE_ID"))
            m_sPhotogateUnits = Text(L"IDSX_SENSORMAP_UNITS_METERS");
        // Columns are added only for a first calibration or when the old and new ones differ in
        // columns or ranges; otherwise the existing columns carry on.
        if (pBrain != nullptr &&
            (!oldCalibration || !ZIDICommon::DoCalibrationsUseSameColumnsAndRanges(*oldCalibration, record)))
            pBrain->AddColumnsForSensor(this, true, false, true);
    }
    HandleChangeUnitsChangeCalibration(record);
    // The object was just created, so the mode remembered in the sensor has to be applied to it
    // again. For a rotary calibration this recalculates the conversion and may also zero the
    // channel.
    SetX4Mode(m_bX4Mode);
    Assert(m_pCalibration != nullptr, __func__, __LINE__, L"no calibration");
    if (m_pCalibration)
        m_pCalibration->SetZeroOnStartup(true);
    // Undo and redo history is dropped on every calibration change, including those made with
    // bAddColumns false.
    GApplicationServices::Get().ClearUndoAndRedo();
    LogIfOpen(L"Sensor-ChangeCalibration-End", __func__, __LINE__);
}

// Picks the sensor's closest counterpart to a wanted record, going from strict lookups to loose
// ones and stopping at the first hit. Read *pBest only when the result is true, because a lookup
// by name that finds the wrong storage type can already have written to it.
bool ZIDISensor::FindBestMatchingCalibration(const ZUZECalibrationRecord& record,
                                             ZUZECalibrationRecord* pBest) const
{
    if (pBest == nullptr)
        return false;
    ZUZECalibrationRecord r = record;
    int32_t nStorage = r.StorageType;
    int64_t nDDSIndex = r.DDSIndex;
    bool bCascade = true;
    // The record asks for a calibration held in the sensor, but this sensor is known and has no
    // DDS, so the search is redirected to the sensor map.
    const bool bSmartWithoutMemory =
        nStorage == kCalibrationStorageSmartSensor && !m_SensorRecord.DDS && !m_SensorRecord.Unknown;
    if (bSmartWithoutMemory || !m_SensorRecord.UserCalibrationSupported)
    {
        nStorage = kCalibrationStorageSensorMap;
        nDDSIndex = -1;
        bCascade = false;
    }
    else if (nStorage != kCalibrationStorageSmartSensor)
    {
        // A DDS index only has meaning for smart sensor storage, so it is dropped for the other
        // kinds.
        nDDSIndex = -1;
        if (nStorage == kCalibrationStorageSensorMap)
            bCascade = false;
        else if (nStorage == kCalibrationStorageUnsaved)
        {
            // An unsaved calibration has no stored counterpart to look for, so the record itself
            // is the answer, with its DDS index cleared.
            r.DDSIndex = -1;
            Assert(r.IDName == kSessionCalibIDName, __func__, __LINE__, L"unsaved calibration");
            *pBest = r;
            return true;
        }
    }
    // With bCascade false, an exact match by name is tried first, and it counts only if it comes
    // from the sensor map. If that fails, the chain below still runs.
    if (!bCascade && ZIDICommon::GetCalibrationRecordByName(m_SensorRecord, pBest, r.IDName) &&
        pBest->StorageType == kCalibrationStorageSensorMap)
        return true;

    const uint64_t nPage = static_cast<uint64_t>(nDDSIndex);
    // The order sets the priority: ID value with units in the wanted storage, the same in any
    // storage, pretty units in the wanted storage, pretty units in any storage, and last the ID
    // value without units. That last step can return different units from those asked for, so it
    // must stay at the end.
    return ZIDICommon::GetCalibrationRecordByAutoID(m_SensorRecord, pBest, r.IDValue, &r.Units, nPage,
                                                    nStorage) ||
           ZIDICommon::GetCalibrationRecordByAutoID(m_SensorRecord, pBest, r.IDValue, &r.Units, nPage,
                                                    kAnyStorage) ||
           ZIDICommon::GetCalibrationRecordByPrettyUnits(m_SensorRecord, pBest, r.PrettyUnits, r.IDValue,
                                                         nStorage) ||
           ZIDICommon::GetCalibrationRecordByPrettyUnits(m_SensorRecord, pBest, r.PrettyUnits, r.IDValue,
                                                         kAnyStorage) ||
           ZIDICommon::GetCalibrationRecordByAutoID(m_SensorRecord, pBest, r.IDValue, nullptr, kAnyDDSIndex,
                                                    kAnyStorage);
}

// Returns false and leaves the sensor as it was when nothing matches.
bool ZIDISensor::ChangeToBestMatchingCalibration(const ZUZECalibrationRecord& record, bool bAddColumns)
{
    ZUZECalibrationRecord best;
    if (!FindBestMatchingCalibration(record, &best))
        return false;
    ChangeCalibration(best, bAddColumns, true);
    // A smart sensor calibration was wanted but another kind was found. If the sensor map lists
    // this sensor with DDS, the flag records that the DDS calibration is still to be adopted; if
    // not, the sensor settles for sensor map storage.
    if (record.StorageType == kCalibrationStorageSmartSensor &&
        best.StorageType != kCalibrationStorageSmartSensor)
    {
        ZUZESensorRecord catalogue;
        if (ZIDISensorMap::FindSensorRecordByIDName(m_SensorRecord.IDName, &catalogue) && catalogue.DDS)
            m_bAdoptDDSCalibration = true;
        else
            m_eCalibrationStorage = kCalibrationStorageSensorMap;
    }
    return true;
}

// The index counts through GetCalibrationIDNames, not the raw list. With ID values 1, 2, 2 and a
// detected ID of 2, index 0 is the second entry of the list.
bool ZIDISensor::ChangeCalibration(uint64_t nIndex)
{
    const std::vector<cppstring> vNames = GetCalibrationIDNames();
    if (nIndex >= vNames.size())
        return false;
    ZUZECalibrationRecord record;
    if (!GetCalibrationRecordByName(vNames[nIndex], &record))
        return false;
    ChangeCalibration(record, true, true);
    // Choosing by index overrides DDS units and any pending adoption, so both flags are cleared,
    // and only once the change has been made.
    m_bUseDDSUnits = false;
    m_bAdoptDDSCalibration = false;
    return true;
}

// Differs from ChangeCalibration by index in that it leaves the DDS flags alone and does nothing,
// without reporting it, when no record is found.
void ZIDISensor::AdoptCalibrationByIndex(uint64_t nIndex, bool bAddColumns)
{
    ZUZECalibrationRecord record;
    if (ZIDICommon::GetCalibrationRecordByIndex(m_SensorRecord, &record, nIndex, true, m_nAutoIDValue))
        ChangeCalibration(record, bAddColumns, true);
}

// Refuses a second entry with the same IDName, since lookups rely on that name. New entries go at
// the end, so existing indices stay valid.
bool ZIDISensor::AddCalibrationToList(const ZUZECalibrationRecord& record)
{
    if (ZIDICommon::GetCalibrationIndexByName(m_SensorRecord, record.IDName) != -1)
        return false;
    m_SensorRecord.Calibrations.push_back(record);
    return true;
}

bool ZIDISensor::GetCurrentCalibrationRecord(ZUZECalibrationRecord* pRecord) const
{
    if (pRecord == nullptr || !m_pCalibration)
        return false;
    *pRecord = m_pCalibration->GetCalibrationRecord();
    return true;
}

std::vector<ZUZECalibrationRecord> ZIDISensor::GetCalibrationsVector() const
{
    return m_SensorRecord.Calibrations;
}

std::vector<cppstring> ZIDISensor::GetCalibrationIDNames() const
{
    // Filtering needs both a sensor with auto IDs and a detected ID above 0; until then all names
    // are returned. The match is exact, so entries with IDValue 0 are left out here, unlike in
    // GetCalibrationUserNames.
    const bool bFilter = m_SensorRecord.NumAutoIDs > 0 && m_nAutoIDValue > 0;
    std::vector<cppstring> vNames;
    for (const ZUZECalibrationRecord& cal : m_SensorRecord.Calibrations)
    {
        if (!bFilter || cal.IDValue == m_nAutoIDValue)
            vNames.push_back(cal.IDName);
    }
    return vNames;
}

bool ZIDISensor::GetCalibrationByIDName(const cppstring& sIDName, ZUZECalibrationRecord* pRecord) const
{
    return GetCalibrationRecordByName(sIDName, pRecord);
}

bool ZIDISensor::GetCalibrationRecordByName(const cppstring& sIDName, ZUZECalibrationRecord* pRecord) const
{
    return ZIDICommon::GetCalibrationRecordByName(m_SensorRecord, pRecord, sIDName);
}

// Uses the same filtered numbering as ChangeCalibration by index, so an index valid for one is
// valid for the other while the list and detected ID stay the same.
bool ZIDISensor::GetCalibrationByIndex(uint64_t nIndex, ZUZECalibrationRecord* pRecord) const
{
    const std::vector<cppstring> vNames = GetCalibrationIDNames();
    return nIndex < vNames.size() && GetCalibrationRecordByName(vNames[nIndex], pRecord);
}

// The first match in list order wins. Pass a null pRecord to ask only whether such a calibration
// exists.
bool ZIDISensor::GetCalibrationByDDSIndexAndIDValue(int64_t nDDSIndex, int32_t nIDValue,
                                                    ZUZECalibrationRecord* pRecord) const
{
    for (const ZUZECalibrationRecord& cal : m_SensorRecord.Calibrations)
    {
        if (cal.DDSIndex == nDDSIndex && cal.IDValue == nIDValue)
        {
            if (pRecord != nullptr)
                *pRecord = cal;
            return true;
        }
    }
    return false;
}

// Builds menu texts from pRecords, or from the sensor's own list when that is null. *pCurrentIndex
// is written only when the sensor's own list is used and the current calibration passes the
// filter, so the caller must set a starting value. Records are appended to pOutRecords without
// clearing it.
std::vector<cppstring>
ZIDISensor::GetCalibrationUserNames(int64_t* pCurrentIndex, int32_t nIDFilter, bool bWithStorage,
                                    const std::vector<ZUZECalibrationRecord>* pRecords,
                                    std::vector<ZUZECalibrationRecord>* pOutRecords) const
{
    const std::vector<ZUZECalibrationRecord> vRecords =
        pRecords != nullptr ? *pRecords : GetCalibrationsVector();
    const cppstring sCurrent = GetCalibrationIDName();
    std::vector<cppstring> vTexts;
    int64_t nPosition = 0;
    for (const ZUZECalibrationRecord& cal : vRecords)
    {
        // A filter below 1 lets everything through, and IDValue 0 fits any filter. With filter 3,
        // records with ID 0 and 3 stay and one with ID 2 is skipped.
        if (!(nIDFilter < 1 || cal.IDValue == 0 || cal.IDValue == nIDFilter))
            continue;
        cppstring sText = MenuText(cal);
        if (bWithStorage)
        {
            if (!sText.empty())
                sText += Text(L"IDSX_SPACE");
            sText += ZIDICommon::GetCalibrationStorageLocDesc(cal.StorageType,
                                                              static_cast<uint64_t>(cal.DDSIndex));
        }
        if (!cal.IDName.empty())
            vTexts.push_back(sText);
        if (pOutRecords != nullptr)
            pOutRecords->push_back(cal);
        if (pCurrentIndex != nullptr && pRecords == nullptr && cal.IDName == sCurrent)
            *pCurrentIndex = nPosition;
        ++nPosition;
    }
    return vTexts;
}

// Like the getters that follow, this reads the current calibration object rather than the list,
// and falls back to an empty or neutral value when there is none.
cppstring ZIDISensor::GetUnits() const
{
    return m_pCalibration ? m_pCalibration->GetCalibrationRecord().Units : cppstring();
}

cppstring ZIDISensor::GetPrettyUnits() const
{
    return m_pCalibration ? m_pCalibration->GetCalibrationRecord().PrettyUnits : cppstring();
}

cppstring ZIDISensor::GetCalibrationIDName() const
{
    return m_pCalibration ? m_pCalibration->GetCalibrationRecord().IDName : cppstring();
}

cppstring ZIDISensor::GetRangeDesc() const
{
    return m_pCalibration ? m_pCalibration->GetCalibrationRecord().RangeDesc : cppstring();
}

EEquationType ZIDISensor::GetEquationType() const
{
    return m_pCalibration ? m_pCalibration->GetCalibrationRecord().EquationType : kEquationNone;
}

int32_t ZIDISensor::GetCalibrationIDValue() const
{
    return m_pCalibration ? m_pCalibration->GetCalibrationRecord().IDValue : 0;
}

int32_t ZIDISensor::GetInterfaceOp() const
{
    return m_pCalibration ? m_pCalibration->GetCalibrationRecord().BenchlinkOp : 0;
}

int32_t ZIDISensor::GetChannelInterfaceOp() const
{
    return GetInterfaceOp();
}

// The fallback is -1, the same "no index" value that FindBestMatchingCalibration uses, so it
// cannot be mistaken for index 0.
int64_t ZIDISensor::GetCalibrationDDSIndex() const
{
    return m_pCalibration ? m_pCalibration->GetCalibrationRecord().DDSIndex : -1;
}

std::vector<double> ZIDISensor::GetCalibrationCoefficients() const
{
    return m_pCalibration ? m_pCalibration->GetCalibrationCoefficients() : std::vector<double>();
}

// Writes into the current calibration object only. The entry of the same name in
// m_SensorRecord.Calibrations is not updated here.
void ZIDISensor::SetCalibrationCoefficients(const std::vector<double>& vCoefficients)
{
    if (m_pCalibration)
        m_pCalibration->GetCalibrationRecord().Coefficients = vCoefficients;
}

// One point is required per coefficient of the equation type.
uint64_t ZIDISensor::GetRequiredNumberOfCalibrationPoints() const
{
    return m_pCalibration ? ZIDIDataCalibration::GetNumberOfCoefficients(GetEquationType()) : 0;
}

// An empty text means the points are acceptable; CalibrateToPoints depends on this.
cppstring ZIDISensor::ValidateCalibrationPoints(const std::vector<SCalibPoint>& vPoints) const
{
    if (!m_pCalibration)
        return Text(L"IDSX_CALIBRATION_ERROR_NO_PTR");
    return m_pCalibration->ValidateCalibrationPoints(vPoints);
}

// Validates first and fits only if no error text results. With no calibration, *pError is left
// untouched. A failed fit returns false with an empty *pError, so callers must check the result
// and not just the text.
bool ZIDISensor::CalibrateToPoints(const std::vector<SCalibPoint>& vPoints, cppstring* pError)
{
    if (!m_pCalibration)
        return false;
    // A drop counter is fitted to one point, drops counted for a volume, where the dialogs' rule asks for
    // two; neither may be 0, or every reading would divide by it.
    cppstring sError;
    if (GetEquationType() == kEquationDropCounter && vPoints.size() == 1)
    {
        const SCalibPoint& drops = vPoints.front();
        // 250 drops for a volume of 10 pass, while 0 drops fail. The isfinite tests are needed
        // because infinity would pass the comparisons with 0.
        const bool bUsable = std::isfinite(drops.m_fRawValue) && std::isfinite(drops.m_fKnownValue) &&
                             drops.m_fRawValue > 0 && drops.m_fKnownValue > 0;
        if (!bUsable)
            sError = Text(L"IDSX_CALIBRATION_ERROR_NAN");
    }
    else
        sError = m_pCalibration->ValidateCalibrationPoints(vPoints);
    // Written on success too, which clears any text left from an earlier attempt.
    if (pError != nullptr)
        *pError = sError;
    if (!sError.empty())
        return false;
    return m_pCalibration->CalibrateToPoints(&vPoints, GetUnits()) == 0;
}

cppstring ZIDISensor::GetCalibrationUserName() const
{
    return m_pCalibration ? MenuText(m_pCalibration->GetCalibrationRecord()) : cppstring();
}

cppstring ZIDISensor::GetLocalNameWithRangeDesc() const
{
    const cppstring sRange = GetRangeDesc();
    if (sRange.empty())
        return m_SensorRecord.LocalName;
    cppstring sText = Text(L"IDSX_SENSOR_NAME_WITH_RANGE");
    sText = GTextUtils::StringReplace(sText, Text(L"IDSX_SENSOR_NAME_WITH_RANGE_SENSOR_SUB"),
                                      m_SensorRecord.LocalName);
    return GTextUtils::StringReplace(sText, Text(L"IDSX_SENSOR_NAME_WITH_RANGE_RANGE_SUB"), sRange);
}

// Motion and rotary calibrations only get a new zero offset. For the rest, zeroing produces a
// changed record that becomes the unsaved session calibration through ChangeCalibration.
void ZIDISensor::ZeroCalibration(double fReading)
{
    if (!m_pCalibration)
        return;
    // The reading arrives in the units selected for display, so it is converted back to the
    // calibration's own units first.
    if (const SUnitConversion* pConversion = SelectedConversion())
        fReading = ConvertValueFromTo(fReading, pConversion->m_sTo, pConversion->m_sFrom);
    if (dynamic_cast<ZIDIDataCalibMotion*>(m_pCalibration.get()) != nullptr ||
        dynamic_cast<ZIDIDataCalibRotary*>(m_pCalibration.get()) != nullptr)
    {
        SetZeroOffset(m_pCalibration->ZeroCalibration(fReading, IsReverse()));
        return;
    }
    // Zeroing a temporary object leaves the current one unchanged, so ChangeCalibration can still
    // compare the old record with the new one.
    const std::unique_ptr<ZIDIDataCalibration> pTemporary(
        ZIDIDataCalibration::CreateCalibration(m_pCalibration->GetCalibrationRecord(), this));
    pTemporary->ZeroCalibration(fReading, IsReverse());
    ZUZECalibrationRecord record = pTemporary->GetCalibrationRecord();
    // The fixed session name means a second zeroing replaces the first one's list entry instead of
    // adding another.
    record.IDName = kSessionCalibIDName;
    record.StorageType = kCalibrationStorageUnsaved;
    ZUZECalibrationRecord catalogue;
    // Only the result of this lookup matters, not the record it fills. If the sensor map has no
    // calibration with this ID value and units, the display fields are rebuilt from the units.
    if (!ZIDICommon::GetCalibrationRecordByAutoID(m_SensorRecord, &catalogue, record.IDValue, &record.Units,
                                                  kAnyDDSIndex, kCalibrationStorageSensorMap))
        AdaptCalibrationRecToAlienUnits(m_SensorRecord, &record, nullptr);
    // This must follow the adaptation above, which sets the column names itself; the existing
    // column's names take precedence.
    if (const auto* pColumn = dynamic_cast<const GColumn*>(FirstColumn()))
    {
        record.ColumnName = pColumn->GetName();
        record.ShortColumnName = pColumn->GetShortName();
    }
    // The index is saved and put back because changing the calibration also runs the units
    // handling, which can alter the selected conversion.
    const uint64_t nConversion = GetCurrentConversionIndex();
    ChangeCalibration(record, true, true);
    SetCurrentConversionIndex(nConversion);
}

// Rebuilds a calibration's display fields for units the sensor's own entries do not cover. Column
// names come from pReference when given, otherwise from the sensor record.
void ZIDISensor::AdaptCalibrationRecToAlienUnits(const ZUZESensorRecord& sensorRecord,
                                                 ZUZECalibrationRecord* pCalibration,
                                                 const ZUZECalibrationRecord* pReference)
{
    if (pCalibration == nullptr)
        return;
    ZUZECalibrationRecord& cal = *pCalibration;
    cal.PrettyUnits = cal.Units;
    if (pReference != nullptr)
    {
        cal.ColumnName = pReference->ColumnName;
        cal.ShortColumnName = pReference->ShortColumnName;
        // With reference units "N" and new units "lbf", a calculated column in "N*s" becomes
        // "lbf*s".
        for (SCalcColumnCalibration& column : cal.CalcColumns)
            column.Units = GTextUtils::StringReplace(column.Units, pReference->PrettyUnits, cal.Units);
    }
    else
    {
        cal.ColumnName = sensorRecord.ColumnName;
        cal.ShortColumnName = sensorRecord.DefaultColumnShortName;
    }
    // YMin and YMax have to be computed first, as the range text below is made from them.
    ZIDIDataCalibration::ComputeYExtremes(sensorRecord.ProbeType, cal, &cal.YMin, &cal.YMax);
    cal.DecimalPlaces = ZIDIDataCalibration::ComputeNumPlacesFromCalibration(sensorRecord.ProbeType, cal);
    cal.RangeDesc = Text(L"IDSX_BLANK");
    // A range is spelled out only for sensors with more than one auto ID.
    if (sensorRecord.NumAutoIDs > 1)
        cal.RangeDesc = GTextUtils::RealToCPPString(cal.YMin, 2, true) + L"->" +
                        GTextUtils::RealToCPPString(cal.YMax, 2, true);
    // Base name, range in parentheses and units are joined in that order, skipping empty parts, as
    // in "Force (0->10) N". MenuText then shows this name in place of the pretty units.
    cppstring sName = sensorRecord.SNameBase;
    if (!cal.RangeDesc.empty())
        sName += Text(L"IDSX_SPACE") + Text(L"IDSX_LPAREN") + cal.RangeDesc + Text(L"IDSX_RPAREN");
    if (!cal.Units.empty())
        sName += Text(L"IDSX_SPACE") + cal.Units;
    cal.UserName = sName;
}

// The mode is remembered for any calibration but acts only on a rotary one, so ChangeCalibration
// can apply it when a rotary calibration is chosen later.
void ZIDISensor::SetX4Mode(bool bX4Mode)
{
    if (auto* pRotary = dynamic_cast<ZIDIDataCalibRotary*>(m_pCalibration.get()))
    {
        ZIDISource* pSource = GetSource();
        ZIDIBrain* pBrain = DevUZABrain(false);
        // The channel is zeroed only when there is a real source and the brain has a sensor on
        // this channel. The conversion is recalculated either way.
        if (pSource != nullptr && !pSource->IsOfflinePlaceholder() && pBrain != nullptr &&
            pBrain->GetSensorForChannelIndex(pSource->GetID(), m_nChannelIndex) != nullptr)
            pSource->RUDZeroSensors({static_cast<int32_t>(m_nChannelIndex)});
        pRotary->CalculateConversion(bX4Mode);
    }
    m_bX4Mode = bX4Mode;
}
