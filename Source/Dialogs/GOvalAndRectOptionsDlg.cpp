/*
 * Shows the fill, edge colour and edge thickness of ovals or rectangles and returns the user's
 * choices through the caller's record. The record's three "changed" flags work in both directions:
 * in Initialize they say whether a value is known and can be shown, and the handlers set them once
 * the user touches a control. Initialize must come first, because the handlers and OnOK use the
 * pointers it stores. OnOK reads the values themselves from the controls.
 */
#include "Dialogs/GOvalAndRectOptionsDlg.h"

#include "App/Services/GHelp.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Pages/SGUIOvalAndRectDlgOptions.h"
#include "Pages/Types/GXColor.h"

namespace
{
// A known colour shows in the well with its standard entry chosen (custom when none); a transparent fill
// chooses the first entry and shows the transparent stand-in; a colour not known chooses nothing.
void SetColorControls(GControlHost* pDialog, GControlID nPopupID, GControlID nWellID, bool bWithTransparent,
                      bool bKnown, const SColor& color, bool bTransparent)
{
    // The pop-up is set up before a selection is made, since the indexes below refer to its
    // entries.
    GDialogs::SetColorCombo(pDialog, nPopupID, bWithTransparent, false);
    if (!bKnown)
    {
        // Index -1 chooses nothing; the well is left as it was.
        GDialogs::OSSetSelection(pDialog, nPopupID, -1, false);
        return;
    }
    // Both flags are tested because index 0 stands for transparent only in a pop-up set up with
    // that entry.
    if (bWithTransparent && bTransparent)
    {
        GDialogs::OSSetColorButton(pDialog, nWellID, GXColor::GetStandardColor(kColorDarkGray));
        GDialogs::OSSetSelection(pDialog, nPopupID, 0, false);
        return;
    }
    GDialogs::OSSetColorButton(pDialog, nWellID, color);
    GDialogs::SetMatchingComboColor(pDialog, nPopupID, color, bWithTransparent, false);
}
} // namespace

void GOvalAndRectOptionsDlg::Initialize(GControlHost* pDialog, SGUIOvalAndRectDlgOptions* pRecord)
{
    GUtils::AssertPreamble(pDialog != nullptr && pRecord != nullptr, "GOvalAndRectOptionsDlg", "Initialize",
                           __LINE__, L"");
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    // A null record leaves the controls unfilled.
    if (pRecord == nullptr)
        return;
    GDialogs::OSSetDialogTitle(pDialog, QBXResourceStrings::StringValueForKey(pRecord->m_bIsRectangle
                                                                                  ? L"IDSX_RECTANGLE_OPTIONS"
                                                                                  : L"IDSX_OVAL_OPTIONS"));
    // The "changed" flag is passed as bKnown, so a fill colour the shapes differ in arrives as
    // false and shows no choice.
    SetColorControls(pDialog, IDC_OVAL_RECT_OPTIONS_CONTENT_COLOR_COMBO,
                     IDC_OVAL_RECT_OPTIONS_CONTENT_COLOR_PICKER, true, pRecord->m_bContentChanged,
                     pRecord->m_ContentColor, pRecord->m_bContentTransparent);
    // An edge cannot be transparent, so both transparency arguments are false; the edge handlers
    // below pass false for the same reason.
    SetColorControls(pDialog, IDC_OVAL_RECT_OPTIONS_EDGE_COLOR_COMBO, IDC_OVAL_RECT_OPTIONS_EDGE_COLOR_PICKER,
                     false, pRecord->m_bEdgeColorChanged, pRecord->m_EdgeColor, false);
    // The entries are taken by position from the first key, so the thickness strings must stay
    // consecutive and in order in the resources. If the key is not found, the pop-up is left
    // alone.
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(L"IDSX_HAIRLINE_THICKNESS");
    if (nFirst != QBXResourceStrings::kNotFound)
        GDialogs::SetStrings(pDialog, IDC_OVAL_AND_RECT_OPTIONS_EDGE_THICKNESS, nFirst,
                             nFirst + kThicknessEntries, cppstring(),
                             pRecord->m_bThicknessChanged ? pRecord->m_nThickness : -1, false);
}

void GOvalAndRectOptionsDlg::OnContentColorPicker()
{
    GDialogs::OnColorButton(m_pDialogController, IDC_OVAL_RECT_OPTIONS_CONTENT_COLOR_COMBO,
                            IDC_OVAL_RECT_OPTIONS_CONTENT_COLOR_PICKER, true, false);
    // The fill now counts as known, even if the shapes differed in it before.
    m_pRecord->m_bContentChanged = true;
}

