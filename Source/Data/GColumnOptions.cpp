/*
 * Carries a column's settings to and from the option structures that dialogs edit, and checks
 * those structures before they are applied. The getters copy the column's fields into a structure
 * and raise a flag beside the settings that may be written back; the setters write only flagged
 * settings that differ. Marker and error columns travel as a list of names plus an index, and are
 * looked up again by name when applied. Both dialog setters run SetDisplayOptions first, then
 * change the rest between BeginSettingOptions and EndSettingOptions, clear the cell cache and only
 * then broadcast. The validators show their own messages and return 0 for acceptable input.
 */
#include "Data/GColumn.h"

#include "Base/GStWaitCursor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/GSensorServices.h"
#include "Formula/GCalcColumnSource.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"
#include "Pages/Types/GXColor.h"

#include <algorithm>
#include <cmath>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

GDataWorld* DataWorld()
{
    // The cast passes a null pointer through as null, so the result is null while no data world
    // exists and callers have to test it.
    return dynamic_cast<GDataWorld*>(GStdObject::GetStdObjectPtr(kStdObjectTypeDataWorld));
}

// Whether a sensor whose source exists feeds the column.
bool HasFeedingSensor(uint64_t nColumnID)
{
    GSensorServices& sensors = GSensorServices::Get();
    return sensors.HasSensor(nColumnID) &&
           GStdObject::GetStdObjectPtr(sensors.GetSensorSourceID(nColumnID)) != nullptr;
}

// The column named by a names-list entry; null for no index, one outside the list or a stale name.
GColumn* ColumnOfListEntry(const std::vector<cppstring>& vNames, uint64_t nIndex)
{
    GDataWorld* pWorld = DataWorld();
    if (pWorld == nullptr || nIndex == SColumnOptions::kNoIndex || nIndex >= vNames.size())
        return nullptr;
    // The list holds names and no IDs, so if a column has been renamed since the list was filled,
    // it is still the old name that gets looked up here.
    return pWorld->GetColumn(vNames[nIndex]);
}

// Both names lists empty and no index set; the data world the lists are then filled from.
GDataWorld* ClearColumnNameLists(SColumnOptions* pOptions)
{
    pOptions->m_vIntervalColumnNames.clear();
    pOptions->m_vErrorColumnNames.clear();
    pOptions->m_nIntervalColumnIndex = SColumnOptions::kNoIndex;
    pOptions->m_nErrorColumnIndex = SColumnOptions::kNoIndex;
    return DataWorld();
}

// Both names lists hold every column's full name; the indexes point at the marker and error columns.
void FillColumnNameLists(SColumnOptions* pOptions, uint64_t nPPColumnID, uint64_t nErrorColumnID)
{
    GDataWorld* pWorld = ClearColumnNameLists(pOptions);
    if (pWorld == nullptr)
        return;
    for (uint64_t nID : pWorld->GetAllColumnIDs())
    {
        const auto* pColumn = dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nID));
        if (pColumn == nullptr)
            continue;
        // The position is the count of names stored so far, not the count of IDs visited, so a
        // skipped ID does not shift the index. With IDs 5, 9 and 12, where 9 yields no column, 12
        // gets position 1. The two tests below are independent because one column may serve as
        // both marker and error column.
        const uint64_t nPosition = pOptions->m_vIntervalColumnNames.size();
        if (nID == nPPColumnID)
            pOptions->m_nIntervalColumnIndex = nPosition;
        if (nID == nErrorColumnID)
            pOptions->m_nErrorColumnIndex = nPosition;
        pOptions->m_vIntervalColumnNames.push_back(pColumn->GetFullName());
    }
    // Both lists are the same, in the same order, which is why one position could serve for either
    // index above.
    pOptions->m_vErrorColumnNames = pOptions->m_vIntervalColumnNames;
}

// The names lists with only the entries the indexes point at: what applying the options reads of them.
void FillMarkedColumnNames(SColumnOptions* pOptions, uint64_t nPPColumnID, uint64_t nErrorColumnID)
{
    GDataWorld* pWorld = ClearColumnNameLists(pOptions);
    if (pWorld == nullptr)
        return;
    // A column of the full lists: one of the data world's, as GetAllColumnIDs finds them.
    const auto Listed = [pWorld](uint64_t nID) -> const GColumn*
    {
        // An ID of 0 means that no column is set. Any other ID must be found beneath the data
        // world and be a data column there; otherwise it adds no entry and its index stays
        // kNoIndex.
        const GStdObject* pDeep = nID != 0 ? pWorld->GetDeepChildPtrByID(nID) : nullptr;
        if (pDeep == nullptr || pDeep->m_eStdType != kStdObjectTypeDataColumn)
            return nullptr;
        return dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nID));
    };
    if (const GColumn* pColumn = Listed(nPPColumnID))
    {
        // The index is taken before the name is appended, so it is the position the name is about
        // to get.
        pOptions->m_nIntervalColumnIndex = pOptions->m_vIntervalColumnNames.size();
        pOptions->m_vIntervalColumnNames.push_back(pColumn->GetFullName());
    }
    // One column in both roles shares a single entry, and if that column was not listed, both
    // indexes stay kNoIndex. Marker 7 and error 9 give two names with indexes 0 and 1; 7 for both
    // gives one name with both indexes 0; no marker and error 9 gives one name with error index 0.
    if (nErrorColumnID == nPPColumnID)
        pOptions->m_nErrorColumnIndex = pOptions->m_nIntervalColumnIndex;
    else if (const GColumn* pColumn = Listed(nErrorColumnID))
    {
        pOptions->m_nErrorColumnIndex = pOptions->m_vIntervalColumnNames.size();
        pOptions->m_vIntervalColumnNames.push_back(pColumn->GetFullName());
    }
    pOptions->m_vErrorColumnNames = pOptions->m_vIntervalColumnNames;
}

