/*
 * Tests the converter at three levels. The codecvt calls work on pointer ranges and are checked by
 * their result and by how far the input and output pointers moved. The string calls convert a
 * whole text, stop at a zero character and put replacement characters where bytes cannot be
 * decoded. The static file name calls lose nothing, because bad bytes are escaped and turned back
 * later. The mode selects the byte encoding for the codecvt calls, and a state word in the
 * mbstate_t decides whether encoding begins with a byte order mark. Characters above 0xFFFF are
 * expected as one wchar_t, so it must be 32 bits wide.
 */
#include "Base/GCodecvtUTF8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace
{
using Result = std::codecvt_base::result;

struct SDecodeCase
{
    const char* pName;
    // 1 is UTF-8, 2 is Windows-1252 and 0 turns each byte into the character of the same value.
    // With another value, such as 7, nothing is consumed and the result is still ok.
    int32_t nMode;
    std::string sBytes;
    std::wstring sExpected;
    Result eResult;
    // Bytes from the start of the input to where pFromNext ends up, so a caller knows where to go
    // on. After an error it includes the rejected byte, but not a following byte that may begin a
    // new character.
    size_t nConsumed;
};

class GCodecvtUTF8DecodeTest : public ::testing::TestWithParam<SDecodeCase>
{
};

TEST_P(GCodecvtUTF8DecodeTest, DecodesBytesWithTheModesRules)
{
    const SDecodeCase& c = GetParam();
    GCodecvtUTF8 facet;
    facet.SetMode(c.nMode);
    std::mbstate_t state{};
    wchar_t out[16] = {};
    const char* pFromNext = nullptr;
    wchar_t* pToNext = nullptr;
    // No case yields more than four characters, so the 16 places never run out and a partial
    // result can only come from the input.
    const Result r = facet.in(state, c.sBytes.data(), c.sBytes.data() + c.sBytes.size(), pFromNext, out,
                              out + 16, pToNext);
    EXPECT_EQ(r, c.eResult);
    EXPECT_EQ(static_cast<size_t>(pFromNext - c.sBytes.data()), c.nConsumed);
    EXPECT_EQ(std::wstring(out, pToNext), c.sExpected);
}

// A sequence cut off at the end gives partial only when nothing was decoded before it: C3 alone is
// partial with 0 consumed, but A followed by E2 82 is ok with 1 consumed, and the two bytes wait
// for more input. In the five-byte case F8 adds no bits and 88 adds 8 << 18, which is 0x200000.
// Literals are split before an A because the compiler would read it as one more hex digit of the
// escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, GCodecvtUTF8DecodeTest,
    ::testing::Values(
        SDecodeCase{"TwoByte", 1, "\xC3\xA9", L"\u00E9", std::codecvt_base::ok, 2},
        SDecodeCase{"ThreeByte", 1, "\xE2\x82\xAC", L"\u20AC", std::codecvt_base::ok, 3},
        SDecodeCase{"FourByteIsOneCharacter", 1, "\xF0\x9F\x98\x80", std::wstring(1, wchar_t(0x1F600)),
                    std::codecvt_base::ok, 4},
        SDecodeCase{"LoneContinuationIsConsumedError", 1, "\xA9", L"", std::codecvt_base::error, 1},
        SDecodeCase{"BadContinuationStopsAtIt", 1, "\xC3\x41", L"", std::codecvt_base::error, 1},
        SDecodeCase{"CharactersBeforeErrorStay", 1, "ab\xA9", L"ab", std::codecvt_base::error, 3},
        SDecodeCase{"IncompleteLastSequenceIsPartial", 1, "\xC3", L"", std::codecvt_base::partial, 0},
        SDecodeCase{"IncompleteAfterCharacterIsOk", 1, "A\xE2\x82", L"A", std::codecvt_base::ok, 1},
        SDecodeCase{"EmptyInputIsPartial", 1, "", L"", std::codecvt_base::partial, 0},
        // The six-byte forms with 0xFE and 0xFF would reach the sign bit, up to the end-of-file value.
        SDecodeCase{"LeadFFIsUndecodable", 1, "\xFF\xBF\xBF\xBF\xBF\xBF", L"", std::codecvt_base::error, 1},
        SDecodeCase{"LeadFEIsUndecodable", 1, "\xFE\x80\x80\x80\x80\x80", L"", std::codecvt_base::error, 1},
        SDecodeCase{"SixByteFormWithFDKeepsItsValue", 1, "\xFD\xBF\xBF\xBF\xBF\xBF",
                    std::wstring(1, wchar_t(0x7FFFFFFF)), std::codecvt_base::ok, 6},
        SDecodeCase{"FiveByteForm", 1, "\xF8\x88\x80\x80\x80", std::wstring(1, wchar_t(0x200000)),
                    std::codecvt_base::ok, 5},
        SDecodeCase{"Windows1252Euro", 2, "\x80", L"\u20AC", std::codecvt_base::ok, 1},
        SDecodeCase{"Windows1252UndefinedIsZero", 2, std::string("\x81", 1), std::wstring(1, L'\0'),
                    std::codecvt_base::ok, 1},
        SDecodeCase{"Windows1252QuotesAndLatin", 2,
                    "\x93\x94\xE9"
                    "A",
                    L"\u201C\u201D\u00E9A", std::codecvt_base::ok, 4},
        SDecodeCase{"OneByteKeepsValue", 0,
                    "\x80\xFF"
                    "A",
                    L"\u0080\u00FF"
                    L"A",
                    std::codecvt_base::ok, 3},
        SDecodeCase{"UnknownModeConvertsNothing", 7, "abc", L"", std::codecvt_base::ok, 0}),
    [](const ::testing::TestParamInfo<SDecodeCase>& info) { return std::string(info.param.pName); });

