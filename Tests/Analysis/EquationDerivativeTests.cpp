/*
 * Checks the symbolic derivative of a fit equation by one of its coefficients against expected
 * text, central differences and closed formulas. Most tests parse a text, ask for the derivative
 * by the coefficient's index in the parsed names, then print or evaluate the resulting tree. The
 * angle mode is passed at evaluation, so the same derivative has to hold in radians and in
 * degrees.
 */
#include "EquationTestSupport.h"

#include "Analysis/custom_fit_derivative.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace equation_test;

namespace
{

std::unique_ptr<Node> derivative(const ParsedEquation& parsed, int32_t coefficient,
                                 const std::string& variable = "x")
{
    return std::unique_ptr<Node>(
        getDerivativeAndSimplify(parsed.tree.get(), variable, parsed.names, coefficient, false));
}

TEST(EquationDerivative, PrintsSimplifiedPartialDerivatives)
{
    // Indices skip the variable: A, B and C are 0, 1 and 2 in the first equation, while B is 0 in
    // x^B. The text is compared exactly, so it pins the form the simplifier leaves: A/x gives x /
    // x ^ 2, not 1 / x.
    struct Case
    {
        const char* text;
        int32_t coefficient;
        const char* derivativeText;
    } cases[] = {
        {"A*x^2+B*x+C", 0, "x ^ 2"},       {"A*x^2+B*x+C", 1, "x"},
        {"A*x^2+B*x+C", 2, "1"},           {"A*exp(-B*x)", 1, "A * -x * exp(-B * x)"},
        {"A*exp(-B*x)", 0, "exp(-B * x)"}, {"A*x+sin(x)+C", 1, "1"},
        {"A*x+sin(x)+C", 0, "x"},          {"x^B", 0, "x ^ B * ln(x)"},
        {"A/x", 0, "x / x ^ 2"},
    };
    for (const Case& c : cases)
    {
        ParsedEquation parsed = parse(c.text);
        ASSERT_EQ(parsed.status, 0) << c.text;
        std::unique_ptr<Node> d = derivative(parsed, c.coefficient);
        ASSERT_NE(d, nullptr) << c.text;
        EXPECT_EQ(plain(d.get()), c.derivativeText) << c.text << " by " << parsed.names[c.coefficient];
    }
}

TEST(EquationDerivative, TermsWithoutTheCoefficientVanishForEveryOperatorAndFunction)
{
    for (size_t row = 0; row < kOperatorCount; ++row)
    {
        const OperatorInfo& info = operatorInfo[row];
        std::string text;
        // The parentheses keep the operation one term: without them A+x-2 would group as (A+x)-2.
        if (info.numArgs == 2)
            text = std::string("A+(x") + info.name + "2)";
        else if (info.type == kOpNegate)
            text = "A+-x";
        else if (info.numArgs == 1)
            text = std::string("A+") + info.name + "(x)";
        else
            continue;
        ParsedEquation parsed = parse(text);
        ASSERT_EQ(parsed.status, 0) << text;
        std::unique_ptr<Node> d = derivative(parsed, 0);
        ASSERT_NE(d, nullptr) << text;
        EXPECT_EQ(plain(d.get()), "1") << text;
    }
}

// Every rule against central differences of the equation itself, in both angle modes.
TEST(EquationDerivative, AgreesWithNumericDerivativesInBothAngleModes)
{
    const char* equations[] = {
        "A*x^2+B*x+C",   "A*exp(-B*x)+C", "A*sin(B*x)+C",  "A*cos(B*x+C)",      "A*tan(B*x)+C",
        "A*sinh(B*x)+C", "A*cosh(B*x)+C", "A*tanh(B*x+C)", "A*asin(B*x)+C",     "A*acos(B*x)+C",
        "A*atan(B*x)+C", "A*sen(B*x)+C",  "A*tg(B*x)+C",   "A*arcsen(B*x)+C",   "A*log(B*x)+C",
        "A*ln(B*x)+C",   "A*sqrt(B*x)+C", "A*x^B+C",       "A/(B+x)+C",         "-(A*x)+B*C",
        "B^x*A+C",       "A*esp(B*x)+C",  "A*raíz(B*x)+C", "A*sin(B*cos(C*x))", "atan(A*x)/B+C",
    };
    // Values go by position in parsed.names, and the copy below takes names.size() entries, so an
    // equation may use at most three coefficients. They also keep arguments in the domain:
    // asin(B*x) at x = 1.9 sees 0.4 * 1.9 = 0.76.
    const double coefficients[] = {1.3, 0.4, 0.2};
    for (const char* text : equations)
    {
        ParsedEquation parsed = parse(text);
        ASSERT_EQ(parsed.status, 0) << text;
        for (bool radians : {true, false})
            for (size_t k = 0; k < parsed.names.size(); ++k)
            {
                std::unique_ptr<Node> d = derivative(parsed, static_cast<int32_t>(k));
                ASSERT_NE(d, nullptr) << text;
                for (double x : {0.3, 0.7, 1.9})
                {
                    std::vector<double> c(coefficients, coefficients + parsed.names.size());
                    // Truncation error, about h squared, and rounding error, about 1e-16 / h =
                    // 1e-10, both stay well under the 1e-6 tolerance.
                    const double h = 1e-6;
                    std::vector<double> up = c, down = c;
                    up[k] += h;
                    down[k] -= h;
                    const double numeric = (evaluate(parsed.tree.get(), x, up, radians) -
                                            evaluate(parsed.tree.get(), x, down, radians)) /
                                           (2 * h);
                    const double symbolic = evaluate(d.get(), x, c, radians);
                    EXPECT_NEAR(symbolic, numeric, 1e-6 * (1 + std::fabs(numeric)))
                        << text << " by " << parsed.names[k] << " at " << x << (radians ? " rad" : " deg");
                }
            }
    }
}

// In degrees the sine sees B*x*pi/180, so the chain rule brings out a second pi/180. Here B*x is
// 45, giving 2 * 1.5 * cos(45 deg) * pi/180, about 0.037.
TEST(EquationDerivative, DegreeModeCarriesTheAngleFactor)
{
    ParsedEquation parsed = parse("A*sin(B*x)");
    std::unique_ptr<Node> d = derivative(parsed, 1);
    const double A = 2, B = 30, x = 1.5;
    const double degree = std::numbers::pi / 180;
    EXPECT_NEAR(evaluate(d.get(), x, {A, B}, true), A * x * std::cos(B * x), 1e-12);
    EXPECT_NEAR(evaluate(d.get(), x, {A, B}, false), A * x * std::cos(B * x * degree) * degree, 1e-12);
}

TEST(EquationDerivative, PowerByItsExponentIsZeroOutsideTheDomainInAFit)
{
    ParsedEquation parsed = parse("x^B");
    std::unique_ptr<Node> d = derivative(parsed, 0);
    EXPECT_NEAR(evaluate(d.get(), 2, {3}), 8 * std::log(2.0), 1e-12);
    // The derivative is x^B * ln(x), whose logarithm is not finite at -1 or 0. With the last
    // argument false the result has to be exactly 0; a NaN would fail this comparison.
    EXPECT_EQ(evaluate(d.get(), -1, {2}, true, false), 0.0);
    EXPECT_EQ(evaluate(d.get(), 0, {2}, true, false), 0.0);
}

TEST(EquationDerivative, SubstitutesPlaceholdersBelowTheRoot)
{
    ParsedEquation rule = parse("$A' * $B + $A * $B'");
    ASSERT_EQ(rule.status, 0);
    ParsedEquation operand = parse("x+1");
    // Only the name $A itself is replaced, while $A' stays although it begins the same way. The
    // sum is printed in parentheses because it now sits under a product.
    substitute("$A", operand.tree.get(), rule.tree.get());
    EXPECT_EQ(plain(rule.tree.get()), "$A' * $B + (x + 1) * $B'");
}

TEST(EquationDerivative, NullTreeHasNoDerivative)
{
    EXPECT_EQ(getDerivativeTree(nullptr, "x", 0, false), nullptr);
}

} // namespace
