/*
 * Checks how a page makes, lays out, scales, links and removes its objects, and which commands it
 * enables for a given selection. Objects are made by sending the page a message or calling it
 * directly, and the results are read from its children, their bounds and the current selection.
 * Scaling tests start from a page 8 by 6, so their expected bounds follow from the ratio of the
 * old size to that. Tests also fill the data world, which the page does not own, and the fixture
 * empties it before the base class tears down.
 */
#include "Pages/GPage.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTimeUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "GraphHelpers/GUIHelper.h"
#include "Graphs/GUIGraph2D.h"
#include "PageTestSupport.h"
#include "Pages/GUIText.h"
#include "TablesMeters/GUITable.h"

#include "Platform/Media/GMovieBackend.h"
#include "Platform/Responder/GPanelResponder.h"
#include "Support/Simulated/GSimulatedMovieBackend.h"
#include "Video/SPictureInsertion.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace
{
class GPageCreationTest : public PageTest
{
protected:
    // Links the helper to its owner before initializing it on the page. The result is an existing
    // subordinate that a test can select or hide apart from its graph.
    GUIHelper* AddHelper(GUIObject* pOwner)
    {
        auto* pHelper = new GUIHelper(kStdObjectTypePageHelperDataStatistics, Page());
        pOwner->AddSubordinateObject(pHelper);
        pHelper->OS_XInitializeOSUIObject(Page());
        return pHelper;
    }
    GUIGraph2D* AddGraph() { return Create<GUIGraph2D>(kStdObjectTypePageGraphCartesian); }
    void TearDown() override
    {
        // Tests here add data sets without recording them, so the whole world is emptied. The
        // check covers a brain that has no data world.
        if (GDataWorld* pWorld = Brain()->m_pDataWorld)
            pWorld->DestroyAllChildren();
        PageTest::TearDown();
    }
};

// An object that keeps its aspect ratio when fitted, or that cannot be moved at all.
class ShapedObject : public TestPageObject
{
public:
    using TestPageObject::TestPageObject;
    bool ConstraintAspectByDefault() override { return m_bKeepAspect; }
    // While m_bFixed is set the call is swallowed and the bounds stay as they are. This lets a
    // test confront code that moves objects until they no longer clash with one that will not
    // move.
    void Reposition(GRealRect rect, bool bEnforceMinimum) override
    {
        if (!m_bFixed)
            TestPageObject::Reposition(rect, bEnforceMinimum);
    }
    bool m_bKeepAspect = false;
    bool m_bFixed = false;
};

// Pairs a message with the type it must produce. Different messages may share a type: a strip
// chart is a Cartesian graph, and both movie messages give a movie.
struct SNewObjectCase
{
    GMsg::EMessage m_eMessage;
    EStdObjectType m_eType;
};

class GPageNewObjectTest : public GPageCreationTest, public testing::WithParamInterface<SNewObjectCase>
{
};
} // namespace

