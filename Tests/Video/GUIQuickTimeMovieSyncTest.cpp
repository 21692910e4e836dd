// The movie's options read, edited and applied (one movie and a selection of several), and the movie kept
// in step with a data set: replays play or move it, the examine cursor moves it, and the synchronisation
// record is filled and applied.
#include "Video/GUIQuickTimeMovie.h"

#include "App/Services/GPreferences.h"
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Collection/GReplayWindow.h"
#include "Collection/SReplayOptions.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Graphs/SExamineInfo.h"
#include "Pages/PageTestSupport.h"
#include "Support/Simulated/GSimulatedMovieBackend.h"
#include "Support/StVirtualClock.h"
#include "Video/GVideoAnalysis.h"

#include <fstream>

namespace
{
using Spec = GSimulatedMovieBackend::SMovieSpec;

// A page object that keeps the replay times that reach it.
class ReplayTimeRecorder : public TestPageObject
{
public:
    using TestPageObject::TestPageObject;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override
    {
        if (eMessage == GMsg::kReplayTime && pData != nullptr)
            m_vTimes.push_back(*static_cast<const double*>(pData));
        return TestPageObject::Message(eMessage, pData);
    }
    std::vector<double> m_vTimes;
};

class GUIQuickTimeMovieSyncTest : public PageFixture<GPage>
{
protected:
    void SetUp() override
    {
        PageFixture<GPage>::SetUp();
        World()->DestroyDataWorld();
        m_SavedPrefs = std::make_pair(Prefs()->m_bVideoCaptureUseSync, Prefs()->m_fVideoCaptureSync);
    }
    void TearDown() override
    {
        // Nothing else asks the user anything, and every text used is in the strings file.
        EXPECT_TRUE(m_Alerts.m_vAlerts.empty());
        Prefs()->m_bVideoCaptureUseSync = m_SavedPrefs.first;
        Prefs()->m_fVideoCaptureSync = m_SavedPrefs.second;
        PageFixture<GPage>::TearDown();
    }

    GPreferences* Prefs() const { return Brain()->GetPreferences(); }
    GDataWorld* World() const { return Brain()->m_pDataWorld; }

    // A file on disk that the tests' framework opens as the movie of the spec.
    cppstring MovieFile(const Spec& spec, const wchar_t* pName)
    {
        const cppstring sPath = TempPath(pName);
        std::ofstream(TempFile(GTextUtils::ConvertUTF16WideStringToUTF8String(pName))) << "frames";
        m_Backend.AddMovieFile(sPath, spec);
        return sPath;
    }
    // A loaded movie with its player, on the page. The framework's movie has 10 frames of 20 time values
    // at 600 per second; its own rate is taken as 30 frames per second over 1/3 s.
    GUIQuickTimeMovie* AddPlayingMovie(const wchar_t* pName = L"clip.mov")
    {
        GUIQuickTimeMovie* pMovie = AddMovieObject(MovieFile(Spec(), pName));
        EXPECT_TRUE(pMovie->LoadQTObject(nullptr, true));
        pMovie->OSSetupMoviePlayerAndControls();
        EXPECT_TRUE(pMovie->IsMoviePlayerValid());
        pMovie->m_fActualMovieFPS = 30.0;
        pMovie->m_fActualDurationSeconds = 1.0 / 3.0;
        return pMovie;
    }
    GUIQuickTimeMovie* AddMovieObject(const cppstring& sPath)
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
    // A standard analysis over the movie with one point series, whose time column holds the times.
    GVideoAnalysis* AddAnalysis(GUIQuickTimeMovie* pMovie, const std::vector<double>& vTimes = {})
    {
        std::unique_ptr<GVideoAnalysis> pOwned(GVideoAnalysis::CreateInstanceOfType(kVideoAnalysisStandard));
        GVideoAnalysis* pAnalysis = pOwned.get();
        pAnalysis->DefineStates();
        pAnalysis->Reset();
        pAnalysis->SetOwner(pMovie);
        pAnalysis->SetVideoAnalysisType(kVideoAnalysisStandard);
        pMovie->AdoptVideoAnalysis(std::move(pOwned));
        pAnalysis->AddVAPointSeries();
        GColumn* pTime = World()->GetColumn(pAnalysis->m_vPointSeries.front().m_nBaseColumnID);
        for (std::size_t i = 0; i < vTimes.size(); ++i)
            pTime->SetCellValue(i, vTimes[i]);
        return pAnalysis;
    }
    std::vector<double> AnalysisTimes(GVideoAnalysis* pAnalysis)
    {
        return World()->GetColumn(pAnalysis->m_vPointSeries.front().m_nBaseColumnID)->GetValueCellVectorWithNANs();
    }
    // A data set of the name with a time column.
    GDataSet* AddTimedDataSet(const cppstring& sName)
    {
        GDataSet* pSet = World()->AddNewDataSet(sName);
        pSet->AddNewColumn(QBXResourceStrings::StringValueForKey(L"IDSX_TIME"));
        return pSet;
    }

