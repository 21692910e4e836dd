/*
 * Checks the helper that reads a value off a fitted curve, x from a given y or y from a given x.
 * The fixture plots points on a straight line, adds a curve fit over them and then an
 * interpolation helper that knows the fit by its ID. Some tests go through the box and its display
 * lines; others call the static calculations with a graph, a range and chosen coefficients. The
 * rest cover the helper's dependence on its fit: a missing fit, a deleted one, and a refit after
 * the helper was read from a stream.
 */
#include "GraphHelpers/GUIHelperDataInterpCalc.h"

#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileIO.h"
#include "Formula/GFunctionModel.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Graphs/GraphTestSupport.h"
#include "Objects/GMessenger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// A fit y = m x + b (set by hand) over x 0 to 10, and an interpolation of it.
class InterpCalcHelperTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        // The three points lie on y = 2x + 1, so the fit is exact and the expected results can be
        // worked out by hand.
        m_pY = ShowTrace({0, 5, 10}, {1, 11, 21});
        m_pX->m_sUnits = L"s";
        m_pY->m_sUnits = L"m";
        // The axes get different precisions, x two places and y one, so a result formatted with
        // the wrong column's precision shows. The automatic choice is turned off for both so that
        // these numbers count.
        m_pX->m_nPrecision = 2;
        m_pX->m_bPrecisionIsDecimal = true;
        m_pX->m_bAutomaticDecimal = false;
        m_pY->m_nPrecision = 1;
        m_pY->m_bPrecisionIsDecimal = true;
        m_pY->m_bAutomaticDecimal = false;
        m_pFit = AddHelper<GUIHelperDataCurveFit>(kStdObjectTypePageHelperDataCurveFit, m_pY, 0, 10);
        // The fit needs its model before the interpolation helper is pointed at it.
        m_pFit->InitializeLinearFit();
        m_pCalc = AddHelper<GUIHelperDataInterpCalc>(kStdObjectTypePageHelperDataInterpCalc, m_pY, 0, 10);
        m_pCalc->SetCurveFitHelperID(m_pFit->GetID());
    }
    // Replaces only the coefficients, slope first and then intercept, and leaves the type of the
    // model as it is.
    void Line(double m, double b)
    {
        m_pFit->GetModel()->m_vCoefficients = {m, b};
    }
    void Model(EFunctionType eType, std::vector<double> vCoefficients)
    {
        // The type is changed first, so coefficients that the change may bring along are
        // overwritten by the given ones.
        m_pFit->GetModel()->ModifyFunctionModel(eType, 1.0, L"x");
        m_pFit->GetModel()->m_vCoefficients = std::move(vCoefficients);
    }
    // Solves for x between a and b. The text is optional; when given, it goes in as the line's
    // template and comes out as the finished line.
    double XFromY(double y, double a, double b, cppstring* pText = nullptr)
    {
        return GUIHelperDataInterpCalc::CalculateXFromYFunctionModel(pText, m_pY->GetID(), m_pFit->GetID(), m_pGraph,
                                                                     y, a, b);
    }
    double YFromX(double x, double a, double b)
    {
        return GUIHelperDataInterpCalc::CalculateYFromXFunctionModel(nullptr, m_pY->GetID(), m_pFit->GetID(),
                                                                     m_pGraph, x, a, b);
    }
    GColumn* m_pY = nullptr;
    GUIHelperDataCurveFit* m_pFit = nullptr;
    GUIHelperDataInterpCalc* m_pCalc = nullptr;
};

