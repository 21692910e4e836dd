/*
 * Checks how raw interface bytes become numbers, first through the single-field converters and
 * then through the input stream that buffers them. A test scripts bytes into the simulated device,
 * AppendAvailableBytes moves them into the stream's buffer, and for the simulated stream
 * ProcessAllCompleteBlocksAsRows cuts the buffer into rows. The order matters: bytes scripted but
 * not yet appended are no part of the stream. The buffer tests use a stream that reports no
 * blocks, so its contents stay put for inspection.
 */
#include "Collection/ZIDIInputStream.h"
#include "Collection/ZIDIInputStreamBinaryConverter.h"

#include "Collection/CollectionTestSupport.h"
#include "Support/Simulated/ZIDISimulatedInputStream.h"
#include "Support/StTraceCapture.h"

#include <bit>
#include <cmath>
#include <memory>

namespace
{
struct SConverterCase
{
    const char* pName;
    EProbeType eProbeType;
    std::vector<uint8_t> vField;
    // For a photogate this turns the raw count into seconds: 10 counts read as 0.000004, so one
    // count is 0.4 microseconds.
    bool bSecondary;
    double fValue; // NaN: no reading
};

class ConverterTest : public testing::TestWithParam<SConverterCase>
{
};

TEST_P(ConverterTest, FieldsReadHighByteFirst)
{
    const SConverterCase& c = GetParam();
    std::unique_ptr<ZIDIInputStreamBinaryConverter> pConverter(MakeInputStreamBinaryConverter(c.eProbeType));
    ASSERT_NE(pConverter, nullptr);
    EXPECT_EQ(pConverter->SizeInBytes(), c.vField.size());
    EXPECT_EQ(pConverter->ProbeType(), c.eProbeType);
    pConverter->SetSecondaryConversion(c.bSecondary);
    const double fValue = pConverter->GetValueFromPtr(c.vField.data());
    // NaN compares unequal even to itself, so a missing reading needs its own check.
    if (std::isnan(c.fValue))
        EXPECT_TRUE(std::isnan(fValue)) << fValue;
    else
        EXPECT_NEAR(fValue, c.fValue, 1e-12);
}

// Voltages hold 12 bits at the top of two bytes: {0x7F, 0xF0} is 0x7FF0, shifted right by 4 it is
// 2047, and the 5 V probe reads 2047 * 5 / 4095. The 10 V probe spans 20 V starting at -10. Times
// are signed ticks of 0.0001 s, so 0x2710 = 10000 is one second and all ones is one tick below
// zero.
INSTANTIATE_TEST_SUITE_P(
    Fields, ConverterTest,
    testing::Values(
        SConverterCase{"VoltageZero", kProbeTypeAnalog5V, {0x00, 0x00}, false, 0.0},
        SConverterCase{"VoltageMid", kProbeTypeAnalog5V, {0x7F, 0xF0}, false, 2047 * 5.0 / 4095},
        SConverterCase{"VoltageFull", kProbeTypeAnalog5V, {0xFF, 0xF0}, false, 5.0},
        SConverterCase{"VoltageLowBitsIgnored", kProbeTypeHeatPulser, {0xFF, 0xFF}, false, 5.0},
        SConverterCase{"TenVoltLow", kProbeTypeAnalog10V, {0x00, 0x0F}, false, -10.0},
        SConverterCase{"TenVoltMid", kProbeTypeAnalog10V, {0x7F, 0xF0}, false, 2047 * 20.0 / 4095 - 10},
        SConverterCase{"TenVoltHigh", kProbeTypeAnalog10V, {0xFF, 0xF0}, false, 10.0},
        SConverterCase{"TimeOneSecond", kProbeTypeTime, {0x00, 0x00, 0x27, 0x10}, false, 1.0},
        SConverterCase{"TimeAllOnes", kProbeTypeTime, {0xFF, 0xFF, 0xFF, 0xFF}, false, -0.0001},
        SConverterCase{"MetersUnscaled", kProbeTypeMD, {0x01, 0x02}, false, 258.0},
        SConverterCase{"PhotogateCount", kProbeTypePhotogate, {0, 0, 0, 0x0A}, false, 10.0},
        SConverterCase{"PhotogateSeconds", kProbeTypePhotogate, {0, 0, 0, 0x0A}, true, 0.000004},
        SConverterCase{"PhotogateNoTime", kProbeTypePhotogate, {0xFF, 0xFF, 0xFF, 0xFF}, true, NAN},
        SConverterCase{
            "PhotogateAllOnesCount", kProbeTypePhotogate, {0xFF, 0xFF, 0xFF, 0xFF}, false, 4294967295.0},
        SConverterCase{"UnsignedCount", kProbeTypeDigitalCount, {0x80, 0, 0, 1}, false, 2147483649.0},
        SConverterCase{"SignedCount", kProbeTypeRotary, {0xFF, 0xFF, 0xFF, 0xFE}, false, -2.0}),
    [](const testing::TestParamInfo<SConverterCase>& info) { return info.param.pName; });

TEST(ZIDIInputStreamConverterTest, UndersamplingWrapperPassesOnlyPlausibleDistances)
{
    ZIDIInputStreamBinaryConverterUndersample wrapper(MakeInputStreamBinaryConverter(kProbeTypeMD), 3);
    EXPECT_EQ(wrapper.ProbeType(), kProbeTypeMD);
    EXPECT_EQ(wrapper.SizeInBytes(), 2u);
    // The upper limit is inclusive: 60000 (0xEA60) passes and 60001 does not. The lower one lies
    // above 15 and lets 20 through.
    const std::pair<std::vector<uint8_t>, double> vCases[] = {
        {{0, 15}, NAN}, {{0xEA, 0x61}, NAN}, {{0, 20}, 20.0}, {{0xEA, 0x60}, 60000.0}};
    for (const auto& [vField, fExpected] : vCases)
    {
        const double fValue = wrapper.GetValueFromPtr(vField.data());
        EXPECT_TRUE(std::isnan(fExpected) ? std::isnan(fValue) : fValue == fExpected) << fValue;
    }
}

TEST(ZIDIInputStreamConverterTest, NoConverterForOtherProbeTypes)
{
    // The threadsafe style runs the test program anew for the death test, so threads already
    // running cannot disturb a forked child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(MakeInputStreamBinaryConverter(kProbeTypeDigitalOut), "");
}

// A stream that counts nothing and keeps every byte.
class StHoldingStream : public ZIDIInputStream
{
public:
    using ZIDIInputStream::ZIDIInputStream;
    uint64_t CountBlocks() override { return 0; }
};

class ZIDIInputStreamTest : public CollectionTest
{
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        m_pSource = AddSource();
    }
    GSimulatedSamplingDevice& Device() { return *m_pSource->GetSamplingDevice(); }
    ZIDISimulatedSource* m_pSource = nullptr;
};

