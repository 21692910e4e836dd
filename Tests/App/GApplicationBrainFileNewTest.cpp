/*
 * Checks what File New does to the open work, and which graph a new or imported column ends up on.
 * The first fixture sends the New message with prepared alert answers, then compares the data, the
 * document's file, its changed flag and the recovery file with what they were. The second starts
 * from a page without graphs and a single empty data set, builds columns and graphs by hand, and
 * calls the graphing methods directly or through a CSV import. Both rest on the document fixture,
 * whose recorded alerts and panels show what the user was asked.
 */
#include "Objects/DocumentFileTestSupport.h"

#include "Acquisition/ZIDIBrain.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "FileFormat/TextImport/SImportText.h"
#include "Graphs/GUIGraph2D.h"
#include "Pages/GPage.h"
#include "Support/StTraceCapture.h"
#include "Support/StVirtualClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace
{
namespace fs = std::filesystem;

// The alert buttons of the save question, in the order shown.
constexpr int kSave = 0;
constexpr int kCancel = 1;
constexpr int kDontSave = 2;

class GApplicationBrainFileNewTest : public DocumentFileTest
{
protected:
    // Changed work in a data set of its own; with a path, the document belongs to that file.
    void ChangedWork(const cppstring& sPath = cppstring())
    {
        FillData();
        if (!sPath.empty())
        {
            // Path and shown name are separate fields and are set together here; IsFreshExperiment
            // later expects both to be reset.
            Document()->m_FileRef.Assign(sPath);
            Document()->m_sFileName = fs::path(Narrow(sPath)).filename().wstring();
        }
        Document()->SetDirty(true);
        // Written straight to disk, so no timer has to run first. Whether the file is still there
        // afterwards tells if File New deleted it.
        WriteFileBytes(Narrow(Brain()->GetAutoSaveFileRef().GetFilePath()), "<Document>\n</Document>\n");
    }
    bool IsFreshExperiment() const
    {
        // The data need not be empty, since a fresh experiment brings a default data set of its
        // own. It is enough that "Run 1/Position" is gone, together with the path, the changed
        // flag and the old name.
        const auto vData = Data();
        return !Document()->m_bDirty && Document()->m_FileRef.GetFilePath().empty() &&
               Document()->m_sFileName == Text(L"IDSX_BLANK") &&
               std::none_of(vData.begin(), vData.end(),
                            [](const auto& entry) { return entry.first == L"Run 1/Position"; });
    }
    bool RecoveryFileExists() { return fs::exists(Narrow(Brain()->GetAutoSaveFileRef().GetFilePath())); }
    void FileNew(std::deque<int> dAnswers)
    {
        // Answers and recorded alerts are replaced on each call, so an alert count read afterwards
        // belongs to that call alone. The panels are not cleared here.
        m_dAlertAnswers = std::move(dAnswers);
        m_vAlerts.clear();
        // The message returns 0 even when the user cancels or the save fails, so the outcome has
        // to be read from the document.
        EXPECT_EQ(GMessenger::AppMessage(GMsg::kNewDocument, nullptr), 0);
    }
};
} // namespace

TEST_F(GApplicationBrainFileNewTest, SaveOfANeverSavedDocumentAsksForANameAndCancellingKeepsEverything)
{
    // No path is given, so Save cannot write in place and has to open the Save As panel. Leaving
    // that panel without a name must stop File New as a whole, not just the save.
    ChangedWork();
    const auto vWork = Data();
    FileNew({kSave});
    EXPECT_EQ(m_vAlerts.size(), 1u);
    EXPECT_EQ(m_vPanels.size(), 1u) << "Save As";
    EXPECT_EQ(Data(), vWork);
    EXPECT_TRUE(Document()->m_bDirty);
    EXPECT_TRUE(RecoveryFileExists());
}