SDataSets NoDataSets()
{
    // Meant for options that describe a column already in place: only the proposed name is filled
    // in, and the rest stays as SDataSets constructs it.
    SDataSets dataSets;
    dataSets.m_sNewDataSetName = Text(L"IDSX_BLANK");
    return dataSets;
}

cppstring WithPlaceholder(const wchar_t* pKey, const wchar_t* pPlaceholderKey, const cppstring& sValue)
{
    // The part to be replaced is itself a resource string, so the value appears only if the
    // message text contains exactly that placeholder.
    return GTextUtils::StringReplace(Text(pKey), Text(pPlaceholderKey), sValue);
}
// The name, short name and units of either kind of definition, all set.
template <class TDefinition>
void SetNames(TDefinition& definition, const cppstring& sName, const cppstring& sShortName,
              const cppstring& sUnits)
{
    definition.m_bNameSet = true;
    definition.m_sName = sName;
    definition.m_bShortNameSet = true;
    definition.m_sShortName = sShortName;
    definition.m_bUnitsSet = true;
    definition.m_sUnits = sUnits;
}

// Applies the flagged name and short name; true when either changed.
template <class TDefinition> bool ApplyNames(GColumn& column, const TDefinition& definition)
{
    // A name equal to the present one is not set again and does not count as a change, so names
    // left alone in a dialog cause no options message.
    bool bChanged = false;
    if (definition.m_bNameSet && definition.m_sName != column.GetName())
    {
        column.SetName(definition.m_sName, true);
        bChanged = true;
    }
    if (definition.m_bShortNameSet && definition.m_sShortName != column.GetShortName())
    {
        column.SetShortName(definition.m_sShortName);
        bChanged = true;
    }
    return bChanged;
}

// An empty name or one with a separator or quote is refused with its message: 1, else 0.
int32_t CheckName(const cppstring& sName)
{
    // The user has already seen the message when 1 comes back, so callers pass the result on
    // without showing another.
    if (sName.empty())
    {
        GUtils::MessageBox(Text(L"IDSX_EMPTY_NAME_ERROR"));
        return 1;
    }
    if (GTextUtils::InvalidDataWorldName(sName))
    {
        GUtils::MessageBox(Text(L"IDSX_ILLEGAL_CHARACTER_ERROR"));
        return 1;
    }
    return 0;
}
} // namespace

// ---- Display options

SColumnOptions GColumn::GetDisplayOptions() const
{
    // The flags raised here let SetDisplayOptions write the whole set back. The marker and error
    // column flags are raised too, but the name lists are left empty; callers fill them
    // afterwards. With empty lists ColumnOfListEntry finds nothing, and applying the options
    // leaves both columns as they are.
    SColumnOptions options;
    options.m_bPPStyleSet = true;
    options.m_nPPStyle = m_ePPStyle;
    options.m_bPPSizeSet = true;
    options.m_nPPSize = m_ePPSize;
    options.m_bIntervalSet = true;
    options.m_nInterval = m_nDisplayPPInterval;
    options.m_bIntervalAutoSet = true;
    options.m_bIntervalAuto = m_bDisplayPPIntervalAuto;
    options.m_bIntervalFromColumnSet = true;
    options.m_bIntervalFromColumn = m_bDisplayPPFromColumn;
    options.m_bIntervalColumnSet = true;
    options.m_bColorSet = true;
    options.m_Color = m_Color;
    options.m_bDecimalPlacesSet = true;
    options.m_bDecimalPlaces = m_bPrecisionIsDecimal;
    options.m_bPrecisionSet = true;
    options.m_nPrecision = m_nPrecision;
    // This value and the time of day, FFT and histogram values at the end have no flag raised
    // here. They only inform the reader of the options; SetDisplayOptions does not write them
    // back.
    options.m_bUserEditable = m_bUserEditable;
    options.m_bAutomaticDecimalsSet = true;
    options.m_bAutomaticDecimals = m_bAutomaticDecimal;
    options.m_bForceScientificSet = true;
    options.m_bForceScientific = m_bForceScientific;
    options.m_bErrorCalculationsSet = true;
    options.m_bErrorCalculations = m_bUseErrorCalculations;
    options.m_bErrorFixedSet = true;
    options.m_bErrorFixed = m_bErrorFixed;
    options.m_bErrorConstantSet = true;
    options.m_bErrorConstant = m_bErrorConstant;
    options.m_bErrorValueSet = true;
    options.m_fErrorValue = m_fErrorValue;
    options.m_bErrorColumnSet = true;
    options.m_bTimeOfDay = IsTimeOfDayDataType();
    options.m_bFFT = IsFFT();
    options.m_bHistogram = IsHistogram();
    return options;
}

