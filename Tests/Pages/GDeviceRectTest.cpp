/*
 * Checks the integer device rectangle: how it is built, measured, resized, scaled, combined,
 * compared and streamed as text. A rectangle keeps its edges as given, even reversed ones, until
 * Normalize is called, while size, containment and union cope with reversed edges themselves. The
 * resize cases come from a table run through one parameterized test. Only the text tests use the
 * application fixture; the geometry needs no set-up.
 */
#include "Pages/Types/GDeviceRect.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>

namespace
{
TEST(GDeviceRect, FourNumberFormTakesLeftTopRightBottom)
{
    const GDeviceRect r(10, 20, 30, 60);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 30);
    EXPECT_EQ(r.bottom, 60);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 40);
}

// The size is the larger edge minus the smaller. For the widest case that is 2^32 - 1, which wraps
// to -1 and stays negative, so a caller cannot take Width as non-negative for extreme edges.
TEST(GDeviceRect, WidthAndHeightAreAbsoluteDifferences)
{
    const GDeviceRect reversed(30, 60, 10, 20);
    EXPECT_EQ(reversed.Width(), 20);
    EXPECT_EQ(reversed.Height(), 40);
    const GDeviceRect wide(INT32_MIN, 0, INT32_MAX, 1);
    EXPECT_EQ(wide.Width(), -1) << "a difference beyond 32 bits wraps rather than overflowing";
}

TEST(GDeviceRect, EmptyCopySetAndAssign)
{
    GDeviceRect r;
    EXPECT_EQ(r, GDeviceRect(0, 0, 0, 0));
    r.SetRect(1, 2, 3, 4);
    EXPECT_EQ(r.top, 2);
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.bottom, 4);
    EXPECT_EQ(r.right, 3);
    const GDeviceRect copy(r);
    EXPECT_EQ(copy, r);
    GDeviceRect other;
    // assign returns the object itself, not a copy, so calls can be chained.
    EXPECT_EQ(&other.assign(r), &other);
    EXPECT_EQ(other, r);
    EXPECT_NE(other, GDeviceRect(1, 2, 3, 5));
}
} // namespace

namespace
{
// dx and dy are the changes handed to Resize, and expected is what becomes of a rectangle of 720 x
// 540 at the origin.
struct SResizeCase
{
    int dx, dy;
    ERectAnchor eAnchor;
    GDeviceRect expected; // left, top, right, bottom
};

class GDeviceRectResize : public ::testing::TestWithParam<SResizeCase>
{
};

TEST_P(GDeviceRectResize, MovesTheEdgesTheAnchorDoesNotHold)
{
    const SResizeCase& c = GetParam();
    GDeviceRect r(0, 0, 720, 540);
    r.Resize(c.dx, c.dy, c.eAnchor);
    EXPECT_EQ(r, c.expected);
}

// The deltas move edges and are not growth as such: with the bottom held, dy = 20 moves the top
// from 0 to 20 and the height shrinks to 520. An anchor in the middle of a side ignores the delta
// along that side. About the centre both edges move by the same truncated half, so an odd pixel is
// lost: dx = -3 moves each side by 1 and the width falls by 2, to 718.
INSTANTIATE_TEST_SUITE_P(
    Anchors, GDeviceRectResize,
    ::testing::Values(SResizeCase{10, 20, kAnchorTopLeft, GDeviceRect(0, 0, 730, 560)},
                      SResizeCase{72, 72, kAnchorCenter, GDeviceRect(-36, -36, 756, 576)},
                      // Halves truncate toward zero: -3 / 2 is -1.
                      SResizeCase{-3, 5, kAnchorCenter, GDeviceRect(1, -2, 719, 542)},
                      SResizeCase{10, 20, kAnchorTopCenter, GDeviceRect(0, 0, 720, 560)},
                      SResizeCase{10, 20, kAnchorLeftCenter, GDeviceRect(0, 0, 730, 540)},
                      SResizeCase{10, 20, kAnchorBottomCenter, GDeviceRect(0, 20, 720, 540)},
                      SResizeCase{10, 20, kAnchorRightCenter, GDeviceRect(10, 0, 720, 540)},
                      SResizeCase{10, 20, kAnchorTopRight, GDeviceRect(10, 0, 720, 560)},
                      SResizeCase{10, 20, kAnchorBottomLeft, GDeviceRect(0, 20, 730, 540)},
                      SResizeCase{10, 20, kAnchorBottomRight, GDeviceRect(10, 20, 720, 540)}));

TEST(GDeviceRect, NormalizeOrdersTheEdges)
{
    GDeviceRect r(30, 60, 10, 20);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 40);
    r.Normalize();
    EXPECT_EQ(r, GDeviceRect(10, 20, 30, 60));
}

