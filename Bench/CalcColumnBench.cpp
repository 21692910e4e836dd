// Recomputing a calculated column of 10^6 rows (read the input cells, evaluate, write the output column)
// against plain loops of the same rules over the same values in std::vector<double>.
#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Formula/GCalcColumnSource.h"
#include "Objects/GDocument.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Measures the recomputing of formula columns by pairing three formulas with plain loops of the
// same arithmetic, and adds a fourth case that reports a change of a single row. Data builds the
// shared input once, as columns for the formulas and as vectors for the loops. Recompute adds a
// calculated column and drives its source directly, while Loop hands the vectors to a rule that
// fills an output vector. The results of the two sides are not compared, only their times.
constexpr std::size_t kRows = 1000000;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Element i of vX and vY equals row i of pX and pY; the set is kept so that calculated columns can
// be added beside their inputs.
struct SData
{
    GDataSet* pSet = nullptr;
    GColumn* pX = nullptr;
    GColumn* pY = nullptr;
    std::vector<double> vX, vY;
};

const SData& Data()
{
    // Built on the first call, which both Recompute and Loop make before their timed loops, so no
    // benchmark's time includes it.
    static const SData data = []
    {
        auto* pBrain = new GApplicationBrain();
        QBXResourceStrings::OSInitResourceStrings();
        SData d;
        auto* pWorld = static_cast<GDataWorld*>(pBrain->m_pDataWorld);
        d.pSet = pWorld->AddNewDataSet(L"Run 1");
        d.pX = d.pSet->AddNewColumn(L"X");
        d.pY = d.pSet->AddNewColumn(L"Y");
        for (std::size_t i = 0; i < kRows; ++i)
        {
            // x runs from 0 to 999.999 and both columns are finite throughout, so the loops pay
            // for the NaN test without ever taking its branch.
            const double x = 0.001 * static_cast<double>(i);
            d.pX->AddValueCell(x);
            d.pY->AddValueCell(std::sin(x));
            d.vX.push_back(x);
            d.vY.push_back(std::sin(x));
        }
        return d;
    }();
    return data;
}

GColumn* CalcColumn(const wchar_t* pName, const wchar_t* pEquation)
{
    return Data().pSet->AddNewCalcColumn(pName, L"C", L"", pEquation);
}

void Recompute(benchmark::State& state, const wchar_t* pName, const wchar_t* pEquation)
{
    // The column is added before timing starts, so the loop measures FilterData and not the
    // setting up of the formula. The cast below relies on this being a calculated column.
    GColumn* pColumn = CalcColumn(pName, pEquation);
    auto* pSource = static_cast<GCalcColumnSource*>(pColumn->GetDataSourcePtr());
    for (auto _ : state)
    {
        pSource->FilterData(nullptr);
        benchmark::DoNotOptimize(pColumn->GetNumCells());
    }
}

// The same reading of cells and the NaN rule of the formula functions.
template <typename Rule> void Loop(benchmark::State& state, Rule rule)
{
    const SData& d = Data();
    // Allocated once at full size: a rule writes by index and must not append, and no iteration
    // pays for an allocation.
    std::vector<double> vOut(kRows);
    for (auto _ : state)
    {
        rule(d.vX, d.vY, vOut);
        benchmark::DoNotOptimize(vOut.data());
    }
}

void CalcColumn_Polynomial(benchmark::State& state)
{
    Recompute(state, L"Poly", L"2*\"X\"^2+sin(\"Y\")");
}

void Loop_Polynomial(benchmark::State& state)
{
    Loop(state,
         [](const std::vector<double>& x, const std::vector<double>& y, std::vector<double>& out)
         {
             // A row with either input not finite becomes NaN. At row 1000, x is 1 and y is about
             // 0.8415, giving 2 + sin(0.8415), about 2.7456.
             for (std::size_t i = 0; i < kRows; ++i)
                 out[i] = std::isfinite(x[i]) && std::isfinite(y[i]) ? 2 * std::pow(x[i], 2) + std::sin(y[i])
                                                                     : kNaN;
         });
}

