/*
 * Tests the numeric helpers of GUtils: tolerant comparison, clamping, rounding, the least-squares
 * line, extremes and statistics, plane geometry, small conversions and frequencies. Most tests run
 * a table of inputs with expected results. They pay special attention to NaN, infinity, empty
 * input and exact limits, since each helper has its own rule for them. Tests that use the BaseTest
 * fixture share the suite GUtilsNumericTest, and the plain ones are in GUtilsNumeric.
 */
#include "Base/GUtils.h"
#include "Support/Base/BaseTest.h"
#include "TestRecorders.h"

#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// All bits set: the index reported when no extreme was found. It can't be mistaken for a real
// position.
constexpr uint64_t kNoIndex = ~uint64_t(0);

class GUtilsNumericTest : public BaseTest
{
};

// ---- Tolerant comparison and clamping

struct SBetweenCase
{
    // The question is whether b lies between a and c.
    double a, b, c;
    bool bExpected;
};

TEST(GUtilsNumeric, IsBetween_InclusiveInEitherOrderAndTrueForNonFinite)
{
    // The ends may come in either order and belong to the range. A NaN or infinity in any place
    // gives true, even in {1, -kInf, 3}.
    const SBetweenCase kCases[] = {
        {1, 5, 3, false},  {3, 2, 1, true},    {1, 2, 3, true},    {1, 1, 3, true},    {1, 3, 3, true},
        {3, 0, 1, false},  {1, kNaN, 3, true}, {kNaN, 9, 3, true}, {1, 9, kInf, true}, {1, -kInf, 3, true},
        {-2, -1, 0, true}, {0, -1, -2, true},  {-2, 1, 0, false},
    };
    for (const SBetweenCase& c : kCases)
        EXPECT_EQ(GUtils::IsBetween(c.a, c.b, c.c), c.bExpected) << c.a << " " << c.b << " " << c.c;
}

TEST(GUtilsNumeric, RealEquivalence_IsStrictOnBothSides)
{
    EXPECT_TRUE(GUtils::RealEquivalence(0.5, 10.0, 10.25));
    EXPECT_TRUE(GUtils::RealEquivalence(0.5, 10.0, 9.75));
    // A difference equal to the tolerance is too large. 10, 10.5 and 0.5 are exact in binary, so
    // this really tests the limit. It also follows that a tolerance of 0 rejects even equal
    // numbers.
    EXPECT_FALSE(GUtils::RealEquivalence(0.5, 10.0, 10.5));
    EXPECT_FALSE(GUtils::RealEquivalence(0.5, 10.0, 9.5));
    EXPECT_FALSE(GUtils::RealEquivalence(0.0, 10.0, 10.0));
    EXPECT_FALSE(GUtils::RealEquivalence(0.5, 10.0, kNaN));
}

struct SEqualCase
{
    double a, b;
    bool bExpected;
};

TEST(GUtilsNumeric, IsRealNumbersEqual_AbsoluteAtZeroRelativeElsewhere)
{
    // Away from zero the tolerance is the larger value times 1e-14. For 1e20 that is 1e6, so a
    // difference of 1e5 passes and 1e7 does not. Larger is meant with the sign: of two negatives
    // near -1e-6 the one nearer to 0 gives about 1e-20, which accepts 5e-21 and rejects 5e-20.
    const SEqualCase kCases[] = {
        // Either number 0: the absolute tolerance, strictly.
        {0, 1e-9, true},
        {1e-9, 0, true},
        {0, -9.9e-9, true},
        {0, 2e-8, false},
        {0, 1e-8, false},
        {0, 0, true},
        // Otherwise relative to the larger value.
        {1e6, 1e6 + 1e-9, true},
        {1, 1 + 1e-13, false},
        {1, 1 + 2e-15, true},
        {1e20, 1e20 + 1e5, true},
        {1e20, 1e20 + 1e7, false},
        // Tiny numbers near each other are not equal: no absolute tolerance when neither is 0.
        {1e-20, 2e-20, false},
        // Two negatives take the tolerance of the one nearer to 0.
        {-1.0, -1.0 - 5e-15, true},
        {-1e-6, -1e-6 - 5e-21, true},
        {-1e-6, -1e-6 - 5e-20, false},
        // Mixed signs: the positive one sets the tolerance.
        {-1, 1e-20, false},
        {kNaN, kNaN, false},
    };
    for (const SEqualCase& c : kCases)
        EXPECT_EQ(GUtils::IsRealNumbersEqual(c.a, c.b), c.bExpected) << c.a << " vs " << c.b;
}

