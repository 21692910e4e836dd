/*
 * Pins down the edge arithmetic of GRealRect with worked numbers: building, ordering, scaling,
 * anchored resizing and fitting one rectangle into another. Edges may be stored reversed, with
 * left greater than right or top greater than bottom. Several operations put them in order first,
 * and the tests feed reversed rectangles to show which do. Most results go through ExpectRect,
 * while the resize cases form a table run by one parameterised test.
 */
#include "Base/GRealRect.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace
{
// Rectangles are written (left, top, right, bottom) as the constructor takes them.
void ExpectRect(const GRealRect& r, double left, double top, double right, double bottom)
{
    // EXPECT_DOUBLE_EQ allows a difference of a few units in the last place, so rounding in scaled
    // results does not fail a test. The == operator of GRealRect is exact.
    EXPECT_DOUBLE_EQ(r.left, left);
    EXPECT_DOUBLE_EQ(r.top, top);
    EXPECT_DOUBLE_EQ(r.right, right);
    EXPECT_DOUBLE_EQ(r.bottom, bottom);
}

TEST(GRealRect, ConstructorTakesLeftTopRightBottomAndStoresTopLeftBottomRight)
{
    const GRealRect r(1, 2, 3, 4);
    EXPECT_EQ(r.top, 2);
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.bottom, 4);
    EXPECT_EQ(r.right, 3);
    EXPECT_EQ(r.Width(), 2);
    EXPECT_EQ(r.Height(), 2);

    // The edges are reversed, yet the width is 2 and not 1 - 3 = -2: sizes are absolute
    // differences.
    const GRealRect reversed(3, 4, 1, 2);
    EXPECT_EQ(reversed.Width(), 2);
    EXPECT_EQ(reversed.Height(), 2);

    const GRealRect fromPoints(SRealPoint{1, 2}, SRealPoint{3, 4});
    EXPECT_EQ(fromPoints, r);
    EXPECT_EQ(GRealRect(), GRealRect(0, 0, 0, 0));
}

TEST(GRealRect, SetRectAndAssignReplaceAllFourEdges)
{
    GRealRect r;
    r.SetRect(5, 6, 7, 8);
    ExpectRect(r, 5, 6, 7, 8);
    r.SetRect(SRealPoint{-1, -2}, SRealPoint{9, 10});
    ExpectRect(r, -1, -2, 9, 10);
    GRealRect copy;
    EXPECT_EQ(&copy.assign(r), &copy);
    EXPECT_EQ(copy, r);
}

TEST(GRealRect, EqualityIsExactAndNaNNeverEqual)
{
    EXPECT_TRUE(GRealRect(1, 2, 3, 4) == GRealRect(1, 2, 3, 4));
    EXPECT_FALSE(GRealRect(1, 2, 3, 4) == GRealRect(1, 2, 3, 4.0000001));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN compares unequal to everything, itself included, so a rectangle with a NaN edge does not
    // even equal itself.
    const GRealRect withNaN(nan, 0, 1, 1);
    EXPECT_FALSE(withNaN == withNaN);
}

TEST(GRealRect, IsEmptyWhenWidthOrHeightIsZero)
{
    EXPECT_TRUE(GRealRect(3, 0, 3, 100).IsEmpty());
    EXPECT_TRUE(GRealRect(0, 5, 100, 5).IsEmpty());
    EXPECT_FALSE(GRealRect(0, 0, 1, 1).IsEmpty());
}

TEST(GRealRect, CenterOffsetAndNormalize)
{
    GRealRect r(10, 8, 0, 0);
    // The centre is the mean of opposite edges, (10 + 0) / 2 = 5 and (8 + 0) / 2 = 4, so their
    // order does not matter.
    EXPECT_EQ(r.Center(), (SRealPoint{5, 4}));
    r.Normalize();
    ExpectRect(r, 0, 0, 10, 8);
    r.Offset(2, -3);
    ExpectRect(r, 2, -3, 12, 5);
}

