#include "Pages/GPage.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GAccessibility.h"
#include "Collection/GReplayWindow.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "GraphHelpers/GUIHelper.h"
#include "Graphs/GUIGraph2D.h"
#include "PageTestSupport.h"
#include "Platform/Base/GAlertResponder.h"
#include "TablesMeters/GUITable.h"
#include "Video/GUIQuickTime.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class GPageTest : public PageTest
{
protected:
    GUIGraph2D* AddGraph(EStdObjectType eType)
    {
        GUIGraph2D* pGraph = Create<GUIGraph2D>(eType);
        pGraph->SetXBounds(GRealRect(1, 1, 3, 2));
        return pGraph;
    }
    GUIHelper* AddHelper(GUIObject* pOwner)
    {
        auto* pHelper = new GUIHelper(kStdObjectTypePageHelperDataStatistics, Page());
        pOwner->AddSubordinateObject(pHelper);
        pHelper->OS_XInitializeOSUIObject(Page());
        pHelper->SetXBounds(GRealRect(1.5, 1.5, 2, 2));
        return pHelper;
    }
    std::size_t UndoSteps() const { return Brain()->m_UndoStack.size(); }
    static int Count(const std::vector<GMsg::EMessage>& v, GMsg::EMessage e)
    {
        return static_cast<int>(std::count(v.begin(), v.end(), e));
    }
};

// A page object that answers key presses and edit commands as told.
class AnsweringObject : public TestPageObject
{
public:
    using TestPageObject::TestPageObject;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override
    {
        const int64_t nResult = TestPageObject::Message(eMessage, pData);
        return eMessage == m_eAnswered ? m_nAnswer : nResult;
    }
    GMsg::EMessage m_eAnswered = GMsg::kNothingToDo;
    int64_t m_nAnswer = 0;
};
} // namespace

TEST_F(GPageTest, AnEmptyPageAnswersEveryQueryWithNothing)
{
    EXPECT_TRUE(Page()->GetObjectIDsOfType(kStdObjectTypeNone).empty());
    EXPECT_TRUE(Page()->GetSelectedIDsByTypeVector({kStdObjectTypePageGraphCartesian}, true).empty());
    EXPECT_TRUE(Page()->GetAllGraphs().empty());
    EXPECT_TRUE(Page()->GetObjectIDsUnderPoint(SRealPoint{1, 1}).empty());
    EXPECT_EQ(Page()->GetObjectsUnionRect(), GRealRect(0, 0, 0, 0));
    EXPECT_EQ(Page()->MessageToAllSelectedObjects(GMsg::kEditCopy, nullptr, true), 0);
    EXPECT_EQ(Page()->GetCurrentTargetPtr(), Page());
    EXPECT_EQ(Page()->GetNextObject(), nullptr);
    EXPECT_EQ(Page()->GetPreviousObject(), nullptr);
}

TEST_F(GPageTest, QueriesWalkTheChildrenInOrderByKindSelectionAndLock)
{
    GUIGraph2D* pGraph = AddGraph(kStdObjectTypePageGraphCartesian);
    TestPageObject* pShape = AddObject(GRealRect(4, 4, 5, 5));
    GUITable* pTable = Create<GUITable>(kStdObjectTypePageTable);
    pTable->SetXBounds(GRealRect(0.5, 0.5, 1.5, 1.5));
    pShape->m_bSelected = true;
    pShape->m_bLocked = true;
    pTable->m_bSelected = true;

    using IDs = std::vector<uint64_t>;
    EXPECT_EQ(Page()->GetObjectIDsOfType(kStdObjectTypeNone),
              (IDs{pGraph->GetID(), pShape->GetID(), pTable->GetID()}));
    EXPECT_EQ(Page()->GetSelectedIDsOfType(kStdObjectTypePageTable), IDs{pTable->GetID()});
    EXPECT_EQ(Page()->GetSelectedLockedObjectIDs(), IDs{pShape->GetID()});
    EXPECT_EQ(Page()->GetUnlockedObjectIDs(), (IDs{pGraph->GetID(), pTable->GetID()}));
    EXPECT_EQ(Page()->GetFirstSelectedTable(), pTable);
    EXPECT_EQ(Page()->GetAllGraphs(), IDs{pGraph->GetID()});
    EXPECT_EQ(Page()->GetAllTables(), IDs{pTable->GetID()});
    // Back to front; edges count as inside.
    EXPECT_EQ(Page()->GetObjectIDsUnderPoint(SRealPoint{1, 1}), (IDs{pGraph->GetID(), pTable->GetID()}));
    EXPECT_EQ(Page()->GetObjectsUnionRect(), GRealRect(0.5, 0.5, 5, 5));
    // No graph of the kind is selected: every one of the kind, selected or not.
    EXPECT_EQ(Page()->GetSelectedIDsByTypeVector({kStdObjectTypePageGraphCartesian}, false),
              IDs{pGraph->GetID()});
    EXPECT_EQ(Page()->GetCurrentTargetPtr(), pShape);
}

