// The derived-column sources against the bare work in the same run: the FFT source recomputing a pair of
// 2^20 points (x in milliseconds) beside the analysis library's FFT on the same arrays and options, and the
// histogram source binning 10^6 values beside a plain two-pass binning loop over the same doubles. The
// targets are the ratios: within 1.3 and 3.
#include "Analysis/QBXAnalysis.h"
#include "App/GApplicationBrain.h"
#include "Collection/GSourceServer.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/GFFTSource.h"
#include "Data/GHistogramSource.h"
#include "Graphs/GUIGraphHistogram.h"
#include "Stopwatch.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace
{
// Times two derived-column sources against hand-written versions of the same computation, running
// both sides in turn within every iteration so that they meet similar machine conditions. Each
// benchmark fills columns and plain vectors from the same values, registers a source with the
// source server, attaches the column IDs as inputs, and then calls FilterData repeatedly. Two
// Fastest objects collect the times, and the quotient of their seconds becomes the ratio counter.
// Both benchmarks share one application object, made on the first call and not deleted here.
GApplicationBrain* Application()
{
    static GApplicationBrain* pBrain = new GApplicationBrain();
    return pBrain;
}

// Appends one cell per value, so row i of the column is element i of the vector, and the vector
// can stand in for the column on the plain side.
GColumn* ColumnOf(GDataSet* pSet, const wchar_t* pName, const std::vector<double>& vValues,
                  const wchar_t* pUnits)
{
    GColumn* pColumn = pSet->AddNewColumn(pName);
    for (double fValue : vValues)
        pColumn->AddValueCell(fValue);
    pColumn->SetUnits(pUnits);
    return pColumn;
}

void BM_FFTSourceAgainstLibrary(benchmark::State& state)
{
    GApplicationBrain* pBrain = Application();
    GDataSet* pSet = pBrain->GetRequiredAccessToDataWorld()->AddNewDataSet(L"Signal");
    constexpr std::size_t kPoints = std::size_t(1) << 20;
    // A fixed seed repeats the same noise from run to run with the same standard library.
    std::mt19937 generator(3);
    std::normal_distribution<double> noise(0.0, 0.1);
    std::vector<double> vMilliseconds(kPoints);
    std::vector<double> vY(kPoints);
    for (std::size_t i = 0; i < kPoints; ++i)
    {
        // One sample per millisecond: the 50 Hz sine repeats every 20 samples.
        vMilliseconds[i] = static_cast<double>(i);
        vY[i] = std::sin(2 * std::numbers::pi * 50.0 * static_cast<double>(i) / 1000.0) + noise(generator);
    }
    GColumn* pX = ColumnOf(pSet, L"Time", vMilliseconds, L"ms");
    GColumn* pY = ColumnOf(pSet, L"Signal", vY, L"V");
    auto* pSource = new GFFTSource(pBrain->GetSourceServer());
    static_cast<GSourceServer*>(pBrain->GetSourceServer())->AddNewSource(pSource);
    pSource->AddDataObjectInputs({pX->GetID(), pY->GetID()});

    // The library gets what the source hands it: x in seconds, no trend removal, no window.
    std::vector<double> vSeconds(kPoints);
    // The conversion stays outside the timed part; sample 1500 becomes 1.5 s.
    for (std::size_t i = 0; i < kPoints; ++i)
        vSeconds[i] = vMilliseconds[i] / 1000.0;
    std::vector<double> vFrequencies(kPoints);
    std::vector<double> vAmplitudes(kPoints);
    Fastest source;
    Fastest library;
    for (auto _ : state)
    {
        source.time([&] { pSource->FilterData(nullptr); });
        library.time(
            [&]
            {
                // The library is handed writable pointers, so it gets fresh copies and vSeconds
                // and vY stay the same for every iteration. Copying these two arrays of 8 MiB
                // counts towards the library's time.
                std::vector<double> x = vSeconds;
                std::vector<double> y = vY;
                QBXAnalysis_FFTInput input;
                QBXAnalysis_initFFTInput(&input, x.data(), y.data(), kPoints, vFrequencies.data(),
                                         vAmplitudes.data());
                // Set after the init call, so that the call cannot replace these choices.
                input.detrend = false;
                input.window = QBXAnalysis_FFTWindowNone;
                benchmark::DoNotOptimize(QBXAnalysis_fft(&input, false).binCount);
            });
    }
    state.counters["source_ms"] = source.ms();
    state.counters["library_ms"] = library.ms();
    state.counters["ratio"] = source.seconds / library.seconds;
}

void BM_HistogramSourceAgainstTwoPassLoop(benchmark::State& state)
{
    GApplicationBrain* pBrain = Application();
    GDataSet* pSet = pBrain->GetRequiredAccessToDataWorld()->AddNewDataSet(L"Masses");
    constexpr std::size_t kValues = 1000000;
    std::mt19937 generator(11);
    std::normal_distribution<double> spread(50.0, 5.0);
    std::vector<double> vValues(kValues);
    for (double& fValue : vValues)
        fValue = spread(generator);
    GColumn* pValues = ColumnOf(pSet, L"Mass", vValues, L"g");
    auto* pSource = new GHistogramSource(pBrain->GetSourceServer());
    static_cast<GSourceServer*>(pBrain->GetSourceServer())->AddNewSource(pSource);
    GStdObject holder(kStdObjectTypePageDummy);
    auto* pGraph = new GUIGraphHistogram(&holder);
    holder.InsertObject(pGraph, 0, false);
    // Graph and source are tied both ways: the graph holds the source's ID, and the source has the
    // graph as listener. The bin settings are in place before the first FilterData.
    pGraph->m_nSourceID = pSource->GetID();
    pGraph->m_fBinSize = 0.05;
    pGraph->m_fBinDivide = 0.0;
    pSource->RegisterListener(pGraph->GetID());
    pSource->AddDataObjectInputs({pValues->GetID()});

    // Read back from the graph, so the loop bins with the graph's own settings.
    const double fSize = pGraph->m_fBinSize;
    const double fDivide = pGraph->m_fBinDivide;
    Fastest source;
    Fastest loop;
    for (auto _ : state)
    {
        source.time([&] { pSource->FilterData(nullptr); });
        loop.time(
            [&]
            {
                double fMin = vValues[0];
                double fMax = vValues[0];
                for (double fValue : vValues)
                {
                    fMin = std::min(fMin, fValue);
                    fMax = std::max(fMax, fValue);
                }
                // Rounds the minimum down to a bin edge, so no value lies below fStart and no
                // index is negative. With size 0.05 and divide 0, a minimum of 31.32 gives
                // floor(626.4) = 626 and a start of 31.3.
                const double fStart = std::floor((fMin - fDivide) / fSize) * fSize + fDivide;
                // The truncated quotient is the index of the maximum's bin, hence one more for the
                // count: a maximum of 68.71 over that start gives index 748 and 749 bins.
                std::vector<double> vCounts(static_cast<std::size_t>((fMax - fStart) / fSize) + 1, 0.0);
                for (double fValue : vValues)
                    vCounts[static_cast<std::size_t>((fValue - fStart) / fSize)] += 1.0;
                benchmark::DoNotOptimize(vCounts.data());
            });
    }
    // The graph belongs to this call's holder while the source is not deleted here, so the
    // listener is removed before the holder goes out of scope.
    pSource->RemoveListener(pGraph->GetID());
    state.counters["source_ms"] = source.ms();
    state.counters["loop_ms"] = loop.ms();
    state.counters["ratio"] = source.seconds / loop.seconds;
}
} // namespace

// The iteration counts are fixed, and the time reported per iteration covers both sides together;
// the counters tell them apart.
BENCHMARK(BM_FFTSourceAgainstLibrary)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HistogramSourceAgainstTwoPassLoop)->Unit(benchmark::kMillisecond)->Iterations(40);
