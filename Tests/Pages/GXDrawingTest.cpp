/*
 * Checks the drawing routines by what they leave on a recording target: the list of primitives, in
 * device points and in drawing order, and for some cases the painted pixels. Coordinates go in as
 * page units at 72 points each, so a shape at (1, 1) is recorded at (72, 72), with y growing
 * downwards. The fixture makes a new target for each test, and ExpectPrimitive compares the parts
 * that the shapes have in common. The last tests draw nothing and check sizes taken from the main
 * window or from a font size.
 */
#include "Pages/GXDrawing.h"

#include "App/GMainWindow.h"
#include "Base/TestRecorders.h"
#include "Pages/Types/GXColor.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Support/DrawingTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Points = std::vector<SRealPoint>;

class GXDrawingTest : public DrawingTest
{
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // Made anew for each test, so the counts of primitives start from zero.
        m_pTarget = GXDrawingTarget::MakeRecording(200, 200);
    }
    GXDrawingContext* Context() { return m_pTarget->GetContext(); }
    // Refers to the recorder's own list, which grows with each drawing call and is emptied by
    // Clear; copy it to keep a result.
    const std::vector<SXRecordedPrimitive>& Drawn() { return m_pTarget->GetRecorder()->GetPrimitives(); }

    std::unique_ptr<GXDrawingTarget> m_pTarget;
};

// Leaves out fill colour, tick style and line width, so tests that care about those check them on
// their own.
void ExpectPrimitive(const SXRecordedPrimitive& p, EXRecordedKind eKind, EColor eLine, EFillStyle eFill,
                     const Points& vPoints)
{
    EXPECT_EQ(p.m_eKind, eKind);
    EXPECT_EQ(p.m_LineColor, GXColor::GetStandardColor(eLine));
    EXPECT_EQ(p.m_eFillStyle, eFill);
    EXPECT_EQ(p.m_vPoints, vPoints);
}

struct SMarkerCase
{
    int nStyle;
    EXRecordedKind eKind;
    EFillStyle eFill;
    Points vPoints; // centre (72, 72), half size 4, quarter 2, pixel 1
};

class GXDrawingMarkers : public GXDrawingTest, public ::testing::WithParamInterface<SMarkerCase>
{
};

TEST_P(GXDrawingMarkers, EveryStyleDrawsItsShapeWithThePen)
{
    const SMarkerCase& c = GetParam();
    const SColor blue = GXColor::GetStandardColor(kColorBlue);
    // The centre is 1 * 72 = 72 on both axes. The size of 8 points gives the half size 4, and the
    // pen of 2 points is recorded as width 2.
    GXDrawing::XDrawPointProtector(Context(), SRealPoint{1, 1}, EPointProtectorStyle(c.nStyle), blue,
                                   8 * kfPoint, 2 * kfPoint);
    ASSERT_EQ(Drawn().size(), 1u);
    const SXRecordedPrimitive& p = Drawn()[0];
    ExpectPrimitive(p, c.eKind, kColorBlue, c.eFill, c.vPoints);
    EXPECT_EQ(p.m_FillColor, blue);
    EXPECT_EQ(p.m_eTickStyle, kTickStyleSolid);
    EXPECT_EQ(p.m_fLineWidth, 2.0);
}

// Ovals and rectangles are recorded as two opposite corners, here 72 - 4 and 72 + 4. The marker
// polygons below repeat their first point to close the outline.
const Points kSquare{{68, 68}, {76, 76}};
// The base lies a quarter below the centre, 72 + 2 = 74, and the tip a half and a quarter above
// it, 72 - 4 - 2 = 66.
const Points kUp{{68, 74}, {72, 66}, {76, 74}, {68, 74}};
const Points kDiamond{{68, 72}, {72, 68}, {76, 72}, {72, 76}, {68, 72}};
// A bar that reaches one pixel further right and down: x from 72 - 2 to 72 + 2 + 1, y from 72 - 4
// to 72 + 4 + 1. The horizontal bar swaps the axes.
const Points kVertical{{70, 68}, {75, 77}};
const Points kHorizontal{{68, 70}, {77, 75}};
// Not an exact mirror of kUp: mirrored about 72 its values would be 70 and 78, but the shape sits
// one pixel higher, at 69 and 77.
const Points kDown{{68, 69}, {72, 77}, {76, 69}, {68, 69}};
// The arms reach half size plus one pixel, 72 - 5 to 72 + 5, and are two pixels thick, from 71 to
// 73.
const Points kCross{{67, 71}, {71, 71}, {71, 67}, {73, 67}, {73, 71}, {77, 71}, {77, 73},
                    {73, 73}, {73, 77}, {71, 77}, {71, 73}, {67, 73}, {67, 71}};

