// User-defined equations behind handles, and their least-squares fit with symbolic gradients.
#pragma once

#include "Analysis/EquationInfo.h"

#include <cstdint>
#include <vector>

#include <libalglib/ap.h>

// Sign variants of the start vector are made for at most this many coefficients (2^6 = 64
// vectors); larger equations start from the start vector itself and the level vectors.
constexpr int64_t kMaxSignVariantCoefficients = 6;

// What the fitting library's callbacks work with; each thread of a fit has its own.
struct CustomFitContext
{
    const EquationInfo* equationInfo = nullptr;
    bool radians = true;
    std::vector<double> fixedValues; // empty, or NaN for a free coefficient and the fixed value otherwise
    std::vector<size_t> freeIndices; // the coefficient behind each entry of the fitted vector
    // The points of the fit (weights null for an unweighted fit).
    const double* x = nullptr;
    const double* y = nullptr;
    const double* weights = nullptr;
    size_t count = 0;
    // Scratch: the full coefficient vector (fixed values and the fitted ones), one value per point.
    std::vector<double> coefficients;
    std::vector<double> values;
    EquationProgram::Workspace workspace;
    EquationProgram::Points points; // the values of x alone at the points
    EquationProgram::Kept kept;     // the last evaluation of the model alone at all the points
    // The model and its derivatives at every point for one full coefficient vector, from which the
    // point-by-point callbacks answer: the fitting library asks for the points in turn.
    struct PointTable
    {
        bool valid = false;
        std::vector<double> coefficients;
        std::vector<double> values;
        std::vector<double> gradient; // a row of the free coefficients' derivatives per point
        size_t next = 0;              // the point asked for next, as the library goes through them
    } table;
};

bool isValidHandle(uint64_t handle);
// The record behind a valid handle, else null.
const EquationInfo* equationForHandle(uint64_t handle);
// Takes ownership of the record and returns its handle.
uint64_t addEquationToVector(EquationInfo* info);

int64_t getCustomNumCoefficients(uint64_t handle, bool flag);

// Fits the equation behind the handle. `result` holds 2k + 3 doubles: status, RMS error, k
// coefficients, k uncertainties, correlation; only the status is written on failure. The trial fits
// of the start search run on at most `threads` threads (0: as many as the fit's pool has); the
// results are the same for any number.
void custom_fit_fit(const double* x, const double* y, const double* weights, int32_t n,
                    const double* startValues, int64_t k, uint64_t handle, bool radians, bool verbose,
                    double* result, uint64_t finalIterations, uint32_t threads = 0);

// The model (and its gradient) at one point, for the fitting library's least-squares fit.
void parser_evaluateRoot(const alglib::real_1d_array& c, const alglib::real_1d_array& x, double& func,
                         void* ptr);
void parser_evaluateDerivative(const alglib::real_1d_array& c, const alglib::real_1d_array& x, double& func,
                               alglib::real_1d_array& grad, void* ptr);
// The weighted residuals (and their Jacobian) of all the context's points in one pass, for the
// fitting library's Levenberg-Marquardt optimiser.
void parser_evaluateResiduals(const alglib::real_1d_array& c, double* fi, CustomFitContext& context);
void parser_evaluateResiduals(const alglib::real_1d_array& c, alglib::real_1d_array& fi, void* ptr);
void parser_evaluateJacobian(const alglib::real_1d_array& c, alglib::real_1d_array& fi,
                             alglib::real_2d_array& jac, void* ptr);

// Start vectors: the sign variants of `start`, and `count` level vectors of scale `scale`.
void toggleSignOfStart(const std::vector<double>& start, std::vector<std::vector<double>>& candidates);
void makeSubVectors(double scale, int count, size_t k, std::vector<std::vector<double>>& candidates);
// The 79 level vectors scaled by the ranges of the points; none when no point is valid.
void makeCoefficientVectors(const std::vector<double>& x, const std::vector<double>& y, size_t k,
                            std::vector<std::vector<double>>& candidates);
// At most 100 of the points, evenly spread; weights too when given.
void sample(const double* x, const double* y, const double* weights, int32_t n, std::vector<double>& sampleX,
            std::vector<double>& sampleY, std::vector<double>& sampleWeights);