TEST(GUtilsNumeric, RestrictReal_ClampsLargeAndLiftsTinyMagnitudesToPositiveMinimum)
{
    // A nonzero magnitude below 1.1e-99 becomes +1.1e-99 even when the input is negative, so the
    // sign is lost there: -1e-120 gives 1.1e-99. Zero itself stays zero, and clamping at the large
    // end keeps the sign.
    const std::pair<double, double> kCases[] = {
        {2e99, 1e99},      {-2e99, -1e99},   {kInf, 1e99},         {-kInf, -1e99}, {-1e-120, 1.1e-99},
        {1e-120, 1.1e-99}, {1e-99, 1.1e-99}, {1.1e-99, 1.1e-99},   {0.0, 0.0},     {1e99, 1e99},
        {-1e99, -1e99},    {123.5, 123.5},   {-2.5e-50, -2.5e-50},
    };
    for (const auto& [x, expected] : kCases)
        EXPECT_EQ(GUtils::RestrictReal(x), expected) << x;
    EXPECT_TRUE(std::isnan(GUtils::RestrictReal(kNaN)));
    EXPECT_EQ(GUtils::kRealMin, 1.1e-99);
    EXPECT_EQ(GUtils::kRealMax, 1e+99);
    EXPECT_EQ(GUtils::kFloatErrorAmount, 1e-8);
    EXPECT_EQ(GUtils::kRealSmallValueMultiplier, 1e-14);
    EXPECT_EQ(GUtils::kfTimeThreshold, 1e-7);
}

TEST(GUtilsNumeric, FixRealRoundingError_KeepsOneMoreSignificantDigitThanAsked)
{
    // Asking for 3 digits keeps 4, so 123.456 becomes 123.5, and asking for 0 still keeps one.
    // 99999.96 with 4 rounds at the fifth digit and carries over to 100000.
    const struct
    {
        double x;
        uint64_t nDigits;
        double expected;
    } kCases[] = {
        {0.1 + 0.2, 6, 0.3},   {123.456, 3, 123.5}, {-123.456, 3, -123.5}, {0.000123456, 2, 0.000123},
        {99999.96, 4, 100000}, {0.0, 5, 0.0},       {7.0, 0, 7.0},         {1234.0, 1, 1200.0},
    };
    for (const auto& c : kCases)
        EXPECT_DOUBLE_EQ(GUtils::FixRealRoundingError(c.x, c.nDigits), c.expected) << c.x << " " << c.nDigits;
}

TEST(GUtilsNumeric, GetDecimalPlacesUsed_CountsPlacesOfTheMagnitude)
{
    const std::pair<double, uint32_t> kCases[] = {
        {0.25, 2}, {3.0, 0},  {12.125, 3}, {-0.5, 1}, {0.0, 0},
        {0.1, 1},  {1e20, 0}, {kNaN, 0},   {kInf, 0}, {-kInf, 0},
    };
    for (const auto& [x, nExpected] : kCases)
        EXPECT_EQ(GUtils::GetDecimalPlacesUsed(x), nExpected) << x;
    // A value off by floating error still ends.
    EXPECT_LE(GUtils::GetDecimalPlacesUsed(0.1 + 0.2), 400u);
    EXPECT_LE(GUtils::GetDecimalPlacesUsed(5e-324), 400u);
}

// ---- Least-squares line

