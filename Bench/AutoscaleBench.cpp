// Autoscaling a laid-out Cartesian graph to one pair of 10^6 rows (1 % of them blank, one in 500 struck),
// against a plain minimum and maximum loop over the same doubles in the same run; and a strip chart that
// autoscales once per collected row while it holds 10^6 rows.
#include "BenchPage.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Platform/Graphics/GXDrawingTarget.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{
constexpr std::size_t kRows = 1000000;

struct SAutoscaleFixture
{
    GUIGraphCartesian* m_pGraph = nullptr;
    GColumn* m_pX = nullptr;
    GColumn* m_pY = nullptr;
    std::vector<double> m_vX;
    std::vector<double> m_vY;
    std::unique_ptr<GXDrawingTarget> m_pTarget;
};

SAutoscaleFixture& Fixture()
{
    static SAutoscaleFixture f;
    if (f.m_pGraph != nullptr)
        return f;
    GPage* pPage = MakeBenchPage(GRealRect(0, 0, 10, 7.5));
    GDataSet* pSet = GetAppBrain()->GetRequiredAccessToDataWorld()->AddNewDataSet(L"Run");
    f.m_pX = pSet->AddNewColumn(L"Time");
    f.m_pY = pSet->AddNewColumn(L"Signal");
    for (std::size_t i = 0; i < kRows; ++i)
    {
        const double x = static_cast<double>(i) * 0.01;
        f.m_pX->AddValueCell(x);
        f.m_vX.push_back(x);
        if (i % 100 == 7)
        {
            f.m_pY->AddEmptyCell();
            f.m_vY.push_back(std::numeric_limits<double>::quiet_NaN());
            continue;
        }
        const double y = std::sin(x) * (1.0 + x * 1e-4);
        f.m_pY->AddValueCell(y);
        f.m_vY.push_back(y);
    }
    for (std::size_t i = 3; i < kRows; i += 500)
        f.m_pY->SetCellState(i, kCellStateStruck);
    f.m_pGraph = new GUIGraphCartesian(pPage);
    pPage->InsertObject(f.m_pGraph, 0, false);
    f.m_pGraph->SetXBounds(GRealRect(0, 0, 6, 4));
    f.m_pGraph->SetBaseColumnID(static_cast<unsigned long>(f.m_pX->GetID()), true);
    f.m_pGraph->AppendTraceID(static_cast<unsigned long>(f.m_pY->GetID()), 0);
    f.m_pTarget = GXDrawingTarget::MakeImage(432, 288);
    f.m_pGraph->ResizeElementAreas(f.m_pTarget->GetContext());
    return f;
}

// The same data range by hand: blank and struck rows left out as the graph leaves them out.
void PlainMinMaxLoop(benchmark::State& state)
{
    SAutoscaleFixture& f = Fixture();
    for (auto _ : state)
    {
        double x0 = std::numeric_limits<double>::max();
        double x1 = -x0;
        double y0 = x0;
        double y1 = -x0;
        for (std::size_t i = 0; i < kRows; ++i)
        {
            const double y = f.m_vY[i];
            if (std::isnan(y) || i % 500 == 3)
                continue;
            x0 = std::min(x0, f.m_vX[i]);
            x1 = std::max(x1, f.m_vX[i]);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
        benchmark::DoNotOptimize(x0 + x1 + y0 + y1);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kRows));
}
BENCHMARK(PlainMinMaxLoop)->Unit(benchmark::kMillisecond);

void DoAutoscaleOfOnePair(benchmark::State& state)
{
    SAutoscaleFixture& f = Fixture();
    for (auto _ : state)
    {
        // A range away from the data, so that every run scales.
        f.m_pGraph->SetTraceMin(-100, false, false);
        f.m_pGraph->SetTraceMax(100, false, false);
        f.m_pGraph->DoAutoscale(kAutoscaleToData, nullptr);
        benchmark::DoNotOptimize(f.m_pGraph->m_fLeftMax);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kRows));
}
BENCHMARK(DoAutoscaleOfOnePair)->Unit(benchmark::kMillisecond);

// A strip chart during a collection: one row more, then the autoscale its arrival asks for.
void StripChartWhileCollecting(benchmark::State& state)
{
    SAutoscaleFixture& f = Fixture();
    f.m_pGraph->SetBaseAutoscale(kAutoscaleStripChart);
    f.m_pGraph->SetBaseMin(0, false);
    f.m_pGraph->SetBaseMax(100, false);
    double x = f.m_vX.back();
    for (auto _ : state)
    {
        x += 0.01;
        f.m_pX->AddValueCell(x);
        f.m_pY->AddValueCell(std::sin(x));
        f.m_pGraph->DoAutoscale(kAutoscaleEachByOwnMode, nullptr);
        benchmark::DoNotOptimize(f.m_pGraph->m_fBaseMax);
    }
    f.m_pGraph->SetBaseAutoscale(kAutoscaleToData);
}
BENCHMARK(StripChartWhileCollecting)->Unit(benchmark::kMillisecond);
} // namespace
