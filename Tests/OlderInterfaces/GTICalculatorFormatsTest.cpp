/*
 * Checks how the two older calculator sources turn raw bytes into numbers, lists, data tables and
 * catalogue names, and how they build request records. No device takes part: small builders
 * assemble content in the calculators' layouts, a packet wraps it, and the parsers are called
 * directly. Malformed input is mostly made by altering one field of a well-formed buffer, so each
 * such case aims at one check. Several builders feed each other, so a change to the list layout
 * also moves the offsets used for damaged tables.
 */
#include "OlderInterfaces/Calculators/GTICalculatorSource68k.h"
#include "OlderInterfaces/Calculators/GTICalculatorSourceZ80.h"
#include "Support/TallyscopeTest.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

// Header size, capacity and data agree here, so whatever is wrong in a test packet lies in the
// content and not in its frame.
STIPacket Packet(const Bytes& vData)
{
    STIPacket packet;
    packet.m_Header = STIPacketHeader{0, kTICommandXDP, static_cast<uint16_t>(vData.size())};
    packet.m_vData = vData;
    packet.m_nCapacity = vData.size();
    return packet;
}

// The start of pName chooses the decoder: Short for nine bytes, Long for ten, and any other name
// for the 68k window. A new case has to keep to this.
struct SRealCase
{
    const char* pName;
    Bytes vBytes;
    double fExpected; // NaN expects NaN
};

class TIRealTest : public ::testing::TestWithParam<SRealCase>
{
};