    GSimulatedMovieBackend m_Backend;
    StAlertRecorder m_Alerts;
    std::pair<bool, double> m_SavedPrefs;
};

// ---- Options

TEST_F(GUIQuickTimeMovieSyncTest, TheDefaultOptionsAreTheDocumentedOnes)
{
    const SGUIQTMovieDlgOptions o = GUIQuickTimeMovie::GetDefaultSGUIQTMovieDlgOptions();
    EXPECT_TRUE(o.m_bPlaybackRateKnown);
    EXPECT_EQ(o.m_fPlaybackRate, 1.0);
    EXPECT_TRUE(o.m_bFileNameKnown);
    EXPECT_TRUE(o.m_sFileName.empty());
    EXPECT_EQ(o.m_nControllerPosition, 1);
    EXPECT_EQ(o.m_fNewFPS, 29.97);
    EXPECT_EQ(o.m_fMovieFPS, 29.97);
    EXPECT_EQ(o.m_nFrameAdvanceInterval, 1u);
    EXPECT_EQ(o.m_nFrameCount, 10u);
    EXPECT_FALSE(o.m_bRestoreSize || o.m_bMultiplePointsPerFrame || o.m_bRestoreVertical || o.m_bCorrectAspect ||
                 o.m_bDeinterlace || o.m_bOverrideFPS || o.m_bFirstPointTimeZero || o.m_bFileChanged);
}

TEST_F(GUIQuickTimeMovieSyncTest, ReadingTheOptionsTakesTheMoviesRatesAndFlags)
{
    // Without a loaded file the file's own rate is unknown: no declared rate is reported as one.
    GUIQuickTimeMovie* pEmpty = AddMovieObject(L"/nowhere.mov");
    SGUIQTMovieDlgOptions o = pEmpty->GetSGUIQTMovieDlgOptions();
    EXPECT_FALSE(o.m_bOverrideFPS);
    EXPECT_EQ(o.m_fNewFPS, 30.0);
    EXPECT_TRUE(std::isnan(o.m_fMovieFPS));

    GUIQuickTimeMovie* pMovie = AddPlayingMovie();
    GVideoAnalysis* pAnalysis = AddAnalysis(pMovie);
    pAnalysis->m_bMultiplePointsPerFrame = true;
    pAnalysis->m_bFirstPointDefinesTimeZero = true;
    pMovie->SetMoviePlaybackRate(0.5);
    pMovie->m_nFrameAdvanceInterval = 3;
    o = pMovie->GetSGUIQTMovieDlgOptions();
    EXPECT_EQ(o.m_sFileName, pMovie->m_sFilePath);
    EXPECT_EQ(o.m_fPlaybackRate, 0.5);
    EXPECT_EQ(o.m_fMovieFPS, 30.0);
    EXPECT_EQ(o.m_fNewFPS, 30.0);
    EXPECT_FALSE(o.m_bOverrideFPS);
    EXPECT_TRUE(o.m_bMultiplePointsPerFrame);
    EXPECT_TRUE(o.m_bFirstPointTimeZero);
    EXPECT_EQ(o.m_nFrameAdvanceInterval, 3u);
    EXPECT_EQ(o.m_nFrameCount, 10u);
    EXPECT_EQ(o.m_nControllerPosition, 1);
    EXPECT_FALSE(o.m_bRestoreSize || o.m_bRestoreVertical || o.m_bFileChanged);

    pMovie->SetEffectiveMovieFPS(240.0);
    o = pMovie->GetSGUIQTMovieDlgOptions();
    EXPECT_TRUE(o.m_bOverrideFPS);
    EXPECT_EQ(o.m_fNewFPS, 240.0);
}

// A declared rate within 12 % of the file's own snaps to it; the ratio and the duration follow.
TEST_F(GUIQuickTimeMovieSyncTest, ADeclaredRateSetsTheRatioUnlessItIsWithinTwelvePercent)
{
    GUIQuickTimeMovie* pMovie = AddPlayingMovie();
    const struct
    {
        double fDeclared;
        double fEffective;
        double fRatio;
    } rows[] = {{240.0, 240.0, 0.125}, {32.0, 30.0, 1.0}, {34.0, 34.0, 30.0 / 34.0}, {15.0, 15.0, 2.0}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.fDeclared);
        pMovie->SetEffectiveMovieFPS(row.fDeclared);
        EXPECT_EQ(pMovie->GetEffectiveMovieFPS(), row.fEffective);
        EXPECT_DOUBLE_EQ(pMovie->GetEffectiveFPSRatio(), row.fRatio);
        EXPECT_DOUBLE_EQ(pMovie->GetMovieTimeDurationSeconds(), row.fRatio / 3.0);
    }
}

