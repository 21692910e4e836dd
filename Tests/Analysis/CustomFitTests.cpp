/*
 * Takes user-defined equations from their text through parsing, naming and evaluation to the
 * fitted coefficients. A Handle parses on construction and releases at the end of its scope, so it
 * must outlive the evaluations and fits that use its number. Many fits get data computed by the
 * library's own evaluator from known coefficients, and where noise is wanted it is a formula, so
 * runs repeat. The generators of start values are tested on their own, and two tests compare
 * results bit by bit to show that neither thread count nor earlier fits change them.
 */
#include "Analysis/NodeOperator.h"
#include "Analysis/QBXAnalysis.h"
#include "Analysis/custom_fit_fit.h"
#include "Support/HostileEquations.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace
{

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Parses for the test and releases at the end.
struct Handle
{
    // A failed parse is not reported here: tests read the status from the result, some of them
    // because they expect the failure.
    explicit Handle(const char* equation, const char* variable = "x")
        : result(QBXAnalysis_parseEquation(equation, variable, false))
    {
    }
    // This also runs after a failed parse, when the handle is kQBXAnalysis_NoHandle; releasing
    // that gives a status, which is ignored.
    ~Handle() { QBXAnalysis_releaseHandle(result.handle); }
    // A copy would release the same handle a second time.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    uint64_t handle() const { return result.handle; }
    QBXAnalysis_ParseResult result;
};

std::string coefficientName(uint64_t handle, const char* variable, int32_t index, int32_t* status = nullptr)
{
    // Zeroed first, so a refused call that writes nothing still leaves a terminated, empty name.
    char buffer[kQBXAnalysis_CoefficientNameBufferSize] = {};
    const int32_t result = QBXAnalysis_getCoefficientName(handle, variable, index, false, buffer);
    if (status != nullptr)
        *status = result;
    return buffer;
}

std::string pretty(uint64_t handle, const char* variable, bool compact, int32_t* status = nullptr)
{
    char buffer[kQBXAnalysis_PrettyEquationBufferSize] = {};
    const int32_t result = QBXAnalysis_getPrettyEquation(handle, variable, compact, false, buffer);
    if (status != nullptr)
        *status = result;
    return buffer;
}

// The data and weights come in by value, so the pointers in the input refer to this call's own
// copies and the caller's vectors stay as they were. Empty start values or weights leave the null
// pointers set by the initialisation, and a null start means that the fit searches for its own.
QBXAnalysis_FitOutput fit(uint64_t handle, std::vector<double> x, std::vector<double> y, bool radians = true,
                          const std::vector<double>& start = {}, std::vector<double> weights = {},
                          uint64_t finalIterations = 200)
{
    QBXAnalysis_FitInput input{};
    QBXAnalysis_initFitInput(&input, QBXAnalysis_FitCustom, x.data(), y.data(), x.size(), finalIterations);
    // Set after the initialisation, which leaves the handle alone but resets the angle unit to
    // radians.
    input.equationHandle = handle;
    input.radians = radians;
    // Declared outside the condition, because the input keeps a pointer into it until the fit
    // returns.
    std::vector<double> startCopy = start;
    if (!startCopy.empty())
        input.startValues = startCopy.data();
    if (!weights.empty())
        input.weights = weights.data();
    return QBXAnalysis_fit(&input, false);
}

TEST(CustomFitHandles, ParseGivesStatusHandleAndCoefficients)
{
    Handle first("A*x+B");
    ASSERT_EQ(first.result.status, 0);
    // -1 stands for no position.
    EXPECT_EQ(first.result.errorPosition, -1);
    Handle second("A*x+B");
    // The same text parsed twice gives two handles, numbered one after the other, so each can be
    // released without touching the other.
    EXPECT_EQ(second.handle(), first.handle() + 1);
    EXPECT_EQ(QBXAnalysis_getNumCoefficients(QBXAnalysis_FitCustom, 0, first.handle(), false), 2);
    // Indices follow the order in which the names appear in the equation.
    EXPECT_EQ(coefficientName(first.handle(), "x", 0), "A");
    EXPECT_EQ(coefficientName(first.handle(), "x", 1), "B");
}

TEST(CustomFitHandles, ParseFailuresGiveTheirStatusesAndNoHandle)
{
    // K0 to K32 are 33 names, one more than allowed; the closing 1 completes the last "+", so the
    // count is the sole reason for the refusal.
    std::string many;
    for (int i = 0; i < 33; ++i)
        many += "K" + std::to_string(i) + "*x+";
    many += "1";
    // The position is -1 where the equation as a whole is at fault, such as a missing variable,
    // and 0 where the variable name itself is unusable. Otherwise it points into the text: the
    // stray "$" is the fourth character and gives 4.
    struct Case
    {
        std::string equation;
        const char* variable;
        int32_t status;
        int32_t position;
    } cases[] = {
        {"A*B", "x", QBXAnalysis_StatusNoVariable, -1},
        {"3*x+2", "x", QBXAnalysis_StatusNoCoefficient, -1},
        {many, "x", QBXAnalysis_StatusTooManyCoefficients, -1},
        {"A*x$", "x", QBXAnalysis_StatusBadCharacter, 4},
        {"A*x+", "x", QBXAnalysis_StatusParseError, 4},
        {"", "x", QBXAnalysis_StatusNoVariable, -1},
        {"A*x", "", QBXAnalysis_StatusParseError, 0},
        {"A*x+B", "A", QBXAnalysis_StatusParseError, 0},
        {"A*t+B", "'", QBXAnalysis_StatusParseError, 0},
    };
    for (const Case& c : cases)
    {
        const QBXAnalysis_ParseResult result =
            QBXAnalysis_parseEquation(c.equation.c_str(), c.variable, false);
        EXPECT_EQ(result.status, c.status) << c.equation;
        EXPECT_EQ(result.errorPosition, c.position) << c.equation;
        EXPECT_EQ(result.handle, kQBXAnalysis_NoHandle) << c.equation;
    }
    // K0 to K31 are 32 names, the largest number accepted. Together with the 33 above this pins
    // the limit from both sides.
    std::string most = "K0*x";
    for (int i = 1; i < 32; ++i)
        most += "+K" + std::to_string(i);
    Handle thirtyTwo(most.c_str());
    EXPECT_EQ(thirtyTwo.result.status, 0);
}

std::string repeated(const std::string& piece, size_t count)
{
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

// The opening piece must hold exactly one parenthesis for the closing ones to match: "-(" at depth
// 2 around A*x gives "-(-(A*x))".
std::string nested(const std::string& open, size_t depth, const std::string& inside)
{
    return repeated(open, depth) + inside + std::string(depth, ')');
}

// Trees deeper than the formula parser's limit of 10000 levels, stacks beyond its 10000 entries, or
// derivatives of more than kMaxDerivativeNodes nodes are too long, refused before any walk of a tree that
// deep; at the limit an equation goes through everything, walked without recursion.
TEST(CustomFitHandles, DeepOrOverlongEquationsAreTooLongAndTheDeepestAllowedWork)
{
    struct SCase
    {
        std::string equation;
        int32_t status;
    };
    // The pairs sit on both sides of a limit. "A" with 9999 times "+x" is 9999 sums above one
    // leaf, 10000 levels, and passes; one more is refused. 9999 signs over A*x make 10001 levels
    // with the product and its leaves. 4998 signs in parentheses take 9996 stack entries, which
    // leaves a few for the product inside.
    std::vector<SCase> cases = {
        {nested("-(", 9999, "A*x"), QBXAnalysis_StatusTooLong},
        {nested("(", 20000, "A*x"), QBXAnalysis_StatusTooLong},
        {repeated("x^", 10000) + "A", QBXAnalysis_StatusTooLong},
        {"A" + repeated("+x", 10000), QBXAnalysis_StatusTooLong},
        // Every level of a chain of products holds the coefficient, and its rule copies the level below.
        {"A" + repeated("*x", 5000), QBXAnalysis_StatusTooLong},
        {nested("exp(", 9998, "A*x"), QBXAnalysis_StatusTooLong},
        // 10000 levels: the variable under 9999 powers (whose derivative is deeper still), a flat sum of
        // 10000 terms or of 9999 products; signs in parentheses as deep as the stacks take them (each
        // holds two entries); shorter chains of calls and products.
        {repeated("x^", 9999) + "A", QBXAnalysis_StatusSuccess},
        {"A" + repeated("+x", 9999), QBXAnalysis_StatusSuccess},
        {repeated("A*x+", 9998) + "A", QBXAnalysis_StatusSuccess},
        {nested("-(", 4998, "A*x"), QBXAnalysis_StatusSuccess},
        {nested("exp(", 998, "A*x"), QBXAnalysis_StatusSuccess},
        {"A" + repeated("*x", 500), QBXAnalysis_StatusSuccess},
        {nested("(", 9000, "A*x"), QBXAnalysis_StatusSuccess},
        // Long runs of blanks and digits are read once.
        {"A*x+" + std::string(1000000, ' ') + "B", QBXAnalysis_StatusSuccess},
        {"A*x+" + std::string(1000000, '0') + "1*B", QBXAnalysis_StatusSuccess},
    };
    // These must be refused for length as well, before anything walks their trees.
    for (const SHostileEquation& hostile : HostileEquations("x", "A"))
        cases.push_back({hostile.sText, QBXAnalysis_StatusTooLong});
    // Two values serve every accepted equation: most have the coefficient A alone, the two long
    // runs of blanks and digits also have B.
    const double coefficients[] = {2, 3};
    // The readable text, however long.
    auto readable = [](uint64_t handle)
    {
        // Asked twice: the first call, without a buffer, gives the length, which excludes the
        // terminator; the second fills a buffer one larger.
        size_t length = 0;
        QBXAnalysis_getPrettyEquationSized(handle, "x", false, false, nullptr, 0, &length);
        std::vector<char> buffer(length + 1);
        EXPECT_EQ(QBXAnalysis_getPrettyEquationSized(handle, "x", false, false, buffer.data(), buffer.size(),
                                                     nullptr),
                  QBXAnalysis_StatusSuccess);
        return std::string(buffer.data());
    };
    for (const auto& c : cases)
    {
        // Some equations run to a million characters, so a failure shows the first 12 and the
        // size.
        const std::string shown =
            c.equation.substr(0, 12) + "... (" + std::to_string(c.equation.size()) + ")";
        Handle parsed(c.equation.c_str());
        ASSERT_EQ(parsed.result.status, c.status) << shown;
        if (c.status != QBXAnalysis_StatusSuccess)
        {
            EXPECT_EQ(parsed.handle(), kQBXAnalysis_NoHandle) << shown;
            // The place where the limit was passed is reported, and it lies beyond the first
            // character.
            EXPECT_GT(parsed.result.errorPosition, 0) << shown;
            // A refused equation has no handle, so there is nothing to read or evaluate.
            continue;
        }
        EXPECT_FALSE(readable(parsed.handle()).empty()) << shown;
        // The value is not looked at; the point is that the evaluation returns at this depth
        // without exhausting the call stack.
        QBXAnalysis_custom_eval(0.5, coefficients, 2, parsed.handle(), true, false);
    }
    // The readable text of the deepest nesting parses again to the same tree.
    Handle signs(nested("-(", 4998, "A*x").c_str());
    Handle again(readable(signs.handle()).c_str());
    ASSERT_EQ(again.result.status, QBXAnalysis_StatusSuccess);
    EXPECT_EQ(readable(again.handle()), readable(signs.handle()));
    // 4998 signs are an even number and cancel out, which leaves 2 * 0.5 = 1.
    EXPECT_EQ(QBXAnalysis_custom_eval(0.5, coefficients, 1, signs.handle(), true, false), 1);

    // A fit of the deepest nesting finds its coefficient.
    const std::vector<double> x = {0.5, 1, 1.5, 2, 2.5, 3};
    std::vector<double> y;
    for (double v : x)
        y.push_back(1.5 * v);
    // As the signs cancel, the equation is A*x and the data 1.5 * x, so A must come out as 1.5.
    const QBXAnalysis_FitOutput deepFit = fit(signs.handle(), x, y);
    ASSERT_EQ(deepFit.status, QBXAnalysis_StatusSuccess);
    EXPECT_NEAR(deepFit.coefficients[0], 1.5, 1e-9);
}

// An evaluation recurses through the first kEvaluationRecursionLevels operators and walks the rest on a
// stack of its own: either operand, or both, or the one operand of a sign may cross over, at any depth.
TEST(CustomFitHandles, ValuesAreExactWhereEvaluationLeavesRecursionForItsOwnStack)
{
    // Sums of the variable and A as deep as their count of "+", each worth 2 + 0.5 * levels at x = 0.5.
    auto deepOnTheLeft = [](size_t levels) { return "A" + repeated("+x", levels); };
    // For three levels this gives "x+(x+(x+A))": three sums, each the right operand of the one
    // before.
    auto deepOnTheRight = [](size_t levels)
    { return repeated("x+(", levels - 1) + "x+A" + std::string(levels - 1, ')'); };
    // Multiples of 0.5 of this size are exact in a double, which is why the values below may be
    // compared for equality.
    auto sum = [](size_t levels) { return 2 + 0.5 * static_cast<double>(levels); };
    struct SCase
    {
        std::string equation;
        double value;
    };
    const size_t recursion = kEvaluationRecursionLevels;
    std::vector<SCase> cases;
    // Depths just below, at and just above the switch, then more than twice as deep, then far
    // beyond it.
    for (size_t levels : {recursion - 1, recursion, recursion + 1, 2 * recursion + 1, size_t{3000}})
    {
        cases.push_back({deepOnTheLeft(levels), sum(levels)});
        cases.push_back({deepOnTheRight(levels), sum(levels)});
        // The product is itself one level, so both operands are one level shallower and the whole
        // has the depth under test.
        cases.push_back({"(" + deepOnTheLeft(levels - 1) + ")*(" + deepOnTheRight(levels - 1) + ")",
                         sum(levels - 1) * sum(levels - 1)});
        // levels - 1 signs over a product worth 2 * 0.5 = 1: an odd number of levels means an even
        // number of signs, hence +1, and an even number gives -1.
        cases.push_back({nested("-(", levels - 1, "A*x"), levels % 2 == 1 ? 1.0 : -1.0});
    }
    const double a = 2;
    for (const SCase& c : cases)
    {
        const std::string shown =
            c.equation.substr(0, 12) + "... (" + std::to_string(c.equation.size()) + ")";
        Handle parsed(c.equation.c_str());
        ASSERT_EQ(parsed.result.status, QBXAnalysis_StatusSuccess) << shown;
        EXPECT_EQ(QBXAnalysis_custom_eval(0.5, &a, 1, parsed.handle(), true, false), c.value) << shown;
    }
}

TEST(CustomFitHandles, ReleasedHandleIsInvalidEverywhere)
{
    const QBXAnalysis_ParseResult parsed = QBXAnalysis_parseEquation("A*sin(x)", "x", false);
    ASSERT_EQ(parsed.status, 0);
    // Must be true before the release, so that the false further down is known to come from the
    // release.
    EXPECT_TRUE(QBXAnalysis_isTrig(parsed.handle));
    EXPECT_EQ(QBXAnalysis_releaseHandle(parsed.handle), 0);
    // The second release is refused by its status and does no harm to other handles.
    EXPECT_EQ(QBXAnalysis_releaseHandle(parsed.handle), QBXAnalysis_StatusInvalidHandle);
    const double one = 1;
    EXPECT_TRUE(std::isnan(QBXAnalysis_custom_eval(1, &one, 1, parsed.handle, true, false)));
    int32_t status = 0;
    pretty(parsed.handle, "x", false, &status);
    EXPECT_EQ(status, QBXAnalysis_StatusInvalidHandle);
    coefficientName(parsed.handle, "x", 0, &status);
    EXPECT_EQ(status, QBXAnalysis_StatusInvalidHandle);
    EXPECT_FALSE(QBXAnalysis_isTrig(parsed.handle));
    // A released handle counts 0 coefficients here, unlike the -1 for an unknown fit type.
    EXPECT_EQ(QBXAnalysis_getNumCoefficients(QBXAnalysis_FitCustom, 0, parsed.handle, false), 0);
    EXPECT_EQ(QBXAnalysis_releaseHandle(kQBXAnalysis_NoHandle), QBXAnalysis_StatusInvalidHandle);
    EXPECT_EQ(fit(parsed.handle, {1, 2, 3}, {1, 2, 3}).status, QBXAnalysis_StatusInvalidHandle);
}

TEST(CustomFitHandles, CoefficientNamesCarryTheirIndexWhenNamedLikeTheVariable)
{
    // Parsed with x as the variable, so t is an ordinary coefficient. When the equation is shown
    // with t as the variable the two would look alike, so the coefficient with index 0 is shown as
    // "t0".
    Handle parsed("t*x+A");
    ASSERT_EQ(parsed.result.status, 0);
    EXPECT_EQ(coefficientName(parsed.handle(), "t", 0), "t0");
    EXPECT_EQ(coefficientName(parsed.handle(), "t", 1), "A");
    EXPECT_EQ(pretty(parsed.handle(), "t", false), "t0 * t + A");
    int32_t status = 0;
    // The equation has the indices 0 and 1, so 2 is the first one out of range.
    coefficientName(parsed.handle(), "x", 2, &status);
    EXPECT_EQ(status, QBXAnalysis_StatusCoefficientIndexOutOfRange);

    // The appended index is repeated while it clashes with another coefficient.
    Handle clash("t*x+t0*x^2+t00");
    ASSERT_EQ(clash.result.status, 0);
    // With index 0, "t0" and "t00" are both taken by other coefficients, so the third try, "t000",
    // is used.
    EXPECT_EQ(coefficientName(clash.handle(), "t", 0), "t000");
}

TEST(CustomFitHandles, PrettyEquationAndValue)
{
    Handle parsed("A*x^2+B*x+C");
    EXPECT_EQ(pretty(parsed.handle(), "x", false), "A * x ^ 2 + B * x + C");
    // The compact form drops the blanks, and the "*" before a plain variable too; before a power
    // it stays.
    EXPECT_EQ(pretty(parsed.handle(), "x", true), "A*x^2+Bx+C");
    EXPECT_EQ(pretty(parsed.handle(), "Time", true), "A*Time^2+BTime+C");
    const double c[] = {1, 2, 3};
    // 1 * 2^2 + 2 * 2 + 3 = 11.
    EXPECT_DOUBLE_EQ(QBXAnalysis_custom_eval(2, c, 3, parsed.handle(), true, false), 4 + 4 + 3);
    // The equation needs three coefficients; with two the result is NaN, and no third value is
    // read from the array.
    EXPECT_TRUE(std::isnan(QBXAnalysis_custom_eval(2, c, 2, parsed.handle(), true, false)));
    EXPECT_FALSE(QBXAnalysis_isTrig(parsed.handle()));

    Handle degrees("A*sin(x)");
    const double a = 2;
    // 90 is taken as degrees, so the sine is 1 and the value is A.
    EXPECT_NEAR(QBXAnalysis_custom_eval(90, &a, 1, degrees.handle(), false, false), 2, 1e-14);
    Handle domain("A/x");
    // A division by zero gives NaN here and not infinity.
    EXPECT_TRUE(std::isnan(QBXAnalysis_custom_eval(0, &a, 1, domain.handle(), true, false)));
}

TEST(CustomFitStarts, SignVariantsRunFromMinusStartToStartAndAreCapped)
{
    std::vector<std::vector<double>> candidates;
    toggleSignOfStart({1}, candidates);
    EXPECT_EQ(candidates, (std::vector<std::vector<double>>{{-1}, {1}}));

    candidates.clear();
    toggleSignOfStart({1, 2, 3}, candidates);
    // Three coefficients have 2^3 sign patterns.
    ASSERT_EQ(candidates.size(), 8u);
    EXPECT_EQ(candidates.front(), (std::vector<double>{-1, -2, -3}));
    // The first coefficient changes sign fastest, like the lowest bit of a counter.
    EXPECT_EQ(candidates[1], (std::vector<double>{1, -2, -3}));
    EXPECT_EQ(candidates.back(), (std::vector<double>{1, 2, 3}));

    candidates.clear();
    // At the cap itself all variants are still made.
    toggleSignOfStart(std::vector<double>(kMaxSignVariantCoefficients, 1.0), candidates);
    EXPECT_EQ(candidates.size(), size_t{1} << kMaxSignVariantCoefficients);

    // Beyond the cap only the start vector itself.
    candidates.clear();
    // Thirty coefficients would have 2^30 variants, more than a thousand million vectors.
    const std::vector<double> large(30, 2.0);
    toggleSignOfStart(large, candidates);
    EXPECT_EQ(candidates, (std::vector<std::vector<double>>{large}));
}

TEST(CustomFitStarts, LevelVectorsFollowTheirPattern)
{
    std::vector<std::vector<double>> candidates;
    makeSubVectors(8, 3, 2, candidates);
    ASSERT_EQ(candidates.size(), 3u);
    // Level q is 8 * (q/8 - 1) = q - 8; vector i, coefficient j takes q = (7i + 19j) mod 17.
    EXPECT_EQ(candidates[0], (std::vector<double>{-8, 2 - 8}));
    // For i = 1 the levels are 7 and (7 + 19) mod 17 = 9, which give -1 and 1.
    EXPECT_EQ(candidates[1], (std::vector<double>{7 - 8, 9 - 8}));
    EXPECT_EQ(candidates[2], (std::vector<double>{14 - 8, 16 - 8}));

    candidates.clear();
    makeCoefficientVectors({0, 1, 2}, {5, 3, 4}, 2, candidates);
    EXPECT_EQ(candidates.size(), 79u);
    // The first vector has the levels 0 and 2 on a scale of 2000, whose step is 2000 / 8 = 250:
    // hence -2000 and -1500.
    EXPECT_EQ(candidates[0], (std::vector<double>{-2000, -2000 + 2 * 250.0}));
}

TEST(CustomFitStarts, NoValidPointsGiveNoLevelVectors)
{
    std::vector<std::string> lines;
    QBXAnalysis_setLogSink([&](const std::string& line) { lines.push_back(line); });
    std::vector<std::vector<double>> candidates;
    // With every y NaN there is no valid point to work from, so the list stays empty and the
    // reason goes to the log.
    makeCoefficientVectors({0, 1}, {kNaN, kNaN}, 2, candidates);
    QBXAnalysis_setLogSink(nullptr);
    EXPECT_TRUE(candidates.empty());
    EXPECT_EQ(lines, std::vector<std::string>{"ERROR no valid points"});
}

TEST(CustomFitStarts, SampleTakesAtMostAHundredEvenlySpreadPoints)
{
    std::vector<double> x(500), y(500), w(500);
    // The three arrays differ by the factors 1, 2 and 3, so a mix-up between them would show.
    for (size_t i = 0; i < x.size(); ++i)
    {
        x[i] = static_cast<double>(i);
        y[i] = 2.0 * static_cast<double>(i);
        w[i] = 3.0 * static_cast<double>(i);
    }
    std::vector<double> sx, sy, sw;
    sample(x.data(), y.data(), w.data(), 500, sx, sy, sw);
    ASSERT_EQ(sx.size(), 100u);
    for (size_t i = 0; i < sx.size(); ++i)
    {
        // 500 points cut down to 100 means every fifth one: 0, 5, 10 and so on up to 495.
        EXPECT_EQ(sx[i], 5.0 * static_cast<double>(i));
        EXPECT_EQ(sy[i], 2 * sx[i]);
        EXPECT_EQ(sw[i], 3 * sx[i]);
    }
    // Up to a hundred points are all taken. The same output vectors are passed again, so this also
    // checks that old contents go: 100 entries become 40, and the weights become empty when none
    // are given.
    sample(x.data(), y.data(), nullptr, 40, sx, sy, sw);
    EXPECT_EQ(sx.size(), 40u);
    EXPECT_TRUE(sw.empty());
}

// One equation with the coefficients that generate its data, the range of x, and the start values
// for the fit.
struct FitCase
{
    const char* equation;
    bool radians;
    std::vector<double> truth;
    double xFirst;
    double xLast;
    std::vector<double> start; // empty: the fit's own search from all 1
    // Coefficient lists that give the same curve (a sign or a half turn of a phase).
    std::vector<std::vector<double>> equivalents = {};
};

// GoogleTest finds this overload by the argument's type, so it must stay in the namespace of
// FitCase; it keeps failure messages down to the equation and the angle unit.
void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << c.equation << (c.radians ? " (radians)" : " (degrees)");
}

class CustomFitRecovers : public testing::TestWithParam<FitCase>
{
};

TEST_P(CustomFitRecovers, KnownCoefficientsFromGeneratedData)
{
    const FitCase& c = GetParam();
    Handle parsed(c.equation);
    ASSERT_EQ(parsed.result.status, 0);
    const size_t k = c.truth.size();
    ASSERT_EQ(QBXAnalysis_getNumCoefficients(QBXAnalysis_FitCustom, 0, parsed.handle(), false),
              static_cast<int64_t>(k));
    std::vector<double> x, y;
    const int n = 200;
    for (int i = 0; i < n; ++i)
    {
        // Both ends are included: i = 0 gives xFirst and i = 199 gives xLast. The product is
        // formed in double first, so the division is not an integer one.
        x.push_back(c.xFirst + (c.xLast - c.xFirst) * i / (n - 1));
        // The data come from the same evaluator and angle unit as the fit uses, so the true
        // coefficients leave no residual and the error below can be held near 0.
        y.push_back(QBXAnalysis_custom_eval(x.back(), c.truth.data(), static_cast<int32_t>(k),
                                            parsed.handle(), c.radians, false));
    }
    const QBXAnalysis_FitOutput output = fit(parsed.handle(), x, y, c.radians, c.start);
    ASSERT_EQ(output.status, 0);
    EXPECT_LT(output.rmse, 1e-6);
    auto matches = [&](const std::vector<double>& expected)
    {
        // Written as the negation of "<=" so that a NaN coefficient counts as a mismatch. The
        // tolerance grows with the value: for 3 it is 4e-5.
        for (size_t i = 0; i < k; ++i)
            if (!(std::fabs(output.coefficients[i] - expected[i]) <= 1e-5 * (1 + std::fabs(expected[i]))))
                return false;
        return true;
    };
    // Any listed equivalent will do, because the data cannot tell such coefficient lists apart.
    bool found = matches(c.truth);
    for (const std::vector<double>& equivalent : c.equivalents)
        found = found || matches(equivalent);
    EXPECT_TRUE(found) << testing::PrintToString(
        std::vector<double>(output.coefficients, output.coefficients + k));
    EXPECT_NEAR(output.correlation, 1.0, 1e-9);
}

// Equations with an unknown frequency or phase get a start near the truth, because a wrong
// frequency can settle in another minimum; the others search from all 1. Equivalents follow from
// symmetry: the sine is odd, so (-2, -1.3, -0.5, 1) gives the curve of (2, 1.3, 0.5, 1), and the
// cosine is even. The last equation has both, which makes three alternatives to the truth.
INSTANTIATE_TEST_SUITE_P(
    OneToSixCoefficients, CustomFitRecovers,
    testing::Values(
        FitCase{"A*x^2", true, {2.5}, 0.5, 5, {}}, FitCase{"A*exp(-B*x)", true, {3, 0.7}, 0, 5, {}},
        FitCase{"A*ln(x+B)+C", true, {1.5, 2, -1}, 0.5, 10, {}},
        FitCase{"A*sin(B*x+C)+D", true, {2, 1.3, 0.5, 1}, 0, 10, {1, 1.2, 1, 1}, {{-2, -1.3, -0.5, 1}}},
        FitCase{"A*exp(-B*x)*cos(C*x+D)+E",
                true,
                {2, 0.2, 3, 0.4, 1},
                0,
                8,
                {1, 0.1, 2.8, 1, 1},
                {{2, 0.2, -3, -0.4, 1}}},
        FitCase{"A+B*x+C*x^2+D*exp(-E*x)+F*sin(x)", true, {1, -2, 0.3, 4, 0.8, 0.5}, 0.1, 6, {}},
        FitCase{"A*sin(x)", false, {2.5}, 0, 360, {}},
        FitCase{"A*cos(B*x)", false, {2, 3}, 0, 180, {1, 2.8}, {{2, -3}}},
        FitCase{"A*sin(B*x)+C", false, {2, 3, 0.5}, 0, 180, {1, 2.9, 1}, {{-2, -3, 0.5}}},
        FitCase{"A*sin(B*x+C)+D", false, {2, 3, 40, 1}, 0, 180, {1, 2.9, 30, 1}, {{-2, -3, -40, 1}}},
        FitCase{"A*exp(-B*x)*sin(C*x+D)+E",
                false,
                {2, 0.01, 4, 20, 1},
                0,
                200,
                {1, 0.02, 3.9, 10, 1},
                {{-2, 0.01, -4, -20, 1}}},
        FitCase{"A*sin(B*x)+C*cos(D*x)+E*x+F",
                false,
                {2, 3, 1.5, 7, 0.01, -1},
                0,
                180,
                {1.8, 2.9, 1.4, 7.1, 0, -1},
                {{-2, -3, 1.5, 7, 0.01, -1}, {2, 3, 1.5, -7, 0.01, -1}, {-2, -3, 1.5, -7, 0.01, -1}}}));

TEST(CustomFit, UsesWeightsAndReportsUncertainties)
{
    Handle parsed("A*x+B");
    std::vector<double> x, y, w;
    for (int i = 0; i < 20; ++i)
    {
        x.push_back(i);
        y.push_back(2 * i + 1 + ((i % 2) != 0 ? 0.1 : -0.1));
        w.push_back(1.0);
    }
    y[10] += 50; // an outlier that weight 0 removes
    w[10] = 0.0;
    const QBXAnalysis_FitOutput weighted = fit(parsed.handle(), x, y, true, {}, w);
    ASSERT_EQ(weighted.status, 0);
    EXPECT_NEAR(weighted.coefficients[0], 2, 0.01);
    EXPECT_NEAR(weighted.coefficients[1], 1, 0.1);
    // Above 0 shows that the uncertainty was filled in; the upper bound shows that the outlier did
    // not get into it.
    EXPECT_GT(weighted.uncertainties[0], 0);
    EXPECT_LT(weighted.uncertainties[0], 0.01);
    const QBXAnalysis_FitOutput unweighted = fit(parsed.handle(), x, y);
    ASSERT_EQ(unweighted.status, 0);
    // The same data without weights: the outlier counts, and the error must rise.
    EXPECT_GT(unweighted.rmse, weighted.rmse);
}

TEST(CustomFit, FitThatMeetsNonFiniteValuesFails)
{
    // The square root of negative x is NaN whatever the coefficient.
    Handle parsed("A*sqrt(x)");
    // No coefficient makes any residual finite, so every start fails and the fit ends with the
    // exception status and a NaN error.
    const QBXAnalysis_FitOutput output = fit(parsed.handle(), {-1, -2, -3, -4}, {1, 2, 3, 4});
    EXPECT_EQ(output.status, QBXAnalysis_StatusException);
    EXPECT_TRUE(std::isnan(output.rmse));
}

TEST(CustomFit, NonFiniteStartValuesAreSkippedAndNonFiniteDataFails)
{
    Handle parsed("A*x+B");
    const QBXAnalysis_FitOutput fromNaN = fit(parsed.handle(), {0, 1, 2, 3}, {1, 3, 5, 7}, true, {kNaN, 1});
    ASSERT_EQ(fromNaN.status, 0);
    EXPECT_NEAR(fromNaN.coefficients[0], 2, 1e-9);
    const QBXAnalysis_FitOutput badData = fit(parsed.handle(), {0, 1, 2, 3}, {1, kNaN, 5, 7});
    EXPECT_EQ(badData.status, QBXAnalysis_StatusException);
}

TEST(CustomFit, TooFewPointsFail)
{
    Handle parsed("A*x+B*x^2+C");
    // Three coefficients need at least three points.
    EXPECT_EQ(fit(parsed.handle(), {1, 2}, {1, 2}).status, QBXAnalysis_StatusNotEnoughPoints);
}

TEST(CustomFit, AsManyPointsAsCoefficientsAreSolvedExactlyWithoutAnErrorValue)
{
    Handle parsed("A*x+B*x^2+C");
    // No degree of freedom is left for the error statistic.
    const QBXAnalysis_FitOutput exact = fit(parsed.handle(), {1, 2, 3}, {1, 2, 4});
    ASSERT_EQ(exact.status, QBXAnalysis_StatusSuccess);
    EXPECT_TRUE(std::isnan(exact.rmse));
    // -0.5x + 0.5x^2 + 1 goes through all three points: 1 at x = 1, 2 at x = 2 and -1.5 + 4.5 + 1
    // = 4 at x = 3.
    EXPECT_NEAR(exact.coefficients[0], -0.5, 1e-6);
    EXPECT_NEAR(exact.coefficients[1], 0.5, 1e-6);
    EXPECT_NEAR(exact.coefficients[2], 1.0, 1e-6);
}

TEST(CustomFit, ManyCoefficientsFinishWithoutSignVariantBlowUp)
{
    // Sixteen coefficients: 2^16 sign variants would be far too many.
    std::string equation = "K0";
    std::vector<double> truth = {0.5};
    for (int i = 1; i < 16; ++i)
    {
        // The powers go round from 1 to 4, so 15 coefficients share four powers and the data fix
        // only their sums. That is why the test looks at the error of the fit and not at single
        // coefficients.
        equation += "+K" + std::to_string(i) + "*x^" + std::to_string(i % 4 + 1) + "/" + std::to_string(i);
        truth.push_back(0.1 * i);
    }
    Handle parsed(equation.c_str());
    ASSERT_EQ(parsed.result.status, 0);
    std::vector<double> x, y;
    for (int i = 0; i < 60; ++i)
    {
        x.push_back(0.1 + i / 30.0);
        y.push_back(QBXAnalysis_custom_eval(x.back(), truth.data(), 16, parsed.handle(), true, false));
    }
    const QBXAnalysis_FitOutput output = fit(parsed.handle(), x, y);
    ASSERT_EQ(output.status, 0);
    EXPECT_LT(output.rmse, 1e-3);
}

} // namespace

