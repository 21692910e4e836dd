// Slopes and model values over long columns against plain loops of the same rules: the derivative with
// 7 points over 10^6 rows with some empty rows, and the function model's value of a built-in and of a
// user-defined kind at 10^6 x, as graphs draw models point by point.
#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Formula/GFunctionModel.h"
#include "Formula/GMathEngine.h"
#include "Objects/GDocument.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Times the derivative and the function model on a million points and pairs each timing with a
// hand-written loop over the same input. Columns and Xs build their data on first use and keep it,
// so both halves of a pair read the same numbers. The benchmarks that go through the engine or the
// model call Environment first, since it creates the application object and asks for 7 derivative
// points; the plain loops run without it. Results go to DoNotOptimize so that the compiler cannot
// drop the work being timed.
constexpr std::size_t kRows = 1000000;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The static initializer runs once per process, so later calls reuse the same application object,
// which is never deleted. The 7 points are set after the object is built, and only if there is a
// current document.
void Environment()
{
    static GApplicationBrain* pBrain = []
    {
        auto* p = new GApplicationBrain();
        QBXResourceStrings::OSInitResourceStrings();
        if (GDocument* pDocument = GDocument::GetCurrentDocument())
            pDocument->SetNumDerivativePoints(7);
        return p;
    }();
    benchmark::DoNotOptimize(pBrain);
}

// A curve sampled at 0.001 with every 997th y empty.
struct SColumns
{
    std::vector<double> vX, vY;
};

// Row i has an empty y when i % 997 is 5: rows 5, 1002, 1999 and so on, 1,004 in total, which
// leaves 998,996 rows with a number.
const SColumns& Columns()
{
    static const SColumns columns = []
    {
        SColumns c;
        for (std::size_t i = 0; i < kRows; ++i)
        {
            const double x = 0.001 * static_cast<double>(i);
            c.vX.push_back(x);
            c.vY.push_back(i % 997 == 5 ? kNaN : std::sin(x) + 0.1 * x);
        }
        return c;
    }();
    return columns;
}

void Derivative_SevenPoints(benchmark::State& state)
{
    Environment();
    // Both arguments are made before the loop, so building them is not timed.
    const GTreeValue y(Columns().vY), x(Columns().vX);
    for (auto _ : state)
    {
        GTreeValue result = GMathEngine::tv_derivative(y, x);
        benchmark::DoNotOptimize(result.m_vNumbers.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRows));
}

// The same kept rows and weighted pairs (three, weights 3, 2, 1) written out.
void PlainLoop_WeightedSlope(benchmark::State& state)
{
    const std::vector<double>& vX = Columns().vX;
    const std::vector<double>& vY = Columns().vY;
    for (auto _ : state)
    {
        std::vector<double> kx, ky;
        std::vector<std::size_t> rows;
        kx.reserve(kRows);
        ky.reserve(kRows);
        rows.reserve(kRows);
        for (std::size_t i = 0; i < kRows; ++i)
        {
            // Dropping the empty rows closes the gaps: kept index 5 is row 6, and its nearest pair
            // is rows 4 and 7.
            if (std::isfinite(vX[i]) && std::isfinite(vY[i]))
            {
                kx.push_back(vX[i]);
                ky.push_back(vY[i]);
                rows.push_back(i);
            }
        }
        const std::size_t n = kx.size();
        // The result ends at the last kept row, and skipped rows before it stay NaN. With no kept
        // rows it is empty, which also avoids calling back() on an empty vector.
        std::vector<double> vOut(rows.empty() ? 0 : rows.back() + 1, kNaN);
        for (std::size_t a = 0; a < n; ++a)
        {
            double sum = 0, total = 0;
            for (std::size_t k = 1; k <= 3; ++k)
            {
                // Neighbours beyond either end are clamped to the first or last kept row, so
                // slopes there lean to one side. At a = 1 the pairs are (2, 0), (3, 0) and (4, 0),
                // with weights 3, 2 and 1. As x rises strictly and many rows are kept, u stays
                // above l and the divisor is not zero.
                const std::size_t u = a + k < n ? a + k : n - 1;
                const std::size_t l = a >= k ? a - k : 0;
                const double w = static_cast<double>(4 - k);
                sum += w * (ky[u] - ky[l]) / (kx[u] - kx[l]);
                total += w;
            }
            // Written back at the original row number; total is 3 + 2 + 1 = 6 for every row,
            // clamped or not.
            vOut[rows[a]] = sum / total;
        }
        benchmark::DoNotOptimize(vOut.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRows));
}

const std::vector<double>& Xs()
{
    static const std::vector<double> vX = []
    {
        std::vector<double> v;
        for (std::size_t i = 0; i < kRows; ++i)
            v.push_back(0.00001 * static_cast<double>(i));
        return v;
    }();
    return vX;
}

// The model's values at every x, as a graph draws it.
void SumOfModelValues(benchmark::State& state, const GFunctionModel& model)
{
    for (auto _ : state)
    {
        double fSum = 0;
        for (double x : Xs())
            fSum += model.CalculateValue(x);
        benchmark::DoNotOptimize(fSum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRows));
}

void ModelValue_BuiltIn(benchmark::State& state)
{
    Environment();
    GFunctionModel model(nullptr);
    model.ModifyFunctionModel(kFunctionTypeQuadratic, 0, L"x");
    // The same numbers as A, B and C in PlainLoop_Quadratic, where x = 2 adds 6 - 4 + 0.5 = 2.5.
    // Change both together or the pair no longer compares like with like.
    model.m_vCoefficients = {1.5, -2, 0.5};
    SumOfModelValues(state, model);
}

void PlainLoop_Quadratic(benchmark::State& state)
{
    const double A = 1.5, B = -2, C = 0.5;
    for (auto _ : state)
    {
        double fSum = 0;
        for (double x : Xs())
            fSum += A * x * x + B * x + C;
        benchmark::DoNotOptimize(fSum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRows));
}

void ModelValue_UserDefined(benchmark::State& state)
{
    Environment();
    GFunctionModel model(nullptr);
    // The formula text must match the expression in PlainLoop_Sine, and the coefficients below its
    // constants.
    model.ModifyFunctionModel(L"A*sin(B*x)+C", L"x", L"x");
    model.m_vCoefficients = {1.5, 2, 0.5};
    SumOfModelValues(state, model);
}

void PlainLoop_Sine(benchmark::State& state)
{
    const double A = 1.5, B = 2, C = 0.5;
    for (auto _ : state)
    {
        double fSum = 0;
        for (double x : Xs())
            fSum += A * std::sin(B * x) + C;
        benchmark::DoNotOptimize(fSum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRows));
}
} // namespace

BENCHMARK(Derivative_SevenPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainLoop_WeightedSlope)->Unit(benchmark::kMillisecond);
BENCHMARK(ModelValue_BuiltIn)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainLoop_Quadratic)->Unit(benchmark::kMillisecond);
BENCHMARK(ModelValue_UserDefined)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainLoop_Sine)->Unit(benchmark::kMillisecond);
