/*
 * Lets the user pick names from a list of any length through eight check boxes that act as a
 * window onto it. The choice lives in one flag per name, and the boxes are redrawn from the flags
 * and the scroll offset by Refresh. Clicks and scrolling change that state and then redraw. OnOK
 * finally replaces the record's names with the chosen ones and stores their indices, while the
 * extra button ends the dialog by a flag of its own.
 */
#include "Dialogs/GSelectNamesDlg.h"

#include "App/Services/GHelp.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SSelectNamesOptions.h"

#include <algorithm>
#include <string>

namespace
{
// The position in this array is the row number, which OnControlAction passes to OnClickItem, so
// the order must match the rows on screen.
constexpr const char* kRowOutlets[] = {"mSelectNames0Check", "mSelectNames1Check", "mSelectNames2Check",
                                       "mSelectNames3Check", "mSelectNames4Check", "mSelectNames5Check",
                                       "mSelectNames6Check", "mSelectNames7Check"};
const GControlID IDC_SELECT_NAMES_SCROLL = ControlIDForOutlet("mSelectNamesScroll");
const GControlID IDC_SELECT_NAMES_INSTRUCTIONS = ControlIDForOutlet("mSelectNamesInstructionsStatic");
const GControlID IDC_SELECT_NAMES_HIDDEN_BUTTON = ControlIDForOutlet("mSelectNamesHiddenButton");
// Marks an index that stands for no choice; Initialize skips it when it sets the flags.
constexpr uint64_t kNone = ~uint64_t(0);
} // namespace

void GSelectNamesDlg::Initialize(GControlHost* pDialog, SSelectNamesOptions* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    GDialogs::OSShowControl(pDialog, IDC_HELP_BUTTON, pRecord->m_nHelpID != kHelpPageNone);
    m_vRowIDs.clear();
    for (const char* pOutlet : kRowOutlets)
        m_vRowIDs.push_back(ControlIDForOutlet(pOutlet));
    if (!pRecord->m_sTitle.empty())
        GDialogs::OSSetDialogTitle(pDialog, pRecord->m_sTitle);
    GDialogs::OSSetControlText(pDialog, IDC_SELECT_NAMES_INSTRUCTIONS, pRecord->m_sInstructions);

    const uint64_t nNames = pRecord->m_vNames.size();
    m_vChosen.assign(nNames, false);
    // Indices past the end of the list are ignored, so a stale choice cannot write outside the
    // flags.
    for (uint64_t nIndex : pRecord->m_vSelectedIndices)
        if (nIndex != kNone && nIndex < nNames)
            m_vChosen[nIndex] = true;
    // The first entry decides the opening page. With index 10 and eight rows the offset becomes 10
    // - 7 = 3, so the rows show names 3 to 10; index 7 still fits the first page and gives offset
    // 0.
    const uint64_t nFirst = pRecord->m_vSelectedIndices.empty() ? kNone : pRecord->m_vSelectedIndices.front();
    if (nFirst == kNone)
        GDialogs::OSEnableControl(pDialog, IDOK, pRecord->m_bAllowEmptySelection);
    if (!pRecord->m_sOKButtonText.empty())
        GDialogs::OSSetControlText(pDialog, IDOK, pRecord->m_sOKButtonText);

    // The first choice is the last visible row when it lies past the first page.
    m_nScrollOffset = nFirst != kNone && nFirst + 1 > kRows ? nFirst - (kRows - 1) : 0;
    GDialogs::OSSetScrollRange(pDialog, IDC_SELECT_NAMES_SCROLL, 0, static_cast<int32_t>(nNames) - 1,
                               static_cast<int32_t>(kRows));
    GDialogs::OSSetScrollPosition(pDialog, IDC_SELECT_NAMES_SCROLL, static_cast<int32_t>(m_nScrollOffset));
    GDialogs::OSShowControl(pDialog, IDC_SELECT_NAMES_SCROLL, nNames > kRows);

    const bool bHiddenButton = !pRecord->m_sHiddenButtonText.empty();
    if (bHiddenButton)
        GDialogs::OSSetControlText(pDialog, IDC_SELECT_NAMES_HIDDEN_BUTTON, pRecord->m_sHiddenButtonText);
    GDialogs::OSShowControl(pDialog, IDC_SELECT_NAMES_HIDDEN_BUTTON, bHiddenButton);
    Refresh();
}