// Writes the flagged settings and returns whether something changed, which callers use to decide
// on their own options message. Error settings are announced from here, after all fields are in
// place. The options arrive by value, so the caller's structure is not touched.
bool GColumn::SetDisplayOptions(SColumnOptions options)
{
    // Lowered here and raised again after the last field is written, ahead of this method's own
    // broadcasts. A return added in between would leave the count one too low.
    --m_nBroadcastEnabled;
    bool bChanged = false;
    // Compares before it writes, and only ever raises bChanged, so a later setting that is
    // unchanged cannot hide an earlier change. The casts at the calls bring the plain integers of
    // the options to the type of the field.
    auto store = [&bChanged](auto& field, auto value)
    {
        if (field != value)
            bChanged = true;
        field = value;
    };

    if (options.m_bPPStyleSet)
        store(m_ePPStyle, static_cast<EPointProtectorStyle>(options.m_nPPStyle));
    if (options.m_bPPSizeSet)
        store(m_ePPSize, static_cast<EPointProtectorSize>(options.m_nPPSize));
    if (options.m_bIntervalSet)
        store(m_nDisplayPPInterval, options.m_nInterval);
    if (options.m_bIntervalAutoSet)
        store(m_bDisplayPPIntervalAuto, options.m_bIntervalAuto);
    if (options.m_bIntervalFromColumnSet)
        store(m_bDisplayPPFromColumn, options.m_bIntervalFromColumn);
    if (options.m_bIntervalColumnSet)
    {
        // No index or a name that finds no column leaves the present marker column in place; this
        // path cannot clear it.
        if (GColumn* pColumn =
                ColumnOfListEntry(options.m_vIntervalColumnNames, options.m_nIntervalColumnIndex))
            bChanged |= SetDisplayPPColumnID(pColumn->GetID());
    }
    if (options.m_bForceScientificSet)
        store(m_bForceScientific, options.m_bForceScientific);
    if (options.m_bColorSet && m_Color != options.m_Color)
    {
        m_Color = options.m_Color;
        bChanged = true;
    }

    // Kept apart from bChanged because the automatic decimals below must be worked out again when
    // the precision itself changed, even if their switch did not.
    bool bPrecisionChanged = false;
    if (options.m_bPrecisionSet && SetPrecision(options.m_nPrecision))
        bPrecisionChanged = true;
    if (options.m_bDecimalPlacesSet)
    {
        // Turning decimal places off ends automatic decimals as well, since those work in decimal
        // places. This must come before the comparison below, which reads the updated
        // m_bAutomaticDecimal.
        if (!options.m_bDecimalPlaces)
            m_bAutomaticDecimal = false;
        if (m_bPrecisionIsDecimal != options.m_bDecimalPlaces)
            bPrecisionChanged = true;
        m_bPrecisionIsDecimal = options.m_bDecimalPlaces;
    }
    bChanged |= bPrecisionChanged;
    if (options.m_bAutomaticDecimalsSet &&
        (bPrecisionChanged || options.m_bAutomaticDecimals != m_bAutomaticDecimal))
    {
        // Automatic decimals win over a request for no decimal places. If the options say decimal
        // places off and automatic on, the block above clears both fields, the comparison then
        // finds a difference, and both end up true.
        if (options.m_bAutomaticDecimals)
            m_bPrecisionIsDecimal = true;
        m_bAutomaticDecimal = options.m_bAutomaticDecimals;
        bChanged = true;
        if (options.m_bAutomaticDecimals)
        {
            // The places grow again to fit the data.
            SetPrecision(0);
            for (uint64_t nRow = 0; nRow < m_vCells.size(); ++nRow)
            {
                // Cells without a valid value are passed over, so they have no say in the number
                // of places.
                if (IsCellValidValue(nRow))
                    CheckAutomaticDecimal(m_vCells[nRow].m_fValue);
            }
        }
    }

    // Two flags, because switching error calculations and changing their settings are announced by
    // different messages. One call can send both, the switch first.
    bool bErrorSwitchChanged = false;
    bool bErrorSettingsChanged = false;
    if (options.m_bErrorCalculationsSet && m_bUseErrorCalculations != options.m_bErrorCalculations)
    {
        m_bUseErrorCalculations = options.m_bErrorCalculations;
        bErrorSwitchChanged = true;
    }
    if (options.m_bErrorFixedSet && m_bErrorFixed != options.m_bErrorFixed)
    {
        m_bErrorFixed = options.m_bErrorFixed;
        bErrorSettingsChanged = true;
    }
    if (options.m_bErrorConstantSet && m_bErrorConstant != options.m_bErrorConstant)
    {
        m_bErrorConstant = options.m_bErrorConstant;
        bErrorSettingsChanged = true;
    }
    // NaN is not equal to itself, so a NaN error value counts as changed each time it is applied.
    if (options.m_bErrorValueSet && !(m_fErrorValue == options.m_fErrorValue))
    {
        m_fErrorValue = options.m_fErrorValue;
        bErrorSettingsChanged = true;
    }
    if (options.m_bErrorColumnSet)
    {
        if (GColumn* pColumn = ColumnOfListEntry(options.m_vErrorColumnNames, options.m_nErrorColumnIndex))
            bErrorSettingsChanged |= SetErrorColumnID(pColumn->GetID());
    }
    bChanged |= bErrorSwitchChanged || bErrorSettingsChanged;

    // Cleared ahead of the broadcasts, so that a receiver that reads cells in answer finds the
    // cache already emptied.
    if (bChanged)
        ClearCellCache();
    ++m_nBroadcastEnabled;
    if (bErrorSwitchChanged)
        Broadcast(GMsg::kErrorCalculationsSwitched, this);
    if (bErrorSettingsChanged)
        Broadcast(GMsg::kErrorSettingsChanged, this);
    return bChanged;
}

