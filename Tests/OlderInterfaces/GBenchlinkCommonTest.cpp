/*
 * Checks the command builders, reply parsers, channel and probe tables and rounding helpers of the
 * Benchlink protocol on plain text and numbers, with no device. Larger sets of cases are tables
 * fed to one parameterised test body, and smaller ones are looped over inside a test. The commands
 * are built inside the table itself, so the builders run when gtest registers the tests and the
 * body only compares strings. The one piece of shared state is the process locale, which a single
 * parsing test changes and puts back.
 */
#include "OlderInterfaces/Benchlink/GBenchlinkCommon.h"
#include "Collection/SAnalogOut.h"
#include "Support/TallyscopeTest.h"

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// sBuilt already ends in the carriage return that the builder adds; pExpected is written without
// it to keep the table readable.
struct SCommandCase
{
    const char* pName;
    std::string sBuilt;
    const char* pExpected;
};

// The plain TEST further down can reuse this suite name because the parameterised cases register
// under the prefix "Builders/", as a separate suite.
class BenchlinkCommandTest : public testing::TestWithParam<SCommandCase>
{
};

TEST_P(BenchlinkCommandTest, BuildsTheCommandText)
{
    // Every command, even the bare "s", must end in a carriage return, which is added here for all
    // the cases.
    EXPECT_EQ(GetParam().sBuilt, std::string(GetParam().pExpected) + "\r");
}

using namespace Benchlink;

// Fills the three fields the analog-out cases vary; the rest keep what SAnalogOut's default
// construction gives them.
SAnalogOut Out(int32_t nKind, double fFrequency, double fAmplitude)
{
    SAnalogOut out;
    out.m_nWaveform = nKind;
    out.m_fFrequency = fFrequency;
    out.m_fAmplitude = fAmplitude;
    return out;
}