TEST_P(GPageNewObjectTest, MakesOneSelectedObjectAtTheFront)
{
    const SNewObjectCase& c = GetParam();
    TestPageObject* pOther = AddObject(GRealRect(1, 1, 2, 2));
    // Selected beforehand, so that the check on the selection also shows that creating an object
    // deselects the others.
    pOther->m_bSelected = true;
    // Pictures and movies ask for a file; this one is chosen (a picture takes it in its insert record),
    // and it opens as a movie.
    cppstring sFile = TempPath(L"chosen.mov");
    std::ofstream(GTextUtils::ConvertUTF16WideStringToUTF8String(sFile)) << "frames";
    // Kept for the program's life: the page's movie holds its platform movie past the test.
    static GSimulatedMovieBackend movies;
    // Registers the path with the simulated backend, so that the small text file written above
    // opens as a movie.
    movies.AddMovieFile(sFile, GSimulatedMovieBackend::SMovieSpec{});
    GMovieBackend* pPrevious = GMovieBackend::Get();
    GMovieBackend::Set(&movies);
    // Answers each file panel with the chosen path. The handler refers to the local sFile, so it
    // is taken out again at the end of the test.
    GPanelResponder::SetPanelHandler([&sFile](const SPanelRequest&) { return std::optional<cppstring>(sFile); });
    GFileRef file(sFile);
    SPictureInsertion picture{kVideoAnalysisTypeStandard, false, &file};
    // What the data pointer must point to depends on the message: a picture expects its insertion
    // record, while the rest are given the path. The cast to void loses the type, so a mismatch
    // here would not be noticed by the compiler.
    void* pData = c.m_eMessage == GMsg::kNewPicture ? static_cast<void*>(&picture) : static_cast<void*>(&sFile);
    const uint64_t nID = Page()->CreateNewUIObject(c.m_eMessage, pData);
    ASSERT_NE(nID, 0u);
    EXPECT_EQ(GStdObject::GetStdObjectType(nID), c.m_eType);
    // The last child is the one in front, so the new object must come at the end of the list.
    EXPECT_EQ(Page()->GetChildIDVector().back(), nID);
    EXPECT_EQ(Page()->GetSelectedObjectIDs(), std::vector<uint64_t>{nID});
    GMovieBackend::Set(pPrevious);
    GPanelResponder::SetPanelHandler(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GPageNewObjectTest,
    testing::Values(SNewObjectCase{GMsg::kNewGraphCartesian, kStdObjectTypePageGraphCartesian},
                    SNewObjectCase{GMsg::kNewStripChart, kStdObjectTypePageGraphCartesian},
                    SNewObjectCase{GMsg::kNewGraphHistogram, kStdObjectTypePageGraphHistogram},
                    SNewObjectCase{GMsg::kNewGraphFFT, kStdObjectTypePageGraphFFT},
                    SNewObjectCase{GMsg::kNewTable, kStdObjectTypePageTable},
                    SNewObjectCase{GMsg::kNewText, kStdObjectTypePageText},
                    SNewObjectCase{GMsg::kNewOval, kStdObjectTypePageOval},
                    SNewObjectCase{GMsg::kNewRectangle, kStdObjectTypePageRectangle},
                    SNewObjectCase{GMsg::kNewPicture, kStdObjectTypePageQTPicture},
                    SNewObjectCase{GMsg::kNewMovie, kStdObjectTypePageQTMovie},
                    SNewObjectCase{GMsg::kNewMovieFromFile, kStdObjectTypePageQTMovie},
                    SNewObjectCase{GMsg::kNewDigitalMeter, kStdObjectTypePageDigitalMeter},
                    SNewObjectCase{GMsg::kNewThermometer, kStdObjectTypePageThermometer},
                    SNewObjectCase{GMsg::kNewGauge, kStdObjectTypePageGauge}));

TEST_F(GPageCreationTest, ACancelledPictureLeavesNothingAndEveryObjectDeselected)
{
    TestPageObject* pOther = AddObject(GRealRect(1, 1, 2, 2));
    pOther->m_bSelected = true;
    // Without a panel handler every file choice is cancelled.
    EXPECT_EQ(Page()->CreateNewUIObject(GMsg::kNewPicture, nullptr), 0u);
    // Only the existing object is left. It has lost its selection all the same, since deselecting
    // is not taken back when the choice is cancelled.
    EXPECT_EQ(Page()->GetNumChildren(), 1u);
    EXPECT_FALSE(pOther->m_bSelected);
}

TEST_F(GPageCreationTest, ANewTextIsEditedAtOnceAndAStripChartIsSetUp)
{
    // CreateNewUIObject returns an ID, or 0 when nothing was made. The object is then looked up
    // among the page's children.
    auto* pText =
        dynamic_cast<GUIText*>(Page()->GetChildPtrByID(Page()->CreateNewUIObject(GMsg::kNewText, nullptr)));
    ASSERT_NE(pText, nullptr);
    EXPECT_TRUE(pText->IsEditActive());
    auto* pChart = dynamic_cast<GUIGraph2D*>(
        Page()->GetChildPtrByID(Page()->CreateNewUIObject(GMsg::kNewStripChart, nullptr)));
    ASSERT_NE(pChart, nullptr);
    EXPECT_EQ(pChart->m_nBaseAutoscale, 4);
    // A tenth of the collection length wide.
    const GCollectionRecord* pRecord = DevUZABrain(true)->GetCollectionRecord(true);
    // The record holds its length in seconds while the axis runs in the record's time unit, so the
    // length is converted before it is divided. A record of 20 seconds shown in seconds gives an
    // axis from 0 to 2.
    EXPECT_DOUBLE_EQ(pChart->m_fBaseMax,
                     GTimeUtils::ConvertSecondsToTime(pRecord->m_fMaxDuration, pRecord->m_eTimeUnit) / 10);
    EXPECT_EQ(pChart->m_fBaseMin, 0.0);
    EXPECT_EQ(pChart->m_sTitle, QBXResourceStrings::StringValueForKey(L"IDSX_STRIP_CHART"));
}

TEST_F(GPageCreationTest, DefaultObjectsAreATableBesideAGraphShowingTheFirstDataSetWithY)
{
    Page()->SetXBounds(GRealRect(0, 0, 10, 7));
    // This object must be gone afterwards: the page ends with two children, the new graph and the
    // new table.
    AddObject(GRealRect(1, 1, 2, 2));
    GDataWorld* pWorld = Brain()->m_pDataWorld;
    GDataSet* pOther = pWorld->AddNewDataSet(L"Other");
    // The first set has no Y column, so the graph must pass it over and take "Run", though "Run"
    // was added later.
    pOther->AddNewColumn(L"Z");
    GDataSet* pRun = pWorld->AddNewDataSet(L"Run");
    GColumn* pX = pRun->AddNewColumn(QBXResourceStrings::StringValueForKey(L"IDSX_X"));
    GColumn* pY = pRun->AddNewColumn(QBXResourceStrings::StringValueForKey(L"IDSX_Y"));
    // No data set has this ID, so the page has to find a suitable one by itself.
    uint64_t nNoDataSet = 999999;
    Page()->Message(GMsg::kNewDefaultObjects, &nNoDataSet);

    ASSERT_EQ(Page()->GetNumChildren(), 2u);
    auto* pGraph = dynamic_cast<GUIGraph2D*>(Page()->GetChildPtrByIndex(0));
    auto* pTable = dynamic_cast<GUITable*>(Page()->GetChildPtrByIndex(1));
    ASSERT_TRUE(pGraph != nullptr && pTable != nullptr);
    // On a page 10 by 7 both objects start 0.25 from the top, with the table also 0.25 from the
    // left. A gap of 0.25 parts the table's right side at 3.15 from the graph at 3.4, and 0.75
    // stays free at the right and at the bottom.
    ExpectRect(pTable->GetXBounds(), GRealRect(0.25, 0.25, 3.15, 6.25));
    ExpectRect(pGraph->GetXBounds(), GRealRect(3.4, 0.25, 9.25, 6.25));
    EXPECT_TRUE(pGraph->m_bAutoCreated);
    EXPECT_TRUE(pGraph->m_bShowPointProtectors && !pGraph->m_bConnectLines);
    EXPECT_EQ(pGraph->m_fBaseMax, 10);
    EXPECT_EQ(pGraph->m_fLeftMax, 10);
    EXPECT_EQ(pGraph->GetBaseColumnID(), pX->GetID());
    EXPECT_EQ(pGraph->GetLeftYAxisTraceIDs(), std::vector<uint64_t>{pY->GetID()});
    EXPECT_EQ(pGraph->m_nAutoscaleCount, 1u);
    EXPECT_EQ(pGraph->m_nLastAutoscaleMode, 5);
    // The table lists the set shown by the graph first, ahead of the one created before it.
    EXPECT_EQ(pTable->GetDataSetIDVector(), (std::vector<uint64_t>{pRun->GetID(), pOther->GetID()}));
    EXPECT_TRUE(Page()->GetSelectedObjectIDs().empty());
    EXPECT_TRUE(Page()->m_bArrangePending);

    // The older defaults leave the graph's options as they come.
    StResourceText old(L"IDSX_GRAPH_USE_OLD_DEFAULT_SETTINGS", L"1");
    Page()->NewDefaultUIObjects(0);
    auto* pOldGraph = dynamic_cast<GUIGraph2D*>(Page()->GetChildPtrByIndex(0));
    ASSERT_NE(pOldGraph, nullptr);
    EXPECT_EQ(pOldGraph->m_fBaseMax, GUIGraph2D::k_fDefaultBaseMax);
    EXPECT_FALSE(pOldGraph->m_bShowPointProtectors);
}

TEST_F(GPageCreationTest, AutoCreatedObjectsAreDeletedByTheirRules)
{
    auto* pText =
        dynamic_cast<GUIText*>(Page()->GetChildPtrByID(Page()->CreateNewUIObject(GMsg::kNewText, nullptr)));
    ASSERT_NE(pText, nullptr);
    // A new text is being edited from the start, so the editing is ended before the text is set
    // and the deletion rules are tried.
    pText->Deactivate(true);
    pText->m_bAutoCreated = true;
    pText->SetText(L"words");
    // Not empty: the empty ones' rule keeps it.
    std::vector<uint64_t> vPages;
    // The list collects the pages that deleted something. It stays empty here because the text has
    // words, and it receives this page's ID when the rule for auto-created texts removes it.
    Page()->Message(GMsg::kDeleteEmptyAutoCreated, &vPages);
    EXPECT_TRUE(vPages.empty());
    EXPECT_EQ(Page()->GetNumChildren(), 1u);
    Page()->Message(GMsg::kDeleteAutoCreatedText, &vPages);
    EXPECT_EQ(vPages, std::vector<uint64_t>{Page()->GetID()});
    EXPECT_EQ(Page()->GetNumChildren(), 0u);
}

TEST_F(GPageCreationTest, TheOnlyTableOfAnEmptyExperimentIsReadyForTyping)
{
    GDataWorld* pWorld = Brain()->m_pDataWorld;
    // "Run" has to be the sole data set and its X column must have no cells, or the table would
    // not be made ready.
    pWorld->DestroyAllChildren();
    GDataSet* pRun = pWorld->AddNewDataSet(L"Run");
    GColumn* pX = pRun->AddNewColumn(QBXResourceStrings::StringValueForKey(L"IDSX_X"));
    pRun->AddNewColumn(QBXResourceStrings::StringValueForKey(L"IDSX_Y"));
    GUITable* pTable = Create<GUITable>(kStdObjectTypePageTable);
    pTable->AddDataSet(pRun->GetID(), 0);
    // Laid out, so that its first cell is shown whole and can be edited.
    pTable->SetXBounds(GRealRect(1, 1, 4, 4));
    pTable->ResizeElementAreas(&Page()->m_DrawingContext);

    // With a second table nothing happens.
    GUITable* pSecond = Create<GUITable>(kStdObjectTypePageTable);
    // Sent while there are two tables, then again when one is left, so the number of tables is the
    // one difference between the two results.
    Page()->Message(GMsg::kSetTableActive, nullptr);
    EXPECT_FALSE(pTable->m_bSelected);
    GStdObject::DeleteObject(Page(), pSecond->GetID());

    Page()->Message(GMsg::kSetTableActive, nullptr);
    EXPECT_TRUE(pTable->m_bSelected);
    ASSERT_EQ(pTable->m_vSelection.size(), 1u);
    // The selection is the first cell of the X column: that column's ID, with a start at row 0.
    EXPECT_EQ(pTable->m_vSelection.front().m_nColumnID, pX->GetID());
    EXPECT_EQ(pTable->m_vSelection.front().m_vStarts, std::vector<int64_t>{0});
    EXPECT_TRUE(pTable->IsEditActive());

    // Once the X column has a cell, nothing happens.
    pTable->Deactivate(true);
    pTable->SetSelected(false);
    // A default-constructed cell is enough for the column to count as used, even with no value
    // typed into it.
    pX->AddCell(GCell());
    Page()->Message(GMsg::kSetTableActive, nullptr);
    EXPECT_FALSE(pTable->m_bSelected);
}

TEST_F(GPageCreationTest, ANewScreenKeepsObjectsInTheirPlacesOnTheOldOne)
{
    TestPageObject* pObject = AddObject(GRealRect(1, 1, 2, 2));
    // One against the old screen's right edge, its bounds read back from a file a little past it.
    TestPageObject* pAtTheEdge = AddObject(GRealRect(3, 0.5, 4.00001, 1));
    GRealRect oldScreen(0, 0, 4, 3);
    Page()->Message(GMsg::kFitToNewScreen, &oldScreen);
    // Both objects must survive in their order, including the one whose right side at 4.00001 lies
    // just outside the old screen.
    ASSERT_EQ(Page()->GetChildIDVector(), (std::vector<uint64_t>{pObject->GetID(), pAtTheEdge->GetID()}));
    // From 4 by 3 to 8 by 6 the factor is 2 in both directions, so 1 to 2 becomes 2 to 4. The
    // small excess at the edge is scaled too, to 8.00002, and not cut off.
    ExpectRect(pObject->GetXBounds(), GRealRect(2, 2, 4, 4));
    ExpectRect(pAtTheEdge->GetXBounds(), GRealRect(6, 1, 8.00002, 2));
}

TEST_F(GPageCreationTest, FittingScalesEachMemberAndKeepsAspectWhereAsked)
{
    auto* pPicture = new ShapedObject(Page());
    Page()->InsertObject(pPicture, 0, false);
    pPicture->SetXBounds(GRealRect(0, 0, 4, 2));
    pPicture->m_bKeepAspect = true;
    TestPageObject* pTable = AddObject(GRealRect(0, 0, 4, 2));
    // Both objects cover 4 by 2 and the target is 2 by 2, so the factors are 0.5 across and 1
    // down. The table simply becomes 2 by 2. The picture keeps its 2 to 1 shape and takes 2 by 1.
    Page()->FitObjectsToRect(GRealRect(0, 0, 2, 2), {pPicture, pTable});
    ExpectRect(pPicture->GetXBounds(), GRealRect(0, 0, 2, 1));
    ExpectRect(pTable->GetXBounds(), GRealRect(0, 0, 2, 2));

    // A union of zero width keeps the horizontal scale at 1.
    EXPECT_EQ(GPage::RecalcThisChildRect(GRealRect(1, 1, 1, 2), GRealRect(1, 0, 1, 4), GRealRect(0, 0, 3, 8),
                                         false, GRealRect()),
              GRealRect(1, 2, 1, 4));
}

// A page area made narrower and wide again: the picture, held back to half its height the first time,
// takes it up again; one moved in between is fitted afresh.
TEST_F(GPageCreationTest, RefittingAResizedPageGivesBackWhatKeepingTheAspectHeldBack)
{
    auto* pPicture = new ShapedObject(Page());
    Page()->InsertObject(pPicture, 0, false);
    pPicture->m_bKeepAspect = true;
    TestPageObject* pTable = AddObject(GRealRect(4, 0, 6, 2));
    const std::vector<GUIObject*> vGroup{pPicture, pTable};
    // Runs the same narrowing and widening twice. In the second round the picture is moved in
    // between, which must make the page forget the height it held back.
    for (const bool bMoved : {false, true})
    {
        SCOPED_TRACE(bMoved ? "moved" : "untouched");
        pPicture->SetXBounds(GRealRect(0, 0, 4, 2));
        pTable->SetXBounds(GRealRect(4, 0, 6, 2));
        // One change fits as any other fitting does.
        Page()->FitObjectsToResizedPage(GRealRect(0, 0, 3, 2), vGroup);
        // The group is 6 wide and goes to 3, a factor of 0.5. The picture's width falls from 4 to
        // 2, and its shape then allows a height of 1 instead of 2.
        ExpectRect(pPicture->GetXBounds(), GRealRect(0, 0, 2, 1));
        ExpectRect(pTable->GetXBounds(), GRealRect(2, 0, 3, 2));
        if (bMoved)
            pPicture->SetXBounds(GRealRect(0, 0.5, 2, 1.5));
        // Widening doubles the width again. Untouched, the picture returns to 4 by 2. Moved, it is
        // fitted from 2 by 1: the height factor is 1, so its height of 1 allows a width of no more
        // than 2, and its bounds stay the same.
        Page()->FitObjectsToResizedPage(GRealRect(0, 0, 6, 2), vGroup);
        ExpectRect(pPicture->GetXBounds(), bMoved ? GRealRect(0, 0.5, 2, 1.5) : GRealRect(0, 0, 4, 2));
        ExpectRect(pTable->GetXBounds(), GRealRect(4, 0, 6, 2));
    }
}

TEST_F(GPageCreationTest, ObjectsFromAPageOfTheSameOrNoSizeAreLeftAlone)
{
    TestPageObject* pObject = AddObject(GRealRect(1, 1, 2, 2));
    Page()->FitObjectsIntoPossibleResizedWindow(Page()->GetXBounds(), {pObject->GetID()});
    ExpectRect(pObject->GetXBounds(), GRealRect(1, 1, 2, 2));
    // Markup pasted without page bounds: nothing to scale by, and no failure.
    Page()->FitObjectsIntoPossibleResizedWindow(GRealRect(0, 0, 0, 5), {pObject->GetID()});
    Page()->FitObjectsIntoPossibleResizedWindow(GRealRect(0, 0, 4, 0), {pObject->GetID()});
    ExpectRect(pObject->GetXBounds(), GRealRect(1, 1, 2, 2));
    // From a page half as large, twice as large.
    Page()->FitObjectsIntoPossibleResizedWindow(GRealRect(0, 0, 4, 3), {pObject->GetID()});
    // The page is 8 by 6, so coming from 4 by 3 doubles each coordinate. This shows that the calls
    // before it left the object alone because of their sizes, not because fitting never acts.
    ExpectRect(pObject->GetXBounds(), GRealRect(2, 2, 4, 4));
}

TEST_F(GPageCreationTest, IdenticalCopiesMoveOffTheirOriginalOfTheSameKindOnly)
{
    TestPageObject* pOriginal = AddObject(GRealRect(1, 1, 2, 2));
    // Off by 0.0005 on one side and still taken as identical. The copy moves by 0.25 each way and
    // keeps its small difference, so 1.0005 becomes 1.2505.
    TestPageObject* pCopy = AddObject(GRealRect(1.0005, 1, 2, 2));
    GUIGraph2D* pGraph = AddGraph();
    pGraph->SetXBounds(GRealRect(3, 3, 4, 4));
    GUIGraph2D* pGraphCopy = AddGraph();
    pGraphCopy->SetXBounds(GRealRect(4, 4, 5, 5));
    auto* pText = Create<GUIObject>(kStdObjectTypePageText);
    // Has exactly the bounds of pGraph but is another kind of object, so it must not be moved.
    pText->SetXBounds(GRealRect(3, 3, 4, 4));
    Page()->ResetIdenticalBounds();
    ExpectRect(pOriginal->GetXBounds(), GRealRect(1, 1, 2, 2));
    ExpectRect(pCopy->GetXBounds(), GRealRect(1.2505, 1.25, 2.25, 2.25));
    ExpectRect(pText->GetXBounds(), GRealRect(3, 3, 4, 4));

    // One that cannot be moved ends the operation with its trace.
    auto* pFixed = new ShapedObject(Page());
    Page()->InsertObject(pFixed, 0, false);
    // The bounds equal those of pOriginal and are set before m_bFixed makes the object refuse to
    // move. The clash can then not be resolved, and the operation has to give up with one warning
    // rather than go on forever.
    pFixed->SetXBounds(GRealRect(1, 1, 2, 2));
    pFixed->m_bFixed = true;
    StTraceCapture trace;
    Page()->ResetIdenticalBounds();
    EXPECT_EQ(trace.Count(L"Warning: GPage::ResetIdenticalBounds() is cycling. Exiting."), 1u);
}

TEST_F(GPageCreationTest, ForcedGraphSizeAndTableSizes)
{
    GUIGraph2D* pGraph = AddGraph();
    pGraph->SetXBounds(GRealRect(1, 1, 2, 2));
    Page()->OnForceGraphSize();
    // The upper left corner stays and the size becomes 800 by 500 divided by 72, about 11.11 by
    // 6.94. The result reaches beyond the 8 by 6 page and is not cut back to it.
    ExpectRect(pGraph->GetXBounds(), GRealRect(1, 1, 1 + 800.0 / 72, 1 + 500.0 / 72));
    GUITable* pTable = Create<GUITable>(kStdObjectTypePageTable);
    pTable->SetXBounds(GRealRect(1, 1, 4, 4));
    // No smaller than the table's minimum size, which a restore keeps to.
    pTable->m_RestoredBounds = GRealRect(1, 1, 2.6, 3.1);
    pTable->m_bMaximized = true;
    // Hiding the page takes a maximized table back to its restored bounds.
    Page()->Hide();
    ExpectRect(pTable->GetXBounds(), GRealRect(1, 1, 2.6, 3.1));
    Page()->AllTablesRevertToMax();
    EXPECT_FALSE(pTable->m_bMaximized) << "a restore that did not remember is not reverted";
    ExpectRect(pTable->GetXBounds(), GRealRect(1, 1, 2.6, 3.1));
}

TEST_F(GPageCreationTest, LinkingSharesTheFirstAxisAndUnlinkingClearsEveryList)
{
    GUIGraph2D* pFirst = AddGraph();
    GUIGraph2D* pSecond = AddGraph();
    TestPageObject* pShape = AddObject(GRealRect(1, 1, 2, 2));
    // Values unlike those of a new graph, so that finding them in the second one proves that they
    // came from the first.
    pFirst->m_fBaseMin = -5;
    pFirst->m_fBaseMax = 5;
    pFirst->m_bXLog = true;
    Page()->Message(GMsg::kLinkXAxes, nullptr);
    EXPECT_EQ(pSecond->m_fBaseMin, -5);
    EXPECT_EQ(pSecond->m_fBaseMax, 5);
    EXPECT_TRUE(pSecond->m_bXLog);
    // Each graph lists the other and not itself.
    EXPECT_EQ(pFirst->GetXLinkIDs(), std::vector<uint64_t>{pSecond->GetID()});
    EXPECT_EQ(pSecond->GetXLinkIDs(), std::vector<uint64_t>{pFirst->GetID()});

    Page()->Message(GMsg::kLinkYRanges, nullptr);
    EXPECT_EQ(pFirst->GetYLinkIDs(), std::vector<uint64_t>{pSecond->GetID()});
    EXPECT_TRUE(pShape->GetYLinkIDs().empty());

    // Only the first graph is selected, yet the second must lose its lists too, or it would keep a
    // link to a graph that no longer links back.
    pFirst->m_bSelected = true;
    Page()->Message(GMsg::kUnlink, nullptr);
    EXPECT_TRUE(pFirst->GetXLinkIDs().empty() && pFirst->GetYLinkIDs().empty());
    EXPECT_TRUE(pSecond->GetXLinkIDs().empty() && pSecond->GetYLinkIDs().empty());

    pFirst->m_nBaseColumnID = 42;
    // The record carries the question and the answer: the base column ID goes in and the page
    // fills the list. The second graph has another base and the shape has none, so just the first
    // is listed.
    SGraphsWithBase record{42, {}};
    Page()->Message(GMsg::kGraphsWithBase, &record);
    EXPECT_EQ(record.m_vGraphIDs, std::vector<uint64_t>{pFirst->GetID()});
}

TEST_F(GPageCreationTest, AnEmptyPageEnablesOnlyAutoscaleFromZero)
{
    // Walks through the message numbers from 1 to 649, so a command that becomes enabled on an
    // empty page by mistake shows up with its number.
    for (int32_t nMessage = 1; nMessage < 650; ++nMessage)
    {
        const auto eMessage = static_cast<GMsg::EMessage>(nMessage);
        // Paste depends on what the system clipboard holds while the test runs, so the expected
        // value is asked for instead of fixed.
        const bool bExpected = eMessage == GMsg::kAutoscaleFromZero ||
                               (eMessage == GMsg::kEditPaste && GPage::OSPageObjectsAvailableInClipboard());
        EXPECT_EQ(Page()->IsEnabledForMessage(eMessage), bExpected) << nMessage;
    }
}

TEST_F(GPageCreationTest, EnableStatesFollowTheSelection)
{
    GUIGraph2D* pGraph = AddGraph();
    GUIHelper* pHelper = AddHelper(pGraph);
    pHelper->m_bSelected = true;
    // A helper whose graph is not selected: nothing to cut, but something to delete.
    EXPECT_FALSE(Page()->IsEnabledForMessage(GMsg::kEditCut));
    EXPECT_TRUE(Page()->IsEnabledForMessage(GMsg::kEditDelete));
    EXPECT_TRUE(Page()->IsEnabledForMessage(GMsg::kEditCopy));
    pGraph->m_bSelected = true;
    EXPECT_TRUE(Page()->IsEnabledForMessage(GMsg::kEditCut));
    // The graph and its helper are both selected now, which leaves nothing more to select.
    EXPECT_FALSE(Page()->IsEnabledForMessage(GMsg::kEditSelectAll));
    EXPECT_TRUE(Page()->IsEnabledForMessage(GMsg::kAutoscale));
    EXPECT_TRUE(Page()->IsEnabledForMessage(GMsg::kSelectNext));

    EXPECT_FALSE(Page()->IsEnabledForMessage(GMsg::kShowHideHelpers));
    // The command is enabled once there is a hidden helper to bring back; with the helper visible
    // it was not.
    pHelper->SetVisible(false);
    EXPECT_TRUE(Page()->IsEnabledForMessage(GMsg::kShowHideHelpers));

    EXPECT_TRUE(Page()->IsEnabledForMessage(GMsg::kAutoscaleFromZero));
    // A logarithmic right axis cannot start at zero, so one such axis on the graph turns the
    // command off.
    pGraph->m_bRightLog = true;
    EXPECT_FALSE(Page()->IsEnabledForMessage(GMsg::kAutoscaleFromZero));

    EXPECT_FALSE(Page()->IsEnabledForMessage(GMsg::kUnlink));
    // The list is filled directly, and with the ID of a helper: an entry in it is enough to enable
    // unlinking, though it names no graph.
    pGraph->m_xLinkIDs = {pHelper->GetID()};
    EXPECT_TRUE(Page()->IsEnabledForMessage(GMsg::kUnlink));
}

TEST_F(GPageCreationTest, HorizontalLinksNeedTwoGraphsOfTheSameBaseName)
{
    GUIGraph2D* pFirst = AddGraph();
    GUIGraph2D* pSecond = AddGraph();
    GDataSet* pRun = Brain()->m_pDataWorld->AddNewDataSet(L"Run");
    GColumn* pTime = pRun->AddNewColumn(L"Time");
    // Differs from the other name by its first letter's case alone, and both columns get the same
    // unit below. The refusal can then only come from comparing the names with regard to case.
    GColumn* pLowerTime = pRun->AddNewColumn(L"time");
    pTime->SetUnits(L"s");
    pLowerTime->SetUnits(L"s");
    pFirst->SetBaseColumnID(static_cast<unsigned long>(pTime->GetID()), false);
    pSecond->SetBaseColumnID(static_cast<unsigned long>(pLowerTime->GetID()), false);
    EXPECT_FALSE(Page()->IsEnabledForMessage(GMsg::kLinkXAxes));
    // Both graphs now have the very same base column, so their horizontal axes can be linked.
    pSecond->SetBaseColumnID(static_cast<unsigned long>(pTime->GetID()), false);
    EXPECT_TRUE(Page()->IsEnabledForMessage(GMsg::kLinkXAxes));
    EXPECT_TRUE(Page()->IsEnabledForMessage(GMsg::kLinkYRanges));
}