// ---- Manual columns

SManualColumnMultiDlgOptions GColumn::GetManualColumnMultiDlgOptions()
{
    // The short lists that come with the copy version are cleared and replaced by the full ones,
    // and the indexes are worked out again to match, since a dialog has to offer all columns for
    // choice.
    SManualColumnMultiDlgOptions options = GetManualColumnMultiDlgOptionsToCopy();
    FillColumnNameLists(&options.m_DisplayOptions, m_nDisplayPPColumnID, m_nErrorColumnID);
    return options;
}

// Gives the options for applying to a column rather than for showing in a dialog. The name lists
// hold at most two entries, so the names of other columns need not be gathered.
SManualColumnMultiDlgOptions GColumn::GetManualColumnMultiDlgOptionsToCopy()
{
    SManualColumnMultiDlgOptions options;
    SManualDefinition& definition = options.m_Definition;
    SetNames(definition, m_sName, m_sShortName, GetUnits());
    definition.m_bShowUnits = true;
    definition.m_bProtectedSet = true;
    definition.m_bProtected = m_bProtected;
    definition.m_bUserEditableSet = true;
    definition.m_bUserEditable = m_bUserEditable;
    // The generate switch is copied along with its numbers. If it is on, applying these options to
    // a column the user may edit generates that column's cells again.
    definition.m_bGenerateSet = true;
    definition.m_bGenerateOn = m_bGenerateValues;
    definition.m_nGenerateType = m_eGenerateType;
    definition.m_fStart = m_fGenerateStart;
    definition.m_fEnd = m_fGenerateEnd;
    definition.m_fIncrement = m_fGenerateIncrement;
    definition.m_nNameStart = m_nGenerateNameStart;
    definition.m_nNumber = m_nGenerateNumber;
    definition.m_bShowLiveReadout = IsShowLiveReadout();
    definition.m_bDataTypeSet = true;
    definition.m_nDataType = m_eDataType;
    // The flag is off only for a column that is protected, not editable by the user and not tagged
    // as time. Applying the options then leaves the target's time of day format alone.
    definition.m_bTimeOfDayFormatSet = m_sMatchTag == k_sIdentifierTime || !m_bProtected || m_bUserEditable;
    definition.m_sTimeOfDayFormat = m_sTimeOfDayFormat;
    // Without a feeding sensor the list of unit conversions stays empty, and
    // SetManualColumnMultiDlgOptions reads an empty list as the sign to set the units as plain
    // text.
    if (HasFeedingSensor(GetID()))
    {
        GSensorServices& sensors = GSensorServices::Get();
        definition.m_bHasSensor = true;
        definition.m_sSensorDescription = sensors.GetSensorDescription(GetID(), true, false);
        definition.m_nSensorSourceID = sensors.GetSensorSourceID(GetID());
        definition.m_vUnitConversions = sensors.GetSupportedUnitConversions(GetID());
    }
    options.m_DisplayOptions = GetDisplayOptions();
    FillMarkedColumnNames(&options.m_DisplayOptions, m_nDisplayPPColumnID, m_nErrorColumnID);
    options.m_DataSets = NoDataSets();
    return options;
}

// Applies the options and tracks two kinds of change, since each has its own message: cells (data
// type, time format, generated values, sensor units) and options (display, names, units,
// protection). A new data type alone therefore sends only the cells message. SetDisplayOptions
// runs before BeginSettingOptions and may already have broadcast error messages.
void GColumn::SetManualColumnMultiDlgOptions(const SManualColumnMultiDlgOptions& options)
{
    const SManualDefinition& definition = options.m_Definition;
    bool bOptionsChanged = SetDisplayOptions(options.m_DisplayOptions);
    bool bCellsChanged = false;
    // Paired with EndSettingOptions below; the code in between has no return, and one added there
    // would leave the pair open.
    BeginSettingOptions();

    bOptionsChanged |= ApplyNames(*this, definition);
    if (definition.m_bUnitsSet && definition.m_sUnits != GetUnits())
    {
        // Units of a sensor column are switched through the sensor services, and this counts as a
        // change of the cells too. The announcement goes out before the switch, while the old
        // units still hold. Both conditions are needed, as the sensor may have gone since the
        // options were read.
        if (!definition.m_vUnitConversions.empty() && HasFeedingSensor(GetID()))
        {
            GMessenger::AppMessage(GMsg::kSensorUnitsChanging, this);
            GSensorServices::Get().SwitchDisplayedUnits(GetID(), definition.m_sUnits);
            bCellsChanged = true;
        }
        else
            SetUnits(definition.m_sUnits);
        bOptionsChanged = true;
    }
    // A column the user may not edit keeps its protection.
    if (definition.m_bProtectedSet && definition.m_bProtected != m_bProtected && m_bUserEditable)
    {
        m_bProtected = definition.m_bProtected;
        bOptionsChanged = true;
    }
    if (definition.m_bDataTypeSet && definition.m_nDataType != m_eDataType)
    {
        SetDataType(static_cast<EColumnDataType>(definition.m_nDataType));
        bCellsChanged = true;
    }
    if (definition.m_bTimeOfDayFormatSet && definition.m_sTimeOfDayFormat != m_sTimeOfDayFormat)
    {
        m_sTimeOfDayFormat = definition.m_sTimeOfDayFormat;
        bCellsChanged = true;
    }
    if (definition.m_bShowLiveReadout != IsShowLiveReadout())
        SetShowLiveReadout(definition.m_bShowLiveReadout);
    // The test uses the column's own m_bUserEditable. The value in the definition is not written
    // to the column by this method, so options copied from an editable column cannot make another
    // one editable.
    if (definition.m_bGenerateSet && definition.m_bGenerateOn && m_bUserEditable)
    {
        GStWaitCursor waitCursor;
        GenerateData(static_cast<EGenerateType>(definition.m_nGenerateType), definition.m_fStart,
                     definition.m_fEnd, definition.m_fIncrement, definition.m_nNameStart,
                     definition.m_nNumber);
        bCellsChanged = true;
    }

    EndSettingOptions();
    ClearCellCache();
    if (bCellsChanged)
        Broadcast(GMsg::kColumnCellsChanged, this);
    if (bOptionsChanged)
    {
        // Marked stale before the message goes out, so that a receiver sees the flag already set.
        m_bLiveReadoutStale = true;
        Broadcast(GMsg::kColumnOptionsChanged, this);
    }
}