TEST_F(InterpCalcHelperTest, TheBoxSolvesXFromYThroughTheFitWithOneDigitMoreThanTheBase)
{
    m_pCalc->m_fYValue = 5;
    m_pCalc->UpdateCalculation();
    // From 5 = 2x + 1 follows x = 2, which is not one of the plotted points, so the answer must
    // come from the curve.
    EXPECT_NEAR(m_pCalc->m_fXValue, 2.0, 1e-9);
    const std::vector<cppstring> vLines = m_pCalc->GetDisplayStrings();
    ASSERT_EQ(vLines.size(), 4u);
    EXPECT_EQ(vLines[0], Text(L"IDSX_INETRPCALC_TITLE"));
    EXPECT_EQ(vLines[1], L"Linear fit of " + m_pY->GetFullNameWithSpaces());
    // The base has two places and the box shows one more, hence 2.000.
    EXPECT_EQ(vLines[3], m_pX->GetFullNameWithSpaces() + L": 2.000 s");
    // The leader line ends on the curve at the solved x.
    SRealPoint p;
    ASSERT_TRUE(m_pCalc->GetEndPointForHelperLine(&p));
    EXPECT_NEAR(p.y, 5.0, 1e-9);
    // y from x evaluates the fit; a value outside the range has none.
    m_pCalc->m_bCalculateX = false;
    m_pCalc->m_fXValue = 3;
    m_pCalc->UpdateCalculation();
    // 2 * 3 + 1 is 7, shown with two places because y has one.
    EXPECT_EQ(m_pCalc->GetDisplayStrings()[2], m_pY->GetFullNameWithSpaces() + L": 7.00 m");
    EXPECT_EQ(m_pCalc->GetDisplayStrings()[3], m_pX->GetFullNameWithSpaces() + L": 3.000 s");
    m_pCalc->m_fXValue = 11;
    m_pCalc->UpdateCalculation();
    // 11 is past the end of the range at 10. The line could be computed there, but the box does
    // not extrapolate.
    EXPECT_EQ(m_pCalc->GetDisplayStrings()[2], Text(L"IDSX_INTERPCALC_BAD_VALUE"));
}

struct SSearchCase
{
    const char* m_pName;
    EFunctionType m_eType;
    std::vector<double> m_vCoefficients;
    // The y to look for; the two fields after it are the ends of the range.
    double m_fY;
    double m_fA;
    double m_fB;
    // The range 0 to 10 is sampled in steps of 0.005 with one more step after the end, so 10.004
    // is still found and 10.006 is not. A flat curve already matches in the first step, whose
    // right end is 0.005. Near 1e20 neighbouring doubles are 16384 apart, so adding such a small
    // step leaves x unchanged, and the search must not wait for x to reach the end.
    double m_fExpected; // NaN: no result
};

class InterpSearchTest : public InterpCalcHelperTest, public testing::WithParamInterface<SSearchCase>
{
};

TEST_P(InterpSearchTest, TheSearchSamplesTheRangeAndOneStepBeyond)
{
    const SSearchCase& c = GetParam();
    Model(c.m_eType, c.m_vCoefficients);
    // Starts as the normal line's template, so the check below shows that a failed search replaces
    // it with the message.
    cppstring sText = Text(L"IDSX_INTERPCALC_COLUMN");
    const double x = XFromY(c.m_fY, c.m_fA, c.m_fB, &sText);
    // NaN is unequal to everything, itself included, so this case needs its own test.
    if (std::isnan(c.m_fExpected))
    {
        EXPECT_TRUE(std::isnan(x)) << x;
        EXPECT_EQ(sText, Text(L"IDSX_INTERPCALC_BAD_VALUE"));
    }
    else
        EXPECT_NEAR(x, c.m_fExpected, 1e-9);
}

// Steps of 0.005 over 0 to 10; a zero-width range samples its one x.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterpSearchTest,
    testing::Values(SSearchCase{"linear", kFunctionTypeLinear, {2, 1}, 5, 0, 10, 2},
                    SSearchCase{"flatGivesTheStepsRightEnd", kFunctionTypeLinear, {0, 5}, 5, 0, 10, 0.005},
                    SSearchCase{"reachedInTheStepPastTheEnd", kFunctionTypeLinear, {1, 0}, 10.004, 0, 10, 10.004},
                    SSearchCase{"beyondTheStepPastTheEnd", kFunctionTypeLinear, {1, 0}, 10.006, 0, 10, kNaN},
                    SSearchCase{"reversedRange", kFunctionTypeLinear, {1, 0}, 5, 10, 0, kNaN},
                    SSearchCase{"notFiniteAtTheStart", kFunctionTypeNaturalLog, {1, 1}, 1, -1, 10, kNaN},
                    SSearchCase{"zeroWidthOnTheValue", kFunctionTypeLinear, {1, 0}, 4, 4, 4, 4},
                    SSearchCase{"zeroWidthOffTheValue", kFunctionTypeLinear, {1, 0}, 5, 4, 4, kNaN},
                    // Steps below the spacing of the doubles there: the search still ends.
                    SSearchCase{"stepsLostInALargeX", kFunctionTypeLinear, {1, 0}, -1, 1e20, 1e20 + 1e4, kNaN}),
    [](const testing::TestParamInfo<SSearchCase>& info) { return info.param.m_pName; });

