/*
 * Runs the column functions of GMathEngine and the checks of equation text on inputs small enough
 * to work out by hand. The function cases sit in one table as deferred calls, and a single test
 * body sets the angle unit, clears the shared error text, makes the call and compares shape and
 * cells. NaN stands for a blank cell throughout, and much of the table shows how each function
 * treats blanks and columns of unequal length. Wrong argument types and malformed equations are
 * reported as text, which the later tests compare.
 */
#include "Formula/CalcColumnTestSupport.h"

#include <functional>
#include <numbers>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Wraps a single number; together with V it keeps the table short and makes the shape of each
// argument visible.
GTreeValue N(double f)
{
    return GTreeValue(f);
}
GTreeValue V(std::vector<double> v)
{
    return GTreeValue(std::move(v));
}

struct SFunctionCase
{
    const char* m_pName;
    // A closure, because the table is built before a test body runs: the call has to wait until
    // the angle unit is set and the error text cleared.
    std::function<GTreeValue()> m_Call;
    bool m_bRadians;
    // Its shape counts too: a number where a column is expected fails the case, even with equal
    // contents.
    GTreeValue m_Expected;
};

class ColumnFunctionsTest : public CalcColumnTest, public ::testing::WithParamInterface<SFunctionCase>
{
};

TEST_P(ColumnFunctionsTest, TheFunctionGivesItsWorkedExample)
{
    GMathEngine::kbRadians = GetParam().m_bRadians;
    // The error text is static, so a message left by an earlier test would otherwise fail the
    // check below.
    GTreeNode::ksError.clear();
    const GTreeValue result = GetParam().m_Call();
    const GTreeValue& expected = GetParam().m_Expected;
    EXPECT_TRUE(GTreeNode::ksError.empty());
    // Stops on a shape mismatch, since the flag decides which of the two members is compared next.
    ASSERT_EQ(result.m_bIsNumber, expected.m_bIsNumber);
    if (expected.m_bIsNumber)
        ExpectCells({result.m_fNumber}, {expected.m_fNumber});
    else
        ExpectCells(result.m_vNumbers, expected.m_vNumbers);
}

const double kPi = std::numbers::pi;

