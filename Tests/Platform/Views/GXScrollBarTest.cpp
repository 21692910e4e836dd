/*
 * Checks a scroll bar attached to a page element: how range, page and position become the
 * scroller's value and knob size, how steps, presses and drags change the stored position, and
 * where the bar is placed and drawn. The fixture puts a recording element on a page, and Make
 * creates the bar, then sets its bounds, range and position in that order. The tests act on the
 * bar and compare its stored position, the scroller behind its delegate and the reports the
 * element recorded.
 */
#include "Pages/GXScrollBar.h"
#include "Pages/PageTestSupport.h"
#include "Platform/Views/GXScrollDelegate.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// A table stand-in: it records the scroll reports of its bars.
class ScrolledObject : public TestPageObject
{
public:
    using TestPageObject::TestPageObject;
    // The tests expect 100 here, the number given to OSCreate, whatever the position: a drag to 90
    // and then to 0 records 100 twice.
    void OnXScroll(int nScroll) override { m_vScrolls.push_back(nScroll); }
    std::vector<int> m_vScrolls;
};

class GXScrollBarTest : public PageFixture<GPage>
{
protected:
    void SetUp() override
    {
        // Has to come first, since the lines below already use Page().
        PageFixture<GPage>::SetUp();
        m_pObject = new ScrolledObject(Page());
        Page()->InsertObject(m_pObject, 0, false);
        m_pObject->OS_XInitializeOSUIObject(Page());
        m_pObject->SetXBounds(GRealRect(1, 1, 4, 4));
    }

    void TearDown() override
    {
        // The table owns its bars: they go before it.
        m_Bar.OSDestroy();
        PageFixture<GPage>::TearDown();
    }

    // A vertical bar 11 x 200 points at the element's right edge, with its range and position.
    void Make(unsigned long nMinimum, unsigned long nMaximum, unsigned long nPage, unsigned long nPosition)
    {
        m_Bar.OSCreate(m_pObject, 100, true);
        // The rectangle is 201 high for a 200-point bar, because placing a vertical bar takes one
        // point off its height.
        m_Bar.OSSetBounds(&Page()->m_DrawingContext, Rect(100, 0, 111, 201));
        // A position is clamped to the range in force, so the range goes in first; the other way
        // round, 45 could be cut to fit an earlier range.
        m_Bar.OSSetScrollRange(nMinimum, nMaximum, nPage);
        m_Bar.OSSetScrollPosition(nPosition);
    }
    SXScroller* Scroller() { return m_Bar.GetDelegate()->scroller(); }

    ScrolledObject* m_pObject = nullptr;
    // As a member it is destroyed only after TearDown has taken the page down, hence the explicit
    // OSDestroy there.
    GXScrollBar m_Bar;
};

struct SRangeCase
{
    unsigned long m_nMinimum, m_nMaximum, m_nPage, m_nPosition;
    float m_fValue, m_fKnob;
    // What OSGetScrollPosition returns, which follows the scroller's value: with a full-length
    // page, 7 is set and 0 comes back.
    unsigned long m_nReadBack;
};

class GXScrollBarRangeTest : public GXScrollBarTest, public testing::WithParamInterface<SRangeCase>
{
};

TEST_P(GXScrollBarRangeTest, ValueAndKnobFollowTheRangeAndReadBackToTheNearestPosition)
{
    const SRangeCase& c = GetParam();
    Make(c.m_nMinimum, c.m_nMaximum, c.m_nPage, c.m_nPosition);
    EXPECT_FLOAT_EQ(m_Bar.OSGetProportionalScrollPosition(), c.m_fValue);
    EXPECT_FLOAT_EQ(Scroller()->m_fKnobProportion, c.m_fKnob);
    EXPECT_EQ(m_Bar.OSGetScrollPosition(), c.m_nReadBack);
}

// The numbers fit value = (position - minimum) / (maximum - minimum - page + 1) and knob = page /
// (maximum - minimum + 1). For 0 to 99 with page 10 at 45 that is 45 / 90 = 0.5 and 10 / 100 =
// 0.1. In the second case the first divisor is 0, and the value has to come out as 0.
INSTANTIATE_TEST_SUITE_P(Cases, GXScrollBarRangeTest,
                         testing::Values(SRangeCase{0, 99, 10, 45, 0.5f, 0.1f, 45},
                                         // A page as long as the range: no span to move in.
                                         SRangeCase{0, 9, 10, 7, 0.0f, 1.0f, 0},
                                         SRangeCase{10, 109, 10, 100, 1.0f, 0.1f, 100},
                                         SRangeCase{5, 5, 0, 5, 0.0f, 0.0f, 5}));

struct SStepCase
{
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores, as gtest demands.
    const char* m_pName;
    unsigned long m_nPosition;
    std::function<void(GXScrollBar&)> m_fnStep;
    unsigned long m_nStored;
};

class GXScrollBarStepTest : public GXScrollBarTest, public testing::WithParamInterface<SStepCase>
{
};

