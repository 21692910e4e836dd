// The flat program of an equation and its derivatives against the trees it was compiled from.
#include "EquationTestSupport.h"

#include "Analysis/QBXAnalysis.h"
#include "Analysis/custom_fit_fit.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace
{

using equation_test::evaluate;

// The same double, or both not a number.
bool same(double a, double b)
{
    // Two NaNs match whatever their bits. Everything else is compared bit by bit, so 0.0 and -0.0
    // count as different here although == would call them equal.
    return (std::isnan(a) && std::isnan(b)) || std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// The parameter is the text of one equation, and both tests below run once for every text in the
// list further down.
class EquationProgramMatchesTheTrees : public testing::TestWithParam<const char*>
{
};

// Evaluates all points in one call of the compiled program, then walks the trees point by point
// and demands the same bits. This is repeated for both angle modes, with and without prepared
// points, and for two selections of derivatives.
TEST_P(EquationProgramMatchesTheTrees, ToTheLastBitInBothAngleModes)
{
    const QBXAnalysis_ParseResult parsed = QBXAnalysis_parseEquation(GetParam(), "x", false);
    ASSERT_EQ(parsed.status, 0);
    // info refers to the equation behind the handle, so the handle is released only after its last
    // use.
    const EquationInfo& info = *equationForHandle(parsed.handle);
    const size_t k = info.coefficientNames.size();
    std::vector<double> c;
    // The coefficients are 0.7, -1.0, 1.3, -1.6 and so on. They differ in size and sign, so that
    // two swapped coefficients change the result.
    for (size_t j = 0; j < k; ++j)
        c.push_back((j % 2 == 0 ? 1 : -1) * (0.7 + 0.3 * static_cast<double>(j)));
    // More points than one block holds; 0, negative x and whole numbers meet the domain errors.
    std::vector<double> x;
    // x runs from -12.87 to 25.87, and each i divisible by 50 gives exactly 0. The zeros are
    // therefore spread over the whole run and do not sit only at its start.
    for (int i = 0; i < 300; ++i)
        x.push_back(i % 50 == 0 ? 0.0 : 0.13 * (i - 100));
    // Every derivative, and a few in another order.
    std::vector<size_t> every(k), some = {k - 1, 0};
    // With three coefficients every is {0, 1, 2} and some is {2, 0}. The second list shows that a
    // gradient column follows the position in the list, not the index of the coefficient.
    for (size_t j = 0; j < k; ++j)
        every[j] = j;

    // Preparing takes the angle mode, so the points are prepared anew for each mode and used only
    // with the mode they were prepared for.
    for (const bool radians : {true, false})
    {
        EquationProgram::Points points;
        info.program.preparePoints(x.data(), x.size(), radians, points);
        // A null pointer makes evaluate work from x alone. Prepared points must not change a
        // single bit of the result.
        const EquationProgram::Points* preparedOrNot[] = {nullptr, &points};
        for (const EquationProgram::Points* prepared : preparedOrNot)
        {
            for (const std::vector<size_t>* wanted : {&every, &some})
            {
                // gradient holds one row per point and one column per wanted derivative. With two
                // wanted, the second derivative at point 3 is entry 3 * 2 + 1 = 7.
                std::vector<double> values(x.size()), gradient(x.size() * wanted->size());
                EquationProgram::Workspace workspace;
                info.program.evaluate(x.data(), x.size(), c.data(), radians, values.data(), gradient.data(),
                                      wanted->size(), wanted->data(), wanted->size(), workspace, prepared);
                for (size_t i = 0; i < x.size(); ++i)
                {
                    // The last argument turns off NaN for domain errors, so the tree answers 0 for
                    // the logarithm of a negative x and the program has to do the same. The square
                    // root of a negative number still gives NaN, which same() accepts on both
                    // sides.
                    ASSERT_TRUE(same(values[i], evaluate(info.tree, x[i], c, radians, false)))
                        << "x " << x[i] << ", radians " << radians;
                    // Column j belongs to coefficient (*wanted)[j], so the tree to compare with is
                    // looked up through the list.
                    for (size_t j = 0; j < wanted->size(); ++j)
                        ASSERT_TRUE(same(gradient[i * wanted->size() + j],
                                         evaluate(info.derivatives[(*wanted)[j]], x[i], c, radians, false)))
                            << "x " << x[i] << ", coefficient " << (*wanted)[j] << ", radians " << radians;
                }
            }
        }
    }
    QBXAnalysis_releaseHandle(parsed.handle);
}

// Runs one sequence of evaluations twice, with and without a Kept that lives across the calls, and
// demands equal bits. What is kept may save work but must never show in a result.
TEST_P(EquationProgramMatchesTheTrees, WhatTheModelAloneKeptGivesTheSameValues)
{
    const QBXAnalysis_ParseResult parsed = QBXAnalysis_parseEquation(GetParam(), "x", false);
    ASSERT_EQ(parsed.status, 0);
    const EquationInfo& info = *equationForHandle(parsed.handle);
    const size_t k = info.coefficientNames.size();
    std::vector<double> c, moved;
    for (size_t j = 0; j < k; ++j)
        c.push_back(0.6 + 0.2 * static_cast<double>(j));
    moved = c;
    // Only the last coefficient differs: {0.6, 0.8, 1.0} becomes {0.6, 0.8, 1.25}. A check for
    // changed coefficients that stopped short of the last one would be caught.
    moved[k - 1] += 0.25;
    std::vector<double> x;
    for (int i = 0; i < 300; ++i)
        x.push_back(i % 50 == 0 ? 0.0 : 0.11 * (i - 90));
    std::vector<size_t> every(k);
    for (size_t j = 0; j < k; ++j)
        every[j] = j;
    EquationProgram::Points points;
    // Neither x nor the angle mode changes between the steps, so one preparation serves them all.
    info.program.preparePoints(x.data(), x.size(), true, points);

    // The optimiser's order: the model at a trial step, its derivatives there once it is taken, the
    // model again where a step did not move, and steps elsewhere in between.
    const struct
    {
        const std::vector<double>* coefficients;
        bool derivatives;
    } steps[] = {{&c, false}, {&c, true},      {&c, false},     {&moved, false},
                 {&c, true},  {&moved, false}, {&moved, false}, {&moved, true}};
    // kept carries over from step to step. The fifth step asks for derivatives at c right after
    // the model at moved, so it fails if values kept for moved are taken for those at c.
    EquationProgram::Kept kept;
    // The calls without kept have a workspace of their own, so the reference values cannot pick up
    // anything the calls with kept left behind.
    EquationProgram::Workspace workspace, fresh;
    for (const auto& step : steps)
    {
        const std::vector<double>& at = *step.coefficients;
        std::vector<double> values(x.size()), gradient(x.size() * k);
        std::vector<double> alone(x.size()), aloneGradient(x.size() * k);
        // A null gradient asks for the model alone.
        double* wantGradient = step.derivatives ? gradient.data() : nullptr;
        double* aloneWantGradient = step.derivatives ? aloneGradient.data() : nullptr;
        info.program.evaluate(x.data(), x.size(), at.data(), true, values.data(), wantGradient, k,
                              every.data(), k, workspace, &points, &kept);
        info.program.evaluate(x.data(), x.size(), at.data(), true, alone.data(), aloneWantGradient, k,
                              every.data(), k, fresh, &points);
        for (size_t i = 0; i < x.size(); ++i)
        {
            ASSERT_TRUE(same(values[i], alone[i])) << "x " << x[i];
            // Without derivatives both gradient arrays hold only their initial zeros, so there is
            // nothing to compare.
            for (size_t j = 0; j < (step.derivatives ? k : 0); ++j)
                ASSERT_TRUE(same(gradient[i * k + j], aloneGradient[i * k + j]))
                    << "x " << x[i] << ", coefficient " << j;
        }
    }
    QBXAnalysis_releaseHandle(parsed.handle);
}

// The texts cover polynomials, poles, logarithms, powers with x in the exponent, the constant pi,
// localised names such as tgh and sen, and a quotient with seven coefficients. Dividing x by 40
// and 50 keeps the arguments of asin and acos between -1 and 1 for the x used above.
INSTANTIATE_TEST_SUITE_P(Equations, EquationProgramMatchesTheTrees,
                         testing::Values("A*x^2+B*x+C", "A*exp(-B*x)*sin(C*x+D)+E", "A/(x-B)+ln(x*C)-log(x)",
                                         "A*asin(x/40)+B*acos(x/50)+atan(C*x)",
                                         "sinh(A*x/9)+cosh(B)*tgh(C*x)", "A*sqrt(x)+B^x+x^C+sen(x)^2",
                                         "-(A+x)^2/(B*2)+tan(C*x)+pi*x",
                                         "(b1+b2*x+b3*x^2+b4*x^3)/(1+b5*x+b6*x^2+b7*x^3)"));

// The two sides take fixed coefficients differently. The program gets one full vector, {2.5, 0.4,
// -1.5}; the tree gets the free values {2.5, -1.5} and a list in which NaN marks a free entry and
// 0.4 fixes B.
TEST(EquationProgram, FixedCoefficientsAreValuesOfTheFullVector)
{
    // The tree takes the free coefficients from the fitted vector and the fixed ones from its list.
    const QBXAnalysis_ParseResult parsed = QBXAnalysis_parseEquation("A*exp(-B*x)+C*x", "x", false);
    ASSERT_EQ(parsed.status, 0);
    const EquationInfo& info = *equationForHandle(parsed.handle);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> fixed = {nan, 0.4, nan};
    const std::vector<double> free = {2.5, -1.5};
    const double full[] = {2.5, 0.4, -1.5};
    // Derivatives are asked for A and C only, so gradient column 1 belongs to coefficient 2.
    const size_t wanted[] = {0, 2};
    const double x[] = {0.5, 3};
    double values[2], gradient[4];
    EquationProgram::Workspace workspace;
    info.program.evaluate(x, 2, full, true, values, gradient, 2, wanted, 2, workspace);
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_TRUE(same(values[i], evaluate(info.tree, x[i], free, true, false, fixed)));
        for (size_t j = 0; j < 2; ++j)
            EXPECT_TRUE(same(gradient[i * 2 + j],
                             evaluate(info.derivatives[wanted[j]], x[i], free, true, false, fixed)));
    }
    QBXAnalysis_releaseHandle(parsed.handle);
}

TEST(CustomFitPointCallbacks, AnswerEveryPointInAnyOrderAsTheTreesDo)
{
    // The fitting library asks for one point at a time; the callbacks answer from one pass over the
    // context's points, so the order, a repeated x, another x and new coefficients must not matter.
    const QBXAnalysis_ParseResult parsed = QBXAnalysis_parseEquation("A*exp(-B*x)+C*x^2", "x", false);
    ASSERT_EQ(parsed.status, 0);
    const EquationInfo& info = *equationForHandle(parsed.handle);
    // The value 1 occurs twice, so a point cannot be told by its x alone. The expected answers
    // come from the trees and do not involve y.
    const std::vector<double> x = {0.5, 1, 1, 2, 3.5}, y(x.size(), 0.0);
    CustomFitContext context;
    context.equationInfo = &info;
    context.x = x.data();
    context.y = y.data();
    context.count = x.size();
    context.values.resize(x.size());
    info.program.preparePoints(x.data(), x.size(), true, context.points);
    context.freeIndices = {0, 1, 2};
    // Zeros match neither first nor second, so the first request already brings new coefficients.
    context.coefficients.assign(3, 0.0);

    const std::vector<double> first = {2, 0.3, -0.1}, second = {2, 0.3, 0.4};
    const struct
    {
        double x;
        // 7 is not among the context's points and has to be answered all the same. The step from 7
        // with first to 2 with second changes the point and the coefficients at once.
        const std::vector<double>* coefficients;
    } asked[] = {{0.5, &first}, {1, &first}, {1, &first},  {2, &first},  {3.5, &first}, {3.5, &first},
                 {0.5, &first}, {7, &first}, {2, &second}, {1, &second}, {7, &second},  {0.5, &second}};
    for (const auto& ask : asked)
    {
        const std::vector<double>& c = *ask.coefficients;
        alglib::real_1d_array coefficients, point, gradient;
        coefficients.setcontent(3, c.data());
        point.setcontent(1, &ask.x);
        // The array gets its length here, before the callback writes the three derivatives into
        // it.
        gradient.setlength(3);
        double value = 0, valueAlone = 0;
        parser_evaluateDerivative(coefficients, point, value, gradient, &context);
        // Asked with the same context straight after the derivatives, the value alone must have
        // the same bits.
        parser_evaluateRoot(coefficients, point, valueAlone, &context);
        EXPECT_TRUE(same(value, evaluate(info.tree, ask.x, c, true, false))) << "x " << ask.x;
        EXPECT_TRUE(same(valueAlone, value)) << "x " << ask.x;
        for (size_t j = 0; j < 3; ++j)
            EXPECT_TRUE(same(gradient[static_cast<alglib::ae_int_t>(j)],
                             evaluate(info.derivatives[j], ask.x, c, true, false)))
                << "x " << ask.x << ", coefficient " << j;
    }
    QBXAnalysis_releaseHandle(parsed.handle);
}

} // namespace
