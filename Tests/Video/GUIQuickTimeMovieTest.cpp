// The movie page object over the tests' movie framework: loading and its failure through the states, the
// shared idle timer, frame steps both ways, the frame table, the current frame drawn in the element, and
// the bars laid out and drawn around it with the slider at the current time.
#include "Video/GUIQuickTimeMovie.h"

#include "App/Services/GPreferences.h"
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Pages/GDrawing.h"
#include "Pages/PageTestSupport.h"
#include "Pages/Types/GXColor.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Platform/Media/MCMovieIdleTimerSink.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Support/GtkTest.h"
#include "Support/Simulated/GSimulatedMovieBackend.h"
#include "Video/GXSliderControl.h"

#include <fstream>
#include <functional>

namespace
{
using Spec = GSimulatedMovieBackend::SMovieSpec;

class GUIQuickTimeMovieTest : public PageFixture<GPage>
{
protected:
    // A movie object on the page whose file exists on disk and opens as the movie of the spec.
    GUIQuickTimeMovie* AddMovie(const Spec& spec, const wchar_t* pName = L"clip.mov")
    {
        const cppstring sPath = TempPath(pName);
        std::ofstream(TempFile(GTextUtils::ConvertUTF16WideStringToUTF8String(pName))) << "frames";
        m_Backend.AddMovieFile(sPath, spec);
        return AddObjectFor(sPath);
    }
    GUIQuickTimeMovie* AddObjectFor(const cppstring& sPath)
    {
        auto* pMovie = Create<GUIQuickTimeMovie>(kStdObjectTypePageQTMovie);
        pMovie->m_sFilePath = sPath;
        pMovie->SetXBounds(GRealRect(1, 1, 3, 2.5));
        return pMovie;
    }
    GSimulatedMovieBackend::GMovie& Platform(GUIQuickTimeMovie* pMovie)
    {
        return static_cast<GSimulatedMovieBackend::GMovie&>(*pMovie->m_pQTMovie);
    }

