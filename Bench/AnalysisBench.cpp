// Time per call of the model fits, the amplitude spectrum and the line, and what the library adds
// over a bare ALGLIB fit of the same model, data, start and stopping settings, over ALGLIB's bare
// transform of the same length, and over a plain two-pass loop through the same doubles.
#include "Analysis/QBXAnalysis.h"
#include "Analysis/fft.h"
#include "Analysis/linearfit.h"
#include "Analysis/lm_curvefit.h"
#include "Stopwatch.h"

#include "fasttransforms.h"
#include "interpolation.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace
{

struct Points
{
    std::vector<double> x;
    std::vector<double> y;
};

Points Noisy(QBXAnalysis_FitType type, int64_t count)
{
    std::mt19937 generator(11);
    std::normal_distribution<double> noise(0.0, 0.01);
    Points p;
    p.x.resize(count);
    p.y.resize(count);
    for (int64_t i = 0; i < count; ++i)
    {
        const double x = 0.1 + 9.9 * static_cast<double>(i) / static_cast<double>(count - 1);
        double y = 0;
        switch (type)
        {
        case QBXAnalysis_FitPower:
            y = QBXAnalysis_power_eval(x, 2, 1.5);
            break;
        case QBXAnalysis_FitNaturalExponent:
            y = QBXAnalysis_natural_exponent_eval(x, 5, 1, 0.7);
            break;
        case QBXAnalysis_FitSine:
            y = QBXAnalysis_sine_eval(true, x, 2, 3, 0.5, 1);
            break;
        default:
            break;
        }
        p.x[i] = x;
        p.y[i] = y + noise(generator);
    }
    return p;
}

void FitType(benchmark::State& state, QBXAnalysis_FitType type)
{
    const Points points = Noisy(type, state.range(0));
    for (auto _ : state)
    {
        Points work = points; // the fit uses the arrays as working storage
        QBXAnalysis_FitInput input;
        QBXAnalysis_initFitInput(&input, type, work.x.data(), work.y.data(), work.x.size(), 0);
        input.degree = 0;
        input.equationHandle = 0;
        const QBXAnalysis_FitOutput out = QBXAnalysis_fit(&input, false);
        if (out.status != 0)
            state.SkipWithError("fit failed");
        benchmark::DoNotOptimize(out);
    }
    state.SetComplexityN(state.range(0));
}

void BM_FitPower(benchmark::State& state)
{
    FitType(state, QBXAnalysis_FitPower);
}

void BM_FitNaturalExponent(benchmark::State& state)
{
    FitType(state, QBXAnalysis_FitNaturalExponent);
}

void BM_FitSine(benchmark::State& state)
{
    FitType(state, QBXAnalysis_FitSine);
}

// The power model of the fit, called by ALGLIB directly.
void PowerModel(const alglib::real_1d_array& c, const alglib::real_1d_array& x, double& f, void*)
{
    f = x[0] == 0 ? 0 : c[0] * std::pow(x[0], c[1]);
}

void PowerGradient(const alglib::real_1d_array& c, const alglib::real_1d_array& x, double& f,
                   alglib::real_1d_array& g, void*)
{
    if (x[0] == 0)
    {
        f = g[0] = g[1] = 0;
        return;
    }
    const double p = std::pow(x[0], c[1]);
    f = c[0] * p;
    g[0] = p;
    g[1] = c[0] * std::log(x[0]) * p;
}

// What the power fit does inside: one fit from all-1 start, stopping at the type's iteration limit.
void BM_AlglibDirectPower(benchmark::State& state)
{
    const Points points = Noisy(QBXAnalysis_FitPower, state.range(0));
    const auto n = static_cast<alglib::ae_int_t>(points.x.size());
    const auto limit = static_cast<alglib::ae_int_t>(get_max_iterations(QBXAnalysis_FitPower, 0, 0));
    for (auto _ : state)
    {
        alglib::real_2d_array x;
        x.setlength(n, 1);
        for (alglib::ae_int_t i = 0; i < n; ++i)
            x[i][0] = points.x[i];
        alglib::real_1d_array y;
        y.setcontent(n, points.y.data());
        const double start[] = {1, 1};
        alglib::real_1d_array c;
        c.setcontent(2, start);
        alglib::lsfitstate fitter;
        alglib::lsfitcreatefg(x, y, c, true, fitter);
        alglib::lsfitsetcond(fitter, 0.0, limit);
        alglib::lsfitfit(fitter, PowerModel, PowerGradient);
        alglib::ae_int_t info = 0;
        alglib::lsfitreport report;
        alglib::lsfitresults(fitter, info, c, report);
        benchmark::DoNotOptimize(c[0]);
    }
    state.SetComplexityN(state.range(0));
}

// Two tones, at 50 and 120 per unit of x, sampled every 0.001.
Points TwoTones(size_t n)
{
    Points p;
    for (size_t i = 0; i < n; ++i)
    {
        const double x = 0.001 * static_cast<double>(i);
        p.x.push_back(x);
        p.y.push_back(std::sin(2 * std::numbers::pi * 50 * x) +
                      0.3 * std::sin(2 * std::numbers::pi * 120 * x));
    }
    return p;
}

// The amplitude spectrum of the points with the request's defaults, into arrays of its own.
struct Spectrum
{
    explicit Spectrum(size_t n) : signal(TwoTones(n)), frequencies(n), amplitudes(n) {}

    QBXAnalysis_FFTOutput operator()()
    {
        QBXAnalysis_FFTInput input;
        QBXAnalysis_initFFTInput(&input, signal.x.data(), signal.y.data(), signal.x.size(),
                                 frequencies.data(), amplitudes.data());
        return QBXAnalysis_fft(&input, false);
    }

    Points signal;
    std::vector<double> frequencies;
    std::vector<double> amplitudes;
};

void BM_FFT(benchmark::State& state)
{
    Spectrum spectrum(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
    {
        const QBXAnalysis_FFTOutput out = spectrum();
        if (out.status != 0)
            state.SkipWithError("fft failed");
        benchmark::DoNotOptimize(out);
    }
    state.SetComplexityN(state.range(0));
}

// The spectrum of sorted points (as the start estimates and the data columns hand them over, though
// with the request's default of unsorted) beside ALGLIB's transform of the very samples the library
// hands it: the line taken away, the window applied and the zeros behind, made once by the library's
// steps one at a time. Both make a new spectrum array per call (the transform always does). The
// fastest call of each.
void BM_FFTAgainstTransform(benchmark::State& state)
{
    const auto n = static_cast<size_t>(state.range(0));
    Spectrum spectrum(n);
    std::vector<double> shaped = spectrum.signal.y;
    std::vector<double> padded;
    if (fft_low_pass_filter(spectrum.signal.x.data(), shaped.data(), n, false) != 0 ||
        fft_apply_window(shaped.data(), n, QBXAnalysis_FFTWindowHann, false) != 0 ||
        fft_pad_data(shaped.data(), n, padded, false) != 0)
    {
        state.SkipWithError("the samples could not be shaped");
        return;
    }
    const auto size = static_cast<alglib::ae_int_t>(padded.size());
    alglib::real_1d_array samples;
    samples.setcontent(size, padded.data());

    // The same samples, or the comparison is of different work: the library's amplitudes are the
    // bare transform's to the last bit.
    const QBXAnalysis_FFTOutput out = spectrum();
    alglib::complex_1d_array reference;
    alglib::fftr1d(samples, reference);
    for (uint64_t j = 0; j < out.binCount; ++j)
    {
        const alglib::complex& c = reference[static_cast<alglib::ae_int_t>(j)];
        if (2 * std::sqrt((c.x * c.x + c.y * c.y) * (1 / static_cast<double>(size))) !=
            spectrum.amplitudes[j])
        {
            state.SkipWithError("the library transforms other samples");
            return;
        }
    }

    // A few calls of one kind in a row, as spectra are taken, so that each finds the memory its
    // kind of call left behind.
    const int row = n > 100000 ? 1 : 8;
    Fastest library;
    Fastest transform;
    for (auto _ : state)
    {
        for (int i = 0; i < row; ++i)
            library.time([&] { benchmark::DoNotOptimize(spectrum()); });
        for (int i = 0; i < row; ++i)
            transform.time(
                [&]
                {
                    alglib::complex_1d_array bins;
                    alglib::fftr1d(samples, bins);
                    benchmark::DoNotOptimize(bins[0]);
                });
    }
    state.counters["library_ms"] = library.ms();
    state.counters["transform_ms"] = transform.ms();
    state.counters["overhead_%"] = 100 * (library.seconds / transform.seconds - 1);
    state.counters["ratio"] = library.seconds / transform.seconds;
}

// The closed-form line through a million points beside a plain two-pass loop through the same
// doubles (means, then the sums around them); the fastest call of each.
void BM_LineFitAgainstTwoPassLoop(benchmark::State& state)
{
    const auto n = static_cast<size_t>(state.range(0));
    std::mt19937 generator(5);
    std::normal_distribution<double> noise(0.0, 0.1);
    std::vector<double> x(n);
    std::vector<double> y(n);
    for (size_t i = 0; i < n; ++i)
    {
        x[i] = 1.7e9 + 0.01 * static_cast<double>(i);
        y[i] = 2 * static_cast<double>(i) + 1 + noise(generator);
    }
    Fastest library;
    Fastest loop;
    for (auto _ : state)
    {
        library.time(
            [&]
            {
                double result[kLinearFitResultSize];
                linear_fit(x.data(), y.data(), nullptr, n, false, result);
                benchmark::DoNotOptimize(result[kLinearFitSlope]);
            });
        loop.time(
            [&]
            {
                double sx = 0, sy = 0;
                for (size_t i = 0; i < n; ++i)
                {
                    sx += x[i];
                    sy += y[i];
                }
                const double xbar = sx / static_cast<double>(n), ybar = sy / static_cast<double>(n);
                double sxx = 0, sxy = 0;
                for (size_t i = 0; i < n; ++i)
                {
                    sxx += (x[i] - xbar) * (x[i] - xbar);
                    sxy += (x[i] - xbar) * (y[i] - ybar);
                }
                benchmark::DoNotOptimize(sxy / sxx);
            });
    }
    state.counters["library_ms"] = library.ms();
    state.counters["loop_ms"] = loop.ms();
    state.counters["ratio"] = library.seconds / loop.seconds;
}

} // namespace

BENCHMARK(BM_FitPower)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_AlglibDirectPower)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_FitNaturalExponent)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_FitSine)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_FFT)->RangeMultiplier(4)->Range(1 << 10, 1 << 20)->Unit(benchmark::kMillisecond)->Complexity();
// Every power of two from 2^10 to 2^20 points; the larger sizes get longer, since each call takes
// milliseconds and the fastest of a few is at the mercy of other work.
BENCHMARK(BM_FFTAgainstTransform)->RangeMultiplier(2)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FFTAgainstTransform)
    ->RangeMultiplier(2)
    ->Range(1 << 17, 1 << 20)
    ->MinTime(4)
    ->Unit(benchmark::kMillisecond);
// Half a second a call: the fastest of the few calls a short run makes is at the mercy of other work.
BENCHMARK(BM_FFTAgainstTransform)->Arg(1000000)->MinTime(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineFitAgainstTwoPassLoop)->Arg(1000000)->Unit(benchmark::kMillisecond);
