/*
 * Runs the dialog that collects the kind, position and attributes of a page to be added, working
 * on the caller's SAddNewPage record. Initialize stores the record, builds the two radio groups
 * and shows the options, so it has to run before the handlers. OnControlAction maps an outlet to
 * its handler. Most handlers change only controls, but the position, and the kind when a copy is
 * chosen, go into the record at once. OnOK reads the controls back into m_NewPageOptions, so until
 * then the attributes being edited live in the controls.
 */
#include "Dialogs/GAddNewPageDlg.h"

#include "App/Services/GHelp.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GGraphOptionsControls.h"
#include "Objects/GDocument.h"
#include "Pages/GPage.h"

namespace
{
using C = GGraphOptionsControls;

constexpr EHelpPage kHelpAddPage = static_cast<EHelpPage>(32);

bool IsOn(GControlHost* pDialog, GControlID nID)
{
    bool bOn = false;
    GDialogs::OSGetButtonValue(pDialog, nID, &bOn);
    return bOn;
}
} // namespace

void GAddNewPageDlg::Initialize(GControlHost* pDialog, SAddNewPage* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    // The order is part of the data: a button's index here is the value of m_nKind.
    // SetControlsFromOptions picks the button by it and OnOK stores it, so blank is 0, standard is
    // 1 and copy is 2.
    m_vKindGroup = {IDC_ADD_PAGE_BLANK, IDC_ADD_PAGE_STANDARD_DEFAULT, IDC_ADD_PAGE_COPY_CURRENT};
    m_vPositionGroup = {IDC_ADD_PAGE_BEFORE, IDC_ADD_PAGE_AFTER};
    // The spacing entries go in first, because SetControlsFromOptions selects one of them.
    GPageOptionsDlg::SetSpacingStrings(pDialog, IDC_ADD_PAGE_GRAPH_PAPER_SPACING);
    SetControlsFromOptions(&pRecord->m_NewPageOptions);
}

// The options are only read during the call and the pointer is not kept, which lets
// OnAddPageCopyCurrent pass a local copy.
void GAddNewPageDlg::SetControlsFromOptions(const SPageDlgOptions* pOptions)
{
    GControlHost* pDialog = m_pDialogController;
    const SPageDlgOptions& o = *pOptions;
    const int32_t nKind = m_pRecord->m_nKind;
    // A kind outside the group, such as -1 or 3, sets no button instead of indexing past the
    // vector.
    if (nKind >= 0 && static_cast<std::size_t>(nKind) < m_vKindGroup.size())
        GDialogs::OSSetButtonValue(pDialog, m_vKindGroup[static_cast<std::size_t>(nKind)], true);
    // Both position buttons are set before SetPageNumber runs, since it reads the before button
    // and overwrites m_bAfter from it.
    GDialogs::OSSetButtonValue(pDialog, IDC_ADD_PAGE_BEFORE, !m_pRecord->m_bAfter);
    GDialogs::OSSetButtonValue(pDialog, IDC_ADD_PAGE_AFTER, m_pRecord->m_bAfter);
    C::SetText(pDialog, IDC_ADD_PAGE_TITLE, o.m_sTitle);
    SetPageNumber();
    GPageOptionsDlg::SetColorControls(pDialog, IDC_ADD_PAGE_COLOR_COMBO, IDC_ADD_PAGE_COLOR_PICKER,
                                      o.m_PageColor);
    GPageOptionsDlg::SetColorControls(pDialog, IDC_ADD_PAGE_GRAPH_COLOR_COMBO,
                                      IDC_ADD_PAGE_GRAPH_COLOR_PICKER, o.m_GraphPaperLineColor);
    GDialogs::OSSetButtonValue(pDialog, IDC_ADD_PAGE_GRAPH_PAPER, o.m_bGraphPaper);
    GPageOptionsDlg::SetSpacingSelection(pDialog, IDC_ADD_PAGE_GRAPH_PAPER_SPACING,
                                         o.m_fGraphPaperLineSpacing);
    C::Enable(pDialog, IDC_ADD_PAGE_GRAPH_PAPER_SPACING, o.m_bGraphPaper);
    GDialogs::OSSetButtonValue(pDialog, IDC_ADD_PAGE_DISPLAY_PAGE_INFO, o.m_bDisplayPageInfo);
    C::Enable(pDialog, IDC_ADD_PAGE_PAGE_INFO, o.m_bDisplayPageInfo);
    GDialogs::OSSetTextControlEditable(pDialog, IDC_ADD_PAGE_PAGE_INFO, o.m_bDisplayPageInfo);
    C::SetText(pDialog, IDC_ADD_PAGE_PAGE_INFO, o.m_sPageInfo);
    // Extends the check box's state to the line color controls and the two labels, which the lines
    // above leave alone. It reads the button, so it has to follow the line that sets it.
    OnAddPageGraphPaper();
}

