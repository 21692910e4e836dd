/*
 * Edits a page's title, colour, info text and graph paper through a record that the caller owns.
 * Initialize stores the pointers, fills the controls and then brings the enabled states into line
 * with the boxes. The handlers keep the dependent controls in step while the window is open, and
 * OnOK copies the controls back. Line spacing is held as a width in the record but as an index in
 * the pop-up, and the two ConvertGraphPaperLineSpacing overloads translate between them.
 */
#include "Dialogs/GPageOptionsDlg.h"

#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GGraphOptionsControls.h"
#include "Pages/GPage.h"

namespace
{
using C = GGraphOptionsControls;

constexpr EHelpPage kHelpPageOptions = static_cast<EHelpPage>(15);

bool IsOn(GControlHost* pDialog, GControlID nID)
{
    bool bOn = false;
    GDialogs::OSGetButtonValue(pDialog, nID, &bOn);
    return bOn;
}
} // namespace

// Finds the pop-up entry for a width by exact comparison, which works for widths that came from
// this same table. A width that is even slightly different gives -1, and SetSpacingSelection then
// selects nothing.
int32_t GPageOptionsDlg::ConvertGraphPaperLineSpacing(double fWidth)
{
    for (std::size_t i = 0; i < GPage::kNumGraphPaperLineSpacingStrings; ++i)
    {
        if (GPage::gGraphPaperLineSpacingWidths[i] == fWidth)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// The inverse of the overload above: an index within the table gives its width, and no selection
// (-1) gives -1.0, which is not a usable spacing.
double GPageOptionsDlg::ConvertGraphPaperLineSpacing(int32_t nEntry)
{
    if (nEntry < 0 || static_cast<std::size_t>(nEntry) >= GPage::kNumGraphPaperLineSpacingStrings)
        return -1.0;
    return GPage::gGraphPaperLineSpacingWidths[nEntry];
}

cppstring GPageOptionsDlg::PageNumberText(std::size_t nNumber)
{
    // The second string is the placeholder to look for inside the first, so a translation has to
    // keep the two in agreement; for page 3, the placeholder is replaced by "3".
    return GTextUtils::StringReplace(QBXResourceStrings::StringValueForKey(L"IDSX_PAGE_NUMBER"),
                                     QBXResourceStrings::StringValueForKey(L"IDSX_PAGE_NUMBER_SUB"),
                                     GTextUtils::LongToCPPString(static_cast<int64_t>(nNumber)));
}

void GPageOptionsDlg::SetSpacingStrings(GControlHost* pDialog, GControlID nPopupID)
{
    // The names run from the first key to the last, and their order must match
    // gGraphPaperLineSpacingWidths, because a selected index is used directly to look up the
    // width.
    C::SetAutoscale(pDialog, nPopupID, L"IDSX_GRAPH_PAPER_WIDTH_SMALL", L"IDSX_GRAPH_PAPER_WIDTH_LAST", false,
                    -1);
}

void GPageOptionsDlg::SetSpacingSelection(GControlHost* pDialog, GControlID nPopupID, double fWidth)
{
    GDialogs::OSSetSelection(pDialog, nPopupID, ConvertGraphPaperLineSpacing(fWidth), false);
}

double GPageOptionsDlg::SelectedSpacing(GControlHost* pDialog, GControlID nPopupID)
{
    return ConvertGraphPaperLineSpacing(C::Selection(pDialog, nPopupID));
}

void GPageOptionsDlg::SetColorControls(GControlHost* pDialog, GControlID nPopupID, GControlID nWellID,
                                       const SColor& color)
{
    C::SetColor(pDialog, nPopupID, nWellID, true, color, false);
}

bool GPageOptionsDlg::ReadTitle(GControlHost* pDialog, GControlID nTitleID, cppstring* pTitle)
{
    *pTitle = C::Text(pDialog, nTitleID);
    // A title of exactly kMaxPageTitleLength passes. The text has been copied out by now, so the
    // result, not the string, tells the caller whether it fits.
    if (pTitle->size() <= kMaxPageTitleLength)
        return true;
    GUtils::MessageBox(QBXResourceStrings::StringValueForKey(L"IDSX_WARNING_PAGETITLE_TOO_LONG"));
    // Takes the user back to the field that needs shortening.
    GDialogs::OSSetFocus(pDialog, nTitleID);
    return false;
}

void GPageOptionsDlg::Initialize(GControlHost* pDialog, SPageDlgOptions* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    // The record is used at once without a test, so neither it nor the dialog may be null; it must
    // also live until OnOK has written to it.
    const SPageDlgOptions& r = *pRecord;
    C::SetText(pDialog, IDC_PAGE_OPTIONS_TITLE, r.m_sTitle);
    C::SetText(pDialog, IDC_PAGE_OPTIONS_PAGE_NUMBER, PageNumberText(r.m_nPageNumber));
    SetColorControls(pDialog, IDC_PAGE_OPTIONS_COLOR_COMBO, IDC_PAGE_OPTIONS_COLOR_PICKER, r.m_PageColor);
    GDialogs::OSSetButtonValue(pDialog, IDC_PAGE_OPTIONS_DISPLAY_PAGE_INFO, r.m_bDisplayPageInfo);
    C::SetText(pDialog, IDC_PAGE_OPTIONS_PAGE_INFO, r.m_sPageInfo);
    // Read-only as well while the text is not shown, as after a click on the box.
    C::Enable(pDialog, IDC_PAGE_OPTIONS_PAGE_INFO, r.m_bDisplayPageInfo);
    GDialogs::OSSetTextControlEditable(pDialog, IDC_PAGE_OPTIONS_PAGE_INFO, r.m_bDisplayPageInfo);
    // The entries have to be there before SetSpacingSelection picks one by index.
    SetSpacingStrings(pDialog, IDC_PAGE_OPTIONS_GRAPH_PAPER_SPACING);
    GDialogs::OSSetButtonValue(pDialog, IDC_PAGE_OPTIONS_GRAPH_PAPER, r.m_bGraphPaper);
    SetSpacingSelection(pDialog, IDC_PAGE_OPTIONS_GRAPH_PAPER_SPACING, r.m_fGraphPaperLineSpacing);
    SetColorControls(pDialog, IDC_PAGE_OPTIONS_GRAPH_COLOR_COMBO, IDC_PAGE_OPTIONS_GRAPH_COLOR_PICKER,
                     r.m_GraphPaperLineColor);
    // Comes after the graph paper box is set, because it reads the box to decide which controls to
    // enable.
    OnAddPageGraphPaper();
}

void GPageOptionsDlg::OnTitle()
{
    // The result is not needed here: ReadTitle itself shows the warning and moves the focus.
    ReadTitle(m_pDialogController, IDC_PAGE_OPTIONS_TITLE, &m_pRecord->m_sTitle);
}

void GPageOptionsDlg::OnPageColorPicker()
{
    // The colour stays in the combo and picker; the record gets it in OnOK.
    GDialogs::OnColorButton(m_pDialogController, IDC_PAGE_OPTIONS_COLOR_COMBO, IDC_PAGE_OPTIONS_COLOR_PICKER,
                            false, false);
}

void GPageOptionsDlg::OnSelchangePageColorCombo()
{
    GDialogs::OnColorCombo(m_pDialogController, IDC_PAGE_OPTIONS_COLOR_COMBO, IDC_PAGE_OPTIONS_COLOR_PICKER,
                           false, false);
}

void GPageOptionsDlg::OnGraphColorPicker()
{
    GDialogs::OnColorButton(m_pDialogController, IDC_PAGE_OPTIONS_GRAPH_COLOR_COMBO,
                            IDC_PAGE_OPTIONS_GRAPH_COLOR_PICKER, false, false);
}

void GPageOptionsDlg::OnSelchangeGraphColorCombo()
{
    GDialogs::OnColorCombo(m_pDialogController, IDC_PAGE_OPTIONS_GRAPH_COLOR_COMBO,
                           IDC_PAGE_OPTIONS_GRAPH_COLOR_PICKER, false, false);
}

void GPageOptionsDlg::OnAddPageGraphPaper()
{
    // Reads the box rather than the record, so the same method serves both a click and the first
    // set-up.
    const bool bOn = IsOn(m_pDialogController, IDC_PAGE_OPTIONS_GRAPH_PAPER);
    for (GControlID nID : {IDC_PAGE_OPTIONS_GRAPH_COLOR_PICKER, IDC_PAGE_OPTIONS_GRAPH_COLOR_COMBO,
                           IDC_PAGE_OPTIONS_GRAPH_PAPER_SPACING, IDC_PAGE_LINE_SPACING, IDC_PAGE_LINE_COLOR})
        C::Enable(m_pDialogController, nID, bOn);
}

void GPageOptionsDlg::OnPageOptionsDisplayPageInfo()
{
    const bool bOn = IsOn(m_pDialogController, IDC_PAGE_OPTIONS_DISPLAY_PAGE_INFO);
    // Enabled and editable are switched together, the same pair of calls as in Initialize, so the
    // field behaves alike at opening and after a click.
    C::Enable(m_pDialogController, IDC_PAGE_OPTIONS_PAGE_INFO, bOn);
    GDialogs::OSSetTextControlEditable(m_pDialogController, IDC_PAGE_OPTIONS_PAGE_INFO, bOn);
}

bool GPageOptionsDlg::OnOK()
{
    GControlHost* pDialog = m_pDialogController;
    SPageDlgOptions& r = *m_pRecord;
    // A title that is too long does not stop the method: the remaining controls are still read,
    // and the refusal is passed on by the return at the end.
    const bool bResult = ReadTitle(pDialog, IDC_PAGE_OPTIONS_TITLE, &r.m_sTitle);
    GDialogs::GetColor(pDialog, IDC_PAGE_OPTIONS_COLOR_COMBO, IDC_PAGE_OPTIONS_COLOR_PICKER, &r.m_PageColor);
    r.m_bDisplayPageInfo = IsOn(pDialog, IDC_PAGE_OPTIONS_DISPLAY_PAGE_INFO);
    // Kept even while the field is read-only, for when the display is turned on again.
    r.m_sPageInfo = C::Text(pDialog, IDC_PAGE_OPTIONS_PAGE_INFO);
    r.m_bGraphPaper = IsOn(pDialog, IDC_PAGE_OPTIONS_GRAPH_PAPER);
    // Without graph paper a spacing the pop-up cannot show stays as it was.
    if (r.m_bGraphPaper)
        r.m_fGraphPaperLineSpacing = SelectedSpacing(pDialog, IDC_PAGE_OPTIONS_GRAPH_PAPER_SPACING);
    // The line colour is read even without graph paper, unlike the spacing.
    GDialogs::GetColor(pDialog, IDC_PAGE_OPTIONS_GRAPH_COLOR_COMBO, IDC_PAGE_OPTIONS_GRAPH_COLOR_PICKER,
                       &r.m_GraphPaperLineColor);
    return bResult;
}

void GPageOptionsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(kHelpPageOptions);
}

void GPageOptionsDlg::OnControlAction(const std::string& sOutlet)
{
    using Handler = void (GPageOptionsDlg::*)();
    // Pairs control IDs with member functions, so a new control with an immediate reaction needs
    // one more row here. Rows hold pointers to the shared ID constants instead of copies.
    const struct
    {
        const GControlID* pID;
        Handler handler;
    } kHandlers[] = {
        {&IDC_PAGE_OPTIONS_COLOR_PICKER, &GPageOptionsDlg::OnPageColorPicker},
        {&IDC_PAGE_OPTIONS_COLOR_COMBO, &GPageOptionsDlg::OnSelchangePageColorCombo},
        {&IDC_PAGE_OPTIONS_GRAPH_COLOR_PICKER, &GPageOptionsDlg::OnGraphColorPicker},
        {&IDC_PAGE_OPTIONS_GRAPH_COLOR_COMBO, &GPageOptionsDlg::OnSelchangeGraphColorCombo},
        {&IDC_PAGE_OPTIONS_GRAPH_PAPER, &GPageOptionsDlg::OnAddPageGraphPaper},
        {&IDC_PAGE_OPTIONS_DISPLAY_PAGE_INFO, &GPageOptionsDlg::OnPageOptionsDisplayPageInfo},
    };
    for (const auto& entry : kHandlers)
    {
        // Outlets without a row, such as the spacing pop-up, match nothing and are ignored; their
        // values are read in OnOK.
        if (IsOutlet(sOutlet, *entry.pID))
        {
            (this->*entry.handler)();
            // One outlet has one handler, so the search ends at the first match.
            return;
        }
    }
}