struct SPageGraphMessageCase
{
    const char* m_pName;
    GMsg::EMessage m_eMessage;
    // Cartesian, histogram, FFT: selected, and answering 1.
    std::array<bool, 3> m_Selected;
    std::array<bool, 3> m_AnswersOne;
    std::array<int, 3> m_Received;
    std::size_t m_nUndoSteps;
};

class GPageGraphMessageTest : public GPageTest, public testing::WithParamInterface<SPageGraphMessageCase>
{
};

TEST_P(GPageGraphMessageTest, ReachTheSelectedGraphsOfTheirKindsOrElseEveryOne)
{
    const SPageGraphMessageCase& c = GetParam();
    const EStdObjectType kinds[] = {kStdObjectTypePageGraphCartesian, kStdObjectTypePageGraphHistogram,
                                    kStdObjectTypePageGraphFFT};
    std::vector<GUIGraph2D*> vGraphs;
    for (std::size_t i = 0; i < 3; ++i)
    {
        vGraphs.push_back(AddGraph(kinds[i]));
        vGraphs[i]->m_bSelected = c.m_Selected[i];
        if (c.m_AnswersOne[i])
            vGraphs[i]->m_AnalysisResults[c.m_eMessage] = 1;
    }
    GUITable* pTable = Create<GUITable>(kStdObjectTypePageTable);
    pTable->m_vExaminedCells = {STableCellRef{1, 1}};
    Page()->Message(c.m_eMessage, nullptr);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Count(vGraphs[i]->m_vAnalysisMessages, c.m_eMessage), c.m_Received[i]) << "graph " << i;
    EXPECT_EQ(UndoSteps(), c.m_nUndoSteps);
    // Examine off reaches the table too, which drops its examined cells.
    EXPECT_EQ(pTable->m_vExaminedCells.empty(), c.m_eMessage == GMsg::kExamineOff);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GPageGraphMessageTest,
    testing::Values(
        SPageGraphMessageCase{
            "examineWithoutSelectionReachesEveryGraph", GMsg::kExamineOn, {}, {}, {1, 1, 1}, 1},
        SPageGraphMessageCase{
            "examineReachesTheSelectedGraphOnly", GMsg::kExamineOn, {false, true, false}, {}, {0, 1, 0}, 1},
        SPageGraphMessageCase{"statisticsNeverReachesFFT", GMsg::kNewStatistics, {}, {}, {1, 1, 0}, 1},
        SPageGraphMessageCase{"statisticsWithOnlyFFTSelectedReachesTheOthers",
                              GMsg::kNewStatistics,
                              {false, false, true},
                              {},
                              {1, 1, 0},
                              1},
        SPageGraphMessageCase{"curveFitStopsAtTheFirstGraphThatTakesIt",
                              GMsg::kCurveFit,
                              {true, true, false},
                              {true, true, false},
                              {1, 0, 0},
                              0},
        SPageGraphMessageCase{"zoomInReachesBothSelectedGraphs",
                              GMsg::kZoomIn,
                              {true, true, false},
                              {true, true, false},
                              {1, 1, 0},
                              1},
        SPageGraphMessageCase{"examineOffAlsoReachesTables", GMsg::kExamineOff, {}, {}, {1, 1, 1}, 1}),
    [](const testing::TestParamInfo<SPageGraphMessageCase>& info) { return info.param.m_pName; });

TEST_F(GPageTest, ATogglePicksOffWhenAConcernedGraphShowsTheFeature)
{
    GUIGraph2D* pGraph = AddGraph(kStdObjectTypePageGraphCartesian);
    Page()->Message(GMsg::kExamineToggle, nullptr);
    Page()->Message(GMsg::kExamineToggle, nullptr);
    EXPECT_EQ(pGraph->m_vAnalysisMessages,
              (std::vector<GMsg::EMessage>{GMsg::kExamineOn, GMsg::kExamineOff}));
    // Without graphs nothing happens, and no undo step is recorded.
    GStdObject::DeleteObject(Page(), pGraph->GetID());
    Brain()->m_UndoStack.clear();
    EXPECT_EQ(Page()->Message(GMsg::kZoomIn, nullptr), 0);
    EXPECT_EQ(UndoSteps(), 0u);
}

