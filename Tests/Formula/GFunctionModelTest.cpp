/*
 * Checks GFunctionModel along two roads. Some tests set a model's kind, coefficients and flags by
 * hand and call CalculateValue, which must work without parsed text for the built-in kinds. Others
 * go through ModifyFunctionModel, which also fills the coefficient names, zero uncertainties and
 * equation handle, and then compare texts, tangents and names. Coefficients are found by position,
 * so much of the file pins their order. The angle setting and the derivative point count live
 * outside the model, and the shared fixture puts them back after each test.
 */
#include "Formula/GFunctionModel.h"

#include "Analysis/GQBXAnalysisWrapper.h"
#include "Analysis/QBXAnalysis.h"
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Formula/GMathEngine.h"
#include "Objects/GDocument.h"
#include "Support/HostileEquations.h"
#include "Support/TallyscopeTest.h"

#include <cmath>
#include <limits>
#include <vector>

namespace
{
class GFunctionModelTest : public TallyscopeTest
{
protected:
    // The point count goes back to a fixed table entry, not to a remembered value, while the angle
    // setting returns to what it was when the fixture was built. Both are reset before the base
    // class tears down.
    void TearDown() override
    {
        GMathEngine::kbRadians = m_bOldRadians;
        // With no current document there is no point count to put back.
        if (GDocument* pDocument = GDocument::GetCurrentDocument())
            pDocument->SetNumDerivativePoints(GMathEngine::gSmoothingPoints[2]);
        TallyscopeTest::TearDown();
    }
    // Initialised when the fixture object is built, which GoogleTest does afresh for each test and
    // before its body runs, so this is the value from before the test changed anything.
    bool m_bOldRadians = GMathEngine::kbRadians;
};

constexpr double kPi = 3.141592653589793;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One hand-filled model, one x and the value expected there; NaN as the expected value means the
// model must give none.
struct SValueCase
{
    // A plain integer, so that numbers outside the known kinds, such as 1000, can be cast and
    // passed in too.
    int32_t m_nKind;
    std::vector<double> m_vCoefficients;
    // Matters in the rows for kinds 7 and 10, where it differs from 1: 3 * 2^3 = 24 and 16 / 2^4 +
    // 1 = 2.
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
    // The sine row expects 2 * sin(pi / 2) + 1 = 3, which holds only when angles are read as
    // radians.
    GMathEngine::kbRadians = true;
    GFunctionModel model(nullptr);
    // The fields are written directly, so no equation is parsed and a built-in kind has to be
    // computed from its coefficients alone.
    model.m_eFunctionType = static_cast<EFunctionType>(c.m_nKind);
    model.m_vCoefficients = c.m_vCoefficients;
    model.m_fPower = c.m_fPower;
    const double fValue = model.CalculateValue(c.m_fX);
    // NaN is unequal to everything, itself included, so a missing value needs its own test;
    // EXPECT_NEAR would fail on it.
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
        SValueCase{8, {6}, 1, 0, kNaN}, SValueCase{1, {2}, 1, 3, kNaN}, SValueCase{0, {}, 1, 3, kNaN},
        SValueCase{3, {1, 2, 3}, 1, 2, kNaN}, SValueCase{5, {0, 0, 0, 0, 1}, 1, 2, kNaN}));

TEST_F(GFunctionModelTest, ValueFollowsTheFitStatusTimeOffsetAngleSettingAndEquation)
{
    GFunctionModel model(nullptr);
    model.m_eFunctionType = kFunctionTypeLinear;
    model.m_vCoefficients = {1, 0};
    // The offset is subtracted from x before the kind is evaluated: 5 - 2 = 3, which the line with
    // slope 1 and intercept 0 hands back.
    model.m_bUseTimeOffset = true;
    model.m_fTimeOffset = 2;
    EXPECT_EQ(model.CalculateValue(5), 3);
    // Shifted once on every kind's road.
    model.m_eFunctionType = kFunctionTypeInverse;
    // 6 / (5 - 2) = 2. An offset taken off twice would give 6 / (5 - 4) = 6 instead.
    model.m_vCoefficients = {6};
    EXPECT_EQ(model.CalculateValue(5), 2);
    // A fit status other than 0 hides the value, although kind and coefficients are still the ones
    // that gave 2 a moment ago.
    model.m_nFitStatus = 1;
    EXPECT_TRUE(std::isnan(model.CalculateValue(5)));

    // A new model, so that the failed fit status and the time offset set above play no part.
    GFunctionModel sine(nullptr);
    sine.m_eFunctionType = kFunctionTypeSine;
    sine.m_vCoefficients = {1, 1, 0, 0};
    GMathEngine::kbRadians = false;
    EXPECT_NEAR(sine.CalculateValue(90), 1, 1e-12);

    GFunctionModel user(nullptr);
    user.m_eFunctionType = kFunctionTypeUserDefined;
    const QBXAnalysis_ParseResult parsed = QBXAnalysis_parseEquation("A*x^2+B", "x", false);
    // Stops the test here if the parse fails, so that no handle from a failed parse reaches the
    // model.
    ASSERT_EQ(parsed.status, 0);
    // The model owns the handle from here on.
    user.m_nEquationHandle = parsed.handle;
    user.m_vCoefficients = {2, 1};
    // 2 * 3^2 + 1 = 19, with A and B taken from positions 0 and 1.
    EXPECT_EQ(user.CalculateValue(3), 19);
}

