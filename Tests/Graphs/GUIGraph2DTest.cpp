/*
 * Checks how a graph pairs base columns with trace columns, keeps its axis ranges, log flags and
 * autoscale modes, and writes and reads its document element. The fixture makes data sets and
 * columns through the data world, puts a graph on the test page and can attach a listener that
 * stores copies of the change records it is sent. A test then drives the graph through setters,
 * deletions or messages and compares ID pairs, fields and recorded messages. A listener records
 * only from the moment it is attached, so the place of that call decides what is counted. The
 * document tests write the element as text or to a temporary file and read it into a new graph,
 * where the start tag has to be consumed before ReadFromFile runs.
 */
#include "Graphs/GUIGraph2D.h"

#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "FileFormat/GFileRef.h"
#include "Pages/GUIArrowhead.h"
#include "Pages/GUITextAnnotation.h"
#include "Pages/PageTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

namespace
{
// Records the change records it is sent, as a linked object or a listener would see them.
class RecordingListener : public TestPageObject
{
public:
    using TestPageObject::TestPageObject;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override
    {
        // The void pointer carries a different record type for each message, so each cast must
        // stay with its own message. The record is copied because tests look at it after the
        // sending call has returned.
        if (eMessage == GMsg::kAxisRangeChanged)
            m_vRanges.push_back(*static_cast<const SRangeChange*>(pData));
        else if (eMessage == GMsg::kAxisLogChanged)
            m_vLogs.push_back(*static_cast<const SLogChange*>(pData));
        else if (eMessage == GMsg::kAutoscaleModeChanged)
            m_vModes.push_back(*static_cast<const SAutoscaleChange*>(pData));
        // Only these four kinds enter the order list, so a test can compare the whole list without
        // allowing for other messages. An object change is noted here alone, without its data.
        if (eMessage == GMsg::kAxisRangeChanged || eMessage == GMsg::kAxisLogChanged ||
            eMessage == GMsg::kAutoscaleModeChanged || eMessage == GMsg::kObjectChanged)
            m_vOrder.push_back(eMessage);
        // Recording does not consume the message: the base class still handles it and supplies the
        // result.
        return TestPageObject::Message(eMessage, pData);
    }
    std::vector<SRangeChange> m_vRanges;
    std::vector<SLogChange> m_vLogs;
    std::vector<SAutoscaleChange> m_vModes;
    // Keeps the sequence across message kinds, which the three typed lists cannot show by
    // themselves.
    std::vector<GMsg::EMessage> m_vOrder;
};

class GUIGraph2DTest : public PageObjectTest
{
protected:
    // The bounds are set at once, so every test starts from a graph of the same size.
    GUIGraph2D* AddGraph()
    {
        auto* pGraph = Create<GUIGraph2D>(kStdObjectTypePageGraphCartesian);
        pGraph->SetXBounds(GRealRect(0, 0, 6, 4));
        return pGraph;
    }
    GDataSet* AddSet(const cppstring& sName) { return Brain()->m_pDataWorld->AddNewDataSet(sName); }
    // Columns get the unit s unless a test passes another one. A test that needs a column to
    // differ from the base in its units therefore has to say so, as the Distance column in m does.
    static GColumn* AddColumn(GDataSet* pSet, const cppstring& sName, const cppstring& sUnits = L"s")
    {
        GColumn* pColumn = pSet->AddNewColumn(sName);
        pColumn->SetUnits(sUnits);
        return pColumn;
    }
    // The graph is given only the listener's ID, and the listener itself is inserted in the page.
    // Call this after any setup whose messages should not be counted, and before the change under
    // test.
    RecordingListener* Listen(GUIGraph2D* pGraph)
    {
        auto* pListener = new RecordingListener(Page());
        Page()->InsertObject(pListener, 0, false);
        pGraph->RegisterListener(pListener->GetID());
        return pListener;
    }
    static unsigned long ID(const GStdObject* pObject)
    {
        return static_cast<unsigned long>(pObject->GetID());
    }
    // Turns the graph's pairs into standard pairs, which can be compared with a literal list in
    // one expectation. Here the old ID member holds the base column and the new ID member holds
    // the trace.
    static std::vector<std::pair<uint64_t, uint64_t>> Pairs(const GUIGraph2D* pGraph)
    {
        std::vector<std::pair<uint64_t, uint64_t>> vPairs;
        for (const SStdIDPair& pair : pGraph->GetTraceIDPairs())
            vPairs.emplace_back(pair.m_nOldID, pair.m_nNewID);
        return vPairs;
    }
    // Uses the same writer as a document file but keeps the text in memory, so two graphs can be
    // compared by everything they write.
    static cppstring Written(GUIGraph2D* pGraph)
    {
        std::wostringstream out;
        pGraph->WriteToVODEStream(&out);
        return out.str();
    }
    // Reads a graph element into a new graph, as a document reader does after the element's start tag.
    GUIGraph2D* Read(const cppstring& sText)
    {
        // The graph comes back even if the text does not begin with the graph's tag; it is then
        // simply as AddGraph made it.
        GUIGraph2D* pGraph = AddGraph();
        std::wistringstream in(sText);
        GFileIO reader(&in, 0, L"graph");
        if (reader.GetNextTag() == kTagPageGraphCartesian)
        {
            // The order matters: GetNextTag has consumed the start tag, StartRead prepares the
            // graph, and ReadFromFile carries on with the elements inside.
            pGraph->StartRead();
            pGraph->ReadFromFile(reader);
        }
        return pGraph;
    }
};

using P = std::vector<std::pair<uint64_t, uint64_t>>;

// ---- Pairing

TEST_F(GUIGraph2DTest, WithoutABaseTheFirstTraceBringsItsDataSetsPrimaryColumnOrItself)
{
    // Time is added first and so serves as the set's primary column. Appending Y alone must make
    // Time the base and give the single pair {Time, Y}.
    GDataSet* pRun = AddSet(L"Run");
    GColumn* pTime = AddColumn(pRun, L"Time");
    GColumn* pY = AddColumn(pRun, L"Y");
    GUIGraph2D* pGraph = AddGraph();
    EXPECT_TRUE(pGraph->AppendTraceID(ID(pY), 0));
    EXPECT_EQ(pGraph->GetBaseColumnID(), pTime->GetID());
    EXPECT_EQ(Pairs(pGraph), (P{{pTime->GetID(), pY->GetID()}}));
    EXPECT_TRUE(pTime->IsBroadcastingTo(pGraph->GetID()) && pY->IsBroadcastingTo(pGraph->GetID()));
    // Again: no new pair, still true.
    EXPECT_TRUE(pGraph->AppendTraceID(ID(pY), 0));
    EXPECT_EQ(pGraph->GetNumberOfTraces(), 1u);
    // Not a data object: not added.
    EXPECT_FALSE(pGraph->AppendTraceID(999999, 0));

    // This column belongs to no data set, so there is no primary column to bring along. It becomes
    // its own base and the pair is {lone, lone}.
    GColumn lone(Brain()->m_pDataWorld);
    GUIGraph2D* pLoneGraph = AddGraph();
    EXPECT_TRUE(pLoneGraph->AppendTraceID(ID(&lone), 0));
    EXPECT_EQ(pLoneGraph->GetBaseColumnID(), lone.GetID());
    EXPECT_EQ(Pairs(pLoneGraph), (P{{lone.GetID(), lone.GetID()}}));
    // The column is a local object that is destroyed when the test ends. The graph that refers to
    // it is deleted first, so it is gone before the column's destructor runs.
    GStdObject::DeleteObject(Page(), pLoneGraph->GetID());
}

// The base is matched by name within the trace's own data set. The graph's base is the Time of Run
// 1, but Y of Run 2 must pair with the Time of Run 2, otherwise its values would be plotted
// against another run's times.
TEST_F(GUIGraph2DTest, ATraceOfAnotherDataSetPairsWithThatSetsSameNamedBase)
{
    GDataSet* pFirst = AddSet(L"Run 1");
    GColumn* pTime1 = AddColumn(pFirst, L"Time");
    GColumn* pY1 = AddColumn(pFirst, L"Y", L"m");
    GDataSet* pSecond = AddSet(L"Run 2");
    GColumn* pTime2 = AddColumn(pSecond, L"Time");
    GColumn* pY2 = AddColumn(pSecond, L"Y", L"m");
    GUIGraph2D* pGraph = AddGraph();
    pGraph->AppendTraceIDs({pY1->GetID(), pY2->GetID()});
    EXPECT_EQ(Pairs(pGraph), (P{{pTime1->GetID(), pY1->GetID()}, {pTime2->GetID(), pY2->GetID()}}));
    EXPECT_EQ(pGraph->GetBaseIDs(), (std::vector<uint64_t>{pTime1->GetID(), pTime2->GetID()}));
    EXPECT_EQ(pGraph->GetBaseAndTraceIDs(),
              (std::vector<uint64_t>{pTime1->GetID(), pY1->GetID(), pTime2->GetID(), pY2->GetID()}));
    // Three columns from two data sets give two IDs: a parent is listed once, in the order in
    // which it is first met.
    EXPECT_EQ(pGraph->GetParentDataSetIDs({pY1->GetID(), pY2->GetID(), pTime1->GetID()}),
              (std::vector<uint64_t>{pFirst->GetID(), pSecond->GetID()}));
}

// The data set is recognised as the latest by its resource name, so the test takes that name from
// the resources. Its trace is appended first yet must end up last.
TEST_F(GUIGraph2DTest, TheLatestRunsTracesComeLast)
{
    GDataSet* pLatest = AddSet(QBXResourceStrings::StringValueForKey(L"IDSX_LATEST"));
    GColumn* pLatestTime = AddColumn(pLatest, L"Time");
    GColumn* pLatestY = AddColumn(pLatest, L"Y");
    GDataSet* pOld = AddSet(L"Run 1");
    AddColumn(pOld, L"Time");
    GColumn* pOldY = AddColumn(pOld, L"Y");
    GUIGraph2D* pGraph = AddGraph();
    pGraph->AppendTraceID(ID(pLatestY), 0);
    pGraph->AppendTraceID(ID(pOldY), 0);
    ASSERT_EQ(pGraph->GetNumberOfTraces(), 2u);
    EXPECT_EQ(pGraph->GetTraceIDs(false), (std::vector<uint64_t>{pOldY->GetID(), pLatestY->GetID()}));
    // Moving the pair to the end does not move the base: it stays with the column that the first
    // append brought in.
    EXPECT_EQ(pGraph->GetBaseColumnID(), pLatestTime->GetID());
}

TEST_F(GUIGraph2DTest, SettingThePairsAnnouncesOnlyARealChangeAndMakesEveryTraceAudible)
{
    GDataSet* pRun = AddSet(L"Run");
    GColumn* pTime = AddColumn(pRun, L"Time");
    GColumn* pA = AddColumn(pRun, L"A");
    GColumn* pB = AddColumn(pRun, L"B");
    GUIGraph2D* pGraph = AddGraph();
    RecordingListener* pListener = Listen(pGraph);
    const std::vector<SStdIDPair> vPairs = {{pTime->GetID(), pA->GetID()}, {pTime->GetID(), pB->GetID()}};
    pGraph->SetTraceIDPairs(vPairs, true);
    // Two new pairs are announced by one message for the whole list, not by one message for each
    // trace.
    EXPECT_EQ(pListener->m_vOrder, std::vector<GMsg::EMessage>{GMsg::kObjectChanged});
    // The audio list is narrowed to B so that a reset would show. Setting equal pairs again must
    // neither send a message nor make A audible again.
    pGraph->SetAudioTraceIDs({pB->GetID()});
    pGraph->SetTraceIDPairs(vPairs, true);
    EXPECT_EQ(pListener->m_vOrder.size(), 1u);
    EXPECT_EQ(pGraph->GetAudioTraceIDs(), std::vector<uint64_t>{pB->GetID()});
    // This is a real change, so a second message goes out and the audio list is rebuilt from the
    // remaining traces. A becomes audible although only B was selected before.
    pGraph->RemoveTraceID(ID(pB));
    EXPECT_EQ(pListener->m_vOrder.size(), 2u);
    EXPECT_EQ(pGraph->GetAudioTraceIDs(), std::vector<uint64_t>{pA->GetID()});
}

TEST_F(GUIGraph2DTest, RemovingTheLastRightTraceHidesTheRightAxisAndTellsTheAnnotations)
{
    GDataSet* pRun = AddSet(L"Run");
    AddColumn(pRun, L"Time");
    GColumn* pLeft = AddColumn(pRun, L"Left");
    GColumn* pRight = AddColumn(pRun, L"Right");
    GUIGraph2D* pGraph = AddGraph();
    pGraph->AppendTraceID(ID(pLeft), 0);
    // One call does three things that the next checks rely on: the column becomes a trace, it goes
    // on the right axis, and that axis is shown.
    pGraph->AppendRightYAxisTraceID(ID(pRight));
    EXPECT_TRUE(pGraph->HasRightYAxis());
    EXPECT_EQ(pGraph->GetLeftYAxisTraceIDs(), std::vector<uint64_t>{pLeft->GetID()});
    EXPECT_EQ(pGraph->GetRightYAxisTraceColumnIDs(false), std::vector<uint64_t>{pRight->GetID()});
    auto* pAnnotation = new GUITextAnnotation(Page());
    pGraph->AddSubordinateObject(pAnnotation);
    pAnnotation->SetNumArrowheads(2);
    // The pointers are kept so that the check after the removal can tell which of the two
    // arrowheads stayed. The size is asserted before the second element is used.
    const std::vector<GStdObject*> vArrowheads = pAnnotation->GetSubordinateObjects(kStdObjectTypeNone);
    ASSERT_EQ(vArrowheads.size(), 2u);
    dynamic_cast<GUIArrowhead*>(vArrowheads[1])->m_bRightYAxis = true;
    // Only the assignment to the right axis is removed. The column remains a trace of the graph,
    // as the last check shows, and with no right trace left the axis is switched off.
    pGraph->RemoveDoubleTraceID(ID(pRight));
    EXPECT_FALSE(pGraph->HasRightYAxis());
    // The arrowhead on the right axis goes with it.
    EXPECT_EQ(pAnnotation->GetSubordinateObjects(kStdObjectTypeNone),
              std::vector<GStdObject*>{vArrowheads[0]});
    EXPECT_TRUE(pGraph->IsTraceID(ID(pRight)));
}

TEST_F(GUIGraph2DTest, DeletingTheBaseRebasesOnAnotherBaseOrClearsTheTraces)
{
    GDataSet* pFirst = AddSet(L"Run 1");
    GColumn* pTime1 = AddColumn(pFirst, L"Time");
    GColumn* pY1 = AddColumn(pFirst, L"Y");
    GDataSet* pSecond = AddSet(L"Run 2");
    GColumn* pTime2 = AddColumn(pSecond, L"Time");
    GColumn* pY2 = AddColumn(pSecond, L"Y");
    GUIGraph2D* pGraph = AddGraph();
    pGraph->AppendTraceIDs({pY1->GetID(), pY2->GetID()});
    // The graph listens to its columns, so the deletion alone makes it look for a new base; no
    // call on the graph is needed.
    GStdObject::DeleteObject(pFirst, pTime1->GetID());
    // With one Time column left, both traces pair with it.
    EXPECT_EQ(pGraph->GetBaseColumnID(), pTime2->GetID());
    // Y of Run 1 has lost the Time column of its own set and is paired with the Time of Run 2
    // instead of being dropped.
    EXPECT_EQ(Pairs(pGraph), (P{{pTime2->GetID(), pY1->GetID()}, {pTime2->GetID(), pY2->GetID()}}));

    // No other base is left now. Both Y columns still exist, but without a base the graph gives up
    // its traces and its base ID goes back to 0.
    GStdObject::DeleteObject(pSecond, pTime2->GetID());
    EXPECT_EQ(pGraph->GetBaseColumnID(), 0u);
    EXPECT_EQ(pGraph->GetNumberOfTraces(), 0u);
    EXPECT_TRUE(pGraph->IsEmpty());
}

TEST_F(GUIGraph2DTest, ValidationDropsPairsWhoseObjectsAreGoneOrWhoseBaseNoLongerMatches)
{
    GDataSet* pRun = AddSet(L"Run");
    GColumn* pTime = AddColumn(pRun, L"Time");
    GColumn* pA = AddColumn(pRun, L"A");
    GColumn* pB = AddColumn(pRun, L"B");
    GColumn* pOther = AddColumn(pRun, L"Distance", L"m");
    GUIGraph2D* pGraph = AddGraph();
    // Pairs read from a file, without listening: the graph learns of nothing until it validates.
    pGraph->SetBaseColumnID(ID(pTime), false);
    // Each pair has a different fate. {Time, A} is valid, {Time, B} loses its trace below, and
    // {Distance, A} has a base that differs from the graph's base in both name and units.
    pGraph->SetTraceIDPairs(
        {{pTime->GetID(), pA->GetID()}, {pTime->GetID(), pB->GetID()}, {pOther->GetID(), pA->GetID()}},
        false);
    // The ID is read before the deletion, because the column must not be used through its pointer
    // afterwards.
    const uint64_t nB = pB->GetID();
    GStdObject::DeleteObject(pRun, nB);
    pGraph->ValidateObjectIDs();
    EXPECT_EQ(Pairs(pGraph), (P{{pTime->GetID(), pA->GetID()}}));
}

TEST_F(GUIGraph2DTest, RenumberingChangesEveryListAlike)
{
    GDataSet* pRun = AddSet(L"Run");
    GColumn* pTime = AddColumn(pRun, L"Time");
    GColumn* pY = AddColumn(pRun, L"Y");
    GUIGraph2D* pGraph = AddGraph();
    pGraph->AppendRightYAxisTraceID(ID(pY));
    // This stores the base's ID a second time, as the tick column, so renumbering the base has to
    // reach that copy as well.
    pGraph->SetShowAllValuesAsMajorTicks(true);
    // In this message the pair has its literal sense: the first ID is the one in use and the
    // second replaces it. The second is not the ID of any object made here, so the checks depend
    // on the stored numbers alone.
    SStdIDPair base{pTime->GetID(), 5000001};
    SStdIDPair trace{pY->GetID(), 5000002};
    pGraph->Message(GMsg::kReplaceOldID, &base);
    pGraph->Message(GMsg::kReplaceOldID, &trace);
    EXPECT_EQ(pGraph->m_nBaseColumnID, 5000001u);
    EXPECT_EQ(Pairs(pGraph), (P{{5000001, 5000002}}));
    EXPECT_EQ(pGraph->GetAudioTraceIDs(), std::vector<uint64_t>{5000002});
    EXPECT_EQ(pGraph->GetRightYAxisTraceIDs(), std::vector<uint64_t>{5000002});
    EXPECT_EQ(pGraph->m_BaseAxis.m_nTickColumnID, 5000001u);
}

// Current and saved ends are copied separately, so the source is given both kinds: the left
// maximum 50 is also saved as a default, while the base minimum -2 is only current.
TEST_F(GUIGraph2DTest, ACopyTakesTracesRangesAndScalesButNotTheRightTraceList)
{
    GDataSet* pRun = AddSet(L"Run");
    GColumn* pTime = AddColumn(pRun, L"Time");
    GColumn* pY = AddColumn(pRun, L"Y");
    GColumn* pZ = AddColumn(pRun, L"Z");
    GUIGraph2D* pSource = AddGraph();
    pSource->AppendTraceID(ID(pY), 0);
    pSource->AppendRightYAxisTraceID(ID(pZ));
    pSource->SetBaseMin(-2, false);
    pSource->SetTraceMax(50, true, true);
    pSource->SetRightYAxisTraceMax(7, true);
    pSource->SetYLog(true);
    pSource->m_sTitle = L"Motion";
    pSource->m_sRightLabel = L"Z";
    GUIGraph2D* pCopy = AddGraph();
    pCopy->Copy(pSource);
    EXPECT_EQ(pCopy->GetBaseColumnID(), pTime->GetID());
    EXPECT_EQ(Pairs(pCopy), Pairs(pSource));
    EXPECT_EQ(pCopy->GetBaseMin(), -2);
    EXPECT_EQ(pCopy->m_fLeftMax, 50);
    EXPECT_EQ(pCopy->m_LeftAxis.m_fDefaultMax, 50);
    EXPECT_EQ(pCopy->m_fRightMax, 7);
    EXPECT_TRUE(pCopy->m_bLeftLog);
    EXPECT_EQ(pCopy->m_sTitle, L"Motion");
    EXPECT_EQ(pCopy->m_sRightLabel, L"Z");
    // Z is still among the copied pairs and the right label and range are copied too, but the list
    // that puts Z on the right axis starts empty.
    EXPECT_TRUE(pCopy->GetRightYAxisTraceIDs().empty());
}

// ---- Ranges, log flags and autoscale modes

TEST_F(GUIGraph2DTest, SettersBroadcastOncePerRealChange)
{
    GUIGraph2D* pGraph = AddGraph();
    RecordingListener* pListener = Listen(pGraph);
    // Setting the value already in place is no change, so there is no record even with the save
    // flag on.
    pGraph->SetBaseMin(pGraph->GetBaseMin(), true);
    EXPECT_TRUE(pListener->m_vRanges.empty());
    pGraph->SetBaseMin(-3, false);
    pGraph->SetBaseMin(-3, false);
    pGraph->SetTraceMax(9, false, false);
    pGraph->SetRightYAxisTraceMin(4, true);
    // Two records come from four calls: -3 is announced the first time and not the second, the
    // left maximum 9 is set with both flags off and stays silent, and the right minimum 4 is
    // announced.
    ASSERT_EQ(pListener->m_vRanges.size(), 2u);
    // The axis end tells a listener which value moved: 0 is the base minimum and 4 is the right
    // minimum.
    EXPECT_EQ(pListener->m_vRanges[0].m_nAxisEnd, 0);
    EXPECT_EQ(pListener->m_vRanges[0].m_fValue, -3);
    EXPECT_EQ(pListener->m_vRanges[0].m_nGraphID, pGraph->GetID());
    EXPECT_EQ(pListener->m_vRanges[1].m_nAxisEnd, 4);
    EXPECT_EQ(pGraph->m_fLeftMax, 9);
    // Saving stores the saved end even without a change.
    pGraph->SetBaseMin(-3, true);
    EXPECT_EQ(pGraph->m_BaseAxis.m_fDefaultMin, -3);
    // Reals are restricted before they are compared.
    pGraph->SetBaseMax(1e300, false);
    EXPECT_EQ(pGraph->GetBaseMax(), GUtils::kRealMax);
    // The third record is that of the restricted maximum. Saving -3 again updated the default but
    // added no record.
    EXPECT_EQ(pListener->m_vRanges.size(), 3u);
}

TEST_F(GUIGraph2DTest, ANaNEndIsIgnored)
{
    GUIGraph2D* pGraph = AddGraph();
    RecordingListener* pListener = Listen(pGraph);
    const SGraphRanges before = pGraph->GetRanges();
    // NaN compares unequal to everything, itself included, so a plain test for a changed value
    // would take it for a change every time. It has to be rejected before that comparison.
    const double fNaN = std::numeric_limits<double>::quiet_NaN();
    pGraph->SetBaseMin(fNaN, true);
    pGraph->SetBaseMax(fNaN, false);
    pGraph->SetTraceMin(fNaN, true, true);
    pGraph->SetTraceMax(fNaN, true, false);
    pGraph->SetRightYAxisTraceMin(fNaN, true);
    pGraph->SetRanges(SGraphRanges{fNaN, fNaN, fNaN, fNaN, fNaN, fNaN});
    EXPECT_TRUE(pListener->m_vRanges.empty());
    const SGraphRanges after = pGraph->GetRanges();
    EXPECT_EQ(after.m_fBaseMin, before.m_fBaseMin);
    EXPECT_EQ(after.m_fBaseMax, before.m_fBaseMax);
    EXPECT_EQ(after.m_fTraceMin, before.m_fTraceMin);
    EXPECT_EQ(after.m_fTraceMax, before.m_fTraceMax);
    // The first call asked for saving as well, so the saved minimum must also have been spared.
    EXPECT_EQ(pGraph->m_BaseAxis.m_fDefaultMin, before.m_fBaseMin);
}

TEST_F(GUIGraph2DTest, AStripChartSwitchesTheBaseAxisLinearFirst)
{
    GUIGraph2D* pGraph = AddGraph();
    // Set before the listener is attached, so the only log record it can receive is the one that
    // switches the axis back to linear.
    pGraph->SetXLog(true);
    RecordingListener* pListener = Listen(pGraph);
    // The log flag is switched off before the mode is announced. A listener that handles the
    // messages in order therefore never has strip chart mode together with a logarithmic base
    // axis. The repeated call changes nothing and sends nothing.
    pGraph->SetBaseAutoscale(kAutoscaleStripChart);
    pGraph->SetBaseAutoscale(kAutoscaleStripChart);
    EXPECT_EQ(pListener->m_vOrder,
              (std::vector<GMsg::EMessage>{GMsg::kAxisLogChanged, GMsg::kAutoscaleModeChanged}));
    EXPECT_FALSE(pGraph->IsXLog());
    ASSERT_EQ(pListener->m_vModes.size(), 1u);
    EXPECT_EQ(pListener->m_vModes[0].m_nMode, kAutoscaleStripChart);
}

TEST_F(GUIGraph2DTest, LinkedGraphsStopAfterOneEcho)
{
    GUIGraph2D* pFirst = AddGraph();
    GUIGraph2D* pSecond = AddGraph();
    // The links run both ways, so each graph passes its changes to the other. This would go round
    // for ever if setting an equal value were announced.
    pFirst->AddXLinkIDs(pSecond->GetID());
    pSecond->AddXLinkIDs(pFirst->GetID());
    RecordingListener* pFirstListener = Listen(pFirst);
    RecordingListener* pSecondListener = Listen(pSecond);
    // The first graph takes 42 and announces it, the second takes it and announces it in turn, and
    // the first then finds 42 already in place and stops. That makes one record for each graph.
    pFirst->SetBaseMax(42, false);
    EXPECT_EQ(pSecond->GetBaseMax(), 42);
    EXPECT_EQ(pFirstListener->m_vRanges.size(), 1u);
    EXPECT_EQ(pSecondListener->m_vRanges.size(), 1u);
    // Y ranges are not linked here.
    pFirst->SetTraceMax(5, true, false);
    EXPECT_NE(pSecond->m_fLeftMax, 5);
}

TEST_F(GUIGraph2DTest, ReadingClosesTheGate)
{
    GUIGraph2D* pGraph = AddGraph();
    pGraph->SetBaseMax(12, false);
    const cppstring sText = Written(pGraph);
    GUIGraph2D* pRead = AddGraph();
    // The listener is attached before reading, so a range announced while the element is being
    // read would be caught.
    RecordingListener* pListener = Listen(pRead);
    std::wistringstream in(sText);
    GFileIO reader(&in, 0, L"graph");
    ASSERT_EQ(reader.GetNextTag(), kTagPageGraphCartesian);
    pRead->ReadFromFile(reader);
    EXPECT_EQ(pRead->GetBaseMax(), 12);
    EXPECT_TRUE(pListener->m_vRanges.empty());
    // Reading must leave the broadcast count at 1 again, or later changes to the graph would not
    // be announced.
    EXPECT_EQ(pRead->m_nBroadcastEnabled, 1);
}

// ---- Document elements

TEST_F(GUIGraph2DTest, AFullGraphRoundTripsThroughAFile)
{
    GDataSet* pRun = AddSet(L"Run");
    GColumn* pTime = AddColumn(pRun, L"Time");
    GColumn* pY = AddColumn(pRun, L"Y");
    GColumn* pZ = AddColumn(pRun, L"Z");
    GUIGraph2D* pGraph = AddGraph();
    pGraph->AppendTraceID(ID(pY), 0);
    pGraph->AppendRightYAxisTraceID(ID(pZ));
    pGraph->SetAudioTraceIDs({pZ->GetID()});
    // The title holds markup characters and also a literal character reference. It must come back
    // as these same characters, so the writer has to escape the ampersand and the reader must
    // decode only once.
    pGraph->m_sTitle = L"Run <1> & \"2\" &#38;";
    pGraph->m_sBaseLabel = L"Time";
    pGraph->m_sLeftLabel = L"Position";
    pGraph->m_sRightLabel = L"Speed";
    pGraph->SetXLog(true);
    pGraph->SetBaseMin(1, true);
    pGraph->SetBaseMax(1000, true);
    pGraph->SetRightYLog(true);
    pGraph->SetRightYAxisTraceMin(0.5, true);
    pGraph->SetRightYAxisTraceMax(50, true);
    pGraph->SetTraceMin(-2.5, true, true);
    pGraph->m_bShowLegend = true;
    pGraph->m_nLeftAutoscale = kAutoscaleLargerOnly;
    pGraph->m_BaseAxis.m_fLabelAngle = 45;
    pGraph->SetShowAllValuesAsMajorTicks(true);
    pGraph->m_bBarGraph = true;

    const cppstring sPath = TempPath(L"graph.txt");
    {
        // The writing reference is confined to this block and goes out of scope before the file is
        // opened again for reading.
        GFileRef ref(sPath);
        ASSERT_TRUE(ref.OSOpenFStream(std::ios_base::out | std::ios_base::binary, false, kFileTypeDocument));
        pGraph->WriteToVODEStream(ref.GetOStream());
    }
    // The text is taken while the source graph still exists, since the graph is deleted next. The
    // columns stay, so the IDs in the file still name real objects when it is read.
    const cppstring sWritten = Written(pGraph);
    GStdObject::DeleteObject(Page(), pGraph->GetID());

    GUIGraph2D* pRead = AddGraph();
    GFileRef ref(sPath);
    ASSERT_TRUE(ref.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeDocument));
    GFileIO reader(ref.GetIStream(), 0, ref.GetFileName());
    ASSERT_EQ(reader.GetNextTag(), kTagPageGraphCartesian);
    pRead->StartRead();
    pRead->ReadFromFile(reader);
    // Comparing the whole text covers every element written. A value left out by the writer would
    // be missing from both texts, however, so important fields are also checked one by one below.
    EXPECT_EQ(Written(pRead), sWritten);
    EXPECT_EQ(pRead->m_sTitle, L"Run <1> & \"2\" &#38;");
    EXPECT_EQ(pRead->GetRightYAxisTraceIDs(), std::vector<uint64_t>{pZ->GetID()});
    EXPECT_EQ(pRead->GetAudioTraceIDs(), std::vector<uint64_t>{pZ->GetID()});
    EXPECT_EQ(pRead->m_BaseAxis.m_nTickColumnID, pTime->GetID());
}

