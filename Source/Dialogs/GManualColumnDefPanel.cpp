/*
 * Carries the definition of a manually entered column between a record and the dialog's controls.
 * SetControls fills the controls from the record, the On... handlers write single choices back as
 * the user makes them, and GetControls reads the fields again before Validate judges the record.
 * The record's data type and generate type steer what is shown: a time-of-day kind brings up the
 * format list and turns generating off, and each generate type uses its own subset of one shared
 * group of parameter fields. Initialize has to come first, since the other methods work through
 * the two pointers it stores.
 */
#include "Dialogs/GManualColumnDefPanel.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Data/SColumnMultiDlgOptions.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Sensors/ZIDISensor.h"

#include <cmath>
#include <limits>

namespace
{
constexpr int32_t kHelpPageManualColumnEdit = 42;
constexpr int32_t kHelpPageManualColumnNew = 8;
// Length of the string run that starts at IDSX_GENERATE_TYPE. A list position is stored unchanged
// as the generate type, so the strings must stand in the same order as the kGenerate... values.
constexpr int32_t kNumGenerateTypes = 8;
// The check's answer when the user would not have generating overwrite a column.
constexpr int32_t kGenerateDeclined = 8;

cppstring Key(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Texts of a run of keys: a count from the first, or up to the end key excluded.
std::vector<cppstring> Run(const wchar_t* pFirst, int32_t nCount)
{
    // The texts are fetched by consecutive index, so the keys of a run must lie next to each other
    // in the string table. An unknown first key gives an empty list.
    std::vector<cppstring> vTexts;
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(pFirst);
    if (nFirst == QBXResourceStrings::kNotFound)
        return vTexts;
    for (int32_t n = 0; n < nCount; ++n)
        vTexts.push_back(QBXResourceStrings::GetStringByIndex(nFirst + static_cast<uint64_t>(n)));
    return vTexts;
}

std::vector<cppstring> RunUpTo(const wchar_t* pFirst, const wchar_t* pEnd)
{
    // With the first key at index 40 and the end key at 44, the count is 4 and the texts 40 to 43
    // come back. A missing key, or an end that lies before the first, gives an empty list instead
    // of a negative count.
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(pFirst);
    const uint64_t nEnd = QBXResourceStrings::GetStringIndexByKey(pEnd);
    if (nFirst == QBXResourceStrings::kNotFound || nEnd == QBXResourceStrings::kNotFound || nEnd < nFirst)
        return {};
    return Run(pFirst, static_cast<int32_t>(nEnd - nFirst));
}

bool IsTimeOfDay(int32_t nDataType)
{
    return nDataType == kColumnDataTypeDate || nDataType == kColumnDataTypeDateAndTime ||
           nDataType == kColumnDataTypeTime;
}

cppstring ThreePlaces(double fValue)
{
    return GTextUtils::RealToCPPString(fValue, 3, kFloatStyleGeneral, false);
}

// The name run of a generate type of names, and its length; none for other types.
const wchar_t* NameRun(int32_t nType, int32_t* pCount)
{
    // The null pointer of the default case is also how HideShowGenerateControls tells that a type
    // has no list of names.
    switch (nType)
    {
    case kGenerateMonthNames:
        *pCount = 12;
        return L"IDSX_MONTH_NAME";
    case kGenerateShortMonthNames:
        *pCount = 12;
        return L"IDSX_SHORT_MONTH_NAME";
    case kGenerateDayNames:
        *pCount = 7;
        return L"IDSX_DAY_OF_WEEK_NAME";
    case kGenerateShortDayNames:
        *pCount = 7;
        return L"IDSX_SHORT_DAY_OF_WEEK_NAME";
    default:
        *pCount = 0;
        return nullptr;
    }
}

// HideShowGenerateControls hides this whole group before it shows what the chosen type needs, and
// EnableGeneratedParameters switches the group on or off together. A parameter control left out of
// the list would stay on screen after the type changes.
const GControlID* const kGenerateParameters[] = {
    &IDC_MANUAL_COLUMN_LABEL1, &IDC_MANUAL_COLUMN_LABEL2,     &IDC_MANUAL_COLUMN_LABEL3,
    &IDC_MANUAL_COLUMN_EDIT1,  &IDC_MANUAL_COLUMN_EDIT2,      &IDC_MANUAL_COLUMN_EDIT3,
    &IDC_MANUAL_COLUMN_NAME_COMBO, &IDC_MANUAL_COLUMN_NUMCELLS_TITLE, &IDC_MANUAL_COLUMN_NUMCELLS,
};
} // namespace

// Both pointers are only borrowed: the panel writes straight into the caller's record, which must
// therefore outlive it.
void GManualColumnDefPanel::Initialize(GControlHost* pDialog, SManualColumnMultiDlgOptions* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
}

// Starts from -1, so callers can test for a negative value to recognise that nothing is selected.
int32_t GManualColumnDefPanel::Selection(GControlID nID) const
{
    int32_t n = -1;
    GDialogs::OSGetSelection(m_pDialogController, nID, &n, false);
    return n;
}

// Asks the box itself and not the record. An undetermined box counts as not generating.
bool GManualColumnDefPanel::IsGenerating() const
{
    bool bKnown = false;
    bool bOn = false;
    GDialogs::OSTriStateGetState(m_pDialogController, IDC_MANUAL_COLUMN_GENERATE, &bKnown, &bOn);
    return bKnown && bOn;
}

// The null tests stand ahead of the members they protect in the && chain, so their order matters.
// A source that is already identifying is refused as well, which prevents a second request while
// the first is running.
bool GManualColumnDefPanel::IsIdentifyAllowed() const
{
    const ZIDIBrain* pBrain = DevUZABrain(false);
    ZIDISource* pSource = ZIDIBrain::GetSourceByID(m_pRecord->m_Definition.m_nSensorSourceID, false);
    return pBrain != nullptr && !pBrain->m_bCollecting && pSource != nullptr && !pSource->IsOfflinePlaceholder() &&
           pSource->IsIdentifyPossible() && !pSource->m_bIdentifying;
}

void GManualColumnDefPanel::SetControls()
{
    GControlHost* D = m_pDialogController;
    SManualDefinition& r = m_pRecord->m_Definition;
    // A value whose Set flag is off is not put in its field, and GetControls tests the same flags
    // for the two names, so such a value in the record is not overwritten by the field's text.
    if (r.m_bNameSet)
        GDialogs::OSSetControlText(D, IDC_MANUAL_COLUMN_LONG_NAME, r.m_sName);
    if (r.m_bShortNameSet)
        GDialogs::OSSetControlText(D, IDC_MANUAL_COLUMN_SHORT_NAME, r.m_sShortName);
    if (r.m_bUnitsSet)
        GDialogs::OSSetControlText(D, IDC_MANUAL_COLUMN_UNITS, r.m_sUnits);
    if (r.m_bNamesNotEditable)
        GDialogs::OSEnableControl(D, IDC_MANUAL_COLUMN_LONG_NAME, false);
    // Each insert-symbol button shows while its field has the focus.
    for (GControlID nID : {IDC_MANUAL_COLUMN_SYMBOL1, IDC_MANUAL_COLUMN_SYMBOL2, IDC_MANUAL_COLUMN_SYMBOL3})
        GDialogs::OSShowControl(D, nID, false);

    // When there are unit conversions the units are picked from a list, otherwise they are typed.
    // The combo and the edit field take each other's place, so just one of them is shown.
    const bool bUnitsList = !r.m_vUnitConversions.empty();
    if (bUnitsList)
        GDialogs::OSSetStrings(D, IDC_MANUAL_COLUMN_UNITS_COMBO, r.m_vUnitConversions, r.m_sUnits, -1, false);
    if (r.m_bHasSensor)
    {
        GDialogs::OSSetControlText(D, IDC_MANUAL_COLUMN_SENSOR_TEXT, r.m_sSensorDescription);
        GDialogs::OSShowControl(D, IDC_MANUAL_COLUMN_SENSOR_TEXT, true);
        GDialogs::OSShowControl(D, IDC_MANUAL_COLUMN_IDENTIFY, true);
        GDialogs::OSEnableControl(D, IDC_MANUAL_COLUMN_IDENTIFY, IsIdentifyAllowed());
        GDialogs::OSSetButtonValue(D, IDC_MANUAL_COLUMN_LIVE_READOUTS, r.m_bShowLiveReadout);
        GDialogs::OSShowControl(D, IDC_MANUAL_COLUMN_LIVE_READOUTS, true);
        GDialogs::OSShowControl(D, IDC_MANUAL_COLUMN_UNITS, !bUnitsList);
        // With a sensor the typed units are read-only; the units can change only through the
        // conversion list.
        GDialogs::OSEnableControl(D, IDC_MANUAL_COLUMN_UNITS, false);
        GDialogs::OSShowControl(D, IDC_MANUAL_COLUMN_UNITS_COMBO, bUnitsList);
        if (bUnitsList)
        {
            const ZIDIBrain* pBrain = DevUZABrain(false);
            // The first edited column stands for the rest when the sensor is looked up. Finding no
            // sensor does not lock the list, but having no brain, a running collection, a firmware
            // update or a spectrometer wave does.
            const ZIDISensor* pSensor =
                pBrain != nullptr && !r.m_vEditedColumnIDs.empty()
                    ? pBrain->GetSensorPtrByDataObjectID(r.m_vEditedColumnIDs.front())
                    : nullptr;
            const bool bEnabled = pBrain != nullptr && !pBrain->m_bCollecting && !pBrain->IsUpdatingFirmware() &&
                                  (pSensor == nullptr || !pSensor->IsSpectrometerWave());
            GDialogs::OSEnableControl(D, IDC_MANUAL_COLUMN_UNITS_COMBO, bEnabled);
        }
    }
    else
    {
        for (GControlID nID : {IDC_MANUAL_COLUMN_IDENTIFY, IDC_MANUAL_COLUMN_SENSOR_TEXT, IDC_MANUAL_COLUMN_LIVE_READOUTS})
            GDialogs::OSShowControl(D, nID, false);
        GDialogs::OSShowControl(D, IDC_MANUAL_COLUMN_UNITS, !bUnitsList);
        GDialogs::OSShowControl(D, IDC_MANUAL_COLUMN_UNITS_COMBO, bUnitsList);
    }
    // Has to follow the sensor branches above, because they show one of the units controls again.
    if (!r.m_bShowUnits)
        for (GControlID nID : {IDC_MANUAL_COLUMN_UNITS, IDC_MANUAL_COLUMN_SYMBOL3, IDC_MANUAL_COLUMN_UNITS_COMBO,
                               IDC_MANUAL_COLUMN_UNITS_LABEL})
            GDialogs::OSShowControl(D, nID, false);

    GDialogs::OSTriStateSetState(D, IDC_MANUAL_COLUMN_PROTECT, r.m_bProtectedSet, r.m_bProtected);

    std::vector<cppstring> vTypes{Key(L"IDSX_MANUAL_COLUMN_TYPE_NUMERIC")};
    // m_vDataTypes runs parallel to vTypes: entry n of the list stands for type n here, and
    // OnDataType and GetControls translate the selection through it. Every text added to one needs
    // its type added to the other at the same place. Text, for example, is entry 4 when the
    // time-of-day kinds are offered and entry 1 when they are not.
    m_vDataTypes = {kColumnDataTypeNumbers};
    // The time-of-day kinds are offered where the column may hold them.
    if (r.m_bTimeOfDayFormatSet)
    {
        vTypes.push_back(Key(L"IDSX_MANUAL_COLUMN_TYPE_TIME_OF_DAY_DATE"));
        vTypes.push_back(Key(L"IDSX_MANUAL_COLUMN_TYPE_TIME_OF_DAY_DATE_AND_TIME"));
        vTypes.push_back(Key(L"IDSX_MANUAL_COLUMN_TYPE_TIME_OF_DAY_TIME"));
        m_vDataTypes.insert(m_vDataTypes.end(),
                            {kColumnDataTypeDate, kColumnDataTypeDateAndTime, kColumnDataTypeTime});
    }
    if (!r.m_bProtected || r.m_bUserEditable)
    {
        vTypes.push_back(Key(L"IDSX_MANUAL_COLUMN_TYPE_TREAT_AS_TEXT"));
        m_vDataTypes.push_back(kColumnDataTypeText);
    }
    // Stays -1 when the record has no settled type or its type is not among those offered, so that
    // no wrong entry is selected.
    int32_t nType = -1;
    for (std::size_t n = 0; n < m_vDataTypes.size(); ++n)
        if (r.m_bDataTypeSet && m_vDataTypes[n] == r.m_nDataType)
            nType = static_cast<int32_t>(n);
    GDialogs::OSSetStrings(D, IDC_MANUAL_COLUMN_DATA_TYPE, vTypes, cppstring(), nType, false);
    GDialogs::OSEnableControl(D, IDC_MANUAL_COLUMN_DATA_TYPE, !r.m_bHasSensor);

    // The box is set before the format call below, which may switch it off again for a time-of-day
    // kind; in the other order the record's state would be put back over that.
    GDialogs::OSTriStateSetState(D, IDC_MANUAL_COLUMN_GENERATE, r.m_bGenerateSet, r.m_bGenerateOn);
    SetControlTimeOfDayFormat(false);
    if (!r.m_bUserEditable)
    {
        GDialogs::OSEnableControl(D, IDC_MANUAL_COLUMN_GENERATE, false);
        GDialogs::OSEnableControl(D, IDC_MANUAL_COLUMN_PROTECT, false);
    }
    GDialogs::OSSetStrings(D, IDC_MANUAL_COLUMN_GENERATE_TYPE, Run(L"IDSX_GENERATE_TYPE", kNumGenerateTypes),
                           cppstring(), r.m_nGenerateType, false);
    // The type list must be filled by now, because this call reads the generate type back from its
    // selection.
    HideShowGenerateControls(true);
    // SetControlTimeOfDayFormat does this only for time-of-day kinds, so the other kinds depend on
    // this call to match the parameters to the box.
    EnableGeneratedParameters();
    GDialogs::OSSetFocus(D, IDC_MANUAL_COLUMN_LONG_NAME);
}

// Fills the format list for the record's data type. With bUseDefault, used when the user picks
// another kind, the first format is selected and stored, since the old one belongs to a different
// list. Without it, the record's own format is looked up by its text.
void GManualColumnDefPanel::SetControlTimeOfDayFormat(bool bUseDefault)
{
    GControlHost* D = m_pDialogController;
    SManualDefinition& r = m_pRecord->m_Definition;
    const int32_t nType = r.m_nDataType;
    std::vector<cppstring> vFormats;
    // Numbers and text end in the last branch and get the time formats too, but the list is hidden
    // for them further down.
    if (nType == kColumnDataTypeDate)
        vFormats = RunUpTo(L"IDSX_TIME_OF_DAY_FORMAT_DATE", L"IDSX_TIME_OF_DAY_FORMAT_DATE_LAST");
    else if (nType == kColumnDataTypeDateAndTime)
        vFormats = RunUpTo(L"IDSX_TIME_OF_DAY_FORMAT_DATE_AND_TIME", L"IDSX_TIME_OF_DAY_FORMAT_DATE_AND_TIME_LAST");
    else
        vFormats = RunUpTo(L"IDSX_TIME_OF_DAY_FORMAT_TIME", L"IDSX_TIME_OF_DAY_FORMAT_TIME_LAST");
    GDialogs::OSSetStrings(D, IDC_MANUAL_COLUMN_FORMAT, vFormats, bUseDefault ? cppstring() : r.m_sTimeOfDayFormat,
                           bUseDefault ? 0 : -1, false);
    // An empty run leaves the record's format as it was, and the test keeps front() from being
    // called on an empty vector.
    if (bUseDefault && !vFormats.empty())
        r.m_sTimeOfDayFormat = vFormats.front();
    const bool bTimeOfDay = IsTimeOfDay(nType);
    GDialogs::OSShowControl(D, IDC_MANUAL_COLUMN_FORMAT, bTimeOfDay);
    GDialogs::OSShowControl(D, IDC_MANUAL_COLUMN_FORMAT_LABEL, bTimeOfDay);
    m_pRecord->m_DisplayOptions.m_bTimeOfDay = bTimeOfDay;
    // Going back from a date to numbers makes the box usable again, but generating stays off until
    // the user turns it on.
    GDialogs::OSEnableControl(D, IDC_MANUAL_COLUMN_GENERATE, !bTimeOfDay && r.m_bUserEditable);
    // Time-of-day columns cannot be generated, so both the box and the record are switched off.
    // The box comes first because EnableGeneratedParameters reads its state from there.
    if (bTimeOfDay)
    {
        GDialogs::OSTriStateSetState(D, IDC_MANUAL_COLUMN_GENERATE, true, false);
        r.m_bGenerateSet = true;
        r.m_bGenerateOn = false;
        EnableGeneratedParameters();
    }
}

// Rebuilds the parameter fields for the selected generate type. bUseRecord matters only for the
// types with names: on opening, the record's first name and count are kept, while after a change
// of type they start over. Picking the short day names then gives the first day and a count of 7.
// A sequence or a constant takes its values from the record either way.
void GManualColumnDefPanel::HideShowGenerateControls(bool bUseRecord)
{
    GControlHost* D = m_pDialogController;
    SManualDefinition& r = m_pRecord->m_Definition;
    // Stored before anything is shown, as CalculateNumberOfCells decides by the record's type.
    // With no selection it becomes -1 and the whole group stays hidden.
    r.m_nGenerateType = Selection(IDC_MANUAL_COLUMN_GENERATE_TYPE);
    for (const GControlID* pID : kGenerateParameters)
        GDialogs::OSShowControl(D, *pID, false);
    // A null text shows the control with whatever text it already has.
    auto Show = [&](GControlID nID, const cppstring* pText)
    {
        if (pText != nullptr)
            GDialogs::OSSetControlText(D, nID, *pText);
        GDialogs::OSShowControl(D, nID, true);
    };
    int32_t nNames = 0;
    const wchar_t* pNameRun = NameRun(r.m_nGenerateType, &nNames);
    if (r.m_nGenerateType == kGenerateSequence)
    {
        const cppstring sStart = Key(L"IDSX_GENERATE_START");
        const cppstring sEnd = Key(L"IDSX_GENERATE_END");
        Show(IDC_MANUAL_COLUMN_LABEL1, &sStart);
        Show(IDC_MANUAL_COLUMN_LABEL2, &sEnd);
        Show(IDC_MANUAL_COLUMN_LABEL3, nullptr);
        const cppstring vValues[] = {ThreePlaces(r.m_fStart), ThreePlaces(r.m_fEnd), ThreePlaces(r.m_fIncrement)};
        Show(IDC_MANUAL_COLUMN_EDIT1, &vValues[0]);
        Show(IDC_MANUAL_COLUMN_EDIT2, &vValues[1]);
        Show(IDC_MANUAL_COLUMN_EDIT3, &vValues[2]);
        Show(IDC_MANUAL_COLUMN_NUMCELLS_TITLE, nullptr);
        Show(IDC_MANUAL_COLUMN_NUMCELLS, nullptr);
        CalculateNumberOfCells();
    }
    else if (r.m_nGenerateType == kGenerateConstant)
    {
        const cppstring sFill = Key(L"IDSX_GENERATE_FILL_WITH");
        const cppstring sNumber = Key(L"IDSX_GENERATE_NUMBER");
        const cppstring sValue = ThreePlaces(r.m_fStart);
        const cppstring sCount = GTextUtils::Size_tToCPPString(r.m_nNumber);
        Show(IDC_MANUAL_COLUMN_LABEL1, &sFill);
        Show(IDC_MANUAL_COLUMN_LABEL2, &sNumber);
        Show(IDC_MANUAL_COLUMN_EDIT1, &sValue);
        Show(IDC_MANUAL_COLUMN_EDIT2, &sCount);
    }
    else if (pNameRun != nullptr)
    {
        const cppstring sStart = Key(L"IDSX_GENERATE_START");
        const cppstring sNumber = Key(L"IDSX_GENERATE_NUMBER");
        Show(IDC_MANUAL_COLUMN_LABEL1, &sStart);
        // A start beyond the run falls back to the first name: a stored 9 is fine for the 12
        // months but not for the 7 days, where it becomes 0.
        const uint64_t nFirst = bUseRecord && r.m_nNameStart < static_cast<uint64_t>(nNames) ? r.m_nNameStart : 0;
        GDialogs::OSSetStrings(D, IDC_MANUAL_COLUMN_NAME_COMBO, Run(pNameRun, nNames), cppstring(),
                               static_cast<int32_t>(nFirst), false);
        Show(IDC_MANUAL_COLUMN_NAME_COMBO, nullptr);
        // Writes the position just selected back to the record, so that a start which fell back to
        // 0 does not linger there with its old value.
        OnFirstName();
        Show(IDC_MANUAL_COLUMN_LABEL2, &sNumber);
        // A count of 0 in the record means none was given, and the whole run is proposed, for
        // example 12 for months.
        const uint64_t nCount = bUseRecord && r.m_nNumber != 0 ? r.m_nNumber : static_cast<uint64_t>(nNames);
        const cppstring sCount = GTextUtils::Size_tToCPPString(nCount);
        Show(IDC_MANUAL_COLUMN_EDIT2, &sCount);
    }
}

void GManualColumnDefPanel::EnableGeneratedParameters()
{
    const bool bOn = IsGenerating();
    GDialogs::OSEnableControl(m_pDialogController, IDC_MANUAL_COLUMN_GENERATE_TYPE, bOn);
    for (const GControlID* pID : kGenerateParameters)
        GDialogs::OSEnableControl(m_pDialogController, *pID, bOn);
    CalculateNumberOfCells();
}

// Returns early for types other than a sequence, because the last step shows the count and would
// bring back a control that HideShowGenerateControls has hidden.
void GManualColumnDefPanel::CalculateNumberOfCells()
{
    const SManualDefinition& r = m_pRecord->m_Definition;
    if (r.m_nGenerateType != kGenerateSequence)
        return;
    const uint64_t nCells = GUtils::CalculateNumberOfDivisions(r.m_fStart, r.m_fEnd, r.m_fIncrement);
    GDialogs::OSSetControlText(m_pDialogController, IDC_MANUAL_COLUMN_NUMCELLS, GTextUtils::Size_tToCPPString(nCells));
    GDialogs::OSShowControl(m_pDialogController, IDC_MANUAL_COLUMN_NUMCELLS, true);
}

double GManualColumnDefPanel::FieldNumber(GControlID nID) const
{
    cppstring sText;
    GDialogs::OSGetControlText(m_pDialogController, nID, &sText);
    return GDialogs::GetInterpretedRealNumber(sText, true, true);
}

// The first field holds the start of a sequence or the value a constant fills with; both are kept
// in m_fStart.
void GManualColumnDefPanel::OnStart()
{
    m_pRecord->m_Definition.m_fStart = FieldNumber(IDC_MANUAL_COLUMN_EDIT1);
    CalculateNumberOfCells();
}

void GManualColumnDefPanel::OnEnd()
{
    SManualDefinition& r = m_pRecord->m_Definition;
    // The second field is shared: it is the end of a sequence but the number of cells for the
    // other types. Without the test a typed count would overwrite the end value. GetControls is
    // where the count is read.
    if (r.m_nGenerateType == kGenerateSequence)
        r.m_fEnd = FieldNumber(IDC_MANUAL_COLUMN_EDIT2);
    CalculateNumberOfCells();
}

void GManualColumnDefPanel::OnIncrement()
{
    m_pRecord->m_Definition.m_fIncrement = FieldNumber(IDC_MANUAL_COLUMN_EDIT3);
    CalculateNumberOfCells();
}

void GManualColumnDefPanel::OnGenerateType()
{
    HideShowGenerateControls(false);
}

void GManualColumnDefPanel::OnFirstName()
{
    // With nothing selected the earlier start is kept, as the cast would turn -1 into a huge
    // position.
    if (const int32_t n = Selection(IDC_MANUAL_COLUMN_NAME_COMBO); n >= 0)
        m_pRecord->m_Definition.m_nNameStart = static_cast<uint64_t>(n);
}

void GManualColumnDefPanel::OnGenerateColumn()
{
    SManualDefinition& r = m_pRecord->m_Definition;
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_MANUAL_COLUMN_GENERATE, &r.m_bGenerateSet);
    GDialogs::OSTriStateGetState(m_pDialogController, IDC_MANUAL_COLUMN_GENERATE, &r.m_bGenerateSet,
                                 &r.m_bGenerateOn);
    // Comes last because it reads the box, which must already show the result of the click.
    EnableGeneratedParameters();
}