// Each option is applied only when it changed; a new declared rate rescales the analysis' times.
TEST_F(GUIQuickTimeMovieSyncTest, ApplyingTheOptionsChangesWhatChangedAndRescalesTheAnalysisTimes)
{
    GUIQuickTimeMovie* pMovie = AddPlayingMovie();
    GVideoAnalysis* pAnalysis = AddAnalysis(pMovie, {0.0, 0.1, 0.2});
    pAnalysis->m_fRotationAngle = 0.5;
    SGUIQTMovieDlgOptions o = pMovie->GetSGUIQTMovieDlgOptions();
    o.m_fPlaybackRate = 2.0;
    o.m_nControllerPosition = 7;
    o.m_bMultiplePointsPerFrame = true;
    o.m_bRestoreVertical = true;
    o.m_bCorrectAspect = true;
    o.m_bDeinterlace = true;
    o.m_bOverrideFPS = true;
    o.m_fNewFPS = 60.0;
    o.m_nFrameAdvanceInterval = 4;
    o.m_bFirstPointTimeZero = true;
    pMovie->SetSGUIQTMovieDlgOptions(o);

    EXPECT_EQ(pMovie->GetMoviePlaybackRate(), 2.0);
    EXPECT_EQ(Platform(pMovie).GetPreferredRate(), 2.0);
    EXPECT_EQ(pMovie->m_nTopControllerStatus, 2);
    EXPECT_TRUE(pAnalysis->m_bMultiplePointsPerFrame);
    EXPECT_EQ(pAnalysis->m_fRotationAngle, 0.0);
    EXPECT_TRUE(pMovie->m_bCorrectForAspectRatio);
    EXPECT_TRUE(pMovie->m_bDeinterlace);
    EXPECT_EQ(pMovie->GetEffectiveMovieFPS(), 60.0);
    EXPECT_EQ(pMovie->m_nFrameAdvanceInterval, 4);
    EXPECT_TRUE(pAnalysis->m_bFirstPointDefinesTimeZero);
    // From 30 to 60 frames per second every time halves.
    EXPECT_EQ(AnalysisTimes(pAnalysis), (std::vector<double>{0.0, 0.05, 0.1}));
    EXPECT_EQ(pMovie->m_MovieStateMachine.m_eCurrentState, kQTMovieStatePlayerValid) << "the same file stays";

    // Clearing the declared rate goes back to the file's own, and the times with it.
    o = pMovie->GetSGUIQTMovieDlgOptions();
    o.m_bOverrideFPS = false;
    pMovie->SetSGUIQTMovieDlgOptions(o);
    EXPECT_EQ(pMovie->GetEffectiveMovieFPS(), 30.0);
    EXPECT_EQ(AnalysisTimes(pAnalysis), (std::vector<double>{0.0, 0.1, 0.2}));
}

// Restoring the size gives the object the movie's own size again; the aspect option corrects it to 4:3
// and back.
TEST_F(GUIQuickTimeMovieSyncTest, TheSizeAndAspectOptionsResizeTheObject)
{
    Spec spec;
    spec.m_nWidth = 640;
    spec.m_nHeight = 240;
    GUIQuickTimeMovie* pMovie = AddMovieObject(MovieFile(spec, L"wide.mov"));
    ASSERT_TRUE(pMovie->LoadQTObject(nullptr, true));
    pMovie->OSSetupMoviePlayerAndControls();
    pMovie->SetXBounds(GRealRect(1, 1, 5, 5));
    const double h = pMovie->GetResizeHandleWidth();
    // Restored, the content has the image's size within the interior, half a handle inside the bounds;
    // the 4:3 switch keeps a whole handle on each side.
    struct SStep
    {
        bool m_bRestoreSize;
        bool m_bCorrectAspect;
        double m_fContentWidth; // points
        double m_fHandles;
    };
    for (const SStep& step :
         {SStep{true, false, 640, 1}, SStep{false, true, 320, 2}, SStep{false, false, 640, 2}})
    {
        SCOPED_TRACE(testing::Message() << step.m_bRestoreSize << step.m_bCorrectAspect);
        SGUIQTMovieDlgOptions o = pMovie->GetSGUIQTMovieDlgOptions();
        o.m_bRestoreSize = step.m_bRestoreSize;
        o.m_bCorrectAspect = step.m_bCorrectAspect;
        pMovie->SetSGUIQTMovieDlgOptions(o);
        EXPECT_EQ(pMovie->m_bCorrectForAspectRatio, step.m_bCorrectAspect);
        const GRealRect bounds = pMovie->GetXBounds();
        EXPECT_NEAR(bounds.left, 1.0, 1e-9);
        EXPECT_NEAR(bounds.Width(), step.m_fContentWidth / 72 + step.m_fHandles * h, 1e-6);
        EXPECT_NEAR(bounds.Height(), 240.0 / 72 + step.m_fHandles * h, 1e-6);
    }
}