TEST_F(GFunctionModelTest, ShortNameIsTheKindsEntryOfTheRunOrTheFitText)
{
    const cppstring sFit = QBXResourceStrings::StringValueForKey(L"IDSX_FIT");
    // The short names form an unbroken run of string entries: kind n is entry nFirst + n, for
    // kinds 0 to 21. Inserting or reordering entries within the run would shift the names of the
    // kinds after it.
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(L"IDSX_SHORT_EQ1");
    struct SCase
    {
        int32_t m_nKind;
        cppstring m_sExpected;
    };
    // Covers both ends of the run and the numbers just outside it. Kind 22 is the user-defined
    // one, which has no entry and falls back to the fit text, as -1 and 1000 do.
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
    // Were the last entry equal to the fit text, the cases for 21 and 22 could not tell a lookup
    // from the fallback.
    EXPECT_NE(sFit, QBXResourceStrings::GetStringByIndex(nFirst + 21));
}
struct SKindCase
{
    int32_t m_nKind;
    // The expected coefficient names in the order of m_vCoefficients, joined with commas.
    const wchar_t* m_pNames;
};

class GFunctionModelKind : public GFunctionModelTest, public ::testing::WithParamInterface<SKindCase>
{
};

// Puts a comma before each name but the first, so that a whole list is compared as one string and
// a mismatch prints readably.
std::wstring Joined(const std::vector<cppstring>& vNames)
{
    std::wstring s;
    for (const cppstring& sName : vNames)
        s += (s.empty() ? L"" : L",") + sName;
    return s;
}

// The kind's equation text parses with its coefficients in the model's order, and evaluating that
// equation agrees with the kind's own evaluator.
TEST_P(GFunctionModelKind, EquationTextNamesAndValuesAgreeWithTheEvaluator)
{
    const SKindCase& c = GetParam();
    GMathEngine::kbRadians = true;
    GFunctionModel model(nullptr);
    model.ModifyFunctionModel(static_cast<EFunctionType>(c.m_nKind), 3, L"x");
    // The handle is evaluated further down, so the test cannot go on without a parsed equation.
    ASSERT_TRUE(model.m_bEquationReady);
    EXPECT_EQ(model.m_eFunctionType, c.m_nKind);
    EXPECT_EQ(Joined(model.m_vCoefficientNames), c.m_pNames);
    // Both sizes must agree before the loop and the evaluation below, which pass the coefficients
    // as a pointer and a count.
    ASSERT_EQ(model.m_nNumCoefficients, model.m_vCoefficientNames.size());
    ASSERT_EQ(model.m_vCoefficients.size(), model.m_nNumCoefficients);
    EXPECT_EQ(model.m_vUncertainties, std::vector<double>(model.m_nNumCoefficients, 0.0));
    // Gives 0.5, 0.75, 1.0 and so on. As no two are equal, two coefficients in swapped places
    // change the result instead of cancelling out.
    for (std::size_t i = 0; i < model.m_vCoefficients.size(); ++i)
        model.m_vCoefficients[i] = 0.5 + 0.25 * static_cast<double>(i);
    // Positive values keep the kinds that divide by x or take its logarithm defined.
    for (double x : {0.5, 1.5, 2.5})
    {
        // The coefficients go in exactly as the model holds them, without
        // SwapCoefficientforQBXAnalysis, so the parsed names have to stand in the model's own
        // order. The tolerance below grows with the value once it exceeds 1, since the exponential
        // kinds can get large.
        const double fEquation = GQBXAnalysisWrapper::UserDefinedEval(
            x, model.m_vCoefficients.data(), static_cast<int32_t>(model.m_vCoefficients.size()),
            model.m_nEquationHandle, true, false);
        // The Gaussian's evaluator divides by C^2, its text by 2C^2, as the library keeps them.
        if (c.m_nKind == kFunctionTypeGaussian)
            EXPECT_GT(std::abs(model.CalculateValue(x) - fEquation), 1e-6) << x;
        else
            EXPECT_NEAR(model.CalculateValue(x), fEquation, 1e-9 * std::max(1.0, std::abs(fEquation))) << x;
    }
}

