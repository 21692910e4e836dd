/*
 * Checks how a value built from a wide unsigned number or a real reports its type, its text and
 * its double.
 */
#include "DataServer/Property/QBXValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
TEST(QBXValue, UnsignedKeepsItsLowThirtyTwoBitsAsDigits)
{
    const QBXValue small(uint64_t{42});
    EXPECT_EQ(small.GetNumericType(), QBXProperty::kNumericUInt);
    EXPECT_TRUE(small.IsNumber());
    EXPECT_EQ(small.GetString(), L"42");
    EXPECT_EQ(small.GetDouble(), 42.0);

    // 2^32 + 7 does not fit in 32 bits; the high part is dropped, and both the text and the double
    // show 7.
    const QBXValue wide((uint64_t{1} << 32) + 7);
    EXPECT_EQ(wide.GetString(), L"7");
    EXPECT_EQ(wide.GetDouble(), 7.0);
}

TEST(QBXValue, NotANumberStaysARealWithTheTextNan)
{
    const QBXValue value(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(value.GetNumericType(), QBXProperty::kNumericReal);
    EXPECT_EQ(value.GetString(), L"nan");
    EXPECT_TRUE(std::isnan(value.GetDouble()));

    const QBXValue real(2.5);
    EXPECT_EQ(real.GetNumericType(), QBXProperty::kNumericReal);
    EXPECT_EQ(real.GetDouble(), 2.5);
}
} // namespace
