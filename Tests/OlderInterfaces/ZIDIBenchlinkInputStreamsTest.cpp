// The older interface's streams fed from a source-less buffer: the serial layout (a flag byte after each
// sub-row) unless a case says otherwise.
#include "OlderInterfaces/Benchlink/ZIDIBenchlinkInputStreams.h"
#include "Support/TallyscopeTest.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Builds the unit's big-endian bytes by hand, feeds them to the binary and text streams and checks
// the rows that come out. The converters appended to a binary stream define the fields of its row,
// and with them the row size by which the buffered bytes are cut into blocks. Feeding appends
// bytes and recounts the whole blocks; the Process calls then use the blocks up and leave an
// unfinished one in the buffer. The layout therefore has to be complete before the first bytes are
// fed.
std::string Word(uint16_t n)
{
    return {static_cast<char>(n >> 8), static_cast<char>(n & 0xFF)};
}

std::string DoubleWord(uint32_t n)
{
    return Word(static_cast<uint16_t>(n >> 16)) + Word(static_cast<uint16_t>(n & 0xFFFF));
}

// A stream whose bytes come from the test.
template <typename TStream> class TFedStream : public TStream
{
public:
    // Reset runs in the body, when m_bUSB is already set. A virtual call made from the constructor
    // of TStream could not reach the IsUSBInput of this class.
    explicit TFedStream(bool bUSB = false) : TStream(nullptr), m_bUSB(bUSB) { this->Reset(); }
    bool IsUSBInput() const override { return m_bUSB; }
    // Copies the bytes behind those already held and lets FilterInput compact them in place. The
    // length grows only by what the filter kept, so the next call writes over anything it dropped.
    // The bytes must fit into the room left in the buffer.
    uint64_t Feed(const std::string& sBytes)
    {
        std::memcpy(this->SaveAtPointer(), sBytes.data(), sBytes.size());
        const uint64_t nKept =
            this->FilterInput(reinterpret_cast<char*>(this->SaveAtPointer()), sBytes.size());
        this->m_nLength += nKept;
        // The closing zero lies just past the data and is not part of m_nLength, so the next bytes
        // overwrite it.
        this->m_Buffer[this->m_nStart + this->m_nLength] = 0;
        // Blocks are counted again over everything held, not just the new bytes, so a row split
        // between two calls counts as soon as its rest is in.
        this->m_nBlocks = this->CountBlocks();
        return nKept;
    }
    using TStream::m_nLength;

private:
    bool m_bUSB;
};

using RTStream = TFedStream<ZIDIBenchlinkRTBinaryInputStream>;
using NRTStream = TFedStream<ZIDIBenchlinkNRTBinaryInputStream>;
// The text stream has no layout of its own to set.
class TextStream : public ZIDIBenchlinkTextInputStream
{
public:
    TextStream() : ZIDIBenchlinkTextInputStream(nullptr) {}
    // Text passes no filter, so the length grows by all the bytes given.
    void Feed(const std::string& sBytes)
    {
        std::memcpy(SaveAtPointer(), sBytes.data(), sBytes.size());
        m_nLength += sBytes.size();
        m_Buffer[m_nStart + m_nLength] = 0;
        m_nBlocks = CountBlocks();
    }
};

// The order of the converters is the order of the fields on the wire, here two voltages and then
// the time. Reset comes last, once the fields are known.
void TwoVoltsAndTime(ZIDIBenchlinkBinaryInputStream& stream)
{
    stream.AppendConverter(new ZIDIInputStreamBinaryConverterTwoBytesToVoltage(kProbeTypeAnalog5V));
    stream.AppendConverter(new ZIDIInputStreamBinaryConverterTwoBytesToVoltage(kProbeTypeAnalog5V));
    stream.AppendConverter(new ZIDIInputStreamBinaryConverterFourBytesToTime());
    stream.Reset();
}

// An analog reading is 12 bits wide and sits in the upper bits of its word, hence the shift by 4:
// 4095 becomes 0xFFF0. The time counts tenths of a millisecond, so 100 ticks are 0.01 s. The last
// byte is the serial flag byte.
std::string SubRow(uint16_t a, uint16_t b, uint32_t nTicks)
{
    return Word(static_cast<uint16_t>(a << 4)) + Word(static_cast<uint16_t>(b << 4)) + DoubleWord(nTicks) +
           "\x55";
}

