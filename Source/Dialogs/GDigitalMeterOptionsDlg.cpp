/*
 * Edits the options of digital meters that may differ from one another, so most values in the
 * record travel with a flag telling whether the value is known. Initialize fills the controls from
 * the record and leaves unknown values unselected or blank. While the dialog is open,
 * CallOutletHandler is given each control's outlet name and the handler table; the handlers mostly
 * update known flags and dependent controls. OnOK then reads the controls back into the same
 * record and refuses an unusable alarm value or black text on black.
 */
#include "Dialogs/GDigitalMeterOptionsDlg.h"

#include "App/GApplicationBrain.h"
#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GMeterOptionsControls.h"
#include "Dialogs/GMeterOptionsOutlets.h"
#include "Pages/Types/GXColor.h"
#include "TablesMeters/SGUIDigitalMeterDlgOptions.h"

#include <cmath>

namespace
{
using C = GMeterOptionsControls;
using R = SGUIDigitalMeterDlgOptions;

constexpr EHelpPage kHelpPageMeterOptions = static_cast<EHelpPage>(76);

// Ties a tri-state box to its two record fields through member pointers, so that Initialize and
// OnOK can run over the same table. A new row is loaded and read back without further code, but
// its click still needs a handler and an entry in OnControlAction.
struct SBox
{
    // An address rather than a copy, so building the table does not depend on the ID having been
    // initialized already.
    const GControlID* pID;
    bool R::*pKnown;
    bool R::*pOn;
};
const SBox kBoxes[] = {
    {&IDC_METER_OPTIONS_USE_SHORT_NAME_CB, &R::m_bShortNameKnown, &R::m_bUseShortName},
    {&IDC_METER_OPTIONS_BOLD, &R::m_bBoldKnown, &R::m_bBold},
    {&IDC_METER_OPTIONS_ITALIC, &R::m_bItalicKnown, &R::m_bItalic},
    {&IDC_METER_OPTIONS_BLACKTEXT, &R::m_bBlackTextKnown, &R::m_bBlackText},
    {&IDC_METER_ENABLE_ALARMS, &R::m_bAlarmEnabledKnown, &R::m_bAlarmEnabled},
    {&IDC_METER_ALARM_SOUND, &R::m_bAlarmSoundKnown, &R::m_bAlarmSound},
};
} // namespace