void GAddNewPageDlg::SetPageNumber()
{
    m_pRecord->m_bAfter = !IsOn(m_pDialogController, IDC_ADD_PAGE_BEFORE);
    // A page put before the current one takes its number and one put after takes the next: with
    // the current page at 3, before gives 3 and after gives 4.
    const std::size_t nNumber = m_pRecord->m_CurrentPageOptions.m_nPageNumber + (m_pRecord->m_bAfter ? 1 : 0);
    C::SetText(m_pDialogController, IDC_PAGE_OPTIONS_PAGE_NUMBER, GPageOptionsDlg::PageNumberText(nNumber));
}

void GAddNewPageDlg::EnablePageAttributeControls(bool bEnable)
{
    GControlHost* pDialog = m_pDialogController;
    for (GControlID nID : {IDC_ADD_PAGE_COLOR_COMBO, IDC_ADD_PAGE_COLOR_PICKER, IDC_ADD_PAGE_TITLE,
                           IDC_ADD_PAGE_GRAPH_PAPER, IDC_ADD_PAGE_DISPLAY_PAGE_INFO})
        C::Enable(pDialog, nID, bEnable);
    // A dependent control needs both the general switch and its own check box: with bEnable true
    // and graph paper off, the spacing and line color stay disabled.
    const bool bGraphPaper = bEnable && IsOn(pDialog, IDC_ADD_PAGE_GRAPH_PAPER);
    for (GControlID nID :
         {IDC_ADD_PAGE_GRAPH_COLOR_PICKER, IDC_ADD_PAGE_GRAPH_COLOR_COMBO, IDC_ADD_PAGE_GRAPH_PAPER_SPACING,
          IDC_ADD_PAGE_LINE_SPACING, IDC_ADD_PAGE_LINE_COLOR})
        C::Enable(pDialog, nID, bGraphPaper);
    const bool bInfo = bEnable && IsOn(pDialog, IDC_ADD_PAGE_DISPLAY_PAGE_INFO);
    C::Enable(pDialog, IDC_ADD_PAGE_PAGE_INFO, bInfo);
    GDialogs::OSSetTextControlEditable(pDialog, IDC_ADD_PAGE_PAGE_INFO, bInfo);
}

void GAddNewPageDlg::OnAddPageBlank()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vKindGroup, IDC_ADD_PAGE_BLANK);
    EnablePageAttributeControls(true);
}

void GAddNewPageDlg::OnAddPageStandardDefault()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vKindGroup, IDC_ADD_PAGE_STANDARD_DEFAULT);
    EnablePageAttributeControls(true);
}

void GAddNewPageDlg::OnAddPageCopyCurrent()
{
    // Works on a copy so that the suffix stays out of m_CurrentPageOptions; choosing this button
    // twice therefore adds it only once. A title "Motion" becomes "Motion-" followed by the
    // resource text.
    SPageDlgOptions copy = m_pRecord->m_CurrentPageOptions;
    // An untitled page's copy stays untitled.
    if (!copy.m_sTitle.empty())
        copy.m_sTitle += L"-" + QBXResourceStrings::StringValueForKey(L"IDSX_COPY");
    // Set before the controls are refreshed, because SetControlsFromOptions takes the kind from
    // the record, not from the options passed in.
    m_pRecord->m_nKind = SAddNewPage::kCopyOfCurrent;
    SetControlsFromOptions(&copy);
    GDialogs::OSSetButtonValue(m_pDialogController, IDC_ADD_PAGE_BLANK, false);
    GDialogs::OSSetButtonValue(m_pDialogController, IDC_ADD_PAGE_STANDARD_DEFAULT, false);
    GDialogs::OSSetButtonValue(m_pDialogController, IDC_ADD_PAGE_COPY_CURRENT, true);
    GDialogs::HandleRadioGroup(m_pDialogController, m_vKindGroup, IDC_ADD_PAGE_COPY_CURRENT);
    // Has to come last, as SetControlsFromOptions enables the graph paper and page info controls
    // again when the copied options use them. The copied values stay in the disabled controls,
    // where OnOK reads them.
    EnablePageAttributeControls(false);
}