TEST(BenchlinkStreamTest, ARowIsItsFieldsAndASerialFlagByte)
{
    RTStream stream;
    TwoVoltsAndTime(stream);
    EXPECT_TRUE(stream.IsFlagBytePresent());
    // Two voltages of 2 bytes, a time of 4 and the flag byte make 9.
    EXPECT_EQ(stream.GetRowSize(), 9u);
}

TEST(BenchlinkStreamTest, OversampledRowsAverageTheirSubRowsAndSumTheirTimes)
{
    RTStream stream;
    TwoVoltsAndTime(stream);
    // With a rate of 3 and the flag true, the first row is a single sub-row and the rows after it
    // take three each, so the four sub-rows fed below make two rows.
    stream.SetOversampleRate(3, true);
    stream.StartCollection();
    stream.m_bTimeFirst = true;
    // The single first row, then three sub-rows of 0.01 s each.
    stream.Feed(SubRow(4095, 0, 100) + SubRow(819, 100, 100) + SubRow(1638, 200, 100) +
                SubRow(2457, 300, 100));
    EXPECT_EQ(stream.AvailableBlocks(), 2u);
    std::vector<double> vRow;
    stream.ProcessNextRecord(&vRow);
    ASSERT_EQ(vRow.size(), 3u);
    EXPECT_DOUBLE_EQ(vRow[0], 0.01);
    EXPECT_DOUBLE_EQ(vRow[1], 5.0);
    EXPECT_DOUBLE_EQ(vRow[2], 0.0);
    stream.ProcessNextRecord(&vRow);
    ASSERT_EQ(vRow.size(), 3u);
    // Voltages are averaged, (819 + 1638 + 2457) / 3 = 1638, but times are intervals and add up to
    // 3 times 0.01 s.
    EXPECT_DOUBLE_EQ(vRow[0], 0.03);
    EXPECT_NEAR(vRow[1], 1638 * 5.0 / 4095, 1e-12);
    EXPECT_NEAR(vRow[2], 200 * 5.0 / 4095, 1e-12);
    EXPECT_EQ(stream.AvailableBlocks(), 0u);
    EXPECT_EQ(stream.m_nLength, 0u);
}

TEST(BenchlinkStreamTest, AnIncompleteRowWaitsForItsRest)
{
    RTStream stream;
    TwoVoltsAndTime(stream);
    stream.StartCollection();
    const std::string sRow = SubRow(1, 2, 40);
    // Five bytes end inside the time field, after both voltages and the first byte of the time, so
    // no part of the row may be handed out yet.
    stream.Feed(sRow.substr(0, 5));
    EXPECT_EQ(stream.AvailableBlocks(), 0u);
    stream.Feed(sRow.substr(5));
    std::vector<double> vRow;
    stream.ProcessNextRecord(&vRow);
    ASSERT_EQ(vRow.size(), 3u);
    // The time is the last value here because m_bTimeFirst was not set. 40 ticks are 0.004 s.
    EXPECT_DOUBLE_EQ(vRow[2], 0.004);
}

// Every row at once, into one list, is exactly the rows taken one by one: for rows of analog fields alone
// and for rows with another field, sub-rows or not, the time first or last.
struct SFlatCase
{
    const char* m_pName;
    bool m_bMotion;
    // The sub-rows in each row after the first. It has to divide 12, or some of the 13 sub-rows
    // fed would be left in the buffer.
    uint64_t m_nSubRows;
    bool m_bTimeFirst;
};

class BenchlinkFlatRowsTest : public testing::TestWithParam<SFlatCase>
{
protected:
    // Appends the fields in wire order with the time last in either case; m_bTimeFirst changes
    // only where it stands in the finished row. The motion field is what makes a row more than
    // analog fields and a time.
    static void Layout(RTStream& stream, const SFlatCase& c)
    {
        stream.AppendConverter(new ZIDIInputStreamBinaryConverterTwoBytesToVoltage(kProbeTypeAnalog5V));
        stream.AppendConverter(new ZIDIInputStreamBinaryConverterTwoBytesTo10Voltage());
        if (c.m_bMotion)
            stream.AppendConverter(new ZIDIInputStreamBinaryConverterTwoBytesToMeters());
        stream.AppendConverter(new ZIDIInputStreamBinaryConverterFourBytesToTime());
        stream.SetOversampleRate(c.m_nSubRows, true);
        stream.StartCollection();
        stream.m_bTimeFirst = c.m_bTimeFirst;
    }
};

