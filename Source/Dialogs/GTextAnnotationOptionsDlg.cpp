/*
 * Runs the options dialog for text annotations, moving values between an
 * SGUITextAnnotationDlgOptions record and the controls. Initialize keeps the record's pointer and
 * fills the controls; a value whose known flag is false is shown as undecided. Clicks arrive by
 * outlet name in OnControlAction, which picks the handler; handlers adjust radios, colour controls
 * or known flags, while the values themselves are written to the record in OnOK. Justification,
 * font and colour controls are set up through static helpers of GTextOptionsDlg, so a change there
 * affects both dialogs. Initialize has to run first, because the other methods rely on the stored
 * controller, record and radio group.
 */
#include "Dialogs/GTextAnnotationOptionsDlg.h"

#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GGraphOptionsControls.h"
#include "Dialogs/GTextOptionsDlg.h"
#include "Pages/SGUITextAnnotationDlgOptions.h"

namespace
{
using C = GGraphOptionsControls;

constexpr EHelpPage kHelpTextAnnotationOptions = static_cast<EHelpPage>(66);

// The selected index, or nothing.
bool Selected(GControlHost* pDialog, GControlID nPopupID, int32_t* pIndex)
{
    const int32_t nIndex = C::Selection(pDialog, nPopupID);
    // A negative index means no entry is selected. *pIndex is then left alone, so a caller can
    // pass a record field directly and keep its old value.
    if (nIndex < 0)
        return false;
    *pIndex = nIndex;
    return true;
}
} // namespace

void GTextAnnotationOptionsDlg::Initialize(GControlHost* pDialog, SGUITextAnnotationDlgOptions* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    const SGUITextAnnotationDlgOptions& r = *pRecord;
    // The position in this list is the stored justification value, so the order left, center,
    // right must not change.
    m_vJustificationGroup = {IDC_TEXTANNOTATION_LEFT, IDC_TEXTANNOTATION_CENTER, IDC_TEXTANNOTATION_RIGHT};
    // With an unknown justification no radio is set here, and OnOK reports it as unknown again if
    // none is on by then.
    if (r.m_bJustificationKnown)
        GTextOptionsDlg::SetJustification(pDialog, m_vJustificationGroup, r.m_nJustification);
    GTextOptionsDlg::SetFont(pDialog, IDC_TEXTANNOTATION_OPTIONS_FONT, IDC_TEXTANNOTATION_OPTIONS_FONT_BUTTON,
                             r.m_bFontNameKnown, r.m_sFontName);
    GTextOptionsDlg::SetColor(pDialog, IDC_TEXTANNOTATION_OPTIONS_COLOR_COMBO_BACK,
                              IDC_TEXTANNOTATION_OPTIONS_COLOR_PICKER_BACK, true, r.m_bBackgroundKnown,
                              r.m_BackgroundColor, r.m_bBackgroundTransparent);
    GTextOptionsDlg::SetColor(pDialog, IDC_TEXTANNOTATION_OPTIONS_EDGE_COLOR_COMBO,
                              IDC_TEXTANNOTATION_OPTIONS_EDGE_COLOR_PICKER, false, r.m_bEdgeColorKnown,
                              r.m_EdgeColor, false);

    // The shape dialog's thickness entries, from the hairline up.
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(L"IDSX_HAIRLINE_THICKNESS");
    // The upper bound is computed only when the key was found: a first index of 500 gives the
    // bounds 500 and 507. Otherwise both bounds are kNotFound, so nothing is added to the marker
    // value.
    GDialogs::SetStrings(pDialog, IDC_TEXTANNOTATION_OPTIONS_EDGE_THICKNESS, nFirst,
                         nFirst == QBXResourceStrings::kNotFound ? nFirst : nFirst + kNumEdgeThicknesses, {},
                         -1, false);
    // The thickness doubles as the entry's index, so 0 selects the hairline and 3 the fourth
    // entry. Unknown becomes -1, which Selected later treats as no choice.
    GDialogs::OSSetSelection(pDialog, IDC_TEXTANNOTATION_OPTIONS_EDGE_THICKNESS,
                             r.m_bEdgeThicknessKnown ? r.m_nEdgeThickness : -1, false);
    C::TriStateSet(pDialog, IDC_TEXTANNOTATION_SHOW_EDGE, r.m_bShowEdgeKnown, r.m_bShowEdge);

    std::vector<cppstring> vCounts;
    // The bound is inclusive, giving ten entries from 0 to 9. Starting at 0 makes each entry's
    // index equal to its count, which OnOK relies on.
    for (uint64_t n = 0; n <= kMaxArrowheads; ++n)
        vCounts.push_back(GTextUtils::LongToCPPString(static_cast<int64_t>(n)));
    GDialogs::OSSetStrings(pDialog, IDC_TEXTANNOTATION_ARROWHEADS, vCounts,
                           r.m_bNumArrowheadsKnown
                               ? GTextUtils::LongToCPPString(static_cast<int64_t>(r.m_nNumArrowheads))
                               : cppstring(),
                           -1, false);
    // The selection is cleared after the list is filled, since any entry left selected would be
    // taken on OK as a count chosen for all annotations.
    if (!r.m_bNumArrowheadsKnown)
        GDialogs::OSSetSelection(pDialog, IDC_TEXTANNOTATION_ARROWHEADS, -1, false);

    const SGUIArrowheadDlgOptions& a = r.m_ArrowheadOptions;
    C::TriStateSet(pDialog, IDC_TEXTANNOTATION_RIGHT_YAXIS, a.m_bRightYAxisKnown, a.m_bRightYAxis);
    // Availability governs whether the box is enabled and attachment to a graph whether it is
    // shown; the two are independent of the state set just before.
    C::Enable(pDialog, IDC_TEXTANNOTATION_RIGHT_YAXIS, a.m_bRightYAxisAvailable);
    GDialogs::OSShowControl(pDialog, IDC_TEXTANNOTATION_RIGHT_YAXIS, a.m_bAttachedToGraph);
    C::SetAutoscale(pDialog, IDC_TEXTANNOTATION_POINTER_TYPE, L"IDSX_ARROWHEAD_POINTER_NONE",
                    L"IDSX_ARROWHEAD_POINTER_LAST", a.m_bPointerTypeKnown, a.m_nPointerType);
}