TEST(GRealRect, IndentByMarginNormalisesFirstAndMayTurnInsideOut)
{
    GRealRect r(10, 10, 0, 0);
    r.IndentByMargin(1);
    ExpectRect(r, 1, 1, 9, 9);

    GRealRect small(0, 0, 4, 4);
    // Nothing stops the edges from crossing: left becomes 0 + 3 = 3 and right 4 - 3 = 1. Callers
    // with large margins can get a reversed rectangle back.
    small.IndentByMargin(3);
    ExpectRect(small, 3, 3, 1, 1);

    GRealRect m(0, 0, 10, 10);
    // Here the rectangle serves as four separate margins, so right becomes 10 - 3 = 7 and bottom
    // 10 - 4 = 6.
    m.IndentByMargin(GRealRect(1, 2, 3, 4)); // margins: left 1, top 2, right 3, bottom 4
    ExpectRect(m, 1, 2, 7, 6);
}

TEST(GRealRect, ScaleKeepsTheCentreAndScaleFromOriginMultipliesEdges)
{
    GRealRect r(0, 0, 10, 4);
    // The centre (5, 2) stays put. The width grows to 10 * 2 = 20, giving -5 to 15, and the height
    // shrinks to 4 * 0.5 = 2, giving 1 to 3.
    r.Scale(2, 0.5);
    ExpectRect(r, -5, 1, 15, 3);

    GRealRect o(1, 2, 3, 4);
    // Measured from the origin the position moves too: left and right are doubled to 2 and 6, top
    // and bottom tripled to 6 and 12.
    o.ScaleFromOrigin(2, 3);
    ExpectRect(o, 2, 6, 6, 12);
}

TEST(GRealRect, SubtractGivesTheOffsetBetweenTopLeftCorners)
{
    EXPECT_EQ(GRealRect(5, 7, 9, 9).Subtract(GRealRect(1, 2, 3, 4)), (SRealPoint{4, 5}));
}

TEST(GRealRect, IsInsideIncludesEdgesAndOrdersEdgesFirst)
{
    const GRealRect reversed(10, 10, 0, 0);
    EXPECT_TRUE(reversed.IsInside(SRealPoint{0, 0}));
    EXPECT_TRUE(reversed.IsInside(SRealPoint{10, 5}));
    EXPECT_FALSE(reversed.IsInside(SRealPoint{10.5, 5}));

    // The direction differs between the overloads. With a point, the point is looked for in this
    // rectangle; with a rectangle, this one is looked for in the argument, as the next two lines
    // show.
    EXPECT_TRUE(GRealRect(0, 0, 10, 10).IsInside(GRealRect(10, 10, 0, 0)));
    EXPECT_TRUE(GRealRect(2, 2, 3, 3).IsInside(GRealRect(0, 0, 10, 10)));
    EXPECT_FALSE(GRealRect(0, 0, 10, 10).IsInside(GRealRect(2, 2, 3, 3)));
}

TEST(GRealRect, IntersectOfTouchingRectanglesHasZeroWidthAndDoesNotCount)
{
    const GRealRect a(0, 0, 10, 10);
    const GRealRect b(10, 0, 20, 10);
    // The common part runs from max(0, 10) = 10 to min(10, 20) = 10, so it has no width.
    // IsIntersects wants an area and says no.
    const GRealRect common = a.Intersect(b);
    ExpectRect(common, 10, 0, 10, 10);
    EXPECT_FALSE(a.IsIntersects(&b));

    const GRealRect disjoint(30, 30, 40, 40);
    // Rectangles that lie apart give the zero rectangle, not one with crossed edges.
    EXPECT_EQ(a.Intersect(disjoint), GRealRect());
    EXPECT_FALSE(a.IsIntersects(&disjoint));
    EXPECT_FALSE(a.IsIntersects(nullptr));

    const GRealRect overlapping(15, 15, 5, 5); // reversed edges are ordered first
    ExpectRect(a.Intersect(overlapping), 5, 5, 10, 10);
    EXPECT_TRUE(a.IsIntersects(&overlapping));
    ExpectRect(a, 0, 0, 10, 10);
}

TEST(GRealRect, UnionWithTheZeroRectangleAlsoCoversTheOrigin)
{
    // The zero rectangle is not treated as empty but as a point at the origin, so the union
    // stretches to (0, 0). Starting a running union from a default rectangle therefore pulls the
    // origin in.
    ExpectRect(GRealRect(2, 2, 4, 4).Union(GRealRect()), 0, 0, 4, 4);
    ExpectRect(GRealRect(4, 4, 2, 2).Union(GRealRect(5, 1, 6, 3)), 2, 1, 6, 4);
}