// The expected rows are worked out with converters of their own and simple loops, so they do not
// depend on how the stream reads, averages or orders its fields.
TEST_P(BenchlinkFlatRowsTest, AllRowsAtOnceAreTheFieldsConvertersRead)
{
    const SFlatCase& c = GetParam();
    // Sub-row k: the fields' raw values and what each field's converter makes of them.
    ZIDIInputStreamBinaryConverterTwoBytesToVoltage volts5(kProbeTypeAnalog5V);
    ZIDIInputStreamBinaryConverterTwoBytesTo10Voltage volts10;
    ZIDIInputStreamBinaryConverterTwoBytesToMeters meters;
    ZIDIInputStreamBinaryConverterFourBytesToTime time;
    std::string sBytes;
    std::vector<std::vector<double>> vSubRows;
    // Thirteen sub-rows are one for the first row and twelve more, which divide evenly by 1, 2 and
    // 3.
    for (uint16_t k = 0; k < 13; ++k)
    {
        // The raw values stay within 12 bits for each k: this one rises from 7 to 1207 and the
        // next falls from 4000 to 2920, so the shift loses nothing.
        const std::string a = Word(static_cast<uint16_t>((100 * k + 7) << 4));
        const std::string b = Word(static_cast<uint16_t>((4000 - 90 * k) << 4));
        const std::string m = Word(static_cast<uint16_t>(3000 + k));
        const std::string t = DoubleWord(100U + k);
        const auto Read = [](ZIDIInputStreamBinaryConverter& converter, const std::string& sField)
        { return converter.GetValueFromPtr(reinterpret_cast<const unsigned char*>(sField.data())); };
        std::vector<double> v = {Read(volts5, a), Read(volts10, b)};
        if (c.m_bMotion)
            v.push_back(Read(meters, m));
        v.push_back(Read(time, t));
        vSubRows.push_back(v);
        sBytes += a + b + (c.m_bMotion ? m : std::string()) + t + "\x55";
    }
    RTStream stream;
    Layout(stream, c);
    stream.Feed(sBytes);
    std::vector<double> vFlat;
    const uint64_t nRows = stream.ProcessAllCompleteBlocksAsFlatRows(&vFlat);
    // The single first row is one sub-row; each later row takes the next sub-rows.
    const std::size_t nWidth = vSubRows.front().size();
    // With three sub-rows, 13 of them give 1 + 12 / 3 = 5 rows, and with two they give 7.
    const uint64_t nExpectedRows = c.m_nSubRows == 1 ? 13 : 1 + 12 / c.m_nSubRows;
    ASSERT_EQ(nRows, nExpectedRows);
    ASSERT_EQ(vFlat.size(), nRows * nWidth);
    // nSub runs on across the rows, so each row starts at the sub-row where the one before it
    // ended.
    std::size_t nSub = 0;
    for (uint64_t r = 0; r < nRows; ++r)
    {
        const std::size_t nCount = r == 0 ? 1 : c.m_nSubRows;
        std::vector<double> vExpected(nWidth, 0.0);
        for (std::size_t k = 0; k < nCount; ++k, ++nSub)
            for (std::size_t i = 0; i < nWidth; ++i)
                vExpected[i] += vSubRows[nSub][i];
        // The loop stops before the last field because that is the time, which stays a sum. In the
        // first row the divisor is 1 and changes nothing.
        for (std::size_t i = 0; i + 1 < nWidth; ++i)
            vExpected[i] /= static_cast<double>(nCount);
        // Rotating through reverse iterators moves the last element to the front: voltage,
        // voltage, time becomes time, voltage, voltage.
        if (c.m_bTimeFirst)
            std::rotate(vExpected.rbegin(), vExpected.rbegin() + 1, vExpected.rend());
        for (std::size_t i = 0; i < nWidth; ++i)
            EXPECT_NEAR(vFlat[r * nWidth + i], vExpected[i], 1e-12) << r << " " << i;
    }
    EXPECT_EQ(stream.AvailableBlocks(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Layouts, BenchlinkFlatRowsTest,
                         testing::Values(SFlatCase{"Analog", false, 1, true},
                                         SFlatCase{"AnalogTimeLast", false, 1, false},
                                         SFlatCase{"AnalogSubRows", false, 3, true},
                                         SFlatCase{"Motion", true, 1, true},
                                         SFlatCase{"MotionSubRows", true, 2, false}),
                         [](const testing::TestParamInfo<SFlatCase>& info) { return info.param.m_pName; });

struct SFieldCase
{
    const char* pName;
    EProbeType eProbe;
    // Some probe types read the same bytes in two ways, and this selects the second: a photogate
    // field is a plain count without it and a time in seconds with it.
    bool bSecondary;
    std::string sField;
    double fValue;
};

class BenchlinkConverterTest : public testing::TestWithParam<SFieldCase>
{
};

TEST_P(BenchlinkConverterTest, ConvertsTheBigEndianField)
{
    std::unique_ptr<ZIDIInputStreamBinaryConverter> pConverter(
        MakeInputStreamBinaryConverter(GetParam().eProbe));
    ASSERT_NE(pConverter, nullptr);
    pConverter->SetSecondaryConversion(GetParam().bSecondary);
    const double f =
        pConverter->GetValueFromPtr(reinterpret_cast<const unsigned char*>(GetParam().sField.data()));
    // NaN compares unequal to everything, itself included, so EXPECT_NEAR could not check it.
    if (std::isnan(GetParam().fValue))
        EXPECT_TRUE(std::isnan(f));
    else
        EXPECT_NEAR(f, GetParam().fValue, 1e-12);
}

// The analog cases use the ends of the 12-bit range: 0xFFF0 is 4095 and 0x0000 is 0. A photogate
// tick is 0.4 microseconds, so 2500000 of them are one second, while all bits set means no time.
// The plain time is signed: 0xFFFFFFF6 is -10 ticks, or -0.001 s. SignedCount and UnsignedCount
// read the same four bytes as -1 and as 4294967295.
INSTANTIATE_TEST_SUITE_P(
    Fields, BenchlinkConverterTest,
    testing::Values(
        SFieldCase{"TenVoltTop", kProbeTypeAnalog10V, false, Word(0xFFF0), 10.0},
        SFieldCase{"TenVoltBottom", kProbeTypeAnalog10V, false, Word(0x0000), -10.0},
        SFieldCase{"FiveVoltTop", kProbeTypeAnalog5V, false, Word(0xFFF0), 5.0},
        SFieldCase{"PhotogateNoTime", kProbeTypePhotogate, true, DoubleWord(0xFFFFFFFF), std::nan("")},
        SFieldCase{"PhotogateSecond", kProbeTypePhotogate, true, DoubleWord(2500000), 1.0},
        SFieldCase{"PhotogateCount", kProbeTypePhotogate, false, DoubleWord(2500000), 2500000},
        SFieldCase{"Time", kProbeTypeTime, false, DoubleWord(0xFFFFFFF6), -0.001},
        SFieldCase{"SignedCount", kProbeTypeRotary, false, DoubleWord(0xFFFFFFFF), -1},
        SFieldCase{"UnsignedCount", kProbeTypeDigitalCount, false, DoubleWord(0xFFFFFFFF), 4294967295.0},
        SFieldCase{"MotionTicks", kProbeTypeMD, false, Word(0x1234), 0x1234}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST(BenchlinkStreamTest, CrashModeLeavesOnlyPlausibleEchoes)
{
    RTStream stream;
    stream.AppendConverter(new ZIDIInputStreamBinaryConverterTwoBytesToMeters());
    stream.AppendConverter(new ZIDIInputStreamBinaryConverterFourBytesToTime());
    // This call with the motion detector type and 3 turns on the check of the echo values. The row
    // layout stays the same: 2 bytes of echo, 4 of time and the flag byte make 7.
    stream.SetUndersampleProbeType(kProbeTypeMD, 3);
    stream.Reset();
    stream.StartCollection();
    EXPECT_EQ(stream.GetRowSize(), 7u);
    // An echo of 19 ticks is too short, 20 is the first one kept, and 60001 is too long. A
    // rejected echo becomes NaN within its row; the row itself is still counted, so three go in
    // and three come out.
    stream.Feed(Word(19) + DoubleWord(10) + "\x55" + Word(20) + DoubleWord(10) + "\x55" + Word(60001) +
                DoubleWord(10) + "\x55");
    std::vector<std::vector<double>> vRows;
    ASSERT_EQ(stream.ProcessAllCompleteBlocksAsRows(&vRows), 3u);
    EXPECT_TRUE(std::isnan(vRows[0][0]));
    EXPECT_EQ(vRows[1][0], 20);
    EXPECT_TRUE(std::isnan(vRows[2][0]));
}

struct SChunkCase
{
    const char* pName;
    // The sizes of the reads in order. They have to add up to the 256 bytes of both chunks.
    std::vector<std::size_t> vPieces;
};

class BenchlinkChunkFilterTest : public testing::TestWithParam<SChunkCase>
{
};

// 20 four-byte values make 80 data bytes in chunks of 128, the last 48 of each padding.
TEST_P(BenchlinkChunkFilterTest, DropsEachChunksPaddingWhereverTheReadsEnd)
{
    // As USB input the stream expects no flag byte, so a block is exactly 80 bytes and the 160
    // kept make two.
    NRTStream stream(true);
    stream.AppendConverter(new ZIDIInputStreamBinaryConverterFourBytesToUnsignedCount());
    stream.m_bChunkFilter = true;
    // Column 0 picks the converter used for the whole block, and a block of 20 makes one record
    // hold 20 values of that column.
    stream.SetColumnIndex(0);
    stream.SetBlockSize(20);
    std::string sWire;
    std::string sData;
    for (uint32_t nChunk = 0; nChunk < 2; ++nChunk)
    {
        std::string sChunk;
        for (uint32_t i = 0; i < 20; ++i)
            sChunk += DoubleWord(nChunk * 20 + i);
        sData += sChunk;
        // The padding is not zero, so any of it left among the data would shift or change the
        // numbers checked at the end.
        sWire += sChunk + std::string(48, '\x7F');
    }
    uint64_t nKept = 0;
    std::size_t nAt = 0;
    for (std::size_t n : GetParam().vPieces)
    {
        // A read may end anywhere, so the filter has to carry its position in the chunk from one
        // call to the next.
        nKept += stream.Feed(sWire.substr(nAt, n));
        nAt += n;
    }
    EXPECT_EQ(nKept, 160u);
    std::vector<std::vector<double>> vRows;
    ASSERT_EQ(stream.ProcessAllCompleteBlocksAsRows(&vRows), 2u);
    for (uint32_t i = 0; i < 40; ++i)
        EXPECT_EQ(vRows[i / 20][i % 20], i);
}

// The single-byte reads put a boundary at 79, 80, 81, 128 and 129: around the end of the data and
// at the start of the second chunk. In TwoReads the first read ends at 100, inside the padding.
INSTANTIATE_TEST_SUITE_P(Reads, BenchlinkChunkFilterTest,
                         testing::Values(SChunkCase{"OneRead", {256}}, SChunkCase{"TwoReads", {100, 156}},
                                         SChunkCase{"ByteByByteAtTheEdges", {79, 1, 1, 47, 1, 127}}),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST(BenchlinkStreamTest, AStoredBlockOfOneColumnWithItsFlagByte)
{
    NRTStream stream;
    stream.AppendConverter(new ZIDIInputStreamBinaryConverterTwoBytesToVoltage(kProbeTypeAnalog5V));
    stream.AppendConverter(new ZIDIInputStreamBinaryConverterTwoBytesToMeters());
    // A stored block holds many values of one column. Index 1 selects the second converter, the
    // 2-byte motion field, so three values and the flag byte make 7 bytes.
    stream.SetColumnIndex(1);
    stream.SetBlockSize(3);
    EXPECT_EQ(stream.GetRowSize(), 7u);
    stream.Feed(Word(100) + Word(200) + Word(300) + "\x55");
    std::vector<double> vValues;
    stream.ProcessNextRecord(&vValues);
    EXPECT_EQ(vValues, (std::vector<double>{100, 200, 300}));
}

TEST(BenchlinkStreamTest, TextBlocksBecomeRowsAndAnEmptyBlockIsSkipped)
{
    TextStream stream;
    // Line breaks between blocks are passed over. The empty braces count as a block, so three are
    // complete, and the last one, still open, is not counted.
    stream.Feed("\r\n{ 1, 2 }\r\n{}{ +3.5E+00 }\r\n{ 4");
    EXPECT_EQ(stream.AvailableBlocks(), 3u);
    std::vector<std::vector<double>> vRows;
    ASSERT_EQ(stream.ProcessAllCompleteBlocksAsRows(&vRows), 3u);
    EXPECT_EQ(vRows[0], (std::vector<double>{1, 2}));
    // The empty block keeps its place as a row without values, so the number of rows matches the
    // number of blocks.
    EXPECT_TRUE(vRows[1].empty());
    EXPECT_EQ(vRows[2], std::vector<double>{3.5});
    // The unfinished block stays for the bytes to come.
    stream.Feed(" }");
    std::vector<double> vRow;
    stream.ProcessNextRecord(&vRow);
    EXPECT_EQ(vRow, std::vector<double>{4});
}
} // namespace
