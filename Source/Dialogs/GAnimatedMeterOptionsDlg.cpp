/*
 * Edits the display options of an animated meter directly in the caller's record. Options come
 * with a flag: when it is false, Initialize leaves the range and interval fields without text, and
 * a handler sets it once the user supplies a value. Initialize has to run first, as it stores the
 * record, remembers the range ends and fills the controls. Handlers update the record and, where
 * other controls depend on the change, call EnableControls, which looks at the record alone. OnOK
 * reads the fields once more, checks them and returns false at the first one it refuses.
 */
#include "Dialogs/GAnimatedMeterOptionsDlg.h"

#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Pages/Types/GXColor.h"
#include "TablesMeters/SGUIAnimatedMeterDlgOptions.h"

#include <cmath>

namespace
{
using R = SGUIAnimatedMeterDlgOptions;

// Indexes the table in Range, the opened values and the messages in OnOK, so all of them must keep
// this order. kRangeEnds is the count, not an end.
enum ERangeEnd : std::size_t
{
    kHMin,
    kHMax,
    kVMin,
    kVMax,
    kRangeEnds
};

// Joins a check box to its two record members, so that Initialize and OnOK can handle the boxes in
// one loop. pKnown tells whether pOn holds a definite state for the box.
struct SBox
{
    const GControlID* pID;
    bool R::*pKnown;
    bool R::*pOn;
};
const SBox kBoxes[] = {
    {&IDC_ANIMATEDMETER_FOOTPRINTS, &R::m_bFootprintsChanged, &R::m_bShowFootprints},
    {&IDC_ANIMATEDMETER_TRACE, &R::m_bTraceChanged, &R::m_bTrace},
    {&IDC_ANIMATEDMETER_SHOWNAME, &R::m_bShowNamesChanged, &R::m_bShowNames},
    {&IDC_ANIMATEDMETER_SHOWCOMPONENTS, &R::m_bShowComponentsChanged, &R::m_bShowComponents},
    {&IDC_ANIMATEDMETER_SHOWXYVALUE, &R::m_bShowXYValuesChanged, &R::m_bShowXYValues},
    {&IDC_ANIMATEDMETER_SHOWAXES, &R::m_bShowAxesChanged, &R::m_bShowAxes},
};

cppstring Plain(double fValue)
{
    return GTextUtils::RealToCPPString(fValue, 3, kFloatStyleGeneral);
}

cppstring Text(GControlHost* pDialog, GControlID nID)
{
    cppstring sText;
    GDialogs::OSGetControlText(pDialog, nID, &sText);
    return sText;
}
} // namespace

// Gives the field of one end with pointers into the record, so writing through the result changes
// the record. The table is built on each call from the current m_pRecord; nEnd must be below
// kRangeEnds.
GAnimatedMeterOptionsDlg::SRange GAnimatedMeterOptionsDlg::Range(std::size_t nEnd) const
{
    R& r = *m_pRecord;
    const SRange ranges[kRangeEnds] = {
        {IDC_ANIMATEDMETER_HMIN, &r.m_bHMinChanged, &r.m_fHMin},
        {IDC_ANIMATEDMETER_HMAX, &r.m_bHMaxChanged, &r.m_fHMax},
        {IDC_ANIMATEDMETER_VMIN, &r.m_bVMinChanged, &r.m_fVMin},
        {IDC_ANIMATEDMETER_VMAX, &r.m_bVMaxChanged, &r.m_fVMax},
    };
    return ranges[nEnd];
}

