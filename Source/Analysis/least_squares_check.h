// What the Jacobian at the end of a least-squares fit tells: whether the point is a minimum, the
// covariance of its coefficients, and the scales that make a fit's steps alike for coefficients
// whose effects differ by many orders of magnitude.
#pragma once

#include <libalglib/ap.h>

#include <cstdint>
#include <vector>

struct LeastSquaresCheck
{
    std::vector<double> covariance; // k×k s²·(JᵀJ)⁻¹, s² = SSR/(m − k); empty without a point to spare
    double reducible = 0;           // the share of SSR that one Gauss-Newton step would remove
    double ssr = 0;
    double yNorm2 = 0; // Σ (w·y)²
    int64_t spare = 0; // points beyond the coefficients
};

// `jacobian` (m×k, ∂(w·f)/∂c) is used as working storage; `residuals` are w·(y − f) (either sign).
LeastSquaresCheck checkLeastSquares(alglib::real_2d_array& jacobian, const std::vector<double>& residuals,
                                    double yNorm2);

// The same without the covariance, from the normal equations of the scaled columns (k×k): cheaper for
// few points, and as exact for the share, which leaves out the directions rounding could make.
LeastSquaresCheck checkLeastSquaresShare(const alglib::real_2d_array& jacobian,
                                         const std::vector<double>& residuals, double yNorm2);

// A minimum: the Gauss-Newton step from the point is under a hundredth of the standard
// uncertainties, or the residual is at rounding level.
bool isLeastSquaresMinimum(const LeastSquaresCheck& check);

// The scale of each coefficient for the fitter's damping: how far it moves the model by the size of
// the data, ySize / the RMS of its column of the Jacobian (`columnSquares`: Σ J², over `points`). A
// column with no effect takes the coefficient's own size, else 1.
std::vector<double> scalesByEffect(const std::vector<double>& columnSquares, double points, double ySize,
                                   const double* coefficients);

// Whether the columns' sizes (`columnSquares`: Σ J²) lie within a factor of 100 of each
// other, so that steps of 1 for every coefficient serve as well.
bool effectsAlike(const std::vector<double>& columnSquares);
