// The curve-fit helper over a trace of 10^5 rows on a graph, whole-trace range, each against the bare
// library call on plain vectors in the same run: a natural-exponential and a sine fit against the library's
// fit of the same request (kind, arrays, start, 50 final iterations), a linear fit against the bare line fit
// (the helper's gathering of the points counts), and a manual fit's RMSE over 10^6 rows against a plain loop
// of the model's values.
#include "BenchPage.h"

#include "Analysis/GQBXAnalysisWrapper.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Formula/GFunctionModel.h"
#include "Formula/GMathEngine.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Graphs/GUIGraphCartesian.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
// Every trace spans the same x range, so this count sets only how densely it is sampled: 100,000
// rows are 0.0001 apart, the manual case's million rows 0.00001.
constexpr int64_t kRows = 100000;
constexpr int64_t kManualRows = 1000000;

// The same numbers twice: the vectors are what the library and the plain loop read, the graph and
// its columns what the helper reads. The pointers are borrowed; nothing here deletes what they
// point to.
struct STrace
{
    std::vector<double> m_vX;
    std::vector<double> m_vY;
    GUIGraphCartesian* m_pGraph = nullptr;
    GColumn* m_pY = nullptr;
};

// Fills a new data set from f, then puts a new graph on the shared page with Time as its base
// column and Signal as its trace. Each call adds one more data set and graph to the shared world
// and page, so callers keep the result instead of calling again.
STrace MakeTrace(int64_t nRows, double (*f)(double))
{
    STrace t;
    GPage* pPage = SharedBenchPage();
    GDataSet* pSet = SharedBenchWorld()->AddNewDataSet(L"Run");
    GColumn* pX = pSet->AddNewColumn(L"Time");
    t.m_pY = pSet->AddNewColumn(L"Signal");
    t.m_vX.resize(static_cast<std::size_t>(nRows));
    t.m_vY.resize(static_cast<std::size_t>(nRows));
    for (int64_t i = 0; i < nRows; ++i)
    {
        // x rises from 0 and stops one step short of 10: of 100,000 rows, row 50,000 gets 5 and
        // the last row 9.9999.
        const double x = 10.0 * static_cast<double>(i) / static_cast<double>(nRows);
        t.m_vX[static_cast<std::size_t>(i)] = x;
        // A little deterministic ripple, so that the fit has residuals.
        t.m_vY[static_cast<std::size_t>(i)] = f(x) + 0.01 * std::sin(37.0 * x);
    }
    pX->AddValueCells(t.m_vX.data(), t.m_vX.size());
    t.m_pY->AddValueCells(t.m_vY.data(), t.m_vY.size());
    t.m_pGraph = dynamic_cast<GUIGraphCartesian*>(GDocument::FactoryCreate(kStdObjectTypePageGraphCartesian, pPage));
    pPage->InsertObject(t.m_pGraph, 0, false);
    t.m_pGraph->SetXBounds(GRealRect(0, 0, 8, 5));
    t.m_pGraph->SetBaseColumnID(static_cast<unsigned long>(pX->GetID()), true);
    t.m_pGraph->AppendTraceID(static_cast<unsigned long>(t.m_pY->GetID()), 0);
    return t;
}

// Falls from 4 at x = 0 to about 1.02 near x = 10. Its constants 3, 0.5 and 1 are the ones
// Manual() puts into the model, in that order, and Case() starts its fit near them; change them
// together.
double Exponential(double x)
{
    return 3.0 * std::exp(-0.5 * x) + 1.0;
}

// The argument is in radians, so the benchmarks that fit this curve switch the math engine to
// radians first. One period is about 4.19, so the trace holds a little over two of them.
double Sine(double x)
{
    return 2.0 * std::sin(1.5 * x + 0.3) + 0.5;
}

double Line(double x)
{
    return 6.0 * x - 7.0;
}

// Puts a new fit on the page and under the trace's graph, sets it up as a linear fit and then
// turns its model into the wanted type. The linear case takes the same path, so the cases differ
// only in type. The returned pointer is borrowed.
GUIHelperDataCurveFit* FitOn(STrace& t, EFunctionType eType)
{
    GPage* pPage = SharedBenchPage();
    auto* pFit = dynamic_cast<GUIHelperDataCurveFit*>(GDocument::FactoryCreate(kStdObjectTypePageHelperDataCurveFit, pPage));
    pPage->InsertObject(pFit, 0, false);
    t.m_pGraph->AddSubordinateObject(pFit);
    pFit->m_bUseEntireRange = true;
    // The range 0 to 10 takes in every row, since the largest x lies just below 10.
    pFit->SetInitialRange(0, 10, t.m_pY->GetID());
    pFit->InitializeLinearFit();
    pFit->ModifyFunctionModel(eType, 1.0, false);
    return pFit;
}