// Kinds 11 and 15 read A,C,B: the rate C is at index 1 and the offset B at index 2. That matches
// the value table, where {2, 1, 5} at x = 0 gives 2 + 5 = 7 for kind 11.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GFunctionModelKind,
    ::testing::Values(SKindCase{0, L"A"}, SKindCase{1, L"m,b"}, SKindCase{2, L"A,B,C"},
                      SKindCase{3, L"A,B,C,D"}, SKindCase{4, L"A,B,C,D,E"}, SKindCase{5, L"A,B,C,D,E,F"},
                      SKindCase{6, L"A,B"}, SKindCase{7, L"A"}, SKindCase{8, L"A"}, SKindCase{9, L"A"},
                      SKindCase{10, L"A,B"}, SKindCase{11, L"A,C,B"}, SKindCase{12, L"A,B"},
                      SKindCase{13, L"A,B,C"}, SKindCase{14, L"A,B"}, SKindCase{15, L"A,C,B"},
                      SKindCase{16, L"A,B,C,D"}, SKindCase{17, L"A,B,C,D"}, SKindCase{18, L"S,M"},
                      SKindCase{19, L"A,B,C,D"}, SKindCase{20, L"A,B,C,D"}, SKindCase{21, L"A,B,C,D,E"}));

TEST_F(GFunctionModelTest, RateAndOffsetSwapForTheLibrary)
{
    GFunctionModel model(nullptr);
    // A new model has no kind yet, so it has no value at any x.
    EXPECT_TRUE(std::isnan(model.CalculateValue(0)) && std::isnan(model.CalculateValue(1e6)));
    model.ModifyFunctionModel(kFunctionTypeNaturalExponent, 0, L"x");
    model.m_vCoefficients = {2, 0.5, 1};
    // The model's order is amplitude, rate, offset: 2 * exp(-0.5 * 2) + 1.
    EXPECT_NEAR(model.CalculateValue(2), 2 * std::exp(-1.0) + 1, 1e-12);
    std::vector<double> v = model.m_vCoefficients;
    // Exchanges positions 1 and 2 in the caller's vector and leaves the model's own coefficients
    // alone. The swap is its own inverse, so the second call below restores the order; calling it
    // once too often hands over rate and offset reversed.
    model.SwapCoefficientforQBXAnalysis(&v);
    EXPECT_EQ(v, (std::vector<double>{2, 1, 0.5}));
    model.SwapCoefficientforQBXAnalysis(&v);
    EXPECT_EQ(v, model.m_vCoefficients);
    GFunctionModel linear(nullptr);
    // A quadratic also has three coefficients, so the unchanged vector shows that the kind decides
    // about the swap and not the count.
    linear.ModifyFunctionModel(kFunctionTypeQuadratic, 0, L"x");
    linear.SwapCoefficientforQBXAnalysis(&v);
    EXPECT_EQ(v, model.m_vCoefficients);
}

TEST_F(GFunctionModelTest, TimeOffsetShiftsTheValueAndShowsInTheText)
{
    GFunctionModel model(nullptr);
    model.ModifyFunctionModel(kFunctionTypeQuadratic, 0, L"t");
    model.m_vCoefficients = {1, 2, 3};
    // 1 * 9 + 2 * 3 + 3 = 18. With an offset of 2, x = 5 has to give the same value.
    const double fPlain = model.CalculateValue(3);
    EXPECT_EQ(model.GetFunctionString(true, true), L"A*t^2+Bt+C");
    model.m_bUseTimeOffset = true;
    model.m_fTimeOffset = 2;
    EXPECT_EQ(model.CalculateValue(5), fPlain);
    // The second argument chooses how the offset is written: true gives the symbol t0, false its
    // number.
    EXPECT_EQ(model.GetFunctionString(true, true), L"A*(t-t0)^2+B(t-t0)+C");
    EXPECT_EQ(model.GetFunctionString(true, false), L"A*(t-2)^2+B(t-2)+C");
    // Files hold the English equation in x.
    EXPECT_EQ(model.GetFileOutputFunctionString(false, false), L"A * x ^ 2 + B * x + C");
}

