/*
 * Pins that the best rectangle for a text is the default GDeviceRect while text length measures as
 * 0, for empty, single-line and carriage-return separated text alike.
 */
#include "Base/GTextUtils.h"
#include "Pages/Types/GDeviceRect.h"

#include <gtest/gtest.h>

namespace
{
TEST(GTextUtilsPages, GetBestRectForText_IsEmptyWithoutTextMeasurement)
{
    const GDeviceRect bounds(0, 0, 400, 300);
    EXPECT_EQ(GTextUtils::GetBestRectForText(L"", bounds, 12, 50), GDeviceRect());
    EXPECT_EQ(GTextUtils::OSGetTextLength(L"Some text"), 0);
    EXPECT_EQ(GTextUtils::GetBestRectForText(L"Some text", bounds, 12, 50), GDeviceRect());
    EXPECT_EQ(GTextUtils::GetBestRectForText(L"line one\rline two\r", bounds, 12, 50), GDeviceRect());
}
} // namespace