// What a helper benchmark and its library counterpart share, so that both fit the same values from
// the same start.
struct SFitCase
{
    STrace m_Trace;
    GUIHelperDataCurveFit* m_pFit = nullptr;
    std::vector<double> m_vStart;
};

// Builds a type's case at its first request and keeps it until the process ends. The benchmarks
// ask for it before their timed loops, so the building isn't measured.
SFitCase& Case(EFunctionType eType)
{
    static SFitCase* pExponential = nullptr;
    static SFitCase* pSine = nullptr;
    static SFitCase* pLinear = nullptr;
    // Whatever is neither exponential nor sine lands in the linear slot, so a further function
    // type needs a slot of its own, and its own curve and start below.
    SFitCase** ppCase = eType == kFunctionTypeNaturalExponent ? &pExponential
                        : eType == kFunctionTypeSine         ? &pSine
                                                             : &pLinear;
    if (*ppCase == nullptr)
    {
        auto* c = new SFitCase;
        c->m_Trace = MakeTrace(kRows, eType == kFunctionTypeNaturalExponent ? Exponential
                                      : eType == kFunctionTypeSine          ? Sine
                                                                            : Line);
        c->m_pFit = FitOn(c->m_Trace, eType);
        // Starts near the answer, as a user's start would be, the same for both sides.
        c->m_vStart = eType == kFunctionTypeNaturalExponent ? std::vector<double>{2.5, 0.4, 1.2}
                      : eType == kFunctionTypeSine          ? std::vector<double>{1.8, 1.45, 0.25, 0.4}
                                                            : std::vector<double>{1.0, 1.0};
        *ppCase = c;
    }
    return **ppCase;
}

// Times the helper's complete update, the gathering of the trace's points included.
void HelperFit(benchmark::State& state, EFunctionType eType)
{
    SFitCase& c = Case(eType);
    GFunctionModel* pModel = c.m_pFit->GetModel();
    for (auto _ : state)
    {
        // The start is put back each time; otherwise a fit would begin from whatever the previous
        // update left in the model, and later iterations would measure a different amount of work.
        pModel->m_vCoefficients = c.m_vStart;
        c.m_pFit->UpdateCalculation();
        benchmark::DoNotOptimize(pModel->m_vCoefficients.data());
    }
    // Read once after the loop, so it tells of the last update.
    state.counters["valid"] = c.m_pFit->m_bFitValid ? 1 : 0;
}

// Sends the library the request directly, using the helper's model only to learn the fit kind, its
// parameter and the order of the start values.
void LibraryFit(benchmark::State& state, EFunctionType eType)
{
    SFitCase& c = Case(eType);
    const GFunctionModel* pModel = c.m_pFit->GetModel();
    double fParameter = 0.0;
    const QBXAnalysis_FitType eKind = GUIHelperDataCurveFit::GetQBXAnalysisFitType(*pModel, &fParameter);
    int32_t nStatus = 0;
    std::vector<double> vX;
    std::vector<double> vY;
    for (auto _ : state)
    {
        // The library works in its arrays, so each request gets a fresh copy of the values, as the helper's
        // does, in storage kept from one request to the next, as the helper's is.
        vX.assign(c.m_Trace.m_vX.begin(), c.m_Trace.m_vX.end());
        vY.assign(c.m_Trace.m_vY.begin(), c.m_Trace.m_vY.end());
        // A copy for each request, because the next call gets a pointer through which to rearrange
        // it. Rearranging the shared start itself would carry over into the next iteration and
        // into the helper's benchmark. The copy must also outlive the fit, which reads it through
        // a raw pointer.
        std::vector<double> vStart = c.m_vStart;
        pModel->SwapCoefficientforQBXAnalysis(&vStart);
        QBXAnalysis_FitInput input = GQBXAnalysisWrapper::InitFitInput(eKind, vX.data(), vY.data(), vX.size(), 50);
        input.startValues = vStart.data();
        // One number fills three fields: a parameter of 1.0 gives exponent 1, degree 1 and radians
        // true.
        input.exponent = fParameter;
        input.degree = static_cast<int32_t>(fParameter);
        input.radians = fParameter == 1.0;
        const QBXAnalysis_FitOutput output = GQBXAnalysisWrapper::Fit(input, false);
        nStatus = output.status;
        benchmark::DoNotOptimize(output.coefficients[0]);
    }
    state.counters["valid"] = nStatus == 0 ? 1 : 0;
}

