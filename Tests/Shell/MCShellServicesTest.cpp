// The shell's answers to the core: a core without its shell finds no window, and the floating windows the
// document window owns bind their core objects only while that document window is the shell's.
#include "Shell/MCShellServices.h"

#include "App/GApplicationBrain.h"
#include "App/GDataBrowser.h"
#include "App/GMainWindow.h"
#include "Collection/GReplayWindow.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/UI/GShellServices.h"
#include "Platform/UI/MCMenu.h"
#include "Shell/MCFloatingWindowController.h"
#include "Shell/MCWindowController.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/TallyscopeTest.h"
#include "Video/GVideoSyncWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
TallyscopeAppController& Controller()
{
    return TallyscopeAppController::appController();
}

// A document window of the test's own in place of the fixture's, put back at the end.
class MCShellServicesTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        m_pBefore = Controller().mainWindowController();
        Controller().setMainWindowController(m_pMain);
    }
    void TearDown() override
    {
        Controller().setMainWindowController(m_pBefore);
        TallyscopeTest::TearDown();
    }

    std::shared_ptr<MCWindowController> m_pMain = std::make_shared<MCWindowController>();
    std::shared_ptr<MCWindowController> m_pBefore;
};
} // namespace

TEST(MCShellServicesDefaultTest, WithoutTheShellTheCoreFindsNoWindowAndBindsNothing)
{
    ASSERT_EQ(&GShellServices::Get(), &GShellServices::Default());
    GShellServices& shell = GShellServices::Get();
    EXPECT_EQ(shell.GetMainWindowController(), nullptr);
    EXPECT_EQ(shell.GetDynamicMenus(), nullptr);
    EXPECT_EQ(shell.GetMainDocumentWindow(), nullptr);
    EXPECT_EQ(shell.MakeContextMenu(L"IDSX_RMB_HELPER_LINEARFIT", {}), nullptr);
    EXPECT_FALSE(shell.IsContextMenuMissing(L"IDSX_RMB_HELPER_LINEARFIT"));
    std::shared_ptr<GGtkWindow> pWindow;
    EXPECT_EQ(shell.BindVideoSyncWindow(nullptr, &pWindow), nullptr);
    EXPECT_EQ(shell.BindDataBrowser(nullptr, &pWindow), nullptr);
    EXPECT_EQ(pWindow, nullptr);
    EXPECT_EQ(shell.GetDataBrowserSource(nullptr), nullptr);

    // The main window object of an application made without its shell takes no document window.
    ASSERT_EQ(GetAppBrain(), nullptr);
    GMainWindow window;
    EXPECT_FALSE(window.OSIsVisible());
}

TEST_F(MCShellServicesTest, TheSyncWindowIsBoundWhileItsDocumentWindowIsTheShells)
{
    MCVideoSyncWindowController* pSync = m_pMain->videoSyncWinController();
    ASSERT_NE(pSync, nullptr);
    {
        GVideoSyncWindow window(Brain());
        EXPECT_EQ(pSync->gVideoSyncWindow(), &window);
        EXPECT_EQ(window.OSControlHost(), static_cast<GControlHost*>(pSync));

        // Another document window leaves this one's controller behind: the window has none meanwhile, and
        // the other's is not bound to it.
        auto pOther = std::make_shared<MCWindowController>();
        Controller().setMainWindowController(pOther);
        EXPECT_EQ(window.OSControlHost(), nullptr);
        EXPECT_EQ(pOther->videoSyncWinController()->gVideoSyncWindow(), nullptr);
        Controller().setMainWindowController(m_pMain);
        EXPECT_EQ(window.OSControlHost(), static_cast<GControlHost*>(pSync));
    }
    EXPECT_EQ(pSync->gVideoSyncWindow(), nullptr) << "the window leaves its controller when it goes";
}

TEST_F(MCShellServicesTest, TheReplayWindowIsBoundWhileItsDocumentWindowIsTheShells)
{
    MCReplayWindowController* pReplay = m_pMain->replayWinController();
    ASSERT_NE(pReplay, nullptr);
    {
        GReplayWindow window(Brain());
        EXPECT_EQ(pReplay->gReplayWindow(), &window);
        EXPECT_EQ(window.Controller(), static_cast<GControlHost*>(pReplay));
        EXPECT_NE(window.OSControlHost(), nullptr)
            << "a document window without a window keeps them in memory";

        // Another document window leaves this one's controller behind: the window has none meanwhile, and
        // the other's is not bound to it.
        auto pOther = std::make_shared<MCWindowController>();
        Controller().setMainWindowController(pOther);
        EXPECT_EQ(window.Controller(), nullptr);
        EXPECT_EQ(pOther->replayWinController()->gReplayWindow(), nullptr);
        Controller().setMainWindowController(m_pMain);
        EXPECT_EQ(window.Controller(), static_cast<GControlHost*>(pReplay));
    }
    EXPECT_EQ(pReplay->gReplayWindow(), nullptr) << "the window leaves its controller when it goes";
}

TEST_F(MCShellServicesTest, TheDataBrowserIsBoundToTheDocumentWindowsControllerUntilItGoes)
{
    MCDataBrowserWindowController* pController = m_pMain->dataBrowserWinController();
    ASSERT_NE(pController, nullptr);
    {
        GDataBrowser browser(Brain());
        EXPECT_EQ(browser.Controller(), pController);
        EXPECT_EQ(pController->coreWindow(), &browser);
        EXPECT_EQ(GShellServices::Get().GetDataBrowserSource(browser.Controller()),
                  pController->outlineViewSource());
    }
    EXPECT_EQ(pController->coreWindow(), nullptr);
}

TEST_F(MCShellServicesTest, TheShellHandsOverTheDocumentWindowsControllerAndItsMenus)
{
    GShellServices& shell = GShellServices::Get();
    EXPECT_EQ(shell.GetMainWindowController(), m_pMain);
    EXPECT_EQ(shell.GetDynamicMenus(), Controller().gDynamicMenusPtr());
    EXPECT_EQ(shell.GetMainDocumentWindow(), MCWindowController::mainDocumentWindow());
}
