/*
 * Moves the trigger settings between a collection record and the controls of the triggering tab.
 * Initialize stores the window and the record, then SetControls fills the controls; the On...
 * handlers answer single controls, EnableControls works out what is greyed from the buttons as
 * they stand, and GetControls writes the choices into the record. The sensor list is fetched anew
 * when it is needed, so a pop-up index is matched to a sensor by position and checked against the
 * list's present length. m_nSelectedSensor ties SetControls, OnSensorCombo and GetControls
 * together: it decides whether a level in the field is kept or replaced by a sensor's default.
 */
#include "Dialogs/GDataCollectTrigPanel.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GDataCollectionOutlets.h"
#include "Objects/GDocument.h"
#include "Objects/SMathConstant.h"
#include "Sensors/ZIDISensor.h"

namespace
{
cppstring Key(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Three places suit a level from the record or a sensor's default; a math constant passes its own
// count instead.
cppstring LevelText(double fLevel, int32_t nPlaces = 3)
{
    return GTextUtils::RealToCPPString(fLevel, nPlaces, kFloatStyleGeneral, false);
}

// Null when no document is current. The pointer leads into the document's own vector, so use it at
// once and do not keep it.
const std::vector<SMathConstant>* Constants()
{
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    return pDocument != nullptr ? &pDocument->m_vMathConstants : nullptr;
}

// Counts 0 without a document, so an index found to be below this count also proves that
// Constants() is not null. OnConstantCombo and GetControls rely on that when they dereference it.
std::size_t NumConstants()
{
    const std::vector<SMathConstant>* pConstants = Constants();
    return pConstants != nullptr ? pConstants->size() : 0;
}
} // namespace

// The order of this list is the order of the sensor pop-up: SetControls adds the names in it, and
// OnSensorCombo and GetControls index it with the selected row. Sorting or filtering in one place
// only would pick the wrong sensor.
std::vector<ZIDISensor*> GDataCollectTrigPanel::TriggerableSensors()
{
    const ZIDIBrain* pManager = DevUZABrain(false);
    return pManager != nullptr ? pManager->GetSensorPtrVector(kSensorTypeTriggerable, 0)
                               : std::vector<ZIDISensor*>();
}

// Reads the control and not the record, so EnableControls sees a choice that GetControls has not
// stored yet.
bool GDataCollectTrigPanel::IsOn(GControlID nID) const
{
    bool bOn = false;
    GDialogs::OSGetButtonValue(m_pDialogController, nID, &bOn);
    return bOn;
}

// Keeps both pointers without copying the record, so both must outlive the panel's use. The radio
// groups are filled before SetControls because it hands them to HandleRadioGroup.
void GDataCollectTrigPanel::Initialize(GControlHost* pDialog, GCollectionRecord* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    m_nSelectedSensor = -1;
    m_vSourceGroup = {IDC_DATACOLLECT_TRIG_KEYBOARD_RB, IDC_DATACOLLECT_TRIG_SENSOR_RB};
    m_vDirectionGroup = {IDC_DATACOLLECT_TRIG_INCREASING_RB, IDC_DATACOLLECT_TRIG_DECREASING_RB};
    m_vLevelGroup = {IDC_DATACOLLECT_TRIG_MANUAL_RB, IDC_DATACOLLECT_TRIG_CONSTANT_RB};
    SetControls();
}

// Fills the controls from the record. The order matters: the level text goes in before
// OnSensorCombo, which may replace it, and EnableControls comes last because it reads the buttons
// and the pre-trigger field set here.
void GDataCollectTrigPanel::SetControls()
{
    GControlHost* D = m_pDialogController;
    const GCollectionRecord& record = *m_pRecord;
    const GTriggerRecord& trigger = record.m_Trigger;
    const std::vector<ZIDISensor*> vSensors = TriggerableSensors();

    GDialogs::OSSetControlText(D, IDC_DATACOLLECT_TRIG_WARNING_ST, Key(L"IDSX_TRIGGERING_WARNING"));
    // With no triggerable sensor the box shows off and is greyed, even if the record says on. The
    // record itself changes only when GetControls reads the box back.
    GDialogs::OSSetButtonValue(D, IDC_DATACOLLECT_TRIG_ENABLED_CB,
                               record.m_bTriggerEnabled && !vSensors.empty());
    GDialogs::OSEnableControl(D, IDC_DATACOLLECT_TRIG_ENABLED_CB, !vSensors.empty());
    GDialogs::HandleRadioGroup(D, m_vSourceGroup,
                               record.m_bFastStart ? IDC_DATACOLLECT_TRIG_KEYBOARD_RB
                                                   : IDC_DATACOLLECT_TRIG_SENSOR_RB);

    // Stays -1 when none of the present sensors is the one the record names.
    m_nSelectedSensor = -1;
    std::vector<cppstring> vNames;
    for (std::size_t n = 0; n < vSensors.size(); ++n)
    {
        const ZIDISensor* pSensor = vSensors[n];
        // Channel and source must both agree, so channel 1 of another source does not count as a
        // match. The test for a negative index makes the first match win.
        if (m_nSelectedSensor < 0 &&
            static_cast<int64_t>(pSensor->m_nChannelIndex) == trigger.m_nChannelIndex &&
            pSensor->m_nSourceID == trigger.m_nSourceID)
            m_nSelectedSensor = static_cast<int32_t>(n);
        vNames.push_back(pSensor->GetSensorDescription(true, true));
    }
    // Without a match row 0 is shown while m_nSelectedSensor stays -1. The OnSensorCombo call
    // below then finds 0 against -1 and puts in that sensor's default level. With a match at row 2
    // it finds 2 against 2 and leaves the record's level in the field.
    GDialogs::OSSetStrings(D, IDC_DATACOLLECT_TRIG_SENSOR_COMBO, vNames, cppstring(),
                           m_nSelectedSensor >= 0 ? m_nSelectedSensor : 0, false);
    GDialogs::HandleRadioGroup(D, m_vDirectionGroup,
                               trigger.m_eTriggerType == kTriggerTypeRising
                                   ? IDC_DATACOLLECT_TRIG_INCREASING_RB
                                   : IDC_DATACOLLECT_TRIG_DECREASING_RB);
    GDialogs::HandleRadioGroup(D, m_vLevelGroup,
                               trigger.m_bUseConstant ? IDC_DATACOLLECT_TRIG_CONSTANT_RB
                                                      : IDC_DATACOLLECT_TRIG_MANUAL_RB);
    GDialogs::OSSetControlText(D, IDC_DATACOLLECT_TRIG_VALUE_ET, LevelText(trigger.m_fTriggerValue));

    std::vector<cppstring> vConstants;
    const int64_t nConstant = GDialogs::GetMathConstantStrings(&vConstants, trigger.m_sConstantName);
    // The edit entry has to stay last, because OnConstantCombo knows it by an index equal to the
    // number of constants: with three constants they are rows 0 to 2 and the edit entry is row 3.
    vConstants.push_back(Key(L"IDSX_EDIT_CONSTANTS_COMBO"));
    GDialogs::OSSetDropDownUnicodeStrings(D, IDC_DATACOLLECT_TRIG_CONSTANT_COMBO, vConstants, cppstring(),
                                          nConstant >= 0 ? static_cast<int32_t>(nConstant) : 0, true);

    // Cleared first because OnSensorCombo returns early when there is no sensor to show, which
    // would leave old units standing.
    GDialogs::OSSetControlText(D, IDC_DATACOLLECT_TRIG_UNITS_ST, cppstring());
    OnSensorCombo();
    GDialogs::OSSetControlText(D, IDC_DATACOLLECT_TRIG_PRETRIGVALUE_ET,
                               GTextUtils::Size_tToCPPString(trigger.m_nPreTriggerPoints));
    GDialogs::OSSetControlText(D, IDC_DATACOLLECT_TRIG_POINTSBEFORE_ST,
                               Key(L"IDSX_TRIGGER_SAMPLES_BEFORE_TRIGGER"));
    EnableControls();
}

// Derives the enabled states and the pre-trigger note from the controls alone, so it can be called
// after a change to one of them. Handlers must set their radio button before calling it.
void GDataCollectTrigPanel::EnableControls()
{
    GControlHost* D = m_pDialogController;
    const bool bEnabled = IsOn(IDC_DATACOLLECT_TRIG_ENABLED_CB);
    for (GControlID nID :
         {IDC_DATACOLLECT_TRIG_KEYBOARD_RB, IDC_DATACOLLECT_TRIG_SENSOR_RB, IDC_DATACOLLECT_TRIG_WARNING_ST,
          IDC_DATACOLLECT_TRIG_COLLECT_ST, IDC_DATACOLLECT_TRIG_POINTSBEFORE_ST,
          IDC_DATACOLLECT_TRIG_PRETRIGVALUE_ET, IDC_PRETRIGGER_NOTE})
        GDialogs::OSEnableControl(D, nID, bEnabled);

    const int64_t nPoints = GDialogs::GetDigitsNumber(D, IDC_DATACOLLECT_TRIG_PRETRIGVALUE_ET);
    cppstring sNote;
    // The note quotes the count: typing 10 puts 10 where the warning text has its placeholder.
    // Below 1 the note is emptied, since no earlier points are kept.
    if (nPoints >= 1)
    {
        sNote = Key(L"IDSX_PRETRIGGER_WARNING");
        GTextUtils::StringReplace(&sNote, Key(L"IDSX_PRETRIGGER_WARNING_SUB"),
                                  GTextUtils::Size_tToCPPString(static_cast<uint64_t>(nPoints)));
    }
    GDialogs::OSSetControlText(D, IDC_PRETRIGGER_NOTE, sNote);

    // The sensor controls need both the enabling box and the sensor button. With the box on and
    // the keyboard chosen they are grey, while the pre-trigger count above stays open.
    const bool bSensor = bEnabled && IsOn(IDC_DATACOLLECT_TRIG_SENSOR_RB);
    for (GControlID nID :
         {IDC_DATACOLLECT_TRIG_STARTWHEN_ST, IDC_DATACOLLECT_TRIG_SENSOR_COMBO,
          IDC_DATACOLLECT_TRIG_INCREASING_RB, IDC_DATACOLLECT_TRIG_DECREASING_RB,
          IDC_DATACOLLECT_TRIG_MANUAL_RB, IDC_DATACOLLECT_TRIG_CONSTANT_RB, IDC_DATACOLLECT_TRIG_IS_ST,
          IDC_DATACOLLECT_TRIG_ACROSS_ST, IDC_DATACOLLECT_TRIG_UNITS_ST})
        GDialogs::OSEnableControl(D, nID, bSensor);
    const bool bTyped = IsOn(IDC_DATACOLLECT_TRIG_MANUAL_RB);
    // The typed level and the constants list exclude each other, so at most one of the two is
    // enabled.
    GDialogs::OSEnableControl(D, IDC_DATACOLLECT_TRIG_VALUE_ET, bSensor && bTyped);
    GDialogs::OSEnableControl(D, IDC_DATACOLLECT_TRIG_CONSTANT_COMBO, bSensor && !bTyped);
}

void GDataCollectTrigPanel::OnKeyboard()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vSourceGroup, IDC_DATACOLLECT_TRIG_KEYBOARD_RB);
    EnableControls();
}

