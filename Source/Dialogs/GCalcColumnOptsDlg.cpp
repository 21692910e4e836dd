/*
 * Runs the calculated-column dialog over one record shared by a definition tab and an options tab.
 * The host's constructor wires the dialog logic and both panels to that record and fills their
 * controls; afterwards it routes control actions by outlet name, with anything it does not
 * recognise going to the options panel. Pull-down picks are first turned from a menu position into
 * an entry index. OK reads both panels and then validates them in tab order, and a rejected field
 * is brought into view with the focus on it.
 */
#include "Dialogs/GCalcColumnOptsDlg.h"

#include "Base/QBXResourceStrings.h"
#include "Data/SColumnMultiDlgOptions.h"
#include "Dialogs/Framework/GControlHost.h"
#include "Dialogs/Framework/GDialogs.h"

// Static, so the tab in front at the last accepted edit is remembered from one dialog to the next
// while the program runs.
uint32_t GDialogs::gnCalcColumnOptionsInitialPage = 0;

void GCalcColumnOptsDlg::Initialize(GControlHost* pDialog, SCalcColumnMultiDlgOptions* pRecord,
                                    GCalcColumnDefPanel* pDefinition, GColumnOptionsPanel* pOptions)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    m_pDefinition = pDefinition;
    m_pOptions = pOptions;
    // The remembered tab applies to existing columns only; for a new column the active page is
    // left as the window has it.
    if (pRecord->m_bEditingExisting)
        GDialogs::OSSetActivePageIndex(pDialog, static_cast<int32_t>(GDialogs::gnCalcColumnOptionsInitialPage));
}

bool GCalcColumnOptsDlg::OnOK()
{
    // The definition is checked first, so when both tabs hold a bad field the user is sent to the
    // definition and meets the options field on a later OK.
    if (const GControlID nField = m_pDefinition->Validate(); nField != 0)
    {
        // The tab comes forward before the focus is set, since the field to fix sits on that tab.
        GDialogs::OSSetActivePageIndex(m_pDialogController, kTabDefinition);
        GDialogs::OSSetFocus(m_pDialogController, nField);
        return false;
    }
    if (const GControlID nField = m_pOptions->Validate(); nField != 0)
    {
        GDialogs::OSSetActivePageIndex(m_pDialogController, kTabOptions);
        GDialogs::OSSetFocus(m_pDialogController, nField);
        return false;
    }
    // Reached only once both tabs have passed, so a refused OK does not change the remembered tab,
    // and neither does a new column.
    if (m_pRecord->m_bEditingExisting)
        GDialogs::gnCalcColumnOptionsInitialPage =
            static_cast<uint32_t>(GDialogs::OSGetActivePageIndex(m_pDialogController));
    return true;
}

void GCalcColumnOptsDlg::OnHelp()
{
    const int32_t nTab = GDialogs::OSGetActivePageIndex(m_pDialogController);
    if (nTab == kTabDefinition)
        m_pDefinition->OnHelp();
    else if (nTab == kTabOptions)
        m_pOptions->OnHelp();
}

// Walks the items from 0 to the chosen one and counts the non-headers before it. With a header at
// 0 and entries at 1, 2 and 3, choosing item 2 counts only item 1 and gives entry 1. Choosing the
// header gives -1, as does having nothing chosen. The walk moves the control's own selection, so
// nChosen has to be read before it begins.
int32_t FloatingMenuEntryIndex(GControlHost* pWindow, GControlID nPopupID)
{
    int32_t nChosen = -1;
    GDialogs::OSGetSelection(pWindow, nPopupID, &nChosen, false);
    if (nChosen < 0)
        return -1;
    const cppstring sSpecial = QBXResourceStrings::StringValueForKey(L"IDSX_FLOATING_MENU_SPECIAL_CHAR");
    auto IsHeader = [&](int32_t n)
    {
        // Items are read back by title: a titled item is the entry's text.
        GDialogs::OSSetSelection(pWindow, nPopupID, n, false);
        cppstring sTitle;
        GDialogs::OSGetControlText(pWindow, nPopupID, &sTitle);
        // A header is a title that starts with the special marker. The empty test matters because
        // rfind of an empty string at 0 matches any title, which would turn all items into
        // headers.
        return !sSpecial.empty() && sTitle.rfind(sSpecial, 0) == 0;
    };
    int32_t nEntry = 0;
    bool bHeader = false;
    for (int32_t n = 0; n <= nChosen; ++n)
    {
        // The loop includes nChosen itself, so bHeader ends up describing the chosen item while
        // nEntry counts just the ones before it.
        bHeader = IsHeader(n);
        if (!bHeader && n < nChosen)
            ++nEntry;
    }
    // The menu closes: nothing stays chosen.
    GDialogs::OSSetSelection(pWindow, nPopupID, -1, false);
    return bHeader ? -1 : nEntry;
}