INSTANTIATE_TEST_SUITE_P(
    Examples, ColumnFunctionsTest,
    ::testing::
        Values(
            SFunctionCase{"sqrt",
                          [] {
                              // -4 has no real root and gives a blank, while the root of -0.0 is
                              // -0.0 under IEEE rules.
                              return GMathEngine::tv_sqrt(V({-4, 9, -0.0}));
                          },
                          true, V({kNaN, 3, -0.0})},
            SFunctionCase{"ln", [] { return GMathEngine::tv_ln(N(0)); }, true, N(kNaN)},
            SFunctionCase{"log", [] { return GMathEngine::tv_log(N(100)); }, true, N(2)},
            SFunctionCase{"round",
                          [] {
                              // Halves go up, not away from zero: -2.5 becomes -2 and 2.5 becomes
                              // 3. Infinity turns into a blank.
                              return GMathEngine::tv_round(V({-2.5, 2.5, INFINITY}));
                          },
                          true, V({-2, 3, kNaN})},
            SFunctionCase{"sinDegrees", [] { return GMathEngine::tv_trig(N(90), GMathEngine::r_sin); }, false,
                          N(1)},
            SFunctionCase{"asinDegrees", [] { return GMathEngine::tv_trig(N(1), GMathEngine::r_asin); },
                          false, N(90)},
            SFunctionCase{"sinhDegrees", [] { return GMathEngine::tv_trig(N(180), GMathEngine::r_sinh); },
                          false, N(std::sinh(kPi))},
            SFunctionCase{"atan2Degrees", [] { return GMathEngine::tv_atan2(N(1), N(-1)); }, false, N(135)},
            SFunctionCase{"atan2ScalarOnTheAxis", [] { return GMathEngine::tv_atan2(N(1), N(0)); }, true,
                          N(kPi / 2)},
            SFunctionCase{"atan2Vectors",
                          [] {
                              // The result is as long as the longer column, with blanks where the
                              // shorter has run out. The first row has a second argument of 0 and
                              // is blank too, although the same pair as plain numbers gives pi / 2
                              // in the case above.
                              return GMathEngine::tv_atan2(V({1, 0, -1}), V({0, -1, -1, 1, 1}));
                          },
                          true, V({kNaN, kPi, -3 * kPi / 4, kNaN, kNaN})},
            SFunctionCase{"modulo",
                          [] {
                              // The result takes the sign of the divisor, unlike fmod in C: -7
                              // over 3 gives 2 and 7 over -3 gives -2. A divisor of 0 gives a
                              // blank.
                              return GMathEngine::tv_modulo(V({7, -7, 7, 1}), V({3, 3, -3, 0}));
                          },
                          true, V({1, 2, -2, kNaN})},
            SFunctionCase{"moduloScalarFirst",
                          [] {
                              // A number as first argument is used for each row of the column: 7
                              // over 2 leaves 1, 7 over 4 leaves 3.
                              return GMathEngine::tv_modulo(N(7), V({2, 4}));
                          },
                          true, V({1, 3})},
            SFunctionCase{"min2Shorter",
                          [] {
                              // Here the shorter column sets the length, so the third row is gone
                              // rather than blank.
                              return GMathEngine::tv_min2(V({1, 5, kNaN}), V({3, 2}));
                          },
                          true, V({1, 2})},
            SFunctionCase{"max2Number",
                          [] {
                              // A blank number does not spread: 1 and 5 come through, and only the
                              // row that was blank itself stays blank.
                              return GMathEngine::tv_max2(V({1, 5, kNaN}), N(kNaN));
                          },
                          true, V({1, 5, kNaN})},
            SFunctionCase{"collapse",
                          [] {
                              // Drops blank rows, so later values move up and no longer line up
                              // with other columns.
                              return GMathEngine::tv_collapse(V({1, kNaN, 3}));
                          },
                          true, V({1, 3})},
            SFunctionCase{"collapseIndirect",
                          [] {
                              // The second column decides which rows stay. Its blank removes the
                              // 2, its 0 counts as a value and keeps the 3, and a blank in the
                              // first column is carried along.
                              return GMathEngine::tv_collapseIndirect(V({kNaN, 2, 3}), V({1, kNaN, 0}));
                          },
                          true, V({kNaN, 3})},
            SFunctionCase{"sum",
                          [] {
                              // A running total; at a blank it repeats the sum so far instead of
                              // going blank.
                              return GMathEngine::tv_sum(V({1, kNaN, 2}));
                          },
                          true, V({1, 1, 3})},
            SFunctionCase{"mean", [] { return GMathEngine::tv_mean(V({})); }, true, N(kNaN)},
            SFunctionCase{"median",
                          [] {
                              // The input is unsorted and even in number, so the answer is the
                              // mean of the middle two, 2 and 3.
                              return GMathEngine::tv_median(V({4, 1, 3, 2}));
                          },
                          true, N(2.5)},
            SFunctionCase{"stddev",
                          [] {
                              // The mean is 5 and the squared deviations add up to 32. They are
                              // divided by 7, one less than the count, as for a sample.
                              return GMathEngine::tv_stddev(V({2, 4, 4, 4, 5, 5, 7, 9}));
                          },
                          true, N(std::sqrt(32.0 / 7.0))},
            SFunctionCase{"max",
                          [] {
                              // The leading blank matters: comparisons with NaN are false, so a
                              // search that started from it would never move on to 8.
                              return GMathEngine::tv_max(V({kNaN, 3, 8, 1}));
                          },
                          true, N(8)},
            SFunctionCase{"integral",
                          [] {
                              // Trapezoids of the first column over the second, starting from 0:
                              // widths 1 and 2 give 1, then 3. In the next case the blank row
                              // stays blank and one trapezoid spans from 0 to 3.
                              return GMathEngine::tv_integral(V({1, 1, 1}), V({0, 1, 3}));
                          },
                          true, V({0, 1, 3})},
            SFunctionCase{
                "integralAcrossAGap", [] { return GMathEngine::tv_integral(V({1, kNaN, 1}), V({0, 1, 3})); },
                true,
                V({0, kNaN, 3})},
            SFunctionCase{
                "smoothAve",
                []
                {
                    // Weights fall with distance, 3, 2, 1. The first row is (3*0 + 2*3 + 1*0) / 6
                    // = 1 and the middle one (2*0 + 3*3 + 2*0) / 7 = 9/7. With five rows they
                    // start at 5, so the first row around the blank is (5*1 + 3*3 + 2*5 + 1*7) /
                    // 11 = 31/11.
                    return GMathEngine::tv_smoothAve(V({0, 3, 0}));
                },
                true, V({1, 9.0 / 7.0, 1})},
            // A window of five over a blank: its weight is left out of the row's sum.
            SFunctionCase{"smoothAveAroundABlank",
                          [] { return GMathEngine::tv_smoothAve(V({1, kNaN, 3, 5, 7})); }, true,
                          V({31.0 / 11.0, 45.0 / 13.0, 59.0 / 15.0, 67.0 / 15.0, 5})},
            SFunctionCase{"smoothAveTwo", [] { return GMathEngine::tv_smoothAve(V({1, 4})); }, true,
                          V({2.5, 2.5})},
            SFunctionCase{"delta", [] { return GMathEngine::tv_delta(V({1, kNaN, 4})); }, true,
                          V({kNaN, kNaN, 3})},
            SFunctionCase{"numRowsEmpty", [] { return GMathEngine::tv_numRows(V({})); }, true, N(kNaN)},
            SFunctionCase{"numRowsNumber", [] { return GMathEngine::tv_numRows(N(5)); }, true, N(1)}),
    [](const ::testing::TestParamInfo<SFunctionCase>& info) { return std::string(info.param.m_pName); });