void GDataCollectTrigPanel::OnSensor()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vSourceGroup, IDC_DATACOLLECT_TRIG_SENSOR_RB);
    EnableControls();
}

// Direction has no bearing on which controls are enabled, so neither direction handler calls
// EnableControls.
void GDataCollectTrigPanel::OnIncrease()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vDirectionGroup, IDC_DATACOLLECT_TRIG_INCREASING_RB);
}

void GDataCollectTrigPanel::OnDecrease()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vDirectionGroup, IDC_DATACOLLECT_TRIG_DECREASING_RB);
}

// The level field keeps its text, so a constant's value shown there becomes the starting point for
// a typed level.
void GDataCollectTrigPanel::OnManual()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vLevelGroup, IDC_DATACOLLECT_TRIG_MANUAL_RB);
    EnableControls();
}

void GDataCollectTrigPanel::OnConstant()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vLevelGroup, IDC_DATACOLLECT_TRIG_CONSTANT_RB);
    // Puts the selected constant's value in the level field. When the list holds nothing but the
    // edit entry, that entry is selected and this call goes straight on to BrowseConstants.
    OnConstantCombo();
    EnableControls();
}

// Shows the units of the selected sensor, and its default level only when the selection has really
// changed.
void GDataCollectTrigPanel::OnSensorCombo()
{
    int32_t nIndex = -1;
    GDialogs::OSGetSelection(m_pDialogController, IDC_DATACOLLECT_TRIG_SENSOR_COMBO, &nIndex, false);
    const std::vector<ZIDISensor*> vSensors = TriggerableSensors();
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= vSensors.size())
        return;
    GDialogs::OSSetControlText(m_pDialogController, IDC_DATACOLLECT_TRIG_UNITS_ST,
                               vSensors[static_cast<std::size_t>(nIndex)]->GetDisplayedUnits());
    // The units above are refreshed even for the same sensor, but returning here keeps a level the
    // user has typed.
    if (nIndex == m_nSelectedSensor)
        return;
    const ZIDIBrain* pManager = DevUZABrain(false);
    const std::vector<double> vLevels = pManager != nullptr
                                            ? pManager->GetSensorDefaultTrigger(kSensorTypeTriggerable, 0)
                                            : std::vector<double>();
    // Default levels are paired with sensors by position, using the same type arguments as
    // TriggerableSensors. If the level list is shorter, the field keeps its text, but the sensor
    // still counts as selected.
    if (static_cast<std::size_t>(nIndex) < vLevels.size())
        GDialogs::OSSetControlText(m_pDialogController, IDC_DATACOLLECT_TRIG_VALUE_ET,
                                   LevelText(vLevels[static_cast<std::size_t>(nIndex)]));
    m_nSelectedSensor = nIndex;
}