// Range 2 to 99, page 10: every step keeps the stored position within the range.
TEST_P(GXScrollBarStepTest, StepsStopAtTheEndsOfTheRange)
{
    const SStepCase& c = GetParam();
    Make(2, 99, 10, c.m_nPosition);
    c.m_fnStep(m_Bar);
    EXPECT_EQ(m_Bar.m_nPosition, c.m_nStored);
}

// Two different ends show up here. Steps and direct sets stop at the maximum, so 95 plus a page of
// 10 gives 99. A proportional set of 2.0 is cut to 1.0, which stands for 99 - 10 + 1 = 90, the
// last position with a full page left.
INSTANTIATE_TEST_SUITE_P(
    Cases, GXScrollBarStepTest,
    testing::Values(SStepCase{"decrementPageNearStart", 5, [](GXScrollBar& b) { b.OSDecrementPage(); }, 2},
                    SStepCase{"decrementPage", 50, [](GXScrollBar& b) { b.OSDecrementPage(); }, 40},
                    SStepCase{"incrementPageNearEnd", 95, [](GXScrollBar& b) { b.OSIncrementPage(); }, 99},
                    SStepCase{"increment", 50, [](GXScrollBar& b) { b.OSIncrement(); }, 51},
                    SStepCase{"incrementAtEnd", 99, [](GXScrollBar& b) { b.OSIncrement(); }, 99},
                    SStepCase{"decrementAtMinimum", 2, [](GXScrollBar& b) { b.OSDecrement(); }, 2},
                    SStepCase{"scrollBackPastStart", 4, [](GXScrollBar& b) { b.OSScrollBy(-5); }, 2},
                    SStepCase{"scrollPastEnd", 99, [](GXScrollBar& b) { b.OSScrollBy(5); }, 99},
                    SStepCase{"scrollBy", 40, [](GXScrollBar& b) { b.OSScrollBy(7); }, 47},
                    SStepCase{"setPastEnd", 2, [](GXScrollBar& b) { b.OSSetScrollPosition(500); }, 99},
                    SStepCase{"fraction", 2, [](GXScrollBar& b) { b.OSSetProportionalScrollPosition(2.0f); },
                              90}),
    [](const testing::TestParamInfo<SStepCase>& info) { return info.param.m_pName; });

TEST_F(GXScrollBarTest, DecrementAtZeroGoesToTheMinimumNotBelowIt)
{
    Make(0, 99, 10, 0);
    // Positions are unsigned: a plain 0 - 1 would wrap to a huge number, which a clamp to the
    // range would turn into 99 instead of 0.
    m_Bar.OSDecrement();
    EXPECT_EQ(m_Bar.m_nPosition, 0u);
    // A range moved up takes the position along.
    m_Bar.OSSetScrollRange(3, 99, 10);
    EXPECT_EQ(m_Bar.m_nPosition, 3u);
    m_Bar.OSDecrement();
    EXPECT_EQ(m_Bar.m_nPosition, 3u);
}

TEST_F(GXScrollBarTest, DisabledBarStoresThePositionButTheKnobWaitsForTheNextRange)
{
    Make(0, 99, 10, 45);
    m_Bar.OSEnable(false);
    m_Bar.OSSetScrollPosition(90);
    EXPECT_EQ(m_Bar.m_nPosition, 90u);
    // Still the 45 / 90 from Make; the stored 90 has not reached the scroller.
    EXPECT_FLOAT_EQ(Scroller()->m_fValue, 0.5f);
    // Setting the same range again is enough to push the stored position to the knob, 90 / 90 = 1,
    // though the bar is still disabled.
    m_Bar.OSSetScrollRange(0, 99, 10);
    EXPECT_FLOAT_EQ(Scroller()->m_fValue, 1.0f);
}

struct SPlaceCase
{
    const char* m_pName;
    SXSystemRect m_Given, m_Frame;
};

class GXScrollBarPlaceTest : public GXScrollBarTest, public testing::WithParamInterface<SPlaceCase>
{
};

TEST_P(GXScrollBarPlaceTest, TheSmallBarIsPlacedByItsWidth)
{
    const SPlaceCase& c = GetParam();
    // Vertical and horizontal cases are created with the same arguments, so the direction has to
    // come from the rectangle.
    m_Bar.OSCreate(m_pObject, 100, true);
    const SXSystemRect& g = c.m_Given;
    m_Bar.OSSetBounds(&Page()->m_DrawingContext, Rect(g.x, g.y, g.x + g.width, g.y + g.height));
    const SXSystemRect& f = Scroller()->m_Frame;
    EXPECT_EQ(std::make_tuple(f.x, f.y, f.width, f.height),
              std::make_tuple(c.m_Frame.x, c.m_Frame.y, c.m_Frame.width, c.m_Frame.height));
}

