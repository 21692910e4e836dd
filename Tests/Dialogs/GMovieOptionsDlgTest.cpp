// The movie options on headless controls over the tests' movie framework: the fields as they open, every
// check of OK in its order with its message and focus, Browse, the frame-rate override, several movies
// that differ, and Cancel leaving the record exactly as it was.
#include "Dialogs/GMovieOptionsDlg.h"

#include "Dialogs/Framework/GDialogs.h"
#include "GraphOptionsTestSupport.h"
#include "Platform/Responder/GPanelResponder.h"
#include "Support/Simulated/GSimulatedMovieBackend.h"
#include "Video/GUIQuickTimeMovie.h"
#include "Video/SGUIQTMovieDlgOptions.h"

#include <fstream>

namespace
{
using Record = SGUIQTMovieDlgOptions;

// Each test fills a record, scripts the steps and runs the dialog to its end. What is true only
// while the dialog is open has to be checked inside a step, through Expect; what OK wrote is
// checked on the record once Run returns.
class GMovieOptionsDlgTest : public GraphOptionsTest
{
protected:
    void SetUp() override
    {
        GraphOptionsTest::SetUp();
        // The boxes that the tests toggle with Click or read through Checked are all in this first
        // list.
        SetKinds({Outlet(IDC_QTMOVIE_CHECK_SIZE), Outlet(IDC_CHECK_TOPMOVIE_CONTROL),
                  Outlet(IDC_CHECK_VA_MULTPLEPOINTS), Outlet(IDC_QTMOVIE_CHECK_RESTORE_VERTICAL),
                  Outlet(IDC_CHECK_CORRECT_ASPECT), Outlet(IDC_CHECK_DEINTERLACE),
                  Outlet(IDC_QTMOVIE_CHECK_NEW_FPS), Outlet(IDC_QTMOVIE_CHECK_FIRST_PT_TIME_ZERO)},
                 {}, {});
        m_sMovie = MovieFile(L"clip.mov", 100);
    }
    void TearDown() override
    {
        // The handlers set by the tests capture their locals by reference and are held outside the
        // fixture, so one left in place would point at dead variables in the next test.
        GPanelResponder::SetPanelHandler(nullptr);
        GraphOptionsTest::TearDown();
    }
    // A file on disk that opens as a movie of that many frames.
    cppstring MovieFile(const wchar_t* pName, int32_t nFrames)
    {
        // The text written is no movie data. The file has to exist on disk, while its frame count
        // comes from the spec registered under the same path, so a test that needs a movie to open
        // must make it here.
        std::ofstream(TempFile(GTextUtils::ConvertUTF16WideStringToUTF8String(pName))) << "frames";
        GSimulatedMovieBackend::SMovieSpec spec;
        spec.m_nFrames = nFrames;
        m_Backend.AddMovieFile(TempPath(pName), spec);
        return TempPath(pName);
    }
    // One movie's record: a valid file, every value known.
    Record OneMovie() const
    {
        // The frame count agrees with the clip made in SetUp. Fields not set here keep the
        // record's defaults, and tests for several differing movies clear a known flag themselves.
        Record r;
        r.m_sFileName = m_sMovie;
        r.m_nFrameCount = 100;
        r.m_fMovieFPS = 30;
        return r;
    }
    // Runs the dialog on the record through the movie's opener, which restores it on Cancel.
    bool Run(Record* pRecord, std::vector<H::SStep> vSteps)
    {
        // The steps must be queued before the dialog opens, because the call below returns only
        // when a step has closed it. The result is true after an accepted OK and false after
        // Cancel.
        m_Host.Script(std::move(vSteps));
        return GUIQuickTime::OSQTMovieOptionsDialog(pRecord);
    }
    // Wraps a check that needs no control store. The check may capture the test's locals by
    // reference, since the steps run before Run returns.
    H::SStep Expect(std::function<void()> check)
    {
        return H::Call([check](GHeadlessControlStore&) { check(); });
    }
    // Only state 1 counts as checked; any other state reads as unchecked.
    bool Checked(GControlID nID) { return Control(nID).m_nState == 1; }