TEST_F(GApplicationBrainFileNewTest,
       SavedInPlaceOrGivenUpTheWorkMakesWayForAFreshExperimentAndTheRecoveryFileGoes)
{
    const cppstring sMine = TempPath(L"mine.vavu");
    ChangedWork(sMine);
    FileNew({kSave});
    EXPECT_TRUE(m_vPanels.empty()) << "saved where it belongs";
    EXPECT_TRUE(fs::exists(Narrow(sMine)));
    EXPECT_TRUE(IsFreshExperiment());
    EXPECT_FALSE(RecoveryFileExists());

    // The second round gives the same document new changes and its file again, because the first
    // File New has cleared both.
    ChangedWork(sMine);
    const std::string sSaved = ReadFileBytes(Narrow(sMine));
    FileNew({kDontSave});
    EXPECT_EQ(ReadFileBytes(Narrow(sMine)), sSaved) << "not saved again";
    EXPECT_TRUE(IsFreshExperiment());
    EXPECT_FALSE(RecoveryFileExists());
}

TEST_F(GApplicationBrainFileNewTest, CancelAndAFailedSaveBothLeaveTheWorkAsItWas)
{
    // The first path can be written and its save question is cancelled. The second lies in a
    // folder that does not exist, so choosing Save fails.
    for (const cppstring& sPath : {TempPath(L"mine.vavu"), TempPath(L"no such folder/mine.vavu")})
    {
        ChangedWork(sPath);
        const auto vWork = Data();
        // Cancel; or Save into a folder that is not there, then cancel the offered Save As.
        FileNew({sPath.find(L"no such") == cppstring::npos ? kCancel : kSave});
        EXPECT_EQ(Data(), vWork) << Narrow(sPath);
        // If the flag were cleared after a failed save, the next File New would drop the work
        // without asking.
        EXPECT_TRUE(Document()->m_bDirty) << Narrow(sPath);
        EXPECT_TRUE(RecoveryFileExists()) << Narrow(sPath);
    }
}

TEST_F(GApplicationBrainFileNewTest, StartupFileIsOpenedInsteadAndReadOnlyLeavesItUntitled)
{
    // A document saved as the start-up file.
    FillData({4.0, 5.0});
    const cppstring sStartup = TempPath(L"startup.vavu");
    const GFileRef startupFile(sStartup);
    ASSERT_TRUE(Document()->SaveFileAs(GDocument::kSaveContextSave, kFileTypeDocument, &startupFile,
                                       cppstring(), false));
    // The loop below fills in other data before each File New, so finding this data again shows
    // that the start-up file was really loaded.
    const auto vStartup = Data();
    Prefs()->m_bStartupFile = true;
    Prefs()->m_bStartupFileForFileNew = true;
    Prefs()->m_StartupFileRef.Assign(sStartup);

    struct SCase
    {
        bool m_bReadOnly;
        bool m_bKeepsItsFile;
    };
    // Opened normally, the document keeps the start-up file as its own. Opened read-only it has
    // the same data but an empty path, so a later Save asks for a name instead of writing over the
    // start-up file.
    for (const SCase& row : {SCase{false, true}, SCase{true, false}})
    {
        Prefs()->m_bStartupFileReadOnly = row.m_bReadOnly;
        FillData();
        // A document without changes raises no save question, which is why FileNew gets no answers
        // here.
        Document()->SetDirty(false);
        FileNew({});
        EXPECT_EQ(Data(), vStartup) << row.m_bReadOnly;
        EXPECT_EQ(Document()->m_FileRef.GetFilePath() == sStartup, row.m_bKeepsItsFile) << row.m_bReadOnly;
        EXPECT_EQ(Document()->m_FileRef.GetFilePath().empty(), !row.m_bKeepsItsFile) << row.m_bReadOnly;
    }

    // A start-up file that cannot be opened gives a fresh experiment.
    Prefs()->m_StartupFileRef.Assign(TempPath(L"gone.vavu"));
    FillData();
    Document()->SetDirty(false);
    FileNew({});
    EXPECT_TRUE(IsFreshExperiment());
}

