/*
 * Checks how a page arranges its objects, from the whole arrangement down to the arithmetic
 * beneath it. The table-driven cases fill a page with objects, arrange it at once and compare the
 * bounds object by object. Further tests call the packing of objects, the splitting of a region
 * into cells and the proportional scaling directly, which helps to tell a wrong cell from a wrong
 * choice of region. Two tests look at the effects around an arrangement: requests wait for the
 * next drawing and are carried out once, and a peak summary gets its first place only if its peak
 * belongs to a trace of a graph.
 */
#include "Pages/GPage.h"

#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "GraphHelpers/GUIHelperData.h"
#include "Graphs/GUIGraph2D.h"
#include "PageTestSupport.h"
#include "Platform/Views/GXPageView.h"
#include "TablesMeters/GUIMeter.h"
#include "TablesMeters/GUITable.h"
#include "Video/GUIQuickTime.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// A thermometer of a chosen size, as the arrangement reads it.
class SizedThermometer : public GUIMeter
{
public:
    SizedThermometer(GStdObject* pParent, Size minimum, Size preferred)
        : GUIMeter(kStdObjectTypePageThermometer, pParent), m_Minimum(minimum), m_Default(preferred)
    {
    }
    // Fixed answers to the two virtual calls, so the expected cells follow from the numbers of the
    // case alone.
    Size GetMinimumSize() override { return m_Minimum; }
    Size GetDefaultSize() override { return m_Default; }

    Size m_Minimum;
    Size m_Default;
};

// One object of a page to arrange. Thermometers stand 0.5 wide and are this high at least.
struct SItem
{
    EStdObjectType m_eType;
    GRealRect m_Bounds;
    // A lock holds graphs and tables in place in the cases below, while a locked text is moved all
    // the same.
    bool m_bLocked = false;
    // Invisible objects are arranged like the others, except in the case with creator 3, where
    // they keep their place.
    bool m_bVisible = true;
    double m_fThermometerMinHeight = 2.0;
    // Of a picture.
    int32_t m_nVideoAnalysisKind = 0;
};

// A page before and after its arrangement. Both lists run in the same order and must have the same
// length. The creator and the page have defaults, so a case names them only if it needs others,
// and must then give the creator before the page.
struct SArrangeCase
{
    const char* m_pName;
    std::vector<SItem> m_vItems;
    // After the arrangement, object by object.
    std::vector<GRealRect> m_vAfter;
    int32_t m_nCreator = 1;
    GRealRect m_Page{0, 0, 8, 6};
};

constexpr EStdObjectType kGraph = kStdObjectTypePageGraphCartesian;
constexpr EStdObjectType kTable = kStdObjectTypePageTable;
// Add takes this type as the sign to make a plain test object through AddObject instead of
// creating one by type.
constexpr EStdObjectType kText = kStdObjectTypePageDummy;
constexpr EStdObjectType kMeter = kStdObjectTypePageDigitalMeter;
constexpr EStdObjectType kThermometer = kStdObjectTypePageThermometer;
constexpr EStdObjectType kPicture = kStdObjectTypePageQTPicture;
constexpr EStdObjectType kGauge = kStdObjectTypePageGauge;

// A table without columns: 0.4 + 0.08, then the row numbers (as laid out: "3333" in the test font and
// 0.05), the scroll bar (0.15) and a handle (0.12).
constexpr double kfEmptyTable = 1.2797092;

class GPageArrangeTest : public PageTest
{
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // The cases overwrite this value in the document. It is kept here and put back in
        // TearDown, before the base class takes its own things down, so that no later test runs
        // with the creator of a case.
        m_nCreator = Document()->m_nCreatorApp;
    }
    void TearDown() override
    {
        Document()->m_nCreatorApp = m_nCreator;
        PageTest::TearDown();
    }
    int32_t m_nCreator = 0;
    // Makes the object in one of three ways, then gives all of them their state in the same
    // manner. The bounds matter even for objects that will be moved: pictures and gauges are
    // packed by their size, and locked graphs and tables stay where they are put.
    GUIObject* Add(const SItem& item)
    {
        GUIObject* pObject = nullptr;
        if (item.m_eType == kText)
            pObject = AddObject(item.m_Bounds);
        else if (item.m_eType == kThermometer)
        {
            // The preferred width of 0.5 is the width of a thermometer column in the expected
            // results. The object is handed to the page, and the test does not delete it.
            pObject = new SizedThermometer(Page(), {0.3, item.m_fThermometerMinHeight}, {0.5, 2.0});
            Page()->InsertObject(pObject, 0, false);
        }
        else
            pObject = Create<GUIObject>(item.m_eType);
        // The cast gives null for an object that is not a picture, and the value in the item is
        // then left unused.
        if (auto* pPicture = dynamic_cast<GUIQuickTime*>(pObject))
            pPicture->m_nVideoAnalysisKind = item.m_nVideoAnalysisKind;
        // The bounds are set before the lock, so the object stands at its starting place whatever
        // a lock may forbid.
        pObject->SetXBounds(item.m_Bounds);
        pObject->m_bLocked = item.m_bLocked;
        pObject->SetVisible(item.m_bVisible);
        return pObject;
    }
};

