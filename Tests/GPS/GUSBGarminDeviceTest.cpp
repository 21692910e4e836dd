/*
 * Takes the USB Garmin receiver from single packet images up to an opened device. The first half
 * needs no device: it builds packet images, reads them back into records and cuts a ring buffer
 * into packets. The second half plugs a receiver into a fake USB stack, opens it and checks what
 * was written to it and which packets come out. Packet makes the input for both with the class
 * under test, so the byte layout rests on the literal bytes of the first test. A device has to be
 * opened before its pipes bring in packets.
 */
#include "GPS/GUSBGarminDevice.h"
#include "GPS/GUSBGarminPacketUtility.h"
#include "Platform/USB/MUSBX.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/StTraceCapture.h"
#include "Support/TallyscopeTest.h"
#include "Support/WaitUntil.h"

#include <memory>

namespace
{
constexpr uint32_t kLocation = 0x01900000;
// The length is given because the text starts with a zero byte: without it the string would end
// there and be empty. Twelve bytes are a header with no data.
const std::string kStartSession("\x00\x00\x00\x00\x05\x00\x00\x00\x00\x00\x00\x00", 12);

// Builds a packet's image: 12 header bytes and the data, so an ID of 51 with the text "position"
// has 20 bytes. BuildNewPacket hands over a new array, which the unique_ptr frees.
std::string Packet(uint8_t nType, uint16_t nID, const std::string& sData)
{
    const GUSBGarminPacketUtility packet(nType, nID, static_cast<uint32_t>(sData.size()), sData.data());
    std::unique_ptr<uint8_t[]> pBytes(packet.BuildNewPacket());
    return std::string(reinterpret_cast<const char*>(pBytes.get()), packet.GetTotalSize());
}

std::string Data(const GarminGPSPacket& packet)
{
    return std::string(reinterpret_cast<const char*>(packet.m_Data), packet.m_nDataLength);
}

TEST(GarminPacketUtilityTest, PacketsHaveTheTwelveByteHeaderAndReadBackTheirFields)
{
    // 20 is the 0x14 in the first byte, the ID 0x1234 stands low byte first from the fifth, and
    // the length from the ninth: 2 bytes plus the appended one make 3, and 12 + 3 = 15 in all.
    GUSBGarminPacketUtility packet(20, 0x1234, 2, "ab");
    packet.AppendPacketData("c", 1);
    EXPECT_EQ(packet.GetTotalSize(), 15u);
    std::unique_ptr<uint8_t[]> pBytes(packet.BuildNewPacket());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(pBytes.get()), 15),
              std::string("\x14\x00\x00\x00\x34\x12\x00\x00\x03\x00\x00\x00"
                          "abc",
                          15));
    const GUSBGarminPacketUtility header(pBytes.get(), true);
    EXPECT_EQ(header.GetPacketID(), 0x1234);
    EXPECT_EQ(header.GetPacketDataLength(), 3u);
    GarminGPSPacket record;
    EXPECT_TRUE(GUSBGarminPacketUtility(pBytes.get(), false).BuildCorePacket(&record));
    EXPECT_EQ(record.m_nPacketID, 0x1234u);
    EXPECT_EQ(Data(record), "abc");
}

class GarminPacketLengthTest : public ::testing::TestWithParam<std::pair<uint32_t, bool>>
{
};