void GManualColumnDefPanel::OnProtectData()
{
    SManualDefinition& r = m_pRecord->m_Definition;
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_MANUAL_COLUMN_PROTECT, &r.m_bProtectedSet);
    GDialogs::OSTriStateGetState(m_pDialogController, IDC_MANUAL_COLUMN_PROTECT, &r.m_bProtectedSet,
                                 &r.m_bProtected);
}

void GManualColumnDefPanel::OnDataType()
{
    const int32_t n = Selection(IDC_MANUAL_COLUMN_DATA_TYPE);
    // Without a valid entry the record stays untouched, and the cast below cannot index outside
    // the vector.
    if (n < 0 || static_cast<std::size_t>(n) >= m_vDataTypes.size())
        return;
    SManualDefinition& r = m_pRecord->m_Definition;
    r.m_bDataTypeSet = true;
    r.m_nDataType = m_vDataTypes[static_cast<std::size_t>(n)];
    SetControlTimeOfDayFormat(true);
}

void GManualColumnDefPanel::OnFormat()
{
    GDialogs::OSGetControlText(m_pDialogController, IDC_MANUAL_COLUMN_FORMAT, &m_pRecord->m_Definition.m_sTimeOfDayFormat);
}

void GManualColumnDefPanel::OnIdentify()
{
    const uint64_t nSourceID = m_pRecord->m_Definition.m_nSensorSourceID;
    ZIDISource* pSource = ZIDIBrain::GetSourceByID(nSourceID, false);
    // Checked again at the click, since a collection may have started after the button was
    // enabled.
    if (pSource == nullptr || !IsIdentifyAllowed())
        return;
    bool bEnabled = false;
    // The button is off for the length of the call, and the state found here is put back
    // afterwards instead of simply enabling it.
    GDialogs::OSIsControlEnabled(m_pDialogController, IDC_MANUAL_COLUMN_IDENTIFY, &bEnabled);
    GDialogs::OSEnableControl(m_pDialogController, IDC_MANUAL_COLUMN_IDENTIFY, false);
    pSource->Identify();
    // The message carries the address of this local copy, which is valid only until the method
    // returns.
    uint64_t nID = nSourceID;
    GMessenger::DispatchMessage(nSourceID, GMsg::kIdentifySource, &nID);
    GDialogs::OSEnableControl(m_pDialogController, IDC_MANUAL_COLUMN_IDENTIFY, bEnabled);
}

