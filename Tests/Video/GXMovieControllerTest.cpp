// The movie bar over a movie of the tests' movie framework: its controls, the slider across its top and
// the right-hand group at its right edge, and what each press and the slider's release do to the movie.
#include "Video/GXMovieController.h"
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Pages/PageTestSupport.h"
#include "Support/Simulated/GSimulatedMovieBackend.h"
#include "Video/ControllerBarTestSupport.h"
#include "Video/GUIQuickTimeMovie.h"
#include "Video/GVideoSyncWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace
{
using V = std::vector<int32_t>;
using Spec = GSimulatedMovieBackend::SMovieSpec;

// An object that may not be resized: a movie without picture dimensions.
class FixedSizeMovie : public TestQuickTime
{
public:
    explicit FixedSizeMovie(GStdObject* pParent) : TestQuickTime(kStdObjectTypePageQTMovie, pParent) {}
    bool IsResizable() override { return false; }
};

class GXMovieControllerTest : public PageFixture<GPage>
{
protected:
    void TearDown() override
    {
        if (m_pMovie != nullptr)
            m_pMovie->ResetAllControls();
        PageFixture<GPage>::TearDown();
    }
    // A loaded movie of 100 frames (20 time values each at 600 a second) with its player and its bar.
    GUIQuickTimeMovie* AddLoadedMovie()
    {
        const cppstring sPath = TempPath(L"clip.mov");
        std::ofstream(TempFile("clip.mov")) << "frames";
        Spec spec;
        spec.m_nFrames = 100;
        m_Backend.AddMovieFile(sPath, spec);
        m_pMovie = new GUIQuickTimeMovie(Page());
        Page()->InsertObject(m_pMovie, 0, false);
        m_pMovie->m_sFilePath = sPath;
        m_pMovie->SetXBounds(GRealRect(0, 0, 4, 4));
        long nError = 0;
        EXPECT_TRUE(m_pMovie->LoadQTObject(&nError, true));
        m_pMovie->OSSetupMoviePlayerAndControls();
        EXPECT_NE(m_pMovie->m_pMoviePlayer, nullptr);
        m_pMovie->m_ElementAreas[GUIQuickTime::kGXE_PictureMovieControl].m_Rect = GRealRect(0, 3.3, 4, 4);
        m_pBar = std::make_unique<GXMovieController>(m_pMovie, 0.5, 4, 6);
        return m_pMovie;
    }
    GSimulatedMovieBackend::GMovie& Platform() const
    {
        return static_cast<GSimulatedMovieBackend::GMovie&>(*m_pMovie->m_pQTMovie);
    }
    void PressAt(int32_t nID)
    {
        const SRealPoint at = Centre(m_pBar->GetControlByID(nID));
        m_pBar->HandleMouseEvent(Press(at.x, at.y));
    }

    GSimulatedMovieBackend m_Backend;
    StAlertRecorder m_Alerts;
    GUIQuickTimeMovie* m_pMovie = nullptr;
    std::unique_ptr<GXMovieController> m_pBar;
};

TEST_F(GXMovieControllerTest, AResizableMovieGetsTheVideoAnalysisButtonAndAFixedOneDoesNot)
{
    AddLoadedMovie();
    EXPECT_EQ(BarIDs(*m_pBar), (V{5750, 5751, 5752, 5753, 5754, 5755, 5757, 5758, 5759}));
    auto* pFixed = new FixedSizeMovie(Page());
    Page()->InsertObject(pFixed, 0, false);
    const GXMovieController fixed(pFixed, 0.5, 4, 6);
    EXPECT_EQ(BarIDs(fixed), (V{5750, 5751, 5752, 5753, 5754, 5755, 5757, 5759}));
    for (const auto& p : m_pBar->m_vControls)
    {
        SCOPED_TRACE(p->m_nControlID);
        EXPECT_TRUE(p->m_bSizeSet);
        const bool bWide = p->m_nControlID == 5757 || p->m_nControlID == 5758;
        EXPECT_NEAR(p->m_NaturalSize.Width(), (bWide ? 37 : 16) * kPt, 1e-12);
        EXPECT_NEAR(p->m_NaturalSize.Height(), 16 * kPt, 1e-12);
    }
}

TEST_F(GXMovieControllerTest, TheSliderSpansTheTopAndTheRightGroupEndsOneGapBeforeTheRightEdge)
{
    AddLoadedMovie();
    const double g = 6 * kPt;
    const double s = 16 * kPt;
    const GRealRect slider = m_pBar->GetSliderControl()->m_Bounds;
    EXPECT_NEAR(slider.left, 0, 1e-12);
    EXPECT_NEAR(slider.top, 3.3, 1e-12);
    EXPECT_NEAR(slider.right, 4, 1e-12);
    EXPECT_NEAR(slider.bottom, 3.3 + s, 1e-12);
    const std::pair<int32_t, double> lefts[] = {
        {5750, g},
        {5751, g + 22 * kPt},
        {5752, g + 44 * kPt},
        {5753, g + 66 * kPt},
        {5754, g + 88 * kPt},
        {5757, 4 - 86 * kPt},
        {5758, 4 - 43 * kPt},
    };
    for (const auto& [nID, fLeft] : lefts)
    {
        const GXControl* p = m_pBar->GetControlByID(nID);
        EXPECT_NEAR(p->m_Bounds.left, fLeft, 1e-12) << nID;
        EXPECT_NEAR(p->m_Bounds.top, 3.3 + s, 1e-12) << nID;
    }
    EXPECT_NEAR(m_pBar->GetControlByID(5758)->m_Bounds.right, 4 - g, 1e-12);
    EXPECT_NEAR(m_pBar->GetWidthOfRightSideControls(), 86 * kPt, 1e-12);
    // The mark is not placed: it keeps its first square.
    EXPECT_NEAR(m_pBar->GetControlByID(5755)->m_Bounds.left, 0, 1e-12);
    EXPECT_NEAR(m_pBar->m_fBarHeight, s + 16 * kPt, 1e-12);
    EXPECT_NEAR(m_pBar->m_fBarWidth, 4, 1e-12);
}

TEST_F(GXMovieControllerTest, PlaybackButtonsPlayStopStepAndRewindTheMovie)
{
    AddLoadedMovie();
    auto* pListener = new TestPageObject(Page());
    Page()->InsertObject(pListener, 0, false);
    PressAt(5750);
    EXPECT_EQ(Platform().m_fRate, 1.0);
    // Stopping also tells every movie to leave replay mode.
    PressAt(5751);
    EXPECT_EQ(Platform().m_fRate, 0.0);
    EXPECT_EQ(
        std::count(pListener->m_vReceived.begin(), pListener->m_vReceived.end(), GMsg::kStopReplayAndRepeat),
        1);
    PressAt(5754);
    PressAt(5754);
    EXPECT_EQ(Platform().m_nTime, 40);
    PressAt(5753);
    EXPECT_EQ(Platform().m_nTime, 20);
    PressAt(5752);
    EXPECT_EQ(Platform().m_nTime, 0);
    // The mark of the right-hand group does nothing.
    m_pBar->HandleMouseDown(m_pBar->GetControlByID(5755), Press(0, 0));
    EXPECT_EQ(Platform().m_nTime, 0);
    EXPECT_EQ(Platform().m_fRate, 0.0);
}

TEST_F(GXMovieControllerTest, DraggingTheSliderMovesTheMovieToTheWholePercentAndLettingGoStepsForwardAndBack)
{
    AddLoadedMovie();
    GXSliderControl* pSlider = m_pBar->GetSliderControl();
    const GRealRect bar = pSlider->GetSliderBarRect();
    // 37.8 % of the bar: the movie goes to 37 % of its duration in time values, rounded on the movie and
    // kept exact in the object.
    const double x = bar.left + 0.378 * bar.Width();
    m_pBar->HandleMouseEvent(Drag(x, Centre(pSlider).y));
    EXPECT_NEAR(pSlider->m_fPosition, 37.8, 1e-9);
    const double fValue = 37 *
                          (m_pMovie->m_nMovieTimeScale * m_pMovie->GetMovieTimeDurationSeconds() /
                           m_pMovie->GetEffectiveFPSRatio()) /
                          100;
    ASSERT_GT(fValue, 700.0);
    EXPECT_NEAR(m_pMovie->m_fMovieTimeInTimeValue, fValue, 1e-9);
    EXPECT_EQ(Platform().m_nTime, std::llround(fValue));
    // Letting go shows the start of the frame at that time: one step forward and one back.
    const int nSteps = Platform().m_nStepsForward;
    m_pBar->HandleMouseEvent(Release(x, Centre(pSlider).y));
    EXPECT_EQ(Platform().m_nStepsForward, nSteps + 1);
    EXPECT_EQ(Platform().m_nTime, std::llround(fValue) / 20 * 20);
    // The object keeps the slider in step with the movie through the bar.
    m_pBar->SetSliderPositionAsPercent(150);
    EXPECT_EQ(pSlider->m_fPosition, 100.0);
}

TEST_F(GXMovieControllerTest, TheVideoAnalysisButtonShowsAndHidesTheAnalysisBar)
{
    AddLoadedMovie();
    m_pMovie->m_ElementAreas[GUIQuickTime::kGXE_PictureVAControl].m_Rect = GRealRect(4, 0, 4.5, 4);
    PressAt(5758);
    EXPECT_TRUE(m_pMovie->IsVAControlVisible());
    m_pBar->UpdateButtonStates();
    EXPECT_TRUE(static_cast<GXButtonControl*>(m_pBar->GetControlByID(5758))->IsActive());
    PressAt(5758);
    EXPECT_FALSE(m_pMovie->IsVAControlVisible());
    m_pBar->UpdateButtonStates();
    EXPECT_EQ(BarStates(*m_pBar), (V(8, 0)));
}

TEST_F(GXMovieControllerTest, PressesOnAnObjectWithoutAPlayerAndSyncWithoutItsWindowDoNothing)
{
    AddLoadedMovie();
    PressAt(5750);
    // The synchronisation window is hidden: synchronising stops the movie first.
    ASSERT_NE(Brain()->GetVideoSyncWindow(), nullptr);
    ASSERT_FALSE(Brain()->GetVideoSyncWindow()->OSIsWindowVisible());
    PressAt(5757);
    EXPECT_EQ(Platform().m_fRate, 0.0);
    PressAt(5750);

    auto* pFixed = new FixedSizeMovie(Page());
    Page()->InsertObject(pFixed, 0, false);
    GXMovieController bar(pFixed, 0.5, 4, 6);
    const int nRefreshes = pFixed->m_nRefreshes;
    for (const auto& p : bar.m_vControls)
    {
        bar.HandleMouseDown(p.get(), Press(0, 0));
        bar.HandleMouseUp(p.get(), Release(0, 0));
    }
    EXPECT_EQ(pFixed->m_nRefreshes, nRefreshes);
    EXPECT_FALSE(pFixed->IsVAControlVisible());
    bar.HandleMouseDown(nullptr, Press(0, 0));

    // The player gone, the movie's own bar does nothing either.
    m_pMovie->CleanupMoviePlayer();
    PressAt(5751);
    EXPECT_EQ(Platform().m_fRate, 1.0);
}

TEST_F(GXMovieControllerTest, TooltipsStartAtThePlayEntry)
{
    AddLoadedMovie();
    EXPECT_EQ(m_pBar->GetStartTooltipID(), QBXResourceStrings::GetStringIndexByKey(L"IDSX_MOVIE_PLAY"));
    SXMouseState state;
    state.m_Point = Centre(m_pBar->GetControlByID(5757));
    EXPECT_EQ(m_pBar->GetTooltipText(state), L"Synchronize the movie with the data");
    state.m_Point = Centre(m_pBar->GetControlByID(5750));
    EXPECT_EQ(m_pBar->GetTooltipText(state), L"Play");
}
} // namespace
