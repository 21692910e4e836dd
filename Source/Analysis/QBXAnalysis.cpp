/*
 * Gives the built-in models their equation texts, runs fits, and evaluates the models point by
 * point. A fit request is first turned into a coefficient count, which sizes a flat array of
 * doubles; one of three solvers fills that array, and QBXAnalysis_fit unpacks it into the caller's
 * record. The evaluators keep no state and answer NaN where they find x or a coefficient outside
 * the model's domain. The small helpers at the top hold the angle unit and exponent limit that
 * several evaluators share.
 */
#include "Analysis/QBXAnalysis.h"

#include "Analysis/custom_fit_fit.h"
#include "Analysis/linearfit.h"
#include "Analysis/lm_curvefit.h"
#include "Analysis/utils.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kPi = 3.14159265358979323846;

// Indexed by fit type, so the order must follow the enum. Only a lower-case x is replaced by
// withVariable; coefficient letters and PI must therefore stay upper-case.
const char* const kEquationTexts[] = {
    nullptr,
    "Ax",
    "mx+b",
    "Ax^2+Bx+C",
    nullptr, // by degree
    "Ax^B",
    "Ax^n",
    "A/x",
    "A/x^2",
    "A/x^n",
    "A*exp(-Cx)+B",
    "A*ln(Bx)",
    "A*10^Bx+C",
    "A*log(Bx)",
    "A*sin(Bx+C)+D",
    "A*cos(Bx+C)^2+D",
    "1/(sqrt(2*PI)*S)*exp(-(x-M)^2/(2*S^2))",
    "A*exp(-(x-B)^2/(2*C^2))+D",
    "A*cos(Bx+C)+D",
    "A*(1-exp(-Cx))+B",
    "A*exp(-Bx)*sin(Cx+D)+E",
};

// Indexed by degree - 1. The lowest power comes first, as in QBXAnalysis_polynomial_eval, where
// coefficient i multiplies x^i.
const char* const kPolynomialTexts[] = {
    "A+Bx",
    "A+Bx+Cx^2",
    "A+Bx+Cx^2+Dx^3",
    "A+Bx+Cx^2+Dx^3+Ex^4",
    "A+Bx+Cx^2+Dx^3+Ex^4+Fx^5",
    "A+Bx+Cx^2+Dx^3+Ex^4+Fx^5+Gx^6",
    "A+Bx+Cx^2+Dx^3+Ex^4+Fx^5+Gx^6+Hx^7",
    "A+Bx+Cx^2+Dx^3+Ex^4+Fx^5+Gx^6+Hx^7+Ix^8",
    "A+Bx+Cx^2+Dx^3+Ex^4+Fx^5+Gx^6+Hx^7+Ix^8+Jx^9",
    "A+Bx+Cx^2+Dx^3+Ex^4+Fx^5+Gx^6+Hx^7+Ix^8+Jx^9+Kx^10",
};

// Every x of the text stands for the variable, but the x of "exp".
std::string withVariable(const char* text, const char* variable)
{
    std::string result;
    for (const char* p = text; *p != '\0'; ++p)
    {
        if (std::strncmp(p, "exp", 3) == 0)
        {
            // Two characters are skipped here and the loop's own step skips the third. With
            // variable "t", "A*exp(-Cx)+B" becomes "A*exp(-Ct)+B".
            result += "exp";
            p += 2;
        }
        else if (*p == 'x')
            result += variable;
        else
            result += *p;
    }
    return result;
}