// The page edits several movies with one record: what differs between them is not known and stays.
TEST_F(GUIQuickTimeMovieSyncTest, AMultipleSelectionKeepsEachMoviesFileAndRateUnlessTheUserChangesThem)
{
    GUIQuickTimeMovie* pFirst = AddPlayingMovie(L"first.mov");
    GUIQuickTimeMovie* pSecond = AddPlayingMovie(L"second.mov");
    pSecond->SetMoviePlaybackRate(0.25);
    const cppstring sFirst = pFirst->m_sFilePath;
    const cppstring sSecond = pSecond->m_sFilePath;
    const size_t nOpened = m_Backend.m_vOpened.size();

    SGUIQTMovieDlgOptions o = pFirst->GetSGUIQTMovieDlgOptions();
    o.m_bFileNameKnown = false;
    o.m_bPlaybackRateKnown = false;
    o.m_nFrameAdvanceInterval = 2;
    for (GUIQuickTimeMovie* p : {pFirst, pSecond})
        p->SetSGUIQTMovieDlgOptions(o);
    EXPECT_EQ(m_Backend.m_vOpened.size(), nOpened) << "nothing reloads";
    EXPECT_EQ(pFirst->m_sFilePath, sFirst);
    EXPECT_EQ(pSecond->m_sFilePath, sSecond);
    EXPECT_EQ(pFirst->GetMoviePlaybackRate(), 1.0);
    EXPECT_EQ(pSecond->GetMoviePlaybackRate(), 0.25);
    EXPECT_EQ(pSecond->m_nFrameAdvanceInterval, 2);

    // A rate the user typed applies to both.
    o.m_bPlaybackRateKnown = true;
    o.m_fPlaybackRate = 3.0;
    for (GUIQuickTimeMovie* p : {pFirst, pSecond})
        p->SetSGUIQTMovieDlgOptions(o);
    EXPECT_EQ(pFirst->GetMoviePlaybackRate(), 3.0);
    EXPECT_EQ(pSecond->GetMoviePlaybackRate(), 3.0);
}

// A new path, or a browse for the same one, loads the file again with its player; the analysis' times
// first go back to the file's own rate.
TEST_F(GUIQuickTimeMovieSyncTest, ANewFileOrABrowseReloadsTheMovie)
{
    Spec longer;
    longer.m_nFrames = 25;
    const cppstring sOther = MovieFile(longer, L"other.mov");
    struct SRow
    {
        const char* pCase;
        bool bBrowse;
        bool bOtherPath;
        uint32_t nFrames;
    };
    for (const SRow& row : {SRow{"another file", false, true, 25}, SRow{"a browse for the same", true, false, 10}})
    {
        SCOPED_TRACE(row.pCase);
        GUIQuickTimeMovie* pMovie = AddPlayingMovie(L"reloaded.mov");
        GVideoAnalysis* pAnalysis = AddAnalysis(pMovie, {0.0, 0.5});
        pMovie->SetEffectiveMovieFPS(60.0);
        const size_t nOpened = m_Backend.m_vOpened.size();
        SGUIQTMovieDlgOptions o = pMovie->GetSGUIQTMovieDlgOptions();
        o.m_bFileChanged = row.bBrowse;
        if (row.bOtherPath)
            o.m_sFileName = sOther;
        pMovie->SetSGUIQTMovieDlgOptions(o);
        EXPECT_EQ(m_Backend.m_vOpened.size(), nOpened + 1);
        EXPECT_EQ(pMovie->m_sFilePath, row.bOtherPath ? sOther : o.m_sFileName);
        EXPECT_TRUE(pMovie->IsMoviePlayerValid());
        EXPECT_EQ(pMovie->GetTotalFrameCount(), row.nFrames);
        // From 60 back to the file's 30 frames per second every time doubles; the record then declares
        // the old 60 again over the new file's own rate.
        const std::vector<double> vTimes = AnalysisTimes(pAnalysis);
        ASSERT_EQ(vTimes.size(), 2u);
        EXPECT_DOUBLE_EQ(vTimes[1], 1.0 * pMovie->GetActualMovieFPS() / 60.0);
        EXPECT_EQ(pMovie->GetEffectiveMovieFPS(), 60.0);
    }
}

TEST_F(GUIQuickTimeMovieSyncTest, AFileThatDoesNotLoadLeavesTheFailedStateAndTheOtherOptionsApply)
{
    GUIQuickTimeMovie* pMovie = AddPlayingMovie();
    const cppstring sBroken = TempPath(L"broken.mov");
    std::ofstream(TempFile("broken.mov")) << "not a movie";
    SGUIQTMovieDlgOptions o = pMovie->GetSGUIQTMovieDlgOptions();
    o.m_sFileName = sBroken;
    o.m_nFrameAdvanceInterval = 5;
    o.m_fPlaybackRate = 0.5;
    pMovie->SetSGUIQTMovieDlgOptions(o);
    EXPECT_EQ(pMovie->m_MovieStateMachine.m_eCurrentState, kQTMovieStateLoadFailed);
    EXPECT_FALSE(pMovie->IsMoviePlayerValid());
    EXPECT_EQ(m_Alerts.m_vAlerts.size(), 1u) << "the load error is shown";
    m_Alerts.m_vAlerts.clear();
    EXPECT_EQ(pMovie->m_nFrameAdvanceInterval, 5);
    EXPECT_EQ(pMovie->GetMoviePlaybackRate(), 0.5);
}

