/*
 * Shows the options of one or several columns in the controls and reads them back, with separate
 * flags in the record for whether a value is known. SetControls fills the controls, and
 * HandleControlAction sends each user action to an On method that keeps radios, enabled states and
 * known flags in step. GetControls copies the controls into the record and Validate judges that
 * copy, so Validate has to run after GetControls. The Enable methods read the controls and not the
 * record, so they must run after the controls they look at have been set.
 */
#include "Dialogs/GColumnOptionsPanel.h"

#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/SColumnMultiDlgOptions.h"
#include "Dialogs/Framework/GDialogs.h"

#include <utility>

namespace
{
// The lengths of the runs of strings that Run reads for the two pop-ups. The row number is itself
// the value stored in the record, so a change in the order of the strings changes the meaning of
// stored styles and sizes.
constexpr int32_t kNumPPStyles = 17;
constexpr int32_t kNumPPSizes = 5;
// The unknown result of a check that the user answered no: error bars from a column need a fixed kind.
constexpr int32_t kSetToFixed = 1;
constexpr int32_t kBadErrorValue = 3;

cppstring Key(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Reads nCount strings that stand one after another in the string table, starting at the key's own
// index: a count of 5 from index i gives i to i + 4. The strings of a run must therefore stay
// adjacent and in order. An unknown key gives an empty list.
std::vector<cppstring> Run(const wchar_t* pFirstKey, int32_t nCount)
{
    std::vector<cppstring> vTexts;
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(pFirstKey);
    if (nFirst == QBXResourceStrings::kNotFound)
        return vTexts;
    for (int32_t n = 0; n < nCount; ++n)
        vTexts.push_back(QBXResourceStrings::GetStringByIndex(nFirst + static_cast<uint64_t>(n)));
    return vTexts;
}

// The text beside the error constant: a percent sign for a relative error, and a single blank for
// a fixed one, which overwrites an earlier percent sign.
const wchar_t* FeedbackText(bool bFixed)
{
    return bFixed ? L" " : L"%";
}
} // namespace

bool GColumnOptionsPanel::IsOn(GControlID nID) const
{
    // Starts as off, so a control that gives no state counts as not chosen.
    bool bOn = false;
    GDialogs::OSGetButtonValue(m_pDialogController, nID, &bOn);
    return bOn;
}

int32_t GColumnOptionsPanel::Selection(GControlID nID) const
{
    // -1 stands for no chosen row; callers test for a negative result to tell an unknown option
    // from row 0.
    int32_t n = -1;
    GDialogs::OSGetSelection(m_pDialogController, nID, &n, false);
    return n;
}

// Must run before the other methods, which use the dialog and the record without testing them. It
// only stores its arguments and builds the radio groups; the controls are filled by SetControls.
void GColumnOptionsPanel::Initialize(GControlHost* pDialog, SColumnOptions* pRecord, bool bExistingColumns,
                                     bool bHelpFlag)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    m_bExistingColumns = bExistingColumns;
    m_bHelpFlag = bHelpFlag;
    // Each group lists radios that exclude one another. HandleRadioGroup gets the whole group
    // together with the one to turn on.
    m_vPlacementGroup = {IDC_COLOPT_PP_DISPLAY_EVERY_RADIO, IDC_COLOPT_PP_USE_COLUMN_RADIO};
    m_vPrecisionGroup = {IDC_COLOPT_DECIMAL_PLACES_RADIO, IDC_COLOPT_SIG_FIGS_RADIO};
    m_vErrorKindGroup = {IDC_COLOPT_ERROR_PERCENTAGE_RADIO, IDC_COLOPT_ERROR_FIXED_RADIO};
    m_vErrorSourceGroup = {IDC_COLOPT_ERROR_CONSTANT_RADIO, IDC_COLOPT_ERROR_USE_COLUMN_RADIO};
}

void GColumnOptionsPanel::SetPPIntervalCombo(const cppstring& sSelect)
{
    // The starting key decides whether the list offers the automatic entry: it does so only when
    // the record's automatic flag is known. If either end of the range is missing from the string
    // table, the pop-up is left as it was.
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(
        m_pRecord->m_bIntervalAutoSet ? L"IDSX_PP_INTERVAL_AUTOMATIC" : L"IDSX_PP_INTERVAL1");
    const uint64_t nEnd = QBXResourceStrings::GetStringIndexByKey(L"IDSX_PP_INTERVAL_LAST");
    if (nFirst == QBXResourceStrings::kNotFound || nEnd == QBXResourceStrings::kNotFound)
        return;
    GDialogs::SetStrings(m_pDialogController, IDC_COLOPT_PP_DISPLAY_EVERY_POPUP, nFirst, nEnd, sSelect, -1,
                         false);
}