namespace
{

// A start next to a solution keeps that solution's branch, though its mirror image (another sign,
// or a phase a turn on) fits as well, in degrees as in radians.
struct BranchCase
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* equation;
    bool radians;
    std::vector<double> truth;
    std::vector<double> start;
    double first; // x = first + i·step
    double step;
    double noise; // amplitude of a deterministic ripple
    // Multiplied by 1 + |truth| for each coefficient, so one figure serves large and small values.
    double tolerance;
};

class CustomFitKeepsTheCallersBranch : public testing::TestWithParam<BranchCase>
{
};

// No equivalent lists are accepted here, unlike in the tests of recovered coefficients: a mirror
// image with the same curve is a failure.
TEST_P(CustomFitKeepsTheCallersBranch, OfAStartNextToASolution)
{
    const BranchCase& c = GetParam();
    Handle parsed(c.equation);
    const auto k = static_cast<int32_t>(c.truth.size());
    std::vector<double> x, y;
    for (int i = 0; i < 100; ++i)
    {
        x.push_back(c.first + i * c.step);
        // The i * i in the sine makes the ripple look like noise although it is the same in every
        // run.
        y.push_back(QBXAnalysis_custom_eval(x.back(), c.truth.data(), k, parsed.handle(), c.radians, false) +
                    c.noise * std::sin(15.07 * i * i + 0.3 * i));
    }
    const QBXAnalysis_FitOutput output = fit(parsed.handle(), x, y, c.radians, c.start, {}, 50);
    ASSERT_EQ(output.status, 0);
    for (int32_t i = 0; i < k; ++i)
        EXPECT_NEAR(output.coefficients[i], c.truth[i], c.tolerance * (1 + std::fabs(c.truth[i]))) << i;
}

