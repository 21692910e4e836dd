// The movie page object's time and frame arithmetic over a frame table, its frame rates, its player's
// jumps and starts, and its insert, reload and teardown paths, over the tests' movie framework.
#include "Video/GUIQuickTimeMovie.h"

#include "Base/GTimeUtils.h"
#include "Base/TestRecorders.h"
#include "Pages/PageTestSupport.h"
#include "Platform/Media/MCMovieIdleTimerSink.h"
#include "Platform/Responder/GPanelResponder.h"
#include "Support/Simulated/GSimulatedMovieBackend.h"
#include "Video/GVideoAnalysis.h"
#include "Video/GXSliderControl.h"

#include <fstream>
#include <tuple>

namespace
{
using Spec = GSimulatedMovieBackend::SMovieSpec;

class GUIQuickTimeMovieTimeTest : public PageFixture<GPage>
{
protected:
    ~GUIQuickTimeMovieTimeTest() override { GPanelResponder::SetPanelHandler(nullptr); }

    // A movie object over a file on disk that opens as the movie of the spec.
    GUIQuickTimeMovie* AddMovie(const Spec& spec, const wchar_t* pName = L"clip.mov")
    {
        auto* pMovie = Create<GUIQuickTimeMovie>(kStdObjectTypePageQTMovie);
        pMovie->m_sFilePath = AddFile(spec, pName);
        pMovie->SetXBounds(GRealRect(1, 1, 3, 2.5));
        return pMovie;
    }
    cppstring AddFile(const Spec& spec, const wchar_t* pName)
    {
        const cppstring sPath = TempPath(pName);
        std::ofstream(TempFile(GTextUtils::ConvertUTF16WideStringToUTF8String(pName))) << "frames";
        m_Backend.AddMovieFile(sPath, spec);
        return sPath;
    }
    // A bare object with a frame table of its own and no movie.
    GUIQuickTimeMovie* WithFrames(std::vector<int32_t> vFrames, int32_t nScale = 600)
    {
        auto* pMovie = Create<GUIQuickTimeMovie>(kStdObjectTypePageQTMovie);
        pMovie->m_FrameTimes = std::move(vFrames);
        pMovie->m_nTotalFrameCount = uint32_t(pMovie->m_FrameTimes.size());
        pMovie->m_nMovieTimeScale = nScale;
        return pMovie;
    }
    GUIQuickTimeMovie* Playing(const Spec& spec)
    {
        GUIQuickTimeMovie* pMovie = AddMovie(spec);
        EXPECT_TRUE(pMovie->LoadQTObject(nullptr, true));
        pMovie->OSSetupMoviePlayerAndControls();
        EXPECT_TRUE(pMovie->IsMoviePlayerValid());
        return pMovie;
    }