TEST_F(GApplicationBrainFileNewTest, ARunningCollectionIsStoppedOnlyWhenTheUserAgrees)
{
    FillData();
    // With nothing to save, the one alert counted below has to be the question about the running
    // collection.
    Document()->SetDirty(false);
    DevUZABrain(true)->m_bCollecting = true;
    FileNew({1}); // No
    EXPECT_EQ(m_vAlerts.size(), 1u);
    EXPECT_TRUE(DevUZABrain(true)->m_bCollecting);
    EXPECT_FALSE(IsFreshExperiment());
    // Yes; the stopped collection leaves the document changed, so its saving is asked too.
    FileNew({0, kDontSave});
    EXPECT_FALSE(DevUZABrain(true)->m_bCollecting);
    EXPECT_TRUE(IsFreshExperiment());
}

TEST_F(GApplicationBrainFileNewTest,
       TheFreshExperimentHasOneDefaultDataSetOnItsTableAndGraphAndReadiesTheDevices)
{
    FillData();
    Document()->SetDirty(false);
    ZIDIBrain* pManager = DevUZABrain(true);
    // Cleared by hand, so that finding it set after the first round proves File New did it.
    pManager->m_bReadyForDeviceEvents = false;
    // The second round starts from the fresh experiment of the first. It would show two data sets,
    // tables or graphs if File New added to the old ones instead of replacing them.
    for (int nRound = 0; nRound < 2; ++nRound)
    {
        FileNew({});
        const std::vector<uint64_t> vSets = Brain()->m_pDataWorld->GetNormalDataSetIDs();
        ASSERT_EQ(vSets.size(), 1u) << nRound;
        const GDataSet* pSet = Brain()->m_pDataWorld->GetDataSet(vSets.front());
        EXPECT_EQ(pSet->GetColumnIDs(false).size(), 2u) << nRound;
        GPage* pPage = Brain()->GetCurrentPage();
        ASSERT_NE(pPage, nullptr);
        EXPECT_EQ(pPage->GetChildIDVectorByType(kStdObjectTypePageTable).size(), 1u) << nRound;
        const std::vector<uint64_t> vGraphs = pPage->GetChildIDVectorByType(kStdObjectTypePageGraphCartesian);
        ASSERT_EQ(vGraphs.size(), 1u) << nRound;
        // The graph's base is the first of the two default columns, compared by ID and not by
        // name.
        EXPECT_EQ(dynamic_cast<GUIGraph2D*>(GStdObject::GetStdObjectPtr(vGraphs.front()))->GetBaseColumnID(),
                  pSet->GetColumnIDs(false).front())
            << nRound;
        EXPECT_EQ(Document()->m_nCreatorApp, kAppTypeTallyscope) << nRound;
        EXPECT_TRUE(Document()->m_bOpenedAtStartup) << nRound;
        EXPECT_TRUE(Document()->m_bForceAutomatic) << nRound;
        EXPECT_FALSE(Document()->m_bDirty) << nRound;
        // The manager's start-up pass has run: devices are handled from now on.
        EXPECT_TRUE(pManager->m_bReadyForDeviceEvents) << nRound;
    }
}

TEST_F(GApplicationBrainFileNewTest, AFreshExperimentLooksForTheAttachedSensorsDocumentFiveSecondsLater)
{
    StVirtualClock clock;
    ZIDIBrain* pManager = DevUZABrain(true);
    // A timer may already be running from the setup. Stopping it means that the one found after
    // File New was started by File New.
    pManager->StopOpenAutoIDFileTimer();
    Document()->SetDirty(false);
    FileNew({});
    ASSERT_NE(pManager->m_pAutoIDFileTimer, nullptr);
    EXPECT_EQ(pManager->m_pAutoIDFileTimer->m_nInterval, 5000);
    // One millisecond short of the 5000 the timer must still be waiting; the next millisecond
    // completes the interval and the pointer becomes null.
    clock.AdvanceBy(4999);
    EXPECT_NE(pManager->m_pAutoIDFileTimer, nullptr);
    // The tick looks once and the timer goes; a second File New starts it again.
    clock.AdvanceBy(1);
    EXPECT_EQ(pManager->m_pAutoIDFileTimer, nullptr);
    FileNew({});
    EXPECT_NE(pManager->m_pAutoIDFileTimer, nullptr);
}

// ---- Graphing imported and newly arrived columns.