TEST(GCodecvtUTF8, NoByteSequenceDecodesToANegativeCharacterOrTheEndOfFileValue)
{
    GCodecvtUTF8 facet;
    for (int nLead = 0x80; nLead <= 0xFF; ++nLead)
    {
        // The lowest and the highest continuation byte give the smallest and the largest value a
        // lead byte can form. Five of them are enough for the longest form, which has six bytes.
        for (const char cContinuation : {'\x80', '\xBF'})
        {
            const std::string sBytes =
                std::string(1, static_cast<char>(nLead)) + std::string(5, cContinuation);
            std::wstring sOut;
            // The return value is not checked, since many of these leads are undecodable; only the
            // characters produced matter.
            facet.UTF8ToUTF16(sOut, sBytes);
            for (const wchar_t c : sOut)
            {
                EXPECT_GE(c, 0) << "lead " << nLead;
                // The end-of-file value of wchar_t has all bits set. A decoded character equal to
                // it would look like the end of the input to a wide stream.
                EXPECT_NE(std::char_traits<wchar_t>::to_int_type(c), std::char_traits<wchar_t>::eof())
                    << "lead " << nLead;
            }
        }
    }
}

TEST(GCodecvtUTF8, DecodingSetsTheStateWord)
{
    GCodecvtUTF8 facet;
    std::mbstate_t state{};
    const std::string s = "x";
    const char* pFromNext = nullptr;
    wchar_t out[2];
    wchar_t* pToNext = nullptr;
    facet.in(state, s.data(), s.data() + 1, pFromNext, out, out + 2, pToNext);
    // 1 is also the value with which encoding writes no byte order mark, so a state that has been
    // used for reading does not produce one later.
    EXPECT_EQ(GCodecvtUTF8::GetStateWord(state), 1u);
}

struct SEncodeCase
{
    wchar_t c;
    std::string sBytes;
};

