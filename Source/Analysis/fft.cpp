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

int32_t fft_low_pass_filter(const double* x, double* y, uint64_t count, bool verbose)
{
    try
    {
        if (verbose)
            qbx_log("fft_low_pass_filter");
        double line[kLinearFitResultSize];
        linear_fit(x, y, nullptr, count, verbose, line);
        // A failed line has slope and intercept 0 and takes nothing away.
        const double m = line[kLinearFitSlope];
        const double b = line[kLinearFitIntercept];
        for (uint64_t i = 0; i < count; ++i)
            y[i] -= m * x[i] + b;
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
        const double n = static_cast<double>(count);
        const double half = n / 2;
        for (uint64_t i = 0; i < count; ++i)
        {
            const double position = static_cast<double>(i);
            switch (window)
            {
            case QBXAnalysis_FFTWindowHann:
                samples[i] *= 0.5 * (1 - std::cos(2 * std::numbers::pi * position / n));
                break;
            case QBXAnalysis_FFTWindowBartlett:
                samples[i] *= 1 - std::fabs((position - half) / half);
                break;
            case QBXAnalysis_FFTWindowWelch:
            {
                const double u = (position - half) / half;
                samples[i] *= 1 - u * u;
                break;
            }
            default:
                break;
            }
        }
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

int32_t fft_pad_data(const double* samples, uint64_t count, std::vector<double>& transform, bool verbose)
{
    try
    {
        uint64_t size = fft_next_power_of_two(count);
        const uint64_t zeroFill = size - count;
        if (zeroFill * 10 < size)
            size *= 2;
        if (verbose)
            qbx_log("fft_pad_data_set original size %d padSize %d sizeP2 %d", static_cast<int>(count),
                    static_cast<int>(zeroFill), static_cast<int>(size));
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
        if (!input->sorted)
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

        std::vector<double> samples(input->y, input->y + n);
        if (input->detrend)
        {
            const int32_t status = fft_low_pass_filter(input->x, samples.data(), n, verbose);
            if (status != QBXAnalysis_StatusSuccess)
            {
                output.status = status;
                return output;
            }
        }
        int32_t status = fft_apply_window(samples.data(), n, input->window, verbose);
        std::vector<double> transform;
        if (status == QBXAnalysis_StatusSuccess)
            status = fft_pad_data(samples.data(), n, transform, verbose);
        if (status != QBXAnalysis_StatusSuccess)
        {
            output.status = status;
            return output;
        }

        const uint64_t size = transform.size();
        alglib::real_1d_array a;
        a.attach_to_ptr(static_cast<alglib::ae_int_t>(size), transform.data());
        alglib::complex_1d_array spectrum;
        alglib::fftr1d(a, spectrum);

        const uint64_t bins = std::min(n, size / 2);
        const double width = 1 / (std::fabs(delta) * static_cast<double>(size));
        const bool fill = input->frequencies != nullptr && input->amplitudes != nullptr;
        uint64_t strongest = 0;
        double strongestPower = -1;
        for (uint64_t j = 0; j < bins; ++j)
        {
            const alglib::complex& c = spectrum[static_cast<alglib::ae_int_t>(j)];
            const double power = c.x * c.x + c.y * c.y;
            if (fill)
            {
                input->frequencies[j] = static_cast<double>(j) * width;
                input->amplitudes[j] = 2 * std::sqrt(power / static_cast<double>(size));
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
