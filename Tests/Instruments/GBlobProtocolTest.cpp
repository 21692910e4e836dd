// The blob framing on its own: checksums, command blobs, the init response and measurement bounds.
#include "Instruments/Stuntman/GBlobProtocol.h"
#include "Support/Simulated/GSimulatedStuntman.h"

#include <gtest/gtest.h>

#include <vector>

using namespace GBlobProtocol;

namespace
{
struct SChecksumCase
{
    std::vector<uint8_t> vBlob;
    uint8_t nExpected;
};

class BlobChecksumTest : public testing::TestWithParam<SChecksumCase>
{
};

TEST_P(BlobChecksumTest, SumsHeaderAndBodyLeavingOutByteThree)
{
    std::vector<uint8_t> vBlob = GetParam().vBlob;
    vBlob.resize(kMaxBlobLength, 0xEE); // bytes past the length are not summed
    EXPECT_EQ(CalculateBlobChecksum(vBlob.data()), GetParam().nExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlobChecksumTest,
    testing::Values(
        // Byte 3 plays no part.
        SChecksumCase{{0x40, 0x05, 0x10, 0x99, 0x19}, static_cast<uint8_t>(0x40 + 0x05 + 0x10 + 0x19)},
        // The sum wraps at 8 bits.
        SChecksumCase{{0x80, 0x07, 0xFF, 0x00, 0xFF, 0x01, 0xFF}, static_cast<uint8_t>(0x80 + 7 + 0xFF + 0xFF + 1 + 0xFF)},
        // A length of 4 or less sums bytes 0 to 2 only.
        SChecksumCase{{0x20, 0x04, 0x03, 0x00}, 0x27},
        SChecksumCase{{0x20, 0x00, 0x03, 0x00}, 0x23}));

TEST(BlobProtocolTest, CommandBlobCarriesCounterCodeAndPayload)
{
    uint8_t blob[kMaxBlobLength];
    const uint8_t payload[] = {0xFA, 0x00, 0x00, 0x00};
    ASSERT_EQ(BuildCommandBlob(kCmdSetMeasurementPeriod, payload, 4, 0x7E, blob), 9);
    EXPECT_EQ(blob[0], 0x40);
    EXPECT_EQ(blob[1], 9);
    EXPECT_EQ(blob[2], 0x7E);
    EXPECT_EQ(blob[4], kCmdSetMeasurementPeriod);
    EXPECT_EQ(blob[5], 0xFA);
    EXPECT_EQ(blob[3], CalculateBlobChecksum(blob));
    // The largest payload fits; one more does not.
    const std::vector<uint8_t> vBig(251, 1);
    EXPECT_EQ(BuildCommandBlob(kCmdWriteNonVolatileMemory, vBig.data(), 250, 0, blob), 255);
    EXPECT_EQ(BuildCommandBlob(kCmdWriteNonVolatileMemory, vBig.data(), 251, 0, blob), 0);
}

TEST(BlobProtocolTest, InitCommandAlwaysCarriesItsFixedPayload)
{
    uint8_t blob[kMaxBlobLength];
    const uint8_t other[] = {1, 2, 3};
    ASSERT_EQ(BuildCommandBlob(kCmdInit, other, 3, 0x20, blob), 25);
    EXPECT_EQ(std::vector<uint8_t>(blob + 5, blob + 25),
              std::vector<uint8_t>(kBlobInitCommandPayload, kBlobInitCommandPayload + kInitPatternLength));
}

TEST(BlobProtocolTest, InitResponseMustEchoTheCounterAndCarryThePattern)
{
    const std::vector<uint8_t> vGood = GSimulatedStuntman::InitResponse(0x33);
    EXPECT_TRUE(IsInitResponse(vGood.data(), 0x33));
    EXPECT_FALSE(IsInitResponse(vGood.data(), 0x34));
    // Each damage on its own is refused.
    for (const size_t nAt : {size_t(0), size_t(1), size_t(3), size_t(4), size_t(6), size_t(25)})
    {
        std::vector<uint8_t> vBad = vGood;
        vBad[nAt] = static_cast<uint8_t>(nAt == 0 ? 0x98 : vBad[nAt] ^ 0x01);
        EXPECT_FALSE(IsInitResponse(vBad.data(), 0x33)) << "byte " << nAt;
    }
}

TEST(BlobProtocolTest, MeasurementSamplesMustLieInsideTheLength)
{
    // Three channels of 40 samples: 8 + 240 bytes.
    std::vector<uint8_t> vBlob =
        GSimulatedStuntman::MeasurementBlob(0x07, std::vector<std::vector<uint16_t>>(3, std::vector<uint16_t>(40)));
    vBlob.resize(kMaxBlobLength);
    EXPECT_TRUE(MeasurementBlobFits(vBlob.data()));
    // A mask of eight channels with the same count would reach 8 + 640 bytes.
    vBlob[6] = 0xFF;
    EXPECT_FALSE(MeasurementBlobFits(vBlob.data()));
    vBlob[6] = 0x07;
    vBlob[7] = 41;
    EXPECT_FALSE(MeasurementBlobFits(vBlob.data()));
}
} // namespace
