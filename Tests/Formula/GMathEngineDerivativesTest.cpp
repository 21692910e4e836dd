/*
 * Checks numeric differentiation in GMathEngine at two levels: the slope at one row through
 * FindSlopeAtPoint, and whole columns through the tv_ derivative functions. Tables of cases hold
 * inputs with worked-out results, and one parameterised test per table runs them. FindSlopeAtPoint
 * gets the number of smoothing points as an argument, while tv_derivative reads it from the
 * current document, so tests that depend on it set it first and the fixture resets it afterwards.
 * NaN stands for an empty row or a slope that cannot be computed.
 */
#include "Formula/GMathEngine.h"

#include "App/GApplicationBrain.h"
#include "FormulaValues.h"
#include "Objects/GDocument.h"

#include <cmath>
#include <vector>

namespace
{
class DerivativesTest : public FormulaFunctionTest
{
protected:
    // SetPoints changes a setting of the document itself, so it goes back to entry 2 of
    // gSmoothingPoints before the base class tears down. The check covers a test that ends with no
    // current document.
    void TearDown() override
    {
        if (GDocument* pDocument = GDocument::GetCurrentDocument())
            pDocument->SetNumDerivativePoints(GMathEngine::gSmoothingPoints[2]);
        FormulaFunctionTest::TearDown();
    }
    // Call only while a document is current.
    static void SetPoints(int32_t n) { GDocument::GetCurrentDocument()->SetNumDerivativePoints(n); }
};

// X comes before Y here, the reverse of SColumnCase. Both are plain vectors, so a swapped
// initialiser still compiles.
struct SSlopeCase
{
    const char* m_pName;
    std::vector<double> m_vX, m_vY;
    uint64_t m_nIndex, m_nPoints;
    double m_fExpected;
};

class SlopeAtPoint : public DerivativesTest, public ::testing::WithParamInterface<SSlopeCase>
{
};

TEST_P(SlopeAtPoint, WeightedPairsClampedAtTheEnds)
{
    const SSlopeCase& c = GetParam();
    const double fVectors = GMathEngine::FindSlopeAtPoint(c.m_vX, c.m_vY, c.m_nIndex, c.m_nPoints);
    std::vector<SRealPoint> vPoints;
    for (std::size_t i = 0; i < c.m_vX.size(); ++i)
        vPoints.push_back({c.m_vX[i], c.m_vY[i]});
    const double fPoints = GMathEngine::FindSlopeAtPoint(vPoints, c.m_nIndex, c.m_nPoints);
    // NaN compares unequal even to itself, so an expected NaN needs isnan and a return before the
    // numeric comparisons.
    if (std::isnan(c.m_fExpected))
    {
        EXPECT_TRUE(std::isnan(fVectors)) << fVectors;
        EXPECT_TRUE(std::isnan(fPoints)) << fPoints;
        return;
    }
    EXPECT_NEAR(fVectors, c.m_fExpected, 1e-12);
    // No tolerance here: both overloads have to give the same double, not merely a close one.
    EXPECT_EQ(fPoints, fVectors);
}

const std::vector<double> kX = {0, 1, 2, 3, 4};
const std::vector<double> kSquares = {0, 1, 4, 9, 16};

// N points make (N - 1) / 2 pairs, rounded down, and the nearest pair weighs most. In First, N = 5
// gives two pairs whose lower row is clamped to row 0: slopes 1 / 1 = 1 and 4 / 2 = 2 with weights
// 2 and 1, so (2*1 + 1*2) / 3 = 4/3. N below 3 leaves no pair, hence NaN.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlopeAtPoint,
    ::testing::Values(
        SSlopeCase{"Middle", kX, kSquares, 2, 5, 4}, SSlopeCase{"First", kX, kSquares, 0, 5, 4.0 / 3},
        SSlopeCase{"Last", kX, kSquares, 4, 5, 20.0 / 3},
        // N = 4 has the half of N = 3.
        SSlopeCase{"FourAsThree", kX, kSquares, 2, 4, 4}, SSlopeCase{"Three", kX, kSquares, 1, 3, 2},
        SSlopeCase{"TwoPoints", kX, kSquares, 2, 2, kNaN}, SSlopeCase{"OnePoint", kX, kSquares, 2, 1, kNaN},
        SSlopeCase{"NoPoints", kX, kSquares, 2, 0, kNaN}, SSlopeCase{"SingleRow", {1}, {5}, 0, 7, kNaN},
        SSlopeCase{"RowOutside", kX, kSquares, 5, 5, kNaN},
        SSlopeCase{"RepeatedFirstX", {0, 0, 1, 2}, {0, 1, 2, 3}, 0, 5, kNaN},
        // The run of equal x reaches one row either side of row 2: the first pair stops it.
        SSlopeCase{"EqualRunAround", {0, 1, 1, 1, 4}, {0, 1, 2, 3, 4}, 2, 5, kNaN},
        SSlopeCase{"NaNDifference", {0, kNaN, 2, 3, 4}, kSquares, 2, 5, kNaN}),
    SCaseName());

