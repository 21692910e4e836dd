/*
 * Runs the USB layer against a fake stack whose input, errors and plugging the tests script. A
 * device is made from a spec, given its modes and then opened; opening starts a reader thread,
 * except for direct reads, which takes packets from the pipes, shapes them and puts them in a
 * buffer or hands them to a callback. Because of that thread the tests wait for a visible effect
 * before they check a result. The later tests cover the queues of arrivals and removals, port
 * names and the wrapper that owns a device.
 */
#include "Platform/USB/QBXUSB.h"
#include "Platform/USB/MUSBX.h"
#include "Platform/USB/QBXUSBNotification.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/TallyscopeTest.h"
#include "Support/WaitUntil.h"

#include <gtest/gtest.h>

#include <numeric>
#include <thread>

namespace
{
constexpr uint32_t kVendor = 0x1234;
constexpr uint32_t kProduct = 1;
constexpr uint32_t kLocation = 0x14200000;

// Builds a string from byte values. Unlike a plain literal turned into a string, it doesn't stop
// at the first zero byte.
std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

// Subpackets of 16 bytes: kept data first, then filler; a null sub-packet is all zero.
std::string SubPacket(const std::string& sData)
{
    std::string s = sData;
    // The filler isn't zero, so any of it that slips through the shaping shows up in the result.
    s.resize(16, '\x7f');
    return s;
}

// A device on the fake stack, made from its spec and released at the end.
class USBDeviceTest : public ::testing::Test
{
protected:
    QBX_USBBulkDevice* Make(uint16_t nMaxPacketSize = 64, bool bHID = false, uint32_t nLocation = kLocation)
    {
        // Plugged before the lookup below, which finds only attached devices.
        m_Backend.Plug(GFakeUSBBackend::Device(kVendor, kProduct, nLocation, bHID),
                       GFakeUSBBackend::BulkPipes(nMaxPacketSize));
        QBX_USBSpec* pSpec = nullptr;
        EXPECT_EQ(QBX_GetUSBSpecByLocation(kVendor, kProduct, nLocation, bHID, &pSpec), 0);
        QBX_USBBulkDevice* pDevice = QBX_MakeUSBBulkDeviceFromSpec(pSpec);
        // The spec is needed only to make the device and is released at once; the device is used
        // long after.
        QBX_ReleaseUSBSpec(pSpec);
        // TearDown releases what is listed here, so tests must not release a device from Make
        // themselves.
        m_vDevices.push_back(pDevice);
        return pDevice;
    }
    void TearDown() override
    {
        // Runs before the members are destroyed, so the fake stack still exists while the devices
        // are released.
        for (QBX_USBBulkDevice* pDevice : m_vDevices)
            QBX_ReleaseUSBBulkDevice(pDevice);
    }
    // Reads up to nWanted bytes. The length goes in as the room available and comes out as the
    // bytes delivered, so a short read gives a shorter string and fails the caller's comparison.
    std::string ReadAll(QBX_USBBulkDevice* pDevice, uint32_t nWanted, int32_t nSelector = 0)
    {
        std::string s(nWanted, '\0');
        uint32_t nLength = nWanted;
        EXPECT_EQ(QBX_ReadBytes(pDevice, s.data(), &nLength, 2000, nSelector), 0);
        s.resize(nLength);
        return s;
    }

