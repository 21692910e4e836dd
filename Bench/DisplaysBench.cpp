// The animated display's trace over 10^5 positions, drawn by the display onto a 432 x 288 ARGB image,
// against Cairo stroking the same page points directly on the same surface; and the graph-match score of
// 10^6 measured points against 10^6 target points, against a plain merge of the same doubles that finds
// each measured time among the target times and sums the squared errors. Both pairs in the same run.
#include "BenchPage.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Graphs/GGraphMatch.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "TablesMeters/GUIAnimatedMeter.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// The display's 6 x 4 page units at 72 pixels each: 6 * 72 = 432 and 4 * 72 = 288. The direct
// version multiplies page points by the same 72, so both traces cover the same pixels.
constexpr int kWidth = 432;
constexpr int kHeight = 288;
constexpr std::size_t kPositions = 100000;
constexpr std::size_t kScorePoints = 1000000;

// A display of 6 x 4 page units whose point follows two columns of 10^5 rows, with its trace on.
struct STraceFixture
{
    // Null until the fixture is built, which makes it the flag TraceFixture tests as well.
    GUIAnimatedMeter* m_pDisplay = nullptr;
    std::unique_ptr<GXDrawingTarget> m_pTarget;
};

// Built on the first call and kept for the rest of the process, so both trace benchmarks work on
// the same columns, display and image, whichever of them runs first.
STraceFixture& TraceFixture()
{
    static STraceFixture f;
    if (f.m_pDisplay != nullptr)
        return f;
    GDataSet* pSet = SharedBenchWorld()->AddNewDataSet(L"Motion");
    GColumn* pX = pSet->AddNewColumn(L"X");
    GColumn* pY = pSet->AddNewColumn(L"Y");
    for (std::size_t i = 0; i < kPositions; ++i)
    {
        // t runs from 0 to 99.999 and the curve closes every 2 * pi, about 6283 rows, so the trace
        // goes round nearly 16 times within -40 to 40 on both axes.
        const double t = static_cast<double>(i) * 0.001;
        pX->AddValueCell(40.0 * std::cos(t));
        pY->AddValueCell(40.0 * std::sin(3.0 * t));
    }
    f.m_pDisplay = new GUIAnimatedMeter(SharedBenchPage());
    SharedBenchPage()->InsertObject(f.m_pDisplay, 0, false);
    f.m_pDisplay->SetXBounds(GRealRect(0, 0, 6, 4));
    // The present options are read, changed and written back, so those not named here keep their
    // values.
    SGUIAnimatedMeterDlgOptions options = f.m_pDisplay->GetSGUIAnimatedMeterDlgOptions();
    // The point takes its place from the two columns. TraceDirectlyOnCairo reads the same IDs back
    // from the display to find its data.
    options.m_Point.m_bXFixed = options.m_Point.m_bYFixed = false;
    options.m_Point.m_nXColumnID = pX->GetID();
    options.m_Point.m_nYColumnID = pY->GetID();
    options.m_bSymmetricSpace = false;
    options.m_bTrace = true;
    options.m_bBackgroundTransparent = true;
    f.m_pDisplay->SetSGUIAnimatedMeterDlgOptions(options);
    // The image has to exist before the next step, which needs its drawing context.
    f.m_pTarget = GXDrawingTarget::MakeImage(kWidth, kHeight);
    f.m_pDisplay->ResizeElementAreas(f.m_pTarget->GetContext());
    return f;
}

void TraceThroughTheDisplay(benchmark::State& state)
{
    STraceFixture& f = TraceFixture();
    for (auto _ : state)
    {
        // Clearing is inside the timed loop here and in the direct version, so it adds the same
        // cost to both.
        ClearToWhite(*f.m_pTarget);
        f.m_pDisplay->XDrawSelf(f.m_pTarget->GetContext());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kPositions));
}
BENCHMARK(TraceThroughTheDisplay)->Unit(benchmark::kMillisecond);

// The same positions as page points, stroked straight on Cairo as one polyline.
void TraceDirectlyOnCairo(benchmark::State& state)
{
    STraceFixture& f = TraceFixture();
    const auto* pX =
        dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(f.m_pDisplay->m_Point.m_nXColumnID));
    const auto* pY =
        dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(f.m_pDisplay->m_Point.m_nYColumnID));
    // This and the conversion to page points come before the timed loop, so the direct figure
    // holds the clearing, path building and stroking but no mapping of coordinates.
    f.m_pDisplay->UpdateMobData();
    std::vector<SRealPoint> vPoints;
    for (std::size_t i = 0; i < kPositions; ++i)
        vPoints.push_back(
            f.m_pDisplay->WorldToPage({pX->GetCellVector()[i].m_fValue, pY->GetCellVector()[i].m_fValue}));
    cairo_t* cr = f.m_pTarget->GetContext()->GetGraphicsContext();
    for (auto _ : state)
    {
        ClearToWhite(*f.m_pTarget);
        // The context belongs to the shared image that the display also draws on. Saving and
        // restoring keeps this line width and colour from leaking into later drawing.
        cairo_save(cr);
        cairo_set_line_width(cr, 1.0);
        cairo_set_source_rgb(cr, 0, 0, 0);
        // From page units to pixels: a point at page x = 3 lands at pixel 216, the middle of the
        // image.
        cairo_move_to(cr, vPoints.front().x * 72, vPoints.front().y * 72);
        for (std::size_t i = 1; i < vPoints.size(); ++i)
            cairo_line_to(cr, vPoints[i].x * 72, vPoints[i].y * 72);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kPositions));
}
BENCHMARK(TraceDirectlyOnCairo)->Unit(benchmark::kMillisecond);