// Styles 1 to 7 are filled and 8 to 14 repeat the same shapes in outline. The cross breaks the
// pattern: its outline, 15, comes before its filled form, 16.
INSTANTIATE_TEST_SUITE_P(
    Styles, GXDrawingMarkers,
    ::testing::Values(SMarkerCase{1, EXRecordedKind::kOval, kFillStyleFilled, kSquare},
                      SMarkerCase{2, EXRecordedKind::kRectangle, kFillStyleFilled, kSquare},
                      SMarkerCase{3, EXRecordedKind::kPolygon, kFillStyleFilled, kUp},
                      SMarkerCase{4, EXRecordedKind::kPolygon, kFillStyleFilled, kDiamond},
                      SMarkerCase{5, EXRecordedKind::kRectangle, kFillStyleFilled, kVertical},
                      SMarkerCase{6, EXRecordedKind::kRectangle, kFillStyleFilled, kHorizontal},
                      SMarkerCase{7, EXRecordedKind::kPolygon, kFillStyleFilled, kDown},
                      SMarkerCase{8, EXRecordedKind::kOval, kFillStyleOutline, kSquare},
                      SMarkerCase{9, EXRecordedKind::kRectangle, kFillStyleOutline, kSquare},
                      SMarkerCase{10, EXRecordedKind::kPolygon, kFillStyleOutline, kUp},
                      SMarkerCase{11, EXRecordedKind::kPolygon, kFillStyleOutline, kDiamond},
                      SMarkerCase{12, EXRecordedKind::kRectangle, kFillStyleOutline, kVertical},
                      SMarkerCase{13, EXRecordedKind::kRectangle, kFillStyleOutline, kHorizontal},
                      SMarkerCase{14, EXRecordedKind::kPolygon, kFillStyleOutline, kDown},
                      SMarkerCase{15, EXRecordedKind::kPolygon, kFillStyleOutline, kCross},
                      SMarkerCase{16, EXRecordedKind::kPolygon, kFillStyleFilled, kCross}));

TEST_F(GXDrawingTest, StylesOutsideTheTableDrawNothing)
{
    // 0 and 17 are the direct neighbours of the valid range 1 to 16.
    for (int nStyle : {0, 17, -1, 100})
        GXDrawing::XDrawPointProtector(Context(), SRealPoint{1, 1}, EPointProtectorStyle(nStyle),
                                       GXColor::GetStandardColor(kColorRed), 0.1, 0);
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(m_pTarget->GetPixel(72, 72), 0u);
}

TEST_F(GXDrawingTest, OutlinedSquareLeavesItsInsideAndFilledSquarePaintsIt)
{
    const SColor red = GXColor::GetStandardColor(kColorRed); // 0xFF0033
    // 0.95 to 1.05 page units: x 68.4 and width 7.2 round to 68 and 7.
    GXDrawing::XDrawPointProtector(Context(), SRealPoint{1, 1}, kPointProtectorOpenSquare, red, 0.1, 0);
    ASSERT_EQ(Drawn().size(), 1u);
    EXPECT_EQ(Drawn()[0].m_vPoints, (Points{{68, 68}, {75, 75}}));
    EXPECT_EQ(m_pTarget->GetPixel(68, 71), 0xFFFF0033u);
    // The right edge 75 is exclusive, so 74 is the last painted column.
    EXPECT_EQ(m_pTarget->GetPixel(74, 71), 0xFFFF0033u);
    EXPECT_EQ(m_pTarget->GetPixel(71, 71), 0u);
    // Drawn over the outline on the same target, so the inside pixel that was still 0 above must
    // now change.
    GXDrawing::XDrawPointProtector(Context(), SRealPoint{1, 1}, kPointProtectorSquare, red, 0.1, 0);
    EXPECT_EQ(m_pTarget->GetPixel(71, 71), 0xFFFF0033u);
    EXPECT_EQ(m_pTarget->GetPixel(75, 71), 0u) << "the frame lies inside the rectangle's edges";
}