// The Gaussian's x are 0.1 + 0.25i, which steps from 9.85 to 10.1 and so misses the centre at 10.
// The two sines are one problem in two units: 2 radians per unit are about 114.59 degrees, and the
// start of 115.16 is 2.01 radians. Their ripple of 0.05 moves the best coefficients a little,
// hence a tolerance of 0.02 where the noiseless case has 1e-6.
INSTANTIATE_TEST_SUITE_P(
    MirrorImages, CustomFitKeepsTheCallersBranch,
    testing::Values(
        // (-A, -B, C) gives the same curve; x stays off the centre, where the base of the power is 0.
        BranchCase{"GaussianOfSignedWidth",
                   "(A/B)*exp(-0.5*((x-C)/B)^2)",
                   true,
                   {1.5, 4, 10},
                   {1.4, 3.8, 10.2},
                   0.1,
                   0.25,
                   0,
                   1e-6},
        // 1.5·sin(2x + 0.7) + 0.3; (-A, -B, -C, D) and C + a turn give the same curve.
        BranchCase{"SineInDegrees",
                   "A*sin(B*x+C)+D",
                   false,
                   {1.5, 2 * 180 / std::numbers::pi, 0.7 * 180 / std::numbers::pi, 0.3},
                   {1.4, 115.16, 39.53, 0.3},
                   0,
                   0.05,
                   0.05,
                   0.02},
        BranchCase{"SineInRadians",
                   "A*sin(B*x+C)+D",
                   true,
                   {1.5, 2, 0.7, 0.3},
                   {1.4, 2.01, 0.69, 0.3},
                   0,
                   0.05,
                   0.05,
                   0.02}),
    [](const testing::TestParamInfo<BranchCase>& info) { return std::string(info.param.name); });