// Copies the record into the controls. An unknown option gets selection -1 or has its radios left
// alone, so that nothing is shown as the common value. The order matters: pop-ups are filled and
// radios set before the Enable methods read them.
void GColumnOptionsPanel::SetControls()
{
    GControlHost* D = m_pDialogController;
    const SColumnOptions& r = *m_pRecord;

    GDialogs::OSSetStrings(D, IDC_COLOPT_PP_STYLE_POPUP, Run(L"IDSX_PP_STYLE_NONE", kNumPPStyles),
                           cppstring(), r.m_bPPStyleSet ? r.m_nPPStyle : -1, false);
    GDialogs::OSSetComboBoxIconFamily(D, IDC_COLOPT_PP_STYLE_POPUP, kComboIconPointProtectors);
    GDialogs::OSSetStrings(D, IDC_COLOPT_PP_SIZE_POPUP, Run(L"IDSX_PP_SIZE_TEXT0", kNumPPSizes), cppstring(),
                           r.m_bPPSizeSet ? r.m_nPPSize : -1, false);
    // The entry is chosen by its text and not by its row, because the rows shift when the
    // automatic entry is in the list. An interval of 10 looks for "10", and a negative one is
    // shown as 0 so that the cast to unsigned cannot give a huge number.
    if (r.m_bIntervalSet)
        SetPPIntervalCombo(r.m_bIntervalAutoSet && r.m_bIntervalAuto
                               ? Key(L"IDSX_PP_INTERVAL_AUTOMATIC")
                               : GTextUtils::Size_tToCPPString(
                                     static_cast<uint64_t>(r.m_nInterval > 0 ? r.m_nInterval : 0)));
    if (r.m_bIntervalFromColumnSet)
        GDialogs::HandleRadioGroup(D, m_vPlacementGroup,
                                   r.m_bIntervalFromColumn ? IDC_COLOPT_PP_USE_COLUMN_RADIO
                                                           : IDC_COLOPT_PP_DISPLAY_EVERY_RADIO);
    GDialogs::OSSetStrings(D, IDC_COLOPT_PP_USE_COLUMN_POPUP, r.m_vIntervalColumnNames, cppstring(),
                           r.m_bIntervalColumnSet ? static_cast<int32_t>(r.m_nIntervalColumnIndex) : -1,
                           false);
    // Needs the radios and the column pop-up set above: it enables the side that is on and gives
    // its pop-up row 0 if no row is chosen.
    EnableDisplayPP();

    GDialogs::SetColorCombo(D, IDC_COLOPT_COLOR_COMBO, false, false);
    if (r.m_bColorSet)
    {
        GDialogs::OSSetColorButton(D, IDC_COLOPT_COLOR_PICKER, r.m_Color);
        GDialogs::SetMatchingComboColor(D, IDC_COLOPT_COLOR_COMBO, r.m_Color, false, false);
    }
    else
    {
        // The columns differ in colour: no row is chosen, and m_bColorSet stays false until the
        // user touches a colour control.
        GDialogs::OSSetSelection(D, IDC_COLOPT_COLOR_COMBO, -1, false);
    }

    if (r.m_bDecimalPlacesSet)
        GDialogs::HandleRadioGroup(D, m_vPrecisionGroup,
                                   r.m_bDecimalPlaces ? IDC_COLOPT_DECIMAL_PLACES_RADIO
                                                      : IDC_COLOPT_SIG_FIGS_RADIO);
    GDialogs::OSTriStateSetState(D, IDC_COLOPT_FORCE_SCIENTIFIC_CHECKBOX, r.m_bForceScientificSet,
                                 r.m_bForceScientific);
    // Scientific notation goes with decimal places only, so significant figures cannot be chosen
    // while it is on. OnForceScientific keeps the same rule for later clicks.
    if (r.m_bForceScientificSet && r.m_bForceScientific)
        GDialogs::OSEnableControl(D, IDC_COLOPT_SIG_FIGS_RADIO, false);
    // Time of day columns let the user change neither the kind of precision nor the scientific
    // format. This comes after the scientific test, so it holds whatever that test did.
    if (r.m_bTimeOfDay)
        for (GControlID nID : {IDC_COLOPT_DECIMAL_PLACES_RADIO, IDC_COLOPT_SIG_FIGS_RADIO,
                               IDC_COLOPT_FORCE_SCIENTIFIC_CHECKBOX})
            GDialogs::OSEnableControl(D, nID, false);

    GDialogs::OSTriStateSetState(D, IDC_COLOPT_ERROR_CALCULATIONS_CHECKBOX, r.m_bErrorCalculationsSet,
                                 r.m_bErrorCalculations);
    if (r.m_bErrorFixedSet)
    {
        GDialogs::HandleRadioGroup(D, m_vErrorKindGroup,
                                   r.m_bErrorFixed ? IDC_COLOPT_ERROR_FIXED_RADIO
                                                   : IDC_COLOPT_ERROR_PERCENTAGE_RADIO);
        GDialogs::OSSetControlText(D, IDC_COLOPT_ERROR_FEEDBACK_STATIC, FeedbackText(r.m_bErrorFixed));
    }
    if (r.m_bErrorValueSet)
        GDialogs::OSSetControlText(
            D, IDC_COLOPT_ERROR_CONSTANT_EDIT,
            GTextUtils::RealToCPPString(r.m_fErrorValue, 3, kFloatStyleGeneral, false));
    // EnableErrorColumnName below sets the state of the constant field again, so the later call
    // has the last word.
    EnableErrorFixed();
    if (r.m_bErrorConstantSet)
        GDialogs::HandleRadioGroup(D, m_vErrorSourceGroup,
                                   r.m_bErrorConstant ? IDC_COLOPT_ERROR_CONSTANT_RADIO
                                                      : IDC_COLOPT_ERROR_USE_COLUMN_RADIO);
    GDialogs::OSSetStrings(D, IDC_COLOPT_ERROR_USE_COLUMN_POPUP, r.m_vErrorColumnNames, cppstring(),
                           r.m_bErrorColumnSet ? static_cast<int32_t>(r.m_nErrorColumnIndex) : -1, false);
    EnableErrorColumnName();
    // Comes last because it reads the checkbox set above and then calls EnableErrorColumnName
    // again, which needs both the source radios and the filled column pop-up.
    EnableErrorCalculations();

    // The automatic entry is shown only when the flag is known, on, and the column can be edited
    // by the user. Otherwise the number is shown, with a negative precision taken as 0: -1 gives
    // "0" and 3 gives "3".
    const cppstring sDigits =
        r.m_bAutomaticDecimalsSet && r.m_bAutomaticDecimals && r.m_bUserEditable
            ? Key(L"IDSX_AUTOMATIC")
            : GTextUtils::Size_tToCPPString(static_cast<uint64_t>(r.m_nPrecision > 0 ? r.m_nPrecision : 0));
    GDialogs::SetDecimalPlacesCombo(D, IDC_COLOPT_DIGITS_POPUP, sDigits, r.m_bUserEditable,
                                    r.m_bDecimalPlacesSet, r.m_bDecimalPlaces);
}

