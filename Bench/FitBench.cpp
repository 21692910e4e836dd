// The NIST StRD nonlinear regression problems fitted through the library's user-defined fit and,
// from the same starts, by GSL's trust-region Levenberg-Marquardt with exact derivatives: runs
// solved, mean correct digits and time per fit of both, and the ratio of the times.
#include "Analysis/NistReference.h"
#include "Stopwatch.h"

#include <benchmark/benchmark.h>
#include <gsl/gsl_blas.h>
#include <gsl/gsl_multifit_nlinear.h>

#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace
{

// ---------------------------------------------------------------------------------------------
// Exact derivatives for GSL: each model is written once over a forward-mode dual number.

template <int N> struct Dual
{
    // v is the value and d[i] its partial derivative by parameter i. Every operation below updates
    // both, so evaluating a model once yields its value and its whole gradient.
    double v = 0;
    std::array<double, N> d{};

    Dual() = default;
    Dual(double value) : v(value) {} // a constant
};

template <int N> Dual<N> operator+(Dual<N> a, const Dual<N>& b)
{
    a.v += b.v;
    for (int i = 0; i < N; ++i)
        a.d[i] += b.d[i];
    return a;
}

template <int N> Dual<N> operator-(Dual<N> a, const Dual<N>& b)
{
    a.v -= b.v;
    for (int i = 0; i < N; ++i)
        a.d[i] -= b.d[i];
    return a;
}

template <int N> Dual<N> operator-(Dual<N> a)
{
    a.v = -a.v;
    for (int i = 0; i < N; ++i)
        a.d[i] = -a.d[i];
    return a;
}

template <int N> Dual<N> operator*(const Dual<N>& a, const Dual<N>& b)
{
    Dual<N> r(a.v * b.v);
    for (int i = 0; i < N; ++i)
        r.d[i] = a.d[i] * b.v + a.v * b.d[i];
    return r;
}

// The quotient rule, written with the quotient already found: (a' - r b') / b. With a = 6, b = 2
// and both derivatives 1, r is 3 and the derivative (1 - 3) / 2 = -1, the same as (1 * 2 - 6 * 1)
// / 4.
template <int N> Dual<N> operator/(const Dual<N>& a, const Dual<N>& b)
{
    Dual<N> r(a.v / b.v);
    for (int i = 0; i < N; ++i)
        r.d[i] = (a.d[i] - r.v * b.d[i]) / b.v;
    return r;
}

// f(a) with f'(a) given.
template <int N> Dual<N> chain(const Dual<N>& a, double value, double slope)
{
    Dual<N> r(value);
    for (int i = 0; i < N; ++i)
        r.d[i] = slope * a.d[i];
    return r;
}

template <int N> Dual<N> exp(const Dual<N>& a)
{
    const double e = std::exp(a.v);
    return chain(a, e, e);
}

// Only the pow of two duals needs this. The models never call log themselves, so std::log is not
// among the using declarations that serve their double versions.
template <int N> Dual<N> log(const Dual<N>& a)
{
    return chain(a, std::log(a.v), 1 / a.v);
}

template <int N> Dual<N> sin(const Dual<N>& a)
{
    return chain(a, std::sin(a.v), std::cos(a.v));
}

template <int N> Dual<N> cos(const Dual<N>& a)
{
    return chain(a, std::cos(a.v), -std::sin(a.v));
}

template <int N> Dual<N> atan(const Dual<N>& a)
{
    return chain(a, std::atan(a.v), 1 / (1 + a.v * a.v));
}

// For a constant exponent. It takes no logarithm, so it does not need a positive base as the next
// overload does. For a = 2 and b = -2 the value is 0.25 and the slope -2 * 2^-3 = -0.25.
template <int N> Dual<N> pow(const Dual<N>& a, double b)
{
    return chain(a, std::pow(a.v, b), b * std::pow(a.v, b - 1));
}

template <int N> Dual<N> pow(const Dual<N>& a, const Dual<N>& b)
{
    // Going through the logarithm gives the derivative by the exponent as well, but the base must
    // be positive: log of a negative value is NaN, which would spread to the value and all
    // derivatives.
    return exp(b * log(a));
}

using std::atan;
using std::cos;
using std::exp;
using std::pow;
using std::sin;

constexpr double kPi = std::numbers::pi;

// The NIST models, parameters by number (b[0] is b1).
template <class T> T misra1a(const T* b, double x)
{
    // Constants are wrapped in T by hand here and in the other models, because template deduction
    // ignores the implicit constructor: a Dual times a bare double would not compile.
    return b[0] * (T(1) - exp(-b[1] * T(x)));
}

template <class T> T chwirut(const T* b, double x)
{
    return exp(-b[0] * T(x)) / (b[1] + b[2] * T(x));
}

template <class T> T lanczos(const T* b, double x)
{
    return b[0] * exp(-b[1] * T(x)) + b[2] * exp(-b[3] * T(x)) + b[4] * exp(-b[5] * T(x));
}

template <class T> T gauss(const T* b, double x)
{
    // The shifted x is kept in a variable and squared by multiplication, which works for negative
    // values too, where the pow of two duals would fail.
    const T u = T(x) - b[3];
    const T v = T(x) - b[6];
    return b[0] * exp(-b[1] * T(x)) + b[2] * exp(-(u * u) / (b[4] * b[4])) +
           b[5] * exp(-(v * v) / (b[7] * b[7]));
}

template <class T> T danWood(const T* b, double x)
{
    return b[0] * pow(T(x), b[1]);
}

template <class T> T misra1b(const T* b, double x)
{
    return b[0] * (T(1) - pow(T(1) + b[1] * T(x / 2), -2.0));
}

template <class T> T kirby2(const T* b, double x)
{
    // Powers of x hold no parameter, so they are computed as doubles and wrapped afterwards, which
    // spares dual multiplications with zero derivatives.
    return (b[0] + b[1] * T(x) + b[2] * T(x * x)) / (T(1) + b[3] * T(x) + b[4] * T(x * x));
}

template <class T> T rational33(const T* b, double x)
{
    return (b[0] + b[1] * T(x) + b[2] * T(x * x) + b[3] * T(x * x * x)) /
           (T(1) + b[4] * T(x) + b[5] * T(x * x) + b[6] * T(x * x * x));
}

template <class T> T mgh17(const T* b, double x)
{
    return b[0] + b[1] * exp(-T(x) * b[3]) + b[2] * exp(-T(x) * b[4]);
}

template <class T> T misra1c(const T* b, double x)
{
    return b[0] * (T(1) - pow(T(1) + T(2 * x) * b[1], -0.5));
}

template <class T> T misra1d(const T* b, double x)
{
    return b[0] * b[1] * T(x) / (T(1) + b[1] * T(x));
}

template <class T> T roszman1(const T* b, double x)
{
    return b[0] - b[1] * T(x) - atan(b[2] / (T(x) - b[3])) / T(kPi);
}

template <class T> T enso(const T* b, double x)
{
    // The terms with w / 12 have a fixed period and use std::cos and std::sin on doubles. b[3] and
    // b[6] are fitted periods, so their terms need the dual cos and sin to get a derivative by the
    // period.
    const double w = 2 * kPi * x;
    return b[0] + b[1] * T(std::cos(w / 12)) + b[2] * T(std::sin(w / 12)) + b[4] * cos(T(w) / b[3]) +
           b[5] * sin(T(w) / b[3]) + b[7] * cos(T(w) / b[6]) + b[8] * sin(T(w) / b[6]);
}

template <class T> T mgh09(const T* b, double x)
{
    return b[0] * (T(x * x) + T(x) * b[1]) / (T(x * x) + T(x) * b[2] + b[3]);
}

template <class T> T rat42(const T* b, double x)
{
    return b[0] / (T(1) + exp(b[1] - b[2] * T(x)));
}

template <class T> T mgh10(const T* b, double x)
{
    return b[0] * exp(b[1] / (T(x) + b[2]));
}

template <class T> T eckerle4(const T* b, double x)
{
    const T u = (T(x) - b[2]) / b[1];
    return (b[0] / b[1]) * exp(T(-0.5) * u * u);
}

template <class T> T rat43(const T* b, double x)
{
    // The exponent holds a parameter, so the dual version takes the logarithm of the base. That
    // base is 1 plus an exponential and therefore positive.
    return b[0] / pow(T(1) + exp(b[1] - b[2] * T(x)), T(1) / b[3]);
}

template <class T> T bennett5(const T* b, double x)
{
    // The dual version takes the logarithm of b[1] + x, so a trial step that makes the sum
    // negative gives NaN derivatives.
    return b[0] * pow(b[1] + T(x), T(-1) / b[2]);
}

// GSL's residual and Jacobian callbacks of a model of N parameters.
template <int N, Dual<N> (*Model)(const Dual<N>*, double), double (*Value)(const double*, double)>
struct GslCallbacks
{
    // Values alone are needed here, so the model runs on plain doubles. The parameters are indexed
    // as an array, which requires a vector of stride 1.
    static int f(const gsl_vector* b, void* params, gsl_vector* residuals)
    {
        const NistReference::Data& data = *static_cast<const NistReference::Data*>(params);
        const double* p = gsl_vector_const_ptr(b, 0);
        // Model minus data, in this order: the Jacobian below is then the derivative of the model
        // with no change of sign.
        for (size_t i = 0; i < data.x.size(); ++i)
            gsl_vector_set(residuals, i, Value(p, data.x[i]) - data.y[i]);
        return GSL_SUCCESS;
    }

    static int df(const gsl_vector* b, void* params, gsl_matrix* jacobian)
    {
        const NistReference::Data& data = *static_cast<const NistReference::Data*>(params);
        std::array<Dual<N>, N> p;
        for (int j = 0; j < N; ++j)
        {
            // Each parameter is seeded with derivative 1 by itself and 0 by the others: for N = 2,
            // d is {1, 0} for the first and {0, 1} for the second. Without the seeds every
            // Jacobian entry would be 0.
            p[j] = Dual<N>(gsl_vector_get(b, j));
            p[j].d[j] = 1;
        }
        for (size_t i = 0; i < data.x.size(); ++i)
        {
            // One evaluation fills the whole row of this data point, so the model runs once per
            // point and not once per parameter.
            const Dual<N> r = Model(p.data(), data.x[i]);
            for (int j = 0; j < N; ++j)
                gsl_matrix_set(jacobian, i, j, r.d[j]);
        }
        return GSL_SUCCESS;
    }
};

// Plain function pointers hide the template parameter N, so that problems with different numbers
// of parameters fit in one map.
struct GslProblem
{
    size_t parameters;
    int (*f)(const gsl_vector*, void*, gsl_vector*);
    int (*df)(const gsl_vector*, void*, gsl_matrix*);
};

// Instantiates the model twice, over Dual<N> for df and over double for f. N must match the
// parameters the model reads: gauss reads b[0] to b[7] and so needs 8, and a smaller N would read
// past the array in df.
#define GSL_PROBLEM(N, model)                                                                                \
    GslProblem                                                                                               \
    {                                                                                                        \
        N, GslCallbacks<N, model<Dual<N>>, model<double>>::f,                                                \
            GslCallbacks<N, model<Dual<N>>, model<double>>::df                                               \
    }

// The keys must equal the names in NistReference::problems(), since NistFits looks them up by
// name. Problems of the same form share a model, such as BoxBOD with misra1a.
const std::map<std::string, GslProblem>& gslProblems()
{
    static const std::map<std::string, GslProblem> problems = {
        {"Misra1a", GSL_PROBLEM(2, misra1a)},   {"Chwirut2", GSL_PROBLEM(3, chwirut)},
        {"Chwirut1", GSL_PROBLEM(3, chwirut)},  {"Lanczos3", GSL_PROBLEM(6, lanczos)},
        {"Gauss1", GSL_PROBLEM(8, gauss)},      {"Gauss2", GSL_PROBLEM(8, gauss)},
        {"DanWood", GSL_PROBLEM(2, danWood)},   {"Misra1b", GSL_PROBLEM(2, misra1b)},
        {"Kirby2", GSL_PROBLEM(5, kirby2)},     {"Hahn1", GSL_PROBLEM(7, rational33)},
        {"MGH17", GSL_PROBLEM(5, mgh17)},       {"Lanczos1", GSL_PROBLEM(6, lanczos)},
        {"Lanczos2", GSL_PROBLEM(6, lanczos)},  {"Gauss3", GSL_PROBLEM(8, gauss)},
        {"Misra1c", GSL_PROBLEM(2, misra1c)},   {"Misra1d", GSL_PROBLEM(2, misra1d)},
        {"Roszman1", GSL_PROBLEM(4, roszman1)}, {"ENSO", GSL_PROBLEM(9, enso)},
        {"MGH09", GSL_PROBLEM(4, mgh09)},       {"Thurber", GSL_PROBLEM(7, rational33)},
        {"BoxBOD", GSL_PROBLEM(2, misra1a)},    {"Rat42", GSL_PROBLEM(3, rat42)},
        {"MGH10", GSL_PROBLEM(3, mgh10)},       {"Eckerle4", GSL_PROBLEM(3, eckerle4)},
        {"Rat43", GSL_PROBLEM(4, rat43)},       {"Bennett5", GSL_PROBLEM(3, bennett5)},
    };
    return problems;
}

#undef GSL_PROBLEM

// One trust-region Levenberg-Marquardt fit from `start`; false when GSL reports a failure.
bool gslFit(const GslProblem& problem, const NistReference::Data& data, const std::vector<double>& start,
            size_t maxIterations, std::vector<double>& fitted)
{
    gsl_multifit_nlinear_parameters parameters = gsl_multifit_nlinear_default_parameters();
    parameters.trs = gsl_multifit_nlinear_trs_lm;
    const size_t n = data.x.size();
    gsl_multifit_nlinear_workspace* workspace =
        gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &parameters, n, problem.parameters);
    // Zeroing leaves the second-derivative callback null. Plain Levenberg-Marquardt does not need
    // it.
    gsl_multifit_nlinear_fdf fdf{};
    fdf.f = problem.f;
    fdf.df = problem.df;
    fdf.n = n;
    fdf.p = problem.parameters;
    // GSL takes a void pointer without const. The callbacks cast it back to const data, so nothing
    // is written through it.
    fdf.params = const_cast<NistReference::Data*>(&data);
    // The view refers to the storage of this copy, so the caller's start values stay untouched for
    // the other fits.
    std::vector<double> b = start;
    gsl_vector_view view = gsl_vector_view_array(b.data(), b.size());
    int info = 0;
    int status = gsl_multifit_nlinear_init(&view.vector, &fdf, workspace);
    // The tolerances are 1e-10 for the step and for the gradient, and 0 for the change of the
    // residual. Running out of iterations also gives a status other than GSL_SUCCESS, so such a
    // fit counts as failed.
    if (status == GSL_SUCCESS)
        status =
            gsl_multifit_nlinear_driver(maxIterations, 1e-10, 1e-10, 0.0, nullptr, nullptr, &info, workspace);
    // The position belongs to the workspace, so it has to be copied out before the workspace is
    // freed.
    const gsl_vector* position = gsl_multifit_nlinear_position(workspace);
    fitted.assign(position->data, position->data + problem.parameters);
    gsl_multifit_nlinear_free(workspace);
    return status == GSL_SUCCESS;
}

