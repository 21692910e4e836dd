#include "App/GMainWindow.h"

#include "App/GApplicationBrain.h"
#include "Pages/GDrawing.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

namespace
{
class GMainWindowTest : public TallyscopeTest
{
};

TEST_F(GMainWindowTest, IsObjectSevenUnderTheApplicationObject)
{
    // The start-up made one; this test makes its own.
    delete Brain()->m_pMainWindow;
    Brain()->m_pMainWindow = nullptr;
    EXPECT_EQ(GMainWindow::GetMainWindowObject(), nullptr);
    auto* pWindow = new GMainWindow();
    Brain()->m_pMainWindow = pWindow;
    EXPECT_EQ(pWindow->GetID(), 7u);
    EXPECT_EQ(pWindow->GetParent(), Brain());
    EXPECT_EQ(GMainWindow::GetMainWindowObject(), pWindow);
    EXPECT_EQ(pWindow->GetScaleFactor(), 1.0);

    GDrawing::gClientPageXOffset = 12;
    GDrawing::gClientPageYOffset = -3;
    pWindow->CalculatePageOffsets();
    EXPECT_EQ(GDrawing::gClientPageXOffset, 0);
    EXPECT_EQ(GDrawing::gClientPageYOffset, 0);

    pWindow->m_PageHolderBounds = GRealRect(40, 60, 50, 200); // 10 wide: nothing left after the margins
    EXPECT_EQ(pWindow->GetPageHolderClientRect(), GRealRect(0, 0, 0, 124));
    pWindow->m_bHasPageHolder = false;
    EXPECT_TRUE(pWindow->GetPageHolderClientRect().IsEmpty());

    delete pWindow;
    Brain()->m_pMainWindow = nullptr;
    EXPECT_EQ(GMainWindow::GetMainWindowObject(), nullptr);
}
} // namespace