namespace
{
class GApplicationBrainGraphingTest : public DocumentFileTest
{
protected:
    void SetUp() override
    {
        DocumentFileTest::SetUp();
        m_pPage = Brain()->GetCurrentPage();
        ASSERT_NE(m_pPage, nullptr);
        // The graphs and data sets that the document starts with would take part in the matching
        // and in the counts, so both go before a test builds its own.
        for (uint64_t nID : Document()->GetDeepOfType(kStdObjectTypePageGraphCartesian))
            GStdObject::DeleteObject(m_pPage, nID);
        Brain()->m_pDataWorld->DestroyDataWorld();
        m_pSet = Brain()->m_pDataWorld->AddNewDataSet(L"Run 1");
    }
    GColumn* Column(const cppstring& sName, const cppstring& sUnits, GDataSet* pSet = nullptr)
    {
        GColumn* pColumn = (pSet != nullptr ? pSet : m_pSet)->AddNewColumn(sName);
        pColumn->SetUnits(sUnits);
        return pColumn;
    }
    // Makes a graph through the same creation message as the program and then sets exactly the
    // given base and traces. A null base is passed on as ID 0, meaning no base column, and the
    // traces are paired with 0 as well.
    GUIGraph2D* NewGraph(GColumn* pBase, std::vector<GColumn*> vTraces, bool bRightAxisForLast = false)
    {
        auto* pGraph = dynamic_cast<GUIGraph2D*>(
            GStdObject::GetStdObjectPtr(m_pPage->CreateNewUIObject(GMsg::kNewGraphCartesian, nullptr)));
        // A new graph may choose traces for itself; they are removed so that the graph shows
        // nothing but what the test asks for.
        pGraph->ClearTraceIDPairs();
        pGraph->SetBaseColumnID(pBase != nullptr ? static_cast<unsigned long>(pBase->GetID()) : 0, true);
        for (GColumn* pTrace : vTraces)
            pGraph->AppendTraceID(static_cast<unsigned long>(pTrace->GetID()),
                                  pBase != nullptr ? static_cast<unsigned long>(pBase->GetID()) : 0);
        // The last trace stays in the ordinary list and is also marked for the right axis. The
        // flag needs at least one trace, because back() on an empty vector is undefined.
        if (bRightAxisForLast)
            pGraph->AppendRightYAxisTraceID(static_cast<unsigned long>(vTraces.back()->GetID()));
        return pGraph;
    }
    static bool Shows(const GUIGraph2D* pGraph, const GColumn* pColumn)
    {
        const std::vector<uint64_t> vTraces = pGraph->GetTraceIDs(false);
        return std::find(vTraces.begin(), vTraces.end(), pColumn->GetID()) != vTraces.end();
    }
    std::vector<uint64_t> Graphs() const
    {
        // Searched in the whole document and not on m_pPage, so the count also works in the test
        // that deletes the pages.
        return Document()->GetDeepOfType(kStdObjectTypePageGraphCartesian);
    }

    // Not owned. Once a test has deleted the page this pointer must not be used, and NewGraph
    // relies on it.
    GPage* m_pPage = nullptr;
    GDataSet* m_pSet = nullptr;
};

struct SLevelCase
{
    const char* m_pName;
    bool m_bSameName;  // a graph showing a column of the new column's name and units
    bool m_bSameUnits; // a graph showing another column of its units
    bool m_bNoBase;    // a graph without base column
    int m_nExpected;   // which of them takes it, in that order; -1 none
};

class GApplicationBrainLevelTest : public GApplicationBrainGraphingTest,
                                   public ::testing::WithParamInterface<SLevelCase>
{
};
} // namespace