void GDigitalMeterOptionsDlg::Initialize(GControlHost* pDialog, SGUIDigitalMeterDlgOptions* pRecord)
{
    GUtils::AssertPreamble(pDialog != nullptr && pRecord != nullptr, __FILE__, __func__, __LINE__,
                           L"No dialog or record");
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    // The handlers and OnOK use both pointers without testing them, so they rely on Initialize
    // having received both.
    if (pDialog == nullptr || pRecord == nullptr)
        return;
    R& r = *pRecord;
    C::SetChoices(pDialog, IDC_METER_OPTIONS_COLUMNNAME, r.m_vColumnNames, r.m_bColumnKnown, r.m_sColumnName);
    std::vector<cppstring> vFonts;
    GDialogs::OSGetAllFontNames(&vFonts);
    C::SetChoices(pDialog, IDC_METER_OPTIONS_FONT, vFonts, r.m_bFontNameKnown, r.m_sFontName);
    for (const SBox& box : kBoxes)
        GDialogs::OSTriStateSetState(pDialog, *box.pID, r.*box.pKnown, r.*box.pOn);
    // Size and underline are passed as unknown (false, 0 and the false flags), as only name, bold
    // and italic are taken from the record.
    GDialogs::OSSetFontButton(pDialog, IDC_METER_OPTIONS_FONT_BUTTON, r.m_bFontNameKnown, r.m_sFontName,
                              false, 0, r.m_bBold, r.m_bItalic, false, r.m_bBoldKnown, r.m_bItalicKnown,
                              false);

    // The combo is set up before any selection is made in it. Then one of three cases applies:
    // differing backgrounds select nothing (-1), a transparent one selects entry 0, and a plain
    // colour is matched to an entry.
    GDialogs::SetColorCombo(pDialog, IDC_METER_OPTIONS_COLOR_COMBO_BACK, true, false);
    if (!r.m_bBackgroundKnown)
    {
        GDialogs::OSSetSelection(pDialog, IDC_METER_OPTIONS_COLOR_COMBO_BACK, -1, false);
    }
    else if (r.m_bBackgroundTransparent)
    {
        GDialogs::OSSetSelection(pDialog, IDC_METER_OPTIONS_COLOR_COMBO_BACK, 0, false);
        // Transparent has no colour of its own to show, so the picker gets a standard dark grey.
        GDialogs::OSSetColorButton(pDialog, IDC_METER_OPTIONS_COLOR_PICKER_BACK,
                                   GXColor::GetStandardColor(kColorDarkGray));
    }
    else
    {
        GDialogs::OSSetColorButton(pDialog, IDC_METER_OPTIONS_COLOR_PICKER_BACK, r.m_BackgroundColor);
        GDialogs::SetMatchingComboColor(pDialog, IDC_METER_OPTIONS_COLOR_COMBO_BACK, r.m_BackgroundColor,
                                        true, false);
    }

    // Must be filled before the first HandleRadioGroup call, here or in the two direction
    // handlers. If the direction is unknown, neither button is chosen here, and OnOK can then
    // leave it alone.
    m_vDirectionGroup = {IDC_METER_ALARM_ABOVE, IDC_METER_ALARM_BELOW};
    if (r.m_bAlarmAboveKnown)
        GDialogs::HandleRadioGroup(pDialog, m_vDirectionGroup,
                                   r.m_bAlarmAbove ? IDC_METER_ALARM_ABOVE : IDC_METER_ALARM_BELOW);
    if (r.m_bAlarmValueKnown)
        C::SetText(pDialog, IDC_METER_ALARM_VALUE, C::Plain(r.m_fAlarmValue));
    // Works from the record's alarm flags, so it needs no click to bring the alarm controls into
    // their starting state.
    EnableAlarmControls();
    OnSelchangeColumnName();
}

// Keeps the units beside the alarm value in step with the chosen column. The column is looked up
// by the text shown, and the units are blanked when no column has that name. Initialize calls it
// too, for the first display.
void GDigitalMeterOptionsDlg::OnSelchangeColumnName()
{
    m_pRecord->m_bColumnKnown = true;
    GColumn* pColumn = C::ColumnNamed(C::Text(m_pDialogController, IDC_METER_OPTIONS_COLUMNNAME));
    C::SetText(m_pDialogController, IDC_METER_ALARM_UNITS,
               pColumn != nullptr ? pColumn->GetUnits() : cppstring());
}

// As in the other plain box handlers, only the known flag is handled on a click; the on or off
// state reaches the record when OnOK runs through kBoxes.
void GDigitalMeterOptionsDlg::OnShortName()
{
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_METER_OPTIONS_USE_SHORT_NAME_CB,
                                &m_pRecord->m_bShortNameKnown);
}
void GDigitalMeterOptionsDlg::OnMeterOptionsBold()
{
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_METER_OPTIONS_BOLD, &m_pRecord->m_bBoldKnown);
}
void GDigitalMeterOptionsDlg::OnMeterOptionsItalic()
{
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_METER_OPTIONS_ITALIC, &m_pRecord->m_bItalicKnown);
}
void GDigitalMeterOptionsDlg::OnMeterOptionsBlackText()
{
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_METER_OPTIONS_BLACKTEXT,
                                &m_pRecord->m_bBlackTextKnown);
}
void GDigitalMeterOptionsDlg::OnMeterOptionsAlertSound()
{
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_METER_ALARM_SOUND, &m_pRecord->m_bAlarmSoundKnown);
}