struct SFitResult
{
    // None of the expected results is -99, so an output that the fit leaves unwritten fails the
    // comparison.
    double fSlope = -99, fIntercept = -99, fCorrelation = -99, fDeviation = -99, fSlopeUnc = -99,
           fInterceptUnc = -99;
};

SFitResult Fit(const std::vector<SRealPoint>& vPoints)
{
    SFitResult r;
    GUtils::CalculateLinearFit(vPoints, &r.fSlope, &r.fIntercept, &r.fCorrelation, &r.fDeviation,
                               &r.fSlopeUnc, &r.fInterceptUnc);
    return r;
}

struct SFitCase
{
    const char* pName;
    std::vector<SRealPoint> vPoints;
    SFitResult expected;
};

TEST_F(GUtilsNumericTest, CalculateLinearFit_LinesAndTheirUncertainties)
{
    // In the last row the slope is 9.9 / 10 = 0.99 and the intercept 2.02 - 0.99 * 2 = 0.04. The
    // squared residuals add up to 0.107, and the deviation is sqrt(0.107 / (5 - 2)) = 0.18886.
    // Dividing that by sqrt(10), the root of the summed squared x distances from their mean, gives
    // the slope's uncertainty, 0.05972. Two points always lie on their line, so their deviation
    // and uncertainties are 0.
    const SFitCase kCases[] = {
        {"two rising", {{0, 1}, {1, 3}}, {2, 1, 1, 0, 0, 0}},
        // The correlation of two points is the sign of the slope.
        {"two falling", {{0, 3}, {1, 1}}, {-2, 3, -1, 0, 0, 0}},
        {"two flat", {{0, 2}, {4, 2}}, {0, 2, 0, 0, 0, 0}},
        {"two reversed order", {{2, 5}, {1, 3}}, {2, 1, 1, 0, 0, 0}},
        {"three rising", {{0, 1}, {1, 3}, {2, 5}}, {2, 1, 1, 0, 0, 0}},
        {"three falling", {{0, 4}, {1, 1}, {2, -2}}, {-3, 4, -1, 0, 0, 0}},
        // A flat line has no correlation: the product of the spreads is 0.
        {"three flat", {{0, 7}, {1, 7}, {5, 7}}, {0, 7, 0, 0, 0, 0}},
        {"five scattered",
         {{0, 0.1}, {1, 0.9}, {2, 2.2}, {3, 2.8}, {4, 4.1}},
         {0.99, 0.04, 0.994585665462092, 0.18885620632287056, 0.059721576223896386, 0.14628738838327793}},
    };
    for (const SFitCase& c : kCases)
    {
        SCOPED_TRACE(c.pName);
        const SFitResult r = Fit(c.vPoints);
        EXPECT_NEAR(r.fSlope, c.expected.fSlope, 1e-12);
        EXPECT_NEAR(r.fIntercept, c.expected.fIntercept, 1e-12);
        EXPECT_NEAR(r.fCorrelation, c.expected.fCorrelation, 1e-12);
        EXPECT_NEAR(r.fDeviation, c.expected.fDeviation, 1e-12);
        EXPECT_NEAR(r.fSlopeUnc, c.expected.fSlopeUnc, 1e-12);
        EXPECT_NEAR(r.fInterceptUnc, c.expected.fInterceptUnc, 1e-12);
    }
}

TEST_F(GUtilsNumericTest, CalculateLinearFit_UncertaintiesSkipMissingValuesButCountEveryPoint)
{
    // The expected figures come from sums in which the point at x = 2 still counts for n and x,
    // but not for y. That gives a line of slope 0.99 and intercept -0.4, and squared residuals of
    // 0.6906 over the four remaining points. Divided by 5 - 2, the root is 0.4798, and times
    // sqrt(5 / 50) it is 0.1517.
    const SFitResult r = Fit({{0, 0.1}, {1, 0.9}, {2, kNaN}, {3, 2.8}, {4, 4.1}});
    EXPECT_NEAR(r.fSlopeUnc, 0.15172343260024154, 1e-12);
    EXPECT_NEAR(r.fInterceptUnc, 0.3716449918941465, 1e-12);
}

