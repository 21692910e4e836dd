// Smoothing filters over sampled data and recursive Chebyshev filters in the time domain.
#pragma once

#include "Analysis/QBXAnalysis.h"

#include <cstdint>

int32_t average(const double* x, const double* y, uint64_t count, double* output, int32_t window,
                bool verbose);
int32_t weightedAverage(const double* x, const double* y, uint64_t count, double* output, int32_t window,
                        bool verbose);
int32_t savitskyGolay(const double* x, const double* y, uint64_t count, double* output, int32_t window,
                      int32_t order, int32_t derivativeOrder);

// Filters one run of constant spacing, writing its n results at output[position] onwards.
int32_t sg_regionFit(const double* x, const double* y, uint64_t n, double* output, uint64_t& position,
                     int32_t window, int32_t order, int32_t derivativeOrder);

// Savitzky-Golay coefficients of the window offsets −nl..nr for polynomial order m and derivative ld.
void sg_findCoefficients(double* coefficients, int np, int nl, int nr, int m, int ld);

constexpr int kSGMaxMatrix = 10;
struct SGPivots
{
    int index[kSGMaxMatrix];
};
void sg_luDecomposition(double matrix[kSGMaxMatrix][kSGMaxMatrix], int size, SGPivots& pivots);
void sg_luBackSubstitution(double matrix[kSGMaxMatrix][kSGMaxMatrix], int size, const SGPivots& pivots,
                           double* b);

// Copies the points with finite x and y into the compact arrays; returns their number.
uint64_t cleanup(const double* x, const double* y, double* compactX, double* compactY, uint64_t count);

// Spreads the compact results back: NaN at each invalid point.
void fixup(const double* x, const double* y, uint64_t count, const double* results, double* output);

// True when the spacings agree within a hundredth of b.
bool deltaClose(double a, double b);

// One 2-pole section for a cut-off given as a fraction of the sampling rate and a ripple in percent.
void qbx_filter_calculate_coeffs(double& a0, double& a1, double& a2, double& b1, double& b2, bool highPass,
                                 double cutoff, double ripple);

void qbx_filter_apply_cheby_2pole_lowhigh(const double* input, double* output, int32_t count, bool highPass,
                                          double cutoff, double ripple);

void qbx_filter_apply_cheby_4pole_stoppass(const double* input, double* output, int32_t count, bool bandStop,
                                           double lowerCutoff, double upperCutoff, double ripple);
