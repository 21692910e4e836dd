/*
 * Checks the functions that turn existing columns into new ones: thinning, gap filling, powers,
 * truth tables and distances between successive positions. Tables drive the thinning, filling and
 * logic suites, and plain tests cover the remaining results and the rejections. Most inputs are
 * built as columns with NaN for empty cells, and the tests pin down where a result stays empty,
 * which length it takes and which arguments are refused.
 */
#include "Formula/GMathEngine.h"

#include "FormulaValues.h"

namespace
{
struct SSubsetCase
{
    const char* m_pName;
    std::vector<double> m_vColumn;
    // The start is a 1-based position among the valid cells and the step is the distance between
    // kept ones.
    double m_fStart, m_fStep;
    std::vector<double> m_vExpected;
};

class Subset : public FormulaFunctionTest, public ::testing::WithParamInterface<SSubsetCase>
{
};

TEST_P(Subset, KeepsEveryNthValidCell)
{
    const SSubsetCase& c = GetParam();
    ExpectValues(GMathEngine::tv_subset(Column(c.m_vColumn), Number(c.m_fStart), Number(c.m_fStep)),
                 c.m_vExpected);
}

// Defined above the table that copies it, since objects in one source file are initialized in
// order.
const std::vector<double> kFive = {1, 2, 3, 4, 5};

// Start 2 with step 3 keeps the 2nd and 5th cells. In InvalidCellsNotCounted the valid cells are
// 1, 2 and 3, so step 2 keeps the first and third of them, which are rows 1 and 4. Rows not kept
// become NaN, so the length never changes.
INSTANTIATE_TEST_SUITE_P(
    Cases, Subset,
    ::testing::Values(SSubsetCase{"FromTheFirstEverySecond", kFive, 1, 2, {1, kNaN, 3, kNaN, 5}},
                      SSubsetCase{"FromTheSecondEveryThird", kFive, 2, 3, {kNaN, 2, kNaN, kNaN, 5}},
                      SSubsetCase{"SignOfTheStartIgnored", kFive, -2, 3, {kNaN, 2, kNaN, kNaN, 5}},
                      SSubsetCase{"StepZeroActsAsOne", kFive, 1, 0, kFive},
                      SSubsetCase{"StepHalfActsAsOne", kFive, 1, 0.5, kFive},
                      SSubsetCase{"NaNStepActsAsOne", kFive, 1, kNaN, kFive},
                      SSubsetCase{"InvalidCellsNotCounted", {1, kNaN, 2, 3}, 1, 2, {1, kNaN, kNaN, 3}}),
    SCaseName());

struct SInterpolateCase
{
    const char* m_pName;
    // The second argument of Column tells the source columns apart: the same number on both sides
    // means that y is interpolated against itself.
    GTreeValue m_Y, m_X;
    std::vector<double> m_vExpected;
};

class Interpolate : public FormulaFunctionTest, public ::testing::WithParamInterface<SInterpolateCase>
{
};

TEST_P(Interpolate, FillsGapsAndCarriesTheLastValue)
{
    const SInterpolateCase& c = GetParam();
    ExpectValues(GMathEngine::tv_interpolate(c.m_Y, c.m_X), c.m_vExpected);
}

// UnevenX weights by x, so the gaps at x = 3 and 4 become 3 and 4. SameColumnByRow uses row
// positions instead and gives 2 and 4, where its x values would have given 5 and 5. After the last
// valid value that value is repeated; before the first one nothing is filled. A number as x leaves
// inner gaps open but still carries the last value.
INSTANTIATE_TEST_SUITE_P(
    Cases, Interpolate,
    ::testing::Values(
        SInterpolateCase{
            "AgainstX", Column({1, kNaN, kNaN, 4, kNaN}, 1), Column({0, 1, 2, 3, 4}, 2), {1, 2, 3, 4, 4}},
        SInterpolateCase{"UnevenX", Column({0, kNaN, kNaN, 6}, 1), Column({0, 3, 4, 6}, 2), {0, 3, 4, 6}},
        SInterpolateCase{
            "LeadingRowsStayEmpty", Column({kNaN, 2, kNaN, 4}, 1), Column({0, 1, 2, 3}, 2), {kNaN, 2, 3, 4}},
        SInterpolateCase{
            "SameColumnByRow", Column({0, kNaN, kNaN, 6}, 1), Column({0, 5, 5, 6}, 1), {0, 2, 4, 6}},
        SInterpolateCase{"ANumberFillsNoGaps", Column({0, kNaN, 6, kNaN}, 1), Number(0), {0, kNaN, 6, 6}},
        SInterpolateCase{"ShortXStopsFilling",
                         Column({0, kNaN, 2, kNaN, 4}, 1),
                         Column({0, 1, 2}, 2),
                         {0, 1, 2, kNaN, 4}}),
    SCaseName());

class TransformsTest : public FormulaFunctionTest
{
};

TEST_F(TransformsTest, PowersIntegerPartsAndRejections)
{
    EXPECT_EQ(GMathEngine::tv_pow(Number(2), Number(10)).m_fNumber, 1024);
    // A negative base with a fractional exponent has no real result, so this is NaN and not the
    // cube root -2.
    EXPECT_TRUE(std::isnan(GMathEngine::tv_pow(Number(-8), Number(1.0 / 3)).m_fNumber));
    ExpectValues(GMathEngine::tv_pow(Number(2), Column({1, 2, 3})), {2, 4, 8});
    ExpectValues(GMathEngine::tv_integer(Column({2.7, -2.7, kNaN})), {2, -2, kNaN});

    // A column without any valid value is no error: the result is a scalar NaN and no message is
    // set, unlike in the rejections below.
    const GTreeValue none = GMathEngine::tv_interpolate(Column({kNaN, kNaN}, 1), Column({0, 1}, 2));
    EXPECT_TRUE(none.m_bIsNumber && std::isnan(none.m_fNumber));
    EXPECT_TRUE(GTreeNode::ksError.empty());
    // The start must be whole, while the Subset table shows that a step of 0.5 is accepted.
    ExpectRejected(GMathEngine::tv_subset(Column(kFive), Number(1.5), Number(1)),
                   L"The second argument of subset should be a whole number.");
    ExpectRejected(GMathEngine::tv_subset(Column(kFive), Number(1), Column({})),
                   L"The third argument of subset should be a number.");
    ExpectRejected(GMathEngine::tv_interpolate(Number(1), Column({})),
                   L"The first argument of interpolate should be a column.");
}

struct SLogicCase
{
    const char* m_pName;
    // A plain function pointer lets one table serve AND, OR and XOR, which share this signature.
    GTreeValue (*m_pFunction)(const GTreeValue&, const GTreeValue&);
    std::vector<double> m_vA, m_vB, m_vExpected;
};

class Logic : public FormulaFunctionTest, public ::testing::WithParamInterface<SLogicCase>
{
};

TEST_P(Logic, OnlyExactTruthValuesCombine)
{
    const SLogicCase& c = GetParam();
    ExpectValues(c.m_pFunction(Column(c.m_vA), Column(c.m_vB)), c.m_vExpected);
}

// Only 0 and 1 are truth values. Anything else makes the row NaN, even where the other operand
// would settle it, as in 0.5 OR 1. Negative zero equals 0 and counts as false. The result takes
// the longer length, and rows that one column lacks are NaN.
INSTANTIATE_TEST_SUITE_P(
    Cases, Logic,
    ::testing::Values(
        SLogicCase{
            "AndOfDifferentLengths", GMathEngine::tv_AND, {1, 1, 0}, {1, 0, 0, 1, 1}, {1, 0, 0, kNaN, kNaN}},
        SLogicCase{"OrTable", GMathEngine::tv_OR, {1, 1, 0, 0, -0.0}, {1, 0, 1, 0, 1}, {1, 1, 1, 0, 1}},
        SLogicCase{"XorTable", GMathEngine::tv_XOR, {1, 1, 0, 0}, {1, 0, 1, 0}, {0, 1, 1, 0}},
        SLogicCase{"OtherValuesAreMissing",
                   GMathEngine::tv_OR,
                   {2, 0.5, kNaN, INFINITY},
                   {0, 1, 1, 1},
                   {kNaN, kNaN, kNaN, kNaN}},
        SLogicCase{"EmptyColumns", GMathEngine::tv_XOR, {}, {}, {}}),
    SCaseName());

TEST_F(TransformsTest, NotAndLogicRejections)
{
    // The 3 is no truth value, so it gives NaN just as the empty cell does.
    ExpectValues(GMathEngine::tv_NOT(Column({1, 0, kNaN, 3})), {0, 1, kNaN, kNaN});
    ExpectRejected(GMathEngine::tv_AND(Column({1}), Number(1)),
                   L"The second argument of AND should be a column.", 0.0);
    ExpectRejected(GMathEngine::tv_NOT(Number(1)), L"The first argument of NOT should be a column.", 0.0);
}

TEST_F(TransformsTest, DistancesRunFromTheLastValidRow)
{
    // The first row has no predecessor and stays NaN. One degree of arc is 6378.135 * pi / 180 =
    // 111.3195, the radius being the one used in the chord checks below.
    ExpectValues(GMathEngine::tv_GreatCircleDistance(Column({0, 0}), Column({0, 1})), {kNaN, 111.3195}, 1e-4);
    // Taken from the function itself at full precision, so the next checks are not limited to the
    // four decimals above.
    const double fOneDegree =
        GMathEngine::tv_GreatCircleDistance(Column({0, 0}), Column({0, 1})).m_vNumbers[1];
    // Row 2 lacks one coordinate and is skipped whole, so row 3 is measured from row 1: one
    // degree, not the four back from 5.
    ExpectValues(GMathEngine::tv_GreatCircleDistance(Column({0, kNaN, 0}), Column({0, 5, 1})),
                 {kNaN, kNaN, fOneDegree});
    ExpectValues(GMathEngine::tv_GreatCircleDistance(Column({0, 0, 0, 0}), Column({0, 1, 2, 3, 4, 5})),
                 {kNaN, fOneDegree, fOneDegree, fOneDegree, kNaN, kNaN}, 1e-9);
    // Positions that round past a cosine of 1 are still 0 apart.
    ExpectValues(GMathEngine::tv_GreatCircleDistance(Column({0.08, 0.08}), Column({7.1, 7.1})), {kNaN, 0});
    // Same position, with the third column rising by 350 - 100 = 250. The result 0.25 shows that
    // this column is in thousandths of the result's unit.
    ExpectValues(GMathEngine::tv_StraightLineDistance(Column({0, 0}), Column({0, 0}), Column({100, 350})),
                 {kNaN, 0.25}, 1e-12);
    // Opposite points are joined straight through the centre: 2 * 6378.135 = 12756.27, where the
    // way along the surface would be pi times the radius.
    ExpectValues(GMathEngine::tv_StraightLineDistance(Column({0, 0}), Column({0, 180}), Column({0, 0})),
                 {kNaN, 12756.27}, 1e-9);
    // A quarter turn gives the chord of a right angle, the radius times the square root of 2.
    ExpectValues(GMathEngine::tv_StraightLineDistance(Column({0, 0}), Column({0, 90}), Column({0, 0})),
                 {kNaN, 6378.135 * std::sqrt(2.0)}, 1e-9);
    ExpectRejected(GMathEngine::tv_StraightLineDistance(Column({0}), Column({0}), Number(0)),
                   L"The third argument of StraightLineDistance should be a column.", 0.0);
    // Here the result is a scalar 0, not the NaN that most functions in these tests give for
    // unusable input.
    const GTreeValue t = GMathEngine::tv_TTest(Column({1}), Number(2), Number(3), Column({}));
    EXPECT_TRUE(t.m_bIsNumber);
    EXPECT_EQ(t.m_fNumber, 0);
}
} // namespace
