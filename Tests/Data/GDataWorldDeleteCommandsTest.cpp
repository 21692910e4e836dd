/*
 * Tests sorting, clearing and deleting data through the data world, by message or by direct call.
 * A test builds data sets with the base fixture's helpers, runs a command and compares the cells,
 * undo labels, alerts and messages heard. The listener that hears those messages is itself a data
 * set in the same world, so ID lists and child counts include it. Dialogs are answered by
 * callbacks that must be set before the command runs. Graphs go into a page of the document
 * instead of the world, so the fixture collects their IDs and removes them before the base class
 * tears down.
 */
#include "Data/DataCommandsTestSupport.h"
#include "Dialogs/Framework/SSortDataSet.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Objects/GDocument.h"
#include "Pages/GPage.h"
#include "Pages/Types/GXColor.h"

namespace
{
class GDataWorldDeleteCommandsTest : public DataCommandsTest
{
protected:
    void TearDown() override
    {
        if (GDocument* pDocument = Brain()->m_pDocument)
        {
            for (GStdObject* pPage : pDocument->GetChildPtrList())
            {
                // Only the graph's ID was recorded, not its page, so each page is asked to delete
                // each ID.
                for (uint64_t nID : m_vAddedGraphs)
                    GStdObject::DeleteObject(pPage, nID);
            }
        }
        DataCommandsTest::TearDown();
    }

    // An empty graph appended to the document's first page.
    GUIGraphCartesian* AddGraph()
    {
        GDocument* pDocument = Brain()->m_pDocument;
        auto* pPage = dynamic_cast<GPage*>(pDocument->GetChildPtrByIndex(0));
        EXPECT_NE(pPage, nullptr);
        auto* pGraph = new GUIGraphCartesian(pPage);
        pPage->InsertObject(pGraph, 0, false);
        // Keeping the ID instead of the pointer leaves nothing dangling here if a test deletes the
        // graph itself.
        m_vAddedGraphs.push_back(pGraph->GetID());
        return pGraph;
    }
    // Objects that are not 2D graphs are skipped, and a page without graphs counts as empty.
    static bool PageGraphsEmpty(const GPage& page)
    {
        for (uint64_t nID : page.GetAllGraphs())
        {
            auto* pGraph = dynamic_cast<GUIGraph2D*>(GStdObject::GetStdObjectPtr(nID));
            if (pGraph != nullptr && !pGraph->IsEmpty())
                return false;
        }
        return true;
    }