TEST_F(GUtilsNumericTest, CalculateLinearFit_NoLineGivesZerosAndATrace)
{
    const struct
    {
        const char* pName;
        std::vector<SRealPoint> vPoints;
        // The traces are matched word for word, including the doubled "in" of the last one. A
        // vertical pair and a vertical triple give different texts: with three points n * sum(x²)
        // - sum(x)² is 3 * 3 - 9 = 0.
        const char* pTrace;
    } kCases[] = {
        {"none", {}, "Not enough points in GUtils::CalculateLinearFit!"},
        {"one", {{1, 2}}, "Not enough points in GUtils::CalculateLinearFit!"},
        {"vertical pair", {{1, 2}, {1, 5}}, "Vertical line in GUtils::CalculateLinearFit!"},
        {"vertical three", {{1, 2}, {1, 5}, {1, 9}}, "Delta is 0 in in GUtils::CalculateLinearFit!"},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.pName);
        // A recorder per case, so that the trace of an earlier case can't satisfy this one.
        StSystemLogRecorder log;
        const SFitResult r = Fit(c.vPoints);
        EXPECT_TRUE(log.Contains(c.pTrace));
        // Since Fit starts every output at -99, a 0 here was written by the call.
        for (double v : {r.fSlope, r.fIntercept, r.fCorrelation, r.fDeviation, r.fSlopeUnc, r.fInterceptUnc})
            EXPECT_EQ(v, 0.0);
    }
}

TEST_F(GUtilsNumericTest, CalculateLinearFit_OptionalOutputsMayBeNull)
{
    double fSlope = -1, fIntercept = -1, fSlopeUnc = -1;
    // The three points are not on one line, so the slope's uncertainty must be above 0 even though
    // the deviation and correlation are not asked for.
    GUtils::CalculateLinearFit({{0, 1}, {1, 2}, {2, 3.5}}, &fSlope, &fIntercept, nullptr, nullptr, &fSlopeUnc,
                               nullptr);
    EXPECT_NEAR(fSlope, 1.25, 1e-12);
    EXPECT_NEAR(fIntercept, 0.916666666666667, 1e-12);
    EXPECT_GT(fSlopeUnc, 0.0);
}

TEST_F(GUtilsNumericTest, CalculateLinearFit_VectorsPairUpToTheShorterLength)
{
    double fSlope = 0, fIntercept = 0, fCorrelation = 0;
    // Only (0, 3) and (1, 1) have both coordinates. They give a slope of -2, an intercept of 3
    // and, as for any falling pair, a correlation of -1.
    GUtils::CalculateLinearFit(std::vector<double>{0, 1, 2, 3}, std::vector<double>{3, 1}, &fSlope,
                               &fIntercept, &fCorrelation);
    EXPECT_DOUBLE_EQ(fSlope, -2.0);
    EXPECT_DOUBLE_EQ(fIntercept, 3.0);
    EXPECT_DOUBLE_EQ(fCorrelation, -1.0);
}

// ---- Monotony, extremes and statistics

TEST(GUtilsNumeric, IsMonotonic_FalseOnlyWhenValuesBothRiseAndFall)
{
    // Equal neighbours decide nothing, so a level run may stand anywhere. {1, 1, 0, 5} fails
    // because it falls and later rises.
    const std::pair<std::vector<double>, bool> kCases[] = {
        {{}, true},         {{4}, true},          {{1, 2, 3}, true},
        {{3, 2, 1}, true},  {{1, 1, 2, 2}, true}, {{2, 2, 2}, true},
        {{1, 3, 2}, false}, {{3, 1, 2}, false},   {{1, 1, 0, 5}, false},
    };
    for (const auto& [vValues, bExpected] : kCases)
    {
        EXPECT_EQ(GUtils::IsMonotonic(vValues), bExpected);
        std::vector<SRealPoint> vPoints;
        for (double x : vValues)
            vPoints.push_back({x, -x * x});
        EXPECT_EQ(GUtils::IsMonotonic(vPoints), bExpected);
    }
}

