// An FFT graph of 6 x 4 page units over the transform of 2^20 samples (2^19 bars) redrawn onto a 432 x 288
// ARGB image, against Cairo filling the same bar rectangles directly on the same surface, in the same run.
// The target is the ratio: within 2. The graph clears its trace cache at every drawing, as binned graphs
// do; the width of its bars comes from the data once per change of the data.
#include "Base/QBXResourceStrings.h"
#include "BenchPage.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Graphs/GUIGraphFFT.h"
#include "Objects/GMessenger.h"
#include "Platform/Graphics/GXDrawingTarget.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace
{
constexpr int kWidth = 432;
constexpr int kHeight = 288;
constexpr std::size_t kSamples = std::size_t(1) << 20;

struct SFFTFixture
{
    GUIGraphFFT* m_pGraph = nullptr;
    std::unique_ptr<GXDrawingTarget> m_pTarget;
};

SFFTFixture& Fixture()
{
    static SFFTFixture f;
    if (f.m_pGraph != nullptr)
        return f;
    GPage* pPage = MakeBenchPage(GRealRect(0, 0, 10, 7.5));
    GDataSet* pSet = GetAppBrain()->GetRequiredAccessToDataWorld()->AddNewDataSet(L"Run");
    GColumn* pTime = pSet->AddNewColumn(QBXResourceStrings::StringValueForKey(L"IDSX_TIME"));
    pTime->SetUnits(L"s");
    GColumn* pSignal = pSet->AddNewColumn(L"Signal");
    for (std::size_t i = 0; i < kSamples; ++i)
    {
        const double t = static_cast<double>(i) / 1000.0;
        pTime->AddValueCell(t);
        pSignal->AddValueCell(std::sin(2 * std::numbers::pi * 50.0 * t) +
                              0.3 * std::sin(2 * std::numbers::pi * 120.0 * t));
    }
    f.m_pGraph = new GUIGraphFFT(pPage);
    pPage->InsertObject(f.m_pGraph, 0, false);
    f.m_pGraph->SetXBounds(GRealRect(0, 0, 6, 4));
    f.m_pGraph->ChangeColumnInputs(pTime->GetNameWithUnits(), {pSignal->GetID()});
    GMessenger::DeliverAllPendingMessages();
    f.m_pGraph->SetBaseAutoscale(kAutoscaleManual);
    f.m_pGraph->SetBaseMin(0, false);
    f.m_pGraph->SetBaseMax(500, false);
    f.m_pGraph->SetTraceMin(0, false, false);
    f.m_pGraph->SetTraceMax(1, false, false);
    f.m_pTarget = GXDrawingTarget::MakeImage(kWidth, kHeight);
    f.m_pGraph->ResizeElementAreas(f.m_pTarget->GetContext());
    return f;
}

void Clear(GXDrawingTarget& target)
{
    cairo_t* cr = target.GetContext()->GetGraphicsContext();
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_restore(cr);
}

void FFTRedrawThroughTheGraph(benchmark::State& state)
{
    SFFTFixture& f = Fixture();
    for (auto _ : state)
    {
        Clear(*f.m_pTarget);
        f.m_pGraph->XDrawPlotData(f.m_pTarget->GetContext());
    }
    state.counters["bars"] =
        static_cast<double>(f.m_pGraph->m_TraceCacheMgr.m_vCaches.front()->m_vPagePoints.size());
}
BENCHMARK(FFTRedrawThroughTheGraph)->Unit(benchmark::kMillisecond);

// The graph's bars, as its cache holds their tops, each filled straight on Cairo: one rectangle per bar.
void FFTBarsDirectlyOnCairo(benchmark::State& state)
{
    SFFTFixture& f = Fixture();
    f.m_pGraph->XDrawPlotData(f.m_pTarget->GetContext());
    const std::vector<SRealPoint> vTops = f.m_pGraph->m_TraceCacheMgr.m_vCaches.front()->m_vPagePoints;
    const double fWidth = f.m_pGraph->ComputeTotalBarWidth();
    const double fBaseline = f.m_pGraph->m_LeftAxis.XConvertDataToLogical(0.0);
    const GRealRect D = f.m_pGraph->GetAreaRect(kGXE_Graph2DDataArea);
    cairo_t* cr = f.m_pTarget->GetContext()->GetGraphicsContext();
    for (auto _ : state)
    {
        Clear(*f.m_pTarget);
        cairo_save(cr);
        cairo_rectangle(cr, D.left * 72, D.top * 72, D.Width() * 72, D.Height() * 72);
        cairo_clip(cr);
        cairo_set_source_rgb(cr, 0, 0, 1);
        for (const SRealPoint& top : vTops)
        {
            const double fLeft = top.x - fWidth / 2;
            if (fLeft + fWidth < D.left || fLeft > D.right)
                continue;
            cairo_rectangle(cr, fLeft * 72, top.y * 72, fWidth * 72, (fBaseline - top.y) * 72);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    state.counters["bars"] = static_cast<double>(vTops.size());
}
BENCHMARK(FFTBarsDirectlyOnCairo)->Unit(benchmark::kMillisecond);
} // namespace