TEST_F(ZIDIInputStreamTest, BytesBeyondTheFreeSpaceStayInTheInterface)
{
    StHoldingStream stream(m_pSource);
    Device().Script(std::vector<uint8_t>(49990, 'x'));
    // The answer is not the number of bytes read: 49990 arrive and it is 0.
    EXPECT_EQ(stream.AppendAvailableBytes(), 0);
    EXPECT_EQ(stream.GetLength(), 49990u);
    Device().Script(std::vector<uint8_t>(100, 'y'));
    stream.AppendAvailableBytes();
    // Of 49999 usable bytes 9 were free, so 9 of the 100 are taken and 91 wait in the device.
    EXPECT_EQ(stream.GetLength(), 49999u) << "9 bytes read";
    EXPECT_EQ(m_pSource->RUDRawBytesAvailable(), 91);
    EXPECT_EQ(stream.SaveAtPointer()[0], 0) << "the data ends in a zero byte";
}

TEST_F(ZIDIInputStreamTest, ReadErrorAnswersMinusOneAndKeepsTheBuffer)
{
    StHoldingStream stream(m_pSource);
    Device().Script({1, 2, 3});
    stream.AppendAvailableBytes();
    Device().Script({4, 5});
    // Two bytes are waiting, so the failure comes from the read and not from an empty device.
    Device().m_bReadFails = true;
    EXPECT_EQ(stream.AppendAvailableBytes(), -1);
    EXPECT_EQ(stream.GetLength(), 3u);
    EXPECT_EQ(stream.StartOfDataPointer()[2], 3);
}

TEST_F(ZIDIInputStreamTest, ConsumingMoreBlocksThanCountedResets)
{
    StHoldingStream stream(m_pSource);
    Device().Script({'a', 'b', 'c', 'd'});
    stream.AppendAvailableBytes();
    // Steps past 'a' and 'b' but reports no block consumed, which agrees with the count of 0, so
    // 'c' and 'd' remain.
    stream.SetStartOfDataPointer(stream.StartOfDataPointer() + 2, 0);
    EXPECT_EQ(stream.GetStart(), 2u);
    EXPECT_EQ(stream.GetLength(), 2u);
    stream.CompactBuffer();
    EXPECT_EQ(stream.StartOfDataPointer()[0], 'c');
    // One block consumed against none counted cannot be right, so the stream drops its data and
    // starts at 0, although the pointer did not move.
    stream.SetStartOfDataPointer(stream.StartOfDataPointer(), 1);
    EXPECT_EQ(stream.GetLength(), 0u);
    EXPECT_EQ(stream.GetStart(), 0u);
}

TEST_F(ZIDIInputStreamTest, BufferLogsAsTextOrAsADump)
{
    StHoldingStream stream(m_pSource);
    const unsigned char text[] = "AB\r\n";
    // Length 4 leaves out the zero that ends the literal; carriage return and line feed count as
    // text.
    EXPECT_TRUE(ZIDIInputStream::BufferIsAllAscII(text, 4));
    StTraceCapture trace;
    // The bytes are handed in directly and not appended, hence a buffer total of 0 beside 4 bytes.
    stream.DebugLogData(L"Got", text, 4);
    EXPECT_EQ(trace.Count(L"Got Bytes:4 [ Total In Buffer:0]"), 1u);
    EXPECT_EQ(trace.Count(L"As Text: AB"), 1u);
    const unsigned char binary[] = {0, 200, 7};
    EXPECT_FALSE(ZIDIInputStream::BufferIsAllAscII(binary, 3));
    trace.Clear();
    stream.DebugLogData(L"Raw", binary, 3);
    EXPECT_EQ(trace.Count(L"[0][0]0 200 7  [3"), 1u);
}

