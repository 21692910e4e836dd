/*
 * Checks how the Linux application brain places, titles and reports the main window, how
 * data-object markup passes through the clipboard, and how an emergency exit ends the process.
 * Placement is checked twice: a table of saved rectangles is set and read back without a window
 * from the test, then a real GTK window under X is moved and polled until its frame matches.
 * Screen list and clipboard are shared by the whole process, so the helpers that change them also
 * clear them.
 */
#include "App/GApplicationBrain.h"
#include "App/GMainWindow.h"
#include "Base/GUtils.h"
#include "Data/GDataWorld.h"
#include "Objects/GDocument.h"
#include "Pages/Types/GDeviceRect.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/Graphics/GXScreen.h"
#include "Platform/Pasteboard/GPasteboard.h"
#include "Platform/UI/GGtkWindow.h"
#include "Shell/MCWindowController.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

namespace
{
// The main screen, with a panel along the top, and a smaller screen to its right.
const SXScreen kMain{GDeviceRect(0, 0, 1280, 1024), GDeviceRect(0, 24, 1280, 1024)};
const SXScreen kRight{GDeviceRect(1280, 0, 2304, 768), GDeviceRect(1280, 0, 2304, 768)};

// Replaces the process-wide screen list for one scope. The destructor drops the replacement even
// when a failed ASSERT leaves the test early, so the made-up screens don't carry over into the
// next test.
class StScreens
{
public:
    explicit StScreens(std::vector<SXScreen> vScreens) { GXScreen::SetScreens(std::move(vScreens)); }
    ~StScreens() { GXScreen::SetScreens(std::nullopt); }
};

struct SPlacementRow
{
    const char* m_pCase;
    std::vector<SXScreen> m_vScreens;
    GDeviceRect m_Saved;
    // An empty rectangle here means that the window stays put; the test body then expects its
    // starting position.
    GDeviceRect m_Expected;
};

void PrintTo(const SPlacementRow& row, std::ostream* pOut)
{
    *pOut << row.m_pCase;
}

class GMainWindowPlacementTest : public TallyscopeTest, public ::testing::WithParamInterface<SPlacementRow>
{
};

TEST_P(GMainWindowPlacementTest, LandsOnTheScreenOfItsCornerFittedToIt)
{
    const SPlacementRow& row = GetParam();
    StScreens screens(row.m_vScreens);
    const GDeviceRect before(10, 40, 610, 440);
    Brain()->OSSetMainWindowPosition(&before, false);
    Brain()->OSSetMainWindowPosition(&row.m_Saved, false);

    GDeviceRect placed;
    bool bZoomed = true;
    ASSERT_TRUE(Brain()->OSGetMainWindowPosition(&placed, &bZoomed));
    EXPECT_EQ(placed, row.m_Expected.IsEmpty() ? before : row.m_Expected);
    EXPECT_FALSE(bZoomed);
}

// The expected numbers follow one pattern. A rectangle inside the usable part of its screen is
// kept. Otherwise a side longer than the usable part becomes 80% of it, a side that fits keeps its
// length, and the result is centred. For TooLargeBothWays, 2000 by 2000 becomes 1024 by 800 on the
// usable 1280 by 1000, with left (1280 - 1024) / 2 = 128 and top 24 + (1000 - 800) / 2 = 124.
INSTANTIATE_TEST_SUITE_P(
    Screens, GMainWindowPlacementTest,
    ::testing::Values(
        SPlacementRow{"FitsTheMainScreen",
                      {kMain, kRight},
                      GDeviceRect(100, 100, 900, 700),
                      GDeviceRect(100, 100, 900, 700)},
        SPlacementRow{"FitsTheSecondScreen",
                      {kMain, kRight},
                      GDeviceRect(1400, 100, 2000, 600),
                      GDeviceRect(1400, 100, 2000, 600)},
        // 1100 wide on a 1024-wide screen: 819 wide, centred on that screen.
        SPlacementRow{"TooWideForTheSecondScreen",
                      {kMain, kRight},
                      GDeviceRect(1300, 50, 2400, 700),
                      GDeviceRect(1382, 59, 2201, 709)},
        // The screen it was saved on is gone: the main screen, its size kept, centred.
        SPlacementRow{
            "OnADetachedScreen", {kMain}, GDeviceRect(1400, 100, 2000, 600), GDeviceRect(340, 274, 940, 774)},
        // Taller than the usable 1000: 800 high, centred.
        SPlacementRow{"TooTallForTheOneScreen",
                      {kMain},
                      GDeviceRect(100, 0, 900, 1024),
                      GDeviceRect(240, 124, 1040, 924)},
        SPlacementRow{
            "TooLargeBothWays", {kMain}, GDeviceRect(0, 0, 2000, 2000), GDeviceRect(128, 124, 1152, 924)},
        // A corner in the panel is off the usable part: centred with its size.
        SPlacementRow{"OverThePanel", {kMain}, GDeviceRect(0, 0, 400, 300), GDeviceRect(440, 374, 840, 674)},
        SPlacementRow{"EmptyLeavesTheWindow", {kMain}, GDeviceRect(300, 300, 300, 700), GDeviceRect()},
        SPlacementRow{
            "EmptyWidthlessLeavesTheWindow", {kMain}, GDeviceRect(300, 300, 900, 300), GDeviceRect()}),
    [](const auto& info) { return std::string(info.param.m_pCase); });

// The document window as the shell would hand it over: a real window under the X server.
class GMainWindowRealTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        auto pWindow = std::make_shared<GGtkWindow>(GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL)));
        // A plain pointer, used long after the local shared pointer is gone. It relies on the
        // controller set below to keep the window alive, so it is good only until TearDown clears
        // that controller.
        m_pWindow = pWindow.get();
        TallyscopeAppController::appController().setMainWindowController(
            std::make_shared<MCWindowController>(pWindow));
        // The window controller is in place before the brain restarts, and m_Controller is written
        // afterwards, to the brain that Brain() returns from then on.
        RestartBrain();
        Brain()->m_Controller = &TallyscopeAppController::appController();
        m_pWindow->Present();
    }
    void TearDown() override
    {
        TallyscopeTest::TearDown();
        // SetUp skips before making a window when there is no display, and googletest still runs
        // TearDown, so the pointer can be null. Closing comes first because clearing the
        // controller can free the window.
        if (m_pWindow != nullptr)
            m_pWindow->Close();
        TallyscopeAppController::appController().setMainWindowController(nullptr);
    }
    // Polls while the GTK loop runs, because under X a move or resize takes effect only after
    // events have gone back and forth; one read right after the call could see the old frame.
    bool WaitForFrame(const GDeviceRect& expected)
    {
        return GtkTest::RunLoopUntil(
            [&]
            {
                GDeviceRect placed;
                bool bZoomed = false;
                return Brain()->OSGetMainWindowPosition(&placed, &bZoomed) && placed == expected;
            });
    }
    cppstring ShownTitle() const { return m_pWindow->Title(); }

    GGtkWindow* m_pWindow = nullptr;
};

