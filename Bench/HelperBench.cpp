// The graph helpers over a trace of a million rows, each against a plain loop over the same values in the
// same run: the integral's calculation (points, sum, outline) against a trapezoid loop, the statistics
// against plain loops with nth_element for the median (and on a histogram, reported only), and fifty peaks
// in groups of five linked and tabulated against a loop integrating the fifty ranges above their baselines.
#include "BenchPage.h"

#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "GraphHelpers/GUIHelperDataGCPeakIntegral.h"
#include "GraphHelpers/GUIHelperDataIntegral.h"
#include "GraphHelpers/GUIHelperDataStatistics.h"
#include "GraphHelpers/GUIHelperGCPeakIntegralSummary.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Graphs/GUIGraphHistogram.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace
{
// World() builds everything once: two columns of a million rows, a Cartesian graph of them
// carrying fifty linked peak helpers and their summary, and a histogram of the signal. The helper
// benchmarks add their own helper to one of these graphs on first use and then time repeated
// recalculation. The plain loops never touch the graphs; they read m_vX and m_vY, the arrays the
// columns were filled from. Since the world is shared, a helper added by one benchmark stays on
// its graph while later ones run.
constexpr int64_t kRows = 1000000;
constexpr int kPeaks = 50;
// kPeaks must stay a multiple of this, because the last peak of each group is looked up at nFirst
// + kGroup - 1, which would run past m_vPeaks for an incomplete group.
constexpr int kGroup = 5;

// The trace and the graph showing it, made once for the run.
struct SHelperWorld
{
    // Kept in row order and unchanged after World() has filled them, as the plain loops integrate
    // neighbouring elements.
    std::vector<double> m_vX;
    std::vector<double> m_vY;
    GUIGraphCartesian* m_pGraph = nullptr;
    GColumn* m_pX = nullptr;
    GColumn* m_pY = nullptr;
    GUIGraphHistogram* m_pHistogram = nullptr;
    std::vector<GUIHelperDataGCPeakIntegral*> m_vPeaks;
    GUIHelperGCPeakIntegralSummary* m_pSummary = nullptr;
};

// Creates a helper through the document's factory, so eType has to name the class given as T or
// the cast yields null. The helper is put on the page and attached to the graph before its range
// is set. pTrace must not be null, because its ID tells the helper which trace to use.
template <class T> T* OnGraph(GUIGraph2D* pGraph, EStdObjectType eType, GColumn* pTrace, double fStart, double fEnd)
{
    GPage* pPage = SharedBenchPage();
    auto* pHelper = dynamic_cast<T*>(GDocument::FactoryCreate(eType, pPage));
    pPage->InsertObject(pHelper, 0, false);
    pGraph->AddSubordinateObject(pHelper);
    pHelper->SetInitialRange(fStart, fEnd, pTrace->GetID());
    return pHelper;
}

SHelperWorld& World()
{
    // The static initialiser runs once, at the first benchmark that asks, before that benchmark's
    // timed loop.
    static SHelperWorld* pWorld = []
    {
        auto* w = new SHelperWorld;
        GPage* pPage = SharedBenchPage();
        GDataSet* pSet = SharedBenchWorld()->AddNewDataSet(L"Run");
        w->m_pX = pSet->AddNewColumn(L"Time");
        w->m_pY = pSet->AddNewColumn(L"Signal");
        w->m_vX.resize(kRows);
        w->m_vY.resize(kRows);
        for (int64_t i = 0; i < kRows; ++i)
        {
            w->m_vX[i] = static_cast<double>(i) * 0.001;
            // Fifty bumps on a slowly rising line.
            const double fPhase = std::fmod(static_cast<double>(i), double(kRows / kPeaks)) / double(kRows / kPeaks);
            // The phase goes from 0 to 1 over every 20,000 rows. Row 10,000 is the top of the
            // first bump, 0.5 + 0.01 + 1 = 1.51, and row 20,000 is back on the line at 0.52.
            w->m_vY[i] = 0.5 + 0.000001 * static_cast<double>(i) + std::sin(3.14159265358979 * fPhase);
        }
        w->m_pX->AddValueCells(w->m_vX.data(), w->m_vX.size());
        w->m_pY->AddValueCells(w->m_vY.data(), w->m_vY.size());
        w->m_pGraph = dynamic_cast<GUIGraphCartesian*>(GDocument::FactoryCreate(kStdObjectTypePageGraphCartesian, pPage));
        pPage->InsertObject(w->m_pGraph, 0, false);
        w->m_pGraph->SetXBounds(GRealRect(0, 0, 8, 5));
        w->m_pGraph->SetBaseColumnID(static_cast<unsigned long>(w->m_pX->GetID()), true);
        w->m_pGraph->AppendTraceID(static_cast<unsigned long>(w->m_pY->GetID()), 0);
        // Fifty peaks side by side, five to a group.
        const double fWidth = w->m_vX.back() / kPeaks;
        // x ends at 999.999, so each peak is 19.99998 wide; neighbours share a boundary, and the
        // last one ends at the last point.
        for (int k = 0; k < kPeaks; ++k)
            w->m_vPeaks.push_back(OnGraph<GUIHelperDataGCPeakIntegral>(
                w->m_pGraph, kStdObjectTypePageHelperDataGCPeakIntegral, w->m_pY, k * fWidth, (k + 1) * fWidth));
        std::vector<uint64_t> vIDs;
        // A second loop, because a peak stores the ID of the last one in its group, which does not
        // exist yet while the peaks are being created: peak 0 needs the ID of peak 4.
        for (int k = 0; k < kPeaks; ++k)
        {
            GUIHelperDataGCPeakIntegral* pPeak = w->m_vPeaks[k];
            // Integer division rounds down to the start of the group: k = 7 gives 5, so peaks 5 to
            // 9 belong together.
            const int nFirst = k / kGroup * kGroup;
            pPeak->m_nStoredLeftmostID = w->m_vPeaks[nFirst]->GetID();
            pPeak->m_nStoredRightmostID = w->m_vPeaks[nFirst + kGroup - 1]->GetID();
            pPeak->m_nPeakNumber = static_cast<uint16_t>(k + 1);
            vIDs.push_back(pPeak->GetID());
        }
        w->m_pSummary = dynamic_cast<GUIHelperGCPeakIntegralSummary*>(
            GDocument::FactoryCreate(kStdObjectTypePageHelperGCPeakIntegralSummary, pPage));
        pPage->InsertObject(w->m_pSummary, 0, false);
        w->m_pGraph->AddSubordinateObject(w->m_pSummary);
        // Given once all the peaks exist, in their order from left to right.
        w->m_pSummary->SetPeakIDs(vIDs);
        // A histogram of the signal, for the statistics of its raw data.
        w->m_pHistogram =
            dynamic_cast<GUIGraphHistogram*>(GDocument::FactoryCreate(kStdObjectTypePageGraphHistogram, pPage));
        pPage->InsertObject(w->m_pHistogram, 0, false);
        // Set before the data arrives. The signal runs from 0.5 to about 2.49, so it spans about
        // twenty bins.
        w->m_pHistogram->m_fBinSize = 0.1;
        w->m_pHistogram->InitGraphDataSource();
        const std::vector<uint64_t> vInputs{w->m_pY->GetID()};
        w->m_pHistogram->AddDataObjects(&vInputs);
        return w;
    }();
    return *pWorld;
}

// ---- Integral

void BM_IntegralUpdateCalculation(benchmark::State& state)
{
    SHelperWorld& w = World();
    // Static because the library may call this function several times while it settles the
    // iteration count; otherwise each call would leave one more helper on the shared graph.
    static auto* pHelper = [&]
    {
        auto* p = OnGraph<GUIHelperDataIntegral>(w.m_pGraph, kStdObjectTypePageHelperDataIntegral, w.m_pY, 0, 0);
        // Set after OnGraph and before the first calculation, which is why the range passed above
        // can be 0 to 0.
        p->m_bUseEntireRange = true;
        return p;
    }();
    for (auto _ : state)
    {
        pHelper->UpdateCalculation();
        // Reading the outline after each update keeps the result in use, so the compiler cannot
        // drop it.
        benchmark::DoNotOptimize(pHelper->m_vAreaOutline.data());
    }
}
BENCHMARK(BM_IntegralUpdateCalculation)->Unit(benchmark::kMillisecond);

void BM_IntegralPlainTrapezoid(benchmark::State& state)
{
    const SHelperWorld& w = World();
    for (auto _ : state)
    {
        double fSum = 0.0;
        // Starts at 1 because each strip needs its left neighbour; a million points give 999,999
        // strips.
        for (std::size_t i = 1; i < w.m_vX.size(); ++i)
            fSum += (w.m_vX[i] - w.m_vX[i - 1]) * (w.m_vY[i] + w.m_vY[i - 1]) * 0.5;
        benchmark::DoNotOptimize(fSum);
    }
}
BENCHMARK(BM_IntegralPlainTrapezoid)->Unit(benchmark::kMillisecond);

// ---- Statistics

void BM_StatisticsUpdateCalculation(benchmark::State& state)
{
    SHelperWorld& w = World();
    // Made once and kept for repeated calls, like the integral's helper.
    static auto* pHelper = [&]
    {
        auto* p = OnGraph<GUIHelperDataStatistics>(w.m_pGraph, kStdObjectTypePageHelperDataStatistics, w.m_pY, 0, 0);
        p->m_bUseEntireRange = true;
        return p;
    }();
    for (auto _ : state)
    {
        pHelper->UpdateCalculation();
        benchmark::DoNotOptimize(pHelper->m_vDisplayStrings.data());
    }
}
BENCHMARK(BM_StatisticsUpdateCalculation)->Unit(benchmark::kMillisecond);

void BM_StatisticsPlainLoops(benchmark::State& state)
{
    const SHelperWorld& w = World();
    for (auto _ : state)
    {
        // A fresh copy each time, and timed, because nth_element reorders its input; doing that to
        // m_vY itself would break the loops that pair it with m_vX.
        std::vector<double> vY = w.m_vY;
        double fMin = vY[0];
        double fMax = vY[0];
        double fSum = 0.0;
        for (double y : vY)
        {
            fMin = std::min(fMin, y);
            fMax = std::max(fMax, y);
            fSum += y;
        }
        const double fMean = fSum / static_cast<double>(vY.size());
        // A separate pass, since the deviations need the finished mean.
        double fSquares = 0.0;
        for (double y : vY)
            fSquares += (y - fMean) * (y - fMean);
        // With 1,000,000 values this is position 500,000 from 0, the upper of the two middle
        // values, not their average. nth_element puts the right value there without sorting the
        // rest.
        const auto mid = vY.begin() + static_cast<std::ptrdiff_t>(vY.size() / 2);
        std::nth_element(vY.begin(), mid, vY.end());
        // All four results go into one value, so none of the loops can be optimised away.
        benchmark::DoNotOptimize(fMin + fMax + std::sqrt(fSquares) + *mid);
    }
}
BENCHMARK(BM_StatisticsPlainLoops)->Unit(benchmark::kMillisecond);

void BM_StatisticsOnHistogram(benchmark::State& state)
{
    SHelperWorld& w = World();
    // Built by hand instead of with OnGraph, because the trace is known here only by the ID the
    // histogram reports, not by a column pointer. An empty list gives ID 0.
    static GUIHelperDataStatistics* pHelper = [&]
    {
        const std::vector<uint64_t> vTraces = w.m_pHistogram->GetTraceColumnIDs(false);
        auto* p = dynamic_cast<GUIHelperDataStatistics*>(
            GDocument::FactoryCreate(kStdObjectTypePageHelperDataStatistics, SharedBenchPage()));
        SharedBenchPage()->InsertObject(p, 0, false);
        w.m_pHistogram->AddSubordinateObject(p);
        p->m_bUseEntireRange = true;
        p->SetInitialRange(0, 0, vTraces.empty() ? 0 : vTraces.front());
        return p;
    }();
    for (auto _ : state)
    {
        pHelper->UpdateCalculation();
        benchmark::DoNotOptimize(pHelper->m_vDisplayStrings.data());
    }
}
BENCHMARK(BM_StatisticsOnHistogram)->Unit(benchmark::kMillisecond);

// ---- Peaks

void BM_PeaksConnectAndSummary(benchmark::State& state)
{
    SHelperWorld& w = World();
    for (auto _ : state)
    {
        // Relies on the leftmost and rightmost IDs stored by World(). They do not change between
        // iterations, so each call has the same fifty peaks to connect.
        w.m_pGraph->ConnectGCPeakIntegrals();
        benchmark::DoNotOptimize(w.m_pSummary->m_vDisplayStrings.data());
    }
}
BENCHMARK(BM_PeaksConnectAndSummary)->Unit(benchmark::kMillisecond);

void BM_PeaksPlainLoop(benchmark::State& state)
{
    const SHelperWorld& w = World();
    // 1,000,000 / 50 gives 20,000 rows to a peak, the same period as the bumps.
    const std::size_t nPer = w.m_vX.size() / kPeaks;
    for (auto _ : state)
    {
        double fTotal = 0.0;
        for (int k = 0; k < kPeaks; ++k)
        {
            // The group's baseline from its first point to its last.
            const std::size_t a = static_cast<std::size_t>(k / kGroup * kGroup) * nPer;
            // Clamped because the last group would end at row 1,000,000, one past the end. For k =
            // 7 the baseline runs from row 100,000 to row 200,000.
            const std::size_t b = std::min(w.m_vX.size() - 1, static_cast<std::size_t>(k / kGroup * kGroup + kGroup) * nPer);
            // The slope and intercept of the straight line through the signal at rows a and b.
            const double m = (w.m_vY[a] - w.m_vY[b]) / (w.m_vX[a] - w.m_vX[b]);
            const double c = w.m_vY[a] - w.m_vX[a] * m;
            double fArea = 0.0;
            // The end is one past the shared boundary row: peak 0 adds strips 1 to 20,000 and peak
            // 1 goes on at 20,001, so no strip is missed or counted twice. The last peak stops at
            // the end of the data.
            const std::size_t nEnd = std::min(w.m_vX.size(), (k + 1) * nPer + 1);
            for (std::size_t i = k * nPer + 1; i < nEnd; ++i)
            {
                const double dx = w.m_vX[i] - w.m_vX[i - 1];
                // The strip under the signal minus the strip under the baseline. The baseline's
                // two heights, m * x + c at each end, add up to m times the sum of both x plus 2c.
                fArea += dx * (w.m_vY[i] + w.m_vY[i - 1]) * 0.5 - dx * (m * (w.m_vX[i] + w.m_vX[i - 1]) + 2 * c) * 0.5;
            }
            fTotal += fArea;
        }
        benchmark::DoNotOptimize(fTotal);
    }
}
BENCHMARK(BM_PeaksPlainLoop)->Unit(benchmark::kMillisecond);
} // namespace