    std::vector<uint64_t> m_vAddedGraphs;
};

TEST_F(GDataWorldDeleteCommandsTest, SortingMovesTheNonCalculatedColumnsByTheChosenOne)
{
    GDataSet* pRun = DataSetWith(L"Run", {L"X", L"Y"});
    GColumn* pX = pRun->GetColumnByIndex(0);
    GColumn* pY = pRun->GetColumnByIndex(1);
    Fill(pX, {1, 2, 3});
    // Descending by Y gives 30, 20, 10. X has to move with its rows, so 1, 2, 3 becomes 2, 1, 3.
    Fill(pY, {20, 30, 10});
    // The calculated column must be missing from the names that the dialog offers, which are X and
    // Y only.
    GColumn* pCalculated = pRun->AddNewCalcColumn(L"C", L"", L"", L"2");
    SSortDataSet seen;
    AnswerDialogsWith<SSortDataSet>(
        [&](SSortDataSet& record)
        {
            // Copied before the answer overwrites the record, so the checks below see the values
            // the command proposed, ascending order among them.
            seen = record;
            record.m_sSortColumnName = L"Y";
            record.m_bAscending = false;
            return true;
        });
    uint64_t nID = pRun->GetID();
    EXPECT_EQ(Brain()->Message(GMsg::kSortDataSet, &nID), 0);
    EXPECT_TRUE(seen.m_bAscending);
    EXPECT_EQ(seen.m_vColumnNames, (std::vector<cppstring>{L"X", L"Y"}));
    EXPECT_EQ(seen.m_sDataSetName, L"Run");
    EXPECT_EQ(pY->GetValueCellVectorWithNANs(), (std::vector<double>{30, 20, 10}));
    EXPECT_EQ(pX->GetValueCellVectorWithNANs(), (std::vector<double>{2, 1, 3}));
    EXPECT_EQ(UndoLabels(), (std::vector<cppstring>{Text(L"IDSX_SORTDATASET")}));
    EXPECT_EQ(Heard({GMsg::kDataSetSorted}).size(), 1u);

    // Cancel, a missing data set and a data set of calculated columns only change nothing.
    AnswerDialogs([](const SModalDialogRequest&) { return false; });
    m_pWorld->SortDataSet(&nID);
    m_pWorld->SortDataSet(nullptr);
    GDataSet* pOnlyCalculated = DataSetWith(L"Derived", {});
    pOnlyCalculated->AddNewCalcColumn(L"D", L"", L"", L"3");
    uint64_t nDerived = pOnlyCalculated->GetID();
    // Forgets the dialogs of the earlier calls, so the check for none concerns this data set
    // alone.
    m_vDialogs.clear();
    m_pWorld->SortDataSet(&nDerived);
    EXPECT_TRUE(m_vDialogs.empty());
    EXPECT_EQ(Alerts(), (std::vector<cppstring>{Text(L"IDSX_ALL_CALC_COLUMNS")}));
    // Still the one label of the first sort: none of the three later calls added an undo step.
    EXPECT_EQ(UndoLabels().size(), 1u);
    EXPECT_NE(pCalculated, nullptr);
}

TEST_F(GDataWorldDeleteCommandsTest, ClearAllDataDeletesStoredRunsAndGivesTheLatestTheLaterRunsColours)
{
    GDataSet* pLatest = DataSetWith(L"Latest", {L"Time", L"Position"});
    pLatest->m_bLatest = true;
    pLatest->GetColumnByIndex(0)->m_sMatchTag = GColumn::k_sIdentifierTime;
    GDataSet* pRun1 = DataSetWith(L"Run 1", {L"Time", L"Position"});
    GDataSet* pRun2 = DataSetWith(L"Run 2", {L"Time", L"Position"});
    for (GDataSet* pSet : {pLatest, pRun1, pRun2})
    {
        pSet->m_bStoredRun = pSet != pLatest;
        Fill(pSet->GetColumnByIndex(0), {0, 1});
        // Any value other than 0 would do; clearing has to bring it back to 0.
        pSet->GetColumnByIndex(0)->m_nLastDataCollectedMode = 3;
    }
    const SColor red = GXColor::GetStandardColor(kColorRed);
    const SColor blue = GXColor::GetStandardColor(kColorBlue);
    // Both runs colour their first column, red in Run 2 and blue in Run 1. The latest set must end
    // up with red, which shows that the later run wins.
    pRun2->GetColumnByIndex(0)->m_Color = red;
    pRun2->GetColumnByIndex(1)->m_Color = blue;
    pRun1->GetColumnByIndex(0)->m_Color = blue;
    // One page whose graphs are all empty, and none with a shown trace.
    GUIGraphCartesian* pFirst = AddGraph();
    GUIGraphCartesian* pLast = AddGraph();
    const auto* pPage = static_cast<const GPage*>(pFirst->m_pParent);
    // Taken before the clear, because the command itself may fill a graph. The document's first
    // page can also hold graphs that this test did not add.
    const bool bPageEmpty = PageGraphsEmpty(*pPage);

    EXPECT_EQ(m_pWorld->Message(GMsg::kDeleteAllColumnData, nullptr), 0);
    EXPECT_EQ(m_pWorld->GetDataSetIDs(), (std::vector<uint64_t>{m_pListener->GetID(), pLatest->GetID()}));
    EXPECT_EQ(pLatest->GetColumnByIndex(0)->GetNumCells(), 0u);
    EXPECT_EQ(pLatest->GetColumnByIndex(0)->m_nLastDataCollectedMode, 0u);
    EXPECT_EQ(pLatest->GetColumnByIndex(0)->m_Color, red);
    EXPECT_EQ(pLatest->GetColumnByIndex(1)->m_Color, blue);
    EXPECT_EQ(UndoLabels(), (std::vector<cppstring>{Text(L"IDSX_CLEARALLDATA")}));
    // On an empty page only the last graph is filled: the time column becomes its base and
    // Position its trace, while the first graph stays empty.
    if (bPageEmpty)
    {
        EXPECT_TRUE(pFirst->IsEmpty());
        EXPECT_EQ(pLast->GetBaseColumnID(), pLatest->GetColumnByIndex(0)->GetID());
        EXPECT_TRUE(pLast->IsTraceID(static_cast<unsigned long>(pLatest->GetColumnByIndex(1)->GetID())));
    }

    // A page with a graph that shows something is left alone.
    m_pWorld->HandleClearAllData();
    EXPECT_FALSE(pLast->IsEmpty());
    EXPECT_TRUE(pFirst->IsEmpty());
}

TEST_F(GDataWorldDeleteCommandsTest, DeletingExplainsEachRefusalAndDeletesTheRest)
{
    struct SCase
    {
        const char* m_pWhat;
        // Runs inside the loop after the world has been emptied, builds the data sets of the case
        // and returns the IDs to delete.
        std::function<std::vector<uint64_t>(GDataWorld&)> m_Make;
        std::vector<cppstring> m_vAlerts;
        bool m_bUndo;
        std::size_t m_nSetsLeft; // besides the listener
    };
    // Builds the expected alert by putting the data set's name in place of the marker in the
    // message text.
    const auto refused = [this](const cppstring& sName)
    {
        return GTextUtils::StringReplace(Text(L"IDSX_CANT_DELETE_DATASET"),
                                         Text(L"IDSX_CANT_DELETE_DATASET_SUB"), sName);
    };
    // The order matters at the end: the checks after the loop look at the data set and the
    // messages that the last case leaves behind.
    const SCase cases[] = {
        {"the only deletable data set while none is the latest",
         [this](GDataWorld&) { return std::vector<uint64_t>{DataSetWith(L"Run 1", {L"X"})->GetID()}; },
         {refused(L"Run 1")},
         false,
         1},
        {"a sensor column",
         [this](GDataWorld&)
         {
             GColumn* pColumn = DataSetWith(L"Run 1", {L"X"})->GetColumnByIndex(0);
             pColumn->m_bAllowUserDelete = false;
             return std::vector<uint64_t>{pColumn->GetID()};
         },
         {Text(L"IDSX_CANT_DELETE_SENSOR_COLUMN")},
         false,
         1},
        {"a column of an FFT data set",
         [this](GDataWorld&)
         {
             GDataSet* pFFT = DataSetWith(L"FFT", {L"Amplitude"});
             pFFT->m_bFFT = true;
             return std::vector<uint64_t>{pFFT->GetColumnByIndex(0)->GetID()};
         },
         {Text(L"IDSX_NO_DELETE_HISTOGRAM_FFT_COLUMN")},
         false,
         1},
        {"a data set with one of its columns",
         [this](GDataWorld&)
         {
             DataSetWith(L"Latest", {L"X"})->m_bLatest = true;
             GDataSet* pRun = DataSetWith(L"Run 1", {L"X"});
             // The column belongs to a data set that is deleted in the same call. This must raise
             // no alert and give a single undo step.
             return std::vector<uint64_t>{pRun->GetID(), pRun->GetColumnByIndex(0)->GetID()};
         },
         {},
         true,
         1},
        {"a column of the latest data set and a stranger",
         [this](GDataWorld& world)
         {
             GDataSet* pLatest = DataSetWith(L"Latest", {L"X", L"Y"});
             pLatest->m_bLatest = true;
             // The world's own ID and one made up for the test accompany the column. Neither may
             // raise an alert or keep the column from being deleted.
             return std::vector<uint64_t>{pLatest->GetColumnByIndex(1)->GetID(), world.GetID(), 987654321};
         },
         {},
         true,
         1},
    };
    for (const SCase& c : cases)
    {
        // The cases share one world, so data sets left by the previous case would upset the
        // counts. The listener has to stay, since it records the messages.
        for (uint64_t nID : m_pWorld->GetDataSetIDs())
        {
            if (nID != m_pListener->GetID())
                GStdObject::DeleteObject(m_pWorld, nID);
        }
        // Destroys the old recorder first. Assignment alone would construct the new one while the
        // old one still existed.
        m_pAlerts.reset();
        m_pAlerts = std::make_unique<StScriptedAlertRecorder>();
        Brain()->m_UndoStack.clear();
        // Comes after the clean-up above, so that messages sent by those deletions are not counted
        // for this case.
        ForgetHeard();
        std::vector<uint64_t> vIDs = c.m_Make(*m_pWorld);
        EXPECT_EQ(m_pWorld->Message(GMsg::kDeleteFromDataBrowser, &vIDs), 0) << c.m_pWhat;
        EXPECT_EQ(Alerts(), c.m_vAlerts) << c.m_pWhat;
        EXPECT_EQ(UndoLabels().size(), c.m_bUndo ? 1u : 0u) << c.m_pWhat;
        if (c.m_bUndo)
        {
            EXPECT_EQ(UndoLabels().front(), Text(L"IDSX_EDITDELETE")) << c.m_pWhat;
        }
        // The one added is the listener, which is a child of the world too.
        EXPECT_EQ(m_pWorld->GetNumChildren(), c.m_nSetsLeft + 1) << c.m_pWhat;
        EXPECT_EQ(Heard({GMsg::kDataSetListChanged}).size(), c.m_bUndo ? 1u : 0u) << c.m_pWhat;
    }
    // The column of the last case went, announced first.
    EXPECT_EQ(m_pWorld->GetDataSet(L"Latest")->GetColumnIDs(true).size(), 1u);
    EXPECT_EQ(Heard({GMsg::kColumnAboutToBeDeleted, GMsg::kDataSetListChanged}),
              (std::vector<GMsg::EMessage>{GMsg::kColumnAboutToBeDeleted, GMsg::kDataSetListChanged}));
}

TEST_F(GDataWorldDeleteCommandsTest, DataSetsAndObjectsByName)
{
    DataSetWith(L"Latest", {L"X"})->m_bLatest = true;
    GDataSet* pRun = DataSetWith(L"Run 1", {L"X", L"Y"});
    // The undo step comes first, even when nothing of that name may go.
    m_pWorld->DeleteDataSet(L"Latest", true);
    m_pWorld->DeleteDataSet(L"Nobody", true);
    EXPECT_EQ(UndoLabels(), (std::vector<cppstring>(2, Text(L"IDSX_DELETE_DATASETS"))));
    EXPECT_NE(m_pWorld->GetDataSet(L"Latest"), nullptr);

    // None of these names a column: the separator is missing, the text is empty, the data set is
    // unknown, or the column is unknown. The full form is the data set's name, a vertical bar and
    // the column's name.
    for (const wchar_t* pName : {L"Run 1Y", L"", L"Nobody|Y", L"Run 1|Nothing"})
        m_pWorld->DeleteDataObject(cppstring(pName));
    EXPECT_EQ(pRun->GetColumnIDs(true).size(), 2u);
    m_pWorld->DeleteDataObject(L"Run 1|Y");
    EXPECT_EQ(pRun->GetColumnIDs(true).size(), 1u);

    m_pWorld->DeleteDataSet(L"Run 1", false);
    EXPECT_EQ(m_pWorld->GetDataSet(L"Run 1"), nullptr);
    // Still the two labels from above: neither deleting by object name nor passing false for the
    // undo flag added one.
    EXPECT_EQ(UndoLabels().size(), 2u);
}
} // namespace