// Proposes values for a column that does not exist yet. Generation is off, but its fields hold a
// usable sequence: 1 to 100 in steps of 1, which is 100 values.
SManualColumnMultiDlgOptions GColumn::GetDefaultManualColumnMultiDlgOptions()
{
    SManualColumnMultiDlgOptions options;
    options.m_bEditingExisting = false;
    SManualDefinition& definition = options.m_Definition;
    SetNames(definition, Text(L"IDSX_COLUMN"), Text(L"IDSX_COLUMN_SHORT_NAME"), Text(L"IDSX_DEFAULT_UNITS"));
    definition.m_bProtectedSet = true;
    definition.m_bProtected = false;
    definition.m_bUserEditableSet = true;
    definition.m_bUserEditable = true;
    definition.m_bGenerateSet = true;
    definition.m_bGenerateOn = false;
    definition.m_nGenerateType = kGenerateSequence;
    definition.m_fStart = 1.0;
    definition.m_fEnd = 100.0;
    definition.m_fIncrement = 1.0;
    definition.m_nNameStart = 0;
    definition.m_nNumber = 1;
    definition.m_bShowLiveReadout = false;
    definition.m_bDataTypeSet = true;
    definition.m_nDataType = kColumnDataTypeNumbers;
    definition.m_sTimeOfDayFormat = Text(L"IDSX_TIME_OF_DAY_FORMAT_TIME");

    SColumnOptions& display = options.m_DisplayOptions;
    // With all these flags up, applying the defaults writes each display setting. The marker and
    // error columns are the exception: their indexes are kNoIndex, so SetDisplayOptions finds no
    // column to set.
    display.m_bPPStyleSet = display.m_bPPSizeSet = display.m_bIntervalSet = display.m_bIntervalAutoSet = true;
    display.m_bIntervalFromColumnSet = display.m_bIntervalColumnSet = display.m_bColorSet = true;
    display.m_bDecimalPlacesSet = display.m_bPrecisionSet = display.m_bAutomaticDecimalsSet = true;
    display.m_bForceScientificSet = display.m_bErrorCalculationsSet = display.m_bErrorFixedSet = true;
    display.m_bErrorConstantSet = display.m_bErrorValueSet = display.m_bErrorColumnSet = true;
    display.m_nPPStyle = kPointProtectorOpenSquare;
    display.m_nPPSize = kPPSizeMedium;
    display.m_nInterval = 1;
    display.m_bIntervalAuto = false;
    display.m_bIntervalFromColumn = false;
    display.m_nIntervalColumnIndex = SColumnOptions::kNoIndex;
    display.m_Color = GXColor::GetStandardColor(kColorBlack);
    display.m_bDecimalPlaces = true;
    // Zero places is a starting point: when SetDisplayOptions turns automatic decimals on, it
    // resets the precision to 0 and works up from there.
    display.m_nPrecision = 0;
    display.m_bUserEditable = true;
    display.m_bAutomaticDecimals = true;
    display.m_bForceScientific = false;
    display.m_bErrorCalculations = false;
    display.m_bErrorFixed = true;
    display.m_bErrorConstant = true;
    display.m_fErrorValue = 0.0;
    display.m_nErrorColumnIndex = SColumnOptions::kNoIndex;
    return options;
}

