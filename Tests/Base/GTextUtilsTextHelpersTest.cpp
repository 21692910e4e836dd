/*
 * Checks the text helpers of GTextUtils by calling them with fixed inputs and comparing the
 * results with literals or with texts looked up in the resources. Most tests walk a table of cases
 * in a loop, and a few check round trips, such as encoding and then decoding. Tests that depend on
 * the platform, the large-text preference or the decimal separator change that setting first and
 * then call the helper, so the order of lines inside them matters. The two death tests use a
 * separate fixture that runs without an application object and keeps its state in a temporary
 * folder.
 */
#include "Base/GHostServices.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/StStateFolder.h"
#include "Support/Base/BaseTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace
{
// Turns a cppstring into a std::wstring, so that both sides of a comparison have the same type. An
// embedded zero character has to survive this step, because some decode cases expect a string
// holding just that character.
std::wstring W(const cppstring& s)
{
    return s;
}

cppstring Key(const wchar_t* pKey)
{
    // Fetches the text from the resources, so expected values built with it follow a change of the
    // resource texts, while those written as literals do not.
    return QBXResourceStrings::StringValueForKey(pKey);
}
} // namespace

class GTextUtilsTextHelpersTest : public BaseTest
{
};

// ---------------------------------------------------------------------------------------------------------
// Character escapes

struct SDecodeCase
{
    const wchar_t* pInput;
    // A std::wstring, not a pointer, because some results are one zero character. Read through a
    // const wchar_t*, such a result would look like an empty string and the case could not tell
    // the two apart.
    std::wstring sExpected;
};

TEST_F(GTextUtilsTextHelpersTest, ReplaceCharacterEscapesWithCharacters_DecodesByTheEscapeRules)
{
    // An escape runs from "&#" to ";", and a bad one that still has its ";" becomes a zero
    // character instead of staying in the text. Two rows worked through: 065 is read in base 8, 6
    // * 8 + 5 = 53, which is the character "5". 70000 is cut to 16 bits, 70000 - 65536 = 4464.
    const SDecodeCase cases[] = {
        {L"&#176;", L"\u00B0"},
        {L"&#xb0;", L"\u00B0"},
        {L"&#X41;", std::wstring(1, L'\0')},  // upper-case X is no hexadecimal escape
        {L"&#9;", std::wstring(1, L'\0')},    // fewer than four characters before ";"
        {L"&#065;", L"5"},                    // leading zero reads as octal
        {L"a &# b; &#65;", L"a &# b; &#65;"}, // a blank in the first candidate ends the scan
        {L"&#38;#65;", L"&#65;"},             // a decoded "&" is not decoded again
        {L"x&#65;y&#66;z", L"xAyBz"},
        {L"&#65", L"&#65"}, // no ";": unchanged
        {L"no escapes", L"no escapes"},
        {L"", L""},
        {L"&#65;&#x3c0;", L"A\u03C0"},
        {L"&#70000;", std::wstring(1, wchar_t(70000 & 0xFFFF))}, // only the low 16 bits count
        {L"&#abc;", std::wstring(1, L'\0')},                     // no digits
    };
    for (const SDecodeCase& c : cases)
    {
        // This form edits its argument in place, so each case needs a fresh string.
        cppstring s = c.pInput;
        GTextUtils::ReplaceCharacterEscapesWithCharacters(s);
        EXPECT_EQ(W(s), c.sExpected) << "input: " << std::wstring(c.pInput).size();
        // The const matters: a const string cannot bind to the overload that edits in place, so
        // the next call picks the one that returns a copy.
        const cppstring sConst = c.pInput;
        EXPECT_EQ(W(GTextUtils::ReplaceCharacterEscapesWithCharacters(sConst)), c.sExpected);
        EXPECT_EQ(W(sConst), std::wstring(c.pInput)) << "the copy form leaves its argument alone";
    }
}

TEST_F(GTextUtilsTextHelpersTest, GetValueFromCharacterEscape_ReadsTheCodeOrGivesZero)
{
    // The closing ";" is not part of these inputs. Reading stops at the first character that is no
    // digit of the base, so "&#38x" gives 38, and "&#09" gives 0 because 9 is no octal digit.
    // Larger values keep their low 16 bits: 65536 becomes 0, 65537 becomes 1 and 0x10041 becomes
    // 0x41. A zero result therefore does not tell a failure from a code whose low bits are zero.
    const struct
    {
        const wchar_t* pEscape;
        uint16_t nCode;
    } cases[] = {
        {L"&#176", 176}, {L"&#xb0", 176}, {L"&#xB0", 176}, {L"&#9", 0},         {L"&#09", 0},
        {L"&#065", 53},  {L"&#X41", 0},   {L"#176", 0},    {L"&176;", 0},       {L"", 0},
        {L"&#65536", 0}, {L"&#65537", 1}, {L"&#38x", 38},  {L"&#x10041", 0x41},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GTextUtils::GetValueFromCharacterEscape(c.pEscape), c.nCode)
            << std::wstring(c.pEscape).size();
}

TEST_F(GTextUtilsTextHelpersTest, EncodeCharacterEscape_WritesDecimalOrLowerCaseHexadecimal)
{
    // Leaving out the second argument gives the decimal form, the same as passing false.
    // Hexadecimal digits come out in lower case after a lower-case "x", the one spelling of the
    // prefix that the decoder accepts.
    EXPECT_EQ(W(GTextUtils::EncodeCharacterEscape(176)), L"&#176;");
    EXPECT_EQ(W(GTextUtils::EncodeCharacterEscape(176, false)), L"&#176;");
    EXPECT_EQ(W(GTextUtils::EncodeCharacterEscape(176, true)), L"&#xb0;");
    EXPECT_EQ(W(GTextUtils::EncodeCharacterEscape(0)), L"&#0;");
    EXPECT_EQ(W(GTextUtils::EncodeCharacterEscape(65535, true)), L"&#xffff;");
    EXPECT_EQ(W(GTextUtils::EncodeCharacterEscape(60)), L"&#60;");
}