// Makes the chosen way of placing point protectors usable and the other one not. While neither
// radio is on, because the columns disagree, nothing is changed.
void GColumnOptionsPanel::EnableDisplayPP()
{
    GControlHost* D = m_pDialogController;
    const bool bEvery = IsOn(IDC_COLOPT_PP_DISPLAY_EVERY_RADIO);
    const bool bColumn = IsOn(IDC_COLOPT_PP_USE_COLUMN_RADIO);
    if (bEvery)
    {
        GDialogs::OSEnableControl(D, IDC_COLOPT_PP_DISPLAY_EVERY_POPUP, true);
        GDialogs::OSEnableControl(D, IDC_COLOPT_PP_DISPLAY_POINTS_STATIC, true);
        GDialogs::OSEnableControl(D, IDC_COLOPT_PP_USE_COLUMN_POPUP, false);
        // A usable pop-up should not stand empty, so the first row is chosen; a row already chosen
        // is kept.
        if (Selection(IDC_COLOPT_PP_DISPLAY_EVERY_POPUP) < 0)
            GDialogs::OSSetSelection(D, IDC_COLOPT_PP_DISPLAY_EVERY_POPUP, 0, false);
    }
    else if (bColumn)
    {
        GDialogs::OSEnableControl(D, IDC_COLOPT_PP_DISPLAY_EVERY_POPUP, false);
        GDialogs::OSEnableControl(D, IDC_COLOPT_PP_DISPLAY_POINTS_STATIC, false);
        GDialogs::OSEnableControl(D, IDC_COLOPT_PP_USE_COLUMN_POPUP, true);
        if (Selection(IDC_COLOPT_PP_USE_COLUMN_POPUP) < 0)
            GDialogs::OSSetSelection(D, IDC_COLOPT_PP_USE_COLUMN_POPUP, 0, false);
    }
}

