/*
 * Edits one of a meter's three vectors: its components, name, scale, colour and hidden state.
 * Initialize picks the vector by number and copies its changed flags, and SetControls loads the
 * vector and shows only what is flagged. Most handlers merely set a flag, because the values stay
 * in the controls until GetControls reads the flagged ones and stores vector and flags in the
 * record. OnOK runs GetControls and refuses numbers that are not finite.
 */
#include "Dialogs/GAnimatedVectorDlg.h"

#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "TablesMeters/GUIAnimatedMeter.h"
#include "TablesMeters/SGUIAnimatedMeterDlgOptions.h"

#include <algorithm>
#include <cmath>

namespace
{
using F = SGUIAnimatedMeterDlgOptions;

// Entries are recognised by comparing the popup's text with this lookup, so filling and reading a
// popup must use the same key.
cppstring Key(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Scale and fixed components share this format, the same one the point dialog uses for its fixed
// values.
cppstring Plain(double fValue)
{
    return GTextUtils::RealToCPPString(fValue, 3, kFloatStyleGeneral);
}
} // namespace

void GAnimatedVectorDlg::Initialize(GControlHost* pDialog, SGUIAnimatedMeterDlgOptions* pRecord,
                                    bool bEditingExisting, unsigned long nVector)
{
    GUtils::AssertPreamble(pDialog != nullptr && pRecord != nullptr, __FILE__, __func__, __LINE__,
                           L"No dialog or record");
    GUtils::AssertPreamble(nVector >= 1 && nVector <= 3, __FILE__, __func__, __LINE__, L"No such vector");
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    m_bEditingExisting = bEditingExisting;
    // Keeps the number in range even if execution goes on after a failed check: 0 or 4 becomes 1.
    // The code relies on this, since m_nVector - 1 is used as an array index and must be 0, 1 or
    // 2.
    m_nVector = nVector >= 1 && nVector <= 3 ? nVector : 1;
    const auto& changed = pRecord->m_VectorChanged[m_nVector - 1];
    // The length comes from the record's flags, so they must not outnumber the six entries of
    // m_Changed. A flag added to the record needs room here too.
    std::copy(changed.begin(), changed.end(), m_Changed.begin());
    // Comes last because it reads the record, the vector number and the changed flags set above.
    SetControls();
}

// Returns a reference into the record and not a copy, so GetControls can assign through it. It
// needs m_pRecord to be set, and the method can be const because only the record changes.
GArrow& GAnimatedVectorDlg::RecordVector() const
{
    GArrow* vVectors[] = {&m_pRecord->m_Vector1, &m_pRecord->m_Vector2, &m_pRecord->m_Vector3};
    // The number counts from 1 and the array from 0: vector 3 reads index 2, which is m_Vector3.
    return *vVectors[m_nVector - 1];
}

void GAnimatedVectorDlg::SetControls()
{
    GControlHost* pDialog = m_pDialogController;
    // The whole vector is copied, including what is not flagged as changed. GetControls overwrites
    // parts of this copy, so a property left alone returns to the record with the value it had.
    m_Arrow = RecordVector();
    // The rows copy values out of m_Arrow, so they must be built after it is loaded.
    const struct
    {
        bool bChanged;
        bool bFixed;
        double fValue;
        uint64_t nColumnID;
        GControlID nPopup;
        GControlID nField;
        GControlID nLabel;
    } directions[] = {
        {m_Changed[F::kVectorX], m_Arrow.m_bXFixed, m_Arrow.m_fXValue, m_Arrow.m_nXColumnID,
         IDC_ANIMATEDMETER_ARROWXCOMP, IDC_ANIMATEDMETER_FIXEDARROWX, IDC_ANIMATEDMETER_FIXEDARROWX_ST},
        {m_Changed[F::kVectorY], m_Arrow.m_bYFixed, m_Arrow.m_fYValue, m_Arrow.m_nYColumnID,
         IDC_ANIMATEDMETER_ARROWYCOMP, IDC_ANIMATEDMETER_FIXEDARROWY, IDC_ANIMATEDMETER_FIXEDARROWY_ST},
    };
    for (const auto& d : directions)
    {
        cppstring sEntry;
        bool bFixedShown = false;
        // An unchanged direction shows the blank entry, whereas the point dialog clears the
        // selection in that case. The fixed flag and column id are not looked at here, because
        // without the changed flag they are not meant to be shown.
        if (!d.bChanged)
        {
            sEntry = Key(L"IDSX_BLANK");
        }
        else if (d.bFixed)
        {
            // The number field is filled only for a fixed component. For instance, flagged, fixed
            // and 2 puts 2 into the field, selects the fixed entry and enables field and label.
            GDialogs::OSSetControlText(pDialog, d.nField, Plain(d.fValue));
            sEntry = Key(L"IDSX_FIXED_COMPONENT");
            bFixedShown = true;
        }
        else
        {
            sEntry = GUIAnimatedMeter::ConvertIDToName(d.nColumnID);
        }
        GDialogs::OSEnableControl(pDialog, d.nField, bFixedShown);
        GDialogs::OSEnableControl(pDialog, d.nLabel, bFixedShown);
        GDialogs::OSSetDropDownUnicodeStrings(pDialog, d.nPopup, m_pRecord->m_vColumnNames, sEntry, -1,
                                              false);
    }
    // Scale and name are shown only when flagged, so a value that is not settled does not appear
    // as if it were.
    if (m_Changed[F::kVectorScale])
        GDialogs::OSSetControlText(pDialog, IDC_ANIMATEDMETER_ARROWSCALE, Plain(m_Arrow.m_fScale));
    if (m_Changed[F::kVectorName])
        GDialogs::OSSetControlText(pDialog, IDC_ANIMATEDMETER_ARROWNAME, m_Arrow.m_sName);
    GDialogs::OSTriStateSetState(pDialog, IDC_ANIMATEDMETER_HIDEARROW, m_Changed[F::kVectorHidden],
                                 m_Arrow.m_bHidden);
    // The colour list is set up first, because the code below either selects a matching entry in
    // it or clears its selection.
    GDialogs::SetColorCombo(pDialog, IDC_ANIMATEDMETER_ARROW_COLOR_COMBO, false, false);
    if (m_Changed[F::kVectorColor])
    {
        GDialogs::OSSetColorButton(pDialog, IDC_ANIMATEDMETER_ARROW_COLOR_PICKER, m_Arrow.m_Color);
        GDialogs::SetMatchingComboColor(pDialog, IDC_ANIMATEDMETER_ARROW_COLOR_COMBO, m_Arrow.m_Color, false,
                                        false);
    }
    else
    {
        // No selection stands for a colour that has not been settled, so that no entry looks
        // chosen.
        GDialogs::OSSetSelection(pDialog, IDC_ANIMATEDMETER_ARROW_COLOR_COMBO, -1, false);
    }
}

void GAnimatedVectorDlg::GetControls()
{
    GControlHost* pDialog = m_pDialogController;
    // Without the flag the controls show no settled colour, so reading them would replace the
    // vector's colour with a meaningless one.
    if (m_Changed[F::kVectorColor])
        GDialogs::GetColor(pDialog, IDC_ANIMATEDMETER_ARROW_COLOR_COMBO, IDC_ANIMATEDMETER_ARROW_COLOR_PICKER,
                           &m_Arrow.m_Color);
    if (m_Changed[F::kVectorName])
        GDialogs::OSGetControlText(pDialog, IDC_ANIMATEDMETER_ARROWNAME, &m_Arrow.m_sName);
    bool bHiddenKnown = false;
    bool bHidden = false;
    GDialogs::OSTriStateGetState(pDialog, IDC_ANIMATEDMETER_HIDEARROW, &bHiddenKnown, &bHidden);
    // An undetermined checkbox leaves m_bHidden as it was loaded. The local starts as false, so
    // copying it without this test could make a hidden vector visible.
    if (bHiddenKnown)
        m_Arrow.m_bHidden = bHidden;
    if (m_Changed[F::kVectorScale])
    {
        cppstring sScale;
        GDialogs::OSGetControlText(pDialog, IDC_ANIMATEDMETER_ARROWSCALE, &sScale);
        // The result is stored as it comes, finite or not, and OnOK judges it afterwards.
        m_Arrow.m_fScale = GDialogs::GetInterpretedRealNumber(sScale, true, true);
    }
    // Unlike the table in SetControls, these rows hold pointers into m_Arrow, so that the loop can
    // write its results for either direction.
    const struct
    {
        bool bChanged;
        GControlID nPopup;
        GControlID nField;
        bool* pFixed;
        double* pValue;
        uint64_t* pColumnID;
    } directions[] = {
        {m_Changed[F::kVectorX], IDC_ANIMATEDMETER_ARROWXCOMP, IDC_ANIMATEDMETER_FIXEDARROWX,
         &m_Arrow.m_bXFixed, &m_Arrow.m_fXValue, &m_Arrow.m_nXColumnID},
        {m_Changed[F::kVectorY], IDC_ANIMATEDMETER_ARROWYCOMP, IDC_ANIMATEDMETER_FIXEDARROWY,
         &m_Arrow.m_bYFixed, &m_Arrow.m_fYValue, &m_Arrow.m_nYColumnID},
    };
    for (const auto& d : directions)
    {
        int32_t nSelected = -1;
        GDialogs::OSGetSelection(pDialog, d.nPopup, &nSelected, false);
        // A direction that was not touched, or that has no selected entry, keeps the source loaded
        // from the record.
        if (!d.bChanged || nSelected < 0)
            continue;
        cppstring sEntry;
        GDialogs::OSGetControlText(pDialog, d.nPopup, &sEntry);
        // The popup's text decides the kind of source. The fixed entry stores the number and sets
        // the column id to 0, so no earlier column remains beside it; another entry is turned into
        // a column id and clears the fixed flag, leaving the old number unused.
        if (sEntry == Key(L"IDSX_FIXED_COMPONENT"))
        {
            cppstring sValue;
            GDialogs::OSGetControlText(pDialog, d.nField, &sValue);
            *d.pFixed = true;
            *d.pValue = GDialogs::GetInterpretedRealNumber(sValue, true, true);
            *d.pColumnID = 0;
        }
        else
        {
            *d.pColumnID = GUIAnimatedMeter::ConvertNameToID(sEntry);
            *d.pFixed = false;
        }
    }
    m_Arrow.m_bVectorDefined = true;
    // The complete vector is assigned, so this must come after every control has been read into
    // m_Arrow.
    RecordVector() = m_Arrow;
    auto& changed = m_pRecord->m_VectorChanged[m_nVector - 1];
    // Flags are copied by position, so both arrays must keep the same order, the one given by the
    // record's kVector constants.
    std::copy(m_Changed.begin(), m_Changed.end(), changed.begin());
}

// Marks the direction as changed and switches its number field, but stores no component. The
// choice itself is read from the popup in GetControls, whereas the point dialog stores it right
// away.
void GAnimatedVectorDlg::OnComponent(bool bX)
{
    GControlHost* pDialog = m_pDialogController;
    const GControlID nPopup = bX ? IDC_ANIMATEDMETER_ARROWXCOMP : IDC_ANIMATEDMETER_ARROWYCOMP;
    int32_t nSelected = -1;
    GDialogs::OSGetSelection(pDialog, nPopup, &nSelected, false);
    cppstring sEntry;
    // The text is fetched only for a real selection; otherwise it stays empty and the component
    // counts as not fixed.
    if (nSelected >= 0)
        GDialogs::OSGetControlText(pDialog, nPopup, &sEntry);
    const bool bFixed = nSelected >= 0 && sEntry == Key(L"IDSX_FIXED_COMPONENT");
    m_Changed[bX ? F::kVectorX : F::kVectorY] = true;
    // The focus moves to the name before the number field is disabled below, so it does not stay
    // in a field that can no longer take input.
    if (!bFixed)
        GDialogs::OSSetFocus(pDialog, IDC_ANIMATEDMETER_ARROWNAME);
    GDialogs::OSEnableControl(pDialog, bX ? IDC_ANIMATEDMETER_FIXEDARROWX : IDC_ANIMATEDMETER_FIXEDARROWY,
                              bFixed);
    GDialogs::OSEnableControl(
        pDialog, bX ? IDC_ANIMATEDMETER_FIXEDARROWX_ST : IDC_ANIMATEDMETER_FIXEDARROWY_ST, bFixed);
}

void GAnimatedVectorDlg::OnSelChangeArrowXComp()
{
    OnComponent(true);
}
void GAnimatedVectorDlg::OnSelChangeArrowYComp()
{
    OnComponent(false);
}
// Setting the flag is enough, because GetControls reads the text later. Without the flag it would
// skip this direction and the typed number would be lost.
void GAnimatedVectorDlg::OnFixedXValue()
{
    m_Changed[F::kVectorX] = true;
}
void GAnimatedVectorDlg::OnFixedYValue()
{
    m_Changed[F::kVectorY] = true;
}
void GAnimatedVectorDlg::OnName()
{
    m_Changed[F::kVectorName] = true;
}
// The flag has a second effect: OnOK checks the scale only when it is set.
void GAnimatedVectorDlg::OnScaleFactor()
{
    m_Changed[F::kVectorScale] = true;
}

void GAnimatedVectorDlg::OnHideArrowCheckbox()
{
    // The local carries the present flag into the click handling and takes the new one back.
    // GetControls later asks the checkbox itself for its state.
    bool bKnown = m_Changed[F::kVectorHidden];
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_ANIMATEDMETER_HIDEARROW, &bKnown);
    m_Changed[F::kVectorHidden] = bKnown;
}

