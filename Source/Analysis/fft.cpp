#include "Analysis/fft.h"

#include "Analysis/linearfit.h"
#include "Analysis/utils.h"

#include "fasttransforms.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

QBXAnalysis_FFTInput* QBXAnalysis_initFFTInput(QBXAnalysis_FFTInput* input, double* x, double* y,
                                               uint64_t count, double* frequencies, double* amplitudes)
{
    input->x = x;
    input->y = y;
    input->count = count;
    input->frequencies = frequencies;
    input->amplitudes = amplitudes;
    input->sorted = false;
    input->detrend = true;
    input->window = QBXAnalysis_FFTWindowHann;
    return input;
}

namespace
{

// The line that trend removal takes away, m·x + b; none without x.
struct Trend
{
    const double* x = nullptr;
    double m = 0;
    double b = 0;
};

// The least-squares line through the points (a failed line has slope and intercept 0 and takes
// nothing away).
Trend fitTrend(const double* x, const double* y, uint64_t count, bool verbose)
{
    double line[kLinearFitResultSize];
    linear_fit(x, y, nullptr, count, verbose, line);
    return {x, line[kLinearFitSlope], line[kLinearFitIntercept]};
}

// out[i] = (in[i] - (m·x[i] + b)) · window(i), or in[i] · window(i) without a trend, in one pass:
// the operations of taking the line away and then applying the window, but one walk through the
// samples instead of a copy and two. `out` may be `in`.
//
// The Hann window is 0.5·(1 - cos(2π·i/n)). Its cosines are taken block by block: from the library
// at the first sample of each block, by angle addition from those of the first block's steps within,
// which costs a few multiplications instead of a cosine per sample and is as exact to a few units
// in the last place.
void shapeSamples(const double* in, double* out, uint64_t count, QBXAnalysis_FFTFilterType window,
                  const Trend& trend)
{
    const auto sample = [&](uint64_t i)
    { return trend.x != nullptr ? in[i] - (trend.m * trend.x[i] + trend.b) : in[i]; };
    const double n = static_cast<double>(count);
    const double half = n / 2;
    switch (window)
    {
    case QBXAnalysis_FFTWindowHann:
    {
        constexpr uint64_t kBlock = 32;
        double stepCos[kBlock];
        double stepSin[kBlock];
        for (uint64_t j = 0; j < kBlock; ++j)
        {
            const double angle = 2 * std::numbers::pi * static_cast<double>(j) / n;
            stepCos[j] = std::cos(angle);
            stepSin[j] = std::sin(angle);
        }
        for (uint64_t start = 0; start < count; start += kBlock)
        {
            const double angle = 2 * std::numbers::pi * static_cast<double>(start) / n;
            const double c = std::cos(angle);
            const double s = std::sin(angle);
            const uint64_t length = std::min(kBlock, count - start);
            for (uint64_t j = 0; j < length; ++j)
                out[start + j] = sample(start + j) * (0.5 * (1 - (c * stepCos[j] - s * stepSin[j])));
        }
        break;
    }
    case QBXAnalysis_FFTWindowBartlett:
        for (uint64_t i = 0; i < count; ++i)
            out[i] = sample(i) * (1 - std::fabs((static_cast<double>(i) - half) / half));
        break;
    case QBXAnalysis_FFTWindowWelch:
        for (uint64_t i = 0; i < count; ++i)
        {
            const double u = (static_cast<double>(i) - half) / half;
            out[i] = sample(i) * (1 - u * u);
        }
        break;
    default:
        for (uint64_t i = 0; i < count; ++i)
            out[i] = sample(i);
        break;
    }
}

} // namespace

int32_t fft_low_pass_filter(const double* x, double* y, uint64_t count, bool verbose)
{
    try
    {
        if (verbose)
            qbx_log("fft_low_pass_filter");
        shapeSamples(y, y, count, QBXAnalysis_FFTWindowNone, fitTrend(x, y, count, verbose));
        return QBXAnalysis_StatusSuccess;
    }
    catch (...)
    {
        qbx_log("Exception in fft_low_pass_filter");
        return QBXAnalysis_StatusException;
    }
}

int32_t fft_apply_window(double* samples, uint64_t count, QBXAnalysis_FFTFilterType window, bool verbose)
{
    try
    {
        if (verbose)
            qbx_log("fft_apply_window");
        shapeSamples(samples, samples, count, window, Trend());
        return QBXAnalysis_StatusSuccess;
    }
    catch (...)
    {
        qbx_log("Exception in fft_apply_window");
        return QBXAnalysis_StatusException;
    }
}

uint64_t fft_next_power_of_two(uint64_t n)
{
    // 0 also when no power of two above n fits in 64 bits.
    if (n == 0 || n >= (uint64_t{1} << 63))
        return 0;
    uint64_t p = 1;
    while (p <= n)
        p <<= 1;
    return p;
}

namespace
{

// The transform's length: the next power of two, doubled once more when the zero fill would be
// less than a tenth of it. `zeroFill` receives the first fill.
uint64_t paddedSize(uint64_t count, uint64_t& zeroFill)
{
    uint64_t size = fft_next_power_of_two(count);
    zeroFill = size - count;
    if (zeroFill * 10 < size)
        size *= 2;
    return size;
}

void logPadding(uint64_t count, uint64_t zeroFill, uint64_t size)
{
    qbx_log("fft_pad_data_set original size %d padSize %d sizeP2 %d", static_cast<int>(count),
            static_cast<int>(zeroFill), static_cast<int>(size));
}

// Whether x already ascends (a NaN does not).
bool ascending(const double* x, uint64_t count)
{
    for (uint64_t i = 1; i < count; ++i)
        if (!(x[i - 1] <= x[i]))
            return false;
    return true;
}

// The transform's input array of at least `length` values, kept by the thread for its next spectrum:
// a new array per call costs as many page faults as it has pages, which rivals the rest of the
// library's work around the transform. An array more than four times the length asked for is given
// up, so that a huge spectrum does not keep its memory.
alglib::real_1d_array& transformInput(uint64_t length)
{
    thread_local alglib::real_1d_array samples;
    const auto held = static_cast<uint64_t>(samples.length());
    if (held < length || held / 4 > length)
    {
        try
        {
            samples.setlength(static_cast<alglib::ae_int_t>(length));
        }
        catch (...)
        {
            samples.setlength(0);
            throw;
        }
    }
    return samples;
}

} // namespace

