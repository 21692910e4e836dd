/*
 * Checks what the Linux main window asks of the document-window controller when the application
 * sends it messages, places it or resizes it. A recording controller is installed in place of the
 * real one and keeps each request as text; a test acts on the window, then takes the list and
 * compares it. Taking the list also empties it, so each comparison covers what happened since the
 * last one. The later tests follow the page area into the page bounds, and the data browser and
 * replay windows through their controllers.
 */
#include "App/GApplicationBrain.h"
#include "App/GDataBrowser.h"
#include "App/GDynamicMenus.h"
#include "App/GMainWindow.h"
#include "App/Services/GPreferences.h"
#include "Collection/GReplayWindow.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Objects/GDocument.h"
#include "Objects/GMsg.h"
#include "Pages/GDrawing.h"
#include "Pages/GPage.h"
#include "Platform/Data/MCDataBrowserSource.h"
#include "Shell/MCFloatingWindowController.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/RecordingWindowController.h"
#include "Support/StTraceCapture.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
using Calls = std::vector<std::string>;

// The application started over a recording document-window controller.
class GMainWindowLinuxTest : public TallyscopeTest
{
protected:
    // The controller has to be installed before RestartBrain, so that the new brain and its main
    // window start over the recording one. The calls made during that start are thrown away, which
    // lets each test begin with an empty list.
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        m_pController = std::make_shared<RecordingWindowController>();
        TallyscopeAppController::appController().setMainWindowController(m_pController);
        RestartBrain();
        m_pController->TakeCalls();
    }
    // The recording controller stays installed while the base class tears down, so whatever the
    // application asks of its window on the way out still finds a controller. It is removed last,
    // which keeps it from reaching the next test.
    void TearDown() override
    {
        TallyscopeTest::TearDown();
        TallyscopeAppController::appController().setMainWindowController(nullptr);
    }
    // Looked up through the brain on each call rather than stored, because RestartBrain replaces
    // the window that the base SetUp made.
    GMainWindow& MainWindow() const { return *Brain()->m_pMainWindow; }

    std::shared_ptr<RecordingWindowController> m_pController;
};

// One message to the main window and the controller calls it must cause, in order. An empty list
// means that the message must leave the controller alone.
struct SToolbarRow
{
    const char* m_pCase;
    GMsg::EMessage m_eMessage; // update (192) or refresh (193)
    // Empty sends a null data pointer, which the window must treat like kToolbarAll.
    std::optional<EToolbar> m_eToolbar;
    bool m_bLargeText;
    bool m_bLargeToolbars;
    Calls m_vExpected;
};

// GoogleTest finds this by argument lookup and prints the case name for a failing row instead of
// the raw bytes of the struct.
void PrintTo(const SToolbarRow& row, std::ostream* pOut)
{
    *pOut << row.m_pCase;
}

class GMainWindowToolbarTest : public GMainWindowLinuxTest, public ::testing::WithParamInterface<SToolbarRow>
{
};

TEST_P(GMainWindowToolbarTest, MessageAsksTheControllerForTheBarsItNames)
{
    const SToolbarRow& row = GetParam();
    Prefs()->m_bLargeText = row.m_bLargeText;
    Prefs()->m_bLargeToolbars = row.m_bLargeToolbars;
    // The row is const, so the message gets the address of a local copy. That copy lives until
    // Message returns.
    std::optional<EToolbar> eToolbar = row.m_eToolbar;
    EXPECT_EQ(MainWindow().Message(row.m_eMessage, eToolbar ? &*eToolbar : nullptr), 0);
    EXPECT_EQ(m_pController->TakeCalls(), row.m_vExpected);
}

