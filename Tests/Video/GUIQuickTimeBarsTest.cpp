// The bars on their object: the room each takes inside the bounds and gives back, the minimum size,
// the margins taken out after reading, the kinds of bar for a gel analysis, switching video analysis on
// and off, and the examined-position read-out.
#include "Base/GTextUtils.h"
#include "Objects/GDocument.h"
#include "Video/ControllerBarTestSupport.h"
#include "Video/GXMovieController.h"
#include "Video/GXTopController.h"
#include "Video/GXVAController.h"

#include <gtest/gtest.h>

namespace
{
// Each test here starts with MakeOwner(), because m_pMovie and m_pAnalysis are used right after
// it. With its default arguments the movie has bounds of 0, 0, 4, 3, and the expected rectangles
// in this file are built up from those numbers.
class GUIQuickTimeBarsTest : public ControllerBarTest
{
protected:
    // Compares side by side with a tolerance, since the bounds are sums of multiples of kPt that
    // are added and taken off again, and rounding may leave a tiny rest that an exact comparison
    // would report.
    static void ExpectRect(const GRealRect& a, const GRealRect& b)
    {
        EXPECT_NEAR(a.left, b.left, 1e-12);
        EXPECT_NEAR(a.top, b.top, 1e-12);
        EXPECT_NEAR(a.right, b.right, 1e-12);
        EXPECT_NEAR(a.bottom, b.bottom, 1e-12);
    }
};

TEST_F(GUIQuickTimeBarsTest, EachBarAddsItsMarginToTheBoundsAndRemovingItGivesItBack)
{
    MakeOwner();
    GUIQuickTime* p = m_pMovie;
    // The colour is set before the bar is made, because the bar is expected to have taken it over
    // once AddVAControls() returns.
    p->m_backgroundColor = GXColor::GetStandardColor(kColorLightGray);

    p->AddVAControls();
    ASSERT_TRUE(p->IsVAControlVisible());
    EXPECT_NEAR(p->m_BarMargins.right, 30 * kPt, 1e-12);
    EXPECT_NEAR(p->m_pVAController->m_fBarHeight, 4.0, 1e-12); // the laid-out area's height
    // The right edge alone moves, from 4 to 4 + 30 * kPt, so the picture keeps its 4 by 3 area and
    // the bar gets new room beside it.
    ExpectRect(p->GetXBounds(), GRealRect(0, 0, 4 + 30 * kPt, 3));
    EXPECT_EQ(p->m_pVAController->m_Color, p->m_backgroundColor);

    p->AddTopControls();
    ASSERT_TRUE(p->IsTopMovieControlVisible());
    // The height is read from the bar and not written as a number, so the sums below hold for
    // whatever height its layout gives.
    const double fTop = p->m_pTopController->m_fBarHeight;
    EXPECT_GT(fTop, 0.0);
    EXPECT_NEAR(p->m_BarMargins.top, fTop, 1e-12);
    EXPECT_EQ(p->m_pTopController->m_eMode, GXTopController::kTopControlReadouts);

    p->AddMovieControls();
    ASSERT_TRUE(p->IsMovieControlVisible());
    // The gap, then the slider and a row of 16-point buttons.
    EXPECT_NEAR(p->m_BarMargins.bottom, 6 * kPt + 32 * kPt, 1e-12);
    // The top edge stays at 0 although a bar now lies above the picture: the top margin also
    // pushes the bottom edge down. The height is 3 for the picture, fTop for the top bar and 6 +
    // 32 = 38 points for the movie bar.
    ExpectRect(p->GetXBounds(), GRealRect(0, 0, 4 + 30 * kPt, 3 + fTop + 38 * kPt));
    EXPECT_EQ(p->m_BarMargins.left, 0.0);

    // The content counts as nothing here, so the minimum is the margins alone: 0 + 30 points
    // across, and fTop + 38 points down.
    const GXPageElement::Size minimum = p->GetMinimumSize();
    EXPECT_NEAR(minimum.first, 30 * kPt, 1e-12);
    EXPECT_NEAR(minimum.second, fTop + 38 * kPt, 1e-12);
    EXPECT_NEAR(p->GetMinimumWidth(), minimum.first, 1e-12);
    EXPECT_NEAR(p->GetMinimumHeight(), minimum.second, 1e-12);

    // The bar added second goes first, which shows that a margin can be given back in another
    // order than it was taken.
    p->RemoveTopControls();
    ExpectRect(p->GetXBounds(), GRealRect(0, 0, 4 + 30 * kPt, 3 + 38 * kPt));
    p->ResetAllControls();
    ExpectRect(p->GetXBounds(), GRealRect(0, 0, 4, 3));
    EXPECT_FALSE(p->IsVAControlVisible() || p->IsTopMovieControlVisible() || p->IsMovieControlVisible());
    EXPECT_EQ(p->m_BarMargins, GRealRect());
    // Removing what is not there changes nothing.
    p->ResetAllControls();
    ExpectRect(p->GetXBounds(), GRealRect(0, 0, 4, 3));
}

TEST_F(GUIQuickTimeBarsTest, AddingABarThatIsShownKeepsThatBarAndTheBounds)
{
    MakeOwner();
    GUIQuickTime* p = m_pMovie;
    // A row pairs the method that adds a bar with a function that fetches it. The lambdas capture
    // nothing, so they convert to plain function pointers, and returning the base class pointer
    // lets one loop handle three bar types.
    const struct
    {
        const char* m_pName;
        void (GUIQuickTime::*m_pAdd)();
        const GXController* (*m_pBar)(const GUIQuickTime&);
    } cases[] = {
        {"analysis bar", &GUIQuickTime::AddVAControls,
         [](const GUIQuickTime& q) -> const GXController* { return q.m_pVAController.get(); }},
        {"top bar", &GUIQuickTime::AddTopControls,
         [](const GUIQuickTime& q) -> const GXController* { return q.m_pTopController.get(); }},
        {"movie bar", &GUIQuickTime::AddMovieControls,
         [](const GUIQuickTime& q) -> const GXController* { return q.m_pMovieController.get(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        (p->*c.m_pAdd)();
        const GXController* pBar = c.m_pBar(*p);
        ASSERT_NE(pBar, nullptr);
        // Measured after the first call, with the bars of the earlier rows still on the object,
        // since the loop removes none. The second call must leave exactly this state.
        const GRealRect bounds = p->GetXBounds();
        const GRealRect margins = p->m_BarMargins;
        (p->*c.m_pAdd)();
        // The same address means that the second call kept the bar and did not build another one
        // in its place.
        EXPECT_EQ(c.m_pBar(*p), pBar);
        ExpectRect(p->GetXBounds(), bounds);
        ExpectRect(p->m_BarMargins, margins);
    }
    // Switching analysis on while its bar shows, the first time and again.
    const GRealRect bounds = p->GetXBounds();
    // The first call also sets the analysis up, the second has nothing left to set up. Neither may
    // add the bar's margin again.
    p->VAEnable();
    p->VAEnable();
    ExpectRect(p->GetXBounds(), bounds);
    // Once removed, the bars give back all the room they took.
    p->ResetAllControls();
    ExpectRect(p->GetXBounds(), GRealRect(0, 0, 4, 3));
}

TEST_F(GUIQuickTimeBarsTest, AGelAnalysisGetsTheGelButtonsAndTheStatusLine)
{
    // The kind has to be there before the bars are added, because the buttons and the mode of the
    // top bar depend on it: the default owner above got the readouts, a gel gets the status line.
    MakeOwner(true, kVideoAnalysisGel);
    m_pMovie->AddVAControls();
    m_pMovie->AddTopControls();
    EXPECT_EQ(m_pMovie->m_pVAController->m_eType, GXVAController::kVAControllerGel);
    EXPECT_EQ(m_pMovie->m_pTopController->m_eMode, GXTopController::kTopControlStatusLine);
    EXPECT_EQ(BarIDs(*m_pMovie->m_pVAController).front(), 5763);
}

TEST_F(GUIQuickTimeBarsTest, MarginsReadFromAFileAreTakenOutOfTheBounds)
{
    MakeOwner();
    m_pMovie->SetXBounds(GRealRect(1, 1, 10, 10));
    m_pMovie->m_BarMargins = GRealRect(0.5, 1, 2, 1.5); // left, top, right, bottom
    m_pMovie->AdjustObjectBoundsAndControlRect();
    // Left is 1 + 0.5 = 1.5 and right is 10 - 2 = 8. The top stays at 1, and the bottom gives up
    // both heights: 10 - 1 - 1.5 = 7.5. This mirrors how adding a top bar moves the bottom edge.
    ExpectRect(m_pMovie->GetXBounds(), GRealRect(1.5, 1, 8, 7.5));
}

TEST_F(GUIQuickTimeBarsTest, SwitchingAnalysisOnTheFirstTimeSetsItUpAndLaterOnlyShowsTheBar)
{
    MakeOwner();
    // With no kind set, VAEnable() takes the first-time path, which picks the standard kind and
    // adds a point series. The counts below are taken first, so what the document already holds
    // does not matter.
    m_pAnalysis->SetVideoAnalysisType(kVideoAnalysisNone);
    const size_t nUndo = Brain()->m_UndoStack.size();
    const size_t nConstants = Document()->m_vMathConstants.size();
    m_pMovie->VAEnable();
    EXPECT_TRUE(m_pMovie->IsVAControlVisible());
    EXPECT_TRUE(m_pMovie->m_bVideoAnalysisUsed);
    EXPECT_EQ(m_pMovie->m_nVAStatus, 1);
    EXPECT_EQ(m_pAnalysis->m_eAnalysisType, kVideoAnalysisStandard);
    EXPECT_EQ(m_pAnalysis->m_vPointSeries.size(), 1u);
    EXPECT_EQ(Document()->m_vMathConstants.size(), nConstants + 1);
    EXPECT_FALSE(m_pAnalysis->m_sRotationParameterName.empty());
    EXPECT_EQ(Brain()->m_UndoStack.size(), nUndo + 1);
    // Taken after the first switching on, so the single extra refresh expected at the end covers
    // VADisable() and the second VAEnable() together.
    const int nRefreshes = m_pMovie->m_nRefreshes;

    m_pMovie->VADisable();
    EXPECT_FALSE(m_pMovie->IsVAControlVisible());
    // Hiding the bar does not end the analysis: the status stays 1, and the next VAEnable() finds
    // the set-up done.
    EXPECT_EQ(m_pMovie->m_nVAStatus, 1);
    ExpectRect(m_pMovie->GetXBounds(), GRealRect(0, 0, 4, 3));

    m_pMovie->VAEnable();
    EXPECT_TRUE(m_pMovie->IsVAControlVisible());
    EXPECT_EQ(m_pAnalysis->m_vPointSeries.size(), 1u);
    EXPECT_EQ(Document()->m_vMathConstants.size(), nConstants + 1);
    EXPECT_EQ(Brain()->m_UndoStack.size(), nUndo + 1);
    EXPECT_EQ(m_pMovie->m_nRefreshes, nRefreshes + 1);
}

TEST_F(GUIQuickTimeBarsTest, TheExaminedPositionIsFormattedLikeTheFirstSeriesColumns)
{
    MakeOwner();
    EXPECT_EQ(m_pMovie->GetExamineText(), L"");
    m_pAnalysis->AddVAPointSeries();
    // The values have more digits than a rounded column may show, and the expected text asks the
    // columns for their format, so it follows their default precision.
    m_pAnalysis->m_MousePosition = SRealPoint{1.23456, -2.5};
    const GColumn* pX = Col(Series().m_nXColumnID);
    const GColumn* pY = Col(Series().m_nYColumnID);
    ASSERT_NE(pX, nullptr);
    ASSERT_NE(pY, nullptr);
    const cppstring sExpected =
        L"(" + GTextUtils::RealToCPPString(1.23456, pX->GetPrecision(), pX->IsPrecisionDecimal()) + L", " +
        GTextUtils::RealToCPPString(-2.5, pY->GetPrecision(), pY->IsPrecisionDecimal()) + L")";
    EXPECT_EQ(m_pMovie->GetExamineText(), sExpected);
    EXPECT_EQ(sExpected.front(), L'(');
    // A series whose columns are gone reads nothing.
    GStdObject::DeleteObject(World()->GetDataSet(Series().m_nDataSetID), Series().m_nYColumnID);
    EXPECT_EQ(m_pMovie->GetExamineText(), L"");
}
} // namespace
