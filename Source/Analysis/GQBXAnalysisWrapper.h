#pragma once

#include "Analysis/QBXAnalysis.h"

#include <cstdint>
#include <vector>

// The program's one door into the analysis library: it owns the arrays the library fills and copies the
// results into vectors. So far the FFT and the evaluators; fits, equations and filters come through it
// later.
class GQBXAnalysisWrapper
{
public:
    GQBXAnalysisWrapper() = delete;

    // The amplitude spectrum of the shorter of x and y, which come back sorted by x. The outputs are
    // replaced on success and left alone on failure; the answer is the library's status.
    static int32_t FFT(std::vector<double>& x, std::vector<double>& y, bool bDetrend,
                       QBXAnalysis_FFTFilterType eWindow, std::vector<double>* pFrequencies,
                       std::vector<double>* pAmplitudes, bool bVerbose);

    // -- Evaluators of the fit kinds; NaN outside their domains. The trigonometric ones take the angle
    // setting last (true: radians).
    static double ProportionalEval(double x, double A);
    static double LinearEval(double x, double m, double b);
    static double QuadraticEval(double x, double A, double B, double C);
    // Constant first: A + Bx + Cx^2 ...
    static double CubicEval(double x, const double* pCoefficients);
    static double QuarticEval(double x, const double* pCoefficients);
    static double QuinticEval(double x, const double* pCoefficients);
    static double PowerEval(double x, double A, double B);
    static double InverseEval(double x, double A);
    static double InverseSquaredEval(double x, double A);
    static double NthInverseEval(double x, double A, double B, double n);
    static double NaturalExponentEval(double x, double A, double B, double C);
    static double NaturalLogEval(double x, double A, double B);
    static double Base10ExponentEval(double x, double A, double B, double C);
    static double Base10LogEval(double x, double A, double B);
    static double InverseExponentEval(double x, double A, double B, double C);
    static double SineEval(double x, double A, double B, double C, double D, bool bRadians);
    static double CosineSquaredEval(double x, double A, double B, double C, double D, bool bRadians);
    static double NormGaussianEval(double x, double S, double M);
    static double GaussianEval(double x, double A, double B, double C, double D);
    static double CosineEval(double x, double A, double B, double C, double D, bool bRadians);
    static double DampedHarmonicEval(double x, double A, double B, double C, double D, double E,
                                     bool bRadians);
    // The equation behind the handle; the last flag has no effect.
    static double UserDefinedEval(double x, const double* pCoefficients, int32_t nCount, uint64_t nHandle,
                                  bool bRadians, bool bFlag);
};