TEST(GCodecvtUTF8, EncodesEveryLengthAsUTF8)
{
    // 0x200000 is the first value that needs five bytes and 0x4000000 the first that needs six.
    // Both lie beyond Unicode, but the codecvt calls carry them through in both directions.
    const std::vector<SEncodeCase> cases = {
        {L'A', "A"},
        {0xE9, "\xC3\xA9"},
        {0x20AC, "\xE2\x82\xAC"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x200000, "\xF8\x88\x80\x80\x80"},
        {0x4000000, "\xFC\x84\x80\x80\x80\x80"},
    };
    GCodecvtUTF8 facet;
    for (const SEncodeCase& c : cases)
    {
        std::mbstate_t state{};
        // With a cleared state, three bytes of byte order mark would come before every expected
        // sequence.
        GCodecvtUTF8::SetStateWord(state, 1);
        char out[8] = {};
        const wchar_t* pFromNext = nullptr;
        char* pToNext = nullptr;
        EXPECT_EQ(facet.out(state, &c.c, &c.c + 1, pFromNext, out, out + 8, pToNext), std::codecvt_base::ok);
        EXPECT_EQ(std::string(out, pToNext), c.sBytes) << "character " << static_cast<long>(c.c);

        // Decoding gives the character back.
        std::mbstate_t inState{};
        const char* pInNext = nullptr;
        wchar_t back[2] = {};
        wchar_t* pBackNext = nullptr;
        facet.in(inState, out, pToNext, pInNext, back, back + 2, pBackNext);
        EXPECT_EQ(back[0], c.c);
    }
}

TEST(GCodecvtUTF8, EncodingStopsBeforeACharacterThatDoesNotFitAndRejectsNegativeValues)
{
    GCodecvtUTF8 facet;
    std::mbstate_t state{};
    GCodecvtUTF8::SetStateWord(state, 1);
    const wchar_t text[] = {L'a', 0x20AC};
    char out[3];
    const wchar_t* pFromNext = nullptr;
    char* pToNext = nullptr;
    // The a takes one byte and the euro sign needs three, but only two are left. The call reports
    // ok for the part done and leaves pFromNext on the character that did not fit.
    EXPECT_EQ(facet.out(state, text, text + 2, pFromNext, out, out + 3, pToNext), std::codecvt_base::ok);
    EXPECT_EQ(pFromNext, text + 1);
    EXPECT_EQ(pToNext, out + 1);

    // The same character with two bytes of room and nothing written before it gives partial, which
    // tells the caller to supply a larger buffer.
    EXPECT_EQ(facet.out(state, text + 1, text + 2, pFromNext, out, out + 2, pToNext),
              std::codecvt_base::partial);

    const wchar_t negative = static_cast<wchar_t>(-5);
    EXPECT_EQ(facet.out(state, &negative, &negative + 1, pFromNext, out, out + 3, pToNext),
              std::codecvt_base::error);
}

TEST(GCodecvtUTF8, ClearedStateWritesAByteOrderMarkFirst)
{
    GCodecvtUTF8 facet;
    std::mbstate_t state{};
    const wchar_t c = L'A';
    char out[8];
    const wchar_t* pFromNext = nullptr;
    char* pToNext = nullptr;
    facet.out(state, &c, &c + 1, pFromNext, out, out + 8, pToNext);
    EXPECT_EQ(std::string(out, pToNext), "\xEF\xBB\xBF"
                                         "A");
    // The state word is now set, so a further call with this state writes no second mark.
    EXPECT_EQ(GCodecvtUTF8::GetStateWord(state), 1u);
}

// For codecvt, encoding() returns 0 when characters differ in length and 1 when each takes one
// byte. The maximum of 6 in UTF-8 mode matches the six-byte forms that are accepted.
TEST(GCodecvtUTF8, PropertiesFollowTheMode)
{
    GCodecvtUTF8 facet;
    EXPECT_EQ(facet.GetMode(), 1);
    EXPECT_EQ(facet.encoding(), 0);
    EXPECT_EQ(facet.max_length(), 6);
    EXPECT_FALSE(facet.always_noconv());
    for (int32_t nMode : {0, 2})
    {
        facet.SetMode(nMode);
        EXPECT_EQ(facet.encoding(), 1);
        EXPECT_EQ(facet.max_length(), 1);
    }
    std::mbstate_t state{};
    char out[4];
    char* pNext = nullptr;
    // There is no closing sequence to write, so the output pointer stays at the start.
    EXPECT_EQ(facet.unshift(state, out, out + 4, pNext), std::codecvt_base::ok);
    EXPECT_EQ(pNext, out);
}

