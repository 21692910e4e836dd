/*
 * Lets the user set a distance or length with its units, by a motion preset or by typing.
 * Initialize splits the presets into names and values, compares them with the record and decides
 * which controls show. While the units pop-up is in use, m_sUnits tells which unit the field and
 * preset values are in, so a change there converts the numbers and stores the new unit together.
 * OnOK takes the units from whichever control is shown, checks the number and writes the distance.
 * Initialize must run before the control handlers, which rely on the record and window it stores.
 */
#include "Dialogs/GSetDistanceLengthDlg.h"

#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SSetDistance.h"

#include <cmath>

namespace
{
cppstring Key(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The same length, 0.00019 m, in either unit.
constexpr double kMetresTolerance = 0.00019;
// 0.00019 / 0.3048 is about 0.00062336, so a preset is matched equally closely in metres and in
// feet.
constexpr double kFeetTolerance = 0.0006233595800524934;
} // namespace

bool GSetDistanceLengthDlg::IsMotion() const
{
    // Decides the dialog's whole layout: a motion calibration gets the preset list, while other
    // calibrations get a single label and free units.
    return m_pRecord->m_sCalibrationID == Key(L"IDSX_PHOTOGATE_CALIB_MOTION_ID");
}

int32_t GSetDistanceLengthDlg::SelectedPreset() const
{
    // Stays -1 if the call reports no selection, so callers must check the range before indexing
    // with the result.
    int32_t nIndex = -1;
    GDialogs::OSGetSelection(m_pDialogController, IDC_SET_DISTANCE_PRESETS, &nIndex, false);
    return nIndex;
}

bool GSetDistanceLengthDlg::IsUserDefinedSelected() const
{
    // The last entry of a motion list is the user-defined one: with four names, index 3 opens the
    // number and units to typing.
    return IsMotion() && SelectedPreset() == static_cast<int32_t>(m_vPresetNames.size()) - 1;
}

void GSetDistanceLengthDlg::SetValueInDistanceEditControl(double fValue)
{
    GDialogs::OSSetControlText(m_pDialogController, IDC_SET_DISTANCE_EDIT,
                               GTextUtils::RealToCPPString(fValue, 4, kFloatStyleFixed));
}

double GSetDistanceLengthDlg::DistanceValue() const
{
    // Text that is no number is no distance, never 0.
    return GDialogs::GetInterpretedRealNumber(m_pDialogController, IDC_SET_DISTANCE_EDIT, true, true);
}

// Scales the values in place, the user-defined one included, without knowing their present unit.
// It must therefore run once per real change of unit, since a second call with the same flag would
// scale them again. With a foot of 0.3048 m, 0.6096 becomes 2 on the way to feet.
void GSetDistanceLengthDlg::ConvertPresetValuesFromMetersToFeet(bool bToFeet)
{
    for (double& f : m_vPresetValues)
        f = bToFeet ? f / kMetresPerFoot : f * kMetresPerFoot;
}

void GSetDistanceLengthDlg::EnableEditControl(bool bEnabled)
{
    GDialogs::OSEnableControl(m_pDialogController, IDC_SET_DISTANCE_EDIT, bEnabled);
}

void GSetDistanceLengthDlg::ShowHideEnableUnitsEditControl(bool bFreeUnits)
{
    for (GControlID nID : {IDC_SET_DISTANCE_UNITS_EDIT, IDC_SET_DISTANCE_INSERT_SYMBOL})
        GDialogs::OSShowControl(m_pDialogController, nID, bFreeUnits);
    GDialogs::OSEnableControl(m_pDialogController, IDC_SET_DISTANCE_UNITS_EDIT, bFreeUnits);
    GDialogs::OSShowControl(m_pDialogController, IDC_SET_DISTANCE_UNITS_POPUP, !bFreeUnits);
    GDialogs::OSEnableControl(m_pDialogController, IDC_SET_DISTANCE_UNITS_POPUP, !bFreeUnits);
    // Remembered because OnOK must read the units from the control that is showing; the edit field
    // and the pop-up exclude each other.
    m_bUnitsPopupShown = !bFreeUnits;
}

void GSetDistanceLengthDlg::Initialize(GControlHost* pDialog, SSetDistance* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    const cppstring sMetres = Key(L"IDSX_SENSORMAP_UNITS_METERS");
    const cppstring sFeet = Key(L"IDSX_SENSORMAP_UNITS_FEET");
    GDialogs::OSSetControlText(pDialog, IDC_SET_DISTANCE_CALIBRATION, pRecord->m_sSetupName);
    m_vPresetNames.clear();
    m_vPresetValues.clear();
    int32_t nSelected = 0;
    if (IsMotion())
    {
        const cppstring sSeparator = Key(L"IDSX_SPECIAL_QPG_CHAR");
        for (const cppstring& sEntry : pRecord->m_vPresets)
        {
            // An entry is a name, the separator and a value. One without a separator keeps its
            // whole text as the name and takes the record's distance as its value. An empty
            // separator would be found at position 0 and leave every name empty, so it counts as
            // absent.
            const std::size_t n = sSeparator.empty() ? cppstring::npos : sEntry.find(sSeparator);
            m_vPresetNames.push_back(n == cppstring::npos ? sEntry : cppstring(sEntry.substr(0, n)));
            m_vPresetValues.push_back(n == cppstring::npos ? pRecord->m_fDistance
                                                           : GTextUtils::CPPStringToReal(cppstring(
                                                                 sEntry.substr(n + sSeparator.size()))));
        }
        const bool bFeet = pRecord->m_sUnits == sFeet;
        // Brings the parsed values from metres to the record's feet. The last entry is left out:
        // without a separator it already holds the record's distance in the record's own unit.
        if (bFeet)
            for (std::size_t i = 0; i + 1 < m_vPresetValues.size(); ++i)
                m_vPresetValues[i] /= kMetresPerFoot;
        const int32_t nLast = static_cast<int32_t>(m_vPresetNames.size()) - 1;
        // User-defined is the fallback. With four entries nSelected starts at 3 and becomes 0, 1
        // or 2 only if that preset lies within the tolerance of the stored distance; the first
        // match wins. In other units no comparison is made, as the numbers would not measure the
        // same thing.
        nSelected = nLast;
        if (m_vPresetNames.size() >= 2 && (bFeet || pRecord->m_sUnits == sMetres))
        {
            const double fTolerance = bFeet ? kFeetTolerance : kMetresTolerance;
            for (int32_t i = 0; i < nLast; ++i)
                if (std::fabs(m_vPresetValues[static_cast<std::size_t>(i)] - pRecord->m_fDistance) <
                    fTolerance)
                {
                    nSelected = i;
                    break;
                }
        }
        GDialogs::OSSetStrings(pDialog, IDC_SET_DISTANCE_PRESETS, m_vPresetNames, cppstring(), nSelected,
                               false);
        GDialogs::OSShowControl(pDialog, IDC_SET_DISTANCE_PRESETS, true);
        GDialogs::OSShowControl(pDialog, IDC_SET_DISTANCE_LABEL, false);
    }
    else
    {
        const cppstring sLabel = pRecord->m_vPresets.empty() ? cppstring() : pRecord->m_vPresets.front();
        m_vPresetNames.push_back(sLabel);
        GDialogs::OSSetControlText(pDialog, IDC_SET_DISTANCE_LABEL, sLabel + L":");
        GDialogs::OSShowControl(pDialog, IDC_SET_DISTANCE_LABEL, true);
        GDialogs::OSShowControl(pDialog, IDC_SET_DISTANCE_PRESETS, false);
    }
    SetValueInDistanceEditControl(pRecord->m_fDistance);
    m_vUnitNames = {sMetres, sFeet};
    const bool bUserDefined = IsMotion() && nSelected == static_cast<int32_t>(m_vPresetNames.size()) - 1;
    // A fixed preset locks the number and limits the units to the pop-up; otherwise both can be
    // typed.
    const bool bFreeUnits = !IsMotion() || bUserDefined;
    EnableEditControl(bFreeUnits);
    const bool bPulseOrGate = pRecord->m_sCalibrationID == Key(L"IDSX_PHOTOGATE_CALIB_PULSE_ID") ||
                              pRecord->m_sCalibrationID == Key(L"IDSX_PHOTOGATE_CALIB_GATE_ID");
    // Typed units may match neither pop-up entry, so they go to the edit field and the pop-up is
    // given metres instead.
    if (bUserDefined || bPulseOrGate)
    {
        GDialogs::OSSetControlText(pDialog, IDC_SET_DISTANCE_UNITS_EDIT, pRecord->m_sUnits);
        GDialogs::OSSetStrings(pDialog, IDC_SET_DISTANCE_UNITS_POPUP, m_vUnitNames, sMetres, -1, false);
    }
    else
    {
        GDialogs::OSSetStrings(pDialog, IDC_SET_DISTANCE_UNITS_POPUP, m_vUnitNames, pRecord->m_sUnits, -1,
                               false);
    }
    ShowHideEnableUnitsEditControl(bFreeUnits);
}

void GSetDistanceLengthDlg::OnPresetChoices()
{
    if (!IsMotion())
    {
        EnableEditControl(true);
        ShowHideEnableUnitsEditControl(true);
        return;
    }
    const int32_t s = SelectedPreset();
    // No selection, or an index past the values, leaves the controls as they are.
    if (s < 0 || static_cast<std::size_t>(s) >= m_vPresetValues.size())
        return;
    SetValueInDistanceEditControl(m_vPresetValues[static_cast<std::size_t>(s)]);
    if (IsUserDefinedSelected())
    {
        GDialogs::OSSetControlText(m_pDialogController, IDC_SET_DISTANCE_UNITS_EDIT,
                                   Key(L"IDSX_SENSORMAP_UNITS_METERS"));
        EnableEditControl(true);
        ShowHideEnableUnitsEditControl(true);
    }
    else
    {
        // The pop-up has to name the unit the preset values are in: index 1 for feet, 0 for
        // anything else.
        GDialogs::OSSetSelection(m_pDialogController, IDC_SET_DISTANCE_UNITS_POPUP,
                                 m_pRecord->m_sUnits == Key(L"IDSX_SENSORMAP_UNITS_FEET") ? 1 : 0, false);
        EnableEditControl(false);
        ShowHideEnableUnitsEditControl(false);
    }
}

void GSetDistanceLengthDlg::OnSetDistanceUnitsPopup()
{
    int32_t nIndex = -1;
    GDialogs::OSGetSelection(m_pDialogController, IDC_SET_DISTANCE_UNITS_POPUP, &nIndex, false);
    // Converts only when the choice differs from the stored unit. Picking feet while m_sUnits is
    // already feet does nothing, which keeps the numbers from being scaled twice.
    if (nIndex == 1 && m_pRecord->m_sUnits == m_vUnitNames[0])
        OnFeet();
    else if (nIndex == 0 && m_pRecord->m_sUnits == m_vUnitNames[1])
        OnMeters();
}

void GSetDistanceLengthDlg::OnFeet()
{
    // The field is converted from its own text and left alone if that is no number; the unit and
    // the presets change regardless. With a foot of 0.3048 m, 3.048 becomes 10.0000.
    const double fValue = DistanceValue();
    if (std::isfinite(fValue))
        SetValueInDistanceEditControl(fValue / kMetresPerFoot);
    m_pRecord->m_sUnits = m_vUnitNames[1];
    ConvertPresetValuesFromMetersToFeet(true);
}

// The reverse of OnFeet: a field of 10 becomes 3.0480, and the preset values are multiplied back
// to metres.
void GSetDistanceLengthDlg::OnMeters()
{
    const double fValue = DistanceValue();
    if (std::isfinite(fValue))
        SetValueInDistanceEditControl(fValue * kMetresPerFoot);
    m_pRecord->m_sUnits = m_vUnitNames[0];
    ConvertPresetValuesFromMetersToFeet(false);
}

void GSetDistanceLengthDlg::OnUnits()
{
    cppstring sText;
    GDialogs::OSGetControlText(m_pDialogController, IDC_SET_DISTANCE_UNITS_EDIT, &sText);
    // With a fixed preset selected, a switch between metres and feet converts the presets and the
    // field is refilled from the selected one. In the other cases new units only relabel the
    // number: 2 stays 2.
    if (IsMotion() && !IsUserDefinedSelected())
    {
        const bool bToFeet = m_pRecord->m_sUnits == m_vUnitNames[0] && sText == m_vUnitNames[1];
        const bool bToMetres = m_pRecord->m_sUnits == m_vUnitNames[1] && sText == m_vUnitNames[0];
        if (bToFeet || bToMetres)
            ConvertPresetValuesFromMetersToFeet(bToFeet);
        const int32_t s = SelectedPreset();
        if (s >= 0 && static_cast<std::size_t>(s) < m_vPresetValues.size())
            SetValueInDistanceEditControl(m_vPresetValues[static_cast<std::size_t>(s)]);
    }
    // Stored last, because the tests above need the previous unit to tell whether a conversion is
    // due.
    m_pRecord->m_sUnits = sText;
}

void GSetDistanceLengthDlg::OnValue()
{
    const double fValue = DistanceValue();
    // The finite test matters for infinity, which would pass the comparison with 0. OnOK repeats
    // both conditions before storing.
    GDialogs::OSEnableControl(m_pDialogController, IDOK, std::isfinite(fValue) && fValue > 0.0);
}

bool GSetDistanceLengthDlg::OnOK()
{
    if (m_bUnitsPopupShown)
    {
        int32_t nIndex = -1;
        GDialogs::OSGetSelection(m_pDialogController, IDC_SET_DISTANCE_UNITS_POPUP, &nIndex, false);
        // An index outside the names keeps the units already in the record.
        if (nIndex >= 0 && static_cast<std::size_t>(nIndex) < m_vUnitNames.size())
            m_pRecord->m_sUnits = m_vUnitNames[static_cast<std::size_t>(nIndex)];
    }
    else
    {
        cppstring sUnits;
        GDialogs::OSGetControlText(m_pDialogController, IDC_SET_DISTANCE_UNITS_EDIT, &sUnits);
        // Typed units may be any text but not empty; an empty field brings up the message and
        // refuses OK.
        if (sUnits.empty())
        {
            GUtils::MessageBox(Key(L"IDSX_SET_DISTANCE_OR_LENGTH_UNITS_ERROR"));
            return false;
        }
        m_pRecord->m_sUnits = sUnits;
    }
    const double fValue = DistanceValue();
    if (!std::isfinite(fValue) || fValue <= 0.0)
        return false;
    // The search runs inside the unit names, so part of the metres or feet name counts too. A
    // typed value equal to a fixed preset then brings up a message that only informs: the loop
    // stops at the first match and the distance is still stored. The last entry is skipped, being
    // the user-defined one.
    if (IsMotion() && !m_bUnitsPopupShown &&
        (m_vUnitNames[0].find(m_pRecord->m_sUnits) != cppstring::npos ||
         m_vUnitNames[1].find(m_pRecord->m_sUnits) != cppstring::npos))
    {
        for (std::size_t i = 0; i + 1 < m_vPresetValues.size(); ++i)
            if (GUtils::IsRealNumbersEqual(fValue, m_vPresetValues[i]))
            {
                GUtils::MessageBox(Key(L"IDSX_PHOTOGATE_DISTANCE_INFO"));
                break;
            }
    }
    m_pRecord->m_fDistance = fValue;
    return true;
}

void GSetDistanceLengthDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPage));
}

// Compares the outlet's name with four controls and calls the matching reaction; an action from
// another outlet has no effect here.
void GSetDistanceLengthDlgHost::OnControlAction(const std::string& sOutlet)
{
    auto is = [&sOutlet](GControlID nID) { return sOutlet == OutletNameForControlID(nID); };
    if (is(IDC_SET_DISTANCE_PRESETS))
        m_Dialog.OnPresetChoices();
    else if (is(IDC_SET_DISTANCE_UNITS_POPUP))
        m_Dialog.OnSetDistanceUnitsPopup();
    else if (is(IDC_SET_DISTANCE_UNITS_EDIT))
        m_Dialog.OnUnits();
    else if (is(IDC_SET_DISTANCE_EDIT))
        m_Dialog.OnValue();
}
