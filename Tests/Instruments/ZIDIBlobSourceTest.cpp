// The blob layer of the wireless dynamics sensor source against the simulated unit: reassembly on the
// link's reader thread, resynchronisation, responses over several blobs, memory in chunks, and what a unit
// that talks nonsense or late is allowed to do.
#include "Collection/GDeviceIO.h"
#include "Instruments/Stuntman/GBlobProtocol.h"
#include "Instruments/StuntmanFixture.h"
#include "Support/WaitUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace GBlobProtocol;

namespace
{
// Helpers for tests that write the unit's bytes themselves. They use the unit's own blob builders,
// so a test spoils only the part it is about.
class BlobSourceTest : public StuntmanFixture
{
protected:
    // A source whose link is open but whose init the test answers itself.
    ZIDIStuntmanSource* OpenWithoutInit(unsigned int* pSignature)
    {
        // The source is left unopened because OpenDevice would carry out the init exchange itself.
        // The device is opened directly instead, and the unit is silenced before the init is sent,
        // so it records the command without answering. The caller gets the signature its own
        // response has to echo.
        ZIDIStuntmanSource* pSource = NewSource(false);
        GPortRef port = GSimulatedStuntman::PortRef();
        EXPECT_EQ(pSource->InitDevice(&port), 0);
        EXPECT_EQ(pSource->GetDevice()->Open(&port), 0);
        m_pUnit->m_bSilent = true;
        EXPECT_EQ(pSource->SendCmd(kCmdInit, nullptr, 0, pSignature), 0);
        // Waits until the unit has the init, so that whatever the test sends next follows the
        // command.
        EXPECT_TRUE(m_pUnit->WaitForCommands(1));
        return pSource;
    }
    static std::vector<uint8_t> Joined(std::initializer_list<std::vector<uint8_t>> parts)
    {
        // The parts are copied into the list before the call, so a caller may pass a vector and
        // assign the result back to it.
        std::vector<uint8_t> v;
        for (const auto& part : parts)
            v.insert(v.end(), part.begin(), part.end());
        return v;
    }
    // One channel-3 blob of these samples.
    static std::vector<uint8_t> Channel3(std::vector<uint16_t> vSamples)
    {
        // The mask has one bit for each channel; 0x08 is bit 3.
        return GSimulatedStuntman::MeasurementBlob(0x08, {std::move(vSamples)});
    }
};

TEST_F(BlobSourceTest, OpeningSendsInitAndSynchronises)
{
    ZIDIStuntmanSource* pSource = NewSource();
    EXPECT_TRUE(pSource->IsSynchronized());
    ASSERT_FALSE(m_pUnit->CommandCodes().empty());
    EXPECT_EQ(m_pUnit->CommandCodes().front(), kCmdInit);
    // The counter starts at 255 and goes down by one with each command.
    EXPECT_EQ(m_pUnit->Commands().front().m_nCounter, 255);
}

// One stream of bytes and the way it is cut up. The splits are offsets into the whole stream, not
// lengths, and must ascend: {3, 9, 20} delivers bytes 0-2, 3-8, 9-19 and then the rest.
struct SResyncCase
{
    const char* pName;
    // Deliveries before and of the init response; the response echoes the counter plus this offset.
    std::vector<size_t> vSplits;
    bool bNoiseFirst;
    bool bMeasurementFirst;
    int nCounterOffset;
    bool bSynchronises;
};

class BlobResyncTest : public BlobSourceTest, public testing::WithParamInterface<SResyncCase>
{
};

TEST_P(BlobResyncTest, OnlyTheInitResponseFindsTheStreamAgain)
{
    const SResyncCase& c = GetParam();
    unsigned int nSignature = 0;
    ZIDIStuntmanSource* pSource = OpenWithoutInit(&nSignature);
    std::vector<uint8_t> vBytes;
    if (c.bNoiseFirst)
        vBytes = {0x00, 0xA7, 0x1A, 0xFF, 0x26, 0x80, 0x10};
    // These samples come before the stream is found, so they must show up neither in the values
    // nor in the blob count below.
    if (c.bMeasurementFirst)
        vBytes = Joined({vBytes, Channel3({1, 2, 3})});
    vBytes = Joined(
        {vBytes, GSimulatedStuntman::InitResponse(static_cast<uint8_t>(nSignature + c.nCounterOffset))});
    // The first measurement after the init response is delivered.
    vBytes = Joined({vBytes, Channel3({7})});
    size_t nFrom = 0;
    for (const size_t nSplit : c.vSplits)
    {
        m_pUnit->SendRaw(std::vector<uint8_t>(vBytes.begin() + static_cast<long>(nFrom),
                                              vBytes.begin() + static_cast<long>(nSplit)));
        nFrom = nSplit;
    }
    m_pUnit->SendRaw(std::vector<uint8_t>(vBytes.begin() + static_cast<long>(nFrom), vBytes.end()));
    // A refused response is only known by the time-out running out, so that case waits a shorter
    // time.
    const long nTimeout = c.bSynchronises ? 2000 : 200;
    EXPECT_EQ(pSource->GetNextResponse(nullptr, nullptr, nullptr, nullptr, &nSignature, nTimeout, nullptr),
              c.bSynchronises ? 0 : -1);
    EXPECT_EQ(pSource->IsSynchronized(), c.bSynchronises);
    if (c.bSynchronises)
    {
        ASSERT_TRUE(WaitUntil([&] { return pSource->MeasurementsAvailable(3) > 0; }));
        // Raw values are the unit's samples times 16, so 7 reads as 112. A single value also shows
        // that 1, 2 and 3 were dropped.
        EXPECT_EQ(pSource->ReadRawMeasurements(3, -1), std::vector<int32_t>{7 * 16});
    }
    // Without synchronisation even the good measurement blob at the end is not counted.
    EXPECT_EQ(pSource->GetMeasurementBlobCount(), c.bSynchronises ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlobResyncTest,
    testing::Values(SResyncCase{"Plain", {}, false, false, 0, true},
                    SResyncCase{"AfterNoise", {}, true, false, 0, true},
                    SResyncCase{"MeasurementBeforeInitDropped", {}, false, true, 0, true},
                    SResyncCase{"SplitOverDeliveries", {3, 9, 20}, true, true, 0, true},
                    SResyncCase{"ByteByByte", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false, false, 0, true},
                    SResyncCase{"OtherCounterRefused", {}, true, false, 1, false}),
    [](const testing::TestParamInfo<SResyncCase>& info) { return info.param.pName; });

TEST_F(BlobSourceTest, BadChecksumIsDroppedAndTheNextBlobInTheDeliveryKept)
{
    ZIDIStuntmanSource* pSource = NewSource();
    std::vector<uint8_t> vBad = Channel3({1, 2});
    // Byte 3 is the checksum. Changing only that leaves the length byte right, so the reader can
    // still find where the next blob begins.
    vBad[3] = static_cast<uint8_t>(vBad[3] + 1);
    m_pUnit->SendRaw(Joined({vBad, Channel3({5, 6, 7})}));
    // A count of 1 after two blobs means that the one with the bad checksum was not counted.
    ASSERT_TRUE(WaitUntil([&] { return pSource->GetMeasurementBlobCount() == 1; }));
    EXPECT_EQ(pSource->ReadRawMeasurements(3, -1), (std::vector<int32_t>{5 * 16, 6 * 16, 7 * 16}));
}

TEST_F(BlobSourceTest, OversizedMeasurementBlobStoresNothingButCounts)
{
    ZIDIStuntmanSource* pSource = NewSource();
    // A mask of eight channels with 40 samples each announces 648 bytes in a blob of 255.
    std::vector<uint8_t> vLying(kMaxBlobLength, 0x11);
    // The 648 bytes are 8 channels x 40 samples x 2 bytes, plus 8 bytes ahead of the samples. The
    // checksum is written after the other fields so that it matches them, and the blob is not
    // turned away for a bad checksum before its size matters.
    vLying[0] = kTypeMeasurement;
    vLying[1] = kMaxBlobLength;
    vLying[6] = 0xFF;
    vLying[7] = 40;
    vLying[3] = CalculateBlobChecksum(vLying.data());
    m_pUnit->SendRaw(Joined({vLying, Channel3({9})}));
    ASSERT_TRUE(WaitUntil([&] { return pSource->GetMeasurementBlobCount() == 2; }));
    // The qualified call asks the blob layer itself and passes by any override in the source. The
    // one sample on channel 3 is the 9 from the good blob.
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(pSource->ZIDIBlobSource::MeasurementsAvailable(n), n == 3 ? 1 : 0) << "channel " << n;
}

TEST_F(BlobSourceTest, LongResponseIsReassembledAndTruncatedToTheBuffer)
{
    ZIDIStuntmanSource* pSource = NewSource();
    std::vector<uint8_t> vPattern(600);
    // Multiples of 7 cut to a byte repeat only after 256 bytes, so a blob lost or put in the wrong
    // order changes the result.
    for (size_t i = 0; i < vPattern.size(); ++i)
        vPattern[i] = static_cast<uint8_t>(i * 7);
    m_pUnit->SetMemory(-1, 0x100, vPattern);
    // 600 bytes come in three blobs.
    std::vector<uint8_t> vRead(600);
    EXPECT_EQ(pSource->ReadNonVolatileMemory(-1, vRead.data(), 0x100, 600, 2000, nullptr), 0);
    EXPECT_EQ(vRead, vPattern);
    // A buffer of 100 keeps the first 100 and says so.
    uint8_t request[7] = {0xFF, 0x00, 0x01, 0x00, 0x00, 0x58, 0x02};
    // The request is written out by hand, low byte first: region 0xFF for -1, address 0x00000100
    // and count 0x0258, which is 600.
    std::vector<uint8_t> vShort(100);
    // Goes in as the size of the buffer and comes back as the number of bytes copied. Truncation
    // is no failure: the call still returns 0.
    long nBytes = 100;
    EXPECT_EQ(pSource->SendCmdAndGetResponse(kCmdReadNonVolatileMemory, request, 7, vShort.data(), &nBytes,
                                             2000, nullptr),
              0);
    EXPECT_EQ(nBytes, 100);
    EXPECT_EQ(vShort, std::vector<uint8_t>(vPattern.begin(), vPattern.begin() + 100));
}

// A response blob of the given length byte, shorter than a response header, with a good checksum.
std::vector<uint8_t> ShortResponseBlob(uint8_t nLength)
{
    // At least four bytes are sent even if the length byte says 1, because the checksum sits in
    // byte 3.
    std::vector<uint8_t> vBlob(std::max<uint8_t>(nLength, 4), 0x00);
    vBlob[0] = kTypeResponse | kFlagFirstBlob | kFlagLastBlob;
    vBlob[1] = nLength;
    // A blob of four bytes ends before the command byte.
    if (vBlob.size() > 4)
        vBlob[4] = kCmdGetStatus;
    vBlob[3] = CalculateBlobChecksum(vBlob.data());
    return vBlob;
}

// What arrives ahead of the real response: first the blobs of vBlobs, then the raw ones.
struct SStrayCase
{
    const char* pName;
    // Blobs of the awaited command's signature before its own response (flags, payload), or raw ones.
    std::vector<std::pair<uint8_t, std::vector<uint8_t>>> vBlobs;
    std::vector<std::vector<uint8_t>> vRaw;
};

class BlobStrayTest : public BlobSourceTest, public testing::WithParamInterface<SStrayCase>
{
};

TEST_P(BlobStrayTest, StrayAndShortBlobsAreDiscardedAndTheCommandsOwnResponseTaken)
{
    ZIDIStuntmanSource* pSource = NewSource();
    // The unit must not send a status answer of its own, since the test supplies the response.
    m_pUnit->m_bSilent = true;
    unsigned int nSignature = 0;
    ASSERT_EQ(pSource->SendCmd(kCmdGetStatus, nullptr, 0, &nSignature), 0);
    std::vector<uint8_t> vBytes;
    for (const auto& [nFlags, vPayload] : GetParam().vBlobs)
        vBytes = Joined({vBytes, GSimulatedStuntman::ResponseBlob(
                                     nFlags, kCmdGetStatus, static_cast<uint8_t>(nSignature), vPayload)});
    for (const std::vector<uint8_t>& vRaw : GetParam().vRaw)
        vBytes = Joined({vBytes, vRaw});
    // The strays in vBlobs carry the same command and signature as this response, so only their
    // flags can tell them apart. A blob that is both first and last has to start afresh: in
    // FirstBlobNeverFinished the result is 1, 2, 3 with no 9, 9, 8 ahead of it.
    vBytes = Joined({vBytes, GSimulatedStuntman::ResponseBlob(kFlagFirstBlob | kFlagLastBlob, kCmdGetStatus,
                                                              static_cast<uint8_t>(nSignature), {1, 2, 3})});
    m_pUnit->SendRaw(vBytes);
    uint8_t response[39] = {};
    long nBytes = sizeof response;
    unsigned char nCmd = 0;
    ASSERT_EQ(pSource->GetNextResponse(response, &nBytes, &nCmd, nullptr, &nSignature, 2000, nullptr), 0);
    EXPECT_EQ(nBytes, 3);
    EXPECT_EQ(std::vector<uint8_t>(response, response + 3), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(nCmd, kCmdGetStatus);
    // Nothing of the strays is left for the next command.
    m_pUnit->m_bSilent = false;
    // The unit answers again, and a leftover stray would be met by this command first.
    EXPECT_DOUBLE_EQ(pSource->GetMeasurementPeriod(1, 2000), 0.1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlobStrayTest,
    testing::Values(SStrayCase{"ContinuationWithoutFirst", {{kFlagLastBlob, {9}}}, {}},
                    SStrayCase{
                        "SeveralContinuationsWithoutFirst", {{0, {9}}, {0, {8}}, {kFlagLastBlob, {7}}}, {}},
                    SStrayCase{"FirstBlobNeverFinished", {{kFlagFirstBlob, {9, 9}}, {0, {8}}}, {}},
                    SStrayCase{"LengthFive", {}, {ShortResponseBlob(5)}},
                    SStrayCase{"LengthFourAndLess", {}, {ShortResponseBlob(4), ShortResponseBlob(1)}}),
    [](const testing::TestParamInfo<SStrayCase>& info) { return info.param.pName; });

TEST_F(BlobSourceTest, AfterHundredsOfRandomBlobsTheNextCommandIsAnswered)
{
    ZIDIStuntmanSource* pSource = NewSource();
    // The unit's period answer is 0.1 s; the strays carry any signature but the one it will echo, which
    // would make a stray of the right command indistinguishable from the answer.
    const uint8_t nNextSignature = pSource->GetRollingCounter();
    // A fixed seed, so that a failure comes back with the same blobs on the next run.
    std::mt19937 random(136);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 120);
    std::vector<uint8_t> vBytes;
    for (int n = 0; n < 300; ++n)
    {
        const auto nLength = static_cast<uint8_t>(length(random));
        // The vector has at least four bytes while the length byte may say 0 to 3, so lengths too
        // small for a header are among the strays.
        std::vector<uint8_t> vBlob(std::max<uint8_t>(nLength, 4));
        for (uint8_t& b : vBlob)
            b = static_cast<uint8_t>(byte(random));
        vBlob[1] = nLength;
        // Byte 5 is the signature. The cast makes 255 + 1 wrap to 0, which still differs from the
        // expected one.
        if (vBlob.size() > 5 && vBlob[5] == nNextSignature)
            vBlob[5] = static_cast<uint8_t>(nNextSignature + 1);
        // Calculated last, after the length and signature are final; with a wrong checksum the
        // strays would be dropped before their contents were looked at.
        vBlob[3] = CalculateBlobChecksum(vBlob.data());
        vBytes = Joined({vBytes, vBlob});
    }
    m_pUnit->SendRaw(vBytes);
    EXPECT_DOUBLE_EQ(pSource->GetMeasurementPeriod(1, 2000), 0.1);
}

TEST_F(BlobSourceTest, DeviceErrorFailsTheCommandAfterCopyingThePayload)
{
    ZIDIStuntmanSource* pSource = NewSource();
    // The flag holds for one answer only, so the second request below gets a normal one.
    m_pUnit->m_bErrorFlagOnce = true;
    uint8_t response[4] = {};
    long nBytes = sizeof response;
    EXPECT_EQ(pSource->SendCmdAndGetResponse(kCmdGetMeasurementPeriod, nullptr, 0, response, &nBytes, 2000,
                                             nullptr),
              -1);
    // The payload has been copied although the call failed, so a caller must go by the return
    // value and not by the byte count.
    EXPECT_EQ(nBytes, 4);
    // The next command is not disturbed.
    EXPECT_DOUBLE_EQ(pSource->GetMeasurementPeriod(1, 2000), 0.1);
}

TEST_F(BlobSourceTest, RollingCounterWrapsAndSignaturesStillMatch)
{
    ZIDIStuntmanSource* pSource = NewSource();
    const size_t nBefore = m_pUnit->Commands().size();
    // 260 is more than the 256 values of the one-byte counter, so it wraps at least once wherever
    // it stands at the start.
    for (int i = 0; i < 260; ++i)
        ASSERT_EQ(pSource->SetMeasurementPeriod(0.01, 1, 2000), 0) << "command " << i;
    const std::vector<GSimulatedStuntman::SCommand> vCommands = m_pUnit->Commands();
    ASSERT_EQ(vCommands.size(), nBefore + 260);
    // The cast carries the step over the wrap: after 0 comes 255. The comparison begins with the
    // commands sent while opening.
    for (size_t i = 1; i < vCommands.size(); ++i)
        EXPECT_EQ(vCommands[i].m_nCounter, static_cast<uint8_t>(vCommands[i - 1].m_nCounter - 1));
}

TEST_F(BlobSourceTest, MemoryMovesInChunks)
{
    ZIDIStuntmanSource* pSource = NewSource();
    m_pUnit->ClearCommands();
    // One byte more than a read chunk of 6144, so a second read for a single byte at address 6144
    // is needed. The write below does the same with 245 bytes against a chunk of 244.
    std::vector<uint8_t> vRead(6145);
    EXPECT_EQ(pSource->ReadNonVolatileMemory(-1, vRead.data(), 0, 6145, 5000, nullptr), 0);
    std::vector<uint8_t> vWrite(245);
    for (size_t i = 0; i < vWrite.size(); ++i)
        vWrite[i] = static_cast<uint8_t>(i);
    EXPECT_EQ(pSource->WriteNonVolatileMemory(-1, vWrite.data(), 0x1000, 245, 5000, nullptr), 0);
    const std::vector<GSimulatedStuntman::SCommand> vCommands = m_pUnit->Commands();
    ASSERT_EQ(vCommands.size(), 4u);
    // Reads: region, address, 2-byte count; writes: region, address, 1-byte count, data.
    EXPECT_EQ(vCommands[0].m_nCode, kCmdReadNonVolatileMemory);
    EXPECT_EQ(GetUInt16(&vCommands[0].m_vPayload[5]), 6144);
    EXPECT_EQ(GetUInt32(&vCommands[1].m_vPayload[1]), 6144u);
    EXPECT_EQ(GetUInt16(&vCommands[1].m_vPayload[5]), 1);
    EXPECT_EQ(vCommands[2].m_nCode, kCmdWriteNonVolatileMemory);
    EXPECT_EQ(vCommands[2].m_vPayload[5], 244);
    EXPECT_EQ(GetUInt32(&vCommands[3].m_vPayload[1]), 0x1000u + 244);
    EXPECT_EQ(vCommands[3].m_vPayload[5], 1);
    // The unit's memory is compared as well, to show that the two writes join without a gap or
    // overlap at 0x1000 + 244.
    const std::vector<uint8_t> vMemory = m_pUnit->Memory(-1);
    EXPECT_EQ(std::vector<uint8_t>(vMemory.begin() + 0x1000, vMemory.begin() + 0x1000 + 245), vWrite);
}

TEST_F(BlobSourceTest, SilentUnitGivesTheNoAnswerPeriod)
{
    ZIDIStuntmanSource* pSource = NewSource();
    m_pUnit->m_bSilent = true;
    // A time-out is reported as a period of 1000000 and not as an error code, so callers have to
    // compare with that value.
    EXPECT_DOUBLE_EQ(pSource->GetMeasurementPeriod(1, 100), 1000000.0);
}

TEST_F(BlobSourceTest, LateAnswerIsDiscardedAndTheNextCommandSucceeds)
{
    ZIDIStuntmanSource* pSource = NewSource();
    // The unit takes the command but keeps its answer back, so the request below times out after
    // 100 ms.
    m_pUnit->m_bHoldAnswers = true;
    uint8_t status[39];
    long nBytes = sizeof status;
    EXPECT_EQ(pSource->SendCmdAndGetResponse(kCmdGetStatus, nullptr, 0, status, &nBytes, 100, nullptr), -1);
    // The status answer arrives after its time-out, before the next command's own answer.
    m_pUnit->ReleaseHeldAnswers();
    ASSERT_TRUE(m_pUnit->WaitForCommands(m_pUnit->Commands().size()));
    // The late status answer carries the signature of the command that timed out, so it must not
    // be taken for the period.
    EXPECT_DOUBLE_EQ(pSource->GetMeasurementPeriod(1, 2000), 0.1);
    nBytes = sizeof status;
    // The command that failed before now gets its own full answer of 39 bytes.
    EXPECT_EQ(pSource->SendCmdAndGetResponse(kCmdGetStatus, nullptr, 0, status, &nBytes, 2000, nullptr), 0);
    EXPECT_EQ(nBytes, 39);
}
} // namespace
