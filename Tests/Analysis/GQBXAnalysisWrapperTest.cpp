#include "Analysis/GQBXAnalysisWrapper.h"

#include "Support/TallyscopeTest.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
class GQBXAnalysisWrapperTest : public TallyscopeTest
{
};

TEST_F(GQBXAnalysisWrapperTest, VersionIsTheLibrarysThreeNumbers)
{
    EXPECT_EQ(GQBXAnalysisWrapper::GetDisplayVersion(), L"2.0.0");
}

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
    EXPECT_FALSE(vFrequencies.empty());
    EXPECT_EQ(vFrequencies, vFrequencies8);
    EXPECT_EQ(vAmplitudes, vAmplitudes8);
}

TEST_F(GQBXAnalysisWrapperTest, TestingAnEquationKeepsNoHandleAndReportsWhereItFailed)
{
    int32_t nPosition = 99;
    EXPECT_EQ(GQBXAnalysisWrapper::TestEquation(L"A*x+B", L"x", &nPosition, false), 0);
    // The test's handle was the last one made before this parse's, and it is gone.
    QBXAnalysis_ParseResult parsed = GQBXAnalysisWrapper::Parse(L"A*x", L"x", false);
    ASSERT_EQ(parsed.status, 0);
    EXPECT_EQ(QBXAnalysis_releaseHandle(parsed.handle - 1), QBXAnalysis_StatusInvalidHandle);
    GQBXAnalysisWrapper::ReleaseHandle(&parsed.handle);
    EXPECT_EQ(parsed.handle, kQBXAnalysis_NoHandle);
    // Releasing none changes nothing.
    GQBXAnalysisWrapper::ReleaseHandle(&parsed.handle);
    EXPECT_EQ(parsed.handle, kQBXAnalysis_NoHandle);

    EXPECT_EQ(GQBXAnalysisWrapper::TestEquation(L"A*x+", L"x", &nPosition, false),
              QBXAnalysis_StatusParseError);
    EXPECT_GE(nPosition, 0);
    EXPECT_EQ(GQBXAnalysisWrapper::TestEquation(L"A+B", L"x", &nPosition, false),
              QBXAnalysis_StatusNoVariable);
}

TEST_F(GQBXAnalysisWrapperTest, NamesAndEquationsOfAHandleAndOfNone)
{
    QBXAnalysis_ParseResult parsed = GQBXAnalysisWrapper::Parse(L"A*t^2+B", L"t", false);
    ASSERT_EQ(parsed.status, 0);
    EXPECT_EQ(GQBXAnalysisWrapper::GetNumCoefficients(QBXAnalysis_FitCustom, 0, parsed.handle, false), 2);
    EXPECT_EQ(GQBXAnalysisWrapper::GetCoefficientName(parsed.handle, 1, L"t", false), L"B");
    EXPECT_EQ(GQBXAnalysisWrapper::GetCoefficientName(parsed.handle, 2, L"t", false), L"");
    EXPECT_EQ(GQBXAnalysisWrapper::GetPrettyEquationEnglish(parsed.handle, L"s", true, false), L"A*s^2+B");
    const uint64_t nReleased = parsed.handle;
    GQBXAnalysisWrapper::ReleaseHandle(&parsed.handle);
    EXPECT_EQ(GQBXAnalysisWrapper::GetCoefficientName(nReleased, 0, L"t", false), L"");
    EXPECT_EQ(GQBXAnalysisWrapper::GetCoefficientName(kQBXAnalysis_NoHandle, 0, L"x", false), L"");
    EXPECT_EQ(GQBXAnalysisWrapper::GetPrettyEquationEnglish(kQBXAnalysis_NoHandle, L"x", false, false), L"");
}

TEST_F(GQBXAnalysisWrapperTest, EquationsComeBackInTheUsersDecimalSeparator)
{
    UseCommaDecimalSeparator();
    QBXAnalysis_ParseResult parsed = GQBXAnalysisWrapper::Parse(L"A*x+1,5", L"x", false);
    ASSERT_EQ(parsed.status, 0);
    EXPECT_EQ(GQBXAnalysisWrapper::GetPrettyEquationEnglish(parsed.handle, L"x", true, false), L"Ax+1.5");
    EXPECT_EQ(GQBXAnalysisWrapper::GetPrettyEquationLocalized(parsed.handle, L"x", true, false), L"Ax+1,5");
    GQBXAnalysisWrapper::ReleaseHandle(&parsed.handle);
}

// Texts longer than the library's first buffers come back whole.
TEST_F(GQBXAnalysisWrapperTest, LongNamesAndEquationsAreNeverCut)
{
    std::wstring sEquation, sPretty;
    std::vector<std::wstring> vNames;
    for (int i = 0; i < 30; ++i)
    {
        vNames.push_back(L"K" + std::wstring(70, L'q') + std::to_wstring(i));
        sEquation += (i ? L"+" : L"") + vNames.back() + L"*x";
        sPretty += (i ? L" + " : L"") + vNames.back() + L" * x";
    }
    ASSERT_GT(sEquation.size(), kQBXAnalysis_PrettyEquationBufferSize);
    QBXAnalysis_ParseResult parsed = GQBXAnalysisWrapper::Parse(sEquation, L"x", false);
    ASSERT_EQ(parsed.status, 0);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(GQBXAnalysisWrapper::GetCoefficientName(parsed.handle, i, L"x", false), vNames[i]);
    EXPECT_EQ(GQBXAnalysisWrapper::GetPrettyEquationEnglish(parsed.handle, L"x", false, false), sPretty);
    GQBXAnalysisWrapper::ReleaseHandle(&parsed.handle);
}

TEST_F(GQBXAnalysisWrapperTest, AFitRequestFilledHereFitsThroughTheLibrary)
{
    std::vector<double> vX = {0, 1, 2, 3};
    std::vector<double> vY = {1, 3, 5, 7};
    const QBXAnalysis_FitInput input =
        GQBXAnalysisWrapper::InitFitInput(QBXAnalysis_FitLinear, vX.data(), vY.data(), vX.size(), 0);
    EXPECT_EQ(input.equationHandle, kQBXAnalysis_NoHandle);
    const QBXAnalysis_FitOutput output = GQBXAnalysisWrapper::Fit(input, false);
    ASSERT_EQ(output.status, 0);
    EXPECT_NEAR(output.coefficients[0], 2, 1e-12);
    EXPECT_NEAR(output.coefficients[1], 1, 1e-12);
}

TEST_F(GQBXAnalysisWrapperTest, EvaluatorsTakeTheAngleSettingLast)
{
    EXPECT_NEAR(GQBXAnalysisWrapper::SineEval(90, 2, 1, 0, 1, false), 3, 1e-12);
    EXPECT_NEAR(GQBXAnalysisWrapper::SineEval(std::acos(0.0), 2, 1, 0, 1, true), 3, 1e-12);
    const std::vector<double> vC = {1, 2};
    QBXAnalysis_ParseResult parsed = GQBXAnalysisWrapper::Parse(L"A+B*sin(x)", L"x", false);
    ASSERT_EQ(parsed.status, 0);
    EXPECT_NEAR(GQBXAnalysisWrapper::UserDefinedEval(90, vC.data(), 2, parsed.handle, false, false), 3,
                1e-12);
    GQBXAnalysisWrapper::ReleaseHandle(&parsed.handle);
}
} // namespace
