#include "Formula/GMathEngine.h"

#include "FormulaTestSupport.h"
#include "FormulaValues.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kPi = 3.141592653589793;

// A cuff pumped to 180 in 2 s, then let down by 2.5 per second, with a 1 Hz pulse whose height rises to
// 3 at second 25 and falls again; sampled at 100 Hz for the given seconds.
struct SRecording
{
    std::vector<double> vPressure, vTime;
};

SRecording Recording(double fSeconds, double fPeakTime = 25.0)
{
    SRecording r;
    for (int i = 0; i * 0.01 <= fSeconds + 1e-9; ++i)
    {
        const double t = i * 0.01;
        const double fCuff = t < 2 ? 90 * t : 180 - 2.5 * (t - 2);
        const double fEnvelope = 3 * std::exp(-std::pow((t - fPeakTime) / 15, 2));
        r.vTime.push_back(t);
        r.vPressure.push_back(fCuff + (t < 2 ? 0 : fEnvelope * std::pow(std::sin(kPi * (t - 2)), 2)));
    }
    return r;
}

class BloodPressureTest : public FormulaFunctionTest
{
};

TEST_F(BloodPressureTest, RegularPulseGivesItsRateAndPressuresOnTheRamp)
{
    const SRecording r = Recording(48);
    const GTreeValue p = Column(r.vPressure), t = Column(r.vTime);
    double fSystolic = 0, fDiastolic = 0, fPulse = 0, fMean = 0;
    std::vector<double> vOscillations, vPeaks;
    GMathEngine::FindSystolicAndDiastolic(p, t, &fSystolic, &fDiastolic, &fPulse, &fMean, &vOscillations,
                                          &vPeaks);
    EXPECT_NEAR(fPulse, 60, 0.5);
    // The largest peak lies between seconds 20 and 30; systolic before it (higher pressure), diastolic
    // after.
    EXPECT_GT(fMean, 180 - 2.5 * 28);
    EXPECT_LT(fMean, 180 - 2.5 * 18);
    EXPECT_GT(fSystolic, fMean);
    EXPECT_LT(fDiastolic, fMean);
    EXPECT_EQ(GMathEngine::tv_pulse(p, t).m_fNumber, fPulse);
    EXPECT_EQ(GMathEngine::tv_systolic(p, t).m_fNumber, fSystolic);
    EXPECT_EQ(GMathEngine::tv_diastolic(p, t).m_fNumber, fDiastolic);
    EXPECT_EQ(GMathEngine::tv_meanArterialPressure(p, t).m_fNumber, fMean);
    // The columns line up with the input rows: nothing before the segment, every kept peak a value
    // of the oscillation column at its row.
    EXPECT_EQ(GMathEngine::tv_Oscillations(p, t).m_vNumbers.size(), vOscillations.size());
    ASSERT_LE(vOscillations.size(), r.vTime.size());
    ASSERT_LE(vPeaks.size(), vOscillations.size());
    EXPECT_TRUE(std::isnan(vOscillations[0]));
    std::size_t nPeaks = 0;
    for (std::size_t i = 0; i < vPeaks.size(); ++i)
        if (!std::isnan(vPeaks[i]))
        {
            ++nPeaks;
            EXPECT_EQ(vPeaks[i], vOscillations[i]) << i;
        }
    EXPECT_GE(nPeaks, 30u);
}

TEST_F(BloodPressureTest, EmptyCellsAreDroppedAndColumnsKeepTheirRows)
{
    SRecording r = Recording(48);
    const GTreeValue whole = GMathEngine::tv_Oscillations(Column(r.vPressure), Column(r.vTime));
    // An empty pressure cell inside the segment: the row gets no value, every other row its own.
    r.vPressure[2000] = kNaN;
    const GTreeValue gapped = GMathEngine::tv_Oscillations(Column(r.vPressure), Column(r.vTime));
    ASSERT_EQ(gapped.m_vNumbers.size(), whole.m_vNumbers.size());
    EXPECT_TRUE(std::isnan(gapped.m_vNumbers[2000]));
    EXPECT_NEAR(gapped.m_vNumbers[3000], whole.m_vNumbers[3000], 0.05);
    EXPECT_TRUE(std::isfinite(GMathEngine::tv_pulse(Column(r.vPressure), Column(r.vTime)).m_fNumber));
}

struct SFailureCase
{
    const char* m_pName;
    double m_fSeconds;
    std::wstring m_sTrace;
};

class BloodPressureFailures : public FormulaTest, public ::testing::WithParamInterface<SFailureCase>
{
};