TEST_F(GTextUtilsTextHelpersTest, EncodeThenDecode_GivesBackEveryCodeOfFourOrMoreCharacters)
{
    // Starts at 10 because a one-digit decimal escape such as "&#9" decodes to zero. The counter
    // has 32 bits since a uint16_t could never exceed 0xFFFF and the loop would not end. The step
    // of 97 samples the range: 10, 107, 204 and so on up to 65485.
    for (uint32_t n = 10; n <= 0xFFFF; n += 97)
    {
        for (bool bHex : {false, true})
        {
            cppstring s = GTextUtils::EncodeCharacterEscape(uint16_t(n), bHex);
            // Of the sampled values only 10 lies below 0x10, so this skips a single combination,
            // 10 in hexadecimal.
            if (bHex && n < 0x10)
                continue; // "&#x" plus one digit is too short to be read
            GTextUtils::ReplaceCharacterEscapesWithCharacters(s);
            ASSERT_EQ(s.size(), 1u);
            EXPECT_EQ(uint32_t(s[0]), n) << "hex " << bHex;
        }
    }
}

TEST_F(GTextUtilsTextHelpersTest, ReplaceCharactersWithCharacterEscapes_EscapesAngleBracketsOnlyWhenAsked)
{
    const cppstring sText = L"A&B <1\u00B0>";
    // The ampersand is escaped whatever the flag says; the flag decides only about "<" and ">".
    EXPECT_EQ(W(GTextUtils::ReplaceCharactersWithCharacterEscapes(sText, true)),
              L"A&#38;B &#60;1&#176;&#62;");
    EXPECT_EQ(W(GTextUtils::ReplaceCharactersWithCharacterEscapes(sText, false)), L"A&#38;B <1&#176;>");

    // The remaining listed characters, this time through the overload that edits in place.
    cppstring sInPlace = L"\u00B5\u00B1\u00BC\u00BD\u00BE\u00DD\u00FD\u0160\u0161\u00B2\u00AB\u00BB";
    GTextUtils::ReplaceCharactersWithCharacterEscapes(sInPlace, true);
    EXPECT_EQ(W(sInPlace), L"&#181;&#177;&#188;&#189;&#190;&#221;&#253;&#352;&#353;&#178;&#171;&#187;");

    cppstring sOther = L"plain \u03C0 text";
    GTextUtils::ReplaceCharactersWithCharacterEscapes(sOther, true);
    EXPECT_EQ(W(sOther), L"plain \u03C0 text") << "only the listed characters are escaped";
}

TEST_F(GTextUtilsTextHelpersTest, EscapingThenDecoding_GivesBackTheText)
{
    // The third text already looks like an escape. Escaping turns "&#176;" into "&#38;#176;", and
    // decoding gives "&#176;" back only because a decoded ampersand is not read again as the start
    // of an escape. The first text holds the same trap in the middle of a sentence.
    const cppstring texts[] = {L"A&B <1\u00B0> &#38; \u00B5m", L"&&&", L"&#176;", L"<<>>", L""};
    for (const cppstring& s : texts)
    {
        const cppstring sEscaped = GTextUtils::ReplaceCharactersWithCharacterEscapes(s, true);
        // Checks the escaped form itself; the round trip alone would also pass if neither function
        // changed anything.
        EXPECT_EQ(sEscaped.find_first_of(L"<>\u00B0\u00B5"), cppstring::npos);
        EXPECT_EQ(W(GTextUtils::ReplaceCharacterEscapesWithCharacters(sEscaped)), W(s));
    }
}

TEST_F(GTextUtilsTextHelpersTest, UnicodeCharactersToEscape_AreListedAmpersandFirst)
{
    // The order is part of the contract. Code that replaces one character after another in list
    // order has to treat 38 first: if "<" went first, its "&#60;" would then have its own
    // ampersand escaped and become "&#38;#60;".
    const std::vector<uint16_t> expected = {38,  176, 181, 177, 188, 189, 190, 221,
                                            253, 352, 353, 178, 171, 187, 62,  60};
    EXPECT_EQ(GTextUtils::GetUnicodeCharactersToEscape(), expected);
    // Comparing addresses shows that both calls return a reference to the same vector and do not
    // build a new one.
    EXPECT_EQ(&GTextUtils::GetUnicodeCharactersToEscape(), &GTextUtils::GetUnicodeCharactersToEscape());
}