TEST_P(GApplicationBrainLevelTest, ANewColumnJoinsTheBestMatchingGraphByItsLevels)
{
    const SLevelCase& row = GetParam();
    GColumn* pTime = Column(L"Time", L"s");
    GDataSet* pOld = Brain()->m_pDataWorld->AddNewDataSet(L"Run 0");
    // The older data set has its own Time, Velocity and Speed. The new column's ID is therefore on
    // none of the graphs, and a match can come only from names and units.
    GColumn* pOldTime = Column(L"Time", L"s", pOld);
    GColumn* pOldVelocity = Column(L"Velocity", L"m/s", pOld);
    GColumn* pOldSpeed = Column(L"Speed", L"m/s", pOld);
    GColumn* pVelocity = Column(L"Velocity", L"m/s");
    // Created in reverse order of preference, so that the list order does not decide.
    std::vector<GUIGraph2D*> vGraphs(3, nullptr);
    // The slot number is the level of preference: 2 has no base column, 1 shows Speed in m/s, 0
    // shows Velocity in m/s. A slot left null is a graph this case does without.
    if (row.m_bNoBase)
        vGraphs[2] = NewGraph(nullptr, {});
    if (row.m_bSameUnits)
        vGraphs[1] = NewGraph(pOldTime, {pOldSpeed});
    if (row.m_bSameName)
        vGraphs[0] = NewGraph(pOldTime, {pOldVelocity});
    const std::size_t nGraphsBefore = Graphs().size();
    // The pair holds the base column first and the trace second. The false withholds leave to make
    // a new graph.
    Brain()->EnsureColumnsAreGraphed({SStdIDPair{pTime->GetID(), pVelocity->GetID()}}, false);
    for (int n = 0; n < 3; ++n)
    {
        if (vGraphs[static_cast<std::size_t>(n)] != nullptr)
        {
            // Exactly the expected graph may show the column. With -1 the comparison is false for
            // each n, so no graph may.
            EXPECT_EQ(Shows(vGraphs[static_cast<std::size_t>(n)], pVelocity), n == row.m_nExpected)
                << row.m_pName << " graph " << n;
        }
    }
    EXPECT_EQ(Graphs().size(), nGraphsBefore) << "no graph made without leave";
}

// Each case takes away the graph that won the one before, so the next level has to win: 0, then 1,
// then 2. In the last case there is no graph at all, and the test checks that none is made.
INSTANTIATE_TEST_SUITE_P(Levels, GApplicationBrainLevelTest,
                         ::testing::Values(SLevelCase{"name and units first", true, true, true, 0},
                                           SLevelCase{"then units", false, true, true, 1},
                                           SLevelCase{"then a graph without base", false, false, true, 2},
                                           SLevelCase{"else nowhere", false, false, false, -1}));

TEST_F(GApplicationBrainGraphingTest, ARightAxisMatchPutsTheNewColumnOnTheRightAxisToo)
{
    GColumn* pTime = Column(L"Time", L"s");
    GColumn* pPosition = Column(L"Position", L"m");
    GColumn* pForce = Column(L"Force", L"N");
    // Position is on the left axis and Force on the right. The new Force matches the old one by
    // name and units, so it has to take over that column's side as well as its graph.
    GUIGraph2D* pGraph = NewGraph(pTime, {pPosition, pForce}, true);
    GDataSet* pNew = Brain()->m_pDataWorld->AddNewDataSet(L"Run 2");
    GColumn* pNewTime = Column(L"Time", L"s", pNew);
    GColumn* pNewForce = Column(L"Force", L"N", pNew);
    Brain()->EnsureColumnsAreGraphed({SStdIDPair{pNewTime->GetID(), pNewForce->GetID()}}, false);
    EXPECT_TRUE(Shows(pGraph, pNewForce));
    EXPECT_TRUE(pGraph->IsRightYAxisTraceID(static_cast<unsigned long>(pNewForce->GetID())));
}

