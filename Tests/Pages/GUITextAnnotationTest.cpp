/*
 * Exercises call-outs and their arrowheads, from creation and typing to drawing, storage, undo and
 * damaged input. An annotated object owns its call-outs and a call-out its arrowheads through
 * m_subordinateToID, and an arrowhead's place is derived from an anchor: a fraction of the bounds
 * for a plain object, data coordinates for a graph. Most graph tests go through the fixture's
 * helpers, which add a graph with known axis ranges, annotate it and collect the arrowheads.
 * Laying out or drawing a graph narrows its plot area, so several tests check positions both
 * before and after that step. The last tests break the ownership chain, by cut text or by an
 * unknown ID, and expect an orphan that stays put.
 */
#include "Pages/GUITextAnnotation.h"

#include "Base/QBXResourceStrings.h"
#include "Data/SColumnChangeUnits.h"
#include "Formula/GParser.h"
#include "Formula/GTreeNode.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GMessenger.h"
#include "PageTestSupport.h"
#include "Pages/GUIArrowhead.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Platform/Pasteboard/GPasteboard.h"
#include "Platform/Views/GXPageView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <sstream>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Tests may overwrite the document's file version, which steers how elements are read, so the
// fixture saves and restores it around each of them.
class GUITextAnnotationTest : public PageTest
{
protected:
    // The base goes first here and last in TearDown, so the document is used while the base
    // fixture is set up.
    void SetUp() override
    {
        PageTest::SetUp();
        m_sVersion = Document()->m_sFileVersion;
    }
    // Runs after a failed ASSERT as well, so an aborted test does not pass its version on to the
    // next one.
    void TearDown() override
    {
        Document()->m_sFileVersion = m_sVersion;
        PageTest::TearDown();
    }
    cppstring m_sVersion;
    // The fixed ranges let anchors be worked out by hand: the middle of such a graph reads 5
    // across and 50 up on the left axis.
    GUIGraph2D* AddGraph(const GRealRect& bounds)
    {
        auto* pGraph = Create<GUIGraph2D>(kStdObjectTypePageGraphCartesian);
        pGraph->SetXBounds(bounds);
        // Data 0 to 10 across, 0 to 100 up on the left, 0 to 1 on the right.
        pGraph->m_fBaseMin = 0;
        pGraph->m_fBaseMax = 10;
        pGraph->m_fLeftMin = 0;
        pGraph->m_fLeftMax = 100;
        pGraph->m_fRightMin = 0;
        pGraph->m_fRightMax = 1;
        return pGraph;
    }
    // The newest annotation of the object, as the page's command makes it.
    GUITextAnnotation* Annotate(GUIObject* pObject)
    {
        pObject->AddTextAnnotationWithOffset();
        // The list is in order of creation, so its last entry is the one just made. With no
        // annotation the result is null, which callers that go on to use it should assert on
        // first.
        auto vAnnotations = pObject->GetSubordinateObjects(kStdObjectTypePageTextAnnotation);
        return vAnnotations.empty() ? nullptr : dynamic_cast<GUITextAnnotation*>(vAnnotations.back());
    }
    // A subordinate of another type would appear as a null entry rather than be dropped, so the
    // size still counts everything the call-out owns.
    std::vector<GUIArrowhead*> Arrowheads(GUITextAnnotation* pAnnotation)
    {
        std::vector<GUIArrowhead*> v;
        for (GStdObject* p : pAnnotation->GetSubordinateObjects(kStdObjectTypeNone))
            v.push_back(dynamic_cast<GUIArrowhead*>(p));
        return v;
    }
};
} // namespace

TEST_F(GUITextAnnotationTest, AnchorsAreFractionsOfTheLegalRectangleAndFollowItsGrowth)
{
    TestPageObject* pObject = AddObject(GRealRect(1, 1, 3, 2));
    GUIArrowhead arrowhead(Page());
    // The object spans 2 by 1 units from (1, 1), so the point gives (2 - 1) / 2 = 0.5 and (1.5 -
    // 1) / 1 = 0.5.
    EXPECT_TRUE(pObject->XSetArrowheadAnchorFromLogicalPoint(&arrowhead, SRealPoint{2, 1.5}));
    EXPECT_DOUBLE_EQ(arrowhead.m_anchor.x, 0.5);
    EXPECT_DOUBLE_EQ(arrowhead.m_anchor.y, 0.5);
    // The far corner still belongs to the object and gives exactly 1, not a refusal.
    EXPECT_TRUE(pObject->XSetArrowheadAnchorFromLogicalPoint(&arrowhead, SRealPoint{3, 2}));
    EXPECT_DOUBLE_EQ(arrowhead.m_anchor.x, 1);
    EXPECT_DOUBLE_EQ(arrowhead.m_anchor.y, 1);

    arrowhead.m_anchor = SRealPoint{0.5, 0.5};
    // Grown to 4 by 2 units, the same fractions land at 1 + 0.5 * 4 = 3 and 1 + 0.5 * 2 = 2.
    pObject->SetXBounds(GRealRect(1, 1, 5, 3));
    pObject->XSetArrowheadPositionFromAnchor(&arrowhead);
    EXPECT_DOUBLE_EQ(arrowhead.GetXBounds().Center().x, 3);
    EXPECT_DOUBLE_EQ(arrowhead.GetXBounds().Center().y, 2);

    // With no width there is no fraction to compute. The call reports false and leaves the old
    // anchor, instead of storing the result of a division by zero.
    pObject->SetXBounds(GRealRect(1, 1, 1, 3));
    EXPECT_FALSE(pObject->XSetArrowheadAnchorFromLogicalPoint(&arrowhead, SRealPoint{1, 2}));
    EXPECT_DOUBLE_EQ(arrowhead.m_anchor.x, 0.5);
}