void BM_NaturalExponentUpdateCalculation(benchmark::State& state)
{
    HelperFit(state, kFunctionTypeNaturalExponent);
}
BENCHMARK(BM_NaturalExponentUpdateCalculation)->Unit(benchmark::kMillisecond);

void BM_NaturalExponentLibraryFit(benchmark::State& state)
{
    LibraryFit(state, kFunctionTypeNaturalExponent);
}
BENCHMARK(BM_NaturalExponentLibraryFit)->Unit(benchmark::kMillisecond);

void BM_SineUpdateCalculation(benchmark::State& state)
{
    // The flag is static and stays set after this benchmark. Both sine benchmarks set it, so
    // either can be run alone.
    GMathEngine::kbRadians = true;
    HelperFit(state, kFunctionTypeSine);
}
BENCHMARK(BM_SineUpdateCalculation)->Unit(benchmark::kMillisecond);

void BM_SineLibraryFit(benchmark::State& state)
{
    GMathEngine::kbRadians = true;
    LibraryFit(state, kFunctionTypeSine);
}
BENCHMARK(BM_SineLibraryFit)->Unit(benchmark::kMillisecond);

void BM_LinearUpdateCalculation(benchmark::State& state)
{
    HelperFit(state, kFunctionTypeLinear);
}
BENCHMARK(BM_LinearUpdateCalculation)->Unit(benchmark::kMillisecond);

void BM_LinearBareLineFit(benchmark::State& state)
{
    LibraryFit(state, kFunctionTypeLinear);
}
BENCHMARK(BM_LinearBareLineFit)->Unit(benchmark::kMillisecond);

// ---- A manual fit's RMSE over 10^6 rows

struct SManualCase
{
    STrace m_Trace;
    GUIHelperDataCurveFit* m_pFit = nullptr;
};

// Made once, by the initializer of the static. The coefficients are those of the generating curve,
// so about the ripple alone is left as residual.
SManualCase& Manual()
{
    static SManualCase* pCase = []
    {
        auto* c = new SManualCase;
        c->m_Trace = MakeTrace(kManualRows, Exponential);
        c->m_pFit = FitOn(c->m_Trace, kFunctionTypeNaturalExponent);
        c->m_pFit->SetCurveFitMethod(kCurveFitMethodManual);
        c->m_pFit->GetModel()->m_vCoefficients = {3.0, 0.5, 1.0};
        return c;
    }();
    return *pCase;
}

// The vectors are handed over directly, so this covers the error sum without the gathering of
// points.
void BM_ManualRMSE(benchmark::State& state)
{
    SManualCase& c = Manual();
    for (auto _ : state)
        benchmark::DoNotOptimize(c.m_pFit->RecalculateCurveFitError(c.m_Trace.m_vX, c.m_Trace.m_vY));
}
BENCHMARK(BM_ManualRMSE)->Unit(benchmark::kMillisecond);

void BM_ManualPlainLoop(benchmark::State& state)
{
    SManualCase& c = Manual();
    const GFunctionModel* pModel = c.m_pFit->GetModel();
    const std::vector<double>& vX = c.m_Trace.m_vX;
    const std::vector<double>& vY = c.m_Trace.m_vY;
    for (auto _ : state)
    {
        double fSum = 0.0;
        for (std::size_t i = 0; i < vX.size(); ++i)
        {
            const double d = pModel->CalculateValue(vX[i]) - vY[i];
            fSum += d * d;
        }
        // The divisor is the row count less one for each of the three coefficients: 999,997 for a
        // million rows. The subtraction is unsigned, so the trace must have more than three rows.
        benchmark::DoNotOptimize(std::sqrt(fSum / static_cast<double>(vX.size() - 3)));
    }
}
BENCHMARK(BM_ManualPlainLoop)->Unit(benchmark::kMillisecond);

// For the record: the whole manual recalculation, points gathered from the trace included.
void BM_ManualUpdateCalculation(benchmark::State& state)
{
    SManualCase& c = Manual();
    for (auto _ : state)
        c.m_pFit->UpdateCalculation();
}
BENCHMARK(BM_ManualUpdateCalculation)->Unit(benchmark::kMillisecond);
} // namespace

