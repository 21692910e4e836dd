/*
 * Builds, copies and classifies data columns. Construction applies default options, overlays those
 * of the most recently made column, then forces a fixed set of starting values before the column
 * registers with the data server model and is announced. Copying goes through setters where a
 * change has side effects and assigns the other fields directly. The source queries look up the
 * column's data source on each call and test its type; the dependency queries work only on a
 * calculated-column source and resolve the IDs it lists into columns.
 */
#include "Data/GColumn.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Formula/GCalcColumnSource.h"
#include "Objects/GApplicationServices.h"

#include <algorithm>

GColumn::GColumn(GStdObject* pParent)
    : GQBXData(kStdObjectTypeDataColumn, pParent),
      m_sUnits(QBXResourceStrings::StringValueForKey(L"IDSX_DEFAULT_UNITS")),
      m_nStartTime(GTimeUtils::OSTime()),
      m_sTimeOfDayFormat(QBXResourceStrings::StringValueForKey(L"IDSX_TIME_OF_DAY_FORMAT_TIME")),
      m_eGeoDisplayType(GGeoDataUtils::s_eGeoDisplay), m_nGroupID(NextID(kStdObjectTypeDataColumn))
{
    // Nothing knows the column yet: the names and units it starts from are taken without the
    // announcements, which would reach every object for each new column.
    SManualColumnMultiDlgOptions defaults = GetDefaultManualColumnMultiDlgOptions();
    // The options are applied after this, when the default name and units are already in place.
    TakeSilently(defaults.m_Definition);
    SetManualColumnMultiDlgOptions(defaults);
    // A new column looks like the most recently made one.
    if (auto* pWorld = GetStdObjectPtr(kStdObjectTypeDataWorld))
    {
        const uint64_t nLatestID = pWorld->GetMostRecentIDByType(GetID(), kStdObjectTypeDataColumn);
        // The cast gives null when the lookup finds no column, as for the first one made; the
        // defaults applied above then stand.
        if (auto* pLatest = dynamic_cast<GColumn*>(GetStdObjectPtr(nLatestID)))
        {
            SManualColumnMultiDlgOptions options = pLatest->GetManualColumnMultiDlgOptionsToCopy();
            // The pattern column's look is wanted, not its content: generation is switched off and
            // its unit conversions are dropped before the options are applied.
            options.m_Definition.m_bGenerateOn = false;
            options.m_Definition.m_vUnitConversions.clear();
            TakeSilently(options.m_Definition);
            SetManualColumnMultiDlgOptions(options);
        }
    }

    // Whatever the options gave, a new column starts from these.
    m_vCells.clear();
    m_bProtected = false;
    m_bUserEditable = true;
    m_bUserCreated = true;
    m_bPrecisionIsDecimal = true;
    m_bAutomaticDecimal = true;
    SetVisible(true);
    // Goes through the override, so it also clears the automatic time precision. With automatic
    // decimals on and zero places, whole numbers leave the places alone, while appending 2.5 fails
    // the whole-number test and calls RaisePlacesToFit.
    SetPrecision(0);
    // Replaces units taken from the latest column. The field is written directly because SetUnits
    // would announce a change.
    m_sUnits = QBXResourceStrings::StringValueForKey(L"IDSX_DEFAULT_UNITS");
    m_bLiveReadoutStale = true;
    m_ePPStyle = kPointProtectorNone;
    m_bSensorColumn = false;
    m_bSensorInputColumn = false;
    m_bAllowUserDelete = true;
    m_bHasFormerSensor = false;
    SetDataType(kColumnDataTypeNumbers);
    m_sTimeOfDayFormat = QBXResourceStrings::StringValueForKey(L"IDSX_TIME_OF_DAY_FORMAT_TIME");
    m_nStartTime = GTimeUtils::OSTime();
    m_bDisplayPPIntervalAuto = false;
    ResetCachedValues();

    GApplicationServices& application = GApplicationServices::Get();
    // Without a server model the column neither listens to it nor is announced. The announcement
    // comes after the fields are settled, so receivers find the starting values and not the copied
    // ones.
    if (const GStdObject* pServerModel = application.GetDataServerModel())
    {
        RegisterListener(pServerModel->GetID());
        application.ObjectWasCreated(GetID());
    }

    // Raised as the last step, so the setters above ran with the lower count.
    ++m_nBroadcastEnabled;
}

