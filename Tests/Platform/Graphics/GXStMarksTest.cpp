/*
 * Draws the same marks twice, in turn with the pens and gathered by GXStMarks, and requires the
 * two images to be equal in every channel. Drawn() prepares background, scale and clip alike for
 * both and takes the drawing as a function, so the runs differ in that function alone. The marks
 * come from literal lists or from generators of grids, slopes and waves. A second fixture checks
 * when GXStMarks gathers at all. When it doesn't, marks added to it leave no trace, so a caller
 * has to ask IsGathering() and draw them itself.
 */
#include "Pages/GXStMarks.h"

#include "Pages/GXDrawing.h"
#include "Pages/GXStClip.h"
#include "Pages/GXStPen.h"
#include "Pages/Types/GXColor.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Support/DrawingTest.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
// Side of the compared images in pixels, and the bound of the loops that read them.
constexpr int kSize = 120;

// A mark of a case, in points: a cross of one-pixel arms, a bar from its top down to y 100, or a marker.
struct SMark
{
    enum EKind
    {
        kCross,
        kBar,
        kMarker,
    };
    EKind m_eKind;
    // The centre of a cross or marker, but the top left corner of a bar.
    double x;
    double y;
    int m_nStyle = 0;   // marker style
    double m_fSize = 0; // marker size or bar width, points
    // How often the mark is painted on the same spot. Repeats matter because a partly covered edge
    // pixel gets darker with each one.
    uint32_t m_nTimes = 1;
};

struct SMarksCase
{
    const char* m_pName;
    std::vector<SMark> m_vMarks;
    double m_fLineWidth = 1; // points
    double m_fScale = 1;     // device pixels per point
    // Clips to a fixed rectangle chosen in Drawn(), and otherwise to one larger than the image.
    bool m_bClip = false;
    // White paper if set, otherwise the image stays transparent and the marks build up its alpha
    // too.
    bool m_bWhite = true;
};

class GXStMarksTest : public DrawingTest, public testing::WithParamInterface<SMarksCase>
{
protected:
    static SColor Color() { return GXColor::GetStandardColor(kColorBlue); }

    // A target of the case's background, scale and clip, and the marks drawn on it by the function.
    template <class Draw> std::unique_ptr<GXDrawingTarget> Drawn(const SMarksCase& c, Draw draw)
    {
        auto pTarget = GXDrawingTarget::MakeImage(kSize, kSize);
        cairo_t* cr = pTarget->GetContext()->GetGraphicsContext();
        if (c.m_bWhite)
        {
            // Painted before the clip is set, so the background also fills what the clip will
            // later shut out.
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_paint(cr);
        }
        // The scale stays on the context, so the clip and the marks are both in scaled points. At
        // 1.25 the clip's 20, 16, 80, 72 becomes pixels 25, 20, 100, 90.
        cairo_scale(cr, c.m_fScale, c.m_fScale);
        {
            // Whole pixels at a scale of 1.25.
            GXStClip clip(pTarget->GetContext(), c.m_bClip ? Rect(20, 16, 80, 72) : Rect(0, 0, 200, 200),
                          false);
            // Whatever the function draws has to be painted by the time it returns, because the
            // clip ends with this block.
            draw(pTarget->GetContext());
        }
        return pTarget;
    }
    // The bottom stays at 100 whatever the mark's y. A mark at y 110 therefore gives a rectangle
    // whose top edge lies below its bottom edge, and both ways of drawing have to treat it alike.
    static GRealRect BarRect(const SMark& m) { return Rect(m.x, m.y, m.x + m.m_fSize, 100); }
    // Takes the four 8-bit channels of each pixel apart and returns the greatest gap in any of
    // them, so 0 means identical images. Comparing whole pixel values as numbers would weigh a gap
    // by the channel it falls in.
    static int LargestDifference(GXDrawingTarget& a, GXDrawingTarget& b)
    {
        int nLargest = 0;
        for (int y = 0; y < kSize; ++y)
        {
            for (int x = 0; x < kSize; ++x)
            {
                const uint32_t p = a.GetPixel(x, y);
                const uint32_t q = b.GetPixel(x, y);
                for (int nShift = 0; nShift < 32; nShift += 8)
                    nLargest =
                        std::max(nLargest, std::abs(int((p >> nShift) & 0xFF) - int((q >> nShift) & 0xFF)));
            }
        }
        return nLargest;
    }
};