TEST_F(GUIGraph2DTest, WithoutARightAxisItsElementsAreLeftOutAndAnEarlyTickColumnReadsAsNone)
{
    GUIGraph2D* pGraph = AddGraph();
    const cppstring sText = Written(pGraph);
    // All four element names must be absent when there is no right axis. The name is added to the
    // failure text because the loop shares one expectation.
    for (const wchar_t* pName : {L"GraphPlotDoubleTraceIDs", L"GraphPlotDoubleYMin", L"GraphPlotDoubleYMax",
                                 L"GraphPlotDoubleYLabel"})
        EXPECT_EQ(sText.find(pName), cppstring::npos) << pName;
    // The flag itself is still written, as 0, so a reader is told that there is no right axis.
    EXPECT_NE(sText.find(L"<GraphPlotDoubleYAxis>0</GraphPlotDoubleYAxis>"), cppstring::npos);

    // The tick flag comes before the base ID here. When it is read the base is still 0, so the
    // tick column becomes 0, and the 77 that follows does not change it afterwards.
    GUIGraph2D* pRead =
        Read(L"<PageGraphCartesian>\n<ShowAllValuesAsMajorTicks>1</ShowAllValuesAsMajorTicks>\n"
             L"<GraphPlotBaseColumnID>77 </GraphPlotBaseColumnID>\n</PageGraphCartesian>\n");
    EXPECT_EQ(pRead->m_BaseAxis.m_nTickColumnID, 0u);
    EXPECT_EQ(pRead->GetBaseColumnID(), 77u);
}