// Ends the text with NUL whenever there is room for a byte; a null or zero-sized buffer is left
// alone.
void copyCut(const std::string& text, char* buffer, size_t bufferSize)
{
    if (buffer == nullptr || bufferSize == 0)
        return;
    // One byte is kept for the NUL. For the 5 bytes of "xπ²" and a buffer of 5, length starts at
    // 4; byte 4 is the second half of "²", so length drops to 3 and "xπ" is copied.
    size_t length = std::min(text.size(), bufferSize - 1);
    // Never cut a UTF-8 sequence in two.
    if (length < text.size())
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

// Callers pass the whole phase, such as B * x + C, so in degree mode both B * x and C count in
// degrees.
double angle(bool radians, double theta)
{
    return radians ? theta : theta * kRadiansPerDegree;
}

// Keeps exp and 10^t finite and above zero: exp(90) is about 1.2e39. Beyond the limit the curve
// goes flat, so an exponent of 100 gives the same value as 90.
double clampExponent(double t)
{
    return std::clamp(t, -90.0, 90.0);
}

// Lists the types for which QBXAnalysis_fit passes the angle unit to lm_curve_fit. A new type with
// an angle must be added here, or its parameter stays 0 whatever the unit.
bool isPeriodicType(QBXAnalysis_FitType fitType)
{
    return fitType == QBXAnalysis_FitSine || fitType == QBXAnalysis_FitCosineSquared ||
           fitType == QBXAnalysis_FitCosine || fitType == QBXAnalysis_FitDampedHarmonic;
}

} // namespace

int32_t QBXAnalysis_get_version_major()
{
    return 2;
}

int32_t QBXAnalysis_get_version_minor()
{
    return 0;
}

int32_t QBXAnalysis_get_version_minor_minor()
{
    return 0;
}

int32_t QBXAnalysis_getEquationString(QBXAnalysis_FitType fitType, const char* variable, char* buffer,
                                      double degree, size_t bufferSize)
{
    const char* text = nullptr;
    if (fitType == QBXAnalysis_FitPolynomial)
    {
        // The degree is a double compared exactly, so 2.5, 11 or NaN matches no row and text stays
        // null.
        for (int d = 1; d <= 10; ++d)
            if (degree == d)
                text = kPolynomialTexts[d - 1];
    }
    else if (fitType >= QBXAnalysis_FitProportional && fitType <= QBXAnalysis_FitDampedHarmonic)
        text = kEquationTexts[fitType];
    if (text == nullptr)
    {
        copyCut(std::string(), buffer, bufferSize);
        return QBXAnalysis_StatusBadParameter;
    }
    copyCut(withVariable(text, variable != nullptr ? variable : "x"), buffer, bufferSize);
    return QBXAnalysis_StatusSuccess;
}

int64_t QBXAnalysis_getNumCoefficients(QBXAnalysis_FitType fitType, int32_t degree, uint64_t equationHandle,
                                       bool flag)
{
    // A custom equation's count comes from the parsed equation behind the handle, and degree plays
    // no part in it.
    if (fitType == QBXAnalysis_FitCustom)
    {
        return getCustomNumCoefficients(equationHandle, flag);
    }
    return get_lm_num_coefficients(fitType, degree);
}

QBXAnalysis_FitInput* QBXAnalysis_initFitInput(QBXAnalysis_FitInput* input, QBXAnalysis_FitType fitType,
                                               double* x, double* y, uint64_t count, uint64_t finalIterations)
{
    // degree and equationHandle are not set here; the caller fills them in for a polynomial or a
    // custom equation.
    input->fitType = fitType;
    input->x = x;
    input->y = y;
    input->count = count;
    input->finalIterations = finalIterations;
    input->weights = nullptr;
    input->startValues = nullptr;
    input->exponent = 0;
    input->radians = true;
    return input;
}

