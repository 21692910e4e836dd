/*
 * Lists the names found on a GPS receiver and records which of them the user wants. Initialize
 * picks a kind that has something to show, and ResetSelection copies its names and clears the
 * choices. From then on m_vChosen holds the truth: clicks change it, Refresh redraws the ten rows
 * from it, and the buttons are never read back. OnOK turns it into a list of indexes in the
 * record. Any change of kind, scroll position or choice must therefore end in Refresh.
 */
#include "Dialogs/GGPSGarminRetrieveRemoteDataDlg.h"

#include "App/Services/GHelp.h"
#include "Base/GUtils.h"
#include "Dialogs/Framework/GDialogs.h"
#include "GPS/SGPSGarminRetrieveRemoteData.h"

#include <algorithm>

namespace
{
constexpr int32_t kHelpPageGPS = 97;

// The rows' outlets: "…ITEM0" to "…ITEM9" and "…ITEM_RB0" to "…ITEM_RB9".
constexpr const char* kCheckRowOutlets[] = {
    "mIDC_GPS_REMOTE_RETRIEVE_ITEM0", "mIDC_GPS_REMOTE_RETRIEVE_ITEM1", "mIDC_GPS_REMOTE_RETRIEVE_ITEM2",
    "mIDC_GPS_REMOTE_RETRIEVE_ITEM3", "mIDC_GPS_REMOTE_RETRIEVE_ITEM4", "mIDC_GPS_REMOTE_RETRIEVE_ITEM5",
    "mIDC_GPS_REMOTE_RETRIEVE_ITEM6", "mIDC_GPS_REMOTE_RETRIEVE_ITEM7", "mIDC_GPS_REMOTE_RETRIEVE_ITEM8",
    "mIDC_GPS_REMOTE_RETRIEVE_ITEM9"};
// Both tables need one name for each row, in row order, because Initialize and the host's
// OnControlAction index them up to kRows.
constexpr const char* kRadioRowOutlets[] = {
    "mIDC_GPS_REMOTE_RETRIEVE_ITEM_RB0", "mIDC_GPS_REMOTE_RETRIEVE_ITEM_RB1", "mIDC_GPS_REMOTE_RETRIEVE_ITEM_RB2",
    "mIDC_GPS_REMOTE_RETRIEVE_ITEM_RB3", "mIDC_GPS_REMOTE_RETRIEVE_ITEM_RB4", "mIDC_GPS_REMOTE_RETRIEVE_ITEM_RB5",
    "mIDC_GPS_REMOTE_RETRIEVE_ITEM_RB6", "mIDC_GPS_REMOTE_RETRIEVE_ITEM_RB7", "mIDC_GPS_REMOTE_RETRIEVE_ITEM_RB8",
    "mIDC_GPS_REMOTE_RETRIEVE_ITEM_RB9"};
} // namespace

// The record must hold its name lists before this call, as they decide which kinds can be chosen.
void GGPSGarminRetrieveRemoteDataDlg::Initialize(GControlHost* pDialog, SGPSGarminRetrieveRemoteData* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    for (int32_t r = 0; r < kRows; ++r)
    {
        m_vCheckRows[static_cast<std::size_t>(r)] = ControlIDForOutlet(kCheckRowOutlets[r]);
        m_vRadioRows[static_cast<std::size_t>(r)] = ControlIDForOutlet(kRadioRowOutlets[r]);
    }
    int32_t nKind = pRecord->m_nKind;
    // The range is tested first because NamesOfKind treats any unknown number as waypoints. A kind
    // that is out of range or has no names gives way to tracks, then waypoints, then routes, the
    // last even when that list is empty too.
    if (nKind < kWaypoints || nKind > kTracks || NamesOfKind(nKind).empty())
    {
        if (!pRecord->m_vTrackNames.empty())
            nKind = kTracks;
        else if (!pRecord->m_vWaypointNames.empty())
            nKind = kWaypoints;
        else
            nKind = kRoutes;
    }
    const std::pair<GControlID, int32_t> vKinds[] = {
        {IDC_GPS_REMOTE_WAYPOINTS, kWaypoints}, {IDC_GPS_REMOTE_ROUTES, kRoutes}, {IDC_GPS_REMOTE_TRACKS, kTracks}};
    // A kind without names can't be chosen, so its button is disabled.
    for (const auto& [nID, nEach] : vKinds)
    {
        GDialogs::OSSetButtonValue(pDialog, nID, nEach == nKind);
        GDialogs::OSEnableControl(pDialog, nID, !NamesOfKind(nEach).empty());
    }
    GDialogs::OSShowControl(pDialog, IDC_GPS_REMOTE_SELECT_TEXT, nKind == kWaypoints);
    // Stored before ResetSelection, which takes the kind from the record.
    pRecord->m_nKind = nKind;
    ResetSelection();
}

