/*
 * Tests what the buffered measurement base class works out for itself, using a device that lives
 * in memory. BufferedSource supplies the tick, the period limits and a small memory block, and
 * answers 0 or nothing to the rest. The tests then call the base class, which comes back through
 * these overrides to round periods, find the fastest interval and decide whether memory needs
 * writing.
 */
#include "Collection/ZIDIBufferedMeasurementSource.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace
{
// A device on a 1 ms clock with periods from 5 ms to 10 s and 8 bytes of memory on channel 1.
class BufferedSource final : public ZIDIBufferedMeasurementSource
{
public:
    BufferedSource() : ZIDIBufferedMeasurementSource(kStdObjectTypeSourceRUDTrekpad, nullptr) {}

    int64_t SendCmd(unsigned char, void*, long, unsigned int*) override { return 0; }
    int64_t GetNextResponse(void*, long*, unsigned char*, bool*, unsigned int*, long, bool*) override
    {
        return 0;
    }
    int64_t SendCmdAndGetResponse(unsigned char, void*, long, void*, long*, long, bool*) override
    {
        return 0;
    }
    double GetMeasurementTickInSeconds() override { return 0.001; }
    int64_t SetMeasurementPeriod(double, int, long) override { return 0; }
    double GetMeasurementPeriod(int, long) override { return 0; }
    double GetMinimumMeasurementPeriodInSeconds(int nChannel) override
    {
        // The limits differ by channel, so a result shows which channel was asked about.
        return nChannel == 1 ? 0.005 : 0.05;
    }
    double GetMaximumMeasurementPeriodInSeconds(int) override { return 10.0; }
    int64_t MeasurementsAvailable(int) override { return 0; }
    std::vector<int32_t> ReadRawMeasurements(int, long) override { return {}; }
    int64_t ReadMeasurements(int, int*, long long*, long, long*) override { return 0; }
    int64_t GetLatestRawMeasurementAndFlushBuffer(int) override { return 0; }
    int64_t ClearIO() override { return 0; }
    int64_t ClearMeasurementBuffer(int) override { return 0; }
    int64_t ClearCmdRespQueue() override { return 0; }
    double ConvertToVoltage(int, int, EProbeType, bool) override { return 0; }
    uint64_t GetStartCollectionSynchDelayMs() override { return 0; }
    double GetActualDeltaTUsed(const GCollectionRecord&) override { return 0.005; }

    // On a failure the buffer is left untouched. Address and length are used as given, so a test
    // must keep their sum within the 8 bytes.
    int64_t ReadNonVolatileMemory(int, void* pBuffer, unsigned long nAddress, unsigned long nBytes, long,
                                  bool*) override
    {
        if (m_nReadResult == 0)
            std::memcpy(pBuffer, m_Memory.data() + nAddress, nBytes);
        return m_nReadResult;
    }
    int64_t WriteNonVolatileMemory(int, void* pBuffer, unsigned long nAddress, unsigned long nBytes, long,
                                   bool*) override
    {
        // Counted because a write of equal bytes would leave no trace in the memory itself.
        ++m_nWrites;
        std::memcpy(m_Memory.data() + nAddress, pBuffer, nBytes);
        return 0;
    }

    std::array<unsigned char, 8> m_Memory{1, 2, 3, 4, 5, 6, 7, 8};
    int64_t m_nReadResult = 0;
    int m_nWrites = 0;
};

class ZIDIBufferedMeasurementSourceTest : public TallyscopeTest
{
};

struct SPeriodCase
{
    double fRequest;
    int nChannel;
    double fPeriod;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SPeriodCase.
void PrintTo(const SPeriodCase& c, std::ostream* pOut)
{
    *pOut << c.fRequest << " s on channel " << c.nChannel;
}

class LegalPeriodTest : public ZIDIBufferedMeasurementSourceTest,
                        public testing::WithParamInterface<SPeriodCase>
{
};

TEST_P(LegalPeriodTest, RequestsRoundToTicksWithinTheLimits)
{
    BufferedSource source;
    EXPECT_DOUBLE_EQ(source.CalculateNearestLegalMeasurementPeriod(GetParam().fRequest, GetParam().nChannel),
                     GetParam().fPeriod);
}

// With a 1 ms tick, 10.4 ticks round down to 10 and 10.6 round up to 11. Requests of 0 and 2 ms
// rise to the 5 ms minimum, 20 ms on channel 2 rises to that channel's 50 ms, and 60 s falls to 10
// s.
INSTANTIATE_TEST_SUITE_P(Periods, LegalPeriodTest,
                         testing::Values(SPeriodCase{0.0104, 1, 0.010}, SPeriodCase{0.0106, 1, 0.011},
                                         SPeriodCase{0.0, 1, 0.005}, SPeriodCase{0.002, 1, 0.005},
                                         SPeriodCase{0.02, 2, 0.05}, SPeriodCase{60.0, 1, 10.0}));

TEST_F(ZIDIBufferedMeasurementSourceTest, TheFastestIntervalIsChannelOnesMinimum)
{
    BufferedSource source;
    EXPECT_EQ(source.GetFastestPossibleDeltaT(1.0, true, true), 0.005);
    EXPECT_EQ(source.m_nMeasurementBufferCapacity, 2000);
    EXPECT_FALSE(source.m_bDeviceMeasuring);
}

TEST_F(ZIDIBufferedMeasurementSourceTest, MemoryIsWrittenOnlyWhenItChanges)
{
    BufferedSource source;
    // The same bytes that the memory holds at addresses 2 to 5, so the comparison finds nothing to
    // write.
    std::array<unsigned char, 4> same{3, 4, 5, 6};
    EXPECT_EQ(source.WriteNonVolatileMemoryIfChanged(1, same.data(), 2, 4, 100, nullptr), 0);
    EXPECT_EQ(source.m_nWrites, 0);
    std::array<unsigned char, 4> changed{3, 4, 9, 6};
    EXPECT_EQ(source.WriteNonVolatileMemoryIfChanged(1, changed.data(), 2, 4, 100, nullptr), 0);
    EXPECT_EQ(source.m_nWrites, 1);
    // The changed byte is the third of a block that starts at address 2, hence address 4.
    EXPECT_EQ(source.m_Memory[4], 9);
    // A failed read is answered and nothing is written.
    source.m_nReadResult = -3;
    // These bytes differ from the memory, so a write would follow if the failed read were ignored.
    // The device's own code, -3, is handed back.
    std::array<unsigned char, 4> other{0, 0, 0, 0};
    EXPECT_EQ(source.WriteNonVolatileMemoryIfChanged(1, other.data(), 2, 4, 100, nullptr), -3);
    EXPECT_EQ(source.m_nWrites, 1);
}

TEST_F(ZIDIBufferedMeasurementSourceTest, ANegativePeriodIsAProgrammingError)
{
    BufferedSource source;
    // The call ends the process with code 1 instead of returning an error, so it runs in a child
    // process.
    EXPECT_EXIT(source.CalculateNearestLegalMeasurementPeriod(-1.0, 1), testing::ExitedWithCode(1), "");
}
} // namespace