void GColumn::TakeSilently(const SManualDefinition& definition)
{
    if (definition.m_bNameSet)
        SetName(definition.m_sName, false);
    // Units not flagged as set leave the present ones alone.
    if (definition.m_bUnitsSet)
        m_sUnits = definition.m_sUnits;
    // The readout text shows the name and units, so it has to be rebuilt on the next request.
    m_bLiveReadoutStale = true;
}

GColumn::~GColumn()
{
    // At the application's teardown the model may be gone already; it must not be made again then.
    GApplicationServices::Get().ObjectWasDeleted(GetID());
}

bool GColumn::IsDraggable()
{
    return true;
}

// Sensor flags, the former-sensor fields and the group ID are not taken over: the copy keeps its
// own.
void GColumn::Copy(GStdObject* pOther)
{
    GColumn* pColumn = dynamic_cast<GColumn*>(pOther);
    GUtils::AssertPreamble(pColumn != nullptr, __FILE__, "Copy", __LINE__, cppstring());
    // Tested again after the assertion, so that null or an object of another type leaves this
    // column untouched, base part included.
    if (pColumn == nullptr)
        return;
    GQBXData::Copy(pOther);
    // GetUnits may first refresh a sensor input column's units from its sensor, so the copy gets
    // the units now displayed.
    SetUnits(pColumn->GetUnits());
    m_eCollectionTimeUnit = pColumn->m_eCollectionTimeUnit;
    m_bProtected = pColumn->m_bProtected;
    m_bUserEditable = pColumn->m_bUserEditable;
    SetDataType(pColumn->m_eDataType);
    m_nStartTime = pColumn->m_nStartTime;
    m_sTimeOfDayFormat = pColumn->m_sTimeOfDayFormat;
    m_ePPStyle = pColumn->m_ePPStyle;
    m_ePPSize = pColumn->m_ePPSize;
    m_nDisplayPPInterval = pColumn->m_nDisplayPPInterval;
    m_bDisplayPPIntervalAuto = pColumn->m_bDisplayPPIntervalAuto;
    m_bUseErrorCalculations = pColumn->m_bUseErrorCalculations;
    m_bErrorFixed = pColumn->m_bErrorFixed;
    m_bErrorConstant = pColumn->m_bErrorConstant;
    m_fErrorValue = pColumn->m_fErrorValue;
    // The setter also makes this column a listener of the error column; assigning the ID alone
    // would miss that column's changes. The marker column below is handled likewise.
    SetErrorColumnID(pColumn->m_nErrorColumnID);
    m_bForceScientific = pColumn->m_bForceScientific;
    m_bDisplayPPFromColumn = pColumn->m_bDisplayPPFromColumn;
    SetDisplayPPColumnID(pColumn->m_nDisplayPPColumnID);
    m_sSiblingCalcEquation = pColumn->m_sSiblingCalcEquation;
    m_bGenerateValues = pColumn->m_bGenerateValues;
    m_eGenerateType = pColumn->m_eGenerateType;
    m_fGenerateStart = pColumn->m_fGenerateStart;
    m_fGenerateEnd = pColumn->m_fGenerateEnd;
    m_fGenerateIncrement = pColumn->m_fGenerateIncrement;
    m_nGenerateNameStart = pColumn->m_nGenerateNameStart;
    m_nGenerateNumber = pColumn->m_nGenerateNumber;
    m_bTimePrecisionAutomatic = pColumn->m_bTimePrecisionAutomatic;
    m_bUserCreated = pColumn->m_bUserCreated;
    m_nStartCollectTime = pColumn->m_nStartCollectTime;
    m_nCellsAtCollectionStart = pColumn->m_nCellsAtCollectionStart;
    m_sMatchTag = pColumn->m_sMatchTag;
    m_bAllowUserDelete = pColumn->m_bAllowUserDelete;
    m_vCells = pColumn->m_vCells;
    // The cells were just replaced by plain assignment, so cached values still describe the old
    // ones. This must follow the assignment.
    ResetCachedValues();
    SetupColumnForGeoPositionalData(pColumn->m_eGeoRole, pColumn->m_eGeoDisplayType);
}