TEST_F(GPageTest, SelectAllGoesThroughALoneSelectedObjectThatSelectsWithinItself)
{
    auto* pInner = new AnsweringObject(Page());
    Page()->InsertObject(pInner, 0, false);
    pInner->OS_XInitializeOSUIObject(Page());
    pInner->m_eAnswered = GMsg::kEditSelectAll;
    pInner->m_nAnswer = 1;
    TestPageObject* pOther = AddObject(GRealRect(4, 4, 5, 5));
    pInner->m_bSelected = true;
    EXPECT_EQ(Page()->Message(GMsg::kEditSelectAll, nullptr), 1);
    EXPECT_FALSE(pOther->m_bSelected);

    // With two selected, every object becomes selected.
    pOther->m_bSelected = true;
    TestPageObject* pThird = AddObject(GRealRect(6, 4, 7, 5));
    Page()->Message(GMsg::kEditSelectAll, nullptr);
    EXPECT_TRUE(pInner->m_bSelected && pOther->m_bSelected && pThird->m_bSelected);
    Page()->Message(GMsg::kDeselectAll, nullptr);
    EXPECT_TRUE(Page()->GetSelectedObjectIDs().empty());
}

TEST_F(GPageTest, SmallMessagesKeepTheirRules)
{
    // 86 makes exactly one table.
    Page()->Message(GMsg::kEnsureTable, nullptr);
    Page()->Message(GMsg::kEnsureTable, nullptr);
    EXPECT_EQ(Page()->GetNumOfType(kStdObjectTypePageTable), 1u);
    // 493 with null data does nothing; with data it answers the flag 491 set.
    EXPECT_EQ(Page()->Message(GMsg::kIsDrawPrediction, nullptr), 0);
    Page()->Message(GMsg::kDrawPredictionOn, nullptr);
    bool bPrediction = false;
    Page()->Message(GMsg::kIsDrawPrediction, &bPrediction);
    EXPECT_TRUE(bPrediction);
    // The options messages hand the editors the selected objects of the kind, or the one in the data.
    GUITable* pTable = Page()->GetFirstSelectedTable();
    ASSERT_NE(pTable, nullptr);
    Page()->Message(GMsg::kEditTableOptions, nullptr);
    Page()->Message(GMsg::kEditRectOptions, pTable);
    ASSERT_EQ(Page()->m_vEdits.size(), 2u);
    EXPECT_EQ(Page()->m_vEdits[0], std::make_pair(kStdObjectTypePageTable, std::vector<GUIObject*>{pTable}));
    EXPECT_EQ(Page()->m_vEdits[1],
              std::make_pair(kStdObjectTypePageRectangle, std::vector<GUIObject*>{pTable}));
}

TEST_F(GPageTest, ChangingToTheSameBoundsStillTraces)
{
    StTraceCapture trace;
    const GRealRect bounds = Page()->GetXBounds();
    Page()->ChangePageBounds(bounds);
    Page()->ChangePageBounds(GRealRect(0, 0, 9, 7));
    EXPECT_EQ(trace.Count(L" GPage::ChangePageBounds"), 2u);
    EXPECT_EQ(Page()->GetXBounds(), GRealRect(0, 0, 9, 7));
}

TEST_F(GPageTest, AnEditCommandGoesToTheTargetFirstAndThePageActsWhenItDidNotTakeIt)
{
    auto* pTarget = new AnsweringObject(Page());
    Page()->InsertObject(pTarget, 0, false);
    pTarget->OS_XInitializeOSUIObject(Page());
    pTarget->m_bSelected = true;
    TestPageObject* pVictim = AddObject(GRealRect(4, 4, 5, 5));
    uint64_t nID = pVictim->GetID();
    pTarget->m_eAnswered = GMsg::kEditDeleteObject;
    pTarget->m_nAnswer = 1;
    EXPECT_EQ(Page()->Message(GMsg::kEditDeleteObject, &nID), 1);
    EXPECT_NE(Page()->GetChildPtrByID(nID), nullptr);
    pTarget->m_nAnswer = 0;
    EXPECT_EQ(Page()->Message(GMsg::kEditDeleteObject, &nID), 0);
    EXPECT_EQ(Page()->GetChildPtrByID(nID), nullptr);
}