TEST(CustomFit, ResultsDoNotDependOnTheNumberOfThreads)
{
    Handle parsed("A*exp(-B*x)*sin(C*x+D)+E");
    const std::vector<double> truth = {2, 0.3, 3, 0.4, 1};
    std::vector<double> x, y, w;
    for (int i = 0; i < 100; ++i)
    {
        x.push_back(0.06 * i);
        // The ripple keeps the best fit from being exact, so a different order of summing or
        // choosing could show in the last bits.
        y.push_back(QBXAnalysis_custom_eval(x.back(), truth.data(), 5, parsed.handle(), true, false) +
                    0.02 * std::sin(15.07 * i * i));
        w.push_back(1 + 0.5 * std::cos(0.1 * i));
    }
    const std::vector<double> start = {1.5, 0.2, 2.8, 0.5, 1.2};
    // With and without a start, weighted or not: four combinations, each compared with its own run
    // on one thread.
    for (const bool withStart : {false, true})
    {
        for (const bool weighted : {false, true})
        {
            std::vector<std::vector<double>> results;
            for (const uint32_t threads : {1u, 3u, 0u})
            {
                // Thirteen entries for five coefficients, of which entry 0 is the status. NaN
                // marks an entry that was not written, so leftovers cannot look like a number.
                std::vector<double> result(2 * 5 + 3, kNaN);
                custom_fit_fit(x.data(), y.data(), weighted ? w.data() : nullptr,
                               static_cast<int32_t>(x.size()), withStart ? start.data() : nullptr, 5,
                               parsed.handle(), true, false, result.data(), 50, threads);
                ASSERT_EQ(result[0], 0);
                results.push_back(result);
            }
            // Compared as bits and not as numbers: NaN then equals itself, 0 and -0 differ, and a
            // change in the last digit is caught.
            for (size_t i = 1; i < results.size(); ++i)
                for (size_t j = 0; j < results[0].size(); ++j)
                    EXPECT_EQ(std::bit_cast<uint64_t>(results[i][j]), std::bit_cast<uint64_t>(results[0][j]))
                        << "start " << withStart << ", weighted " << weighted << ", run " << i << ", entry "
                        << j;
        }
    }
}