GCalcColumnOptsDlgHost::GCalcColumnOptsDlgHost(GControlHost* pWindow, SCalcColumnMultiDlgOptions* pRecord)
    : m_pWindow(pWindow)
{
    // The dialog only stores the two panel addresses here; the panels are initialised further
    // down, before any OK can use them.
    m_Dialog.Initialize(pWindow, pRecord, &m_Definition, &m_Options);
    const bool bExisting = pRecord->m_bEditingExisting;
    GDialogs::OSSetDialogTitle(pWindow, QBXResourceStrings::StringValueForKey(
                                            bExisting ? L"IDSX_EDIT_CALCULATED_COLUMN" : L"IDSX_NEW_CALCULATED_COLUMN"));
    m_Definition.Initialize(pWindow, pRecord);
    m_Definition.SetControls();
    // Existing columns keep their data sets: the destination offers none.
    if (bExisting)
        GDialogs::OSSetStrings(pWindow, IDC_CALC_COLUMN_DEST_NAME, {}, cppstring(), -1, false);
    // The options panel works directly on the display options inside the same record, so there is
    // no separate copy to merge back on OK.
    m_Options.Initialize(pWindow, &pRecord->m_DisplayOptions, bExisting, false);
    m_Options.SetControls();
}

void GCalcColumnOptsDlgHost::OnControlAction(const std::string& sOutlet)
{
    auto Is = [&](GControlID nID) { return IsOutlet(sOutlet, nID); };
    GCalcColumnDefPanel& d = m_Definition;
    if (Is(IDC_CALC_COLUMN_NAME))
        d.OnCalculatedColumnName();
    else if (Is(IDC_CALC_COLUMN_SHORT_NAME))
        d.OnCalculatedColumnShortName();
    else if (Is(IDC_CALC_COLUMN_UNITS))
        d.OnCalculatedColumnUnits();
    else if (Is(IDC_CALC_COLUMN_FORMULA))
        d.OnCalculatedColumnFormula();
    else if (Is(IDC_CALC_COLUMN_DEST_NAME))
        d.OnDestinationDataSet();
    else if (Is(IDC_CALC_COLUMN_LIVE_READOUTS) || Is(IDC_CALC_COLUMN_ADD_TO_ALL))
    {
        bool bKnown = false;
        GDialogs::OSTriStateOnClick(m_pWindow, ControlIDForOutlet(sOutlet.c_str()), &bKnown);
    }
    else if (Is(IDC_CALC_COLUMN_FUNCTIONS) || Is(IDC_CALC_COLUMN_COLUMNS) || Is(IDC_CALC_COLUMN_CONSTANTS))
    {
        const GControlID nID = ControlIDForOutlet(sOutlet.c_str());
        int32_t nChosen = -1;
        GDialogs::OSGetSelection(m_pWindow, nID, &nChosen, false);
        // A click opens the menu; a chosen item is the user's pick from it.
        if (nChosen < 0)
        {
            if (Is(IDC_CALC_COLUMN_FUNCTIONS))
                d.OnClickFunctionsPulldown();
            else if (Is(IDC_CALC_COLUMN_COLUMNS))
                d.OnClickColumnsPulldown();
            else
                d.OnClickConstantsPulldown();
            return;
        }
        const int32_t nEntry = FloatingMenuEntryIndex(m_pWindow, nID);
        // A header was picked: the menu selection is already cleared, and the formula stays as it
        // was.
        if (nEntry < 0)
            return;
        if (Is(IDC_CALC_COLUMN_FUNCTIONS))
        {
            d.OnSelectFunctionFromPulldown(nEntry);
            // The options tab shows the precision the function chose when it is next looked at.
            m_Options.SetControls();
        }
        else if (Is(IDC_CALC_COLUMN_COLUMNS))
            d.OnSelectColumnFromPulldown(nEntry);
        else
            d.OnSelectConstantFromPulldown(nEntry);
    }
    else
        m_Options.HandleControlAction(sOutlet);
}

bool GCalcColumnOptsDlgHost::OnOKButton()
{
    // These reads happen on each press of OK, including one that validation then refuses.
    m_Definition.GetControls();
    m_Options.GetControls();
    return m_Dialog.OnOK();
}