// ---------------------------------------------------------------------------------------------

// Runs solved and correct digits of one pass over the problems, and the fastest time of each run
// over the passes (the one other work on the machine disturbed least).
struct Score
{
    int runs = 0;
    int solved = 0;
    double digits = 0;
    std::vector<Fastest> fastest;

    // Clears the counts but keeps the fastest times: solved and digits thus describe the last
    // pass, while the times are the best over all passes.
    void startPass() { runs = solved = 0, digits = 0; }

    // The run number picks the slot in fastest, so each pass must add its runs in the same order,
    // or times of different problems would be mixed.
    template <class Fit> void add(const NistReference::Data& data, Fit&& fit)
    {
        std::vector<double> fitted;
        bool ok = false;
        if (fastest.size() <= static_cast<size_t>(runs))
            fastest.resize(runs + 1);
        // Only the fit is inside the timed call. Comparing the result with the certified values
        // comes after it.
        fastest[runs].time([&] { ok = fit(fitted); });
        // A failed fit scores 0 digits and still counts as a run, so it lowers the mean: runs with
        // 8 and 0 digits average 4.
        const double d = ok ? NistReference::correctDigits(fitted.data(), data.certified) : 0.0;
        ++runs;
        solved += d >= NistReference::kSolvedDigits ? 1 : 0;
        digits += d;
    }