// The flag of the justification is decided on OK.
void GTextAnnotationOptionsDlg::OnJustificationLeft()
{
    // The handler passes the whole group along with the chosen radio, so the group must already
    // have been filled by Initialize.
    GDialogs::HandleRadioGroup(m_pDialogController, m_vJustificationGroup, IDC_TEXTANNOTATION_LEFT);
}

void GTextAnnotationOptionsDlg::OnJustificationCenter()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vJustificationGroup, IDC_TEXTANNOTATION_CENTER);
}

void GTextAnnotationOptionsDlg::OnJustificationRight()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vJustificationGroup, IDC_TEXTANNOTATION_RIGHT);
}

void GTextAnnotationOptionsDlg::OnColorPickerBackground()
{
    GDialogs::OnColorButton(m_pDialogController, IDC_TEXTANNOTATION_OPTIONS_COLOR_COMBO_BACK,
                            IDC_TEXTANNOTATION_OPTIONS_COLOR_PICKER_BACK, true, false);
    // The flag has to be raised here because OnOK reads the background colour without touching its
    // flag. The colour itself reaches the record only on OK.
    m_pRecord->m_bBackgroundKnown = true;
}

void GTextAnnotationOptionsDlg::OnColorComboBackground()
{
    GDialogs::OnColorCombo(m_pDialogController, IDC_TEXTANNOTATION_OPTIONS_COLOR_COMBO_BACK,
                           IDC_TEXTANNOTATION_OPTIONS_COLOR_PICKER_BACK, true, false);
    // Choosing from the pop-up counts as a decision just as the picker does, whether the entry is
    // a colour or the transparent one.
    m_pRecord->m_bBackgroundKnown = true;
}

void GTextAnnotationOptionsDlg::OnBorderColorPicker()
{
    // The edge offers no transparent entry, so the first false has to agree with the one given to
    // SetColor for the same controls in Initialize.
    GDialogs::OnColorButton(m_pDialogController, IDC_TEXTANNOTATION_OPTIONS_EDGE_COLOR_COMBO,
                            IDC_TEXTANNOTATION_OPTIONS_EDGE_COLOR_PICKER, false, false);
    m_pRecord->m_bEdgeColorKnown = true;
}

void GTextAnnotationOptionsDlg::OnBorderColorCombo()
{
    GDialogs::OnColorCombo(m_pDialogController, IDC_TEXTANNOTATION_OPTIONS_EDGE_COLOR_COMBO,
                           IDC_TEXTANNOTATION_OPTIONS_EDGE_COLOR_PICKER, false, false);
    m_pRecord->m_bEdgeColorKnown = true;
}

void GTextAnnotationOptionsDlg::OnShowBorder()
{
    // Only the known flag is handed over for update; the checked state is fetched by TriStateGet
    // in OnOK.
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_TEXTANNOTATION_SHOW_EDGE,
                                &m_pRecord->m_bShowEdgeKnown);
}

void GTextAnnotationOptionsDlg::OnRightYAxis()
{
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_TEXTANNOTATION_RIGHT_YAXIS,
                                &m_pRecord->m_ArrowheadOptions.m_bRightYAxisKnown);
}