// Returns a reference into the record, so it is valid only as long as that list is not changed.
const std::vector<cppstring>& GGPSGarminRetrieveRemoteDataDlg::NamesOfKind(int32_t nKind) const
{
    if (nKind == kRoutes)
        return m_pRecord->m_vRouteNames;
    if (nKind == kTracks)
        return m_pRecord->m_vTrackNames;
    return m_pRecord->m_vWaypointNames;
}

// The kind is used as an index into the group, so the order of the buttons must match the
// constants: kTracks is 2 and picks the third button. Changing kind drops all choices made so far.
void GGPSGarminRetrieveRemoteDataDlg::ChooseKind(int32_t nKind)
{
    const std::vector<GControlID> vGroup{IDC_GPS_REMOTE_WAYPOINTS, IDC_GPS_REMOTE_ROUTES, IDC_GPS_REMOTE_TRACKS};
    GDialogs::HandleRadioGroup(m_pDialogController, vGroup, vGroup[static_cast<std::size_t>(nKind)]);
    m_pRecord->m_nKind = nKind;
    GDialogs::OSShowControl(m_pDialogController, IDC_GPS_REMOTE_SELECT_TEXT, nKind == kWaypoints);
    ResetSelection();
}

void GGPSGarminRetrieveRemoteDataDlg::ResetSelection()
{
    const int32_t nKind = m_pRecord->m_nKind;
    GUtils::AssertPreamble(nKind >= kWaypoints && nKind <= kTracks, __FILE__, "ResetSelection", __LINE__,
                           L"no such kind");
    // Names and choices are replaced together, so that index n means the same item in both.
    m_vNames = NamesOfKind(nKind);
    m_vChosen.assign(m_vNames.size(), false);
    m_nFirstRow = 0;
    const auto nCount = static_cast<int32_t>(m_vNames.size());
    // The range ends at the last index, with ten rows as the page. 23 names give 0 to 22, and an
    // empty list gives 0 to 0 instead of a negative end.
    GDialogs::OSSetScrollRange(m_pDialogController, IDC_GPS_REMOTE_SCROLL, 0, std::max(nCount - 1, 0), kRows);
    GDialogs::OSSetScrollPosition(m_pDialogController, IDC_GPS_REMOTE_SCROLL, 0);
    // Nothing is chosen yet, so OK waits for the first choice.
    GDialogs::OSEnableControl(m_pDialogController, IDOK, false);
    Refresh();
}

// Redraws everything from the stored names and choices and changes neither, so it can be called at
// any time after ResetSelection.
void GGPSGarminRetrieveRemoteDataDlg::Refresh()
{
    GControlHost* D = m_pDialogController;
    const bool bWaypoints = m_pRecord->m_nKind == kWaypoints;
    const auto nCount = static_cast<int32_t>(m_vNames.size());
    GDialogs::OSEnableControl(D, IDC_GPS_REMOTE_SELECT_ALL, bWaypoints && nCount > 0);
    GDialogs::OSEnableControl(D, IDC_GPS_REMOTE_CLEAR_SELECTION, bWaypoints && nCount > 0);
    // Waypoints use check boxes since several may be taken; routes and tracks use radio buttons.
    // The two sets share the row numbers, and the one not in use is hidden and disabled.
    const std::array<GControlID, kRows>& vShown = bWaypoints ? m_vCheckRows : m_vRadioRows;
    const std::array<GControlID, kRows>& vUnused = bWaypoints ? m_vRadioRows : m_vCheckRows;
    for (int32_t r = 0; r < kRows; ++r)
    {
        const GControlID nUnused = vUnused[static_cast<std::size_t>(r)];
        GDialogs::OSShowControl(D, nUnused, false);
        GDialogs::OSEnableControl(D, nUnused, false);
        const GControlID nRow = vShown[static_cast<std::size_t>(r)];
        // Turns a row into an index in the list. With 23 names and the first row at 20, rows 0 to
        // 2 show items 20 to 22 and rows 3 to 9 are hidden.
        const int32_t n = m_nFirstRow + r;
        const bool bPresent = n >= 0 && n < nCount;
        // The vectors may be indexed only when the item exists; an absent row keeps its old text
        // but is hidden.
        if (bPresent)
        {
            GDialogs::OSSetControlText(D, nRow, m_vNames[static_cast<std::size_t>(n)]);
            GDialogs::OSSetButtonValue(D, nRow, m_vChosen[static_cast<std::size_t>(n)]);
        }
        GDialogs::OSShowControl(D, nRow, bPresent);
        GDialogs::OSEnableControl(D, nRow, bPresent);
    }
    GDialogs::OSShowControl(D, IDC_GPS_REMOTE_SCROLL, nCount > kRows);
}