// Each case reads one element but states both flags, which also shows that an element for one axis
// leaves the other axis alone.
struct SFlagCase
{
    const char* m_pName;
    const wchar_t* m_pElement;
    bool m_bBaseFirstData;
    bool m_bLeftFirstData;
};

class GUIGraph2DFlagTest : public GUIGraph2DTest, public testing::WithParamInterface<SFlagCase>
{
};

// Flags are true only for the integer 1; the base's first-data flag is read as a real.
TEST_P(GUIGraph2DFlagTest, FlagsReadTrueOnlyForOne)
{
    const SFlagCase& c = GetParam();
    GUIGraph2D* pRead =
        Read(cppstring(L"<PageGraphCartesian>\n") + c.m_pElement + L"\n</PageGraphCartesian>\n");
    EXPECT_EQ(pRead->m_bBaseAutoscaleOnFirstData, c.m_bBaseFirstData);
    EXPECT_EQ(pRead->m_bLeftAutoscaleOnFirstData, c.m_bLeftFirstData);
}

// GoogleTest builds test names from the case names, so each must be unique and free of spaces and
// punctuation. The real 1.0 counts as one for the base, while 2 and the word yes both read as
// false.
INSTANTIATE_TEST_SUITE_P(
    Cases, GUIGraph2DFlagTest,
    testing::Values(
        SFlagCase{"baseOne", L"<GraphPlotXAutoscaleOnFirstData>1</GraphPlotXAutoscaleOnFirstData>", true,
                  false},
        SFlagCase{"baseRealOne", L"<GraphPlotXAutoscaleOnFirstData>1.0</GraphPlotXAutoscaleOnFirstData>",
                  true, false},
        SFlagCase{"baseTwo", L"<GraphPlotXAutoscaleOnFirstData>2</GraphPlotXAutoscaleOnFirstData>", false,
                  false},
        SFlagCase{"leftOne", L"<GraphPlotYAutoscaleOnFirstData>1</GraphPlotYAutoscaleOnFirstData>", false,
                  true},
        SFlagCase{"leftText", L"<GraphPlotYAutoscaleOnFirstData>yes</GraphPlotYAutoscaleOnFirstData>", false,
                  false}),
    [](const testing::TestParamInfo<SFlagCase>& info) { return info.param.m_pName; });

