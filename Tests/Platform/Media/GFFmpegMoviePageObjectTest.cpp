// The movie page object over the program's FFmpeg backend: a generated movie loads with the backend's frame
// table and time scale; a file that is no movie fails to load.
#include "Video/GUIQuickTimeMovie.h"

#include "Base/GCodecvtUTF8.h"
#include "Base/GTextUtils.h"
#include "Base/TestRecorders.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Pages/PageTestSupport.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Platform/Media/GFFmpegMovie.h"
#include "Platform/Media/GFFmpegMovieBackend.h"
#include "Platform/Media/GMovieDecoderThread.h"
#include "Support/Media/GTestMovieWriter.h"
#include "Video/GVideoAnalysis.h"
#include "Video/GXMovieController.h"
#include "Video/GXSliderControl.h"

#include <atomic>
#include <fstream>
#include <memory>

namespace
{
class GFFmpegMoviePageObjectTest : public PageFixture<GPage>
{
protected:
    GFFmpegMoviePageObjectTest() : m_pPrevious(GMovieBackend::Get()) { GMovieBackend::Set(&m_Backend); }
    ~GFFmpegMoviePageObjectTest() override { GMovieBackend::Set(m_pPrevious); }

    GUIQuickTimeMovie* AddObjectFor(const cppstring& sPath)
    {
        auto* pMovie = Create<GUIQuickTimeMovie>(kStdObjectTypePageQTMovie);
        pMovie->m_sFilePath = sPath;
        pMovie->SetXBounds(GRealRect(1, 1, 3, 2.5));
        return pMovie;
    }

    GFFmpegMovieBackend m_Backend;
    GMovieBackend* m_pPrevious = nullptr;
    StAlertRecorder m_Alerts;
};

// The program's backend whose movies play on a clock the test moves.
class ClockedBackend : public GFFmpegMovieBackend
{
public:
    std::shared_ptr<GPlatformMovie> OpenFile(const cppstring& sPath) override
    {
        // The movie may outlive the backend: it keeps the clock with it.
        return GFFmpegMovie::Open(GCodecvtUTF8::WideToFileName(sPath),
                                  [pNow = m_pNowUs] { return pNow->load(); });
    }
    std::shared_ptr<std::atomic<int64_t>> m_pNowUs = std::make_shared<std::atomic<int64_t>>(0);
};

// A press or a release of the first button, as the page hands it on, in element coordinates.
SXMouseState ButtonAt(const GXControl* pControl, double fAcross, bool bDown)
{
    SXMouseState state;
    const GRealRect& r = pControl->m_Bounds;
    state.m_Point = SRealPoint{r.left + fAcross * r.Width(), (r.top + r.bottom) / 2};
    state.m_bButtonDown = bDown;
    state.m_nButton = 1;
    state.m_nClickCount = 1;
    return state;
}
} // namespace

TEST_F(GFFmpegMoviePageObjectTest, AGeneratedMovieLoadsWithItsFrameTable)
{
    STestMovie spec;
    spec.m_sPath = TempFile("clip.mov");
    spec.m_nAspectNum = 3;
    spec.m_nAspectDen = 2;
    ASSERT_TRUE(WriteTestMovie(spec).m_bWritten);
    const cppstring sPath = TempPath(L"clip.mov");
    ASSERT_TRUE(GUIQuickTimeMovie::ValidateMovieFile(sPath));

    GUIQuickTimeMovie* pMovie = AddObjectFor(sPath);
    long nError = -7;
    ASSERT_TRUE(pMovie->LoadQTObject(&nError, true));
    EXPECT_EQ(nError, 0);
    EXPECT_EQ(pMovie->m_MovieStateMachine.m_eCurrentState, kQTMovieStateLoaded);
    const auto pDirect = GFFmpegMovie::Open(spec.m_sPath);
    ASSERT_NE(pDirect, nullptr);
    const std::vector<int64_t>& vTable = pDirect->GetFrameTimes();
    ASSERT_EQ(pMovie->m_FrameTimes.size(), vTable.size());
    for (size_t i = 0; i < vTable.size(); ++i)
        EXPECT_EQ(pMovie->m_FrameTimes[i], vTable[i]);
    EXPECT_EQ(pMovie->GetTotalFrameCount(), uint32_t(spec.m_nFrames));
    EXPECT_EQ(pMovie->m_nMovieTimeScale, pDirect->GetTimeScale());
    EXPECT_EQ(pMovie->m_nNaturalPixelWidth, 96);
    EXPECT_EQ(pMovie->m_pQTMovie->GetCurrentTimeValue(), 0);
}