// The digit after a call is the size flag it carries, 1 for large. The live-readouts bar is large
// if either preference is set, while the toolbar icons follow m_bLargeToolbars alone. An update
// can name a single bar, but a refresh acts just for all bars: naming one gives no call, even with
// both preferences on.
INSTANTIATE_TEST_SUITE_P(
    Toolbars, GMainWindowToolbarTest,
    ::testing::Values(
        SToolbarRow{"UpdateLiveReadoutsOnly",
                    GMsg::kUpdateDisplays,
                    kToolbarLiveReadouts,
                    false,
                    false,
                    {"updateLiveReadoutToolbar:0"}},
        SToolbarRow{"UpdateAll",
                    GMsg::kUpdateDisplays,
                    kToolbarAll,
                    false,
                    false,
                    {"updateToolbar", "updateLiveReadoutToolbar:0"}},
        SToolbarRow{"UpdateWithoutDataIsAll",
                    GMsg::kUpdateDisplays,
                    std::nullopt,
                    false,
                    true,
                    {"updateToolbar", "updateLiveReadoutToolbar:1"}},
        SToolbarRow{"UpdateMainToolbar", GMsg::kUpdateDisplays, EToolbar(0), true, true, {"updateToolbar"}},
        SToolbarRow{"UpdateLargeTextMakesTheBarLarge",
                    GMsg::kUpdateDisplays,
                    kToolbarLiveReadouts,
                    true,
                    false,
                    {"updateLiveReadoutToolbar:1"}},
        // Large text makes the live-readouts bar large and leaves the toolbar icons small.
        SToolbarRow{"RefreshLargeText",
                    GMsg::kRefreshToolbars,
                    kToolbarAll,
                    true,
                    false,
                    {"setLargeToolbar:0", "setLiveReadoutsBarSize:1"}},
        SToolbarRow{"RefreshLargeToolbars",
                    GMsg::kRefreshToolbars,
                    std::nullopt,
                    false,
                    true,
                    {"setLargeToolbar:1", "setLiveReadoutsBarSize:1"}},
        SToolbarRow{"RefreshSmall",
                    GMsg::kRefreshToolbars,
                    kToolbarAll,
                    false,
                    false,
                    {"setLargeToolbar:0", "setLiveReadoutsBarSize:0"}},
        SToolbarRow{
            "RefreshLiveReadoutsDoesNothing", GMsg::kRefreshToolbars, kToolbarLiveReadouts, true, true, {}},
        SToolbarRow{"RefreshMainDoesNothing", GMsg::kRefreshToolbars, EToolbar(0), true, true, {}}),
    [](const auto& info) { return std::string(info.param.m_pCase); });

TEST_F(GMainWindowLinuxTest, RequestsReachTheController)
{
    MainWindow().Message(GMsg::kShowToolbars, nullptr);
    MainWindow().Message(GMsg::kHideToolbars, nullptr);
    MainWindow().Message(GMsg::kRefresh, nullptr);
    MainWindow().Message(GMsg::kRedrawMainWindowNow, nullptr);
    MainWindow().OSCreateLiveReadoutsToolbar(12);
    MainWindow().OSDeleteLiveReadoutsToolbar(12);
    EXPECT_EQ(m_pController->TakeCalls(), (Calls{"showToolbar", "hideToolbar", "setViewsNeedDisplay",
                                                 "display", "createLiveReadoutToolbarButtonForSourceID:12",
                                                 "deleteLiveReadoutToolbarButtonForSourceID:12"}));

    // These four calls have no Linux implementation. Each must leave one trace, return a neutral
    // value where it returns one, and not reach the controller, so the count of 4 fails if one of
    // them stays silent.
    StTraceCapture traces;
    EXPECT_FALSE(MainWindow().OSToolbarIsVisible(kToolbarAll));
    EXPECT_EQ(MainWindow().OSGetToolbarHeight(), 0);
    MainWindow().OSUpdateScreenView();
    MainWindow().OSAdjustClientToPage();
    EXPECT_EQ(traces.Count(L"*** Method/Function Not Implemented"), 4u);
    EXPECT_TRUE(m_pController->TakeCalls().empty());
}

TEST_F(GMainWindowLinuxTest, PageHolderView_GivesThePageAreaOrZeroWithoutOne)
{
    // No page holder frame has been set yet, so both rectangles are empty and a new size has
    // nothing to adjust or redraw.
    EXPECT_EQ(GMainWindow::OSGetPageViewRect(), GRealRect());
    EXPECT_EQ(MainWindow().OSGetClientFrame(), GDeviceRect());
    GMainWindow::OSHandleNewSize();
    EXPECT_TRUE(m_pController->TakeCalls().empty());

    // The fractional edges tell the two results apart. The page area keeps fractions: the width is
    // 900.75 - 0.5 - 16 = 884.25 and the height 700 - 60 - 16 = 624. The client frame rounds
    // outwards, 0.5 down to 0 and 900.75 up to 901.
    m_pController->SetPageHolderFrame(GRealRect(0.5, 60.0, 900.75, 700.0));
    // The frame's corner and the client size (8 points in on every side).
    EXPECT_EQ(GMainWindow::OSGetPageViewRect(), GRealRect(0.5, 60.0, 0.5 + 884.25, 60.0 + 624.0));
    // The smallest rectangle of whole points holding the frame.
    EXPECT_EQ(MainWindow().OSGetClientFrame(), GDeviceRect(0, 60, 901, 700));
    GMainWindow::OSHandleNewSize();
    EXPECT_EQ(m_pController->TakeCalls(), (Calls{"adjustForNewPageBounds", "pageHolderNeedsDisplay"}));
}