SManualColumnMultiDlgOptions GColumn::GetNewDefaultManualColumnOptions()
{
    SManualColumnMultiDlgOptions options;
    {
        // This column is made only to read the settings a new column starts with. It is destroyed
        // at the end of the inner block, before the existing columns are gone through; the options
        // are a copy and outlive it.
        GColumn temporary(GApplicationServices::Get().GetApplicationObject());
        options = temporary.GetManualColumnMultiDlgOptions();
    }
    std::vector<SColor> vColors;
    std::vector<int32_t> vStyles;
    if (GDataWorld* pWorld = DataWorld())
    {
        for (uint64_t nID : pWorld->GetColumnIDs())
        {
            const auto* pColumn = dynamic_cast<const GColumn*>(GetStdObjectPtr(nID));
            const auto* pSet =
                pColumn != nullptr ? dynamic_cast<const GDataSet*>(pColumn->m_pParent) : nullptr;
            // Only columns whose data set is shown in the data browser claim a colour and a style.
            // Those of hidden sets, or without a data set as parent, may be repeated.
            if (pSet == nullptr || !pSet->m_bShownInDataBrowser)
                continue;
            vColors.push_back(pColumn->m_Color);
            vStyles.push_back(pColumn->m_ePPStyle);
        }
    }
    constexpr unsigned long kDefaultColors = 15;
    // Takes the first default colour not in use: if numbers 0 and 1 are taken, the new column gets
    // 2. When all 15 are taken, the colour of the temporary column stays.
    for (unsigned long k = 0; k < kDefaultColors; ++k)
    {
        const SColor color = GXColor::GetDefaultNewSingleColumnColor(k);
        if (std::none_of(vColors.begin(), vColors.end(), [&](const SColor& used) { return used == color; }))
        {
            options.m_DisplayOptions.m_Color = color;
            break;
        }
    }
    // Works like the colours, with the last style included in the search. If no shown column has
    // claimed a style, the first one tried, kPointProtectorNone, is taken; if all are claimed, the
    // temporary column's style stays.
    for (int32_t nStyle = kPointProtectorNone; nStyle <= kPointProtectorCross; ++nStyle)
    {
        if (std::find(vStyles.begin(), vStyles.end(), nStyle) == vStyles.end())
        {
            options.m_DisplayOptions.m_nPPStyle = nStyle;
            break;
        }
    }
    return options;
}

// ---- Calculated columns

SCalcColumnMultiDlgOptions GColumn::GetCalcColumnMultiDlgOptions()
{
    SCalcColumnMultiDlgOptions options;
    options.m_bEditingExisting = false;
    SCalcDefinition& definition = options.m_Definition;
    SetNames(definition, m_sName, m_sShortName, GetUnits());
    definition.m_bEquationSet = true;
    // A column whose source is not a calculated one keeps the equation fields as constructed.
    if (const auto* pSource = dynamic_cast<const GCalcColumnSource*>(GetDataSourcePtr()))
    {
        definition.m_sEquation = pSource->GetEquation();
        definition.m_bEquationEditable = pSource->m_bEquationEditable;
    }
    definition.m_bShowLiveReadoutSet = true;
    definition.m_bShowLiveReadout = IsShowLiveReadout();
    // Hidden unless the search below finds a sensor column in the latest data set that this column
    // depends on. Without an acquisition manager or a latest data set the search does not run.
    definition.m_bHideLiveReadoutControl = true;
    if (GApplicationServices::Get().GetAcquisitionManager() != nullptr)
    {
        if (const auto* pLatest =
                dynamic_cast<const GDataSet*>(GetStdObjectPtr(GSensorServices::Get().GetLatestDataSetID())))
        {
            for (uint64_t nID : pLatest->GetColumnIDs(true))
            {
                const auto* pColumn = dynamic_cast<const GColumn*>(GetStdObjectPtr(nID));
                // The two flags are tested first because IsDependentOn gathers the whole list of
                // dependencies at each call.
                if (pColumn != nullptr && (pColumn->m_bSensorColumn || pColumn->m_bSensorInputColumn) &&
                    IsDependentOn(nID))
                {
                    definition.m_bHideLiveReadoutControl = false;
                    break;
                }
            }
        }
    }
    options.m_DisplayOptions = GetDisplayOptions();
    FillColumnNameLists(&options.m_DisplayOptions, m_nDisplayPPColumnID, m_nErrorColumnID);
    options.m_DataSets = NoDataSets();
    return options;
}

// Applies names, units and display settings as for a manual column, and regenerates the values
// only if the equation differs. A change of equation alone sends the cells message and not the
// options message.
void GColumn::SetCalcColumnMultiDlgOptions(SCalcColumnMultiDlgOptions options)
{
    const SCalcDefinition& definition = options.m_Definition;
    bool bOptionsChanged = SetDisplayOptions(options.m_DisplayOptions);
    BeginSettingOptions();
    bOptionsChanged |= ApplyNames(*this, definition);
    if (definition.m_bUnitsSet && definition.m_sUnits != GetUnits())
    {
        SetUnits(definition.m_sUnits);
        bOptionsChanged = true;
    }
    if (definition.m_bShowLiveReadoutSet)
        SetShowLiveReadout(definition.m_bShowLiveReadout);

    auto* pSource = dynamic_cast<GCalcColumnSource*>(GetDataSourcePtr());
    // The new equation has to be in the source before the generate message is dispatched to it,
    // and the setting of options is closed and the cache cleared first. Each branch calls
    // EndSettingOptions once, so the pair stays balanced whichever is taken.
    if (pSource != nullptr && definition.m_bEquationSet && definition.m_sEquation != pSource->GetEquation())
    {
        pSource->SetEquation(definition.m_sEquation);
        EndSettingOptions();
        ClearCellCache();
        GMessenger::DispatchMessage(pSource->GetID(), GMsg::kGenerateData, nullptr);
        Broadcast(GMsg::kColumnCellsChanged, this);
    }
    else
    {
        EndSettingOptions();
        ClearCellCache();
    }
    if (bOptionsChanged)
        Broadcast(GMsg::kColumnOptionsChanged, this);
}