void GAnimatedVectorDlg::OnArrowColorPicker()
{
    GDialogs::OnColorButton(m_pDialogController, IDC_ANIMATEDMETER_ARROW_COLOR_COMBO,
                            IDC_ANIMATEDMETER_ARROW_COLOR_PICKER, false, false);
    // Set on return from the colour button without looking at a result, so from here on
    // GetControls reads the colour from the controls.
    m_Changed[F::kVectorColor] = true;
}

void GAnimatedVectorDlg::OnSelChangeArrowColorCombo()
{
    GDialogs::OnColorCombo(m_pDialogController, IDC_ANIMATEDMETER_ARROW_COLOR_COMBO,
                           IDC_ANIMATEDMETER_ARROW_COLOR_PICKER, false, false);
    m_Changed[F::kVectorColor] = true;
}

bool GAnimatedVectorDlg::OnOK()
{
    // Must run before the checks, because it turns the typed text into the numbers tested below.
    // The scale is tested only when flagged, while a component is tested whenever it is fixed, so
    // a column's leftover number does not matter.
    GetControls();
    // A scale or a fixed value that is no number is refused, never taken for another.
    if ((m_Changed[F::kVectorScale] && !std::isfinite(m_Arrow.m_fScale)) ||
        (m_Arrow.m_bXFixed && !std::isfinite(m_Arrow.m_fXValue)) ||
        (m_Arrow.m_bYFixed && !std::isfinite(m_Arrow.m_fYValue)))
    {
        GUtils::MessageBox(QBXResourceStrings::StringValueForKey(L"IDSX_NUMBER_FIELD_BAD"));
        return false;
    }
    return true;
}

void GAnimatedVectorDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPage));
}

void GAnimatedVectorDlg::OnControlAction(const std::string& sOutlet)
{
    // Each row ties an outlet's id to its handler. The labels beside the fixed fields have no row,
    // since they are only enabled and disabled.
    static const SOutletHandler<GAnimatedVectorDlg> kHandlers[] = {
        {&IDC_ANIMATEDMETER_ARROWXCOMP, &GAnimatedVectorDlg::OnSelChangeArrowXComp},
        {&IDC_ANIMATEDMETER_ARROWYCOMP, &GAnimatedVectorDlg::OnSelChangeArrowYComp},
        {&IDC_ANIMATEDMETER_FIXEDARROWX, &GAnimatedVectorDlg::OnFixedXValue},
        {&IDC_ANIMATEDMETER_FIXEDARROWY, &GAnimatedVectorDlg::OnFixedYValue},
        {&IDC_ANIMATEDMETER_ARROWNAME, &GAnimatedVectorDlg::OnName},
        {&IDC_ANIMATEDMETER_ARROWSCALE, &GAnimatedVectorDlg::OnScaleFactor},
        {&IDC_ANIMATEDMETER_HIDEARROW, &GAnimatedVectorDlg::OnHideArrowCheckbox},
        {&IDC_ANIMATEDMETER_ARROW_COLOR_PICKER, &GAnimatedVectorDlg::OnArrowColorPicker},
        {&IDC_ANIMATEDMETER_ARROW_COLOR_COMBO, &GAnimatedVectorDlg::OnSelChangeArrowColorCombo},
    };
    CallOutletHandler(this, sOutlet, kHandlers);
}
