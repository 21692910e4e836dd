/*
 * Checks tv_step, which builds an arithmetic sequence with empty rows before and between its
 * values. One parameterized suite compares the generated rows and the other the rejection of a bad
 * argument. GTreeNode::ksError is static and shared by all calls, so the first suite also checks
 * that it stays empty and the second that it holds the message.
 */
#include "Formula/GMathEngine.h"

#include "FormulaValues.h"

#include <cmath>
#include <limits>

namespace
{
class GMathEngineStepTest : public FormulaFunctionTest
{
};

struct SStepCase
{
    const char* m_pName;
    // m_StartRow is 1-based: 1 means no leading empty rows, 3 means two. m_Gap counts the empty
    // rows after each value, the last one included.
    GTreeValue m_Start, m_Increment, m_Count, m_StartRow, m_Gap;
    std::vector<double> m_vExpected;
};

class GMathEngineStep : public GMathEngineStepTest, public ::testing::WithParamInterface<SStepCase>
{
};

TEST_P(GMathEngineStep, SequenceWithEmptyRows)
{
    const SStepCase& c = GetParam();
    ExpectValues(GMathEngine::tv_step(c.m_Start, c.m_Increment, c.m_Count, c.m_StartRow, c.m_Gap),
                 c.m_vExpected);
    EXPECT_TRUE(GTreeNode::ksError.empty());
}

// LeadingAndGapRows gives two leading rows, then 10, 8 and 6 with one empty row after each: 2 + 3
// * 2 = 8 rows. Fractions are treated differently: the count 2.9 is cut to 2, but the start row
// 2.5 still leaves two empty rows, like 3. A column as count gives its length, 3 here, whatever
// its cells hold. In RoundedToOnePlace, plain doubles would make 3 * 0.1 come out as
// 0.30000000000000004.
INSTANTIATE_TEST_SUITE_P(
    Cases, GMathEngineStep,
    ::testing::Values(
        SStepCase{"RoundedToOnePlace",
                  Number(0),
                  Number(0.1),
                  Number(5),
                  Number(1),
                  Number(0),
                  {0, 0.1, 0.2, 0.3, 0.4}},
        SStepCase{"LeadingAndGapRows",
                  Number(10),
                  Number(-2),
                  Number(3),
                  Number(3),
                  Number(1),
                  {kNaN, kNaN, 10, kNaN, 8, kNaN, 6, kNaN}},
        SStepCase{"WholeNumbers", Number(1), Number(1), Number(4), Number(1), Number(0), {1, 2, 3, 4}},
        SStepCase{"FractionalStartRowAndCount",
                  Number(1),
                  Number(1),
                  Number(2.9),
                  Number(2.5),
                  Number(0),
                  {kNaN, kNaN, 1, 2}},
        SStepCase{"CountFromAColumn",
                  Number(5),
                  Number(5),
                  Column({kNaN, 0, 7}),
                  Number(1),
                  Number(0),
                  {5, 10, 15}},
        SStepCase{"NaNCountGivesNothing", Number(5), Number(5), Number(kNaN), Number(1), Number(0), {}},
        SStepCase{"NaNStartRowAndGapGiveNoEmptyRows",
                  Number(5),
                  Number(5),
                  Number(2),
                  Number(kNaN),
                  Number(kNaN),
                  {5, 10}}),
    [](const auto& info) { return std::string(info.param.m_pName); });

// Keeps the five arguments apart, since every case here calls the same function.
struct SRejectCase
{
    const char* m_pName;
    GTreeValue m_Start, m_Increment, m_Count, m_StartRow, m_Gap;
    const wchar_t* m_pMessage;
};

class GMathEngineStepRejects : public GMathEngineStepTest, public ::testing::WithParamInterface<SRejectCase>
{
};

TEST_P(GMathEngineStepRejects, RejectedArgumentLeavesScalarNaNAndNamesItself)
{
    const SRejectCase& c = GetParam();
    const GTreeValue result =
        GMathEngine::tv_step(c.m_Start, c.m_Increment, c.m_Count, c.m_StartRow, c.m_Gap);
    // A rejected call returns a scalar, not an empty list. NaN equals nothing, itself included, so
    // isnan is the only usable check.
    EXPECT_TRUE(result.m_bIsNumber);
    EXPECT_TRUE(std::isnan(result.m_fNumber));
    // The result must not claim to come from a column, even when the rejected argument was one.
    EXPECT_EQ(result.m_nSourceColumnID, 0u);
    EXPECT_EQ(GTreeNode::ksError, c.m_pMessage);
}

// Only one argument is wrong in each case. The limits differ: count and start row must be above
// zero, a gap may be zero, and an increment may be negative but not zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, GMathEngineStepRejects,
    ::testing::Values(SRejectCase{"StartColumn", Column({1}), Number(1), Number(1), Number(1), Number(0),
                                  L"The first argument of step should be a number."},
                      SRejectCase{"ZeroIncrement", Number(1), Number(0), Number(1), Number(1), Number(0),
                                  L"The second argument of step cannot be zero."},
                      SRejectCase{"NegativeCount", Number(1), Number(1), Number(-1), Number(1), Number(0),
                                  L"The third argument of step should be positive."},
                      SRejectCase{"StartRowZero", Number(1), Number(1), Number(1), Number(0), Number(0),
                                  L"The fourth argument of step should be positive."},
                      SRejectCase{"NegativeGap", Number(1), Number(1), Number(1), Number(1), Number(-1),
                                  L"The fifth argument of step cannot be negative."}),
    [](const auto& info) { return std::string(info.param.m_pName); });
} // namespace