TEST_P(TIRealTest, TwelveBCDDigitsAndTheExponentGiveTheValueWithinTheLimits)
{
    const Bytes& v = GetParam().vBytes;
    // No case expects -1, so a decoder that reports success without storing a value is noticed.
    double fValue = -1.0;
    if (std::string(GetParam().pName).rfind("Short", 0) == 0)
    {
        // The calls for the two Z80 layouts differ only in the length of the array, so the buffer
        // must have the exact size.
        uint8_t real[9];
        std::copy_n(v.begin(), 9, real);
        EXPECT_EQ(GTICalculatorSourceZ80::ConvertTIRealToDouble(real, &fValue), 0);
    }
    else if (std::string(GetParam().pName).rfind("Long", 0) == 0)
    {
        uint8_t real[10];
        std::copy_n(v.begin(), 10, real);
        EXPECT_EQ(GTICalculatorSourceZ80::ConvertTIRealToDouble(real, &fValue), 0);
    }
    else
    {
        uint8_t window[10];
        std::copy_n(v.begin(), 10, window);
        EXPECT_EQ(GTICalculatorSource68k::ConvertTIRealToDouble(window, &fValue), 0);
    }
    // NaN compares unequal even to itself, so it needs a check of its own.
    if (std::isnan(GetParam().fExpected))
        EXPECT_TRUE(std::isnan(fValue)) << fValue;
    else
        EXPECT_DOUBLE_EQ(fValue, GetParam().fExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Reals, TIRealTest,
    ::testing::Values(
        SRealCase{"ShortPi", {0x00, 0x80, 0x31, 0x41, 0x59, 0x26, 0x53, 0x58, 0x97}, 3.14159265358},
        SRealCase{"ShortNegative", {0x80, 0x81, 0x12, 0x50, 0, 0, 0, 0, 0}, -12.5},
        SRealCase{"ShortLargestExponent", {0x00, 0x80 + 127, 0x10, 0, 0, 0, 0, 0, 0}, 1.0e127},
        SRealCase{"LongTwoAndAHalf", {0x00, 0x00, 0xFC, 0x25, 0, 0, 0, 0, 0, 0}, 2.5},
        SRealCase{"LongExponentOne", {0x00, 0x01, 0xFC, 0x25, 0, 0, 0, 0, 0, 0}, 25.0},
        SRealCase{"LongExponent306IsNaN", {0x00, 0x32, 0xFD, 0x10, 0, 0, 0, 0, 0, 0}, NAN},
        SRealCase{"LongExponentMinus306IsZero", {0x00, 0xCE, 0xFA, 0x10, 0, 0, 0, 0, 0, 0}, 0.0},
        SRealCase{"Window", {0xEE, 0x40, 0x00, 0x12, 0x34, 0x50, 0, 0, 0, 0xEE}, 1.2345},
        SRealCase{"WindowNegative", {0xEE, 0xC0, 0x00, 0x12, 0x34, 0x50, 0, 0, 0, 0xEE}, -1.2345},
        SRealCase{"WindowExponent306IsNaN", {0, 0x41, 0x32, 0x10, 0, 0, 0, 0, 0, 0}, NAN},
        SRealCase{"WindowExponentMinus306IsZero", {0, 0x3E, 0xCE, 0x10, 0, 0, 0, 0, 0, 0}, 0.0}),
    [](const auto& info) { return std::string(info.param.pName); });

// A 68k list's content, elements given nearest the end first as the calculator reads them back.
Bytes List68k(const std::vector<Bytes>& vElementsFromTheEnd, bool bFirstPacket)
{
    // 0xE5 is the end tag, placed first because the parser walks from the last byte toward the
    // front. One later-packet list of the integer 5 is 0, 5, 0xE5, 5, 1, 0x1F, 0.
    Bytes vContent{0xE5};
    for (auto it = vElementsFromTheEnd.rbegin(); it != vElementsFromTheEnd.rend(); ++it)
        vContent.insert(vContent.end(), it->begin(), it->end());
    vContent.push_back(0x00); // the last byte, never read
    const size_t nSize = vContent.size();
    Bytes v;
    if (bFirstPacket)
        v = {0, 0, 0, 0};
    v.push_back(static_cast<uint8_t>(nSize >> 8));
    v.push_back(static_cast<uint8_t>(nSize & 0xFF));
    v.insert(v.end(), vContent.begin(), vContent.end());
    return v;
}

// Writes the magnitude with its low byte first, then the byte count, then a tag for the sign. -300
// is 0x2C, 0x01, 2, 0x20, so a backward reader meets the tag, the length and then the high byte.
// Zero gives length 0 and no magnitude bytes.
Bytes Integer(uint64_t nValue, bool bNegative)
{
    Bytes v;
    for (; nValue != 0; nValue >>= 8)
        v.push_back(static_cast<uint8_t>(nValue & 0xFF));
    v.push_back(static_cast<uint8_t>(v.size()));
    v.push_back(bNegative ? 0x20 : 0x1F);
    return v;
}

// The tag 0x23 comes last, after the exponent and digits in their normal order. Real(0x00, 0x25)
// is 2.5.
Bytes Real(uint8_t nExponentLow, uint8_t nFirstDigits)
{
    return {0x40, nExponentLow, nFirstDigits, 0, 0, 0, 0, 0, 0, 0x23};
}

struct SListCase
{
    const char* pName;
    Bytes vData;
    bool bFirstPacket;
    bool bResult;
    std::vector<double> vValues;
};

class List68kTest : public ::testing::TestWithParam<SListCase>
{
};

// The values are compared for failing cases too, because a list that fails midway must still hold
// the elements read before the failure.
TEST_P(List68kTest, ElementsAreReadBackwardAndNothingPastTheBytesReceived)
{
    std::vector<double> vValues;
    EXPECT_EQ(GTICalculatorSource68k::ParseListData(Packet(GetParam().vData), &vValues, GetParam().bFirstPacket),
              GetParam().bResult);
    EXPECT_EQ(vValues, GetParam().vValues);
}

Bytes Truncated(Bytes v, size_t nDrop)
{
    v.resize(v.size() - nDrop);
    return v;
}

// Overwrites one byte at a fixed offset, which must lie inside the buffer; callers count it from
// the layout the builders produce.
Bytes Changed(Bytes v, size_t nAt, uint8_t nValue)
{
    v[nAt] = nValue;
    return v;
}

// Replaces a big-endian size word so that it no longer matches the content behind it.
Bytes WithSize(Bytes v, size_t nAt, uint16_t nSize)
{
    v[nAt] = static_cast<uint8_t>(nSize >> 8);
    v[nAt + 1] = static_cast<uint8_t>(nSize & 0xFF);
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, List68kTest,
    ::testing::Values(
        SListCase{"EndTagFirstIsEmpty", List68k({}, true), true, true, {}},
        SListCase{"IntegersAndARealInTheOrderMet",
                  List68k({Integer(7, false), Integer(300, true), Real(0x00, 0x25)}, true), true, true,
                  {7, -300, 2.5}},
        SListCase{"LaterPacketHasNoPrefix", List68k({Integer(5, false)}, false), false, true, {5}},
        SListCase{"IntegerOfLengthZeroIsZero", List68k({Bytes{0x00, 0x1F}}, true), true, true, {0}},
        SListCase{"BillionPasses", List68k({Integer(1000000000, false)}, true), true, true, {1e9}},
        SListCase{"BillionAndOneFailsKeepingWhatCameBefore",
                  List68k({Integer(4, false), Integer(1000000001, false)}, true), true, false, {4}},
        SListCase{"UnknownTagFails", List68k({Bytes{0x2D}}, true), true, false, {}},
        SListCase{"SizePastTheBytesReceivedFails", WithSize(List68k({Integer(1, false)}, true), 4, 0xFFF0), true,
                  false, {}},
        SListCase{"IntegerLengthPastTheContentFails", List68k({Bytes{0x09, 0x1F}}, true), true, false, {}},
        SListCase{"RealPastTheContentFails", List68k({Bytes{0x12, 0x23}}, true), true, false, {}},
        SListCase{"ShortPacketFails", Bytes{0, 0, 0, 0, 0}, true, false, {}},
        SListCase{"MissingEndTagFailsKeepingTheValues", Changed(List68k({Integer(3, false)}, false), 2, 0x00), false,
                  false, {3}},
        SListCase{"EmptyPacketFails", Bytes{}, false, false, {}}),
    [](const auto& info) { return std::string(info.param.pName); });

// A data table: column blocks (number, list content) and title entries (column, text).
Bytes Table68k(const std::vector<std::pair<uint8_t, Bytes>>& vBlocks,
               const std::vector<std::pair<uint8_t, std::string>>& vTitles)
{
    // The column count is a big-endian word, followed by blocks that each start with their column
    // number.
    Bytes vBody{0x00, static_cast<uint8_t>(vBlocks.size())};
    for (const auto& block : vBlocks)
    {
        vBody.push_back(block.first);
        // The block size word and the list content come from a list without its prefix.
        vBody.insert(vBody.end(), block.second.begin(), block.second.end());
    }
    // 0xD9 marks the end of the blocks. A zero byte and the number of titles follow.
    vBody.push_back(0xD9);
    vBody.push_back(0x00);
    vBody.push_back(static_cast<uint8_t>(vTitles.size()));
    for (size_t i = 0; i < vTitles.size(); ++i)
    {
        vBody.push_back(vTitles[i].first);
        vBody.insert(vBody.end(), {0, 0, 0, 0});
        vBody.insert(vBody.end(), vTitles[i].second.begin(), vTitles[i].second.end());
        vBody.push_back(0);
        // Between two titles there is a second zero after the terminator, but none after the last.
        if (i + 1 < vTitles.size())
            vBody.push_back(0);
    }
    // The size reaches the title's terminator; one byte after it is never read.
    const size_t nSize = vBody.size() + 1;
    Bytes v{0, 0, 0, 0, static_cast<uint8_t>(nSize >> 8), static_cast<uint8_t>(nSize & 0xFF)};
    v.insert(v.end(), vBody.begin(), vBody.end());
    v.push_back(0);
    return v;
}

// Columns 1 and 3 are sent without 2. The table must still have three columns, with an empty one
// named c2 between them, so that position always matches the number.
TEST(DataTable68kTest, ColumnsAndTitlesLandAtTheirNumbersWithGapsFilled)
{
    STIVar_CBLDATA table;
    const Bytes v = Table68k({{1, List68k({Integer(1, false), Integer(2, false)}, false)},
                              {3, List68k({Integer(9, false)}, false)}},
                             {{1, "time"}, {3, "temp"}});
    EXPECT_TRUE(GTICalculatorSource68k::ParseDataTableData(Packet(v), &table, true));
    EXPECT_EQ(table.m_vColumnNames, (std::vector<std::string>{"c1", "c2", "c3"}));
    EXPECT_EQ(table.m_vColumns, (std::vector<std::vector<double>>{{1, 2}, {}, {9}}));
    EXPECT_EQ(table.m_vColumnTitles, (std::vector<std::string>{"time", "", "temp"}));
}

// The gap here comes before the first block, so a parser that simply appended blocks would put
// column 2 at position 1.
TEST(DataTable68kTest, AFirstBlockPastColumnOneStillKeepsEveryColumnAtItsNumber)
{
    STIVar_CBLDATA table;
    const Bytes v = Table68k({{2, List68k({Integer(4, false)}, false)}}, {{2, "x"}});
    EXPECT_TRUE(GTICalculatorSource68k::ParseDataTableData(Packet(v), &table, true));
    EXPECT_EQ(table.m_vColumnNames, (std::vector<std::string>{"c1", "c2"}));
    EXPECT_EQ(table.m_vColumns, (std::vector<std::vector<double>>{{}, {4}}));
    EXPECT_EQ(table.m_vColumnTitles, (std::vector<std::string>{"", "x"}));
}

struct SBadTableCase
{
    const char* pName;
    Bytes vData;
};

class BadDataTable68kTest : public ::testing::TestWithParam<SBadTableCase>
{
};

TEST_P(BadDataTable68kTest, IsRefusedWithoutReadingPastTheBytes)
{
    STIVar_CBLDATA table;
    EXPECT_FALSE(GTICalculatorSource68k::ParseDataTableData(Packet(GetParam().vData), &table, true));
}

// The smallest well-formed table, 27 bytes long. The damaged cases count offsets into it: 4 is the
// content size, 7 the column count, and from the end 10 is the byte after the title marker and 9
// the title count.
Bytes Good()
{
    return Table68k({{1, List68k({Integer(1, false)}, false)}}, {{1, "t"}});
}

INSTANTIATE_TEST_SUITE_P(
    Tables, BadDataTable68kTest,
    ::testing::Values(SBadTableCase{"NoColumns", Changed(Good(), 7, 0)},
                      SBadTableCase{"PositiveByteAfterTheTitleMarker", Changed(Good(), Good().size() - 10, 0x05)},
                      SBadTableCase{"ContentSizePastTheBytes", WithSize(Good(), 4, 0x7FFF)},
                      SBadTableCase{"MoreColumnsThanBlocks", Changed(Good(), 7, 40)},
                      SBadTableCase{"MoreTitlesThanBytes", Changed(Good(), Good().size() - 9, 200)},
                      SBadTableCase{"Short", Bytes{0, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.pName); });

struct SZ80ListCase
{
    const char* pName;
    uint8_t nModel;
    Bytes vData;
    bool bResult;
    std::vector<double> vValues;
};

class Z80ListTest : public TallyscopeTest, public ::testing::WithParamInterface<SZ80ListCase>
{
};

// The count and the number of elements are separate so that a case can announce more than it
// contains. The count is little-endian, unlike the 68k words.
Bytes Z80List(uint16_t nCount, size_t nElementSize, size_t nElements)
{
    Bytes v{static_cast<uint8_t>(nCount & 0xFF), static_cast<uint8_t>(nCount >> 8)};
    for (size_t i = 0; i < nElements; ++i)
    {
        Bytes element(nElementSize, 0);
        if (nElementSize == 9)
        {
            element[1] = 0x80;
            // Puts i + 1 in the high digit, so the elements read 1, 2, 3. This holds for up to
            // nine elements, since a decimal digit goes no further.
            element[2] = static_cast<uint8_t>(((i + 1) << 4));
        }
        else
        {
            element[2] = 0xFC;
            element[3] = static_cast<uint8_t>(((i + 1) << 4));
        }
        v.insert(v.end(), element.begin(), element.end());
    }
    return v;
}

// The model code picks the element size, so it has to be set before parsing: nine bytes for 131
// and ten for 134.
TEST_P(Z80ListTest, TheCountIsBoundedByTheElementsThatArrived)
{
    GTICalculatorSourceZ80 source(nullptr);
    source.SetModelCode(GetParam().nModel);
    std::vector<double> vValues;
    EXPECT_EQ(source.ParseListData(Packet(GetParam().vData), &vValues), GetParam().bResult);
    EXPECT_EQ(vValues, GetParam().vValues);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, Z80ListTest,
    ::testing::Values(SZ80ListCase{"TI83ElementsEveryNineBytes", 131, Z80List(3, 9, 3), true, {1, 2, 3}},
                      SZ80ListCase{"TI86ElementsEveryTenBytes", 134, Z80List(3, 10, 3), true, {1, 2, 3}},
                      SZ80ListCase{"CountZero", 131, Z80List(0, 9, 0), true, {}},
                      SZ80ListCase{"CountPastTheBytesKeepsTheWholeElements", 131,
                                   Truncated(Z80List(3, 9, 3), 4), false, {1, 2}},
                      SZ80ListCase{"HugeCountOnFewBytes", 134, Z80List(0xFFFF, 10, 1), false, {1}},
                      SZ80ListCase{"NoCount", 131, Bytes{0x01}, false, {}}),
    [](const auto& info) { return std::string(info.param.pName); });

// A raw entry and what the given model should make of it. Type and name are compared for accepted
// entries alone, so they are mere fillers in the refused rows.
struct SZ80EntryCase
{
    const char* pName;
    uint8_t nModel;
    Bytes vEntry;
    bool bAccepted;
    int32_t nType;
    std::string sName;
};

class Z80EntryTest : public TallyscopeTest, public ::testing::WithParamInterface<SZ80EntryCase>
{
};

// In each entry the type is at offset 2 and the name from offset 3. How that name is read depends
// on the model set beforehand.
TEST_P(Z80EntryTest, TheModelsRulesNameAndAcceptTheEntry)
{
    GTICalculatorSourceZ80 source(nullptr);
    source.SetModelCode(GetParam().nModel);
    STICatalogItem item;
    item.m_sRawEntry.assign(GetParam().vEntry.begin(), GetParam().vEntry.end());
    EXPECT_EQ(source.ConvertZ80CatalogItemForDisplay(&item), GetParam().bAccepted);
    if (GetParam().bAccepted)
    {
        EXPECT_EQ(item.m_nType, GetParam().nType);
        EXPECT_EQ(item.m_sName, GetParam().sName);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, Z80EntryTest,
    ::testing::Values(
        SZ80EntryCase{"TI83ListL1", 131, {0x20, 0, 0x01, 0x5D, 0x00, 0, 0, 0, 0, 0, 0}, true, 2, "L1"},
        SZ80EntryCase{"TI73ListL0", 116, {0x20, 0, 0x01, 0x5D, 0x00, 0, 0, 0, 0, 0, 0}, true, 2, "L0"},
        SZ80EntryCase{"TI83NamedList", 131, {0, 0, 0x01, 0x5D, 'D', 'I', 'S', 'T', 0, 0, 0}, true, 2, "DIST"},
        SZ80EntryCase{"TI83ListBeyondL7", 131, {0, 0, 0x01, 0x5D, 0x07, 0, 0, 0, 0, 0, 0}, false, 0, ""},
        SZ80EntryCase{"TI83MatrixC", 131, {0, 0, 0x02, 0x5C, 0x02, 0, 0, 0, 0, 0, 0}, true, 3, "C"},
        SZ80EntryCase{"TI73HasNoMatrices", 116, {0, 0, 0x02, 0x5C, 0x02, 0, 0, 0, 0, 0, 0}, false, 0, ""},
        SZ80EntryCase{"TI83FunctionY0", 131, {0, 0, 0x03, 0x5E, 0x19, 0, 0, 0, 0, 0, 0}, true, 5, "Y0"},
        SZ80EntryCase{"TI83FunctionY1", 131, {0, 0, 0x43, 0x5E, 0x10, 0, 0, 0, 0, 0, 0}, true, 5, "Y1"},
        SZ80EntryCase{"TI86List", 134, {0, 0, 0x04, 4, 'x', 'l', 'i', 's', 't', 0, 0}, true, 2, "xlist"},
        SZ80EntryCase{"TI86FullLengthName", 134, {0, 0, 0x04, 7, 'a', 'b', 'c', 'd', 'e', 'f', 'g'}, true, 2,
                      "abcdefg"},
        SZ80EntryCase{"TI86Matrix", 134, {0, 0, 0x06, 2, 'M', 'A', 0, 0, 0, 0, 0}, true, 3, "MA"},
        SZ80EntryCase{"TI86Function", 134, {0, 0, 0x2A, 2, 'y', '1', 0, 0, 0, 0, 0}, true, 5, "y1"},
        SZ80EntryCase{"TI86OtherType", 134, {0, 0, 0x0C, 2, 'p', 'r', 0, 0, 0, 0, 0}, false, 0, ""},
        SZ80EntryCase{"ShortEntryIsReadAsZeros", 131, {0, 0, 0x01}, false, 0, ""}),
    [](const auto& info) { return std::string(info.param.pName); });

struct S68kEntryCase
{
    const char* pName;
    std::string sEntryName;
    uint8_t nType;
    bool bAccepted;
    int32_t nCatalogType;
};

class Entry68kTest : public ::testing::TestWithParam<S68kEntryCase>
{
};

// Builds a 14-byte entry with the name at offset 4 and the type at 12. Names must have at most
// eight characters; one of exactly eight touches the type byte without a terminator, and the
// parser must stop there.
Bytes Entry68k(const std::string& sName, uint8_t nType)
{
    Bytes v(14, 0);
    std::copy(sName.begin(), sName.end(), v.begin() + 4);
    v[12] = nType;
    return v;
}

TEST_P(Entry68kTest, TypesAndFirstCharactersDecideAndTheFolderPrefixesTheName)
{
    std::string sFolder = "main";
    const Bytes v = Entry68k(GetParam().sEntryName, GetParam().nType);
    STICatalogItem item;
    item.m_sRawEntry.assign(v.begin(), v.end());
    EXPECT_EQ(GTICalculatorSource68k::ConvertCatalogItemForDisplay(&item, &sFolder), GetParam().bAccepted);
    if (GetParam().bAccepted)
    {
        EXPECT_EQ(item.m_nType, GetParam().nCatalogType);
        EXPECT_EQ(item.m_sName, "main\\" + GetParam().sEntryName);
    }
}

// The type alone is not enough: 0x13 is taken as a function when the name starts with y, and a
// list whose name starts with a digit is refused.
INSTANTIATE_TEST_SUITE_P(Entries, Entry68kTest,
                         ::testing::Values(S68kEntryCase{"List", "l1", 0x04, true, 2},
                                           S68kEntryCase{"Matrix", "m", 0x06, true, 3},
                                           S68kEntryCase{"DataTable", "data1", 0x0A, true, 4},
                                           S68kEntryCase{"Function", "y1", 0x13, true, 5},
                                           S68kEntryCase{"FunctionNotY", "x1", 0x13, false, 0},
                                           S68kEntryCase{"ListStartingWithADigit", "1l", 0x04, false, 0},
                                           S68kEntryCase{"EightCharacterName", "abcdefgh", 0x04, true, 2},
                                           S68kEntryCase{"OtherType", "prog", 0x12, false, 0}),
                         [](const auto& info) { return std::string(info.param.pName); });

// The folder string is state that the caller carries from entry to entry, so a directory has to be
// converted in the order it was received.
TEST(Entry68kFolderTest, AFolderEntryBecomesThePrefixOfWhatFollowsAndAShortEntryIsRefused)
{
    std::string sFolder;
    STICatalogItem before;
    const Bytes vList = Entry68k("l1", 0x04);
    before.m_sRawEntry.assign(vList.begin(), vList.end());
    EXPECT_TRUE(GTICalculatorSource68k::ConvertCatalogItemForDisplay(&before, &sFolder));
    // With no folder seen yet the separator is still written.
    EXPECT_EQ(before.m_sName, "\\l1");
    STICatalogItem folder;
    const Bytes vFolder = Entry68k("work", 0x1F);
    folder.m_sRawEntry.assign(vFolder.begin(), vFolder.end());
    // False means that the entry is no variable to show, yet the call has an effect: its name is
    // now the folder for the entries after it.
    EXPECT_FALSE(GTICalculatorSource68k::ConvertCatalogItemForDisplay(&folder, &sFolder));
    EXPECT_EQ(sFolder, "work");
    STICatalogItem after = before;
    EXPECT_TRUE(GTICalculatorSource68k::ConvertCatalogItemForDisplay(&after, &sFolder));
    EXPECT_EQ(after.m_sName, "work\\l1");
    STICatalogItem shortEntry;
    // The explicit length is needed because the text begins with zero bytes, which would otherwise
    // end it at once.
    shortEntry.m_sRawEntry = std::string("\0\0\0\0l1", 6);
    EXPECT_FALSE(GTICalculatorSource68k::ConvertCatalogItemForDisplay(&shortEntry, &sFolder));
}

TEST(TIRequestRecordTest, RecordsHaveTheirLayoutsAndChecksums)
{
    const std::string sName = "main\\l1";
    // The checksum is the plain sum of the record's bytes, low byte first: 0x04 + 0x07 plus 670
    // for the letters is 681, or 0x02A9. It adds two bytes to the 13 asked for.
    EXPECT_EQ(GTICalculatorSource68k::New68kNameRecord(13, 0x04, &sName, true),
              (Bytes{0, 0, 0, 0, 0x04, 0x07, 'm', 'a', 'i', 'n', '\\', 'l', '1', 0xA9, 0x02}));
    // A null name gives a length of zero, and without the checksum flag the record is exactly
    // seven bytes.
    EXPECT_EQ(GTICalculatorSource68k::New68kNameRecord(7, 0x19, nullptr, false), (Bytes{0, 0, 0, 0, 0x19, 0, 0}));
    EXPECT_EQ(GTICalculatorSourceZ80::New86DirectoryRequestRecord(0, 0x15, true), (Bytes{0, 0, 0x15, 0, 0, 0x15, 0}));
    EXPECT_EQ(GTICalculatorSourceZ80::New83NameRecord(0, 0x19, nullptr, true),
              (Bytes{0, 0, 0x19, 0, 0, 0, 0, 0, 0, 0, 0, 0x19, 0}));
    const std::string sEntry("\x12\x00\x01\x5D\x00\x00\x00\x00\x00\x00\x00", 11);
    // Size and type come from the arguments, 0x0102 with its low byte first and then 0, replacing
    // those in the entry. The name bytes from 0x5D on are taken from the entry.
    EXPECT_EQ(GTICalculatorSourceZ80::New83NameRecord(0x0102, 0, &sEntry, false),
              (Bytes{0x02, 0x01, 0, 0x5D, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(GTICalculatorSource68k::MakeColumnName(12), "c12");
}
} // namespace
