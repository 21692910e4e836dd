// Fits of the built-in model functions by Levenberg-Marquardt, with per-type x filters, start
// estimates tried in short trial fits, and clean-ups that bring results into a canonical form.
#pragma once

#include "Analysis/QBXAnalysis.h"

#include <cstdint>
#include <vector>

// Fits type 1 or 3-20 (or 2) to the points. `parameter` is the polynomial degree (type 4), the
// fixed exponent (types 6 and 9) or the radians flag as 1 or 0 (types 14, 15, 18, 20). The x, y
// and weight arrays are working storage (filtered, sorted). `result` holds 2·k + 3 doubles:
// status, error, k coefficients, k uncertainties, correlation; only the status on failure.
void lm_curve_fit(QBXAnalysis_FitType fitType, double* x, double* y, double* weights, uint64_t count,
                  const double* startValues, double parameter, bool verbose, double* result,
                  uint64_t finalIterations);

// Coefficient count of a built-in type: degree + 1 for the polynomial (-1 below degree 1), -1
// for a type outside 0-20.
int64_t get_lm_num_coefficients(QBXAnalysis_FitType fitType, int32_t degree);

// Iteration limit of the final pass: the type's base (per degree for the polynomial), at least
// `finalIterations`.
uint64_t get_max_iterations(QBXAnalysis_FitType fitType, double parameter, uint64_t finalIterations);

// Start estimates, each set k coefficients in coefficient order.
using QBXStartSets = std::vector<std::vector<double>>;
QBXStartSets natural_exponent_xtra(double* x, double* y, uint64_t count, bool verbose, double parameter);
QBXStartSets base10_exponent_xtra(double* x, double* y, uint64_t count, bool verbose, double parameter);
QBXStartSets natural_log_xtra(double* x, double* y, uint64_t count, bool verbose, double parameter);
QBXStartSets base10_log_xtra(double* x, double* y, uint64_t count, bool verbose, double parameter);
QBXStartSets sine_cosine_xtra(double* x, double* y, uint64_t count, bool verbose, double parameter);
QBXStartSets normalized_gaussian_xtra(double* x, double* y, uint64_t count, bool verbose, double parameter);
QBXStartSets gaussian_xtra(double* x, double* y, uint64_t count, bool verbose, double parameter);
QBXStartSets damped_harmonic_xtra(double* x, double* y, uint64_t count, bool verbose, double parameter);

// Triangular-weighted resampling of n points to r points (half-width at most maxHalfWidth).
void smooth(double* outX, double* outY, uint64_t r, const double* x, const double* y, uint64_t n,
            bool verbose, int maxHalfWidth);

// Weighted mean of the secant slopes from point i to its neighbours up to w points away.
double derivativeAtIndex(const double* x, const double* y, uint64_t count, uint64_t i, int w);

// True when every spacing between neighbours equals the first within 1e-9 (and for under 3 values).
bool isConstantDelta(const double* values, uint64_t count, bool verbose);

// Number of half-periods: crossings between the lines at 20 % and 80 % of lo..hi.
int find_num_peaks(const double* values, uint64_t count, bool verbose, double lo, double hi);

// Pre-fit and clean-up conversions. `jacobian` (k×k, row-major, may be null) receives the linear
// map the conversion applied, so that uncertainties can follow the coefficients.
void inverse_exponent_prefix(double parameter, double* c, double* jacobian);
void inverse_exponent_cleanup(double parameter, double* c, double* jacobian);
void sine_cleanup(double parameter, double* c, double* jacobian);
void cosine_cleanup(double parameter, double* c, double* jacobian);
void cosine_squared_cleanup(double parameter, double* c, double* jacobian);
void gaussian_cleanup(double parameter, double* c, double* jacobian);
void damped_harmonic_cleanup(double parameter, double* c, double* jacobian);
