// The movie page object over the tests' movie framework: loading and its failure through the states, the
// shared idle timer, frame steps both ways, the frame table, and the current frame drawn in the element.
#include "Video/GUIQuickTimeMovie.h"

#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Pages/PageTestSupport.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Platform/Media/MCMovieIdleTimerSink.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Support/GtkTest.h"
#include "Support/Simulated/GSimulatedMovieBackend.h"

#include <fstream>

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
} // namespace