TEST(GCodecvtUTF8, LengthCountsTheBytesOfAtMostNCharacters)
{
    GCodecvtUTF8 facet;
    std::mbstate_t state{};
    const std::string s = "a\xC3\xA9\xE2\x82\xAC";
    // Two characters take 1 + 2 = 3 bytes. Asking for 10 stops at the end of the input after all
    // 6.
    EXPECT_EQ(facet.length(state, s.data(), s.data() + s.size(), 2), 3);
    EXPECT_EQ(facet.length(state, s.data(), s.data() + s.size(), 10), 6);
}

TEST(GCodecvtUTF8, StringToUTF8StopsAtNulAndSetsUTF8Mode)
{
    GCodecvtUTF8 facet;
    facet.SetMode(2);
    std::string sOut = "old";
    // The old content of sOut is replaced, not extended, and no byte order mark is written. The
    // call also leaves the facet in mode 1, so a caller that needs another mode has to set it
    // again.
    facet.UTF16ToUTF8(sOut, std::wstring(L"\u00E9t\u00E9") + wchar_t(0x1F600));
    EXPECT_EQ(sOut, "\xC3\xA9t\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(facet.GetMode(), 1);

    facet.UTF16ToUTF8(sOut, std::wstring(L"ab\0cd", 5));
    EXPECT_EQ(sOut, "ab");
    facet.UTF16ToUTF8(sOut, L"");
    EXPECT_EQ(sOut, "");
}

struct SStringDecodeCase
{
    const char* pName;
    std::string sBytes;
    std::wstring sExpected;
    // The return value of the call: false as soon as one replacement character was needed.
    // Stopping at a zero byte does not count as damage.
    bool bClean;
};

class GCodecvtUTF8StringTest : public ::testing::TestWithParam<SStringDecodeCase>
{
};

TEST_P(GCodecvtUTF8StringTest, UndecodableBytesBecomeReplacementCharactersAndDecodingGoesOn)
{
    const SStringDecodeCase& c = GetParam();
    GCodecvtUTF8 facet;
    std::wstring sOut;
    EXPECT_EQ(facet.UTF8ToUTF16(sOut, c.sBytes), c.bClean);
    EXPECT_EQ(sOut, c.sExpected);
}

// A replacement stands for one failed decoding step, not always for one byte. FF followed by five
// BF gives six, as the lead fails and then each BF fails alone, while the cut sequence E2 82 at
// the end gives just one.
INSTANTIATE_TEST_SUITE_P(
    Cases, GCodecvtUTF8StringTest,
    ::testing::Values(SStringDecodeCase{"Clean", "caf\xC3\xA9", L"caf\u00E9", true},
                      SStringDecodeCase{"LoneContinuation", "a\xA9z", L"a\uFFFDz", false},
                      SStringDecodeCase{"LeadBeforeAscii",
                                        "\xC3"
                                        "A",
                                        L"\uFFFD"
                                        L"A",
                                        false},
                      SStringDecodeCase{"TwoBadBytes", "\xFF\xFEok", L"\uFFFD\uFFFDok", false},
                      SStringDecodeCase{"SixBytesThatWouldBeTheEndOfFileValue",
                                        "a\xFF\xBF\xBF\xBF\xBF\xBF"
                                        "z",
                                        L"a" + std::wstring(6, L'\uFFFD') + L"z", false},
                      SStringDecodeCase{"TruncatedAtEnd", "ab\xE2\x82", L"ab\uFFFD", false},
                      SStringDecodeCase{"NulEndsText", std::string("ab\0cd", 5), L"ab", true},
                      SStringDecodeCase{"Empty", "", L"", true}),
    [](const ::testing::TestParamInfo<SStringDecodeCase>& info) { return std::string(info.param.pName); });

struct SFileNameCase
{
    const char* pName;
    std::string sBytes;
    std::wstring sWide;
};

class GCodecvtUTF8FileNameTest : public ::testing::TestWithParam<SFileNameCase>
{
};

TEST_P(GCodecvtUTF8FileNameTest, NamesConvertLosslesslyBothWays)
{
    const SFileNameCase& c = GetParam();
    EXPECT_EQ(GCodecvtUTF8::FileNameToWide(c.sBytes), c.sWide);
    EXPECT_EQ(GCodecvtUTF8::WideToFileName(c.sWide), c.sBytes);
}

// A byte that is not part of strict UTF-8 becomes 0xDC00 plus its value, so E9 turns into 0xDCE9.
// Overlong forms, encoded surrogates and values above 0x10FFFF are escaped byte by byte. C0 AF
// must not become a slash, and if ED B2 80 were decoded it would give 0xDC80, the same as an
// escaped 80, and the way back would be ambiguous.
INSTANTIATE_TEST_SUITE_P(
    Cases, GCodecvtUTF8FileNameTest,
    ::testing::Values(SFileNameCase{"Ascii", "run 1.vavu", L"run 1.vavu"},
                      SFileNameCase{"ValidUTF8", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
                                    std::wstring(L"caf\u00E9 \u20AC ") + wchar_t(0x1F600)},
                      SFileNameCase{"Latin1Byte", "caf\xE9.txt", L"caf\xDCE9.txt"},
                      SFileNameCase{"LeadWithoutContinuation",
                                    "\xC3"
                                    "A",
                                    L"\xDCC3"
                                    L"A"},
                      SFileNameCase{"OverlongSlash", "a\xC0\xAF", L"a\xDCC0\xDCAF"},
                      SFileNameCase{"EncodedSurrogate", "\xED\xA0\x80", L"\xDCED\xDCA0\xDC80"},
                      SFileNameCase{"BeyondTheLastCodePoint", "\xF4\x90\x80\x80",
                                    L"\xDCF4\xDC90\xDC80\xDC80"},
                      SFileNameCase{"CutSequenceAtTheEnd", "ab\xE2\x82", L"ab\xDCE2\xDC82"}),
    [](const ::testing::TestParamInfo<SFileNameCase>& info) { return std::string(info.param.pName); });

TEST(GCodecvtUTF8, AnyBytesOfAFileNameComeBackUnchanged)
{
    // The fixed seed gives the same names in every run, so a failure can be repeated.
    std::mt19937 random(1150);
    for (int nTrial = 0; nTrial < 2000; ++nTrial)
    {
        std::string sBytes(1 + random() % 12, '\0');
        for (char& c : sBytes)
            c = static_cast<char>(1 + random() % 255); // a name holds no zero byte
        const std::wstring sWide = GCodecvtUTF8::FileNameToWide(sBytes);
        ASSERT_EQ(GCodecvtUTF8::WideToFileName(sWide), sBytes) << ::testing::PrintToString(sBytes);
        // A name without escaped bytes is valid UTF-8 and reads as the text decoder reads it.
        const bool bEscaped =
            std::any_of(sWide.begin(), sWide.end(), [](wchar_t c) { return c >= 0xDC80 && c <= 0xDCFF; });
        std::wstring sDecoded;
        if (!bEscaped)
        {
            // The comparison relies on names without zero bytes, because the text decoder would
            // stop at the first one.
            EXPECT_TRUE(GCodecvtUTF8().UTF8ToUTF16(sDecoded, sBytes));
            EXPECT_EQ(sWide, sDecoded);
        }
    }
}
} // namespace