// Gathered marks give each pixel what the marks drawn one after another with the pens give it, to the bit:
// rounded to 8 bits after each mark as Cairo rounds it, also where a pixel's edge is touched many times.
TEST_P(GXStMarksTest, GatheredMarksPaintWhatTheMarksDrawnInTurnPaint)
{
    const SMarksCase& c = GetParam();
    // Cases give widths in points, and kfPoint turns them into the drawing's own unit.
    const double fLineWidth = c.m_fLineWidth * kfPoint;
    auto pInTurn =
        Drawn(c,
              [&](GXDrawingContext* pContext)
              {
                  // Crosses and bars have a pen each, which keeps the line pen's moves apart from
                  // the rectangle fills.
                  GXStPen pen(pContext, Color(), fLineWidth, kTickStyleSolid, Color(), kFillStyleFilled);
                  GXStPen barPen(pContext, Color(), fLineWidth, kTickStyleSolid, Color(), kFillStyleFilled);
                  for (const SMark& m : c.m_vMarks)
                  {
                      // Each repeat is really drawn again here, whereas the gathered run passes
                      // the number along in one call. This is the reference that the count has to
                      // match.
                      for (uint32_t k = 0; k < m.m_nTimes; ++k)
                      {
                          const SRealPoint P = At(m.x, m.y);
                          if (m.m_eKind == SMark::kCross)
                          {
                              pen.OSMoveTo(SRealPoint{P.x - kfPoint, P.y});
                              pen.OSLineTo(SRealPoint{P.x + kfPoint, P.y});
                              pen.OSMoveTo(SRealPoint{P.x, P.y - kfPoint});
                              pen.OSLineTo(SRealPoint{P.x, P.y + kfPoint});
                              // Goes back to the centre after the second arm, so the pen ends
                              // where the mark is.
                              pen.OSMoveTo(P);
                          }
                          else if (m.m_eKind == SMark::kBar)
                              barPen.OSRectangleSpecial(BarRect(m), Color());
                          else
                              GXDrawing::XDrawPointProtector(pContext, P, EPointProtectorStyle(m.m_nStyle),
                                                             Color(), m.m_fSize * kfPoint, 0);
                      }
                  }
              });
    bool bGathering = false;
    auto pGathered = Drawn(c,
                           [&](GXDrawingContext* pContext)
                           {
                               // Nothing else is called to paint the marks, so they have to reach
                               // the image at the latest when this object is destroyed at the end
                               // of the function, with the clip still in place.
                               GXStMarks marks(pContext, Color(), fLineWidth);
                               // Kept outside the function, as the marks object no longer exists
                               // when the answer is checked.
                               bGathering = marks.IsGathering();
                               for (const SMark& m : c.m_vMarks)
                               {
                                   if (m.m_eKind == SMark::kCross)
                                       marks.AddCross(At(m.x, m.y), kfPoint, m.m_nTimes);
                                   else if (m.m_eKind == SMark::kBar)
                                       marks.AddRectangleSpecial(BarRect(m), m.m_nTimes);
                                   else
                                       marks.AddPointProtector(At(m.x, m.y), EPointProtectorStyle(m.m_nStyle),
                                                               m.m_fSize * kfPoint, 0, m.m_nTimes);
                               }
                           });
    // Without gathering the second image would hold no marks, and the comparison below would say
    // nothing about gathering.
    ASSERT_TRUE(bGathering);
    EXPECT_EQ(LargestDifference(*pInTurn, *pGathered), 0);
    // Alike because something was drawn, not because nothing was.
    const uint32_t nBackground = c.m_bWhite ? 0xFFFFFFFFu : 0u;
    // Counted on the reference image, which stands for both once they are known to be equal.
    int nPainted = 0;
    for (int y = 0; y < kSize; ++y)
    {
        for (int x = 0; x < kSize; ++x)
            nPainted += pInTurn->GetPixel(x, y) != nBackground ? 1 : 0;
    }
    EXPECT_GE(nPainted, 4);
}

std::vector<SMark> EveryMarkerStyle(double fSize)
{
    std::vector<SMark> vMarks;
    // Lays styles 1 to 16 out in four rows of four, 24 points apart. Style 6 has 5 % 4 = 1 and 5 /
    // 4 = 1, so its centre is at (36, 36).
    for (int nStyle = 1; nStyle <= 16; ++nStyle)
        vMarks.push_back(
            {SMark::kMarker, 12.0 + 24 * ((nStyle - 1) % 4), 12.0 + 24 * ((nStyle - 1) / 4), nStyle, fSize});
    return vMarks;
}

// A dense run of points along a slope, as a trace of many points crosses its pixels.
std::vector<SMark> Run(SMark::EKind eKind, int nStyle, double fSize, int nPoints)
{
    std::vector<SMark> vMarks;
    // Steps of 0.13 put seven or eight marks in a pixel column at scale 1. With 600 points x runs
    // from 10 to about 87.9, inside the 120 pixels.
    for (int i = 0; i < nPoints; ++i)
        vMarks.push_back({eKind, 10 + 0.13 * i, 20 + 0.05 * i + 6 * std::sin(i * 0.02), nStyle, fSize});
    return vMarks;
}

