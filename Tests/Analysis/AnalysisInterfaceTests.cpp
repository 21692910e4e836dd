/*
 * Calls the analysis library's plain functions and checks equation texts, coefficient counts, fits
 * and single evaluations against values worked out by hand. Failures come back as a status, with
 * an empty text or a NaN error beside it, and the tests look at both. EquationText supplies the
 * text buffer, and FitPoints fills a fit input, including the two fields that the library's own
 * initialisation leaves alone. The log sink is set for the library as a whole, so the test that
 * installs one must take it out again.
 */
#include "Analysis/QBXAnalysis.h"
#include "Analysis/lm_curvefit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace
{

constexpr double kPi = std::numbers::pi;

// The buffer size is passed on to the library, so a test can force the text to be cut; the status
// is handed out only when asked for.
std::string EquationText(QBXAnalysis_FitType type, const char* variable, double degree,
                         int32_t* status = nullptr, size_t bufferSize = 256)
{
    // Filled with '?' and not with zeros, so a call that wrote nothing could not pass for an empty
    // text.
    std::vector<char> buffer(bufferSize, '?');
    const int32_t result =
        QBXAnalysis_getEquationString(type, variable, buffer.data(), degree, buffer.size());
    if (status != nullptr)
        *status = result;
    return buffer.data();
}

TEST(AnalysisInterface, VersionIsTwoZeroZero)
{
    EXPECT_EQ(QBXAnalysis_get_version_major(), 2);
    EXPECT_EQ(QBXAnalysis_get_version_minor(), 0);
    EXPECT_EQ(QBXAnalysis_get_version_minor_minor(), 0);
}

TEST(AnalysisInterface, EquationTextPutsTheVariableInPlaceOfXButNotInExp)
{
    // The variable follows its coefficient without a separator, so "time" gives "mtime+b", while
    // the x inside "exp" must stay. The degree matters to the polynomial rows: 3 gives the four
    // terms A to D, and 10 the eleven terms A to K.
    const struct
    {
        QBXAnalysis_FitType type;
        const char* variable;
        double degree;
        const char* text;
    } cases[] = {
        {QBXAnalysis_FitNaturalExponent, "t", 0, "A*exp(-Ct)+B"},
        {QBXAnalysis_FitLinear, "time", 0, "mtime+b"},
        {QBXAnalysis_FitPolynomial, "x", 3, "A+Bx+Cx^2+Dx^3"},
        {QBXAnalysis_FitPolynomial, "s", 10, "A+Bs+Cs^2+Ds^3+Es^4+Fs^5+Gs^6+Hs^7+Is^8+Js^9+Ks^10"},
        {QBXAnalysis_FitNormalizedGaussian, "t", 0, "1/(sqrt(2*PI)*S)*exp(-(t-M)^2/(2*S^2))"},
        {QBXAnalysis_FitGaussian, "x", 0, "A*exp(-(x-B)^2/(2*C^2))+D"},
        {QBXAnalysis_FitDampedHarmonic, "t", 0, "A*exp(-Bt)*sin(Ct+D)+E"},
        {QBXAnalysis_FitInverseExponent, "t", 0, "A*(1-exp(-Ct))+B"},
        {QBXAnalysis_FitNthInverse, "x", 0, "A/x^n"},
    };
    for (const auto& c : cases)
    {
        // Starts at -1, so the 0 checked below must have been written by the call.
        int32_t status = -1;
        EXPECT_EQ(EquationText(c.type, c.variable, c.degree, &status), c.text);
        EXPECT_EQ(status, 0);
    }
}

TEST(AnalysisInterface, EquationTextOfUnknownTypeOrDegreeIsEmptyWithStatusThree)
{
    // A polynomial degree must be a whole number from 1 to 10: 10 works in the table above, while
    // 0, 11 and 2.5 are refused here. The other rows are types that have no fixed text.
    for (auto [type, degree] :
         std::vector<std::pair<QBXAnalysis_FitType, double>>{{QBXAnalysis_FitPolynomial, 2.5},
                                                             {QBXAnalysis_FitPolynomial, 0},
                                                             {QBXAnalysis_FitPolynomial, 11},
                                                             {QBXAnalysis_FitNone, 0},
                                                             {QBXAnalysis_FitCustom, 0},
                                                             {-4, 0}})
    {
        int32_t status = -1;
        EXPECT_EQ(EquationText(type, "x", degree, &status), "");
        EXPECT_EQ(status, QBXAnalysis_StatusBadParameter);
    }
}

TEST(AnalysisInterface, EquationTextIsCutToTheBufferWithoutSplittingACharacter)
{
    // "µ" is two bytes in UTF-8: a cut after "m" must not keep half of it.
    EXPECT_EQ(EquationText(QBXAnalysis_FitLinear, "\xC2\xB5", 0, nullptr, 3), "m");
    // Four bytes hold "m", both bytes of the character and the terminator. With three, one byte
    // would be left after "m", which is half a character, so it is dropped.
    EXPECT_EQ(EquationText(QBXAnalysis_FitLinear, "\xC2\xB5", 0, nullptr, 4), "m\xC2\xB5");
    // A single byte has room for the terminator alone.
    EXPECT_EQ(EquationText(QBXAnalysis_FitSine, "x", 0, nullptr, 1), "");
}

TEST(AnalysisInterface, CoefficientCountsFollowTheFitTable)
{
    // No fit has 0 coefficients, but an unknown type or a bad degree gives -1, so callers must
    // tell the two apart. A polynomial has one more than its degree: 4 gives 5.
    EXPECT_EQ(QBXAnalysis_getNumCoefficients(QBXAnalysis_FitNone, 0, 0, false), 0);
    EXPECT_EQ(QBXAnalysis_getNumCoefficients(QBXAnalysis_FitLinear, 0, 0, false), 2);
    EXPECT_EQ(QBXAnalysis_getNumCoefficients(QBXAnalysis_FitPolynomial, 4, 0, false), 5);
    EXPECT_EQ(QBXAnalysis_getNumCoefficients(QBXAnalysis_FitPolynomial, 0, 0, false), -1);
    EXPECT_EQ(QBXAnalysis_getNumCoefficients(QBXAnalysis_FitNthInverse, 0, 0, false), 2);
    EXPECT_EQ(QBXAnalysis_getNumCoefficients(QBXAnalysis_FitDampedHarmonic, 0, 0, false), 5);
    EXPECT_EQ(QBXAnalysis_getNumCoefficients(22, 0, 0, false), -1);
    EXPECT_EQ(QBXAnalysis_getNumCoefficients(-1, 0, 0, false), -1);
}

TEST(AnalysisInterface, InitFitInputSetsDefaultsAndLeavesDegreeAndHandle)
{
    QBXAnalysis_FitInput input;
    // The fields start with values other than the defaults, so a default seen afterwards must have
    // been written by the call.
    input.degree = 7;
    input.equationHandle = 42;
    // Any non-null address will do; the pointer is compared here and not followed.
    input.weights = reinterpret_cast<double*>(&input);
    input.startValues = reinterpret_cast<double*>(&input);
    input.radians = false;
    input.exponent = 3;
    double x[1];
    double y[1];
    EXPECT_EQ(QBXAnalysis_initFitInput(&input, QBXAnalysis_FitSine, x, y, 1, 50), &input);
    EXPECT_EQ(input.fitType, QBXAnalysis_FitSine);
    EXPECT_EQ(input.x, x);
    EXPECT_EQ(input.y, y);
    EXPECT_EQ(input.count, 1u);
    EXPECT_EQ(input.finalIterations, 50u);
    EXPECT_EQ(input.weights, nullptr);
    EXPECT_EQ(input.startValues, nullptr);
    EXPECT_EQ(input.exponent, 0);
    EXPECT_TRUE(input.radians);
    // Degree and handle keep what they held, so a caller must set both or the fit reads whatever
    // was there.
    EXPECT_EQ(input.degree, 7);
    EXPECT_EQ(input.equationHandle, 42u);
}

// The input holds pointers into the caller's vectors, which must therefore stay alive and
// unresized until the fit returns.
QBXAnalysis_FitOutput FitPoints(QBXAnalysis_FitType type, std::vector<double>& x, std::vector<double>& y,
                                int32_t degree = 0)
{
    QBXAnalysis_FitInput input;
    QBXAnalysis_initFitInput(&input, type, x.data(), y.data(), x.size(), 0);
    // The initialisation does not touch these two fields, and the local input starts out
    // uninitialised.
    input.degree = degree;
    input.equationHandle = 0;
    return QBXAnalysis_fit(&input, false);
}

TEST(AnalysisInterface, LineFitThroughThreePointsFillsLineEndsAndCorrelation)
{
    // The points lie on y = 2x + 1, so slope 2 comes first and intercept 1 second. The line ends
    // belong to the smallest and largest x: 2 * 1 + 1 = 3 and 2 * 4 + 1 = 9.
    std::vector<double> x = {1, 2, 4};
    std::vector<double> y = {3, 5, 9};
    const QBXAnalysis_FitOutput out = FitPoints(QBXAnalysis_FitLinear, x, y);
    EXPECT_EQ(out.status, 0);
    EXPECT_NEAR(out.coefficients[0], 2, 1e-12);
    EXPECT_NEAR(out.coefficients[1], 1, 1e-12);
    EXPECT_NEAR(out.correlation, 1, 1e-12);
    EXPECT_NEAR(out.rmse, 0, 1e-12);
    EXPECT_EQ(out.lineStartX, 1);
    EXPECT_NEAR(out.lineStartY, 3, 1e-12);
    EXPECT_EQ(out.lineEndX, 4);
    EXPECT_NEAR(out.lineEndY, 9, 1e-12);
}

TEST(AnalysisInterface, FailedFitsReportStatusAndLeaveTheErrorNaN)
{
    std::vector<double> x = {1, 2, 3, 4, 5};
    std::vector<double> y = {1, 2, 3, 4, 5};
    // A type or degree whose coefficient count is -1, such as 22 or degree 0, ends as too few
    // points. No fit at all and degree 40 end as a bad parameter, the latter although five points
    // could not determine 41 coefficients either.
    const struct
    {
        QBXAnalysis_FitType type;
        int32_t degree;
        int32_t status;
    } cases[] = {
        {QBXAnalysis_FitPolynomial, 0, QBXAnalysis_StatusNotEnoughPoints},
        {QBXAnalysis_FitNone, 0, QBXAnalysis_StatusBadParameter},
        {22, 0, QBXAnalysis_StatusNotEnoughPoints},
        {-3, 0, QBXAnalysis_StatusNotEnoughPoints},
        {QBXAnalysis_FitPolynomial, 40, QBXAnalysis_StatusBadParameter},
    };
    for (const auto& c : cases)
    {
        // Fresh copies for each round, since the fit receives pointers through which it could
        // write.
        std::vector<double> xs = x;
        std::vector<double> ys = y;
        const QBXAnalysis_FitOutput out = FitPoints(c.type, xs, ys, c.degree);
        EXPECT_EQ(out.status, c.status) << "type " << c.type;
        EXPECT_TRUE(std::isnan(out.rmse)) << "type " << c.type;
    }
    // With all x equal no slope is determined, so three points still count as too few.
    std::vector<double> equal = {2, 2, 2};
    std::vector<double> ys = {1, 2, 3};
    const QBXAnalysis_FitOutput line = FitPoints(QBXAnalysis_FitLinear, equal, ys);
    EXPECT_EQ(line.status, QBXAnalysis_StatusNotEnoughPoints);
    EXPECT_TRUE(std::isnan(line.rmse));
}

TEST(AnalysisInterface, FailureTracesReachTheLog)
{
    std::vector<std::string> lines;
    QBXAnalysis_setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    std::vector<double> x = {1, 2};
    std::vector<double> y = {1, 2};
    FitPoints(QBXAnalysis_FitNone, x, y);
    FitPoints(QBXAnalysis_FitQuadratic, x, y);
    // The sink refers to the local list and must be gone before the list is.
    QBXAnalysis_setLogSink(nullptr);
    // One line for each of the two failed fits; in the second, the number in parentheses is the
    // count of points given.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Bad parameter fitType 0 parameter 0.000000");
    EXPECT_EQ(lines[1], "Not enough valid points (2)");
}

TEST(AnalysisInterface, UserDefinedFitGoesThroughItsHandle)
{
    std::vector<double> x = {0, 1, 2, 3, 4, 5};
    std::vector<double> y = {1, 3, 5, 7, 9, 11};
    QBXAnalysis_FitInput input;
    QBXAnalysis_initFitInput(&input, QBXAnalysis_FitCustom, x.data(), y.data(), x.size(), 100);
    input.degree = 0;
    // Without a handle there is no equation to fit, and the fit must say so and not fall back on
    // some other type.
    input.equationHandle = kQBXAnalysis_NoHandle;
    EXPECT_EQ(QBXAnalysis_fit(&input, false).status, QBXAnalysis_StatusInvalidHandle);

    const QBXAnalysis_ParseResult parsed = QBXAnalysis_parseEquation("A*x+B", "x", false);
    ASSERT_EQ(parsed.status, 0);
    input.equationHandle = parsed.handle;
    EXPECT_EQ(QBXAnalysis_getNumCoefficients(QBXAnalysis_FitCustom, 0, parsed.handle, false), 2);
    const QBXAnalysis_FitOutput out = QBXAnalysis_fit(&input, false);
    // Released before the assertion on the fit, which could leave the test and skip the release.
    EXPECT_EQ(QBXAnalysis_releaseHandle(parsed.handle), 0);
    ASSERT_EQ(out.status, 0);
    EXPECT_NEAR(out.coefficients[0], 2, 1e-6);
    EXPECT_NEAR(out.coefficients[1], 1, 1e-6);
}

TEST(AnalysisInterface, EvaluatorsFollowTheirDomains)
{
    // A negative base needs a whole exponent: the cube root written as a power is NaN, while the
    // third power of -8 is -512.
    EXPECT_TRUE(std::isnan(QBXAnalysis_power_eval(-8, 2, 1.0 / 3)));
    EXPECT_DOUBLE_EQ(QBXAnalysis_power_eval(-8, 2, 3), 2 * -512.0);
    EXPECT_TRUE(std::isnan(QBXAnalysis_power_eval(NAN, 2, 0.5)));
    // The exponent is held between -90 and 90: x = 1000 would give exp(-1000) but counts as
    // exp(-90), so extreme x neither overflow nor vanish. The base 10 version stops at 1e90 in the
    // same way.
    EXPECT_DOUBLE_EQ(QBXAnalysis_natural_exponent_eval(1000, 2, 3, 1), 2 * std::exp(-90.0) + 3);
    EXPECT_DOUBLE_EQ(QBXAnalysis_natural_exponent_eval(-1000, 2, 3, 1), 2 * std::exp(90.0) + 3);
    EXPECT_DOUBLE_EQ(QBXAnalysis_inverse_exponent_eval(1000, 2, 3, 1), 2 * (1 - std::exp(-90.0)) + 3);
    EXPECT_DOUBLE_EQ(QBXAnalysis_base10_exponent_eval(1000, 2, 1, 3), 2 * 1e90 + 3);
    EXPECT_TRUE(std::isnan(QBXAnalysis_gaussian_eval(1, 1, 0, 0, 0)));
    EXPECT_DOUBLE_EQ(QBXAnalysis_gaussian_eval(1000, 2, 0, 1, 5), 2 * std::exp(-90.0) + 5);
    EXPECT_DOUBLE_EQ(QBXAnalysis_gaussian_eval(1, 2, 0, 1, 5), 2 * std::exp(-1.0) + 5);
    EXPECT_TRUE(std::isnan(QBXAnalysis_normalized_gaussian_eval(1, 0, 0)));
    // The second argument is the width and the third the centre, so x = 2 lies on the peak, whose
    // height for width 1 is 1 / sqrt(2 * pi).
    EXPECT_NEAR(QBXAnalysis_normalized_gaussian_eval(2, 1, 2), 1 / std::sqrt(2 * kPi), 1e-15);
    EXPECT_DOUBLE_EQ(QBXAnalysis_normalized_gaussian_eval(1e6, 1, 0), std::exp(-90.0) / std::sqrt(2 * kPi));
    // In degrees: 2 * sin(90) + 3 = 5 and 2 * cos(180) + 3 = 1. The squared cosine of pi / 4 is
    // one half, which gives 2 * 0.5 + 3 = 4.
    EXPECT_NEAR(QBXAnalysis_sine_eval(false, 90, 2, 1, 0, 3), 5, 1e-12);
    EXPECT_NEAR(QBXAnalysis_cosine_eval(false, 180, 2, 1, 0, 3), 1, 1e-12);
    EXPECT_NEAR(QBXAnalysis_cosine_squared_eval(true, kPi / 4, 2, 1, 0, 3), 4, 1e-12);
    EXPECT_NEAR(QBXAnalysis_damped_harmonic_eval(false, 1, 2, 0, 90, 0, 1), 3, 1e-12);
    EXPECT_TRUE(std::isnan(QBXAnalysis_inverse_eval(0, 1)));
    // The square of 1e-200 underflows to 0, so this counts as a division by zero although x itself
    // is not 0.
    EXPECT_TRUE(std::isnan(QBXAnalysis_inverse_squared_eval(1e-200, 1)));
    EXPECT_TRUE(std::isnan(QBXAnalysis_nth_inverse_eval(0, 1, 2, 2)));
    EXPECT_TRUE(std::isnan(QBXAnalysis_nth_inverse_eval(-2, 1, 2, 0.5)));
    // 8 / 2^3 + 1 = 2.
    EXPECT_DOUBLE_EQ(QBXAnalysis_nth_inverse_eval(2, 8, 1, 3), 2);
    EXPECT_TRUE(std::isnan(QBXAnalysis_natural_log_eval(-1, 1, 1)));
    // The domain applies to the product and not to x: -1 * -1 = 1 has the logarithm 0, whereas -1
    // * 1 above has none.
    EXPECT_DOUBLE_EQ(QBXAnalysis_natural_log_eval(-1, 2, -1), 0);
    EXPECT_DOUBLE_EQ(QBXAnalysis_base10_log_eval(10, 3, 10), 6);
    const double c[] = {1, 2, 3};
    // Coefficients run from the constant upwards, so this is 1 + 2 * 2 + 3 * 4. The quadratic
    // below takes them from the highest power down: 1 * 4 + 2 * 2 + 3 = 11.
    EXPECT_DOUBLE_EQ(QBXAnalysis_polynomial_eval(c, 2, 2), 1 + 4 + 12);
    // A negative degree means an empty sum, so no coefficient is read.
    EXPECT_EQ(QBXAnalysis_polynomial_eval(c, -1, 2), 0);
    EXPECT_EQ(QBXAnalysis_quadratic_eval(2, 1, 2, 3), 11);
    EXPECT_EQ(QBXAnalysis_linear_eval(2, 3, 1), 7);
    EXPECT_EQ(QBXAnalysis_proportional_eval(2, 3), 6);
}

} // namespace
