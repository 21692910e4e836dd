/*
 * Checks the functions that generate columns: a step sequence laid onto the valid cells of another
 * column, a repeated constant, and random whole and real numbers. Tables of cases feed two
 * parameterized suites, one comparing returned values and the other the message of a rejected
 * call, while plain tests cover constants and random draws. Number and Column build the GTreeValue
 * arguments, so a case can tell a scalar from a list. NaN marks an empty cell in the columns and
 * in the expected results.
 */
#include "Formula/GMathEngine.h"

#include "FormulaValues.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace
{
class SequencesTest : public FormulaFunctionTest
{
};

// The table's braces fill these fields by position, and the test passes m_Start to m_Gap on in the
// same order, so swapping two fields would still compile and change what the cases check.
struct SColumnStepCase
{
    const char* m_pName;
    std::vector<double> m_vColumn;
    // The start count is 1-based and counts valid cells: 1 begins at the first valid cell, 2 at
    // the second. The gap is the number of valid cells passed over after each value.
    GTreeValue m_Start, m_Increment, m_StartCount, m_Gap;
    // Has one entry per row of m_vColumn, because the result keeps the column's length.
    std::vector<double> m_vExpected;
};

// SequencesTest already brings in the gtest base class, so only WithParamInterface is added;
// TestWithParam would bring in a second one.
class StepColumnBased : public SequencesTest, public ::testing::WithParamInterface<SColumnStepCase>
{
};

TEST_P(StepColumnBased, ValuesGoOntoValidCells)
{
    const SColumnStepCase& c = GetParam();
    ExpectValues(GMathEngine::tv_stepColumnBased(Column(c.m_vColumn), c.m_Start, c.m_Increment,
                                                 c.m_StartCount, c.m_Gap),
                 c.m_vExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StepColumnBased,
    ::testing::Values(
        SColumnStepCase{"EveryValidRow",
                        {5, kNaN, 5, 5, 5},
                        Number(1),
                        Number(1),
                        Number(1),
                        Number(0),
                        {1, kNaN, 2, 3, 4}},
        SColumnStepCase{"GapOfOne",
                        {5, kNaN, 5, 5, 5},
                        Number(1),
                        Number(1),
                        Number(1),
                        Number(1),
                        {1, kNaN, kNaN, 2, kNaN}},
        SColumnStepCase{"StartCountTwoRounded",
                        {5, 5, 5, 5},
                        Number(0),
                        Number(0.1),
                        Number(2),
                        Number(0),
                        {kNaN, 0, 0.1, 0.2}},
        SColumnStepCase{
            "NaNStartCountGivesNone", {5, 5}, Number(1), Number(1), Number(kNaN), Number(0), {kNaN, kNaN}},
        SColumnStepCase{"NaNGapGivesTheFirstOnly",
                        {5, 5, 5},
                        Number(1),
                        Number(1),
                        Number(1),
                        Number(kNaN),
                        {1, kNaN, kNaN}}),
    SCaseName());

TEST_F(SequencesTest, ConstantRepeatsItsValue)
{
    // A fractional count is cut, not rounded: 3.9 gives three rows.
    ExpectValues(GMathEngine::tv_constant(Number(5), Number(3.9)), {5, 5, 5});
    // A column as count stands for its length, empty cells included, so four cells give four rows
    // whatever they hold.
    ExpectValues(GMathEngine::tv_constant(Number(5), Column({kNaN, 1, 2, 3})), {5, 5, 5, 5});
    // A negative or NaN count gives an empty list here, whereas a count above the limit is
    // rejected with a message.
    ExpectValues(GMathEngine::tv_constant(Number(5), Number(-2)), {});
    ExpectValues(GMathEngine::tv_constant(Number(5), Number(kNaN)), {});
}

TEST_F(SequencesTest, RandomNumbersStayWithinTheirBounds)
{
    // A fixed seed makes draws from std::rand repeat from run to run with the same C library.
    std::srand(7);
    // The bounds are given high to low on purpose: their order must not matter.
    const GTreeValue dice = GMathEngine::tv_randInt(Number(6), Number(1), Number(1000));
    ASSERT_EQ(dice.m_vNumbers.size(), 1000u);
    // Comparing sets checks both directions at once: nothing falls outside 1 to 6, and each face
    // turns up. With 1000 draws, missing a face is practically impossible.
    EXPECT_EQ(std::set<double>(dice.m_vNumbers.begin(), dice.m_vNumbers.end()),
              (std::set<double>{1, 2, 3, 4, 5, 6}));
    // Fractional bounds lose their fraction, so 1.7 and 3.2 act as 1 and 3. Rounding to nearest
    // would give 2 and 3 and lose the 1.
    const GTreeValue small = GMathEngine::tv_randInt(Number(1.7), Number(3.2), Number(200));
    EXPECT_EQ(std::set<double>(small.m_vNumbers.begin(), small.m_vNumbers.end()),
              (std::set<double>{1, 2, 3}));
    // Equal bounds leave a range of width zero, and each draw is the bound itself.
    ExpectValues(GMathEngine::tv_randReal(Number(2), Number(2), Number(3)), {2, 2, 2});
    const GTreeValue reals =
        GMathEngine::tv_randReal(Number(-1), Number(1), Column(std::vector<double>(500)));
    ASSERT_EQ(reals.m_vNumbers.size(), 500u);
    EXPECT_TRUE(std::all_of(reals.m_vNumbers.begin(), reals.m_vNumbers.end(),
                            [](double v) { return v >= -1 && v <= 1; }));
    // The whole 32-bit range: its width does not fit 32 bits.
    const GTreeValue wide = GMathEngine::tv_randInt(Number(-2147483648.0), Number(2147483647.0), Number(50));
    ASSERT_EQ(wide.m_vNumbers.size(), 50u);
    EXPECT_TRUE(std::all_of(wide.m_vNumbers.begin(), wide.m_vNumbers.end(),
                            [](double v)
                            { return v >= -2147483648.0 && v <= 2147483647.0 && v == std::floor(v); }));
}

// Holds a whole call instead of its arguments, since the rejected functions differ in their
// parameters. The lambdas capture nothing, which is what lets them convert to the plain function
// pointer, and they run inside the test body, not while the table is built.
struct SRejectCase
{
    const char* m_pName;
    GTreeValue (*m_pCall)();
    std::wstring m_sMessage;
};

class SequenceRejects : public SequencesTest, public ::testing::WithParamInterface<SRejectCase>
{
};

TEST_P(SequenceRejects, RejectedArgumentNamesItself)
{
    ExpectRejected(GetParam().m_pCall(), GetParam().m_sMessage);
}

// Each call has one bad argument, so the message pins down which check fired. StepGapsTooMany
// passes each count on its own, but 1000 values with 1000 gap rows each make 1000 * 1001 = 1001000
// rows, above the limit. Counts such as 1e20 and 1e300 fit no integer type, so they have to be
// compared as doubles.
INSTANTIATE_TEST_SUITE_P(
    Cases, SequenceRejects,
    ::testing::Values(
        SRejectCase{"RandIntNaNBound",
                    [] { return GMathEngine::tv_randInt(Number(kNaN), Number(1), Number(1)); },
                    L"The first argument of randInt should be a whole number."},
        SRejectCase{"RandIntBoundBeyond32Bits",
                    [] { return GMathEngine::tv_randInt(Number(0), Number(4294967296.0), Number(1)); },
                    L"The second argument of randInt should be a whole number."},
        SRejectCase{"RandRealBoundColumn",
                    [] { return GMathEngine::tv_randReal(Number(0), Column({1}), Number(1)); },
                    L"The second argument of randReal should be a number."},
        SRejectCase{"RandomCountTooLarge",
                    [] { return GMathEngine::tv_randReal(Number(0), Number(1), Number(1e7)); },
                    L"The third argument of randReal asks for more than 1000000 rows."},
        SRejectCase{"ConstantOfAColumn", [] { return GMathEngine::tv_constant(Column({1}), Number(1)); },
                    L"The first argument of constant should be a number."},
        SRejectCase{"ConstantCountTooLarge",
                    [] { return GMathEngine::tv_constant(Number(1), Number(1e300)); },
                    L"The second argument of constant asks for more than 1000000 rows."},
        SRejectCase{"StepCountTooLarge",
                    []
                    { return GMathEngine::tv_step(Number(0), Number(1), Number(2e6), Number(1), Number(0)); },
                    L"The third argument of step asks for more than 1000000 rows."},
        SRejectCase{
            "StepLeadingRowsTooMany",
            [] { return GMathEngine::tv_step(Number(0), Number(1), Number(1), Number(1e20), Number(0)); },
            L"The fourth argument of step asks for more than 1000000 rows."},
        SRejectCase{
            "StepGapsTooMany",
            [] { return GMathEngine::tv_step(Number(0), Number(1), Number(1000), Number(1), Number(1000)); },
            L"The fifth argument of step asks for more than 1000000 rows."},
        SRejectCase{"StepColumnBasedOfANumber",
                    [] {
                        return GMathEngine::tv_stepColumnBased(Number(1), Number(1), Number(1), Number(1),
                                                               Number(0));
                    },
                    L"The first argument of stepColumnBased should be a column."},
        SRejectCase{"StepColumnBasedZeroIncrement",
                    [] {
                        return GMathEngine::tv_stepColumnBased(Column({1}), Number(1), Number(0), Number(1),
                                                               Number(0));
                    },
                    L"The third argument of stepColumnBased cannot be zero."},
        SRejectCase{"StepColumnBasedStartCountZero",
                    [] {
                        return GMathEngine::tv_stepColumnBased(Column({1}), Number(1), Number(1), Number(0),
                                                               Number(0));
                    },
                    L"The fourth argument of stepColumnBased should be positive."},
        SRejectCase{"StepColumnBasedNegativeGap",
                    [] {
                        return GMathEngine::tv_stepColumnBased(Column({1}), Number(1), Number(1), Number(1),
                                                               Number(-1));
                    },
                    L"The fifth argument of stepColumnBased cannot be negative."}),
    SCaseName());
} // namespace