TEST_F(InterpCalcHelperTest, AGivenValueThatIsNotFiniteGivesAnEmptyLineAndYFromXKeepsToTheRange)
{
    Line(2, 1);
    cppstring sText = L"template";
    // A target that is not a number empties the text, unlike a search that finds nothing, which
    // writes the bad value message.
    EXPECT_TRUE(std::isnan(XFromY(kNaN, 0, 10, &sText)));
    EXPECT_TRUE(sText.empty());
    // The end of the range belongs to it: 2 * 10 + 1 is 21, while a value just past 10 has no
    // result.
    EXPECT_EQ(YFromX(10, 0, 10), 21);
    EXPECT_TRUE(std::isnan(YFromX(10.0001, 0, 10)));
}

TEST_F(InterpCalcHelperTest, WithoutItsFitTheBoxSaysSoAndDeletingTheFitDeletesIt)
{
    // An ID of 0 means no fit, and the box then has a single line.
    m_pCalc->SetCurveFitHelperID(0);
    m_pCalc->UpdateCalculation();
    EXPECT_EQ(m_pCalc->GetDisplayStrings(), std::vector<cppstring>{Text(L"IDSX_INVALID_INTERP_CALC")});
    // The link is restored first, because the helper reacts to the destruction of the fit it is
    // linked to.
    m_pCalc->SetCurveFitHelperID(m_pFit->GetID());
    uint64_t nID = m_pFit->GetID();
    const uint64_t nCalc = m_pCalc->GetID();
    // The message is sent by hand with the address of the fit's ID. The fit itself still exists,
    // so the helper's deletion follows from the message alone.
    m_pCalc->Message(GMsg::kObjectDestroyed, &nID);
    GMessenger::DeliverAllPendingMessages();
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nCalc), nullptr);
}

TEST_F(InterpCalcHelperTest, AHelperReadBackKeepsItsValuesAndFitAndSolvesXFromY)
{
    // This direction does not come back: the helper that is read solves x from y, as checked
    // below.
    m_pCalc->m_bCalculateX = false;
    m_pCalc->m_fYValue = 7;
    m_pCalc->m_fXValue = 3;
    std::wostringstream out;
    m_pCalc->WriteToVODEStream(&out);
    const cppstring sText = out.str();
    // The order of the elements in the stream is part of what is tested: the y value, then the x
    // value, then the fit's ID.
    EXPECT_LT(sText.find(L"PageHelperInterpCalcValue"), sText.find(L"PageHelperInterpCalcXValue"));
    EXPECT_LT(sText.find(L"PageHelperInterpCalcXValue"), sText.find(L"PageHelperInterpCalcCurveFitHelperID"));
    auto* pRead = AddHelper<GUIHelperDataInterpCalc>(kStdObjectTypePageHelperDataInterpCalc, m_pY, 0, 10);
    std::wistringstream in(sText);
    GFileIO reader(&in, 0, L"interp");
    // The opening tag has to be taken from the stream before ReadFromFile, which goes on from
    // there.
    ASSERT_EQ(reader.GetNextTag(), kTagPageHelperDataInterpCalc);
    pRead->ReadFromFile(reader);
    EXPECT_EQ(pRead->m_fYValue, 7);
    EXPECT_EQ(pRead->m_fXValue, 3);
    EXPECT_EQ(pRead->m_nCurveFitHelperID, m_pFit->GetID());
    EXPECT_TRUE(pRead->m_bCalculateX);
    // It listens to its fit again: a refit reaches it.
    pRead->m_vDisplayStrings.clear();
    // The lines were cleared, so four of them can be there again only if the recalculated fit
    // reached the helper through its restored link.
    m_pFit->UpdateCalculation();
    EXPECT_EQ(pRead->GetDisplayStrings().size(), 4u);
}
} // namespace