void GAnimatedMeterOptionsDlg::Initialize(GControlHost* pDialog, SGUIAnimatedMeterDlgOptions* pRecord)
{
    GUtils::AssertPreamble(pDialog != nullptr && pRecord != nullptr, __FILE__, __func__, __LINE__,
                           L"No dialog or record");
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    const R& r = *pRecord;
    m_vSpaceGroup = {IDC_ANIMATEDMETER_SYMMETRIC_SPACE, IDC_ANIMATEDMETER_ASYMMETRIC_SPACE};
    // Without the flag neither button is set here, so the dialog does not claim a choice that the
    // record does not have.
    if (r.m_bSymmetricSpaceChanged)
    {
        GDialogs::OSSetButtonValue(pDialog, IDC_ANIMATEDMETER_SYMMETRIC_SPACE, r.m_bSymmetricSpace);
        GDialogs::OSSetButtonValue(pDialog, IDC_ANIMATEDMETER_ASYMMETRIC_SPACE, !r.m_bSymmetricSpace);
    }

    GDialogs::SetColorCombo(pDialog, IDC_ANIMATEDMETER_COLOR_COMBO, true, false);
    if (r.m_bBackgroundChanged)
    {
        GDialogs::OSSetColorButton(pDialog, IDC_ANIMATEDMETER_COLOR_PICKER, r.m_BackgroundColor);
        GDialogs::SetMatchingComboColor(pDialog, IDC_ANIMATEDMETER_COLOR_COMBO, r.m_BackgroundColor, true,
                                        false);
        // A transparent background overrides the color match just made: the list goes to entry 0
        // and the button shows dark gray in place of the stored color.
        if (r.m_bBackgroundTransparent)
        {
            GDialogs::OSSetSelection(pDialog, IDC_ANIMATEDMETER_COLOR_COMBO, 0, false);
            GDialogs::OSSetColorButton(pDialog, IDC_ANIMATEDMETER_COLOR_PICKER,
                                       GXColor::GetStandardColor(kColorDarkGray));
        }
    }
    else
    {
        // With no definite background, -1 leaves the list without a selection.
        GDialogs::OSSetSelection(pDialog, IDC_ANIMATEDMETER_COLOR_COMBO, -1, false);
    }

    for (const SBox& box : kBoxes)
        GDialogs::OSTriStateSetState(pDialog, *box.pID, r.*box.pKnown, r.*box.pOn);

    for (std::size_t n = 0; n < kRangeEnds; ++n)
    {
        const SRange range = Range(n);
        // The flag and value are kept as they were on opening, so that OnRange can put them back
        // when the field is emptied.
        m_bOpenedFlags[n] = *range.pFlag;
        m_fOpenedValues[n] = *range.pValue;
        if (*range.pFlag)
            GDialogs::OSSetControlText(pDialog, range.nField, Plain(*range.pValue));
    }
    if (r.m_bFootprintIntervalChanged)
        GDialogs::OSSetControlText(pDialog, IDC_ANIMATEDMETER_FOOTPRINTINTERVAL,
                                   Plain(r.m_nFootprintInterval));
    EnableControls();
}

// Works from the record and not from the controls, so a handler must store its change before
// calling this.
void GAnimatedMeterOptionsDlg::EnableControls()
{
    GControlHost* pDialog = m_pDialogController;
    const R& r = *m_pRecord;
    // With symmetric space the vertical maximum and its label are disabled.
    GDialogs::OSEnableControl(pDialog, IDC_ANIMATEDMETER_VMAX, !r.m_bSymmetricSpace);
    GDialogs::OSEnableControl(pDialog, IDC_ANIMATEDMETER_VMAX_ST, !r.m_bSymmetricSpace);
    GDialogs::OSEnableControl(pDialog, IDC_ANIMATEDMETER_FOOTPRINTINTERVAL, r.m_bShowFootprints);
    const bool b1 = r.m_Vector1.m_bVectorDefined;
    const bool b2 = r.m_Vector2.m_bVectorDefined;
    const bool b3 = r.m_Vector3.m_bVectorDefined;
    GDialogs::OSEnableControl(pDialog, IDC_ANIMATEDMETER_ARROW1, true);
    // The arrows open up in steps: with only vector 1 defined, arrows 1 and 2 are enabled and 3 is
    // not. Once vector 2 or 3 is defined, all three are enabled, so a defined vector can always be
    // reached.
    GDialogs::OSEnableControl(pDialog, IDC_ANIMATEDMETER_ARROW2, b1 || b2 || b3);
    GDialogs::OSEnableControl(pDialog, IDC_ANIMATEDMETER_ARROW3, b2 || b3);
}

