// The least-squares minimum of a model over points, worked out independently of the program's
// fitters for their tests: a long Levenberg-Marquardt run in long double, in columns scaled to unit
// length, started near the minimum (such as from the true coefficients of generated data), with
// derivatives by complex steps, exact to rounding; it is checked to end where the gradient vanishes.
#pragma once

#include <complex>
#include <vector>

namespace LeastSquaresReference
{

using LD = long double;
using CLD = std::complex<LD>;
// The model at x for the coefficients c, analytic in them: it is called with complex values.
using Model = CLD (*)(CLD x, const CLD* c);

struct Minimum
{
    std::vector<double> coefficients;
    LD ssr = 0;
    LD share = 1; // of SSR, that one Gauss-Newton step from the end would remove
    bool reached = false;
};

// The model's value at x for real coefficients.
LD ValueAt(Model f, double x, const std::vector<LD>& c);

Minimum ReferenceMinimum(Model f, const std::vector<double>& x, const std::vector<double>& y,
                         const std::vector<double>& start);

} // namespace LeastSquaresReference
