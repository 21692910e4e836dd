// The Watts Up meters' frames, data reports, channel-map command and time stamps.
#include "Instruments/WattsUp/WattsUpProtocol.h"

#include "Support/Base/BaseTest.h"
#include "Support/StTraceCapture.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using Fields = std::vector<std::string>;
using Frames = std::vector<Fields>;

// The frames are those of all chunks together, in order; a row does not say which chunk completes
// which frame.
struct SFrameCase
{
    const char* pName;
    std::vector<std::string> vChunks;
    Frames frames;
};

class WattsUpFrameTest : public ::testing::TestWithParam<SFrameCase>
{
};

TEST_P(WattsUpFrameTest, FramesAreGatheredAcrossChunks)
{
    // One reader takes all the chunks, since it has to keep an unfinished frame from one Feed to
    // the next.
    WattsUp::GFrameReader reader;
    Frames frames;
    for (const std::string& sChunk : GetParam().vChunks)
        for (Fields& f : reader.Feed(sChunk.data(), sChunk.size()))
            frames.push_back(std::move(f));
    EXPECT_EQ(frames, GetParam().frames);
}

// A '#' opens a frame, commas divide it and ';' closes it. In SplitAcrossReads the third number
// arrives as "1" and "00" and must come out as the one field "100". A second '#' discards what was
// gathered, so the cut-off "d" report leaves no trace in the "n" reply after it. The length limit
// counts the characters between '#' and ';': exactly kMaxFrameLength passes, one more does not.
INSTANTIATE_TEST_SUITE_P(
    Bytes, WattsUpFrameTest,
    ::testing::Values(
        SFrameCase{"OneReply", {"#v,-,8,0;"}, {{"v", "-", "8", "0"}}},
        SFrameCase{"SplitAcrossReads", {"#u,-,3,1", "00,1000,0;\r\n"}, {{"u", "-", "3", "100", "1000", "0"}}},
        SFrameCase{"BytesBeforeTheFirstHashAreIgnored", {"garbage#n,-,1,5;"}, {{"n", "-", "1", "5"}}},
        SFrameCase{"ASemicolonOutsideAFrameOnlyEmptiesIt", {";x;#o,-,1,1;"}, {{"o", "-", "1", "1"}}},
        SFrameCase{"LineEndsInsideAFrameDoNotReachTheFields", {"#s,-,\r\n3;"}, {{"s", "-", "3"}}},
        SFrameCase{"AHashStartsTheFrameAfresh", {"#a,b#c;"}, {{"c"}}},
        SFrameCase{
            "AReportAfterABrokenOneIsReadWhole", {"#d,-,18,10", "12#n,-,1,5;"}, {{"n", "-", "1", "5"}}},
        SFrameCase{"AnEmptyFrameIsNone", {"#;"}, {}},
        SFrameCase{"TheLongestReportIsRead",
                   {"#" + std::string(WattsUp::kMaxFrameLength, '7') + ";"},
                   {{std::string(WattsUp::kMaxFrameLength, '7')}}},
        SFrameCase{"ALongerFrameIsDroppedAndTheNextRead",
                   {"#" + std::string(WattsUp::kMaxFrameLength + 1, '7') + ";#o,-,1,1;"},
                   {{"o", "-", "1", "1"}}}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST(WattsUpFrameReader, AFrameWithoutEndHoldsNoMoreThanTheLongestReport)
{
    WattsUp::GFrameReader reader;
    StTraceCapture trace;
    const std::string sChunk(64 * 1024, '7');
    EXPECT_TRUE(reader.Feed("#", 1).empty());
    // 16 MB without a ';'.
    for (int i = 0; i < 256; ++i)
    {
        EXPECT_TRUE(reader.Feed(sChunk.data(), sChunk.size()).empty());
        // Checked after each chunk, so that a buffer which grows for a while and is emptied later
        // fails too.
        ASSERT_LE(reader.GatheredLength(), WattsUp::kMaxFrameLength);
    }
    // The trace gets one message for the whole frame, not one for each of the 256 chunks.
    EXPECT_EQ(trace.Count(L"longer than any report dropped"), 1u);
    // The first ';' ends the dropped frame and yields nothing; the frame behind it is read as
    // usual.
    const std::string sNext = ";#n,-,1,5;";
    EXPECT_EQ(reader.Feed(sNext.data(), sNext.size()), Frames{Fields({"n", "-", "1", "5"})});
}

// Builds a data report of three leading fields and 18 values, 21 in all. Watts, volts and amps are
// fields 3 to 5, but volt-amperes is the last, field 20, and is left out of a report too short to
// have it. nFields must be at least 6.
Fields Report(const std::string& sWatts, const std::string& sVolts, const std::string& sAmps,
              const std::string& sVoltAmps, std::size_t nFields = 21)
{
    Fields f(nFields, "0");
    f[0] = "d";
    f[1] = "-";
    f[2] = "18";
    f[3] = sWatts;
    f[4] = sVolts;
    f[5] = sAmps;
    if (nFields > 20)
        f[20] = sVoltAmps;
    return f;
}

TEST(WattsUpProtocol, AReportsFourQuantitiesAreScaledByTheirDivisors)
{
    WU_DataReading reading{};
    ASSERT_TRUE(WattsUp::ParseDataReport(Report("1234", "1201", "1234", "987"), &reading));
    // Amps are sent in thousandths and the other three in tenths: the same "1234" is 123.4 W but
    // 1.234 A.
    EXPECT_DOUBLE_EQ(reading.m_fWatts, 123.4);
    EXPECT_DOUBLE_EQ(reading.m_fVolts, 120.1);
    EXPECT_DOUBLE_EQ(reading.m_fAmps, 1.234);
    EXPECT_DOUBLE_EQ(reading.m_fVoltAmps, 98.7);
    // The reading is used again on purpose: volts must become NaN and not keep the 120.1 of the
    // report before. The report still counts as parsed, so a caller has to check each quantity for
    // NaN.
    ASSERT_TRUE(WattsUp::ParseDataReport(Report("10", "_", "5", "1"), &reading));
    EXPECT_TRUE(std::isnan(reading.m_fVolts));
    // A field that is no number is no reading, not one of 0.
    ASSERT_TRUE(WattsUp::ParseDataReport(Report("??", "1201", "x5", "1"), &reading));
    EXPECT_TRUE(std::isnan(reading.m_fWatts));
    EXPECT_TRUE(std::isnan(reading.m_fAmps));
    EXPECT_DOUBLE_EQ(reading.m_fVolts, 120.1);
    // The field count has to be exactly 21; 20 fields and 22 fields are both refused.
    EXPECT_FALSE(WattsUp::ParseDataReport(Report("1", "1", "1", "1", 20), &reading));
    Fields longer = Report("1", "1", "1", "1");
    longer.push_back("0");
    EXPECT_FALSE(WattsUp::ParseDataReport(longer, &reading));
}

class WattsUpLocaleTest : public TallyscopeTest
{
};

TEST_F(WattsUpLocaleTest, TheUsersDecimalCommaDoesNotChangeAReport)
{
    SetNumberLocale(MakeCommaDecimalLocale());
    WU_DataReading reading{};
    // 1234.5 / 10 is 123.45; a parse that stopped at the point would give 123.4.
    ASSERT_TRUE(WattsUp::ParseDataReport(Report("1234.5", "1201", "1234", "987"), &reading));
    EXPECT_DOUBLE_EQ(reading.m_fWatts, 123.45);
}

TEST(WattsUpProtocol, TheChannelMapCommandCarriesEighteenValues)
{
    WU_ChannelMap map;
    // The first three entries of the map go to the first three values, but map[3] goes to the last
    // of the eighteen, in line with the place of volt-amperes in a report.
    map[0] = true;
    map[2] = true;
    map[3] = true;
    EXPECT_EQ(WattsUp::ChannelMapCommand(map), "#C,W,18,1,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1;\n\r");
    std::string sAllOff = "#C,W,18";
    for (int n = 0; n < 18; ++n)
        sAllOff += ",0";
    EXPECT_EQ(WattsUp::ChannelMapCommand(WU_ChannelMap{}), sAllOff + ";\n\r");
    // A reply has the flags at the same places as a report: fields 3, 4, 5 and 20 become entries 0
    // to 3. Field 4 stays "0", so entry 1 is off.
    Fields reply(21, "0");
    reply[3] = "1";
    reply[5] = "1";
    reply[20] = "1";
    const WU_ChannelMap read = WattsUp::ChannelMapOfReply(reply);
    EXPECT_EQ(read.m_bOn, (std::array<bool, 4>{true, false, true, true}));
}

TEST(WattsUpProtocol, TheTimeStampIsCutIntoItsPiecesAndAShortOneGivesWhatItHas)
{
    EXPECT_EQ(WattsUp::TimeStampText("201203141530"), "2012-03-14-15:30");
    // The pieces are 4, 2, 2, 2 and 2 characters long. Seven characters fill the year and month
    // and leave "1" for the day; no separator is written for pieces that have nothing.
    EXPECT_EQ(WattsUp::TimeStampText("2012031"), "2012-03-1");
    EXPECT_EQ(WattsUp::TimeStampText(""), "");
}

TEST(WattsUpProtocol, TheReplyLetterIsLookedForAnywhereInFieldZero)
{
    EXPECT_TRUE(WattsUp::HasLetter({"v"}, 'v'));
    EXPECT_TRUE(WattsUp::HasLetter({"xv"}, 'v'));
    EXPECT_FALSE(WattsUp::HasLetter({"V"}, 'v'));
    // A reply without any field gives false instead of reaching for field 0.
    EXPECT_FALSE(WattsUp::HasLetter({}, 'v'));
}
} // namespace
