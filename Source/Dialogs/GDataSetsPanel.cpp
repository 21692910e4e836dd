/*
 * Lets the user check which data sets get a new column and optionally name a new data set for it.
 * SetControls fills the page from the shared record, GetControls writes the page back, and
 * Validate turns the check of that record into the control needing attention. Initialize comes
 * first, as it stores the pointers and the list of offered data sets.
 */
#include "Dialogs/GDataSetsPanel.h"

#include "App/Services/GHelp.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/SColumnMultiDlgOptions.h"
#include "Dialogs/Framework/GDialogs.h"

namespace
{
constexpr int32_t kHelpPageDataSets = 10;
constexpr int32_t kNoDataSetChecked = 2;
constexpr int32_t kBadNewName = 1;
// An object ID that names nothing.
constexpr uint64_t kNoDataSetID = 0;
} // namespace

void GDataSetsPanel::Initialize(GControlHost* pDialog, SDataSets* pRecord, SColumnOptions* pColumnOptions)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    m_pColumnOptions = pColumnOptions;
    // Kept apart because GetControls replaces the record's list with the checked IDs. With 5, 8
    // and 9 offered and 8 unchecked, the record holds 5 and 9, yet another SetControls still lists
    // all three.
    m_vOfferedIDs = pRecord->m_vDataSetIDs;
}

void GDataSetsPanel::SetControls()
{
    GControlHost* D = m_pDialogController;
    GDialogs::OSSetButtonValue(D, IDC_DATASETS_ADD_TO_NEW, m_pRecord->m_bNewDataSet);
    GDialogs::OSSetControlText(D, IDC_DATASETS_NEW_NAME, m_pRecord->m_sNewDataSetName);
    // Reads the check box itself, not the record, so it must follow the setting of the box above.
    EnableNewDataSetName();
    // The check-list holds data sets only: none opens into its columns. An empty expansion list opens them
    // all; one that names no data set opens none.
    const std::vector<uint64_t> vNoneExpanded = {kNoDataSetID};
    GDialogs::OSSetDataBrowser(D, IDC_DATASETS_BROWSER, m_vOfferedIDs, vNoneExpanded,
                               m_pRecord->m_vDataSetIDs, kDataBrowserCheckDataSets);
    GDialogs::OSSetControlText(D, IDC_DATASETS_INSTRUCTIONS,
                               QBXResourceStrings::StringValueForKey(L"IDSX_DATASET_INSTRUCTIONS"));
}

void GDataSetsPanel::EnableNewDataSetName()
{
    bool bOn = false;
    GDialogs::OSGetButtonValue(m_pDialogController, IDC_DATASETS_ADD_TO_NEW, &bOn);
    GDialogs::OSEnableControl(m_pDialogController, IDC_DATASETS_NEW_NAME, bOn);
}

void GDataSetsPanel::GetControls()
{
    GControlHost* D = m_pDialogController;
    std::vector<uint64_t> vChecked;
    if (GDialogs::OSGetDataBrowserCheckedIDs(D, IDC_DATASETS_BROWSER, &vChecked))
        m_pRecord->m_vDataSetIDs = vChecked;
    // Each new column then keeps the style and colour its own data set gives it.
    if (m_pRecord->m_vDataSetIDs.size() >= 2 && m_pColumnOptions != nullptr)
    {
        // Runs only from two data sets on; with fewer, both flags stay as they were.
        m_pColumnOptions->m_bPPStyleSet = false;
        m_pColumnOptions->m_bColorSet = false;
    }
    GDialogs::OSGetButtonValue(D, IDC_DATASETS_ADD_TO_NEW, &m_pRecord->m_bNewDataSet);
    GDialogs::OSGetControlText(D, IDC_DATASETS_NEW_NAME, &m_pRecord->m_sNewDataSetName);
}

// Judges the record, not the controls, so GetControls must run first for the latest edits to
// count.
GControlID GDataSetsPanel::Validate()
{
    switch (GColumn::ValidateColumnOptionDataSets(m_pRecord))
    {
    case kNoDataSetChecked:
        return IDC_DATASETS_BROWSER;
    case kBadNewName:
        // The range 0 to -1 selects the whole name, ready to be typed over.
        GDialogs::OSEditSetSelectionIndex(m_pDialogController, IDC_DATASETS_NEW_NAME, 0, -1);
        return IDC_DATASETS_NEW_NAME;
    default:
        return 0;
    }
}

void GDataSetsPanel::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPageDataSets));
}