TEST_F(GUITextAnnotationTest, NewAnnotationsWalkTheDiagonalAndRestartFurtherRight)
{
    // Steps are 0.75 both ways. In the first row a third step would put the top at 3.25, below the
    // object's bottom at 3, so the walk restarts at (3.25, 2.875). In the second row even 1.75 is
    // past 1.5, so it begins with that restart place.
    const struct
    {
        GRealRect m_Object;
        std::vector<SRealPoint> m_vPlaces;
    } cases[] = {
        {{1, 1, 4, 3}, {{1.75, 1.75}, {2.5, 2.5}, {3.25, 2.875}}},
        // Smaller than one step: the first candidate already leaves it.
        {{1, 1, 1.5, 1.5}, {{3.25, 2.875}, {4.0, 2.5}}},
    };
    for (const auto& c : cases)
    {
        TestPageObject* pObject = AddObject(c.m_Object);
        for (const SRealPoint& place : c.m_vPlaces)
        {
            // Each call depends on the annotations the object already has, so the order of the
            // places matters. Those of the other object do not count: both rows contain (3.25,
            // 2.875).
            GUITextAnnotation* pAnnotation = Annotate(pObject);
            ASSERT_NE(pAnnotation, nullptr);
            EXPECT_DOUBLE_EQ(pAnnotation->GetXBounds().left, place.x);
            EXPECT_DOUBLE_EQ(pAnnotation->GetXBounds().top, place.y);
            // The offset is measured from the object's left edge, not the page's: 1.75 - 1 = 0.75
            // for the first place.
            EXPECT_DOUBLE_EQ(pAnnotation->m_SubordinateOffset.x, place.x - c.m_Object.left);
            EXPECT_TRUE(pAnnotation->m_bSelected);
            EXPECT_EQ(pAnnotation->GetNumArrowheads(), 1u);
        }
    }
}

// A new annotation starts editing with its placeholder text selected: what the user types replaces it, and
// a second edit places the caret where the first left it.
TEST_F(GUITextAnnotationTest, TypingIntoANewAnnotationReplacesItsText)
{
    GUIGraph2D* pGraph = AddGraph(GRealRect(0.5, 0.5, 6, 4.5));
    GUITextAnnotation* pAnnotation = Annotate(pGraph);
    ASSERT_NE(pAnnotation, nullptr);
    const cppstring sPlaceholder = QBXResourceStrings::StringValueForKey(L"IDSX_DEFAULT_TEXT");
    ASSERT_EQ(pAnnotation->m_styledText.m_sText, sPlaceholder);
    // Editing begins through a queued message, so the queue has to be emptied before the editor
    // can be expected to be active.
    GMessenger::DeliverAllPendingMessages();
    ASSERT_TRUE(pAnnotation->IsEditActive()) << "editing starts by itself";
    // Two messages are needed to tell replacing from appending: "M" takes the place of the
    // selected placeholder, and "ax" must then follow it instead of replacing again.
    for (const wchar_t* pTyped : {L"M", L"ax"})
    {
        cppstring sTyped = pTyped;
        pAnnotation->Message(GMsg::kEditInsertCharacter, &sTyped);
    }
    // Ends the edit and keeps what was typed; the stored text is checked after this.
    pAnnotation->Deactivate(true);
    EXPECT_EQ(pAnnotation->m_styledText.m_sText, L"Max");

    // This time nothing may be selected. With the caret after "Max" the result is "Maximum"; a
    // selected text would have left just "imum".
    pAnnotation->Message(GMsg::kStartLocalEditing, nullptr);
    ASSERT_TRUE(pAnnotation->IsEditActive());
    cppstring sMore = L"imum";
    pAnnotation->Message(GMsg::kEditInsertCharacter, &sMore);
    pAnnotation->Deactivate(true);
    EXPECT_EQ(pAnnotation->m_styledText.m_sText, L"Maximum");
}