void GColumnOptionsPanel::EnableErrorFixed()
{
    GDialogs::OSEnableControl(m_pDialogController, IDC_COLOPT_ERROR_CONSTANT_EDIT,
                              IsOn(IDC_COLOPT_ERROR_PERCENTAGE_RADIO));
}

// Allows at most one of the two error sources, the column pop-up or the constant field, and
// neither while error calculations are off. The checkbox is tested first because it overrules the
// source radios.
void GColumnOptionsPanel::EnableErrorColumnName()
{
    GControlHost* D = m_pDialogController;
    bool bKnown = false;
    bool bOn = false;
    GDialogs::OSTriStateGetState(D, IDC_COLOPT_ERROR_CALCULATIONS_CHECKBOX, &bKnown, &bOn);
    if (!bOn)
    {
        GDialogs::OSEnableControl(D, IDC_COLOPT_ERROR_USE_COLUMN_POPUP, false);
        GDialogs::OSEnableControl(D, IDC_COLOPT_ERROR_CONSTANT_EDIT, false);
    }
    else if (IsOn(IDC_COLOPT_ERROR_CONSTANT_RADIO))
    {
        GDialogs::OSEnableControl(D, IDC_COLOPT_ERROR_USE_COLUMN_POPUP, false);
        GDialogs::OSEnableControl(D, IDC_COLOPT_ERROR_CONSTANT_EDIT, true);
    }
    else
    {
        GDialogs::OSEnableControl(D, IDC_COLOPT_ERROR_USE_COLUMN_POPUP, true);
        // The column source needs a column, so the first one is taken when none is chosen yet.
        if (Selection(IDC_COLOPT_ERROR_USE_COLUMN_POPUP) < 0)
            GDialogs::OSSetSelection(D, IDC_COLOPT_ERROR_USE_COLUMN_POPUP, 0, false);
        GDialogs::OSEnableControl(D, IDC_COLOPT_ERROR_CONSTANT_EDIT, false);
    }
}

// Switches the error controls on or off with the checkbox. The constant field and the column
// pop-up are missing from the loop because they also depend on the source radios;
// EnableErrorColumnName settles them afterwards.
void GColumnOptionsPanel::EnableErrorCalculations()
{
    GControlHost* D = m_pDialogController;
    bool bKnown = false;
    bool bOn = false;
    GDialogs::OSTriStateGetState(D, IDC_COLOPT_ERROR_CALCULATIONS_CHECKBOX, &bKnown, &bOn);
    for (GControlID nID :
         {IDC_COLOPT_ERROR_PERCENTAGE_RADIO, IDC_COLOPT_ERROR_FIXED_RADIO, IDC_COLOPT_ERROR_CONSTANT_RADIO,
          IDC_COLOPT_ERROR_USE_COLUMN_RADIO, IDC_COLOPT_ERROR_FEEDBACK_STATIC})
        GDialogs::OSEnableControl(D, nID, bOn);
    EnableErrorColumnName();
}

void GColumnOptionsPanel::OnColorCombo()
{
    GDialogs::OnColorCombo(m_pDialogController, IDC_COLOPT_COLOR_COMBO, IDC_COLOPT_COLOR_PICKER, false,
                           false);
    // Marks the colour as known. Without this GetControls would not read the picker, and the
    // user's choice would be lost for columns that differed in colour.
    m_pRecord->m_bColorSet = true;
}

void GColumnOptionsPanel::OnColorPicker()
{
    GDialogs::OnColorButton(m_pDialogController, IDC_COLOPT_COLOR_COMBO, IDC_COLOPT_COLOR_PICKER, false,
                            false);
    m_pRecord->m_bColorSet = true;
}

