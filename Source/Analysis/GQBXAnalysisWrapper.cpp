#include "Analysis/GQBXAnalysisWrapper.h"

#include <algorithm>

int32_t GQBXAnalysisWrapper::FFT(std::vector<double>& x, std::vector<double>& y, bool bDetrend,
                                 QBXAnalysis_FFTFilterType eWindow, std::vector<double>* pFrequencies,
                                 std::vector<double>* pAmplitudes, bool bVerbose)
{
    const uint64_t n = std::min(x.size(), y.size());
    std::vector<double> vFrequencies(n);
    std::vector<double> vAmplitudes(n);
    QBXAnalysis_FFTInput input;
    QBXAnalysis_initFFTInput(&input, x.data(), y.data(), n, vFrequencies.data(), vAmplitudes.data());
    input.detrend = bDetrend;
    input.window = eWindow;
    const QBXAnalysis_FFTOutput output = QBXAnalysis_fft(&input, bVerbose);
    if (output.status == 0 && pFrequencies != nullptr && pAmplitudes != nullptr)
    {
        const auto nBins = static_cast<std::size_t>(std::min<uint64_t>(output.binCount, n));
        vFrequencies.resize(nBins);
        vAmplitudes.resize(nBins);
        pFrequencies->swap(vFrequencies);
        pAmplitudes->swap(vAmplitudes);
    }
    return output.status;
}

double GQBXAnalysisWrapper::ProportionalEval(double x, double A)
{
    return QBXAnalysis_proportional_eval(x, A);
}

double GQBXAnalysisWrapper::LinearEval(double x, double m, double b)
{
    return QBXAnalysis_linear_eval(x, m, b);
}

double GQBXAnalysisWrapper::QuadraticEval(double x, double A, double B, double C)
{
    return QBXAnalysis_quadratic_eval(x, A, B, C);
}

double GQBXAnalysisWrapper::CubicEval(double x, const double* pCoefficients)
{
    return QBXAnalysis_polynomial_eval(pCoefficients, 3, x);
}

double GQBXAnalysisWrapper::QuarticEval(double x, const double* pCoefficients)
{
    return QBXAnalysis_polynomial_eval(pCoefficients, 4, x);
}

double GQBXAnalysisWrapper::QuinticEval(double x, const double* pCoefficients)
{
    return QBXAnalysis_polynomial_eval(pCoefficients, 5, x);
}

double GQBXAnalysisWrapper::PowerEval(double x, double A, double B)
{
    return QBXAnalysis_power_eval(x, A, B);
}

double GQBXAnalysisWrapper::InverseEval(double x, double A)
{
    return QBXAnalysis_inverse_eval(x, A);
}

double GQBXAnalysisWrapper::InverseSquaredEval(double x, double A)
{
    return QBXAnalysis_inverse_squared_eval(x, A);
}

double GQBXAnalysisWrapper::NthInverseEval(double x, double A, double B, double n)
{
    return QBXAnalysis_nth_inverse_eval(x, A, B, n);
}

double GQBXAnalysisWrapper::NaturalExponentEval(double x, double A, double B, double C)
{
    return QBXAnalysis_natural_exponent_eval(x, A, B, C);
}

double GQBXAnalysisWrapper::NaturalLogEval(double x, double A, double B)
{
    return QBXAnalysis_natural_log_eval(x, A, B);
}

double GQBXAnalysisWrapper::Base10ExponentEval(double x, double A, double B, double C)
{
    return QBXAnalysis_base10_exponent_eval(x, A, B, C);
}

double GQBXAnalysisWrapper::Base10LogEval(double x, double A, double B)
{
    return QBXAnalysis_base10_log_eval(x, A, B);
}

double GQBXAnalysisWrapper::InverseExponentEval(double x, double A, double B, double C)
{
    return QBXAnalysis_inverse_exponent_eval(x, A, B, C);
}

double GQBXAnalysisWrapper::SineEval(double x, double A, double B, double C, double D, bool bRadians)
{
    return QBXAnalysis_sine_eval(bRadians, x, A, B, C, D);
}

double GQBXAnalysisWrapper::CosineSquaredEval(double x, double A, double B, double C, double D, bool bRadians)
{
    return QBXAnalysis_cosine_squared_eval(bRadians, x, A, B, C, D);
}

double GQBXAnalysisWrapper::NormGaussianEval(double x, double S, double M)
{
    return QBXAnalysis_normalized_gaussian_eval(x, S, M);
}

double GQBXAnalysisWrapper::GaussianEval(double x, double A, double B, double C, double D)
{
    return QBXAnalysis_gaussian_eval(x, A, B, C, D);
}

double GQBXAnalysisWrapper::CosineEval(double x, double A, double B, double C, double D, bool bRadians)
{
    return QBXAnalysis_cosine_eval(bRadians, x, A, B, C, D);
}

double GQBXAnalysisWrapper::DampedHarmonicEval(double x, double A, double B, double C, double D, double E,
                                               bool bRadians)
{
    return QBXAnalysis_damped_harmonic_eval(bRadians, x, A, B, C, D, E);
}

double GQBXAnalysisWrapper::UserDefinedEval(double x, const double* pCoefficients, int32_t nCount,
                                            uint64_t nHandle, bool bRadians, bool bFlag)
{
    return QBXAnalysis_custom_eval(x, pCoefficients, nCount, nHandle, bRadians, bFlag);
}