TEST_F(GUITextAnnotationTest, NewArrowheadsStepRightAndDownAndStayInsideThePlotArea)
{
    GUIGraph2D* pGraph = AddGraph(GRealRect(0, 0, 6, 5));
    GUITextAnnotation* pAnnotation = Annotate(pGraph);
    ASSERT_NE(pAnnotation, nullptr);
    // The annotation already has one arrowhead, so this adds two and keeps the first.
    pAnnotation->SetNumArrowheads(3);
    const GRealRect box = pAnnotation->GetXBounds();
    const std::vector<GUIArrowhead*> v = Arrowheads(pAnnotation);
    ASSERT_EQ(v.size(), 3u);
    for (std::size_t i = 0; i < v.size(); ++i)
    {
        SCOPED_TRACE(i);
        // Offsets are taken from the box's bottom right corner. The third arrowhead, i = 2, lies
        // 0.5 + 0.5 = 1 to the right of it and 0.5 below.
        EXPECT_NEAR(v[i]->GetXBounds().Center().x, box.right + 0.5 + 0.25 * double(i), 1e-9);
        EXPECT_NEAR(v[i]->GetXBounds().Center().y, box.bottom + 0.25 * double(i), 1e-9);
        EXPECT_EQ(v[i]->m_subordinateToID, pAnnotation->GetID());
    }
    // A spot past the graph is pulled a hair inside its edge, so that no edge read back or converted
    // leaves it outside; laid out, inside its plot area.
    pAnnotation->SetXBounds(GRealRect(5, 1, 6, 1.5));
    // The box now ends at 6, so the fourth would lie at 6 + 0.5 + 0.75 = 7.25, outside the graph.
    // It is pulled back to between 5.98 and 5.995.
    pAnnotation->SetNumArrowheads(4);
    const double x = Arrowheads(pAnnotation).back()->GetXBounds().Center().x;
    EXPECT_LT(x, 6 - 0.005);
    EXPECT_GT(x, 6 - 0.02);
    // Before this the limit is the graph's outer edge; the layout makes room around the plot area,
    // which then becomes the tighter limit.
    pGraph->ResizeElementAreas(&Page()->m_DrawingContext);
    const GRealRect plot = pGraph->XConvertObjectToPageRect(pGraph->GetXDataBounds());
    // Guards the next check: if the plot reached nearly to 6, the old limit and the new one could
    // not be told apart.
    ASSERT_LT(plot.right, 5.9);
    pAnnotation->SetNumArrowheads(5);
    const SRealPoint c = Arrowheads(pAnnotation).back()->GetXBounds().Center();
    EXPECT_TRUE(plot.IsInside(c)) << c.x << ", " << c.y;
    EXPECT_GT(c.x, plot.right - 0.02);

    // Lowering the number removes the later arrowheads and keeps the first, with its identity. The
    // other pointers in v must not be followed after this.
    pAnnotation->SetNumArrowheads(1);
    ASSERT_EQ(pAnnotation->GetNumArrowheads(), 1u);
    EXPECT_EQ(Arrowheads(pAnnotation).front(), v.front());
}

TEST_F(GUITextAnnotationTest, RemovingTheRightAxisDeletesOnlyItsArrowheads)
{
    GUIGraph2D* pGraph = AddGraph(GRealRect(0, 0, 6, 5));
    GUITextAnnotation* pAnnotation = Annotate(pGraph);
    pAnnotation->SetNumArrowheads(4);
    // Taken before the removal, so that the survivors can be compared by address and order. The
    // entries v[1] and v[3] are not touched afterwards.
    std::vector<GUIArrowhead*> v = Arrowheads(pAnnotation);
    v[1]->m_bRightYAxis = true;
    v[3]->m_bRightYAxis = true;
    pAnnotation->RightYAxisRemoved();
    EXPECT_EQ(Arrowheads(pAnnotation), (std::vector<GUIArrowhead*>{v[0], v[2]}));
}

TEST_F(GUITextAnnotationTest, LeaderLinesStartAtTheEdgeMiddleFacingThePoint)
{
    GUITextAnnotation* pAnnotation = Create<GUITextAnnotation>(kStdObjectTypePageTextAnnotation);
    pAnnotation->SetXBounds(GRealRect(2, 2, 4, 3));
    // The candidates are the middles (2, 2.5), (4, 2.5), (3, 2) and (3, 3). For the point (1, 1)
    // the left one is about 1.80 away and the top one 2.24; for (5, 0) the right one is about 2.69
    // away and the top one 2.83.
    const struct
    {
        SRealPoint m_Point;
        SRealPoint m_Start;
    } cases[] = {
        {{1, 2.5}, {2, 2.5}}, // left, within the height
        {{3, 0}, {3, 2}},     // above, within the width
        {{5, 2.2}, {4, 2.5}}, // right
        {{2.5, 9}, {3, 3}},   // below
        {{1, 1}, {2, 2.5}},   // up and left: the nearest middle, the left one
        {{5, 0}, {4, 2.5}},   // up and right: the right middle is nearer than the top one
        {{3.5, 5}, {3, 3}},   // below, within the width
    };
    for (const auto& c : cases)
    {
        const SRealPoint s = pAnnotation->GetStartOfLine(c.m_Point);
        EXPECT_DOUBLE_EQ(s.x, c.m_Start.x) << c.m_Point.x << "," << c.m_Point.y;
        EXPECT_DOUBLE_EQ(s.y, c.m_Start.y) << c.m_Point.x << "," << c.m_Point.y;
    }
}

TEST_F(GUITextAnnotationTest, ALongTextNearThePageEdgeMovesTheBoxLeftButNotPastThePage)
{
    GUITextAnnotation* pAnnotation = Create<GUITextAnnotation>(kStdObjectTypePageTextAnnotation);
    // Leaves one unit between the box's left edge and the page's right edge at 8, too little for
    // the long text.
    pAnnotation->SetXBounds(GRealRect(7, 1, 7.5, 1.5));
    pAnnotation->SetText(
        L"A call-out whose words run on and on, far past the right edge of the page it is on, "
        L"and further still, so that it has to wrap");
    auto pTarget = GXDrawingTarget::MakeImage(8 * 72, 6 * 72);
    // The box is fitted to its text here and not in SetText, since measuring needs a drawing
    // context.
    pAnnotation->ResizeElementAreas(pTarget->GetContext());
    const GRealRect b = pAnnotation->GetXBounds();
    // The slack of 1e-9 allows for rounding when the box is moved to end exactly at the page edge.
    EXPECT_LE(b.right, 8.0 + 1e-9);
    EXPECT_GE(b.left, 0.0);
    // Shows that the box really moved: wrapping the text in the remaining unit would satisfy the
    // two checks above as well.
    EXPECT_LT(b.left, 7.0);
    EXPECT_GT(b.Height(), 0.33);
}