TEST_F(CalcColumnTest, AFunctionThatNeedsAColumnNamesItselfAndTheArgument)
{
    GTreeNode::ksError.clear();
    const GTreeValue result = GMathEngine::tv_integral(V({1}), N(2));
    // A wrong argument type yields a single blank number, not a column, along with a message that
    // names the function and the argument's position.
    EXPECT_TRUE(result.m_bIsNumber && std::isnan(result.m_fNumber));
    EXPECT_EQ(GTreeNode::ksError, L"The second argument of integral should be a column.");
    // Cleared again, so that the next message can only come from stddev.
    GTreeNode::ksError.clear();
    GMathEngine::tv_stddev(N(2));
    EXPECT_EQ(GTreeNode::ksError, L"The first argument of stddev should be a column.");
}

TEST_F(CalcColumnTest, ATextValueIsTakenForAnEmptyColumn)
{
    // The texts sit in a vector of their own while the numbers stay empty, so the numeric
    // functions find no rows.
    GTreeValue text{std::vector<double>{}};
    text.m_bIsText = true;
    text.m_vTexts = {L"Run 1"};
    EXPECT_TRUE(std::isnan(GMathEngine::tv_numRows(text).m_fNumber));
    EXPECT_TRUE(GMathEngine::tv_sqrt(text).m_vNumbers.empty());
}

// ---- The syntax checks of equation text

struct SCheckCase
{
    const char* m_pEquation;
    // An empty message means that the equation passes.
    const char* m_pMessage;
};

class EquationCheckTest : public CalcColumnTest, public ::testing::WithParamInterface<SCheckCase>
{
};

TEST_P(EquationCheckTest, TheFirstProblemIsNamed)
{
    // The column needs no cells, since only its name is looked up. The name contains parentheses
    // and a space, so the checks also meet those inside quotes.
    Values(m_pRun, L"Time (s)", {});
    EXPECT_EQ(Narrow(GMathEngine::ParseCalcColumnEquationForErrors(Wide(GetParam().m_pEquation))),
              GetParam().m_pMessage);
}

// The parenthesis and quote messages end with the equation up to the character at fault: (1))+(2)
// is cut after the second closing parenthesis, where more have closed than opened. In the last
// case sin is known as a function, so only Tim is reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, EquationCheckTest,
    ::testing::Values(
        SCheckCase{"", "The equation is empty."}, SCheckCase{"2*\"Time (s)\"", ""},
        SCheckCase{"((\"Time (s)\")", "The parentheses do not match: ("},
        SCheckCase{"(1))+(2)", "The parentheses do not match: (1))"},
        SCheckCase{"2*\"Time (s)", "A double quote has no partner: 2*\""},
        SCheckCase{"sin(\"Tim\")",
                   "The equation names \"Tim\", which is neither a column, a parameter nor a function."}));

TEST_F(CalcColumnTest, TheQuoteAndParenthesisChecksAloneLetAnEmptyEquationPass)
{
    // Rejecting empty text is left to ParseCalcColumnEquationForErrors, so a caller of these
    // single checks has to test for it separately.
    EXPECT_TRUE(GMathEngine::TestForMatchingQuotes(L"").empty());
    EXPECT_TRUE(GMathEngine::TestForMatchingParens(L"").empty());
    Values(m_pRun, L"X", {});
    EXPECT_TRUE(GMathEngine::TestForGoodColumnNames(L"\"X\"+\"Run 1|X\"").find(L"Run 1|X") !=
                cppstring::npos);
    EXPECT_TRUE(GMathEngine::IsCharOKBeforeX(L'^') && !GMathEngine::IsCharOKBeforeX(L')'));
    // An underscore does not count as alphanumeric, although C identifiers allow it.
    EXPECT_TRUE(GMathEngine::IsAlphaNumeric(L'z') && !GMathEngine::IsAlphaNumeric(L'_'));
}
} // namespace