// ---- Replay

TEST_F(GUIQuickTimeMovieSyncTest, AReplayOfTheSynchronisedDataSetPlaysTheMovieAtTheReplaysRate)
{
    GUIQuickTimeMovie* pMovie = AddPlayingMovie();
    pMovie->SetEffectiveMovieFPS(240.0); // ratio 0.125
    pMovie->SetSynchronizedDataSetID(77);
    pMovie->m_pSynchronizedMovieData = std::make_shared<GUIQuickTimeMovie::SSynchronizedMovieData>();

    // Another data set's replay only stops the movie.
    Platform(pMovie).SetRate(1.0);
    SReplayOptions other{76, false, 0.001, static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp())};
    EXPECT_TRUE(pMovie->HandleSyncMessage(GMsg::kReplayStarted, &other));
    EXPECT_EQ(Platform(pMovie).GetRate(), 0.0);
    EXPECT_FALSE(pMovie->m_pSynchronizedMovieData->m_bReplayMode);
    EXPECT_EQ(pMovie->GetMoviePlaybackRate(), 1.0);

    // Replay speed 1 (0.001 of data per millisecond) over ratio 0.125 plays at 8, from where the data is:
    // the replay started now, so at the start.
    SReplayOptions replay{77, false, 0.001, static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp())};
    EXPECT_TRUE(pMovie->HandleSyncMessage(GMsg::kReplayStarted, &replay));
    EXPECT_EQ(pMovie->GetMoviePlaybackRate(), 8.0);
    EXPECT_EQ(Platform(pMovie).GetRate(), 8.0);
    EXPECT_TRUE(pMovie->m_pSynchronizedMovieData->m_bReplayMode);
    EXPECT_LT(pMovie->GetCurrentTimeInSeconds(), pMovie->GetMovieTimeDurationSeconds());

    // Pause, resume, finish and stop.
    EXPECT_TRUE(pMovie->HandleSyncMessage(GMsg::kPauseReplay, nullptr));
    EXPECT_EQ(Platform(pMovie).GetRate(), 0.0);
    EXPECT_TRUE(pMovie->HandleSyncMessage(GMsg::kResumeReplay, nullptr));
    EXPECT_EQ(Platform(pMovie).GetRate(), 8.0);
    EXPECT_TRUE(pMovie->HandleSyncMessage(GMsg::kStopReplay, nullptr));
    EXPECT_FALSE(pMovie->m_pSynchronizedMovieData->m_bReplayMode);
    EXPECT_EQ(Platform(pMovie).GetRate(), 8.0) << "a finished replay lets the movie run out";
    pMovie->SetReplayMode(true);
    EXPECT_TRUE(pMovie->HandleSyncMessage(GMsg::kStopReplayAndRepeat, nullptr));
    EXPECT_FALSE(pMovie->m_pSynchronizedMovieData->m_bReplayMode);
    EXPECT_EQ(Platform(pMovie).GetRate(), 0.0);
    EXPECT_FALSE(pMovie->HandleSyncMessage(GMsg::kMoviePlaybackStarted, nullptr)) << "not a replay message";
}

// A replay started earlier puts the movie where the data is now, shifted by the first-point offset.
TEST_F(GUIQuickTimeMovieSyncTest, AReplayStartedEarlierStartsTheMovieWhereTheDataIs)
{
    GUIQuickTimeMovie* pMovie = AddPlayingMovie();
    pMovie->SetSynchronizedDataSetID(5);
    const auto nBefore = static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp());
    // 100 ms ago at real speed: 0.1 s of data.
    SReplayOptions replay{5, false, 0.001, nBefore - 100};
    ASSERT_TRUE(pMovie->HandleSyncMessage(GMsg::kReplayStarted, &replay));
    const double fElapsed = (static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp()) - nBefore) / 1000.0;
    EXPECT_GE(pMovie->GetCurrentTimeInSeconds(), 0.1 - 1e-9);
    EXPECT_LE(pMovie->GetCurrentTimeInSeconds(), 0.1 + fElapsed + 1e-9);
}