SCalcColumnMultiDlgOptions GColumn::GetDefaultCalcColumnMultiDlgOptions()
{
    SCalcColumnMultiDlgOptions options;
    options.m_bEditingExisting = false;
    SCalcDefinition& definition = options.m_Definition;
    SetNames(definition, Text(L"IDSX_CALC_COLUMN"), Text(L"IDSX_CALC_COLUMN_SHORT_NAME"),
             Text(L"IDSX_DEFAULT_UNITS"));
    definition.m_bEquationSet = true;
    definition.m_sEquation = Text(L"IDSX_BLANK");
    definition.m_bEquationEditable = true;
    definition.m_bShowLiveReadoutSet = true;
    definition.m_bShowLiveReadout = false;
    definition.m_bHideLiveReadoutControl = true;
    definition.m_bNamesNotEditable = false;
    definition.m_bAddToSimilarDataSets = true;
    // Without a data world the target ID stays as constructed.
    if (GDataWorld* pWorld = DataWorld())
        definition.m_nTargetDataSetID = pWorld->GetLatestDataSetID();

    // Starts from the manual defaults and changes what differs: a fixed 3 decimal places instead
    // of automatic ones, and no editing by the user. With its flag off, the marker column index is
    // not read when the options are applied.
    options.m_DisplayOptions = GetDefaultManualColumnMultiDlgOptions().m_DisplayOptions;
    options.m_DisplayOptions.m_bIntervalColumnSet = false;
    options.m_DisplayOptions.m_nIntervalColumnIndex = 0;
    options.m_DisplayOptions.m_nPrecision = 3;
    options.m_DisplayOptions.m_bUserEditable = false;
    options.m_DisplayOptions.m_bAutomaticDecimals = false;
    return options;
}

// ---- Checks of the dialogs

int32_t GColumn::ValidateManualColumnMultiDlgOptions(SManualColumnMultiDlgOptions* pOptions)
{
    // Checks stop at the first failure, and the code tells which input it concerns: 1 the name, 2
    // the short name, 3 the increment, 4 the start, 5 the end, 6 the number of cells, 7 the
    // constant or the number of names, 8 a refusal to overwrite data. Codes 2 and 8, and one case
    // of 6, come from the user answering no.
    if (pOptions == nullptr)
        return 0;
    const SManualDefinition& definition = pOptions->m_Definition;
    GDataWorld* pWorld = DataWorld();
    if (definition.m_bNameSet)
    {
        const cppstring& sName = definition.m_sName;
        if (CheckName(sName) != 0)
            return 1;
        bool bTaken = false;
        if (pOptions->m_bEditingExisting)
        {
            // Each edited column is compared within its own data set, and finding the column
            // itself is no clash. So keeping a name passes, while taking the name of a neighbour
            // in the same set fails.
            for (uint64_t nID : definition.m_vEditedColumnIDs)
            {
                const auto* pColumn = dynamic_cast<const GColumn*>(GetStdObjectPtr(nID));
                const auto* pSet =
                    pColumn != nullptr ? dynamic_cast<const GDataSet*>(pColumn->m_pParent) : nullptr;
                const GColumn* pNamed = pSet != nullptr ? pSet->GetColumn(sName) : nullptr;
                bTaken |= pNamed != nullptr && pNamed != pColumn;
            }
        }
        else if (pWorld != nullptr)
        {
            // A new column has no data set yet, so the name must be free in each of the sets
            // chosen to receive it.
            for (uint64_t nSetID : pOptions->m_DataSets.m_vDataSetIDs)
            {
                const GDataSet* pSet = pWorld->GetDataSet(nSetID);
                bTaken |= pSet != nullptr && pSet->GetColumn(sName) != nullptr;
            }
        }
        if (bTaken)
        {
            GUtils::MessageBox(WithPlaceholder(L"IDSX_NAMES_MUST_BE_UNIQUE_ERROR",
                                               L"IDSX_NAMES_MUST_BE_UNIQUE_ERROR_SUB", sName));
            return 1;
        }
        // Lengths are compared in characters, and equal lengths pass: for a name of 4 characters,
        // a short name of 4 goes through and one of 5 asks the user.
        if (definition.m_bShortNameSet && definition.m_sShortName.size() > sName.size() &&
            !GUtils::YesNo(Text(L"IDSX_SHORT_NAME_TOO_LONG")))
            return 2;
    }
    // The remaining checks concern generated values only, so odd numbers in those fields do no
    // harm while generation is off.
    if (!definition.m_bGenerateOn)
        return 0;

    for (uint64_t nID : definition.m_vEditedColumnIDs)
    {
        const auto* pColumn = dynamic_cast<const GColumn*>(GetStdObjectPtr(nID));
        if (pColumn == nullptr)
            continue;
        const auto& vCells = pColumn->GetCellVector();
        const auto nHolding =
            std::count_if(vCells.begin(), vCells.end(),
                          [](const GCell& cell) { return cell.GetState() == kCellStateValue; });
        // A single value is overwritten without asking. One yes covers all the edited columns,
        // hence the break.
        if (nHolding > 1)
        {
            if (!GUtils::YesNo(Text(L"IDSX_GENERATE_WILL_WIPEOUT_DATA")))
                return 8;
            break;
        }
    }

    switch (definition.m_nGenerateType)
    {
    case kGenerateSequence:
    {
        const double fStart = definition.m_fStart;
        const double fEnd = definition.m_fEnd;
        const double fIncrement = definition.m_fIncrement;
        // The three finite checks must come before the arithmetic. A NaN makes the later
        // comparisons false, so it would pass the equality test and both size limits and be
        // accepted.
        if (!std::isfinite(fStart))
        {
            GUtils::MessageBox(Text(L"IDSX_ERROR_START_NAN"));
            return 4;
        }
        if (!std::isfinite(fEnd))
        {
            GUtils::MessageBox(Text(L"IDSX_ERROR_END_NAN"));
            return 5;
        }
        if (!std::isfinite(fIncrement))
        {
            GUtils::MessageBox(Text(L"IDSX_ERROR_INCREMENT_NAN"));
            return 3;
        }
        if (fIncrement == 0.0)
        {
            GUtils::MessageBox(Text(L"IDSX_ERROR_ZERO_INCREMENT"));
            return 3;
        }
        if (fStart == fEnd)
        {
            GUtils::MessageBox(Text(L"IDSX_ERROR_START_SAME_AS_END"));
            return 4;
        }
        // Magnitudes: a negative increment must not slip past the size checks.
        const double n = std::fabs(fStart - fEnd) / std::fabs(fIncrement) + 1.0;
        // The count is not rounded: 1 to 100 by 1 gives 99 / 1 + 1 = 100, 10 to 0 by -2 gives 6,
        // and 1 to 2 by 0.25 gives 5, but 0 to 1 by 0.4 gives 3.5. The text is made once for both
        // messages below.
        const cppstring sCount = GTextUtils::RealToCPPString(n, 3, kFloatStyleGeneral);
        if (n > kTooManyCells)
        {
            GUtils::MessageBox(WithPlaceholder(L"IDSX_TOO_MANY_CELLS", L"IDSX_TOO_MANY_CELLS_SUB", sCount));
            return 6;
        }
        // Past this limit the user may still go ahead; past kTooManyCells above there is no
        // choice. Refusing here returns the same code as being refused there.
        if (n > static_cast<double>(kALotOfCells) &&
            !GUtils::YesNo(
                WithPlaceholder(L"IDSX_WARNING_A_LOT_OF_CELLS", L"IDSX_WARNING_A_LOT_OF_CELLS_SUB", sCount)))
            return 6;
        return 0;
    }
    case kGenerateConstant:
        // A constant fill uses only the start value, so the end and the increment are not looked
        // at.
        if (!std::isfinite(definition.m_fStart))
        {
            GUtils::MessageBox(Text(L"IDSX_ERROR_NUMERICFILL_NAN"));
            return 7;
        }
        return 0;
    case kGenerateMonthNames:
    case kGenerateShortMonthNames:
    case kGenerateDayNames:
    case kGenerateShortDayNames:
        if (definition.m_nNumber == 0)
        {
            GUtils::MessageBox(Text(L"IDSX_ERROR_NUMBER_NOT_POSITIVE"));
            return 7;
        }
        return 0;
    default:
        return 0;
    }
}