    GSimulatedMovieBackend m_Backend;
    cppstring m_sMovie;
};

TEST_F(GMovieOptionsDlgTest, TheFieldsOpenFromTheRecord)
{
    struct SCase
    {
        double m_fNewFPS;
        const wchar_t* m_pShown;
        bool m_bOverride;
        int32_t m_nController;
    };
    // The new frame rate shows two decimals at 1 and above and three for 0.5, so 1 gives "1.00"
    // and 0.5 gives "0.500". Controller position 1 ticks the top controller box and 2 leaves it
    // clear.
    for (const SCase& c :
         {SCase{29.97, L"29.97", true, 1}, SCase{0.5, L"0.500", false, 2}, SCase{1, L"1.00", true, 2}})
    {
        Record r = OneMovie();
        r.m_fNewFPS = c.m_fNewFPS;
        r.m_bOverrideFPS = c.m_bOverride;
        r.m_nControllerPosition = c.m_nController;
        // The playback rate has a format of its own: 0.25 is expected as "0.25", not with the
        // three decimals that the frame-rate field gives 0.5.
        r.m_fPlaybackRate = 0.25;
        r.m_nFrameAdvanceInterval = 4;
        r.m_bDeinterlace = true;
        // Both are set to true so that the clear boxes expected below cannot come from the
        // record's defaults.
        r.m_bRestoreSize = r.m_bRestoreVertical = true;
        EXPECT_FALSE(Run(&r, {Expect(
                                  [&]
                                  {
                                      EXPECT_EQ(m_Host.Controls().m_sTitle, Text(L"IDSX_ONQTMOVIEOPTIONS"));
                                      EXPECT_EQ(m_Host.Text(Outlet(IDC_QTMOVIE_FILENAME)), m_sMovie);
                                      EXPECT_EQ(Control(IDC_QTMOVIE_FILENAME).m_sToolTip, m_sMovie);
                                      EXPECT_EQ(m_Host.Text(Outlet(IDC_EDIT_QTMOVIE_RATE)), L"0.25");
                                      EXPECT_EQ(m_Host.Text(Outlet(IDC_QTMOVIE_EDIT_NEW_FPS)), c.m_pShown);
                                      EXPECT_EQ(m_Host.Text(Outlet(IDC_QTMOVIE_VA_ADVANCE_FRAME_INTERVAL)),
                                                L"4");
                                      // The frame-rate field can be edited only while the override
                                      // is on, yet it shows its value in both cases.
                                      EXPECT_EQ(Control(IDC_QTMOVIE_EDIT_NEW_FPS).m_bEnabled, c.m_bOverride);
                                      EXPECT_EQ(Checked(IDC_QTMOVIE_CHECK_NEW_FPS), c.m_bOverride);
                                      EXPECT_EQ(Checked(IDC_CHECK_TOPMOVIE_CONTROL), c.m_nController == 1);
                                      EXPECT_TRUE(Checked(IDC_CHECK_DEINTERLACE));
                                      // The one-off requests start off, whatever the record says.
                                      EXPECT_FALSE(Checked(IDC_QTMOVIE_CHECK_SIZE));
                                      EXPECT_FALSE(Checked(IDC_QTMOVIE_CHECK_RESTORE_VERTICAL));
                                  }),
                              H::Cancel()}));
    }
}

// A rate that is not a number above 0 is refused only while the rate is known or edited.
TEST_F(GMovieOptionsDlgTest, ABadRateIsRefusedOnlyUnderItsFlag)
{
    // Zero, a negative, letters, nothing at all and a lone minus sign: the range and the parsing
    // are both covered.
    for (const wchar_t* pRate : {L"0", L"-2", L"abc", L"", L"-"})
    {
        SCOPED_TRACE(testing::Message() << GTextUtils::ConvertUTF16WideStringToUTF8String(pRate));
        // Alerts pile up over the loop, and each text is expected to add exactly one.
        m_Alerts.m_vAlerts.clear();
        Record r = OneMovie();
        // The first OK is refused, which keeps the dialog open with the focus back on the rate.
        // Typing 2 lets the second OK close it, so Run returns true.
        ASSERT_TRUE(Run(&r, {H::Type(Outlet(IDC_EDIT_QTMOVIE_RATE), pRate), H::OK(),
                             Expect([&] { EXPECT_TRUE(Focused(IDC_EDIT_QTMOVIE_RATE)); }),
                             H::Type(Outlet(IDC_EDIT_QTMOVIE_RATE), L"2"), H::OK()}));
        EXPECT_EQ(Alerts(), std::vector<cppstring>{Text(L"IDSX_MOVIE_PLAYBACKRATE_BAD")});
        EXPECT_EQ(r.m_fPlaybackRate, 2.0);

        // Movies of different rates take any text until the rate is edited.
        Record mixed = OneMovie();
        mixed.m_bPlaybackRateKnown = false;
        // The text is put straight into the control instead of through H::Type, so the dialog sees
        // no edit and the rate stays unknown. Typing it would count as an edit and bring the check
        // back.
        ASSERT_TRUE(Run(
            &mixed, {H::Call([&](GHeadlessControlStore&) { Control(IDC_EDIT_QTMOVIE_RATE).m_sText = pRate; }),
                     H::OK()}));
        EXPECT_FALSE(mixed.m_bPlaybackRateKnown);
    }
}

TEST_F(GMovieOptionsDlgTest, AFileThatIsNoMovieIsRefusedUntilBrowseChoosesOne)
{
    // Several movies of different files show no name.
    Record r = OneMovie();
    // The record does name a movie that opens, but with the name marked as unknown the field is
    // blank and OK is refused until a file is chosen.
    r.m_bFileNameKnown = false;
    r.m_sFileName = MovieFile(L"other.mov", 5);
    const cppstring sChosen = MovieFile(L"chosen.mov", 100);
    // One answer for each Browse click, used up from the front: first a cancelled panel, then the
    // chosen file. A further click in the script needs a further answer, as front() on an empty
    // vector is undefined.
    std::vector<std::optional<cppstring>> vAnswers = {std::nullopt, sChosen};
    GPanelResponder::SetPanelHandler(
        [&](const SPanelRequest& request)
        {
            EXPECT_EQ(request.m_vExtensions, (std::vector<cppstring>{L"mov", L"avi"}));
            std::optional<cppstring> answer = vAnswers.front();
            vAnswers.erase(vAnswers.begin());
            return answer;
        });
    // Four OKs are pressed. The first meets no file, the second follows the cancelled panel and
    // still meets none, the third has a file but an interval of 0, and the fourth is accepted.
    // That makes two file alerts, one interval alert and three refusals.
    ASSERT_TRUE(Run(&r, {Expect([&] { EXPECT_EQ(m_Host.Text(Outlet(IDC_QTMOVIE_FILENAME)), L""); }),
                         H::Type(Outlet(IDC_QTMOVIE_VA_ADVANCE_FRAME_INTERVAL), L"0"), H::OK(),
                         // A cancelled panel changes nothing.
                         H::Click(Outlet(IDC_QTMOVIE_BROWSE_BUTTON)), H::OK(),
                         H::Click(Outlet(IDC_QTMOVIE_BROWSE_BUTTON)),
                         Expect([&] { EXPECT_EQ(Control(IDC_QTMOVIE_FILENAME).m_sToolTip, sChosen); }),
                         H::OK(), H::OK()}));
    // The file check stops the later checks: the interval is looked at once the file opens.
    EXPECT_EQ(Alerts(), (std::vector<cppstring>{Text(L"IDSX_MOVIE_INVALID"), Text(L"IDSX_MOVIE_INVALID"),
                                                Text(L"IDSX_MOVIE_FRAME_ADVANCE_BAD")}));
    EXPECT_EQ(r.m_sFileName, sChosen);
    EXPECT_TRUE(r.m_bFileNameKnown);
    EXPECT_TRUE(r.m_bFileChanged);
    EXPECT_EQ(m_Host.m_nRefusedOKs, 3);
    // The 0 typed at the start was replaced by 1 when the third OK refused it, and the fourth OK
    // stored that 1.
    EXPECT_EQ(r.m_nFrameAdvanceInterval, 1u);
}

TEST_F(GMovieOptionsDlgTest, TheIntervalIsResetToOneOrToTheFrameCount)
{
    struct SCase
    {
        uint32_t m_nFrames;
        const wchar_t* m_pTyped;
        const wchar_t* m_pResetTo; // null: accepted
    };
    // Too low or not a number goes to 1, and too high goes to the frame count: 150 of 100 frames
    // becomes 100. The count itself is allowed. A frame count of 0 sets no upper limit, so 1000
    // passes.
    for (const SCase& c : {SCase{100, L"0", L"1"}, SCase{100, L"x", L"1"}, SCase{100, L"150", L"100"},
                           SCase{100, L"100", nullptr}, SCase{0, L"1000", nullptr}})
    {
        SCOPED_TRACE(testing::Message()
                     << c.m_nFrames << " " << GTextUtils::ConvertUTF16WideStringToUTF8String(c.m_pTyped));
        m_Alerts.m_vAlerts.clear();
        Record r = OneMovie();
        r.m_nFrameCount = c.m_nFrames;
        std::vector<H::SStep> vSteps = {H::Type(Outlet(IDC_QTMOVIE_VA_ADVANCE_FRAME_INTERVAL), c.m_pTyped),
                                        H::OK()};
        // Only a refused interval leaves the dialog open for more steps. The field then already
        // holds the corrected value, so a second OK with nothing typed is enough.
        if (c.m_pResetTo != nullptr)
            vSteps.insert(vSteps.end(),
                          {Expect(
                               [&]
                               {
                                   EXPECT_EQ(m_Host.Text(Outlet(IDC_QTMOVIE_VA_ADVANCE_FRAME_INTERVAL)),
                                             c.m_pResetTo);
                                   EXPECT_TRUE(Focused(IDC_QTMOVIE_VA_ADVANCE_FRAME_INTERVAL));
                               }),
                           H::OK()});
        ASSERT_TRUE(Run(&r, vSteps));
        // The message carries the frame count in place of %d. 100 can be fixed here because the
        // only case over its limit has 100 frames.
        const cppstring sTooBig =
            GTextUtils::StringReplace(Text(L"IDSX_MOVIE_FRAME_ADVANCE_TOO_BIG"), L"%d", L"100");
        if (c.m_pResetTo == nullptr)
            EXPECT_TRUE(Alerts().empty());
        else
            EXPECT_EQ(Alerts(), std::vector<cppstring>{cppstring(c.m_pResetTo) == L"1"
                                                           ? Text(L"IDSX_MOVIE_FRAME_ADVANCE_BAD")
                                                           : sTooBig});
        // The record takes the corrected value where there was one and otherwise the typed one:
        // 100 after typing 150, but 1000 when there is no frame count.
        EXPECT_EQ(r.m_nFrameAdvanceInterval,
                  GTextUtils::CPPStringToLong(c.m_pResetTo ? c.m_pResetTo : c.m_pTyped));
    }
}

TEST_F(GMovieOptionsDlgTest, TheOverrideTakesAFrameRateAboveZeroOrGivesTheMoviesOwnBack)
{
    Record r = OneMovie();
    r.m_fMovieFPS = 29.97;
    // Ticking the override moves the focus into the frame-rate field. A rate of 0 is refused with
    // the focus put back there, and 12.5 is then accepted.
    ASSERT_TRUE(Run(&r, {H::Click(Outlet(IDC_QTMOVIE_CHECK_NEW_FPS)),
                         Expect([&] { EXPECT_TRUE(Focused(IDC_QTMOVIE_EDIT_NEW_FPS)); }),
                         H::Type(Outlet(IDC_QTMOVIE_EDIT_NEW_FPS), L"0"), H::OK(),
                         Expect([&] { EXPECT_TRUE(Focused(IDC_QTMOVIE_EDIT_NEW_FPS)); }),
                         H::Type(Outlet(IDC_QTMOVIE_EDIT_NEW_FPS), L"12.5"), H::OK()}));
    EXPECT_EQ(Alerts(), std::vector<cppstring>{Text(L"IDSX_MOVIE_FPS_BAD")});
    EXPECT_TRUE(r.m_bOverrideFPS);
    EXPECT_EQ(r.m_fNewFPS, 12.5);

    // This run goes on with the record left by the first, so the override starts on and the same
    // click now turns it off. The field then shows the movie's own 29.97 and is disabled.
    ASSERT_TRUE(
        Run(&r, {H::Click(Outlet(IDC_QTMOVIE_CHECK_NEW_FPS)),
                 Expect(
                     [&]
                     {
                         EXPECT_EQ(m_Host.Text(Outlet(IDC_QTMOVIE_EDIT_NEW_FPS)), L"29.97");
                         EXPECT_FALSE(Control(IDC_QTMOVIE_EDIT_NEW_FPS).m_bEnabled);
                     }),
                 H::Click(Outlet(IDC_CHECK_TOPMOVIE_CONTROL)), H::Click(Outlet(IDC_QTMOVIE_CHECK_SIZE)),
                 H::Click(Outlet(IDC_CHECK_VA_MULTPLEPOINTS)), H::OK()}));
    EXPECT_FALSE(r.m_bOverrideFPS);
    // Turning the override off leaves the stored rate alone: the field showed 29.97, but the
    // record keeps 12.5 from the first run.
    EXPECT_EQ(r.m_fNewFPS, 12.5);
    EXPECT_EQ(r.m_nControllerPosition, 1);
    EXPECT_TRUE(r.m_bRestoreSize);
    EXPECT_TRUE(r.m_bMultiplePointsPerFrame);
    // A restore request is set only by a click in this run; the size box was clicked and the
    // vertical one was not.
    EXPECT_FALSE(r.m_bRestoreVertical);
}

TEST_F(GMovieOptionsDlgTest, CancelLeavesTheRecordExactlyAsItWas)
{
    const cppstring sChosen = MovieFile(L"chosen.mov", 10);
    GPanelResponder::SetPanelHandler([&](const SPanelRequest&) { return std::optional<cppstring>(sChosen); });
    Record r = OneMovie();
    // With the rate unknown at first, the 0 typed below is refused only because typing counts as
    // an edit, so this also covers the known flag being put back.
    r.m_bPlaybackRateKnown = false;
    const Record before = r;
    // The rate, the file and the override are all touched before OK. Run returning false shows
    // that this OK was refused, so it is Cancel that ends the dialog, after a failed attempt to
    // accept.
    EXPECT_FALSE(
        Run(&r, {H::Type(Outlet(IDC_EDIT_QTMOVIE_RATE), L"0"), H::Click(Outlet(IDC_QTMOVIE_BROWSE_BUTTON)),
                 H::Click(Outlet(IDC_QTMOVIE_CHECK_NEW_FPS)), H::OK(), H::Cancel()}));
    EXPECT_EQ(r, before);
}

// Through the page: movies of different rates keep them unless the rate is edited; one undo step.
TEST_F(GMovieOptionsDlgTest, SeveralMoviesTakeOnlyWhatWasTouched)
{
    // Both movies use the same file and differ only in their rate, so the dialog must show the
    // common name and leave the rate blank.
    std::vector<GUIObject*> vMovies;
    for (double fRate : {0.5, 2.0})
    {
        auto* pMovie = Create<GUIQuickTimeMovie>(kStdObjectTypePageQTMovie);
        pMovie->m_sFilePath = m_sMovie;
        pMovie->m_fPlaybackRate = fRate;
        ASSERT_TRUE(pMovie->LoadQTObject(nullptr, true));
        vMovies.push_back(pMovie);
    }
    auto rate = [&](std::size_t i) { return static_cast<GUIQuickTimeMovie*>(vMovies[i])->m_fPlaybackRate; };
    // The interval of 150 is over the 100 frames, so the first OK resets it to 100 and the second
    // accepts it. The blank rate stops neither, as it was not edited.
    m_Host.Script({Expect(
                       [&]
                       {
                           EXPECT_EQ(m_Host.Text(Outlet(IDC_EDIT_QTMOVIE_RATE)), L"");
                           EXPECT_EQ(m_Host.Text(Outlet(IDC_QTMOVIE_FILENAME)), m_sMovie);
                       }),
                   H::Type(Outlet(IDC_QTMOVIE_VA_ADVANCE_FRAME_INTERVAL), L"150"), H::OK(), H::OK()});
    // Emptied so that the size checked below counts this edit alone: one entry for the two movies
    // together.
    Brain()->m_UndoStack.clear();
    EXPECT_TRUE(Page()->EditQTMovieOptions(vMovies));
    EXPECT_EQ(rate(0), 0.5);
    EXPECT_EQ(rate(1), 2.0);
    // The interval was edited, so it reaches the second movie as well, with the corrected 100 and
    // not the typed 150.
    EXPECT_EQ(static_cast<GUIQuickTimeMovie*>(vMovies[1])->m_nFrameAdvanceInterval, 100);
    ASSERT_EQ(Brain()->m_UndoStack.size(), 1u);
    EXPECT_EQ(Brain()->m_UndoStack.back().m_sLabel, Text(L"IDSX_ONQTMOVIEOPTIONS"));

    // Now the rate itself is typed, which replaces both of the differing rates with 3.
    m_Host.Script({H::Type(Outlet(IDC_EDIT_QTMOVIE_RATE), L"3"), H::OK()});
    EXPECT_TRUE(Page()->EditQTMovieOptions(vMovies));
    EXPECT_EQ(rate(0), 3.0);
    EXPECT_EQ(rate(1), 3.0);
}
} // namespace