TEST_F(GFunctionModelTest, TangentIsTheSlopeOverTheDocumentsPoints)
{
    GFunctionModel model(nullptr);
    model.ModifyFunctionModel(kFunctionTypeQuadratic, 0, L"x");
    model.m_vCoefficients = {1, 0, 0};
    // The slope of x^2 at 3 is 6, and differences taken symmetrically around a point are exact for
    // a parabola at any width. The point count must therefore not change the result.
    for (int32_t n : {3, 7, 97})
    {
        GDocument::GetCurrentDocument()->SetNumDerivativePoints(n);
        double fSlope = 0;
        EXPECT_TRUE(model.CalculateTangent(3, 0.01, &fSlope));
        EXPECT_NEAR(fSlope, 6, 1e-9) << n;
    }
    // A value that is NaN within the nearest pair makes no tangent.
    GFunctionModel inverse(nullptr);
    inverse.ModifyFunctionModel(kFunctionTypeInverse, 0, L"x");
    double fSlope = 0;
    // The left neighbour of 0.01 at a step of 0.01 is x = 0, where the inverse has no value. The
    // call still returns true, so a caller has to look at the slope itself for NaN.
    EXPECT_TRUE(inverse.CalculateTangent(0.01, 0.01, &fSlope));
    EXPECT_TRUE(std::isnan(fSlope));
}

TEST_F(GFunctionModelTest, UserDefinedEquationsParseOrLeaveTheModelReset)
{
    GFunctionModel model(nullptr);
    model.ModifyFunctionModel(L"A*t^2+B", L"t", L"t");
    ASSERT_TRUE(model.m_bEquationReady);
    EXPECT_EQ(model.m_eFunctionType, kFunctionTypeUserDefined);
    EXPECT_EQ(Joined(model.m_vCoefficientNames), L"A,B");
    // The coefficients of a newly parsed equation start at 1, not at 0.
    EXPECT_EQ(model.m_vCoefficients, (std::vector<double>{1, 1}));
    model.m_vCoefficients = {2, 1};
    EXPECT_EQ(model.CalculateValue(3), 19);
    EXPECT_EQ(model.GetFunctionString(true, false), L"A*t^2+B");

    // A failed parse keeps what the model had.
    EXPECT_FALSE(model.ParseEquationFromString(L"A*t+", L"t"));
    EXPECT_EQ(model.CalculateValue(3), 19);

    // Unlike ParseEquationFromString above, this gives up the old equation when the new text does
    // not parse. The kind stays user-defined, but the handle is gone and there is no value.
    model.ModifyFunctionModel(L"A*t+", L"t", L"t");
    EXPECT_FALSE(model.m_bEquationReady);
    EXPECT_EQ(model.m_eFunctionType, kFunctionTypeUserDefined);
    EXPECT_EQ(model.m_nEquationHandle, kQBXAnalysis_NoHandle);
    EXPECT_TRUE(std::isnan(model.CalculateValue(3)));
    // Puts the given variable in place of x and drops the multiplication sign before it; text that
    // does not parse gives an empty string.
    EXPECT_EQ(GFunctionModel::GetFunctionStringWithVariable(L"A*x+B", L"s"), L"As+B");
    EXPECT_EQ(GFunctionModel::GetFunctionStringWithVariable(L"A*x+", L"s"), L"");
}

// Equations deeper than the parser's limit leave a user-defined model unready; the deepest allowed work.
TEST_F(GFunctionModelTest, OverDeepUserDefinedEquationsLeaveTheModelUnready)
{
    for (const SHostileEquation& hostile : HostileEquations("t", "A"))
    {
        GFunctionModel model(nullptr);
        model.ModifyFunctionModel(GTextUtils::ConvertUTF8StringToUTF16WideString(hostile.sText), L"t", L"t");
        EXPECT_FALSE(model.m_bEquationReady) << hostile.pName;
        EXPECT_EQ(model.m_nEquationHandle, kQBXAnalysis_NoHandle) << hostile.pName;
        EXPECT_TRUE(std::isnan(model.CalculateValue(1))) << hostile.pName;
    }
    GFunctionModel deepest(nullptr);
    cppstring sDeepest = L"A*t";
    // Each round wraps the text in one more negation. Their number is even, so the signs cancel
    // and the value stays 3 * 2 = 6.
    for (int i = 0; i < 4998; ++i)
        sDeepest = L"-(" + sDeepest + L")";
    deepest.ModifyFunctionModel(sDeepest, L"t", L"t");
    ASSERT_TRUE(deepest.m_bEquationReady);
    deepest.m_vCoefficients = {3};
    EXPECT_EQ(deepest.CalculateValue(2), 6);
}