// Numbers are written with six significant digits, so 1234567 becomes 1.23457e+06. A stored run at
// 0.00005 carries the long tail of arguments, while one at 0.0001 stops after the fourth. A
// digital trigger names the channel as 41 and drops the threshold fields. Digital output keeps the
// low four bits and shifts them up for DIG2: 0x103 gives 3, then 48. The last analog-out argument
// follows 1000 / frequency, so 200 gives 5 and 10 gives 100, but 0.25 gives 2000, not 4000.
INSTANTIATE_TEST_SUITE_P(
    Builders, BenchlinkCommandTest,
    testing::Values(
        SCommandCase{"Empty", MakeCommandString({}), "s"},
        SCommandCase{"Stop", MakeCommandString({6, 0}), "s{6,0}"},
        SCommandCase{"SixDigitsFixed", MakeCommandString({3, 0.5, 0.0001, 0.0025, -1}),
                     "s{3,0.5,0.0001,0.0025,-1}"},
        SCommandCase{"Exponents", MakeCommandString({0.00002, 1234567}), "s{2e-05,1.23457e+06}"},
        SCommandCase{"SetupChannel", MakeSetupChannelCommand(knDIG1Index, 14), "s{1,11,14}"},
        SCommandCase{"ResetChannel", MakeResetChannelCommand(knCH4Index), "s{1,4,0}"},
        SCommandCase{"PhotogateDefault", MakeSetupDigitalPhotogateCollectCommand(knDIG1Index, 1001, false),
                     "s{1,11,20}"},
        SCommandCase{"PhotogatePendulum", MakeSetupDigitalPhotogateCollectCommand(knDIG2Index, 1005, false),
                     "s{1,12,20,1}"},
        SCommandCase{"PhotogateUnblocked", MakeSetupDigitalPhotogateCollectCommand(knDIG1Index, 1003, false),
                     "s{1,11,20,0}"},
        SCommandCase{"DropCounterFast", MakeSetupDigitalPhotogateCollectCommand(knDIG1Index, 1008, true),
                     "s{1,11,15}"},
        SCommandCase{"DropCounterSlow", MakeSetupDigitalPhotogateCollectCommand(knDIG1Index, 1008, false),
                     "s{1,11,20}"},
        SCommandCase{"Rotary", MakeSetupRotaryCollectCommand(knDIG2Index, true, false), "s{1,12,16,1,0}"},
        SCommandCase{"RealTime", MakeStartRealtimeCollectCommand(0.05), "s{3,0.05,-1,0}"},
        SCommandCase{"RealTimeTriggered",
                     MakeStartRealtimeCollectCommand(0.01, kTriggerRising, knCH1Index, 2.5, 9.5),
                     "s{3,0.01,-1,2,1,2.5,10,0,0,0}"},
        SCommandCase{"StoredFastMode", MakeStartNonRealtimeCollectCommand(0.00005, 100),
                     "s{3,5e-05,100,0,0,0,0,0,0,0,1}"},
        SCommandCase{"Stored", MakeStartNonRealtimeCollectCommand(0.0001, 100), "s{3,0.0001,100,0}"},
        SCommandCase{
            "StoredTriggered",
            MakeStartNonRealtimeCollectCommand(0.05, 201, kTriggerRising, knCH1Index, 1.5, 9.9502, false),
            "s{3,0.05,201,2,1,1.5,10,0,0,0}"},
        SCommandCase{
            "StoredDigitalTrigger",
            MakeStartNonRealtimeCollectCommand(0.05, 201, kTriggerRising, knDIG1Index, 1.5, 10, true),
            "s{3,0.05,201,2,41}"},
        SCommandCase{"AutoIDAll", MakeAutoIDAllChannelsQueryCommand(0), "s{80,0}"},
        SCommandCase{"LiveData", MakeChannelLiveDataQueryCommand(knDIG2Index), "s{9,12}"},
        SCommandCase{"DigitalQuery", MakeTestForAvailableDigitalDataCommand(knDIG2Index), "s{12,42,0}"},
        SCommandCase{"PhotogateData", MakeGetPhotogateDataCommand(knDIG2Index, 1, 5), "s{12,42,-3,1,5}"},
        SCommandCase{"DigitalTimes", MakeGetDigitalChannelTimesCommand(knDIG1Index, 2, 9), "s{12,41,-2,2,9}"},
        SCommandCase{"OtherDigitalData", MakeGetNonPhotogateDigitalDataCommand(knDIG1Index, 5, 10),
                     "s{12,41,-1,5,10}"},
        SCommandCase{"Undersample", MakeMotionDetectorUndersampleCommand(knDIG1Index, 1), "s{106,11,1}"},
        SCommandCase{"SetID", MakeSetBenchlinkID(7), "s{6,5,7}"},
        SCommandCase{"ArchiveDirectory", MakeGetCurrentDirectoryInfo(), "s{201,1}"},
        SCommandCase{"ArchiveLabel", MakeGetStringTableLable(4), "s{201,3,903,4}"},
        SCommandCase{"ArchivePrepareAdd", MakePrepareForAddArchiveInfo(), "s{201,0,0,0,2.46802}"},
        SCommandCase{"ArchivePrepareDelete", MakePrepareForDeleteArchiveInfo(), "s{201,0,0,0,1.35791}"},
        SCommandCase{"ArchiveListID", MakeGetNthDataListID(2), "s{201,2,911,2}"},
        SCommandCase{"ArchiveDeleteList", MakeDeleteNthDataList(3), "s{201,11,911,3}"},
        SCommandCase{"ArchiveAddList", MakeAddDataList(5, 1.5, 20), "s{201,941,5,0,1.5,20}"},
        SCommandCase{"ArchiveCloseList", MakeCloseDataList(5), "s{201,943,5}"},
        SCommandCase{"ArchiveListSize", MakeGetNthDataListSize(1), "s{201,944,1}"},
        SCommandCase{"ArchiveList", MakeGetNthDataList(1), "s{201,945,1,1,0}"},
        SCommandCase{"DigitalOutDIG2", MakeDigitalOutControlNibble(knDIG2Index, 0x103), "s{2012,48}"},
        SCommandCase{"DigitalOutDIG1", MakeDigitalOutControlNibble(knDIG1Index, 5), "s{2011,5}"},
        SCommandCase{"AnalogOutOff", MakeAnalogOutCommand(Out(0, 1, 2)), "s{401,0,0,0,1000}"},
        SCommandCase{"AnalogOutSine", MakeAnalogOutCommand(Out(1, 200, 12)), "s{401,1,4095,0,5}"},
        SCommandCase{"AnalogOutSlowSquare", MakeAnalogOutCommand(Out(3, 0.25, 1.2)), "s{401,3,500,0,2000}"},
        SCommandCase{"AnalogOutLevel4", MakeAnalogOutCommand(Out(6, 10, 3.6)), "s{401,6,0,3072,100}"},
        SCommandCase{"AnalogOutLevel2", MakeAnalogOutCommand(Out(6, 10, 2.2)), "s{401,6,1,1536,100}"},
        SCommandCase{"AnalogOutLevel1", MakeAnalogOutCommand(Out(6, 10, 1)), "s{401,6,2,768,100}"},
        SCommandCase{"AnalogOutLevel0", MakeAnalogOutCommand(Out(6, 0, 0.2)), "s{401,1,0,0,5}"}),
    [](const auto& info) { return std::string(info.param.pName); });

