/*
 * Exercises a document object and its settings, mostly by sending it messages or calling it
 * directly and then reading its public fields, its replies and the main window's title and edited
 * mark. The fixture supplies the document, the brain above it, the preferences, scripted answers
 * to dialogs and alerts, and a log of messages heard. Rules with several input combinations are
 * written as tables of cases, where one test body runs once per row. Expected texts come from the
 * same string resources the program uses, so a change of wording does not break a check.
 */
#include "DocumentTestSupport.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GPreferences.h"
#include "Base/QBXResourceStrings.h"
#include "Formula/GMathEngine.h"
#include "Video/GUIQuickTime.h"

#include <gtest/gtest.h>

namespace
{
// Adds nothing to its base, but gives the plain tests their suite name and is the common base from
// which the parameterised fixtures derive.
class GDocumentSettingsTest : public DocumentTest
{
};

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}
} // namespace

TEST_F(GDocumentSettingsTest, StartUpMakesADocumentWithOnePageAndDefaultSettings)
{
    const GDocument* pDocument = Document();
    EXPECT_EQ(pDocument->GetParent(), Brain());
    EXPECT_EQ(pDocument->GetID(), static_cast<uint64_t>(kStdObjectTypeDocument));
    // ASSERT rather than EXPECT, because the lines below go through the current page; the same
    // holds for the constants, whose element 0 is read straight after the size check.
    ASSERT_EQ(pDocument->GetNumChildren(), 1u);
    EXPECT_EQ(pDocument->m_nCurrentPageIndex, 0u);
    EXPECT_TRUE(pDocument->GetCurrentPage()->IsVisible());
    ASSERT_EQ(pDocument->m_vMathConstants.size(), 1u);
    EXPECT_EQ(pDocument->m_vMathConstants[0].m_sName, Text(L"IDSX_PI"));
    EXPECT_EQ(pDocument->GetNumDerivativePoints(), 7);
    EXPECT_EQ(pDocument->GetNumSmoothingPoints(), 7);
    EXPECT_TRUE(pDocument->IsRadians());
    EXPECT_FALSE(pDocument->m_bDirty);
    EXPECT_EQ(pDocument->m_sFileName, Text(L"IDSX_BLANK"));
    EXPECT_EQ(pDocument->m_sAbsoluteVersion, Text(L"IDSX_ABSOLUTE_FILE_VERSION"));
    EXPECT_TRUE(pDocument->m_bGraphMatchUseQuadratic);
    EXPECT_TRUE(pDocument->m_bSensorConflictEnabled);
    EXPECT_TRUE(pDocument->m_bFileCoherent);
    EXPECT_EQ(pDocument->m_nCreatorApp, -1);
    EXPECT_EQ(pDocument->m_sSessionID.size(), 36u);
    // The window shows the default file name while the stored name is still the blank text, so the
    // two are checked against different resources.
    EXPECT_EQ(Brain()->m_pMainWindow->m_sTitle, Text(L"IDSX_FILE_DEFAULT_NAME"));
}

TEST_F(GDocumentSettingsTest, ModifiedStateIsAskedSetAndShownInTheTitle)
{
    GDocument* pDocument = Document();
    // The answer is the return value itself, 0 for unmodified and -1 for modified, so no data
    // pointer is passed.
    EXPECT_EQ(pDocument->Message(GMsg::kIsDocumentModified, nullptr), 0);
    pDocument->Message(GMsg::kDocumentChanged, nullptr);
    EXPECT_EQ(pDocument->Message(GMsg::kIsDocumentModified, nullptr), -1);
    EXPECT_TRUE(Brain()->m_pMainWindow->m_bDocumentEdited);
    pDocument->Message(GMsg::kDocumentNotChanged, nullptr);
    EXPECT_FALSE(pDocument->m_bDirty);
    EXPECT_FALSE(Brain()->m_pMainWindow->m_bDocumentEdited);
}

namespace
{
// One row gives the state before the call, the two arguments of the call and the state expected
// after it. Rows are filled by position, so a reordered field would silently change every case.
struct SToolbarCase
{
    bool bShownBefore;
    bool bAutomaticBefore;
    bool bShow;
    bool bAutomatic;
    bool bShownAfter;
    bool bAutomaticAfter;
};
class GDocumentToolbarTest : public GDocumentSettingsTest, public ::testing::WithParamInterface<SToolbarCase>
{
};
} // namespace