TEST_F(GApplicationBrainGraphingTest, WithLeaveTheFirstUnmatchedPairMakesAGraphThatTheSecondThenJoins)
{
    GColumn* pTime = Column(L"Time", L"s");
    GColumn* pA = Column(L"Light", L"lx");
    GColumn* pB = Column(L"Light", L"lx");
    // The pairs are handled in order. The first finds no graph and, with leave given, makes one;
    // the second then finds that graph by its units. Matching both pairs before making any graph
    // would give two graphs instead of one.
    Brain()->EnsureColumnsAreGraphed(
        {SStdIDPair{pTime->GetID(), pA->GetID()}, SStdIDPair{pTime->GetID(), pB->GetID()}}, true);
    ASSERT_EQ(Graphs().size(), 1u);
    auto* pGraph = dynamic_cast<GUIGraph2D*>(GStdObject::GetStdObjectPtr(Graphs()[0]));
    EXPECT_TRUE(Shows(pGraph, pA));
    EXPECT_TRUE(Shows(pGraph, pB));
    EXPECT_EQ(pGraph->GetBaseIDFromTraceID(static_cast<unsigned long>(pB->GetID())), pTime->GetID());
    // The changed graph is told to autoscale.
    EXPECT_GE(std::count_if(GMessenger::gPendingMessages.begin(), GMessenger::gPendingMessages.end(),
                            [&](const SMessage& message)
                            {
                                return message.m_eMessage == GMsg::kAutoscaleAfterColumnsGraphed &&
                                       message.m_nTargetID == pGraph->GetID();
                            }),
              1);
}

TEST_F(GApplicationBrainGraphingTest,
       GraphsOfAMotionDetectorsPositionAndOfWhatIsCalculatedFromItShareTheirXAxis)
{
    GColumn* pTime = Column(L"Time", L"s");
    // The name is taken from the text resource because it is what marks the column as a motion
    // detector's position; a fixed text here could differ from it.
    GColumn* pPosition = Column(Text(L"IDSX_SENSORMAP_USB_MD_COLUMN_NAME"), L"m");
    // The formula refers to the position column by its name, which makes Velocity depend on it.
    // That dependence is what brings the third graph into the linked group.
    GColumn* pVelocity = m_pSet->AddNewCalcColumn(
        L"Velocity", L"v", L"m/s",
        L"derivative(\"" + Text(L"IDSX_SENSORMAP_USB_MD_COLUMN_NAME") + L"\",\"Time\")");
    ASSERT_NE(pVelocity, nullptr);
    GColumn* pOther = Column(L"Light", L"lx");
    GUIGraph2D* pFirst = NewGraph(pTime, {pPosition});
    GUIGraph2D* pSecond = NewGraph(pTime, {pPosition});
    GUIGraph2D* pThird = NewGraph(pTime, {pVelocity});
    GUIGraph2D* pUnrelated = NewGraph(pTime, {pOther});
    // Only Position is passed, yet the graph of Velocity must be linked too. Every graph of the
    // three has to list the two others, so the links run in both directions.
    Brain()->EnsureColumnsAreGraphed({SStdIDPair{pTime->GetID(), pPosition->GetID()}}, false);
    const std::vector<uint64_t> vLinked{pFirst->GetID(), pSecond->GetID(), pThird->GetID()};
    for (GUIGraph2D* pGraph : {pFirst, pSecond, pThird})
    {
        std::vector<uint64_t> vLinks = pGraph->GetXLinkIDs();
        for (uint64_t nID : vLinked)
        {
            if (nID != pGraph->GetID())
            {
                EXPECT_NE(std::find(vLinks.begin(), vLinks.end(), nID), vLinks.end()) << pGraph->GetID();
            }
        }
    }
    // This graph has the same Time column as its base, so sharing a base is not enough to be
    // linked.
    EXPECT_TRUE(pUnrelated->GetXLinkIDs().empty());
}

TEST_F(GApplicationBrainGraphingTest, AnImportedDataSetIsGraphedUnlessItHasASingleColumn)
{
    GColumn* pTime = Column(L"Time", L"s");
    GColumn* pValue = Column(L"Value", L"V");
    // Added last, which makes it the newest data set and so the one taken when no list is given. A
    // single column cannot supply both a base and a trace.
    GDataSet* pSingle = Brain()->m_pDataWorld->AddNewDataSet(L"Run 2");
    Column(L"Alone", L"V", pSingle);
    // Without a list the newest data set is graphed: it has one column only.
    Brain()->EnsureImportIsGraphed();
    EXPECT_TRUE(Graphs().empty());
    // Names the older data set explicitly, so its two columns are graphed although it is not the
    // newest: Time becomes the base and Value the trace.
    const std::vector<uint64_t> vSets{m_pSet->GetID()};
    Brain()->EnsureImportIsGraphed(&vSets);
    ASSERT_EQ(Graphs().size(), 1u);
    auto* pGraph = dynamic_cast<GUIGraph2D*>(GStdObject::GetStdObjectPtr(Graphs()[0]));
    EXPECT_EQ(pGraph->GetBaseColumnID(), pTime->GetID());
    EXPECT_TRUE(Shows(pGraph, pValue));
    // Again: the graph that suits takes it, and no graph is made.
    Brain()->EnsureImportIsGraphed(&vSets);
    EXPECT_EQ(Graphs().size(), 1u);
}