struct SPageNextCase
{
    const char* m_pName;
    std::size_t m_nObjects;
    std::vector<std::size_t> m_vSelected;
    bool m_bNext;
    std::size_t m_nExpected;
};

class GPageNextTest : public GPageTest, public testing::WithParamInterface<SPageNextCase>
{
};

TEST_P(GPageNextTest, SelectsOneObjectWrappingAroundTheChildOrder)
{
    const SPageNextCase& c = GetParam();
    std::vector<TestPageObject*> vObjects;
    for (std::size_t i = 0; i < c.m_nObjects; ++i)
        vObjects.push_back(AddObject(GRealRect(i, 1, i + 0.5, 2)));
    for (std::size_t i : c.m_vSelected)
        vObjects[i]->m_bSelected = true;
    const uint64_t nExpected = vObjects[c.m_nExpected]->GetID();
    Page()->Message(c.m_bNext ? GMsg::kSelectNext : GMsg::kSelectPrevious, nullptr);
    EXPECT_EQ(Page()->GetSelectedObjectIDs(), std::vector<uint64_t>{nExpected});
    // The selection came to the front.
    EXPECT_EQ(Page()->GetChildIDVector().back(), nExpected);
}

INSTANTIATE_TEST_SUITE_P(Cases, GPageNextTest,
                         testing::Values(SPageNextCase{"nextWithoutSelectionIsTheSecond", 3, {}, true, 1},
                                         SPageNextCase{"previousWithoutSelectionIsTheLast", 3, {}, false, 2},
                                         SPageNextCase{"aLoneObjectIsItsOwnNext", 1, {}, true, 0},
                                         SPageNextCase{"aLoneObjectIsItsOwnPrevious", 1, {}, false, 0},
                                         SPageNextCase{"nextAfterTheLastWraps", 3, {2}, true, 0},
                                         SPageNextCase{"previousBeforeTheFirstWraps", 3, {0}, false, 2},
                                         SPageNextCase{"nextStartsFromTheFirstSelected", 4, {1, 2}, true, 2}),
                         [](const testing::TestParamInfo<SPageNextCase>& info)
                         { return info.param.m_pName; });

TEST_F(GPageTest, ARectangleSelectsOnlyWhatLiesWhollyInside)
{
    TestPageObject* pInside = AddObject(GRealRect(1, 1, 2, 2));
    TestPageObject* pPartly = AddObject(GRealRect(2.5, 1, 4, 2));
    TestPageObject* pSelected = AddObject(GRealRect(1, 2, 2, 3));
    pSelected->m_bSelected = true;
    Page()->SelectInRect(GRealRect(1, 1, 3, 3));
    EXPECT_TRUE(pInside->m_bSelected);
    EXPECT_FALSE(pPartly->m_bSelected);
    EXPECT_EQ(Count(pSelected->m_vReceived, GMsg::kSelectObject), 0);
}

struct SPageKeyCase
{
    const char* m_pName;
    EKeyboardEvent m_eKey;
    bool m_bWaitingForTrigger;
    bool m_bCollecting;
    int64_t m_nTargetAnswer;
    int64_t m_nResult;
    bool m_bTargetAsked;
    bool m_bCollectingAfter;
    std::size_t m_nMarkers;
    int m_nEventTags; // the target sees 293 once for each event tag
    int m_nStops;
};

class GPageKeyTest : public GPageTest, public testing::WithParamInterface<SPageKeyCase>
{
};