// Pairs an edit field with its insert-symbol button; 0 means the field has none, and the focus
// handlers then do nothing.
GControlID GManualColumnDefPanel::SymbolButtonOf(GControlID nField) const
{
    if (nField == IDC_MANUAL_COLUMN_LONG_NAME)
        return IDC_MANUAL_COLUMN_SYMBOL1;
    if (nField == IDC_MANUAL_COLUMN_SHORT_NAME)
        return IDC_MANUAL_COLUMN_SYMBOL2;
    if (nField == IDC_MANUAL_COLUMN_UNITS)
        return IDC_MANUAL_COLUMN_SYMBOL3;
    return 0;
}

void GManualColumnDefPanel::HandleTextEditGetFocus(unsigned long nControlID)
{
    if (const GControlID nButton = SymbolButtonOf(nControlID); nButton != 0)
    {
        GDialogs::OSShowControl(m_pDialogController, nButton, true);
        GDialogs::OSEnableControl(m_pDialogController, nButton, true);
    }
}

void GManualColumnDefPanel::HandleTextEditLoseFocus(unsigned long nControlID)
{
    if (const GControlID nButton = SymbolButtonOf(nControlID); nButton != 0)
        GDialogs::OSShowControl(m_pDialogController, nButton, false);
}

// Must run before Validate, which judges the record and not the controls. It also catches text in
// fields whose handler has not stored it.
void GManualColumnDefPanel::GetControls()
{
    GControlHost* D = m_pDialogController;
    SManualDefinition& r = m_pRecord->m_Definition;
    if (r.m_bNameSet)
        GDialogs::OSGetControlText(D, IDC_MANUAL_COLUMN_LONG_NAME, &r.m_sName);
    if (r.m_bShortNameSet)
        GDialogs::OSGetControlText(D, IDC_MANUAL_COLUMN_SHORT_NAME, &r.m_sShortName);
    if (!r.m_vUnitConversions.empty())
    {
        // Without a selected conversion the record keeps its present units.
        if (Selection(IDC_MANUAL_COLUMN_UNITS_COMBO) >= 0)
            GDialogs::OSGetControlText(D, IDC_MANUAL_COLUMN_UNITS_COMBO, &r.m_sUnits);
    }
    else if (r.m_bUnitsSet)
    {
        GDialogs::OSGetControlText(D, IDC_MANUAL_COLUMN_UNITS, &r.m_sUnits);
    }
    GDialogs::OSTriStateGetState(D, IDC_MANUAL_COLUMN_PROTECT, &r.m_bProtectedSet, &r.m_bProtected);
    if (const int32_t n = Selection(IDC_MANUAL_COLUMN_DATA_TYPE); n >= 0 && static_cast<std::size_t>(n) < m_vDataTypes.size())
        r.m_nDataType = m_vDataTypes[static_cast<std::size_t>(n)];
    if (Selection(IDC_MANUAL_COLUMN_FORMAT) >= 0)
        GDialogs::OSGetControlText(D, IDC_MANUAL_COLUMN_FORMAT, &r.m_sTimeOfDayFormat);
    // Only a sensor's column shows the box; for others the record's own value stands.
    if (r.m_bHasSensor)
        GDialogs::OSGetButtonValue(D, IDC_MANUAL_COLUMN_LIVE_READOUTS, &r.m_bShowLiveReadout);
    GDialogs::OSTriStateGetState(D, IDC_MANUAL_COLUMN_GENERATE, &r.m_bGenerateSet, &r.m_bGenerateOn);
    r.m_nGenerateType = Selection(IDC_MANUAL_COLUMN_GENERATE_TYPE);
    // When generating is off or undetermined, the start, end, increment and count in the record
    // keep their earlier values.
    if (!r.m_bGenerateOn)
        return;
    r.m_fStart = FieldNumber(IDC_MANUAL_COLUMN_EDIT1);
    OnFirstName();
    if (r.m_nGenerateType == kGenerateSequence)
    {
        r.m_fEnd = FieldNumber(IDC_MANUAL_COLUMN_EDIT2);
    }
    else
    {
        cppstring sCount;
        GDialogs::OSGetControlText(D, IDC_MANUAL_COLUMN_EDIT2, &sCount);
        const int64_t nCount = GTextUtils::CPPStringToLong(sCount);
        // Anything below 1 is stored as 0. Cast directly, a typed -5 would become
        // 18446744073709551611 cells.
        r.m_nNumber = nCount < 1 ? 0 : static_cast<uint64_t>(nCount);
    }
    r.m_fIncrement = FieldNumber(IDC_MANUAL_COLUMN_EDIT3);
}