// Unlike the other boxes, this one is read back at once, because EnableAlarmControls looks at the
// record. Calling it before the read would enable the controls by the previous state.
void GDigitalMeterOptionsDlg::OnEnableAlarm()
{
    R& r = *m_pRecord;
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_METER_ENABLE_ALARMS, &r.m_bAlarmEnabledKnown);
    GDialogs::OSTriStateGetState(m_pDialogController, IDC_METER_ENABLE_ALARMS, &r.m_bAlarmEnabledKnown,
                                 &r.m_bAlarmEnabled);
    EnableAlarmControls();
}

// Switches the pair of buttons only; OnOK works out the direction from them.
void GDigitalMeterOptionsDlg::OnMeterOptionsAlarmAbove()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vDirectionGroup, IDC_METER_ALARM_ABOVE);
}
void GDigitalMeterOptionsDlg::OnMeterOptionsAlarmBelow()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vDirectionGroup, IDC_METER_ALARM_BELOW);
}

void GDigitalMeterOptionsDlg::OnColorPickerBackground()
{
    GDialogs::OnColorButton(m_pDialogController, IDC_METER_OPTIONS_COLOR_COMBO_BACK,
                            IDC_METER_OPTIONS_COLOR_PICKER_BACK, true, false);
    // OnOK compares the background with the text colour only when this flag is set, so both ways
    // of choosing a colour set it.
    m_pRecord->m_bBackgroundKnown = true;
}
void GDigitalMeterOptionsDlg::OnSelchangeColorComboBackground()
{
    GDialogs::OnColorCombo(m_pDialogController, IDC_METER_OPTIONS_COLOR_COMBO_BACK,
                           IDC_METER_OPTIONS_COLOR_PICKER_BACK, true, false);
    m_pRecord->m_bBackgroundKnown = true;
}

// An unknown alarm state counts as off: known and on enables all five controls, while on but not
// known disables them.
void GDigitalMeterOptionsDlg::EnableAlarmControls()
{
    const bool bOn = m_pRecord->m_bAlarmEnabledKnown && m_pRecord->m_bAlarmEnabled;
    for (GControlID nID : {IDC_METER_ALARM_ABOVE, IDC_METER_ALARM_BELOW, IDC_METER_ALARM_VALUE,
                           IDC_METER_ALARM_SOUND, IDC_METER_ALARM_UNITS})
        GDialogs::OSEnableControl(m_pDialogController, nID, bOn);
}