// Builds a record as the stream expects it: sync byte, index, then the raw bits of each float,
// high byte first. One value makes 1 + 4 + 4 = 9 bytes; SimRecord(1, {1.5}) ends in 3F C0 00 00.
std::vector<uint8_t> SimRecord(uint32_t nIndex, std::vector<float> vValues)
{
    std::vector<uint8_t> v{GSimulatedSamplingDevice::kSyncByte};
    auto put = [&v](uint32_t n)
    {
        for (int nShift = 24; nShift >= 0; nShift -= 8)
            v.push_back(static_cast<uint8_t>(n >> nShift));
    };
    put(nIndex);
    for (float f : vValues)
        put(std::bit_cast<uint32_t>(f));
    return v;
}

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> v;
    for (const auto& part : parts)
        v.insert(v.end(), part.begin(), part.end());
    return v;
}

struct SRecordsCase
{
    const char* pName;
    std::vector<uint8_t> vBytes;
    std::vector<double> vIndexes;
    // Counts bytes dropped in the search for a record, not bytes still waiting in the buffer.
    uint64_t nSkipped;
};

class SimulatedRecordsTest : public ZIDIInputStreamTest, public testing::WithParamInterface<SRecordsCase>
{
};

TEST_P(SimulatedRecordsTest, RecordsAreCutAndBadBytesSkipped)
{
    const SRecordsCase& c = GetParam();
    ZIDISimulatedInputStream stream(m_pSource, 1);
    Device().Script(c.vBytes);
    stream.AppendAvailableBytes();
    std::vector<std::vector<double>> vRows;
    stream.ProcessAllCompleteBlocksAsRows(&vRows);
    std::vector<double> vIndexes;
    for (const auto& vRow : vRows)
    {
        ASSERT_EQ(vRow.size(), 2u);
        // Each scripted value is its index plus 0.5, which a float holds exactly, so no tolerance
        // is needed.
        EXPECT_EQ(vRow[1], vRow[0] + 0.5);
        vIndexes.push_back(vRow[0]);
    }
    EXPECT_EQ(vIndexes, c.vIndexes);
    EXPECT_EQ(stream.GetSkippedTotal(), c.nSkipped);
}

// Garbage ahead of the first good record is skipped in the same pass, but garbage behind one stays
// in the buffer with nothing counted as skipped. A record must also carry the awaited index:
// number 5 in place of 0 costs its whole 9 bytes. In SyncByteInGarbage the real sync byte would
// fall among the index bytes of a record begun at 0xA5, so that start is rejected and 3 bytes go.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, SimulatedRecordsTest,
    testing::Values(
        SRecordsCase{"InOrder", Join({SimRecord(0, {0.5}), SimRecord(1, {1.5})}), {0, 1}, 0},
        SRecordsCase{"GarbageBetween", Join({SimRecord(0, {0.5}), {1, 2, 3}, SimRecord(1, {1.5})}), {0}, 0},
        SRecordsCase{"GarbageFirst", Join({{9, 9, 9}, SimRecord(0, {0.5}), SimRecord(1, {1.5})}), {0, 1}, 3},
        SRecordsCase{"SyncByteInGarbage", Join({{0xA5, 0, 0}, SimRecord(0, {0.5})}), {0}, 3},
        SRecordsCase{"WrongIndexSkipped", Join({SimRecord(5, {5.5}), SimRecord(0, {0.5})}), {0}, 9},
        SRecordsCase{"PartRecordWaits", Join({SimRecord(0, {0.5}), {0xA5, 0, 0}}), {0}, 0}),
    [](const testing::TestParamInfo<SRecordsCase>& info) { return info.param.pName; });

TEST_F(ZIDIInputStreamTest, StreamResyncsOnTheNextRead)
{
    ZIDISimulatedInputStream stream(m_pSource, 1);
    Device().Script(Join({SimRecord(0, {0.5}), {1, 2, 3}, SimRecord(1, {1.5})}));
    stream.AppendAvailableBytes();
    std::vector<std::vector<double>> vRows;
    // Cutting stops at the garbage, so record 1 stays buffered behind it until more bytes are
    // appended.
    EXPECT_EQ(stream.ProcessAllCompleteBlocksAsRows(&vRows), 1u);
    Device().Script(SimRecord(2, {2.5}));
    stream.AppendAvailableBytes();
    // The new read skips the 3 bytes and yields the held record 1 together with record 2.
    EXPECT_EQ(stream.ProcessAllCompleteBlocksAsRows(&vRows), 2u);
    EXPECT_EQ(vRows.back()[0], 2.0);
    EXPECT_EQ(stream.GetSkippedTotal(), 3u);
}
} // namespace