TEST_F(GUIQuickTimeMovieSyncTest, WithoutAnAttachedRecordTheReplayModeIsNotKept)
{
    GUIQuickTimeMovie* pMovie = AddPlayingMovie();
    pMovie->SetReplayMode(true);
    EXPECT_EQ(pMovie->m_pSynchronizedMovieData, nullptr);
    // A record whose lock another holder keeps is not written.
    pMovie->m_pSynchronizedMovieData = std::make_shared<GUIQuickTimeMovie::SSynchronizedMovieData>();
    {
        std::lock_guard<std::timed_mutex> held(pMovie->m_pSynchronizedMovieData->m_Mutex);
        pMovie->SetReplayMode(true);
    }
    EXPECT_FALSE(pMovie->m_pSynchronizedMovieData->m_bReplayMode);
}

// A slow replay's tick moves the movie to the data time plus the offset; at rate 1 or faster the movie
// plays by itself, and past its end it stays.
TEST_F(GUIQuickTimeMovieSyncTest, ASlowReplaysTickMovesTheMovieToTheShiftedDataTime)
{
    GUIQuickTimeMovie* pMovie = AddPlayingMovie();
    pMovie->SetMovieStartOffset(0.05);
    struct SRow
    {
        double fRate;
        double fDataTime;
        int64_t nExpected;
    };
    for (const SRow& row : {SRow{0.5, 0.1, 90}, SRow{0.5, 0.0, 30}, SRow{1.0, 0.1, 170}, SRow{2.0, 0.1, 170},
                            SRow{0.5, 0.2833, 199}, SRow{0.5, 0.2834, 170}, SRow{0.5, 0.3, 170}})
    {
        SCOPED_TRACE(testing::Message() << row.fRate << " " << row.fDataTime);
        Platform(pMovie).SetCurrentTimeValue(170);
        pMovie->SetMoviePlaybackRate(row.fRate);
        double fDataTime = row.fDataTime;
        EXPECT_TRUE(pMovie->HandleSyncMessage(GMsg::kReplayTime, &fDataTime));
        EXPECT_EQ(Platform(pMovie).GetCurrentTimeValue(), row.nExpected);
    }
}

// A replay of the synchronised data set at half speed: its ticks go from the replay source through the
// application, the document and the page to the movie, which follows the data time plus its offset.
TEST_F(GUIQuickTimeMovieSyncTest, TheReplaysTicksReachTheMovieThroughTheApplication)
{
    StVirtualClock clock;
    GUIQuickTimeMovie* pMovie = AddPlayingMovie();
    auto* pRecorder = new ReplayTimeRecorder(Page());
    Page()->InsertObject(pRecorder, 0, false);
    GDataSet* pRun = AddTimedDataSet(L"Run 1");
    GColumn* pTime = World()->GetColumn(pRun->GetColumnIDs(false).front());
    for (int i = 0; i < 6; ++i)
        pTime->AddValueCell(0.05 * i);
    pMovie->SetSynchronizedDataSetID(pRun->GetID());
    pMovie->SetMovieStartOffset(0.05);
    GReplayWindow* pWindow = Brain()->GetReplayWindow();
    ASSERT_NE(pWindow, nullptr);
    pWindow->SetReplayDataSetID(pRun->GetID());
    pWindow->m_fSpeed = 0.5;
    pWindow->m_bRepeat = false;
    pWindow->OnGoStop();
    ASSERT_TRUE(pWindow->IsReplaying());
    EXPECT_DOUBLE_EQ(pMovie->GetMoviePlaybackRate(), 0.5);

    clock.AdvanceBy(150);
    ASSERT_FALSE(pRecorder->m_vTimes.empty());
    const double s = pRecorder->m_vTimes.back() + 0.05;
    ASSERT_LT(s, pMovie->GetMovieTimeDurationSeconds());
    EXPECT_GT(pRecorder->m_vTimes.back(), 0.0);
    EXPECT_EQ(Platform(pMovie).GetCurrentTimeValue(), int64_t(s * 600));
    // The next idle tick takes the new time into the object.
    pMovie->OSIdleTimer();
    EXPECT_EQ(pMovie->m_fMovieTimeInTimeValue, double(int64_t(s * 600)));
    pWindow->StopReplay(true);
}

// ---- Examine

TEST_F(GUIQuickTimeMovieSyncTest, TheExamineCursorOfTheSynchronisedDataSetMovesTheMovieToTheClosestFrame)
{
    GUIQuickTimeMovie* pMovie = AddPlayingMovie();
    pMovie->SetSynchronizedDataSetID(9);
    pMovie->SetMovieStartOffset(0.02);
    struct SRow
    {
        std::vector<uint64_t> vSets;
        double x;
        const wchar_t* pUnits;
        double fExpectedValue; // time value, NaN for no move
    };
    const double kNoMove = std::nan("");
    // Frames start every 20 time values (1/30 s); a tie goes to the later frame.
    for (const SRow& row : {SRow{{9}, 0.0, L"s", 20.0}, SRow{{3, 9}, 0.03, L"s", 40.0},
                            SRow{{9}, 40.0, L"ms", 40.0}, SRow{{9}, 0.01333333334, L"s", 20.0000000004},
                            SRow{{3}, 0.1, L"s", kNoMove}, SRow{{}, 0.1, L"s", kNoMove}})
    {
        SCOPED_TRACE(testing::Message() << row.x << " " << GTextUtils::ConvertUTF16WideStringToUTF8String(row.pUnits));
        pMovie->SetMovieTimeInTimeValue(-5.0);
        SExamineInfo info;
        info.m_Point = SRealPoint{row.x, 1.0};
        info.m_sBaseUnits = row.pUnits;
        info.m_vDataSetIDs = row.vSets;
        EXPECT_TRUE(pMovie->HandleSyncMessage(GMsg::kToAllPageObjects2, &info));
        if (std::isnan(row.fExpectedValue))
            EXPECT_EQ(pMovie->m_fMovieTimeInTimeValue, -5.0);
        else
            EXPECT_NEAR(pMovie->m_fMovieTimeInTimeValue, row.fExpectedValue, 1e-6);
    }
}

