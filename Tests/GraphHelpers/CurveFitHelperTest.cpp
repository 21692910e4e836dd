/*
 * Checks curve fits on a graph: the numbers they compute, the text box they show, their undo steps
 * and their saved form. Most tests show a small trace whose best line can be worked out by hand,
 * add a fit helper over an x range, change its settings and compare coefficients, error and
 * display lines. The later fixtures build on each other: the manual one adds a selected, drawn box
 * for keys, clicks and typed values, and the moveable one switches that same fit to a line dragged
 * by three handles. Changing a public field takes effect with the next UpdateCalculation, so tests
 * call it after such a change.
 */
#include "GraphHelpers/GUIHelperDataCurveFit.h"

#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Formula/GFunctionModel.h"
#include "Formula/GMathEngine.h"
#include "Graphs/GraphTestSupport.h"
#include "Objects/GMessenger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Shared by all graph-based tests here. Expected lines are put together from the same string
// resources the program reads, so a change of wording or language does not break a comparison.
class CurveFitHelperTest : public GraphFixture
{
protected:
    // A linear fit made as the Linear Fit command makes it, over the range.
    GUIHelperDataCurveFit* LinearFit(GColumn* pTrace, double fStart, double fEnd)
    {
        auto* pFit =
            AddHelper<GUIHelperDataCurveFit>(kStdObjectTypePageHelperDataCurveFit, pTrace, fStart, fEnd);
        pFit->InitializeLinearFit();
        return pFit;
    }
    // Goes through a linear fit first and then changes the model type, so the automatic fit has
    // already run for the new type when the caller gets the helper.
    GUIHelperDataCurveFit* FitOfKind(GColumn* pTrace, EFunctionType eType, double fStart, double fEnd)
    {
        GUIHelperDataCurveFit* pFit = LinearFit(pTrace, fStart, fEnd);
        pFit->ModifyFunctionModel(eType, 1.0, true);
        return pFit;
    }
    // Hands out a modifiable model even from a const fit. Tests use this to set a time offset or
    // cut the coefficients behind the helper's back, and then recalculate.
    static GFunctionModel& Model(const GUIHelperDataCurveFit* pFit) { return *pFit->GetModel(); }
    static cppstring CoefficientLine(const cppstring& sName, const cppstring& sValue)
    {
        return sName + Text(L"IDSX_LTR_DIRECTIONAL_CHARACTER") + Text(L"IDSX_COLON") + Text(L"IDSX_SPACE") +
               sValue;
    }
    std::size_t UndoSteps() { return Brain()->m_UndoStack.size(); }
};

TEST_F(CurveFitHelperTest, ALinearFitOfSquaresDrawsTheBestLineAndShowsSlopeAndIntercept)
{
    GColumn* pY = ShowTrace({1, 2, 3, 4, 5}, {1, 4, 9, 16, 25});
    GUIHelperDataCurveFit* pFit = LinearFit(pY, 1, 5);
    const GFunctionModel& model = Model(pFit);
    ASSERT_TRUE(pFit->m_bFitValid);
    EXPECT_NEAR(model.m_vCoefficients[0], 6.0, 1e-9);
    EXPECT_NEAR(model.m_vCoefficients[1], -7.0, 1e-9);
    EXPECT_NEAR(pFit->m_fFitError, std::sqrt(14.0 / 3), 1e-9);
    EXPECT_TRUE(m_pGraph->IsTraceID(static_cast<unsigned long>(pFit->m_nFitModelID)));
    // Title, equation, two coefficients (no uncertainties on a new linear fit), correlation, RMSE.
    const std::vector<cppstring> vLines = pFit->GetDisplayStrings();
    ASSERT_EQ(vLines.size(), 6u);
    EXPECT_EQ(vLines[0], L"Linear Fit for: " + pY->GetFullNameWithSpaces());
    EXPECT_EQ(vLines[2], CoefficientLine(model.GetCoefficientNamesWithTag()[0], L"6.000"));
    EXPECT_EQ(vLines[3], CoefficientLine(model.GetCoefficientNamesWithTag()[1], L"-7.000"));
    // rfind with position 0 can match only at the start, so this checks the beginning of the line
    // and leaves the number after it open.
    EXPECT_EQ(vLines[4].rfind(Text(L"IDSX_CURVE_FIT_CORRELATION"), 0), 0u);
    EXPECT_EQ(vLines[5], Text(L"IDSX_CURVE_FIT_RMSE") + L"2.160" + Text(L"IDSX_SPACE"));
    // With uncertainties shown, each coefficient carries its own.
    pFit->m_bShowUncertainty = true;
    // Setting the flag alone is not enough for the test: the lines are compared after a
    // recalculation.
    pFit->UpdateCalculation();
    EXPECT_NE(pFit->GetDisplayStrings()[2].find(L"+/-"), cppstring::npos);
}