TEST_F(GUITextAnnotationTest, ArrowheadsCannotBeDraggedOutOfThePlotAndReanchorWithin)
{
    GUIGraph2D* pGraph = AddGraph(GRealRect(0, 0, 5, 5));
    GUITextAnnotation* pAnnotation = Annotate(pGraph);
    GUIArrowhead* pArrowhead = Arrowheads(pAnnotation).front();
    pArrowhead->SetXBounds(GRealRect(0.9, 0.9, 1.1, 1.1));
    const GRealRect inside = pArrowhead->GetXBounds();
    // The centre would be at 6.1 in a graph 5 wide. The whole change is refused and the previous
    // bounds stay; they are not clamped to the edge.
    pArrowhead->SetXBounds(GRealRect(6, 1, 6.2, 1.2));
    ExpectRect(pArrowhead->GetXBounds(), inside);

    pArrowhead->SetXBounds(GRealRect(2.4, 2.4, 2.6, 2.6));
    // SetXBounds alone does not set the anchor a user's move calls for; this call does. The centre
    // is (2.5, 2.5) in a 5 by 5 graph, half of each range, so the anchor becomes 5 of 10 and 50 of
    // 100.
    pArrowhead->XUserChangedBounds(inside, pArrowhead->GetXBounds());
    EXPECT_NEAR(pArrowhead->m_anchor.x, 5, 1e-9);
    EXPECT_NEAR(pArrowhead->m_anchor.y, 50, 1e-9);

    // Laid out, and zooming in: the arrowhead follows its data point in the plot area. Before a layout the
    // graph cannot tell where that point lies, and leaves the arrowhead where it is.
    pGraph->m_fBaseMax = 8;
    // No layout has happened yet, so the message has no effect on the position, although the new
    // range is already set.
    pAnnotation->Message(GMsg::kAxisRangeChanged, nullptr);
    EXPECT_NEAR(pArrowhead->GetXBounds().Center().x, 2.5, 1e-9);
    pGraph->ResizeElementAreas(&Page()->m_DrawingContext);
    pAnnotation->Message(GMsg::kAxisRangeChanged, nullptr);
    const GRealRect plot = pGraph->XConvertObjectToPageRect(pGraph->GetXDataBounds());
    // The anchor still holds 5 across, now on an axis from 0 to 8, hence 5/8 of the plot's width.
    // The height of 50 out of 100 stays in the middle.
    EXPECT_NEAR(pArrowhead->GetXBounds().Center().x, plot.left + plot.Width() * 5 / 8, 1e-9);
    EXPECT_NEAR(pArrowhead->GetXBounds().Center().y, plot.top + plot.Height() / 2, 1e-9);
}

TEST_F(GUITextAnnotationTest, AnArrowheadIsDrawnAtItsMinimumSizeOnlyWithAPointer)
{
    GUIGraph2D* pGraph = AddGraph(GRealRect(0, 0, 5, 5));
    GUIArrowhead* pArrowhead = Arrowheads(Annotate(pGraph)).front();
    EXPECT_TRUE(pArrowhead->IsStateChanged());
    auto pTarget = GXDrawingTarget::MakeImage(72, 72);
    pArrowhead->SetXBounds(GRealRect(1, 1, 2, 2));
    // This case has to come first: drawing with a pointer changes the bounds, and the width of 1
    // could not be checked afterwards.
    pArrowhead->m_pointerType = 0;
    pArrowhead->XDrawSelf(pTarget->GetContext());
    EXPECT_DOUBLE_EQ(pArrowhead->GetXBounds().Width(), 1);
    pArrowhead->m_pointerType = GUIArrowhead::kPointerArrow;
    // Drawing itself shrinks the bounds to the minimum around their centre: 1 to 2 becomes about
    // 1.335 to 1.665, and the centre stays at 1.5.
    pArrowhead->XDrawSelf(pTarget->GetContext());
    EXPECT_NEAR(pArrowhead->GetXBounds().Width(), 0.33, 1e-9);
    EXPECT_NEAR(pArrowhead->GetXBounds().Height(), 0.33, 1e-9);
    EXPECT_NEAR(pArrowhead->GetXBounds().Center().x, 1.5, 1e-9);
}

TEST_F(GUITextAnnotationTest, UnitChangeConvertsTheAnchorsHeightOnly)
{
    GUIArrowhead arrowhead(Page());
    arrowhead.m_anchor = SRealPoint{3, 20};
    SColumnChangeUnits change;
    // A formula tree is freed as a whole by DeleteTree, so the shared pointer gets its own deleter
    // in place of a plain delete of the root.
    change.m_Conversion.m_pTree = std::shared_ptr<GTreeNode>(
        GParser::ParseString(L"x*9/5+32"), [](GTreeNode* pRoot) { GTreeNode::DeleteTree(pRoot); });
    // The formula is applied to the height: 20 * 9 / 5 + 32 = 68. Had the horizontal value been
    // converted too, 3 would have become 37.4.
    arrowhead.Message(GMsg::kColumnUnitsChanged, &change);
    EXPECT_DOUBLE_EQ(arrowhead.m_anchor.x, 3);
    EXPECT_DOUBLE_EQ(arrowhead.m_anchor.y, 68);
}