    GSimulatedMovieBackend m_Backend;
    StAlertRecorder m_Alerts;
};

TEST_F(GUIQuickTimeMovieTest, ConstructionDefinesTheElevenChangesAndEntersNoMovie)
{
    GUIQuickTimeMovie* pMovie = AddObjectFor(L"/nowhere.mov");
    const GStateMachine<EQTMovieState>& machine = pMovie->m_MovieStateMachine;
    EXPECT_EQ(machine.m_eCurrentState, kQTMovieStateNoMovie);
    EXPECT_EQ(machine.m_vDefinedStates.size(), 7u);
    const std::vector<int> vFrom(machine.m_vAllowedFrom.begin(), machine.m_vAllowedFrom.end());
    const std::vector<int> vTo(machine.m_vAllowedTo.begin(), machine.m_vAllowedTo.end());
    EXPECT_EQ(vFrom, (std::vector<int>{0, 1, 1, 3, 2, 4, 5, 1, 5, 4, 2}));
    EXPECT_EQ(vTo, (std::vector<int>{1, 2, 3, 2, 4, 5, 6, 1, 4, 2, 1}));
}

TEST_F(GUIQuickTimeMovieTest, AChangeOutsideTheTableIsRefusedAndFatal)
{
    GUIQuickTimeMovie* pMovie = AddObjectFor(L"/nowhere.mov");
    EXPECT_FALSE(pMovie->m_MovieStateMachine.IsTransitionAllowed(kQTMovieStatePlayerValid));
    EXPECT_DEATH(pMovie->m_MovieStateMachine.ChangeState(kQTMovieStatePlayerValid), "");
}

// The frame table has one entry per frame, each frame's start, and leaves the movie at its start.
// A small movie is enlarged to the movie's smallest content, 280 by 210 pixels, keeping its shape to the
// smaller factor; a large one keeps its size.
TEST_F(GUIQuickTimeMovieTest, AMovieSmallerThanTheSmallestContentIsEnlargedWhenPlaced)
{
    GUIQuickTimeMovie* pMovie = AddObjectFor(L"/nowhere.mov");
    const double fDPI = GDrawing::gMonitorDPI;
    EXPECT_DOUBLE_EQ(pMovie->GetMinPixelWidthLogical(), 280 / fDPI);
    EXPECT_DOUBLE_EQ(pMovie->GetMinPixelHeightLogical(), 210 / fDPI);
    struct SCase
    {
        double m_fWidth, m_fHeight, m_fExpectedWidth, m_fExpectedHeight; // pixels
    };
    for (const SCase& c : {SCase{160, 120, 280, 210}, SCase{140, 140, 280, 280}, SCase{640, 480, 640, 480}})
    {
        SCOPED_TRACE(testing::Message() << c.m_fWidth << " x " << c.m_fHeight);
        pMovie->SetXBounds(GRealRect(1, 1, 2, 2));
        pMovie->m_fNaturalWidth = c.m_fWidth / fDPI;
        pMovie->m_fNaturalHeight = c.m_fHeight / fDPI;
        pMovie->EstablishInitialBounds(c.m_fWidth / fDPI, c.m_fHeight / fDPI);
        const double rhw = pMovie->GetResizeHandleWidth();
        EXPECT_NEAR(pMovie->GetXBounds().Width() - 2 * rhw, c.m_fExpectedWidth / fDPI, 1e-9);
        EXPECT_NEAR(pMovie->GetXBounds().Height() - 2 * rhw, c.m_fExpectedHeight / fDPI, 1e-9);
    }
}

TEST_F(GUIQuickTimeMovieTest, LoadingBuildsTheFrameTableAndLeavesTheMovieAtItsStart)
{
    for (const int32_t nFrames : {1, 2, 7, 30})
    {
        SCOPED_TRACE(nFrames);
        Spec spec;
        spec.m_nFrames = nFrames;
        GUIQuickTimeMovie* pMovie = AddMovie(spec, (L"clip" + std::to_wstring(nFrames) + L".mov").c_str());
        long nError = -7;
        ASSERT_TRUE(pMovie->LoadQTObject(&nError, true));
        EXPECT_EQ(nError, 0);
        EXPECT_EQ(pMovie->m_MovieStateMachine.m_eCurrentState, kQTMovieStateLoaded);
        ASSERT_EQ(pMovie->m_FrameTimes.size(), size_t(nFrames));
        for (int32_t i = 0; i < nFrames; ++i)
            EXPECT_EQ(pMovie->m_FrameTimes[i], i * spec.m_nTimeValuesPerFrame);
        EXPECT_EQ(pMovie->GetTotalFrameCount(), uint32_t(nFrames));
        EXPECT_EQ(Platform(pMovie).GetCurrentTimeValue(), 0);
        EXPECT_EQ(pMovie->m_nNaturalPixelWidth, spec.m_nWidth);
        EXPECT_EQ(pMovie->m_nMovieTimeScale, 600);
        EXPECT_TRUE(pMovie->m_bFileFound);
    }
}

TEST_F(GUIQuickTimeMovieTest, AFailedLoadShowsTheErrorOnceAndIsNotRegistered)
{
    // A file that is there but no movie (one that is not there fails with its own code).
    std::ofstream(TempFile("not-a-movie.mov")) << "no frames";
    GUIQuickTimeMovie* pMovie = AddObjectFor(TempPath(L"not-a-movie.mov"));
    long nError = 0;
    EXPECT_FALSE(pMovie->LoadQTObject(&nError, true));
    EXPECT_EQ(nError, 1);
    EXPECT_EQ(pMovie->m_MovieStateMachine.m_eCurrentState, kQTMovieStateLoadFailed);
    EXPECT_TRUE(m_Alerts.m_vAlerts.empty());

    pMovie->OSSetupMoviePlayerAndControls();
    ASSERT_EQ(m_Alerts.m_vAlerts.size(), 1u);
    EXPECT_NE(
        m_Alerts.m_vAlerts[0].m_sMessage.find(QBXResourceStrings::StringValueForKey(L"IDSX_MOVIE_LOAD_FILE")),
        cppstring::npos);
    EXPECT_FALSE(pMovie->IsMoviePlayerValid());
    EXPECT_TRUE(MCMovieIdleTimerSink::GetIdleMovies().empty());
    EXPECT_FALSE(MCMovieIdleTimerSink::HasTimer());

    // A failed movie may load later.
    std::ofstream(TempFile("not-a-movie.mov")) << "frames";
    m_Backend.AddMovieFile(pMovie->m_sFilePath, Spec{});
    EXPECT_TRUE(pMovie->LoadQTObject(nullptr, true));
    EXPECT_EQ(pMovie->m_MovieStateMachine.m_eCurrentState, kQTMovieStateLoaded);
}

TEST_F(GUIQuickTimeMovieTest, WithoutABackendNoFileOpensAsAMovie)
{
    GSimulatedMovieBackend* pSaved = &m_Backend;
    GMovieBackend::Set(nullptr);
    std::ofstream(TempFile("clip.mov")) << "frames";
    m_Backend.AddMovieFile(TempPath(L"clip.mov"), Spec{});
    EXPECT_FALSE(GUIQuickTimeMovie::ValidateMovieFile(TempPath(L"clip.mov")));
    GMovieBackend::Set(pSaved);
    EXPECT_TRUE(GUIQuickTimeMovie::ValidateMovieFile(TempPath(L"clip.mov")));
    EXPECT_FALSE(GUIQuickTimeMovie::ValidateMovieFile(TempPath(L"missing.mov")));
}

TEST_F(GUIQuickTimeMovieTest, TheIdleTimerRunsWhileAnyMovieIsRegistered)
{
    GUIQuickTimeMovie* pFirst = AddMovie(Spec{}, L"a.mov");
    GUIQuickTimeMovie* pSecond = AddMovie(Spec{}, L"b.mov");
    for (GUIQuickTimeMovie* p : {pFirst, pSecond})
    {
        ASSERT_TRUE(p->LoadQTObject(nullptr, true));
        p->OSSetupMoviePlayerAndControls();
        EXPECT_EQ(p->m_MovieStateMachine.m_eCurrentState, kQTMovieStatePlayerValid);
    }
    EXPECT_EQ(MCMovieIdleTimerSink::GetIdleMovies(), (std::vector<GUIQuickTimeMovie*>{pFirst, pSecond}));
    EXPECT_TRUE(MCMovieIdleTimerSink::HasTimer());

    // The tick brings a moved movie's time into its object.
    Platform(pSecond).SetCurrentTimeValue(60);
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return pSecond->GetMovieTimeInTimeValue() == 60.0; }));
    EXPECT_TRUE(pSecond->m_bChanged);
    EXPECT_FALSE(pFirst->m_bChanged);

    pFirst->ResetQTMovie();
    EXPECT_EQ(pFirst->m_MovieStateMachine.m_eCurrentState, kQTMovieStateNoMovie);
    EXPECT_EQ(MCMovieIdleTimerSink::GetIdleMovies(), (std::vector<GUIQuickTimeMovie*>{pSecond}));
    EXPECT_TRUE(MCMovieIdleTimerSink::HasTimer());
    pSecond->ResetQTMovie();
    EXPECT_TRUE(MCMovieIdleTimerSink::GetIdleMovies().empty());
    EXPECT_FALSE(MCMovieIdleTimerSink::HasTimer());
}