using Derivative = GTreeValue (*)(const GTreeValue&, const GTreeValue&);

struct SColumnCase
{
    const char* m_pName;
    Derivative m_pFunction;
    std::vector<double> m_vY, m_vX;
    std::vector<double> m_vExpected;
};

class DerivativeColumns : public DerivativesTest, public ::testing::WithParamInterface<SColumnCase>
{
};

TEST_P(DerivativeColumns, ValuesAtTheirRows)
{
    // Five points mean two pairs with weights 2 and 1; the expected slopes of tv_derivative rest
    // on this.
    SetPoints(5);
    const SColumnCase& c = GetParam();
    ExpectValues(c.m_pFunction(Column(c.m_vY), Column(c.m_vX)), c.m_vExpected, 1e-12);
}

const Derivative kFirst = GMathEngine::tv_derivative;
const Derivative kSecond = GMathEngine::tv_secondDerivative;
const Derivative kShift = GMathEngine::tv_derivativeTimeShift;
const Derivative kSecondShift = GMathEngine::tv_secondDerivativeTimeShift;

// Row 1 of Squares: the near pair gives (4 - 0) / 2 = 2, the far one is clamped to row 0 and gives
// (9 - 0) / 3 = 3, so (2*2 + 3) / 3 = 7/3. The time shift forms leave both end rows NaN and return
// nothing for three rows. In ShiftSquares at x = 1 the side slopes are 1 and 4 over gaps of 1 and
// 2; weighting each by the other gap gives (2*1 + 1*4) / 3 = 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, DerivativeColumns,
    ::testing::Values(
        SColumnCase{"Squares", kFirst, kSquares, kX, {4.0 / 3, 7.0 / 3, 4, 17.0 / 3, 20.0 / 3}},
        // Empty rows come back empty in place; the trailing ones are not there at all.
        SColumnCase{"EmptyRows",
                    kFirst,
                    {0, kNaN, 1, 4, 9, kNaN, 16, kNaN, kNaN},
                    {0, 5, 1, 2, 3, 4, 4, 5, kNaN},
                    {4.0 / 3, kNaN, 7.0 / 3, 4, 17.0 / 3, kNaN, 20.0 / 3}},
        SColumnCase{"ShorterX", kFirst, kSquares, {0, 1, 2}, {4.0 / 3, 2, 8.0 / 3}},
        SColumnCase{"OneRow", kFirst, {3}, {1}, {kNaN}}, SColumnCase{"NoRows", kFirst, {kNaN}, {1}, {}},
        SColumnCase{"Linear", kFirst, {1, 3, 5, 7, 9, 11}, {0, 1, 2, 3, 4, 5}, {2, 2, 2, 2, 2, 2}},
        SColumnCase{"SecondOfLine", kSecond, {1, 3, 5, 7, 9, 11}, {0, 1, 2, 3, 4, 5}, {0, 0, 0, 0, 0, 0}},
        SColumnCase{
            "SecondKeepsRows", kSecond, {1, kNaN, 5, 7, 9, 11}, {0, 1, 2, 3, 4, 5}, {0, kNaN, 0, 0, 0, 0}},
        SColumnCase{"ShiftSquares", kShift, {0, 1, 9, 16}, {0, 1, 3, 4}, {kNaN, 2, 6, kNaN}},
        SColumnCase{"SecondShiftSquares", kSecondShift, {0, 1, 9, 16}, {0, 1, 3, 4}, {kNaN, 2, 2, kNaN}},
        SColumnCase{"ShiftThreeRows", kShift, {0, 1, 9}, {0, 1, 3}, {}},
        SColumnCase{"SecondShiftThreeRows", kSecondShift, {0, 1, 9}, {0, 1, 3}, {}},
        SColumnCase{"ShiftEmptyRows",
                    kShift,
                    {0, 1, kNaN, 9, 16, kNaN},
                    {0, 1, 2, 3, 4, 5},
                    {kNaN, 2, kNaN, 6, kNaN}},
        SColumnCase{"ShiftEqualX", kShift, {0, 1, 2, 3}, {0, 1, 1, 2}, {kNaN, kNaN, kNaN, kNaN}},
        SColumnCase{"ThreeRowsStillSlopes", kFirst, {0, 1, 9}, {0, 1, 3}, {5.0 / 3, 3, 11.0 / 3}}),
    SCaseName());