TEST_P(BloodPressureFailures, EveryOutputIsMissing)
{
    const SFailureCase& c = GetParam();
    SRecording r = Recording(c.m_fSeconds);
    // A cuff that only deflates: no oscillation to find.
    if (c.m_fSeconds > 41)
        for (std::size_t i = 0; i < r.vPressure.size(); ++i)
            r.vPressure[i] = r.vTime[i] < 2 ? 90 * r.vTime[i] : 180 - 2.5 * (r.vTime[i] - 2);
    StFormulaTrace trace;
    const GTreeValue p = Column(r.vPressure), t = Column(r.vTime);
    for (auto pFunction : {GMathEngine::tv_systolic, GMathEngine::tv_diastolic, GMathEngine::tv_pulse,
                           GMathEngine::tv_meanArterialPressure})
        EXPECT_TRUE(std::isnan(pFunction(p, t).m_fNumber));
    ExpectValues(GMathEngine::tv_OscillatoryPeaks(p, t), {kNaN});
    if (!c.m_sTrace.empty())
    {
        EXPECT_GT(trace.Count(c.m_sTrace), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BloodPressureFailures,
                         ::testing::Values(SFailureCase{"TooShort", 40, L""},
                                           SFailureCase{"NoOscillation", 48, L"Found less than 30 peaks."}),
                         SCaseName());

TEST_F(BloodPressureTest, CuffRemovalEndsTheSegmentAfterTheMinimumLength)
{
    StFormulaTrace trace;
    SRecording r = Recording(48);
    // A fall of 5 at second 45 (row 4500).
    for (std::size_t i = 4500; i < r.vPressure.size(); ++i)
        r.vPressure[i] -= 5;
    const GTreeValue oscillations = GMathEngine::tv_Oscillations(Column(r.vPressure), Column(r.vTime));
    EXPECT_EQ(oscillations.m_vNumbers.size(), 4500u);
    EXPECT_EQ(trace.Count(L"Assume cuff removal at index: 4500"), 1u);
}
} // namespace

namespace
{
// One beat every 2 s, at the even seconds, the middle of each flattening block, over 90 s of slow
// deflation; a spike of 5 tops the beat at second fSpike.
SRecording SlowRecording(double fSpike)
{
    SRecording r;
    for (int i = 0; i <= 9000; ++i)
    {
        const double t = i * 0.01;
        const double fCuff = t < 2 ? 90 * t : 180 - 1.2 * (t - 2);
        const double fEnvelope = 3 * std::exp(-std::pow((t - 45) / 30, 2));
        // Gentle enough on its sides not to read as the cuff coming off.
        const double fSpikeHeight =
            std::fabs(t - fSpike) < 0.4 ? 5 * std::pow(std::cos(kPi * (t - fSpike) / 0.8), 2) : 0;
        r.vTime.push_back(t);
        r.vPressure.push_back(fCuff + fSpikeHeight +
                              (t < 2 ? 0 : fEnvelope * std::pow(std::sin(kPi * (t - 1) / 2), 2)));
    }
    return r;
}

TEST_F(BloodPressureTest, OutlierSpikeLeavesThePeaksButCountsAsABeat)
{
    const SRecording plain = SlowRecording(-10), spiked = SlowRecording(60);
    const double fPulse = GMathEngine::tv_pulse(Column(plain.vPressure), Column(plain.vTime)).m_fNumber;
    EXPECT_NEAR(fPulse, 30, 0.5);
    EXPECT_EQ(GMathEngine::tv_pulse(Column(spiked.vPressure), Column(spiked.vTime)).m_fNumber, fPulse);
    const std::vector<double> vPlain =
        GMathEngine::tv_OscillatoryPeaks(Column(plain.vPressure), Column(plain.vTime)).m_vNumbers;
    const std::vector<double> vSpiked =
        GMathEngine::tv_OscillatoryPeaks(Column(spiked.vPressure), Column(spiked.vTime)).m_vNumbers;
    // The spike's peak, near row 6000, is gone from the peak column; the peaks away from its window stay.
    const auto Peaks = [](const std::vector<double>& v, std::size_t nFrom, std::size_t nTo)
    {
        std::size_t n = 0;
        for (std::size_t i = nFrom; i < std::min(nTo, v.size()); ++i)
            n += !std::isnan(v[i]);
        return n;
    };
    EXPECT_EQ(Peaks(vPlain, 5900, 6100), 1u);
    EXPECT_EQ(Peaks(vSpiked, 5900, 6100), 0u);
    EXPECT_EQ(Peaks(vSpiked, 0, 5500), Peaks(vPlain, 0, 5500));
}
} // namespace