int32_t GColumn::ValidateColumnOptions(SColumnOptions* pOptions)
{
    if (pOptions == nullptr)
        return 0;
    int32_t nResult = 0;
    if (pOptions->m_bErrorValueSet && !std::isfinite(pOptions->m_fErrorValue))
    {
        GUtils::MessageBox(Text(L"IDSX_COLUMN_OPTION_ERROR_VALUE_BAD"));
        nResult = 3;
    }
    // Asked when errors are calculated but are neither fixed nor constant. A no returns 1, even if
    // the error value was found bad above; a yes lets the earlier result stand.
    if (pOptions->m_bErrorCalculations && !pOptions->m_bErrorFixed && !pOptions->m_bErrorConstant &&
        !GUtils::YesNo(Text(L"IDSX_WARNING_SET_TO_FIXED")))
        return 1;
    return nResult;
}

int32_t GColumn::ValidateColumnOptionDataSets(SDataSets* pDataSets)
{
    if (pDataSets == nullptr)
        return 0;
    // For a new data set only its name counts, and the list of existing sets is ignored. Code 1
    // thus means a bad name and 2 that nothing was chosen.
    if (pDataSets->m_bNewDataSet)
        return CheckName(pDataSets->m_sNewDataSetName);
    if (pDataSets->m_vDataSetIDs.empty())
    {
        GUtils::MessageBox(Text(L"IDSX_MUST_CHECK_A_DATASET"));
        return 2;
    }
    return 0;
}

// ---- Small queries

bool GColumn::IsEWEColumn(int nIndex) const
{
    // The index counts from 0 and the tag from 1, so index 0 matches the identifier followed by 1.
    return m_sMatchTag == k_sIdentifierEWE + GTextUtils::LongToCPPString(nIndex + 1);
}

// A column counts as dependent on itself, whatever its source. Beyond that only a calculated
// column can depend on others, through the IDs its source reports.
bool GColumn::IsDependentOn(uint64_t nID) const
{
    if (nID == GetID())
        return true;
    const auto* pSource = dynamic_cast<const GCalcColumnSource*>(GetDataSourcePtr());
    if (pSource == nullptr)
        return false;
    std::vector<uint64_t> vIDs;
    pSource->GetRelativeDependentIDs(&vIDs);
    return std::find(vIDs.begin(), vIDs.end(), nID) != vIDs.end();
}

void GColumn::SetVisible(bool bVisible)
{
    // An unchanged state sends no message, so receivers can take each one as a real change.
    if (bVisible == IsVisible())
        return;
    GStdObject::SetVisible(bVisible);
    uint64_t nID = GetID();
    // The message carries the address of a local variable, which is valid only until this method
    // returns; a receiver that needs the ID later has to copy it.
    Broadcast(GMsg::kVisibilityChanged, &nID);
}