// The latest run and a target run of 10^6 rows each; the measured times lie halfway between target times,
// so every point is interpolated.
struct SScoreFixture
{
    // The column handed to the graph match, and at the same time the flag that the fixture has
    // been built.
    GColumn* m_pTarget = nullptr;
    std::vector<double> vMeasuredX, vMeasuredY, vTargetX, vTargetY;
};

// Puts the same doubles into the columns and into plain vectors, so the two scoring benchmarks
// differ in method and not in data. The data is built once, on the first call.
SScoreFixture& ScoreFixture()
{
    static SScoreFixture f;
    if (f.m_pTarget != nullptr)
        return f;
    GDataSet* pRun = SharedBenchWorld()->AddNewDataSet(L"Run");
    // The score call gets just the target column, so the measured run has to be found through the
    // data world. These marks set the two data sets apart there.
    pRun->m_bLatest = true;
    GDataSet* pMatch = SharedBenchWorld()->AddNewDataSet(L"Match");
    pMatch->m_bGraphMatch = true;
    GColumn* pTime = pRun->AddNewColumn(L"Time");
    pTime->m_sMatchTag = GColumn::k_sIdentifierTime;
    GColumn* pPosition = pRun->AddNewColumn(L"Position");
    GColumn* pTargetTime = pMatch->AddNewColumn(L"Time");
    f.m_pTarget = pMatch->AddNewColumn(L"Position");
    for (std::size_t i = 0; i < kScorePoints; ++i)
    {
        const double t = static_cast<double>(i) * 0.01;
        f.vTargetX.push_back(t);
        f.vTargetY.push_back(std::sin(t));
        // For i = 2 the measured time is 0.025, between the targets 0.02 and 0.03. The measured
        // value sits 0.1 above the sine, so the root mean square error comes out close to 0.1.
        f.vMeasuredX.push_back(t + 0.005);
        f.vMeasuredY.push_back(std::sin(t) + 0.1);
        pTargetTime->AddValueCell(f.vTargetX.back());
        f.m_pTarget->AddValueCell(f.vTargetY.back());
        pTime->AddValueCell(f.vMeasuredX.back());
        pPosition->AddValueCell(f.vMeasuredY.back());
    }
    return f;
}

void ScoreThroughGraphMatch(benchmark::State& state)
{
    SScoreFixture& f = ScoreFixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(GGraphMatch::GetGraphMatchRMSEString(f.m_pTarget));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kScorePoints));
}
BENCHMARK(ScoreThroughGraphMatch)->Unit(benchmark::kMillisecond);

// Relies on both time vectors ascending: j moves forward alone during a pass, so a pass takes at
// most one step per target point besides one per measured point.
void ScoreByAPlainMerge(benchmark::State& state)
{
    SScoreFixture& f = ScoreFixture();
    for (auto _ : state)
    {
        double fSum = 0.0;
        std::size_t nCount = 0;
        std::size_t j = 0;
        for (std::size_t i = 0; i < f.vMeasuredX.size(); ++i)
        {
            const double x = f.vMeasuredX[i];
            // Stops at the first target time not below x, so that vTargetX[j - 1] < x <=
            // vTargetX[j] whenever both neighbours exist.
            while (j < f.vTargetX.size() && f.vTargetX[j] < x)
                ++j;
            // Without a target time on both sides there is nothing to interpolate between, and the
            // point is left out of the sum and the count. With this data that is the last point,
            // 9999.995, which lies past the last target 9999.99.
            if (j == 0 || j == f.vTargetX.size())
                continue;
            // Linear interpolation between the two neighbours. The divisor is above zero because x
            // lies strictly after the left one and not after the right one.
            const double y = f.vTargetY[j - 1] + (f.vTargetY[j] - f.vTargetY[j - 1]) *
                                                     (x - f.vTargetX[j - 1]) /
                                                     (f.vTargetX[j] - f.vTargetX[j - 1]);
            const double e = f.vMeasuredY[i] - y;
            fSum += e * e;
            ++nCount;
        }
        // The count is 999,999 with this data, so the division is defined. Handing over the root
        // keeps the compiler from dropping the loop as unused work.
        benchmark::DoNotOptimize(std::sqrt(fSum / static_cast<double>(nCount)));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kScorePoints));
}
BENCHMARK(ScoreByAPlainMerge)->Unit(benchmark::kMillisecond);
} // namespace