void GColumnOptionsPanel::OnDisplayPP()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vPlacementGroup, IDC_COLOPT_PP_DISPLAY_EVERY_RADIO);
    // The user's click settles an option the columns may have disagreed on. GetControls reads the
    // radio but does not set this flag, so it has to be set here.
    m_pRecord->m_bIntervalFromColumnSet = true;
    EnableDisplayPP();
}

void GColumnOptionsPanel::OnUseColumnPP()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vPlacementGroup, IDC_COLOPT_PP_USE_COLUMN_RADIO);
    m_pRecord->m_bIntervalFromColumnSet = true;
    EnableDisplayPP();
}

cppstring GColumnOptionsPanel::CurrentDigitsText() const
{
    cppstring sText;
    GDialogs::OSGetControlText(m_pDialogController, IDC_COLOPT_DIGITS_POPUP, &sText);
    return sText;
}

// Refills the digits pop-up for the other kind of precision while keeping the text shown, so "4"
// decimal places carries over as "4" significant figures. The selection and the text are read
// before the pop-up is refilled, since they come from the control itself.
void GColumnOptionsPanel::RebuildDigits(bool bDecimalPlaces)
{
    m_pRecord->m_bDecimalPlacesSet = true;
    m_pRecord->m_bDecimalPlaces = bDecimalPlaces;
    const bool bKnown = Selection(IDC_COLOPT_DIGITS_POPUP) >= 0;
    GDialogs::SetDecimalPlacesCombo(m_pDialogController, IDC_COLOPT_DIGITS_POPUP, CurrentDigitsText(),
                                    m_pRecord->m_bUserEditable, bKnown, bDecimalPlaces);
}

void GColumnOptionsPanel::OnDecimalPlaces()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vPrecisionGroup, IDC_COLOPT_DECIMAL_PLACES_RADIO);
    RebuildDigits(true);
}

void GColumnOptionsPanel::OnSigFigs()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vPrecisionGroup, IDC_COLOPT_SIG_FIGS_RADIO);
    RebuildDigits(false);
}

void GColumnOptionsPanel::OnForceScientific()
{
    bool bKnown = false;
    // The click is passed on first, as the state read next must be the one after the click.
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_COLOPT_FORCE_SCIENTIFIC_CHECKBOX, &bKnown);
    bool bOn = false;
    GDialogs::OSTriStateGetState(m_pDialogController, IDC_COLOPT_FORCE_SCIENTIFIC_CHECKBOX, &bKnown, &bOn);
    if (bOn)
    {
        // Moves to decimal places before significant figures is disabled; otherwise a disabled
        // radio could remain the chosen one. The call also rebuilds the digits pop-up.
        OnDecimalPlaces();
        GDialogs::OSEnableControl(m_pDialogController, IDC_COLOPT_SIG_FIGS_RADIO, false);
    }
    else
    {
        // Significant figures comes back only for columns that are not time of day, for which
        // SetControls keeps it disabled.
        GDialogs::OSEnableControl(m_pDialogController, IDC_COLOPT_SIG_FIGS_RADIO, !m_pRecord->m_bTimeOfDay);
    }
}

void GColumnOptionsPanel::OnErrorCalculations()
{
    bool bKnown = false;
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_COLOPT_ERROR_CALCULATIONS_CHECKBOX, &bKnown);
    EnableErrorCalculations();
}

void GColumnOptionsPanel::OnPercentage()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vErrorKindGroup, IDC_COLOPT_ERROR_PERCENTAGE_RADIO);
    // The sign beside the constant follows the kind, so that the same number reads as a percentage
    // here and as a plain amount after OnFixedValue.
    GDialogs::OSSetControlText(m_pDialogController, IDC_COLOPT_ERROR_FEEDBACK_STATIC, FeedbackText(false));
}

void GColumnOptionsPanel::OnFixedValue()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vErrorKindGroup, IDC_COLOPT_ERROR_FIXED_RADIO);
    GDialogs::OSSetControlText(m_pDialogController, IDC_COLOPT_ERROR_FEEDBACK_STATIC, FeedbackText(true));
}

void GColumnOptionsPanel::OnUseConstant()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vErrorSourceGroup, IDC_COLOPT_ERROR_CONSTANT_RADIO);
    EnableErrorColumnName();
}

void GColumnOptionsPanel::OnUseColumn()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vErrorSourceGroup, IDC_COLOPT_ERROR_USE_COLUMN_RADIO);
    EnableErrorColumnName();
}