class GPageArrangeCaseTest : public GPageArrangeTest, public testing::WithParamInterface<SArrangeCase>
{
};
} // namespace

// The creator and the page size are set before the arrangement, which depends on both.
// DoAutoArrange works at once, without waiting for a drawing. The tolerance of 1e-6 leaves room
// for the width of the empty table, which is given to seven decimals only.
TEST_P(GPageArrangeCaseTest, DoAutoArrange_PlacesEveryGroupInItsRegion)
{
    const SArrangeCase& c = GetParam();
    Document()->m_nCreatorApp = c.m_nCreator;
    Page()->SetXBounds(c.m_Page);
    std::vector<GUIObject*> vObjects;
    for (const SItem& item : c.m_vItems)
        vObjects.push_back(Add(item));
    Page()->DoAutoArrange();
    // Guards the index into the expected list in the loop below.
    ASSERT_EQ(vObjects.size(), c.m_vAfter.size());
    for (std::size_t i = 0; i < vObjects.size(); ++i)
    {
        SCOPED_TRACE(i);
        ExpectRect(vObjects[i]->GetXBounds(), c.m_vAfter[i], 1e-6);
    }
}

// Seven thermometers, each at least 2 high, fit three to a column on a page 6 high. That makes
// three columns of 0.5, which start at 8 - 1.5 = 6.5, and the last one stands alone and takes the
// full height. With a minimum height of 7 the cell from 0 to 6 grows about its centre 3 and ends
// at -0.5 and 6.5, so bounds may leave the page. Five graphs on a page of 14 x 7 stand in two
// columns 7 wide with rows of 7 / 3, and the sixth cell stays empty.
INSTANTIATE_TEST_SUITE_P(
    Pages, GPageArrangeCaseTest,
    testing::Values(
        SArrangeCase{"OneGraphFillsThePage", {{kGraph, {1, 1, 2, 2}}}, {{0.02, 0.02, 7.98, 5.98}}},
        SArrangeCase{"TableLeftGraphsStackedRight",
                     {{kGraph, {1, 1, 2, 2}}, {kGraph, {2, 2, 3, 3}}, {kTable, {4, 4, 5, 5}}},
                     {{kfEmptyTable + 0.02, 0.02, 7.98, 2.98},
                      {kfEmptyTable + 0.02, 3.02, 7.98, 5.98},
                      // Narrower than a table's minimum width of 1.5: widened about its centre.
                      {kfEmptyTable / 2 - 0.75, 0.015, kfEmptyTable / 2 + 0.75, 5.985}}},
        // The table is at least 3.0 wide, so the left column is capped at 0.4 of 8; the meters take the lower
        // half of what is left below the table, in two columns of two.
        SArrangeCase{"FourMetersUnderAWideTable",
                     {{kGraph, {1, 1, 2, 2}},
                      {kTable, {1, 1, 2, 2}},
                      {kMeter, {1, 1, 2, 2}},
                      {kMeter, {1, 1, 2, 2}},
                      {kMeter, {1, 1, 2, 2}},
                      {kMeter, {1, 1, 2, 2}}},
                     {{3.22, 0.02, 7.98, 5.98},
                      {0.015, 0.015, 3.185, 4.915},
                      {0.01, 4.96, 1.58, 5.455},
                      {0.01, 5.475, 1.58, 5.97},
                      {1.6, 4.96, 3.17, 5.455},
                      {1.6, 5.475, 3.17, 5.97}}},
        // The picture's handle strips stay out of its aspect ratio, so it ends a little larger.
        SArrangeCase{"WidePictureScaledIntoTheLeftColumn",
                     {{kGraph, {1, 1, 2, 2}}, {kPicture, {2, 2, 8, 5}}},
                     {{3.22, 0.02, 7.98, 5.98}, {0, 0, 3.256, 1.656}}},
        SArrangeCase{"WithoutGraphsThePictureKeepsItsWidth",
                     {{kPicture, {2, 2, 8, 5}}, {kText, {0, 0, 1, 1}}},
                     {{0, 0, 6, 3}, {0.01, 3.01, 5.98, 5.98}}},
        // A gel photo keeps its size; the table goes below the table ratio of the height, the graph right.
        SArrangeCase{"GelPhotoWithAGraphAndATable",
                     {{kGraph, {1, 1, 2, 2}},
                      {kTable, {1, 1, 2, 2}},
                      {kPicture, {2, 2, 6, 4}, false, true, 2.0, GUIQuickTime::kVideoAnalysisGel}},
                     // The table's region is lower than its minimum height of 2: widened about its centre.
                     {{4.12, 0.02, 7.98, 3.88}, {0.015, 4.0, 7.985, 6.0}, {0, 0, 4, 2}}},
        // With a text as well, the left column is as narrow as the table; the graph stands beside the photo.
        // The table's cell is lower than its minimum height: grown about its centre.
        SArrangeCase{"GelPhotoWithAGraphATableAndAText",
                     {{kGraph, {1, 1, 2, 2}},
                      {kTable, {1, 1, 2, 2}},
                      {kText, {1, 1, 2, 2}},
                      {kPicture, {2, 2, 6, 4}, false, true, 2.0, GUIQuickTime::kVideoAnalysisGel}},
                     {{4.12, 0.02, 7.98, 5.98},
                      {kfEmptyTable / 2 - 0.75, 2, kfEmptyTable / 2 + 0.75, 4},
                      {0.01, 4.01, kfEmptyTable - 0.02, 5.98},
                      {0, 0, 4, 2}}},
        SArrangeCase{"GaugeIsPackedWithThePictures",
                     {{kGauge, {5, 4, 7, 5}}, {kText, {3, 3, 5, 4}}},
                     {{0, 0, 2, 1}, {0.01, 1.01, 1.98, 5.98}}},
        SArrangeCase{"LockedGraphStaysLockedTextMoves",
                     {{kGraph, {1, 1, 3, 3}, true}, {kText, {5, 5, 6, 6}, true}},
                     {{1, 1, 3, 3}, {0.01, 0.01, 1.98, 5.98}}},
        SArrangeCase{"LockedTableStays",
                     {{kTable, {5, 1, 6, 2}, true}, {kText, {5, 5, 6, 6}}},
                     {{5, 1, 5 + kfEmptyTable, 2}, {0.01, 3.01, 7.98, 5.98}}},
        SArrangeCase{"InvisibleObjectTakesPart",
                     {{kText, {1, 1, 2, 2}, false, false}, {kText, {3, 3, 4, 4}}},
                     {{0.01, 0.01, 7.98, 2.98}, {0.01, 3.0, 7.98, 5.97}}},
        SArrangeCase{"InvisibleObjectOfCreator3Stays",
                     {{kText, {1, 1, 2, 2}, false, false}, {kText, {3, 3, 4, 4}}},
                     {{1, 1, 2, 2}, {0.01, 0.01, 7.98, 5.98}},
                     3},
        SArrangeCase{"SevenThermometersInColumnsOf3And3And1",
                     {{kThermometer, {0, 0, 1, 1}},
                      {kThermometer, {0, 0, 1, 1}},
                      {kThermometer, {0, 0, 1, 1}},
                      {kThermometer, {0, 0, 1, 1}},
                      {kThermometer, {0, 0, 1, 1}},
                      {kThermometer, {0, 0, 1, 1}},
                      {kThermometer, {0, 0, 1, 1}}},
                     {{6.5, 0, 7, 2},
                      {6.5, 2, 7, 4},
                      {6.5, 4, 7, 6},
                      {7, 0, 7.5, 2},
                      {7, 2, 7.5, 4},
                      {7, 4, 7.5, 6},
                      {7.5, 0, 8, 6}}},
        // A netbook's page: five cells of a column leave no graph room for its plot; two columns of three
        // rows do, filled top to bottom.
        SArrangeCase{"FiveGraphsTooLowForOneColumnStandInTwo",
                     {{kGraph, {1, 1, 2, 2}},
                      {kGraph, {1, 1, 2, 2}},
                      {kGraph, {1, 1, 2, 2}},
                      {kGraph, {1, 1, 2, 2}},
                      {kGraph, {1, 1, 2, 2}}},
                     {{0.02, 0.02, 6.98, 7.0 / 3 - 0.02},
                      {0.02, 7.0 / 3 + 0.02, 6.98, 14.0 / 3 - 0.02},
                      {0.02, 14.0 / 3 + 0.02, 6.98, 6.98},
                      {7.02, 0.02, 13.98, 7.0 / 3 - 0.02},
                      {7.02, 7.0 / 3 + 0.02, 13.98, 14.0 / 3 - 0.02}},
                     1,
                     {0, 0, 14, 7}},
        SArrangeCase{"FiveGraphsWithRoomStayInOneColumn",
                     {{kGraph, {1, 1, 2, 2}},
                      {kGraph, {1, 1, 2, 2}},
                      {kGraph, {1, 1, 2, 2}},
                      {kGraph, {1, 1, 2, 2}},
                      {kGraph, {1, 1, 2, 2}}},
                     {{0.02, 0.02, 13.98, 2.38},
                      {0.02, 2.42, 13.98, 4.78},
                      {0.02, 4.82, 13.98, 7.18},
                      {0.02, 7.22, 13.98, 9.58},
                      {0.02, 9.62, 13.98, 11.98}},
                     1,
                     {0, 0, 14, 12}},
        // Two columns would be narrower than a readable graph: the column stays, however low its cells.
        SArrangeCase{"FiveGraphsTooLowAndNoRoomBesideStayInOneColumn",
                     {{kGraph, {1, 1, 2, 2}},
                      {kGraph, {1, 1, 2, 2}},
                      {kGraph, {1, 1, 2, 2}},
                      {kGraph, {1, 1, 2, 2}},
                      {kGraph, {1, 1, 2, 2}}},
                     {{0.02, 0.02, 7.48, 1.38},
                      {0.02, 1.42, 7.48, 2.78},
                      {0.02, 2.82, 7.48, 4.18},
                      {0.02, 4.22, 7.48, 5.58},
                      {0.02, 5.62, 7.48, 6.98}},
                     1,
                     {0, 0, 7.5, 7}},
        // Lower than one thermometer: one to a column, each grown about its centre to its minimum height.
        SArrangeCase{
            "PageTooLowForAThermometer",
            {{kThermometer, {0, 0, 1, 1}, false, true, 7.0}, {kThermometer, {0, 0, 1, 1}, false, true, 7.0}},
            {{7, -0.5, 7.5, 6.5}, {7.5, -0.5, 8, 6.5}}}),
    [](const testing::TestParamInfo<SArrangeCase>& info) { return info.param.m_pName; });