struct SResizeCase
{
    const char* name;
    GRealRect start;
    double dx, dy;
    // Held as an integer so that a case can pass a number outside ERectAnchor, such as 42. The
    // table uses 0 for top left, 1 centre, 2 top centre, 3 left centre, 4 bottom centre, 5 right
    // centre, 6 top right, 7 bottom left and 8 bottom right.
    int anchor;
    double minWidth, minHeight;
    bool keep;
    GRealRect expected;
};

// Lets a failing case be printed by its name.
std::ostream& operator<<(std::ostream& out, const SResizeCase& c)
{
    return out << c.name;
}

class GRealRectResize : public ::testing::TestWithParam<SResizeCase>
{
};

TEST_P(GRealRectResize, MovesTheEdgesTheAnchorDoesNotHold)
{
    const SResizeCase& c = GetParam();
    GRealRect r = c.start;
    r.Resize(c.dx, c.dy, static_cast<ERectAnchor>(c.anchor), c.minWidth, c.minHeight, c.keep);
    ExpectRect(r, c.expected.left, c.expected.top, c.expected.right, c.expected.bottom);
}

const GRealRect k10x8(0, 0, 10, 8);

// With proportions kept on a 10 by 5 start, a corner anchor takes dx from dy: dy 1 gives 1 * 10 /
// 5 = 2, so the result is 12 by 6 and the given 4 is ignored. Left centre takes dy from dx: 4 * 5
// / 10 = 2 makes the height 7, spread evenly as -1 to 6. A minimum replaces a size that falls
// below it: 10 - 15 = -5 becomes 1.
INSTANTIATE_TEST_SUITE_P(
    Anchors, GRealRectResize,
    ::testing::Values(
        SResizeCase{"TopLeftGrowsRightAndBottom", k10x8, 2, 3, 0, 0, 0, false, GRealRect(0, 0, 12, 11)},
        SResizeCase{"BottomRightHandleMovedOutGrowsLeftAndTop", k10x8, -2, -3, 8, 0, 0, false,
                    GRealRect(-2, -3, 10, 8)},
        SResizeCase{"MinimumWidthStopsShrinking", k10x8, -15, 0, 0, 1, 0, false, GRealRect(0, 0, 1, 8)},
        SResizeCase{"InvertedHeightBecomesMinimum", k10x8, 0, -20, 0, 0, 2, false, GRealRect(0, 0, 10, 2)},
        SResizeCase{"KeepProportionsDerivesDxFromDy", GRealRect(0, 0, 10, 5), 4, 1, 0, 0, 0, true,
                    GRealRect(0, 0, 12, 6)},
        SResizeCase{"KeepProportionsSideAnchorDerivesDyFromDx", GRealRect(0, 0, 10, 5), 4, 100, 3, 0, 0, true,
                    GRealRect(0, -1, 14, 6)},
        SResizeCase{"KeepProportionsOnZeroSizeUsesDeltasAsGiven", GRealRect(), 4, 2, 0, 0, 0, true,
                    GRealRect(0, 0, 4, 2)},
        SResizeCase{"LeftCentreIgnoresDy", k10x8, 2, 5, 3, 0, 0, false, GRealRect(0, 0, 12, 8)},
        SResizeCase{"TopCentreIgnoresDx", k10x8, 5, 2, 2, 0, 0, false, GRealRect(0, 0, 10, 10)},
        SResizeCase{"BottomCentreNegatesDyAndCentresHorizontally", k10x8, 5, -2, 4, 0, 0, false,
                    GRealRect(0, -2, 10, 8)},
        SResizeCase{"RightCentreNegatesDx", k10x8, -2, 5, 5, 0, 0, false, GRealRect(-2, 0, 10, 8)},
        SResizeCase{"TopRightHoldsTopRightCorner", k10x8, -2, 3, 6, 0, 0, false, GRealRect(-2, 0, 10, 11)},
        SResizeCase{"BottomLeftHoldsBottomLeftCorner", k10x8, 2, -3, 7, 0, 0, false, GRealRect(0, -3, 12, 8)},
        SResizeCase{"CentreChangesSizeByTwiceTheDelta", k10x8, -0.25, -0.25, 1, 0, 0, false,
                    GRealRect(0.125, 0.125, 9.625, 7.625)},
        SResizeCase{"UnknownAnchorBehavesAsTopLeft", k10x8, 2, 3, 42, 0, 0, false, GRealRect(0, 0, 12, 11)}),
    [](const ::testing::TestParamInfo<SResizeCase>& info) { return std::string(info.param.name); });

