/*
 * Lets the user pick one column and a direction for a sort, and stores both in the caller's
 * SSortDataSet at OK. The selection is kept as one flag per column, while eight fixed buttons show
 * a window on the columns that starts at m_nFirstVisibleRow. Clicks change the flags, scrolling
 * moves the window, and both end in Refresh, which redraws the buttons from that state. Initialize
 * has to come first, since it sizes the flags to the column list.
 */
#include "Dialogs/GSortDataSetDlg.h"

#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SSortDataSet.h"

#include <algorithm>
#include <array>

namespace
{
constexpr EHelpPage kSortHelp = EHelpPage(30);
} // namespace

GControlID GSortDataSetDlg::RowButton(std::size_t nRow)
{
    // Built once, at the first call, and indexed from the top row down. A row past the last yields
    // 0 instead of an ID.
    static const std::array<GControlID, kNumRows> vButtons = {
        ControlIDForOutlet("mDatasetSort0Radio"), ControlIDForOutlet("mDatasetSort1Radio"),
        ControlIDForOutlet("mDatasetSort2Radio"), ControlIDForOutlet("mDatasetSort3Radio"),
        ControlIDForOutlet("mDatasetSort4Radio"), ControlIDForOutlet("mDatasetSort5Radio"),
        ControlIDForOutlet("mDatasetSort6Radio"), ControlIDForOutlet("mDatasetSort7Radio"),
    };
    return nRow < kNumRows ? vButtons[nRow] : 0;
}

void GSortDataSetDlg::Initialize(GControlHost* pDialog, SSortDataSet* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    if (m_pRecord == nullptr)
        return;
    m_vSortOrderGroup = {IDC_SORT_DATASET_ASCENDING, IDC_SORT_DATASET_DESCENDING};
    GDialogs::OSSetDialogTitle(
        pDialog, GTextUtils::StringReplace(QBXResourceStrings::StringValueForKey(L"IDSX_SORT"),
                                           QBXResourceStrings::StringValueForKey(L"IDSX_SORT_SUB"),
                                           m_pRecord->m_sDataSetName));
    GDialogs::OSSetButtonValue(pDialog, IDC_SORT_DATASET_ASCENDING, m_pRecord->m_bAscending);
    GDialogs::OSSetButtonValue(pDialog, IDC_SORT_DATASET_DESCENDING, !m_pRecord->m_bAscending);
    const std::size_t nColumns = m_pRecord->m_vColumnNames.size();
    // Flags go by column, not by button, so a choice survives being scrolled out of view. The
    // first column starts selected, so OK finds a choice whenever there is a column.
    m_vSelection.assign(nColumns, false);
    if (nColumns > 0)
        m_vSelection[0] = true;
    m_nFirstVisibleRow = 0;
    // Twelve columns give the range 0 to 11 with a page of 8. Without the test for an empty list
    // the upper end would be -1.
    GDialogs::OSSetScrollRange(pDialog, IDC_DATASET_SORT_SCROLL, 0,
                               nColumns > 0 ? static_cast<int32_t>(nColumns) - 1 : 0,
                               static_cast<int32_t>(kNumRows));
    // Eight columns or fewer fit the buttons and need no scroll bar.
    GDialogs::OSShowControl(pDialog, IDC_DATASET_SORT_SCROLL, nColumns > kNumRows);
    m_vRowButtons.clear();
    for (std::size_t nRow = 0; nRow < kNumRows; ++nRow)
        m_vRowButtons.push_back(RowButton(nRow));
    GUtils::AssertPreamble(m_vRowButtons.size() == kNumRows, __FILE__, "GSortDataSetDlg::Initialize",
                           __LINE__, cppstring());
    // Must stay last: it reads the flags, the first visible row and the button list set above.
    Refresh();
}

void GSortDataSetDlg::Refresh()
{
    if (m_pRecord == nullptr)
        return;
    const std::vector<cppstring>& vNames = m_pRecord->m_vColumnNames;
    for (std::size_t nRow = 0; nRow < m_vRowButtons.size(); ++nRow)
    {
        const GControlID nButton = m_vRowButtons[nRow];
        // With the window starting at column 3, row 2 shows column 5.
        const std::size_t nIndex = m_nFirstVisibleRow + nRow;
        const bool bShown = nIndex < vNames.size();
        if (bShown)
        {
            GDialogs::OSSetControlText(m_pDialogController, nButton, vNames[nIndex]);
            // In range only because the flags were sized from the same column list; the record's
            // columns must not grow while the dialog is open.
            GDialogs::OSSetButtonValue(m_pDialogController, nButton, m_vSelection[nIndex]);
        }
        // Near the end of the list some rows have no column. Their buttons are hidden and keep
        // their old text.
        GDialogs::OSShowControl(m_pDialogController, nButton, bShown);
        GDialogs::OSUpdate(m_pDialogController, nButton);
    }
}

void GSortDataSetDlg::OnClickItem(std::size_t nRow)
{
    const std::size_t nIndex = m_nFirstVisibleRow + nRow;
    // A row without a column is ignored, and the current choice stays.
    if (nIndex >= m_vSelection.size())
        return;
    // Clearing all flags first keeps at most one set, including one whose column is scrolled away.
    std::fill(m_vSelection.begin(), m_vSelection.end(), false);
    m_vSelection[nIndex] = true;
    Refresh();
}

void GSortDataSetDlg::OnScroll()
{
    int32_t nPosition = 0;
    GDialogs::OSGetScrollPosition(m_pDialogController, IDC_DATASET_SORT_SCROLL, &nPosition);
    // A negative position becomes 0; cast directly to an unsigned type it would turn into a huge
    // index.
    m_nFirstVisibleRow = nPosition > 0 ? static_cast<std::size_t>(nPosition) : 0;
    Refresh();
}

bool GSortDataSetDlg::OnOK()
{
    if (m_pRecord == nullptr)
        return true;
    // Starts from the record's own direction, which stands if the call below leaves the variable
    // untouched.
    bool bAscending = m_pRecord->m_bAscending;
    GDialogs::OSGetButtonValue(m_pDialogController, IDC_SORT_DATASET_ASCENDING, &bAscending);
    m_pRecord->m_bAscending = bAscending;
    const auto itChosen = std::find(m_vSelection.begin(), m_vSelection.end(), true);
    // With no columns there is no flag to find, and the record's sort column name is left alone.
    if (itChosen != m_vSelection.end())
        m_pRecord->m_sSortColumnName =
            m_pRecord->m_vColumnNames[static_cast<std::size_t>(itChosen - m_vSelection.begin())];
    return true;
}

void GSortDataSetDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(kSortHelp);
}

void GSortDataSetDlg::OnControlAction(const std::string& sOutlet)
{
    if (IsOutlet(sOutlet, IDC_SORT_DATASET_ASCENDING) || IsOutlet(sOutlet, IDC_SORT_DATASET_DESCENDING))
    {
        // This changes the buttons only; the direction reaches the record in OnOK.
        GDialogs::HandleRadioGroup(m_pDialogController, m_vSortOrderGroup,
                                   IsOutlet(sOutlet, IDC_SORT_DATASET_ASCENDING)
                                       ? IDC_SORT_DATASET_ASCENDING
                                       : IDC_SORT_DATASET_DESCENDING);
        return;
    }
    if (IsOutlet(sOutlet, IDC_DATASET_SORT_SCROLL))
    {
        OnScroll();
        return;
    }
    for (std::size_t nRow = 0; nRow < kNumRows; ++nRow)
        if (IsOutlet(sOutlet, RowButton(nRow)))
        {
            OnClickItem(nRow);
            return;
        }
}
