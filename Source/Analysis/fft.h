// Amplitude spectra of sampled signals: trend removal, window, zero fill and the real FFT.
#pragma once

#include "Analysis/QBXAnalysis.h"

#include <cstdint>
#include <vector>

// Removes the least-squares line from y in place; 0, or 2 on an exception.
int32_t fft_low_pass_filter(const double* x, double* y, uint64_t count, bool verbose);

// Multiplies the samples by the window in place; 0, or 2 on an exception.
int32_t fft_apply_window(double* samples, uint64_t count, QBXAnalysis_FFTFilterType window, bool verbose);

// Sizes the transform array to a power of two (at least a tenth of it zero fill) and fills it
// with the samples, then zeros; 0, or 2 on an exception.
int32_t fft_pad_data(const double* samples, uint64_t count, std::vector<double>& transform, bool verbose);

// The smallest power of two strictly greater than n; 0 for n of 0.
uint64_t fft_next_power_of_two(uint64_t n);
