/*
 * Checks the spectrum calculation through its single steps (transform length, zero fill, window,
 * trend removal) and through the public call. A request is set up by QBXAnalysis_initFFTInput and
 * run by QBXAnalysis_fft, which puts the caller's x and y in order in place and fills the
 * frequency and amplitude arrays where they are given. The bin width is one over the product of
 * sample spacing and transform length, and the expected peaks and bins follow from that. A test
 * that wants another window sets it after the init call, which selects Hann.
 */
#include "Analysis/QBXAnalysis.h"
#include "Analysis/fft.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <thread>
#include <vector>

namespace
{

constexpr double kPi = std::numbers::pi;

// A power of two moves on to the next one, so 8 gives 16. The result 0 stands for an input of 0 as
// well as for a power that does not fit.
TEST(FFT, NextPowerOfTwoIsStrictlyGreater)
{
    EXPECT_EQ(fft_next_power_of_two(0), 0u);
    EXPECT_EQ(fft_next_power_of_two(1), 2u);
    EXPECT_EQ(fft_next_power_of_two(5), 8u);
    EXPECT_EQ(fft_next_power_of_two(8), 16u);
    EXPECT_EQ(fft_next_power_of_two(1000), 1024u);
    // No power of two above these fits in 64 bits.
    EXPECT_EQ(fft_next_power_of_two(uint64_t{1} << 63), 0u);
    EXPECT_EQ(fft_next_power_of_two(UINT64_MAX), 0u);
    // The largest input that still has an answer.
    EXPECT_EQ(fft_next_power_of_two((uint64_t{1} << 63) - 1), uint64_t{1} << 63);
}

// The length is the next power of two, doubled once more when the samples nearly fill it: 921
// samples stay at 1024, 922 go to 2048, and 15 go to 32 instead of 16. The bins are half the
// length but no more than the samples, so 15 samples give 15 bins and not 16.
TEST(FFT, ZeroFillAndBinCountsFollowTheSampleCount)
{
    const struct
    {
        uint64_t samples;
        uint64_t transform;
        uint64_t bins;
    } cases[] = {{5, 8, 4},          {8, 16, 8},       {15, 32, 15},    {2, 4, 2},
                 {1000, 2048, 1000}, {921, 1024, 512}, {922, 2048, 922}};
    for (const auto& c : cases)
    {
        std::vector<double> samples(c.samples, 1.0);
        std::vector<double> transform;
        ASSERT_EQ(fft_pad_data(samples.data(), samples.size(), transform, false), 0);
        EXPECT_EQ(transform.size(), c.transform) << c.samples;
        // Everything after the samples must be zero, or the filled-up part would add to the
        // spectrum.
        for (size_t i = c.samples; i < transform.size(); ++i)
            ASSERT_EQ(transform[i], 0) << c.samples;

        std::vector<double> x(c.samples);
        std::vector<double> y(c.samples);
        for (uint64_t i = 0; i < c.samples; ++i)
        {
            // With a spacing of 0.5, five samples and a length of 8 give a bin width of 1 / 4 =
            // 0.25.
            x[i] = 0.5 * static_cast<double>(i);
            y[i] = std::sin(static_cast<double>(i));
        }
        QBXAnalysis_FFTInput input;
        QBXAnalysis_initFFTInput(&input, x.data(), y.data(), x.size(), nullptr, nullptr);
        const QBXAnalysis_FFTOutput out = QBXAnalysis_fft(&input, false);
        ASSERT_EQ(out.status, 0);
        EXPECT_EQ(out.binCount, c.bins) << c.samples;
        EXPECT_DOUBLE_EQ(out.binWidth, 1 / (0.5 * static_cast<double>(c.transform))) << c.samples;
    }
}

TEST(FFT, InitFFTInputSetsHannWindowAndTrendRemoval)
{
    QBXAnalysis_FFTInput input;
    // These three start with values the init call must replace, so the test notices if one of them
    // is left alone.
    input.sorted = true;
    input.detrend = false;
    input.window = 0;
    // Only the addresses of these arrays are compared, so they need no contents.
    double x[1], y[1], f[1], a[1];
    EXPECT_EQ(QBXAnalysis_initFFTInput(&input, x, y, 1, f, a), &input);
    EXPECT_EQ(input.x, x);
    EXPECT_EQ(input.y, y);
    EXPECT_EQ(input.frequencies, f);
    EXPECT_EQ(input.amplitudes, a);
    EXPECT_EQ(input.count, 1u);
    EXPECT_FALSE(input.sorted);
    EXPECT_TRUE(input.detrend);
    EXPECT_EQ(input.window, QBXAnalysis_FFTWindowHann);
}

// 64 samples over one unit of x are filled up to 128, which makes a bin 64 / 128 = 0.5 wide and
// puts the frequency 2 in bin 4. The added slope of 0.5 * x is there for the trend removal.
TEST(FFT, PureSinePeaksAtItsFrequencyWithinOneBin)
{
    std::vector<double> x(64);
    std::vector<double> y(64);
    for (int i = 0; i < 64; ++i)
    {
        x[i] = i / 64.0;
        y[i] = 3 * std::sin(2 * kPi * 2 * x[i]) + 0.5 * x[i];
    }
    std::vector<double> frequencies(64, -1);
    std::vector<double> amplitudes(64, -1);
    QBXAnalysis_FFTInput input;
    QBXAnalysis_initFFTInput(&input, x.data(), y.data(), 64, frequencies.data(), amplitudes.data());
    const QBXAnalysis_FFTOutput out = QBXAnalysis_fft(&input, false);
    ASSERT_EQ(out.status, 0);
    EXPECT_NEAR(out.peakFrequency, 2, out.binWidth);
    EXPECT_EQ(out.binCount, 64u);
    for (uint64_t j = 0; j < out.binCount; ++j)
        EXPECT_DOUBLE_EQ(frequencies[j], static_cast<double>(j) * out.binWidth);
    // Bin 20 is at frequency 10, far from the sine.
    EXPECT_GT(amplitudes[4], amplitudes[20]);
}

// 100 samples spaced by 0.01 are filled up to 128, so a bin is 1 / 1.28 = 0.78125 wide. The
// frequency 10 falls between bins 12 and 13, hence the tolerance of one bin.
TEST(FFT, NullOutputArraysStillReportPeakAndBins)
{
    std::vector<double> x(100);
    std::vector<double> y(100);
    for (int i = 0; i < 100; ++i)
    {
        x[i] = 0.01 * i;
        y[i] = std::cos(2 * kPi * 10 * x[i]);
    }
    QBXAnalysis_FFTInput input;
    QBXAnalysis_initFFTInput(&input, x.data(), y.data(), 100, nullptr, nullptr);
    const QBXAnalysis_FFTOutput out = QBXAnalysis_fft(&input, false);
    ASSERT_EQ(out.status, 0);
    EXPECT_NEAR(out.peakFrequency, 10, out.binWidth);
    EXPECT_EQ(out.binCount, 64u);
    EXPECT_GT(out.binWidth, 0);
}

// Each y must move along with its x. The first gap after sorting is 0 and cannot serve as the
// spacing, so 0.1 is used; eight samples are filled up to 16, and the bin width is 1 / 1.6 =
// 0.625. Both samples at 0 have the same y, so their order does not matter.
TEST(FFT, UnsortedRequestComesBackSortedAndSpacingSkipsDuplicates)
{
    std::vector<double> x = {0, 0, 0.3, 0.2, 0.1, 0.4, 0.5, 0.6};
    std::vector<double> y = {1, 1, 4, 3, 2, 5, 6, 7};
    QBXAnalysis_FFTInput input;
    QBXAnalysis_initFFTInput(&input, x.data(), y.data(), x.size(), nullptr, nullptr);
    const QBXAnalysis_FFTOutput out = QBXAnalysis_fft(&input, false);
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(x, (std::vector<double>{0, 0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6}));
    EXPECT_EQ(y, (std::vector<double>{1, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_DOUBLE_EQ(out.binWidth, 1 / (0.1 * 16));
}

// An empty record, a single sample and three equal x have no gap above zero between them, so no
// frequency can be worked out.
TEST(FFT, NoUsableSpacingIsStatusTenAndWritesNothing)
{
    for (std::vector<double> x :
         {std::vector<double>{}, std::vector<double>{1}, std::vector<double>{2, 2, 2}})
    {
        std::vector<double> y(x.size(), 1.0);
        // One element more than the samples, so that entry 0 exists for the empty record too. The
        // -7 shows whether anything was written.
        std::vector<double> frequencies(x.size() + 1, -7);
        std::vector<double> amplitudes(x.size() + 1, -7);
        QBXAnalysis_FFTInput input;
        QBXAnalysis_initFFTInput(&input, x.data(), y.data(), x.size(), frequencies.data(), amplitudes.data());
        const QBXAnalysis_FFTOutput out = QBXAnalysis_fft(&input, false);
        EXPECT_EQ(out.status, QBXAnalysis_StatusNoSpacing);
        EXPECT_EQ(frequencies[0], -7);
        EXPECT_EQ(amplitudes[0], -7);
    }
}

// Applied to samples that are all 1, a window leaves its own weights behind. The unknown type 42
// changes nothing, just like no window at all.
TEST(FFT, WindowsShapeTheSamples)
{
    const uint64_t n = 8;
    const struct
    {
        QBXAnalysis_FFTFilterType window;
        double first;
        double middle;
    } cases[] = {{QBXAnalysis_FFTWindowHann, 0, 1},
                 {QBXAnalysis_FFTWindowBartlett, 0, 1},
                 {QBXAnalysis_FFTWindowWelch, 0, 1},
                 {QBXAnalysis_FFTWindowNone, 1, 1},
                 {42, 1, 1}};
    for (const auto& c : cases)
    {
        std::vector<double> samples(n, 1.0);
        ASSERT_EQ(fft_apply_window(samples.data(), n, c.window, false), 0);
        EXPECT_NEAR(samples[0], c.first, 1e-12) << c.window;
        // The windows are laid out over n and not n - 1, so the peak of 1 falls exactly on sample
        // 4 of 8.
        EXPECT_NEAR(samples[n / 2], c.middle, 1e-12) << c.window;
    }
    std::vector<double> hann(n, 1.0);
    fft_apply_window(hann.data(), n, QBXAnalysis_FFTWindowHann, false);
    // 0.5 * (1 - cos(2 * pi * 2 / 8)) = 0.5 * (1 - 0).
    EXPECT_NEAR(hann[2], 0.5, 1e-12);
    std::vector<double> bartlett(n, 1.0);
    fft_apply_window(bartlett.data(), n, QBXAnalysis_FFTWindowBartlett, false);
    // The triangle rises in a straight line from 0 at sample 0 to 1 at sample 4, so it is halfway
    // up here.
    EXPECT_NEAR(bartlett[2], 0.5, 1e-12);
    std::vector<double> welch(n, 1.0);
    fft_apply_window(welch.data(), n, QBXAnalysis_FFTWindowWelch, false);
    // The parabola gives 1 - ((2 - 4) / 4)^2 = 0.75.
    EXPECT_NEAR(welch[2], 0.75, 1e-12);
}

// The tolerance of 1e-15 holds for the last sample as well as the first, so rounding errors must
// not build up along the record. The lengths are not powers of two, and two of them are odd, with
// no sample at the centre.
TEST(FFT, HannWindowFollowsItsFormulaOverLongRecords)
{
    for (const uint64_t n : {uint64_t{33}, uint64_t{1000}, uint64_t{4099}})
    {
        std::vector<double> samples(n, 1.0);
        ASSERT_EQ(fft_apply_window(samples.data(), n, QBXAnalysis_FFTWindowHann, false), 0);
        for (uint64_t i = 0; i < n; ++i)
        {
            const double expected = 0.5 * (1 - std::cos(2 * kPi * static_cast<double>(i) / n));
            ASSERT_NEAR(samples[i], expected, 1e-15) << n << " samples, sample " << i;
        }
    }
}

// Everything a spectrum call gives back, as bits, so that two calls compare exactly.
std::vector<uint64_t> SpectrumBits(uint64_t n, QBXAnalysis_FFTFilterType window)
{
    std::vector<double> x(n);
    std::vector<double> y(n);
    for (uint64_t i = 0; i < n; ++i)
    {
        // The samples depend on n alone, so two calls with the same arguments start from identical
        // input.
        x[i] = 0.02 * static_cast<double>(i);
        y[i] = std::sin(0.7 * static_cast<double>(i)) + 0.001 * static_cast<double>(i % 13) + 0.3;
    }
    std::vector<double> frequencies(n, -1);
    std::vector<double> amplitudes(n, -1);
    QBXAnalysis_FFTInput input;
    QBXAnalysis_initFFTInput(&input, x.data(), y.data(), n, frequencies.data(), amplitudes.data());
    // Set after the init call, which would replace it with Hann.
    input.window = window;
    const QBXAnalysis_FFTOutput out = QBXAnalysis_fft(&input, false);
    std::vector<uint64_t> bits = {static_cast<uint64_t>(out.status),
                                  std::bit_cast<uint64_t>(out.peakFrequency),
                                  std::bit_cast<uint64_t>(out.binWidth), out.binCount};
    // Runs to n and not to the bin count, so entries past the last bin are compared as well. For 5
    // samples there are 4 bins, and the fifth entry must agree too.
    for (uint64_t j = 0; j < n; ++j)
    {
        bits.push_back(std::bit_cast<uint64_t>(frequencies[j]));
        bits.push_back(std::bit_cast<uint64_t>(amplitudes[j]));
    }
    return bits;
}

TEST(FFT, SpectrumDoesNotDependOnTheCallsBeforeIt)
{
    // Longer and shorter requests in turn, so that the transform's array is kept, grown, reused for
    // a shorter record (its zero fill over what the longer one left) and given up for a far shorter.
    const struct
    {
        uint64_t samples;
        QBXAnalysis_FFTFilterType window;
    } calls[] = {{1000, QBXAnalysis_FFTWindowHann},  {5000, QBXAnalysis_FFTWindowWelch},
                 {1000, QBXAnalysis_FFTWindowHann},  {1500, QBXAnalysis_FFTWindowNone},
                 {70000, QBXAnalysis_FFTWindowHann}, {1000, QBXAnalysis_FFTWindowBartlett},
                 {5, QBXAnalysis_FFTWindowHann},     {15, QBXAnalysis_FFTWindowNone},
                 {1000, QBXAnalysis_FFTWindowHann}};
    for (const auto& call : calls)
    {
        // Runs on the test's own thread, after all the calls of the earlier rounds.
        const std::vector<uint64_t> afterOthers = SpectrumBits(call.samples, call.window);
        std::vector<uint64_t> first;
        // A new thread begins with fresh thread-local storage, so nothing kept per thread can
        // reach this call. Joining at once makes sure that first is filled before it is compared.
        std::thread([&] { first = SpectrumBits(call.samples, call.window); }).join();
        EXPECT_EQ(afterOthers, first) << call.samples << " samples, window " << call.window;
    }
}

// y is 2 * x + 1 at every point, so taking away the fitted line leaves only rounding errors. The
// result replaces y in place.
TEST(FFT, TrendRemovalTakesAwayTheLine)
{
    std::vector<double> x = {0, 1, 2, 3};
    std::vector<double> y = {1, 3, 5, 7};
    ASSERT_EQ(fft_low_pass_filter(x.data(), y.data(), 4, false), 0);
    for (double v : y)
        EXPECT_NEAR(v, 0, 1e-12);
}

} // namespace