void GAddNewPageDlg::OnAddPageBefore()
{
    // The radio group is updated first, since SetPageNumber works out the position from the before
    // button.
    GDialogs::HandleRadioGroup(m_pDialogController, m_vPositionGroup, IDC_ADD_PAGE_BEFORE);
    SetPageNumber();
}

void GAddNewPageDlg::OnAddPageAfter()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vPositionGroup, IDC_ADD_PAGE_AFTER);
    SetPageNumber();
}

void GAddNewPageDlg::OnTitle()
{
    GPageOptionsDlg::ReadTitle(m_pDialogController, IDC_ADD_PAGE_TITLE,
                               &m_pRecord->m_NewPageOptions.m_sTitle);
}

void GAddNewPageDlg::OnPageColorPicker()
{
    GDialogs::OnColorButton(m_pDialogController, IDC_ADD_PAGE_COLOR_COMBO, IDC_ADD_PAGE_COLOR_PICKER, false,
                            false);
}

void GAddNewPageDlg::OnSelchangePageColorCombo()
{
    GDialogs::OnColorCombo(m_pDialogController, IDC_ADD_PAGE_COLOR_COMBO, IDC_ADD_PAGE_COLOR_PICKER, false,
                           false);
}

void GAddNewPageDlg::OnGraphColorPicker()
{
    GDialogs::OnColorButton(m_pDialogController, IDC_ADD_PAGE_GRAPH_COLOR_COMBO,
                            IDC_ADD_PAGE_GRAPH_COLOR_PICKER, false, false);
}

void GAddNewPageDlg::OnSelchangeGraphColorCombo()
{
    GDialogs::OnColorCombo(m_pDialogController, IDC_ADD_PAGE_GRAPH_COLOR_COMBO,
                           IDC_ADD_PAGE_GRAPH_COLOR_PICKER, false, false);
}

void GAddNewPageDlg::OnAddPageGraphPaper()
{
    const bool bOn = IsOn(m_pDialogController, IDC_ADD_PAGE_GRAPH_PAPER);
    for (GControlID nID :
         {IDC_ADD_PAGE_GRAPH_COLOR_PICKER, IDC_ADD_PAGE_GRAPH_COLOR_COMBO, IDC_ADD_PAGE_GRAPH_PAPER_SPACING,
          IDC_ADD_PAGE_LINE_SPACING, IDC_ADD_PAGE_LINE_COLOR})
        C::Enable(m_pDialogController, nID, bOn);
}

void GAddNewPageDlg::OnAddPageDisplayPageInfo()
{
    GControlHost* pDialog = m_pDialogController;
    if (IsOn(pDialog, IDC_ADD_PAGE_DISPLAY_PAGE_INFO))
    {
        C::Enable(pDialog, IDC_ADD_PAGE_PAGE_INFO, true);
        GDialogs::OSSetTextControlEditable(pDialog, IDC_ADD_PAGE_PAGE_INFO, true);
        GDialogs::OSSetFocus(pDialog, IDC_ADD_PAGE_PAGE_INFO);
    }
    else
    {
        // The focus moves to the title before the info field is disabled, so that it is not left
        // in a control that takes no input.
        GDialogs::OSSetFocus(pDialog, IDC_ADD_PAGE_TITLE);
        C::Enable(pDialog, IDC_ADD_PAGE_PAGE_INFO, false);
        GDialogs::OSSetTextControlEditable(pDialog, IDC_ADD_PAGE_PAGE_INFO, false);
    }
}