TEST_F(GFFmpegMoviePageObjectTest, AFileThatIsNoMovieFailsToLoad)
{
    std::ofstream(TempFile("notes.mov")) << "These are lab notes, not a movie.\n";
    const cppstring sPath = TempPath(L"notes.mov");
    EXPECT_FALSE(GUIQuickTimeMovie::ValidateMovieFile(sPath));
    GUIQuickTimeMovie* pMovie = AddObjectFor(sPath);
    long nError = 0;
    EXPECT_FALSE(pMovie->LoadQTObject(&nError, true));
    EXPECT_EQ(nError, 1);
    EXPECT_EQ(pMovie->m_MovieStateMachine.m_eCurrentState, kQTMovieStateLoadFailed);
}

// n frames at 25 a second last n / 25 s: the rate and duration count the last frame's length.
TEST_F(GFFmpegMoviePageObjectTest, AGeneratedMovieHasItsEncodersFrameRate)
{
    for (const char* pName : {"rate.mov", "rate.mp4"})
    {
        STestMovie spec;
        spec.m_sPath = TempFile(pName);
        spec.m_nFrames = 20;
        spec.m_nFrameRate = 25;
        ASSERT_TRUE(WriteTestMovie(spec).m_bWritten);
        GUIQuickTimeMovie* pMovie =
            AddObjectFor(GTextUtils::ConvertUTF8StringToUTF16WideString(spec.m_sPath));
        ASSERT_TRUE(pMovie->LoadQTObject(nullptr, true));
        EXPECT_NEAR(pMovie->GetActualMovieFPS(), 25.0, 1e-9) << pName;
        EXPECT_NEAR(pMovie->GetMovieTimeDurationSeconds(), 0.8, 1e-9) << pName;
    }
}

// Each frame stepped to gives the analysis its own start time, and the drawing shows that frame.
TEST_F(GFFmpegMoviePageObjectTest, SteppedFramesGiveTheirTimesAndPictures)
{
    STestMovie spec;
    spec.m_sPath = TempFile("steps.mov");
    spec.m_nFrames = 12;
    ASSERT_TRUE(WriteTestMovie(spec).m_bWritten);
    GUIQuickTimeMovie* pMovie = AddObjectFor(TempPath(L"steps.mov"));
    ASSERT_TRUE(pMovie->LoadQTObject(nullptr, true));
    pMovie->SetXBounds(GRealRect(0, 0, 64 * kfPoint, 48 * kfPoint));
    pMovie->OSSetupMoviePlayerAndControls();
    ASSERT_TRUE(pMovie->IsMoviePlayerValid());
    auto pTarget = GXDrawingTarget::MakeImage(64, 48);
    for (int nFrame = 0; nFrame < spec.m_nFrames; ++nFrame)
    {
        SCOPED_TRACE(nFrame);
        const double fStart = double(pMovie->m_FrameTimes[nFrame]) / pMovie->m_nMovieTimeScale;
        EXPECT_EQ(pMovie->GetFrameCountAtCurrent(), nFrame);
        EXPECT_NEAR(pMovie->GetCurrentTimeInSeconds(), fStart, 1e-12);
        // The window of this frame's points opens just after the frame before starts.
        const double fBefore =
            nFrame == 0 ? 0.0 : double(pMovie->m_FrameTimes[nFrame - 1]) / pMovie->m_nMovieTimeScale;
        EXPECT_NEAR(pMovie->GetFrameDeltaStartTimeSeconds(), fBefore + (fStart - fBefore) * 0.001, 1e-12);
        pMovie->XDrawSelf(pTarget->GetContext());
        EXPECT_EQ(FrameOfLevel(int((pTarget->GetPixel(32, 24) >> 8) & 0xff)), nFrame);
        pMovie->NextFrame();
    }
    EXPECT_EQ(pMovie->GetFrameCountAtCurrent(), spec.m_nFrames - 1);
}

