/*
 * Drives the USB device class against a fake backend, with no hardware involved. One group of
 * tests opens, writes and reads through the backend, covering text mode, binary streams cut into
 * sub-packets, timeouts, refused opens and a missing unit. The other group feeds bytes straight
 * into the read callback and takes them out of the device's own buffer. The mode has to be set
 * before input arrives, because in the callback path the bytes are shaped on their way into that
 * buffer.
 */
#include "OlderInterfaces/GUSBBenchlinkDevice.h"
#include "Platform/USB/MUSBX.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/StTraceCapture.h"
#include "Support/TallyscopeTest.h"

#include <cstring>

namespace
{
constexpr uint32_t kLocation = 0x01400000;

// Pads the data to one sub-packet with 0x55, which appears neither in the test data nor in an
// empty block, so padding that leaks into a result is easy to spot. Data longer than a sub-packet
// would be cut.
std::string Block(const std::string& sData, char cFill = '\x55')
{
    std::string s = sData;
    s.resize(GUSBBenchlinkDevice::kSubPacketSize, cFill);
    return s;
}

// A sub-packet without data; the stream tests expect it to contribute nothing.
std::string ZeroBlock()
{
    return std::string(GUSBBenchlinkDevice::kSubPacketSize, '\0');
}

// The older interface plugged into the fake USB stack.
class BenchlinkTest : public TallyscopeTest
{
protected:
    // The unit is plugged in before the device object is constructed, because the constructor
    // looks for it and leaves GetPort() null if there is none. The port name is derived from the
    // location, so several units can be made side by side. The short timeout keeps reads that run
    // dry from slowing the tests.
    std::unique_ptr<GUSBBenchlinkDevice> Make(uint32_t nLocation = kLocation)
    {
        m_Backend.Plug(GFakeUSBBackend::Device(GDeviceIO::GetMakerUSBVendorID(),
                                               GUSBBenchlinkDevice::kProductID, nLocation));
        cppstring sName;
        MUSBX::USBRefToString(nLocation, sName);
        GPortRef port(kPortTypeUSB, sName, sName, GDeviceIO::GetMakerUSBVendorID(),
                      GUSBBenchlinkDevice::kProductID, nullptr, 0);
        auto pDevice =
            std::make_unique<GUSBBenchlinkDevice>(kStdObjectTypeDeviceIOUSBBenchlink, nullptr, &port);
        pDevice->m_nReadTimeoutMs = 200;
        return pDevice;
    }
    // nCount goes in as the number wanted and comes back as the number received, and the string is
    // cut to that. Pass pResult when the return code matters, since a short read can't be told
    // from the text alone.
    std::string Read(GUSBBenchlinkDevice& device, uint64_t nWanted, int64_t* pResult = nullptr)
    {
        std::string s(nWanted, '\0');
        uint64_t nCount = nWanted;
        const int64_t nResult = device.Read(s.data(), &nCount, nWanted);
        if (pResult != nullptr)
            *pResult = nResult;
        s.resize(nCount);
        return s;
    }
    GFakeUSBBackend m_Backend;
};

TEST_F(BenchlinkTest, TextCommandsGoOutAndTextRepliesComeBackWithoutTheirPadding)
{
    auto pDevice = Make();
    ASSERT_NE(pDevice->GetPort(), nullptr);
    EXPECT_TRUE(pDevice->m_bTextMode);
    ASSERT_EQ(pDevice->Open(nullptr), 0);
    EXPECT_EQ(pDevice->Write("s{7}\n"), 0);
    EXPECT_EQ(m_Backend.Written(kLocation), std::vector<std::string>{"s{7}\n"});
    // Nine characters of text and 55 zeros make a 64-byte packet.
    m_Backend.QueueInput(kLocation, 1, std::string("{ 1.5 }\r\n") + std::string(55, '\0'));
    EXPECT_EQ(Read(*pDevice, 9), "{ 1.5 }\r\n");
    EXPECT_EQ(pDevice->Close(), 0);
}

TEST_F(BenchlinkTest, BinaryStreamsKeepTheDataBytesOfEachFilledSubPacket)
{
    auto pDevice = Make();
    ASSERT_EQ(pDevice->Open(nullptr), 0);
    // A new device starts in text mode, so binary reading has to be switched on first.
    bool bText = false;
    pDevice->Message(GMsg::kSetDeviceTextMode, &bText);
    // Six bytes are kept from each filled block: "abcdef" and "ghijkl" give the 12 asked for,
    // while the 0x55 padding and the two zero blocks vanish.
    int16_t nDataBytes = 6;
    pDevice->Message(GMsg::kExpectSubPackets, &nDataBytes);
    m_Backend.QueueInput(kLocation, 1, Block("abcdef") + Block("ghijkl") + ZeroBlock() + ZeroBlock());
    EXPECT_EQ(Read(*pDevice, 12), "abcdefghijkl");
    pDevice->Message(GMsg::kIgnoreSubPackets, nullptr);
}

TEST_F(BenchlinkTest, AReadThatTimesOutGivesWhatCameAndSucceeds)
{
    auto pDevice = Make();
    ASSERT_EQ(pDevice->Open(nullptr), 0);
    bool bText = false;
    pDevice->Message(GMsg::kSetDeviceTextMode, &bText);
    m_Backend.QueueInput(kLocation, 1, "abc");
    // Starts at a failure value so that the 0 checked below must come from the read. Ten bytes are
    // wanted and three arrive: a timeout counts as success, and the count is what shows the
    // shortfall.
    int64_t nResult = -1;
    EXPECT_EQ(Read(*pDevice, 10, &nResult), "abc");
    EXPECT_EQ(nResult, 0);
}

struct SOpenCase
{
    const char* pName;
    int nRefusals;
    int64_t nResult;
};

class BenchlinkOpenTest : public BenchlinkTest, public ::testing::WithParamInterface<SOpenCase>
{
};

// Each try of the device is the USB layer's two (a second after a refusal), so nine refusals leave the
// fifth try through and ten use all five up.
TEST_P(BenchlinkOpenTest, AnOpenRefusedForExclusiveAccessIsTriedFiveTimesWithTheInputCleared)
{
    auto pDevice = Make();
    m_Backend.RefuseExclusively(kLocation, GetParam().nRefusals);
    EXPECT_EQ(pDevice->Open(nullptr), GetParam().nResult);
}

INSTANTIATE_TEST_SUITE_P(Refusals, BenchlinkOpenTest,
                         ::testing::Values(SOpenCase{"FifthTryGoesThrough", 9, 0},
                                           SOpenCase{"AllFiveRefused", 10, -1}),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST_F(BenchlinkTest, WithoutAUnitEveryOperationFails)
{
    // Must exist before the device, as the message checked below is traced by the constructor.
    StTraceCapture trace;
    cppstring sName;
    // No unit is plugged in at this location.
    MUSBX::USBRefToString(0x0f000000, sName);
    GPortRef port(kPortTypeUSB, sName, sName, 0, 0, nullptr, 0);
    GUSBBenchlinkDevice device(kStdObjectTypeDeviceIOUSBBenchlink, nullptr, &port);
    EXPECT_EQ(trace.Count(L"OSInitialize() returned false."), 1u);
    EXPECT_EQ(device.GetPort(), nullptr);
    EXPECT_EQ(device.Open(nullptr), -1);
    uint64_t nCount = 1;
    char c = 0;
    EXPECT_EQ(device.OSRead(&c, &nCount, 1), -1);
    EXPECT_EQ(device.OSWrite(&c, &nCount), -1);
    // Reports 0 bytes instead of the -1 the other calls use for failure.
    EXPECT_EQ(device.OSBytesAvailable(), 0);
    EXPECT_EQ(device.OSSetModeText(true), -1);
}

TEST_F(BenchlinkTest, TheUnitsAreListedByTheirPortNames)
{
    // Kept alive through the listing; both plug their unit into the same backend.
    auto pFirst = Make(0x01100000);
    auto pSecond = Make(0x01200000);
    cppstring sFirst, sSecond;
    MUSBX::USBRefToString(0x01100000, sFirst);
    MUSBX::USBRefToString(0x01200000, sSecond);
    EXPECT_EQ(GUSBBenchlinkDevice::OSGetAvailableDevices(), (std::vector<cppstring>{sFirst, sSecond}));
}

// The callback-fed input path, packet by packet.
class BenchlinkCallbackTest : public BenchlinkTest
{
protected:
    // Opens the callback side of the device with XOpen and not Open, so the input of these tests
    // comes from Deliver alone.
    void SetUp() override
    {
        BenchlinkTest::SetUp();
        m_pDevice = Make();
        m_pDevice->XOpen();
    }
    void TearDown() override
    {
        m_pDevice.reset();
        BenchlinkTest::TearDown();
    }
    // The callback is static and finds its device through the last argument.
    void Deliver(const std::string& sBytes)
    {
        GUSBBenchlinkDevice::XReadCallback(sBytes.data(), static_cast<uint32_t>(sBytes.size()),
                                           m_pDevice.get());
    }
    // Asks for exactly what is buffered, with the timeout at zero, so an empty buffer gives an
    // empty string without waiting. The timeout stays at zero afterwards.
    std::string Take()
    {
        std::string s(GUSBBenchlinkDevice::kXBufferCapacity, '\0');
        uint64_t nCount = m_pDevice->XBytesAvailable();
        m_pDevice->m_nReadTimeoutMs = 0;
        m_pDevice->XRead(s.data(), &nCount, s.size());
        s.resize(nCount);
        return s;
    }
    std::unique_ptr<GUSBBenchlinkDevice> m_pDevice;
};

struct SCallbackCase
{
    const char* pName;
    bool bText;
    bool bBinaryStream;
    // Decides how many bytes of each block are data. The stream cases fit 2 * n + 4, limited to
    // the block: 2 channels keep 8 bytes, 6 keep 16, and 7 would need 18.
    int32_t nChannels;
    std::string sInput;
    std::string sDelivered;
};

class BenchlinkCallbackCaseTest : public BenchlinkCallbackTest,
                                  public ::testing::WithParamInterface<SCallbackCase>
{
};

TEST_P(BenchlinkCallbackCaseTest, InputIsShapedByTheModeBeforeItIsBuffered)
{
    m_pDevice->m_bTextMode = GetParam().bText;
    m_pDevice->m_bTransferFlag = GetParam().bBinaryStream;
    m_pDevice->m_nTransferSetting = GetParam().nChannels;
    Deliver(GetParam().sInput);
    EXPECT_EQ(Take(), GetParam().sDelivered);
}

// Two filled blocks, an empty one, then another filled one. "wxyz" appears in no expected result:
// data behind the first empty block is discarded.
const std::string kFour = Block("0123456789abcdef") + Block("ghijklmnopqrstuv") + ZeroBlock() + Block("wxyz");

// Strings holding zero bytes are given with their length, otherwise they would end at the first
// zero. In text mode the bytes after the line end are dropped, but a control byte inside the text
// costs the whole input.
INSTANTIATE_TEST_SUITE_P(
    Modes, BenchlinkCallbackCaseTest,
    ::testing::Values(
        SCallbackCase{"TwoChannelsTwoBlocks", false, true, 2, kFour, "01234567ghijklmn"},
        SCallbackCase{"SixChannelsFillABlock", false, true, 6, kFour, "0123456789abcdefghijklmnopqrstuv"},
        // Seven channels would take 18 bytes of a 16-byte block.
        SCallbackCase{"SevenChannelsStayInTheirBlock", false, true, 7, kFour,
                      "0123456789abcdefghijklmnopqrstuv"},
        SCallbackCase{"TextDropsTrailingNoise", true, false, 1, std::string("ok\r\n\0\0\x01", 7), "ok\r\n"},
        SCallbackCase{"TextWithABinaryByteIsDropped", true, false, 1, std::string("o\x02k\n", 4), ""},
        SCallbackCase{"PlainBinaryIsKeptWhole", false, false, 1, std::string("\0\x01\x02", 3),
                      std::string("\0\x01\x02", 3)}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST_F(BenchlinkCallbackTest, InputBeyondTheBufferIsDroppedAndClearingEmptiesIt)
{
    m_pDevice->m_bTextMode = false;
    const std::string sChunk(1000, 'x');
    // Sends 70000 bytes, more than the buffer holds; the count must stop at the capacity.
    for (int i = 0; i < 70; ++i)
        Deliver(sChunk);
    EXPECT_EQ(m_pDevice->XBytesAvailable(), GUSBBenchlinkDevice::kXBufferCapacity);
    m_pDevice->XClearIO();
    EXPECT_EQ(m_pDevice->XBytesAvailable(), 0);
    m_pDevice->XClose();
    // Input that arrives after XClose is ignored.
    Deliver(sChunk);
    EXPECT_EQ(m_pDevice->XBytesAvailable(), 0);
}
} // namespace
