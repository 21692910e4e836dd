/*
 * Checks how a function model turns its kind, coefficients and settings into a value and a short
 * name. The tests fill the public fields of a model directly, without running a fit, and then ask
 * for the result. Trigonometric kinds also depend on the global angle setting
 * GMathEngine::kbRadians, which the fixture saves and restores around each test. A value that
 * cannot be computed is expected as NaN.
 */
#include "Analysis/GFunctionModel.h"

#include "Analysis/QBXAnalysis.h"
#include "Base/QBXResourceStrings.h"
#include "Formula/GMathEngine.h"
#include "Support/TallyscopeTest.h"

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// The angle setting is static and outlives a test, so a test that changes it would otherwise
// affect those that run after it in the same process.
class GFunctionModelTest : public TallyscopeTest
{
protected:
    void TearDown() override
    {
        GMathEngine::kbRadians = m_bOldRadians;
        TallyscopeTest::TearDown();
    }
    // Initialised when the fixture is constructed, before the test body can change the setting.
    bool m_bOldRadians = GMathEngine::kbRadians;
};

constexpr double kPi = 3.141592653589793;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One evaluation: the model's kind, coefficients and power, the x to evaluate at, and the value
// expected there. NaN as the expected value means that the model must give none.
struct SValueCase
{
    int32_t m_nKind;
    std::vector<double> m_vCoefficients;
    double m_fPower;
    double m_fX;
    double m_fExpected;
};

class GFunctionModelValue : public GFunctionModelTest, public ::testing::WithParamInterface<SValueCase>
{
};

TEST_P(GFunctionModelValue, EachKindEvaluatesItsCoefficientsInTheModelsOrder)
{
    const SValueCase& c = GetParam();
    // Set explicitly because the sine and cosine cases give their x in radians, such as kPi / 2.
    GMathEngine::kbRadians = true;
    GFunctionModel model(nullptr);
    model.m_eFunctionType = static_cast<EFunctionType>(c.m_nKind);
    model.m_vCoefficients = c.m_vCoefficients;
    model.m_fPower = c.m_fPower;
    const double fValue = model.CalculateValue(c.m_fX);
    // NaN compares unequal to everything, itself included, so EXPECT_NEAR could not accept it.
    if (std::isnan(c.m_fExpected))
        EXPECT_TRUE(std::isnan(fValue)) << fValue;
    else
        EXPECT_NEAR(fValue, c.m_fExpected, 1e-12);
}

// Kinds 11 and 15 keep the rate before the offset: at x = 0 only the offset B shows.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GFunctionModelValue,
    ::testing::Values(
        SValueCase{0, {2}, 1, 3, 6}, SValueCase{1, {2, 1}, 1, 3, 7}, SValueCase{2, {1, 2, 3}, 1, 2, 11},
        SValueCase{3, {1, 2, 3, 4}, 1, 2, 49}, SValueCase{4, {1, 0, 0, 0, 1}, 1, 2, 17},
        SValueCase{5, {0, 0, 0, 0, 0, 1}, 1, 2, 32}, SValueCase{6, {3, 2}, 1, 2, 12},
        SValueCase{7, {3}, 3, 2, 24}, SValueCase{8, {6}, 1, 2, 3}, SValueCase{9, {8}, 1, 2, 2},
        SValueCase{10, {16, 1}, 4, 2, 2}, SValueCase{11, {2, 1, 5}, 1, 0, 7},
        SValueCase{12, {2, 1}, 1, std::exp(1.0), 2}, SValueCase{13, {2, 1, 3}, 1, 2, 203},
        SValueCase{14, {3, 1}, 1, 100, 6}, SValueCase{15, {2, 1, 5}, 1, 0, 5},
        SValueCase{16, {2, 1, 0, 1}, 1, kPi / 2, 3}, SValueCase{17, {2, 1, 0, 1}, 1, 0, 3},
        SValueCase{18, {1, 0}, 1, 0, 1 / std::sqrt(2 * kPi)}, SValueCase{19, {2, 3, 1, 1}, 1, 3, 3},
        SValueCase{20, {2, 1, 0, 1}, 1, 0, 3}, SValueCase{21, {2, 0, 1, 0, 1}, 1, kPi / 2, 3},
        // No function, a user-defined kind without an equation, outside the domain, and
        // fewer coefficients than the kind takes.
        SValueCase{-1, {1}, 1, 1, kNaN}, SValueCase{22, {1}, 1, 1, kNaN}, SValueCase{1000, {1}, 1, 1, kNaN},
        SValueCase{8, {6}, 1, 0, kNaN}, SValueCase{1, {2}, 1, 3, kNaN}));

