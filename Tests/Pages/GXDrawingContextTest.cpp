/*
 * Checks how a drawing context turns page units into system points, at 72 points to the unit, and
 * back. On screen, where m_nPrinting is 0, results are rounded to whole points; with 1 or 2 they
 * stay exact, so most conversions are tried in both states. Other cases cover the scales of a
 * transformation, the stack behind Save and Restore, and the comparison of sizes. A bare context
 * is enough for the arithmetic, but Save and Restore also act on cairo state and so run on image
 * targets under the DrawingTest fixture.
 */
#include "Pages/GXDrawingContext.h"

#include "Platform/Graphics/GXDrawingTarget.h"
#include "Support/DrawingTest.h"

#include <cairo.h>
#include <gtest/gtest.h>

namespace
{
struct STransformCase
{
    GRealRect logical, device;
    // Expected device size divided by logical size, for each axis by itself.
    double fXScale, fYScale;
};

class GXDrawingContextTransformation : public ::testing::TestWithParam<STransformCase>
{
};

TEST_P(GXDrawingContextTransformation, ScalesAreDeviceOverLogicalSizes)
{
    GXDrawingContext context(true);
    context.SetTransformation(GetParam().logical, GetParam().device);
    EXPECT_DOUBLE_EQ(context.m_fXScale, GetParam().fXScale);
    EXPECT_DOUBLE_EQ(context.m_fYScale, GetParam().fYScale);
    EXPECT_EQ(context.m_LogicalRect, GetParam().logical);
    EXPECT_EQ(context.m_DeviceRect, GetParam().device);
}

// Rectangles are given as left, top, right, bottom. The last case is 2 wide and 1 high, so the
// scales are 100 / 2 = 50 and 300 / 1 = 300; its origin at (1, 1) plays no part.
INSTANTIATE_TEST_SUITE_P(Cases, GXDrawingContextTransformation,
                         ::testing::Values(STransformCase{{0, 0, 1, 1}, {0, 0, 1, 1}, 1.0, 1.0},
                                           STransformCase{{0, 0, 10, 7.5}, {0, 0, 720, 540}, 72.0, 72.0},
                                           STransformCase{{1, 1, 3, 2}, {0, 0, 100, 300}, 50.0, 300.0}));

TEST(GXDrawingContext, NewContextIsEmpty)
{
    const GXDrawingContext context(true);
    EXPECT_TRUE(context.m_SaveStack.empty());
    EXPECT_TRUE(context.m_LogicalRect.IsEmpty());
    // The point conversions do not depend on this scale: the tests below get 72 points per unit
    // from contexts whose scale is still 1.
    EXPECT_EQ(context.m_fXScale, 1.0);
    EXPECT_EQ(context.GetGraphicsContext(), nullptr);
    EXPECT_FALSE(context.IsPrinting());
    EXPECT_EQ(context.m_nViewFlags, 0u);
    EXPECT_EQ(context.m_OriginOffset, SRealPoint{});
    EXPECT_TRUE(context.m_UpdateRect.IsEmpty());
}

class GXDrawingContextTest : public DrawingTest
{
};

TEST_F(GXDrawingContextTest, SaveAndRestoreNestAndTakeTheGraphicsStateAlong)
{
    auto pTarget = GXDrawingTarget::MakeImage(20, 20);
    // Supplies a second cairo context, so that Restore has a replaced pointer to put back.
    auto pOther = GXDrawingTarget::MakeImage(20, 20);
    GXDrawingContext& context = *pTarget->GetContext();
    cairo_t* pCairo = context.GetGraphicsContext();
    cairo_set_line_width(pCairo, 5.0);
    context.m_UpdateRect = GRealRect(0, 0, 1, 1);
    // Deliberately 2 and not 1, to show at the end that the stack keeps just whether the mode was
    // nonzero.
    context.m_nPrinting = 2;

    context.Save();
    // Set after the first Save and before the second, so the width 7 must outlive the inner
    // Restore and give way to 5 at the outer one.
    cairo_set_line_width(pCairo, 7.0);
    context.SetTransformation(GRealRect(0, 0, 1, 1), GRealRect(0, 0, 2, 3));
    context.m_UpdateRect = GRealRect(0, 0, 0.5, 0.5);
    context.m_OriginOffset = SRealPoint{1, 1};
    context.m_nViewFlags = 0;
    context.Save();
    // The current cairo context is now a different one from that of the Save. Restore has to
    // unwind the saved one, or pCairo would keep a state pushed too many.
    context.SetGraphicsContext(pOther->GetContext()->GetGraphicsContext());
    context.m_nPrinting = 0;
    context.m_nReservedValue = 42;
    EXPECT_EQ(context.m_SaveStack.size(), 2u);

    context.Restore();
    EXPECT_EQ(context.GetGraphicsContext(), pCairo);
    // The 42 was written after the second Save, so the earlier 0 returns.
    EXPECT_EQ(context.m_nReservedValue, 0);
    EXPECT_EQ(context.m_fYScale, 3.0);
    EXPECT_EQ(context.m_UpdateRect, GRealRect(0, 0, 0.5, 0.5));
    EXPECT_EQ(cairo_get_line_width(pCairo), 7.0);

    context.Restore();
    EXPECT_TRUE(context.m_SaveStack.empty());
    EXPECT_EQ(cairo_get_line_width(pCairo), 5.0);
    EXPECT_EQ(context.m_UpdateRect, GRealRect(0, 0, 1, 1));
    // The scale 72 and the 20 by 20 device rectangle were set up by the image target, before this
    // test touched the context.
    EXPECT_EQ(context.m_fXScale, 72.0);
    EXPECT_EQ(context.m_DeviceRect, GRealRect(0, 0, 20, 20));
    EXPECT_EQ(context.m_OriginOffset, SRealPoint{});
    EXPECT_EQ(context.m_nViewFlags, GXDrawingContext::kViewFlipped);
    EXPECT_EQ(context.m_nPrinting, 1) << "the printing mode is saved as a flag";
    // cairo records an error when cairo_restore is called without a matching cairo_save, so a
    // clean status shows that pCairo was not restored too often.
    EXPECT_EQ(cairo_status(pCairo), CAIRO_STATUS_SUCCESS);
}

TEST_F(GXDrawingContextTest, EmptyTransformationAndUnmatchedRestoreFailTheirAssertions)
{
    GXDrawingContext context(true);
    // The scale is device size over logical size, so a logical width of 0 would divide by zero.
    // The second check rejects an empty device height as well.
    EXPECT_EXIT(context.SetTransformation(GRealRect(0, 0, 0, 1), GRealRect(0, 0, 1, 1)),
                ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(context.SetTransformation(GRealRect(0, 0, 1, 1), GRealRect(0, 0, 1, 0)),
                ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(context.Restore(), ::testing::ExitedWithCode(1), "");
}

struct SPointCase
{
    SRealPoint logical;
    // Result while m_nPrinting is 0; the next field holds the unrounded result for modes 1 and 2.
    SRealPoint screen;
    SRealPoint printing;
};

class GXDrawingContextPoints : public ::testing::TestWithParam<SPointCase>
{
};

TEST_P(GXDrawingContextPoints, RoundToWholePointsOnlyOnScreen)
{
    GXDrawingContext context(true);
    context.m_OriginOffset = SRealPoint{5, 5}; // rectangles only
    // The offset of 5 units would move the result by 360 points if it were applied to points too.
    EXPECT_EQ(context.OSConvertPointToSystemPoint(GetParam().logical), GetParam().screen);
    EXPECT_EQ(context.OSConvertPointToSystemPointInPoints(GetParam().logical), GetParam().screen);
    // Printing and the clipboard picture alike.
    for (int nPrinting : {1, 2})
    {
        context.m_nPrinting = nPrinting;
        const SRealPoint printed = context.OSConvertPointToSystemPoint(GetParam().logical);
        EXPECT_DOUBLE_EQ(printed.x, GetParam().printing.x) << nPrinting;
        EXPECT_DOUBLE_EQ(printed.y, GetParam().printing.y) << nPrinting;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GXDrawingContextPoints,
                         ::testing::Values(SPointCase{{1.004, 2.5}, {72, 180}, {72.288, 180}},
                                           SPointCase{{0.5, 1.0 / 144}, {36, 0}, {36, 0.5}},
                                           // Halves go to the even neighbour.
                                           SPointCase{{2.5 / 72, 3.5 / 72}, {2, 4}, {2.5, 3.5}},
                                           SPointCase{{-1.0 / 144, -0.75}, {-0.0, -54}, {-0.5, -54}}));

TEST(GXDrawingContext, RectanglesRoundEachNumberByItselfAfterTheOriginOffset)
{
    GXDrawingContext context(true);
    // Left and width are both 0.01 * 72 = 0.72 and each round to 1. Rounding the edges 0.72 and
    // 1.44 would give 1 and 1, and the rectangle would vanish.
    SXSystemRect r = context.OSConvertRectToSystemRect(GRealRect(0.01, 0, 0.02, 0));
    EXPECT_EQ(r.x, 1.0); // 0.72
    EXPECT_EQ(r.width, 1.0) << "the rounded width, not the difference of rounded edges";
    // The offset is in page units and is added before scaling: x 0 + 1 gives 72 and y 0 + 0.5
    // gives 36, while the size is unaffected.
    context.m_OriginOffset = SRealPoint{1, 0.5};
    r = context.OSConvertRectToSystemRectInPoints(GRealRect(0, 0, 2, 1));
    EXPECT_EQ(r.x, 72.0);
    EXPECT_EQ(r.y, 36.0);
    EXPECT_EQ(r.width, 144.0);
    EXPECT_EQ(r.height, 72.0);
    // The same result with edges in place of a size: 72 + 144 = 216 and 36 + 72 = 108.
    EXPECT_EQ(context.OSConvertRectToSystemRectAsRealRect(GRealRect(0, 0, 2, 1)),
              GRealRect(72, 36, 216, 108));

    context.m_OriginOffset = SRealPoint{};
    for (int nPrinting : {1, 2})
    {
        context.m_nPrinting = nPrinting;
        r = context.OSConvertRectToSystemRect(GRealRect(0.01, 0, 0.02, 0));
        EXPECT_DOUBLE_EQ(r.x, 0.72) << nPrinting;
        EXPECT_DOUBLE_EQ(r.width, 0.72) << nPrinting;
    }
}

TEST(GXDrawingContext, DistancesAndTheWayBackAreExact)
{
    GXDrawingContext context(true);
    // Distances follow the same rule as points: on screen 72.288 is rounded to 72, and the
    // printing modes below keep it.
    EXPECT_EQ(context.OSConvertDistanceToSystemDistance(1.004), 72.0);
    EXPECT_EQ(context.OSConvertDistanceToSystemDistanceInPoints(0.5), 36.0);
    // The way back divides by 72 without rounding, even on screen.
    EXPECT_EQ(context.OSConvertSystemDistanceToLogicalDistance(36.0), 0.5);
    EXPECT_EQ(context.OSConvertSystemPointToLogicalPoint(SRealPoint{36, 18}), (SRealPoint{0.5, 0.25}));
    EXPECT_EQ(context.OSConvertSystemRectToLogicalRect(SXSystemRect{36, 18, 72, 36}),
              GRealRect(0.5, 0.25, 1.5, 0.75));
    context.m_nPrinting = 1;
    EXPECT_DOUBLE_EQ(context.OSConvertDistanceToSystemDistance(1.004), 72.288);
    context.m_nPrinting = 2;
    EXPECT_DOUBLE_EQ(context.OSConvertDistanceToSystemDistance(1.004), 72.288);
}

TEST(GXDrawingContext, EqualSizeComparesRectanglesWidenedToWholePoints)
{
    GXDrawingContext context(true);
    EXPECT_TRUE(context.OSAreRectsSystemRectEqualSize(GRealRect(0, 0, 1, 1), GRealRect(0.5, 0.5, 1.5, 1.5)));
    // 1.1 * 72 = 79.2 rounds to 79 points, against 72 for the other height.
    EXPECT_FALSE(context.OSAreRectsSystemRectEqualSize(GRealRect(0, 0, 1, 1), GRealRect(0, 0, 1, 1.1)));
    context.m_nPrinting = 1;
    // Both 10 points wide, but one straddles a point edge and widens to 11.
    const GRealRect onEdges(0, 0, 10.0 / 72, 1);
    const GRealRect straddling(0.5 / 72, 0, 10.5 / 72, 1);
    EXPECT_FALSE(context.OSAreRectsSystemRectEqualSize(onEdges, straddling));
    // Moved by a whole 72 points the edges still fall on point boundaries, so nothing widens;
    // position itself is not compared.
    EXPECT_TRUE(context.OSAreRectsSystemRectEqualSize(onEdges, GRealRect(1, 1, 1 + 10.0 / 72, 2)));
    context.m_nPrinting = 0;
    // On screen the rounding comes before the widening: the left edge 0.5 becomes 0 and the width
    // stays 10, so no straddling is left.
    EXPECT_TRUE(context.OSAreRectsSystemRectEqualSize(onEdges, straddling)) << "on screen both round to 10";
}
} // namespace