    // The mean of each run's best time, with 0 when nothing has been timed, which avoids a
    // division by zero.
    double msPerFit() const
    {
        double total = 0;
        for (const Fastest& f : fastest)
            total += f.ms();
        return fastest.empty() ? 0 : total / static_cast<double>(fastest.size());
    }
};

// Every problem from both starts, through the fit call (its threads), through the user-defined fit
// on one thread, and through GSL, at the final iteration limit of the argument (50 is the default
// the program passes); GSL gets the same limit.
void NistFits(benchmark::State& state)
{
    const auto iterations = static_cast<uint64_t>(state.range(0));
    struct Loaded
    {
        const NistReference::Problem* problem;
        NistReference::Data data;
    };
    std::vector<Loaded> loaded;
    for (const NistReference::Problem& problem : NistReference::problems())
    {
        Loaded entry{&problem, {}};
        // Reading happens before the loop and stays out of the timing. The name is checked here as
        // well, because the later at() throws for a missing one.
        if (!NistReference::read(problem, entry.data) || gslProblems().count(problem.name) == 0)
        {
            state.SkipWithError("reference data missing");
            return;
        }
        loaded.push_back(std::move(entry));
    }

    // Declared outside the loop, so that the fastest times carry over its iterations. Each
    // repetition calls the function again and starts with empty scores.
    Score own, ownOneThread, gsl;
    // The time the benchmark library measures covers all three fits together, so the comparison
    // between them is found only in the counters.
    for (auto _ : state)
    {
        for (Score* score : {&own, &ownOneThread, &gsl})
            score->startPass();
        for (const Loaded& entry : loaded)
        {
            // Made once for both starts and outside the timed calls, so its construction is in no
            // fit's time.
            const NistReference::Equation equation(*entry.problem);
            const GslProblem& gslProblem = gslProblems().at(entry.problem->name);
            for (const std::vector<double>* start : {&entry.data.start1, &entry.data.start2})
            {
                // The fourth argument sets the threads: 0 here for the fit call's own choice, 1 in
                // the next fit. A result of 0 means success, and the lambda turns it into the bool
                // that Score expects.
                own.add(entry.data, [&](std::vector<double>& fitted)
                        { return equation.fit(entry.data, *start, iterations, 0, fitted) == 0; });
                ownOneThread.add(entry.data, [&](std::vector<double>& fitted)
                                 { return equation.fit(entry.data, *start, iterations, 1, fitted) == 0; });
                gsl.add(entry.data, [&](std::vector<double>& fitted)
                        { return gslFit(gslProblem, entry.data, *start, iterations, fitted); });
            }
        }
    }
    state.counters["solved"] = own.solved;
    state.counters["digits"] = own.digits / own.runs;
    state.counters["ms/fit"] = own.msPerFit();
    state.counters["ms/fit_1thread"] = ownOneThread.msPerFit();
    state.counters["gsl_solved"] = gsl.solved;
    state.counters["gsl_digits"] = gsl.digits / gsl.runs;
    state.counters["gsl_ms/fit"] = gsl.msPerFit();
    // Above 1 the library's fit is slower than GSL: 0.5 ms against 0.25 ms gives 2.
    state.counters["ratio"] = own.msPerFit() / gsl.msPerFit();
    state.counters["ratio_1thread"] = ownOneThread.msPerFit() / gsl.msPerFit();
    state.SetLabel(std::to_string(own.runs) + " runs");
}

} // namespace

// Five repetitions of each limit, the three fits taking turns on every run, reported as their median
// (with their mean and spread).
BENCHMARK(NistFits)
    ->Arg(50)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