// The optimisers a thread keeps from fit to fit, made again for other numbers of points and
// coefficients, give a fit the same result after fits of other sizes.
TEST(CustomFit, ResultsDoNotDependOnTheFitsBefore)
{
    // The two equations differ in both sizes: 100 points and 5 coefficients against 30 points and
    // 2. Going from one to the other makes the kept optimisers change shape and change back.
    Handle damped("A*exp(-B*x)*sin(C*x+D)+E");
    Handle line("A*x+B");
    const std::vector<double> truth = {2, 0.3, 3, 0.4, 1};
    std::vector<double> x, y, lineX, lineY;
    for (int i = 0; i < 100; ++i)
    {
        x.push_back(0.06 * i);
        y.push_back(QBXAnalysis_custom_eval(x.back(), truth.data(), 5, damped.handle(), true, false) +
                    0.02 * std::sin(15.07 * i * i));
    }
    for (int i = 0; i < 30; ++i)
    {
        lineX.push_back(i);
        lineY.push_back(3 * i - 2 + 0.1 * std::sin(7.3 * i));
    }
    const std::vector<double> start = {1.5, 0.2, 2.8, 0.5, 1.2};
    auto fitDamped = [&](const double* startValues, uint64_t finalIterations)
    {
        std::vector<double> result(2 * 5 + 3, kNaN);
        // Asks for a single thread, so the fits before and after the other one differ in nothing
        // but what came between them.
        custom_fit_fit(x.data(), y.data(), nullptr, static_cast<int32_t>(x.size()), startValues, 5,
                       damped.handle(), true, false, result.data(), finalIterations, 1);
        return result;
    };
    for (const double* startValues : {static_cast<const double*>(nullptr), start.data()})
    {
        // Three iterations stop the fit early, where the result still depends on the path taken;
        // fifty let it run on. State left over from the fit in between could show in either.
        for (const uint64_t finalIterations : {uint64_t{3}, uint64_t{50}})
        {
            const std::vector<double> first = fitDamped(startValues, finalIterations);
            ASSERT_EQ(first[0], 0);
            // The line has to succeed as well, or it might have stopped before using the
            // optimisers and the repetition would prove nothing.
            const QBXAnalysis_FitOutput between = fit(line.handle(), lineX, lineY, true, {1, 1});
            ASSERT_EQ(between.status, 0);
            const std::vector<double> again = fitDamped(startValues, finalIterations);
            for (size_t j = 0; j < first.size(); ++j)
                EXPECT_EQ(std::bit_cast<uint64_t>(again[j]), std::bit_cast<uint64_t>(first[j]))
                    << "start " << (startValues != nullptr) << ", limit " << finalIterations << ", entry " << j;
        }
    }
}