TEST_F(GUIQuickTimeMovieTest, TheIdleListKeepsDuplicates)
{
    GUIQuickTimeMovie* pMovie = AddObjectFor(L"/nowhere.mov");
    MCMovieIdleTimerSink::AddMovie(pMovie);
    MCMovieIdleTimerSink::AddMovie(pMovie);
    MCMovieIdleTimerSink::RemoveMovie(pMovie);
    EXPECT_EQ(MCMovieIdleTimerSink::GetIdleMovies().size(), 1u);
    EXPECT_TRUE(MCMovieIdleTimerSink::HasTimer());
    MCMovieIdleTimerSink::RemoveMovie(pMovie);
    EXPECT_FALSE(MCMovieIdleTimerSink::HasTimer());
}

TEST_F(GUIQuickTimeMovieTest, FramesStepBothWaysAndHandTheirTimeToTheObject)
{
    Spec spec;
    spec.m_nFrames = 3;
    GUIQuickTimeMovie* pMovie = AddMovie(spec);
    ASSERT_TRUE(pMovie->LoadQTObject(nullptr, true));
    pMovie->OSSetupMoviePlayerAndControls();
    GUIMoviePlayer* pPlayer = pMovie->m_pMoviePlayer.get();
    ASSERT_NE(pPlayer, nullptr);

    struct SStep
    {
        bool m_bForward;
        double m_fTime;
    };
    // The last frame holds at the end; stepping back at the start reports 0, which is checked later.
    for (const SStep& step : {SStep{true, 20}, SStep{true, 40}, SStep{true, 40}, SStep{false, 20}})
    {
        EXPECT_TRUE(step.m_bForward ? pPlayer->NextFrame() : pPlayer->PreviousFrame());
        EXPECT_EQ(pMovie->m_fMovieTimeInTimeValue, step.m_fTime);
    }
    EXPECT_TRUE(pPlayer->PreviousFrame());
    EXPECT_EQ(pMovie->m_fMovieTimeInTimeValue, 20.0);
    EXPECT_EQ(pMovie->m_fTimeDiscrepancy, 0.0);
    EXPECT_EQ(pMovie->GetMovieTimeInTimeValue(), 0.0);

    GUIMoviePlayer withoutMovie(nullptr, pMovie);
    EXPECT_FALSE(withoutMovie.NextFrame());
    EXPECT_FALSE(withoutMovie.PreviousFrame());
}