// Takes the way of the user's command, a message to the graph, where the other tests create the
// helper themselves. The result must match the directly made fit of the same squares: slope 6,
// intercept -7 and six lines.
TEST_F(CurveFitHelperTest, TheLinearFitCommandOfTheGraphFitsAndDrawsTheLine)
{
    GColumn* pY = ShowTrace({1, 2, 3, 4, 5}, {1, 4, 9, 16, 25});
    m_pGraph->SetBaseColumnID(static_cast<unsigned long>(m_pX->GetID()), true);
    // The ranges take in every point (x 1 to 5, y 1 to 25), so the command has the whole trace to
    // fit and the line has room to be drawn.
    SetRanges(0, 6, -10, 30);
    m_pGraph->Message(GMsg::kNewLinearFit, nullptr);
    const std::vector<GStdObject*> vFits =
        m_pGraph->GetSubordinateObjects(kStdObjectTypePageHelperDataCurveFit);
    ASSERT_EQ(vFits.size(), 1u);
    auto* pFit = dynamic_cast<GUIHelperDataCurveFit*>(vFits.front());
    ASSERT_NE(pFit, nullptr);
    EXPECT_EQ(pFit->m_nTraceColumnID, pY->GetID());
    EXPECT_NEAR(Model(pFit).m_vCoefficients[0], 6.0, 1e-9);
    EXPECT_NEAR(Model(pFit).m_vCoefficients[1], -7.0, 1e-9);
    EXPECT_EQ(pFit->GetDisplayStrings().size(), 6u);
    // The model is drawn as a line of its colour across the plot.
    EXPECT_FALSE(Lines(DrawAll(), Model(pFit).m_Color).empty());
}

// One row of the mapping table: the model's function type, the library kind expected for it and
// the parameter expected with it.
struct SKindCase
{
    EFunctionType m_eType;
    QBXAnalysis_FitType m_eKind;
    // NaN: the parameter stays as it was (0).
    double m_fParameter;
};

// Needs no graph, so it is a plain parameterized test; the model is built without an owner.
class CurveFitKindTest : public testing::TestWithParam<SKindCase>
{
};

TEST_P(CurveFitKindTest, EachModelTypeMapsToItsLibraryKindAndParameter)
{
    const SKindCase& c = GetParam();
    GFunctionModel model(nullptr);
    model.m_eFunctionType = c.m_eType;
    model.m_fPower = 2.5;
    // The angle setting is a static shared by all tests, so it is saved here and put back at the
    // end. The checks between are EXPECT and not ASSERT, since an ASSERT that failed would return
    // before the setting is restored.
    const bool bWas = GMathEngine::kbRadians;
    GMathEngine::kbRadians = false;
    double fParameter = 0.0;
    EXPECT_EQ(GUIHelperDataCurveFit::GetQBXAnalysisFitType(model, &fParameter), c.m_eKind);
    // NaN compares unequal even to itself, so it is recognised with isnan and stands for the
    // initial 0. Cubic, quartic and quintic share kind 4 and differ only here, by 3, 4 and 5; the
    // two fixed powers pass on the 2.5 set above.
    EXPECT_EQ(fParameter, std::isnan(c.m_fParameter) ? 0.0 : c.m_fParameter);
    GMathEngine::kbRadians = bWas;
}

// The angle kinds take the radians setting (degrees here: 0).
INSTANTIATE_TEST_SUITE_P(
    Table, CurveFitKindTest,
    testing::Values(
        SKindCase{kFunctionTypeProportional, 1, kNaN}, SKindCase{kFunctionTypeLinear, 2, kNaN},
        SKindCase{kFunctionTypeQuadratic, 3, kNaN}, SKindCase{kFunctionTypeCubic, 4, 3},
        SKindCase{kFunctionTypeQuartic, 4, 4}, SKindCase{kFunctionTypeQuintic, 4, 5},
        SKindCase{kFunctionTypePower, 5, kNaN}, SKindCase{kFunctionTypeFixedPower, 6, 2.5},
        SKindCase{kFunctionTypeInverse, 7, kNaN}, SKindCase{kFunctionTypeInverseSquare, 8, kNaN},
        SKindCase{kFunctionTypeFixedInversePower, 9, 2.5}, SKindCase{kFunctionTypeNaturalExponent, 10, kNaN},
        SKindCase{kFunctionTypeNaturalLog, 11, kNaN}, SKindCase{kFunctionTypeBase10Exponent, 12, kNaN},
        SKindCase{kFunctionTypeBase10Log, 13, kNaN}, SKindCase{kFunctionTypeInverseExponent, 19, kNaN},
        SKindCase{kFunctionTypeSine, 14, 0}, SKindCase{kFunctionTypeCosineSquared, 15, 0},
        SKindCase{kFunctionTypeNormalDistribution, 16, kNaN}, SKindCase{kFunctionTypeGaussian, 17, kNaN},
        SKindCase{kFunctionTypeCosine, 18, 0}, SKindCase{kFunctionTypeDampedHarmonic, 20, 0},
        SKindCase{kFunctionTypeUserDefined, 21, 0}, SKindCase{kFunctionTypeNone, 0, kNaN}));