TEST(GUtilsNumeric, MaxAndMin_FirstFiniteExtremeInRange)
{
    // The 7 at index 2 comes before its repeat at 4, and the first one is reported. The last two
    // arguments are an inclusive range whose end may lie past the data: from 3 to 100 the infinity
    // at 3 is skipped and the 7 at 4 found.
    const std::vector<double> v = {kNaN, 3, 7, kInf, 7, -2, -2, 5};
    uint64_t nIndex = 0;
    EXPECT_EQ(GUtils::Max(v, &nIndex), 7);
    EXPECT_EQ(nIndex, 2u);
    EXPECT_EQ(GUtils::Max(v, &nIndex, 3, 100), 7);
    EXPECT_EQ(nIndex, 4u);
    EXPECT_EQ(GUtils::Max(v, &nIndex, 5, 6), -2);
    EXPECT_EQ(nIndex, 5u);
    EXPECT_EQ(GUtils::Max(v, nullptr, 7, 7), 5);
    EXPECT_EQ(GUtils::Min(v, &nIndex), -2);
    EXPECT_EQ(nIndex, 5u);

    const std::vector<std::vector<double>> kNoFinite = {{}, {kNaN, kNaN}, {kInf, -kInf}};
    for (const std::vector<double>& vNone : kNoFinite)
    {
        // Reset to a valid index before each call, so that kNoIndex must have been written by it.
        nIndex = 0;
        EXPECT_TRUE(std::isnan(GUtils::Max(vNone, &nIndex)));
        EXPECT_EQ(nIndex, kNoIndex);
        nIndex = 0;
        EXPECT_TRUE(std::isnan(GUtils::Min(vNone, &nIndex)));
        EXPECT_EQ(nIndex, kNoIndex);
    }
    // A range past the end or holding no finite value.
    EXPECT_TRUE(std::isnan(GUtils::Max(v, &nIndex, 8, 20)));
    EXPECT_EQ(nIndex, kNoIndex);
    EXPECT_TRUE(std::isnan(GUtils::Max(v, &nIndex, 0, 0)));
    EXPECT_EQ(nIndex, kNoIndex);
}

TEST(GUtilsNumeric, MeanAndVariance_OverFiniteValuesOnly)
{
    // The finite values 1, 2 and 6 sum to 9, and dividing by their number, 3, gives 3.
    EXPECT_DOUBLE_EQ(GUtils::ComputeMean({1, kNaN, 2, kInf, 6}), 3.0);
    EXPECT_TRUE(std::isnan(GUtils::ComputeMean({})));
    EXPECT_TRUE(std::isnan(GUtils::ComputeMean({kNaN})));
    // The sum of squares 4 + 1 + 9 = 14 is divided by one less than the number of finite values:
    // 14 / 2 = 7. A single finite value would leave a divisor of 0, so the result is NaN.
    EXPECT_DOUBLE_EQ(GUtils::ComputeStdDeviationSquared(3.0, {1, kNaN, 2, 6}), 7.0);
    EXPECT_TRUE(std::isnan(GUtils::ComputeStdDeviationSquared(3.0, {1, kNaN})));
    EXPECT_TRUE(std::isnan(GUtils::ComputeStdDeviationSquared(0.0, {})));
}

// ---- Geometry and small conversions