TEST_P(GarminPacketLengthTest, APacketRecordTakesWhatItHoldsAndRefusesMore)
{
    const auto [nLength, bHeld] = GetParam();
    const std::string sImage = Packet(20, 51, std::string(nLength, '\x5A'));
    GarminGPSPacket record;
    // A mark to show that a refused packet writes no ID to the record; the limit lies between 256
    // and 257 data bytes.
    record.m_nPacketID = 7;
    EXPECT_EQ(GUSBGarminPacketUtility(sImage.data(), false).BuildCorePacket(&record), bHeld);
    EXPECT_EQ(GarminGPSPacket::Holds(nLength), bHeld);
    if (bHeld)
    {
        EXPECT_EQ(Data(record), std::string(nLength, '\x5A'));
    }
    else
    {
        EXPECT_EQ(record.m_nPacketID, 7u) << "a refused packet leaves the record alone";
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, GarminPacketLengthTest,
                         ::testing::Values(std::pair{0u, true}, std::pair{255u, true}, std::pair{256u, true},
                                           std::pair{257u, false}, std::pair{65535u, false}));

// A stream of bytes, the packets cut from it, the number of bytes that stay in the ring and a
// trace text; a null text means that the trace is not checked.
struct SCutCase
{
    const char* pName;
    std::string sBytes;
    std::vector<std::pair<uint16_t, std::string>> vPackets;
    size_t nLeft;
    const wchar_t* pTrace;
};

class GarminCutTest : public TallyscopeTest, public ::testing::WithParamInterface<SCutCase>
{
};

TEST_P(GarminCutTest, TheRingBufferIsCutIntoWholePackets)
{
    GCircularBuffer ring(GUSBGarminDevice::kRingBufferSize);
    ring.AddBytes(reinterpret_cast<const unsigned char*>(GetParam().sBytes.data()),
                  static_cast<int32_t>(GetParam().sBytes.size()));
    StTraceCapture trace;
    std::vector<std::pair<uint16_t, std::string>> vGot;
    GarminGPSPacket packet;
    while (GUSBGarminDevice::ExtractPacketFromBuffer(&ring, &packet, 2) == 0)
        vGot.emplace_back(static_cast<uint16_t>(packet.m_nPacketID), Data(packet));
    EXPECT_EQ(vGot, GetParam().vPackets);
    EXPECT_EQ(static_cast<size_t>(ring.NumBytesAvailable()), GetParam().nLeft);
    if (GetParam().pTrace != nullptr)
    {
        EXPECT_GE(trace.Count(GetParam().pTrace), 1u);
    }
}

const std::string kPVT = Packet(20, 51, "position");
const std::string kEmpty = Packet(20, 12, "");

// Left over are 7 of 12 header bytes in the second case and 12 + 40 = 52 bytes in the third. Three
// garbage bytes are dropped before the packet is found. A right first byte is not enough: with the
// reserved bytes set, the header is passed over. A packet of 300 data bytes exceeds the 256 of a
// record and is skipped whole, so the next one is still found.
INSTANTIATE_TEST_SUITE_P(
    Streams, GarminCutTest,
    ::testing::Values(SCutCase{"TwoPacketsAndAnEmptyOne",
                               kPVT + kEmpty + kPVT,
                               {{51, "position"}, {12, ""}, {51, "position"}},
                               0,
                               nullptr},
                      SCutCase{
                          "AHeaderNotYetWhole", kPVT + kEmpty.substr(0, 7), {{51, "position"}}, 7, nullptr},
                      // 100 data bytes announced, 40 come: the bytes wait for the rest, framing intact.
                      SCutCase{"DataStillComing",
                               Packet(20, 34, std::string(100, 'd')).substr(0, 52),
                               {},
                               52,
                               L"timed out waiting for packet data."},
                      SCutCase{"GarbageBeforeAPacket",
                               std::string("\x07\xff\x01", 3) + kPVT,
                               {{51, "position"}},
                               0,
                               L"dropped a byte"},
                      SCutCase{"ReservedBytesSet",
                               std::string("\x14") + std::string(11, '\xff') + kEmpty,
                               {{12, ""}},
                               0,
                               L"dropped a byte"},
                      SCutCase{"TooBigForARecord",
                               Packet(20, 34, std::string(300, 'x')) + kEmpty,
                               {{12, ""}},
                               0,
                               L"more than a packet record holds"}),
    [](const auto& info) { return std::string(info.param.pName); });

using GarminCutWaitTest = TallyscopeTest;

TEST_F(GarminCutWaitTest, APacketWhoseDataArrivesLaterIsTakenWhole)
{
    GCircularBuffer ring(GUSBGarminDevice::kRingBufferSize);
    const std::string sPacket = Packet(20, 34, std::string(100, 'd'));
    ring.AddBytes(reinterpret_cast<const unsigned char*>(sPacket.data()), 52);
    GarminGPSPacket packet;
    // Nothing is taken out of the ring on this failure, so the remaining 60 bytes of the 112
    // complete the packet.
    EXPECT_EQ(GUSBGarminDevice::ExtractPacketFromBuffer(&ring, &packet, 1), -1);
    ring.AddBytes(reinterpret_cast<const unsigned char*>(sPacket.data()) + 52,
                  static_cast<int32_t>(sPacket.size() - 52));
    ASSERT_EQ(GUSBGarminDevice::ExtractPacketFromBuffer(&ring, &packet, 1), 0);
    EXPECT_EQ(Data(packet), std::string(100, 'd'));
}

// A receiver on the fake USB stack: application packets on the interrupt pipe (3), the rest of a
// data-available notice's data on the bulk pipe (1).
class GarminDeviceTest : public TallyscopeTest
{
protected:
    // Plugs the receiver in before building the device, which then finds it by the name made from
    // its location. The device comes back unopened, so a test can first set up write failures or
    // refusals.
    std::unique_ptr<GUSBGarminDevice> Make()
    {
        m_Backend.Plug(
            GFakeUSBBackend::Device(GUSBGarminDevice::kVendorID, GUSBGarminDevice::kProductID, kLocation));
        cppstring sName;
        MUSBX::USBRefToString(kLocation, sName);
        GPortRef port(kPortTypeUSB, sName, sName, GUSBGarminDevice::kVendorID, GUSBGarminDevice::kProductID,
                      nullptr, 0);
        return std::make_unique<GUSBGarminDevice>(kStdObjectTypeDeviceIOUSBGarmin, nullptr, &port);
    }
    GFakeUSBBackend m_Backend;
};

TEST_F(GarminDeviceTest, OpeningStartsTheSessionAndPacketsArriveWhole)
{
    auto pDevice = Make();
    ASSERT_NE(pDevice->GetRecord(), nullptr);
    EXPECT_EQ(pDevice->OSGetNextPacket(), nullptr);
    ASSERT_EQ(pDevice->Open(nullptr), 0);
    EXPECT_EQ(m_Backend.Written(kLocation), std::vector<std::string>{kStartSession});
    m_Backend.QueueInput(kLocation, 3, Packet(0, 6, "\x01\x00\x00\x00"));
    EXPECT_TRUE(WaitUntil([&] { return pDevice->OSReceivedSessionStarted(); }));
    m_Backend.QueueInput(kLocation, 3, kPVT);
    m_Backend.QueueInput(kLocation, 3, Packet(0, 2, ""));
    m_Backend.QueueInput(kLocation, 1, Packet(20, 35, "waypoint"));
    // Four packets came in but two count: the session-started answer and the data-available notice
    // are used up by the device and do not reach the queue. The notice is what sends it to the
    // bulk pipe, where packet 35 waits.
    EXPECT_TRUE(WaitUntil([&] { return pDevice->OSPacketsAvailable() == 2; }));
    std::unique_ptr<GarminGPSPacket> pFirst = pDevice->OSGetNextPacket();
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->m_nPacketID, 51u);
    EXPECT_EQ(pDevice->OSGetNextPacket()->m_nPacketID, 35u);
    EXPECT_EQ(pDevice->Close(), 0);
}