TEST_F(GUITextAnnotationTest, NonFiniteAnchorsAndBoundsLeaveTheArrowheadWhereItWas)
{
    GUIGraph2D* pGraph = AddGraph(GRealRect(0, 0, 5, 5));
    GUIArrowhead* pArrowhead = Arrowheads(Annotate(pGraph)).front();
    const GRealRect before = pArrowhead->GetXBounds();
    // Comparisons with NaN are false, so a test for "outside the plot" does not catch it by
    // itself; such bounds must be refused explicitly.
    pArrowhead->SetXBounds(GRealRect(kNaN, 1, 2, 2));
    ExpectRect(pArrowhead->GetXBounds(), before);

    // A logarithmic axis maps a negative reading to no point.
    pGraph->m_bLeftLog = true;
    // The minimum of 0 that the helper sets has no logarithm, so it is raised to 1; the negative
    // anchor is then the one value without a position.
    pGraph->m_fLeftMin = 1;
    pArrowhead->m_anchor = SRealPoint{2, -5};
    // Called on the graph directly, so that the refusal is seen in the conversion itself and not
    // in a message handler before it.
    pGraph->XSetArrowheadPositionFromAnchor(pArrowhead);
    ExpectRect(pArrowhead->GetXBounds(), before);
}

TEST_F(GUITextAnnotationTest, DocumentsRoundTripAndOlderOnesGetBlackEdgelessCallOutsWithHeads)
{
    GUIGraph2D* pGraph = AddGraph(GRealRect(0, 0, 5, 5));
    GUITextAnnotation* pAnnotation = Annotate(pGraph);
    // Thickness, colour and the anchor below are given distinct values, so that a field lost on
    // the way would show.
    pAnnotation->m_edgeThickness = 3;
    pAnnotation->m_edgeColor = GXColor::GetStandardColor(kColorRed);
    GUIArrowhead* pArrowhead = Arrowheads(pAnnotation).front();
    pArrowhead->m_anchor = SRealPoint{2.5, 40};
    pArrowhead->m_bRightYAxis = true;
    pArrowhead->m_pointerType = 0;
    // Writing leaves the indentation as it found it: a second writing is the same text.
    auto written = [&]
    {
        std::wostringstream out;
        pAnnotation->WriteToVODEStream(&out);
        pArrowhead->WriteToVODEStream(&out);
        return out.str();
    };
    EXPECT_EQ(written(), written());

    // The same elements are read twice, and the document's version alone decides which rules
    // apply: the high one is taken as current, the low one as older.
    const struct
    {
        const wchar_t* m_pVersion;
        bool m_bOlder;
    } cases[] = {{L"9.9.9.9", false}, {L"1.0.0.0", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_bOlder);
        // Has to be set before reading, because the readers ask the document for its version while
        // they work.
        Document()->m_sFileVersion = c.m_pVersion;
        pGraph->m_backgroundColor =
            c.m_bOlder ? GXColor::GetStandardColor(kColorRed) : GXColor::GetStandardColor(kColorWhite);

        GUITextAnnotation readAnnotation(Page());
        // An annotation made on the stack has not gone through the helper, so its tie to the graph
        // is set by hand.
        readAnnotation.m_subordinateToID = pGraph->GetID();
        RoundTripThroughFile(*pAnnotation, readAnnotation, kTagPageTextAnnotation);
        EXPECT_EQ(readAnnotation.m_edgeThickness, 3);
        // For the older version the edge is off although the file has a thickness of 3, and the
        // stored red is replaced by standard colour 46. The thickness itself is kept in both
        // cases.
        EXPECT_EQ(readAnnotation.m_bShowEdge, !c.m_bOlder);
        EXPECT_EQ(readAnnotation.m_edgeColor.red, c.m_bOlder ? GXColor::GetStandardColor(EColor(46)).red
                                                             : GXColor::GetStandardColor(kColorRed).red);
        EXPECT_FALSE(readAnnotation.m_bMakeAllTextVisible);

        GUIArrowhead readArrowhead(Page());
        RoundTripThroughFile(*pArrowhead, readArrowhead, kTagPageArrowhead);
        EXPECT_DOUBLE_EQ(readArrowhead.m_anchor.x, 2.5);
        EXPECT_DOUBLE_EQ(readArrowhead.m_anchor.y, 40);
        EXPECT_TRUE(readArrowhead.m_bRightYAxis);
        // The stored pointer type follows the anchor and wins.
        EXPECT_EQ(readArrowhead.m_pointerType, 0);
    }
}

