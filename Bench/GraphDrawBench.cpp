// A Cartesian graph of 6 x 4 page units with one trace drawn as lines without markers onto a 432 x 288
// ARGB image, against Cairo stroking the same page points directly on the same surface, in the same run:
// a full redraw of 10^5 and 10^6 points from a cold cache (each alone, and both in turn in one loop, which
// prints their ratio), and, during a simulated collection, the append of 100 rows to a graph already
// showing 10^5 or 10^6 points: the cache update alone (fetching and converting only the new rows; its cost
// must not grow with the points drawn) and the whole redraw. The appends of a run grow the graph by at
// most 1% of 10^6 or 10% of 10^5 points.
//
// Then each style of the trace at 10^6 points, redrawn in full from a cold cache: lines, unconnected
// points (a cross each), bars and lines with a marker at every point (a new column's spacing), each
// against Cairo drawing the same marks one after another straight on the same surface, and against the
// graph drawing the trace as lines, timed in turn in the same loop. The ratios printed are the graph's
// time over the direct drawing's (targets: 1.3 for lines, 2 for the others) and over the lines'
// (target 3).
#include "BenchPage.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Stopwatch.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace
{
constexpr int kWidth = 432;
constexpr int kHeight = 288;
constexpr int kAppendedRows = 100;

double Signal(std::size_t i)
{
    return std::sin(static_cast<double>(i) * 0.001);
}

// One graph per size, made once for the run, on one page of the application.
struct SGraphFixture
{
    GUIGraphCartesian* m_pGraph = nullptr;
    GColumn* m_pX = nullptr;
    GColumn* m_pY = nullptr;
    std::unique_ptr<GXDrawingTarget> m_pTarget;
};

SGraphFixture& Fixture(std::size_t nPoints)
{
    static std::map<std::size_t, SGraphFixture> fixtures;
    static GPage* pPage = MakeBenchPage(GRealRect(0, 0, 10, 7.5));
    SGraphFixture& f = fixtures[nPoints];
    if (f.m_pGraph != nullptr)
        return f;
    GDataSet* pSet = GetAppBrain()->GetRequiredAccessToDataWorld()->AddNewDataSet(L"Run");
    f.m_pX = pSet->AddNewColumn(L"Time");
    f.m_pY = pSet->AddNewColumn(L"Signal");
    for (std::size_t i = 0; i < nPoints; ++i)
    {
        f.m_pX->AddValueCell(static_cast<double>(i));
        f.m_pY->AddValueCell(Signal(i));
    }
    f.m_pGraph = new GUIGraphCartesian(pPage);
    pPage->InsertObject(f.m_pGraph, 0, false);
    f.m_pGraph->SetXBounds(GRealRect(0, 0, 6, 4));
    f.m_pGraph->AppendTraceID(static_cast<unsigned long>(f.m_pY->GetID()), 0);
    f.m_pGraph->SetBaseMin(0, false);
    f.m_pGraph->SetBaseMax(2.0 * static_cast<double>(nPoints), false);
    f.m_pGraph->SetTraceMin(-1.2, false, false);
    f.m_pGraph->SetTraceMax(1.2, false, false);
    f.m_pTarget = GXDrawingTarget::MakeImage(kWidth, kHeight);
    f.m_pGraph->ResizeElementAreas(f.m_pTarget->GetContext());
    return f;
}

// Every run starts from the fixture's own size, whatever an earlier run appended, with the cache up to date.
// An append run appends at most kAppendRuns x 100 rows.
constexpr int kAppendRuns = 100;

SGraphFixture& FixtureAt(const benchmark::State& state)
{
    const auto nPoints = static_cast<std::size_t>(state.range(0));
    SGraphFixture& f = Fixture(nPoints);
    if (f.m_pY->GetNumCells() > nPoints)
    {
        f.m_pX->DeleteCells(nPoints, GColumn::kEndOfColumn);
        f.m_pY->DeleteCells(nPoints, GColumn::kEndOfColumn);
    }
    f.m_pGraph->m_TraceCacheMgr.ClearTraceCache();
    f.m_pGraph->XDrawSelf(f.m_pTarget->GetContext());
    return f;
}

void FullRedrawThroughTheGraph(benchmark::State& state)
{
    SGraphFixture& f = FixtureAt(state);
    for (auto _ : state)
    {
        ClearToWhite(*f.m_pTarget);
        f.m_pGraph->m_TraceCacheMgr.ClearTraceCache();
        f.m_pGraph->XDrawSelf(f.m_pTarget->GetContext());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FullRedrawThroughTheGraph)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The same page points as the graph's cache holds, stroked straight on Cairo: whole points, one polyline.
void StrokeDirectly(cairo_t* cr, const std::vector<SRealPoint>& vPoints)
{
    cairo_save(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, std::rint(vPoints.front().x * 72), std::rint(vPoints.front().y * 72));
    for (std::size_t i = 1; i < vPoints.size(); ++i)
        cairo_line_to(cr, std::rint(vPoints[i].x * 72), std::rint(vPoints[i].y * 72));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void FullRedrawDirectlyOnCairo(benchmark::State& state)
{
    SGraphFixture& f = FixtureAt(state);
    const std::vector<SRealPoint> vPoints = f.m_pGraph->m_TraceCacheMgr.m_vCaches.front()->m_vPagePoints;
    cairo_t* cr = f.m_pTarget->GetContext()->GetGraphicsContext();
    for (auto _ : state)
    {
        ClearToWhite(*f.m_pTarget);
        StrokeDirectly(cr, vPoints);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FullRedrawDirectlyOnCairo)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 == 1 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The two above in turn in one loop, so that the load of the machine falls on both alike; the ratio
// printed is the median redraw through the graph over the median direct stroke (target 1.3).
void FullRedrawAgainstCairo(benchmark::State& state)
{
    SGraphFixture& f = FixtureAt(state);
    const std::vector<SRealPoint> vPoints = f.m_pGraph->m_TraceCacheMgr.m_vCaches.front()->m_vPagePoints;
    cairo_t* cr = f.m_pTarget->GetContext()->GetGraphicsContext();
    std::vector<double> vGraph;
    std::vector<double> vDirect;
    for (auto _ : state)
    {
        vGraph.push_back(SecondsOf(
            [&]
            {
                ClearToWhite(*f.m_pTarget);
                f.m_pGraph->m_TraceCacheMgr.ClearTraceCache();
                f.m_pGraph->XDrawSelf(f.m_pTarget->GetContext());
            }));
        vDirect.push_back(SecondsOf(
            [&]
            {
                ClearToWhite(*f.m_pTarget);
                StrokeDirectly(cr, vPoints);
            }));
    }
    state.counters["graph_ms"] = 1000 * Median(vGraph);
    state.counters["direct_ms"] = 1000 * Median(vDirect);
    state.counters["vs_direct"] = Median(vGraph) / Median(vDirect);
}
BENCHMARK(FullRedrawAgainstCairo)->Arg(100000)->Arg(1000000)->Iterations(40)->Unit(benchmark::kMillisecond);

// 100 rows arrive in both columns and the trace column announces them as appended.
void AppendRows(SGraphFixture& f)
{
    const uint64_t nFirst = f.m_pY->GetNumCells();
    for (int i = 0; i < kAppendedRows; ++i)
    {
        f.m_pX->AddValueCell(static_cast<double>(f.m_pX->GetNumCells()));
        f.m_pY->AddValueCell(Signal(f.m_pY->GetNumCells()));
    }
    SColumnDataChange change;
    change.m_nColumnID = f.m_pY->GetID();
    change.m_nFirstRow = nFirst;
    change.m_nLastRow = f.m_pY->GetNumCells() - 1;
    change.m_bRangeOnly = true;
    f.m_pGraph->m_TraceCacheMgr.UpdateCacheStateColumnChanged(change);
}

void AppendCacheUpdate(benchmark::State& state)
{
    SGraphFixture& f = FixtureAt(state);
    GXTraceCacheMgr& cache = f.m_pGraph->m_TraceCacheMgr;
    const SStdIDPair pair = f.m_pGraph->GetTraceIDPairs().front();
    const uint64_t nConvertedBefore = cache.m_nPointsConverted;
    for (auto _ : state)
    {
        state.PauseTiming();
        AppendRows(f);
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            f.m_pGraph->XUpdateTraceCache(cache.m_vCaches.front().get(), pair, 0, false));
    }
    state.counters["converted per append"] =
        static_cast<double>(cache.m_nPointsConverted - nConvertedBefore) /
        static_cast<double>(state.iterations());
}
BENCHMARK(AppendCacheUpdate)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(kAppendRuns)
    ->Unit(benchmark::kMicrosecond);

void AppendWholeRedraw(benchmark::State& state)
{
    SGraphFixture& f = FixtureAt(state);
    for (auto _ : state)
    {
        state.PauseTiming();
        AppendRows(f);
        ClearToWhite(*f.m_pTarget);
        state.ResumeTiming();
        f.m_pGraph->XDrawSelf(f.m_pTarget->GetContext());
    }
}
BENCHMARK(AppendWholeRedraw)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(kAppendRuns)
    ->Unit(benchmark::kMillisecond);

// ---- Every style of the trace

enum EStyle : int64_t
{
    kLines = 0,
    kPoints = 1,
    kBars = 2,
    kMarkers = 3,
};

void SetStyle(SGraphFixture& f, EStyle eStyle)
{
    f.m_pGraph->m_bConnectLines = eStyle == kLines || eStyle == kMarkers;
    f.m_pGraph->m_bBarGraph = eStyle == kBars;
    f.m_pGraph->m_bShowPointProtectors = eStyle == kMarkers;
    f.m_pY->m_ePPStyle = eStyle == kMarkers ? kPointProtectorCircle : kPointProtectorNone;
    // A new column's spacing of markers: every point.
    f.m_pY->m_nDisplayPPInterval = 1;
    f.m_pY->m_bDisplayPPIntervalAuto = false;
}

void RedrawThroughTheGraph(SGraphFixture& f)
{
    ClearToWhite(*f.m_pTarget);
    f.m_pGraph->m_TraceCacheMgr.ClearTraceCache();
    f.m_pGraph->XDrawSelf(f.m_pTarget->GetContext());
}

// What the trace's marks are made of, read from the graph as it drew them.
struct SMarks
{
    std::vector<SRealPoint> m_vPage;
    GRealRect m_Plot;
    double m_fTotal = 0;
    double m_fSingle = 0;
    double m_fBaseline = 0;
    double m_fMarker = 0;
    double m_fLineWidth = 0; // points
};

SMarks MarksOf(SGraphFixture& f)
{
    SMarks m;
    GXDrawingContext* pContext = f.m_pTarget->GetContext();
    m.m_vPage = f.m_pGraph->m_TraceCacheMgr.m_vCaches.front()->m_vPagePoints;
    m.m_Plot = f.m_pGraph->GetAreaRect(kGXE_Graph2DDataArea);
    f.m_pGraph->ComputeTotalAndSingleBarWidths(&m.m_fTotal, &m.m_fSingle,
                                               pContext->OSConvertSystemDistanceToLogicalDistance(1));
    m.m_fBaseline = f.m_pGraph->m_LeftAxis.XConvertDataToLogical(0.0);
    m.m_fMarker = f.m_pGraph->XCalculatePointProtectorSize(pContext, f.m_pY);
    m.m_fLineWidth = 72.0 * GUIGraph2D::GetGraphLineWidth();
    return m;
}

// The marks one after another, as the graph's pens would draw them, in whole points inside the plot.
void DrawDirectly(cairo_t* cr, const SMarks& m, EStyle eStyle)
{
    const auto at = [](double f) { return std::rint(f * 72); };
    cairo_save(cr);
    cairo_rectangle(cr, at(m.m_Plot.left), at(m.m_Plot.top), at(m.m_Plot.Width()), at(m.m_Plot.Height()));
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, m.m_fLineWidth);
    if (eStyle == kLines || eStyle == kMarkers)
    {
        cairo_move_to(cr, at(m.m_vPage.front().x), at(m.m_vPage.front().y));
        for (std::size_t i = 1; i < m.m_vPage.size(); ++i)
            cairo_line_to(cr, at(m.m_vPage[i].x), at(m.m_vPage[i].y));
        cairo_stroke(cr);
    }
    const double h = m.m_fLineWidth / 2;
    for (const SRealPoint& P : m.m_vPage)
    {
        const double x = at(P.x);
        const double y = at(P.y);
        if (eStyle == kPoints)
        {
            cairo_move_to(cr, x - 1, y);
            cairo_line_to(cr, x + 1, y);
            cairo_stroke(cr);
            cairo_move_to(cr, x, y - 1);
            cairo_line_to(cr, x, y + 1);
            cairo_stroke(cr);
        }
        else if (eStyle == kBars)
        {
            const double fLeft = P.x - m.m_fTotal / 2;
            if (fLeft + m.m_fSingle < m.m_Plot.left || fLeft > m.m_Plot.right)
                continue;
            const double l = at(fLeft);
            const double r = at(fLeft + m.m_fSingle);
            const double b = at(m.m_fBaseline);
            for (int k = 0; k < 2; ++k)
            {
                cairo_rectangle(cr, std::min(l, r) - h, std::min(y, b) - h, std::fabs(r - l) + 2 * h,
                                std::fabs(b - y) + 2 * h);
                cairo_fill(cr);
            }
        }
        else if (eStyle == kMarkers)
        {
            // A circle filled and outlined one pixel wide, in the rectangle of whole points.
            const double fLeft = at(P.x - m.m_fMarker / 2);
            const double fTop = at(P.y - m.m_fMarker / 2);
            const double fSize = at(m.m_fMarker);
            cairo_save(cr);
            cairo_translate(cr, fLeft + fSize / 2, fTop + fSize / 2);
            cairo_scale(cr, fSize / 2, fSize / 2);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_close_path(cr);
            cairo_restore(cr);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 1.0);
            cairo_stroke(cr);
            cairo_set_line_width(cr, m.m_fLineWidth);
        }
    }
    cairo_restore(cr);
}

void StyleAgainstCairoAndLines(benchmark::State& state)
{
    SGraphFixture& f = FixtureAt(state);
    const auto eStyle = static_cast<EStyle>(state.range(1));
    SetStyle(f, eStyle);
    RedrawThroughTheGraph(f);
    const SMarks marks = MarksOf(f);
    cairo_t* cr = f.m_pTarget->GetContext()->GetGraphicsContext();
    Fastest graph;
    Fastest direct;
    Fastest lines;
    for (auto _ : state)
    {
        SetStyle(f, eStyle);
        graph.time([&] { RedrawThroughTheGraph(f); });
        direct.time(
            [&]
            {
                ClearToWhite(*f.m_pTarget);
                DrawDirectly(cr, marks, eStyle);
            });
        SetStyle(f, kLines);
        lines.time([&] { RedrawThroughTheGraph(f); });
    }
    SetStyle(f, kLines);
    state.counters["graph_ms"] = graph.ms();
    state.counters["direct_ms"] = direct.ms();
    state.counters["lines_ms"] = lines.ms();
    state.counters["vs_direct"] = graph.seconds / direct.seconds;
    state.counters["vs_lines"] = graph.seconds / lines.seconds;
}
// The fastest of several runs of each: drawing every marker one after another takes seconds.
BENCHMARK(StyleAgainstCairoAndLines)
    ->ArgNames({"points", "style"})
    ->Args({1000000, kLines})
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StyleAgainstCairoAndLines)
    ->ArgNames({"points", "style"})
    ->Args({1000000, kPoints})
    ->Args({1000000, kBars})
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StyleAgainstCairoAndLines)
    ->ArgNames({"points", "style"})
    ->Args({1000000, kMarkers})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
} // namespace
