// The closed-form least-squares line.
#pragma once

#include <cstdint>

// Positions in the result vector of linear_fit.
enum : int
{
    kLinearFitStatus = 0,
    kLinearFitError = 1,
    kLinearFitSlope = 2,
    kLinearFitIntercept = 3,
    kLinearFitStartX = 4,
    kLinearFitStartY = 5,
    kLinearFitEndX = 6,
    kLinearFitEndY = 7,
    kLinearFitCorrelation = 8,
    kLinearFitSlopeUncertainty = 9,
    kLinearFitInterceptUncertainty = 10,
    kLinearFitResultSize = 11,
};

// Fits y = m·x + b over the usable points (finite x and y, and a finite non-zero weight when
// weights are given; a residual is multiplied by its weight). Fills the 11 doubles of `result`;
// status 0 success, 1 too few usable points or all usable x equal.
void linear_fit(const double* x, const double* y, const double* weights, uint64_t count, bool verbose,
                double* result);