// Sharing the edge x = 10 is enough to intersect, and starting at 11 is not. The empty rectangle
// has no width, and although it lies within r it intersects nothing from either side.
TEST(GDeviceRect, IntersectionCountsTouchingEdgesButNeverAnEmptyRectangle)
{
    const GDeviceRect r(0, 0, 10, 10);
    const GDeviceRect touching(10, 0, 20, 10);
    const GDeviceRect apart(11, 0, 20, 10);
    const GDeviceRect empty(5, 5, 5, 8);
    EXPECT_TRUE(r.Intersects(&touching));
    EXPECT_TRUE(touching.Intersects(&r));
    EXPECT_FALSE(r.Intersects(&apart));
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(r.Intersects(&empty));
    EXPECT_FALSE(empty.Intersects(&r));
}

// The reversed outer rectangle counts as 0 to 10 on both axes. Edges belong to the inside, so (10,
// 0) is in and (10, -1) is out.
TEST(GDeviceRect, InsideTestsTakeBothRectanglesNormalisedWithEdges)
{
    const GDeviceRect outer(10, 10, 0, 0); // reversed
    EXPECT_TRUE(GDeviceRect(0, 0, 10, 10).IsInside(outer));
    EXPECT_TRUE(GDeviceRect(8, 8, 2, 2).IsInside(outer));
    EXPECT_FALSE(GDeviceRect(0, 0, 11, 10).IsInside(outer));
    EXPECT_TRUE(outer.IsInside(SDevicePoint{10, 0}));
    EXPECT_FALSE(outer.IsInside(SDevicePoint{10, -1}));
}

TEST(GDeviceRect, ScaleAboutTheIntegerCentreTruncates)
{
    GDeviceRect r(0, 0, 11, 7); // half sizes 5 and 3, centre (5, 3)
    r.Scale(1.5, 2.0);
    // The half sizes become 5 * 1.5 = 7.5 and 3 * 2 = 6. Around (5, 3) that gives -2.5 to 12.5,
    // truncated to -2 and 12, and -3 to 9. The result is 14 wide, not 11 * 1.5 = 16.5.
    EXPECT_EQ(r, GDeviceRect(-2, -3, 12, 9));
}

// The first rectangle counts as 0, 0, 10, 10; the union then takes the smallest left and top, 0
// and -5, and the largest right and bottom, 20 and 10.
TEST(GDeviceRect, UnionHoldsBothNormalised)
{
    EXPECT_EQ(GDeviceRect(10, 10, 0, 0).Union(GDeviceRect(5, -5, 20, 3)), GDeviceRect(0, -5, 20, 10));
    const GDeviceRect r(1, 2, 3, 4);
    EXPECT_EQ(r.TopLeft(), (SDevicePoint{1, 2}));
    EXPECT_EQ(r.BottomRight(), (SDevicePoint{3, 4}));
    GDeviceRect fromPoints;
    fromPoints.SetRect(SDevicePoint{1, 2}, SDevicePoint{3, 4});
    EXPECT_EQ(fromPoints, r);
}

class GDeviceRectText : public TallyscopeTest
{
};

TEST_F(GDeviceRectText, WritesLeftTopRightBottomAndReadsThemBack)
{
    std::wostringstream out;
    out << GDeviceRect(10, 20, 30, 60);
    EXPECT_EQ(out.str(), L"10 20 30 60");

    std::wistringstream in(out.str());
    GDeviceRect back;
    in >> back;
    EXPECT_EQ(back, GDeviceRect(10, 20, 30, 60));

    std::wistringstream negative(L"-5 -6 7 8");
    negative >> back;
    EXPECT_EQ(back, GDeviceRect(-5, -6, 7, 8));
}
} // namespace