// Long lists are sent in several commands, the caller passing the whole vector each time with the
// index to start from.
TEST(BenchlinkCommandTest, DataListValuesGoFortyToACommandFromTheStart)
{
    std::vector<double> vValues(100);
    for (std::size_t i = 0; i < vValues.size(); ++i)
        vValues[i] = static_cast<double>(i);
    // Positions in the command count from 1, so start index 80 is written as 81. Only 20 values
    // are left from there, and the command is simply shorter.
    std::string sTail = "s{201,942,3,81";
    for (int i = 80; i < 100; ++i)
        sTail += "," + std::to_string(i);
    EXPECT_EQ(MakeDataListValues(3, 80, vValues), sTail + "}\r");
    std::vector<double> vParsed;
    // The + 1 skips the leading "s" so that the parser starts at the brace. The built string is a
    // temporary that lasts to the end of this statement, so the returned pointer is not kept.
    ParseTextData(MakeDataListValues(3, 0, vValues).c_str() + 1, &vParsed);
    // The four are 201, 942, the list number and the starting position; the other sixty values are
    // left for later commands.
    EXPECT_EQ(vParsed.size(), 4u + 40u);
}

struct SDeltaCase
{
    double fAsked;
    double fAllowed;
};

class BenchlinkIntervalTest : public testing::TestWithParam<SDeltaCase>
{
};

TEST_P(BenchlinkIntervalTest, RoundsToAnIntervalTheInterfaceSamplesAt)
{
    // Compared to within a few units in the last place, since a rounded interval need not have the
    // same bits as the literal.
    EXPECT_DOUBLE_EQ(GetAllowableDeltaT(GetParam().fAsked), GetParam().fAllowed);
}

// 0.00003 and 0.00005 stand as they are, but 0.00007 goes up to 0.0001. 0.01234 is cut to three
// significant digits, 0.0123, and zero gives 2e-05 instead of an interval of no length.
INSTANTIATE_TEST_SUITE_P(Intervals, BenchlinkIntervalTest,
                         testing::Values(SDeltaCase{0.00003, 3e-05}, SDeltaCase{0.00007, 0.0001},
                                         SDeltaCase{0.01234, 0.0123}, SDeltaCase{0, 2e-05},
                                         SDeltaCase{0.00005, 5e-05}, SDeltaCase{0.5, 0.5}));