TEST_F(GFunctionModelTest, ValueFollowsTheFitStatusTimeOffsetAngleSettingAndEquation)
{
    GFunctionModel model(nullptr);
    model.m_eFunctionType = kFunctionTypeLinear;
    model.m_vCoefficients = {1, 0};
    model.m_bUseTimeOffset = true;
    model.m_fTimeOffset = 2;
    // The offset is subtracted from x before the line is evaluated: 5 - 2 = 3.
    EXPECT_EQ(model.CalculateValue(5), 3);
    // A status other than 0 marks the fit as failed, and its coefficients are then ignored
    // although they are still there.
    model.m_nFitStatus = 1;
    EXPECT_TRUE(std::isnan(model.CalculateValue(5)));

    GFunctionModel sine(nullptr);
    sine.m_eFunctionType = kFunctionTypeSine;
    sine.m_vCoefficients = {1, 1, 0, 0};
    // In degrees, 90 is the crest of the sine, so the amplitude 1 comes back.
    GMathEngine::kbRadians = false;
    EXPECT_NEAR(sine.CalculateValue(90), 1, 1e-12);

    GFunctionModel user(nullptr);
    user.m_eFunctionType = kFunctionTypeUserDefined;
    const QBXAnalysis_ParseResult parsed = QBXAnalysis_parseEquation("A*x^2+B", "x", false);
    // Stops here on a parse error, so that the model is not given a handle from a failed parse.
    ASSERT_EQ(parsed.status, 0);
    // The model owns the handle from here on.
    user.m_nEquationHandle = parsed.handle;
    user.m_vCoefficients = {2, 1};
    // The coefficients go to A and B in that order: 2 * 9 + 1 = 19.
    EXPECT_EQ(user.CalculateValue(3), 19);
}

TEST_F(GFunctionModelTest, ShortNameIsTheKindsEntryOfTheRunOrTheFitText)
{
    const cppstring sFit = QBXResourceStrings::StringValueForKey(L"IDSX_FIT");
    // The short names are found by position: kind n uses the entry n places after this key, up to
    // kind 21. The string resources must therefore keep these 22 entries together and in the order
    // of the kinds.
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(L"IDSX_SHORT_EQ1");
    struct SCase
    {
        int32_t m_nKind;
        cppstring m_sExpected;
    };
    for (const SCase& c :
         {SCase{-1, sFit}, SCase{0, QBXResourceStrings::GetStringByIndex(nFirst)},
          SCase{21, QBXResourceStrings::GetStringByIndex(nFirst + 21)}, SCase{22, sFit}, SCase{1000, sFit}})
    {
        GFunctionModel model(nullptr);
        model.m_eFunctionType = static_cast<EFunctionType>(c.m_nKind);
        EXPECT_EQ(model.GetShortName(), c.m_sExpected) << c.m_nKind;
    }
    GFunctionModel model(nullptr);
    EXPECT_EQ(model.m_eStdType, kStdObjectTypeFunctionModel);
    EXPECT_EQ(model.m_eFunctionType, kFunctionTypeNone);
    // If the last entry equalled the fallback text, the case for kind 21 could not tell a lookup
    // from the fallback.
    EXPECT_NE(sFit, QBXResourceStrings::GetStringByIndex(nFirst + 21));
}
} // namespace