// Unlike the other handlers of single controls, this one writes to the record before GetControls
// runs: it stores the constant's name at once.
void GDataCollectTrigPanel::OnConstantCombo()
{
    int32_t nIndex = -1;
    GDialogs::OSGetSelection(m_pDialogController, IDC_DATACOLLECT_TRIG_CONSTANT_COMBO, &nIndex, false);
    if (nIndex < 0)
        return;
    const std::size_t nConstants = NumConstants();
    if (static_cast<std::size_t>(nIndex) < nConstants)
    {
        const SMathConstant& constant = (*Constants())[static_cast<std::size_t>(nIndex)];
        GDialogs::OSSetControlText(m_pDialogController, IDC_DATACOLLECT_TRIG_VALUE_ET,
                                   LevelText(constant.m_fValue, constant.m_nPlaces));
        // BrowseConstants is given this name when the edit entry is chosen later, so it has to
        // follow the latest pick.
        m_pRecord->m_Trigger.m_sConstantName = constant.m_sName;
    }
    else if (static_cast<std::size_t>(nIndex) == nConstants)
    {
        GDialogs::BrowseConstants(m_pDialogController, IDC_DATACOLLECT_TRIG_CONSTANT_COMBO,
                                  IDC_DATACOLLECT_TRIG_VALUE_ET, m_pRecord->m_Trigger.m_sConstantName);
    }
}

