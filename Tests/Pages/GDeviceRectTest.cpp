#include "Pages/GDeviceRect.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
TEST(GDeviceRect, FourNumberFormTakesLeftTopRightBottom)
{
    const GDeviceRect r(10, 20, 30, 60);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 30);
    EXPECT_EQ(r.bottom, 60);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 40);
}

TEST(GDeviceRect, WidthAndHeightAreAbsoluteDifferences)
{
    const GDeviceRect reversed(30, 60, 10, 20);
    EXPECT_EQ(reversed.Width(), 20);
    EXPECT_EQ(reversed.Height(), 40);
    const GDeviceRect wide(INT32_MIN, 0, INT32_MAX, 1);
    EXPECT_EQ(wide.Width(), -1) << "a difference beyond 32 bits wraps rather than overflowing";
}

TEST(GDeviceRect, EmptyCopySetAndAssign)
{
    GDeviceRect r;
    EXPECT_EQ(r, GDeviceRect(0, 0, 0, 0));
    r.SetRect(1, 2, 3, 4);
    EXPECT_EQ(r.top, 2);
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.bottom, 4);
    EXPECT_EQ(r.right, 3);
    const GDeviceRect copy(r);
    EXPECT_EQ(copy, r);
    GDeviceRect other;
    EXPECT_EQ(&other.assign(r), &other);
    EXPECT_EQ(other, r);
    EXPECT_NE(other, GDeviceRect(1, 2, 3, 5));
}
} // namespace