// The element draws the frame at the current time, kept at the movie's shape unless the video is
// anamorphic or corrected to 4:3.
TEST_F(GUIQuickTimeMovieTest, TheElementDrawsTheCurrentFrame)
{
    struct SCase
    {
        const wchar_t* m_pName;
        int32_t m_nDisplayWidth;
        bool m_bCorrect;
        bool m_bKeepsAspect;
    };
    for (const SCase& c : {SCase{L"plain.mov", 0, false, true}, SCase{L"wide.mov", 64, false, false},
                           SCase{L"corrected.mov", 0, true, false}})
    {
        SCOPED_TRACE(testing::Message() << GTextUtils::ConvertUTF16WideStringToUTF8String(c.m_pName));
        Spec spec;
        spec.m_nFrames = 300;
        spec.m_nWidth = 40;
        spec.m_nHeight = 10;
        spec.m_nDisplayWidth = c.m_nDisplayWidth;
        spec.m_nDisplayHeight = c.m_nDisplayWidth != 0 ? 10 : 0;
        GUIQuickTimeMovie* pMovie = AddMovie(spec, c.m_pName);
        pMovie->m_bCorrectForAspectRatio = c.m_bCorrect;
        // Without bars the content is the whole interior.
        pMovie->m_nTopControllerStatus = pMovie->m_nMovieControllerStatus = 2;
        ASSERT_TRUE(pMovie->LoadQTObject(nullptr, true));
        // Loading gave the object the movie's own size; the drawing is probed on a larger one.
        pMovie->SetXBounds(GRealRect(0, 0, 80 * kfPoint, 80 * kfPoint));
        pMovie->OSSetupMoviePlayerAndControls();
        EXPECT_EQ(pMovie->m_bMovieViewKeepsAspect, c.m_bKeepsAspect);
        pMovie->m_pMoviePlayer->AdvanceMovieToTimeValueTime(257 * 20);

        auto pTarget = GXDrawingTarget::MakeImage(80, 80);
        pMovie->XDrawSelf(pTarget->GetContext());
        const uint32_t nCentre = pTarget->GetPixel(40, 40);
        EXPECT_EQ((nCentre >> 16) & 0xff, 257u & 0xff);
        EXPECT_EQ((nCentre >> 8) & 0xff, 257u >> 8);
        // A kept shape of 4 to 1 leaves the top grey.
        const uint32_t nTop = pTarget->GetPixel(40, 5);
        EXPECT_EQ(nTop == nCentre, !c.m_bKeepsAspect);
        pMovie->ResetQTMovie();
    }
}
// ---- Areas, bars and drawing