TEST(BenchlinkProtocolTest, LegalRatesAndTheNearestOne)
{
    EXPECT_EQ(GetLegalSampleRate(0), 0.001);
    EXPECT_EQ(GetLegalSampleRate(57), 50000);
    // 57 is the last index with a rate of its own; one past it gives 1 instead of reading beyond
    // the table.
    EXPECT_EQ(GetLegalSampleRate(58), 1);
    // 0.0014 still goes down to index 0, whose rate is 0.001, while 0.0015 goes up to index 1.
    // Rates outside the range give 57 at both ends: 100000 above it and 0.0001 below it.
    const struct
    {
        double fRate;
        uint64_t nIndex;
    } kCases[] = {{0.0015, 1}, {0.0014, 0}, {225, 47}, {49999, 57}, {100000, 57}, {0.0001, 57}};
    for (const auto& c : kCases)
        EXPECT_EQ(GetClosestLegalSampleRate(c.fRate), c.nIndex) << c.fRate;
}

TEST(BenchlinkProtocolTest, ChannelNumberingsAndProbeFlags)
{
    // Indexes run from 1 to 6 without a gap, while the IDs used in commands jump from 4 to 11 for
    // the digital channels. Both directions are checked, so the two conversions stay inverses.
    const struct
    {
        uint64_t nIndex;
        int32_t nID;
    } kChannels[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 11}, {6, 12}};
    for (const auto& c : kChannels)
    {
        EXPECT_EQ(ConvertChannelIndexToID(c.nIndex), c.nID);
        EXPECT_EQ(ConvertChannelIDToIndex(c.nID), c.nIndex);
    }
    // The digital channels have a third number, used in digital data queries and triggers: index 5
    // is ID 11 and also 41.
    EXPECT_EQ(ConvertChannelIndexToDigitalChannelID(5), 41);
    EXPECT_EQ(ConvertChannelIndexToDigitalChannelID(6), 42);
    // The old numbering matches the IDs in the cases 4, 11 and 12, but its 0 also has to land on a
    // real channel, index 1.
    for (const auto& [nOld, nIndex] :
         std::vector<std::pair<uint64_t, uint64_t>>{{0, 1}, {4, 4}, {11, 5}, {12, 6}})
        EXPECT_EQ(ConvertFromOld31ChannelNumToIndex(nOld), nIndex);

    // live, query, rows as time, times, collects
    const struct
    {
        // In these rows "times" goes with "query": a probe that is queried brings its own times.
        // That is why the photogate and type 9 collect data without having to match the row count
        // of the time column.
        EProbeType eProbe;
        bool b[5];
    } kFlags[] = {
        {kProbeTypeNone, {false, false, false, false, false}},
        {kProbeTypeTime, {true, false, true, false, true}},
        {kProbeTypeAnalog5V, {true, false, true, false, true}},
        {kProbeTypeHeatPulser, {false, false, true, false, true}},
        {kProbeTypeAnalogOut, {false, false, true, false, false}},
        {kProbeTypeMD, {true, false, true, false, true}},
        {kProbeTypePhotogate, {false, true, false, true, true}},
        {static_cast<EProbeType>(9), {false, true, false, true, true}},
        {kProbeTypeRotary, {true, false, true, false, true}},
        {kProbeTypeDigitalOut, {false, false, false, false, false}},
    };
    // The probe type is streamed into each check because a failure inside the loop would not
    // otherwise tell which row it came from.
    for (const auto& c : kFlags)
    {
        EXPECT_EQ(ProbeTypeReturnsLiveData(c.eProbe), c.b[0]) << c.eProbe;
        EXPECT_EQ(ProbeTypeNeedsQuery(c.eProbe), c.b[1]) << c.eProbe;
        EXPECT_EQ(ProbeTypeNeedsSameNumRowsAsTime(c.eProbe), c.b[2]) << c.eProbe;
        EXPECT_EQ(ProbeTypeNeedsTimes(c.eProbe), c.b[3]) << c.eProbe;
        EXPECT_EQ(ProbeTypeCollectData(c.eProbe), c.b[4]) << c.eProbe;
    }
    // A photogate is accepted on a digital channel and refused on an analog one. Time is accepted
    // at index 0, which lies outside the channel numbering, and type 8 is refused on digital index
    // 5.
    EXPECT_TRUE(IsValidProbeChannelCombo(5, kProbeTypePhotogate));
    EXPECT_FALSE(IsValidProbeChannelCombo(1, kProbeTypePhotogate));
    EXPECT_TRUE(IsValidProbeChannelCombo(2, kProbeTypeAnalog10V));
    EXPECT_TRUE(IsValidProbeChannelCombo(0, kProbeTypeTime));
    EXPECT_FALSE(IsValidProbeChannelCombo(5, static_cast<EProbeType>(8)));
}

