/*
 * Checks the Nyquist test for angular frequencies in radians and in degrees, as chosen by a static
 * flag that is shared and therefore saved and restored.
 */
#include "Base/GUtils.h"
#include "Formula/GMathEngine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
TEST(GUtilsFormula, IsFrequencyGreaterThanNyquist_ByTheDocumentAngleUnit)
{
    const bool bOldRadians = GMathEngine::kbRadians;
    GMathEngine::kbRadians = true;
    // 2 pi * 6 rad/s is 6 Hz; sampled every 0.1 s the limit is 5 Hz.
    EXPECT_TRUE(GUtils::IsFrequencyGreaterThanNyquist(2 * M_PI * 6, 0.1));
    // The sign of the interval is ignored, and an interval of zero has no limit to exceed.
    EXPECT_TRUE(GUtils::IsFrequencyGreaterThanNyquist(2 * M_PI * 6, -0.1));
    EXPECT_FALSE(GUtils::IsFrequencyGreaterThanNyquist(2 * M_PI * 4, 0.1));
    EXPECT_FALSE(GUtils::IsFrequencyGreaterThanNyquist(2 * M_PI * 6, 0.0));
    GMathEngine::kbRadians = false;
    EXPECT_TRUE(GUtils::IsFrequencyGreaterThanNyquist(360 * 6, 0.1));
    EXPECT_FALSE(GUtils::IsFrequencyGreaterThanNyquist(2 * M_PI * 6, 0.1));
    // Exactly 5 Hz equals the limit, and only a greater frequency counts.
    EXPECT_FALSE(GUtils::IsFrequencyGreaterThanNyquist(360 * 5, 0.1));
    GMathEngine::kbRadians = bOldRadians;
}
} // namespace