TEST_F(GUIQuickTimeMovieTest, TheContentAndEachBarHaveTheirOwnArea)
{
    GUIQuickTimeMovie* pMovie = AddObjectFor(L"/nowhere.mov");
    struct SArea
    {
        const wchar_t* m_pKey;
        int32_t m_nCursor;
        bool m_bControl;
    };
    for (const SArea& a : {SArea{GUIQuickTime::kGXE_PictureContent, 53, false},
                           SArea{GUIQuickTime::kGXE_PictureVAControl, 0, true},
                           SArea{GUIQuickTime::kGXE_PictureTopControl, 53, true},
                           SArea{GUIQuickTime::kGXE_PictureMovieControl, 0, true}})
    {
        SCOPED_TRACE(GTextUtils::ConvertUTF16WideStringToUTF8String(a.m_pKey));
        const auto it = pMovie->m_ElementAreas.find(a.m_pKey);
        ASSERT_NE(it, pMovie->m_ElementAreas.end());
        EXPECT_EQ(it->second.m_nPriority, 2);
        EXPECT_EQ(int(it->second.m_eCursorType), a.m_nCursor);
        EXPECT_EQ(int(it->second.m_eAction), 9);
        EXPECT_EQ(it->second.m_bControl, a.m_bControl);
        EXPECT_TRUE(it->second.m_Rect.IsEmpty());
    }
    // The standard areas stay beside them.
    EXPECT_NE(pMovie->m_ElementAreas.find(kGXE_Background), pMovie->m_ElementAreas.end());
    // A new movie asks for its top bar and its movie bar, and shows none before a movie is there.
    EXPECT_EQ(pMovie->m_nTopControllerStatus, 1);
    EXPECT_EQ(pMovie->m_nMovieControllerStatus, 1);
    pMovie->ResizeElementAreas(nullptr);
    EXPECT_FALSE(pMovie->IsTopMovieControlVisible());
    EXPECT_FALSE(pMovie->IsMovieControlVisible());
}

// The statuses decide which bars the layout puts up; the areas lie around the content inside the
// interior: the analysis bar full height at the right, the top bar above and the movie bar below.
TEST_F(GUIQuickTimeMovieTest, TheLayoutPutsUpTheAskedBarsAroundTheContent)
{
    struct SCase
    {
        int32_t m_nVA;
        int32_t m_nTop;
        int32_t m_nMovie;
    };
    int nCase = 0;
    for (const SCase& c : {SCase{2, 1, 1}, SCase{1, 1, 1}, SCase{2, 2, 1}, SCase{1, 2, 2}})
    {
        SCOPED_TRACE(testing::Message() << c.m_nVA << c.m_nTop << c.m_nMovie);
        GUIQuickTimeMovie* pMovie = AddMovie(Spec{}, (L"bars" + std::to_wstring(++nCase) + L".mov").c_str());
        ASSERT_TRUE(pMovie->LoadQTObject(nullptr, true));
        pMovie->OSSetupMoviePlayerAndControls();
        pMovie->m_nVAStatus = c.m_nVA;
        pMovie->m_nTopControllerStatus = c.m_nTop;
        pMovie->m_nMovieControllerStatus = c.m_nMovie;
        pMovie->ResizeElementAreas(nullptr);
        EXPECT_EQ(pMovie->IsVAControlVisible(), c.m_nVA == 1);
        EXPECT_EQ(pMovie->IsTopMovieControlVisible(), c.m_nTop == 1);
        EXPECT_EQ(pMovie->IsMovieControlVisible(), c.m_nMovie == 1);
        const GRealRect I = pMovie->GetXInteriorBounds();
        const GRealRect& m = pMovie->m_BarMargins;
        EXPECT_EQ(m.top > 0, c.m_nTop == 1);
        EXPECT_EQ(m.bottom > 0, c.m_nMovie == 1);
        EXPECT_EQ(m.right > 0, c.m_nVA == 1);
        const GRealRect content = pMovie->GetMovieRect();
        EXPECT_EQ(content, GRealRect(I.left, I.top + m.top, I.right - m.right, I.bottom - m.bottom));
        // The movie's view follows the content.
        EXPECT_EQ(pMovie->m_MovieViewFrame, content);
        auto area = [&](const wchar_t* pKey) { return pMovie->m_ElementAreas[pKey].m_Rect; };
        if (c.m_nVA == 1)
        {
            EXPECT_EQ(area(GUIQuickTime::kGXE_PictureVAControl),
                      GRealRect(I.right - m.right, I.top, I.right, I.bottom));
        }
        if (c.m_nTop == 1)
        {
            EXPECT_EQ(area(GUIQuickTime::kGXE_PictureTopControl),
                      GRealRect(I.left, I.top, I.right - m.right, I.top + m.top));
        }
        if (c.m_nMovie == 1)
        {
            EXPECT_EQ(area(GUIQuickTime::kGXE_PictureMovieControl),
                      GRealRect(I.left, I.bottom - m.bottom, I.right - m.right, I.bottom));
        }
        pMovie->ResetAllControls();
    }
}

