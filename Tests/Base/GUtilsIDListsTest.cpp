/*
 * Tests the conversions between lists of values and their text form, and the set operations on ID
 * and string lists. The text is a row of entries, each followed by a blank, with the number of
 * entries in front where a count is asked for. Writers and readers are checked against fixed texts
 * and against each other, and the readers also against short, damaged and oversized input. The ID
 * readers rely on the leading count, whereas the real-number reader skips it and takes whatever
 * follows.
 */
#include "Base/GUtils.h"

#include "Support/Base/BaseTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GUtilsIDListsTest : public BaseTest
{
};

TEST_F(GUtilsIDListsTest, IDVectorTextHonoursTheCountAndSortFlags)
{
    struct Case
    {
        std::vector<uint64_t> vIDs;
        bool bCount;
        bool bSort;
        const wchar_t* pExpected;
    };
    // The count comes first and is never sorted in with the IDs: 5, 3, 9 gives "3 3 5 9 " sorted
    // and "3 5 3 9 " unsorted. An empty list still writes its count, "0 ", but gives an empty text
    // without one. The last row is the largest 64-bit value.
    const Case cases[] = {
        {{5, 3, 9}, true, true, L"3 3 5 9 "},
        {{5, 3, 9}, false, false, L"5 3 9 "},
        {{5, 3, 9}, true, false, L"3 5 3 9 "},
        {{}, true, false, L"0 "},
        {{}, false, true, L""},
        {{18446744073709551615ull}, true, false, L"1 18446744073709551615 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GUtils::ConvertIDVectorToString(c.vIDs, c.bCount, c.bSort), cppstring(c.pExpected));
    EXPECT_EQ(GUtils::ConvertIDListToString({12, 7, 30}), cppstring(L"3 12 7 30 "));
}

TEST_F(GUtilsIDListsTest, CountedTextsIgnoreTrailingEntriesAndRefuseBadCounts)
{
    // The count of 2 ends the reading, so 30 is ignored.
    EXPECT_THAT(GUtils::ConvertStringToIDVector(L"2 10 20 30"), ElementsAre(10, 20));
    EXPECT_THAT(GUtils::ConvertStringToIDList(L"  3 12 7 30 "), ElementsAre(12, 7, 30));
    // Zero, negative, unreadable and missing counts all give an empty list. So does 99999999999,
    // which is beyond the range of a 32-bit integer.
    for (const wchar_t* pText : {L"0 10", L"-1 10", L"abc", L"", L"99999999999 1"})
        EXPECT_THAT(GUtils::ConvertStringToIDVector(pText), IsEmpty()) << pText;
}

TEST_F(GUtilsIDListsTest, ShortTextsStillGiveCountEntriesButADamagedCountMakesNoHugeList)
{
    // The count fixes the size even when entries are missing, and the missing ones read as 0.
    EXPECT_EQ(GUtils::ConvertStringToIDVector(L"3 10").size(), 3u);
    // Reading stops at the first entry that is not a valid ID: -4 leaves its own place at 0, and
    // the 6 after it is not taken either.
    EXPECT_THAT(GUtils::ConvertStringToIDVector(L"3 10 -4 6"), ElementsAre(10, 0, 0));
    // This count does fit 32 bits, so it is not refused as such. The result must still stay within
    // 12 entries, the number of characters in the text, and not grow to two billion.
    EXPECT_LE(GUtils::ConvertStringToIDVector(L"2000000000 1").size(), 12u);
    const std::vector<SStdIDPair> vPairs = GUtils::ConvertStringToIDPairs(L"3 1 2 3");
    ASSERT_EQ(vPairs.size(), 3u);
    EXPECT_EQ(vPairs[0].m_nOldID, 1u);
    EXPECT_EQ(vPairs[0].m_nNewID, 2u);
    EXPECT_EQ(vPairs[1].m_nOldID, 0u) << "a half pair reads as (0, 0)";
    EXPECT_EQ(vPairs[1].m_nNewID, 0u);
    EXPECT_EQ(vPairs[2].m_nOldID, 0u);
}

TEST_F(GUtilsIDListsTest, ValueListsRoundTripInTheClassicFormWhateverTheUsersFormat)
{
    // With a decimal comma in the user's format, the texts below must still use a point and no
    // digit grouping, or stored lists would not read back.
    UseCommaDecimalSeparator();
    const std::vector<uint64_t> vSizes{0, 7, 123456789012ull};
    EXPECT_EQ(GUtils::ConvertSize_tVectorToString(vSizes), cppstring(L"3 0 7 123456789012 "));
    EXPECT_EQ(GUtils::ConvertStringToSize_tVector(GUtils::ConvertSize_tVectorToString(vSizes)), vSizes);

    // The smallest 32-bit integer is written as a subtraction because 2147483648 does not fit an
    // int, so its negation would have another type.
    const std::vector<int32_t> vInts{-5, 0, 2147483647, -2147483647 - 1};
    EXPECT_EQ(GUtils::ConvertIntVectorToString(vInts), cppstring(L"4 -5 0 2147483647 -2147483648 "));
    EXPECT_EQ(GUtils::ConvertStringToIntVector(GUtils::ConvertIntVectorToString(vInts)), vInts);

    const std::vector<bool> vBools{true, false, true};
    EXPECT_EQ(GUtils::ConvertBoolVectorToString(vBools), cppstring(L"3 1 0 1 "));
    EXPECT_EQ(GUtils::ConvertStringToBoolVector(L"3 1 0 1 "), vBools);

    const std::vector<SStdIDPair> vPairs{{7, 100}, {8, 101}};
    EXPECT_EQ(GUtils::ConvertIDPairsToString(vPairs), cppstring(L"2 7 100 8 101 "));
    const std::vector<SStdIDPair> vBack = GUtils::ConvertStringToIDPairs(L"2 7 100 8 101 ");
    ASSERT_EQ(vBack.size(), 2u);
    EXPECT_EQ(vBack[1].m_nOldID, 8u);
    EXPECT_EQ(vBack[1].m_nNewID, 101u);

    // Reals keep six significant digits, so 0.1234567 becomes 0.123457 and would not read back
    // exactly.
    EXPECT_EQ(GUtils::ConvertRealVectorToString({1.5, 0.1234567, 1e20}, true),
              cppstring(L"3 1.5 0.123457 1e+20 "));
}

TEST_F(GUtilsIDListsTest, RealsWriteNaNAndInfinityAsNANAndReadThemBack)
{
    const double kInf = std::numeric_limits<double>::infinity();
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    // Infinity of either sign is written as NAN, so the round trip loses it: the third value comes
    // back as NaN. The true asks for the leading count.
    const cppstring sText = GUtils::ConvertRealVectorToString({1.5, kNaN, kInf}, true);
    EXPECT_EQ(sText, cppstring(L"3 1.5 NAN NAN "));
    EXPECT_EQ(GUtils::ConvertRealVectorToString({-kInf, 2}, false), cppstring(L"NAN 2 "));
    const std::vector<double> vBack = GUtils::ConvertStringToRealVector(sText);
    ASSERT_EQ(vBack.size(), 3u);
    EXPECT_EQ(vBack[0], 1.5);
    EXPECT_TRUE(std::isnan(vBack[1]));
    EXPECT_TRUE(std::isnan(vBack[2]));
}

TEST_F(GUtilsIDListsTest, RealParserSkipsTheFirstTokenWhateverItSays)
{
    // The first token is dropped unread, so a count of 9 before two values does no harm. A
    // semicolon separates like a blank, and runs of separators count as one: in ";1 2" the token
    // dropped is the 1, and "2 1 ;; 3 " gives 1 and 3.
    EXPECT_THAT(GUtils::ConvertStringToRealVector(L"9 1 2"), ElementsAre(1.0, 2.0));
    EXPECT_THAT(GUtils::ConvertStringToRealVector(L";1 2"), ElementsAre(2.0));
    EXPECT_THAT(GUtils::ConvertStringToRealVector(L"2 1 ;; 3 "), ElementsAre(1.0, 3.0));
    EXPECT_THAT(GUtils::ConvertStringToRealVector(L""), IsEmpty());
    EXPECT_THAT(GUtils::ConvertStringToRealVector(L"1"), IsEmpty());
}

TEST_F(GUtilsIDListsTest, BytesBecomeUpperCaseHexPairs)
{
    // Each byte takes exactly two digits, so 0x0A keeps its leading zero. A count of zero or less
    // gives an empty text.
    const uint8_t bytes[] = {0x0A, 0xFF, 0x00};
    EXPECT_EQ(GUtils::ConvertBytesToString(bytes, 2), cppstring(L"0AFF"));
    EXPECT_EQ(GUtils::ConvertBytesToString(bytes, 3), cppstring(L"0AFF00"));
    EXPECT_EQ(GUtils::ConvertBytesToString(bytes, 0), cppstring());
    EXPECT_EQ(GUtils::ConvertBytesToString(bytes, -1), cppstring());
}

TEST_F(GUtilsIDListsTest, ListVectorConversionsKeepOrderAndTreatNullAsEmpty)
{
    // The repeated 3 shows that the conversion does not remove duplicates.
    const std::list<uint64_t> lIDs{3, 1, 3};
    EXPECT_THAT(GUtils::ConvertIDListToVector(&lIDs), ElementsAre(3, 1, 3));
    EXPECT_THAT(GUtils::ConvertIDListToVector(nullptr), IsEmpty());
    const std::vector<uint64_t> vIDs{4, 2};
    EXPECT_THAT(GUtils::ConvertIDVectorToList(&vIDs), ElementsAre(4, 2));
    EXPECT_THAT(GUtils::ConvertIDVectorToList(nullptr), IsEmpty());
}

TEST_F(GUtilsIDListsTest, SetOperationsKeepTheFirstListsOrder)
{
    // The first occurrence decides the place: 3, 1, 3, 2, 1 gives 3, 1, 2.
    EXPECT_THAT(GUtils::GetUniqueIDs({3, 1, 3, 2, 1}), ElementsAre(3, 1, 2));
    // The result follows the order of the first list, not the second, and the repeated 5 appears
    // once.
    EXPECT_THAT(GUtils::GetIDVectorIntersection({5, 1, 5, 9}, {9, 5}), ElementsAre(5, 9));
    const std::vector<cppstring> vFirst{L"a", L"b"};
    const std::vector<cppstring> vSecond{L"b", L"c", L"c"};
    // New strings are those of the second list that the first lacks, and repeats are kept, so "c"
    // comes twice. Old strings are the reverse: those of the first list that the second lacks.
    EXPECT_THAT(GUtils::GetNewStrings(vFirst, vSecond), ElementsAre(L"c", L"c"));
    EXPECT_THAT(GUtils::GetOldStrings(vFirst, vSecond), ElementsAre(L"a"));
    EXPECT_THAT(GUtils::GetCommonStrings(vFirst, vSecond), ElementsAre(L"b"));
    // The comparison is case-sensitive, so "x" and "X" both stay.
    EXPECT_THAT(GUtils::GetUniqueStrings({L"x", L"X", L"x"}), ElementsAre(L"x", L"X"));

    // The old entry checks that the destination is replaced, not appended to.
    std::vector<cppstring> vDestination{L"old"};
    TempConvertVectorWStringToStringVector({L"p", L"q"}, vDestination);
    EXPECT_THAT(vDestination, ElementsAre(L"p", L"q"));
}
