/*
 * Runs the replay window on a virtual clock with headless controls, and checks what it takes out
 * of a data set and when it puts it back. Starting a replay empties the columns; ticks 35 ms apart
 * then return the rows whose time has been passed, and a stop restores the rest at once. Tests
 * build a data set with MakeRun, begin with Start, move the clock and count the cells of the time
 * column. A test that moves time makes its clock before Start, and the fixture stops whatever
 * still runs before the base tear-down.
 */
#include "App/GMainWindow.h"
#include "Collection/GReplaySource.h"
#include "Collection/GReplayWindow.h"
#include "Data/DataTestSupport.h"
#include "FileFormat/GFileRef.h"
#include "Objects/GMessenger.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Support/StVirtualClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace
{
// The replay window as shown, without a screen.
class ShownReplayWindow : public GReplayWindow
{
public:
    using GReplayWindow::GReplayWindow;
    // Visibility is just the flag m_bShown: code that asks whether the window is visible gets an
    // answer that follows the last show or hide.
    bool OSIsWindowVisible() override { return m_bShown; }
    void OSShow() override { m_bShown = true; }
    void OSHide() override { m_bShown = false; }
    bool m_bShown = false;
};

// Puts a ShownReplayWindow in the main window's place for the replay window. m_pTime and m_pValues
// point at the columns of the latest MakeRun, so a test that builds several data sets sees the
// last one through them.
class GReplayTest : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        GMainWindow* pMain = Brain()->m_pMainWindow;
        // The main window's pointer dangles from here until the new window is stored, so nothing
        // that might reach the replay window belongs in between.
        delete pMain->m_pReplayWindow;
        m_pWindow = new ShownReplayWindow(pMain);
        pMain->m_pReplayWindow = m_pWindow;
    }
    void TearDown() override
    {
        // Some tests end in mid-replay, such as the speed change and repeat ones. The stop has to
        // come while the data set still exists to take its values back; the test's own virtual
        // clock is already gone by then.
        m_pWindow->StopReplay(true);
        DataTest::TearDown();
    }

    // A data set whose first column is the time base.
    GDataSet* MakeRun(const cppstring& sName, const cppstring& sUnits, const std::vector<double>& vTimes,
                      const std::vector<double>& vValues = {})
    {
        GDataSet* pSet = AddDataSet(sName);
        // Added before the values, because the replay takes its times from the first column.
        m_pTime = AddColumn(L"Time", pSet);
        m_pTime->SetUnits(sUnits);
        for (double fTime : vTimes)
            m_pTime->AddValueCell(fTime);
        m_pValues = AddColumn(L"Position", pSet);
        // The values may be fewer than the times, or absent; the columns are then of unequal
        // length on purpose.
        for (double fValue : vValues)
            m_pValues->AddValueCell(fValue);
        return pSet;
    }

    // Sets the fields directly and then presses the button. OnGoStop is a toggle, so calling this
    // during a replay would stop it instead of starting another. The speed bypasses the limits
    // that SetReplaySpeed applies.
    void Start(GDataSet* pSet, double fSpeed = 1.0, bool bRepeat = false)
    {
        m_pWindow->SetReplayDataSetID(pSet->GetID());
        m_pWindow->m_fSpeed = fSpeed;
        m_pWindow->m_bRepeat = bRepeat;
        m_pWindow->OnGoStop();
    }

    // Finds a control by its outlet name in the window's own store. The reference lets a test type
    // into the control before it calls the handler.
    GHeadlessControl& Control(const char* pOutlet) const
    {
        auto* pStore = dynamic_cast<GHeadlessControlStore*>(m_pWindow->OSControlHost());
        EXPECT_NE(pStore, nullptr);
        return *pStore->Control(pOutlet);
    }

    // Counts the cells now in the time column: 0 right after a start, then one more for each point
    // released. A stopped replay has its full count back as well, so a full count needs
    // IsReplaying beside it to tell how far things went.
    std::size_t Released() const { return m_pTime->GetNumCells(); }

    ShownReplayWindow* m_pWindow = nullptr;
    GColumn* m_pTime = nullptr;
    GColumn* m_pValues = nullptr;
};