bool GAddNewPageDlg::OnOK()
{
    GControlHost* pDialog = m_pDialogController;
    SAddNewPage& r = *m_pRecord;
    // The first button that is on gives the kind; if none is on, m_nKind keeps the value it had.
    for (std::size_t i = 0; i < m_vKindGroup.size(); ++i)
    {
        if (IsOn(pDialog, m_vKindGroup[i]))
        {
            r.m_nKind = static_cast<int32_t>(i);
            break;
        }
    }
    r.m_bAfter = IsOn(pDialog, IDC_ADD_PAGE_AFTER);
    SPageDlgOptions& o = r.m_NewPageOptions;
    // The result is held until the end, so a refused title does not stop the remaining fields from
    // being read.
    const bool bResult = GPageOptionsDlg::ReadTitle(pDialog, IDC_ADD_PAGE_TITLE, &o.m_sTitle);
    GDialogs::GetColor(pDialog, IDC_ADD_PAGE_COLOR_COMBO, IDC_ADD_PAGE_COLOR_PICKER, &o.m_PageColor);
    o.m_bGraphPaper = IsOn(pDialog, IDC_ADD_PAGE_GRAPH_PAPER);
    // With graph paper off the spacing in the record is left as it was, while the line color is
    // read either way.
    if (o.m_bGraphPaper)
        o.m_fGraphPaperLineSpacing =
            GPageOptionsDlg::SelectedSpacing(pDialog, IDC_ADD_PAGE_GRAPH_PAPER_SPACING);
    GDialogs::GetColor(pDialog, IDC_ADD_PAGE_GRAPH_COLOR_COMBO, IDC_ADD_PAGE_GRAPH_COLOR_PICKER,
                       &o.m_GraphPaperLineColor);
    o.m_bDisplayPageInfo = IsOn(pDialog, IDC_ADD_PAGE_DISPLAY_PAGE_INFO);
    o.m_sPageInfo = C::Text(pDialog, IDC_ADD_PAGE_PAGE_INFO);
    return bResult;
}

void GAddNewPageDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(kHelpAddPage);
}

void GAddNewPageDlg::OnControlAction(const std::string& sOutlet)
{
    using Handler = void (GAddNewPageDlg::*)();
    // Each row ties a control to its handler, and the first match ends the search. A control
    // without a row causes no action here, so a new control needs one.
    const struct
    {
        const GControlID* pID;
        Handler handler;
    } kHandlers[] = {
        {&IDC_ADD_PAGE_BLANK, &GAddNewPageDlg::OnAddPageBlank},
        {&IDC_ADD_PAGE_STANDARD_DEFAULT, &GAddNewPageDlg::OnAddPageStandardDefault},
        {&IDC_ADD_PAGE_COPY_CURRENT, &GAddNewPageDlg::OnAddPageCopyCurrent},
        {&IDC_ADD_PAGE_BEFORE, &GAddNewPageDlg::OnAddPageBefore},
        {&IDC_ADD_PAGE_AFTER, &GAddNewPageDlg::OnAddPageAfter},
        {&IDC_ADD_PAGE_COLOR_PICKER, &GAddNewPageDlg::OnPageColorPicker},
        {&IDC_ADD_PAGE_COLOR_COMBO, &GAddNewPageDlg::OnSelchangePageColorCombo},
        {&IDC_ADD_PAGE_GRAPH_COLOR_PICKER, &GAddNewPageDlg::OnGraphColorPicker},
        {&IDC_ADD_PAGE_GRAPH_COLOR_COMBO, &GAddNewPageDlg::OnSelchangeGraphColorCombo},
        {&IDC_ADD_PAGE_GRAPH_PAPER, &GAddNewPageDlg::OnAddPageGraphPaper},
        {&IDC_ADD_PAGE_DISPLAY_PAGE_INFO, &GAddNewPageDlg::OnAddPageDisplayPageInfo},
    };
    for (const auto& entry : kHandlers)
    {
        if (IsOutlet(sOutlet, *entry.pID))
        {
            (this->*entry.handler)();
            return;
        }
    }
}