    GFakeUSBBackend m_Backend;
    std::vector<QBX_USBBulkDevice*> m_vDevices;
};

struct SShapeCase
{
    const char* pName;
    std::string sPacket;
    uint16_t nSubPacketSize;
    uint16_t nDataBytes;
    // What must be left at the front of the packet after compaction.
    std::string sKept;
};

class USBShapingTest : public ::testing::TestWithParam<SShapeCase>
{
};

TEST_P(USBShapingTest, SubPacketsKeepTheirDataBytesAndDropNullOnes)
{
    // A copy, because compaction moves the kept bytes forward in place and the parameter is
    // constant. The function returns how many bytes at the front are valid.
    std::string s = GetParam().sPacket;
    const uint32_t n =
        QBX_CompactSubPackets(reinterpret_cast<uint8_t*>(s.data()), static_cast<uint32_t>(s.size()),
                              GetParam().nSubPacketSize, GetParam().nDataBytes);
    EXPECT_EQ(s.substr(0, n), GetParam().sKept);
}

// In the first case 64 bytes hold four sub-packets; the null one goes and 3 * 5 = 15 bytes stay.
// Only the data bytes decide what is null, so five zeros before filler give nothing. In the small
// case the pair 0, 'e' is kept whole, zero included, since one of its bytes isn't zero.
INSTANTIATE_TEST_SUITE_P(
    Packets, USBShapingTest,
    ::testing::Values(
        SShapeCase{"ThirdOfFourIsNull",
                   SubPacket("abcde") + SubPacket("fghij") + std::string(16, '\0') + SubPacket("klmno"), 16,
                   5, "abcdefghijklmno"},
        SShapeCase{"PartialTailDropped", SubPacket("abcde") + "xyz", 16, 5, "abcde"},
        SShapeCase{"FillerOfANullSubPacketDoesNotKeepIt", std::string(5, '\0') + std::string(11, 'f'), 16, 5,
                   ""},
        SShapeCase{"WholePacketIsOneSubPacket", "0123456789", 10, 10, "0123456789"},
        SShapeCase{"SmallSubPackets", Bytes({'a', 'b', 0, 0, 0, 0, 'c', 'd', 0, 'e'}), 2, 2,
                   Bytes({'a', 'b', 'c', 'd', 0, 'e'})},
        SShapeCase{"WideDataBytes", std::string(10, 'w') + "------" + std::string(10, '\0') + "++++++", 16,
                   10, std::string(10, 'w')}),
    [](const auto& info) { return std::string(info.param.pName); });

// Only zeros at the end are cut: "OK" with 62 zeros has length 2, but 'a', 0, 'b' stays 3 long
// because its zero lies inside.
TEST(USBTextModeTest, TrailingZerosGoAndAllZeroPacketsDeliverNothing)
{
    const std::string sTwo = "OK" + std::string(62, '\0');
    EXPECT_EQ(QBX_ShapeTextInput(reinterpret_cast<const uint8_t*>(sTwo.data()), 64), 2u);
    const std::string sZeros(64, '\0');
    EXPECT_EQ(QBX_ShapeTextInput(reinterpret_cast<const uint8_t*>(sZeros.data()), 64), 0u);
    const std::string sInner = Bytes({'a', 0, 'b'});
    EXPECT_EQ(QBX_ShapeTextInput(reinterpret_cast<const uint8_t*>(sInner.data()), 3), 3u);
}

struct SHIDCase
{
    const char* pName;
    bool bFilter;
    std::string sReport;
    // Both byte counts include the four-byte report the test always sends first.
    uint32_t nMeasurementBytes;
    uint32_t nResponseBytes;
    uint8_t nMeasurementsInLastPacket;
};

class HIDSortingTest : public USBDeviceTest, public ::testing::WithParamInterface<SHIDCase>
{
};

// Sends a measurement report and then the case's own, and checks which buffer each reached.
// Selector 1 is the buffer for measurements and 0 the one for responses.
TEST_P(HIDSortingTest, ReportsGoToTheirBuffer)
{
    QBX_USBBulkDevice* pDevice = Make(64, true);
    QBX_SetWantsHIDInputFiltering(pDevice, GetParam().bFilter);
    ASSERT_EQ(QBX_OpenUSBPortForIO(pDevice), 0);
    // This first report sets the measurement count to 3, so a later report that resets the count
    // can be told from one that leaves it alone.
    m_Backend.QueueInput(kLocation, 0, Bytes({3, 7, 1, 2}));
    // Waits for the sum of both buffers, since which of them fills depends on the case.
    ASSERT_TRUE(
        WaitUntil([&] { return QBX_BytesAvailable(pDevice, 1) + QBX_BytesAvailable(pDevice, 0) == 4; }));
    m_Backend.QueueInput(kLocation, 0, GetParam().sReport);
    const uint32_t nTotal = 4 + static_cast<uint32_t>(GetParam().sReport.size());
    ASSERT_TRUE(
        WaitUntil([&] { return QBX_BytesAvailable(pDevice, 1) + QBX_BytesAvailable(pDevice, 0) == nTotal; }));
    EXPECT_EQ(QBX_BytesAvailable(pDevice, 1), GetParam().nMeasurementBytes);
    EXPECT_EQ(QBX_BytesAvailable(pDevice, 0), GetParam().nResponseBytes);
    EXPECT_EQ(QBX_GetNumberOfMeasurementsInLastPacket(pDevice), GetParam().nMeasurementsInLastPacket);
}

// The first byte sorts a report: 0x3F still counts as measurements and gives 4 + 3 = 7 bytes and a
// count of 63, while 0x40 is already a response and leaves the count at 3. 0x41 and 0xFF are
// responses that also set it to 0. Without filtering all 4 + 2 bytes are responses and the count
// stays 0.
INSTANTIATE_TEST_SUITE_P(
    Reports, HIDSortingTest,
    ::testing::Values(SHIDCase{"MeasurementCountsItself", true, Bytes({0x3F, 1, 2}), 7, 0, 0x3F},
                      SHIDCase{"ResponseKeepsTheCount", true, Bytes({0x40, 16, 0}), 4, 3, 3},
                      SHIDCase{"StopResponseResetsTheCount", true, Bytes({0x41, 25}), 4, 2, 0},
                      SHIDCase{"InitResponseResetsTheCount", true, Bytes({0xFF, 26, 9}), 4, 3, 0},
                      SHIDCase{"UnfilteredAllAreResponses", false, Bytes({1, 2}), 0, 6, 0}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST_F(USBDeviceTest, HIDWritesGoOutWithReportIDZeroFirst)
{
    QBX_USBBulkDevice* pDevice = Make(64, true);
    ASSERT_EQ(QBX_OpenUSBPortForIO(pDevice), 0);
    EXPECT_EQ(QBX_WriteBytes(pDevice, "\x10\x02", 2), 0);
    // The caller's two bytes go out as three, with a zero in front.
    EXPECT_EQ(m_Backend.Written(kLocation), std::vector<std::string>{Bytes({0, 0x10, 2})});
}

TEST_F(USBDeviceTest, LookupsGiveOneSpecPerDeviceOfThePairOnly)
{
    QBX_USBSpecArray* pSpecs = nullptr;
    ASSERT_EQ(QBX_GetUSBSpecsForDevice(kVendor, kProduct, false, &pSpecs), 0);
    // No match is a success with an empty array, not an error, and that array has to be released
    // like a full one.
    EXPECT_TRUE(pSpecs->empty());
    QBX_ReleaseUSBSpecArray(pSpecs);

    // Only the first of these three fits the lookup: the second is a HID device and the third has
    // another product.
    m_Backend.Plug(GFakeUSBBackend::Device(kVendor, kProduct, 0x01100000));
    m_Backend.Plug(GFakeUSBBackend::Device(kVendor, kProduct, 0x01200000, true));
    m_Backend.Plug(GFakeUSBBackend::Device(kVendor, 2, 0x01300000));
    ASSERT_EQ(QBX_GetUSBSpecsForDevice(kVendor, kProduct, false, &pSpecs), 0);
    ASSERT_EQ(pSpecs->size(), 1u);
    uint32_t nLocation = 0;
    EXPECT_EQ(QBX_GetUSBSpecLocation((*pSpecs)[0], &nLocation), 0);
    EXPECT_EQ(nLocation, 0x01100000u);
    QBX_ReleaseUSBSpecArray(pSpecs);

    QBX_USBSpec* pSpec = nullptr;
    // A device is at this location, but with product 2. The call still returns 0 and leaves the
    // spec null, so callers have to check the pointer and not just the result.
    EXPECT_EQ(QBX_GetUSBSpecByLocation(kVendor, kProduct, 0x01300000, false, &pSpec), 0);
    EXPECT_EQ(pSpec, nullptr);
    EXPECT_EQ(QBX_GetUSBSpecsForDevice(kVendor, kProduct, false, nullptr), kQBXNullArgument);
}

TEST_F(USBDeviceTest, ADeviceHeldElsewhereIsMadeWithItsInUseFlag)
{
    m_Backend.Plug(GFakeUSBBackend::Device(kVendor, kProduct, kLocation));
    m_Backend.SetBusy(kLocation, true);
    QBX_USBSpec* pSpec = nullptr;
    QBX_GetUSBSpecByLocation(kVendor, kProduct, kLocation, false, &pSpec);
    QBX_USBBulkDevice* pDevice = QBX_MakeUSBBulkDeviceFromSpec(pSpec);
    QBX_ReleaseUSBSpec(pSpec);
    ASSERT_NE(pDevice, nullptr);
    EXPECT_TRUE(QBX_IsDeviceInUse(pDevice));
    // Released by hand because this device wasn't made through Make and isn't on TearDown's list.
    QBX_ReleaseUSBBulkDevice(pDevice);
    EXPECT_EQ(QBX_MakeUSBBulkDeviceFromSpec(nullptr), nullptr);
}

TEST_F(USBDeviceTest, ReadsGiveWhatCameWithinTheTimeOutAndZeroBytesAtOnce)
{
    QBX_USBBulkDevice* pDevice = Make();
    ASSERT_EQ(QBX_OpenUSBPortForIO(pDevice), 0);
    char buffer[16] = {};
    // Asking for zero bytes must return at once; otherwise this call would sit out its long
    // time-out.
    uint32_t nLength = 0;
    EXPECT_EQ(QBX_ReadBytes(pDevice, buffer, &nLength, 100000, 0), 0);
    m_Backend.QueueInput(kLocation, 1, "abc");
    ASSERT_TRUE(WaitUntil([&] { return QBX_BytesAvailable(pDevice, 0) == 3; }));
    // The length is set again before each read, since the call overwrites it. Here 10 bytes are
    // asked for and 3 have come, so the read ends at its time-out with those 3 and still reports
    // success.
    nLength = 10;
    EXPECT_EQ(QBX_ReadBytes(pDevice, buffer, &nLength, 20, 0), 0);
    EXPECT_EQ(std::string(buffer, nLength), "abc");
    nLength = 10;
    EXPECT_EQ(QBX_ReadBytes(pDevice, buffer, &nLength, 5, 0), 0);
    // A time-out with no input also returns 0. Only the length tells it from a read that got
    // something.
    EXPECT_EQ(nLength, 0u);
}

TEST_F(USBDeviceTest, AnUnpluggedDeviceEndsItsReaderAndRefusesAtOnce)
{
    QBX_USBBulkDevice* pDevice = Make();
    ASSERT_EQ(QBX_OpenUSBPortForIO(pDevice), 0);
    m_Backend.Unplug(kLocation);
    // The reader thread finds out first and leaves its error in the device, from where the later
    // calls take it.
    ASSERT_TRUE(WaitUntil([&] { return pDevice->nLastError.load() == kIOReturnNotResponding; }));
    char buffer[4];
    uint32_t nLength = 4;
    // The long time-out isn't used up: a recorded loss of the device ends the read before any
    // waiting.
    EXPECT_EQ(QBX_ReadBytes(pDevice, buffer, &nLength, 100000, 0), kIOReturnNotResponding);
    EXPECT_EQ(QBX_WriteBytes(pDevice, "x", 1), kIOReturnNotResponding);
    EXPECT_EQ(QBX_ClearInput(pDevice, 0), kIOReturnNotResponding);
    EXPECT_EQ(QBX_BytesAvailable(pDevice, 0), 0u);
    EXPECT_FALSE(QBX_IsDeviceStillValid(pDevice));
}

// What a data callback was given; the reader thread writes it.
struct SCollected
{
    std::mutex mutex;
    std::string sBytes;
    // Returns a copy made under the lock, so the test thread never looks at the string while the
    // reader is appending to it.
    std::string Seen()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return sBytes;
    }
};

// Appends each piece it is given with its length, so zero bytes survive and the pieces join in the
// order of arrival.
int32_t CollectBytes(const void* pBytes, uint32_t nLength, void* pUserData)
{
    auto* pCollected = static_cast<SCollected*>(pUserData);
    std::lock_guard<std::mutex> lock(pCollected->mutex);
    pCollected->sBytes.append(static_cast<const char*>(pBytes), nLength);
    return 0;
}

TEST_F(USBDeviceTest, ADataCallbackTakesTheInputInsteadOfTheBuffer)
{
    QBX_USBBulkDevice* pDevice = Make();
    SCollected collected;
    // Set before the port is opened, so the reader has the callback from its first packet.
    QBX_SetBulkUSBDataCallback(pDevice, CollectBytes, &collected);
    ASSERT_EQ(QBX_OpenUSBPortForIO(pDevice), 0);
    m_Backend.QueueInput(kLocation, 1, "data");
    ASSERT_TRUE(WaitUntil([&] { return collected.Seen() == "data"; }));
    char buffer[4];
    uint32_t nLength = 4;
    // With a callback there is no buffered input to read, and the read says so with an error
    // instead of waiting.
    EXPECT_EQ(QBX_ReadBytes(pDevice, buffer, &nLength, 10, 0), kQBXNoDevice);
    EXPECT_EQ(QBX_BytesAvailable(pDevice, 0), 0u);
}

struct SSubPacketSizes
{
    uint16_t nSize;
    uint16_t nDataBytes;
    int32_t nResult;
};

class SubPacketSizeTest : public USBDeviceTest, public ::testing::WithParamInterface<SSubPacketSizes>
{
};

TEST_P(SubPacketSizeTest, SizesBeyondThePacketOrDataBeyondTheSubPacketAreRefused)
{
    QBX_USBBulkDevice* pDevice = Make(64);
    EXPECT_EQ(QBX_ExpectSubPackets(pDevice, GetParam().nSize, GetParam().nDataBytes), GetParam().nResult);
    // Refused sizes must leave the mode off, or the reader would go on to split packets by sizes
    // that don't fit.
    EXPECT_EQ(pDevice->bExpectSubPackets.load(), GetParam().nResult == 0);
}

// Both limits are inclusive: 64 of 64 is accepted, while 17 data bytes in a sub-packet of 16 and a
// sub-packet of 65 in a packet of 64 are refused.
INSTANTIATE_TEST_SUITE_P(Sizes, SubPacketSizeTest,
                         ::testing::Values(SSubPacketSizes{16, 5, 0},
                                           SSubPacketSizes{16, 17, kQBXBadSubPacketSizes},
                                           SSubPacketSizes{65, 5, kQBXBadSubPacketSizes},
                                           SSubPacketSizes{64, 64, 0}));

TEST_F(USBDeviceTest, SubPacketsAndTextModeShapeWhatTheListenerBuffers)
{
    QBX_USBBulkDevice* pDevice = Make();
    ASSERT_EQ(QBX_ExpectSubPackets(pDevice, 16, 5), 0);
    ASSERT_EQ(QBX_OpenUSBPortForIO(pDevice), 0);
    m_Backend.QueueInput(
        kLocation, 1, SubPacket("abcde") + SubPacket("fghij") + std::string(16, '\0') + SubPacket("klmno"));
    // 64 bytes went in and 15 come out, so the shaping takes place before buffering and readers
    // never see filler.
    EXPECT_EQ(ReadAll(pDevice, 15), "abcdefghijklmno");
    // Switched on while the port is open, and it applies to the next packet without reopening.
    QBX_SetTextMode(pDevice, true);
    m_Backend.QueueInput(kLocation, 1, "OK" + std::string(62, '\0'));
    EXPECT_EQ(ReadAll(pDevice, 2), "OK");
}

TEST_F(USBDeviceTest, LargePacketsArriveWholeWhateverThePipesMaximum)
{
    QBX_USBBulkDevice* pDevice = Make(512);
    ASSERT_EQ(QBX_OpenUSBPortForIO(pDevice), 0);
    std::string sPacket(512, 'p');
    // A different last byte shows a lost or shifted end, which a row of equal bytes would hide.
    sPacket.back() = 'q';
    m_Backend.QueueInput(kLocation, 1, sPacket);
    EXPECT_EQ(ReadAll(pDevice, 512), sPacket);
}

// Eight bytes: the length with its low byte first, then four zeros. 40000 is 0x9C40 and begins
// 0x40, 0x9C, 0, 0.
std::string Header(uint32_t nLength)
{
    return Bytes({static_cast<int>(nLength & 0xFF), static_cast<int>((nLength >> 8) & 0xFF),
                  static_cast<int>((nLength >> 16) & 0xFF), static_cast<int>(nLength >> 24), 0, 0, 0, 0});
}

// In this mode a message is a header followed by as many bytes as it announces, over as many
// packets as that takes. Readers get the message without its header.
TEST_F(USBDeviceTest, LengthPrefixedMessagesArriveWholeAndOversizedOnesAreDroppedUntilQuiet)
{
    QBX_USBBulkDevice* pDevice = Make();
    QBX_SetBulkReadMode(pDevice, kQBXReadModeLengthPrefixed);
    // Choosing the mode also makes writes wait for the listener, so an answer can't come before
    // something is reading.
    EXPECT_TRUE(pDevice->bWriteWait.load());
    ASSERT_EQ(QBX_OpenUSBPortForIO(pDevice), 0);
    EXPECT_EQ(QBX_WriteBytes(pDevice, "go", 2), 0); // waits for the listener to start
    m_Backend.QueueInput(kLocation, 1, Header(100));
    m_Backend.QueueInput(kLocation, 1, std::string(60, 'a'));
    m_Backend.QueueInput(kLocation, 1, std::string(40, 'b'));
    // 60 + 40 bytes from two packets make up the 100 announced.
    EXPECT_EQ(ReadAll(pDevice, 100), std::string(60, 'a') + std::string(40, 'b'));

    // A header that announces more than a message may hold: its bytes and all that follows without a
    // pause are dropped; the next header after a quiet pipe is read again.
    m_Backend.QueueInput(kLocation, 1, Header(40000) + std::string(30000, 'x') + Header(3) + "bad");
    ASSERT_TRUE(WaitUntil([&] { return m_Backend.PendingInput(kLocation, 1) == 0; }));
    // An idle read counted after the queue is empty proves that the reader has seen the pipe
    // quiet. Sent any sooner, the good message could still be dropped with the rest of the
    // oversized one.
    const int nIdle = m_Backend.IdleReads(kLocation);
    ASSERT_TRUE(WaitUntil([&] { return m_Backend.IdleReads(kLocation) > nIdle; }));
    m_Backend.QueueInput(kLocation, 1, Header(4) + "good");
    EXPECT_EQ(ReadAll(pDevice, 4), "good");
    // Nothing of the dropped bytes may be left, including the small message "bad" that came
    // directly behind them.
    EXPECT_EQ(QBX_BytesAvailable(pDevice, 0), 0u);
}

TEST_F(USBDeviceTest, AShortHeaderDeliversNothing)
{
    QBX_USBBulkDevice* pDevice = Make();
    QBX_SetBulkReadMode(pDevice, kQBXReadModeLengthPrefixed);
    ASSERT_EQ(QBX_OpenUSBPortForIO(pDevice), 0);
    // Three bytes are fewer than the eight of a header, so no length can be taken from them.
    m_Backend.QueueInput(kLocation, 1, "abc");
    // The short piece has to be taken off the pipe by itself before the real message is queued
    // behind it.
    ASSERT_TRUE(WaitUntil([&] { return m_Backend.PendingInput(kLocation, 1) == 0; }));
    m_Backend.QueueInput(kLocation, 1, Header(2) + "ok");
    EXPECT_EQ(ReadAll(pDevice, 2), "ok");
}

TEST_F(USBDeviceTest, StallsAreClearedAndReadingGoesOn)
{
    QBX_USBBulkDevice* pDevice = Make();
    ASSERT_EQ(QBX_OpenUSBPortForIO(pDevice), 0);
    // Two different failures before the data. Only the stall needs clearing, hence the count of 1
    // below; the time-out is just read past. Neither may stay behind as the device's last error.
    m_Backend.QueueResult(kLocation, 1, kIOUSBPipeStalled);
    m_Backend.QueueResult(kLocation, 1, kIOUSBTransactionTimeout);
    m_Backend.QueueInput(kLocation, 1, "after");
    EXPECT_EQ(ReadAll(pDevice, 5), "after");
    EXPECT_EQ(m_Backend.StallsCleared(kLocation), 1);
    EXPECT_EQ(pDevice->nLastError.load(), 0);
}

TEST_F(USBDeviceTest, OverflowIsRememberedAndReportedByTheNextRead)
{
    QBX_USBBulkDevice* pDevice = Make();
    ASSERT_EQ(QBX_OpenUSBPortForIO(pDevice), 0);
    // One packet more than the buffer has room for, with nobody reading meanwhile.
    for (uint32_t i = 0; i < kQBXBulkBufferSize / 64 + 1; ++i)
        m_Backend.QueueInput(kLocation, 1, std::string(64, 'o'));
    ASSERT_TRUE(WaitUntil([&] { return pDevice->nLastError.load() == kQBXBufferOverflow; }));
    char buffer[64];
    uint32_t nLength = 64;
    // The error doesn't cost the buffered data: the read reports the overflow and still delivers
    // its 64 bytes.
    EXPECT_EQ(QBX_ReadBytes(pDevice, buffer, &nLength, 10, 0), kQBXBufferOverflow);
    EXPECT_EQ(nLength, 64u);
}

// In this mode opening starts no reader and each read goes to the pipe itself, so there is no
// buffer to clear or wait on.
TEST_F(USBDeviceTest, DirectReadsTakeThePipeWithoutAThread)
{
    QBX_USBBulkDevice* pDevice = Make();
    QBX_SetBulkUSBDeviceDirectRead(pDevice, true);
    ASSERT_EQ(QBX_OpenUSBPortForIO(pDevice), 0);
    EXPECT_FALSE(pDevice->bReaderRunning.load());
    EXPECT_EQ(QBX_ClearInput(pDevice, 0), kQBXNoDevice);
    m_Backend.QueueInput(kLocation, 1, "direct");
    char buffer[16];
    uint32_t nLength = 16;
    EXPECT_EQ(QBX_ReadBytes(pDevice, buffer, &nLength, 0, -1), 0);
    EXPECT_EQ(std::string(buffer, nLength), "direct");
    m_Backend.QueueResult(kLocation, 1, kIOUSBPipeStalled);
    nLength = 16;
    // A stall met by a direct read is cleared within the call, which then returns success with
    // zero bytes. The caller has to read again.
    EXPECT_EQ(QBX_ReadBytes(pDevice, buffer, &nLength, 0, -1), 0);
    EXPECT_EQ(nLength, 0u);
    EXPECT_EQ(m_Backend.StallsCleared(kLocation), 1);
}

// Closing has to stop the reader before it frees the buffer the reader writes to. Twenty rounds
// with input always at hand give a wrong order many chances to show.
TEST_F(USBDeviceTest, ClosingWhileInputPoursInStopsTheReaderBeforeItsBuffersGo)
{
    QBX_USBBulkDevice* pDevice = Make();
    std::atomic<bool> bPouring{true};
    std::thread pourer(
        [&]
        {
            // Tops the queue up to about eight packets, so input never dries up and never piles up
            // without limit either.
            while (bPouring)
                if (m_Backend.PendingInput(kLocation, 1) < 8)
                    m_Backend.QueueInput(kLocation, 1, std::string(64, 'z'));
        });
    for (int i = 0; i < 20; ++i)
    {
        ASSERT_EQ(QBX_OpenUSBPortForIO(pDevice), 0);
        // Closing only once bytes have arrived makes sure the reader is at work at that moment.
        ASSERT_TRUE(WaitUntil([&] { return QBX_BytesAvailable(pDevice, 0) > 0; }));
        EXPECT_EQ(QBX_CloseUSBPort(pDevice), 0);
        EXPECT_FALSE(pDevice->bReaderRunning.load());
        // A capacity of 0 shows that closing has given the buffer up; the next round's open has to
        // make it anew.
        EXPECT_EQ(pDevice->bulkBuffer.nCapacity, 0u);
    }
    // The flag is cleared before the join, or the pouring thread would never end.
    bPouring = false;
    pourer.join();
    EXPECT_EQ(m_Backend.OpenHandles(kLocation), 0);
}

TEST_F(USBDeviceTest, AGarminDataNoticeHandsTheBulkPacketsToTheCallback)
{
    QBX_USBBulkDevice* pDevice = Make();
    SCollected collected;
    QBX_SetBulkUSBDataCallback(pDevice, CollectBytes, &collected);
    QBX_SetBulkReadMode(pDevice, kQBXReadModeGarmin);
    // The notices on pipe 3 and the packets on pipe 1 are queued before opening, so the reader
    // finds the whole exchange ready as soon as it starts.
    m_Backend.QueueInput(kLocation, 3, Bytes({0, 0, 0, 0, 6, 0, 0, 0}));
    m_Backend.QueueInput(kLocation, 3, Bytes({0, 0, 0, 0, 2, 0, 0, 0}));
    m_Backend.QueueInput(kLocation, 1, "one");
    m_Backend.QueueInput(kLocation, 1, "two");
    ASSERT_EQ(QBX_OpenUSBPortForIO(pDevice), 0);
    ASSERT_TRUE(WaitUntil(
        [&] { return pDevice->bSessionStarted.load() && m_Backend.PendingInput(kLocation, 1) == 0; }));
    // A packet on pipe 3 that isn't one of these notices goes to the callback unchanged. The
    // escape ends before the 'r', so it is five bytes long.
    m_Backend.QueueInput(kLocation, 3, "\x14rest");
    ASSERT_TRUE(WaitUntil([&] { return m_Backend.PendingInput(kLocation, 3) == 0; }));
    // 3 + 3 + 5 = 11 bytes, in the order the packets were handled.
    ASSERT_TRUE(WaitUntil([&] { return collected.Seen().size() == 11; }));
    EXPECT_EQ(collected.Seen(), "onetwo\x14rest");
}

// Notifications.

TEST_F(USBDeviceTest, AttachedDevicesAreReportedOnceAndEventsQueueInOrder)
{
    // Attached before the registration, and still reported as added, so a new listener doesn't
    // have to enumerate separately.
    m_Backend.Plug(GFakeUSBBackend::Device(kVendor, kProduct, 0x01100000));
    QBX_USBNotificationRecord* pRecord = nullptr;
    ASSERT_EQ(QBX_RegisterForUSBNotification(kVendor, kProduct, false, &pRecord), 0);
    EXPECT_EQ(QBX_GetDeviceAdded(pRecord), 0x01100000u);
    EXPECT_EQ(QBX_GetDeviceAdded(pRecord), 0u);
    EXPECT_EQ(QBX_GetDeviceRemoved(pRecord), 0u);
    // Each device is gone again before anything is drained. Its removal doesn't cancel its
    // arrival: both stay in their own queue, and a listener may hear of a device that is no longer
    // there.
    for (uint32_t nLocation : {0x01200000u, 0x01300000u})
    {
        m_Backend.Plug(GFakeUSBBackend::Device(kVendor, kProduct, nLocation));
        m_Backend.Unplug(nLocation);
    }
    // Another product of the same vendor, which must not turn up in this registration's queue.
    m_Backend.Plug(GFakeUSBBackend::Device(kVendor, 9, 0x01400000));
    EXPECT_EQ(QBX_GetDeviceAdded(pRecord), 0x01200000u);
    EXPECT_EQ(QBX_GetDeviceAdded(pRecord), 0x01300000u);
    EXPECT_EQ(QBX_GetDeviceRemoved(pRecord), 0x01200000u);
    EXPECT_EQ(QBX_GetDeviceRemoved(pRecord), 0x01300000u);
    EXPECT_EQ(QBX_GetDeviceAdded(pRecord), 0u);
    EXPECT_EQ(QBX_DestroyUSBNotificationThread(pRecord), 0);
    EXPECT_EQ(QBX_GetDeviceAdded(nullptr), 0u);
    EXPECT_EQ(QBX_DestroyUSBNotificationThread(nullptr), kQBXNullArgument);
    EXPECT_EQ(QBX_RegisterForUSBNotification(kVendor, kProduct, false, nullptr), kQBXNullArgument);
}

// One thread plugs and unplugs while another drains the queues. Comparing both complete lists in
// order shows any event that was lost, doubled or out of turn.
TEST_F(USBDeviceTest, EventsFromAnotherThreadAreNeitherLostNorTornWhileTheMainThreadDrains)
{
    QBX_USBNotificationRecord* pRecord = nullptr;
    ASSERT_EQ(QBX_RegisterForUSBNotification(kVendor, kProduct, false, &pRecord), 0);
    constexpr uint32_t kEvents = 500;
    std::thread plugger(
        [&]
        {
            // Starts at 1 because location 0 would read as an empty queue.
            for (uint32_t i = 1; i <= kEvents; ++i)
            {
                m_Backend.Plug(GFakeUSBBackend::Device(kVendor, kProduct, i));
                m_Backend.Unplug(i);
            }
        });
    std::vector<uint32_t> vAdded;
    std::vector<uint32_t> vRemoved;
    // Drains inside the waiting condition, so the vectors grow from one pass to the next until
    // both have all 500.
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            for (uint32_t n = QBX_GetDeviceAdded(pRecord); n != 0; n = QBX_GetDeviceAdded(pRecord))
                vAdded.push_back(n);
            for (uint32_t n = QBX_GetDeviceRemoved(pRecord); n != 0; n = QBX_GetDeviceRemoved(pRecord))
                vRemoved.push_back(n);
            // The last arrival may come and go between the two drains: it is taken on the next pass.
            return vAdded.size() == kEvents && vRemoved.size() == kEvents;
        }));
    plugger.join();
    std::vector<uint32_t> vExpected(kEvents);
    std::iota(vExpected.begin(), vExpected.end(), 1u);
    EXPECT_EQ(vAdded, vExpected);
    EXPECT_EQ(vRemoved, vExpected);
    QBX_DestroyUSBNotificationThread(pRecord);
}