// An AVI with B-frames, as cameras write MPEG-4: frame 0 shows from the start, each frame stepped to shows
// its own picture at its own time, and the point marked on it takes that time.
TEST_F(GFFmpegMoviePageObjectTest, AnAVIWithBFramesShowsEachFrameAtItsTimeAndItsPointsTakeIt)
{
    STestMovie spec;
    spec.m_sPath = TempFile("camera.avi");
    spec.m_nFrames = 30;
    spec.m_nFrameRate = 10;
    spec.m_nGopSize = 12;
    ASSERT_TRUE(WriteTestMovie(spec).m_bWritten);
    GUIQuickTimeMovie* pMovie = AddObjectFor(TempPath(L"camera.avi"));
    ASSERT_TRUE(pMovie->LoadQTObject(nullptr, true));
    EXPECT_EQ(pMovie->GetTotalFrameCount(), 30u);
    EXPECT_NEAR(pMovie->GetActualMovieFPS(), 10.0, 1e-9);
    EXPECT_NEAR(pMovie->GetMovieTimeDurationSeconds(), 3.0, 1e-9);
    pMovie->SetXBounds(GRealRect(0, 0, 64 * kfPoint, 48 * kfPoint));
    pMovie->OSSetupMoviePlayerAndControls();
    ASSERT_TRUE(pMovie->IsMoviePlayerValid());
    std::unique_ptr<GVideoAnalysis> pOwned(GVideoAnalysis::CreateInstanceOfType(kVideoAnalysisStandard));
    pOwned->DefineStates();
    pOwned->Reset();
    GVideoAnalysis* pAnalysis = pOwned.get();
    pMovie->AdoptVideoAnalysis(std::move(pOwned));
    pMovie->SetVideoAnalysisType(kVideoAnalysisStandard);

    auto pTarget = GXDrawingTarget::MakeImage(64, 48);
    for (int nFrame = 0; nFrame < spec.m_nFrames; ++nFrame)
    {
        SCOPED_TRACE(nFrame);
        EXPECT_EQ(pMovie->GetFrameCountAtCurrent(), nFrame);
        EXPECT_NEAR(pMovie->GetCurrentTimeInSeconds(), nFrame / 10.0, 1e-12);
        pMovie->XDrawSelf(pTarget->GetContext());
        EXPECT_EQ(FrameOfLevel(int((pTarget->GetPixel(32, 24) >> 8) & 0xff)), nFrame);
        // The mark steps the movie on to the next frame.
        pAnalysis->TryAddVAPoint(SRealPoint{1.0, 1.0});
    }
    ASSERT_EQ(pAnalysis->m_vPointSeries.size(), 1u);
    const GColumn* pTimes =
        GetAppBrain()->m_pDataWorld->GetColumn(pAnalysis->m_vPointSeries[0].m_nBaseColumnID);
    ASSERT_NE(pTimes, nullptr);
    const std::vector<double> vTimes = pTimes->GetValueCellVectorWithNANs();
    ASSERT_EQ(vTimes.size(), size_t(spec.m_nFrames));
    for (int nFrame = 0; nFrame < spec.m_nFrames; ++nFrame)
        EXPECT_NEAR(vTimes[size_t(nFrame)], nFrame / 10.0, 1e-9) << nFrame;
}