TEST_F(GTextUtilsTextHelpersTest, NonUnicodeSpecialCharacters_GiveTheLegacyTexts)
{
    // The results are not the Unicode characters of the same codes: 176 gives the character 0xA1,
    // and 188 is spelled out as "1/4". A code without an entry gives an empty string. That
    // includes 38, although the ampersand is in the list of characters to escape.
    const struct
    {
        uint16_t nCode;
        std::wstring sText;
    } cases[] = {
        {176, L"\u00A1"}, {181, L"\u00B5"}, {177, L"\u00B1"}, {188, L"1/4"},    {189, L"1/2"},
        {190, L"3/4"},    {221, L"Y^"},     {253, L"y^"},     {352, L"S^"},     {353, L"s^"},
        {178, L"^2"},     {62, L">"},       {60, L"<"},       {171, L"\u00C7"}, {187, L"\u00C8"},
        {183, L"\u00A5"}, {960, L"\u00B9"}, {169, L"\u00A9"}, {174, L"\u00AE"}, {65, L""},
        {38, L""},        {0, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(W(GTextUtils::GetNonUnicodeSpecialCharacterForUTF16Code(c.nCode)), c.sText) << c.nCode;
}

TEST_F(GTextUtilsTextHelpersTest, GetOSNativeCharacterForUTF16Code_GivesOneCharacterEvenForZero)
{
    EXPECT_EQ(W(GTextUtils::GetOSNativeCharacterForUTF16Code(65)), L"A");
    // Compares the size, because a comparison with a literal could not show the difference between
    // a string holding one zero character and an empty one.
    EXPECT_EQ(GTextUtils::GetOSNativeCharacterForUTF16Code(0).size(), 1u);
}

// ---------------------------------------------------------------------------------------------------------
// Names of data objects

TEST_F(GTextUtilsTextHelpersTest, DataWorldNames_LoseSeparatorsAndQuotes)
{
    const cppstring sSep = Key(L"IDSX_SEPARATOR");
    // With an empty separator the names built below would contain nothing to remove, and the
    // checks would say nothing about separators.
    ASSERT_FALSE(sSep.empty());
    const cppstring sBlank = Key(L"IDSX_BLANK_NAME");

    EXPECT_EQ(W(GTextUtils::GetValidDataWorldName(L"Run 1")), L"Run 1");
    EXPECT_EQ(W(GTextUtils::GetValidDataWorldName(L"Run" + sSep + L"1")), L"Run1");
    EXPECT_EQ(W(GTextUtils::GetValidDataWorldName(L"\"Time\"")), L"Time");
    // A name made up only of characters that are removed ends up empty and then gets the blank
    // name, just as an empty input does.
    EXPECT_EQ(W(GTextUtils::GetValidDataWorldName(sSep + L"\"" + sSep + L"\"")), W(sBlank));
    EXPECT_EQ(W(GTextUtils::GetValidDataWorldName(L"")), W(sBlank));

    EXPECT_FALSE(GTextUtils::InvalidDataWorldName(L"Run 1"));
    EXPECT_TRUE(GTextUtils::InvalidDataWorldName(L"Run" + sSep + L"1"));
    EXPECT_TRUE(GTextUtils::InvalidDataWorldName(L"a\"b"));
    // The two functions differ here: an empty name does not count as invalid, yet
    // GetValidDataWorldName replaces it.
    EXPECT_FALSE(GTextUtils::InvalidDataWorldName(L""));
}

// ---------------------------------------------------------------------------------------------------------
// File names and paths

TEST_F(GTextUtilsTextHelpersTest, FileNameParts_SplitAtEitherSeparator)
{
    // The folder keeps its last separator, so folder plus name with extension gives the path again
    // in each row. The extension is searched for in the whole path, not just in the last part:
    // "/a.b/c" has the name "c" but the extension ".b/c". A name that starts with its only dot is
    // all extension, so ".hidden" has an empty name.
    const struct
    {
        const wchar_t* pPath;
        const wchar_t* pFolder;
        const wchar_t* pNameAndExtension;
        const wchar_t* pName;
        const wchar_t* pExtension;
    } cases[] = {
        {L"C:\\x\\y.txt", L"C:\\x\\", L"y.txt", L"y", L".txt"},
        {L"/home/a/b.tar.gz", L"/home/a/", L"b.tar.gz", L"b.tar", L".gz"},
        {L"/a.b/c", L"/a.b/", L"c", L"c", L".b/c"},
        {L"c", L"", L"c", L"c", L""},
        {L"", L"", L"", L"", L""},
        {L"dir/", L"dir/", L"", L"", L""},
        {L"a\\b/c.d", L"a\\b/", L"c.d", L"c", L".d"},
        {L".hidden", L"", L".hidden", L"", L".hidden"},
    };
    for (const auto& c : cases)
    {
        // Narrows the path one character at a time for the trace message, which works because the
        // paths in the table are plain ASCII.
        SCOPED_TRACE(std::string(c.pPath, c.pPath + std::wstring(c.pPath).size()));
        EXPECT_EQ(W(GTextUtils::GetFileFolder(c.pPath)), c.pFolder);
        EXPECT_EQ(W(GTextUtils::GetFileNameAndExtension(c.pPath)), c.pNameAndExtension);
        EXPECT_EQ(W(GTextUtils::GetFileNameWithoutExtension(c.pPath)), c.pName);
        EXPECT_EQ(W(GTextUtils::GetFileExtension(c.pPath)), c.pExtension);
    }
}

TEST_F(GTextUtilsTextHelpersTest, StoredPaths_NameTheirPlatformAndTranslateBack)
{
    // A stored path starts with a letter for the platform that wrote it, "M" or "W", followed by
    // the native path. Reading it drops the letter and converts the separators if the path came
    // from the other platform, so "WC:\a\b" becomes "C:/a/b". A lone letter has no path behind it
    // and comes back unchanged.
    EXPECT_EQ(W(GTextUtils::TranslatePathToFile(L"/Users/x")), L"M/Users/x");
    EXPECT_EQ(W(GTextUtils::TranslatePathFromFile(L"WC:\\a\\b")), L"C:/a/b");
    EXPECT_EQ(W(GTextUtils::TranslatePathFromFile(L"M/x")), L"/x");
    EXPECT_EQ(W(GTextUtils::TranslatePathFromFile(L"M")), L"M");
    EXPECT_EQ(W(GTextUtils::TranslatePathFromFile(L"")), L"");
    EXPECT_EQ(W(GTextUtils::TranslatePathFromFile(L"Mdisk:a:b")), L"disk:a:b");
    EXPECT_EQ(W(GTextUtils::TranslatePathFromFile(GTextUtils::TranslatePathToFile(L"/tmp/a b.vavu"))),
              L"/tmp/a b.vavu");
}

TEST_F(GTextUtilsTextHelpersTest, StoredPaths_FollowAWindowsPlatformSetting)
{
    // Has to be set before the calls, since the same stored text now gives another result: the
    // colons in "Mdisk:a:b" become backslashes here but stay colons under the default setting. A
    // "W" path only loses its letter.
    Host().m_bPlatformWindows = true;
    EXPECT_EQ(W(GTextUtils::TranslatePathToFile(L"C:\\a")), L"WC:\\a");
    EXPECT_EQ(W(GTextUtils::TranslatePathFromFile(L"Mdisk:a:b")), L"disk\\a\\b");
    EXPECT_EQ(W(GTextUtils::TranslatePathFromFile(L"WC:\\a")), L"C:\\a");
}

TEST_F(GTextUtilsTextHelpersTest, GetVersionFromBaseName_ReadsTheDigitsWhereTheStarStands)
{
    // Folders are dropped from both arguments first, so they need not match. The star's index in
    // the pattern is then the index where the digits start in the name: in "fw_*" it is 3,
    // "fw_123" has 123 from there, and 123 / 100 = 1.23. A divisor of zero or less means no
    // division, and a missing star or missing digits give 0.
    const struct
    {
        const wchar_t* pFile;
        const wchar_t* pPattern;
        int32_t nDivisor;
        double fVersion;
    } cases[] = {
        {L"fw_123.bin", L"fw_*.bin", 100, 1.23}, {L"/path/fw_123.bin", L"C:\\other\\fw_*.bin", 100, 1.23},
        {L"fw_123.bin", L"fw_*.bin", 0, 123.0},  {L"fw_123.bin", L"fw_*.bin", -5, 123.0},
        {L"fw_.bin", L"fw_*.bin", 1, 0.0}, // the star stands past the name
        {L"fw.bin", L"nostar.bin", 1, 0.0},      {L"fw_7", L"fw_*", 10, 0.7},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(GTextUtils::GetVersionFromBaseName(c.pFile, c.pPattern, c.nDivisor), c.fVersion);
}

TEST_F(GTextUtilsTextHelpersTest, RemoveSameRoot_StripsTheSharedFolderOrChangesNothing)
{
    struct SCase
    {
        std::vector<std::string> vPaths;
        std::string sRoot;
        std::vector<std::string> vAfter;
    };
    // Rows three and four show that order matters. A bare file name ahead of the first path with a
    // folder is passed over, and the later paths still lose their root. The same bare name after
    // such a path means there is no shared folder, so the result is empty and no path changes.
    const SCase cases[] = {
        {{"C:\\d\\a.txt", "C:\\d\\b.txt"}, "C:\\d\\", {"a.txt", "b.txt"}},
        {{"C:\\d\\a.txt", "C:\\e\\b.txt"}, "", {"C:\\d\\a.txt", "C:\\e\\b.txt"}},
        {{"a.txt", "C:\\d\\b.txt", "C:\\d\\c.txt"}, "C:\\d\\", {"a.txt", "b.txt", "c.txt"}},
        {{"C:\\d\\b.txt", "a.txt"}, "", {"C:\\d\\b.txt", "a.txt"}},
        {{"a.txt", "b.txt"}, "", {"a.txt", "b.txt"}},
        {{}, "", {}},
        {{"/x/a", "/x/b"}, "", {"/x/a", "/x/b"}}, // only backslashes separate here
    };
    for (const SCase& c : cases)
    {
        // Works on a copy, because RemoveSameRoot shortens the paths in the vector it is given
        // while it returns the root.
        std::vector<std::string> vPaths = c.vPaths;
        EXPECT_EQ(GTextUtils::RemoveSameRoot(vPaths), c.sRoot);
        EXPECT_EQ(vPaths, c.vAfter);
    }
}

TEST_F(GTextUtilsTextHelpersTest, CleanUpStringForFilename_ReplacesEachDisallowedCharacter)
{
    const cppstring sDisallowed = Key(L"IDSX_DISALLOWED_FILENAME_CHARACTERS");
    const cppstring sReplacement = Key(L"IDSX_DISALLOWED_FILENAME_REPLACEMENT");
    // An empty set would let the loop below run zero times and the test pass without checking a
    // single replacement.
    ASSERT_FALSE(sDisallowed.empty());
    // Puts each character both inside and at the end of the name, so replacing only the first
    // occurrence would fail.
    for (wchar_t c : sDisallowed)
        EXPECT_EQ(W(GTextUtils::CleanUpStringForFilename(L"a" + cppstring(c) + L"b" + cppstring(c))),
                  W(L"a" + sReplacement + L"b" + sReplacement));
    EXPECT_EQ(W(GTextUtils::CleanUpStringForFilename(L"Run 1 data")), L"Run 1 data");
    // Does not rely on the resource for the set of characters. It also fails if the replacement
    // text itself brings one of these characters back.
    const cppstring sCleaned = GTextUtils::CleanUpStringForFilename(L"a/b\\c:d*e?f\"g<h>i|j");
    EXPECT_EQ(sCleaned.find_first_of(L"/\\:*?\"<>|"), cppstring::npos);

    const cppstring sRemote = Key(L"IDSX_DISALLOWED_REMOTE_SAVE_FILENAME_CHARS");
    const cppstring sRemoteReplacement = Key(L"IDSX_DISALLOWED_REMOTE_SAVE_FILENAME_REPLACEMENT_CHAR");
    for (wchar_t c : sRemote)
        EXPECT_EQ(W(GTextUtils::CleanUpStringForRemoteSavingFilename(cppstring(c) + L"x")),
                  W(sRemoteReplacement + L"x"));
    EXPECT_EQ(W(GTextUtils::CleanUpStringForRemoteSavingFilename(L"plain")), L"plain");
}

// ---------------------------------------------------------------------------------------------------------
// Cleaning, case and small edits

TEST_F(GTextUtilsTextHelpersTest, Parenthesize_WrapsNonEmptyTexts)
{
    // Builds the expected text the way the resources describe it, a template whose placeholder is
    // replaced by the value. The literal comparison below then pins the actual wording.
    const cppstring sExpected = GTextUtils::StringReplace(Key(L"IDSX_PARENTHESIZE_STRING"),
                                                          Key(L"IDSX_PARENTHESIZE_STRING_SUB"), L"m/s");
    EXPECT_EQ(W(GTextUtils::ParenthesizeString(L"m/s")), W(sExpected));
    EXPECT_EQ(W(GTextUtils::ParenthesizeString(L"m/s")), L"(m/s)");
    // Empty text stays empty and does not turn into a bare pair of parentheses.
    EXPECT_EQ(W(GTextUtils::ParenthesizeString(L"")), L"");
    EXPECT_EQ(GTextUtils::ParenthesizeNarrowString("m"), "(m)");
    EXPECT_EQ(GTextUtils::ParenthesizeNarrowString(""), "");
}

TEST_F(GTextUtilsTextHelpersTest, FilterAndRestrict_KeepTheWantedCharacters)
{
    EXPECT_EQ(W(GTextUtils::FilterOutChars(L"a-b_c-d", L"-_")), L"abcd");
    EXPECT_EQ(W(GTextUtils::FilterOutChars(L"abc", L"")), L"abc");
    EXPECT_EQ(W(GTextUtils::FilterOutChars(L"", L"a")), L"");
    // Keeps the codes from 0x20, the blank, to 0x7E, the tilde. The neighbours just outside, 0x1F
    // and 0x7F, are dropped, as are the tab and the degree sign.
    EXPECT_EQ(W(GTextUtils::RestrictToVisibleASCII(L" ~a\tb\u00B0c\x7F\x1F")), L" ~abc");
}

TEST_F(GTextUtilsTextHelpersTest, ConvertToUppercase_AppliesEachCharactersRule)
{
    EXPECT_EQ(W(GTextUtils::ConvertToUppercase(L"abc xyz 12")), L"ABC XYZ 12");
    // Letters outside ASCII change as well.
    EXPECT_EQ(W(GTextUtils::ConvertToUppercase(L"m\u00E4rz \u03C0")), L"M\u00C4RZ \u03A0");
    EXPECT_EQ(W(GTextUtils::ConvertToUppercase(L"")), L"");
    EXPECT_TRUE(GTextUtils::StringsEqualIgnoringCase(L"Temperature", L"TEMPERATURE"));
    EXPECT_TRUE(GTextUtils::StringsEqualIgnoringCase(L"", L""));
    // Equal beginnings are not enough; the lengths have to agree too.
    EXPECT_FALSE(GTextUtils::StringsEqualIgnoringCase(L"Temp", L"Temps"));
}

// The failed assertion's report goes to a temporary state folder.
class GTextUtilsTextHelpersDeathTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The name has to end in six X characters, which mkdtemp overwrites in this very buffer
        // when it creates the folder. That is why the string is copied to m_sFolder only after the
        // call has succeeded.
        std::string sTemplate = (std::filesystem::temp_directory_path() / "tallyscope-death-XXXXXX").string();
        ASSERT_NE(mkdtemp(sTemplate.data()), nullptr);
        m_sFolder = sTemplate;
        m_pState = std::make_unique<StStateFolder>(m_sFolder);
    }
    void TearDown() override
    {
        // The state object goes first, so that it no longer exists when its folder is deleted. The
        // error code overload keeps a failed removal from throwing out of TearDown.
        m_pState.reset();
        std::error_code err;
        std::filesystem::remove_all(m_sFolder, err);
    }
    std::string m_sFolder;
    std::unique_ptr<StStateFolder> m_pState;
};

TEST_F(GTextUtilsTextHelpersDeathTest, ConvertToUppercase_WithoutTheApplicationObjectIsAFailedAssertion)
{
    // The expected failure depends on this precondition. With an application object present, the
    // call below would be an ordinary conversion.
    ASSERT_FALSE(GHostServices::Get().IsApplicationRunning());
    // The call runs in a child process that must end with exit code 1, so the failed assertion
    // does not take the test program down with it.
    EXPECT_EXIT(GTextUtils::ConvertToUppercase(L"a"), ::testing::ExitedWithCode(1), "");
}

TEST_F(GTextUtilsTextHelpersDeathTest, Gstrtok_IsAFailedAssertion)
{
    // The arguments would be valid for a strtok-style function, including a writable buffer, so
    // the failure comes from calling Gstrtok at all and not from bad input.
    wchar_t text[] = L"a,b";
    wchar_t* pState = nullptr;
    EXPECT_EXIT(GTextUtils::Gstrtok(text, L",", &pState), ::testing::ExitedWithCode(1), "");
}

TEST_F(GTextUtilsTextHelpersTest, TrimString_RemovesRunsAtBothEnds)
{
    // Only the given character is removed, and only from the ends: "axa" trimmed of "x" stays
    // whole, and a text made of nothing else becomes empty.
    const struct
    {
        const wchar_t* pIn;
        wchar_t c;
        const wchar_t* pOut;
    } cases[] = {
        {L"xxaxx", L'x', L"a"},    {L"xxx", L'x', L""},    {L"", L'x', L""},  {L"axa", L'x', L"axa"},
        {L"  a b ", L' ', L"a b"}, {L"abc", L'x', L"abc"}, {L"x", L'x', L""},
    };
    for (const auto& c : cases)
    {
        cppstring s = c.pIn;
        GTextUtils::TrimString(s, c.c);
        EXPECT_EQ(W(s), c.pOut);
    }
}

TEST_F(GTextUtilsTextHelpersTest, UpTo_CutsBeforeTheFirstStopCharacter)
{
    // The second string is a set of stop characters, not a word to search for. In the last row the
    // cut comes at "(", the first of them in the text, although ")" is listed first. An empty set,
    // or one with no match, leaves the text alone.
    const struct
    {
        const wchar_t* pIn;
        const wchar_t* pStops;
        const wchar_t* pOut;
    } cases[] = {
        {L"12.5 m/s", L" /", L"12.5"}, {L"abc", L"", L"abc"}, {L"", L"a", L""},
        {L"abc", L"x", L"abc"},        {L"abc", L"a", L""},   {L"a(b)c", L")(", L"a"},
    };
    for (const auto& c : cases)
    {
        cppstring s = c.pIn;
        GTextUtils::UpTo(s, c.pStops);
        EXPECT_EQ(W(s), c.pOut);
    }
}

TEST_F(GTextUtilsTextHelpersTest, StringStripTrailingDecimalZeros_UsesTheUsersDecimalPoint)
{
    // The decimal point goes too once no digit is left behind it, so "2.000" becomes "2" and ".0"
    // becomes an empty string. Numbers with an exponent and numbers without a decimal point are
    // left alone; "100" must not lose its zeros.
    const struct
    {
        const wchar_t* pIn;
        const wchar_t* pOut;
    } pointCases[] = {
        {L"1.500", L"1.5"},   {L"2.000", L"2"}, {L"100", L"100"}, {L"1.0E+10", L"1.0E+10"},
        {L"1.0e5", L"1.0e5"}, {L"0.0", L"0"},   {L".0", L""},     {L"1,500", L"1,500"},
    };
    for (const auto& c : pointCases)
        EXPECT_EQ(W(GTextUtils::StringStripTrailingDecimalZeros(c.pIn)), c.pOut) << "point";

    // Comes after the cases with a point, because from here on the comma is the decimal sign.
    // "1.500" then has no decimal part to shorten.
    UseCommaDecimalSeparator();
    EXPECT_EQ(W(GTextUtils::StringStripTrailingDecimalZeros(L"1,500")), L"1,5");
    EXPECT_EQ(W(GTextUtils::StringStripTrailingDecimalZeros(L"1.500")), L"1.500");
    EXPECT_EQ(W(GTextUtils::StringStripTrailingDecimalZeros(L"3,00")), L"3");
}

TEST_F(GTextUtilsTextHelpersTest, CommaSeparatedLists_JoinAndSplitWithoutTrimming)
{
    EXPECT_EQ(W(GTextUtils::ConvertToCommaSeparatedString({L"a", L"b", L"c"})), L"a, b, c");
    EXPECT_EQ(W(GTextUtils::ConvertToCommaSeparatedString({L"a"})), L"a");
    EXPECT_EQ(W(GTextUtils::ConvertToCommaSeparatedString({})), L"");

    // Starts with an old entry to show that parsing replaces the contents of the vector and does
    // not append to them.
    std::vector<cppstring> vPieces = {L"old"};
    GTextUtils::ParseCommaSeparatedString(cppstring(L"a, b,"), &vPieces);
    ASSERT_EQ(vPieces.size(), 3u);
    EXPECT_EQ(W(vPieces[0]), L"a");
    // Joining writes a comma and a blank, but splitting cuts at the comma alone. The blank stays
    // in the piece, so joining and then splitting does not give back the original list.
    EXPECT_EQ(W(vPieces[1]), L" b");
    EXPECT_EQ(W(vPieces[2]), L"");

    // There is one piece more than there are commas, so even an empty text yields one empty piece
    // and not an empty vector.
    GTextUtils::ParseCommaSeparatedString(cppstring(), &vPieces);
    ASSERT_EQ(vPieces.size(), 1u);
    EXPECT_TRUE(vPieces[0].empty());

    std::vector<std::string> vNarrow;
    GTextUtils::ParseCommaSeparatedString(std::string(",x,,y"), &vNarrow);
    EXPECT_EQ(vNarrow, (std::vector<std::string>{"", "x", "", "y"}));

    // A null vector pointer must be tolerated. There is nothing to compare, so getting past these
    // two calls is the check. The casts give the null pointers the vector type that belongs to
    // each text type.
    GTextUtils::ParseCommaSeparatedString(cppstring(L"a"), static_cast<std::vector<cppstring>*>(nullptr));
    GTextUtils::ParseCommaSeparatedString(std::string("a"), static_cast<std::vector<std::string>*>(nullptr));
}

// ---------------------------------------------------------------------------------------------------------
// Short formatted values

TEST_F(GTextUtilsTextHelpersTest, ByteToBCDCPPString_ShowsEachHalfAsADigit)
{
    // A half above 9 is no decimal digit and shows as the question mark text. 165 is 0xA5: the
    // upper half is 10, giving the mark, and the lower half gives 5.
    const cppstring sQ = Key(L"IDSX_QUESTIONMARK");
    EXPECT_EQ(W(GTextUtils::ByteToBCDCPPString(7)), L"07");
    EXPECT_EQ(W(GTextUtils::ByteToBCDCPPString(0x59)), L"59");
    EXPECT_EQ(W(GTextUtils::ByteToBCDCPPString(0)), L"00");
    EXPECT_EQ(W(GTextUtils::ByteToBCDCPPString(165)), W(sQ + L"5"));
    EXPECT_EQ(W(GTextUtils::ByteToBCDCPPString(0x9F)), W(L"9" + sQ));
    EXPECT_EQ(W(GTextUtils::ByteToBCDCPPString(0xFF)), W(sQ + sQ));
}

TEST_F(GTextUtilsTextHelpersTest, RealToFileSizeString_UsesDecimalUnits)
{
    auto sized = [](const wchar_t* pTemplate, const wchar_t* pValue)
    { return W(GTextUtils::StringReplace(Key(pTemplate), Key(L"IDSX_FILE_SIZE_SUB"), pValue)); };
    // Kilobytes are cut off, so 999999 bytes show as 999. Megabytes are the whole number plus one:
    // 2500000 gives 2 + 1 = 3, and exactly 1000000 gives 2. Gigabytes appear only when the flag
    // allows them; otherwise 5e9 bytes show as 5001 MB. Zero and negative sizes show as 0 KB.
    const struct
    {
        double fBytes;
        bool bAllowGB;
        const wchar_t* pTemplate;
        const wchar_t* pValue;
    } cases[] = {
        {2500000, false, L"IDSX_FILE_SIZE_MB", L"3"}, {999999, false, L"IDSX_FILE_SIZE_KB", L"999"},
        {1000000, false, L"IDSX_FILE_SIZE_MB", L"2"}, {0, true, L"IDSX_FILE_SIZE_KB", L"0"},
        {999, true, L"IDSX_FILE_SIZE_KB", L"0"},      {5e9, false, L"IDSX_FILE_SIZE_MB", L"5001"},
        {5e9, true, L"IDSX_FILE_SIZE_GB", L"5"},      {999e6, true, L"IDSX_FILE_SIZE_MB", L"1000"},
        {-5, true, L"IDSX_FILE_SIZE_KB", L"0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(W(GTextUtils::RealToFileSizeString(c.fBytes, c.bAllowGB)), sized(c.pTemplate, c.pValue))
            << c.fBytes;
    EXPECT_EQ(W(GTextUtils::RealToFileSizeString(2500000, false)), L"3 MB");
}

TEST_F(GTextUtilsTextHelpersTest, RecommendedPrecisionForValue_CountsDecimalsWorthShowing)
{
    // At most nine decimals count, which is what one third gets. Values that differ from a whole
    // number only beyond the ninth place need none: 1e-10 rounds to 0 and 0.9999999999 to 1. NaN
    // and both infinities give -1, so a caller has to check for that before using the result as a
    // number of places.
    const struct
    {
        double value;
        int32_t nPlaces;
    } cases[] = {
        {1.5, 1},
        {0.125, 3},
        {100, 0},
        {1.0 / 3.0, 9},
        {0, 0},
        {-2.25, 2},
        {1e-10, 0},
        {0.9999999999, 0},
        {123456.75, 2},
        {1e300, 0},
        {std::numeric_limits<double>::quiet_NaN(), -1},
        {std::numeric_limits<double>::infinity(), -1},
        {-std::numeric_limits<double>::infinity(), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GTextUtils::RecommendedPrecisionForValue(c.value), c.nPlaces) << c.value;

    UseCommaDecimalSeparator();
    EXPECT_EQ(GTextUtils::RecommendedPrecisionForValue(0.125), 3) << "the user's number format plays no part";
}

TEST_F(GTextUtilsTextHelpersTest, GetFloatStyle_ScientificWinsThenDecimalPlaces)
{
    EXPECT_EQ(GTextUtils::GetFloatStyle(false, false), kFloatStyleSigDigits);
    EXPECT_EQ(GTextUtils::GetFloatStyle(true, false), kFloatStyleFixed);
    EXPECT_EQ(GTextUtils::GetFloatStyle(true, true), kFloatStyleScientific);
    EXPECT_EQ(GTextUtils::GetFloatStyle(false, true), kFloatStyleScientific);
}

TEST_F(GTextUtilsTextHelpersTest, UUIDs_AreUpperCaseGroupsOfHexadecimalDigitsAndNew)
{
    const std::wregex form(L"^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$");
    std::set<std::wstring> seen;
    for (int i = 0; i < 20; ++i)
    {
        const cppstring sUUID = GTextUtils::OSGenerateUUIDString();
        EXPECT_TRUE(std::regex_match(sUUID.begin(), sUUID.end(), form)) << i;
        seen.insert(sUUID);
    }
    EXPECT_EQ(seen.size(), 20u);

    EXPECT_EQ(GTextUtils::GenerateShortUUIDString(8).size(), 8u);
    EXPECT_EQ(GTextUtils::GenerateShortUUIDString(0).size(), 0u);
    // A full UUID has 32 digits and 4 hyphens, 36 characters in all, so asking for more returns no
    // more than that.
    EXPECT_EQ(GTextUtils::GenerateShortUUIDString(100).size(), 36u);
}

TEST_F(GTextUtilsTextHelpersTest, AdjustTextSizeByAppPref_EnlargesOnlyWithLargeText)
{
    // The enlarged size comes from steps, not from a fixed offset: 8 becomes 10 but 9 becomes 12.
    // Sizes up to 6, even negative ones, are raised to 8, and from 15 upwards the size stays as it
    // is.
    const struct
    {
        int16_t nSize;
        int16_t nLarge;
    } cases[] = {{-3, 8},  {0, 8},   {6, 8},   {7, 9},   {8, 10},  {9, 12}, {10, 12},
                 {11, 14}, {12, 14}, {13, 16}, {14, 16}, {15, 15}, {72, 72}};
    for (const auto& c : cases)
    {
        Host().m_bLargeText = false;
        EXPECT_EQ(GTextUtils::AdjustTextSizeByAppPref(c.nSize, false, nullptr), c.nSize);
        Host().m_bLargeText = true;
        EXPECT_EQ(GTextUtils::AdjustTextSizeByAppPref(c.nSize, false, nullptr), c.nLarge);
    }
    // Relies on the loop leaving the large-text setting on; with it off, 9 would stay 9.
    EXPECT_EQ(GTextUtils::AdjustTextSizeByAppPref(9, true, nullptr), 12) << "applying has no effect here";
}

// ---------------------------------------------------------------------------------------------------------
// Regular expressions

TEST_F(GTextUtilsTextHelpersTest, RegexMatch_SearchesAnywhereInTheText)
{
    const std::wregex digits(L"[0-9]+");
    EXPECT_TRUE(GTextUtils::qbx_regex_match(L"Run 12 data", digits));
    EXPECT_FALSE(GTextUtils::qbx_regex_match(L"no digits", digits));
    EXPECT_FALSE(GTextUtils::qbx_regex_match(L"", digits));

    // A named string, because std::wsmatch holds iterators into the searched text, which must
    // still exist when the results are read below.
    const cppstring sText = L"Run 12 data";
    std::wsmatch results;
    ASSERT_TRUE(GTextUtils::qbx_regex_match(sText, results, digits));
    EXPECT_EQ(results.position(0), 4);
    EXPECT_EQ(results.str(0), L"12");
    // Searching anywhere does not weaken an anchor: "un" occurs in "Run", but not at its start.
    EXPECT_FALSE(GTextUtils::qbx_regex_match(L"Run", std::wregex(L"^un")));
}

// ---------------------------------------------------------------------------------------------------------
// Wide counterparts of the POSIX functions

TEST_F(GTextUtilsTextHelpersTest, Classification_FollowsUnicodeWhateverTheProcessLocale)
{
    // The last row shows where the functions part ways: the digit U+0660 counts as printable, as a
    // letter and as alphanumeric, but not as a digit. The em space U+2003 is both printable and a
    // space, while the tab is a space but not printable.
    const struct
    {
        wchar_t c;
        bool bPrint, bAlpha, bAlnum, bSpace, bDigit;
    } cases[] = {
        {L'a', true, true, true, false, false},       {L'5', true, false, true, false, true},
        {L' ', true, false, false, true, false},      {L'\t', false, false, false, true, false},
        {L'\n', false, false, false, true, false},    {L'\u00E9', true, true, true, false, false},
        {L'\u03C0', true, true, true, false, false},  {L'\u00B0', true, false, false, false, false},
        {L'\u2003', true, false, false, true, false}, {L'\x7F', false, false, false, false, false},
        {L'\0', false, false, false, false, false},   {L'\u0660', true, true, true, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.c));
        EXPECT_EQ(GTextUtils::Gisprint(c.c), c.bPrint);
        EXPECT_EQ(GTextUtils::Gisalpha(c.c), c.bAlpha);
        EXPECT_EQ(GTextUtils::Gisalnum(c.c), c.bAlnum);
        EXPECT_EQ(GTextUtils::Gisspace(c.c), c.bSpace);
        EXPECT_EQ(GTextUtils::Gisdigit(c.c), c.bDigit);
    }
    EXPECT_FALSE(GTextUtils::Gisdigit(L'\uFF11')) << "codes above 255 are never digits";
}

TEST_F(GTextUtilsTextHelpersTest, StringFunctions_BehaveAsTheirPosixCounterparts)
{
    EXPECT_EQ(GTextUtils::Gstrlen(L"abc"), 3u);
    EXPECT_EQ(GTextUtils::Gstrlen(L""), 0u);
    EXPECT_EQ(GTextUtils::Gstrcmp(L"abc", L"abc"), 0);
    // Only the sign of the result is checked when the texts differ, since strcmp-style functions
    // promise no particular value.
    EXPECT_LT(GTextUtils::Gstrcmp(L"abc", L"abd"), 0);
    EXPECT_GT(GTextUtils::Gstrcmp(L"b", L"abc"), 0);
    EXPECT_EQ(GTextUtils::Gstrncmp(L"abcx", L"abcy", 3), 0);
    EXPECT_NE(GTextUtils::Gstrncmp(L"abcx", L"abcy", 4), 0);
    // Filled with "z" to show what gets written. With a count of 5, "ab" is copied and the rest up
    // to index 4 is filled with zeros, while index 5 lies beyond the count and keeps its "z".
    wchar_t buffer[6] = {L'z', L'z', L'z', L'z', L'z', L'z'};
    EXPECT_EQ(GTextUtils::Gstrncpy(buffer, L"ab", 5), buffer);
    EXPECT_EQ(std::wstring(buffer), L"ab");
    EXPECT_EQ(buffer[4], L'\0');
    EXPECT_EQ(buffer[5], L'z');
    EXPECT_TRUE(GTextUtils::IsEOF(-1));
    EXPECT_FALSE(GTextUtils::IsEOF(0));
    EXPECT_EQ(GTextUtils::GEOF(), -1);
}

TEST_F(GTextUtilsTextHelpersTest, Gstrtod_ReadsANumberWithAPointAtTheStart)
{
    // Turns on the decimal comma to show that it has no influence: "1.5" is still read in full,
    // and "1,5" stops at the comma and gives 1.
    UseCommaDecimalSeparator();
    const struct
    {
        const wchar_t* pText;
        double value;
    } cases[] = {
        {L"1.5", 1.5}, {L"  -2.25e2 m", -225.0}, {L"1,5", 1.0}, {L"abc", 0.0}, {L"", 0.0}, {L"\t7", 7.0},
        {L"+.5", 0.5}, {L"12abc", 12.0},
    };
    for (const auto& c : cases)
    {
        // A marker value that is never dereferenced. If the function stored an end position as
        // strtod does, the comparison below would fail.
        wchar_t* pEnd = reinterpret_cast<wchar_t*>(0x1);
        EXPECT_DOUBLE_EQ(GTextUtils::Gstrtod(c.pText, &pEnd), c.value);
        EXPECT_EQ(pEnd, reinterpret_cast<wchar_t*>(0x1)) << "the end pointer is not written";
    }
}

TEST_F(GTextUtilsTextHelpersTest, OSConvertReturnLineFeed_MakesEveryLineEndOneLineFeed)
{
    // The order of the characters matters, not just their number: "\n\n\r" shrinks to one line
    // feed, while "\r\n\n" keeps two, one for the pair and one for the line feed after it.
    const struct
    {
        const wchar_t* pText;
        const wchar_t* pConverted;
    } cases[] = {
        {L"a\r\nb\r\n", L"a\nb\n"}, {L"a\nb", L"a\nb"}, {L"a\n\n\rb", L"a\nb"},
        {L"a\r\n\nb", L"a\n\nb"},   {L"a\rb", L"a\nb"}, {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GTextUtils::OSConvertReturnLineFeed(c.pText), c.pConverted) << c.pText;
}