// The automatic mark records only the system's showing of a button that was off; the user's choice clears it.
TEST_P(GDocumentToolbarTest, AutomaticMarkFollowsWhoShowedTheButton)
{
    const SToolbarCase& c = GetParam();
    GDocument* pDocument = Document();
    // Both buttons start from the same state because one table serves both setters, which must
    // follow the same rule.
    pDocument->m_bShowZeroOnToolbar = pDocument->m_bShowDataMarkOnToolbar = c.bShownBefore;
    pDocument->m_bZeroOnToolbarAutomatic = pDocument->m_bDataMarkOnToolbarAutomatic = c.bAutomaticBefore;
    pDocument->SetShowZeroOnToolbar(c.bShow, c.bAutomatic);
    pDocument->SetShowDataMarkOnToolbar(c.bShow, c.bAutomatic);
    EXPECT_EQ(pDocument->m_bShowZeroOnToolbar, c.bShownAfter);
    EXPECT_EQ(pDocument->m_bZeroOnToolbarAutomatic, c.bAutomaticAfter);
    EXPECT_EQ(pDocument->m_bShowDataMarkOnToolbar, c.bShownAfter);
    EXPECT_EQ(pDocument->m_bDataMarkOnToolbarAutomatic, c.bAutomaticAfter);
    // The two messages carry no arguments, so only the rows that ask for an automatic showing can
    // be repeated through them: the first three of the six. The starting state has to be put back
    // first, since the direct calls above have already changed it.
    if (c.bShow && c.bAutomatic)
    {
        // Messages 618 and 619 are the same automatic showing.
        pDocument->m_bShowZeroOnToolbar = pDocument->m_bShowDataMarkOnToolbar = c.bShownBefore;
        pDocument->m_bZeroOnToolbarAutomatic = pDocument->m_bDataMarkOnToolbarAutomatic = c.bAutomaticBefore;
        pDocument->Message(GMsg::kShowZeroButtonAutomatically, nullptr);
        pDocument->Message(GMsg::kShowDataMarkButtonAutomatically, nullptr);
        EXPECT_EQ(pDocument->m_bZeroOnToolbarAutomatic, c.bAutomaticAfter);
        EXPECT_EQ(pDocument->m_bDataMarkOnToolbarAutomatic, c.bAutomaticAfter);
        EXPECT_TRUE(pDocument->m_bShowZeroOnToolbar);
    }
}

// The last three rows cover the clearing. A user's showing of an automatically shown button keeps
// it shown but drops the mark, hiding with the automatic argument set leaves the mark on, and
// hiding by the user drops it.
INSTANTIATE_TEST_SUITE_P(Cases, GDocumentToolbarTest,
                         ::testing::Values(SToolbarCase{false, false, true, true, true, true},
                                           // Already shown: the mark stays as it was.
                                           SToolbarCase{true, false, true, true, true, false},
                                           SToolbarCase{true, true, true, true, true, true},
                                           SToolbarCase{true, true, true, false, true, false},
                                           SToolbarCase{true, true, false, true, false, true},
                                           SToolbarCase{false, true, false, false, false, false}));

namespace
{
// The change function runs twice, once on the record the dialog edits and once on a fresh default
// record that serves as the expectation. It must therefore set fixed values and not depend on what
// it finds. The name becomes part of the test name, so it must be unique and hold only letters,
// digits or underscores.
struct SFileSettingsCase
{
    const char* pName;
    bool bOK;
    std::function<void(SFileSettings&)> change;
    bool bDirty;
};
class GDocumentFileSettingsTest : public GDocumentSettingsTest,
                                  public ::testing::WithParamInterface<SFileSettingsCase>
{
};
} // namespace

