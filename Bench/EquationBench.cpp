// Fits of user-defined equations to 1,000 points, through the library's fit entry point, and single
// values of the equations, as a fit's curve and its table ask for them.
#include "Analysis/QBXAnalysis.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

struct EquationCase
{
    const char* equation;
    bool radians;
    std::vector<double> truth;
    double xLast;
};

const EquationCase kCases[] = {
    {"A*exp(-B*x)+C", true, {3, 0.7, 0.5}, 8},
    {"A*sin(B*x+C)+D", true, {2, 1.3, 0.5, 1}, 10},
    {"A*sin(B*x+C)+D", false, {2, 3, 40, 1}, 360},
    {"A*exp(-B*x)*cos(C*x+D)+E", true, {2, 0.2, 3, 0.4, 1}, 8},
    {"A+B*x+C*x^2+D*exp(-E*x)+F*sin(x)", true, {1, -2, 0.3, 4, 0.8, 0.5}, 6},
};

void CustomFit1000Points(benchmark::State& state)
{
    const EquationCase& c = kCases[state.range(0)];
    const QBXAnalysis_ParseResult parsed = QBXAnalysis_parseEquation(c.equation, "x", false);
    if (parsed.status != 0)
    {
        state.SkipWithError("equation does not parse");
        return;
    }
    const int n = 1000;
    std::vector<double> x0, y0;
    for (int i = 0; i < n; ++i)
    {
        const double x = 0.05 + c.xLast * i / (n - 1);
        x0.push_back(x);
        // A small deterministic ripple stands in for noise.
        y0.push_back(QBXAnalysis_custom_eval(x, c.truth.data(), static_cast<int32_t>(c.truth.size()),
                                             parsed.handle, c.radians, false) +
                     0.01 * std::sin(17.0 * i));
    }
    for (auto _ : state)
    {
        std::vector<double> x = x0, y = y0;
        QBXAnalysis_FitInput input{};
        QBXAnalysis_initFitInput(&input, QBXAnalysis_FitCustom, x.data(), y.data(), x.size(), 200);
        input.equationHandle = parsed.handle;
        input.radians = c.radians;
        const QBXAnalysis_FitOutput output = QBXAnalysis_fit(&input, false);
        benchmark::DoNotOptimize(output);
        if (output.status != 0)
            state.SkipWithError("fit failed");
    }
    state.SetLabel(std::string(c.equation) + (c.radians ? "" : " (degrees)"));
    QBXAnalysis_releaseHandle(parsed.handle);
}

BENCHMARK(CustomFit1000Points)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// One value per iteration, x sweeping over the fit's range.
void CustomEvalSweep(benchmark::State& state)
{
    const EquationCase& c = kCases[state.range(0)];
    const QBXAnalysis_ParseResult parsed = QBXAnalysis_parseEquation(c.equation, "x", false);
    if (parsed.status != 0)
    {
        state.SkipWithError("equation does not parse");
        return;
    }
    const int n = 1000;
    std::vector<double> x;
    for (int i = 0; i < n; ++i)
        x.push_back(0.05 + c.xLast * i / (n - 1));
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(QBXAnalysis_custom_eval(
            x[i], c.truth.data(), static_cast<int32_t>(c.truth.size()), parsed.handle, c.radians, false));
        i = i + 1 == x.size() ? 0 : i + 1;
    }
    state.SetLabel(std::string(c.equation) + (c.radians ? "" : " (degrees)"));
    QBXAnalysis_releaseHandle(parsed.handle);
}

BENCHMARK(CustomEvalSweep)->DenseRange(0, 4);

std::string repeated(const std::string& piece, size_t count)
{
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

// The far end of what an equation may be: a flat sum of 10,000 terms, and signs nested 4,998 deep.
struct LongEquation
{
    const char* label;
    std::string equation;
};

const LongEquation kLongEquations[] = {
    {"A+x+...+x, 10,000 terms", "A" + repeated("+x", 9999)},
    {"-(-(...-(A*x))), 4,998 signs", repeated("-(", 4998) + "A*x" + std::string(4998, ')')},
};

void CustomEvalLongEquation(benchmark::State& state)
{
    const LongEquation& c = kLongEquations[state.range(0)];
    const QBXAnalysis_ParseResult parsed = QBXAnalysis_parseEquation(c.equation.c_str(), "x", false);
    if (parsed.status != 0)
    {
        state.SkipWithError("equation does not parse");
        return;
    }
    const double coefficient = 2;
    double x = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(QBXAnalysis_custom_eval(x, &coefficient, 1, parsed.handle, true, false));
        x = x < 10 ? x + 0.01 : 0;
    }
    state.SetLabel(c.label);
    QBXAnalysis_releaseHandle(parsed.handle);
}

BENCHMARK(CustomEvalLongEquation)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

} // namespace