TEST_F(GFunctionModelTest, CoefficientTextsNamesTagsAndErrors)
{
    GFunctionModel model(nullptr);
    model.ModifyFunctionModel(kFunctionTypeLinear, 0, L"x");
    model.m_vCoefficients = {2.5, -1};
    model.m_vUncertainties = {0.25, 0.5};
    // The same precision of 2 means two decimals here, 2.50 and -1.00, but two significant digits
    // in the call below, 2.5 and -1.0.
    EXPECT_EQ(model.GetCoefficientStringsWithPrecision(2, true, true),
              (std::vector<cppstring>{L"2.50 +/- 0.25", L"-1.00 +/- 0.50"}));
    EXPECT_EQ(model.GetCoefficientStringsWithPrecision(2, false, false),
              (std::vector<cppstring>{L"2.5", L"-1.0"}));
    const cppstring sTag1 = QBXResourceStrings::StringValueForKey(L"IDSX_LINEAR_TAG_NAME1");
    // The linear kind adds a tag from the string resources to the name m; the power kind below has
    // no tags and returns its bare names.
    EXPECT_EQ(model.GetCoefficientNamesWithTag()[0], L"m" + sTag1);
    GFunctionModel power(nullptr);
    power.ModifyFunctionModel(kFunctionTypePower, 0, L"x");
    EXPECT_EQ(power.GetCoefficientNamesWithTag(), (std::vector<cppstring>{L"A", L"B"}));

    for (const auto& [nStatus, pKey] : {std::pair{1, L"IDSX_CURVEFIT_ERROR_TOO_FEW_POINTS"},
                                        std::pair{2, L"IDSX_CURVEFIT_ERROR_GENERIC"}, std::pair{0, L""}})
    {
        model.m_nFitStatus = nStatus;
        EXPECT_EQ(model.GetErrorString(), *pKey ? QBXResourceStrings::StringValueForKey(pKey) : cppstring());
    }
}

TEST_F(GFunctionModelTest, KindsOfTheSiblingApplicationAndEquationTextsByKind)
{
    struct SCase
    {
        int32_t m_nPM4;
        int32_t m_nKind;
    };
    // Numbers 3 to 7 land on kinds that are not next to each other, so a cast cannot replace the
    // mapping. 8 and -1 give no function, while 1000 comes back unchanged, so the result may still
    // be an unknown kind.
    for (const SCase& c : {SCase{0, 0}, SCase{1, 1}, SCase{2, 2}, SCase{3, 6}, SCase{4, 8}, SCase{5, 9},
                           SCase{6, 11}, SCase{7, 12}, SCase{8, -1}, SCase{-1, -1}, SCase{1000, 1000}})
        EXPECT_EQ(GFunctionModel::KXFunctionTypeFromPM4FunctionType(static_cast<EPM4FunctionType>(c.m_nPM4)),
                  c.m_nKind)
            << c.m_nPM4;
    EXPECT_EQ(GFunctionModel::KXFunctionStringForKXType(kFunctionTypeLinear), L"m*x+b");
    for (int32_t nKind : {-1, 22, 1000})
        EXPECT_EQ(GFunctionModel::KXFunctionStringForKXType(static_cast<EFunctionType>(nKind)), L"") << nKind;
    {
        // Without the run's end no kind is known.
        StResourceText end(L"IDSX_PM4_END_CURVEFIT_FUNCTION_TYPE", std::nullopt);
        EXPECT_EQ(GFunctionModel::KXFunctionTypeFromPM4FunctionType(kPM4FunctionTypeNaturalLog), -1);
    }
}

TEST_F(GFunctionModelTest, UnderADataSetTheModelIsNamedAfterItsEquation)
{
    auto* pWorld = static_cast<GDataWorld*>(Brain()->m_pDataWorld);
    GDataSet* pSet = pWorld->AddNewDataSet(L"Fits");
    // The name given here lasts only until the first ModifyFunctionModel call, which renames a
    // model under a data set after its equation.
    GFunctionModel* pFirst = pSet->AddNewFunctionModel(L"Model");
    pFirst->ModifyFunctionModel(kFunctionTypeLinear, 0, L"x");
    EXPECT_EQ(pFirst->GetName(), L"m*x+b");
    GFunctionModel* pSecond = pSet->AddNewFunctionModel(L"Other");
    pSecond->ModifyFunctionModel(kFunctionTypeLinear, 0, L"x");
    // The first model already holds that text as its name in this set, so the second must end up
    // with a different one.
    EXPECT_NE(pSecond->GetName(), L"m*x+b");
    // Its own name is no clash.
    pFirst->ModifyFunctionModel(kFunctionTypeLinear, 0, L"x");
    EXPECT_EQ(pFirst->GetName(), L"m*x+b");
}
} // namespace