TEST_F(GApplicationBrainGraphingTest, AnImportIntoADocumentWithoutAPageKeepsItsDataSetsUngraphed)
{
    // With every page gone there is no current page, and a graph would have nowhere to go.
    for (const uint64_t nPageID : Document()->GetChildIDVectorByType(kStdObjectTypePage))
        GStdObject::DeleteObject(Document(), nPageID);
    ASSERT_EQ(Brain()->GetCurrentPage(), nullptr);
    const std::string sPath = TempFile("nopage.csv");
    WriteFileBytes(sPath, "Time,Temperature\n0,20.5\n1,21\n");
    SImportText request;
    request.m_sFilePath = fs::path(sPath).wstring();
    StTraceCapture traces;
    // The import still returns 0: having no page is no reason to refuse or undo the data. The
    // trace is the only sign checked, and it must come once.
    EXPECT_EQ(GMessenger::AppMessage(GMsg::kImportCSVFile, &request), 0);
    auto* pImported = dynamic_cast<GDataSet*>(Brain()->m_pDataWorld->GetChildPtrList().back());
    // The imported set is expected last in the list. If the import had added nothing, the last one
    // would be m_pSet, and the checks below would look at the wrong data set.
    ASSERT_NE(pImported, m_pSet);
    EXPECT_EQ(pImported->GetColumnIDs(true).size(), 2u);
    EXPECT_TRUE(Graphs().empty());
    EXPECT_EQ(traces.Count(L"No page to graph the imported data on"), 1u);
}

TEST_F(GApplicationBrainGraphingTest, AnImportedCSVFileIsShownOnAGraphAndAFailedImportMakesNone)
{
    const std::string sPath = TempFile("cooling.csv");
    WriteFileBytes(sPath, "Time,Temperature\n0,20.5\n1,21\n2,21.5\n");
    SImportText request;
    request.m_sFilePath = fs::path(sPath).wstring();
    request.m_bRecordUndo = true;
    EXPECT_EQ(GMessenger::AppMessage(GMsg::kImportCSVFile, &request), 0);
    ASSERT_EQ(Graphs().size(), 1u);
    auto* pGraph = dynamic_cast<GUIGraph2D*>(GStdObject::GetStdObjectPtr(Graphs()[0]));
    auto* pImported = dynamic_cast<GDataSet*>(Brain()->m_pDataWorld->GetChildPtrList().back());
    ASSERT_NE(pImported, m_pSet);
    const std::vector<uint64_t> vColumns = pImported->GetColumnIDs(true);
    ASSERT_EQ(vColumns.size(), 2u);
    // The file's first column, Time, becomes the base and the second, Temperature, the trace. The
    // setup left no graphs, so the single one found was made by the import.
    EXPECT_EQ(pGraph->GetBaseColumnID(), vColumns[0]);
    const std::vector<uint64_t> vTraces = pGraph->GetTraceIDs(false);
    EXPECT_NE(std::find(vTraces.begin(), vTraces.end(), vColumns[1]), vTraces.end());

    // A file that is gone: the user is told, and no data set or graph is added.
    const std::size_t nSets = Brain()->m_pDataWorld->GetNumChildren();
    SImportText missing;
    missing.m_sFilePath = fs::path(TempFile("gone.csv")).wstring();
    EXPECT_EQ(GMessenger::AppMessage(GMsg::kImportCSVFile, &missing), -1);
    EXPECT_FALSE(m_vAlerts.empty());
    EXPECT_EQ(Brain()->m_pDataWorld->GetNumChildren(), nSets);
    // The one graph is still that of cooling.csv.
    EXPECT_EQ(Graphs().size(), 1u);
}