bool GTextAnnotationOptionsDlg::OnOK()
{
    GControlHost* pDialog = m_pDialogController;
    SGUITextAnnotationDlgOptions& r = *m_pRecord;
    r.m_sFontName = GTextOptionsDlg::GetFont(pDialog, IDC_TEXTANNOTATION_OPTIONS_FONT,
                                             IDC_TEXTANNOTATION_OPTIONS_FONT_BUTTON);
    // Here the font flag is derived from the text alone: a non-empty name makes it known, an empty
    // one unknown, whatever it was before.
    r.m_bFontNameKnown = !r.m_sFontName.empty();
    GDialogs::GetColor(pDialog, IDC_TEXTANNOTATION_OPTIONS_COLOR_COMBO_BACK,
                       IDC_TEXTANNOTATION_OPTIONS_COLOR_PICKER_BACK, &r.m_BackgroundColor,
                       &r.m_bBackgroundTransparent);
    // The flag is overwritten with the result, which is why the justification handlers don't set
    // it. When no radio is on, it becomes false and m_nJustification keeps its old value.
    r.m_bJustificationKnown =
        GTextOptionsDlg::GetJustification(pDialog, m_vJustificationGroup, &r.m_nJustification);
    GDialogs::GetColor(pDialog, IDC_TEXTANNOTATION_OPTIONS_EDGE_COLOR_COMBO,
                       IDC_TEXTANNOTATION_OPTIONS_EDGE_COLOR_PICKER, &r.m_EdgeColor);
    // The flag is only ever raised here; without a selection both thickness and flag stay as they
    // were.
    if (Selected(pDialog, IDC_TEXTANNOTATION_OPTIONS_EDGE_THICKNESS, &r.m_nEdgeThickness))
        r.m_bEdgeThicknessKnown = true;
    C::TriStateGet(pDialog, IDC_TEXTANNOTATION_SHOW_EDGE, &r.m_bShowEdgeKnown, &r.m_bShowEdge);
    int32_t nCount = 0;
    if (Selected(pDialog, IDC_TEXTANNOTATION_ARROWHEADS, &nCount))
    {
        // The index can be used as the count because the list starts at 0: the entry with index 3
        // reads "3".
        r.m_nNumArrowheads = static_cast<uint64_t>(nCount);
        r.m_bNumArrowheadsKnown = true;
    }
    SGUIArrowheadDlgOptions& a = r.m_ArrowheadOptions;
    C::TriStateGet(pDialog, IDC_TEXTANNOTATION_RIGHT_YAXIS, &a.m_bRightYAxisKnown, &a.m_bRightYAxis);
    // Unlike thickness and arrowhead count, this flag is assigned either way, so an empty
    // selection turns it false while m_nPointerType keeps its value.
    a.m_bPointerTypeKnown = Selected(pDialog, IDC_TEXTANNOTATION_POINTER_TYPE, &a.m_nPointerType);
    // No input is refused in this dialog, so OK is accepted every time.
    return true;
}

void GTextAnnotationOptionsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(kHelpTextAnnotationOptions);
}

void GTextAnnotationOptionsDlg::OnControlAction(const std::string& sOutlet)
{
    using Handler = void (GTextAnnotationOptionsDlg::*)();
    const struct
    {
        const GControlID* pID;
        Handler handler;
    } kHandlers[] = {
        {&IDC_TEXTANNOTATION_LEFT, &GTextAnnotationOptionsDlg::OnJustificationLeft},
        {&IDC_TEXTANNOTATION_CENTER, &GTextAnnotationOptionsDlg::OnJustificationCenter},
        {&IDC_TEXTANNOTATION_RIGHT, &GTextAnnotationOptionsDlg::OnJustificationRight},
        {&IDC_TEXTANNOTATION_OPTIONS_COLOR_PICKER_BACK, &GTextAnnotationOptionsDlg::OnColorPickerBackground},
        {&IDC_TEXTANNOTATION_OPTIONS_COLOR_COMBO_BACK, &GTextAnnotationOptionsDlg::OnColorComboBackground},
        {&IDC_TEXTANNOTATION_OPTIONS_EDGE_COLOR_PICKER, &GTextAnnotationOptionsDlg::OnBorderColorPicker},
        {&IDC_TEXTANNOTATION_OPTIONS_EDGE_COLOR_COMBO, &GTextAnnotationOptionsDlg::OnBorderColorCombo},
        {&IDC_TEXTANNOTATION_SHOW_EDGE, &GTextAnnotationOptionsDlg::OnShowBorder},
        {&IDC_TEXTANNOTATION_RIGHT_YAXIS, &GTextAnnotationOptionsDlg::OnRightYAxis},
    };
    for (const auto& entry : kHandlers)
    {
        // The first matching row ends the search, and an outlet without a row is ignored. A new
        // control that must react to clicks therefore needs its own row in the table.
        if (IsOutlet(sOutlet, *entry.pID))
        {
            (this->*entry.handler)();
            return;
        }
    }
}