// Playing starts the player's decoder thread, the shown picture comes from it, and a reset joins it; the
// thread's movie times its frames as the object's does, also where the file had to be decoded for them.
TEST_F(GFFmpegMoviePageObjectTest, PlayingDrawsFromTheDecoderThreadUntilTheMovieIsFreed)
{
    for (const char* pName : {"play.mp4", "play.avi"})
    {
        SCOPED_TRACE(pName);
        STestMovie spec;
        spec.m_sPath = TempFile(pName);
        spec.m_nFrames = 30;
        ASSERT_TRUE(WriteTestMovie(spec).m_bWritten);
        GUIQuickTimeMovie* pMovie =
            AddObjectFor(TempPath(GTextUtils::ConvertUTF8StringToUTF16WideString(pName)));
        ASSERT_TRUE(pMovie->LoadQTObject(nullptr, true));
        pMovie->SetXBounds(GRealRect(0, 0, 64 * kfPoint, 48 * kfPoint));
        pMovie->OSSetupMoviePlayerAndControls();
        ASSERT_NE(pMovie->m_pMoviePlayer, nullptr);
        EXPECT_EQ(pMovie->m_pMoviePlayer->GetDecoderThread(), nullptr);
        pMovie->m_pMoviePlayer->AdvanceMovieToTimeValueTime(pMovie->m_FrameTimes[17]);
        // So slow that the movie stays on its frame while the test looks.
        pMovie->SetMoviePlaybackRate(1e-9);
        ASSERT_TRUE(pMovie->StartMoviePlayback(false));
        GMovieDecoderThread* pThread = pMovie->m_pMoviePlayer->GetDecoderThread();
        ASSERT_NE(pThread, nullptr);
        ASSERT_TRUE(pThread->WaitForFrame(pMovie->m_FrameTimes[17], std::chrono::seconds(10)));
        auto pTarget = GXDrawingTarget::MakeImage(64, 48);
        pMovie->XDrawSelf(pTarget->GetContext());
        EXPECT_EQ(FrameOfLevel(int((pTarget->GetPixel(32, 24) >> 8) & 0xff)), 17);
        pMovie->ResetQTMovie();
        EXPECT_EQ(pMovie->m_pMoviePlayer, nullptr);
    }
}