    GSimulatedMovieBackend m_Backend;
    StAlertRecorder m_Alerts;
};

TEST_F(GUIQuickTimeMovieTimeTest, FrameSearchesKeepTheirEdgeRules)
{
    GUIQuickTimeMovie* pMovie = WithFrames({0, 100, 200, 300});
    struct SCase
    {
        int32_t m_nTime, m_nPrevious, m_nNext, m_nNumber;
    };
    for (const SCase& c :
         {SCase{150, 100, 200, 1}, SCase{100, 0, 200, 1}, SCase{0, 0, 100, 0}, SCase{500, 300, 500, 3},
          SCase{300, 200, 300, 3}, SCase{250, 200, 300, 2}, SCase{1000, 300, 1000, 3}, SCase{-5, 0, 0, 0}})
    {
        SCOPED_TRACE(c.m_nTime);
        EXPECT_EQ(pMovie->GetPreviousFrameTimeInTimeValue(c.m_nTime), c.m_nPrevious);
        EXPECT_EQ(pMovie->GetNextFrameTimeInTimeValue(c.m_nTime), c.m_nNext);
        EXPECT_EQ(pMovie->GetFrameNumberAtTimeValue(c.m_nTime), c.m_nNumber);
    }
    for (const auto& [fTime, nBoundary] : std::vector<std::pair<double, int32_t>>{
             {150.0, 100}, {100.0, 0}, {100.5, 100}, {0.0, 0}, {900.0, 300}})
        EXPECT_EQ(pMovie->AdjustTimeValueToFrameBoundary(fTime), nBoundary) << fTime;

    GUIQuickTimeMovie* pEmpty = WithFrames({});
    EXPECT_EQ(pEmpty->GetPreviousFrameTimeInTimeValue(70), 70);
    EXPECT_EQ(pEmpty->GetPreviousFrameTimeInTimeValue(0), 0);
    EXPECT_EQ(pEmpty->GetNextFrameTimeInTimeValue(70), 70);
    EXPECT_EQ(pEmpty->AdjustTimeValueToFrameBoundary(70.0), 0);
    EXPECT_EQ(pEmpty->GetFrameNumberAtTimeValue(70), 0);
}

TEST_F(GUIQuickTimeMovieTimeTest, TheClosestFrameTiesToTheLaterAndKeepsATimeOnAFrameStart)
{
    GUIQuickTimeMovie* pMovie = WithFrames({0, 100, 200, 300});
    for (const auto& [fIn, fOut] : std::vector<std::pair<double, double>>{{100.0 / 600, 100.0 / 600},
                                                                          {150.0 / 600, 200.0 / 600},
                                                                          {140.0 / 600, 100.0 / 600},
                                                                          {160.0 / 600, 200.0 / 600},
                                                                          {0.0, 0.0},
                                                                          {299.0 / 600, 300.0 / 600}})
        EXPECT_DOUBLE_EQ(pMovie->GetFrameTimeClosestToTime(fIn), fOut) << fIn * 600;
}

// Seconds are the frame-rate ratio times time values over the scale; a declared rate within 12 % of the
// file's snaps to it.
TEST_F(GUIQuickTimeMovieTimeTest, TheDeclaredFrameRateScalesTimeAndSnapsWithinTwelvePercent)
{
    struct SCase
    {
        double m_fActual, m_fDeclared, m_fEffective, m_fRatio, m_fDuration;
    };
    const double kNaN = std::nan("");
    for (const SCase& c : {SCase{30, 240, 240, 0.125, 1.0}, SCase{30, 32, 30, 1.0, 8.0},
                           SCase{30, 34, 34, 30.0 / 34, 8.0 * 30 / 34}, SCase{30, 26.5, 30, 1.0, 8.0},
                           SCase{30, kNaN, 30, 1.0, 8.0}})
    {
        SCOPED_TRACE(testing::Message() << c.m_fActual << " declared " << c.m_fDeclared);
        GUIQuickTimeMovie* pMovie = WithFrames({0});
        pMovie->m_fActualMovieFPS = c.m_fActual;
        pMovie->m_fActualDurationSeconds = 8.0;
        pMovie->SetEffectiveMovieFPS(c.m_fDeclared);
        EXPECT_DOUBLE_EQ(pMovie->GetEffectiveMovieFPS(), c.m_fEffective);
        EXPECT_DOUBLE_EQ(pMovie->GetEffectiveFPSRatio(), c.m_fRatio);
        EXPECT_DOUBLE_EQ(pMovie->GetMovieTimeDurationSeconds(), c.m_fDuration);
    }
    // Without the file's rate the declared one stands, or 30, and time is not scaled.
    GUIQuickTimeMovie* pUnknown = WithFrames({});
    EXPECT_EQ(pUnknown->GetEffectiveMovieFPS(), 30.0);
    EXPECT_EQ(pUnknown->GetEffectiveFPSRatio(), 1.0);
    pUnknown->SetEffectiveMovieFPS(12.0);
    EXPECT_EQ(pUnknown->GetEffectiveMovieFPS(), 12.0);
    EXPECT_EQ(pUnknown->GetEffectiveFPSRatio(), 1.0);
}

// n frames last n frame lengths: the duration runs to the last frame's end, so the rate is the file's.
TEST_F(GUIQuickTimeMovieTimeTest, TheFileRateCountsEveryFrameLength)
{
    for (const int32_t nFrames : {1, 2, 30, 45})
    {
        SCOPED_TRACE(nFrames);
        Spec spec;
        spec.m_nFrames = nFrames;
        spec.m_nTimeValuesPerFrame = 20;
        GUIQuickTimeMovie* pMovie = AddMovie(spec, (L"rate" + std::to_wstring(nFrames) + L".mov").c_str());
        ASSERT_TRUE(pMovie->LoadQTObject(nullptr, true));
        EXPECT_EQ(pMovie->m_FrameTimes.size(), size_t(nFrames));
        EXPECT_DOUBLE_EQ(pMovie->GetActualMovieFPS(), 30.0);
        EXPECT_DOUBLE_EQ(pMovie->GetMovieTimeDurationSeconds(), nFrames / 30.0);
        EXPECT_DOUBLE_EQ(pMovie->m_fActualDurationSeconds, nFrames / 30.0);
    }
}

TEST_F(GUIQuickTimeMovieTimeTest, TheEndOfTheMovieIsJudgedInRoundedMilliseconds)
{
    GUIQuickTimeMovie* pMovie = WithFrames({0}, 10000);
    pMovie->m_fMovieTimeDurationSeconds = 2.0;
    for (const auto& [fTime, bEnd] : std::vector<std::pair<double, bool>>{
             {19996, true}, {19994, false}, {20000, true}, {25000, true}, {0, false}})
    {
        pMovie->m_fMovieTimeInTimeValue = fTime;
        EXPECT_EQ(pMovie->AtEndOfMovie(), bEnd) << fTime;
    }
    for (const auto& [fIn, fOut] : std::vector<std::pair<double, double>>{{1.0005, 1.001},
                                                                          {-1.0005, -1.001},
                                                                          {1.0004, 1.0},
                                                                          {-1.0004, -1.0},
                                                                          {-1.0006, -1.001},
                                                                          {0.0, 0.0},
                                                                          {2.5, 2.5}})
        EXPECT_DOUBLE_EQ(GUIQuickTimeMovie::LimitPrecisionForTimestamp(fIn), fOut) << fIn;
}

TEST_F(GUIQuickTimeMovieTimeTest, AddedTimeStopsAtTheEndButNotBelowZero)
{
    GUIQuickTimeMovie* pMovie = WithFrames({0, 100}, 600);
    pMovie->m_fMovieTimeDurationSeconds = 1.0;
    struct SCase
    {
        double m_fRate, m_fFrom, m_fSeconds, m_fTo;
    };
    for (const SCase& c :
         {SCase{1, 0, 0.5, 300}, SCase{2, 0, 0.25, 300}, SCase{1, 300, 5, 600}, SCase{1, 60, -0.5, -240}})
    {
        pMovie->m_fPlaybackRate = c.m_fRate;
        pMovie->m_fMovieTimeInTimeValue = c.m_fFrom;
        pMovie->AddToCurrentMovieTimeInSeconds(c.m_fSeconds);
        EXPECT_DOUBLE_EQ(pMovie->m_fMovieTimeInTimeValue, c.m_fTo) << c.m_fFrom << " + " << c.m_fSeconds;
    }
    pMovie->SetMovieTimeAsPercent(25);
    EXPECT_DOUBLE_EQ(pMovie->m_fMovieTimeInTimeValue, 150);
}

TEST_F(GUIQuickTimeMovieTimeTest, TheTimeTextShowsAFirstPointOffsetBesideThePlainTime)
{
    GUIQuickTimeMovie* pMovie = WithFrames({0}, 1000);
    // The movie's own analysis.
    GVideoAnalysis& analysis = *pMovie->GetVideoAnalysis();
    pMovie->m_fMovieTimeInTimeValue = 1500;
    const auto Format = [](double f)
    { return GTimeUtils::ConvertAbsoluteSecondsToTimeFormat(f, false, true, true, true); };
    struct SCase
    {
        bool m_bTimeZero;
        double m_fOffset;
        cppstring m_sText;
    };
    for (const SCase& c : {SCase{false, 0.5, Format(1.5)}, SCase{true, 0.0, Format(1.5)},
                           SCase{true, 0.5, Format(2.0) + L" (" + Format(1.5) + L")"},
                           SCase{true, -2.0, L"--.-- (" + Format(1.5) + L")"}})
    {
        analysis.m_bFirstPointDefinesTimeZero = c.m_bTimeZero;
        analysis.m_fFirstPointOffset = c.m_fOffset;
        EXPECT_EQ(pMovie->GetTimeDisplayString(), c.m_sText) << c.m_fOffset;
    }
    // A rewind goes back to the negated offset when that lies before the current time.
    analysis.m_fOffsetTime = 0.25;
    analysis.m_fFirstPointOffset = 0.5;
    EXPECT_DOUBLE_EQ(pMovie->NextRewindEventSeconds(), -0.75);
    analysis.m_fOffsetTime = -3.0;
    EXPECT_DOUBLE_EQ(pMovie->NextRewindEventSeconds(), 0.0);
}

// The marks shown are the current frame's alone (from just before its start), or all earlier ones.
TEST_F(GUIQuickTimeMovieTimeTest, TheMarkWindowCoversTheCurrentFrameOrTheTrails)
{
    GUIQuickTimeMovie* pMovie = WithFrames({0, 100, 200, 300}, 100);
    GVideoAnalysis& analysis = *pMovie->GetVideoAnalysis();
    struct SCase
    {
        bool m_bTrails;
        double m_fTime, m_fStart;
    };
    for (const SCase& c : {SCase{false, 200, 1.99}, SCase{false, 250, 1.99}, SCase{false, 0, 0.0},
                           SCase{false, 50, 0.0}, SCase{true, 250, 0.0}})
    {
        analysis.m_bShowTrails = c.m_bTrails;
        pMovie->m_fMovieTimeInTimeValue = c.m_fTime;
        double fStart = -1, fEnd = -1;
        pMovie->GetVAMarkWindowSeconds(&fStart, &fEnd);
        EXPECT_DOUBLE_EQ(fStart, c.m_fStart) << c.m_fTime;
        EXPECT_DOUBLE_EQ(fEnd, c.m_fTime / 100) << c.m_fTime;
    }
}

// The frame shown is the one of the time rounded to a whole time value, as the player sets the movie; a
// movie that played to its end shows its last frame.
TEST_F(GUIQuickTimeMovieTimeTest, TheFrameShownIsTheOneTheRoundedTimeFallsIn)
{
    GUIQuickTimeMovie* pMovie = WithFrames({0, 100, 200, 300}, 100);
    for (const auto& [fTime, fShown] :
         std::vector<std::pair<double, double>>{{0, 0}, {200, 2}, {250, 2}, {199.6, 2}, {199.4, 1}, {400, 3}})
    {
        pMovie->m_fMovieTimeInTimeValue = fTime;
        EXPECT_DOUBLE_EQ(pMovie->GetShownFrameTimeSeconds(), fShown) << fTime;
    }
}

TEST_F(GUIQuickTimeMovieTimeTest, AWideMovieCapsItsUnitSizeAfterItsBoundsWereSet)
{
    for (const auto& [nWidth, fFactor] :
         std::vector<std::pair<int32_t, double>>{{1000, 0.8}, {800, 1.0}, {640, 1.0}})
    {
        Spec spec;
        spec.m_nWidth = nWidth;
        spec.m_nHeight = 300;
        GUIQuickTimeMovie* pMovie = AddMovie(spec, (L"wide" + std::to_wstring(nWidth) + L".mov").c_str());
        ASSERT_TRUE(pMovie->LoadQTObject(nullptr, true));
        // The first bounds hold the unscaled movie with a handle on either side.
        EXPECT_NEAR(pMovie->GetXBounds().Width(), nWidth / 72.0 + 2 * pMovie->GetResizeHandleWidth(), 1e-5)
            << nWidth;
        EXPECT_NEAR(pMovie->m_fNaturalWidth, fFactor * nWidth / 72.0, 1e-5) << nWidth;
        EXPECT_NEAR(pMovie->m_fNaturalHeight, fFactor * 300 / 72.0, 1e-5) << nWidth;
    }
}

// Fitting keeps the top-left corner, shrinks to 95 % of the page, moves onto it, and lengthens the shorter
// side of the content to the movie's shape.
TEST_F(GUIQuickTimeMovieTimeTest, TheBoundsFitThePageAndTheMoviesShape)
{
    Page()->SetXBounds(GRealRect(0, 0, 10, 7.5));
    GUIQuickTimeMovie* pMovie = WithFrames({0});
    pMovie->m_nNaturalPixelWidth = 640;
    pMovie->m_nNaturalPixelHeight = 480;
    struct SCase
    {
        GRealRect m_In, m_Out;
    };
    for (const SCase& c : {SCase{GRealRect(1, 1, 5, 4), GRealRect(1, 1, 5, 4)},
                           SCase{GRealRect(1, 1, 5, 5), GRealRect(1, 1, 1 + 16.0 / 3, 5)},
                           SCase{GRealRect(0, 0, 4, 2), GRealRect(0, 0, 4, 3)},
                           SCase{GRealRect(0, 0, 20, 15), GRealRect(0, 0, 9.5, 7.125)},
                           SCase{GRealRect(8, 6, 12, 9), GRealRect(6, 4.5, 10, 7.5)}})
    {
        const GRealRect out = pMovie->CalculateNewSpectacularlyAwesomeBounds(c.m_In);
        SCOPED_TRACE(testing::Message()
                     << c.m_In.left << "," << c.m_In.top << "," << c.m_In.right << "," << c.m_In.bottom);
        EXPECT_NEAR(out.left, c.m_Out.left, 1e-9);
        EXPECT_NEAR(out.top, c.m_Out.top, 1e-9);
        EXPECT_NEAR(out.right, c.m_Out.right, 1e-9);
        EXPECT_NEAR(out.bottom, c.m_Out.bottom, 1e-9);
    }
    // A movie without a picture has no resize handles.
    EXPECT_GT(pMovie->GetResizeHandleWidth(), 0.0);
    pMovie->m_bResizable = false;
    EXPECT_EQ(pMovie->GetResizeHandleWidth(), 0.0);
    EXPECT_FALSE(pMovie->IsResizable());
}

// A relayout puts up the bars first, then fits the bounds so that the box inside the bars keeps the
// movie's shape.
TEST_F(GUIQuickTimeMovieTimeTest, ARelayoutPutsUpTheBarsAndKeepsTheMoviesShapeInsideThem)
{
    Spec spec;
    spec.m_nWidth = 320;
    spec.m_nHeight = 240;
    GUIQuickTimeMovie* pMovie = AddMovie(spec);
    ASSERT_TRUE(pMovie->LoadQTObject(nullptr, true));
    pMovie->ForceRelayout();
    EXPECT_TRUE(pMovie->IsTopMovieControlVisible());
    EXPECT_TRUE(pMovie->IsMovieControlVisible());
    GRealRect r = pMovie->GetXBounds();
    r.IndentByMargin(pMovie->GetResizeHandleWidth() / 2);
    const GRealRect& m = pMovie->m_BarMargins;
    EXPECT_NEAR((r.Width() - m.right) / (r.Height() - m.top - m.bottom), 4.0 / 3.0, 1e-9);
    pMovie->ResetAllControls();
}

// A movie without a picture is three units wide and not resizable; DV video is deinterlaced and, inserted,
// corrected to 4:3.
TEST_F(GUIQuickTimeMovieTimeTest, SizesWithoutAPictureAndOfDVVideo)
{
    Spec sound;
    sound.m_nWidth = 0;
    sound.m_nHeight = 0;
    GUIQuickTimeMovie* pSound = AddMovie(sound, L"sound.mov");
    ASSERT_TRUE(pSound->LoadQTObject(nullptr, true));
    EXPECT_FALSE(pSound->IsResizable());
    EXPECT_EQ(pSound->m_fNaturalWidth, 3.0);
    EXPECT_EQ(pSound->m_fNaturalHeight, 0.0);

    for (const auto& [nWidth, nHeight, bDV] : std::vector<std::tuple<int32_t, int32_t, bool>>{
             {720, 480, true}, {720, 576, true}, {720, 400, false}, {640, 480, false}})
    {
        Spec spec;
        spec.m_nWidth = nWidth;
        spec.m_nHeight = nHeight;
        cppstring sPath = AddFile(
            spec, (L"dv" + std::to_wstring(nHeight) + L"-" + std::to_wstring(nWidth) + L".mov").c_str());
        auto* pMovie = Create<GUIQuickTimeMovie>(kStdObjectTypePageQTMovie);
        EXPECT_EQ(pMovie->Message(GMsg::kSetUpNewObjectFromFile, &sPath), 0);
        EXPECT_EQ(pMovie->m_bDeinterlace, bDV) << nWidth << "x" << nHeight;
        EXPECT_EQ(pMovie->m_bCorrectForAspectRatio, bDV) << nWidth << "x" << nHeight;
        // The insert laid the bars out around content of the movie's shape, or of 4:3 for DV video; the
        // content runs half a handle into the handles on each side.
        EXPECT_TRUE(pMovie->IsMovieControlVisible());
        const GRealRect content = pMovie->GetMovieRect();
        const double h = pMovie->GetResizeHandleWidth();
        EXPECT_NEAR((content.Width() - h) / (content.Height() - h),
                    bDV ? 4.0 / 3.0 : double(nWidth) / nHeight, 1e-6)
            << nWidth << "x" << nHeight;
        pMovie->ResetAllControls();
    }
}

TEST_F(GUIQuickTimeMovieTimeTest, JumpsRoundTheMovieAndKeepTheExactTimeInTheObject)
{
    Spec spec;
    spec.m_nFrames = 30;
    spec.m_nTimeValuesPerFrame = 20;
    GUIQuickTimeMovie* pMovie = Playing(spec);
    GUIMoviePlayer* pPlayer = pMovie->m_pMoviePlayer.get();
    for (const auto& [fValue, nMovie] :
         std::vector<std::pair<double, int64_t>>{{2.5, 3}, {3.5, 4}, {2.4, 2}, {-2.5, 0}, {599.6, 600}})
    {
        pPlayer->AdvanceMovieToTimeValueTime(fValue);
        EXPECT_EQ(pMovie->m_pQTMovie->GetCurrentTimeValue(), nMovie) << fValue;
        EXPECT_EQ(pMovie->m_fMovieTimeInTimeValue, fValue);
    }
    // Percentages run over the whole duration, seconds go through the frame-rate ratio.
    for (const auto& [nPercent, fValue] :
         std::vector<std::pair<int32_t, double>>{{100, 600}, {50, 300}, {0, 0}})
    {
        pPlayer->GoToMoviePositionAsPercent(nPercent);
        EXPECT_DOUBLE_EQ(pMovie->m_fMovieTimeInTimeValue, fValue) << nPercent;
    }
    pMovie->SetEffectiveMovieFPS(60);
    EXPECT_TRUE(pMovie->AdvanceMovieToTimeInSeconds(0.25));
    EXPECT_DOUBLE_EQ(pMovie->m_fMovieTimeInTimeValue, 300);
    EXPECT_DOUBLE_EQ(pMovie->GetCurrentTimeInSeconds(), 0.25);
}

TEST_F(GUIQuickTimeMovieTimeTest, SynchronisedStartsNeverGoBeforeZeroAndAnEndedMovieRestarts)
{
    Spec spec;
    spec.m_nFrames = 30;
    spec.m_nTimeValuesPerFrame = 20;
    GUIQuickTimeMovie* pMovie = Playing(spec);
    GUIMoviePlayer* pPlayer = pMovie->m_pMoviePlayer.get();
    const int32_t nNow = static_cast<int32_t>(GTimeUtils::OSGetTimeStamp());

    // A stamp in the future would start before the movie.
    pPlayer->AdvanceMovieToTimeValueTime(300);
    pPlayer->StartSynchronizedPlayback(nNow + 60000, true, 0.0);
    EXPECT_EQ(pMovie->m_fMovieTimeInTimeValue, 0.0);
    EXPECT_NE(pMovie->m_pQTMovie->GetRate(), 0.0);
    EXPECT_TRUE(pMovie->StopMoviePlayback());
    EXPECT_EQ(pMovie->m_pQTMovie->GetRate(), 0.0);

    // A stamp 10 s ago at rate 1 from -9.5 s is half a second in; at rate 2, 20 s ago from -39.5 s too.
    for (const auto& [fRate, nAgo, fStart] :
         std::vector<std::tuple<double, int32_t, double>>{{1, 10000, -9.5}, {2, 20000, -39.5}})
    {
        pMovie->SetMoviePlaybackRate(fRate);
        pPlayer->StartSynchronizedPlayback(nNow - nAgo, true, fStart);
        EXPECT_NEAR(pMovie->GetCurrentTimeInSeconds(), 0.5, 0.25) << fRate;
        EXPECT_EQ(pMovie->m_pQTMovie->GetRate(), fRate);
        pMovie->StopMoviePlayback();
    }
    pMovie->SetMoviePlaybackRate(1);

    // Unsynchronised: in the middle it resumes where it is; at the end it starts again from the start
    // seconds.
    pPlayer->AdvanceMovieToTimeValueTime(300);
    pPlayer->StartSynchronizedPlayback(nNow, false, 0.2);
    EXPECT_EQ(pMovie->m_fMovieTimeInTimeValue, 300.0);
    pMovie->StopMoviePlayback();
    pPlayer->AdvanceMovieToTimeValueTime(600);
    pPlayer->StartSynchronizedPlayback(nNow, false, 0.2);
    EXPECT_DOUBLE_EQ(pMovie->m_fMovieTimeInTimeValue, 120.0);
    pMovie->StopMoviePlayback();
}

TEST_F(GUIQuickTimeMovieTimeTest, PlayerOperationsAreRefusedWithoutAValidPlayer)
{
    GUIQuickTimeMovie* pMovie = AddMovie(Spec{});
    EXPECT_FALSE(pMovie->StartMoviePlayback(false));
    EXPECT_FALSE(pMovie->StopMoviePlayback());
    EXPECT_FALSE(pMovie->RewindMovie());
    EXPECT_FALSE(pMovie->AdvanceMovieToTimeInSeconds(1.0));
    ASSERT_TRUE(pMovie->LoadQTObject(nullptr, true));
    EXPECT_FALSE(pMovie->StartMoviePlayback(false));
    pMovie->OSSetupMoviePlayerAndControls();
    EXPECT_TRUE(pMovie->StartMoviePlayback(false));
    EXPECT_TRUE(pMovie->RewindMovie());
    EXPECT_TRUE(pMovie->StopMoviePlayback());
}

// The tick pushes the platform's time into the object only when it moved, and moves the slider with it.
TEST_F(GUIQuickTimeMovieTimeTest, TheIdleTickPushesATimeOnlyWhenItChangedAndTheSliderFollows)
{
    GUIQuickTimeMovie* pMovie = Playing(Spec{});
    pMovie->ResizeElementAreas(nullptr);
    ASSERT_TRUE(pMovie->IsMovieControlVisible());
    GXSliderControl* pSlider = pMovie->m_pMovieController->GetSliderControl();
    ASSERT_NE(pSlider, nullptr);
    pSlider->m_fPosition = 55.0;
    pMovie->OSIdleTimer();
    EXPECT_EQ(pSlider->m_fPosition, 55.0);
    // 10 frames of 20 time values: 40 is a fifth of the way.
    pMovie->m_pQTMovie->SetCurrentTimeValue(40);
    pMovie->OSIdleTimer();
    EXPECT_EQ(pMovie->m_fMovieTimeInTimeValue, 40.0);
    EXPECT_NEAR(pSlider->m_fPosition, 20.0, 1e-9);
    pSlider->m_fPosition = 55.0;
    pMovie->OSIdleTimer();
    EXPECT_EQ(pSlider->m_fPosition, 55.0);
}

// The teardown walks 4 to 2 to 1 and leaves the fields as after construction.
TEST_F(GUIQuickTimeMovieTimeTest, AResetWalksDownTheStatesAndClearsTheMovie)
{
    GUIQuickTimeMovie* pMovie = Playing(Spec{});
    pMovie->SetEffectiveMovieFPS(12);
    pMovie->SetMovieStartOffset(2);
    pMovie->ResetQTMovie();
    EXPECT_EQ(pMovie->m_MovieStateMachine.m_eCurrentState, kQTMovieStateNoMovie);
    EXPECT_EQ(pMovie->m_pMoviePlayer, nullptr);
    EXPECT_EQ(pMovie->m_pQTMovie, nullptr);
    EXPECT_TRUE(pMovie->m_FrameTimes.empty());
    EXPECT_TRUE(std::isnan(pMovie->GetActualMovieFPS()));
    EXPECT_TRUE(std::isnan(pMovie->m_fEffectiveMovieFPS));
    EXPECT_EQ(pMovie->GetMovieStartOffset(), 0.0);
    EXPECT_EQ(pMovie->GetMovieTimeDurationSeconds(), 0.0);
    EXPECT_TRUE(MCMovieIdleTimerSink::GetIdleMovies().empty());
    // And it loads again.
    EXPECT_TRUE(pMovie->LoadQTObject(nullptr, true));
}

// Inserts answer 0 with a valid player or -1 with the load error; the reload messages only trace.
TEST_F(GUIQuickTimeMovieTimeTest, InsertsAndReloadsSetTheMovieUp)
{
    const cppstring sGood = AddFile(Spec{}, L"good.mov");
    cppstring sPath = sGood;
    auto* pFromPath = Create<GUIQuickTimeMovie>(kStdObjectTypePageQTMovie);
    EXPECT_EQ(pFromPath->Message(GMsg::kSetUpNewObjectFromFile, &sPath), 0);
    EXPECT_TRUE(pFromPath->IsMoviePlayerValid());
    EXPECT_TRUE(m_Alerts.m_vAlerts.empty());

    cppstring sBad = TempPath(L"missing.mov");
    auto* pBad = Create<GUIQuickTimeMovie>(kStdObjectTypePageQTMovie);
    EXPECT_EQ(pBad->Message(GMsg::kSetUpNewObjectFromFile, &sBad), -1);
    EXPECT_EQ(pBad->m_MovieStateMachine.m_eCurrentState, kQTMovieStateLoadFailed);
    EXPECT_EQ(m_Alerts.m_vAlerts.size(), 1u);

    auto* pChosen = Create<GUIQuickTimeMovie>(kStdObjectTypePageQTMovie);
    GPanelResponder::SetPanelHandler([&](const SPanelRequest&) { return std::optional<cppstring>(sGood); });
    EXPECT_EQ(pChosen->Message(GMsg::kSetUpNewObject, nullptr), 0);
    EXPECT_EQ(pChosen->m_sFilePath, sGood);
    EXPECT_TRUE(pChosen->IsMoviePlayerValid());
    auto* pCancelled = Create<GUIQuickTimeMovie>(kStdObjectTypePageQTMovie);
    GPanelResponder::SetPanelHandler([&](const SPanelRequest&) { return std::optional<cppstring>(); });
    EXPECT_EQ(pCancelled->Message(GMsg::kSetUpNewObject, nullptr), -1);
    EXPECT_EQ(pCancelled->m_MovieStateMachine.m_eCurrentState, kQTMovieStateNoMovie);

    // After an open, a paste or an undo the stored file loads again at its stored time.
    for (const GMsg::EMessage eMessage : {GMsg::kDocumentOpened, GMsg::kNewDefaultExperimentMade,
                                          GMsg::kPasted, GMsg::kDocumentRestoredFromUndo})
    {
        auto* pReloaded = Create<GUIQuickTimeMovie>(kStdObjectTypePageQTMovie);
        pReloaded->m_sFilePath = sGood;
        pReloaded->m_fMovieTimeInTimeValue = 40;
        pReloaded->SetXBounds(GRealRect(1, 1, 3, 2.5));
        EXPECT_EQ(pReloaded->Message(eMessage, nullptr), 0);
        EXPECT_TRUE(pReloaded->IsMoviePlayerValid()) << eMessage;
        EXPECT_EQ(pReloaded->m_pQTMovie->GetCurrentTimeValue(), 40) << eMessage;
        // The handles go outside the bounds that were read.
        const double h = pReloaded->GetResizeHandleWidth();
        EXPECT_EQ(pReloaded->GetXBounds(), GRealRect(1, 1, 3 + h, 2.5 + h)) << eMessage;
    }
    auto* pGone = Create<GUIQuickTimeMovie>(kStdObjectTypePageQTMovie);
    pGone->m_sFilePath = sBad;
    EXPECT_EQ(pGone->Message(GMsg::kDocumentOpened, nullptr), 0);
    EXPECT_EQ(pGone->m_MovieStateMachine.m_eCurrentState, kQTMovieStateLoadFailed);
    EXPECT_EQ(m_Alerts.m_vAlerts.size(), 1u);

    // A page change stops the movie.
    pFromPath->StartMoviePlayback(false);
    pFromPath->Message(GMsg::kCurrentPageWillChange, nullptr);
    EXPECT_EQ(pFromPath->m_pQTMovie->GetRate(), 0.0);
}

// An insert from a path first takes the bars' room out of the bounds, as after a document was read.
TEST_F(GUIQuickTimeMovieTimeTest, AnInsertFromAPathTakesTheBarsRoomOutOfTheBoundsFirst)
{
    cppstring sMissing = TempPath(L"missing.mov");
    auto* pMovie = Create<GUIQuickTimeMovie>(kStdObjectTypePageQTMovie);
    pMovie->SetXBounds(GRealRect(1, 1, 5, 5));
    pMovie->m_BarMargins = GRealRect(0.25, 0.5, 0.75, 1.0);
    EXPECT_EQ(pMovie->Message(GMsg::kSetUpNewObjectFromFile, &sMissing), -1);
    EXPECT_EQ(pMovie->GetXBounds(), GRealRect(1.25, 1, 4.25, 3.5));
    EXPECT_EQ(m_Alerts.m_vAlerts.size(), 1u);
    pMovie->m_BarMargins = GRealRect();
}

// A page change and the stop message stop a playing movie.
TEST_F(GUIQuickTimeMovieTimeTest, APageChangeAndTheStopMessageStopTheMovie)
{
    GUIQuickTimeMovie* pMovie = Playing(Spec{});
    for (const GMsg::EMessage eMessage : {GMsg::kCurrentPageWillChange, GUIQuickTimeMovie::kMsgStopMovie})
    {
        ASSERT_TRUE(pMovie->StartMoviePlayback(false));
        ASSERT_EQ(pMovie->m_pQTMovie->GetRate(), 1.0);
        EXPECT_EQ(pMovie->Message(eMessage, nullptr), 0);
        EXPECT_EQ(pMovie->m_pQTMovie->GetRate(), 0.0) << eMessage;
    }
}

TEST_F(GUIQuickTimeMovieTimeTest, AnInsertFromAPathWithoutThePathIsFatal)
{
    auto* pMovie = Create<GUIQuickTimeMovie>(kStdObjectTypePageQTMovie);
    EXPECT_DEATH(pMovie->Message(GMsg::kSetUpNewObjectFromFile, nullptr), "");
}
} // namespace