void GOvalAndRectOptionsDlg::OnContentColorCombo()
{
    GDialogs::OnColorCombo(m_pDialogController, IDC_OVAL_RECT_OPTIONS_CONTENT_COLOR_COMBO,
                           IDC_OVAL_RECT_OPTIONS_CONTENT_COLOR_PICKER, true, false);
    m_pRecord->m_bContentChanged = true;
}

void GOvalAndRectOptionsDlg::OnEdgeColorPicker()
{
    GDialogs::OnColorButton(m_pDialogController, IDC_OVAL_RECT_OPTIONS_EDGE_COLOR_COMBO,
                            IDC_OVAL_RECT_OPTIONS_EDGE_COLOR_PICKER, false, false);
    m_pRecord->m_bEdgeColorChanged = true;
}

void GOvalAndRectOptionsDlg::OnEdgeColorCombo()
{
    GDialogs::OnColorCombo(m_pDialogController, IDC_OVAL_RECT_OPTIONS_EDGE_COLOR_COMBO,
                           IDC_OVAL_RECT_OPTIONS_EDGE_COLOR_PICKER, false, false);
    m_pRecord->m_bEdgeColorChanged = true;
}

void GOvalAndRectOptionsDlg::OnThickness()
{
    // Only the flag is set here; the chosen entry is read in OnOK.
    m_pRecord->m_bThicknessChanged = true;
}

bool GOvalAndRectOptionsDlg::OnOK()
{
    // Both colours are read whether touched or not; the flags tell the caller which of them count.
    GDialogs::GetColor(m_pDialogController, IDC_OVAL_RECT_OPTIONS_CONTENT_COLOR_COMBO,
                       IDC_OVAL_RECT_OPTIONS_CONTENT_COLOR_PICKER, &m_pRecord->m_ContentColor,
                       &m_pRecord->m_bContentTransparent);
    GDialogs::GetColor(m_pDialogController, IDC_OVAL_RECT_OPTIONS_EDGE_COLOR_COMBO,
                       IDC_OVAL_RECT_OPTIONS_EDGE_COLOR_PICKER, &m_pRecord->m_EdgeColor);
    // Starts as no selection, so a call that leaves it alone ends up as -1 below.
    int32_t nThickness = -1;
    GDialogs::OSGetSelection(m_pDialogController, IDC_OVAL_AND_RECT_OPTIONS_EDGE_THICKNESS, &nThickness,
                             false);
    // The index is the thickness itself, from 0 to 6: entry 3 gives 3. For a shape 10 points wide
    // nothing is selected, so this yields -1, the flag is cleared and the 10 survives.
    m_pRecord->m_nThickness = nThickness >= 0 && nThickness < kThicknessEntries ? nThickness : -1;
    // A thickness the list cannot show (a shape read with a wider edge) is not written over.
    if (m_pRecord->m_nThickness == -1)
        m_pRecord->m_bThicknessChanged = false;
    return true;
}

void GOvalAndRectOptionsDlg::OnHelp()
{
    constexpr int32_t kRectangleOptionsPage = 14, kOvalOptionsPage = 13;
    // The record is tested for null because help may be asked for without one; the oval page is
    // then shown.
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(
        m_pRecord != nullptr && m_pRecord->m_bIsRectangle ? kRectangleOptionsPage : kOvalOptionsPage));
}

// Passes a control's action to its handler by outlet name. The picker and the combo of one colour
// have separate handlers, but these set the same flag.
void GOvalAndRectOptionsDlg::OnControlAction(const std::string& sOutlet)
{
    if (IsOutlet(sOutlet, IDC_OVAL_RECT_OPTIONS_CONTENT_COLOR_PICKER))
        OnContentColorPicker();
    else if (IsOutlet(sOutlet, IDC_OVAL_RECT_OPTIONS_CONTENT_COLOR_COMBO))
        OnContentColorCombo();
    else if (IsOutlet(sOutlet, IDC_OVAL_RECT_OPTIONS_EDGE_COLOR_PICKER))
        OnEdgeColorPicker();
    else if (IsOutlet(sOutlet, IDC_OVAL_RECT_OPTIONS_EDGE_COLOR_COMBO))
        OnEdgeColorCombo();
    else if (IsOutlet(sOutlet, IDC_OVAL_AND_RECT_OPTIONS_EDGE_THICKNESS))
        OnThickness();
}