// Shared by both radio buttons. A click makes the choice definite, so the flag is set even if the
// value is the one already stored.
void GAnimatedMeterOptionsDlg::OnSpace(bool bSymmetric)
{
    m_pRecord->m_bSymmetricSpace = bSymmetric;
    GDialogs::HandleRadioGroup(m_pDialogController, m_vSpaceGroup,
                               bSymmetric ? IDC_ANIMATEDMETER_SYMMETRIC_SPACE
                                          : IDC_ANIMATEDMETER_ASYMMETRIC_SPACE);
    m_pRecord->m_bSymmetricSpaceChanged = true;
    EnableControls();
}

void GAnimatedMeterOptionsDlg::OnSymmetricSpace()
{
    OnSpace(true);
}
void GAnimatedMeterOptionsDlg::OnAsymmetricSpace()
{
    OnSpace(false);
}

// Copies one field into the record, both while the user edits and again from OnOK. If an end
// opened as 5 and the user types 8, the record holds 8; emptying the field brings back 5 and the
// flag it had.
void GAnimatedMeterOptionsDlg::OnRange(std::size_t nEnd)
{
    const SRange range = Range(nEnd);
    const cppstring sText = Text(m_pDialogController, range.nField);
    // An emptied field is no limit: the end stays as it was, rather than becoming not a number.
    if (sText.empty())
    {
        *range.pValue = m_fOpenedValues[nEnd];
        *range.pFlag = m_bOpenedFlags[nEnd];
        return;
    }
    // Text that is no number is no limit, which OK refuses.
    *range.pValue = GDialogs::GetInterpretedRealNumber(sText, true, true);
    *range.pFlag = true;
}

void GAnimatedMeterOptionsDlg::OnHMin()
{
    OnRange(kHMin);
}
void GAnimatedMeterOptionsDlg::OnHMax()
{
    OnRange(kHMax);
}
void GAnimatedMeterOptionsDlg::OnVMin()
{
    OnRange(kVMin);
}
void GAnimatedMeterOptionsDlg::OnVMax()
{
    OnRange(kVMax);
}

// The flag set here is also what makes OnOK check and read the field.
void GAnimatedMeterOptionsDlg::OnFootprintInterval()
{
    m_pRecord->m_nFootprintInterval = static_cast<int>(
        GTextUtils::CPPStringToLong(Text(m_pDialogController, IDC_ANIMATEDMETER_FOOTPRINTINTERVAL)));
    m_pRecord->m_bFootprintIntervalChanged = true;
}

void GAnimatedMeterOptionsDlg::OnShowFootprints()
{
    R& r = *m_pRecord;
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_ANIMATEDMETER_FOOTPRINTS, &r.m_bFootprintsChanged);
    // Unlike the other boxes, this one is read at once, because EnableControls needs the new
    // m_bShowFootprints to switch the interval field.
    GDialogs::OSTriStateGetState(m_pDialogController, IDC_ANIMATEDMETER_FOOTPRINTS, &r.m_bFootprintsChanged,
                                 &r.m_bShowFootprints);
    EnableControls();
}

// For this box and the four after it a click updates only the flag; OnOK reads whether the box is
// on.
void GAnimatedMeterOptionsDlg::OnTrace()
{
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_ANIMATEDMETER_TRACE, &m_pRecord->m_bTraceChanged);
}
void GAnimatedMeterOptionsDlg::OnShowName()
{
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_ANIMATEDMETER_SHOWNAME,
                                &m_pRecord->m_bShowNamesChanged);
}
void GAnimatedMeterOptionsDlg::OnShowComponents()
{
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_ANIMATEDMETER_SHOWCOMPONENTS,
                                &m_pRecord->m_bShowComponentsChanged);
}
void GAnimatedMeterOptionsDlg::OnShowXYValues()
{
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_ANIMATEDMETER_SHOWXYVALUE,
                                &m_pRecord->m_bShowXYValuesChanged);
}
void GAnimatedMeterOptionsDlg::OnShowAxes()
{
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_ANIMATEDMETER_SHOWAXES,
                                &m_pRecord->m_bShowAxesChanged);
}