struct SPackCase
{
    const char* m_pName;
    // Only the widths and heights count. The positions lie away from the expected places, so an
    // object that was not moved is noticed.
    std::vector<GRealRect> m_vSizes;
    std::vector<SRealPoint> m_vPlaces;
    // The rectangle around all the packed objects, as PackObjects returns it.
    GRealRect m_Occupied;
};

class GPagePackTest : public GPageArrangeTest, public testing::WithParamInterface<SPackCase>
{
};

// Follow the third case: the first object is 3 x 1, and the second goes below it, as 3 x 2 is more
// than the 4 x 1 it would make on the right. The third is 1.5 x 1 and as high as the hole, so it
// stays out. Below it would make 3 x 3 and on the right 4.5 x 2, both 9, and the tie goes to the
// place below.
TEST_P(GPagePackTest, PackObjects_TakesTheLargerAreaAndStrictlyLargerHoles)
{
    const SPackCase& c = GetParam();
    std::vector<GUIObject*> vObjects;
    for (const GRealRect& size : c.m_vSizes)
        vObjects.push_back(AddObject(size));
    const GRealRect occupied = Page()->PackObjects(vObjects, GRealRect(0, 0, 8, 6));
    ExpectRect(occupied, c.m_Occupied);
    for (std::size_t i = 0; i < vObjects.size(); ++i)
    {
        SCOPED_TRACE(i);
        const GRealRect b = vObjects[i]->GetXBounds();
        EXPECT_DOUBLE_EQ(b.left, c.m_vPlaces[i].x);
        EXPECT_DOUBLE_EQ(b.top, c.m_vPlaces[i].y);
        // Packing moves the objects and must leave their sizes as they were.
        EXPECT_DOUBLE_EQ(b.Width(), c.m_vSizes[i].Width());
        EXPECT_DOUBLE_EQ(b.Height(), c.m_vSizes[i].Height());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, GPagePackTest,
    testing::Values(
        // Below makes 2 x 2 (area 4), right 3 x 1 (area 3).
        SPackCase{"SecondGoesBelow", {{5, 5, 7, 6}, {1, 1, 2, 2}}, {{0, 0}, {0, 1}}, {0, 0, 2, 2}},
        SPackCase{"ThirdFitsTheHole",
                  {{5, 5, 8, 6}, {1, 1, 2, 2}, {3, 3, 4.5, 3.5}},
                  {{0, 0}, {0, 1}, {1, 1}},
                  {0, 0, 3, 2}},
        // The hole right of the second object is 2 x 1: an object exactly 1 high does not go in.
        SPackCase{"ExactlyAsHighAsTheHoleStaysOut",
                  {{5, 5, 8, 6}, {1, 1, 2, 2}, {3, 3, 4.5, 4}},
                  {{0, 0}, {0, 1}, {0, 2}},
                  {0, 0, 3, 3}}),
    [](const testing::TestParamInfo<SPackCase>& info) { return info.param.m_pName; });

// The result keeps the top left corner of the source; only the size of the target counts, not its
// position. Both sides shrink by one factor, so the proportions stay. When both sides are too
// large, the larger quotient wins: 8 x 8 against 4 x 2 becomes 4 x 4, which is still higher than
// the target.
TEST(GPageProportionalScaleTest, FactorByWhichSidesExceedTheTarget)
{
    const GRealRect target(0, 0, 4, 2);
    const struct
    {
        GRealRect m_Source;
        GRealRect m_Expected;
    } cases[] = {
        {{1, 1, 3, 2}, {1, 1, 3, 2}},   // fits: unchanged
        {{1, 1, 9, 2}, {1, 1, 5, 1.5}}, // only wider: 4 / 8
        {{1, 1, 2, 5}, {1, 1, 1.5, 3}}, // only higher: 2 / 4
        {{1, 1, 9, 9}, {1, 1, 5, 5}},   // both: the larger quotient, 4 / 8 over 2 / 8
    };
    for (const auto& c : cases)
    {
        const GRealRect r = GPage::ProportionalScale(c.m_Source, target);
        EXPECT_DOUBLE_EQ(r.left, c.m_Expected.left);
        EXPECT_DOUBLE_EQ(r.top, c.m_Expected.top);
        EXPECT_DOUBLE_EQ(r.right, c.m_Expected.right);
        EXPECT_DOUBLE_EQ(r.bottom, c.m_Expected.bottom);
    }
}

TEST_F(GPageArrangeTest, RequestsBetweenTwoDrawingsArrangeOnce)
{
    TestPageObject* pObject = AddObject(GRealRect(1, 1, 2, 2));
    // Three routes to the same request. None of them moves the object yet; they mark the document
    // as changed and leave a single undo entry between them.
    Page()->AutoArrange();
    Page()->UserAutoArrange();
    Page()->Message(GMsg::kAutoArrange, nullptr);
    EXPECT_TRUE(Document()->m_bDirty);
    ASSERT_EQ(Brain()->m_UndoStack.size(), 1u);

    auto pTarget = GXDrawingTarget::MakeImage(72, 72);
    // The first drawing carries out the waiting arrangement and clears the pending flag. The
    // second finds nothing to do, so the object hears of a finished arrangement once, not twice.
    GXPageView::Draw(Page(), pTarget->GetContext());
    GXPageView::Draw(Page(), pTarget->GetContext());
    EXPECT_EQ(std::count(pObject->m_vReceived.begin(), pObject->m_vReceived.end(), GMsg::kArrangementDone),
              1);
    EXPECT_FALSE(Page()->m_bArrangePending);
    ExpectRect(pObject->GetXBounds(), GRealRect(0.01, 0.01, 7.98, 5.98));
}

TEST_F(GPageArrangeTest, SummaryOfAGraphsPeakTakesItsFirstPlace)
{
    GDataSet* pSet = Brain()->m_pDataWorld->AddNewDataSet(L"Peaks");
    const uint64_t nTime = pSet->AddNewColumn(L"Time")->GetID();
    const uint64_t nFirst = pSet->AddNewColumn(L"First")->GetID();
    const uint64_t nSecond = pSet->AddNewColumn(L"Second")->GetID();
    auto* pGraph = Create<GUIGraph2D>(kGraph);
    // Two traces share the time column. The peak under test belongs to the second one, so looking
    // at the first trace alone would not find it.
    pGraph->SetTraceIDPairs({{nTime, nFirst}, {nTime, nSecond}}, false);
    auto* pOther = Create<GUIHelperData>(kStdObjectTypePageHelperDataGCPeakIntegral);
    auto* pPeak = Create<GUIHelperData>(kStdObjectTypePageHelperDataGCPeakIntegral);
    // Time is the first column of both pairs and not a trace's own second column. This peak is
    // also a subordinate of the graph, so that alone does not earn its summary a place.
    pOther->m_nTraceColumnID = nTime;
    pPeak->m_nTraceColumnID = nSecond;
    pGraph->AddSubordinateObject(pOther);
    pGraph->AddSubordinateObject(pPeak);
    auto* pUnrelated = Create<GUIHelper>(kStdObjectTypePageHelperGCPeakIntegralSummary);
    auto* pSummary = Create<GUIHelper>(kStdObjectTypePageHelperGCPeakIntegralSummary);
    // A summary knows its peaks by ID only. The two summaries differ in nothing but the peak they
    // name.
    pUnrelated->m_vPeakIDs = {pOther->GetID()};
    pSummary->m_vPeakIDs = {pPeak->GetID()};
    Page()->DoAutoArrange();
    // Counts how often the first place was given: once for the summary of the matching peak, and
    // not at all for the other.
    EXPECT_EQ(pSummary->m_nInitialBoundsSet, 1);
    EXPECT_EQ(pUnrelated->m_nInitialBoundsSet, 0);
}

TEST(GPageRegionPackTest, CellsOfOneRowOrOfTwoHalvesForFourSixAndEight)
{
    const GRealRect region(0, 0, 4, 2);
    const struct
    {
        // The three functions share one signature: number of cells, index of the cell and region.
        // That lets one table drive them all.
        GRealRect (*m_pPack)(std::size_t, std::size_t, const GRealRect&);
        std::size_t m_nCount;
        std::size_t m_nIndex;
        GRealRect m_Cell;
        double m_fMargin;
    } cases[] = {
        {&GPage::VRegionPack, 3, 1, {4.0 / 3, 0, 8.0 / 3, 2}, 0.015},
        {&GPage::VRegionPack, 4, 3, {2, 1, 4, 2}, 0.015},
        {&GPage::HRegionPack, 3, 2, {0, 4.0 / 3, 4, 2}, 0.015},
        {&GPage::HRegionPack, 4, 2, {2, 0, 4, 1}, 0.015},
        {&GPage::HRegionPackStackOnly, 4, 1, {0, 0.5, 4, 1}, 0.02},
    };
    for (const auto& c : cases)
    {
        // The table holds the bare cell, and the margin is taken off here. For three cells the
        // region of 4 x 2 is cut into columns 4 / 3 wide or rows 2 / 3 high. Four cells make two
        // by two, and index 2 is the top of the right column, so the cells are filled downwards
        // first. The stack-only variant keeps four rows of 0.5 and uses the margin of 0.02 that
        // also surrounds the graphs in the cases above.
        GRealRect expected = c.m_Cell;
        expected.IndentByMargin(c.m_fMargin);
        const GRealRect cell = c.m_pPack(c.m_nCount, c.m_nIndex, region);
        // Thirds have no exact binary form, hence a small tolerance instead of an exact
        // comparison.
        EXPECT_NEAR(cell.left, expected.left, 1e-12);
        EXPECT_NEAR(cell.top, expected.top, 1e-12);
        EXPECT_NEAR(cell.right, expected.right, 1e-12);
        EXPECT_NEAR(cell.bottom, expected.bottom, 1e-12);
    }
}
