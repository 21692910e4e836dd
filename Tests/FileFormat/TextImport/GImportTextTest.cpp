/*
 * Checks the conversion between wide text and UTF-8 bytes. The first test encodes each text,
 * decodes it again and maps character positions to byte offsets and back. The second sorts strict
 * UTF-8 from bytes that only resemble it.
 */
#include "FileFormat/TextImport/GImportText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(GImportTextTest, AnyWideTextGoesToBytesAndBackWithItsPositions)
{
    const std::vector<std::wstring> vTexts = {
        L"",
        L"1,2\r\n3",
        L"Caf\u00E9 \u20AC \U0001F600",
        // What no file decodes to still comes back: NUL, a lone surrogate, beyond U+10FFFF.
        std::wstring(L"a\0b", 3) + L"\xD800" + L"\x110000" + L"\x7FFFFFFF",
    };
    for (const std::wstring& sText : vTexts)
    {
        SCOPED_TRACE(testing::PrintToString(sText));
        const std::string sBytes = GImportText::Encode(sText);
        EXPECT_EQ(GImportText::Decode(sBytes), sText);
        EXPECT_EQ(GImportText::CharactersBefore(sBytes, sBytes.size()), sText.size());
        // The end position counts too: at i == size() the offset is the whole byte length and the
        // rest decodes to an empty text.
        for (std::size_t i = 0; i <= sText.size(); ++i)
        {
            const std::size_t nByte = GImportText::BytesBefore(sBytes, i);
            EXPECT_EQ(GImportText::CharactersBefore(sBytes, nByte), i);
            EXPECT_EQ(GImportText::Decode(std::string_view(sBytes).substr(nByte)), sText.substr(i));
        }
    }
    // Pins the actual bytes, two for U+00E9 and three for U+20AC, since a round trip alone would
    // also pass with some other encoding.
    EXPECT_EQ(GImportText::Encode(L"\u00E9\u20AC"), "\xC3\xA9\xE2\x82\xAC");
}

TEST(GImportTextTest, OnlyStrictUTF8IsTakenAsItIs)
{
    // F4 8F BF BF in the second row is U+10FFFF, the highest code point; F4 90 80 80 lies one step
    // further and must fail.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"plain text of more than eight bytes", true},
        {"\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF", true},
        {"\xC0\x80", false},         // overlong NUL
        {"\xE0\x80\xAF", false},     // overlong slash
        {"\xED\xA0\x80", false},     // surrogate
        {"\xF4\x90\x80\x80", false}, // beyond U+10FFFF
        {"abc\xC3", false},          // cut short
        {"x\xFFy", false},
        {"\x93word\x94", false}, // code page 1252 quotes
    };
    for (const auto& [sBytes, bValid] : cases)
        EXPECT_EQ(GImportText::IsValidUTF8(sBytes), bValid) << testing::PrintToString(sBytes);
    EXPECT_TRUE(GImportText::IsASCII("1,2\r\n"));
    EXPECT_FALSE(GImportText::IsASCII("caf\xC3\xA9"));
}