// A top bar whose status turns to 2 goes; one of no height is made again.
TEST_F(GUIQuickTimeMovieTest, TheTopBarGoesWithItsStatusAndOneOfNoHeightIsMadeAgain)
{
    GUIQuickTimeMovie* pMovie = AddMovie(Spec{});
    ASSERT_TRUE(pMovie->LoadQTObject(nullptr, true));
    pMovie->UpdateControllers();
    ASSERT_TRUE(pMovie->IsTopMovieControlVisible());
    EXPECT_EQ(pMovie->m_backgroundColor, GXColor::GetStandardColor(static_cast<EColor>(42)));
    GXTopController* pFirst = pMovie->m_pTopController.get();
    pMovie->UpdateControllers();
    EXPECT_EQ(pMovie->m_pTopController.get(), pFirst);
    pFirst->m_fBarHeight = 0.0;
    pMovie->UpdateControllers();
    ASSERT_TRUE(pMovie->IsTopMovieControlVisible());
    EXPECT_GT(pMovie->m_pTopController->m_fBarHeight, 0.0);
    const double fHeight = pMovie->GetXBounds().Height();
    pMovie->m_nTopControllerStatus = 2;
    pMovie->UpdateControllers();
    EXPECT_FALSE(pMovie->IsTopMovieControlVisible());
    EXPECT_LT(pMovie->GetXBounds().Height(), fHeight);
    pMovie->ResetAllControls();
}

// Hiding the analysis bar from the movie bar keeps it hidden at the next layouts, though video analysis
// stays on; showing it again brings it back.
TEST_F(GUIQuickTimeMovieTest, AnAnalysisBarTheUserHidStaysHidden)
{
    GUIQuickTimeMovie* pMovie = AddMovie(Spec{});
    ASSERT_TRUE(pMovie->LoadQTObject(nullptr, true));
    pMovie->m_nVAStatus = 1;
    pMovie->ResizeElementAreas(nullptr);
    ASSERT_TRUE(pMovie->IsVAControlVisible());
    pMovie->VADisable();
    for (int i = 0; i < 2; ++i)
        pMovie->ResizeElementAreas(nullptr);
    EXPECT_FALSE(pMovie->IsVAControlVisible());
    EXPECT_EQ(pMovie->m_nVAStatus, 1);
    pMovie->VAEnable();
    pMovie->ResizeElementAreas(nullptr);
    EXPECT_TRUE(pMovie->IsVAControlVisible());
    // Bars made again at a new size bring a shown analysis bar back, and leave a hidden one hidden.
    for (const bool bShown : {true, false})
    {
        if (!bShown)
            pMovie->VADisable();
        pMovie->Message(GMsg::kLiveReadoutPrefChanged, nullptr);
        EXPECT_FALSE(pMovie->IsMovieControlVisible());
        pMovie->ResizeElementAreas(nullptr);
        EXPECT_TRUE(pMovie->IsMovieControlVisible());
        EXPECT_EQ(pMovie->IsVAControlVisible(), bShown);
    }
    pMovie->ResetAllControls();
}