// Port names.

class USBNameTest : public TallyscopeTest
{
};

TEST_F(USBNameTest, ALocationRoundTripsThroughItsPortName)
{
    cppstring sName;
    // The name has lower-case digits and no leading zeros, followed by " (USB)". Turning it back
    // reads the number and ignores that ending.
    MUSBX::USBRefToString(0x1A2B0000, sName);
    EXPECT_EQ(sName, L"0x1a2b0000 (USB)");
    EXPECT_EQ(MUSBX::StringToUSBRef(sName), 0x1A2B0000u);
    EXPECT_EQ(MUSBX::StringToUSBRef(L""), 0u);
    // Text without a number gives 0 instead of an error.
    EXPECT_EQ(MUSBX::StringToUSBRef(L"port"), 0u);
    // The prefix picks the base, so a leading zero means octal: 1 * 8 + 7 = 15.
    EXPECT_EQ(MUSBX::StringToUSBRef(L"017"), 15u);
}

TEST_F(USBNameTest, LookupListsTheAttachedDevicesByName)
{
    GFakeUSBBackend backend;
    EXPECT_TRUE(MUSBX::LookupUSBDevices(kVendor, kProduct).empty());
    backend.Plug(GFakeUSBBackend::Device(kVendor, kProduct, 0x01100000));
    backend.Plug(GFakeUSBBackend::Device(kVendor, kProduct, 0x02300000));
    // The same form as a single name: 0x01100000 is listed without its leading zero.
    EXPECT_EQ(MUSBX::LookupUSBDevices(kVendor, kProduct),
              (std::vector<cppstring>{L"0x1100000 (USB)", L"0x2300000 (USB)"}));
    EXPECT_EQ(MUSBX::GetUSBSpecByIndex(nullptr, 0), nullptr);
}

