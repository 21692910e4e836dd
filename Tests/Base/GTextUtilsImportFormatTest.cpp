/*
 * Checks how GTextUtils recognises the layout of an import file from its first lines and how it
 * counts the columns of a line. The two functions treat the stream differently: ParseImportFormat
 * consumes the lines it looks at, while GetWordsPerLine puts the read position back. The tests
 * therefore check what can still be read as well as the returned value.
 */
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Support/Base/BaseTest.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

class GTextUtilsImportFormatTest : public BaseTest
{
protected:
    // Reads the marker from the resources, so the tests keep working when its wording changes.
    static std::wstring Marker(const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); }
};

TEST_F(GTextUtilsImportFormatTest, ParseImportFormat_RecognisesTheFourLayouts)
{
    const std::wstring sOwn = Marker(L"IDSX_QUORBEL_FORMAT2");
    const std::wstring sWindows = Marker(L"IDSX_PM_CONFIGURATION");
    // An empty marker would turn the rows built from it into ordinary text and make their failures
    // misleading.
    ASSERT_FALSE(sOwn.empty());
    ASSERT_FALSE(sWindows.empty());
    // A marker counts anywhere in the first line. Without one, the Mac layout needs exactly two
    // numbers in the first line and column names in the next line that is not blank. Three
    // numbers, a blank first line or numbers in the second line all give plain columns, which is
    // also the result for empty input.
    const struct
    {
        std::wstring sText;
        uint32_t nFormat;
    } cases[] = {
        {L"12,34\nTime,Position\n1,2\n", kImportFormatSiblingMacVersion2},
        {L"12,34\r\n\r\nTime,Position\r\n", kImportFormatSiblingMacVersion2},
        {L"12\t34\nTime\t5\n", kImportFormatSiblingMacVersion2},
        {L"12,34\n1,2\n", kImportFormatPlainColumns},
        {L"12,34,56\nTime,Position\n", kImportFormatPlainColumns},
        {L"12,34\n", kImportFormatPlainColumns},
        {L"12,34", kImportFormatPlainColumns},
        {L"\n12,34\nTime,Position\n", kImportFormatPlainColumns},
        {L"a,34\nTime,Position\n", kImportFormatPlainColumns},
        {sOwn + L"\nname\n", kImportFormatOwnVersion2},
        {L"Data " + sOwn + L" more\n12,34\nx,y\n", kImportFormatOwnVersion2},
        {sWindows + L"\n1\n", kImportFormatSiblingWinVersion2},
        {L"x " + sWindows + L"\n", kImportFormatSiblingWinVersion2},
        {L"", kImportFormatPlainColumns},
        {L"1.5\t2.5\n3\t4\n", kImportFormatPlainColumns},
    };
    for (const auto& c : cases)
    {
        std::wistringstream in(c.sText);
        EXPECT_EQ(GTextUtils::ParseImportFormat(&in), c.nFormat) << c.sText.size();
    }
    EXPECT_EQ(GTextUtils::ParseImportFormat(nullptr), kImportFormatPlainColumns);
}

TEST_F(GTextUtilsImportFormatTest, ParseImportFormat_LeavesTheStreamAfterTheLinesItRead)
{
    // Two lines are needed to decide this layout, so reading continues at the third. A marker
    // decides after one line.
    std::wistringstream in(L"12,34\nTime,Position\nrest");
    EXPECT_EQ(GTextUtils::ParseImportFormat(&in), kImportFormatSiblingMacVersion2);
    std::wstring sRest;
    std::getline(in, sRest);
    EXPECT_EQ(sRest, L"rest");

    std::wistringstream own(Marker(L"IDSX_QUORBEL_FORMAT2") + L"\r\nsecond");
    EXPECT_EQ(GTextUtils::ParseImportFormat(&own), kImportFormatOwnVersion2);
    std::getline(own, sRest);
    EXPECT_EQ(sRest, L"second");
}

TEST_F(GTextUtilsImportFormatTest, GetWordsPerLine_CountsTheFirstLineAndRestoresThePosition)
{
    // Empty fields are not counted, so "a,,b" has two words and a trailing comma adds none. A line
    // that starts with a separator counts as 0.
    const struct
    {
        std::wstring sText;
        int32_t nWords;
    } cases[] = {
        {L"a\tb,c\nd\n", 3}, {L"\ta\tb\n", 0}, {L",a\n", 0},     {L"", 0},
        {L"\nx,y\n", 0},     {L"one\n", 1},    {L"a,,b\r\n", 2}, {L"a,b,", 2},
    };
    for (const auto& c : cases)
    {
        std::wistringstream in(c.sText);
        EXPECT_EQ(GTextUtils::GetWordsPerLine(&in), c.nWords) << c.sText.size();
        std::wstring sAll((std::istreambuf_iterator<wchar_t>(in)), std::istreambuf_iterator<wchar_t>());
        EXPECT_EQ(sAll, c.sText) << "the stream reads from where it did before";
    }
    EXPECT_EQ(GTextUtils::GetWordsPerLine(nullptr), 0);
}

TEST_F(GTextUtilsImportFormatTest, GetWordsPerLine_StartsAtTheCurrentReadPosition)
{
    std::wistringstream in(L"header\n1\t2\t3\n");
    std::wstring sHeader;
    std::getline(in, sHeader);
    // The position to restore is the one at the call, not the start of the stream, or the next
    // getline would return the header again.
    EXPECT_EQ(GTextUtils::GetWordsPerLine(&in), 3);
    std::wstring sLine;
    std::getline(in, sLine);
    EXPECT_EQ(sLine, L"1\t2\t3");
}