// The page area of 720 x 576 points (the holder less 8 points on each side).
struct SRefitRow
{
    const char* m_pCase;
    bool m_bPlaced;    // the window placed, else the live-readouts bar updated
    // Copied into the recording controller, which then reports the change when the bar is updated.
    // It plays no part in the rows that place the window.
    bool m_bBarChange; // the bar reports another size
    bool m_bRefits;
    // The page holder's frame; 0 x 0 before the window is first laid out.
    GRealRect m_Holder = GRealRect(0, 0, 736, 592);
};

class GMainWindowRefitTest : public GMainWindowLinuxTest, public ::testing::WithParamInterface<SRefitRow>
{
};

TEST_P(GMainWindowRefitTest, ThePagesAreFittedToTheWindowAfterAPlacementOrABarOfAnotherSize)
{
    const SRefitRow& row = GetParam();
    GPage* pPage = Brain()->m_pDocument->GetCurrentPage();
    ASSERT_NE(pPage, nullptr);
    // A start size that a refit cannot reproduce: 720 points give 8 at 90 points per unit, but 576
    // points give 6 at 96, so no single resolution yields 8 x 6. Unchanged bounds therefore mean
    // that no refit took place.
    pPage->SetXBounds(GRealRect(0, 0, 8, 6));
    m_pController->SetPageHolderFrame(row.m_Holder);
    m_pController->m_bLiveReadoutsBarChanges = row.m_bBarChange;
    if (row.m_bPlaced)
    {
        // This placement is 800 x 600, yet the expected page is 720 x 576 points: the fit goes by
        // the page holder's frame, not by the rectangle passed in here.
        const GDeviceRect place(10, 20, 810, 620);
        Brain()->OSSetMainWindowPosition(&place, false);
    }
    else
    {
        EToolbar eToolbar = kToolbarLiveReadouts;
        MainWindow().Message(GMsg::kUpdateDisplays, &eToolbar);
    }
    // Page bounds are in units of gMonitorDPI points, so this factor turns the page area's points
    // into page units.
    const double f = 1.0 / GDrawing::gMonitorDPI;
    EXPECT_EQ(pPage->GetXBounds(), row.m_bRefits ? GRealRect(0, 0, 720 * f, 576 * f) : GRealRect(0, 0, 8, 6));
    const Calls vCalls = m_pController->TakeCalls();
    // Placing the window or updating the bar can record other calls too, so just the adjustments
    // are counted. A second one for the same change would fail as well.
    EXPECT_EQ(std::count(vCalls.begin(), vCalls.end(), "adjustForNewPageBounds"), row.m_bRefits ? 1 : 0);
}

// The row with the empty holder guards the start of the application: a placement that comes before
// the first layout must keep the page's bounds instead of fitting them to a size of zero.
INSTANTIATE_TEST_SUITE_P(Cases, GMainWindowRefitTest,
                         ::testing::Values(SRefitRow{"Placed", true, false, true},
                                           SRefitRow{"PlacedBeforeTheHolderIsLaidOut", true, false, false,
                                                     GRealRect()},
                                           SRefitRow{"BarChanged", false, true, true},
                                           SRefitRow{"BarUnchanged", false, false, false}),
                         [](const auto& info) { return std::string(info.param.m_pCase); });

TEST_F(GMainWindowLinuxTest, CreatingTheWindowHandsOverTheToolbarListsAndShowsTheToolbar)
{
    auto pMenus = std::make_unique<GDynamicMenus>();
    ASSERT_TRUE(pMenus->LoadMenuFromXML());
    ASSERT_NE(pMenus->GetApplicationToolBarList(), nullptr);
    TallyscopeAppController::appController().setDynamicMenus(std::move(pMenus));
    MainWindow().OSCreateMainWindow();
    // The menus were moved into the shared application controller, so they are dropped here,
    // before the comparison, and do not stay behind for later tests.
    TallyscopeAppController::appController().setDynamicMenus(nullptr);
    EXPECT_EQ(m_pController->TakeCalls(),
              (Calls{"setToolbarList", "addOptionalToolbarItemsFromList", "showToolbar"}));
}