TEST(GRealRect, FitRectInsideRectMovesButNeverResizes)
{
    const GRealRect bounds(0, 0, 20, 20);
    ExpectRect(GRealRect(-5, 3, 5, 8).FitRectInsideRect(bounds), 0, 3, 10, 8);
    // Each axis moves on its own: left goes back by 5 and top by 8, until right and bottom both
    // sit at 20.
    ExpectRect(GRealRect(15, 18, 25, 28).FitRectInsideRect(bounds), 10, 10, 20, 20);
    // Too wide: ends on the right edge.
    ExpectRect(GRealRect(-10, 0, 20, 5).FitRectInsideRect(GRealRect(0, 0, 20, 20)), -10, 0, 20, 5);
    // A width of 30 cannot fit into 20. The right edge is put on 20 and the left one sticks out at
    // 20 - 30 = -10.
    ExpectRect(GRealRect(5, 0, 35, 5).FitRectInsideRect(GRealRect(0, 0, 20, 20)), -10, 0, 20, 5);
}

TEST(GRealRect, FitPointInsideRectClampsEachCoordinate)
{
    const GRealRect r(0, 0, 10, 5);
    EXPECT_EQ(r.FitPointInsideRect(SRealPoint{-3, 7}), (SRealPoint{0, 5}));
    EXPECT_EQ(r.FitPointInsideRect(SRealPoint{12, -1}), (SRealPoint{10, 0}));
    EXPECT_EQ(r.FitPointInsideRect(SRealPoint{4, 2}), (SRealPoint{4, 2}));
}

TEST(GRealRect, ResizeAndCenterInsideRectScalesKeepingProportions)
{
    const GRealRect container(0, 0, 10, 10);
    // The smaller of the two ratios wins: min(10 / 4, 10 / 2) = 2.5 gives 10 by 5, and the spare
    // height of 5 is split into 2.5 above and below.
    ExpectRect(container.ResizeAndCenterInsideRect(GRealRect(0, 0, 4, 2), GRealRect()), 0, 2.5, 10, 7.5);
    // Here the height limits: min(10 / 1, 10 / 5) = 2 gives 2 by 10, centred from 4 to 6.
    ExpectRect(container.ResizeAndCenterInsideRect(GRealRect(0, 0, 1, 5), GRealRect()), 4, 0, 6, 10);
    // Margins: left 1, top 2, right 3, bottom 4 leave a 6 by 4 area at (1, 2).
    ExpectRect(container.ResizeAndCenterInsideRect(GRealRect(0, 0, 3, 1), GRealRect(1, 2, 3, 4)), 1, 3, 7, 5);
    // A reversed container is read by its smaller and larger edges.
    ExpectRect(GRealRect(10, 10, 0, 0).ResizeAndCenterInsideRect(GRealRect(0, 0, 4, 2), GRealRect()), 0, 2.5,
               10, 7.5);
}

TEST(GRealRect, ResizeAndCenterInsideRectWithFlatContentStaysFinite)
{
    const GRealRect container(0, 0, 10, 10);
    // With no height to divide by, only the width sets the scale, 10 / 5 = 2, and the flat result
    // lies at mid-height. Content without any size ends as a point in the centre.
    ExpectRect(container.ResizeAndCenterInsideRect(GRealRect(0, 0, 5, 0), GRealRect()), 0, 5, 10, 5);
    ExpectRect(container.ResizeAndCenterInsideRect(GRealRect(0, 0, 0, 0), GRealRect()), 5, 5, 5, 5);
}
} // namespace