QBXAnalysis_FitOutput QBXAnalysis_fit(const QBXAnalysis_FitInput* input, bool verbose)
{
    // Zeroes every field, so the line ends read 0 for all types but the linear one.
    QBXAnalysis_FitOutput output{};
    output.status = QBXAnalysis_StatusSuccess;
    output.rmse = std::numeric_limits<double>::quiet_NaN();

    const QBXAnalysis_FitType fitType = input->fitType;
    const int64_t k = QBXAnalysis_getNumCoefficients(fitType, input->degree, input->equationHandle, false);
    if (fitType < QBXAnalysis_FitNone || fitType > QBXAnalysis_FitCustom || k < 0)
    {
        output.status = QBXAnalysis_StatusNotEnoughPoints;
        return output;
    }
    // Guards the copy loop below, which writes k entries into arrays of fixed size.
    if (k > kQBXAnalysis_MaxCoefficients)
    {
        qbx_log("Bad parameter fitType %d parameter %f", fitType, static_cast<double>(input->degree));
        output.status = QBXAnalysis_StatusBadParameter;
        return output;
    }

    try
    {
        // The general layout is status, rmse, k coefficients, k uncertainties, correlation, hence
        // 2k + 3. For k = 3 that is 9 doubles: coefficients at 2 to 4, uncertainties at 5 to 7,
        // correlation at 8. The linear fit has its own layout, read through named indexes.
        std::vector<double> result(
            fitType == QBXAnalysis_FitLinear ? int64_t{kLinearFitResultSize} : 2 * k + 3, 0.0);
        if (fitType == QBXAnalysis_FitLinear)
            linear_fit(input->x, input->y, input->weights, input->count, verbose, result.data());
        else if (fitType == QBXAnalysis_FitCustom)
        {
            // The count is limited before the cast, since a larger value would not fit the 32-bit
            // argument; points past INT32_MAX are left out.
            custom_fit_fit(input->x, input->y, input->weights,
                           static_cast<int32_t>(std::min<uint64_t>(input->count, INT32_MAX)),
                           input->startValues, k, input->equationHandle, input->radians, verbose,
                           result.data(), input->finalIterations);
        }
        else
        {
            // One number whose meaning depends on the type: the degree, the fixed exponent, or 1
            // for radians and 0 for degrees. It stays 0 for the other types.
            double parameter = 0;
            if (fitType == QBXAnalysis_FitPolynomial)
                parameter = input->degree;
            else if (fitType == QBXAnalysis_FitVarPower || fitType == QBXAnalysis_FitNthInverse)
                parameter = input->exponent;
            else if (isPeriodicType(fitType))
                parameter = input->radians ? 1.0 : 0.0;
            lm_curve_fit(fitType, input->x, input->y, input->weights, input->count, input->startValues,
                         parameter, verbose, result.data(), input->finalIterations);
        }

        // The status travels as a double in the first element. On failure the return comes before
        // anything else is copied, so rmse stays NaN and the coefficients stay 0.
        output.status = static_cast<int32_t>(result[0]);
        if (output.status != QBXAnalysis_StatusSuccess)
            return output;
        output.rmse = result[1];
        if (fitType == QBXAnalysis_FitLinear)
        {
            // Slope before intercept, the argument order of QBXAnalysis_linear_eval.
            output.coefficients[0] = result[kLinearFitSlope];
            output.coefficients[1] = result[kLinearFitIntercept];
            output.lineStartX = result[kLinearFitStartX];
            output.lineStartY = result[kLinearFitStartY];
            output.lineEndX = result[kLinearFitEndX];
            output.lineEndY = result[kLinearFitEndY];
            output.correlation = result[kLinearFitCorrelation];
            output.uncertainties[0] = result[kLinearFitSlopeUncertainty];
            output.uncertainties[1] = result[kLinearFitInterceptUncertainty];
        }
        else
        {
            for (int64_t i = 0; i < k; ++i)
            {
                output.coefficients[i] = result[2 + i];
                output.uncertainties[i] = result[2 + k + i];
            }
            output.correlation = result[2 + 2 * k];
        }
    }
    catch (...)
    {
        qbx_log("Exception in QBXAnalysis_fit");
        output.status = QBXAnalysis_StatusException;
        output.rmse = std::numeric_limits<double>::quiet_NaN();
    }
    return output;
}

// ---------------------------------------------------------------------------------------------
// Evaluators