void GAnimatedMeterOptionsDlg::OnBackgroundColorPicker()
{
    GDialogs::OnColorButton(m_pDialogController, IDC_ANIMATEDMETER_COLOR_COMBO,
                            IDC_ANIMATEDMETER_COLOR_PICKER, true, false);
    // OnOK reads the color controls only when this flag is set, so both color handlers have to set
    // it.
    m_pRecord->m_bBackgroundChanged = true;
}

void GAnimatedMeterOptionsDlg::OnSelchangeBackgroundColorCombo()
{
    GDialogs::OnColorCombo(m_pDialogController, IDC_ANIMATEDMETER_COLOR_COMBO, IDC_ANIMATEDMETER_COLOR_PICKER,
                           true, false);
    m_pRecord->m_bBackgroundChanged = true;
}

void GAnimatedMeterOptionsDlg::OnPoint()
{
    GDialogs::OSAnimatedPointDialog(m_pRecord);
}

// The vector dialog works on the same record and may change which vectors are defined, so the
// arrow buttons are worked out again afterwards.
void GAnimatedMeterOptionsDlg::OnVector(unsigned long nVector)
{
    GDialogs::OSAnimatedVectorDialog(m_pRecord, nVector);
    EnableControls();
}

void GAnimatedMeterOptionsDlg::OnVector1()
{
    OnVector(1);
}
void GAnimatedMeterOptionsDlg::OnVector2()
{
    OnVector(2);
}
void GAnimatedMeterOptionsDlg::OnVector3()
{
    OnVector(3);
}

// Shows the message and puts the focus in the field at fault. The result is false at all times, so
// that OnOK can return it directly.
bool GAnimatedMeterOptionsDlg::Refuse(const wchar_t* pKey, GControlID nFocus)
{
    GUtils::MessageBox(QBXResourceStrings::StringValueForKey(pKey));
    GDialogs::OSSetFocus(m_pDialogController, nFocus);
    return false;
}

bool GAnimatedMeterOptionsDlg::OnOK()
{
    GControlHost* pDialog = m_pDialogController;
    R& r = *m_pRecord;
    // A background that was indefinite and never touched is skipped, which keeps the empty list
    // selection from being read as a color.
    if (r.m_bBackgroundChanged)
        GDialogs::GetColor(pDialog, IDC_ANIMATEDMETER_COLOR_COMBO, IDC_ANIMATEDMETER_COLOR_PICKER,
                           &r.m_BackgroundColor, &r.m_bBackgroundTransparent);
    for (const SBox& box : kBoxes)
        GDialogs::OSTriStateGetState(pDialog, *box.pID, &(r.*box.pKnown), &(r.*box.pOn));

    const cppstring sInterval = Text(pDialog, IDC_ANIMATEDMETER_FOOTPRINTINTERVAL);
    if (r.m_bFootprintIntervalChanged && !sInterval.empty())
    {
        // The text is tested as a real number first, since the conversion to an integer below
        // gives no sign here that the text was no number.
        if (!std::isfinite(GDialogs::GetInterpretedRealNumber(sInterval, true, true)))
            return Refuse(L"IDSX_WARNING_INVALID_NUMBER", IDC_ANIMATEDMETER_FOOTPRINTINTERVAL);
        r.m_nFootprintInterval = static_cast<int>(GTextUtils::CPPStringToLong(sInterval));
    }

    const wchar_t* const kInvalid[kRangeEnds] = {L"IDSX_WARNING_INVALIDHMIN", L"IDSX_WARNING_INVALIDHMAX",
                                                 L"IDSX_WARNING_INVALIDVMIN", L"IDSX_WARNING_INVALIDVMAX"};
    const auto readEnd = [&](std::size_t nEnd)
    {
        // Reading the field again takes in text that no edit action has reported. An empty field
        // is accepted, as OnRange has then restored the opening value.
        OnRange(nEnd);
        const SRange range = Range(nEnd);
        return !Text(pDialog, range.nField).empty() && !std::isfinite(*range.pValue)
                   ? Refuse(kInvalid[nEnd], range.nField)
                   : true;
    };
    if (!readEnd(kHMin) || !readEnd(kHMax))
        return false;
    // Both ends must be read before they are compared, and both must be definite. Equal ends pass:
    // 5 and 5 is accepted, 6 and 5 is refused with the focus on the minimum.
    if (r.m_bHMinChanged && r.m_bHMaxChanged && r.m_fHMin > r.m_fHMax)
        return Refuse(L"IDSX_WARNING_BADMINMAX", IDC_ANIMATEDMETER_HMIN);
    if (!readEnd(kVMin) || !readEnd(kVMax))
        return false;
    // The vertical ends are compared only for asymmetric space, since otherwise the maximum is
    // disabled and the user could not correct it.
    if (!r.m_bSymmetricSpace && r.m_bVMinChanged && r.m_bVMaxChanged && r.m_fVMin > r.m_fVMax)
        return Refuse(L"IDSX_WARNING_BADMINMAX", IDC_ANIMATEDMETER_VMIN);
    return true;
}

void GAnimatedMeterOptionsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPage));
}

void GAnimatedMeterOptionsDlg::OnControlAction(const std::string& sOutlet)
{
    // The table is static, so it is set up once, on the first call. It holds pointers to the IDs
    // and member functions, not to a dialog; the instance is passed in with the call below.
    static const SOutletHandler<GAnimatedMeterOptionsDlg> kHandlers[] = {
        {&IDC_ANIMATEDMETER_SYMMETRIC_SPACE, &GAnimatedMeterOptionsDlg::OnSymmetricSpace},
        {&IDC_ANIMATEDMETER_ASYMMETRIC_SPACE, &GAnimatedMeterOptionsDlg::OnAsymmetricSpace},
        {&IDC_ANIMATEDMETER_HMIN, &GAnimatedMeterOptionsDlg::OnHMin},
        {&IDC_ANIMATEDMETER_HMAX, &GAnimatedMeterOptionsDlg::OnHMax},
        {&IDC_ANIMATEDMETER_VMIN, &GAnimatedMeterOptionsDlg::OnVMin},
        {&IDC_ANIMATEDMETER_VMAX, &GAnimatedMeterOptionsDlg::OnVMax},
        {&IDC_ANIMATEDMETER_FOOTPRINTINTERVAL, &GAnimatedMeterOptionsDlg::OnFootprintInterval},
        {&IDC_ANIMATEDMETER_FOOTPRINTS, &GAnimatedMeterOptionsDlg::OnShowFootprints},
        {&IDC_ANIMATEDMETER_TRACE, &GAnimatedMeterOptionsDlg::OnTrace},
        {&IDC_ANIMATEDMETER_SHOWNAME, &GAnimatedMeterOptionsDlg::OnShowName},
        {&IDC_ANIMATEDMETER_SHOWCOMPONENTS, &GAnimatedMeterOptionsDlg::OnShowComponents},
        {&IDC_ANIMATEDMETER_SHOWXYVALUE, &GAnimatedMeterOptionsDlg::OnShowXYValues},
        {&IDC_ANIMATEDMETER_SHOWAXES, &GAnimatedMeterOptionsDlg::OnShowAxes},
        {&IDC_ANIMATEDMETER_COLOR_PICKER, &GAnimatedMeterOptionsDlg::OnBackgroundColorPicker},
        {&IDC_ANIMATEDMETER_COLOR_COMBO, &GAnimatedMeterOptionsDlg::OnSelchangeBackgroundColorCombo},
        {&IDC_ANIMATEDMETER_POINT, &GAnimatedMeterOptionsDlg::OnPoint},
        {&IDC_ANIMATEDMETER_ARROW1, &GAnimatedMeterOptionsDlg::OnVector1},
        {&IDC_ANIMATEDMETER_ARROW2, &GAnimatedMeterOptionsDlg::OnVector2},
        {&IDC_ANIMATEDMETER_ARROW3, &GAnimatedMeterOptionsDlg::OnVector3},
    };
    CallOutletHandler(this, sOutlet, kHandlers);
}