// Returns 0 when the record is accepted, otherwise the control that needs attention. The case
// numbers are the answers of GColumn::ValidateManualColumnMultiDlgOptions, so the two must change
// together.
GControlID GManualColumnDefPanel::Validate()
{
    GControlHost* D = m_pDialogController;
    const int32_t nCode = GColumn::ValidateManualColumnMultiDlgOptions(m_pRecord);
    GControlID nField = 0;
    switch (nCode)
    {
    case 1:
        nField = IDC_MANUAL_COLUMN_LONG_NAME;
        break;
    case 2:
        nField = IDC_MANUAL_COLUMN_SHORT_NAME;
        break;
    case 3:
        nField = IDC_MANUAL_COLUMN_EDIT3;
        break;
    case 4:
    case 6:
        nField = IDC_MANUAL_COLUMN_EDIT1;
        break;
    case 5:
    case 7:
        nField = IDC_MANUAL_COLUMN_EDIT2;
        break;
    // Refusing the overwrite turns generating off in the box and in the record, so a later
    // validation no longer has a column to generate. The parameters are disabled to match.
    case kGenerateDeclined:
        GDialogs::OSTriStateSetState(D, IDC_MANUAL_COLUMN_GENERATE, true, false);
        m_pRecord->m_Definition.m_bGenerateOn = false;
        EnableGeneratedParameters();
        return IDC_MANUAL_COLUMN_GENERATE;
    default:
        // Reached for the codes not listed above, so the count, with its possible question to the
        // user, is looked at only after the other checks have raised nothing.
        if (!CountOfCellsIsAccepted())
        {
            GDialogs::OSEditSetSelectionIndex(D, IDC_MANUAL_COLUMN_EDIT2, 0, -1);
            return IDC_MANUAL_COLUMN_EDIT2;
        }
        return 0;
    }
    GDialogs::OSEditSetSelectionIndex(D, nField, 0, -1);
    return nField;
}

