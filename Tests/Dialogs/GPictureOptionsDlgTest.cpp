// The picture options on headless controls: the file, the analysis radios fixed once an analysis is
// chosen, the restore request shown only with an analysis, and Cancel leaving the record as it was.
#include "Dialogs/GPictureOptionsDlg.h"

#include "GraphOptionsTestSupport.h"
#include "Pages/SXMouseState.h"
#include "Platform/Responder/GPanelResponder.h"
#include "Video/GUIQuickTime.h"
#include "Video/SGUIQTPictureDlgOptions.h"

namespace
{
using Record = SGUIQTPictureDlgOptions;

// Each test queues its steps on the host first and then opens the dialog, which plays them until
// OK or Cancel ends it. Checks of what the dialog shows must therefore run as steps, while checks
// of the record come after Run has returned.
class GPictureOptionsDlgTest : public GraphOptionsTest
{
protected:
    void TearDown() override
    {
        // A test's handler may hold references to that test's locals, as the one filling vOffered
        // does, so it is taken out before it can be called again.
        GPanelResponder::SetPanelHandler(nullptr);
        GraphOptionsTest::TearDown();
    }
    // The steps go to the host before the call, because the call returns only once the dialog has
    // ended. True stands for OK and false for Cancel.
    bool Run(Record* pRecord, std::vector<H::SStep> vSteps)
    {
        m_Host.Script(std::move(vSteps));
        return GUIQuickTime::OSQTPictureOptionsDialog(pRecord);
    }
    // The radios on, in the order none, standard, gel.
    std::vector<bool> Radios()
    {
        // Only the state 1 counts as on; any other state reads as false.
        return {Control(IDC_QTPICTURE_RADIO_NO_ANALYSIS).m_nState == 1,
                Control(IDC_QTPICTURE_RADIO_STD_ANALYSIS).m_nState == 1,
                Control(IDC_QTPICTURE_RADIO_GEL_ANALYSIS).m_nState == 1};
    }
    // Turns a check without arguments into a step. The check itself is copied, but what it
    // captures by reference must live until the dialog has closed.
    H::SStep Expect(std::function<void()> check)
    {
        return H::Call([check](GHeadlessControlStore&) { check(); });
    }
};

TEST_F(GPictureOptionsDlgTest, AChosenAnalysisShowsOnAndCannotBeChanged)
{
    struct SCase
    {
        int32_t m_nKind;
        std::vector<bool> m_vOn;
    };
    // Kind -1 is no analysis, 0 standard and 1 gel, so kind n lights the radio at index n + 1:
    // kind 1 gives {false, false, true}.
    for (const SCase& c :
         {SCase{-1, {true, false, false}}, SCase{0, {false, true, false}}, SCase{1, {false, false, true}}})
    {
        SCOPED_TRACE(c.m_nKind);
        Record r;
        r.m_sFileName = L"/pictures/gel.png";
        r.m_nVideoAnalysisKind = c.m_nKind;
        r.m_bHasVideoAnalysis = c.m_nKind != -1;
        ASSERT_TRUE(Run(
            &r, {Expect(
                     [&]
                     {
                         EXPECT_EQ(m_Host.Controls().m_sTitle, Text(L"IDSX_ONQTPICTUREOPTIONS"));
                         EXPECT_EQ(m_Host.Text(Outlet(IDC_QTPICTURE_FILENAME)), L"/pictures/gel.png");
                         EXPECT_EQ(Radios(), c.m_vOn);
                         // The radios can be used with kind -1 alone; with 0 or 1 all three are
                         // disabled, the lit one included.
                         for (GControlID nID :
                              {IDC_QTPICTURE_RADIO_NO_ANALYSIS, IDC_QTPICTURE_RADIO_STD_ANALYSIS,
                               IDC_QTPICTURE_RADIO_GEL_ANALYSIS})
                             EXPECT_EQ(Control(nID).m_bEnabled, c.m_nKind == -1);
                         EXPECT_EQ(Control(IDC_QTPICTURE_CHECK_RESTORE_VERTICAL).m_bHidden, c.m_nKind == -1);
                         EXPECT_EQ(Control(IDC_QTPICTURE_CHECK_RESTORE_VERTICAL).m_nState, 0);
                     }),
                 H::OK()}));
        // OK without a click writes the same kind back, and -1 stays -1.
        EXPECT_EQ(r.m_nVideoAnalysisKind, c.m_nKind);
        EXPECT_FALSE(r.m_bRestoreVertical);
    }
}

// In a row of clicks the last one decides: standard and then gel leaves gel alone lit and stores
// 1, while gel and then none goes back to -1.
TEST_F(GPictureOptionsDlgTest, TheRadiosFormOneGroup)
{
    struct SCase
    {
        std::vector<GControlID> m_vClicks;
        int32_t m_nKind;
        std::vector<bool> m_vOn;
    };
    for (const SCase& c :
         {SCase{
              {IDC_QTPICTURE_RADIO_STD_ANALYSIS, IDC_QTPICTURE_RADIO_GEL_ANALYSIS}, 1, {false, false, true}},
          SCase{
              {IDC_QTPICTURE_RADIO_GEL_ANALYSIS, IDC_QTPICTURE_RADIO_NO_ANALYSIS}, -1, {true, false, false}},
          SCase{{IDC_QTPICTURE_RADIO_STD_ANALYSIS}, 0, {false, true, false}}})
    {
        // A new record for each case, because the kind stored by one OK would disable the radios
        // in the next case.
        Record r;
        std::vector<H::SStep> vSteps;
        for (GControlID nID : c.m_vClicks)
            vSteps.push_back(H::Click(Outlet(nID)));
        vSteps.push_back(Expect([&] { EXPECT_EQ(Radios(), c.m_vOn); }));
        vSteps.push_back(H::OK());
        ASSERT_TRUE(Run(&r, vSteps));
        EXPECT_EQ(r.m_nVideoAnalysisKind, c.m_nKind);
    }
}

TEST_F(GPictureOptionsDlgTest, BrowseShowsTheChosenImageAndCancelRestoresTheRecord)
{
    std::vector<cppstring> vOffered;
    // Answers the Browse click in place of a file panel: it keeps the extensions asked for and
    // returns a fixed path.
    GPanelResponder::SetPanelHandler(
        [&](const SPanelRequest& request)
        {
            vOffered = request.m_vExtensions;
            return std::optional<cppstring>(L"/pictures/new.png");
        });
    Record r;
    r.m_sFileName = L"/pictures/old.png";
    r.m_bHasVideoAnalysis = true;
    r.m_nVideoAnalysisKind = 0;
    // A full copy, so that one comparison after Cancel covers all that the record's equality looks
    // at.
    const Record before = r;
    // The file and the restore box are really changed before Cancel. The gel click falls on a
    // disabled radio, since the record already has kind 0.
    EXPECT_FALSE(Run(&r, {H::Click(Outlet(IDC_QTPICTURE_BROWSE_BUTTON)),
                          H::Click(Outlet(IDC_QTPICTURE_CHECK_RESTORE_VERTICAL)),
                          H::Click(Outlet(IDC_QTPICTURE_RADIO_GEL_ANALYSIS)), H::Cancel()}));
    EXPECT_EQ(r, before);
    EXPECT_NE(std::find(vOffered.begin(), vOffered.end(), L"png"), vOffered.end());

    // The same record and handler again, now ended with OK, which shows that the edits dropped
    // above are written when accepted.
    ASSERT_TRUE(Run(&r, {H::Click(Outlet(IDC_QTPICTURE_BROWSE_BUTTON)),
                         H::Click(Outlet(IDC_QTPICTURE_CHECK_RESTORE_VERTICAL)), H::OK()}));
    EXPECT_EQ(r.m_sFileName, L"/pictures/new.png");
    EXPECT_TRUE(r.m_bFileNameKnown);
    EXPECT_TRUE(r.m_bRestoreVertical);
    // The analysis chosen earlier survives an OK that changes the file.
    EXPECT_EQ(r.m_nVideoAnalysisKind, 0);
}

// Through the page: pictures of different files keep them; one undo step.
TEST_F(GPictureOptionsDlgTest, SeveralPicturesKeepTheirOwnFiles)
{
    std::vector<GUIObject*> vPictures;
    for (const wchar_t* pFile : {L"/a.png", L"/b.png"})
    {
        auto* pPicture = Create<GUIQuickTime>(kStdObjectTypePageQTPicture);
        pPicture->m_sFilePath = pFile;
        vPictures.push_back(pPicture);
    }
    // Only the gel radio is touched. The file field is left alone, and that is why the edit must
    // not give both pictures one path.
    m_Host.Script({H::Click(Outlet(IDC_QTPICTURE_RADIO_GEL_ANALYSIS)), H::OK()});
    // Emptied so that the count of 1 below is the edit's own step and not one left from creating
    // the pictures.
    Brain()->m_UndoStack.clear();
    Page()->EditQTPictureOptions(vPictures);
    // Stops the test here on a wrong count, since back() on an empty stack is undefined.
    ASSERT_EQ(Brain()->m_UndoStack.size(), 1u);
    EXPECT_EQ(Brain()->m_UndoStack.back().m_sLabel, Text(L"IDSX_ONQTPICTUREOPTIONS"));
    EXPECT_EQ(static_cast<GUIQuickTime*>(vPictures[0])->m_sFilePath, L"/a.png");
    EXPECT_EQ(static_cast<GUIQuickTime*>(vPictures[1])->m_sFilePath, L"/b.png");
    for (GUIObject* p : vPictures)
        EXPECT_EQ(static_cast<GUIQuickTime*>(p)->m_nVideoAnalysisKind, GUIQuickTime::kVideoAnalysisGel);
}

// A double click edits the picture alone, whatever else is selected.
TEST_F(GPictureOptionsDlgTest, ADoubleClickEditsThatPictureAlone)
{
    std::vector<GUIQuickTime*> vPictures;
    for (const wchar_t* pFile : {L"/a.png", L"/b.png"})
    {
        auto* pPicture = Create<GUIQuickTime>(kStdObjectTypePageQTPicture);
        pPicture->m_sFilePath = pFile;
        // Both are selected, so an edit that went by the selection would reach /a.png as well and
        // fail the check on the first picture.
        pPicture->m_bSelected = true;
        vPictures.push_back(pPicture);
    }
    m_Host.Script({Expect([&] { EXPECT_EQ(m_Host.Text(Outlet(IDC_QTPICTURE_FILENAME)), L"/b.png"); }),
                   H::Type(Outlet(IDC_QTPICTURE_FILENAME), L"/c.png"), H::OK()});
    // The double click opens the dialog by itself, so the script has to be queued before it.
    vPictures[1]->HandleDoubleClick(SXMouseState());
    EXPECT_EQ(m_Host.m_vShown, std::vector<std::string>{"PictureOptionsDlg"});
    EXPECT_EQ(vPictures[0]->m_sFilePath, L"/a.png");
    EXPECT_EQ(vPictures[1]->m_sFilePath, L"/c.png");
}
} // namespace