TEST_P(GPageKeyTest, KeysTriggerMarkCollectOrReachTheTargetInTheirOrder)
{
    const SPageKeyCase& c = GetParam();
    ZIDIBrain* pAcquisition = DevUZABrain(true);
    pAcquisition->m_bWaitingForKeyboardTrigger = c.m_bWaitingForTrigger;
    pAcquisition->m_bCollecting = c.m_bCollecting;
    // A collection that waits for a key: no data has come yet, so the key is taken without firing.
    GCollectionRecord* pRecord = pAcquisition->GetCollectionRecord(true);
    pRecord->m_bTriggerEnabled = c.m_bWaitingForTrigger;
    pRecord->m_bFastStart = c.m_bWaitingForTrigger;
    pAcquisition->m_bStartTimePending = c.m_bWaitingForTrigger;
    // No interface is connected: a collect command starts nothing and may say so.
    int nAlerts = 0;
    GAlertResponder::SetAlertHandler(
        [&nAlerts](const SAlertRequest&)
        {
            ++nAlerts;
            return 0;
        });
    // A running time-based collection whose time column reached 2 s; the key comes 1 s after its start.
    GDataSet* pLatest = ZIDIBrain::FindOrCreateLatestDataSet();
    GColumn* pTime = pLatest->AddNewColumn(L"Time");
    pTime->m_sMatchTag = GColumn::k_sIdentifierTime;
    pTime->m_eCollectionTimeUnit = kTimeUnitSeconds;
    for (double fTime : {0.0, 1.0, 2.0})
        pTime->AddValueCell(fTime);
    pLatest->AddNewColumn(L"Reading");
    pAcquisition->m_nCollectionStartStamp = 4321 - 1000;
    const uint64_t nMarkersBefore = pLatest->GetMetadata().GetNumberOfMetadataElements();
    GAccessibility* pAccessibility = Brain()->m_pAccessibility;
    const int nStops = pAccessibility->m_nStopRequests;

    auto* pTarget = new AnsweringObject(Page());
    Page()->InsertObject(pTarget, 0, false);
    pTarget->OS_XInitializeOSUIObject(Page());
    pTarget->m_bSelected = true;
    pTarget->m_eAnswered = GMsg::kKeyboardEvent;
    pTarget->m_nAnswer = c.m_nTargetAnswer;

    EKeyboardEvent eKey = c.m_eKey;
    EXPECT_EQ(Page()->HandleKeyboardEvent(GMsg::kKeyboardEvent, &eKey, 4321), c.m_nResult);
    EXPECT_EQ(Count(pTarget->m_vReceived, GMsg::kKeyboardEvent), c.m_bTargetAsked ? 1 : 0);
    EXPECT_EQ(pAcquisition->m_bCollecting, c.m_bCollectingAfter);
    EXPECT_EQ(pLatest->GetMetadata().GetNumberOfMetadataElements() - nMarkersBefore, c.m_nMarkers);
    if (c.m_nMarkers > 0)
    {
        EXPECT_TRUE(pLatest->GetMetadata().DoesElementMarkerExist(1)) << "at the row of 1 s";
    }
    EXPECT_EQ(Count(pTarget->m_vReceived, GMsg::kAddEventTag), c.m_nEventTags);
    EXPECT_EQ(pAccessibility->m_nStopRequests - nStops, c.m_nStops);
    EXPECT_LE(nAlerts, 1) << "at most the refusal of the collect command";
    GAlertResponder::SetAlertHandler(nullptr);
    pAcquisition->m_bCollecting = false;
    pAcquisition->m_bWaitingForKeyboardTrigger = false;
    pAcquisition->m_bStartTimePending = false;
    pRecord->m_bTriggerEnabled = false;
    pRecord->m_bFastStart = false;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GPageKeyTest,
    testing::Values(
        SPageKeyCase{"spaceNoTargetUsesStartsCollecting", kKeySpace, false, false, 0, 1, true, false, 0, 0,
                     0},
        SPageKeyCase{"spaceTheTargetUsesDoesNot", kKeySpace, false, false, 1, 1, true, false, 0, 0, 0},
        // The marker first moves the collected points in; a collection without sources then has ended.
        SPageKeyCase{"dDuringACollectionMarksAnEvent", kKeyLowerD, false, true, 0, 1, false, false, 1, 0, 0},
        SPageKeyCase{"DWithoutACollectionTagsAnEvent", kKeyUpperD, false, false, 0, 1, false, false, 0, 1, 0},
        SPageKeyCase{"escapeStopsTheSoundAndGoesOn", kKeyCancel, false, false, 0, 0, true, false, 0, 0, 1},
        SPageKeyCase{"returnTriggersAWaitingCollection", kKeyReturn, true, true, 0, 1, false, true, 0, 0, 0},
        SPageKeyCase{"returnWithoutTriggerReachesTheTarget", kKeyReturn, false, false, 0, 0, true, false, 0,
                     0, 0}),
    [](const testing::TestParamInfo<SPageKeyCase>& info) { return info.param.m_pName; });