// The wrapper takes over the device handed to it and releases it at the end of its scope, whether
// or not the port was ever opened. The spec remains the test's own, serves for both devices and is
// released last.
TEST_F(USBNameTest, APortWrapperReleasesItsDeviceEvenUnopened)
{
    GFakeUSBBackend backend;
    backend.Plug(GFakeUSBBackend::Device(kVendor, kProduct, kLocation));
    QBX_USBSpec* pSpec = nullptr;
    QBX_GetUSBSpecByLocation(kVendor, kProduct, kLocation, false, &pSpec);
    {
        MUSBXPort never(QBX_MakeUSBBulkDeviceFromSpec(pSpec), "never");
    }
    {
        MUSBXPort port(QBX_MakeUSBBulkDeviceFromSpec(pSpec), "opened");
        ASSERT_EQ(QBX_OpenUSBPortForIO(port.GetDevice()), 0);
        backend.QueueInput(kLocation, 1, "abc");
        char buffer[3];
        uint32_t nLength = 3;
        EXPECT_EQ(port.ReadBytes(buffer, &nLength, 2000, 0), 0);
        EXPECT_EQ(nLength, 3u);
        // One handle is open inside the scope and none after it, so the wrapper's end closes the
        // port without a call to close it.
        EXPECT_EQ(backend.OpenHandles(kLocation), 1);
    }
    EXPECT_EQ(backend.OpenHandles(kLocation), 0);
    QBX_ReleaseUSBSpec(pSpec);
}
} // namespace
