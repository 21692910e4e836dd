// Formula functions over long columns against plain loops of the same rules over the same vectors:
// rates in windows of about 100 rows, photogate intervals, and periods of a window sliding by one row.
#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Formula/GMathEngine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr std::size_t kRateRows = 100000;
constexpr std::size_t kGateRows = 1000000;
constexpr double kPi = 3.141592653589793;

void Environment()
{
    static GApplicationBrain* pBrain = []
    {
        auto* p = new GApplicationBrain();
        QBXResourceStrings::OSInitResourceStrings();
        return p;
    }();
    benchmark::DoNotOptimize(pBrain);
}

// A signal of period 10 rows sampled at 0.01: a window of 1 holds 100 rows and ten peaks.
struct SSignal
{
    // Values and times run in parallel: entry i of both belongs to row i, and
    // PlainLoop_RateWindows takes its row count from vT alone.
    std::vector<double> vY, vT;
};

const SSignal& Signal()
{
    static const SSignal signal = []
    {
        SSignal s;
        for (std::size_t i = 0; i < kRateRows; ++i)
        {
            s.vT.push_back(0.01 * static_cast<double>(i));
            // Ten rows per cycle at 0.01 per row make 10 cycles per unit of time, so a computed
            // rate should come out near 10.
            s.vY.push_back(std::sin(2 * kPi * static_cast<double>(i) / 10.0));
        }
        return s;
    }();
    return signal;
}

void Rate_Windows(benchmark::State& state)
{
    const SSignal& s = Signal();
    const GTreeValue y(s.vY), t(s.vT);
    for (auto _ : state)
    {
        // The 1, 25 and 75 correspond to the window length 1.0 and the factors 0.25 and 0.75 in
        // PlainLoop_RateWindows. Change them together, or the two no longer do the same work.
        GTreeValue result = GMathEngine::tv_rate(y, t, GTreeValue(1.0), GTreeValue(25.0), GTreeValue(75.0),
                                                 GTreeValue(0.0), GTreeValue(0.0));
        benchmark::DoNotOptimize(result.m_vNumbers.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRateRows));
}

// The same windows and peak rule written out, without the checks and the row bookkeeping.
void PlainLoop_RateWindows(benchmark::State& state)
{
    const SSignal& s = Signal();
    const std::vector<double>& y = s.vY;
    const std::vector<double>& t = s.vT;
    const std::size_t n = t.size();
    for (auto _ : state)
    {
        std::vector<double> vOut;
        std::size_t a = 0;
        // Stops once the remaining rows span less than a full window, so no rate is computed from
        // a partial one.
        while (a < n && t[n - 1] - t[a] >= 1.0)
        {
            // Ends as the first row at least 1.0 after row a. The window is the half-open range
            // from a to e; for a = 0 that is rows 0 to 99 with e = 100.
            std::size_t e = a + 1;
            while (e < n && t[e] - t[a] < 1.0)
                ++e;
            if (e >= n)
                break;
            double fMin = y[a], fMax = y[a];
            for (std::size_t i = a; i < e; ++i)
                fMin = std::min(fMin, y[i]), fMax = std::max(fMax, y[i]);
            // The samples swing between about -0.951 and 0.951, which puts the thresholds near
            // 0.476 and -0.476.
            const double fHigh = 0.75 * (fMax - fMin) + fMin, fLow = 0.25 * (fMax - fMin) + fMin;
            // After a peak, the signal must fall to the low threshold before another can count.
            // Without this, every row above the high threshold would be a peak of its own.
            bool bArmed = true;
            std::size_t nPeaks = 0, nFirst = 0, nLast = 0;
            double p = 0;
            for (std::size_t i = a; i < e; ++i)
            {
                if (y[i] >= fHigh)
                {
                    if (bArmed)
                    {
                        // The first peak keeps the row where it crossed the threshold, while the
                        // last one moves on to its highest row below. The measured span is thus
                        // slightly long, and the rate here lands just under 10.
                        nFirst = nPeaks++ == 0 ? i : nFirst;
                        nLast = i, p = y[i], bArmed = false;
                    }
                    if (y[i] > p)
                        nLast = i, p = y[i];
                }
                else if (y[i] <= fLow)
                    bArmed = true;
            }
            // At the top of the loop vOut holds exactly a entries. This pads up to row e with NAN,
            // the rate then goes on row e itself, and the next window starts one row later: the
            // first rate is on row 100 and the next window begins at row 101.
            vOut.resize(e, NAN);
            // With fewer than two peaks there is no interval to divide by, so the rate is 0.
            // Otherwise n peaks enclose n - 1 periods.
            vOut.push_back(nPeaks >= 2 ? static_cast<double>(nPeaks - 1) / (t[nLast] - t[nFirst]) : 0.0);
            a = e + 1;
        }
        benchmark::DoNotOptimize(vOut.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRateRows));
}