TEST_F(GPageTest, DeletionTakesSubordinatesFirstAndEachOnlyOnce)
{
    GUIGraph2D* pGraph = AddGraph(kStdObjectTypePageGraphCartesian);
    GUIHelper* pFirst = AddHelper(pGraph);
    GUIHelper* pSecond = AddHelper(pGraph);
    TestPageObject* pBystander = AddObject(GRealRect(5, 5, 6, 6));
    const uint64_t nGraph = pGraph->GetID();
    const uint64_t vHelpers[] = {pFirst->GetID(), pSecond->GetID()};
    Page()->DeleteGUIObjects({nGraph, nGraph, 999999});
    EXPECT_EQ(Page()->GetChildIDVector(), std::vector<uint64_t>{pBystander->GetID()});
    // 259 went out once for each helper, none for the graph.
    EXPECT_EQ(Count(pBystander->m_vReceived, GMsg::kHelperClosed), 2);
    for (uint64_t nID : vHelpers)
        EXPECT_EQ(GStdObject::GetStdObjectPtr(nID), nullptr);
}

TEST_F(GPageTest, LockedObjectsAreNeverDeletedAndRecordNoStep)
{
    TestPageObject* pFirst = AddObject(GRealRect(1, 1, 2, 2));
    TestPageObject* pSecond = AddObject(GRealRect(3, 3, 4, 4));
    pFirst->m_bSelected = pSecond->m_bSelected = true;
    Page()->Message(GMsg::kLockSelected, nullptr);
    Brain()->m_UndoStack.clear();
    Page()->Message(GMsg::kEditDeleteSelected, nullptr);
    EXPECT_EQ(Page()->GetNumChildren(), 2u);
    EXPECT_EQ(UndoSteps(), 0u);
    // One unlocked: it goes, with one step.
    pSecond->m_bLocked = false;
    Page()->Message(GMsg::kEditDeleteSelected, nullptr);
    EXPECT_EQ(Page()->GetChildIDVector(), std::vector<uint64_t>{pFirst->GetID()});
    EXPECT_EQ(UndoSteps(), 1u);
}

TEST_F(GPageTest, BecomingCurrentHandsTheReplayWindowItsMovieAndPlace)
{
    GReplayWindow* pReplay = Brain()->GetReplayWindow();
    ASSERT_NE(pReplay, nullptr);
    pReplay->SetWindowPosition(GDeviceRect(5, 6, 105, 56));
    auto* pMovie = Create<GUIQuickTime>(kStdObjectTypePageQTMovie);
    pMovie->m_nReplayDataSetID = 77;

    // Another page's change leaves everything alone.
    Page()->Message(GMsg::kCurrentPageChanged, Document());
    EXPECT_EQ(pReplay->m_nReplayDataSetID, 0u);

    // Never placed: the page takes the window's place.
    Page()->Message(GMsg::kCurrentPageChanged, Page());
    EXPECT_EQ(pReplay->m_nReplayDataSetID, 77u);
    EXPECT_EQ(Page()->m_ReplayWindowRect, GDeviceRect(5, 6, 105, 56));

    // Shown: the window goes to the page's own place (a window-less one is never visible); 391 remembers
    // where the window was moved to.
    Page()->m_bReplayWindowShown = true;
    Page()->m_ReplayWindowRect = GDeviceRect(50, 60, 150, 110);
    Page()->Message(GMsg::kCurrentPageChanged, Page());
    EXPECT_FALSE(pReplay->OSIsWindowVisible());
    EXPECT_EQ(pReplay->GetWindowPosition(), GDeviceRect(50, 60, 150, 110));
    pReplay->SetWindowPosition(GDeviceRect(1, 1, 101, 51));
    Page()->Message(GMsg::kCurrentPageWillChange, nullptr);
    EXPECT_EQ(Page()->m_ReplayWindowRect, GDeviceRect(1, 1, 101, 51));
}

TEST_F(GPageTest, ShowingAndHidingTheVisibleFlagAndTheTables)
{
    GUITable* pTable = Create<GUITable>(kStdObjectTypePageTable);
    pTable->m_bMaximized = true;
    pTable->m_bRestoreToMaximized = true;
    Page()->Message(GMsg::kShowPage, nullptr);
    EXPECT_TRUE(Page()->IsVisible());
    EXPECT_FALSE(Page()->GetView()->IsHidden());
    Page()->Message(GMsg::kHidePage, nullptr);
    EXPECT_FALSE(Page()->IsVisible());
    EXPECT_TRUE(Page()->GetView()->IsHidden());
    // Hiding restores the page's tables and forgets their maximised size.
    EXPECT_FALSE(pTable->m_bMaximized);
    EXPECT_FALSE(pTable->m_bRestoreToMaximized);
}