// pText is a literal, so the pointer the parser returns can be compared with it directly.
struct SParseCase
{
    const char* pName;
    const char* pText;
    std::vector<double> vValues;
    // Where the parser stops: the offset of the block's "}", or -1 for the text given.
    long nClose;
};

class BenchlinkParseTest : public testing::TestWithParam<SParseCase>
{
};

TEST_P(BenchlinkParseTest, ReadsTheNumbersOfOneBlock)
{
    // The 99 shows that old contents are dropped even when the block holds no number, as in the
    // "Empty" and "NoNumber" cases.
    std::vector<double> vValues = {99};
    const char* pEnd = ParseTextData(GetParam().pText, &vValues);
    EXPECT_EQ(vValues, GetParam().vValues);
    // Getting the start pointer back means that no complete block of numbers was read. The vector
    // alone does not tell: "{ 1, 2" still leaves 1 and 2 in it.
    EXPECT_EQ(pEnd, GetParam().nClose < 0 ? GetParam().pText : GetParam().pText + GetParam().nClose);
}

// The offset is that of the closing brace itself, not of the character after it: in "{1.5, 2 ,3}"
// the brace is character 10, counted from 0. "{}" is closed but holds no number, so it gives the
// start pointer like the unclosed text.
INSTANTIATE_TEST_SUITE_P(Replies, BenchlinkParseTest,
                         testing::Values(SParseCase{"MixedSeparators", "{1.5, 2 ,3}", {1.5, 2, 3}, 10},
                                         SParseCase{"BlankBeforeClose", "{ 1.5 }\r\n", {1.5}, 6},
                                         SParseCase{"BadPoint", "{  -9.99900E+02 }", {-999.9}, 16},
                                         SParseCase{"PlusSigns", "{ +1.00000E+01, +2.5E-01}", {10, 0.25}, 24},
                                         SParseCase{"Empty", "{}", {}, -1},
                                         SParseCase{"NoNumber", "{ abc }", {}, -1},
                                         SParseCase{"Unclosed", "{ 1, 2", {1, 2}, -1}),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST(BenchlinkParseTest, ReadsInTheCLocaleWithoutWritingIntoTheReply)
{
    // A locale with a decimal comma, where one is installed; the reply is read the same either way.
    const char* pOld = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string that the returned pointer
    // refers to.
    const std::string sOld = pOld != nullptr ? pOld : "C";
    // The first locale that can be set wins. The two with a decimal comma are tried first, because
    // a locale-aware conversion would stop at the point and read 1.5 as 1; C.UTF-8 uses a point,
    // so with it the comma case is not exercised.
    for (const char* pName : {"de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8"})
        if (std::setlocale(LC_NUMERIC, pName) != nullptr)
            break;
    const std::string sReply = "{1.5, 2 ,3}";
    std::vector<double> vValues;
    ParseTextData(sReply.c_str(), &vValues);
    // Put back before the checks, so neither their messages nor later tests run under the borrowed
    // locale.
    std::setlocale(LC_NUMERIC, sOld.c_str());
    EXPECT_EQ(vValues, (std::vector<double>{1.5, 2, 3}));
    // The parser gets a pointer into this string, so any terminator or separator written while
    // parsing would show up here.
    EXPECT_EQ(sReply, "{1.5, 2 ,3}");
}

TEST(BenchlinkParseTest, FindsAndCountsFullBlocks)
{
    // Text before the first brace is skipped, the line end between blocks is ignored, and the
    // unfinished "{4" at the end is not counted.
    const char* pText = "xx{1}{ 2, 3 }\r\n{4";
    EXPECT_EQ(CountFullBlocksAvailable(pText), 2u);
    EXPECT_TRUE(FullBlockAvailable(pText));
    EXPECT_FALSE(FullBlockAvailable("{4"));
    std::vector<double> vValues;
    // Offset 4 is the brace closing "{1}" after the two leading characters. Only the first block
    // is read, so the 2 and 3 stay for the next call.
    EXPECT_EQ(ParseOneFullTextBlock(pText, &vValues), pText + 4);
    EXPECT_EQ(vValues, std::vector<double>{1});
    const char* pPartial = "{4";
    // An unfinished block gives the start pointer back and empties the vector, which still held 1.
    // This differs from ParseTextData, which keeps the numbers it has read from an unclosed block.
    EXPECT_EQ(ParseOneFullTextBlock(pPartial, &vValues), pPartial);
    EXPECT_TRUE(vValues.empty());
}

// nValue counts only where bRead is true; the refused rows fill it with 0.
struct SWholeCase
{
    const char* pName;
    double fValue;
    int64_t nMinimum;
    int64_t nMaximum;
    bool bRead;
    int64_t nValue;
};

class BenchlinkWholeNumberTest : public testing::TestWithParam<SWholeCase>
{
};

TEST_P(BenchlinkWholeNumberTest, ANumberIsTruncatedWithinItsRangeAndRefusedOtherwise)
{
    const SWholeCase& c = GetParam();
    // No case expects -7 as a result, so finding it afterwards proves that a refused number did
    // not touch the output.
    int64_t nValue = -7;
    EXPECT_EQ(ReadWholeNumber(c.fValue, c.nMinimum, c.nMaximum, &nValue), c.bRead);
    EXPECT_EQ(nValue, c.bRead ? c.nValue : -7) << "left alone when refused";
}

constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
constexpr int64_t kSmallest = std::numeric_limits<int64_t>::min();

// The fraction is dropped before the lower limit is applied: -0.5 becomes 0 and is accepted in 0
// to 10, while -1 is refused. The largest int64_t has no exact double and rounds up to 2 to the
// 63rd, so a plain "not above the maximum" test in doubles would let that value through, and
// converting it is undefined. The largest double below it, 1024 less, must still be read. NaN
// fails every ordered comparison, so it needs refusing as well.
INSTANTIATE_TEST_SUITE_P(Values, BenchlinkWholeNumberTest,
                         testing::Values(SWholeCase{"Truncated", 5.9, 0, 10, true, 5},
                                         SWholeCase{"ALittleBelowZero", -0.5, 0, 10, true, 0},
                                         SWholeCase{"TheMaximum", 10, 0, 10, true, 10},
                                         SWholeCase{"PastTheMaximum", 11, 0, 10, false, 0},
                                         SWholeCase{"BelowTheMinimum", -1, 0, 10, false, 0},
                                         SWholeCase{"NaN", std::nan(""), kSmallest, kLargest, false, 0},
                                         SWholeCase{"Infinite", HUGE_VAL, kSmallest, kLargest, false, 0},
                                         SWholeCase{"MinusInfinite", -HUGE_VAL, kSmallest, kLargest, false,
                                                    0},
                                         SWholeCase{"PastEveryInteger", 1e30, kSmallest, kLargest, false, 0},
                                         SWholeCase{"TwoTo63", 0x1p63, kSmallest, kLargest, false, 0},
                                         SWholeCase{"JustBelowTwoTo63", 0x1.fffffffffffffp62, 0, kLargest,
                                                    true, static_cast<int64_t>(0x1.fffffffffffffp62)}),
                         [](const auto& info) { return std::string(info.param.pName); });
} // namespace