TEST_F(GXDrawingTest, PressedSpinMovesItsArrowOnePixelAndReversesTheEdges)
{
    // 24 by 18 points at (72, 72).
    const GRealRect rect(1, 1, 1 + 24 * kfPoint, 1 + 18 * kfPoint);
    GXDrawing::XDrawSpin(Context(), rect, false, false);
    // Taken as a copy, because Clear empties the recorder's list and the next call fills it again.
    const std::vector<SXRecordedPrimitive> released = Drawn();
    m_pTarget->GetRecorder()->Clear();
    GXDrawing::XDrawSpin(Context(), rect, false, true);
    const std::vector<SXRecordedPrimitive>& pressed = Drawn();
    // One filled face, four bevel edges and then the arrow, so index 1 is the outer top left edge
    // and index 5 the arrow.
    ASSERT_EQ(released.size(), 6u);
    ASSERT_EQ(pressed.size(), 6u);

    ExpectPrimitive(released[0], EXRecordedKind::kRectangle, kColorLightGray, kFillStyleFilled,
                    {{72, 72}, {96, 90}});
    EXPECT_EQ(released[0].m_FillColor, GXColor::GetStandardColor(kColorLightGray));
    // The arrow is centred in the rectangle at (84, 81), with the tip 3 below, the base 3 above
    // and 4 to either side. Pressing adds 1 to both coordinates of each corner.
    ExpectPrimitive(released[5], EXRecordedKind::kPolygon, kColorBlack, kFillStyleFilled,
                    {{84, 84}, {80, 78}, {88, 78}});
    ExpectPrimitive(pressed[5], EXRecordedKind::kPolygon, kColorBlack, kFillStyleFilled,
                    {{85, 85}, {81, 79}, {89, 79}});
    EXPECT_EQ(released[1].m_LineColor, GXColor::GetStandardColor(kColorLightGray));
    EXPECT_EQ(pressed[1].m_LineColor, GXColor::GetStandardColor(kColorDarkGray));

    m_pTarget->GetRecorder()->Clear();
    // The third argument turns the arrow upwards: the tip moves to y 78 and the base to 84.
    GXDrawing::XDrawSpin(Context(), rect, true, false);
    ExpectPrimitive(Drawn()[5], EXRecordedKind::kPolygon, kColorBlack, kFillStyleFilled,
                    {{84, 78}, {80, 84}, {88, 84}});
}

struct SBevelCase
{
    bool bPressed;
    // Listed in drawing order, which the test relies on when it matches them to primitives 0 to 3.
    // The pressed colours are the released ones read backwards, so the light seems to come from
    // the opposite side.
    EColor eOuterTopLeft, eInnerTopLeft, eOuterBottomRight, eInnerBottomRight;
};

class GXDrawingBevel : public GXDrawingTest, public ::testing::WithParamInterface<SBevelCase>
{
};

TEST_P(GXDrawingBevel, WithoutFillOnlyTheFourEdgesAreDrawn)
{
    const SBevelCase& c = GetParam();
    // (72, 72) to (92, 82) in points.
    GXDrawing::XDraw3DRectangle(Context(), GRealRect(1, 1, 1 + 20 * kfPoint, 1 + 10 * kfPoint), false,
                                GXColor::GetStandardColor(kColorRed), c.bPressed);
    ASSERT_EQ(Drawn().size(), 4u);
    // The top edge stops at 91 and leaves the corner at 92 to the right edge, as the bottom edge
    // starts at 73 and leaves 72 to the left one. The inner pair repeats this one point further
    // in.
    ExpectPrimitive(Drawn()[0], EXRecordedKind::kPolyline, c.eOuterTopLeft, kFillStyleOutline,
                    {{72, 82}, {72, 72}, {91, 72}});
    ExpectPrimitive(Drawn()[1], EXRecordedKind::kPolyline, c.eInnerTopLeft, kFillStyleOutline,
                    {{73, 81}, {73, 73}, {90, 73}});
    ExpectPrimitive(Drawn()[2], EXRecordedKind::kPolyline, c.eOuterBottomRight, kFillStyleOutline,
                    {{73, 82}, {92, 82}, {92, 72}});
    ExpectPrimitive(Drawn()[3], EXRecordedKind::kPolyline, c.eInnerBottomRight, kFillStyleOutline,
                    {{74, 81}, {91, 81}, {91, 73}});
    for (const SXRecordedPrimitive& p : Drawn())
        EXPECT_EQ(p.m_fLineWidth, 1.0) << "width 0 is one device pixel";
}

INSTANTIATE_TEST_SUITE_P(
    States, GXDrawingBevel,
    ::testing::Values(SBevelCase{false, kColorLightGray, kColorWhite, kColorBlack, kColorDarkGray},
                      SBevelCase{true, kColorDarkGray, kColorBlack, kColorWhite, kColorLightGray}));

TEST_F(GXDrawingTest, FilledBevelFillsFirst)
{
    const SColor peach = GXColor::GetStandardColor(kColorPeach);
    GXDrawing::XDraw3DRectangle(Context(), GRealRect(1, 1, 1 + 20 * kfPoint, 1 + 10 * kfPoint), true, peach,
                                false);
    // The fill comes before the four edges; drawn later it would cover them.
    ASSERT_EQ(Drawn().size(), 5u);
    EXPECT_EQ(Drawn()[0].m_eKind, EXRecordedKind::kRectangle);
    EXPECT_EQ(Drawn()[0].m_FillColor, peach);
    EXPECT_EQ(Drawn()[0].m_LineColor, peach);
    // A point well inside the inner edges, where the fill must show.
    EXPECT_EQ(m_pTarget->GetPixel(80, 77), 0xFFFFD396u);
}