// Past the last frame start there is no later frame to snap to: the time stays.
TEST_F(GUIQuickTimeMovieSyncTest, TheClosestFrameKeepsAFrameStartAndTakesTheLaterFrameOnATie)
{
    GUIQuickTimeMovie* pMovie = AddPlayingMovie();
    for (const auto& [fIn, fOut] : {std::pair{0.0, 0.0}, {1.0 / 30.0, 1.0 / 30.0}, {0.05, 2.0 / 30.0},
                                    {0.04, 1.0 / 30.0}, {0.06, 2.0 / 30.0}, {0.31, 0.31}, {1.0, 1.0}})
        EXPECT_NEAR(pMovie->GetFrameTimeClosestToTime(fIn), fOut, 1e-12) << fIn;
}

// ---- Synchronisation

TEST_F(GUIQuickTimeMovieSyncTest, TheSyncRecordOffersTheTimedDataSetsAndTheMoviesTimes)
{
    GUIQuickTimeMovie* pMovie = AddPlayingMovie();
    GVideoAnalysis* pAnalysis = AddAnalysis(pMovie);
    pAnalysis->m_bSynchWithMovieOffset = false;
    pAnalysis->m_fOffsetTime = 0.7;
    pMovie->AddVAControls();
    Prefs()->m_bVideoCaptureUseSync = true;
    World()->AddNewDataSet(L"Untimed")->AddNewColumn(L"X");
    GDataSet* pRun = AddTimedDataSet(L"Run 1");
    pMovie->SetMovieStartOffset(0.25);
    pMovie->SetMovieTimeInTimeValue(120.0); // 0.2 s

    SVideoSync sync = pMovie->CreateSVideoSync();
    const cppstring sNone = QBXResourceStrings::StringValueForKey(L"IDSX_NONE");
    const cppstring sVideo = World()->GetDataSet(pAnalysis->m_vPointSeries.front().m_nDataSetID)->GetName();
    EXPECT_EQ(sync.m_DataSetNames, (std::vector<cppstring>{sNone, sVideo, L"Run 1"}));
    EXPECT_EQ(sync.m_sDataSetName, sVideo) << "the analysis' own, which it synchronises with";
    EXPECT_DOUBLE_EQ(sync.m_fMovieTime, 0.2);
    EXPECT_DOUBLE_EQ(sync.m_fGraphTime, 0.2 - 0.25);
    EXPECT_EQ(sync.m_eMovieTimeUnit, kTimeUnitSeconds);
    EXPECT_EQ(sync.m_eGraphTimeUnit, kTimeUnitSeconds);
    EXPECT_FALSE(sync.m_bApplyToAnalysisDataSet);
    EXPECT_EQ(sync.m_fAnalysisOffset, 0.7);
    EXPECT_TRUE(sync.m_bVAControlsShown);
    EXPECT_TRUE(sync.m_bUseInCapture);
    EXPECT_EQ(sync.m_pMovie, pMovie);

    pMovie->SetSynchronizedDataSetID(pRun->GetID());
    EXPECT_EQ(pMovie->CreateSVideoSync().m_sDataSetName, L"Run 1");
    pMovie->SetSynchronizedDataSetID(0);
    EXPECT_TRUE(pMovie->CreateSVideoSync().m_sDataSetName.empty()) << "two data sets, none synchronised";
}

TEST_F(GUIQuickTimeMovieSyncTest, TheOnlyTimedDataSetIsChosenAndAMovieWithoutPlayerShowsTimeZero)
{
    GUIQuickTimeMovie* pMovie = AddMovieObject(L"/nowhere.mov");
    AddTimedDataSet(L"Only");
    pMovie->SetMovieStartOffset(1.5);
    const SVideoSync sync = pMovie->CreateSVideoSync();
    EXPECT_EQ(sync.m_sDataSetName, L"Only");
    EXPECT_EQ(sync.m_fMovieTime, 0.0);
    EXPECT_EQ(sync.m_fGraphTime, -1.5);
}