TEST(CustomFit, UncertaintiesOfALineAreThoseOfTheClosedFormLine)
{
    // The fitting library's coefficient errors and the closed-form line's are one statistic.
    Handle parsed("A*x+B");
    std::vector<double> x, y, w;
    for (int i = 0; i < 30; ++i)
    {
        x.push_back(0.5 * i);
        // The ripple leaves a real residual; on an exact line the uncertainties and the error
        // would be rounding noise, useless for the relative comparisons below.
        y.push_back(1.5 * x.back() - 2 + 0.2 * std::sin(15.07 * i * i));
        w.push_back(1 + 0.5 * std::cos(1.0 * i));
    }
    for (const bool weighted : {false, true})
    {
        const QBXAnalysis_FitOutput custom =
            fit(parsed.handle(), x, y, true, {}, weighted ? w : std::vector<double>{});
        // Copies, because the input takes pointers to data that may be written.
        std::vector<double> lx = x, ly = y, lw = w;
        QBXAnalysis_FitInput input{};
        QBXAnalysis_initFitInput(&input, QBXAnalysis_FitLinear, lx.data(), ly.data(), lx.size(), 0);
        // Set after the initialisation, which resets the weights to null.
        input.weights = weighted ? lw.data() : nullptr;
        const QBXAnalysis_FitOutput line = QBXAnalysis_fit(&input, false);
        ASSERT_EQ(custom.status, 0);
        ASSERT_EQ(line.status, 0);
        for (int i = 0; i < 2; ++i)
        {
            // Both fits give the slope first and the intercept second, so they can be compared
            // index by index. The tolerances are relative to the closed-form values, and wider for
            // the uncertainties than for the coefficients.
            EXPECT_NEAR(custom.coefficients[i], line.coefficients[i], 1e-9 * std::fabs(line.coefficients[i]));
            EXPECT_NEAR(custom.uncertainties[i], line.uncertainties[i], 1e-6 * line.uncertainties[i])
                << weighted;
        }
        EXPECT_NEAR(custom.rmse, line.rmse, 1e-9 * line.rmse) << weighted;
    }
}

} // namespace
