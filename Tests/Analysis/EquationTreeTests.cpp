/*
 * Checks how equation trees evaluate, print, simplify, copy and take the values of their
 * coefficients. Apart from the angle factor test, which builds its nodes directly, each test
 * parses short texts with the shared helpers and compares numbers or printed text with expected
 * ones. A tree is already simplified when parse returns, so 0*x+A prints as A. Coefficients are
 * numbered in the order they first appear, and value vectors, fixed lists and display names follow
 * that order.
 */
#include "EquationTestSupport.h"

#include "Analysis/NodeAngleFactor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace equation_test;

namespace
{

// The flag chooses between NaN and 0 for a domain error. In a power, a base of zero counts as one,
// and so does a negative base with a fractional exponent; a negative base with a whole exponent is
// computed, so x^3 at -2 is -8.
TEST(EquationTree, DomainErrorsGiveNaNOrZeroByFlag)
{
    struct Case
    {
        const char* text;
        double x;
        bool domainError;
        double value; // when no domain error
    } cases[] = {
        {"x^2", 0, true, 0},   {"x^2", -2, false, 4},   {"x^0.5", -4, true, 0}, {"1/x", 0, true, 0},
        {"ln(x)", 0, true, 0}, {"log(x)", -1, true, 0}, {"x^3", -2, false, -8}, {"log(x)", 100, false, 2},
    };
    for (const Case& c : cases)
    {
        ParsedEquation parsed = parse(c.text);
        ASSERT_EQ(parsed.status, 0) << c.text;
        const double withNaN = evaluate(parsed.tree.get(), c.x, {}, true, true);
        const double withZero = evaluate(parsed.tree.get(), c.x, {}, true, false);
        if (c.domainError)
        {
            EXPECT_TRUE(std::isnan(withNaN)) << c.text;
            EXPECT_EQ(withZero, 0.0) << c.text;
        }
        else
        {
            EXPECT_DOUBLE_EQ(withNaN, c.value) << c.text;
            EXPECT_DOUBLE_EQ(withZero, c.value) << c.text;
        }
    }
    // No domain test for the square root: NaN either way.
    ParsedEquation root = parse("sqrt(x)");
    EXPECT_TRUE(std::isnan(evaluate(root.tree.get(), -1, {}, true, false)));
}

// In degree mode the argument of a circular or hyperbolic function is scaled by pi/180 and the
// result of an inverse one by 180/pi. So sinh at 180 is sinh(pi), and asin(1) is 90.
TEST(EquationTree, DegreeModeConvertsAnglesOfCircularHyperbolicAndInverseFunctions)
{
    // The temporary that owns the tree lives until the end of the whole statement, so the raw
    // pointer stays valid during the evaluation.
    EXPECT_NEAR(evaluate(parse("sin(x)").tree.get(), 90, {}, false), 1.0, 1e-15);
    EXPECT_NEAR(evaluate(parse("asin(x)").tree.get(), 1, {}, false), 90.0, 1e-12);
    EXPECT_NEAR(evaluate(parse("sinh(x)").tree.get(), 180, {}, false), std::sinh(std::numbers::pi), 1e-12);
    EXPECT_NEAR(evaluate(parse("cos(x)").tree.get(), 180, {}, false), -1.0, 1e-15);
    EXPECT_NEAR(evaluate(parse("sin(x)").tree.get(), 1, {}, true), std::sin(1.0), 1e-15);
    // Localised spellings evaluate like their first spelling.
    EXPECT_NEAR(evaluate(parse("sen(x)").tree.get(), 90, {}, false), 1.0, 1e-15);
    EXPECT_NEAR(evaluate(parse("Экспонента(x)").tree.get(), 1), std::exp(1.0), 1e-15);
    EXPECT_NEAR(evaluate(parse("racinecarrée(x)").tree.get(), 9), 3.0, 1e-15);
}

TEST(EquationTree, PrintsPlainAndCompactForms)
{
    struct Case
    {
        const char* text;
        const char* plainText;
        // The compact form drops the product sign only between a single number, constant or
        // coefficient and the bare variable: 2x and Ax, but x*A, A*B*x and A*x^2. Both forms drop
        // parentheses that do not change the grouping. Powers group from the left, so (A^B)^x
        // loses its parentheses and A^(B^x) keeps them.
        const char* compactText;
    } cases[] = {
        {"-(A+x)", "-(A + x)", "-(A+x)"},
        {"-(A*x)", "-(A * x)", "-(Ax)"},
        {"-x^2", "-x ^ 2", "-x^2"},
        {"A*(x-1)", "A * (x - 1)", "A*(x-1)"},
        {"2*x", "2 * x", "2x"},
        {"x*A", "x * A", "x*A"},
        {"A*B*x", "A * B * x", "A*B*x"},
        {"A*x^2+B*x+C", "A * x ^ 2 + B * x + C", "A*x^2+Bx+C"},
        {"(A-B)-x", "A - B - x", "A-B-x"},
        {"A-(B-x)", "A - (B - x)", "A-(B-x)"},
        {"A/(B/x)", "A / (B / x)", "A/(B/x)"},
        {"(A^B)^x", "A ^ B ^ x", "A^B^x"},
        {"A^(B^x)", "A ^ (B ^ x)", "A^(B^x)"},
        {"A*exp(-B*x)", "A * exp(-B * x)", "A*exp(-B*x)"},
        {"pi*x", "pi * x", "pix"},
        {"-pi+x", "-3.14159 + x", "-3.14159+x"},
        {"0-pi+x", "-pi + x", "-pi+x"},
        {"A*x+0.5", "A * x + 0.5", "Ax+0.5"},
        {"A*x+1e-5", "A * x + 1e-05", "Ax+1e-05"},
        // A leading minus keeps its own parentheses where the text would read otherwise.
        {"(-x)^2", "(-x) ^ 2", "(-x)^2"},
        {"-(-x)", "-(-x)", "-(-x)"},
        {"(-2)^x", "(-2) ^ x", "(-2)^x"},
        {"x^-2", "x ^ -2", "x^-2"},
    };
    for (const Case& c : cases)
    {
        ParsedEquation parsed = parse(c.text);
        ASSERT_EQ(parsed.status, 0) << c.text;
        EXPECT_EQ(plain(parsed.tree.get()), c.plainText) << c.text;
        EXPECT_EQ(compact(parsed.tree.get()), c.compactText) << c.text;
    }
}

// Compares the structure and not the text, because it spells out the grouping of every operator. A
// lost pair of parentheses, as in A-(B-x) printed as A - B - x, shows up there.
TEST(EquationTree, PrintedTextReadsBackAsTheSameTree)
{
    for (const char* text :
         {"(-x)^2", "-(-x)", "(-2)^x", "A-(B-x)", "A/(B*x)", "-x^2", "2^-x", "A*x^2+B*x+C", "A*B^(C^x)"})
    {
        ParsedEquation parsed = parse(text);
        ASSERT_EQ(parsed.status, 0) << text;
        ParsedEquation again = parse(plain(parsed.tree.get()));
        ASSERT_EQ(again.status, 0) << text;
        EXPECT_EQ(structure(again.tree.get()), structure(parsed.tree.get())) << text;
    }
}

// Display names are taken by coefficient number, so A prints as names[0]. In the compact form they
// join the variable without a sign.
TEST(EquationTree, PrintsDisplayNamesOfCoefficientsAndVariable)
{
    ParsedEquation parsed = parse("A*x+B");
    const std::vector<std::string> names = {"first", "second"};
    const std::string variable = "Time";
    EXPECT_EQ(parsed.tree->toString(nullptr, 0, false, &names, &variable), "first * Time + second");
    EXPECT_EQ(parsed.tree->toString(nullptr, 0, true, &names, &variable), "firstTime+second");
}

// Folding works on plain numbers only, so 2*3 becomes 6 while 2*pi keeps its constant. It computes
// in radians, which makes sin(90) 0.893997, and from the left, which makes 2^3^2 equal to 8^2 =
// 64.
TEST(EquationTree, SimplifiesZerosOnesAndFoldsPlainNumbers)
{
    struct Case
    {
        const char* text;
        const char* simplified;
    } cases[] = {
        {"0*x+A", "A"}, {"x^1*1", "x"}, {"2+3*x", "2 + 3 * x"}, {"2*3", "6"},       {"1^x", "1"},
        {"x^0", "1"},   {"0^x", "0"},   {"0/x", "0"},           {"x/1", "x"},       {"0-x", "-x"},
        {"x-0", "x"},   {"x*-1", "-x"}, {"-1*x", "-x"},         {"2*pi", "2 * pi"}, {"sin(90)", "0.893997"},
        {"0^2", "0"},   {"A+0", "A"},   {"2^3^2", "64"},        {"2**3", "8"},      {"x*0", "0"},
    };
    for (const Case& c : cases)
    {
        ParsedEquation parsed = parse(c.text);
        ASSERT_EQ(parsed.status, 0) << c.text;
        EXPECT_EQ(plain(parsed.tree.get()), c.simplified) << c.text;
    }
}

// The position in this list is the coefficient's index in the value vectors, so a repeated name
// must not take a second place.
TEST(EquationTree, ListsCoefficientsOnceInOrderOfFirstAppearance)
{
    EXPECT_EQ(parse("B*x+A+B").names, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(parse("sin(x)").names, std::vector<std::string>{});
}

TEST(EquationTree, TrigTestFindsCircularHyperbolicAndInverseFunctions)
{
    for (const char* text : {"A*sin(x)", "A+tanh(x)", "atan(A*x)", "A*x+cos(x)"})
    {
        // isTrig answers through the flag, which therefore starts as false for each text.
        bool trig = false;
        parse(text).tree->isTrig(&trig);
        EXPECT_TRUE(trig) << text;
    }
    bool trig = false;
    parse("A*exp(x)+sqrt(x)").tree->isTrig(&trig);
    EXPECT_FALSE(trig);
}

// The fixed list goes by coefficient number, the vector of free values by rank among the free
// ones. B is number 1 but the first free coefficient, so it reads entry 0 and the sum is 18 + 21 +
// 5 = 44.
TEST(EquationTree, FixedCoefficientsReplaceTheirEntriesAndFreeOnesTakeTheirRank)
{
    ParsedEquation parsed = parse("A*x^2+B*x+C");
    const double nan = std::nan("");
    // A fixed at 2, B free (first free entry), C fixed at 5.
    EXPECT_DOUBLE_EQ(evaluate(parsed.tree.get(), 3, {7}, true, true, {2, nan, 5}), 2 * 9 + 7 * 3 + 5);
    // No fixed list: all free.
    EXPECT_DOUBLE_EQ(evaluate(parsed.tree.get(), 3, {1, 2, 3}), 9 + 6 + 3);
}

// The counter covers all live nodes, so it is compared with its value before the inner block. Both
// trees are destroyed at the end of that block; a node shared between them would be deleted twice.
TEST(EquationTree, CountsLiveNodesAndCopiesDeeply)
{
    const int32_t before = parser_get_count();
    {
        ParsedEquation parsed = parse("A*sin(B*x)+C");
        EXPECT_GT(parser_get_count(), before);
        std::unique_ptr<Node> copy(parsed.tree->copy());
        EXPECT_EQ(plain(copy.get()), plain(parsed.tree.get()));
        EXPECT_DOUBLE_EQ(evaluate(copy.get(), 2, {1, 2, 3}), evaluate(parsed.tree.get(), 2, {1, 2, 3}));
    }
    EXPECT_EQ(parser_get_count(), before);
}

// At x = -1 the logarithm counts as 0, which leaves 2 * -1 = -2. The third argument is the number
// of values: with 0 the coefficient has none, and the result is NaN although the array holds one.
TEST(EquationTree, FoldingEvaluatorWorksInRadiansWithZeroForDomainErrors)
{
    ParsedEquation parsed = parse("A*x+ln(x)");
    const double values[] = {2.0};
    EXPECT_DOUBLE_EQ(evaluateNode(3, values, 1, parsed.tree.get()), 6 + std::log(3.0));
    EXPECT_DOUBLE_EQ(evaluateNode(-1, values, 1, parsed.tree.get()), -2);
    EXPECT_TRUE(std::isnan(evaluateNode(3, values, 0, parsed.tree.get())));
}

// The second constructor argument selects the inverse factor. The factor is a constant, so the x
// passed in has no effect.
TEST(EquationTree, AngleFactorIsOneInRadiansAndConvertsInDegrees)
{
    NodeAngleFactor forward(0, false);
    NodeAngleFactor inverse(0, true);
    EXPECT_EQ(evaluate(&forward, 0, {}, true), 1.0);
    EXPECT_DOUBLE_EQ(evaluate(&forward, 0, {}, false), std::numbers::pi / 180);
    EXPECT_DOUBLE_EQ(evaluate(&inverse, 0, {}, false), 180 / std::numbers::pi);
}

// The tree is changed in place. The last argument limits the replacement to the first coefficient,
// so B stays a name although a value for it is in the vector.
TEST(EquationTree, ReplacesNamedCoefficientsByTheirValues)
{
    ParsedEquation parsed = parse("A*x+B");
    replaceNameWithValue(parsed.tree.get(), {2.0, 5.0}, 1);
    EXPECT_EQ(plain(parsed.tree.get()), "2 * x + B");
}

} // namespace