void GSelectNamesDlg::Refresh()
{
    for (uint64_t r = 0; r < kRows; ++r)
    {
        const uint64_t nIndex = m_nScrollOffset + r;
        // Rows past the end of the list are hidden. With 10 names and offset 5, rows 0 to 4 show
        // names 5 to 9 and the other three disappear.
        const bool bHasName = nIndex < m_pRecord->m_vNames.size();
        if (bHasName)
        {
            GDialogs::OSSetControlText(m_pDialogController, m_vRowIDs[r], m_pRecord->m_vNames[nIndex]);
            GDialogs::OSSetButtonValue(m_pDialogController, m_vRowIDs[r], m_vChosen[nIndex]);
        }
        GDialogs::OSShowControl(m_pDialogController, m_vRowIDs[r], bHasName);
        GDialogs::OSUpdate(m_pDialogController, m_vRowIDs[r]);
    }
}

void GSelectNamesDlg::OnClickItem(uint64_t nRow)
{
    const uint64_t nIndex = m_nScrollOffset + nRow;
    // A row without a name behind it is ignored, which also keeps the index inside the flags.
    if (nRow >= kRows || nIndex >= m_vChosen.size())
        return;
    if (m_pRecord->m_bSingleSelection)
    {
        // All flags are cleared first, so a click on the chosen name keeps it chosen instead of
        // switching it off.
        m_vChosen.assign(m_vChosen.size(), false);
        m_vChosen[nIndex] = true;
    }
    else
    {
        m_vChosen[nIndex] = !m_vChosen[nIndex];
    }
    // The whole list is searched, not just the visible rows, since a choice may be scrolled out of
    // sight.
    const bool bAny = std::find(m_vChosen.begin(), m_vChosen.end(), true) != m_vChosen.end();
    GDialogs::OSEnableControl(m_pDialogController, IDOK, bAny || m_pRecord->m_bAllowEmptySelection);
    Refresh();
}

void GSelectNamesDlg::OnScroll()
{
    int32_t nPosition = 0;
    GDialogs::OSGetScrollPosition(m_pDialogController, IDC_SELECT_NAMES_SCROLL, &nPosition);
    m_nScrollOffset = nPosition > 0 ? static_cast<uint64_t>(nPosition) : 0;
    Refresh();
}

void GSelectNamesDlg::OnHiddenButton()
{
    // The caller learns from the record which button ended the dialog; names and indices are not
    // touched here.
    m_pRecord->m_bHiddenButtonPressed = true;
    m_bEndedByHiddenButton = true;
}

bool GSelectNamesDlg::OnOK()
{
    std::vector<cppstring> vChosenNames;
    m_pRecord->m_vSelectedIndices.clear();
    for (uint64_t i = 0; i < m_vChosen.size(); ++i)
        if (m_vChosen[i])
        {
            // The indices refer to the list as it was on opening, while the names kept are the
            // chosen ones. With A, B, C and flags on A and C, the record ends with names A, C and
            // indices 0, 2.
            vChosenNames.push_back(m_pRecord->m_vNames[i]);
            m_pRecord->m_vSelectedIndices.push_back(i);
        }
    // Replaced after the loop, which still needs the full list. From here the names no longer line
    // up with the flags, so Refresh must not follow.
    m_pRecord->m_vNames = vChosenNames;
    return true;
}

void GSelectNamesDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(m_pRecord->m_nHelpID));
}

void GSelectNamesDlgHost::OnControlAction(const std::string& sOutlet)
{
    for (uint64_t r = 0; r < GSelectNamesDlg::kRows; ++r)
        if (sOutlet == kRowOutlets[r])
        {
            m_Dialog.OnClickItem(r);
            return;
        }
    if (sOutlet == OutletNameForControlID(IDC_SELECT_NAMES_SCROLL))
        m_Dialog.OnScroll();
    else if (sOutlet == OutletNameForControlID(IDC_SELECT_NAMES_HIDDEN_BUTTON))
        m_Dialog.OnHiddenButton();
}

bool GSelectNamesDlgHost::EndedByAction(long* pResult) const
{
    if (!m_Dialog.m_bEndedByHiddenButton)
        return false;
    if (pResult != nullptr)
        *pResult = 1;
    return true;
}
