// The dialogs about runs that devices stored on their own, on the dialog host: the question, where the
// runs go, and the GPS receiver's waypoints, routes and tracks with their ten scrolled rows.
#include "Dialogs/GGPSGarminRetrieveRemoteDataDlg.h"
#include "Dialogs/GRemoteDataDetectedDlg.h"
#include "Dialogs/GRemoteRetrieveDlg.h"

#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SRemoteDataDetected.h"
#include "Dialogs/Framework/SRetrieveRemoteData.h"
#include "GPS/SGPSGarminRetrieveRemoteData.h"
#include "Support/StDialogHost.h"
#include "Support/TallyscopeTest.h"

#include <string>

namespace
{
using H = StDialogHost;
using G = GGPSGarminRetrieveRemoteDataDlg;

// Bridges the control IDs used in the tests to the outlet names that the host's scripts and
// lookups take.
const char* Name(GControlID nID)
{
    return OutletNameForControlID(nID);
}

// The number is the row on the screen, from 0 to 9, and not the index of the waypoint in it; once
// scrolled, the two differ.
std::string Row(int nRow)
{
    return "mIDC_GPS_REMOTE_RETRIEVE_ITEM" + std::to_string(nRow);
}

// The same row's radio button, which takes the place of the check box for routes and tracks.
std::string RadioRow(int nRow)
{
    return "mIDC_GPS_REMOTE_RETRIEVE_ITEM_RB" + std::to_string(nRow);
}

// The number after the stem is the index in the list: a stem W and a count of 3 give W0, W1 and
// W2, so a row's text tells which item it holds. A count of 0 gives an empty list, which stands
// for a kind without names.
std::vector<cppstring> Names(const wchar_t* pStem, int nCount)
{
    std::vector<cppstring> vNames;
    for (int n = 0; n < nCount; ++n)
        vNames.push_back(pStem + std::to_wstring(n));
    return vNames;
}

// Each test fills a record, queues the steps and opens the dialog on it, then reads the answer
// from the same record.
class GRemoteDataDialogsTest : public TallyscopeTest
{
protected:
    // Two lookups of the same controls: by ID for the fixed ones, and by outlet name for the rows,
    // whose names are put together from their number.
    GHeadlessControl& C(GControlID nID) { return m_Host.Control(Name(nID)); }
    GHeadlessControl& C(const std::string& sOutlet) { return m_Host.Control(sOutlet); }
    StDialogHost m_Host;
};

// The question has no result of its own that the test uses: the answer comes back in the record.
// The Cancel button is hidden unless the caller allows it.
TEST_F(GRemoteDataDialogsTest, TheQuestionAnswersYesNoOrCancelAndOffersCancelOnlyWhenAllowed)
{
    struct SCase
    {
        const char* pWhat;
        bool bCancelAllowed;
        H::SStep step;
        int32_t nAnswer;
    };
    // Yes is tried without a Cancel button and the other two with one, so both states of the
    // button are covered.
    const SCase cases[] = {
        {"yes", false, H::Click(Name(IDC_REMOTE_RETRIEVE_YES)), SRemoteDataDetected::kRetrieveNow},
        {"no", true, H::Click(Name(IDC_REMOTE_RETRIEVE_NO)), SRemoteDataDetected::kDoNotRetrieve},
        {"cancel", true, H::Cancel(), SRemoteDataDetected::kLeaveOnDevice},
    };
    for (const SCase& c : cases)
    {
        SRemoteDataDetected r;
        r.m_bCancelAllowed = c.bCancelAllowed;
        r.m_sMessage = L"The cart holds 2 runs.";
        // Preset so that the answer checked below does not rest on the record's default.
        r.m_nAnswer = -1;
        m_Host.Script({H::Call(
                           [&](GHeadlessControlStore&)
                           {
                               EXPECT_EQ(C(IDC_REMOTE_DATA_DETECTED_WARNING).m_sText, r.m_sMessage) << c.pWhat;
                               EXPECT_EQ(C(IDCANCEL).m_bHidden, !c.bCancelAllowed) << c.pWhat;
                           }),
                       c.step});
        GDialogs::OSRemoteDataDetectedDialog(&r);
        EXPECT_EQ(r.m_nAnswer, c.nAnswer) << c.pWhat;
    }
}

// The dialog starts from the record's destination and writes one back on OK. Sensors are to be
// disabled after each OK, though the control for it stays hidden.
TEST_F(GRemoteDataDialogsTest, TheRetrieveDialogWritesItsDestinationAndAlwaysDisablesSensors)
{
    struct SCase
    {
        const char* pWhat;
        // An empty text hides the box that keeps the runs on the device; any other text becomes
        // its caption.
        const wchar_t* pMakeAvailable;
        int32_t nDestination;
        const char* pClicked; // nullptr: left as shown
        int32_t nWritten;
    };
    // The third case starts on a destination for which neither button stands. With nothing
    // clicked, OK must leave that value and not fall back to one of the two.
    const SCase cases[] = {
        {"current document kept", L"", SRetrieveRemoteData::kCurrentDocument, nullptr,
         SRetrieveRemoteData::kCurrentDocument},
        {"open document chosen", L"Keep them on the cart", SRetrieveRemoteData::kCurrentDocument,
         Name(IDC_RETRIEVE_REMOTE_OPEN_DOC), SRetrieveRemoteData::kOpenDocumentFirst},
        {"neither button: unchanged", L"", SRetrieveRemoteData::kDocumentOfTheRuns, nullptr,
         SRetrieveRemoteData::kDocumentOfTheRuns},
    };
    for (const SCase& c : cases)
    {
        SRetrieveRemoteData r;
        r.m_sMakeAvailableText = c.pMakeAvailable;
        r.m_sDisableSensorsText = L"Disable the sensors";
        r.m_nDestination = c.nDestination;
        std::vector<H::SStep> vSteps = {H::Call(
            [&](GHeadlessControlStore&)
            {
                // Hidden in all the cases, even though the record carries a text for the sensors.
                EXPECT_TRUE(C(IDC_RETRIEVE_REMOTE_OPEN_AND_DISCARD).m_bHidden) << c.pWhat;
                EXPECT_TRUE(C(IDC_RETRIEVE_REMOTE_DISABLE_SENSORS).m_bHidden) << c.pWhat;
                // The comparison looks at the first character: 0 there means an empty text.
                EXPECT_EQ(C(IDC_RETRIEVE_REMOTE_MAKE_AVAILABLE).m_bHidden, *c.pMakeAvailable == 0) << c.pWhat;
                EXPECT_EQ(C(IDC_RETRIEVE_REMOTE_MAKE_AVAILABLE).m_sText, c.pMakeAvailable) << c.pWhat;
            })};
        // The case that clicks a destination also ticks the box for keeping the runs. That box is
        // visible in it because its text is not empty, and so pClicked also tells what
        // m_bMakeAvailable should be.
        if (c.pClicked != nullptr)
        {
            vSteps.push_back(H::Click(c.pClicked));
            vSteps.push_back(H::Click(Name(IDC_RETRIEVE_REMOTE_MAKE_AVAILABLE)));
        }
        vSteps.push_back(H::OK());
        m_Host.Script(vSteps);
        ASSERT_TRUE(GDialogs::OSRemoteRetrieveDialog(&r)) << c.pWhat;
        EXPECT_EQ(r.m_nDestination, c.nWritten) << c.pWhat;
        // Set by OK itself, as no step touches the hidden control.
        EXPECT_TRUE(r.m_bDisableSensors) << c.pWhat;
        EXPECT_EQ(r.m_bMakeAvailable, c.pClicked != nullptr) << c.pWhat;
    }
    // Cancel leaves the record as it was.
    SRetrieveRemoteData r;
    m_Host.Script({H::Click(Name(IDC_RETRIEVE_REMOTE_OPEN_DOC)), H::Cancel()});
    EXPECT_FALSE(GDialogs::OSRemoteRetrieveDialog(&r));
    // The clicked destination was dropped, and the record still has the one it was made with.
    EXPECT_EQ(r.m_nDestination, SRetrieveRemoteData::kCurrentDocument);
    EXPECT_FALSE(r.m_bDisableSensors);
}

// A kind without names cannot stay chosen. The dialog keeps the asked kind if it has names and
// otherwise moves to one that does; with routes and tracks both present, it takes tracks.
TEST_F(GRemoteDataDialogsTest, TheGPSDialogOpensOnAKindThatHasNames)
{
    struct SCase
    {
        const char* pWhat;
        int nWaypoints, nRoutes, nTracks;
        int32_t nAsked, nShown;
    };
    // In the second case 0 waypoints, 2 routes and 1 track are given and waypoints asked for: the
    // tracks open, although there are more routes. The last case shows routes chosen once they are
    // all that is left.
    const SCase cases[] = {
        {"asked kind has names", 3, 2, 1, G::kRoutes, G::kRoutes},
        {"no waypoints: tracks", 0, 2, 1, G::kWaypoints, G::kTracks},
        {"only waypoints", 4, 0, 0, G::kTracks, G::kWaypoints},
        {"only routes", 0, 2, 0, G::kWaypoints, G::kRoutes},
    };
    for (const SCase& c : cases)
    {
        SGPSGarminRetrieveRemoteData r;
        r.m_vWaypointNames = Names(L"W", c.nWaypoints);
        r.m_vRouteNames = Names(L"R", c.nRoutes);
        r.m_vTrackNames = Names(L"T", c.nTracks);
        r.m_nKind = c.nAsked;
        m_Host.Script({H::Call(
                           [&](GHeadlessControlStore&)
                           {
                               const GControlID vKinds[] = {IDC_GPS_REMOTE_WAYPOINTS, IDC_GPS_REMOTE_ROUTES,
                                                            IDC_GPS_REMOTE_TRACKS};
                               const int vCounts[] = {c.nWaypoints, c.nRoutes, c.nTracks};
                               // The index k is compared with the kind itself, so the constants
                               // must be 0, 1 and 2 in the order of vKinds.
                               for (int k = 0; k < 3; ++k)
                               {
                                   EXPECT_EQ(C(vKinds[k]).State() == GControlPeer::kStateOn, k == c.nShown) << c.pWhat;
                                   // A kind without names cannot be switched to either.
                                   EXPECT_EQ(C(vKinds[k]).m_bEnabled, vCounts[k] > 0) << c.pWhat;
                               }
                               EXPECT_EQ(C(IDC_GPS_REMOTE_SELECT_TEXT).m_bHidden, c.nShown != G::kWaypoints);
                               // Nothing is chosen yet, whichever kind is shown.
                               EXPECT_FALSE(C(IDOK).m_bEnabled) << c.pWhat;
                               // Waypoints show check boxes, routes and tracks radio buttons.
                               const bool bBoxes = c.nShown == G::kWaypoints;
                               EXPECT_EQ(C(Row(0)).m_bHidden, !bBoxes) << c.pWhat;
                               EXPECT_EQ(C(RadioRow(0)).m_bHidden, bBoxes) << c.pWhat;
                           }),
                       H::OK(), H::Cancel()});
        // The OK in the script is refused and leaves the dialog open, so a Cancel has to follow to
        // end it, and the call returns false.
        EXPECT_FALSE(GDialogs::OSGPSGarminRetrieveRemoteDataDialog(&r)) << c.pWhat;
        // OK stayed disabled with nothing chosen.
        EXPECT_EQ(m_Host.m_nRefusedOKs, 1) << c.pWhat;
        // The host serves all the cases and goes on counting, so the next case must start from 0.
        m_Host.m_nRefusedOKs = 0;
    }
}

// Ten rows show a window on the names: at scroll value 5, row n holds waypoint n + 5. A check
// belongs to the waypoint and moves with it, so waypoint 6, checked in row 6, is found in row 1.
TEST_F(GRemoteDataDialogsTest, FifteenWaypointsScrollByFiveAndKeepTheirChecks)
{
    SGPSGarminRetrieveRemoteData r;
    r.m_vWaypointNames = Names(L"W", 15);
    // Setting the scroll value just moves the bar; the click after it makes the dialog read the
    // value and fill the rows again. 15 names less 10 rows make 5 the last position.
    m_Host.Script({H::Call([&](GHeadlessControlStore&) { EXPECT_FALSE(C(IDC_GPS_REMOTE_SCROLL).m_bHidden); }),
                   H::Click(Row(6)),
                   H::Call([&](GHeadlessControlStore&) { C(IDC_GPS_REMOTE_SCROLL).SetScrollValue(5); }),
                   H::Click(Name(IDC_GPS_REMOTE_SCROLL)),
                   H::Call(
                       [&](GHeadlessControlStore&)
                       {
                           for (int row = 0; row < 10; ++row)
                           {
                               // Row 0 must show W5 and row 9 W14.
                               EXPECT_EQ(C(Row(row)).m_sText, L"W" + std::to_wstring(row + 5)) << row;
                               EXPECT_FALSE(C(Row(row)).m_bHidden) << row;
                               // Waypoint 6 is now in row 1.
                               EXPECT_EQ(C(Row(row)).State() == GControlPeer::kStateOn, row == 1) << row;
                           }
                       }),
                   H::Click(Row(9)), H::OK()});
    ASSERT_TRUE(GDialogs::OSGPSGarminRetrieveRemoteDataDialog(&r));
    // The indices are those of the names and not of the rows: 6 was checked before scrolling, and
    // row 9 at scroll value 5 is 9 + 5 = 14.
    EXPECT_EQ(r.m_vChosen, (std::vector<uint64_t>{6, 14}));

    // A few waypoints: no scroll bar and the rows past them hidden.
    SGPSGarminRetrieveRemoteData few;
    few.m_vWaypointNames = Names(L"W", 3);
    m_Host.Script({H::Call(
                       [&](GHeadlessControlStore&)
                       {
                           // Three names fit into the ten rows, so there is nothing to scroll.
                           EXPECT_TRUE(C(IDC_GPS_REMOTE_SCROLL).m_bHidden);
                           EXPECT_FALSE(C(Row(2)).m_bHidden);
                           // Names 0 to 2 fill rows 0 to 2, and row 3 is the first without one: it
                           // is hidden and also disabled.
                           EXPECT_TRUE(C(Row(3)).m_bHidden);
                           EXPECT_FALSE(C(Row(3)).m_bEnabled);
                       }),
                   H::Cancel()});
    EXPECT_FALSE(GDialogs::OSGPSGarminRetrieveRemoteDataDialog(&few));
    // Nothing was checked, and Cancel adds nothing.
    EXPECT_TRUE(few.m_vChosen.empty());
}

// Waypoints can be chosen in any number, but routes and tracks one at a time. A choice belongs to
// the kind it was made in and does not outlive a change of kind.
TEST_F(GRemoteDataDialogsTest, ASecondRouteReplacesTheFirstAndSelectAllTakesEveryWaypoint)
{
    SGPSGarminRetrieveRemoteData routes;
    routes.m_vRouteNames = Names(L"R", 4);
    routes.m_nKind = G::kRoutes;
    m_Host.Script({H::Click(RadioRow(1)), H::Click(RadioRow(3)),
                   H::Call(
                       [&](GHeadlessControlStore&)
                       {
                           EXPECT_EQ(C(RadioRow(1)).State(), GControlPeer::kStateOff);
                           EXPECT_EQ(C(RadioRow(3)).State(), GControlPeer::kStateOn);
                           // Selecting all makes no sense where a single item may be chosen, so
                           // the button is off for routes.
                           EXPECT_FALSE(C(IDC_GPS_REMOTE_SELECT_ALL).m_bEnabled);
                       }),
                   H::OK()});
    ASSERT_TRUE(GDialogs::OSGPSGarminRetrieveRemoteDataDialog(&routes));
    // The first click, on route 1, has left nothing behind.
    EXPECT_EQ(routes.m_vChosen, std::vector<uint64_t>{3});

    SGPSGarminRetrieveRemoteData waypoints;
    // Twelve names are two more than the rows, so selecting all must also take waypoints 10 and
    // 11, which are not on the screen.
    waypoints.m_vWaypointNames = Names(L"W", 12);
    std::vector<uint64_t> vAll;
    for (uint64_t n = 0; n < 12; ++n)
        vAll.push_back(n);
    m_Host.Script({H::Click(Name(IDC_GPS_REMOTE_SELECT_ALL)), H::OK()});
    ASSERT_TRUE(GDialogs::OSGPSGarminRetrieveRemoteDataDialog(&waypoints));
    EXPECT_EQ(waypoints.m_vChosen, vAll);

    // Clearing again disables OK; switching the kind drops what was chosen.
    SGPSGarminRetrieveRemoteData both;
    both.m_vWaypointNames = Names(L"W", 12);
    both.m_vTrackNames = Names(L"T", 2);
    both.m_nKind = G::kWaypoints;
    // All are selected a second time so that there is something to lose when the kind changes to
    // tracks. OK must be disabled both after the clearing and after the change, until a track is
    // clicked.
    m_Host.Script({H::Click(Name(IDC_GPS_REMOTE_SELECT_ALL)), H::Click(Name(IDC_GPS_REMOTE_CLEAR_SELECTION)),
                   H::Call([&](GHeadlessControlStore&) { EXPECT_FALSE(C(IDOK).m_bEnabled); }),
                   H::Click(Name(IDC_GPS_REMOTE_SELECT_ALL)), H::Click(Name(IDC_GPS_REMOTE_TRACKS)),
                   H::Call([&](GHeadlessControlStore&) { EXPECT_FALSE(C(IDOK).m_bEnabled); }),
                   H::Click(RadioRow(0)), H::OK()});
    ASSERT_TRUE(GDialogs::OSGPSGarminRetrieveRemoteDataDialog(&both));
    EXPECT_EQ(both.m_nKind, G::kTracks);
    // Index 0 is now a track. Had the waypoints been kept, the list would hold twelve entries.
    EXPECT_EQ(both.m_vChosen, std::vector<uint64_t>{0});
}
} // namespace
