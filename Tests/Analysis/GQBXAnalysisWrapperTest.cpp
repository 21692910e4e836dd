/*
 * Checks the C++ wrapper around the analysis library: what it refuses before calling the library,
 * how it sizes its inputs and outputs, and which way its angle flag works. Vectors go in, and
 * results come back through output vectors or a returned structure, along with a status that is 0
 * on success. The numerical checks use small data with results known by hand.
 */
#include "Analysis/GQBXAnalysisWrapper.h"

#include "Support/Base/BaseTest.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
class GQBXAnalysisWrapperTest : public BaseTest
{
};

TEST_F(GQBXAnalysisWrapperTest, VersionIsTheLibrarysThreeNumbers)
{
    EXPECT_EQ(GQBXAnalysisWrapper::GetDisplayVersion(), L"2.0.0");
}

// One filter call. m_bOutput tells whether an output vector is passed at all, and m_nValues is the
// expected output size for calls that are not refused.
struct SFilterCase
{
    const char* m_pName;
    std::vector<double> m_vX, m_vY;
    bool m_bOutput;
    int32_t m_nWindow;
    int32_t m_nStatus;
    std::size_t m_nValues;
};

class WrapperFilter : public GQBXAnalysisWrapperTest, public ::testing::WithParamInterface<SFilterCase>
{
};

TEST_P(WrapperFilter, ArgumentsAreCheckedBeforeTheLibrary)
{
    const SFilterCase& c = GetParam();
    // Starts with one value so that a refused call can be seen to leave the caller's vector alone.
    std::vector<double> vOut = {7};
    const int32_t nStatus =
        GQBXAnalysisWrapper::Filter(QBXAnalysis_FilterSavitzkyGolay, c.m_vX, c.m_vY,
                                    c.m_bOutput ? &vOut : nullptr, c.m_nWindow, 2, 0, false);
    EXPECT_EQ(nStatus, c.m_nStatus);
    if (c.m_nStatus == QBXAnalysis_StatusBadArguments)
        EXPECT_EQ(vOut, std::vector<double>{7});
    else
        EXPECT_EQ(vOut.size(), c.m_nValues);
}

const std::vector<double> kFour = {0, 1, 2, 3};

// Status 9 is the bad-arguments status. A window of 2 is refused and 3 is the smallest accepted
// here, giving one value per point. The last argument turns m_pName into the test name, so the
// names must be unique and made of characters googletest allows.
INSTANTIATE_TEST_SUITE_P(Cases, WrapperFilter,
                         ::testing::Values(SFilterCase{"WindowOfTwo", kFour, kFour, true, 2, 9, 0},
                                           SFilterCase{"WindowOfThree", kFour, kFour, true, 3, 0, 4},
                                           SFilterCase{"NoX", {}, {}, true, 3, 9, 0},
                                           SFilterCase{"NoOutput", kFour, kFour, false, 3, 9, 0},
                                           SFilterCase{"SizesDiffer", kFour, {0, 1, 2}, true, 3, 9, 0}),
                         [](const auto& info) { return info.param.m_pName; });

TEST_F(GQBXAnalysisWrapperTest, FFTUsesTheShorterOfXAndY)
{
    std::vector<double> vX = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Two values shorter than vX, so a transform over 10 points would read past the end of vY.
    std::vector<double> vY = {1, 3, 1, 3, 1, 3, 1, 3};
    std::vector<double> vX8(vX.begin(), vX.begin() + 8);
    std::vector<double> vY8 = vY;
    std::vector<double> vFrequencies, vAmplitudes, vFrequencies8, vAmplitudes8;
    ASSERT_EQ(GQBXAnalysisWrapper::FFT(vX, vY, false, QBXAnalysis_FFTWindowNone, &vFrequencies, &vAmplitudes,
                                       false),
              0);
    ASSERT_EQ(GQBXAnalysisWrapper::FFT(vX8, vY8, false, QBXAnalysis_FFTWindowNone, &vFrequencies8,
                                       &vAmplitudes8, false),
              0);
    // Without this check, two empty results would compare equal and the test would pass for
    // nothing.
    EXPECT_FALSE(vFrequencies.empty());
    // Exact equality is right here, since both calls must work on the same 8 points.
    EXPECT_EQ(vFrequencies, vFrequencies8);
    EXPECT_EQ(vAmplitudes, vAmplitudes8);
}

TEST_F(GQBXAnalysisWrapperTest, AFitRequestFilledHereFitsThroughTheLibrary)
{
    std::vector<double> vX = {0, 1, 2, 3};
    std::vector<double> vY = {1, 3, 5, 7};
    // The request is built from raw pointers, so vX and vY are kept alive until Fit has returned.
    const QBXAnalysis_FitInput input =
        GQBXAnalysisWrapper::InitFitInput(QBXAnalysis_FitLinear, vX.data(), vY.data(), vX.size(), 0);
    EXPECT_EQ(input.equationHandle, kQBXAnalysis_NoHandle);
    const QBXAnalysis_FitOutput output = GQBXAnalysisWrapper::Fit(input, false);
    ASSERT_EQ(output.status, 0);
    // The points lie on y = 2x + 1; the slope comes first and the intercept second.
    EXPECT_NEAR(output.coefficients[0], 2, 1e-12);
    EXPECT_NEAR(output.coefficients[1], 1, 1e-12);
}

TEST_F(GQBXAnalysisWrapperTest, EvaluatorsTakeTheAngleSettingLast)
{
    // Both calls evaluate 2 * sin(90 degrees) + 1 = 3, with false for degrees and true for
    // radians. With the flag reversed, this line would take the sine of 90 radians and give about
    // 2.79.
    EXPECT_NEAR(GQBXAnalysisWrapper::SineEval(90, 2, 1, 0, 1, false), 3, 1e-12);
    EXPECT_NEAR(GQBXAnalysisWrapper::SineEval(std::acos(0.0), 2, 1, 0, 1, true), 3, 1e-12);
}
} // namespace