void GGPSGarminRetrieveRemoteDataDlg::EnableOK()
{
    const bool bAny = std::find(m_vChosen.begin(), m_vChosen.end(), true) != m_vChosen.end();
    GDialogs::OSEnableControl(m_pDialogController, IDOK, bAny);
}

// Takes the row on screen, not the item's index; clicks on rows beyond the list are ignored.
void GGPSGarminRetrieveRemoteDataDlg::OnCheckItem(int32_t nRow)
{
    const int32_t n = m_nFirstRow + nRow;
    if (nRow < 0 || nRow >= kRows || n >= static_cast<int32_t>(m_vChosen.size()))
        return;
    // Read before the choices are cleared, so that a second click on a chosen route or track turns
    // it off instead of choosing it again.
    const bool bWas = m_vChosen[static_cast<std::size_t>(n)];
    // Routes and tracks: one item at most.
    if (m_pRecord->m_nKind != kWaypoints)
        m_vChosen.assign(m_vChosen.size(), false);
    m_vChosen[static_cast<std::size_t>(n)] = !bWas;
    EnableOK();
    // Needed to switch off the button of an item that has just lost its choice.
    Refresh();
}

// Works for waypoints only, as the other kinds allow a single item.
void GGPSGarminRetrieveRemoteDataDlg::DoSelectClearAll(bool bOn)
{
    if (m_pRecord->m_nKind != kWaypoints || m_vNames.empty())
        return;
    m_vChosen.assign(m_vChosen.size(), bOn);
    // The list isn't empty here, so "all on" means there is a choice and "all off" means there is
    // none; no search is needed.
    GDialogs::OSEnableControl(m_pDialogController, IDOK, bOn);
    Refresh();
}

void GGPSGarminRetrieveRemoteDataDlg::OnScroll()
{
    int32_t nPosition = 0;
    GDialogs::OSGetScrollPosition(m_pDialogController, IDC_GPS_REMOTE_SCROLL, &nPosition);
    // Keeps the first row inside the list. With 23 names a position of 40 becomes 22, and an empty
    // list gives 0.
    m_nFirstRow = std::clamp(nPosition, 0, std::max(static_cast<int32_t>(m_vNames.size()) - 1, 0));
    Refresh();
}

// Stores ascending indexes into the list of the kind held in m_nKind, so the two must be read
// together. Old indexes are cleared first.
bool GGPSGarminRetrieveRemoteDataDlg::OnOK()
{
    m_pRecord->m_vChosen.clear();
    for (std::size_t n = 0; n < m_vChosen.size(); ++n)
        if (m_vChosen[n])
            m_pRecord->m_vChosen.push_back(n);
    return true;
}

void GGPSGarminRetrieveRemoteDataDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPageGPS));
}

// Rows are tried first, and the check box and the radio button of a row lead to the same call.
void GGPSGarminRetrieveRemoteDataDlgHost::OnControlAction(const std::string& sOutlet)
{
    GGPSGarminRetrieveRemoteDataDlg& d = m_Dialog;
    for (int32_t r = 0; r < GGPSGarminRetrieveRemoteDataDlg::kRows; ++r)
        if (sOutlet == kCheckRowOutlets[r] || sOutlet == kRadioRowOutlets[r])
        {
            d.OnCheckItem(r);
            return;
        }
    auto Is = [&](GControlID nID) { return IsOutlet(sOutlet, nID); };
    if (Is(IDC_GPS_REMOTE_WAYPOINTS))
        d.OnWaypoints();
    else if (Is(IDC_GPS_REMOTE_ROUTES))
        d.OnRoutes();
    else if (Is(IDC_GPS_REMOTE_TRACKS))
        d.OnTracks();
    else if (Is(IDC_GPS_REMOTE_SELECT_ALL))
        d.OnSelectAll();
    else if (Is(IDC_GPS_REMOTE_CLEAR_SELECTION))
        d.OnClearSelection();
    else if (Is(IDC_GPS_REMOTE_SCROLL))
        d.OnScroll();
}

// Asks the control itself, so an OK that arrives by another way than a click is also turned down
// while nothing is chosen. The flag starts false, so no answer counts as disabled.
bool GGPSGarminRetrieveRemoteDataDlgHost::OnOKButton()
{
    bool bEnabled = false;
    GDialogs::OSIsControlEnabled(m_Dialog.m_pDialogController, IDOK, &bEnabled);
    return bEnabled && m_Dialog.OnOK();
}