TEST_F(GUIQuickTimeMovieSyncTest, ConfirmingStoresTheOffsetThePreferencesAndAnUndoStep)
{
    GUIQuickTimeMovie* pMovie = AddPlayingMovie();
    GVideoAnalysis* pAnalysis = AddAnalysis(pMovie);
    GDataSet* pRun = AddTimedDataSet(L"Run 1");
    SVideoSync sync = pMovie->CreateSVideoSync();
    sync.m_sDataSetName = L"Run 1";
    sync.m_fMovieTime = 2.5;
    sync.m_fGraphTime = 3000.0;
    sync.m_eGraphTimeUnit = kTimeUnitMilliseconds;
    sync.m_bApplyToAnalysisDataSet = true;
    sync.m_bUseInCapture = true;
    const size_t nUndo = Brain()->m_UndoStack.size();
    pMovie->OnHandleSyncOK(&sync);
    EXPECT_EQ(pMovie->GetSynchronizedDataSetID(), pRun->GetID());
    EXPECT_DOUBLE_EQ(pMovie->GetMovieStartOffset(), -0.5);
    EXPECT_TRUE(pAnalysis->m_bSynchWithMovieOffset);
    EXPECT_DOUBLE_EQ(pAnalysis->m_fOffsetTime, 0.5);
    EXPECT_TRUE(Prefs()->m_bVideoCaptureUseSync);
    EXPECT_DOUBLE_EQ(Prefs()->m_fVideoCaptureSync, -0.5);
    ASSERT_EQ(Brain()->m_UndoStack.size(), nUndo + 1);
    EXPECT_EQ(Brain()->m_UndoStack.back().m_sLabel,
              QBXResourceStrings::StringValueForKey(L"IDSX_ONQTSYNCHRONIZATIONOPTIONS"));

    // Not applied to the analysis: its data go back to no offset.
    sync.m_bApplyToAnalysisDataSet = false;
    pMovie->OnHandleSyncOK(&sync);
    EXPECT_FALSE(pAnalysis->m_bSynchWithMovieOffset);
    EXPECT_DOUBLE_EQ(pAnalysis->m_fOffsetTime, 0.0);
}

// The none entry (or a data set gone meanwhile) unsynchronises the movie: replays and the examine cursor no
// longer move it.
TEST_F(GUIQuickTimeMovieSyncTest, ConfirmingNoDataSetUnsynchronisesTheMovieAndChangesNothingElse)
{
    GUIQuickTimeMovie* pMovie = AddPlayingMovie();
    pMovie->SetSynchronizedDataSetID(4);
    pMovie->SetMovieStartOffset(0.3);
    Prefs()->m_fVideoCaptureSync = 9.0;
    for (const cppstring& sName : {QBXResourceStrings::StringValueForKey(L"IDSX_NONE"), cppstring(L"Gone")})
    {
        SVideoSync sync = pMovie->CreateSVideoSync();
        sync.m_sDataSetName = sName;
        sync.m_fMovieTime = 7.0;
        pMovie->OnHandleSyncOK(&sync);
        EXPECT_EQ(pMovie->GetSynchronizedDataSetID(), 0u);
        EXPECT_EQ(pMovie->GetMovieStartOffset(), 0.3);
        EXPECT_EQ(Prefs()->m_fVideoCaptureSync, 9.0);
    }
    SExamineInfo info;
    info.m_Point = SRealPoint{0.1, 0};
    info.m_sBaseUnits = L"s";
    info.m_vDataSetIDs = {0, 4};
    pMovie->SetMovieTimeInTimeValue(-5.0);
    pMovie->HandleSyncMessage(GMsg::kToAllPageObjects2, &info);
    EXPECT_EQ(pMovie->m_fMovieTimeInTimeValue, -5.0);
}

// Synchronising with the analysis' own data set first clears the offset, then sets the new one.
TEST_F(GUIQuickTimeMovieSyncTest, SynchronisingWithTheAnalysisOwnDataSetStartsFromNoOffset)
{
    GUIQuickTimeMovie* pMovie = AddPlayingMovie();
    GVideoAnalysis* pAnalysis = AddAnalysis(pMovie);
    pMovie->SetMovieStartOffset(4.0);
    SVideoSync sync = pMovie->CreateSVideoSync();
    sync.m_sDataSetName = World()->GetDataSet(pAnalysis->m_vPointSeries.front().m_nDataSetID)->GetName();
    sync.m_fMovieTime = 1.0;
    sync.m_fGraphTime = 0.75;
    sync.m_bApplyToAnalysisDataSet = false;
    pMovie->OnHandleSyncOK(&sync);
    EXPECT_EQ(pMovie->GetSynchronizedDataSetID(), pAnalysis->m_vPointSeries.front().m_nDataSetID);
    EXPECT_DOUBLE_EQ(pMovie->GetMovieStartOffset(), 0.25);
    EXPECT_FALSE(pAnalysis->m_bSynchWithMovieOffset);
}
} // namespace
