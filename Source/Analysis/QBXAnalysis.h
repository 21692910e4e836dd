// The flat interface of the numeric analysis library: plain records, caller-owned arrays of
// doubles, narrow UTF-8 strings and integer statuses (0 success). No function lets an exception out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// ---------------------------------------------------------------------------------------------
// Version

int32_t QBXAnalysis_get_version_major();
int32_t QBXAnalysis_get_version_minor();
int32_t QBXAnalysis_get_version_minor_minor();

// ---------------------------------------------------------------------------------------------
// Diagnostic lines

// Receives every diagnostic line of the library (without a line end). The core installs its
// trace here at start-up; with no sink installed the lines are dropped, unless the environment
// variable TALLYSCOPE_ANALYSIS_LOG is set, in which case they go to standard error.
using QBXAnalysis_LogSink = std::function<void(const std::string& line)>;

// Installs the sink (an empty function removes it). Main thread only.
void QBXAnalysis_setLogSink(QBXAnalysis_LogSink sink);

// ---------------------------------------------------------------------------------------------
// Statuses

constexpr int32_t QBXAnalysis_StatusSuccess = 0;
constexpr int32_t QBXAnalysis_StatusNotEnoughPoints = 1;
constexpr int32_t QBXAnalysis_StatusException = 2;
constexpr int32_t QBXAnalysis_StatusBadParameter = 3;
constexpr int32_t QBXAnalysis_StatusBadCharacter = 4;
constexpr int32_t QBXAnalysis_StatusParseError = 5;
constexpr int32_t QBXAnalysis_StatusNoCoefficient = 6;
constexpr int32_t QBXAnalysis_StatusNoVariable = 7;
constexpr int32_t QBXAnalysis_StatusTooManyCoefficients = 8;
constexpr int32_t QBXAnalysis_StatusBadArguments = 9; // argument check of the core's front end
constexpr int32_t QBXAnalysis_StatusNoSpacing = 10;
constexpr int32_t QBXAnalysis_StatusInvalidHandle = 11;
constexpr int32_t QBXAnalysis_StatusCoefficientIndexOutOfRange = 12;
// The equation is too long or nested too deeply: beyond the limits of the parser, or of its derivatives.
constexpr int32_t QBXAnalysis_StatusTooLong = 13;

// ---------------------------------------------------------------------------------------------
// Fit types

typedef int32_t QBXAnalysis_FitType;

enum : QBXAnalysis_FitType
{
    QBXAnalysis_FitNone = 0,
    QBXAnalysis_FitProportional = 1,
    QBXAnalysis_FitLinear = 2,
    QBXAnalysis_FitQuadratic = 3,
    QBXAnalysis_FitPolynomial = 4,
    QBXAnalysis_FitPower = 5,
    QBXAnalysis_FitVarPower = 6,
    QBXAnalysis_FitInverse = 7,
    QBXAnalysis_FitInverseSquared = 8,
    QBXAnalysis_FitNthInverse = 9,
    QBXAnalysis_FitNaturalExponent = 10,
    QBXAnalysis_FitNaturalLog = 11,
    QBXAnalysis_FitBase10Exponent = 12,
    QBXAnalysis_FitBase10Log = 13,
    QBXAnalysis_FitSine = 14,
    QBXAnalysis_FitCosineSquared = 15,
    QBXAnalysis_FitNormalizedGaussian = 16,
    QBXAnalysis_FitGaussian = 17,
    QBXAnalysis_FitCosine = 18,
    QBXAnalysis_FitInverseExponent = 19,
    QBXAnalysis_FitDampedHarmonic = 20,
    QBXAnalysis_FitCustom = 21,
};

// A fit never has more coefficients than the result record holds.
constexpr int kQBXAnalysis_MaxCoefficients = 32;

// ---------------------------------------------------------------------------------------------
// Fit request and result

struct QBXAnalysis_FitInput
{
    QBXAnalysis_FitType fitType;
    double* x;       // the caller's x values (working storage of the fit, see QBXAnalysis_fit)
    double* y;       // the caller's y values (likewise)
    double* weights; // one per point, or null for an unweighted fit
    uint64_t count;
    uint64_t finalIterations; // lower bound of the final pass's iteration limit
    double* startValues;      // as many as the type has coefficients, or null for all 1
    double exponent;          // fixed exponent n of types 6 and 9
    int32_t degree;           // polynomial degree of type 4
    bool radians;             // angles of the periodic types and type 21
    uint64_t equationHandle;  // parsed equation of type 21
};