// Every way the time moves reaches the slider at the latest when the object draws next: the share of
// the duration in time values (10 frames of 20 at 600 a second).
TEST_F(GUIQuickTimeMovieTest, TheSliderShowsTheTimeAfterEveryKindOfTimeChange)
{
    GUIQuickTimeMovie* pMovie = AddMovie(Spec{});
    ASSERT_TRUE(pMovie->LoadQTObject(nullptr, true));
    pMovie->OSSetupMoviePlayerAndControls();
    auto pTarget = GXDrawingTarget::MakeImage(200, 200);
    pMovie->XDrawSelf(pTarget->GetContext());
    ASSERT_TRUE(pMovie->IsMovieControlVisible());
    GXSliderControl* pSlider = pMovie->m_pMovieController->GetSliderControl();
    GUIMoviePlayer* pPlayer = pMovie->m_pMoviePlayer.get();
    struct SChange
    {
        const char* m_pName;
        std::function<void()> m_Change;
        double m_fPercent;
    };
    const SChange changes[] = {
        {"step forward", [&] { pPlayer->NextFrame(); }, 10},
        {"step again", [&] { pPlayer->NextFrame(); }, 20},
        {"step back", [&] { pPlayer->PreviousFrame(); }, 10},
        {"jump in seconds", [&] { pMovie->AdvanceMovieToTimeInSeconds(0.25); }, 75},
        {"percent", [&] { pPlayer->GoToMoviePositionAsPercent(40); }, 40},
        {"rewind", [&] { pMovie->RewindMovie(); }, 0},
        {"the movie moved by itself",
         [&]
         {
             Platform(pMovie).SetCurrentTimeValue(180);
             pMovie->OSIdleTimer();
         },
         90},
        {"a slow replay's tick",
         [&]
         {
             pMovie->SetMoviePlaybackRate(0.5);
             double fDataTime = 0.1;
             pMovie->Message(GMsg::kReplayTime, &fDataTime);
             pMovie->OSIdleTimer();
         },
         30},
    };
    for (const SChange& change : changes)
    {
        SCOPED_TRACE(change.m_pName);
        change.m_Change();
        pMovie->XDrawSelf(pTarget->GetContext());
        EXPECT_NEAR(pSlider->m_fPosition, change.m_fPercent, 1e-9);
    }
    pMovie->ResetAllControls();
}

// The drawing lays the bars out, fills the interior with the bars' colour, shows the frame in the content
// and the bars in their areas.
TEST_F(GUIQuickTimeMovieTest, TheDrawingShowsTheFrameInTheContentAndTheBarsAroundIt)
{
    Spec spec;
    spec.m_nFrames = 300;
    GUIQuickTimeMovie* pMovie = AddMovie(spec);
    ASSERT_TRUE(pMovie->LoadQTObject(nullptr, true));
    pMovie->SetXBounds(GRealRect(0, 0, 400 * kfPoint, 150 * kfPoint));
    pMovie->OSSetupMoviePlayerAndControls();
    pMovie->m_pMoviePlayer->AdvanceMovieToTimeValueTime(257 * 20);
    auto pTarget = GXDrawingTarget::MakeImage(500, 400);
    pMovie->XDrawSelf(pTarget->GetContext());
    ASSERT_TRUE(pMovie->IsTopMovieControlVisible());
    ASSERT_TRUE(pMovie->IsMovieControlVisible());
    auto pixelAt = [&](const SRealPoint& p)
    { return pTarget->GetPixel(int32_t(p.x / kfPoint), int32_t(p.y / kfPoint)) & 0xffffff; };
    const GRealRect content = pMovie->GetMovieRect();
    const uint32_t nFrame = pixelAt(content.Center());
    EXPECT_EQ((nFrame >> 16) & 0xff, 257u & 0xff);
    EXPECT_EQ((nFrame >> 8) & 0xff, 257u >> 8);
    // Between the read-outs of the top bar and its left end the bar's own colour shows.
    const SColor bar = GXColor::GetStandardColor(static_cast<EColor>(42));
    const uint32_t nBar = (uint32_t(bar.red >> 8) << 16) | (uint32_t(bar.green >> 8) << 8) | (bar.blue >> 8);
    const GRealRect top = pMovie->m_ElementAreas[GUIQuickTime::kGXE_PictureTopControl].m_Rect;
    EXPECT_EQ(pixelAt(SRealPoint{top.left + 2 * kfPoint, top.top + 2 * kfPoint}), nBar);
    // The slider's thumb sits at the frame's share of the movie.
    GXSliderControl* pSlider = pMovie->m_pMovieController->GetSliderControl();
    EXPECT_NEAR(pSlider->m_fPosition, 100.0 * 257 / 300, 1e-9);
    pMovie->ResetAllControls();
}