// A file that is no movie, a cut one and a missing one leave the object in its failed state, showing
// which it is, and the file on disk as it was; an insert of one answers -1 with the load error.
TEST_F(GFFmpegMoviePageObjectTest, AFailedMovieShowsWhyAndLeavesItsFileAlone)
{
    std::ofstream(TempFile("notes.mov")) << "These are lab notes, not a movie.\n";
    STestMovie cut;
    cut.m_sPath = TempFile("cut.mov");
    cut.m_bIndexFirst = false;
    ASSERT_TRUE(WriteTestMovie(cut).m_bWritten);
    ASSERT_TRUE(TruncateFile(cut.m_sPath, 0.6));
    auto Contents = [&](const char* pName)
    {
        std::ifstream in(TempFile(pName), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const char* pName : {"notes.mov", "cut.mov", "missing.mov"})
    {
        SCOPED_TRACE(pName);
        const std::string sBefore = Contents(pName);
        GUIQuickTimeMovie* pMovie =
            AddObjectFor(TempPath(GTextUtils::ConvertUTF8StringToUTF16WideString(pName)));
        pMovie->SetXBounds(GRealRect(0, 0, 200 * kfPoint, 100 * kfPoint));
        EXPECT_FALSE(pMovie->LoadQTObject(nullptr, true));
        EXPECT_EQ(pMovie->m_MovieStateMachine.m_eCurrentState, kQTMovieStateLoadFailed);
        auto pTarget = GXDrawingTarget::MakeImage(200, 100);
        pMovie->XDrawSelf(pTarget->GetContext());
        // Some of the text is drawn.
        bool bInk = false;
        for (int y = 0; y < 100 && !bInk; ++y)
            for (int x = 0; x < 200 && !bInk; ++x)
                bInk = (pTarget->GetPixel(x, y) >> 24) != 0;
        EXPECT_TRUE(bInk);
        EXPECT_EQ(Contents(pName), sBefore);
        cppstring sPath = pMovie->m_sFilePath;
        auto* pInserted = Create<GUIQuickTimeMovie>(kStdObjectTypePageQTMovie);
        const size_t nAlerts = m_Alerts.m_vAlerts.size();
        EXPECT_EQ(pInserted->Message(GMsg::kSetUpNewObjectFromFile, &sPath), -1);
        EXPECT_EQ(m_Alerts.m_vAlerts.size(), nAlerts + 1);
        EXPECT_EQ(Contents(pName), sBefore);
    }
}

// The movie bar's buttons, pressed where the object shows them, play, stop, step, rewind and jump the
// movie through its player; the picture and the slider follow each time.
TEST_F(GFFmpegMoviePageObjectTest, PlayingSteppingAndJumpingFromTheMovieBar)
{
    ClockedBackend backend;
    GMovieBackend::Set(&backend);
    STestMovie spec;
    spec.m_sPath = TempFile("bar.mp4");
    spec.m_nFrames = 30;
    spec.m_nFrameRate = 25;
    ASSERT_TRUE(WriteTestMovie(spec).m_bWritten);
    GUIQuickTimeMovie* pMovie = AddObjectFor(TempPath(L"bar.mp4"));
    ASSERT_TRUE(pMovie->LoadQTObject(nullptr, true));
    pMovie->SetXBounds(GRealRect(0, 0, 320 * kfPoint, 200 * kfPoint));
    pMovie->OSSetupMoviePlayerAndControls();
    ASSERT_TRUE(pMovie->IsMoviePlayerValid());
    auto pTarget = GXDrawingTarget::MakeImage(400, 400);
    pMovie->XDrawSelf(pTarget->GetContext());
    ASSERT_TRUE(pMovie->IsMovieControlVisible());
    GXMovieController* pBar = pMovie->m_pMovieController.get();
    GXSliderControl* pSlider = pBar->GetSliderControl();
    const double fEnd = pMovie->m_nMovieTimeScale * pMovie->GetMovieTimeDurationSeconds();
    ASSERT_GT(fEnd, 0.0);

    auto press = [&](int32_t nID, double fAcross = 0.5)
    {
        const GXControl* pControl = pBar->GetControlByID(nID);
        pMovie->XMouseDown(ButtonAt(pControl, fAcross, true));
        const SXMouseState release = ButtonAt(pControl, fAcross, false);
        pMovie->XMouseUp(release, release.m_Point, release.m_Point);
    };
    // What the object shows once drawn: its frame, the picture's frame and the slider's share.
    auto expectFrame = [&](int nFrame)
    {
        SCOPED_TRACE(nFrame);
        pMovie->XDrawSelf(pTarget->GetContext());
        EXPECT_EQ(pMovie->GetFrameCountAtCurrent(), nFrame);
        EXPECT_EQ(pMovie->m_fMovieTimeInTimeValue, double(pMovie->m_FrameTimes[nFrame]));
        const SRealPoint centre = pMovie->GetMovieRect().Center();
        const uint32_t nPixel = pTarget->GetPixel(int32_t(centre.x / kfPoint), int32_t(centre.y / kfPoint));
        EXPECT_EQ(FrameOfLevel(int((nPixel >> 8) & 0xff)), nFrame);
        EXPECT_NEAR(pSlider->m_fPosition, 100.0 * pMovie->m_FrameTimes[nFrame] / fEnd, 1e-9);
    };

    for (int i = 0; i < 3; ++i)
        press(GXMovieController::kNextFrameID);
    expectFrame(3);
    press(GXMovieController::kPreviousFrameID);
    expectFrame(2);
    // 37.8 % of the slider's bar jumps to 37 % of the movie, inside frame 11; letting go shows that
    // frame's start.
    const GRealRect sliderBar = pSlider->GetSliderBarRect();
    press(GXSliderControl::kSliderControlID,
          (sliderBar.left - pSlider->m_Bounds.left + 0.378 * sliderBar.Width()) / pSlider->m_Bounds.Width());
    expectFrame(11);
    press(GXMovieController::kRewindID);
    expectFrame(0);

    // Playing runs the movie on its clock; the idle tick brings the time into the object and the slider.
    press(GXMovieController::kPlayID);
    EXPECT_EQ(pMovie->m_pQTMovie->GetRate(), 1.0);
    ASSERT_NE(pMovie->m_pMoviePlayer->GetDecoderThread(), nullptr);
    *backend.m_pNowUs += 200000;
    pMovie->OSIdleTimer();
    EXPECT_EQ(pMovie->GetFrameCountAtCurrent(), 5);
    EXPECT_NEAR(pSlider->m_fPosition, 100.0 * pMovie->m_fMovieTimeInTimeValue / fEnd, 1e-9);
    press(GXMovieController::kStopID);
    EXPECT_EQ(pMovie->m_pQTMovie->GetRate(), 0.0);
    *backend.m_pNowUs += 200000;
    pMovie->OSIdleTimer();
    expectFrame(5);
    pMovie->ResetQTMovie();
    EXPECT_EQ(pMovie->m_pMoviePlayer, nullptr);
    GMovieBackend::Set(&m_Backend);
}