struct QBXAnalysis_FitOutput
{
    int32_t status;
    double rmse; // NaN unless the fit succeeded
    double coefficients[kQBXAnalysis_MaxCoefficients];
    double uncertainties[kQBXAnalysis_MaxCoefficients];
    double lineStartX, lineStartY; // type 2 only
    double lineEndX, lineEndY;     // type 2 only
    double correlation;
};

// ---------------------------------------------------------------------------------------------
// Fit types, equations and fits

// Writes the equation text of the type with `variable` in place of x into `buffer`, cut to
// bufferSize - 1 bytes (never inside a UTF-8 sequence) and NUL-ended. Returns 0, or 3 (and the
// empty text) for a type outside 1-20 or a polynomial degree other than 1 to 10.
int32_t QBXAnalysis_getEquationString(QBXAnalysis_FitType fitType, const char* variable, char* buffer,
                                      double degree, size_t bufferSize);

// Coefficient count of the type; -1 for an unknown type or a polynomial degree below 1.
int64_t QBXAnalysis_getNumCoefficients(QBXAnalysis_FitType fitType, int32_t degree, uint64_t equationHandle,
                                       bool flag);

QBXAnalysis_FitInput* QBXAnalysis_initFitInput(QBXAnalysis_FitInput* input, QBXAnalysis_FitType fitType,
                                               double* x, double* y, uint64_t count,
                                               uint64_t finalIterations);

// Fits the request. The x, y and weight arrays are working storage: afterwards their first entries
// hold the points kept by the type's x filter, sorted by x for the periodic types.
QBXAnalysis_FitOutput QBXAnalysis_fit(const QBXAnalysis_FitInput* input, bool verbose);

// ---------------------------------------------------------------------------------------------
// Evaluators (angles in radians when the flag is true, in degrees otherwise)

// The polynomial ones are inline: drawing a model calls them once per point.
inline double QBXAnalysis_proportional_eval(double x, double A)
{
    return A * x;
}

inline double QBXAnalysis_linear_eval(double x, double m, double b)
{
    return m * x + b;
}

inline double QBXAnalysis_quadratic_eval(double x, double A, double B, double C)
{
    return A * x * x + B * x + C;
}

inline double QBXAnalysis_polynomial_eval(const double* coefficients, int32_t degree, double x)
{
    if (degree < 0)
        return 0;
    double sum = 0;
    for (int32_t i = degree; i >= 0; --i)
        sum = sum * x + coefficients[i];
    return sum;
}

double QBXAnalysis_power_eval(double x, double A, double B);
double QBXAnalysis_inverse_eval(double x, double A);
double QBXAnalysis_inverse_squared_eval(double x, double A);
double QBXAnalysis_nth_inverse_eval(double x, double A, double B, double n);
double QBXAnalysis_natural_exponent_eval(double x, double A, double B, double C);
double QBXAnalysis_inverse_exponent_eval(double x, double A, double B, double C);
double QBXAnalysis_natural_log_eval(double x, double A, double B);
double QBXAnalysis_base10_exponent_eval(double x, double A, double B, double C);
double QBXAnalysis_base10_log_eval(double x, double A, double B);
double QBXAnalysis_sine_eval(bool radians, double x, double A, double B, double C, double D);
double QBXAnalysis_cosine_eval(bool radians, double x, double A, double B, double C, double D);
double QBXAnalysis_cosine_squared_eval(bool radians, double x, double A, double B, double C, double D);
double QBXAnalysis_damped_harmonic_eval(bool radians, double x, double A, double B, double C, double D,
                                        double E);
double QBXAnalysis_normalized_gaussian_eval(double x, double S, double M);
double QBXAnalysis_gaussian_eval(double x, double A, double B, double C, double D);

// ---------------------------------------------------------------------------------------------
// FFT

typedef int32_t QBXAnalysis_FFTFilterType;

enum : QBXAnalysis_FFTFilterType
{
    QBXAnalysis_FFTWindowNone = 0,
    QBXAnalysis_FFTWindowHann = 1,
    QBXAnalysis_FFTWindowBartlett = 2,
    QBXAnalysis_FFTWindowWelch = 3,
};

struct QBXAnalysis_FFTInput
{
    double* x;
    double* y;
    double* frequencies; // count doubles, or null
    double* amplitudes;  // count doubles, or null
    uint64_t count;
    bool sorted;  // the points are already in ascending x
    bool detrend; // remove the least-squares line first
    QBXAnalysis_FFTFilterType window;
};