// Copies the controls into the record. For style, size, interval and digits a pop-up without a
// choice leaves the record's fields untouched, so an option nobody set stays unknown; the radio
// pairs for precision and error kind clear their flag when neither is on.
void GColumnOptionsPanel::GetControls()
{
    GControlHost* D = m_pDialogController;
    SColumnOptions& r = *m_pRecord;
    if (const int32_t n = Selection(IDC_COLOPT_PP_STYLE_POPUP); n >= 0)
    {
        r.m_bPPStyleSet = true;
        r.m_nPPStyle = n;
    }
    if (const int32_t n = Selection(IDC_COLOPT_PP_SIZE_POPUP); n >= 0)
    {
        r.m_bPPSizeSet = true;
        r.m_nPPSize = n;
    }
    if (Selection(IDC_COLOPT_PP_DISPLAY_EVERY_POPUP) >= 0)
    {
        cppstring sInterval;
        GDialogs::OSGetControlText(D, IDC_COLOPT_PP_DISPLAY_EVERY_POPUP, &sInterval);
        // The automatic entry is recognised by its resource text, the same one SetControls chose
        // it by. Any other text is read as a number: "5" gives an interval of 5. With the
        // automatic entry m_nInterval keeps its earlier value.
        if (sInterval == Key(L"IDSX_PP_INTERVAL_AUTOMATIC"))
            r.m_bIntervalAuto = true;
        else
        {
            r.m_bIntervalAuto = false;
            r.m_nInterval = static_cast<int32_t>(GTextUtils::CPPStringToLong(sInterval));
        }
    }
    // False also when neither radio is on; m_bIntervalFromColumnSet tells whether the value means
    // anything.
    r.m_bIntervalFromColumn = IsOn(IDC_COLOPT_PP_USE_COLUMN_RADIO);
    unsigned long nColumn = 0;
    GDialogs::OSGetSelection(D, IDC_COLOPT_PP_USE_COLUMN_POPUP, &nColumn, false);
    r.m_nIntervalColumnIndex = nColumn;
    // The picker is read only for a known colour; for columns that differ its content is no common
    // value.
    if (r.m_bColorSet)
        GDialogs::OSGetColorButton(D, IDC_COLOPT_COLOR_PICKER, &r.m_Color);

    if (IsOn(IDC_COLOPT_DECIMAL_PLACES_RADIO))
    {
        r.m_bDecimalPlacesSet = true;
        r.m_bDecimalPlaces = true;
    }
    else if (IsOn(IDC_COLOPT_SIG_FIGS_RADIO))
    {
        r.m_bDecimalPlacesSet = true;
        r.m_bDecimalPlaces = false;
    }
    else
    {
        // Neither radio on means the columns still disagree, so the kind of precision is marked
        // unknown.
        r.m_bDecimalPlacesSet = false;
    }
    if (Selection(IDC_COLOPT_DIGITS_POPUP) >= 0)
    {
        r.m_bPrecisionSet = true;
        r.m_bAutomaticDecimalsSet = true;
        // Assumes a typed or chosen number, and the comparison below turns this on again for the
        // automatic entry, which is stored with a precision of 0.
        r.m_bAutomaticDecimals = false;
        const cppstring sDigits = CurrentDigitsText();
        if (sDigits == Key(L"IDSX_AUTOMATIC"))
        {
            r.m_bAutomaticDecimals = true;
            r.m_nPrecision = 0;
        }
        else
        {
            r.m_nPrecision = static_cast<int32_t>(GTextUtils::CPPStringToLong(sDigits));
        }
    }
    GDialogs::OSTriStateGetState(D, IDC_COLOPT_ERROR_CALCULATIONS_CHECKBOX, &r.m_bErrorCalculationsSet,
                                 &r.m_bErrorCalculations);
    GDialogs::OSTriStateGetState(D, IDC_COLOPT_FORCE_SCIENTIFIC_CHECKBOX, &r.m_bForceScientificSet,
                                 &r.m_bForceScientific);
    if (IsOn(IDC_COLOPT_ERROR_FIXED_RADIO))
    {
        r.m_bErrorFixedSet = true;
        r.m_bErrorFixed = true;
    }
    else if (IsOn(IDC_COLOPT_ERROR_PERCENTAGE_RADIO))
    {
        r.m_bErrorFixedSet = true;
        r.m_bErrorFixed = false;
    }
    else
    {
        r.m_bErrorFixedSet = false;
    }
    // Text that is no number is no error value, which validation refuses, rather than 0.
    r.m_fErrorValue = GDialogs::GetInterpretedRealNumber(D, IDC_COLOPT_ERROR_CONSTANT_EDIT, true, true);
    // A source the columns disagreed on stays unknown even when a radio is chosen.
    if (IsOn(IDC_COLOPT_ERROR_CONSTANT_RADIO))
        r.m_bErrorConstant = true;
    else if (IsOn(IDC_COLOPT_ERROR_USE_COLUMN_RADIO))
        r.m_bErrorConstant = false;
    else
        r.m_bErrorConstantSet = false;
    // The column index is copied whichever source is chosen; m_bErrorConstant tells which of the
    // two counts.
    unsigned long nErrorColumn = 0;
    GDialogs::OSGetSelection(D, IDC_COLOPT_ERROR_USE_COLUMN_POPUP, &nErrorColumn, false);
    r.m_nErrorColumnIndex = nErrorColumn;
}

