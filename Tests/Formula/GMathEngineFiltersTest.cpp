/*
 * Checks the GMathEngine filters, which take a signal column and its time column. Low pass, high
 * pass, band pass and band stop go through one alignment test that holds them to the same rules
 * for empty rows and short input. Damping strength, the decaying peak filter and the rejection
 * messages have tests of their own. Results are compared by row, because an output value belongs
 * to the row of its input sample.
 */
#include "Formula/GMathEngine.h"

#include "FormulaValues.h"

#include <cmath>

namespace
{
class FiltersTest : public FormulaFunctionTest
{
};

using Filter = GTreeValue (*)(const GTreeValue&, const GTreeValue&);

struct SAlignmentCase
{
    const char* m_pName;
    Filter m_pFilter;
};

class FilterAlignment : public FiltersTest, public ::testing::WithParamInterface<SAlignmentCase>
{
};

// Rows 0 and 2 hold the first two kept samples, so the sampling interval is 0.2.
TEST_P(FilterAlignment, OutputLinesUpWithTheInputRows)
{
    // Row 1 is empty in the middle and rows 8 and 9 at the end. The result therefore has 8 rows:
    // the gap stays as NaN, the trailing rows are cut.
    std::vector<double> vData = {1, kNaN, 3, 4, 5, 6, 7, 8, kNaN, kNaN}, vTimes;
    for (int i = 0; i < 10; ++i)
        vTimes.push_back(i * 0.1);
    const GTreeValue result = GetParam().m_pFilter(Column(vData), Column(vTimes));
    // Assertions rather than expectations, since the indexing below needs a column of 8 rows.
    ASSERT_FALSE(result.m_bIsNumber);
    ASSERT_EQ(result.m_vNumbers.size(), 8u);
    EXPECT_TRUE(std::isnan(result.m_vNumbers[1]));
    for (std::size_t i : {0u, 2u, 3u, 4u, 5u, 6u, 7u})
        EXPECT_TRUE(std::isfinite(result.m_vNumbers[i])) << i;
    // Too few samples for the filter: zeros in their rows.
    ExpectValues(GetParam().m_pFilter(Column({1, kNaN, 3}), Column({0, 0.1, 0.2})), {0, kNaN, 0});
    // One kept sample gives an empty column, where the two samples above give zeros.
    ExpectValues(GetParam().m_pFilter(Column({1, kNaN}), Column({0, 0.1})), {});
}

// The lambdas capture nothing, so they convert to the plain Filter pointer. The last flag selects
// the variant: true means high pass or band stop.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterAlignment,
    ::testing::Values(
        SAlignmentCase{"LowPass", [](const GTreeValue& d, const GTreeValue& t)
                       { return GMathEngine::tv_lowhighPassFilter(d, t, Number(0.5), Number(1), false); }},
        SAlignmentCase{"HighPass", [](const GTreeValue& d, const GTreeValue& t)
                       { return GMathEngine::tv_lowhighPassFilter(d, t, Number(0.5), Number(1), true); }},
        SAlignmentCase{"BandPass", [](const GTreeValue& d, const GTreeValue& t)
                       { return GMathEngine::tv_bandPassFilter(d, t, Number(0.5), Number(1), false); }},
        SAlignmentCase{"BandStop", [](const GTreeValue& d, const GTreeValue& t)
                       { return GMathEngine::tv_bandPassFilter(d, t, Number(0.5), Number(1), true); }}),
    SCaseName());

TEST_F(FiltersTest, LowPassTakesTheCutOffAsAFractionOfTheSamplingRate)
{
    std::vector<double> vData, vTimes;
    for (int i = 0; i < 400; ++i)
    {
        vTimes.push_back(i * 0.01);
        vData.push_back(std::sin(2 * 3.141592653589793 * 40 * i * 0.01));
    }
    // 40 Hz sampled at 100 Hz far above a 2 Hz cut-off: the tail is almost flat.
    const GTreeValue result =
        GMathEngine::tv_lowhighPassFilter(Column(vData), Column(vTimes), Number(0.5), Number(2), false);
    ASSERT_EQ(result.m_vNumbers.size(), 400u);
    // The first 300 rows are left out to give the filter time to settle.
    for (std::size_t i = 300; i < 400; ++i)
        EXPECT_LT(std::fabs(result.m_vNumbers[i]), 0.05) << i;
}

TEST_F(FiltersTest, TimeDecayHoldsPeaksAndDecays)
{
    // Each output is the larger of the sample and the previous output decayed over the elapsed
    // time. After the peak of 10, 3.68 beats the sample 2 and then 1.35 beats 1.
    const double e1 = 10 * std::exp(-1.0), e2 = 10 * std::exp(-2.0);
    ExpectValues(GMathEngine::tv_timeDecayFilter(Column({0, 10, 2, 1}), Column({0, 1, 2, 3}), Number(1)),
                 {0, 10, e1, e2}, 1e-12);
    // Here the last sample, 2, is above the decayed 1.35, so the output follows the signal again.
    ExpectValues(GMathEngine::tv_timeDecayFilter(Column({0, 10, 2, 2}), Column({0, 1, 2, 3}), Number(1)),
                 {0, 10, e1, 2}, 1e-12);
    // Decay depends on time, not on the row count: 0.01 later the held value is about 9.90, still
    // above 8.
    ExpectValues(GMathEngine::tv_timeDecayFilter(Column({0, 10, 8}), Column({0, 1, 1.01}), Number(1)),
                 {0, 10, 10 * std::exp(-0.01)}, 1e-12);
    ExpectValues(GMathEngine::tv_timeDecayFilter(Column({4}), Column({0}), Number(1)), {});
}

TEST_F(FiltersTest, RejectionsNameTheFilter)
{
    // One function serves two filter names, and the flag decides which of them the message uses.
    ExpectRejected(GMathEngine::tv_lowhighPassFilter(Column({1}), Column({1}), Column({1}), Number(1), false),
                   L"The third argument of lowPassFilter should be a number.", 0.0);
    ExpectRejected(GMathEngine::tv_bandPassFilter(Column({1}), Column({1}), Number(1), Column({1}), true),
                   L"The fourth argument of bandStopFilter should be a number.", 0.0);
    ExpectRejected(GMathEngine::tv_timeDecayFilter(Column({1}), Number(1), Number(1)),
                   L"The second argument of timeDecayFilter should be a column.", 0.0);
}
} // namespace