struct QBXAnalysis_FFTOutput
{
    int32_t status; // 0, 2 exception, 10 no usable spacing
    double peakFrequency;
    double binWidth;
    uint64_t binCount;
};

QBXAnalysis_FFTInput* QBXAnalysis_initFFTInput(QBXAnalysis_FFTInput* input, double* x, double* y,
                                               uint64_t count, double* frequencies, double* amplitudes);

// Amplitude spectrum; sorts the caller's x and y by x unless `sorted` is set.
QBXAnalysis_FFTOutput QBXAnalysis_fft(const QBXAnalysis_FFTInput* input, bool verbose);

// ---------------------------------------------------------------------------------------------
// Smoothing

typedef int32_t QBXAnalysis_FilterType;

enum : QBXAnalysis_FilterType
{
    QBXAnalysis_FilterMovingAverage = 0,
    QBXAnalysis_FilterWeightedMovingAverage = 1,
    QBXAnalysis_FilterSavitzkyGolay = 2,
};

// Smooths (or differentiates) y over x into `output` (count doubles); NaN where a point is not
// finite. Always returns 0.
int32_t QBXAnalysis_Filter(QBXAnalysis_FilterType filterType, const double* x, const double* y,
                           uint64_t count, double* output, int32_t window, int32_t polynomialOrder,
                           int32_t derivativeOrder, bool verbose);

// ---------------------------------------------------------------------------------------------
// User-defined equations

// Result of parsing an equation: status 0, 4 (bad character), 5 (does not parse), 6 (no
// coefficient), 7 (no variable) or 8 (more than 32 coefficients); the error position (status 4
// and 5) is the byte count of the leading part of the text that ends with the offending piece.
struct QBXAnalysis_ParseResult
{
    int32_t status;
    int32_t errorPosition; // -1 unless status is 4 or 5
    uint64_t handle;       // kQBXAnalysis_NoHandle unless status is 0
};

// The handle of no equation.
constexpr uint64_t kQBXAnalysis_NoHandle = UINT64_MAX;
// Buffers the caller passes for a coefficient name and for a readable equation.
constexpr size_t kQBXAnalysis_CoefficientNameBufferSize = 64;
constexpr size_t kQBXAnalysis_PrettyEquationBufferSize = 2048;

// Parses the equation (UTF-8, English function names) of the variable and keeps it behind a new
// handle, which the caller releases.
QBXAnalysis_ParseResult QBXAnalysis_parseEquation(const char* equation, const char* variable, bool verbose);

// 0, or 11 for an invalid handle (a released one included).
int32_t QBXAnalysis_releaseHandle(uint64_t handle);

// The name of coefficient `index` into `buffer` (64 bytes); a name equal to `variable` gets the
// index appended. 0, 11 (invalid handle) or 12 (index out of range).
int32_t QBXAnalysis_getCoefficientName(uint64_t handle, const char* variable, int32_t index, bool flag,
                                       char* buffer);

// The readable equation with `variable` into `buffer` (2048 bytes): 'A * x ^ 2 + B * x + C', or
// 'A*x^2+Bx+C' when compact. 0 or 11.
int32_t QBXAnalysis_getPrettyEquation(uint64_t handle, const char* variable, bool compact, bool flag,
                                      char* buffer);

// The same two texts into a buffer of bufferSize bytes, cut as QBXAnalysis_getEquationString cuts;
// *length (when given) receives the whole text's length in bytes, so that a caller whose buffer was too
// small can ask again with one of length + 1 bytes. Statuses as above.
int32_t QBXAnalysis_getCoefficientNameSized(uint64_t handle, const char* variable, int32_t index, bool flag,
                                            char* buffer, size_t bufferSize, size_t* length);
int32_t QBXAnalysis_getPrettyEquationSized(uint64_t handle, const char* variable, bool compact, bool flag,
                                           char* buffer, size_t bufferSize, size_t* length);

// The equation's value at x; NaN for an invalid handle, too few coefficients, or outside its domain.
double QBXAnalysis_custom_eval(double x, const double* coefficients, int32_t count, uint64_t handle,
                               bool radians, bool flag);

// Whether the equation uses a circular, hyperbolic or inverse trigonometric function.
bool QBXAnalysis_isTrig(uint64_t handle);