// A plain TEST, because the fixture would start an application. The first assertion makes sure
// that no earlier test left a brain behind.
TEST(GMainWindowWithoutApplication, UpdateToolbarDoesNothing)
{
    ASSERT_EQ(GetAppBrain(), nullptr);
    auto pController = std::make_shared<RecordingWindowController>();
    TallyscopeAppController::appController().setMainWindowController(pController);
    {
        // The inner scope destroys the window while the controller is still installed. Calls from
        // the constructor are discarded, but those from the destructor would still show up in the
        // final check.
        GMainWindow window;
        pController->TakeCalls();
        window.OSUpdateToolbar(kToolbarAll);
        window.OSRefreshToolbar(kToolbarAll);
    }
    TallyscopeAppController::appController().setMainWindowController(nullptr);
    EXPECT_TRUE(pController->TakeCalls().empty());
}

TEST_F(GMainWindowLinuxTest, FloatingWindowsRegisterWithTheirControllers)
{
    GDataBrowser* pBrowser = MainWindow().m_pDataBrowser;
    GReplayWindow* pReplay = MainWindow().m_pReplayWindow;
    EXPECT_EQ(m_pController->dataBrowserWinController()->coreWindow(), pBrowser);
    EXPECT_EQ(m_pController->replayWinController()->coreWindow(), pReplay);
    EXPECT_EQ(pBrowser->Controller(), m_pController->dataBrowserWinController());

    // They leave when the application ends; the controllers stay with the document window.
    delete TakeBrain();
    // The test's own reference to m_pController keeps both window controllers reachable after the
    // brain is deleted. Their links back must be null by then, or they would point at destroyed
    // windows.
    EXPECT_EQ(m_pController->dataBrowserWinController()->coreWindow(), nullptr);
    EXPECT_EQ(m_pController->replayWinController()->coreWindow(), nullptr);
}

TEST_F(GMainWindowLinuxTest, DataBrowserState_RestoresExpansionThenSelectionNotTheScroll)
{
    MCDataBrowserSource& outline = *m_pController->dataBrowserWinController()->outlineViewSource();
    GDataSet* pFirst = Brain()->m_pDataWorld->AddNewDataSet(L"Run 1");
    GColumn* pTime = pFirst->AddNewColumn(L"Time");
    GDataSet* pSecond = Brain()->m_pDataWorld->AddNewDataSet(L"Run 2");
    pSecond->AddNewColumn(L"Time");
    outline.updateContents();
    // Opening just the second data set leaves the first as the collapsed one, which is the ID the
    // saved state must list.
    outline.setExpandedItemIDs({pSecond->GetID()});
    SDataBrowserState saved;
    MainWindow().Message(GMsg::kGetDataBrowserState, &saved);
    EXPECT_EQ(saved.m_vCollapsedIDs, std::vector<uint64_t>{pFirst->GetID()});
    EXPECT_EQ(saved.m_ScrollPosition, SDevicePoint());

    // The column's data set opens first, so the column can be selected.
    SDataBrowserState restored;
    restored.m_vSelectedIDs = {pTime->GetID()};
    restored.m_vExpandedIDs = {pFirst->GetID()};
    restored.m_ScrollPosition = SDevicePoint{0, 40};
    // Restoring adds to what is already open: the second data set is not in m_vExpandedIDs but
    // stays expanded, so both appear afterwards. The offset of 40 is ignored and the scroll
    // position stays at its default.
    MainWindow().Message(GMsg::kRestoreDataBrowserState, &restored);
    EXPECT_EQ(outline.selectedItemIDs(), restored.m_vSelectedIDs);
    EXPECT_EQ(outline.expandedItemIDs(), (std::vector<uint64_t>{pFirst->GetID(), pSecond->GetID()}));
    EXPECT_EQ(outline.scrollPosition(), SDevicePoint());

    // Checked first, so that the empty list after the erase shows a real change.
    EXPECT_FALSE(outline.itemIDs().empty());
    MainWindow().m_pDataBrowser->OSEraseDataBrowserContents();
    EXPECT_TRUE(outline.itemIDs().empty());
}
} // namespace
