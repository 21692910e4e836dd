/*
 * Checks the distance from a point to a segment over a table of cases, then the zero-length
 * segment, for which the result is NaN and one warning is logged, and last the containment test of
 * a rectangle.
 */
#include "Base/SRealPoint.h"
#include "Base/GRealRect.h"
#include "Base/TestRecorders.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct SSegmentCase
{
    SRealPoint a, b, p;
    double fExpected;
};

class SRealPointSegment : public ::testing::TestWithParam<SSegmentCase>
{
};

TEST_P(SRealPointSegment, DistanceToTheNearestPointOfTheSegment)
{
    const SSegmentCase& c = GetParam();
    EXPECT_DOUBLE_EQ(SRealPoint::DistanceToSegmentFromPoint(c.a, c.b, c.p), c.fExpected);
}

// The nearest point may be an end: (-3, 4) lies before a, so its distance is sqrt(9 + 16) = 5.
INSTANTIATE_TEST_SUITE_P(Cases, SRealPointSegment,
                         ::testing::Values(SSegmentCase{{0, 0}, {2, 0}, {1, 1}, 1.0},  // above the middle
                                           SSegmentCase{{0, 0}, {2, 0}, {3, 0}, 1.0},  // past b
                                           SSegmentCase{{0, 0}, {2, 0}, {-3, 4}, 5.0}, // before a
                                           SSegmentCase{{0, 0}, {2, 2}, {2, 0}, std::sqrt(2.0)},
                                           SSegmentCase{{0, 0}, {2, 0}, {1.5, 0}, 0.0}));

TEST(SRealPoint, SegmentOfLengthZeroGivesNaNAndOneTrace)
{
    // Must exist before the call, as it sees only lines logged during its life.
    StSystemLogRecorder log;
    EXPECT_TRUE(std::isnan(SRealPoint::DistanceToSegmentFromPoint({1, 1}, {1, 1}, {2, 2})));
    EXPECT_EQ(log.Count("Warning: invalid parameters."), 1u);
}

TEST(SRealPoint, InsideRectIncludesEdgesOfTheNormalisedRectangle)
{
    // The larger corner comes first.
    const GRealRect reversed(2.0, 2.0, 0.0, 0.0);
    EXPECT_TRUE((SRealPoint{0.0, 2.0}).IsInsideRect(reversed));
    EXPECT_TRUE((SRealPoint{1.0, 1.0}).IsInsideRect(reversed));
    EXPECT_FALSE((SRealPoint{2.1, 1.0}).IsInsideRect(reversed));
}
} // namespace