// A wave through its baseline, a few points to a pixel, each mark given once to three times: dense bars
// up and down from y 100 cross the top, middle and bottom rows of the same columns in turn, and markers
// fall on the pixels of the marks before them again and again.
std::vector<SMark> Wave(SMark::EKind eKind, int nStyle, double fSize, int nPoints)
{
    std::vector<SMark> vMarks;
    // Steps of 0.05 put about twenty marks in a pixel column. The height swings between 75 and
    // 105, passing y 100, and 0.9 radians a step makes a full swing about every seven marks, so
    // neighbours lie far apart. The repeats go 1, 2, 3, 1 and so on.
    for (int i = 0; i < nPoints; ++i)
        vMarks.push_back({eKind, 30 + 0.05 * i, 90 + 15 * std::sin(i * 0.9), nStyle, fSize,
                          static_cast<uint32_t>(1 + i % 3)});
    return vMarks;
}

// A mark reads kind, x, y, style, size, times: {kBar, 10, 40, 0, 1, 2} is a bar one point wide
// from y 40 to 100, filled twice. After the marks come line width, scale, clip and white. The 300
// crosses on one spot go beyond what an 8-bit count could hold. In the clipped case the first bar,
// from x 15 to 25, and the marker at x 20 straddle the clip's left edge at 20, and the last marker
// lies on its right edge at 80.
INSTANTIATE_TEST_SUITE_P(
    Cases, GXStMarksTest,
    testing::Values(
        SMarksCase{"apartCrosses",
                   {{SMark::kCross, 10, 10}, {SMark::kCross, 20.4, 30.6}, {SMark::kCross, 50, 12}}},
        SMarksCase{
            "crossesOverEachOther",
            {{SMark::kCross, 10, 10, 0, 0, 3}, {SMark::kCross, 11, 10}, {SMark::kCross, 11, 11, 0, 0, 300}}},
        SMarksCase{"aDenseRunOfCrosses", Run(SMark::kCross, 0, 0, 600)},
        SMarksCase{"thickCrosses", Run(SMark::kCross, 0, 0, 300), 3},
        SMarksCase{"barsSideBySideFilledTwice",
                   {{SMark::kBar, 10, 40, 0, 1, 2},
                    {SMark::kBar, 11, 60, 0, 1, 2},
                    {SMark::kBar, 12, 30.3, 0, 1, 2},
                    {SMark::kBar, 30, 50, 0, 6.5, 2},
                    {SMark::kBar, 33, 20, 0, 4, 2},
                    {SMark::kBar, 60, 110, 0, 3, 2}}},
        SMarksCase{"aDenseRunOfBars", Run(SMark::kBar, 0, 1, 600)},
        SMarksCase{"barsOfAWave", Wave(SMark::kBar, 0, 1, 400)},
        SMarksCase{"everyMarkerStyle", EveryMarkerStyle(7.2)},
        SMarksCase{"everyMarkerStyleLarger", EveryMarkerStyle(11.3)},
        SMarksCase{"markersOnEachOther",
                   {{SMark::kMarker, 30, 30, 1, 7.2, 3},
                    {SMark::kMarker, 32, 31, 1, 7.2},
                    {SMark::kMarker, 40, 30, 4, 7.2, 2},
                    {SMark::kMarker, 41, 30.4, 4, 7.2}}},
        SMarksCase{"squaresAlongARun", Run(SMark::kMarker, 2, 7.2, 400)},
        SMarksCase{"circlesAlongARun", Run(SMark::kMarker, 1, 7.2, 400)},
        SMarksCase{"circlesOfAWave", Wave(SMark::kMarker, 1, 7.2, 400)},
        SMarksCase{"openCirclesAlongARun", Run(SMark::kMarker, 8, 7.2, 400)},
        SMarksCase{"trianglesAlongARunZoomed", Run(SMark::kMarker, 3, 7.2, 400), 1, 1.5},
        SMarksCase{"circlesAlongARunOnATransparentImage", Run(SMark::kMarker, 1, 7.2, 400), 1, 1, false,
                   false},
        SMarksCase{"zoomed", EveryMarkerStyle(7.2), 1, 1.5},
        SMarksCase{"zoomedBarsAndCrosses",
                   {{SMark::kBar, 10.3, 40, 0, 1, 2},
                    {SMark::kBar, 12, 50, 0, 2, 2},
                    {SMark::kCross, 30, 30},
                    {SMark::kCross, 31.5, 30}},
                   1,
                   1.5},
        SMarksCase{"clippedAtAScale",
                   {{SMark::kBar, 15, 10, 0, 10, 2},
                    {SMark::kMarker, 20, 40, 1, 11},
                    {SMark::kCross, 20.4, 30},
                    {SMark::kMarker, 80, 70, 3, 9}},
                   1,
                   1.25,
                   true},
        SMarksCase{"onATransparentImage", EveryMarkerStyle(7.2), 1, 1, false, false}),
    [](const testing::TestParamInfo<SMarksCase>& info) { return info.param.m_pName; });