// Fills the record step by step and checks along the way, so after a refusal it already holds the
// values read up to that point. The black-text check has to come last, as it needs the boxes and
// the background colour read above it.
bool GDigitalMeterOptionsDlg::OnOK()
{
    GControlHost* pDialog = m_pDialogController;
    R& r = *m_pRecord;
    C::GetChoice(pDialog, IDC_METER_OPTIONS_COLUMNNAME, r.m_vColumnNames, &r.m_bColumnKnown,
                 &r.m_sColumnName);
    const int32_t nFont = C::Selection(pDialog, IDC_METER_OPTIONS_FONT);
    // A negative selection means that no font is chosen; the name is then cleared and marked
    // unknown.
    r.m_bFontNameKnown = nFont >= 0;
    r.m_sFontName = nFont >= 0 ? C::Text(pDialog, IDC_METER_OPTIONS_FONT) : cppstring();
    C::ReadFontButton(pDialog, IDC_METER_OPTIONS_FONT_BUTTON);
    for (const SBox& box : kBoxes)
        GDialogs::OSTriStateGetState(pDialog, *box.pID, &(r.*box.pKnown), &(r.*box.pOn));
    GDialogs::GetColor(pDialog, IDC_METER_OPTIONS_COLOR_COMBO_BACK, IDC_METER_OPTIONS_COLOR_PICKER_BACK,
                       &r.m_BackgroundColor, &r.m_bBackgroundTransparent);

    // With neither button on, both direction fields keep their values, so meters with differing
    // directions are not forced to one.
    bool bOn = false;
    GDialogs::OSGetButtonValue(pDialog, IDC_METER_ALARM_ABOVE, &bOn);
    if (bOn)
    {
        r.m_bAlarmAboveKnown = r.m_bAlarmAbove = true;
    }
    else if (GDialogs::OSGetButtonValue(pDialog, IDC_METER_ALARM_BELOW, &bOn); bOn)
    {
        r.m_bAlarmAboveKnown = true;
        r.m_bAlarmAbove = false;
    }
    // An empty field keeps the value the meters have.
    const cppstring sValue = C::Text(pDialog, IDC_METER_ALARM_VALUE);
    if (!sValue.empty())
    {
        // Text that is no number is refused rather than read as the number it begins with.
        const double fValue = GDialogs::GetInterpretedRealNumber(sValue, true, true);
        // Exponent and sign are allowed, so -2.5e3 is stored as -2500, while NaN, the result for
        // text that gives no finite number, is refused with a message.
        if (!std::isfinite(fValue))
        {
            GUtils::MessageBox(QBXResourceStrings::StringValueForKey(L"IDSX_METER_ALARM_VALUE_BAD"));
            return false;
        }
        // Set together with the value, so an empty field changes neither.
        r.m_bAlarmValueKnown = true;
        r.m_fAlarmValue = fValue;
    }

    // Black text cannot be read on a black background; a background the meters differ in is not the
    // well's colour, so it is not compared.
    if (r.m_bBackgroundKnown && !r.m_bBackgroundTransparent && r.m_bBlackText &&
        r.m_BackgroundColor == GXColor::GetStandardColor(kColorBlack))
    {
        GUtils::MessageBox(QBXResourceStrings::StringValueForKey(L"IDSX_SAME_COLOR_ERROR"));
        return false;
    }
    return true;
}

void GDigitalMeterOptionsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(kHelpPageMeterOptions);
}

void GDigitalMeterOptionsDlg::OnControlAction(const std::string& sOutlet)
{
    // Built once, on the first call, and shared by later ones. The alarm value has no entry
    // because its text is read only in OnOK.
    static const SOutletHandler<GDigitalMeterOptionsDlg> kHandlers[] = {
        {&IDC_METER_OPTIONS_COLUMNNAME, &GDigitalMeterOptionsDlg::OnSelchangeColumnName},
        {&IDC_METER_OPTIONS_USE_SHORT_NAME_CB, &GDigitalMeterOptionsDlg::OnShortName},
        {&IDC_METER_OPTIONS_FONT, &GDigitalMeterOptionsDlg::OnSelchangeFontName},
        {&IDC_METER_OPTIONS_BOLD, &GDigitalMeterOptionsDlg::OnMeterOptionsBold},
        {&IDC_METER_OPTIONS_ITALIC, &GDigitalMeterOptionsDlg::OnMeterOptionsItalic},
        {&IDC_METER_OPTIONS_BLACKTEXT, &GDigitalMeterOptionsDlg::OnMeterOptionsBlackText},
        {&IDC_METER_ALARM_SOUND, &GDigitalMeterOptionsDlg::OnMeterOptionsAlertSound},
        {&IDC_METER_ENABLE_ALARMS, &GDigitalMeterOptionsDlg::OnEnableAlarm},
        {&IDC_METER_ALARM_ABOVE, &GDigitalMeterOptionsDlg::OnMeterOptionsAlarmAbove},
        {&IDC_METER_ALARM_BELOW, &GDigitalMeterOptionsDlg::OnMeterOptionsAlarmBelow},
        {&IDC_METER_OPTIONS_COLOR_PICKER_BACK, &GDigitalMeterOptionsDlg::OnColorPickerBackground},
        {&IDC_METER_OPTIONS_COLOR_COMBO_BACK, &GDigitalMeterOptionsDlg::OnSelchangeColorComboBackground},
    };
    CallOutletHandler(this, sOutlet, kHandlers);
}