struct SRejectCase
{
    const char* m_pName;
    Derivative m_pFunction;
    const wchar_t* m_pFunctionName;
};

class DerivativeArguments : public DerivativesTest, public ::testing::WithParamInterface<SRejectCase>
{
};

TEST_P(DerivativeArguments, BothMustBeColumnsYFirst)
{
    const SRejectCase& c = GetParam();
    const std::wstring sName = c.m_pFunctionName;
    // Both arguments are wrong here, and the message names the first.
    ExpectRejected(c.m_pFunction(Number(1), Number(2)),
                   L"The first argument of " + sName + L" should be a column.");
    ExpectRejected(c.m_pFunction(Column({1, 2}), Number(2)),
                   L"The second argument of " + sName + L" should be a column.");
    // A rejected call must not pass on a source column ID.
    EXPECT_EQ(c.m_pFunction(Number(1), Column({1})).m_nSourceColumnID, 0u);
}

// The SG forms share the plain forms' functions, and so their names.
INSTANTIATE_TEST_SUITE_P(Cases, DerivativeArguments,
                         ::testing::Values(SRejectCase{"First", kFirst, L"derivative"},
                                           SRejectCase{"Second", kSecond, L"secondDerivative"},
                                           SRejectCase{"Shift", kShift, L"derivativeTimeShift"},
                                           SRejectCase{"SecondShift", kSecondShift,
                                                       L"secondDerivativeTimeShift"}),
                         SCaseName());

TEST_F(DerivativesTest, TheDocumentsNumberOfPointsIsReadAtEachEvaluation)
{
    // Row 3 is the middle of seven, so even three pairs fit without clamping.
    const GTreeValue y = Column({0, 1, 8, 27, 64, 125, 216});
    const GTreeValue x = Column({0, 1, 2, 3, 4, 5, 6});
    SetPoints(3);
    const double fThree = GMathEngine::tv_derivative(y, x).m_vNumbers[3];
    SetPoints(7);
    // Only the document setting has changed; a value remembered from the first call would still be
    // 28.
    const double fSeven = GMathEngine::tv_derivative(y, x).m_vNumbers[3];
    // Central differences of x^3 at 3: (64 - 8) / 2 = 28 with one pair; (3*28 + 2*31 + 1*36) / 6 with three.
    EXPECT_DOUBLE_EQ(fThree, 28);
    EXPECT_DOUBLE_EQ(fSeven, (3 * 28.0 + 2 * 31.0 + 36.0) / 6);
}
} // namespace
