/*
 * Checks how a calculator link is chosen, opened and read, with a fake USB backend and a
 * pseudo-terminal in place of hardware. The USB tests plug devices into the backend by product and
 * location, build a link device on a port reference, and then compare its results with what the
 * backend recorded or was told to return. Devices must be plugged in before the link device is
 * built or the list is asked for, since both look at what is attached at that moment. Two
 * parameterised suites cover the read outcomes and the device class made for each link kind.
 */
#include "OlderInterfaces/Calculators/GTICalculatorSource.h"
#include "OlderInterfaces/Calculators/GTIUSBGraphLinkDevice.h"
#include "OlderInterfaces/GUSBBenchlinkDevice.h"
#include "Platform/Serial/UTermios.h"
#include "Platform/USB/MUSBX.h"
#include "Support/GPtyPeer.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/StTraceCapture.h"
#include "Support/TallyscopeTest.h"
#include "Transports/GSerialDevice.h"

#include <functional>
#include <memory>

namespace
{
// Goes through the same location-to-text conversion that the expected port names are compared
// with, so the tests do not depend on how a location is spelled.
cppstring PortName(uint32_t nLocation)
{
    cppstring sName;
    MUSBX::USBRefToString(nLocation, sName);
    return sName;
}

class CalculatorLinkTest : public TallyscopeTest
{
protected:
    void Plug(uint32_t nProduct, uint32_t nLocation)
    {
        m_Backend.Plug(GFakeUSBBackend::Device(GTIUSBGraphLinkDevice::kVendorID, nProduct, nLocation));
    }
    GFakeUSBBackend m_Backend;
};

TEST_F(CalculatorLinkTest, AnUnnamedPortOpensTheFirstLinkCableAndTakesItsName)
{
    Plug(GTIUSBGraphLinkDevice::kLinkCableProductID, 0x01500000);
    Plug(GTIUSBGraphLinkDevice::kLinkCableProductID, 0x01600000);
    // With no name and zero IDs the port identifies nothing, so the device has to search. Both
    // cables share one product ID, which leaves the location to show which was taken: 0x01500000,
    // plugged in first.
    GPortRef port(kPortTypeUSB, L"", L"", 0, 0, nullptr, 0);
    GTIUSBGraphLinkDevice device(kStdObjectTypeDeviceIOUSBGraphLink, nullptr, &port);
    ASSERT_NE(device.GetPort(), nullptr);
    EXPECT_EQ(device.m_PortRef.m_sDisplayName, PortName(0x01500000));
    EXPECT_EQ(device.m_PortRef.m_nProductID, GTIUSBGraphLinkDevice::kLinkCableProductID);
    ASSERT_EQ(device.Open(nullptr), 0);
    // The explicit length of 4 is needed because the request holds zero bytes; built from the
    // literal alone, the string would end after 0x68 and be two bytes long.
    const std::string sRequest("\x08\x68\x00\x00", 4);
    uint64_t nCount = sRequest.size();
    EXPECT_EQ(device.Write(const_cast<char*>(sRequest.data()), &nCount), 0);
    EXPECT_EQ(m_Backend.Written(0x01500000), std::vector<std::string>{sRequest});
}

TEST_F(CalculatorLinkTest, CalculatorsAreListedByProductInTheirOrderAndCablesApart)
{
    // The plug order E008, E003, E004 differs from the expected order E004, E003, E008, so a list
    // that merely followed attachment, location or ascending product ID would fail.
    Plug(0xE008, 0x01100000);
    Plug(0xE003, 0x01200000);
    Plug(0xE004, 0x01300000);
    Plug(GTIUSBGraphLinkDevice::kLinkCableProductID, 0x01400000);
    EXPECT_EQ(GTIUSBGraphLinkDevice::OSGetAvailableDevices(true),
              (std::vector<cppstring>{PortName(0x01300000), PortName(0x01200000), PortName(0x01100000)}));
    EXPECT_EQ(GTIUSBGraphLinkDevice::OSGetAvailableDevices(false),
              std::vector<cppstring>{PortName(0x01400000)});
}

// One read: the link kind, the pipe that serves it, an optional result queued ahead of the data,
// and the return value and bytes expected. A queued result of 0 means that nothing is queued.
struct SReadCase
{
    const char* pName;
    int32_t nKind;
    uint8_t nPipe;
    int32_t nQueuedResult;
    int64_t nResult;
    std::string sRead;
};

class CalculatorReadTest : public CalculatorLinkTest, public ::testing::WithParamInterface<SReadCase>
{
};

TEST_P(CalculatorReadTest, ReadsSucceedOnTimeOutsAndOverrunsAndTraceOtherErrors)
{
    Plug(0xE004, 0x01700000);
    GPortRef port(kPortTypeUSB, PortName(0x01700000), PortName(0x01700000), GTIUSBGraphLinkDevice::kVendorID,
                  0xE004, nullptr, 0);
    port.m_nCalculatorKind = GetParam().nKind;
    GTIUSBGraphLinkDevice device(kStdObjectTypeDeviceIOUSBGraphLink, nullptr, &port);
    // Keeps the buffered case short: it asks for more bytes than will come, so it has to run into
    // the time-out.
    device.m_nReadTimeoutMs = 100;
    ASSERT_EQ(device.Open(nullptr), 0);
    if (GetParam().nQueuedResult != 0)
        m_Backend.QueueResult(0x01700000, GetParam().nPipe, GetParam().nQueuedResult);
    // Queued after the result, so in the failing direct cases the error meets the read first and
    // "ab" must not be delivered.
    m_Backend.QueueInput(0x01700000, GetParam().nPipe, "ab");
    StTraceCapture trace;
    std::string s(8, '\0');
    // The direct link asks for exactly the two bytes queued. The buffered cable asks for 8 and
    // gets 2, which must still count as success with the count lowered to 2.
    uint64_t nCount = GetParam().nKind == kCalculatorLinkDirectUSB ? 2 : 8;
    EXPECT_EQ(device.Read(s.data(), &nCount, 8), GetParam().nResult);
    // Cuts the buffer to the count reported back. In the cases that expect an empty string this
    // also proves that the count was set to 0.
    s.resize(nCount);
    EXPECT_EQ(s, GetParam().sRead);
    // Overruns and time-outs return 0 and must leave no error trace; the general error returns -1
    // and must leave exactly one.
    EXPECT_EQ(trace.Count(L"err: "), GetParam().nResult == 0 ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Reads, CalculatorReadTest,
    ::testing::Values(SReadCase{"BufferedPartialRead", kCalculatorLinkUSBCable, 1, 0, 0, "ab"},
                      SReadCase{"DirectRead", kCalculatorLinkDirectUSB, 1, 0, 0, "ab"},
                      SReadCase{"DirectOverrun", kCalculatorLinkDirectUSB, 1, kIOReturnOverrun, 0, ""},
                      SReadCase{"DirectTimeOut", kCalculatorLinkDirectUSB, 1, kIOUSBTransactionTimeout, 0,
                                ""},
                      SReadCase{"DirectError", kCalculatorLinkDirectUSB, 1, kIOReturnError, -1, ""}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST_F(CalculatorLinkTest, TheBlackLinkFailsEveryPortOperation)
{
    GPortRef port(kPortTypeSerial, L"ttyS0", L"ttyS0", 0, 0, nullptr, 0);
    GTIBlackLinkDevice device(kStdObjectTypeDeviceIOBlackLink, nullptr, &port);
    char c = 0;
    uint64_t nCount = 1;
    // Opening fails first, and the OS-level calls are then made directly, so each one is shown to
    // refuse by itself, without relying on an open check before it.
    EXPECT_EQ(device.Open(nullptr), -1);
    EXPECT_EQ(device.OSClose(), -1);
    EXPECT_EQ(device.OSBytesAvailable(), -1);
    EXPECT_EQ(device.OSRead(&c, &nCount, 1), -1);
    EXPECT_EQ(device.OSWrite(&c, &nCount), -1);
    EXPECT_EQ(device.OSClearIO(), -1);
}

struct SKindCase
{
    const char* pName;
    int32_t nKind;
    // Tests the class of the created device, or that no device was created.
    std::function<bool(GDeviceIO*)> isExpected;
};

class CalculatorDeviceKindTest : public CalculatorLinkTest, public ::testing::WithParamInterface<SKindCase>
{
};

TEST_P(CalculatorDeviceKindTest, TheLinkKindChoosesThePortDevice)
{
    // The port type stays USB for every case, so the link kind alone decides: kind 0 gives a
    // serial device even here.
    GPortRef port(kPortTypeUSB, L"", L"", 0, 0, nullptr, 0);
    port.m_nCalculatorKind = GetParam().nKind;
    std::unique_ptr<GDeviceIO> pDevice(GTICalculatorSource::CreateCalculatorDevice(&port, nullptr));
    EXPECT_TRUE(GetParam().isExpected(pDevice.get()));
}

template <class T> bool Is(GDeviceIO* p)
{
    // A null pointer casts to null, so a case expecting a device class also fails when nothing was
    // created.
    return dynamic_cast<T*>(p) != nullptr;
}

INSTANTIATE_TEST_SUITE_P(Kinds, CalculatorDeviceKindTest,
                         ::testing::Values(SKindCase{"GreySerial", 0, Is<GSerialDevice>},
                                           SKindCase{"Black", 1, Is<GTIBlackLinkDevice>},
                                           SKindCase{"USBCable", 2, Is<GTIUSBGraphLinkDevice>},
                                           SKindCase{"GreySerialToo", 3, Is<GSerialDevice>},
                                           SKindCase{"OlderInterface", 4, Is<GUSBBenchlinkDevice>},
                                           SKindCase{"DirectUSB", 5, Is<GTIUSBGraphLinkDevice>},
                                           SKindCase{"Unknown", 6,
                                                     [](GDeviceIO* p) { return p == nullptr; }}),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST_F(CalculatorLinkTest, TheGreyCableIsSetTo9600EightNoneOneAndAUSBDeviceIsLeftAlone)
{
    GPtyPeer peer;
    GPortRef port(kPortTypeSerial, L"peer", L"peer", 0, 0, nullptr, 0);
    GSerialDevice serial(kStdObjectTypeDeviceIOSerial, nullptr, &port);
    // Hands the serial device the peer's slave end, so the line settings it applies can be read
    // back from the peer.
    serial.AttachPort(UTermios_MakePort(peer.SlavePath().c_str()));
    GTICalculatorSource source(nullptr);
    EXPECT_TRUE(source.OSInitDevice());
    EXPECT_TRUE(source.OSConfigurePortForGraphLink(&serial));
    EXPECT_TRUE(serial.IsOpen());
    const struct termios settings = peer.LineSettings();
    EXPECT_EQ(cfgetospeed(&settings), B9600);
    // CSIZE masks the whole character-size field, so the comparison is with CS8 and not a test for
    // a single set bit.
    EXPECT_EQ(settings.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    // PARENB clear means no parity and CSTOPB clear means one stop bit.
    EXPECT_EQ(settings.c_cflag & (PARENB | CSTOPB), 0u);

    Plug(GTIUSBGraphLinkDevice::kLinkCableProductID, 0x01800000);
    GPortRef usb(kPortTypeUSB, PortName(0x01800000), PortName(0x01800000), 0, 0, nullptr, 0);
    GTIUSBGraphLinkDevice cable(kStdObjectTypeDeviceIOUSBGraphLink, nullptr, &usb);
    // For a USB link the call succeeds without doing the serial set-up, and unlike the grey cable
    // above the device is left closed.
    EXPECT_TRUE(source.OSConfigurePortForGraphLink(&cable));
    EXPECT_FALSE(cable.IsOpen());
    serial.Close();
}
} // namespace
