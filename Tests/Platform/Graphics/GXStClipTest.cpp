/*
 * Fills a whole 100 by 100 image under a GXStClip and counts the pixels that took colour. The
 * fixture makes a new transparent target for each test, so a pixel other than 0 is one the fill
 * reached. A clip holds for the lifetime of its object, which is why the tests open blocks around
 * it and look at the pixels or fill again after a block ends. The cases cover the limit to the
 * context's update rectangle, and the last test covers nesting.
 */
#include "Pages/GXStClip.h"

#include "Pages/GXStPen.h"
#include "Pages/Types/GXColor.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Support/DrawingTest.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32_t kRed = 0xFFFF0033;

class GXStClipTest : public DrawingTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before a target is made on top of it.
        DrawingTest::SetUp();
        m_pTarget = GXDrawingTarget::MakeImage(100, 100);
    }
    GXDrawingContext* Context() { return m_pTarget->GetContext(); }
    void FillEverything()
    {
        const SColor red = GXColor::GetStandardColor(kColorRed);
        GXStPen pen(Context(), red, 0, kTickStyleSolid, red, kFillStyleFilled);
        pen.OSRectangle(Rect(0, 0, 100, 100));
    }
    // How many pixels were painted, and whether all lie in the rectangle (in pixels, right and bottom out).
    int CountPainted(int nLeft, int nTop, int nRight, int nBottom, bool* pAllInside)
    {
        int nCount = 0;
        *pAllInside = true;
        for (int y = 0; y < 100; ++y)
        {
            for (int x = 0; x < 100; ++x)
            {
                // The image starts out as 0 throughout and the fill is opaque, so 0 means
                // untouched.
                if (m_pTarget->GetPixel(x, y) == 0)
                    continue;
                ++nCount;
                if (x < nLeft || x >= nRight || y < nTop || y >= nBottom)
                    *pAllInside = false;
            }
        }
        return nCount;
    }

    std::unique_ptr<GXDrawingTarget> m_pTarget;
};

struct SClipCase
{
    const char* pName;
    GRealRect clip;
    GRealRect update;
    // When set, the clip is also cut to the update rectangle, unless that one is empty, which
    // counts as no limit.
    bool bLimitToUpdate;
    int nLeft, nTop, nRight, nBottom; // pixels painted
};

class GXStClipCases : public GXStClipTest, public ::testing::WithParamInterface<SClipCase>
{
};

TEST_P(GXStClipCases, DrawingOutsideTheClipLeavesThePixelsUntouched)
{
    const SClipCase& c = GetParam();
    // Set before the clip is made, since the clip is handed the context and not the rectangle.
    Context()->m_UpdateRect = c.update;
    {
        GXStClip clip(Context(), c.clip, c.bLimitToUpdate);
        FillEverything();
    }
    bool bAllInside = false;
    // The right count together with all of them inside means that the rectangle is filled exactly.
    // Clip 20, 30, 40, 50 cut to update 0, 0, 25, 35 leaves 20, 30, 25, 35, which is 5 * 5 = 25
    // pixels.
    EXPECT_EQ(CountPainted(c.nLeft, c.nTop, c.nRight, c.nBottom, &bAllInside),
              (c.nRight - c.nLeft) * (c.nBottom - c.nTop));
    EXPECT_TRUE(bAllInside);
    // The disjoint case expects no pixels and so has no corner to sample.
    if (c.nRight > c.nLeft)
    {
        EXPECT_EQ(m_pTarget->GetPixel(c.nLeft, c.nTop), kRed);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GXStClipCases,
    ::testing::Values(SClipCase{"ClipAlone", DrawingTest::Rect(20, 30, 40, 50), GRealRect(), false, 20, 30,
                                40, 50},
                      SClipCase{"EmptyUpdateRectangle", DrawingTest::Rect(20, 30, 40, 50), GRealRect(), true,
                                20, 30, 40, 50},
                      SClipCase{"UpdateRectangleIgnored", DrawingTest::Rect(20, 30, 40, 50),
                                DrawingTest::Rect(0, 0, 25, 35), false, 20, 30, 40, 50},
                      SClipCase{"WithinTheUpdateRectangle", DrawingTest::Rect(20, 30, 40, 50),
                                DrawingTest::Rect(0, 0, 25, 35), true, 20, 30, 25, 35},
                      SClipCase{"DisjointFromTheUpdateRectangle", DrawingTest::Rect(20, 30, 40, 50),
                                DrawingTest::Rect(60, 60, 70, 70), true, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST_F(GXStClipTest, NestedClipsIntersectAndEndingOneRestoresTheOuter)
{
    {
        GXStClip outer(Context(), Rect(10, 10, 60, 60), false);
        {
            GXStClip inner(Context(), Rect(40, 40, 90, 90), false);
            // Both clips hold here: 10 to 60 and 40 to 90 share 40 to 60, which is 20 * 20 = 400
            // pixels.
            FillEverything();
        }
        bool bAllInside = false;
        EXPECT_EQ(CountPainted(40, 40, 60, 60, &bAllInside), 400);
        EXPECT_TRUE(bAllInside);
        // With the inner clip ended the fill reaches the outer one's 50 * 50 = 2500 pixels, the
        // 400 from before among them.
        FillEverything();
        EXPECT_EQ(CountPainted(10, 10, 60, 60, &bAllInside), 2500);
        EXPECT_TRUE(bAllInside);
    }
    // No clip is left, so the far corner, outside both rectangles, can now be painted.
    FillEverything();
    EXPECT_EQ(m_pTarget->GetPixel(99, 99), kRed);
    EXPECT_TRUE(m_pTarget->IsValid());

    // This context belongs to no target. The clip has to be made and ended on it without harm,
    // even when asked to limit itself to the update rectangle.
    GXDrawingContext bare(true);
    GXStClip nothingToClip(&bare, Rect(0, 0, 1, 1), true);
}
} // namespace