// Arrowhead elements as older documents and damaged files hold them.
TEST_F(GUITextAnnotationTest, ArrowheadElementsWithoutPointerTypeOrWithBrokenAnchors)
{
    // The first two rows share their anchor and differ in version, so the version alone accounts
    // for the pointer type of 1 or 0. In the others each broken coordinate becomes 0 by itself:
    // "nan 7" keeps its 7 and "4 inf" its 4.
    const struct
    {
        const wchar_t* m_pVersion;
        const wchar_t* m_pAnchor;
        SRealPoint m_Anchor;
        int32_t m_nPointerType;
    } cases[] = {
        {L"1.0.0.0", L"2 3", {2, 3}, 1},                                  // before the black arrows: a head
        {L"9.9.9.9", L"2 3", {2, 3}, 0},                                  // later: none stored, none drawn
        {L"9.9.9.9", L"nan 7", {0, 7}, 0},                                // not finite: 0
        {L"9.9.9.9", L"4 inf", {4, 0}, 0}, {L"9.9.9.9", L"5", {5, 0}, 0}, // missing: 0
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pAnchor);
        Document()->m_sFileVersion = c.m_pVersion;
        GUIArrowhead arrowhead(Page());
        const cppstring sPath = TempPath(L"arrowhead.vavu");
        {
            // The inner scope ends this file reference before the same path is opened for reading,
            // so the text is completely written by then.
            GFileRef ref(sPath);
            ASSERT_TRUE(
                ref.OSOpenFStream(std::ios_base::out | std::ios_base::binary, false, kFileTypeDocument));
            *ref.GetOStream() << L"<PageArrowhead>\n<ArrowAnchorPoint>" << c.m_pAnchor
                              << L"</ArrowAnchorPoint>\n</PageArrowhead>\n";
        }
        GFileRef ref(sPath);
        ASSERT_TRUE(ref.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeDocument));
        GFileIO reader(ref.GetIStream(), 0, ref.GetFileName());
        // Consumes the opening tag, which is where ReadFromFile expects to start; at another tag
        // the checks below would mean nothing, so the test stops.
        ASSERT_EQ(reader.GetNextTag(), kTagPageArrowhead);
        arrowhead.ReadFromFile(reader);
        // Exact comparison is fine for small whole numbers, and a NaN that got through would fail
        // it, as NaN equals nothing.
        EXPECT_EQ(arrowhead.m_anchor.x, c.m_Anchor.x);
        EXPECT_EQ(arrowhead.m_anchor.y, c.m_Anchor.y);
        EXPECT_EQ(arrowhead.m_pointerType, c.m_nPointerType);
    }
}

TEST_F(GUITextAnnotationTest, AnAnnotationCopiesAsTextOnlyWhenAlone)
{
    GUITextAnnotation* pAnnotation = Create<GUITextAnnotation>(kStdObjectTypePageTextAnnotation);
    // One object copies as text and not as a bitmap; with two the answers swap, so exactly one of
    // the two forms applies in both cases.
    EXPECT_TRUE(pAnnotation->IsCopyText(1));
    EXPECT_FALSE(pAnnotation->IsCopyBitmap(1));
    EXPECT_FALSE(pAnnotation->IsCopyText(2));
    EXPECT_TRUE(pAnnotation->IsCopyBitmap(2));
}

// The places of every call-out and arrowhead, as a snapshot holds them.
struct SPlace
{
    GRealRect m_Bounds;
    // Stays at zero for objects that are not arrowheads, so comparing it is harmless for them.
    SRealPoint m_Anchor{0, 0};
    uint64_t m_nSubordinateToID = 0;
};

// Keyed by ID, which undo has to preserve, whereas the addresses of the objects may change.
static std::map<uint64_t, SPlace> Places(GPage* pPage)
{
    std::map<uint64_t, SPlace> places;
    for (GUIObject* pObject : pPage->GetGUIObjectPtrVector())
    {
        // Creates the entry on first use. Two objects with the same ID would share one, and the
        // size checks in the test would notice the missing entry.
        SPlace& place = places[pObject->GetID()];
        place.m_Bounds = pObject->GetXBounds();
        place.m_nSubordinateToID = pObject->m_subordinateToID;
        if (auto* pArrowhead = dynamic_cast<GUIArrowhead*>(pObject))
            place.m_Anchor = pArrowhead->m_anchor;
    }
    return places;
}