// Writes the controls into the record. The enabling box and the keyboard choice are stored before
// the early returns; without a usable sensor the sensor, level and pre-trigger values stay as they
// were.
void GDataCollectTrigPanel::GetControls()
{
    GCollectionRecord& record = *m_pRecord;
    GTriggerRecord& trigger = record.m_Trigger;
    GControlHost* D = m_pDialogController;
    record.m_bTriggerEnabled = IsOn(IDC_DATACOLLECT_TRIG_ENABLED_CB);
    record.m_bFastStart = IsOn(IDC_DATACOLLECT_TRIG_KEYBOARD_RB);
    int32_t nSensor = -1;
    GDialogs::OSGetSelection(D, IDC_DATACOLLECT_TRIG_SENSOR_COMBO, &nSensor, false);
    m_nSelectedSensor = nSensor;
    if (nSensor < 0)
        return;
    const std::vector<ZIDISensor*> vSensors = TriggerableSensors();
    // The list was fetched anew, so it can be shorter than the pop-up: row 2 of a list now holding
    // two sensors lands here. The trigger is turned off because no sensor stands behind the row.
    if (static_cast<std::size_t>(nSensor) >= vSensors.size())
    {
        GUtils::Trace(L"Probably removed sensor while dialog was up");
        record.m_bTriggerEnabled = false;
        return;
    }
    const ZIDISensor* pSensor = vSensors[static_cast<std::size_t>(nSensor)];
    trigger.m_nSourceID = pSensor->m_nSourceID;
    trigger.m_nChannelIndex = static_cast<int64_t>(pSensor->m_nChannelIndex);
    trigger.m_eTriggerType =
        IsOn(IDC_DATACOLLECT_TRIG_INCREASING_RB) ? kTriggerTypeRising : kTriggerTypeFalling;
    trigger.m_bUseConstant = IsOn(IDC_DATACOLLECT_TRIG_CONSTANT_RB);
    // The field's number is read first and stands unless a chosen constant replaces it below.
    trigger.m_fTriggerValue =
        GDialogs::GetInterpretedRealNumber(D, IDC_DATACOLLECT_TRIG_VALUE_ET, true, true);
    if (trigger.m_bUseConstant)
    {
        // Only a chosen constant gives the level; the edit entry or an empty list keeps the typed level
        // and leaves no name, which the record's check then reports.
        int32_t nConstant = -1;
        GDialogs::OSGetSelection(D, IDC_DATACOLLECT_TRIG_CONSTANT_COMBO, &nConstant, false);
        if (nConstant >= 0 && static_cast<std::size_t>(nConstant) < NumConstants())
        {
            const SMathConstant& constant = (*Constants())[static_cast<std::size_t>(nConstant)];
            trigger.m_sConstantName = constant.m_sName;
            // Taken from the constant and not from the field, whose text may be shortened to the
            // constant's places: 2.71828 shown with fewer digits still reaches the record whole.
            trigger.m_fTriggerValue = constant.m_fValue;
        }
        else
        {
            trigger.m_sConstantName.clear();
        }
    }
    const int64_t nPoints = GDialogs::GetDigitsNumber(D, IDC_DATACOLLECT_TRIG_PRETRIGVALUE_ET);
    // A negative answer becomes 0, because casting it to an unsigned type would give a huge count.
    trigger.m_nPreTriggerPoints = nPoints > 0 ? static_cast<uint64_t>(nPoints) : 0;
}

// Checks the text only while the user is in the field, so a level put there by another control's
// handler is not treated as typing.
void GDataCollectTrigPanel::OnTriggerEdit()
{
    bool bFocused = false;
    GDialogs::OSGetFocus(m_pDialogController, IDC_DATACOLLECT_TRIG_VALUE_ET, &bFocused);
    if (bFocused)
        GDialogs::ValidateNumericFormatOnTheFly(m_pDialogController, IDC_DATACOLLECT_TRIG_VALUE_ET,
                                                kValidateRealNumber, nullptr, true, true);
}

// EnableControls runs whether or not the field has the focus, so the note follows the count as it
// changes. Only the format check waits for the focus.
void GDataCollectTrigPanel::OnPreTrigger()
{
    EnableControls();
    bool bFocused = false;
    GDialogs::OSGetFocus(m_pDialogController, IDC_DATACOLLECT_TRIG_PRETRIGVALUE_ET, &bFocused);
    if (bFocused)
        GDialogs::ValidateNumericFormatOnTheFly(m_pDialogController, IDC_DATACOLLECT_TRIG_PRETRIGVALUE_ET,
                                                kValidateWholeNumber, nullptr, false, false);
}