// A thin side of 8 grows to 11 with its far edge 2 points further in: 100 + 8 = 108 becomes 95 +
// 11 = 106. A side of 15 is kept. The horizontal bar already 11 high also moves up 2 points, and
// it loses a point at each end, 200 to 198.
INSTANTIATE_TEST_SUITE_P(Cases, GXScrollBarPlaceTest,
                         testing::Values(
                             // Right edge 2 points left of the given one's, one point shorter.
                             SPlaceCase{"narrowVertical", {100, 0, 8, 200}, {95, 0, 11, 199}},
                             SPlaceCase{"wideVertical", {100, 0, 15, 200}, {100, 0, 15, 199}},
                             SPlaceCase{"lowHorizontal", {0, 100, 200, 8}, {0, 95, 200, 11}},
                             SPlaceCase{"highHorizontal", {0, 100, 200, 11}, {1, 98, 198, 11}}),
                         [](const testing::TestParamInfo<SPlaceCase>& info) { return info.param.m_pName; });

struct SPartCase
{
    const char* m_pName;
    double m_fY; // along the bar at x = 105, points
    EScrollerPart m_ePart;
    unsigned long m_nStored;
};

class GXScrollBarPartTest : public GXScrollBarTest, public testing::WithParamInterface<SPartCase>
{
};

// Range 0 to 99, page 10, at 45: the 200-point bar's knob sits in the middle of its track.
TEST_P(GXScrollBarPartTest, APressActsByThePartUnderItAndTellsTheElement)
{
    const SPartCase& c = GetParam();
    Make(0, 99, 10, 45);
    EXPECT_EQ(Scroller()->HitPart(105, c.m_fY), c.m_ePart);
    SXMouseState press;
    press.m_Point = At(105, c.m_fY);
    // The pointer does not move between start and end, so a change of position comes from the
    // press alone.
    m_Bar.OS_XStartInsideMouseMoveResizeCycle(press);
    m_Bar.OS_XEndInsideMouseMoveResizeCycle(press);
    EXPECT_EQ(m_Bar.m_nPosition, c.m_nStored);
    // A knob press only begins a drag and reports nothing without a move; each other part reports
    // once for press and release together.
    const bool bActs = c.m_ePart != EScrollerPart::kKnob;
    EXPECT_EQ(m_pObject->m_vScrolls, bActs ? std::vector<int>{100} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, GXScrollBarPartTest,
                         testing::Values(SPartCase{"backArrow", 4, EScrollerPart::kDecrementLine, 44},
                                         SPartCase{"pageBack", 40, EScrollerPart::kDecrementPage, 35},
                                         SPartCase{"knob", 99, EScrollerPart::kKnob, 45},
                                         SPartCase{"pageForward", 160, EScrollerPart::kIncrementPage, 55},
                                         SPartCase{"forwardArrow", 195, EScrollerPart::kIncrementLine, 46}),
                         [](const testing::TestParamInfo<SPartCase>& info) { return info.param.m_pName; });

TEST_F(GXScrollBarTest, DraggingTheKnobSetsTheNearestPositionAndReportsEachMove)
{
    Make(0, 99, 10, 45);
    const auto knob = *Scroller()->Knob();
    SXMouseState state;
    // 2 points past the knob's leading edge, so the press starts a drag and not a page step.
    state.m_Point = At(105, knob.first + 2);
    m_Bar.OS_XStartInsideMouseMoveResizeCycle(state);
    // Far beyond the bar, so the value stops at 1, which is position 90 and not the range's
    // maximum of 99.
    state.m_Point = At(105, 500);
    m_Bar.OS_XContinueInsideMouseMoveResizeCycle(state);
    EXPECT_EQ(m_Bar.m_nPosition, 90u) << "the knob at the end of its track";
    state.m_Point = At(105, -500);
    m_Bar.OS_XContinueInsideMouseMoveResizeCycle(state);
    m_Bar.OS_XEndInsideMouseMoveResizeCycle(state);
    EXPECT_EQ(m_Bar.m_nPosition, 0u);
    EXPECT_EQ(m_pObject->m_vScrolls, (std::vector<int>{100, 100}));
}

TEST_F(GXScrollBarTest, TheBarDrawsOnScreenButNotInPrintAndADisabledBarTakesNoPress)
{
    Make(0, 99, 10, 45);
    for (const int32_t nPrinting : {0, 1, 2})
    {
        // A new image for each mode, so the pixel read below cannot be left over from the drawing
        // before.
        auto pTarget = GXDrawingTarget::MakeImage(120, 210);
        pTarget->GetContext()->m_nPrinting = nPrinting;
        m_Bar.OSDraw(pTarget->GetContext());
        EXPECT_EQ(pTarget->GetPixel(105, 100) != 0, nPrinting == 0) << nPrinting;
    }
    m_Bar.OSEnable(false);
    EXPECT_EQ(Scroller()->HitPart(105, 4), EScrollerPart::kNoPart);
    // Enabled again first, so that the missing part below is due to hiding alone.
    m_Bar.OSEnable(true);
    m_Bar.OSHide(true);
    EXPECT_EQ(Scroller()->HitPart(105, 4), EScrollerPart::kNoPart);
}
} // namespace
