#include "FormulaTestSupport.h"
#include "FormulaValues.h"

#include <cmath>

namespace
{
// 0, 10, 0, 10, ... at times 0, 1, 2, ...
std::vector<double> Square(std::size_t n)
{
    std::vector<double> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = i % 2 ? 10.0 : 0.0;
    return v;
}

std::vector<double> Times(std::size_t n, double fStep = 1.0)
{
    std::vector<double> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = static_cast<double>(i) * fStep;
    return v;
}

class RatesTest : public FormulaFunctionTest
{
};

TEST_F(RatesTest, PeakDetectorCountsExcursionsAboveTheHighThreshold)
{
    std::vector<uint64_t> vPeaks;
    double fAmplitude = -1;
    EXPECT_DOUBLE_EQ(
        GMathEngine::FindRateOnInterval(Square(6), Times(6), 25, 75, 0, 0, 5, &vPeaks, &fAmplitude), 0.5);
    EXPECT_EQ(vPeaks, (std::vector<uint64_t>{1, 3, 5}));
    EXPECT_EQ(fAmplitude, 10);

    // A plateau that keeps rising is one peak at its highest sample; a dip above the low threshold
    // starts none.
    const std::vector<double> vPlateau = {0, 8, 9, 5, 10, 0, 10};
    EXPECT_DOUBLE_EQ(GMathEngine::FindRateOnInterval(vPlateau, Times(7), 25, 75, 0, 0, 6, &vPeaks), 0.5);
    EXPECT_EQ(vPeaks, (std::vector<uint64_t>{4, 6}));

    // One peak gives 0; a flat signal gives 0 and leaves the outputs alone.
    EXPECT_EQ(GMathEngine::FindRateOnInterval(Square(3), Times(3), 25, 75, 0, 0, 2), 0.0);
    vPeaks = {7};
    EXPECT_EQ(GMathEngine::FindRateOnInterval({3, 3, 3}, Times(3), 25, 75, 0, 0, 2, &vPeaks, &fAmplitude),
              0.0);
    EXPECT_EQ(vPeaks, (std::vector<uint64_t>{7}));
    EXPECT_EQ(fAmplitude, 10);
}

struct SRateCase
{
    const char* m_pName;
    std::vector<double> m_vSignal, m_vTimes;
    double m_fWindow, m_fStep;
    std::vector<double> m_vExpected;
};

class RateWindows : public RatesTest, public ::testing::WithParamInterface<SRateCase>
{
};

TEST_P(RateWindows, RatesLandAtTheRowThatClosedTheirWindow)
{
    const SRateCase& c = GetParam();
    ExpectValues(GMathEngine::tv_rate(Column(c.m_vSignal), Column(c.m_vTimes), Number(c.m_fWindow),
                                      Number(25), Number(75), Number(0), Number(c.m_fStep)),
                 c.m_vExpected);
    EXPECT_TRUE(GTreeNode::ksError.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RateWindows,
    ::testing::Values(
        SRateCase{"ConsecutiveWindows",
                  Square(10),
                  Times(10),
                  4,
                  0,
                  {kNaN, kNaN, kNaN, kNaN, 0.5, kNaN, kNaN, kNaN, kNaN, 0.5}},
        SRateCase{"SlidingWindows",
                  Square(10),
                  Times(10),
                  4,
                  2,
                  {kNaN, kNaN, kNaN, kNaN, 0.5, kNaN, 0.5, kNaN, 0.5}},
        // A tenth of the span, 2: windows of two rows hold one peak each.
        SRateCase{"ZeroWindowIsATenthOfTheSpan", Square(21), Times(21), 0, 0, {kNaN, kNaN, 0, kNaN, kNaN, 0,
                                                                               kNaN, kNaN, 0, kNaN, kNaN, 0,
                                                                               kNaN, kNaN, 0, kNaN, kNaN, 0,
                                                                               kNaN, kNaN, 0}},
        SRateCase{"WindowLongerThanTheSpan", Square(10), Times(10), 20, 0, {}},
        // An empty signal cell is dropped from the analysis, and every later rate stays on the row it
        // was measured at.
        SRateCase{"EmptyCellsKeepRowsInPlace",
                  {0, 10, 0, 10, kNaN, 0, 10, 0, 10, 0, 10},
                  {0, 1, 2, 3, 3.5, 4, 5, 6, 7, 8, 9},
                  4,
                  0,
                  {kNaN, kNaN, kNaN, kNaN, kNaN, 0.5, kNaN, kNaN, kNaN, kNaN, 0.5}}),
    SCaseName());

TEST_F(RatesTest, RateRejectsArgumentsInOrder)
{
    const GTreeValue c = Column({1, 2}), n = Number(1);
    ExpectRejected(GMathEngine::tv_rate(n, c, n, n, n, n, n),
                   L"The first argument of rate should be a column.");
    ExpectRejected(GMathEngine::tv_rate(c, n, n, n, n, n, n),
                   L"The second argument of rate should be a column.");
    ExpectRejected(GMathEngine::tv_rate(c, c, n, n, n, n, c),
                   L"The seventh argument of rate should be a number.");
    ExpectRejected(GMathEngine::tv_beatsPerMinute(c, c, n, n, n, c, n),
                   L"The sixth argument of beatsPerMinute should be a number.");
}

class BeatsTest : public FormulaTest
{
};

TEST_F(BeatsTest, BeatsPerMinuteReadsTheTimeColumnForItsUnitOnly)
{
    GTreeNode::ksError.clear();
    GColumn* pTime = AddColumn(AddDataSet(L"Run 1"), L"Time");
    const auto Beats = [&](std::vector<double> vSignal, std::vector<double> vTimes)
    {
        return GMathEngine::tv_beatsPerMinute(Column(std::move(vSignal)),
                                              Column(std::move(vTimes), pTime->GetID()), Number(4),
                                              Number(25), Number(75), Number(0), Number(0));
    };
    pTime->SetUnits(L"s");
    ExpectValues(Beats(Square(10), Times(10)), {kNaN, kNaN, kNaN, kNaN, 30, kNaN, kNaN, kNaN, kNaN, 30});
    pTime->SetUnits(L"ms");
    ExpectValues(Beats(Square(10), Times(10, 1000)),
                 {kNaN, kNaN, kNaN, kNaN, 30, kNaN, kNaN, kNaN, kNaN, 30});

    // An empty time cell drops its row only: the signal stays paired with its own times.
    pTime->SetUnits(L"s");
    ExpectValues(Beats({0, 10, 0, 10, 0, 10, 0, 10, 0, 10, 0}, {0, 1, 2, kNaN, 3, 4, 5, 6, 7, 8, 9}),
                 {kNaN, kNaN, kNaN, kNaN, kNaN, 0, kNaN, kNaN, kNaN, kNaN, 30});

    // No column behind the time argument: a NaN number and no message.
    const GTreeValue result = GMathEngine::tv_beatsPerMinute(
        Column(Square(10)), Column(Times(10), 0), Number(4), Number(25), Number(75), Number(0), Number(0));
    EXPECT_TRUE(result.m_bIsNumber);
    EXPECT_TRUE(std::isnan(result.m_fNumber));
    EXPECT_TRUE(GTreeNode::ksError.empty());
}

std::vector<double> SineOfPeriodTwo(const std::vector<double>& vTimes)
{
    std::vector<double> v;
    for (double t : vTimes)
        v.push_back(std::sin(3.141592653589793 * t));
    return v;
}

TEST_F(RatesTest, PeriodSlidesOneRowAtATime)
{
    const std::vector<double> vTimes = Times(201, 0.1);
    const GTreeValue result = GMathEngine::tv_period(Column(SineOfPeriodTwo(vTimes)), Column(vTimes),
                                                     Number(10), Number(10), Number(5));
    ASSERT_FALSE(result.m_bIsNumber);
    // The first window ends at time 5, row 50; the window of the last start reaching 20 gives the last.
    ASSERT_EQ(result.m_vNumbers.size(), 50u + 151u);
    for (std::size_t i = 0; i < 50; ++i)
        EXPECT_TRUE(std::isnan(result.m_vNumbers[i])) << i;
    for (std::size_t i = 50; i < result.m_vNumbers.size(); ++i)
        EXPECT_NEAR(result.m_vNumbers[i], 2.0, 0.15) << i;

    // A window past the span: NaN one row short of the input.
    ExpectValues(GMathEngine::tv_period(Column({0, 1, 0, 1}), Column({0, 1, 2, 3}), Number(10), Number(10),
                                        Number(50)),
                 {kNaN, kNaN, kNaN});
    // Columns of different lengths: the number NaN.
    const GTreeValue uneven =
        GMathEngine::tv_period(Column({0, 1, 0}), Column({0, 1}), Number(10), Number(10), Number(1));
    EXPECT_TRUE(uneven.m_bIsNumber && std::isnan(uneven.m_fNumber));
    // A window that does not reach forward gives no periods.
    ExpectValues(
        GMathEngine::tv_period(Column({0, 1, 0}), Column({0, 1, 2}), Number(10), Number(10), Number(0)), {});
    ExpectRejected(GMathEngine::tv_period(Column({0}), Column({0}), Column({}), Number(1), Column({})),
                   L"The fifth argument of period should be a number.", 0.0);
}

TEST_F(RatesTest, AmplitudeOfConsecutiveWindowsStaysOnItsRows)
{
    // A square wave between -1 and 1 with windows of one time unit (two rows).
    const std::vector<double> vWave = {-1, 1, -1, 1, -1, 1, -1, 1};
    ExpectValues(
        GMathEngine::tv_amplitude(Column(vWave), Column(Times(8, 0.5)), Number(25), Number(75), Number(1)),
        {kNaN, kNaN, 2, kNaN, kNaN, 2});
    // Constant data: 0.
    ExpectValues(
        GMathEngine::tv_amplitude(Column({3, 3, 3, 3}), Column(Times(4)), Number(25), Number(75), Number(2)),
        {kNaN, kNaN, 0});
    // A window of 0 is a tenth of the span: windows of one row each.
    ExpectValues(
        GMathEngine::tv_amplitude(Column(Square(11)), Column(Times(11)), Number(25), Number(75), Number(0)),
        {kNaN, 0, kNaN, 0, kNaN, 0, kNaN, 0, kNaN, 0});
    // A NaN in row 3 drops that row only: later values stay at the rows they were measured at.
    ExpectValues(GMathEngine::tv_amplitude(Column({-1, 1, -1, kNaN, 1, -1, 1}), Column(Times(7, 0.5)),
                                           Number(25), Number(75), Number(1)),
                 {kNaN, kNaN, 2, kNaN, kNaN, kNaN, 2});
    ExpectRejected(GMathEngine::tv_amplitude(Column({0}), Number(1), Number(1), Number(1), Number(1)),
                   L"The second argument of amplitude should be a column.", 0.0);
}
} // namespace
