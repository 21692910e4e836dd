// The replay window is bound by the shell's family maker to the document window's replay controller, and
// reaches it only while that document window is the shell's.
#include "App/GApplicationBrain.h"
#include "Collection/GReplayWindow.h"
#include "Shell/MCFloatingWindowController.h"
#include "Shell/MCWindowController.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
TallyscopeAppController& Controller()
{
    return TallyscopeAppController::appController();
}

// A document window of the test's own in place of the fixture's, put back at the end.
class MCFamilyWindowMakersTest : public TallyscopeTest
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

TEST_F(MCFamilyWindowMakersTest, TheReplayWindowIsBoundWhileItsDocumentWindowIsTheShells)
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
} // namespace