TEST_P(GDocumentFileSettingsTest, DialogAppliesTheRecordAndMarksOnlyRealChanges)
{
    const SFileSettingsCase& c = GetParam();
    GDocument* pDocument = Document();
    // Both marks are switched on beforehand so that their clearing can be seen: OK must clear
    // them, even with nothing changed, and Cancel must leave them.
    pDocument->m_bZeroOnToolbarAutomatic = pDocument->m_bDataMarkOnToolbarAutomatic = true;
    std::string sNib;
    // The lambda stands in for the user and has to be installed before the message that opens the
    // dialog. It captures by reference, which works because the dialog is answered while this test
    // body is still running.
    AnswerDialogs(
        [&](const SModalDialogRequest& request)
        {
            sNib = request.m_sNibName;
            c.change(*static_cast<SFileSettings*>(request.m_pRecord));
            return c.bOK;
        });
    pDocument->Message(GMsg::kFileSettings, nullptr);
    EXPECT_EQ(sNib, "FileSettingsDlg");
    EXPECT_EQ(pDocument->m_bDirty, c.bDirty);
    // After Cancel the expectation stays at the defaults, so the 9 sections written into the
    // record by that row must not reach the document.
    SFileSettings expected;
    if (c.bOK)
        c.change(expected);
    const SFileSettings now = pDocument->GetFileSettings();
    EXPECT_EQ(now.m_nGraphMatchNumSections, expected.m_nGraphMatchNumSections);
    // Smoothing points are held to 3 through 97. The row that enters 500 must read back 97, while
    // the start-up value 7 passes unchanged.
    EXPECT_EQ(now.m_nNumSmoothingPoints, std::clamp(expected.m_nNumSmoothingPoints, 3, 97));
    EXPECT_EQ(now.m_bRadians, expected.m_bRadians);
    EXPECT_EQ(pDocument->m_bZeroOnToolbarAutomatic, !c.bOK);
    EXPECT_EQ(pDocument->m_bDataMarkOnToolbarAutomatic, !c.bOK);
    // The update of the displays (192) ends at the main window, which updates its toolbars.
    const std::vector<GMsg::EMessage> vSent =
        c.bOK ? std::vector<GMsg::EMessage>{GMsg::kFileSettingsChanged} : std::vector<GMsg::EMessage>{};
    // The message is expected exactly once for every OK, including the row that changes nothing
    // and leaves the document unmodified; Cancel sends none.
    EXPECT_EQ(Heard({GMsg::kFileSettingsChanged}), vSent);
    // The angle unit is class-wide and outlives this document, so it is put back to radians for
    // the tests that run later.
    GMathEngine::kbRadians = true;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GDocumentFileSettingsTest,
    ::testing::Values(SFileSettingsCase{"Unchanged", true, [](SFileSettings&) {}, false},
                      SFileSettingsCase{"Sections", true,
                                        [](SFileSettings& s) { s.m_nGraphMatchNumSections = 4; }, true},
                      SFileSettingsCase{"QuadraticOff", true,
                                        [](SFileSettings& s) { s.m_bGraphMatchUseQuadratic = false; }, true},
                      SFileSettingsCase{"DegreesAndClampedPoints", true,
                                        [](SFileSettings& s)
                                        {
                                            s.m_bRadians = false;
                                            s.m_nNumSmoothingPoints = 500;
                                        },
                                        true},
                      SFileSettingsCase{"Cancelled", false,
                                        [](SFileSettings& s) { s.m_nGraphMatchNumSections = 9; }, false}),
    [](const ::testing::TestParamInfo<SFileSettingsCase>& info) { return std::string(info.param.pName); });

namespace
{
// A page that counts the messages it is given.
class ListeningPage : public GPage
{
public:
    using GPage::GPage;
    // Records the message and then hands it on, so the page still behaves as a normal one.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override
    {
        m_vReceived.push_back(eMessage);
        return GPage::Message(eMessage, pData);
    }
    // Kept in order of arrival with repeats, which lets a test count how often a message came.
    std::vector<GMsg::EMessage> m_vReceived;
};
} // namespace

