/*
 * Draws 2D graphs of small made-up data sets onto recording or image targets and checks what comes
 * out: which lines, crosses, markers, bars, brackets and function curves appear, and which pixels.
 * The common path is to show a trace, set flags on its column and the graph, draw, then count the
 * recorded primitives by colour and kind. Three larger tests instead repeat the drawing by hand
 * from the cached page points, using the same clip, pens and bar widths, and demand equal pixels.
 * The cache tests follow the state of each trace's cache and counters of rows read and points
 * converted, so a needless rebuild fails even when the picture is right.
 */
#include "Formula/GFunctionModel.h"
#include "GraphHelpers/GUIHelperData.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Graphs/GraphTestSupport.h"
#include "Pages/GXDrawing.h"
#include "Pages/GXStClip.h"
#include "Pages/GXStPen.h"
#include "Platform/Graphics/GXDrawingTarget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

namespace
{
// Serves three purposes: a y value that breaks a line, a range that is no number, and in the
// function cases a stretch end that lies at the plot's edge.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class GUIGraph2DPlotTest : public GraphFixture
{
};

// ---- Traces

struct STraceCase
{
    // Becomes the last part of the test's name, so it must be unique within its suite and made of
    // characters GoogleTest accepts there.
    const char* m_pName;
    int m_nPoints;
    bool m_bConnect;
    bool m_bMarkers;
    EPointProtectorStyle m_eStyle;
    int32_t m_nInterval;
    // When set, the interval above is not what decides the marks: 100 points at interval 1 are
    // expected to give 8 markers, not 100.
    bool m_bAutoInterval;
    // Expected: stroked lines of the trace colour with more than two points, crosses, markers.
    std::size_t m_nPolylines;
    // Points drawn as a cross because no line reaches them: a lone point even when lines are
    // connected, or each point when they are not.
    std::size_t m_nCrosses;
    std::size_t m_nMarkers;
};

// Adding WithParamInterface beside GraphFixture gives the test GetParam() and keeps the fixture's
// graph, columns and drawing helpers.
class GUIGraph2DTraceTest : public GraphFixture, public testing::WithParamInterface<STraceCase>
{
};

// All points lie at y = 5, so the number of points and the flags alone decide what is drawn.
TEST_P(GUIGraph2DTraceTest, DrawsLinesCrossesAndMarkersAsSet)
{
    const STraceCase& c = GetParam();
    std::vector<double> vX;
    std::vector<double> vY;
    for (int i = 0; i < c.m_nPoints; ++i)
    {
        // Spreads the points evenly from x = 1 to x = 9, so 5 points give 1, 3, 5, 7, 9. The max
        // keeps a single point from dividing by zero and puts it at x = 1.
        vX.push_back(1 + 8.0 * i / std::max(1, c.m_nPoints - 1));
        vY.push_back(5);
    }
    GColumn* pY = ShowTrace(vX, vY);
    // The counts below select lines by this colour, so the trace needs one that can be told from
    // the rest of the drawing.
    pY->m_Color = GXColor::GetStandardColor(kColorBlue);
    pY->m_ePPStyle = c.m_eStyle;
    pY->m_nDisplayPPInterval = c.m_nInterval;
    pY->m_bDisplayPPIntervalAuto = c.m_bAutoInterval;
    m_pGraph->m_bConnectLines = c.m_bConnect;
    m_pGraph->m_bShowPointProtectors = c.m_bMarkers;
    const std::vector<SXRecordedPrimitive> vDrawn = DrawPlot();
    std::size_t nLong = 0;
    // A cross consists of strokes with two points each, so asking for more than two counts only
    // joined traces. A connected trace of two points would not be counted either, so cases that
    // expect a polyline need at least three.
    for (const SXRecordedPrimitive& p : Lines(vDrawn, pY->m_Color))
        nLong += p.m_vPoints.size() > 2 ? 1 : 0;
    EXPECT_EQ(nLong, c.m_nPolylines);
    EXPECT_EQ(Crosses(vDrawn, pY->m_Color), c.m_nCrosses);
    // Style 1 is a circle.
    EXPECT_EQ(Count(vDrawn, EXRecordedKind::kOval), c.m_nMarkers);
}

// The marker counts follow from the point counts: interval 1 on 4 points gives 4 markers, interval
// 3 on 9 points gives 9 / 3 = 3. A connected trace keeps its one polyline whether or not markers
// are drawn on it.
INSTANTIATE_TEST_SUITE_P(
    Cases, GUIGraph2DTraceTest,
    testing::Values(
        STraceCase{"connectedLine", 5, true, false, kPointProtectorNone, 1, false, 1, 0, 0},
        STraceCase{"onePointConnectedIsACross", 1, true, false, kPointProtectorNone, 1, false, 0, 1, 0},
        STraceCase{"unconnectedPointsAreCrosses", 4, false, false, kPointProtectorNone, 1, false, 0, 4, 0},
        STraceCase{"everyPointMarkedAtInterval1", 4, false, true, EPointProtectorStyle(1), 1, false, 0, 0, 4},
        STraceCase{"interval3MarksEveryThird", 9, true, true, EPointProtectorStyle(1), 3, false, 1, 0, 3},
        STraceCase{"automaticMarksOnePerZone", 100, true, true, EPointProtectorStyle(1), 1, true, 1, 0, 8},
        STraceCase{"markersOffDrawNone", 4, true, false, EPointProtectorStyle(1), 1, false, 1, 0, 0}),
    [](const testing::TestParamInfo<STraceCase>& info) { return info.param.m_pName; });

TEST_F(GUIGraph2DPlotTest, MarkerColumnCellsChooseTheMarkedPoints)
{
    GColumn* pY = ShowTrace({1, 2, 3, 4}, {1, 2, 3, 4});
    GColumn* pLabels = m_pSet->AddNewColumn(L"Notes");
    pLabels->m_eDataType = kColumnDataTypeText;
    for (const wchar_t* pText : {L"a", L"", L"c", L"d"})
        pLabels->AddTextCell(pText);
    // Rows count from 0, so this strikes the cell holding "d". Its text stays non-empty, which
    // makes the state of the cell the only reason for a missing marker.
    pLabels->SetCellState(3, kCellStateStruck);
    pY->m_ePPStyle = EPointProtectorStyle(1);
    pY->m_bDisplayPPFromColumn = true;
    // The graph finds the label column through its ID. The cells are matched to the points by row,
    // so both columns have four rows.
    pY->m_nDisplayPPColumnID = pLabels->GetID();
    m_pGraph->m_bShowPointProtectors = true;
    // Rows 0 and 2: the empty cell and the struck one give no marker.
    EXPECT_EQ(Count(DrawPlot(), EXRecordedKind::kOval), 2u);
}

TEST_F(GUIGraph2DPlotTest, AValueWithNoPlaceOnALogAxisIsLeftOutOfTheLine)
{
    // On a logarithmic axis a value of 0 has no place: the trace's points leave it out and the line joins
    // its neighbours.
    GColumn* pY = ShowTrace({1, 2, 3, 4, 5}, {1, 2, 0, 4, 5});
    // The lower y bound is raised to 0.1 before the axis turns logarithmic, because 0 has no
    // logarithm.
    SetRanges(0, 10, 0.1, 10);
    m_pGraph->SetYLog(true);
    const std::vector<SXRecordedPrimitive> vLines = Lines(DrawPlot(), pY->m_Color);
    // Exactly one line: the point at x = 3 is dropped from the trace and does not split it. This
    // has to be an ASSERT since the next check indexes the first line.
    ASSERT_EQ(vLines.size(), 1u);
    EXPECT_EQ(vLines[0].m_vPoints.size(), 4u);
    EXPECT_TRUE(m_pTarget->IsValid());
}

TEST_F(GUIGraph2DPlotTest, BarsSitSideBySideOrStackUpwards)
{
    GColumn* pA = ShowTrace({2, 4}, {3, 3});
    GColumn* pB = ShowTrace({2, 4}, {5, 5});
    m_pGraph->m_bBarGraph = true;
    m_pGraph->m_bConnectLines = false;
    // Draws the plot anew on each call, so the result reflects the colours and the stacking flag
    // as they stand at that moment. The fill colour is what separates the bars of one trace from
    // those of the other.
    auto rects = [&](const SColor& color)
    {
        std::vector<SXRecordedPrimitive> v;
        for (const SXRecordedPrimitive& p : DrawPlot())
        {
            if (p.m_eKind == EXRecordedKind::kPolygon && p.m_FillColor == color)
                v.push_back(p);
        }
        return v;
    };
    pB->m_Color = GXColor::GetStandardColor(kColorBlue);
    pA->m_Color = GXColor::GetStandardColor(kColorRed);
    // Each bar is filled twice, over and under its marker; corners from the top left, clockwise.
    const std::vector<SXRecordedPrimitive> vA = rects(pA->m_Color);
    const std::vector<SXRecordedPrimitive> vB = rects(pB->m_Color);
    // Two bars per trace, each filled twice, make 4 polygons. Index 0 is therefore the first fill
    // of the bar at x = 2.
    ASSERT_EQ(vA.size(), 4u);
    ASSERT_EQ(vB.size(), 4u);
    // Corner 0 is the top left and corner 1 the top right: the second trace's bar begins where the
    // first trace's bar ends, to within a pixel.
    EXPECT_NEAR(vB[0].m_vPoints[0].x, vA[0].m_vPoints[1].x, 1.0);
    // Corner 2 is the bottom right. Side by side, both bars stand on the same baseline although
    // their values are 3 and 5.
    EXPECT_NEAR(vA[0].m_vPoints[2].y, vB[0].m_vPoints[2].y, 1.0);
    m_pGraph->m_bStackColumns = true;
    // Has to be fetched again after the flag changes, as the earlier lists hold the side-by-side
    // layout.
    const std::vector<SXRecordedPrimitive> vStackA = rects(pA->m_Color);
    const std::vector<SXRecordedPrimitive> vStackB = rects(pB->m_Color);
    // The second trace's bar starts where the first ends.
    EXPECT_NEAR(vStackB[0].m_vPoints[2].y, vStackA[0].m_vPoints[0].y, 1.0);
    // Stacked bars share their left edge, where side by side the second was shifted by one bar
    // width.
    EXPECT_NEAR(vStackB[0].m_vPoints[0].x, vStackA[0].m_vPoints[0].x, 1.0);
}

TEST_F(GUIGraph2DPlotTest, DenseBarsPaintWhatEveryBarFilledInTurnPaints)
{
    // Thousands of bars on each pixel column of a narrow graph, most of them as low as their neighbours,
    // against the same bars each filled twice by hand.
    m_pGraph->SetXBounds(GRealRect(0, 0, 2.5, 2));
    std::vector<double> vX;
    std::vector<double> vY;
    for (int i = 0; i < 60000; ++i)
    {
        vX.push_back(10.0 * i / 60000);
        // Every 4999th bar is tall, with heights 6, 7 and 8 in turn: i = 0, 4999, 9998 and so on
        // up to 59988, 13 in all. The others reach at most 0.006, so nearly all bars in a pixel
        // column look alike and a tall one that got lost among them would show.
        vY.push_back(i % 4999 == 0 ? 6 + i % 3 : 0.001 * (i % 7));
    }
    GColumn* pY = ShowTrace(vX, vY);
    m_pGraph->m_bBarGraph = true;
    m_pGraph->m_bConnectLines = false;
    m_pGraph->m_bShowPointProtectors = false;
    // The graph's bounds of 2.5 by 2 correspond to 180 by 144 pixels at 72 pixels per unit, so the
    // image just holds the graph.
    auto pGraphDrawn = GXDrawingTarget::MakeImage(180, 144);
    // The graph is laid out and drawn first, because the drawing by hand takes its page points,
    // data area, bar widths and baseline from it.
    m_pGraph->ResizeElementAreas(pGraphDrawn->GetContext());
    m_pGraph->XDrawPlotData(pGraphDrawn->GetContext());
    // The cache must still hold all 60000 points. Anything the graph saves on dense bars has to
    // happen while drawing, not by dropping points here.
    ASSERT_EQ(m_pGraph->m_TraceCacheMgr.m_vCaches.front()->m_vPagePoints.size(), vX.size());

    auto pByHand = GXDrawingTarget::MakeImage(180, 144);
    GXDrawingContext* pContext = pByHand->GetContext();
    const GRealRect D = m_pGraph->GetAreaRect(kGXE_Graph2DDataArea);
    double fTotal = 0;
    double fSingle = 0;
    // The bar widths come from the graph's own calculation, with the size of one pixel passed in.
    // Working them out separately here could shift edges by a fraction of a pixel and break the
    // exact comparison.
    m_pGraph->ComputeTotalAndSingleBarWidths(&fTotal, &fSingle,
                                             pContext->OSConvertSystemDistanceToLogicalDistance(1));
    const double fBaseline = m_pGraph->m_LeftAxis.XConvertDataToLogical(0.0);
    {
        // The enclosing block ends the lifetime of the clip and the pen before any pixel is read.
        GXStClip clip(pContext, D, false);
        GXStPen pen(pContext, pY->m_Color, GUIGraph2D::GetGraphLineWidth(), kTickStyleSolid, pY->m_Color,
                    kFillStyleFilled);
        for (const SRealPoint& P : m_pGraph->m_TraceCacheMgr.m_vCaches.front()->m_vPagePoints)
        {
            // A bar starts half the total width to the left of its point and is one single width
            // wide. It runs from the value down to the page position of 0, and with one trace no
            // further offset is needed.
            const GRealRect R(P.x - fTotal / 2, P.y, P.x - fTotal / 2 + fSingle, fBaseline);
            if (!R.IsIntersects(&D))
                continue;
            // Both fills are needed to match the graph: wherever a fill blends with what lies
            // beneath, as at a partly covered edge, one fill and two can leave different pixels.
            pen.OSRectangleSpecial(R, pY->m_Color);
            pen.OSRectangleSpecial(R, pY->m_Color);
        }
    }
    std::size_t nDrawn = 0;
    for (int y = 0; y < 144; ++y)
    {
        for (int x = 0; x < 180; ++x)
        {
            ASSERT_EQ(pGraphDrawn->GetPixel(x, y), pByHand->GetPixel(x, y)) << x << ", " << y;
            nDrawn += pByHand->GetPixel(x, y) != 0 ? 1 : 0;
        }
    }
    // Two blank images would also be equal, so this makes sure that bars were really painted.
    EXPECT_GT(nDrawn, 100u);
    // Without them each bar would be filled twice.
    EXPECT_LT(Count(DrawPlot(), EXRecordedKind::kPolygon), vX.size());
}

// A trace of lines alone, whole or broken by points that are no finite numbers, against its points
// converted one by one and stroked through a pen point by point: the same page points, records and pixels.
struct SLineCase
{
    const char* m_pName;
    int m_nPoints;
    double m_fAmplitude;                // around 5; beyond 5 the trace leaves the ranges
    bool m_bLog;                        // both axes; values not above 0 have no place
    // Used directly as indices into the cached points and their expected copies, so each must be
    // below the number of points left after the axes drop some. They must not repeat, since the
    // final check compares their count with the number of points.
    std::vector<std::size_t> m_vBreaks; // page points made non-finite
};

class GUIGraph2DLineTest : public GraphFixture, public testing::WithParamInterface<SLineCase>
{
};

// Works in three steps: check the cached page points against a conversion done here, inject breaks
// into both lists, then draw one list through the graph and the other by hand. The records are
// compared before the pixels, so a mismatch points at the primitive that differs.
TEST_P(GUIGraph2DLineTest, ALineDrawsWhatItsPointsStrokedOneByOneDraw)
{
    const SLineCase& c = GetParam();
    std::vector<double> vX;
    std::vector<double> vY;
    for (int i = 0; i < c.m_nPoints; ++i)
    {
        vX.push_back(0.5 + 9.0 * i / std::max(1, c.m_nPoints - 1));
        // One wave takes about 628 points. Amplitude 4 keeps y between 1 and 9, 40 swings from -35
        // to 45, and 6 dips to -1, which gives the logarithmic case values that have no place.
        vY.push_back(5 + c.m_fAmplitude * std::sin(i * 0.01));
    }
    GColumn* pY = ShowTrace(vX, vY);
    if (c.m_bLog)
    {
        // Both lower bounds are made positive before the axes become logarithmic.
        SetRanges(0.5, 10, 0.1, 20);
        m_pGraph->SetXLog(true);
        m_pGraph->SetYLog(true);
    }
    // Laid out as it settles; the drawing below takes the cache as it is.
    DrawPlot();
    DrawPlot();
    // Built from the data world's points and not copied from the cache, so the comparison below
    // also tests the cache's own conversion.
    std::vector<SRealPoint> vPage;
    for (const SRealPoint& data :
         Brain()->m_pDataWorld->GetValidPoints(m_pX->GetID(), pY->GetID(), nullptr, m_pGraph->GetID()))
        vPage.push_back(m_pGraph->XConvertDataToLogicalPoint(data, false));
    GXTraceCache& cache = *m_pGraph->m_TraceCacheMgr.m_vCaches.front();
    ASSERT_EQ(cache.m_vPagePoints, vPage);
    // Even indices become NaN and odd ones infinity, so 1679 gets infinity and 1680 NaN. Only y is
    // changed, and the same value goes into the cache and the expected list.
    for (std::size_t i : c.m_vBreaks)
        cache.m_vPagePoints[i].y = vPage[i].y = i % 2 == 0 ? kNaN : std::numeric_limits<double>::infinity();

    // The count must not move during the drawing. If the graph converted the points again, the
    // breaks written into the cache would be overwritten and the test would compare an unbroken
    // line.
    const uint64_t nConverted = m_pGraph->m_TraceCacheMgr.m_nPointsConverted;
    auto pGraphDrawn = GXDrawingTarget::MakeRecording(432, 288);
    m_pGraph->XDrawPlotData(pGraphDrawn->GetContext());
    ASSERT_EQ(m_pGraph->m_TraceCacheMgr.m_nPointsConverted, nConverted);

    auto pByHand = GXDrawingTarget::MakeRecording(432, 288);
    GXDrawingContext* pContext = pByHand->GetContext();
    {
        // The length of one pixel in the graph's units, which is how far each arm of a cross
        // reaches from its point.
        const double p = pContext->OSConvertSystemDistanceToLogicalDistance(1);
        GXStClip clip(pContext, m_pGraph->GetAreaRect(kGXE_Graph2DDataArea), false);
        GXStPen pen(pContext, pY->m_Color, GUIGraph2D::GetGraphLineWidth(), kTickStyleSolid, pY->m_Color,
                    kFillStyleFilled);
        // Gives false for an index past the end, so the last point can ask about its successor
        // without a bounds check of its own.
        const auto finite = [&](std::size_t i)
        { return i < vPage.size() && std::isfinite(vPage[i].x) && std::isfinite(vPage[i].y); };
        // A finite point continues the line if its predecessor is finite, otherwise it starts a
        // new run, and it becomes a cross if its successor is not finite either. With breaks at
        // 1679, 1681 and 1683, points 1680 and 1682 are crosses and a new line starts at 1684.
        for (std::size_t i = 0; i < vPage.size(); ++i)
        {
            const SRealPoint& P = vPage[i];
            if (!finite(i))
                continue;
            if (i > 0 && finite(i - 1))
            {
                pen.OSLineTo(P);
                continue;
            }
            pen.OSMoveTo(P);
            if (finite(i + 1))
                continue;
            pen.OSMoveTo(SRealPoint{P.x - p, P.y});
            pen.OSLineTo(SRealPoint{P.x + p, P.y});
            pen.OSMoveTo(SRealPoint{P.x, P.y - p});
            pen.OSLineTo(SRealPoint{P.x, P.y + p});
            pen.OSMoveTo(P);
        }
    }
    const std::vector<SXRecordedPrimitive>& vDrawn = pGraphDrawn->GetRecorder()->GetPrimitives();
    const std::vector<SXRecordedPrimitive>& vExpected = pByHand->GetRecorder()->GetPrimitives();
    // Must stop the test on a mismatch, because the loop below indexes both lists with the size of
    // one.
    ASSERT_EQ(vDrawn.size(), vExpected.size());
    for (std::size_t i = 0; i < vDrawn.size(); ++i)
    {
        EXPECT_EQ(vDrawn[i].m_eKind, vExpected[i].m_eKind) << i;
        // The coordinates are compared exactly, without a tolerance, so the graph has to arrive at
        // the same values as the pen calls above.
        EXPECT_EQ(vDrawn[i].m_vPoints, vExpected[i].m_vPoints) << i;
    }
    std::size_t nPainted = 0;
    for (int y = 0; y < 288; ++y)
    {
        for (int x = 0; x < 432; ++x)
        {
            ASSERT_EQ(pGraphDrawn->GetPixel(x, y), pByHand->GetPixel(x, y)) << x << ", " << y;
            nPainted += pByHand->GetPixel(x, y) != 0 ? 1 : 0;
        }
    }
    // Something must be painted unless every point was broken. In the last case 3 breaks on 3
    // points leave nothing to draw, and a blank image is the right result.
    EXPECT_EQ(nPainted > 0, c.m_vBreaks.size() < vPage.size());
    EXPECT_TRUE(pGraphDrawn->IsValid());
}

// In "breaksAtBatchEnds" the two breaks split 3400 points into runs of 1680, 1678 and 40. In
// "lonePointsAreCrosses" the points 0, 2, 4 and 6 each stand alone and give four crosses.
INSTANTIATE_TEST_SUITE_P(
    Cases, GUIGraph2DLineTest,
    testing::Values(SLineCase{"manyBatches", 5000, 4, false, {}},
                    SLineCase{"beyondTheRanges", 5000, 40, false, {}},
                    SLineCase{"logAxesLeaveOutValuesNotAbove0", 3000, 6, true, {}},
                    SLineCase{"breaks", 4000, 4, false, {0, 1, 1679, 1681, 1683, 3000, 3001, 3002, 3999}},
                    SLineCase{"breaksAtBatchEnds", 3400, 4, false, {1680, 3359}},
                    SLineCase{"lonePointsAreCrosses", 7, 4, false, {1, 3, 5}},
                    SLineCase{"nothingFinite", 3, 4, false, {0, 1, 2}}),
    [](const testing::TestParamInfo<SLineCase>& info) { return info.param.m_pName; });

// A trace of each style on an image against its marks drawn one after another with pens, as the plot
// drawing describes them point by point: the same pixels, to the bit.
struct SStyleCase
{
    const char* m_pName;
    int m_nPoints;
    bool m_bConnect;
    bool m_bBars;
    // Also decides whether the graph shows markers at all; the test derives that flag from the
    // style.
    EPointProtectorStyle m_eStyle; // a marker at every point; none: no markers
};

class GUIGraph2DStyleTest : public GraphFixture, public testing::WithParamInterface<SStyleCase>
{
};

// The hand-drawn half spells out the painting order for one point: line, bar, marker, bar again,
// cross. Later marks cover earlier ones, so a faster way of drawing many points must still end
// with the same topmost colour in every pixel.
TEST_P(GUIGraph2DStyleTest, EveryStylePaintsWhatItsMarksDrawnInTurnPaint)
{
    const SStyleCase& c = GetParam();
    std::vector<double> vX;
    std::vector<double> vY;
    for (int i = 0; i < c.m_nPoints; ++i)
    {
        vX.push_back(0.5 + 9.0 * i / std::max(1, c.m_nPoints - 1));
        // The sine runs through 37 radians, nearly six waves, whatever the number of points, so
        // sparse and dense cases have the same shape. The values stay between 2 and 8.
        vY.push_back(5 + 3 * std::sin(i * 37.0 / c.m_nPoints));
    }
    GColumn* pY = ShowTrace(vX, vY);
    pY->m_ePPStyle = c.m_eStyle;
    // Interval 1 without the automatic choice puts a marker on each point, which is what the loop
    // by hand does.
    pY->m_nDisplayPPInterval = 1;
    pY->m_bDisplayPPIntervalAuto = false;
    m_pGraph->m_bConnectLines = c.m_bConnect;
    m_pGraph->m_bBarGraph = c.m_bBars;
    m_pGraph->m_bShowPointProtectors = c.m_eStyle != kPointProtectorNone;
    auto pGraphDrawn = GXDrawingTarget::MakeImage(432, 288);
    m_pGraph->ResizeElementAreas(pGraphDrawn->GetContext());
    m_pGraph->XDrawPlotData(pGraphDrawn->GetContext());
    // A reference into the cache, not a copy, so the graph must not be drawn again or its cache
    // updated until the loop by hand is done.
    const std::vector<SRealPoint>& vPage = m_pGraph->m_TraceCacheMgr.m_vCaches.front()->m_vPagePoints;
    ASSERT_EQ(vPage.size(), vX.size());

    auto pByHand = GXDrawingTarget::MakeImage(432, 288);
    GXDrawingContext* pContext = pByHand->GetContext();
    const double p = pContext->OSConvertSystemDistanceToLogicalDistance(1);
    const GRealRect D = m_pGraph->GetAreaRect(kGXE_Graph2DDataArea);
    double fTotal = 0;
    double fSingle = 0;
    m_pGraph->ComputeTotalAndSingleBarWidths(&fTotal, &fSingle, p);
    const double fBaseline = m_pGraph->m_LeftAxis.XConvertDataToLogical(0.0);
    const double s = m_pGraph->XCalculatePointProtectorSize(pContext, pY);
    {
        GXStClip clip(pContext, D, false);
        const double w = GUIGraph2D::GetGraphLineWidth();
        GXStPen pen(pContext, pY->m_Color, w, kTickStyleSolid, pY->m_Color, kFillStyleFilled);
        // Bars get a pen of their own: the other pen carries the connected line's current position
        // from one point to the next, and in "barsUnderALine" bars are filled between those steps.
        GXStPen barPen(pContext, pY->m_Color, w, kTickStyleSolid, pY->m_Color, kFillStyleFilled);
        for (std::size_t i = 0; i < vPage.size(); ++i)
        {
            const SRealPoint& P = vPage[i];
            bool bCross = true;
            if (c.m_bConnect)
            {
                if (i == 0)
                    pen.OSMoveTo(P);
                else
                    pen.OSLineTo(P);
                // A connected trace shows a cross only when it has a single point, as there is no
                // line to make that point visible.
                bCross = vPage.size() == 1;
            }
            const GRealRect R(P.x - fTotal / 2, P.y, P.x - fTotal / 2 + fSingle, fBaseline);
            const bool bBar = c.m_bBars && R.IsIntersects(&D);
            if (bBar)
                barPen.OSRectangleSpecial(R, pY->m_Color);
            // Tests the setting and not whether this bar was drawn, so a point whose bar lies
            // outside the data area gets no cross either.
            if (c.m_bBars)
                bCross = false;
            if (c.m_eStyle != kPointProtectorNone)
            {
                // On a bar the marker is centred on the top edge, which differs from the point
                // itself because the bar may not be centred on it.
                const SRealPoint at = c.m_bBars ? SRealPoint{R.left + R.Width() / 2, R.top} : P;
                GXDrawing::XDrawPointProtector(pContext, at, c.m_eStyle, pY->m_Color, s, 0);
                // A filled marker replaces the cross, while an empty style leaves it in place.
                // Unconnected points with open circles therefore show both, the cross drawn after
                // the circle.
                bCross = bCross && GColumn::IsPPStyleEmpty(c.m_eStyle);
            }
            // The second fill covers the part of the marker that reaches down into the bar, so
            // only what lies outside the bar stays visible.
            if (bBar)
                barPen.OSRectangleSpecial(R, pY->m_Color);
            if (bCross)
            {
                pen.OSMoveTo(SRealPoint{P.x - p, P.y});
                pen.OSLineTo(SRealPoint{P.x + p, P.y});
                pen.OSMoveTo(SRealPoint{P.x, P.y - p});
                pen.OSLineTo(SRealPoint{P.x, P.y + p});
                pen.OSMoveTo(P);
            }
        }
    }
    std::size_t nPainted = 0;
    for (int y = 0; y < 288; ++y)
    {
        for (int x = 0; x < 432; ++x)
        {
            ASSERT_EQ(pGraphDrawn->GetPixel(x, y), pByHand->GetPixel(x, y)) << x << ", " << y;
            nPainted += pByHand->GetPixel(x, y) != 0 ? 1 : 0;
        }
    }
    // Keeps the comparison from passing on two blank images.
    EXPECT_GT(nPainted, 100u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GUIGraph2DStyleTest,
    testing::Values(SStyleCase{"denseUnconnectedPoints", 20000, false, false, kPointProtectorNone},
                    SStyleCase{"denseBars", 20000, false, true, kPointProtectorNone},
                    SStyleCase{"denseLinesWithSquares", 20000, true, false, kPointProtectorSquare},
                    SStyleCase{"linesWithCircles", 40, true, false, kPointProtectorCircle},
                    SStyleCase{"pointsWithOpenCirclesKeepTheirCrosses", 40, false, false,
                               kPointProtectorOpenCircle},
                    SStyleCase{"barsWithTriangles", 40, false, true, kPointProtectorTriangleUp},
                    SStyleCase{"barsUnderALine", 3000, true, true, kPointProtectorNone}),
    [](const testing::TestParamInfo<SStyleCase>& info) { return info.param.m_pName; });

struct SStackCase
{
    const char* m_pName;
    // The range handed to the stacking calculation; the positions of the bars stay the same in all
    // cases.
    double m_fRange;
};

class GUIGraph2DStackTest : public GraphFixture, public testing::WithParamInterface<SStackCase>
{
};

// Two bars at x = 2.5 are stacked on a base at 4. Page y grows downwards, so the bar with y = 3
// rises from 4, and the next must start at the first one's top and not at 4 again.
TEST_P(GUIGraph2DStackTest, BarsAtOnePlaceShareAKeyWhateverTheRange)
{
    // Carries the state from one call to the next: both calls need the same map, or the second bar
    // would not know where the first ended. One entry at the end shows that both found the same
    // key.
    std::map<long long, double> stacks;
    const GRealRect first =
        m_pGraph->XComputeStackedBarRect(SRealPoint{2.5, 3}, 0.2, 4, GetParam().m_fRange, &stacks);
    const GRealRect second =
        m_pGraph->XComputeStackedBarRect(SRealPoint{2.5, 3.5}, 0.2, 4, GetParam().m_fRange, &stacks);
    EXPECT_DOUBLE_EQ(first.bottom, 4);
    EXPECT_DOUBLE_EQ(second.bottom, first.top);
    EXPECT_EQ(stacks.size(), 1u);
}

// The map's key is an integer, and C++ leaves the conversion of a NaN or of a double too large for
// it undefined. A range of 0, NaN or an extreme size must still give both bars one usable key.
INSTANTIATE_TEST_SUITE_P(Cases, GUIGraph2DStackTest,
                         testing::Values(SStackCase{"ordinary", 10}, SStackCase{"emptyRange", 0},
                                         SStackCase{"hugeRange", 1e300}, SStackCase{"tinyRange", 1e-300},
                                         SStackCase{"noRange", kNaN}),
                         [](const testing::TestParamInfo<SStackCase>& info) { return info.param.m_pName; });

// Boxes are switched on from the start, yet with an error on y alone the plain bar must remain.
// Only when x has an error too does the box appear.
TEST_F(GUIGraph2DPlotTest, ErrorBarsUnlessBothErrorsMakeABox)
{
    GColumn* pY = ShowTrace({5}, {5});
    pY->m_bUseErrorCalculations = true;
    pY->m_bErrorConstant = true;
    pY->m_bErrorFixed = true;
    // A fixed error of 1 on the value 5, so the bar spans y from 4 to 6.
    pY->m_fErrorValue = 1;
    m_pGraph->m_bShowTraceErrorBars = true;
    m_pGraph->m_bShowUncertaintyBoxes = true;
    // Only the trace has errors: a vertical bar with two caps, no box.
    std::vector<SXRecordedPrimitive> vLines = Lines(DrawPlot(), pY->m_Color);
    std::size_t nVertical = 0;
    // Counts two-point strokes with equal x that are longer than 10 pixels. That leaves out the
    // horizontal caps and anything as short as the arm of a cross.
    for (const SXRecordedPrimitive& p : vLines)
        nVertical += p.m_vPoints.size() == 2 && p.m_vPoints[0].x == p.m_vPoints[1].x &&
                             std::fabs(p.m_vPoints[0].y - p.m_vPoints[1].y) > 10
                         ? 1
                         : 0;
    EXPECT_EQ(nVertical, 1u);
    // Gives x the same fixed error of 1, so the box should span 4 to 6 in both directions around
    // the point (5, 5).
    m_pX->m_bUseErrorCalculations = true;
    m_pX->m_bErrorConstant = true;
    m_pX->m_bErrorFixed = true;
    m_pX->m_fErrorValue = 1;
    m_pGraph->m_bShowBaseErrorBars = true;
    vLines = Lines(DrawPlot(), pY->m_Color);
    // A closed rectangle is recorded as 5 points, the four corners and the first one again, which
    // is why its first and last x must agree.
    const auto box = std::find_if(vLines.begin(), vLines.end(),
                                  [](const SXRecordedPrimitive& p) { return p.m_vPoints.size() == 5; });
    ASSERT_NE(box, vLines.end());
    EXPECT_EQ(box->m_vPoints.front().x, box->m_vPoints.back().x);
}

TEST_F(GUIGraph2DPlotTest, WaitingMessageStaysUntilATraceShowsNewPoints)
{
    GColumn* pY = ShowTrace({1, 2}, {1, 2});
    pY->m_bSensorInputColumn = true;
    // The message alone raises the flag; no drawing is needed for that.
    m_pGraph->Message(GMsg::kWaitingForTrigger, nullptr);
    EXPECT_TRUE(m_pGraph->m_bShowWaiting);
    // Without a collection running the next drawing takes it away.
    DrawPlot();
    EXPECT_FALSE(m_pGraph->m_bShowWaiting);
    EXPECT_FALSE(m_pGraph->m_bRecordCounts);
}

// ---- The cache

TEST_F(GUIGraph2DPlotTest, AnAppendFetchesOnlyRowsAfterTheLastDrawnPointAndARangeChangeRebuilds)
{
    // The x values run from 0 to 0.999 and serve as y as well, giving 1000 points in rows 0 to
    // 999.
    std::vector<double> vX;
    for (int i = 0; i < 1000; ++i)
        vX.push_back(i * 0.001);
    GColumn* pY = ShowTrace(vX, vX);
    GDataWorld* pWorld = Brain()->m_pDataWorld;
    DrawPlot();
    GXTraceCacheMgr& cache = m_pGraph->m_TraceCacheMgr;
    ASSERT_EQ(cache.GetNumCaches(), 1u);
    EXPECT_EQ(cache.m_vCaches.front()->m_nLastIndex, 999);
    // Nothing changed: nothing is read.
    uint64_t nRead = pWorld->m_nTraceRowsRead;
    // These two counters tell a reused cache from a rebuilt one, which the drawn picture could
    // not.
    uint64_t nConverted = cache.m_nPointsConverted;
    DrawPlot();
    EXPECT_EQ(pWorld->m_nTraceRowsRead, nRead);
    EXPECT_EQ(cache.m_nPointsConverted, nConverted);
    // Two appends before the next drawing: both read from the row after the last drawn point.
    for (int n = 0; n < 2; ++n)
    {
        // The cell count before the append is the row of the first new cell: 1000 in the first
        // round and 1050 in the second. It has to be read before the cells are added.
        const uint64_t nFirst = pY->GetNumCells();
        for (int i = 0; i < 50; ++i)
        {
            // Both columns grow together, as a point needs an x and a y in the same row.
            m_pX->AddValueCell(1 + i * 0.001);
            pY->AddValueCell(1);
        }
        m_pGraph->DependentColumnDataChanged(
            SColumnDataChange{pY->GetID(), nFirst, pY->GetNumCells() - 1, true});
    }
    // The second append must leave the state at appended and not raise it to a rebuild, or the
    // next drawing would read all the rows.
    EXPECT_EQ(cache.m_vCaches.front()->m_nState, GXTraceCache::kAppended);
    DrawPlot();
    // Two appends of 50 rows make 100 rows read and 100 points converted. A rebuild would have
    // counted 1100.
    EXPECT_EQ(pWorld->m_nTraceRowsRead - nRead, 100u);
    EXPECT_EQ(cache.m_nPointsConverted - nConverted, 100u);
    EXPECT_EQ(cache.m_vCaches.front()->m_vPagePoints.size(), 1100u);
    // A new range converts everything again.
    nConverted = cache.m_nPointsConverted;
    // Page positions depend on the ranges, so all 1100 cached points have to be converted again
    // although no data changed.
    SetRanges(0, 20, 0, 20);
    DrawPlot();
    EXPECT_EQ(cache.m_nPointsConverted - nConverted, 1100u);
    // An edit of an earlier row rebuilds.
    pY->SetCellValue(3, 2);
    // Row 3 was drawn long ago. Even a change limited to a single row forces a rebuild if it
    // touches a drawn row, because the append path looks only at later rows.
    m_pGraph->DependentColumnDataChanged(SColumnDataChange{pY->GetID(), 3, 3, true});
    EXPECT_EQ(cache.m_vCaches.front()->m_nState, GXTraceCache::kRebuild);
}

TEST_F(GUIGraph2DPlotTest, AWithheldTailAppearsOnceNothingIsWithheld)
{
    ShowTrace({1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6});
    DrawPlot();
    // A plain pointer to a cache the manager owns. It stays valid here because nothing below
    // removes the trace's pair from the manager.
    GXTraceCache* pCache = m_pGraph->m_TraceCacheMgr.m_vCaches.front().get();
    const SStdIDPair pair = m_pGraph->GetTraceIDPairs().front();
    // The drawing above already placed all six points, so a rebuild is forced to let the withheld
    // count take effect.
    pCache->m_nState = GXTraceCache::kRebuild;
    // With 2 of 6 points withheld the call returns 4, the number of page points. All six are
    // nevertheless kept as data points.
    EXPECT_EQ(m_pGraph->XUpdateTraceCache(pCache, pair, 2, false), 4);
    EXPECT_EQ(pCache->m_vPagePoints.size(), 4u);
    EXPECT_EQ(pCache->m_vDataPoints.size(), 6u);
    // The collection stopped: the two points come from the rows after the last drawn one.
    const uint64_t nRead = Brain()->m_pDataWorld->m_nTraceRowsRead;
    EXPECT_EQ(m_pGraph->XUpdateTraceCache(pCache, pair, 0, false), 6);
    // Only the two withheld rows are read again; the four points already on the page stay as they
    // are.
    EXPECT_EQ(Brain()->m_pDataWorld->m_nTraceRowsRead - nRead, 2u);
    EXPECT_EQ(pCache->m_vPagePoints.size(), 6u);
}

struct SCacheStateCase
{
    const char* m_pName;
    int32_t m_nBefore;
    // First row of the change; the test sets its last row to this plus 3.
    uint64_t m_nFirstRow;
    // True when only the given rows changed, false when the column as a whole did. The same first
    // row can then mean an append or a rebuild.
    bool m_bRangeOnly;
    int32_t m_nAfter;
};

class GXTraceCacheStateTest : public testing::TestWithParam<SCacheStateCase>
{
};

TEST_P(GXTraceCacheStateTest, ChangesOfTheTraceColumnMarkTheCache)
{
    const SCacheStateCase& c = GetParam();
    GXTraceCacheMgr manager;
    manager.SynchronizeTraceCache({SStdIDPair{1, 2}, SStdIDPair{1, 3}});
    for (const auto& pCache : manager.m_vCaches)
    {
        pCache->m_nState = c.m_nBefore;
        // Four points came from rows 0, 1, 2 and 5, so the last index 3 stands for row 5. A change
        // starting at row 6 is an append, one starting at row 5 touches a drawn row. Comparing
        // with the index 3 instead of the row would get this wrong.
        pCache->m_vRows = {0, 1, 2, 5};
        pCache->m_nLastIndex = 3;
    }
    // Column 2 belongs to the first pair only. The pair with column 3 shares the same x column but
    // must keep its state.
    manager.UpdateCacheStateColumnChanged(
        SColumnDataChange{2, c.m_nFirstRow, c.m_nFirstRow + 3, c.m_bRangeOnly});
    EXPECT_EQ(manager.GetTraceCacheForIDPair(SStdIDPair{1, 2})->m_nState, c.m_nAfter);
    EXPECT_EQ(manager.GetTraceCacheForIDPair(SStdIDPair{1, 3})->m_nState, c.m_nBefore);
}

// A pending rebuild is never lowered by an append: state 2 stays 2, as the rows before the append
// still have to be read.
INSTANTIATE_TEST_SUITE_P(Cases, GXTraceCacheStateTest,
                         testing::Values(SCacheStateCase{"appendToUpToDate", 0, 6, true, 1},
                                         SCacheStateCase{"appendToAppended", 1, 6, true, 1},
                                         SCacheStateCase{"appendToRebuild", 2, 6, true, 2},
                                         SCacheStateCase{"editOfADrawnRow", 0, 5, true, 2},
                                         SCacheStateCase{"wholeColumn", 0, 6, false, 2}),
                         [](const testing::TestParamInfo<SCacheStateCase>& info)
                         { return info.param.m_pName; });

TEST(GXTraceCacheMgrTest, SynchronizingKeepsCachesOfThePairsInPairOrderAndInvalidatingMarksByEitherID)
{
    GXTraceCacheMgr manager;
    manager.SynchronizeTraceCache({SStdIDPair{1, 2}, SStdIDPair{1, 3}});
    GXTraceCache* pKept = manager.GetTraceCacheForIDPair(SStdIDPair{1, 3});
    // Moves the kept cache out of the rebuild state, so that the later check can tell that
    // invalidating it had an effect.
    pKept->m_nState = 0;
    manager.SynchronizeTraceCache({SStdIDPair{1, 3}, SStdIDPair{4, 5}});
    ASSERT_EQ(manager.GetNumCaches(), 2u);
    // The same object must survive, not an equal new one. It moves from second to first place
    // because the caches follow the order of the pairs passed in.
    EXPECT_EQ(manager.m_vCaches[0].get(), pKept);
    EXPECT_EQ(manager.m_vCaches[1]->m_nTraceID, 5u);
    EXPECT_EQ(manager.m_vCaches[1]->m_nState, GXTraceCache::kRebuild);
    EXPECT_EQ(manager.GetTraceCacheForIDPair(SStdIDPair{1, 2}), nullptr);
    // 1 is the first ID of the kept pair, the one that names the x column and not the trace.
    manager.InvalidateByID(1);
    EXPECT_EQ(pKept->m_nState, GXTraceCache::kRebuild);
    // Asking has a side effect: the first call reports the new rectangle as a change and remembers
    // it, so the same question answers false the second time. Code that needs the answer twice has
    // to store it.
    EXPECT_TRUE(manager.ShouldCacheRefresh(GRealRect(0, 0, 1, 1), GRealRect(), GRealRect()));
    EXPECT_FALSE(manager.ShouldCacheRefresh(GRealRect(0, 0, 1, 1), GRealRect(), GRealRect()));
}

// ---- Functions, brackets and the sync marker

TEST_F(GUIGraph2DPlotTest, BracketsMarkTheEndsOfAHelpersRangeInView)
{
    GColumn* pY = ShowTrace({1, 2, 3, 4, 5}, {1, 2, 3, 4, 5});
    auto* pHelper = dynamic_cast<GUIHelperData*>(
        GDocument::FactoryCreate(kStdObjectTypePageHelperDataGCPeakIntegral, Page()));
    ASSERT_NE(pHelper, nullptr);
    Page()->InsertObject(pHelper, 0, false);
    m_pGraph->AddSubordinateObject(pHelper);
    // The data ends at x = 5, so the range from 2 to 12 has its start on a point and its end well
    // past the last one.
    pHelper->SetInitialRange(2, 12, pY->GetID());
    // Red for the helper, while the bracket's line is looked for in black below: the bracket does
    // not take the helper's colour.
    pHelper->m_Color = GXColor::GetStandardColor(kColorRed);
    // The brackets are worked out during layout, so this has to follow the changes to the helper
    // and precede any look at them.
    m_pGraph->ResizeElementAreas(Context());
    // The end lies outside the view: only the start has a bracket, opening to the right.
    ASSERT_EQ(m_pGraph->m_vBrackets.size(), 1u);
    EXPECT_TRUE(m_pGraph->m_vBrackets[0].m_bLeftEnd);
    const SRealPoint start = m_pGraph->XConvertDataToLogicalPoint(SRealPoint{2, 2}, false);
    EXPECT_NEAR(m_pGraph->m_vBrackets[0].m_Rect.left, start.x, 1e-9);
    EXPECT_NEAR(m_pGraph->m_vBrackets[0].m_Rect.Height(), GUIGraph::kfBracketHeight, 1e-9);
    // Empties the recorder so that the count below sees the brackets' strokes alone.
    m_pTarget->GetRecorder()->Clear();
    m_pGraph->XDrawBrackets(Context());
    EXPECT_EQ(Lines(m_pTarget->GetRecorder()->GetPrimitives(), GXColor::GetStandardColor(kColorBlack)).size(),
              1u);
}

// A fitted function on axes of each kind, as a polynomial of the data's x: its line runs over each stretch
// of x where its value can be shown, from and to the x where that stops (on a logarithmic y axis, where
// the value reaches 0: there the line goes down off the plot), and never across a stretch where it cannot.
struct SFunctionCase
{
    const char* m_pName;
    bool m_bLogX;
    bool m_bLogY;
    double m_fX1, m_fX2, m_fY1, m_fY2;
    // Highest power first: {-11, 88} is -11x + 88, and {1, -10, 24} is x^2 - 10x + 24. The test
    // takes two coefficients as linear and any other count as quadratic.
    std::vector<double> m_vCoefficients;
    // The drawn stretches' ends in data x; NaN for the plot's edge.
    std::vector<std::pair<double, double>> m_vStretches;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const SFunctionCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class GUIGraph2DFunctionTest : public GraphFixture, public testing::WithParamInterface<SFunctionCase>
{
};

TEST_P(GUIGraph2DFunctionTest, TheLineRunsWhereverTheValueCanBeShownAndStopsAtItsEnds)
{
    const SFunctionCase& c = GetParam();
    GColumn* pY = ShowTrace({1, 2, 3}, {3, 2, 1});
    // The helper's range of -100 to 100 is wider than each view used here, so only the axes and
    // the function's values can end the line.
    auto* pFit = AddHelper<GUIHelperDataCurveFit>(kStdObjectTypePageHelperDataCurveFit, pY, -100, 100);
    ASSERT_NE(pFit, nullptr);
    pFit->InitializeLinearFit();
    GFunctionModel* pModel = pFit->GetModel();
    ASSERT_NE(pModel, nullptr);
    pModel->SetFunctionType(c.m_vCoefficients.size() == 2 ? kFunctionTypeLinear : kFunctionTypeQuadratic);
    // Overwrites the fitted coefficients, so the three points of the trace have no influence on
    // the curve that is drawn.
    pModel->m_vCoefficients = c.m_vCoefficients;
    SetRanges(c.m_fX1, c.m_fX2, c.m_fY1, c.m_fY2);
    m_pGraph->SetXLog(c.m_bLogX);
    m_pGraph->SetYLog(c.m_bLogY);
    m_pGraph->ResizeElementAreas(Context());
    m_pTarget->GetRecorder()->Clear();
    m_pGraph->XDrawFunctions(Context());
    const std::vector<SXRecordedPrimitive> vLines =
        Lines(m_pTarget->GetRecorder()->GetPrimitives(), pModel->m_Color);
    const GRealRect D = m_pGraph->GetXDataBounds();
    // Recorded points are in pixels, 72 to the graph's unit. The y of 1 is just a value that has a
    // place on a logarithmic axis too. For NaN the result is 0, which the checks below never use,
    // as they take the plot's edge instead.
    auto pixelX = [&](double x) {
        return 72 * (std::isnan(x) ? 0 : m_pGraph->XConvertDataToLogicalPoint(SRealPoint{x, 1}, false).x);
    };
    // One line per stretch, in order from left to right. A line drawn across a gap would merge two
    // stretches and fail here.
    ASSERT_EQ(vLines.size(), c.m_vStretches.size());
    for (std::size_t i = 0; i < vLines.size(); ++i)
    {
        SCOPED_TRACE(i);
        const std::vector<SRealPoint>& v = vLines[i].m_vPoints;
        const auto [fFrom, fTo] = c.m_vStretches[i];
        EXPECT_NEAR(v.front().x, std::isnan(fFrom) ? 72 * D.left : pixelX(fFrom), 1.0);
        EXPECT_NEAR(v.back().x, std::isnan(fTo) ? 72 * D.right : pixelX(fTo), 1.0);
        // Where the value reaches 0 on a logarithmic axis, the line's end lies below the plot.
        if (c.m_bLogY && !std::isnan(fFrom))
        {
            EXPECT_GT(v.front().y, 72 * D.bottom);
        }
        // The same at the right end. Page y grows downwards, so a greater y lies below the plot.
        if (c.m_bLogY && !std::isnan(fTo))
        {
            EXPECT_GT(v.back().y, 72 * D.bottom);
        }
        // The value tends to minus infinity on a logarithmic axis as it nears 0, so the line has
        // to stop at a finite point before that.
        for (const SRealPoint& p : v)
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
    EXPECT_TRUE(m_pTarget->IsValid());
}

// On the linear y axis, -11x + 88 falls to -22 at x = 10, just below the range's lower bound of
// -20, and the line is still expected to reach the right edge. Leaving the range does not end a
// stretch; having no place on the axis does.
INSTANTIATE_TEST_SUITE_P(
    Axes, GUIGraph2DFunctionTest,
    testing::Values(
        SFunctionCase{"linearAxes", false, false, 0, 10, -20, 100, {-11, 88}, {{kNaN, kNaN}}},
        // 88 - 11x reaches 0 at x = 8.
        SFunctionCase{"fallingOnLogY", false, true, 0, 10, 1, 100, {-11, 88}, {{kNaN, 8}}},
        // x^2 - 1 is positive from x = 1 on.
        SFunctionCase{"risingOnLogXAndY", true, true, 0.1, 10, 0.1, 100, {1, 0, -1}, {{1, kNaN}}},
        // (x - 5)^2 - 1 dips to 0 at x = 4 and comes back at x = 6.
        SFunctionCase{"dipOnLogY", false, true, 0, 10, 0.1, 100, {1, -10, 24}, {{kNaN, 4}, {6, kNaN}}},
        SFunctionCase{"positiveOnLogX", true, false, 0.1, 10, -20, 100, {-11, 88}, {{kNaN, kNaN}}}),
    [](const testing::TestParamInfo<SFunctionCase>& info) { return info.param.m_pName; });

TEST_F(GUIGraph2DPlotTest, TheSyncMarkerIsDrawnOnlyWithARegisteredWindow)
{
    // Flag, position and colour are all set, yet the first drawing must stay empty: they are not
    // enough without a window.
    m_pGraph->m_bSyncMarkerSet = true;
    m_pGraph->m_SyncMarkerPosition = SRealPoint{1, 1};
    m_pGraph->m_SyncMarkerColor = GXColor::GetStandardColor(kColorRed);
    EXPECT_TRUE(DrawPlot().empty());
    // Any window will do; the graph only asks whether one is there.
    m_pGraph->m_pVideoSyncWindow = reinterpret_cast<GVideoSyncWindow*>(m_pGraph);
    EXPECT_FALSE(DrawPlot().empty());
    // The pointer does not refer to a real window, so it is cleared before the fixture tears the
    // graph down.
    m_pGraph->m_pVideoSyncWindow = nullptr;
}
} // namespace