// One condition of the context or the colour for each flag, and last whether GXStMarks is expected
// to gather under it.
struct SGatheringCase
{
    const char* m_pName;
    bool m_bRecording;
    bool m_bPrinting;
    // 16 bits wide: 0xFFFF is opaque and 0x8000 about half see-through.
    uint16_t m_nAlpha;
    bool m_bTurned;
    bool m_bClipOnFractions;
    bool m_bTwoClips;
    bool m_bGathering;
};

class GXStMarksGatheringTest : public DrawingTest, public testing::WithParamInterface<SGatheringCase>
{
};

// Where a gathered mark could not paint what the pens paint, the marks are left to be drawn one by one.
TEST_P(GXStMarksGatheringTest, MarksAreGatheredOnlyWhereTheyPaintAsThePensDo)
{
    const SGatheringCase& c = GetParam();
    auto pTarget =
        c.m_bRecording ? GXDrawingTarget::MakeRecording(50, 50) : GXDrawingTarget::MakeImage(50, 50);
    GXDrawingContext* pContext = pTarget->GetContext();
    // Set by hand on the context, so that printing is tested apart from the kind of target.
    pContext->m_nPrinting = c.m_bPrinting ? 1 : 0;
    if (c.m_bTurned)
        cairo_rotate(pContext->GetGraphicsContext(), 0.3);
    if (c.m_bClipOnFractions)
    {
        // At this scale the clip from 1 to 31 falls on pixels 1.25 to 38.75, so its edges cut
        // through pixels.
        cairo_scale(pContext->GetGraphicsContext(), 1.25, 1.25);
        cairo_rectangle(pContext->GetGraphicsContext(), 1, 1, 30, 30);
        cairo_clip(pContext->GetGraphicsContext());
    }
    if (c.m_bTwoClips)
    {
        // Whole pixels, but Cairo fills a bar's half-covered edge under such a clip otherwise than without.
        cairo_rectangle(pContext->GetGraphicsContext(), 2, 2, 20, 20);
        // Together with 2 to 22 this makes two separate areas, which no single rectangle can
        // describe. The cross at (10, 10) is inside the first, so the clip is not what keeps it
        // off the image.
        cairo_rectangle(pContext->GetGraphicsContext(), 30, 5, 15, 40);
        cairo_clip(pContext->GetGraphicsContext());
    }
    SColor color = GXColor::GetStandardColor(kColorRed);
    color.alpha = c.m_nAlpha;
    {
        // The block destroys the marks before the pixel is read, so anything they still held would
        // have been painted by then.
        GXStMarks marks(pContext, color, kfPoint);
        EXPECT_EQ(marks.IsGathering(), c.m_bGathering);
        // Added even when nothing is gathered, which has to be harmless.
        marks.AddCross(At(10, 10), kfPoint);
    }
    pContext->m_nPrinting = 0;
    if (!c.m_bGathering)
    {
        EXPECT_EQ(pTarget->GetPixel(10, 10), 0u) << "what is not gathered is not drawn";
    }
}

// The first case is the plain one that gathers. Each of the others changes a single condition from
// it, and that alone has to stop the gathering.
INSTANTIATE_TEST_SUITE_P(
    Cases, GXStMarksGatheringTest,
    testing::Values(SGatheringCase{"anImage", false, false, 0xFFFF, false, false, false, true},
                    SGatheringCase{"aRecording", true, false, 0xFFFF, false, false, false, false},
                    SGatheringCase{"printing", false, true, 0xFFFF, false, false, false, false},
                    SGatheringCase{"aColourSeenThrough", false, false, 0x8000, false, false, false, false},
                    SGatheringCase{"turned", false, false, 0xFFFF, true, false, false, false},
                    SGatheringCase{"aClipOnFractionsOfPixels", false, false, 0xFFFF, false, true, false,
                                   false},
                    SGatheringCase{"aClipOfTwoRectangles", false, false, 0xFFFF, false, false, true, false}),
    [](const testing::TestParamInfo<SGatheringCase>& info) { return info.param.m_pName; });
} // namespace