TEST_F(GUIGraph2DTest, ReadingRightTracesMakesThemTracesAndStackColumnsComeFromEitherElement)
{
    GDataSet* pRun = AddSet(L"Run");
    GColumn* pTime = AddColumn(pRun, L"Time");
    GColumn* pZ = AddColumn(pRun, L"Z");
    // The element is put together by hand because the column IDs are known only at run time. Z
    // appears only in the right-axis list, so it can become a trace only if the reader adds it.
    std::wostringstream text;
    text << L"<PageGraphCartesian>\n<GraphPlotBaseColumnID>" << pTime->GetID()
         << L" </GraphPlotBaseColumnID>\n<GraphPlotDoubleYAxis>1</"
            L"GraphPlotDoubleYAxis>\n<GraphPlotDoubleTraceIDs>1 "
         << pZ->GetID() << L" </GraphPlotDoubleTraceIDs>\n"
         << L"<GraphPlotHistogramStackColumns>1</GraphPlotHistogramStackColumns>\n</PageGraphCartesian>\n";
    GUIGraph2D* pRead = Read(text.str());
    EXPECT_TRUE(pRead->HasRightYAxis());
    EXPECT_TRUE(pRead->IsTraceID(ID(pZ)));
    EXPECT_EQ(pRead->GetRightYAxisTraceIDs(), std::vector<uint64_t>{pZ->GetID()});
    // The value came from the element with the histogram name, although the element being read is
    // a Cartesian graph.
    EXPECT_TRUE(pRead->m_bStackColumns);
}