// Judges the record and not the controls. A bad error value gives the field to correct; the fixed
// kind result changes the record and is accepted; every other result gives 0, meaning there is
// nothing to correct.
GControlID GColumnOptionsPanel::Validate()
{
    const int32_t nResult = GColumn::ValidateColumnOptions(m_pRecord);
    if (nResult == kBadErrorValue)
        return IDC_COLOPT_ERROR_CONSTANT_EDIT;
    if (nResult == kSetToFixed)
    {
        m_pRecord->m_bErrorFixedSet = true;
        m_pRecord->m_bErrorFixed = true;
    }
    return 0;
}

// Looks the outlet up in a table and runs its reaction. Controls without a reaction are recognised
// by their name prefix alone: "mColumnOptionsPPStylePopup" returns true with nothing done, while a
// name that starts otherwise returns false and is left to the caller.
bool GColumnOptionsPanel::HandleControlAction(const std::string& sOutlet)
{
    using Reaction = void (GColumnOptionsPanel::*)();
    // A new control that must react at once needs a row here; without one its action is accepted
    // but has no effect until OK.
    const std::pair<GControlID, Reaction> vReactions[] = {
        {IDC_COLOPT_COLOR_COMBO, &GColumnOptionsPanel::OnColorCombo},
        {IDC_COLOPT_COLOR_PICKER, &GColumnOptionsPanel::OnColorPicker},
        {IDC_COLOPT_PP_DISPLAY_EVERY_RADIO, &GColumnOptionsPanel::OnDisplayPP},
        {IDC_COLOPT_PP_USE_COLUMN_RADIO, &GColumnOptionsPanel::OnUseColumnPP},
        {IDC_COLOPT_DECIMAL_PLACES_RADIO, &GColumnOptionsPanel::OnDecimalPlaces},
        {IDC_COLOPT_SIG_FIGS_RADIO, &GColumnOptionsPanel::OnSigFigs},
        {IDC_COLOPT_FORCE_SCIENTIFIC_CHECKBOX, &GColumnOptionsPanel::OnForceScientific},
        {IDC_COLOPT_ERROR_CALCULATIONS_CHECKBOX, &GColumnOptionsPanel::OnErrorCalculations},
        {IDC_COLOPT_ERROR_PERCENTAGE_RADIO, &GColumnOptionsPanel::OnPercentage},
        {IDC_COLOPT_ERROR_FIXED_RADIO, &GColumnOptionsPanel::OnFixedValue},
        {IDC_COLOPT_ERROR_CONSTANT_RADIO, &GColumnOptionsPanel::OnUseConstant},
        {IDC_COLOPT_ERROR_USE_COLUMN_RADIO, &GColumnOptionsPanel::OnUseColumn},
    };
    for (const auto& [nID, reaction] : vReactions)
        if (IsOutlet(sOutlet, nID))
        {
            (this->*reaction)();
            return true;
        }
    // The pop-ups and the constant field are read on OK.
    return sOutlet.rfind("mColumnOptions", 0) == 0;
}

// Existing columns have one help page. For a new column m_bHelpFlag chooses between two, and for
// existing columns the flag is not looked at.
void GColumnOptionsPanel::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(m_bExistingColumns
                                     ? kHelpPageColumnOptions
                                     : (m_bHelpFlag ? kHelpPageNewColumnFromData : kHelpPageNewColumn));
}