// One undo brings back the page as the snapshot holds it, on a page of another size than a new page would
// get, and a page drawn after it keeps the places.
TEST_F(GUITextAnnotationTest, OneUndoPutsEveryCallOutAndArrowheadBackWhereTheSnapshotHasIt)
{
    // Cleared at the start and at the end, so neither an earlier test's content nor this one's is
    // pasted elsewhere.
    GPasteboard::Clear();
    GUIGraph2D* pGraph = AddGraph(GRealRect(0.5, 0.25, 5.5, 5));
    GUITextAnnotation* pAnnotation = Annotate(pGraph);
    pAnnotation->SetNumArrowheads(2);
    GUITextAnnotation* pSecond = Annotate(pGraph);
    auto pTarget = GXDrawingTarget::MakeImage(576, 432);
    // Drawing lays out the graph and settles the arrowheads in its plot area before the places are
    // recorded; otherwise the later draw could move them and look like a failed undo.
    GXPageView::Draw(Page(), pTarget->GetContext());
    // IDs are kept instead of pointers, because the objects on the page after the first undo need
    // not be those made above.
    const uint64_t nGraphID = pGraph->GetID();
    const uint64_t nAnnotationID = pAnnotation->GetID();
    const uint64_t nSecondID = pSecond->GetID();

    const struct
    {
        const char* m_pName;
        std::function<void(GPage*)> m_Change;
    } cases[] = {
        {"moved",
         [&](GPage* pPage)
         {
             // Recorded before the bounds change, so the snapshot holds the old places. The paste
             // case makes no such call and relies on the commands recording their own undo.
             Brain()->RecordComboUndo(L"Move", false, false);
             for (GUIObject* pObject : pPage->GetGUIObjectPtrVector())
                 pObject->SetXBounds(GRealRect(6, 4, 7, 5));
         }},
        {"pasted",
         [&](GPage* pPage)
         {
             // Clears the selection first, so the copy starts from the graph and its two
             // call-outs; no arrowhead is selected here.
             pPage->SelectAll(false);
             for (uint64_t nID : {nGraphID, nAnnotationID, nSecondID})
                 dynamic_cast<GUIObject*>(GStdObject::GetStdObjectPtr(nID))->m_bSelected = true;
             pPage->Message(GMsg::kEditCopy, nullptr);
             pPage->Message(GMsg::kEditPaste, nullptr);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        // Fetched anew for each case and again after the undo, since undoing may put another page
        // object in place.
        GPage* pPage = Document()->GetCurrentPage();
        const std::map<uint64_t, SPlace> before = Places(pPage);
        // One graph, two call-outs and three arrowheads: two on the first call-out and one on the
        // second.
        ASSERT_EQ(before.size(), 6u);
        c.m_Change(pPage);
        ASSERT_FALSE(Brain()->m_UndoStack.empty());
        Brain()->DoAppUndo();
        pPage = Document()->GetCurrentPage();
        // Checked twice on purpose: drawing lays the graph out again, and a wrong anchor might not
        // show in the bounds until then.
        for (bool bDrawn : {false, true})
        {
            SCOPED_TRACE(bDrawn ? "drawn" : "restored");
            if (bDrawn)
                GXPageView::Draw(pPage, pTarget->GetContext());
            const std::map<uint64_t, SPlace> after = Places(pPage);
            ASSERT_EQ(after.size(), before.size());
            for (const auto& [nID, place] : before)
            {
                SCOPED_TRACE(nID);
                ASSERT_EQ(after.count(nID), 1u);
                const SPlace& now = after.at(nID);
                // A snapshot holds six significant digits.
                ExpectRect(now.m_Bounds, place.m_Bounds, 1e-5);
                // Six digits are a relative precision, so the tolerance grows with the value: an
                // anchor of 50 may differ by 0.0005, one below 1 by 0.00001.
                EXPECT_NEAR(now.m_Anchor.x, place.m_Anchor.x,
                            1e-5 * std::max(1.0, std::fabs(place.m_Anchor.x)));
                EXPECT_NEAR(now.m_Anchor.y, place.m_Anchor.y,
                            1e-5 * std::max(1.0, std::fabs(place.m_Anchor.y)));
                EXPECT_EQ(now.m_nSubordinateToID, place.m_nSubordinateToID);
            }
        }
    }
    GPasteboard::Clear();
}

// A page cut short right after an arrowhead's listeners: read from the file, the arrowhead has no call-out
// and draws nothing; pasted so, it is left out with a trace. Either way the page draws.
TEST_F(GUITextAnnotationTest, AnArrowheadCutOffFromItsCallOutIsAnOrphanWhenReadAndLeftOutWhenPasted)
{
    GPasteboard::Clear();
    GUIGraph2D* pGraph = AddGraph(GRealRect(0.5, 0.5, 5, 5));
    GUITextAnnotation* pAnnotation = Annotate(pGraph);
    for (GUIArrowhead* pArrowhead : Arrowheads(pAnnotation))
        pArrowhead->m_pointerType = GUIArrowhead::kPointerArrow;
    // Keeps the text up to the end of the line that closes the first arrowhead's listeners. What
    // follows is dropped, including the closing tags of the arrowhead and the page.
    auto cut = [](cppstring sText)
    {
        const std::size_t nListeners = sText.find(L"</BroadcastTo>", sText.find(L"<PageArrowhead>"));
        // If a mark is not found, npos + 1 wraps round to 0 and the result is empty; the counts
        // checked later would then fail.
        return sText.substr(0, sText.find(L'\n', nListeners) + 1);
    };
    auto pTarget = GXDrawingTarget::MakeImage(576, 432);

    std::wostringstream written;
    Page()->WriteToVODEStream(&written);
    const cppstring sPath = TempPath(L"cut.vavu");
    {
        GFileRef ref(sPath);
        ASSERT_TRUE(ref.OSOpenFStream(std::ios_base::out | std::ios_base::binary, false, kFileTypeDocument));
        *ref.GetOStream() << cut(written.str());
    }
    // Empties the page so that what is found later came from the file. The graph and call-out
    // pointers must not be used until they are assigned again.
    Page()->DestroyAllChildren();
    {
        GFileRef ref(sPath);
        ASSERT_TRUE(ref.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeDocument));
        GFileIO reader(ref.GetIStream(), 0, ref.GetFileName());
        ASSERT_EQ(reader.GetNextTag(), kTagPage);
        Page()->ReadFromFile(reader);
    }
    std::vector<GUIArrowhead*> vRead;
    for (GStdObject* pObject : Page()->GetDeepListOfChildPtrsByType(kStdObjectTypePageArrowhead))
        vRead.push_back(dynamic_cast<GUIArrowhead*>(pObject));
    // The arrowhead is still created although its element never ends, so it has to cope with the
    // missing link itself.
    ASSERT_EQ(vRead.size(), 1u);
    EXPECT_FALSE(vRead[0]->HasCallOut());
    // Without a call-out there is no way up to the annotated object, so the answer is null and
    // callers have to check for it.
    EXPECT_EQ(vRead[0]->GetGrandParent(false), nullptr);
    GXPageView::Draw(Page(), pTarget->GetContext());

    Page()->DestroyAllChildren();
    pGraph = AddGraph(GRealRect(0.5, 0.5, 5, 5));
    Annotate(pGraph);
    Page()->SelectAll(true);
    Page()->Message(GMsg::kEditCopy, nullptr);
    // The markup is taken from the pasteboard, cut, and handed to the page directly, so the page
    // sees the damaged text while the pasteboard keeps the whole one.
    cppstring sMarkup;
    ASSERT_TRUE(GPasteboard::Get(L"QBX_pboardType_PageObjectsMarkup", &sMarkup));
    sMarkup = cut(sMarkup);
    StTraceCapture trace;
    // Accepted all the same: the readable objects are pasted, and one unusable arrowhead does not
    // reject the rest.
    EXPECT_TRUE(Page()->AcceptClipData(kDataTypePageObjectMarkup, &sMarkup));
    EXPECT_EQ(trace.Count(L"arrowhead without its call-out or annotated object is left out"), 1u);
    // The single arrowhead is the original's, since the pasted one was dropped; the two graphs
    // below are the original and its copy.
    EXPECT_EQ(Page()->GetDeepListOfChildPtrsByType(kStdObjectTypePageArrowhead).size(), 1u);
    EXPECT_EQ(Page()->GetDeepListOfChildPtrsByType(kStdObjectTypePageGraphCartesian).size(), 2u);
    GXPageView::Draw(Page(), pTarget->GetContext());
    EXPECT_TRUE(pTarget->IsValid());
    GPasteboard::Clear();
}

// An arrowhead whose call-out, or whose call-out's annotated object, is gone answers as an orphan wherever
// it is asked: it is told to follow its anchor, moved by the user, asked for its options and drawn, and
// stays where it is with a trace each time it was needed.
TEST_F(GUITextAnnotationTest, AnOrphanArrowheadAnswersEveryAskingAndStaysWhereItIs)
{
    // The chain has two links, arrowhead to call-out and call-out to object, and each row breaks
    // one by pointing it at an ID that no object here has.
    const struct
    {
        const char* m_pName;
        std::function<void(GUITextAnnotation*, GUIArrowhead*)> m_Orphan;
    } cases[] = {
        {"callOutGone",
         [](GUITextAnnotation*, GUIArrowhead* pArrowhead) { pArrowhead->m_subordinateToID = 77777; }},
        {"annotatedObjectGone",
         [](GUITextAnnotation* pAnnotation, GUIArrowhead*) { pAnnotation->m_subordinateToID = 77777; }},
    };
    auto pTarget = GXDrawingTarget::MakeImage(576, 432);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        // Removes the objects of the previous case, whose broken links would otherwise be drawn
        // along with the new ones.
        Page()->DestroyAllChildren();
        GUIGraph2D* pGraph = AddGraph(GRealRect(0.5, 0.5, 5, 5));
        GUITextAnnotation* pAnnotation = Annotate(pGraph);
        GUIArrowhead* pArrowhead = Arrowheads(pAnnotation).front();
        pArrowhead->m_pointerType = GUIArrowhead::kPointerArrow;
        // Broken after everything was created normally, so the bounds and anchor recorded next are
        // valid ones to compare with.
        c.m_Orphan(pAnnotation, pArrowhead);
        const GRealRect bounds = pArrowhead->GetXBounds();
        const SRealPoint anchor = pArrowhead->m_anchor;
        // False in both cases: a call-out that exists but has lost its annotated object does not
        // count either.
        EXPECT_FALSE(pArrowhead->HasCallOut());

        StTraceCapture trace;
        // Messages that would normally make an arrowhead look up its graph and move to its anchor.
        // Each must return 0 and leave one trace.
        const GMsg::EMessage kFollow[] = {GMsg::kGraphLayoutChanged, GMsg::kAxisRangeChanged,
                                          GMsg::kUserMovedOrResized, GMsg::kOptionsChanged,
                                          GMsg::kRepositionArrowheads};
        for (GMsg::EMessage eMessage : kFollow)
            EXPECT_EQ(pArrowhead->Message(eMessage, nullptr), 0);
        pArrowhead->XUserChangedBounds(bounds, GRealRect(2, 2, 2.33, 2.33));
        const SGUIArrowheadDlgOptions options = pArrowhead->GetSGUIArrowheadDlgOptions();
        EXPECT_FALSE(options.m_bAttachedToGraph);
        EXPECT_FALSE(options.m_bRightYAxisAvailable);
        // Five messages, one user move and one request for options make 7 traces. The count is
        // taken before drawing, so it says nothing about traces from there.
        EXPECT_EQ(trace.Count(L"arrowhead without its call-out or annotated object: "),
                  std::size(kFollow) + 2)
            << GTextUtils::ConvertUTF16WideStringToUTF8String(trace.Text());
        pArrowhead->XDrawSelf(pTarget->GetContext());
        GXPageView::Draw(Page(), pTarget->GetContext());
        EXPECT_TRUE(pTarget->IsValid());
        // The user's move offered (2, 2, 2.33, 2.33), yet bounds and anchor are those recorded
        // before: an orphan neither re-anchors nor moves, and drawing does not shift it.
        ExpectRect(pArrowhead->GetXBounds(), bounds);
        EXPECT_EQ(pArrowhead->m_anchor.x, anchor.x);
        EXPECT_EQ(pArrowhead->m_anchor.y, anchor.y);
    }
}