TEST(GUtilsNumeric, Geometry_DistanceAngleAndRotation)
{
    EXPECT_DOUBLE_EQ(GUtils::ComputeDistanceBetween({1, 1}, {4, 5}), 5.0);
    EXPECT_DOUBLE_EQ(GUtils::GetAngleFromPointAToB({1, 1}, {1, 3}), M_PI / 2);
    EXPECT_DOUBLE_EQ(GUtils::GetAngleFromPointAToB({0, 0}, {-1, 0}), M_PI);

    // Rotation is about the origin and counter-clockwise, taking (1, 0) to (0, 1). The flag says
    // that the angle is in degrees. A tolerance is needed because pi has no exact double, so the
    // cosine of a right angle is not exactly 0.
    const SRealPoint degrees = GUtils::RotatePoint({1, 0}, 90, true);
    EXPECT_NEAR(degrees.x, 0.0, 1e-15);
    EXPECT_NEAR(degrees.y, 1.0, 1e-15);
    const SRealPoint radians = GUtils::RotatePoint({2, 1}, M_PI, false);
    EXPECT_NEAR(radians.x, -2.0, 1e-15);
    EXPECT_NEAR(radians.y, -1.0, 1e-15);
}

TEST(GUtilsNumeric, SmallConversions)
{
    EXPECT_DOUBLE_EQ(GUtils::GetLogValue(1000), 3.0);
    for (double x : {0.0, -1.0, kNaN})
        EXPECT_TRUE(std::isnan(GUtils::GetLogValue(x))) << x;

    // Fractions are cut off, not rounded, so 3.99 gives 3. Negative and non-finite values give 0,
    // and a finite value too large for 64 bits gives the largest one.
    const std::pair<double, uint64_t> kSizes[] = {
        {kNaN, 0},
        {kInf, 0},
        {-kInf, 0},
        {0.0, 0},
        {3.99, 3},
        {-2.5, 0},
        {1e300, ~uint64_t(0)},
        {9007199254740992.0, 9007199254740992u},
    };
    for (const auto& [x, nExpected] : kSizes)
        EXPECT_EQ(GUtils::ConvertRealToSizeT(x), nExpected) << x;

    const std::pair<uint8_t, uint32_t> kBits[] = {{0x00, 0}, {0x01, 1}, {0x80, 1}, {0xA5, 4}, {0xFF, 8}};
    // The cast makes a failure print the byte as a number and not as a character.
    for (const auto& [nByte, nExpected] : kBits)
        EXPECT_EQ(GUtils::GetNumBitsOn(nByte), nExpected) << int(nByte);
}

TEST(GUtilsNumeric, MakeDataChecksum_SumsBytesModulo65536)
{
    const uint8_t kBytes[] = {0x01, 0x02, 0xFF};
    // 1 + 2 + 255 = 258, which is 0x0102. A null pointer gives 0 even with a nonzero length.
    EXPECT_EQ(GUtils::MakeDataChecksum(kBytes, 3), 0x0102);
    EXPECT_EQ(GUtils::MakeDataChecksum(kBytes, 0), 0);
    EXPECT_EQ(GUtils::MakeDataChecksum(nullptr, 5), 0);
    const std::vector<uint8_t> vMany(300, 0xFF);
    // The sum 76500 exceeds 16 bits and wraps to 76500 - 65536 = 10964.
    EXPECT_EQ(GUtils::MakeDataChecksum(vMany.data(), 300), (300 * 255) % 65536);
}

// ---- Frequencies

TEST_F(GUtilsNumericTest, FindFrequencyHz_TwoOctavesUpFromTheLowFrequency)
{
    // The value's place between a and b sets the pitch: 220 Hz at the low end and two octaves, a
    // factor of 4, across the range, so the middle gives 440. Values outside are not clamped: 15
    // in 0..10 is three octaves up, 220 * 8 = 1760. An empty range gives 0 and avoids the division
    // by its zero width.
    const struct
    {
        double fValue, a, b, fExpected;
    } kCases[] = {
        {5, 0, 10, 440},   {5, 10, 0, 440},  {0, 0, 10, 220}, {10, 0, 10, 880},
        {15, 0, 10, 1760}, {-5, 0, 10, 110}, {3, 3, 3, 0},    {-1, -2, 0, 440},
    };
    for (const auto& c : kCases)
        EXPECT_NEAR(GUtils::FindFrequencyHz(c.fValue, c.a, c.b), c.fExpected, 1e-9)
            << c.fValue << " in " << c.a << ".." << c.b;
}

} // namespace