// Without the movie support of the computer the object says so and reloads nothing.
TEST_F(GUIQuickTimeMovieTest, WithoutMovieSupportTheObjectSaysSoAndReloadsNothing)
{
    GPreferences* pPrefs = GetAppPrefs();
    ASSERT_NE(pPrefs, nullptr);
    GUIQuickTimeMovie* pMovie = AddMovie(Spec{});
    pMovie->SetXBounds(GRealRect(0, 0, 200 * kfPoint, 100 * kfPoint));
    pPrefs->m_bQuickTimeAvailable = false;
    EXPECT_EQ(pMovie->Message(GMsg::kDocumentOpened, nullptr), 0);
    EXPECT_EQ(pMovie->m_MovieStateMachine.m_eCurrentState, kQTMovieStateNoMovie);
    auto pTarget = GXDrawingTarget::MakeImage(200, 100);
    pMovie->XDrawSelf(pTarget->GetContext());
    pPrefs->m_bQuickTimeAvailable = true;
    bool bInk = false;
    for (int y = 0; y < 100 && !bInk; ++y)
        for (int x = 0; x < 200 && !bInk; ++x)
            bInk = (pTarget->GetPixel(x, y) >> 24) != 0;
    EXPECT_TRUE(bInk);
    // With the support back the same message loads the movie.
    EXPECT_EQ(pMovie->Message(GMsg::kDocumentOpened, nullptr), 0);
    EXPECT_TRUE(pMovie->IsMoviePlayerValid());
}

// The natural size again, with the bars' room around it and half a handle on each side of the interior;
// DV video at 4:3; a movie without a picture not resizable, its 3 units enlarged to the smallest content,
// which counts the bars' room once more.
TEST_F(GUIQuickTimeMovieTest, RestoringTheSizeTakesTheMoviesOwnSizeWithTheBarsRoom)
{
    struct SCase
    {
        int32_t m_nWidth;
        int32_t m_nHeight;
        double m_fContentWidth; // points
        double m_fContentHeight;
        bool m_bResizable;
        bool m_bCorrected;
    };
    int nCase = 0;
    for (const SCase& c : {SCase{320, 240, 320, 240, true, false}, SCase{720, 480, 640, 480, true, true},
                           SCase{0, 0, 280 + 36, 210 + 72, false, false}})
    {
        SCOPED_TRACE(testing::Message() << c.m_nWidth << "x" << c.m_nHeight);
        Spec spec;
        spec.m_nWidth = c.m_nWidth;
        spec.m_nHeight = c.m_nHeight;
        GUIQuickTimeMovie* pMovie = AddMovie(spec, (L"size" + std::to_wstring(++nCase) + L".mov").c_str());
        ASSERT_TRUE(pMovie->LoadQTObject(nullptr, false));
        pMovie->m_bResizable = true;
        pMovie->m_bCorrectForAspectRatio = false;
        pMovie->SetXBounds(GRealRect(1, 1, 2, 2));
        pMovie->m_BarMargins = GRealRect(0, 0.25, 0.5, 0.75);
        pMovie->RestoreMovieSizeToDefault();
        EXPECT_EQ(pMovie->m_bResizable, c.m_bResizable);
        EXPECT_EQ(pMovie->m_bCorrectForAspectRatio, c.m_bCorrected);
        const double h = pMovie->GetResizeHandleWidth();
        const GRealRect bounds = pMovie->GetXBounds();
        EXPECT_NEAR(bounds.Width(), c.m_fContentWidth / 72 + h + 0.5, 1e-6);
        EXPECT_NEAR(bounds.Height(), c.m_fContentHeight / 72 + h + 1.0, 1e-6);
        pMovie->m_BarMargins = GRealRect();
    }
}

} // namespace