TEST_F(GDocumentSettingsTest, AutoscaleModeTakesOnlyZeroOrOneButAlwaysReachesThePage)
{
    GDocument* pDocument = Document();
    // The start-up page is removed so that the listening page, inserted at index 0, is the only
    // one.
    pDocument->DestroyAllChildren();
    auto* pPage = new ListeningPage(pDocument);
    pDocument->InsertObject(pPage, 0, false);
    // Pairs of mode sent and mode kept afterwards. The order matters, as each refused value
    // follows an accepted one: 2 must leave the 1 in place, and -1 must leave the 0.
    const std::pair<int32_t, uint8_t> kModes[] = {{1, 1}, {2, 1}, {0, 0}, {-1, 0}};
    for (const auto& [nGiven, nKept] : kModes)
    {
        int32_t nMode = nGiven;
        pDocument->Message(GMsg::kAutoscale, &nMode);
        EXPECT_EQ(pDocument->m_nAutoscaleMode, nKept) << nGiven;
    }
    // All four messages must arrive, so the two refused modes are passed on to the page as well.
    EXPECT_EQ(std::count(pPage->m_vReceived.begin(), pPage->m_vReceived.end(), GMsg::kAutoscale),
              static_cast<std::ptrdiff_t>(std::size(kModes)));
}

TEST_F(GDocumentSettingsTest, FileNameMessagesSetAndAnswerTheNameAndPath)
{
    GDocument* pDocument = Document();
    cppstring sName = L"/tmp/lab/run.vavu";
    pDocument->Message(GMsg::kSetFileName, &sName);
    EXPECT_EQ(pDocument->m_sFileName, sName);
    // The title takes only the last part of the path, while the document keeps the whole of it.
    EXPECT_EQ(Brain()->m_pMainWindow->m_sTitle, L"run.vavu");
    // A null name is a valid request that returns the document to the blank name.
    pDocument->Message(GMsg::kSetFileName, nullptr);
    EXPECT_EQ(pDocument->m_sFileName, Text(L"IDSX_BLANK"));
    // Starts with a different text so that the check proves the message overwrote it.
    cppstring sPath = L"x";
    EXPECT_EQ(pDocument->Message(GMsg::kGetFilePath, &sPath), 0);
    EXPECT_EQ(sPath, Text(L"IDSX_BLANK"));
    EXPECT_EQ(pDocument->Message(GMsg::kGetFilePath, nullptr), -1);
    GFileRef* pRef = nullptr;
    EXPECT_EQ(pDocument->Message(GMsg::kGetFileRef, &pRef), 0);
    // The reply is the address of the document's own member, not a copy, so it is good only as
    // long as the document lives.
    EXPECT_EQ(pRef, &pDocument->m_FileRef);
    EXPECT_EQ(pDocument->Message(GMsg::kGetFileRef, nullptr), -1);
}

namespace
{
// The last two fields are separate because a refused quit can still have stopped the live
// readouts. The button is an index, counted from 0 in the order given beside it.
struct SQuitCase
{
    bool bDirty;
    int nAlertButton; // save, cancel, don't save
    bool bAnswer;
    bool bStopped;
};
class GDocumentQuitTest : public GDocumentSettingsTest, public ::testing::WithParamInterface<SQuitCase>
{
};
} // namespace

TEST_P(GDocumentQuitTest, QuitAsksAboutChangesAndStopsAcquisitionUnlessCancelled)
{
    const SQuitCase& c = GetParam();
    ZIDIBrain* pRUDBrain = DevUZABrain(true);
    pRUDBrain->m_bUserLiveReadouts = true;
    pRUDBrain->StartLiveReadouts();
    // Records whether the readouts really started, and the final check is made relative to that.
    const bool bReading = pRUDBrain->IsGettingLiveReadouts();
    Document()->SetDirty(c.bDirty);
    // Has to be set before the quit call, which raises the alert and uses the answer at once. With
    // an unmodified document no alert appears and the value goes unused.
    m_nAlertAnswer = c.nAlertButton;
    EXPECT_EQ(Document()->OKToQuit(), c.bAnswer);
    EXPECT_EQ(m_vAlerts.size(), c.bDirty ? 1u : 0u);
    EXPECT_EQ(pRUDBrain->IsGettingLiveReadouts(), bReading && !c.bStopped);
}

