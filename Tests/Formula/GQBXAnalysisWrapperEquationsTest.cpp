// The wrapper's members that parse and show equations, which translate them through the formula engine.
#include "Analysis/GQBXAnalysisWrapper.h"

#include "Support/TallyscopeTest.h"

#include <string>
#include <vector>

namespace
{
class GQBXAnalysisWrapperEquationsTest : public TallyscopeTest
{
};

// Handles are taken to be handed out in sequence, so the parsed handle minus one is the handle
// TestEquation used.
TEST_F(GQBXAnalysisWrapperEquationsTest, TestingAnEquationKeepsNoHandleAndReportsWhereItFailed)
{
    int32_t nPosition = 99;
    EXPECT_EQ(GQBXAnalysisWrapper::TestEquation(L"A*x+B", L"x", &nPosition, false), 0);
    // The test's handle was the last one made before this parse's, and it is gone.
    QBXAnalysis_ParseResult parsed = GQBXAnalysisWrapper::Parse(L"A*x", L"x", false);
    ASSERT_EQ(parsed.status, 0);
    // An invalid-handle status here means that TestEquation had already released its handle
    // itself; a success would mean it had leaked one.
    EXPECT_EQ(QBXAnalysis_releaseHandle(parsed.handle - 1), QBXAnalysis_StatusInvalidHandle);
    GQBXAnalysisWrapper::ReleaseHandle(&parsed.handle);
    EXPECT_EQ(parsed.handle, kQBXAnalysis_NoHandle);
    // Releasing none changes nothing.
    GQBXAnalysisWrapper::ReleaseHandle(&parsed.handle);
    EXPECT_EQ(parsed.handle, kQBXAnalysis_NoHandle);

    EXPECT_EQ(GQBXAnalysisWrapper::TestEquation(L"A*x+", L"x", &nPosition, false),
              QBXAnalysis_StatusParseError);
    EXPECT_GE(nPosition, 0);
    // "A+B" is well formed, so the failure is not a parse error but the separate status for an
    // equation that never uses x.
    EXPECT_EQ(GQBXAnalysisWrapper::TestEquation(L"A+B", L"x", &nPosition, false),
              QBXAnalysis_StatusNoVariable);
}

TEST_F(GQBXAnalysisWrapperEquationsTest, NamesAndEquationsOfAHandleAndOfNone)
{
    QBXAnalysis_ParseResult parsed = GQBXAnalysisWrapper::Parse(L"A*t^2+B", L"t", false);
    ASSERT_EQ(parsed.status, 0);
    EXPECT_EQ(GQBXAnalysisWrapper::GetNumCoefficients(QBXAnalysis_FitCustom, 0, parsed.handle, false), 2);
    EXPECT_EQ(GQBXAnalysisWrapper::GetCoefficientName(parsed.handle, 1, L"t", false), L"B");
    // Coefficients are numbered from 0 in order of appearance: A is 0, B is 1, and an index past
    // the last gives an empty name.
    EXPECT_EQ(GQBXAnalysisWrapper::GetCoefficientName(parsed.handle, 2, L"t", false), L"");
    // The variable is written under the name passed here, so an equation parsed in t is shown in
    // s.
    EXPECT_EQ(GQBXAnalysisWrapper::GetPrettyEquationEnglish(parsed.handle, L"s", true, false), L"A*s^2+B");
    // ReleaseHandle resets the variable it is given, so the old number is kept apart to query a
    // handle that was real and is now released.
    const uint64_t nReleased = parsed.handle;
    GQBXAnalysisWrapper::ReleaseHandle(&parsed.handle);
    EXPECT_EQ(GQBXAnalysisWrapper::GetCoefficientName(nReleased, 0, L"t", false), L"");
    EXPECT_EQ(GQBXAnalysisWrapper::GetCoefficientName(kQBXAnalysis_NoHandle, 0, L"x", false), L"");
    EXPECT_EQ(GQBXAnalysisWrapper::GetPrettyEquationEnglish(kQBXAnalysis_NoHandle, L"x", false, false), L"");
}

TEST_F(GQBXAnalysisWrapperEquationsTest, EquationsComeBackInTheUsersDecimalSeparator)
{
    UseCommaDecimalSeparator();
    QBXAnalysis_ParseResult parsed = GQBXAnalysisWrapper::Parse(L"A*x+1,5", L"x", false);
    ASSERT_EQ(parsed.status, 0);
    // The same handle serves both forms: "1,5" was read as one and a half, and the decimal
    // separator is chosen when the text is written.
    EXPECT_EQ(GQBXAnalysisWrapper::GetPrettyEquationEnglish(parsed.handle, L"x", true, false), L"Ax+1.5");
    EXPECT_EQ(GQBXAnalysisWrapper::GetPrettyEquationLocalized(parsed.handle, L"x", true, false), L"Ax+1,5");
    GQBXAnalysisWrapper::ReleaseHandle(&parsed.handle);
}

// Texts longer than the library's first buffers come back whole.
TEST_F(GQBXAnalysisWrapperEquationsTest, LongNamesAndEquationsAreNeverCut)
{
    std::wstring sEquation, sPretty;
    std::vector<std::wstring> vNames;
    for (int i = 0; i < 30; ++i)
    {
        // Each name is 72 or 73 characters long and ends in its own number, so a name cut short
        // would no longer match.
        vNames.push_back(L"K" + std::wstring(70, L'q') + std::to_wstring(i));
        sEquation += (i ? L"+" : L"") + vNames.back() + L"*x";
        sPretty += (i ? L" + " : L"") + vNames.back() + L" * x";
    }
    // Without this the test could pass on an equation that fits the first buffer and prove nothing
    // about longer ones.
    ASSERT_GT(sEquation.size(), kQBXAnalysis_PrettyEquationBufferSize);
    QBXAnalysis_ParseResult parsed = GQBXAnalysisWrapper::Parse(sEquation, L"x", false);
    ASSERT_EQ(parsed.status, 0);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(GQBXAnalysisWrapper::GetCoefficientName(parsed.handle, i, L"x", false), vNames[i]);
    EXPECT_EQ(GQBXAnalysisWrapper::GetPrettyEquationEnglish(parsed.handle, L"x", false, false), sPretty);
    GQBXAnalysisWrapper::ReleaseHandle(&parsed.handle);
}

TEST_F(GQBXAnalysisWrapperEquationsTest, UserDefinedEquationsTakeTheAngleSettingLast)
{
    const std::vector<double> vC = {1, 2};
    QBXAnalysis_ParseResult parsed = GQBXAnalysisWrapper::Parse(L"A+B*sin(x)", L"x", false);
    ASSERT_EQ(parsed.status, 0);
    // With the last argument false the angle is in degrees: 1 + 2*sin(90°) = 3. In radians the
    // result would be about 2.79, far outside the tolerance.
    EXPECT_NEAR(GQBXAnalysisWrapper::UserDefinedEval(90, vC.data(), 2, parsed.handle, false, false), 3,
                1e-12);
    GQBXAnalysisWrapper::ReleaseHandle(&parsed.handle);
}
} // namespace