TEST_F(GXDrawingTest, ResizeHandleIsFramedInGraphiteWithAHighlightOnePointInside)
{
    GXDrawing::XDrawResizeHandle(Context(), GRealRect(1, 1, 1 + 8 * kfPoint, 1 + 8 * kfPoint), true);
    ASSERT_EQ(Drawn().size(), 2u);
    ExpectPrimitive(Drawn()[0], EXRecordedKind::kRectangle, kColorGraphite, kFillStyleFilled,
                    {{72, 72}, {80, 80}});
    EXPECT_EQ(Drawn()[0].m_FillColor, GXColor::gDarkSelectColor);
    EXPECT_EQ(Drawn()[1].m_eKind, EXRecordedKind::kPolyline);
    EXPECT_EQ(Drawn()[1].m_LineColor, GXColor::gLightSelectColor);
    // The highlight runs along the left and top sides only, from the lower left corner up and then
    // right.
    EXPECT_EQ(Drawn()[1].m_vPoints, (Points{{73, 79}, {73, 73}, {79, 73}}));
    // The bottom edge 80 is exclusive, so the frame's last row is 79.
    EXPECT_EQ(m_pTarget->GetPixel(76, 79), 0xFF636363u); // the graphite frame
    EXPECT_EQ(m_pTarget->GetPixel(76, 76), 0xFFF0F0F0u); // the dark selection fill
}
} // namespace

namespace
{
TEST_F(GXDrawingTest, AvailablePageSizeIsReadOnceFromThePageHolder)
{
    // The size is cached in a static member that outlives a single test. Zeroing it makes the next
    // call read the window again instead of returning an earlier test's value.
    GXDrawing::sAvailableSizeForPage = SRealPoint{};
    MainWindow()->m_PageHolderBounds = GRealRect(0, 0, 736, 520);
    StSystemLogRecorder log;
    const SRealPoint first = GXDrawing::OSGetAvailableLogicalPageSize();
    // Each side of the page holder loses 16 points: 736 - 16 = 720 and 520 - 16 = 504, which
    // divided by 72 give 10 and 7.
    EXPECT_DOUBLE_EQ(first.x, 10.0); // 720 points
    EXPECT_DOUBLE_EQ(first.y, 7.0);  // 504 points
    EXPECT_TRUE(log.Contains("GXDrawing Initing: OSGetAvailableLogicalPageSize = {720, 504}"));
    MainWindow()->m_PageHolderBounds = GRealRect(0, 0, 100, 100);
    EXPECT_EQ(GXDrawing::OSGetAvailableLogicalPageSize(), first)
        << "later changes of the window do not count";
    // A single log entry shows that the second call was answered from the cache.
    EXPECT_EQ(log.Count("OSGetAvailableLogicalPageSize"), 1u);
}

TEST_F(GXDrawingTest, ScreenRectangleWithoutADisplayIsTheHeadlessWindowsVisibleFrame)
{
    // A panel of 25 points along the top and a dock of 75 along the bottom.
    MainWindow()->m_MonitorFrame = GDeviceRect(0, 0, 1440, 900);
    MainWindow()->m_VisibleScreenFrame = GDeviceRect(0, 25, 1440, 825);
    // The vertical axis is turned over within the 900 point screen: 900 - 825 = 75 becomes the top
    // and 900 - 25 = 875 the bottom. The result stays in points and is not divided by 72.
    EXPECT_EQ(GXDrawing::OSGetScreenRect(), GRealRect(0, 75, 1440, 875)) << "from the bottom of the screen";
    MainWindow()->m_MonitorFrame = GDeviceRect();
    EXPECT_EQ(GXDrawing::OSGetScreenRect(), GRealRect()) << "a window without a screen";
}

TEST(GXDrawing, TableCellsAreOneAndAHalfLinesHighAndTextSitsInsideThem)
{
    // 12 points times 1.5 are 18 points, and 18 / 72 = 0.25 page units.
    EXPECT_DOUBLE_EQ(GXDrawing::OSGetCellHeightForFontSize(12, nullptr), 0.25);
    const GRealRect text = GXDrawing::OSGetAdjustedCellRectForText(GRealRect(2.0, 1.0, 3.0, 1.25));
    // The text starts 0.01 further in and is 0.05 narrower than the cell, so it ends at 2.96,
    // which leaves 0.04 free on the right. Top and bottom stay as they are.
    EXPECT_DOUBLE_EQ(text.left, 2.01);
    EXPECT_DOUBLE_EQ(text.Width(), 0.95);
    EXPECT_EQ(text.top, 1.0);
    EXPECT_EQ(text.bottom, 1.25);
    // This is a plain TEST without the drawing fixture, so no main window exists and the answer is
    // an empty rectangle.
    EXPECT_EQ(GXDrawing::OSGetScreenRect(), GRealRect()) << "no main window";
}
} // namespace
