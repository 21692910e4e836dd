/*
 * Checks the splitting and joining of shorts, ints and floats with the lowest byte first, and the
 * conversion of whole values, where little-endian data passes unchanged and big-endian data is
 * reversed. Splitting or joining with a null output gives false.
 */
#include "Base/GUtils.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
TEST(GUtilsByteOrder, ShortsAreLowByteFirstWithoutSignExtension)
{
    int16_t n = 0;
    ASSERT_TRUE(GUtils::OSConvertBytesToShort(char(0x34), char(0x12), &n));
    EXPECT_EQ(n, 0x1234);
    // Where char is signed, 0xFE arrives as a negative number. The joined value has to be 0xFFFE,
    // which is -2 as a short.
    ASSERT_TRUE(GUtils::OSConvertBytesToShort(char(0xFE), char(0xFF), &n));
    EXPECT_EQ(n, -2);
    uint8_t b0 = 0, b1 = 0;
    ASSERT_TRUE(GUtils::OSConvertShortToBytes(int16_t(-2), &b0, &b1));
    EXPECT_EQ(b0, 0xFE);
    EXPECT_EQ(b1, 0xFF);
    EXPECT_FALSE(GUtils::OSConvertShortToBytes(1, nullptr, &b1));
    EXPECT_FALSE(GUtils::OSConvertBytesToShort(0, 0, nullptr));
}

TEST(GUtilsByteOrder, IntsAndFloatsRoundTripThroughLittleEndianBytes)
{
    uint8_t b[4] = {};
    ASSERT_TRUE(GUtils::OSConvertIntToBytes(0x12345678, &b[0], &b[1], &b[2], &b[3]));
    EXPECT_EQ(b[0], 0x78);
    EXPECT_EQ(b[3], 0x12);
    int32_t n = 0;
    // The last byte is the highest, so this is 0x80000000, the sign bit alone.
    ASSERT_TRUE(GUtils::OSConvertBytesToInt(0x00, 0x00, 0x00, 0x80, &n));
    EXPECT_EQ(n, INT32_MIN);

    // Unaligned: the float starts one byte into the buffer.
    uint8_t buffer[5] = {};
    ASSERT_TRUE(GUtils::OSConvertFloatToBytes(-2.5f, &buffer[1], &buffer[2], &buffer[3], &buffer[4]));
    // -2.5f is 0xC0200000, so its two nonzero bytes come last.
    EXPECT_EQ(buffer[4], 0xC0);
    EXPECT_EQ(buffer[3], 0x20);
    float f = 0.0f;
    ASSERT_TRUE(GUtils::OSConvertBytesToFloat(buffer[1], buffer[2], buffer[3], buffer[4], &f));
    EXPECT_EQ(f, -2.5f);
    EXPECT_FALSE(GUtils::OSConvertBytesToFloat(0, 0, 0, 0, nullptr));
    EXPECT_FALSE(GUtils::OSConvertFloatToBytes(1.0f, &b[0], nullptr, &b[2], &b[3]));
    EXPECT_FALSE(GUtils::OSConvertBytesToInt(0, 0, 0, 0, nullptr));
}

TEST(GUtilsByteOrder, LittleEndianDataStaysAndBigEndianDataIsReversed)
{
    EXPECT_EQ(GUtils::OSConvertIntelIntToPlatformInt(0x12345678), 0x12345678);
    EXPECT_EQ(GUtils::OSConvertIntelShortToPlatformShort(int16_t(-2)), -2);
    EXPECT_EQ(GUtils::OSConvertIntelFloatToPlatformFloat(-2.5f), -2.5f);
    EXPECT_EQ(GUtils::OSConvertIntelRealToPlatformReal(1e300), 1e300);
    EXPECT_EQ(GUtils::OSConvertMacIntToPlatformInt(0x12345678), 0x78563412);
    // The bytes 80 00 00 01 become 01 00 00 80; the sign bit must not spread when the value is
    // shifted.
    EXPECT_EQ(GUtils::OSConvertMacIntToPlatformInt(int32_t(0x80000001)), int32_t(0x01000080));
}
} // namespace