// A picket fence: blocked for 3 rows, open for 2.
struct SGates
{
    // vT holds the times and vG the gate state of the same rows, with 1.0 for blocked and 0.0 for
    // open.
    std::vector<double> vT, vG;
};

const SGates& Gates()
{
    static const SGates gates = []
    {
        SGates g;
        for (std::size_t i = 0; i < kGateRows; ++i)
        {
            g.vT.push_back(0.001 * static_cast<double>(i));
            g.vG.push_back(i % 5 < 3 ? 1.0 : 0.0);
        }
        return g;
    }();
    return gates;
}

void BlockedToBlocked_Fence(benchmark::State& state)
{
    Environment();
    const SGates& g = Gates();
    const GTreeValue t(g.vT), gate(g.vG);
    for (auto _ : state)
    {
        // One gate serves as both gate arguments, the case that the plain loop writes out.
        GTreeValue result = GMathEngine::tv_BlockedToBlocked(t, gate, gate);
        benchmark::DoNotOptimize(result.m_vNumbers.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kGateRows));
}

void PlainLoop_BlockedToBlocked(benchmark::State& state)
{
    const SGates& g = Gates();
    const std::vector<double>& t = g.vT;
    const std::vector<double>& v = g.vG;
    for (auto _ : state)
    {
        std::vector<double> vOut;
        vOut.reserve(t.size() + 1);
        bool bSeekingStart = true, bFirst = true;
        double tS = 0;
        for (std::size_t i = 0; i < t.size();)
        {
            const bool bBlocked = v[i] == 1.0;
            // Each row yields one output. For the gate 1, 1, 1, 0, 0, 1 the results are NAN,
            // 0.001, 0.001, NAN, NAN, 0.003: the last is the time from row 2 to row 5.
            if (bSeekingStart)
            {
                if (bBlocked)
                {
                    tS = t[i], bSeekingStart = false;
                    if (bFirst)
                        vOut.push_back(NAN), bFirst = false;
                }
                else
                    vOut.push_back(NAN);
                // Only the start branch steps past a blocked row. The row that ends an interval is
                // visited again and starts the next one, without a second output because bFirst is
                // already false.
                ++i;
            }
            else if (bBlocked)
                vOut.push_back(t[i] - tS), bSeekingStart = true;
            else
                vOut.push_back(NAN), ++i;
        }
        benchmark::DoNotOptimize(vOut.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kGateRows));
}

// Uses the same signal and counts the same rows as Rate_Windows, so the two item rates can be set
// side by side.
void Period_SlidingWindow(benchmark::State& state)
{
    const SSignal& s = Signal();
    const GTreeValue y(s.vY), t(s.vT);
    for (auto _ : state)
    {
        GTreeValue result = GMathEngine::tv_period(y, t, GTreeValue(10.0), GTreeValue(10.0), GTreeValue(1.0));
        benchmark::DoNotOptimize(result.m_vNumbers.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRateRows));
}
} // namespace

BENCHMARK(Rate_Windows)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainLoop_RateWindows)->Unit(benchmark::kMillisecond);
BENCHMARK(BlockedToBlocked_Fence)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainLoop_BlockedToBlocked)->Unit(benchmark::kMillisecond);
BENCHMARK(Period_SlidingWindow)->Unit(benchmark::kMillisecond);