double QBXAnalysis_power_eval(double x, double A, double B)
{
    // A negative x has a real power only for a whole B: x = -2 with B = 3 gives -8 * A, while B =
    // 0.5 gives NaN.
    if (!(x >= 0) && B != std::floor(B))
        return NAN;
    return A * std::pow(x, B);
}

double QBXAnalysis_inverse_eval(double x, double A)
{
    return x == 0 ? NAN : A / x;
}

double QBXAnalysis_inverse_squared_eval(double x, double A)
{
    const double x2 = x * x;
    // Testing the square also catches an x so small that its square underflows to 0, such as
    // 1e-200.
    return x2 == 0 ? NAN : A / x2;
}

double QBXAnalysis_nth_inverse_eval(double x, double A, double B, double n)
{
    const double q = std::pow(x, n);
    // Covers x = 0 for either sign of n, as well as a negative x with a fractional n, where pow
    // gives NaN. A power that overflows ends as NaN too.
    if (q == 0 || !std::isfinite(q))
        return NAN;
    return A / q + B;
}

double QBXAnalysis_natural_exponent_eval(double x, double A, double B, double C)
{
    return A * std::exp(-clampExponent(C * x)) + B;
}

double QBXAnalysis_inverse_exponent_eval(double x, double A, double B, double C)
{
    // Starts at A * 0 + B for x = 0 and levels off near A + B as C * x grows.
    return A * (1 - std::exp(-clampExponent(C * x))) + B;
}

double QBXAnalysis_natural_log_eval(double x, double A, double B)
{
    const double u = B * x;
    // The sign test is on the product, so a negative x is valid with a negative B: x = -2 and B =
    // -3 give A * ln(6).
    return u > 0 ? A * std::log(u) : NAN;
}

double QBXAnalysis_base10_exponent_eval(double x, double A, double B, double C)
{
    return A * std::pow(10.0, clampExponent(B * x)) + C;
}

double QBXAnalysis_base10_log_eval(double x, double A, double B)
{
    const double u = B * x;
    return u > 0 ? A * std::log10(u) : NAN;
}

double QBXAnalysis_sine_eval(bool radians, double x, double A, double B, double C, double D)
{
    return A * std::sin(angle(radians, B * x + C)) + D;
}

double QBXAnalysis_cosine_eval(bool radians, double x, double A, double B, double C, double D)
{
    return A * std::cos(angle(radians, B * x + C)) + D;
}

double QBXAnalysis_cosine_squared_eval(bool radians, double x, double A, double B, double C, double D)
{
    const double c = std::cos(angle(radians, B * x + C));
    // The square is never negative, so the curve runs between D and D + A rather than around D. In
    // degrees, A = 2, B = 1, C = 0, D = 1 and x = 60 give 2 * 0.25 + 1 = 1.5.
    return A * c * c + D;
}

double QBXAnalysis_damped_harmonic_eval(bool radians, double x, double A, double B, double C, double D,
                                        double E)
{
    // Only the phase C * x + D goes through angle(); the decay B * x is the same in both units.
    return A * std::exp(-B * x) * std::sin(angle(radians, C * x + D)) + E;
}

double QBXAnalysis_normalized_gaussian_eval(double x, double S, double M)
{
    if (S == 0)
        return NAN;
    // The quotient is never negative, so an upper limit is enough; it stops the far tails at
    // exp(-90).
    const double u = std::min((x - M) * (x - M) / (2 * S * S), 90.0);
    return std::exp(-u) / (S * std::sqrt(2 * kPi));
}

double QBXAnalysis_gaussian_eval(double x, double A, double B, double C, double D)
{
    if (C == 0)
        return NAN;
    // The fit uses the same form, so fitted coefficients and drawn curves agree.
    const double u = std::max(-(x - B) * (x - B) / (C * C), -90.0);
    // u is at most 0 and reaches it at x = B, where the curve has the value A + D.
    return A * std::exp(u) + D;
}
