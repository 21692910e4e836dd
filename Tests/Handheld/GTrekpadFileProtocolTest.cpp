// The file-transfer commands' fields and listing bytes.
#include "Handheld/GTrekpadFileProtocol.h"

#include <gtest/gtest.h>

#include <array>

namespace P = GTrekpadFileProtocol;

namespace
{
struct SFieldCase
{
    const char* pName;
    cppstring sText;
    // Counted in bytes of the encoded text, not in characters, so an accented letter takes two.
    size_t nWidth;
    bool bFits;
};

class GTrekpadFileProtocolFieldTest : public ::testing::TestWithParam<SFieldCase>
{
};
} // namespace

TEST_P(GTrekpadFileProtocolFieldTest, ATextIsPaddedOrRefusedWholeNeverCut)
{
    const SFieldCase& c = GetParam();
    // Larger than the widest field of the cases, 256 bytes, so the byte just past the field can be
    // checked in each of them.
    std::array<uint8_t, 300> field;
    // The pattern marks bytes that were not written.
    field.fill(0xAA);
    EXPECT_EQ(P::PutText(c.sText, field.data(), c.nWidth), c.bFits);
    // Fits has to agree with PutText, so a caller can check a text before building a command.
    EXPECT_EQ(P::Fits(c.sText, c.nWidth), c.bFits);
    if (!c.bFits)
    {
        // Nothing of the text reaches the field.
        EXPECT_EQ(field[0], 0xAA);
        return;
    }
    // A text that fills the field has no zero byte after it, so reading must stop at the width.
    EXPECT_EQ(P::GetText(field.data(), c.nWidth), c.sText);
    EXPECT_EQ(field[c.nWidth], 0xAA) << "wrote past the field";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GTrekpadFileProtocolFieldTest,
    ::testing::Values(
        SFieldCase{"Short", L"/home/unit/Data", 256, true},
        SFieldCase{"FillsTheFieldWithoutTerminator", cppstring(16, L'x'), 16, true},
        SFieldCase{"OneByteTooLong", cppstring(17, L'x'), 16, false},
        // 128 two-byte characters are 256 bytes: they fit exactly; one more would be cut in two.
        SFieldCase{"TwoByteCharactersFillingTheField", cppstring(128, L'\u00E9'), 256, true},
        SFieldCase{"ATwoByteCharacterAcrossTheEnd", cppstring(15, L'x') + L"\u00E9", 16, false},
        SFieldCase{"Empty", L"", 4, true}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST(GTrekpadFileProtocolTest, ArgumentsTravelAsAListThatKeepsBlanksAndShellCharacters)
{
    std::array<uint8_t, 256> field;
    const std::vector<cppstring> vArguments{L"644", L"/home/unit/Data/a b; rm -rf $(x).tmbl"};
    ASSERT_TRUE(P::PutArguments(vArguments, field.data(), field.size()));
    EXPECT_EQ(P::GetArguments(field.data(), field.size()), vArguments);
    // An empty list is valid and must clear what the previous list left in the field.
    ASSERT_TRUE(P::PutArguments({}, field.data(), field.size()));
    EXPECT_TRUE(P::GetArguments(field.data(), field.size()).empty());

    // An empty argument could not be told from the list's end; a list past the field would be cut.
    EXPECT_FALSE(P::PutArguments({L"a", L"", L"b"}, field.data(), field.size()));
    // The two texts take 200 + 56 = 256 bytes and leave no room to separate them. With 54 in place
    // of 56 they take 254, and the two bytes left are enough.
    EXPECT_FALSE(P::PutArguments({cppstring(200, L'a'), cppstring(56, L'b')}, field.data(), field.size()));
    EXPECT_TRUE(P::PutArguments({cppstring(200, L'a'), cppstring(54, L'b')}, field.data(), field.size()));
}

TEST(GTrekpadFileProtocolTest, IntegersAreLittleEndian)
{
    uint8_t bytes[4] = {};
    P::PutInt(0x01020304, bytes);
    // The lowest byte comes first, so 0x01020304 is stored as 04 03 02 01.
    EXPECT_EQ(bytes[0], 0x04);
    EXPECT_EQ(bytes[3], 0x01);
    P::PutInt(-2, bytes);
    // The sign has to survive the way through four unsigned bytes.
    EXPECT_EQ(P::GetInt(bytes), -2);
}

TEST(GTrekpadFileProtocolTest, ListingKeepsFilesAndFoldersAndDropsTheRest)
{
    // An entry is its attribute byte, the name and a zero byte, as the incomplete one added by
    // hand below shows.
    std::vector<uint8_t> vBytes = P::MakeListing({{L".", 0x74},
                                                  {L"..", 0x74},
                                                  {L"run1.tmbl", 0x32},
                                                  {L"Übung", 0x74},
                                                  {L"device", 0x10},
                                                  {L"pipe", 0x00}});
    // A last entry that lost its zero byte may have lost part of its name too.
    vBytes.push_back(0x32);
    vBytes.push_back('c');
    vBytes.push_back('u');
    std::vector<SFileFolderInfo> vList;
    P::ParseListing(vBytes, &vList);
    // The entries "." and ".." carry the same attributes as the folder kept here, so they are
    // dropped by name; "device" and "pipe" are dropped by their attributes, and the entry "cu" for
    // its missing end.
    EXPECT_EQ(vList, (std::vector<SFileFolderInfo>{{L"run1.tmbl", 0x32}, {L"Übung", 0x74}}));
    // The first flag asks for files and the second for folders.
    EXPECT_EQ(SFileFolderInfo::GetFileOrFolderNames(vList, true, false),
              std::vector<cppstring>{L"run1.tmbl"});
    EXPECT_EQ(SFileFolderInfo::GetFileOrFolderNames(vList, false, true), std::vector<cppstring>{L"Übung"});
}