TEST_F(GMainWindowRealTest, PlacesTheRealWindowAndReadsItBack)
{
    EXPECT_TRUE(Brain()->OSIsMainWindowVisible());
    StScreens screens({kMain, kRight});
    const GDeviceRect onTheRight(1400, 100, 2000, 600);
    Brain()->OSSetMainWindowPosition(&onTheRight, false);
    EXPECT_TRUE(WaitForFrame(onTheRight));

    const GDeviceRect tooWide(1300, 50, 2400, 700);
    Brain()->OSSetMainWindowPosition(&tooWide, false);
    EXPECT_TRUE(WaitForFrame(GDeviceRect(1382, 59, 2201, 709)));
}

TEST_F(GMainWindowRealTest, TitleFollowsTheFileAndTheEditedMark)
{
    GDocument* pDocument = Brain()->m_pDocument;
    ASSERT_NE(pDocument, nullptr);
    // A new document has no file.
    pDocument->OSUpdateUserFileNameDisplay();
    EXPECT_EQ(ShownTitle(), L"Untitled");
    // SetDirty refreshes the title by itself, without a call to OSUpdateUserFileNameDisplay.
    pDocument->SetDirty(true);
    EXPECT_EQ(ShownTitle(), L"*Untitled");

    const std::string sPath = TempFile("Pendulum.tly");
    std::ofstream(sPath) << "x";
    pDocument->m_FileRef.Assign(TempPath(L"Pendulum.tly"));
    pDocument->OSUpdateUserFileNameDisplay();
    EXPECT_EQ(ShownTitle(), L"*Pendulum.tly");
    pDocument->SetDirty(false);
    EXPECT_EQ(ShownTitle(), L"Pendulum.tly");

    // A reference to a file that is not there shows the default name.
    std::filesystem::remove(sPath);
    pDocument->OSUpdateUserFileNameDisplay();
    EXPECT_EQ(ShownTitle(), L"Untitled");

    // The test creates no file at this path. A name set this way is shown by its last component,
    // and an empty one brings back the default.
    pDocument->OSSetFileName(L"/home/lab/Runs/Spring.tly");
    EXPECT_EQ(ShownTitle(), L"Spring.tly");
    pDocument->OSSetFileName(L"");
    EXPECT_EQ(ShownTitle(), L"Untitled");
}