struct SStartCase
{
    const char* pName;
    int nFailures;
    size_t nWrites;
    int64_t nResult;
};

class GarminStartSessionTest : public GarminDeviceTest, public ::testing::WithParamInterface<SStartCase>
{
};

TEST_P(GarminStartSessionTest, AFailedStartSessionWriteIsMadeAgainUpToThreeTimesInAll)
{
    auto pDevice = Make();
    m_Backend.FailWrites(kLocation, GetParam().nFailures);
    EXPECT_EQ(pDevice->Open(nullptr), GetParam().nResult);
    // Written lists failed attempts too: one failure gives two entries, two give three, and after
    // three the device gives up although the stack would fail five.
    EXPECT_EQ(m_Backend.Written(kLocation), std::vector<std::string>(GetParam().nWrites, kStartSession));
}

INSTANTIATE_TEST_SUITE_P(Writes, GarminStartSessionTest,
                         ::testing::Values(SStartCase{"FirstFails", 1, 2, 0}, SStartCase{"TwoFail", 2, 3, 0},
                                           SStartCase{"AllFail", 5, 3, -1}),
                         [](const auto& info) { return std::string(info.param.pName); });

struct SOpenCase
{
    const char* pName;
    int nRefusals;
    int64_t nResult;
};

class GarminOpenTest : public GarminDeviceTest, public ::testing::WithParamInterface<SOpenCase>
{
};

TEST_P(GarminOpenTest, AnOpenRefusedForExclusiveAccessIsTriedFiveTimes)
{
    auto pDevice = Make();
    m_Backend.RefuseExclusively(kLocation, GetParam().nRefusals);
    EXPECT_EQ(pDevice->Open(nullptr), GetParam().nResult);
}

// Ten refusals for five tries mean two requests in each. With nine, four tries use up eight, the
// fifth takes the ninth and gets in with its second request; with ten that one is refused too.
INSTANTIATE_TEST_SUITE_P(Refusals, GarminOpenTest,
                         ::testing::Values(SOpenCase{"FifthTryGoesThrough", 9, 0},
                                           SOpenCase{"AllFiveRefused", 10, -1}),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST_F(GarminDeviceTest, ClearingDropsBufferedBytesAndQueuedPackets)
{
    auto pDevice = Make();
    ASSERT_EQ(pDevice->Open(nullptr), 0);
    // Filled directly, past the pipes: raw bytes and finished packets are held in separate places,
    // and ClearIO has to empty both.
    pDevice->AddBulkInCallbackData(kPVT.data(), static_cast<uint32_t>(kPVT.size()));
    pDevice->OSSafePushToIncommingPacketVector(std::make_unique<GarminGPSPacket>());
    EXPECT_EQ(pDevice->ClearIO(), 0);
    EXPECT_EQ(pDevice->OSPacketsAvailable(), 0);
    EXPECT_EQ(pDevice->RingBuffer().NumBytesAvailable(), 0);
}

TEST_F(GarminDeviceTest, TheReceiversAreListedAndAMissingOneLeavesNoRecord)
{
    StTraceCapture trace;
    cppstring sName;
    MUSBX::USBRefToString(kLocation, sName);
    GPortRef port(kPortTypeUSB, sName, sName, 0, 0, nullptr, 0);
    // Built while nothing is plugged in, as Make is called only further down; the device has no
    // record, and Open fails and traces the reason.
    GUSBGarminDevice missing(kStdObjectTypeDeviceIOUSBGarmin, nullptr, &port);
    EXPECT_EQ(missing.GetRecord(), nullptr);
    EXPECT_EQ(missing.Open(nullptr), -1);
    EXPECT_EQ(trace.Count(L"OSInitialize() returned false."), 1u);
    auto pDevice = Make();
    EXPECT_EQ(GUSBGarminDevice::OSGetAvailableDevices(), std::vector<cppstring>{sName});
}
} // namespace
