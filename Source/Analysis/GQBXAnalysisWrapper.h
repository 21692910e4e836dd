#pragma once

#include "Analysis/QBXAnalysis.h"
#include "Base/QBXTypes.h"

#include <cstdint>
#include <vector>

// The program's one door into the analysis library: wide texts in and out (UTF-8 at the library),
// user-defined equations translated between the user's language and the English form the library
// parses, and the arrays the library fills owned here and copied into vectors. No state.
class GQBXAnalysisWrapper
{
public:
    GQBXAnalysisWrapper() = delete;

    // -- Versions and equations. TestEquation, Parse and GetPrettyEquationLocalized translate the
    // equation through the formula engine, beside which they are defined (GQBXAnalysisWrapperEquations.cpp).
    // "major.minor.minor-minor".
    static cppstring GetDisplayVersion();
    // The parse status of the equation (0: valid), with the error position; no handle stays allocated.
    static int32_t TestEquation(const cppstring& sEquation, const cppstring& sVariable,
                                int32_t* pErrorPosition, bool bVerbose);
    // The caller owns a successful parse's handle and gives it back with ReleaseHandle.
    static QBXAnalysis_ParseResult Parse(const cppstring& sEquation, const cppstring& sVariable,
                                         bool bVerbose);
    // Releases the handle and sets it to kQBXAnalysis_NoHandle.
    static void ReleaseHandle(uint64_t* pHandle);
    static int64_t GetNumCoefficients(QBXAnalysis_FitType eFitType, int32_t nDegree, uint64_t nHandle,
                                      bool bFlag);
    // Whole texts, however long; empty when the library reports an error. The last flags have no effect.
    static cppstring GetCoefficientName(uint64_t nHandle, int32_t nIndex, const cppstring& sVariable,
                                        bool bFlag);
    static cppstring GetPrettyEquationEnglish(uint64_t nHandle, const cppstring& sVariable, bool bCompact,
                                              bool bFlag);
    static cppstring GetPrettyEquationLocalized(uint64_t nHandle, const cppstring& sVariable, bool bCompact,
                                                bool bFlag);

    // -- Fits and filters.
    static QBXAnalysis_FitInput InitFitInput(QBXAnalysis_FitType eFitType, double* pX, double* pY,
                                             uint64_t nCount, uint64_t nFinalIterations);
    static QBXAnalysis_FitOutput Fit(const QBXAnalysis_FitInput& input, bool bVerbose);
    // 9 (nothing touched) for no x, no output, a window below 3 or x and y of different sizes; otherwise
    // the library's status, the output replaced by one value per point.
    static int32_t Filter(QBXAnalysis_FilterType eFilterType, const std::vector<double>& vX,
                          const std::vector<double>& vY, std::vector<double>* pOut, int32_t nWindow,
                          int32_t nPolynomialOrder, int32_t nDerivativeOrder, bool bVerbose);

    // The amplitude spectrum of the shorter of x and y, which come back sorted by x. The outputs are
    // replaced on success and left alone on failure; the answer is the library's status.
    static int32_t FFT(std::vector<double>& x, std::vector<double>& y, bool bDetrend,
                       QBXAnalysis_FFTFilterType eWindow, std::vector<double>* pFrequencies,
                       std::vector<double>* pAmplitudes, bool bVerbose);

    // -- Evaluators of the fit kinds; NaN outside their domains. The trigonometric ones take the angle
    // setting last (true: radians).
    static double ProportionalEval(double x, double A) { return QBXAnalysis_proportional_eval(x, A); }
    static double LinearEval(double x, double m, double b) { return QBXAnalysis_linear_eval(x, m, b); }
    static double QuadraticEval(double x, double A, double B, double C)
    {
        return QBXAnalysis_quadratic_eval(x, A, B, C);
    }
    // Constant first: A + Bx + Cx^2 ...
    static double CubicEval(double x, const double* pCoefficients)
    {
        return QBXAnalysis_polynomial_eval(pCoefficients, 3, x);
    }
    static double QuarticEval(double x, const double* pCoefficients)
    {
        return QBXAnalysis_polynomial_eval(pCoefficients, 4, x);
    }
    static double QuinticEval(double x, const double* pCoefficients)
    {
        return QBXAnalysis_polynomial_eval(pCoefficients, 5, x);
    }
    static double PowerEval(double x, double A, double B) { return QBXAnalysis_power_eval(x, A, B); }
    static double InverseEval(double x, double A) { return QBXAnalysis_inverse_eval(x, A); }
    static double InverseSquaredEval(double x, double A) { return QBXAnalysis_inverse_squared_eval(x, A); }
    static double NthInverseEval(double x, double A, double B, double n)
    {
        return QBXAnalysis_nth_inverse_eval(x, A, B, n);
    }
    static double NaturalExponentEval(double x, double A, double B, double C)
    {
        return QBXAnalysis_natural_exponent_eval(x, A, B, C);
    }
    static double NaturalLogEval(double x, double A, double B)
    {
        return QBXAnalysis_natural_log_eval(x, A, B);
    }
    static double Base10ExponentEval(double x, double A, double B, double C)
    {
        return QBXAnalysis_base10_exponent_eval(x, A, B, C);
    }
    static double Base10LogEval(double x, double A, double B) { return QBXAnalysis_base10_log_eval(x, A, B); }
    static double InverseExponentEval(double x, double A, double B, double C)
    {
        return QBXAnalysis_inverse_exponent_eval(x, A, B, C);
    }
    static double SineEval(double x, double A, double B, double C, double D, bool bRadians)
    {
        return QBXAnalysis_sine_eval(bRadians, x, A, B, C, D);
    }
    static double CosineSquaredEval(double x, double A, double B, double C, double D, bool bRadians)
    {
        return QBXAnalysis_cosine_squared_eval(bRadians, x, A, B, C, D);
    }
    static double NormGaussianEval(double x, double S, double M)
    {
        return QBXAnalysis_normalized_gaussian_eval(x, S, M);
    }
    static double GaussianEval(double x, double A, double B, double C, double D)
    {
        return QBXAnalysis_gaussian_eval(x, A, B, C, D);
    }
    static double CosineEval(double x, double A, double B, double C, double D, bool bRadians)
    {
        return QBXAnalysis_cosine_eval(bRadians, x, A, B, C, D);
    }
    static double DampedHarmonicEval(double x, double A, double B, double C, double D, double E,
                                     bool bRadians)
    {
        return QBXAnalysis_damped_harmonic_eval(bRadians, x, A, B, C, D, E);
    }
    // The equation behind the handle; the last flag has no effect.
    static double UserDefinedEval(double x, const double* pCoefficients, int32_t nCount, uint64_t nHandle,
                                  bool bRadians, bool bFlag);
};