TEST_F(GUIGraph2DTest, ADocumentOfTheSiblingAnalysisApplicationReadsAsManual)
{
    // The creator has to be set before reading, because it changes how the autoscale elements are
    // understood.
    Document()->m_nCreatorApp = kAppTypeSiblingAnalysis4;
    GUIGraph2D* pRead =
        Read(L"<PageGraphCartesian>\n<GraphPlotXAutoscale>0</GraphPlotXAutoscale>\n"
             L"<GraphPlotYAutoscale>1</GraphPlotYAutoscale>\n"
             L"<GraphPlotDoubleYAutoscale>1</GraphPlotDoubleYAutoscale>\n</PageGraphCartesian>\n");
    Document()->m_nCreatorApp = -1;
    // Base and left are manual although their elements held 0 and 1. The right axis is not covered
    // by the exception: its 1 still reads as scaling from zero.
    EXPECT_EQ(pRead->m_nBaseAutoscale, kAutoscaleManual);
    EXPECT_EQ(pRead->m_nLeftAutoscale, kAutoscaleManual);
    EXPECT_EQ(pRead->m_nRightAutoscale, kAutoscaleFromZero);
}

TEST_F(GUIGraph2DTest, AnElementCutAfterAnyLineReadsSafely)
{
    GDataSet* pRun = AddSet(L"Run");
    AddColumn(pRun, L"Time");
    GColumn* pY = AddColumn(pRun, L"Y");
    GColumn* pZ = AddColumn(pRun, L"Z");
    GUIGraph2D* pGraph = AddGraph();
    pGraph->AppendTraceID(ID(pY), 0);
    pGraph->AppendRightYAxisTraceID(ID(pZ));
    const cppstring sText = Written(pGraph);
    // Cuts the text after each line break in turn, from the start tag alone up to the complete
    // element. Most of the pieces therefore lack the end tag.
    for (std::size_t nEnd = sText.find(L'\n'); nEnd != cppstring::npos; nEnd = sText.find(L'\n', nEnd + 1))
    {
        GUIGraph2D* pRead = Read(sText.substr(0, nEnd + 1));
        // The broadcast count must be restored even when reading stops at the end of the text
        // instead of at the end tag.
        EXPECT_EQ(pRead->m_nBroadcastEnabled, 1);
        // A short text may give fewer pairs, or none, but it must never give a trace ID that was
        // not in the element.
        for (const SStdIDPair& pair : pRead->GetTraceIDPairs())
            EXPECT_TRUE(pair.m_nNewID == pY->GetID() || pair.m_nNewID == pZ->GetID());
        // Each graph is removed before the next cut is read, so graphs do not pile up on the page.
        GStdObject::DeleteObject(Page(), pRead->GetID());
    }
}
} // namespace
