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

// An equation parsed for one benchmark, which is skipped where it does not parse, and released at its end.
class ParsedEquation
{
public:
    ParsedEquation(benchmark::State& state, const char* equation)
        : parsed(QBXAnalysis_parseEquation(equation, "x", false))
    {
        if (parsed.status != 0)
            state.SkipWithError("equation does not parse");
    }
    ~ParsedEquation()
    {
        if (parsed.status == 0)
            QBXAnalysis_releaseHandle(parsed.handle);
    }
    ParsedEquation(const ParsedEquation&) = delete;
    ParsedEquation& operator=(const ParsedEquation&) = delete;

    const QBXAnalysis_ParseResult parsed;
};

// The 1,000 values of x a case is fitted over.
std::vector<double> fitRange(const EquationCase& c)
{
    const int n = 1000;
    std::vector<double> x;
    for (int i = 0; i < n; ++i)
        x.push_back(0.05 + c.xLast * i / (n - 1));
    return x;
}

void CustomFit1000Points(benchmark::State& state)
{
    const EquationCase& c = kCases[state.range(0)];
    const ParsedEquation equation(state, c.equation);
    if (equation.parsed.status != 0)
        return;
    const std::vector<double> x0 = fitRange(c);
    std::vector<double> y0;
    for (size_t i = 0; i < x0.size(); ++i)
    {
        // A small deterministic ripple stands in for noise.
        y0.push_back(QBXAnalysis_custom_eval(x0[i], c.truth.data(), static_cast<int32_t>(c.truth.size()),
                                             equation.parsed.handle, c.radians, false) +
                     0.01 * std::sin(17.0 * i));
    }
    for (auto _ : state)
    {
        std::vector<double> x = x0, y = y0;
        QBXAnalysis_FitInput input{};
        QBXAnalysis_initFitInput(&input, QBXAnalysis_FitCustom, x.data(), y.data(), x.size(), 200);
        input.equationHandle = equation.parsed.handle;
        input.radians = c.radians;
        const QBXAnalysis_FitOutput output = QBXAnalysis_fit(&input, false);
        benchmark::DoNotOptimize(output);
        if (output.status != 0)
            state.SkipWithError("fit failed");
    }
    state.SetLabel(std::string(c.equation) + (c.radians ? "" : " (degrees)"));
}

BENCHMARK(CustomFit1000Points)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// One value per iteration, x sweeping over the fit's range.
void CustomEvalSweep(benchmark::State& state)
{
    const EquationCase& c = kCases[state.range(0)];
    const ParsedEquation equation(state, c.equation);
    if (equation.parsed.status != 0)
        return;
    const std::vector<double> x = fitRange(c);
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(QBXAnalysis_custom_eval(x[i], c.truth.data(),
                                                         static_cast<int32_t>(c.truth.size()),
                                                         equation.parsed.handle, c.radians, false));
        i = i + 1 == x.size() ? 0 : i + 1;
    }
    state.SetLabel(std::string(c.equation) + (c.radians ? "" : " (degrees)"));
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
    const ParsedEquation equation(state, c.equation.c_str());
    if (equation.parsed.status != 0)
        return;
    const double coefficient = 2;
    double x = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(
            QBXAnalysis_custom_eval(x, &coefficient, 1, equation.parsed.handle, true, false));
        x = x < 10 ? x + 0.01 : 0;
    }
    state.SetLabel(c.label);
}

BENCHMARK(CustomEvalLongEquation)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

} // namespace