TEST_F(TallyscopeTest, MainWindowVisible_FalseWithoutAWindowOrController)
{
    EXPECT_FALSE(Brain()->OSIsMainWindowVisible());
    GApplicationBrain* pBrain = TakeBrain();
    delete pBrain;
}

// Empty markup and no markup are different cases: the first is stored under the data-object type
// and counts as available, the second puts text that looks like markup on the clipboard as plain
// text, which must not be found.
struct SClipboardRow
{
    const char* m_pCase;
    std::optional<cppstring> m_sMarkup; // stored under the data-object type, else plain text
    bool m_bAvailable;
};

class GDataWorldClipboardTest : public ::testing::TestWithParam<SClipboardRow>
{
protected:
    void TearDown() override { GPasteboard::Clear(); }
};

TEST_P(GDataWorldClipboardTest, MarkupComesBackOnlyUnderItsType)
{
    const SClipboardRow& row = GetParam();
    if (row.m_sMarkup)
        EXPECT_TRUE(GDataWorld::OSDataObjectsMarkupToClipboard(*row.m_sMarkup, false));
    else
        EXPECT_TRUE(GPasteboard::SetOnly(GPasteboard::ksPlainTextType, L"<DataSet>"));
    EXPECT_EQ(GDataWorld::OSDataObjectsAvailableInClipboard(), row.m_bAvailable);

    cppstring sRead = L"untouched";
    EXPECT_EQ(GDataWorld::OSDataObjectsMarkupFromClipboard(&sRead), row.m_bAvailable);
    // The optional is dereferenced only for available rows, so a row marked available must carry
    // markup.
    EXPECT_EQ(sRead, row.m_bAvailable ? *row.m_sMarkup : cppstring(L"untouched"));
    EXPECT_FALSE(GDataWorld::OSDataObjectsMarkupFromClipboard(nullptr));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, GDataWorldClipboardTest,
    ::testing::Values(SClipboardRow{"Markup", cppstring(L"<DataSet>\n<Name>Run 1</Name>\n</DataSet>"), true},
                      SClipboardRow{"EmptyMarkup", cppstring(L""), true},
                      SClipboardRow{"PlainTextOnly", std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.m_pCase); });

TEST_F(TallyscopeTest, EmergencyExit_LogsTearsDownAndEndsWithStatus1)
{
    const std::filesystem::path folder(GtkTest::Narrow(GUtils::OSGetApplicationTemporaryFolder()));
    ASSERT_TRUE(std::filesystem::exists(folder));
    // The block runs in a child process, and the pattern is matched against the child's stderr,
    // which is why the observer copies the log there. The observer ends with the child, but the
    // folder deleted there is gone for this process too.
    EXPECT_EXIT(
        {
            GSystemLog::SetObserver([](const std::string& sText)
                                    { std::fprintf(stderr, "%s\n", sText.c_str()); });
            GApplicationBrain::OSEmergencyExit();
        },
        ::testing::ExitedWithCode(1), "Application has fatal error -- exiting now\\.");
    // The application object's teardown removed this copy's temporary folder.
    EXPECT_FALSE(std::filesystem::exists(folder));
}
} // namespace