void GColumn::DeleteData()
{
    // kEndOfColumn as the last index means up to the end, so the cell count is not needed here.
    DeleteCells(0, kEndOfColumn);
}

bool GColumn::SetPrecision(int32_t nPrecision)
{
    // A precision set explicitly must not be replaced by one following the sampling rate when the
    // next collection starts.
    m_bTimePrecisionAutomatic = false;
    return GQBXData::SetPrecision(nPrecision);
}

// ---- Sources

bool GColumn::IsHistogram() const
{
    const GDataSource* pSource = GetDataSourcePtr();
    return pSource != nullptr && pSource->m_eStdType == kStdObjectTypeSourceHistogram;
}

bool GColumn::IsFFT() const
{
    const GDataSource* pSource = GetDataSourcePtr();
    return pSource != nullptr && pSource->m_eStdType == kStdObjectTypeSourceFFT;
}

bool GColumn::IsUserCalculatedColumn() const
{
    const GDataSource* pSource = GetDataSourcePtr();
    return pSource != nullptr && pSource->m_eStdType == kStdObjectTypeSourceCalcColumn;
}

bool GColumn::IsCalculatedColumn() const
{
    return IsUserCalculatedColumn() || IsFFT() || IsHistogram();
}

std::vector<uint64_t> GColumn::GetDependentColumnIDs(bool bTimeFirst) const
{
    std::vector<uint64_t> vIDs;
    // A column with no source, or one of another kind, gives a null cast and so an empty list.
    const auto* pSource = dynamic_cast<const GCalcColumnSource*>(GetDataSourcePtr());
    if (pSource == nullptr)
        return vIDs;
    pSource->GetDependentIDs(&vIDs, false);
    if (!bTimeFirst)
        return vIDs;
    for (auto it = vIDs.begin(); it != vIDs.end(); ++it)
    {
        const GColumn* pInput = dynamic_cast<const GColumn*>(GetStdObjectPtr(*it));
        GUtils::AssertPreamble(pInput != nullptr, __FILE__, "GetDependentColumnIDs", __LINE__, cppstring());
        // The tag must equal "Time" exactly; a longer tag containing it does not count.
        if (pInput != nullptr && pInput->m_sMatchTag == k_sIdentifierTime)
        {
            // Moves one ID to the front and keeps the order of the others: with 4 as the time
            // column, 7, 9, 4 becomes 4, 7, 9. The loop must end here, as the elements under the
            // iterator have moved.
            std::rotate(vIDs.begin(), it, it + 1);
            break;
        }
    }
    return vIDs;
}

GColumn* GColumn::GetDependentSensorColumn(bool bIncludeSensorInput) const
{
    // Only direct inputs are examined, in the source's order, and the first match wins.
    for (uint64_t nID : GetDependentColumnIDs(false))
    {
        GColumn* pInput = dynamic_cast<GColumn*>(GetStdObjectPtr(nID));
        if (pInput == nullptr)
            continue;
        if (pInput->m_bSensorColumn || (bIncludeSensorInput && pInput->m_bSensorInputColumn))
            return pInput;
    }
    return nullptr;
}

bool GColumn::IsEWEColumn() const
{
    // Matches "EWE" anywhere in the tag, so "EWE1" and "EWE2" both pass; the overload with an
    // index tells them apart.
    return m_sMatchTag.find(k_sIdentifierEWE) != cppstring::npos;
}

uint64_t GColumn::GetNumDependentPoints() const
{
    const auto* pSource = dynamic_cast<const GCalcColumnSource*>(GetDataSourcePtr());
    return pSource != nullptr ? pSource->GetNumDependentPoints() : 1;
}

void GColumn::ClearCellCache()
{
    for (GCell& cell : m_vCells)
        cell.ClearCellCache();
}