// Only the Cancel row, button 1, leaves the readouts running. In the Save row, button 0, quitting
// is refused but the readouts have stopped all the same.
INSTANTIATE_TEST_SUITE_P(Cases, GDocumentQuitTest,
                         ::testing::Values(SQuitCase{false, 0, true, true}, SQuitCase{true, 2, true, true},
                                           SQuitCase{true, 1, false, false},
                                           // Saving is not there yet: the program stays with the changes.
                                           SQuitCase{true, 0, false, true}));

TEST_F(GDocumentSettingsTest, AutomaticSetUpFollowsThePreferenceOfTheKindOfOpen)
{
    GDocument* pDocument = Document();
    ZIDIBrain* pRUDBrain = DevUZABrain(true);
    GPreferences* pPrefs = Prefs();
    pPrefs->m_bAutomaticOpenedFileEnabled = false;
    pPrefs->m_bAutomaticNewFileEnabled = false;
    EXPECT_FALSE(pDocument->IsAutomaticEnabled());
    // The force flag wins even with both preferences off.
    pDocument->m_bForceAutomatic = true;
    EXPECT_TRUE(pDocument->IsAutomaticEnabled());
    pDocument->m_bForceAutomatic = false;
    pPrefs->m_bAutomaticOpenedFileEnabled = true;
    EXPECT_TRUE(pDocument->IsAutomaticEnabled());
    // The read-only start-up flag outweighs the opened-file preference, which is still on.
    pDocument->m_bStartupReadOnly = true;
    EXPECT_FALSE(pDocument->IsAutomaticEnabled());
    // The test does not clear the flag itself, so the changed answer comes from this message to
    // the brain. The new-file preference stays off throughout, which shows that the opened-file
    // one decides here.
    pRUDBrain->Message(GMsg::kDocumentOpened, nullptr);
    EXPECT_TRUE(pDocument->IsAutomaticEnabled());
}

TEST_F(GDocumentSettingsTest, QueriesCoverEveryPageAndAMoviesDataSetTakesItsMoviesAlong)
{
    MakePages({L"a", L"b"});
    std::vector<GUIQuickTime*> vMovies;
    for (uint64_t nPage : {0, 1})
    {
        GPage* pPage = Document()->GetPageByIndex(nPage);
        auto* pMovie =
            dynamic_cast<GUIQuickTime*>(GDocument::FactoryCreate(kStdObjectTypePageQTMovie, pPage));
        // The movies get data sets 7 and 8, so deleting for data set 7 must remove the one on the
        // first page and spare the other.
        pMovie->m_nReplayDataSetID = 7 + nPage;
        pPage->InsertObject(pMovie, 0, false);
        vMovies.push_back(pMovie);
    }
    // The ID is copied now for use after the deletion; the first movie's pointer must not be
    // followed once its data set's movies are deleted.
    const uint64_t nSecondMovie = vMovies[1]->GetID();
    EXPECT_EQ(Document()->GetDeepOfType(kStdObjectTypePageQTMovie),
              (std::vector<uint64_t>{vMovies[0]->GetID(), nSecondMovie}));
    EXPECT_EQ(Document()->GetPageForObject(nSecondMovie), Document()->GetPageByIndex(1)->GetID());
    // The document itself lies on no page, and 0 is the answer for that.
    EXPECT_EQ(Document()->GetPageForObject(Document()->GetID()), 0u);
    uint64_t nDataSet = 7;
    Document()->Message(GMsg::kDeleteMoviesOfDataSet, &nDataSet);
    EXPECT_EQ(Document()->GetDeepOfType(kStdObjectTypePageQTMovie), std::vector<uint64_t>{nSecondMovie});

    GPage* pCurrent = nullptr;
    Document()->Message(GMsg::kGetCurrentPage, &pCurrent);
    EXPECT_EQ(pCurrent, Document()->GetPageByIndex(0));
    // Sent twice, since the first toggle shows the button and only the second proves that the
    // message also hides it.
    Document()->Message(GMsg::kToggleGraphMatchButton, nullptr);
    EXPECT_TRUE(Document()->m_bShowGraphMatchOnToolbar);
    Document()->Message(GMsg::kToggleGraphMatchButton, nullptr);
    EXPECT_FALSE(Document()->m_bShowGraphMatchOnToolbar);
}