void CalcColumn_Integral(benchmark::State& state)
{
    Recompute(state, L"Integral", L"integral(\"Y\", \"X\")");
}

void Loop_Integral(benchmark::State& state)
{
    Loop(state,
         [](const std::vector<double>& x, const std::vector<double>& y, std::vector<double>& out)
         {
             // A running trapezoid sum, so one pass serves all rows. Row 0 has no predecessor and
             // is 0; row 1 adds 0.001 * (0 + 0.001) * 0.5, about 5e-7.
             double fTotal = 0.0;
             out[0] = 0.0;
             for (std::size_t i = 1; i < kRows; ++i)
             {
                 fTotal += (x[i] - x[i - 1]) * (y[i - 1] + y[i]) * 0.5;
                 out[i] = fTotal;
             }
         });
}

void CalcColumn_SmoothAve(benchmark::State& state)
{
    Recompute(state, L"Smooth", L"smoothAve(\"Y\")");
}

void Loop_SmoothAve(benchmark::State& state)
{
    // The document's seven points: triangular weights 7 - |i - j| over a window of seven.
    Loop(state,
         [](const std::vector<double>&, const std::vector<double>& y, std::vector<double>& out)
         {
             const std::size_t w = 7, h = 3;
             for (std::size_t i = 0; i < kRows; ++i)
             {
                 // Tested before subtracting, because i - h would wrap round in unsigned
                 // arithmetic for the first rows.
                 std::size_t s = i <= h ? 0 : i - h;
                 // Near the end the window slides back instead of shrinking: for row 999999, s
                 // goes from 999996 to 999993, and seven points remain.
                 if (s + w > kRows)
                     s = kRows - w;
                 double fSum = 0.0, fWeights = 0.0;
                 for (std::size_t j = s; j < s + w; ++j)
                 {
                     // Both indices become doubles first, since j may exceed i. Inside the column
                     // the weights are 4, 5, 6, 7, 6, 5, 4 with sum 37; at row 0 they are 7 down
                     // to 1 with sum 28, which is why the sum is gathered for each row.
                     const double fWeight =
                         static_cast<double>(w) - std::fabs(static_cast<double>(i) - static_cast<double>(j));
                     fSum += y[j] * fWeight;
                     fWeights += fWeight;
                 }
                 out[i] = fSum / fWeights;
             }
         });
}

// One changed row: the whole columns are evaluated again, the notice names the row.
void CalcColumn_RangeOfOneRow(benchmark::State& state)
{
    GColumn* pColumn = CalcColumn(L"Range", L"2*\"X\"^2+sin(\"Y\")");
    auto* pSource = static_cast<GCalcColumnSource*>(pColumn->GetDataSourcePtr());
    // The same row, 500000, is given twice to name it alone. The cells of X are not altered, so
    // every iteration does its work on the same data.
    const SColumnDataChange change{Data().pX->GetID(), kRows / 2, kRows / 2, true};
    for (auto _ : state)
    {
        // The formula is that of CalcColumn_Polynomial, so that benchmark is the one to read this
        // time against.
        pSource->FilterRangeOfData(change);
        benchmark::DoNotOptimize(pColumn->GetNumCells());
    }
}
} // namespace

// Each formula is registered next to its loop, which puts the two times side by side in the
// report.
BENCHMARK(CalcColumn_Polynomial)->Unit(benchmark::kMillisecond);
BENCHMARK(Loop_Polynomial)->Unit(benchmark::kMillisecond);
BENCHMARK(CalcColumn_Integral)->Unit(benchmark::kMillisecond);
BENCHMARK(Loop_Integral)->Unit(benchmark::kMillisecond);
BENCHMARK(CalcColumn_SmoothAve)->Unit(benchmark::kMillisecond);
BENCHMARK(Loop_SmoothAve)->Unit(benchmark::kMillisecond);
BENCHMARK(CalcColumn_RangeOfOneRow)->Unit(benchmark::kMillisecond);