int32_t fft_pad_data(const double* samples, uint64_t count, std::vector<double>& transform, bool verbose)
{
    try
    {
        uint64_t zeroFill = 0;
        const uint64_t size = paddedSize(count, zeroFill);
        if (verbose)
            logPadding(count, zeroFill, size);
        transform.assign(size, 0.0);
        std::copy(samples, samples + count, transform.begin());
        return QBXAnalysis_StatusSuccess;
    }
    catch (...)
    {
        qbx_log("Exception in fft_pad_data_set");
        return QBXAnalysis_StatusException;
    }
}

QBXAnalysis_FFTOutput QBXAnalysis_fft(const QBXAnalysis_FFTInput* input, bool verbose)
{
    QBXAnalysis_FFTOutput output{};
    const uint64_t n = input->count;
    try
    {
        if (verbose)
            qbx_log("FFT = %d size", static_cast<int>(n));
        // Points handed over in order (time, mostly) need no sort.
        if (!input->sorted && !ascending(input->x, n))
            sort_QBXPoints(input->x, input->y, n, nullptr);

        // The spacing is the first step between neighbours that is usable.
        double delta = 0;
        for (uint64_t i = 0; i + 1 < n && delta == 0; ++i)
        {
            const double d = input->x[i + 1] - input->x[i];
            if (d != 0 && std::isfinite(d))
                delta = d;
        }
        if (delta == 0)
        {
            output.status = QBXAnalysis_StatusNoSpacing;
            return output;
        }

        // The samples are shaped where the transform takes them, zeros behind: the order of the
        // steps, but the copy, the trend removal and the window in one walk.
        uint64_t zeroFill = 0;
        const uint64_t paddedLength = paddedSize(n, zeroFill);
        alglib::real_1d_array* pInput = nullptr; // the library's own array, aligned as its transform likes it
        try
        {
            pInput = &transformInput(paddedLength);
        }
        catch (...)
        {
            qbx_log("Exception in fft_pad_data_set");
            output.status = QBXAnalysis_StatusException;
            return output;
        }
        Trend trend;
        if (input->detrend)
        {
            try
            {
                if (verbose)
                    qbx_log("fft_low_pass_filter");
                trend = fitTrend(input->x, input->y, n, verbose);
            }
            catch (...)
            {
                qbx_log("Exception in fft_low_pass_filter");
                output.status = QBXAnalysis_StatusException;
                return output;
            }
        }
        if (verbose)
            qbx_log("fft_apply_window");
        double* samples = pInput->getcontent();
        shapeSamples(input->y, samples, n, input->window, trend);
        std::fill(samples + n, samples + paddedLength, 0.0);
        if (verbose)
            logPadding(n, zeroFill, paddedLength);

        const uint64_t size = paddedLength;
        alglib::complex_1d_array spectrum;
        alglib::fftr1d(*pInput, static_cast<alglib::ae_int_t>(size), spectrum); // the first `size` values

        const uint64_t bins = std::min(n, size / 2);
        const double width = 1 / (std::fabs(delta) * static_cast<double>(size));
        // Held apart from the request, which the compiler would otherwise read again after each store.
        double* const frequencies = input->frequencies;
        double* const amplitudes = input->amplitudes;
        const bool fill = frequencies != nullptr && amplitudes != nullptr;
        uint64_t strongest = 0;
        double strongestPower = -1;
        const alglib::complex* bin = spectrum.getcontent(); // the array's own access is a call per bin
        // The length is a power of two, so multiplying by its inverse divides exactly.
        const double inverseSize = 1 / static_cast<double>(size);
        for (uint64_t j = 0; j < bins; ++j)
        {
            const alglib::complex& c = bin[j];
            const double power = c.x * c.x + c.y * c.y;
            if (fill)
            {
                frequencies[j] = static_cast<double>(j) * width;
                amplitudes[j] = 2 * std::sqrt(power * inverseSize);
            }
            if (power > strongestPower)
            {
                strongestPower = power;
                strongest = j;
            }
        }
        output.status = QBXAnalysis_StatusSuccess;
        output.binWidth = width;
        output.binCount = bins;
        output.peakFrequency = static_cast<double>(strongest) * width;
        if (verbose)
            qbx_log("max index %d freq = %f bin width = %f delta = %f", static_cast<int>(strongest),
                    output.peakFrequency, width, std::fabs(delta));
        return output;
    }
    catch (const alglib::ap_error& error)
    {
        qbx_log("Exception in QBXAnalysis_fft");
        qbx_log("QBXAnalysis_fft: %s", error.msg.c_str());
    }
    catch (const std::exception& error)
    {
        qbx_log("Exception in QBXAnalysis_fft");
        qbx_log("QBXAnalysis_fft: %s", error.what());
    }
    catch (...)
    {
        qbx_log("Exception in QBXAnalysis_fft");
    }
    QBXAnalysis_FFTOutput failed{};
    failed.status = QBXAnalysis_StatusException;
    return failed;
}