// One replay from start to a single look: the times and their unit, the speed, the milliseconds to
// let pass, and how many points must be out by then.
struct SReleaseCase
{
    const char* m_pName;
    const wchar_t* m_pUnits;
    std::vector<double> m_vTimes;
    double m_fSpeed;
    int64_t m_nAfterMs;
    std::size_t m_nReleased;
};

class GReplayReleaseTest : public GReplayTest, public ::testing::WithParamInterface<SReleaseCase>
{
};
} // namespace

TEST_P(GReplayReleaseTest, PointsArriveWhenTheReplayTimePassesThem)
{
    StVirtualClock clock;
    const SReleaseCase& c = GetParam();
    Start(MakeRun(L"Run 1", c.m_pUnits, c.m_vTimes), c.m_fSpeed);
    ASSERT_TRUE(m_pWindow->IsReplaying());
    // The start itself releases nothing; even a point at the starting time needs the first tick.
    EXPECT_EQ(Released(), 0u);
    clock.AdvanceBy(c.m_nAfterMs);
    EXPECT_EQ(Released(), c.m_nReleased);
    // A replay ends by itself on the tick that releases its last point. TopSpeed has 4 of 6 points
    // out and still runs, while BelowTopSpeed has all 6 out and is over.
    EXPECT_EQ(m_pWindow->IsReplaying(), c.m_nReleased < c.m_vTimes.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GReplayReleaseTest,
    ::testing::Values(
        // A first time of 5 s starts the clock there: the next point follows 0.5 s later, not 5.5 s.
        SReleaseCase{"StartAtFiveFirstTick", L"s", {5, 5.5, 6, 7}, 1.0, 35, 1},
        SReleaseCase{"StartAtFiveHalfASecond", L"s", {5, 5.5, 6, 7}, 1.0, 525, 2},
        SReleaseCase{"StartAtFiveASecond", L"s", {5, 5.5, 6, 7}, 1.0, 1015, 3},
        // 0.5 s is near enough to 0: the clock starts at 0, and the first point still goes at once.
        SReleaseCase{"StartNearZeroFirstTick", L"s", {0.5, 1, 2}, 1.0, 35, 1},
        SReleaseCase{"StartNearZeroBeforeOne", L"s", {0.5, 1, 2}, 1.0, 980, 1},
        SReleaseCase{"StartNearZeroAfterOne", L"s", {0.5, 1, 2}, 1.0, 1015, 2},
        SReleaseCase{"Milliseconds", L"ms", {0, 500, 1000}, 1.0, 525, 2},
        SReleaseCase{"TwiceRealTime", L"s", {0, 1, 2, 3}, 2.0, 1015, 3},
        // A point exactly at the replay time waits for the next tick.
        SReleaseCase{"EqualTimeWaits", L"s", {0, 0.07, 1}, 1.0, 70, 1},
        // The top speed replays at one second of data per millisecond, slower than the one below it.
        SReleaseCase{"TopSpeed", L"s", {0, 10, 20, 30, 40, 50}, 46150, 35, 4},
        SReleaseCase{"BelowTopSpeed", L"s", {0, 10, 20, 30, 40, 50}, 40049, 35, 6}),
    [](const auto& info) { return std::string(info.param.m_pName); });

TEST_F(GReplayTest, TheClockStampMayWrapDuringAReplay)
{
    // Starts 100 ms short of the largest 32-bit value, so the stamp wraps between the second tick
    // at 70 ms and the third at 105 ms. Elapsed time has to come from a difference that survives
    // the wrap.
    StVirtualClock clock(0xFFFFFFFFu - 100);
    Start(MakeRun(L"Run 1", L"s", {0, 1, 2}));
    clock.AdvanceBy(1015);
    EXPECT_EQ(Released(), 2u);
    // 2065 ms in all, which is 59 ticks: the replay time of 2.065 s passes the last point and ends
    // the replay.
    clock.AdvanceBy(1050);
    EXPECT_FALSE(m_pWindow->IsReplaying());
    EXPECT_EQ(m_pTime->GetValidCellVector(), (std::vector<double>{0, 1, 2}));
}

TEST_F(GReplayTest, APauseIsNotReplayTime)
{
    StVirtualClock clock;
    Start(MakeRun(L"Run 1", L"s", {0, 1, 2, 3, 4}));
    clock.AdvanceBy(1015);
    ASSERT_EQ(Released(), 2u);
    m_pWindow->OnPauseResume();
    EXPECT_TRUE(m_pWindow->m_bPaused);
    EXPECT_EQ(Control("mReplayPauseResume").Title(), Text(L"IDSX_REPLAY_RESUME"));
    EXPECT_FALSE(Control("mReplaySpeedEdit").IsEnabled());
    EXPECT_FALSE(Control("mReplaySlider").IsEnabled());
    // Counted as replay time, these 10 s would release all five points.
    clock.AdvanceBy(10000);
    EXPECT_EQ(Released(), 2u);

    m_pWindow->OnPauseResume();
    EXPECT_EQ(Control("mReplayPauseResume").Title(), Text(L"IDSX_REPLAY_PAUSE"));
    EXPECT_TRUE(Control("mReplaySlider").IsEnabled());
    clock.AdvanceBy(1000);
    // About 1.015 s before the pause and nearly 1 s after it come to just over 2 s, so the point
    // at 2 is out and the one at 3 is not.
    EXPECT_EQ(Released(), 3u);
}

TEST_F(GReplayTest, ASpeedChangeGoesOnFromTheReplayTimeReached)
{
    StVirtualClock clock;
    Start(MakeRun(L"Run 1", L"s", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    clock.AdvanceBy(2100);
    ASSERT_EQ(Released(), 3u);
    // Setting the text does not run the handler, so the test calls it next, as an edit would.
    Control("mReplaySpeedEdit").m_sText = L"4";
    m_pWindow->OnSpeedEdit();
    EXPECT_DOUBLE_EQ(m_pWindow->m_fSpeed, 4.0);
    // 2.1 s reached, then 0.49 s at four times: 4.06 s, where a jump would have gone to the end.
    clock.AdvanceBy(500);
    // Applied to the whole 2.59 s, the new speed would give 10.36 s, beyond the last point at 10.
    EXPECT_EQ(Released(), 5u);
    EXPECT_TRUE(m_pWindow->IsReplaying());
}

TEST_F(GReplayTest, SavingDuringAReplayWritesEveryValue)
{
    StVirtualClock clock;
    Start(MakeRun(L"Run 1", L"s", {0, 1, 2, 3}, {10, 11, 12, 13}));
    // One tick releases the first row, which leaves three values of each column still held back
    // when the save is announced.
    clock.AdvanceBy(35);
    ASSERT_EQ(Released(), 1u);
    GFileRef target(TempPath(L"saved.vavu"));
    // The replay has to react before this call returns, since a save that went on with half-empty
    // columns would lose the values held back. The checks follow with no clock movement in
    // between.
    GMessenger::AppMessage(GMsg::kDocumentAboutToBeSaved, &target);
    EXPECT_EQ(m_pTime->GetValidCellVector(), (std::vector<double>{0, 1, 2, 3}));
    EXPECT_EQ(m_pValues->GetValidCellVector(), (std::vector<double>{10, 11, 12, 13}));
    EXPECT_FALSE(m_pWindow->IsReplaying());
}

TEST_F(GReplayTest, AShortColumnStopsWhileTheOthersGoOn)
{
    StVirtualClock clock;
    Start(MakeRun(L"Run 1", L"s", {0, 1, 2, 3}, {10, 11}));
    clock.AdvanceBy(2100);
    EXPECT_EQ(Released(), 3u);
    // At 2.1 s the time column has three cells, but the values had just two to give; the missing
    // one is not filled in.
    EXPECT_EQ(m_pValues->GetValidCellVector(), (std::vector<double>{10, 11}));
    clock.AdvanceBy(1000);
    EXPECT_FALSE(m_pWindow->IsReplaying());
    EXPECT_EQ(m_pTime->GetNumCells(), 4u);
    EXPECT_EQ(m_pValues->GetValidCellVector(), (std::vector<double>{10, 11}));
}

TEST_F(GReplayTest, StoppingPutsEveryValueBackAndInvalidCellsComeBackAsTheyWere)
{
    StVirtualClock clock;
    GDataSet* pSet = MakeRun(L"Run 1", L"s", {0, 1, 2}, {10, kNaN, 12});
    Start(pSet);
    clock.AdvanceBy(1015);
    // The invalid cell is released in its turn and counts as a cell, so the rows stay aligned.
    EXPECT_EQ(m_pValues->GetNumCells(), 2u);
    EXPECT_FALSE(m_pValues->IsCellValidValue(1));
    m_pWindow->OnGoStop();
    EXPECT_FALSE(m_pWindow->IsReplaying());
    EXPECT_EQ(m_pTime->GetValidCellVector(), (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(m_pValues->GetNumCells(), 3u);
    EXPECT_FALSE(m_pValues->IsCellValidValue(1));
    EXPECT_EQ(Control("mReplayGoStop").Title(), Text(L"IDSX_START"));
    clock.AdvanceBy(1000);
    // No late tick may add to the restored column: a replay that went on would push the count past
    // 3.
    EXPECT_EQ(m_pTime->GetNumCells(), 3u);
}

TEST_F(GReplayTest, RepeatPutsTheValuesBackThenStartsAgainFromTheFirstPoint)
{
    StVirtualClock clock;
    Start(MakeRun(L"Run 1", L"s", {0, 0.1}), 1.0, true);
    // By its ID: the new source may take the freed one's address.
    const uint64_t nFirstID = m_pWindow->m_pReplaySource->GetID();
    // The end comes on the tick at 105 ms; the restart follows through the queue.
    GMessenger::g_bDeliverMessages = false;
    clock.AdvanceBy(105);
    EXPECT_FALSE(m_pWindow->IsReplaying());
    EXPECT_EQ(m_pTime->GetValidCellVector(), (std::vector<double>{0, 0.1}));
    // The button keeps its Stop title because a restart is pending, although no replay is running.
    EXPECT_EQ(Control("mReplayGoStop").Title(), Text(L"IDSX_STOP"));
    GMessenger::g_bDeliverMessages = true;
    // Lets the queued restart through. It makes a new source and empties the columns again, hence
    // 0 cells where the full 2 stood a moment ago.
    clock.RunDue();
    ASSERT_TRUE(m_pWindow->IsReplaying());
    EXPECT_NE(m_pWindow->m_pReplaySource->GetID(), nFirstID);
    EXPECT_EQ(Released(), 0u);
    clock.AdvanceBy(35);
    EXPECT_EQ(Released(), 1u);
}

TEST_F(GReplayTest, StopBetweenTheEndAndItsQueuedRestartCancelsTheRestart)
{
    StVirtualClock clock;
    Start(MakeRun(L"Run 1", L"s", {0, 0.1}), 1.0, true);
    GMessenger::g_bDeliverMessages = false;
    clock.AdvanceBy(105);
    ASSERT_TRUE(GMessenger::IsMessageInPostedQueue(GMsg::kReplayStarted));
    // The button still reads Stop, and pressing it stops.
    m_pWindow->OnGoStop();
    // Stopping has to take the message out of the queue; otherwise the restart would run as soon
    // as delivery is on again.
    EXPECT_FALSE(GMessenger::IsMessageInPostedQueue(GMsg::kReplayStarted));
    EXPECT_FALSE(m_pWindow->IsReplaying());
    GMessenger::g_bDeliverMessages = true;
    // With repeat on, a restart that had survived would still be replaying after this second.
    clock.AdvanceBy(1000);
    EXPECT_FALSE(m_pWindow->IsReplaying());
    EXPECT_EQ(Released(), 2u);
    EXPECT_EQ(Control("mReplayGoStop").Title(), Text(L"IDSX_START"));
    EXPECT_TRUE(Control("mReplayDataset").IsEnabled());
}

TEST_F(GReplayTest, ADataSetWithoutNumbersToReplayIsRefusedWithItsName)
{
    std::vector<cppstring> vAlerts;
    // Collects the alerts and answers 0 to each. The handler refers to the local vector, so it is
    // removed below before the vector goes.
    GAlertResponder::SetAlertHandler(
        [&vAlerts](const SAlertRequest& request)
        {
            vAlerts.push_back(request.m_sMessage + L" " + request.m_sInformation);
            return 0;
        });
    GDataSet* pEmpty = MakeRun(L"Empty", L"s", {});
    GDataSet* pText = MakeRun(L"Words", L"s", {});
    // m_pTime now belongs to the data set made last, Words, which therefore has a cell but no
    // number.
    m_pTime->AddTextCell(L"north");
    for (GDataSet* pSet : {pEmpty, pText})
    {
        Start(pSet);
        EXPECT_FALSE(m_pWindow->IsReplaying());
    }
    GAlertResponder::SetAlertHandler(nullptr);
    ASSERT_EQ(vAlerts.size(), 2u);
    EXPECT_NE(vAlerts[0].find(L"Empty"), cppstring::npos);
    EXPECT_NE(vAlerts[1].find(L"Words"), cppstring::npos);
    EXPECT_NE(vAlerts[0], vAlerts[1]);
}

TEST_F(GReplayTest, ThePopUpOffersReplayableDataSetsAndFollowsTheirChanges)
{
    GDataSet* pFirst = MakeRun(L"Run 1", L"s", {0, 1});
    // Each of these three has one flag that keeps it out of the list: five data sets are made and
    // two are offered.
    MakeRun(L"Spectrum", L"s", {0})->m_bFFT = true;
    MakeRun(L"Bins", L"s", {0})->m_bHistogram = true;
    MakeRun(L"Hidden", L"s", {0})->m_bShownInDataBrowser = false;
    GDataSet* pSecond = MakeRun(L"Run 2", L"s", {0, 1});
    m_pWindow->ShowWindow();
    // The same control is read through this reference while the list changes, up to the empty list
    // at the end.
    GHeadlessControl& popUp = Control("mReplayDataset");
    ASSERT_EQ(popUp.NumberOfItems(), 2);
    EXPECT_EQ(popUp.m_vItems[0].m_sTitle, L"Run 1");
    EXPECT_EQ(popUp.m_vItems[1].m_sTitle, L"Run 2");
    EXPECT_EQ(popUp.TitleOfSelectedItem(), L"Run 1");
    // Nothing was chosen beforehand, so showing the window settles on the first data set offered.
    EXPECT_EQ(m_pWindow->m_nReplayDataSetID, pFirst->GetID());

    popUp.SelectItemWithTitle(L"Run 2");
    m_pWindow->OnSelectDataSet();
    EXPECT_EQ(m_pWindow->m_nReplayDataSetID, pSecond->GetID());
    // The chosen data set goes: the first one left becomes the choice.
    GStdObject::DeleteObject(m_pWorld, pSecond->GetID());
    EXPECT_EQ(popUp.NumberOfItems(), 1);
    EXPECT_EQ(m_pWindow->m_nReplayDataSetID, pFirst->GetID());
    EXPECT_EQ(popUp.TitleOfSelectedItem(), L"Run 1");

    m_pWindow->OnHideDataSet();
    EXPECT_FALSE(pFirst->IsVisible());
    GStdObject::DeleteObject(m_pWorld, pFirst->GetID());
    // With no data set left, the ID falls back to 0 and the pop-up has no selected item, index -1.
    EXPECT_EQ(m_pWindow->m_nReplayDataSetID, 0u);
    EXPECT_EQ(popUp.IndexOfSelectedItem(), -1);
}

TEST_F(GReplayTest, TheSpeedFieldAndSliderKeepToTheTable)
{
    struct SCase
    {
        const wchar_t* m_pTyped;
        double m_fSpeed;
        int32_t m_nPosition;
    };
    // Speeds are held between 0.001 and 46150, slider positions 0 and 180. A value such as 2.5 is
    // kept exactly while the slider stands at 107. The last case leaves the speed at 1, which the
    // check after the loop relies on.
    for (const SCase& c : {SCase{L"0.0001", 0.001, 0}, SCase{L"50000", 46150, 180}, SCase{L"2.5", 2.5, 107},
                           SCase{L"1", 1.0, 90}})
    {
        Control("mReplaySpeedEdit").m_sText = c.m_pTyped;
        m_pWindow->OnSpeedEdit();
        EXPECT_DOUBLE_EQ(m_pWindow->m_fSpeed, c.m_fSpeed) << c.m_pTyped;
        EXPECT_EQ(Control("mReplaySlider").IntValue(), c.m_nPosition) << c.m_pTyped;
        // Left as typed.
        EXPECT_EQ(Control("mReplaySpeedEdit").m_sText, c.m_pTyped);
    }
    // Not a number: the speed stays and the field shows it again.
    Control("mReplaySpeedEdit").m_sText = L"fast";
    m_pWindow->OnSpeedEdit();
    EXPECT_DOUBLE_EQ(m_pWindow->m_fSpeed, 1.0);
    EXPECT_EQ(Control("mReplaySpeedEdit").m_sText, L"1.000");
    EXPECT_EQ(Control("mReplaySlider").IntValue(), 90);

    // The other direction: a slider position sets the speed and rewrites the field with five
    // decimals, where a rejected entry is shown with three. Position 0 comes last and leaves 0.001
    // for the checks below.
    for (const auto& [nPosition, fSpeed, pText] :
         {std::tuple{90, 1.0, L"1.00000"}, std::tuple{180, 46150.0, L"46150.00000"},
          std::tuple{0, 0.001, L"0.00100"}})
    {
        Control("mReplaySlider").SetIntValue(nPosition);
        m_pWindow->OnSpeedSlider();
        EXPECT_DOUBLE_EQ(m_pWindow->m_fSpeed, fSpeed);
        EXPECT_EQ(Control("mReplaySpeedEdit").m_sText, pText);
    }
    // As a damaged document may give it.
    m_pWindow->SetReplaySpeed(0.0);
    EXPECT_DOUBLE_EQ(m_pWindow->m_fSpeed, 0.001);
    // NaN compares false with both limits, so a plain range check could let it through.
    m_pWindow->SetReplaySpeed(std::nan(""));
    EXPECT_DOUBLE_EQ(m_pWindow->m_fSpeed, 0.001);
    // The rate is in seconds of data per millisecond. 40049 gives 40.049, or about 1402 s in a 35
    // ms tick; the top speed gives 1, or 35 s.
    EXPECT_DOUBLE_EQ(GReplayWindow::RateFromSpeed(40049), 40.049);
    EXPECT_DOUBLE_EQ(GReplayWindow::RateFromSpeed(46150), 1.0);
}

TEST_F(GReplayTest, TheReplayCommandReplaysTheLatestDataSet)
{
    StVirtualClock clock;
    MakeRun(L"Run 1", L"s", {0, 1});
    GDataSet* pLatest = MakeRun(L"Latest", L"s", {0, 1, 2});
    // The flag picks the data set for the command; Run 1 stays without it.
    pLatest->m_bLatest = true;
    Brain()->Message(GMsg::kReplayLatest, nullptr);
    ASSERT_TRUE(m_pWindow->IsReplaying());
    EXPECT_EQ(m_pWindow->m_pReplaySource->m_nDataSetID, pLatest->GetID());
    // Again: it stops.
    Brain()->Message(GMsg::kReplayLatest, nullptr);
    EXPECT_FALSE(m_pWindow->IsReplaying());
    // m_pTime is the time column of Latest, and its three cells are back after the stop.
    EXPECT_EQ(m_pTime->GetNumCells(), 3u);
}