bool GManualColumnDefPanel::CountOfCellsIsAccepted() const
{
    // A typed count of cells is held to the bounds of a sequence's: a fill of a billion cells would run
    // out of memory before the column could show it.
    const SManualDefinition& r = m_pRecord->m_Definition;
    // The range test needs the types that take a typed count to stay next to each other in the
    // enumeration, from the constant to the short day names. With generating off the count does
    // not matter.
    if (!r.m_bGenerateOn || r.m_nGenerateType < kGenerateConstant || r.m_nGenerateType > kGenerateShortDayNames)
        return true;
    const auto fCount = static_cast<double>(r.m_nNumber);
    // The message text contains a marker, itself stored as a string under pSubKey, which is
    // replaced by the count.
    auto WithCount = [fCount](const wchar_t* pKey, const wchar_t* pSubKey)
    {
        return GTextUtils::StringReplace(Key(pKey), Key(pSubKey), GTextUtils::RealToCPPString(fCount, 3, kFloatStyleGeneral));
    };
    // The hard limit is tested first, so a count above it is refused outright and the user is not
    // asked to confirm it. A count equal to the limit is not refused here.
    if (fCount > GColumn::kTooManyCells)
    {
        GUtils::MessageBox(WithCount(L"IDSX_TOO_MANY_CELLS", L"IDSX_TOO_MANY_CELLS_SUB"));
        return false;
    }
    // Above this lower bound the user decides, and answering no makes Validate point to the count
    // field.
    if (r.m_nNumber > GColumn::kALotOfCells)
        return GUtils::YesNo(WithCount(L"IDSX_WARNING_A_LOT_OF_CELLS", L"IDSX_WARNING_A_LOT_OF_CELLS_SUB"));
    return true;
}

void GManualColumnDefPanel::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(m_pRecord->m_bEditingExisting ? kHelpPageManualColumnEdit
                                                                                      : kHelpPageManualColumnNew));
}