// Sort moves y and the weights along with x. From x 2, 3, 1 the point with x = 1 comes first and
// brings its y of 10 and its weight of 0.1 with it.
TEST_F(CurveFitHelperTest, OnlyNonMonotonicPointsAreSortedAndWeightsFollowTheirPoints)
{
    std::vector<double> x{3, 2, 1};
    std::vector<double> y{30, 20, 10};
    // Falling throughout: fitted in their own order.
    EXPECT_TRUE(GUtils::IsMonotonic(x));
    x = {2, 3, 1};
    y = {20, 30, 10};
    std::vector<double> w{0.2, 0.3, 0.1};
    GUIHelperDataCurveFit::Sort(&x, &y, &w);
    EXPECT_EQ(x, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(y, (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(w, (std::vector<double>{0.1, 0.2, 0.3}));
    // Too few weights: left alone.
    x = {2, 3, 1};
    // One weight for three points cannot be matched to them, so it must come back unchanged and
    // not be read past its end.
    std::vector<double> vShort{5};
    GUIHelperDataCurveFit::Sort(&x, &y, &vShort);
    EXPECT_EQ(vShort, (std::vector<double>{5}));
}

// Weights are taken by row. The four rows hold 4, NaN, 1, 9, and the row with NaN stays in as
// weight 0, so x, y and w keep equal lengths and the later weights stay with their points.
TEST_F(CurveFitHelperTest, AWeightColumnGivesEachPointItsRowsWeightAndNaNCountsAsZero)
{
    GColumn* pY = ShowTrace({1, 2, 3, 4}, {2, 4, 6, 9});
    GColumn* pW = AddColumn(m_pSet, L"W", {4, kNaN, 1, 9});
    GUIHelperDataCurveFit* pFit = LinearFit(pY, 0, 10);
    pFit->SetWeightColumnID(pW->GetID());
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> w;
    pFit->GetCurveFitData(m_pGraph, &x, &y, &w);
    EXPECT_EQ(w, (std::vector<double>{4, 0, 1, 9}));
    // The title names the weight; a weighted linear fit keeps its correlation line.
    pFit->UpdateCalculation();
    const std::vector<cppstring> vLines = pFit->GetDisplayStrings();
    EXPECT_NE(vLines[0].find(pW->GetFullNameWithSpaces()), cppstring::npos);
    // The correlation is the last line but one, followed by the RMSE. Counting from the end keeps
    // the check independent of the lines before it.
    EXPECT_EQ(vLines[vLines.size() - 2].rfind(Text(L"IDSX_CURVE_FIT_CORRELATION"), 0), 0u);
    // Deleted, the weight column counts as none.
    pFit->SetWeightColumnID(GUIHelperDataCurveFit::kNoWeightColumn);
    pFit->GetCurveFitData(m_pGraph, &x, &y, &w);
    EXPECT_TRUE(w.empty());
}

// One trace and model type with the outcome expected. m_pName becomes part of the test's name, so
// GoogleTest needs it unique and made of letters, digits or underscores.
struct STooFewCase
{
    const char* m_pName;
    std::vector<double> m_vX;
    EFunctionType m_eType;
    bool m_bValid;
    int32_t m_nError;
};

// The graph fixture combined with a parameter: WithParamInterface adds GetParam without a second
// testing::Test base.
class CurveFitTooFewTest : public CurveFitHelperTest, public testing::WithParamInterface<STooFewCase>
{
};

TEST_P(CurveFitTooFewTest, AnAutomaticFitNeedsTwoPointsAndOnePerCoefficient)
{
    const STooFewCase& c = GetParam();
    std::vector<double> y;
    // Every y lies on 2x + 1, so the number of points alone decides whether the fit succeeds.
    for (double x : c.m_vX)
        y.push_back(2 * x + 1);
    GColumn* pY = ShowTrace(c.m_vX, y);
    GUIHelperDataCurveFit* pFit = FitOfKind(pY, c.m_eType, 0, 10);
    EXPECT_EQ(pFit->m_bFitValid, c.m_bValid);
    EXPECT_EQ(Model(pFit).m_nFitStatus, c.m_nError);
    // The failure shows in two places: the model holds the error number itself, while the helper's
    // status is 1 for any error and 0 for none.
    EXPECT_EQ(pFit->m_nFitStatus, c.m_nError != 0 ? 1 : 0);
    if (!c.m_bValid)
    {
        const std::vector<cppstring> vLines = pFit->GetDisplayStrings();
        // A failed fit shows only its title and the reason, with no coefficient or error lines
        // that could be taken for results.
        ASSERT_EQ(vLines.size(), 2u);
        EXPECT_EQ(vLines[1], Text(L"IDSX_CURVEFIT_ERROR_TOO_FEW_POINTS"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurveFitTooFewTest,
    testing::Values(STooFewCase{"twoPointsTwoCoefficients", {1, 2}, kFunctionTypeLinear, true, 0},
                    STooFewCase{"twoPointsThreeCoefficients", {1, 2}, kFunctionTypeQuadratic, false, 1},
                    STooFewCase{"onePoint", {1}, kFunctionTypeLinear, false, 1}),
    [](const testing::TestParamInfo<STooFewCase>& info) { return info.param.m_pName; });

// The first fit of y = 2x + 1 succeeds. The range 0.5 to 1.5 then holds just x = 1, one point for
// two coefficients, so the second fails. Validity must turn false while the coefficients and the
// error stay as they were.
TEST_F(CurveFitHelperTest, AFailedFitKeepsTheCoefficientsOfThePreviousFit)
{
    GColumn* pY = ShowTrace({1, 2, 3}, {3, 5, 7});
    GUIHelperDataCurveFit* pFit = LinearFit(pY, 0, 10);
    ASSERT_TRUE(pFit->m_bFitValid);
    const std::vector<double> vBefore = Model(pFit).m_vCoefficients;
    const double fError = pFit->m_fFitError;
    // A range with one point: the fit fails and nothing of the last fit is lost.
    pFit->m_fRangeStart = 0.5;
    pFit->m_fRangeEnd = 1.5;
    pFit->UpdateCalculation();
    EXPECT_FALSE(pFit->m_bFitValid);
    EXPECT_EQ(Model(pFit).m_vCoefficients, vBefore);
    EXPECT_EQ(pFit->m_fFitError, fError);
}

// A document whose fit's kind and equation disagree gives its model fewer coefficients than the kind's fit
// takes: the fit read its start values past them.
TEST_F(CurveFitHelperTest, AModelShortOfItsKindsCoefficientsIsFittedWithoutReadingPastThem)
{
    std::vector<double> vX, vY;
    for (int i = 0; i < 10; ++i)
    {
        vX.push_back(i);
        vY.push_back(3 * std::exp(-(i - 4.5) * (i - 4.5) / 4) + 1);
    }
    GUIHelperDataCurveFit* pFit = FitOfKind(ShowTrace(vX, vY), kFunctionTypeGaussian, 0, 9);
    // Leaves the model two coefficients while its type is still Gaussian. The recalculation has to
    // cope with the short vector, and whatever coefficients the model has afterwards must be
    // finite.
    Model(pFit).m_vCoefficients.resize(2);
    pFit->UpdateCalculation();
    for (const double f : Model(pFit).m_vCoefficients)
        EXPECT_TRUE(std::isfinite(f)) << f;
}

// The points are y = 2 (x - 10) + 1 for x from 10 to 13. The automatic fit works on x less the
// offset, so it finds intercept 1 and not the -19 it would have against plain x.
TEST_F(CurveFitHelperTest, ATimeOffsetShiftsTheFittedXButNotTheManualMeasure)
{
    GColumn* pY = ShowTrace({10, 11, 12, 13}, {1, 3, 5, 7});
    GUIHelperDataCurveFit* pFit = LinearFit(pY, 0, 20);
    GFunctionModel& model = Model(pFit);
    model.m_bUseTimeOffset = true;
    model.m_fTimeOffset = 10;
    pFit->UpdateCalculation();
    // Against x - 10 the line is y = 2 (x - 10) + 1.
    EXPECT_NEAR(model.m_vCoefficients[0], 2.0, 1e-9);
    EXPECT_NEAR(model.m_vCoefficients[1], 1.0, 1e-9);
    // The box gets a time-offset line, so the coefficients start one line later.
    EXPECT_EQ(pFit->GetFirstCoefficientIndex(), 3u);
    pFit->SetCurveFitMethod(kCurveFitMethodManual);
    pFit->UpdateCalculation();
    // Measuring the same coefficients by hand must give no error. The offset may be taken off only
    // once: a second time would give 2 (x - 20) + 1, which misses every point by 20.
    EXPECT_NEAR(pFit->m_fFitError, 0.0, 1e-12);
}

// A manual fit runs no search. It takes the coefficients given, measures how far they miss the
// data and works out the missing arrow-key steps.
TEST_F(CurveFitHelperTest, AManualFitMeasuresItsCoefficientsAndFillsItsIncrements)
{
    GColumn* pY = ShowTrace({1, 2}, {1, 1});
    GUIHelperDataCurveFit* pFit = LinearFit(pY, 0, 10);
    pFit->SetCurveFitMethod(kCurveFitMethodManual);
    EXPECT_FALSE(pFit->m_bShowRMSE);
    pFit->m_vCoefficientIncrements.clear();
    pFit->SetCoefficientsAndRefresh({0.0, -4.0});
    EXPECT_TRUE(pFit->m_bFitValid);
    // N = P: the plain root of the summed squares, 5 at both points.
    EXPECT_NEAR(pFit->m_fFitError, std::sqrt(50.0), 1e-12);
    // The emptied steps are filled again from the coefficients: a tenth of the size for -4, giving
    // 0.4, and 0.1 for the coefficient 0, where a tenth of the value would be a step that moves
    // nothing.
    EXPECT_EQ(pFit->m_vCoefficientIncrements, (std::vector<double>{0.1, 0.4}));
    // The coefficients stay the user's.
    EXPECT_EQ(Model(pFit).m_vCoefficients, (std::vector<double>{0.0, -4.0}));
    // A model without coefficients counts as a valid automatic fit without a call.
    pFit->SetCurveFitMethod(kCurveFitMethodAutomatic);
    EXPECT_TRUE(pFit->m_bShowRMSE);
    Model(pFit).m_vCoefficients.clear();
    pFit->UpdateCalculation();
    EXPECT_TRUE(pFit->m_bFitValid);
}

// Column units on both axes and the slope and intercept texts they lead to. The data always follow
// 2x + 1, so the numbers are the same in each case.
struct SUnitsCase
{
    const char* m_pName;
    const wchar_t* m_pYUnits;
    const wchar_t* m_pXUnits;
    const wchar_t* m_pSlope;
    const wchar_t* m_pIntercept;
};

class CurveFitUnitsTest : public CurveFitHelperTest, public testing::WithParamInterface<SUnitsCase>
{
};

// A slope is y per x, so it gets a unit only when both columns have one: m and s give m/s. The
// intercept is a y value and needs just the y unit.
TEST_P(CurveFitUnitsTest, ALinearFitsCoefficientsCarryTheirUnits)
{
    const SUnitsCase& c = GetParam();
    GColumn* pY = ShowTrace({1, 2, 3}, {3, 5, 7});
    // Units are set before the fit is made, so the lines read below are built with them already in
    // place.
    pY->m_sUnits = c.m_pYUnits;
    m_pX->m_sUnits = c.m_pXUnits;
    GUIHelperDataCurveFit* pFit = LinearFit(pY, 0, 10);
    const std::vector<cppstring> vNames = Model(pFit).GetCoefficientNamesWithTag();
    const std::vector<cppstring> vLines = pFit->GetDisplayStrings();
    ASSERT_GE(vLines.size(), 4u);
    EXPECT_EQ(vLines[2], CoefficientLine(vNames[0], c.m_pSlope));
    EXPECT_EQ(vLines[3], CoefficientLine(vNames[1], c.m_pIntercept));
}

INSTANTIATE_TEST_SUITE_P(Cases, CurveFitUnitsTest,
                         testing::Values(SUnitsCase{"both", L"m", L"s", L"2.000 m/s", L"1.000 m"},
                                         SUnitsCase{"noX", L"m", L"", L"2.000", L"1.000 m"},
                                         SUnitsCase{"noY", L"", L"s", L"2.000", L"1.000"}),
                         [](const testing::TestParamInfo<SUnitsCase>& info) { return info.param.m_pName; });

// Sends the dialog's options back and forth. Turning manual adjustment on gives the line its three
// drag handles and shows the RMSE; turning it off takes both away again.
TEST_F(CurveFitHelperTest, OptionsSwitchAManualLineBetweenMoveableAndPlain)
{
    GColumn* pY = ShowTrace({1, 2, 3}, {3, 5, 7});
    GUIHelperDataCurveFit* pFit = LinearFit(pY, 0, 10);
    pFit->SetCurveFitMethod(kCurveFitMethodManual);
    SGUIHelperDataCurveFitDlgOptions o = pFit->GetSGUIHelperDataCurveFitDlgOptions();
    EXPECT_TRUE(o.m_bMoveableOffered);
    EXPECT_FALSE(o.m_bManualAdjustment);
    ASSERT_EQ(o.m_vCoefficients.size(), 2u);
    o.m_bManualAdjustment = true;
    pFit->SetSGUIHelperDataCurveFitDlgOptions(o);
    EXPECT_EQ(pFit->m_nFitMethod, kCurveFitMethodMoveableLinear);
    EXPECT_TRUE(pFit->m_bShowRMSE);
    EXPECT_EQ(m_pGraph->m_vControlHandles.size(), 3u);
    o.m_bManualAdjustment = false;
    // Only flagged coefficients are taken; entries past the model's count are ignored.
    o.m_vCoefficients[0].m_fValue = 9;
    // With the flag off, the 99 must not reach the model: the intercept keeps the 1 of the fitted
    // line, while the flagged slope takes the 9.
    o.m_vCoefficients[1].m_bValueKnown = false;
    o.m_vCoefficients[1].m_fValue = 99;
    // A third entry for a model with two coefficients. It must neither lengthen the model's vector
    // nor be written behind its end.
    o.m_vCoefficients.push_back(SFitCoefficient{true, 5, true, 1, true, L"Z"});
    pFit->SetSGUIHelperDataCurveFitDlgOptions(o);
    EXPECT_EQ(pFit->m_nFitMethod, kCurveFitMethodManual);
    EXPECT_FALSE(pFit->m_bShowRMSE);
    EXPECT_TRUE(m_pGraph->m_vControlHandles.empty());
    EXPECT_EQ(Model(pFit).m_vCoefficients.size(), 2u);
    EXPECT_EQ(Model(pFit).m_vCoefficients[0], 9);
    EXPECT_NEAR(Model(pFit).m_vCoefficients[1], 1.0, 1e-9);
}

// ---- Manual adjustment

// Undo and Redo of a new column give the page back its sine fit, read from the step with the coefficients
// fitted to the very cells restored: the restored fit runs no fit and shows the same box.
TEST_F(CurveFitHelperTest, UndoAndRedoOfANewColumnRestoreTheFitWithoutFittingAgain)
{
    std::vector<double> vX;
    std::vector<double> vY;
    for (int i = 0; i < 400; ++i)
    {
        // The 400 points run from x = 0 to 9.975, all inside the fitted range. The small second
        // sine in y keeps the data from lying exactly on the model.
        vX.push_back(i * 0.025);
        vY.push_back(2 * std::sin(1.3 * i * 0.025 + 0.4) + 0.5 + 0.01 * std::sin(37.0 * i));
    }
    GColumn* pY = ShowTrace(vX, vY);
    GUIHelperDataCurveFit* pFit = FitOfKind(pY, kFunctionTypeSine, 0, 10);
    ASSERT_TRUE(pFit->m_bFitValid);
    // Delivers what is still queued before the expected values are read, so a late message cannot
    // change them afterwards.
    GMessenger::DeliverAllPendingMessages();
    const uint64_t nFitID = pFit->GetID();
    const std::vector<double> vCoefficients = Model(pFit).m_vCoefficients;
    const std::vector<cppstring> vBox = pFit->GetDisplayStrings();

    // Records the state before the column exists, so Undo removes the column and Redo brings it
    // back.
    Brain()->RecordComboUndo(L"New Calculated Column", true, false);
    AddColumn(m_pSet, L"Z", vY);
    for (GMsg::EMessage eStep : {GMsg::kUndo, GMsg::kRedo})
    {
        Brain()->Message(eStep, nullptr);
        GMessenger::DeliverAllPendingMessages();
        // Looked up again by ID in each round, because a restored page may hold a new object and
        // pFit must not be used after the first step.
        auto* pRestored = dynamic_cast<GUIHelperDataCurveFit*>(GStdObject::GetStdObjectPtr(nFitID));
        ASSERT_NE(pRestored, nullptr) << eStep;
        // A calculation count of 0 proves that the values came from the undo step. The comparisons
        // below can therefore be exact, without a tolerance.
        EXPECT_EQ(pRestored->m_nCalculations, 0) << eStep;
        EXPECT_TRUE(pRestored->m_bFitValid) << eStep;
        EXPECT_EQ(Model(pRestored).m_vCoefficients, vCoefficients) << eStep;
        EXPECT_EQ(pRestored->GetDisplayStrings(), vBox) << eStep;
    }
}

// A manual fit of y = 2x + 1, selected and drawn. Coefficient 0 is the slope, 2, and coefficient 1
// the intercept, 1; the tests start from these values.
class ManualFitTest : public CurveFitHelperTest
{
protected:
    void SetUp() override
    {
        CurveFitHelperTest::SetUp();
        m_pY = ShowTrace({1, 2, 3}, {3, 5, 7});
        m_pFit = LinearFit(m_pY, 0, 10);
        m_pFit->SetCurveFitMethod(kCurveFitMethodManual);
        m_pFit->UpdateCalculation();
        m_pFit->SetSelected(true);
        m_pFit->SetXBounds(GRealRect(1, 1, 4, 3));
        // The click tests aim at the line and value areas of the box, so it needs bounds and has
        // to be laid out and drawn before they run.
        Draw();
    }
    void Draw()
    {
        m_pFit->ResizeElementAreas(Context());
        m_pFit->XDrawContent(Context());
    }
    // Returns what the helper answers to the message: 1 when it used the key, 0 when it left the
    // key alone.
    int64_t Key(EKeyboardEvent e) { return m_pFit->Message(GMsg::kKeyboardEvent, &e); }
    double C(std::size_t i) { return Model(m_pFit).m_vCoefficients[i]; }
    GColumn* m_pY = nullptr;
    GUIHelperDataCurveFit* m_pFit = nullptr;
};

TEST_F(ManualFitTest, ArrowKeysStepTheSelectedCoefficientAndAStepThroughZeroIsExactlyZero)
{
    EXPECT_EQ(Key(kKeyUp), 0) << "nothing is selected yet";
    m_pFit->m_nSelectedCoefficient = 1;
    // In floating point, 0.3 less three times 0.1 leaves about -2.8e-17. The check for exactly 0.0
    // therefore fails unless a step that lands next to zero is set to zero.
    m_pFit->SetCoefficientsAndRefresh({2.0, 0.3});
    m_pFit->m_vCoefficientIncrements = {0.2, 0.1};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Key(kKeyDown), 1);
    EXPECT_EQ(C(1), 0.0);
    // Page Up moves ten steps at once: from 0 by 10 times 0.1 to 1.
    EXPECT_EQ(Key(kKeyPageUp), 1);
    EXPECT_NEAR(C(1), 1.0, 1e-12);
    // Left and Right change the step and not the coefficient: Left takes it from 0.1 to 0.05, and
    // two Rights bring it to 0.2.
    EXPECT_EQ(Key(kKeyLeft), 1);
    EXPECT_EQ(m_pFit->m_vCoefficientIncrements[1], 0.05);
    EXPECT_EQ(Key(kKeyRight), 1);
    EXPECT_EQ(Key(kKeyRight), 1);
    EXPECT_EQ(m_pFit->m_vCoefficientIncrements[1], 0.2);
    // Tab and Back Tab go round in a circle: with two coefficients, Tab leads from 1 to 0 and Back
    // Tab from 0 to 1.
    EXPECT_EQ(Key(kKeyTab), 1);
    EXPECT_EQ(m_pFit->m_nSelectedCoefficient, 0);
    EXPECT_EQ(Key(kKeyBackTab), 1);
    EXPECT_EQ(m_pFit->m_nSelectedCoefficient, 1);
    EXPECT_EQ(Key(kKeyBackTab), 1);
    EXPECT_EQ(Key(kKeyBackTab), 1);
    EXPECT_EQ(m_pFit->m_nSelectedCoefficient, 1);
}

// Three Ups make one step, n + 1. Down and the next Up each start a run of their own, n + 3. After
// the history message even a further Up, the same key as before, starts a new one, n + 4.
TEST_F(ManualFitTest, ARunOfOneKeyRecordsOneUndoStepUntilAnotherStepIntervenes)
{
    m_pFit->m_nSelectedCoefficient = 0;
    Brain()->m_pDocument->SetDirty(true);
    const std::size_t n = UndoSteps();
    Key(kKeyUp);
    Key(kKeyUp);
    Key(kKeyUp);
    EXPECT_EQ(UndoSteps(), n + 1);
    Key(kKeyDown);
    Key(kKeyUp);
    EXPECT_EQ(UndoSteps(), n + 3);
    // Any other undo step ends the run.
    m_pFit->Message(GMsg::kUndoHistoryChanged, nullptr);
    Key(kKeyUp);
    EXPECT_EQ(UndoSteps(), n + 4);
}

TEST_F(ManualFitTest, AClickOnAValueSelectsItsCoefficientAndOpensTheEditOnIt)
{
    ASSERT_EQ(m_pFit->m_vCoefficientValueAreas.size(), 2u);
    SXMouseState state;
    state.m_Point = m_pFit->m_vCoefficientValueAreas[1].Center();
    m_pFit->XMouseDown(state);
    m_pFit->XMouseUp(state, state.m_Point, state.m_Point);
    EXPECT_EQ(m_pFit->m_nSelectedCoefficient, 1);
    ASSERT_TRUE(m_pFit->IsLocalEditOpen());
    // The edit opens with the plain value 1 and not with the 1.000 shown in the box.
    EXPECT_EQ(m_pFit->GetLocalEditText(), L"1");
}

// Tab moves the selection without a click; the edit then still opens on, and stores into, the selected
// coefficient. A typed character opens it with that character; keys without one open nothing.
TEST_F(ManualFitTest, ReturnAndTypedCharactersOpenTheEditOnTheSelectedCoefficient)
{
    SXMouseState state;
    // On the name, left of the value.
    const GRealRect line = m_pFit->m_vCoefficientLineAreas[0];
    // A hair inside the left edge of the line, where the name stands. A click there selects the
    // coefficient but opens no edit, unlike a click on the value.
    state.m_Point = SRealPoint{line.left + 0.01, line.Center().y};
    m_pFit->XMouseDown(state);
    m_pFit->XMouseUp(state, state.m_Point, state.m_Point);
    EXPECT_EQ(m_pFit->m_nSelectedCoefficient, 0);
    EXPECT_FALSE(m_pFit->IsLocalEditOpen());
    Key(kKeyTab);
    Draw();
    for (EKeyboardEvent e : {kKeyDelete, kKeyCancel, kKeyHome, kKeyEnd, kKeyInsert, kKeySpace})
    {
        EXPECT_EQ(Key(e), 0) << e;
        EXPECT_FALSE(m_pFit->IsLocalEditOpen()) << e;
    }
    cppstring sTyped = L"4";
    EXPECT_TRUE(m_pFit->IsEnabledForMessage(GMsg::kStartLocalEditingOfArea));
    EXPECT_EQ(m_pFit->Message(GMsg::kStartLocalEditingOfArea, &sTyped), 1);
    EXPECT_EQ(m_pFit->GetLocalEditText(), L"4");
    // Closing the edit stores the text. The 4 has to go to the intercept, which Tab selected, and
    // the slope, which was clicked, stays 2.
    m_pFit->Message(GMsg::kEndLocalEdits, nullptr);
    EXPECT_EQ(C(1), 4.0);
    EXPECT_NEAR(C(0), 2.0, 1e-9);
    EXPECT_EQ(Key(kKeyReturn), 1);
    EXPECT_EQ(m_pFit->GetLocalEditText(), L"4");
}

// Besides text that is no number, this covers two that number parsing can accept: nan, and 1e999,
// which is too large for a double. Only a finite value may be stored.
TEST_F(ManualFitTest, TypedTextThatIsNoNumberLeavesTheCoefficientAndRecordsNoUndoStep)
{
    m_pFit->m_nSelectedCoefficient = 1;
    const std::size_t n = UndoSteps();
    for (const wchar_t* pText : {L"abc", L"", L"nan", L"1e999"})
    {
        cppstring sTyped = L"x";
        m_pFit->Message(GMsg::kStartLocalEditingOfArea, &sTyped);
        ASSERT_TRUE(m_pFit->IsLocalEditOpen());
        // Selects the whole text, so the insertion replaces the x that opened the edit and is not
        // added to it.
        m_pFit->m_pLocalEdit->OSSetSelection(0, -1);
        m_pFit->m_pLocalEdit->OSInsertText(pText);
        m_pFit->Message(GMsg::kEndLocalEdits, nullptr);
        EXPECT_NEAR(C(1), 1.0, 1e-9) << pText;
    }
    EXPECT_EQ(UndoSteps(), n);
    // Escape drops the text.
    cppstring sTyped = L"7";
    m_pFit->Message(GMsg::kStartLocalEditingOfArea, &sTyped);
    m_pFit->OnXSpecialEdit(kKeyCancel);
    EXPECT_FALSE(m_pFit->IsLocalEditOpen());
    EXPECT_NEAR(C(1), 1.0, 1e-9);
}

// ---- The moveable line

class MoveableFitTest : public ManualFitTest
{
protected:
    void SetUp() override
    {
        ManualFitTest::SetUp();
        SGUIHelperDataCurveFitDlgOptions o = m_pFit->GetSGUIHelperDataCurveFitDlgOptions();
        o.m_bManualAdjustment = true;
        // Without coefficients the options leave the model's own alone, so the moveable line
        // starts from the same 2x + 1.
        o.m_vCoefficients.clear();
        m_pFit->SetSGUIHelperDataCurveFitDlgOptions(o);
    }
    SRealPoint Handle(int32_t n)
    {
        return m_pGraph->GetControlHandlePosition(static_cast<unsigned long>(m_pFit->GetID()), n);
    }
    // A whole drag in the order the graph sends it: press on the handle's present position, one
    // move to the target, release there.
    void Drag(int32_t nHandle, const SRealPoint& to)
    {
        m_pFit->XControlHandleMouseDown(nHandle, Handle(nHandle), false);
        m_pFit->XControlHandleDidMove(nHandle, Handle(nHandle), to, GRealRect(0, 0, 10, 10), false);
        m_pFit->XControlHandleMouseUp(nHandle, to, false);
    }
};

TEST_F(MoveableFitTest, TheHandlesSitAtASixthAndFiveSixthsOfTheVisibleSegmentAndTheMiddle)
{
    // y = 2x + 1 leaves the plot at the top at x = 4.5.
    SRealPoint p1;
    SRealPoint p2;
    ASSERT_TRUE(m_pFit->GetInterceptPoints(&p1, &p2));
    EXPECT_NEAR(p1.x, 0, 1e-9);
    EXPECT_NEAR(p1.y, 1, 1e-9);
    EXPECT_NEAR(p2.x, 4.5, 1e-9);
    EXPECT_NEAR(p2.y, 10, 1e-9);
    EXPECT_NEAR(Handle(3).x, 2.25, 1e-9);
    EXPECT_NEAR(Handle(1).x, 0.75, 1e-9);
    EXPECT_NEAR(Handle(2).x, 3.75, 1e-9);
    // The intercept handle moves the line parallel and returns to the middle afterwards.
    Drag(3, SRealPoint{2.25, 3.5});
    EXPECT_NEAR(C(0), 2.0, 1e-9);
    EXPECT_NEAR(C(1), -1.0, 1e-9);
    EXPECT_NEAR(Handle(3).x, 3.0, 1e-9);
}

// A slope of 0 never crosses the top or bottom of the plot, so the segment's ends must be found
// without dividing by the slope: they are the plot's edges at 0 and 10.
TEST_F(MoveableFitTest, AHorizontalLineKeepsItsHandlesAndOneOutsideTheYRangeIsUndone)
{
    // Slope 0 inside the y range: the whole width shows.
    m_pFit->SetMoveableLinearCoefficients(0.0, 5.0, false, true);
    SRealPoint p1;
    SRealPoint p2;
    ASSERT_TRUE(m_pFit->GetInterceptPoints(&p1, &p2));
    EXPECT_EQ(p1.x, 0);
    EXPECT_EQ(p2.x, 10);
    EXPECT_TRUE(std::isfinite(Handle(3).x));
    // Dragged above the plot, a horizontal line has no segment: the drag is undone.
    Drag(3, SRealPoint{5, 12});
    // At y = 12 the line would lie above the range, which ends at 10, and would have no place for
    // its handles. Slope and intercept go back to 0 and 5.
    EXPECT_EQ(C(0), 0.0);
    EXPECT_EQ(C(1), 5.0);
}

TEST_F(MoveableFitTest, ADragToTheVerticalIsUndoneAndOneThroughItSwapsTheSlopeHandles)
{
    const double m = C(0);
    const double b = C(1);
    // The slope handle dragged onto the intercept handle's x, pivoting about it: no line at all.
    const SRealPoint h3 = Handle(3);
    m_pFit->XControlHandleMouseDown(1, Handle(1), true);
    // Target and pivot share the same x, so the slope would be a division by zero. The move has to
    // leave slope and intercept exactly as they were.
    m_pFit->XControlHandleDidMove(1, Handle(1), SRealPoint{h3.x, h3.y - 2}, GRealRect(0, 0, 10, 10), true);
    EXPECT_EQ(C(0), m);
    EXPECT_EQ(C(1), b);
    EXPECT_TRUE(std::isfinite(Handle(1).x));
    // Steep through the vertical: the handles exchange roles.
    m_pFit->SetMoveableLinearCoefficients(5.0, -20.0, false, false);
    EXPECT_FALSE(m_pFit->m_bSlopeHandlesSwapped);
    // 5x - 20 and -5x + 30 both cross the plot between x = 4 and 6, one rising and one falling.
    // Going from one to the other turns the line through the vertical, which changes the end each
    // slope handle belongs to.
    m_pFit->SetMoveableLinearCoefficients(-5.0, 30.0, false, false);
    EXPECT_TRUE(m_pFit->m_bSlopeHandlesSwapped);
}

// ---- Document

TEST_F(CurveFitHelperTest, AFitReadBackKeepsItsCoefficientsAndFitValidState)
{
    GColumn* pY = ShowTrace({1, 2, 3}, {3, 5, 7});
    GUIHelperDataCurveFit* pFit = LinearFit(pY, 0, 10);
    pFit->SetCurveFitMethod(kCurveFitMethodMoveableLinear);
    pFit->m_vCoefficientIncrements = {0.5, 0.25};
    pFit->SetWeightColumnID(pY->GetID());
    // The points lie exactly on a line, so a new calculation would not give 0.5. Finding 0.5 after
    // reading shows that the stored value was kept.
    pFit->m_fCorrelation = 0.5;
    std::wostringstream out;
    pFit->WriteToVODEStream(&out);
    const cppstring sText = out.str();
    for (const wchar_t* pName :
         {L"CurveFitFunctionID", L"CurveFitColumnID", L"CurveFitError", L"CurveFitMethod",
          L"CurveFitUncertainty", L"ManualCurveFitIncrements", L"ManualCurveFitShowRMSE",
          L"ManualCurveFitWeightColumnId", L"CurveFitCorrelation"})
        EXPECT_NE(sText.find(pName), cppstring::npos) << pName;
    auto* pRead = AddHelper<GUIHelperDataCurveFit>(kStdObjectTypePageHelperDataCurveFit, pY, 0, 10);
    std::wistringstream in(sText);
    GFileIO reader(&in, 0, L"fit");
    // The reader has to be past the helper's opening tag, since ReadFromFile goes on from there
    // with the contents.
    ASSERT_EQ(reader.GetNextTag(), kTagPageHelperDataCurveFit);
    pRead->ReadFromFile(reader);
    EXPECT_EQ(pRead->m_nFitModelID, pFit->m_nFitModelID);
    EXPECT_TRUE(pRead->m_bFitValid);
    EXPECT_EQ(pRead->m_nFitMethod, kCurveFitMethodMoveableLinear);
    EXPECT_EQ(pRead->m_vCoefficientIncrements, pFit->m_vCoefficientIncrements);
    EXPECT_EQ(pRead->m_nWeightColumnID, pY->GetID());
    EXPECT_EQ(pRead->m_fCorrelation, 0.5);
    // The stored results are complete, so no calculation is left waiting for the end of loading.
    EXPECT_FALSE(pRead->m_bRecalculateAfterLoad);
}
} // namespace
