/*
 * Checks Base64 encoding and decoding against fixed texts, a round trip of every byte value, and
 * decoder input that is cut short or broken by other characters. The decoder reports no error: it
 * returns the bytes read up to the point where it stops.
 */
#include "Base/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The size is passed along, so zero bytes inside the text are encoded too.
std::string Encode(const std::string& bytes)
{
    return base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()), std::uint32_t(bytes.size()));
}

TEST(Base64, EncodesStandardVectorsWithPadding)
{
    struct
    {
        const char* plain;
        const char* encoded;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Encode(c.plain), c.encoded);
        EXPECT_EQ(base64_decode(c.encoded), c.plain);
    }
    EXPECT_EQ(base64_encode(nullptr, 0), "");
}

// 768 bytes are 256 whole groups of three, so the result is 1024 characters with no padding.
TEST(Base64, EveryByteValueRoundTripsWithoutLineBreaks)
{
    std::string bytes;
    for (int i = 0; i < 256 * 3; ++i)
        bytes += char(i & 0xFF);
    const std::string encoded = Encode(bytes);
    EXPECT_EQ(encoded.size(), bytes.size() / 3 * 4);
    EXPECT_EQ(encoded.find('\n'), std::string::npos);
    // The 24 bits split into 62, 63, 62, 63, the two values written as '+' and '/'.
    EXPECT_EQ(Encode(std::string("\xFB\xFF\xBF", 3)), "+/+/");
    EXPECT_EQ(base64_decode(encoded), bytes);
}

TEST(Base64, DecodeStopsAtPaddingOrForeignCharacter)
{
    EXPECT_EQ(base64_decode("Zg==Zm9v"), "f");
    EXPECT_EQ(base64_decode("Zm9v\nYmFy"), "foo");
    EXPECT_EQ(base64_decode("Zm9v YmFy"), "foo");
    EXPECT_EQ(base64_decode("Zm9v-YmFy"), "foo");
    // The explicit size of 3 keeps the zero character in the string; the "Zm" before it still
    // yields one byte.
    EXPECT_EQ(base64_decode(std::string("Zm\0", 3) + "9v"), "f");
    EXPECT_EQ(base64_decode("\xC3\xA9Zm9v"), "");
    EXPECT_EQ(base64_decode(""), "");
}

TEST(Base64, DecodeOfLeftoverCharacters)
{
    // Five characters: one whole group and a lone character that carries nothing.
    EXPECT_EQ(base64_decode("Zm9vY"), "foo");
    // One character carries 6 bits, too few for a byte; two carry 12 and give one byte, three
    // carry 18 and give two.
    EXPECT_EQ(base64_decode("Z"), "");
    EXPECT_EQ(base64_decode("Zg"), "f");
    EXPECT_EQ(base64_decode("Zm8"), "fo");
}
} // namespace
