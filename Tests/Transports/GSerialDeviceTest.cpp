/*
 * Exercises the plain serial device and the port discovery beneath it without hardware. Device
 * tests attach a pseudo-terminal's port record to a GSerialDevice, then compare the device's
 * results with what the peer received or with the terminal's settings. Discovery tests build a
 * system root of made-up tty and USB entries and check which ports are listed, how they are named
 * and which of them open. Two write tests add a second thread, one as a slow reader and one that
 * hangs up while the write is waiting.
 */
#include "Transports/GSerialDevice.h"
#include "Base/GTextUtils.h"
#include "Platform/Serial/MSerialX.h"
#include "Platform/USB/QBXUSBLocation.h"
#include "Support/GPtyPeer.h"
#include "Support/SerialSystemFixture.h"
#include "Support/TallyscopeTest.h"
#include "Support/WaitUntil.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <thread>

namespace fs = std::filesystem;

namespace
{
// A device on a line whose port record is attached directly, as the FTDI device does.
std::unique_ptr<GSerialDevice> OpenOnPeer(const GPtyPeer& peer, uint64_t nReadTimeoutMs = 20)
{
    GPortRef port(kPortTypeSerial, L"peer", L"peer", 0, 0, nullptr, 0);
    auto pDevice = std::make_unique<GSerialDevice>(kStdObjectTypeNone, nullptr, &port);
    // The record has to be attached before Open, which gets no port of its own here and works on
    // the attached one.
    pDevice->AttachPort(UTermios_MakePort(peer.SlavePath().c_str()));
    pDevice->m_nReadTimeoutMs = nReadTimeoutMs;
    // EXPECT and not ASSERT, because a fatal gtest assertion can only be used in a function
    // returning void. A failed open therefore still hands back the device.
    EXPECT_EQ(pDevice->Open(nullptr), 0);
    return pDevice;
}

struct SBaudCase
{
    long nBaud;
    speed_t nSpeed;
};

class GSerialBaudTest : public ::testing::TestWithParam<SBaudCase>
{
};

TEST_P(GSerialBaudTest, TheLineRunsAtTheListedSpeedOr2400)
{
    GPtyPeer peer;
    auto pDevice = OpenOnPeer(peer);
    // The device lock is held only around the speed change and released before the line is
    // inspected.
    ASSERT_TRUE(pDevice->LockDevice(1));
    EXPECT_EQ(pDevice->OSSetBaudRate(GetParam().nBaud), 0);
    pDevice->UnlockDevice();
    const struct termios t = peer.LineSettings();
    EXPECT_EQ(cfgetospeed(&t), GetParam().nSpeed);
    EXPECT_EQ(cfgetispeed(&t), GetParam().nSpeed);
}

// 14400 is not among the listed speeds, so it falls back to B2400 and still returns 0; a caller
// cannot tell the fallback from the result.
INSTANTIATE_TEST_SUITE_P(Speeds, GSerialBaudTest,
                         ::testing::Values(SBaudCase{2400, B2400}, SBaudCase{14400, B2400},
                                           SBaudCase{50, B50}, SBaudCase{115200, B115200},
                                           SBaudCase{230400, B230400}));

struct SLineCase
{
    ESerialParity eParity;
    ESerialDataBytes eDataBits;
    ESerialStopBits eStopBits;
    // The termios bits expected under PARENB | PARODD: both for odd parity, PARENB alone for even,
    // 0 for none.
    tcflag_t nParityFlags;
    tcflag_t nSize;
    bool bTwoStopBits;
};

class GSerialLineTest : public ::testing::TestWithParam<SLineCase>
{
};

TEST_P(GSerialLineTest, SetUpGivesTheLineOrItsDefaults)
{
    GPtyPeer peer;
    auto pDevice = OpenOnPeer(peer);
    const SLineCase& c = GetParam();
    EXPECT_EQ(pDevice->OSSetUpPort(c.eParity, c.eDataBits, c.eStopBits), 0);
    // A pseudo-terminal keeps 8 data bits without parity whatever it is told, so size and parity are
    // read from the settings the port applied; the stop bits from the line itself.
    const struct termios& applied = pDevice->GetPort()->currentSettings;
    EXPECT_EQ(applied.c_cflag & (PARENB | PARODD), c.nParityFlags);
    EXPECT_EQ(applied.c_cflag & CSIZE, c.nSize);
    EXPECT_EQ((peer.LineSettings().c_cflag & CSTOPB) != 0, c.bTwoStopBits);
}

// The second case casts numbers outside the enums: parity 5, data bits 9 and stop bits 7 end up as
// no parity, CS8 and one stop bit, with success returned. The third shows that kSerialStopBits1Too
// also means one stop bit.
INSTANTIATE_TEST_SUITE_P(
    Lines, GSerialLineTest,
    ::testing::Values(SLineCase{kSerialParityEven, kSerialDataBits6, kSerialStopBits2, PARENB, CS6, true},
                      SLineCase{ESerialParity(5), ESerialDataBytes(9), ESerialStopBits(7), 0, CS8, false},
                      SLineCase{kSerialParityOdd, kSerialDataBits7, kSerialStopBits1Too, PARENB | PARODD, CS7,
                                false},
                      SLineCase{kSerialParityNone, kSerialDataBits5, kSerialStopBits1, 0, CS5, false}));

TEST(GSerialDeviceTest, AnOpenDeviceRunsRaw8N1At9600)
{
    GPtyPeer peer;
    auto pDevice = OpenOnPeer(peer);
    EXPECT_TRUE(pDevice->IsOpen());
    const struct termios t = peer.LineSettings();
    EXPECT_EQ(cfgetospeed(&t), B9600);
    // Masking with all three fields checks them together: CS8 alone means eight data bits, no
    // parity and one stop bit. CREAD enables the receiver, CLOCAL ignores the modem control lines,
    // and without ICANON bytes are delivered without waiting for a line end.
    EXPECT_EQ(t.c_cflag & (CSIZE | PARENB | CSTOPB), tcflag_t(CS8));
    EXPECT_EQ(t.c_cflag & (CREAD | CLOCAL), tcflag_t(CREAD | CLOCAL));
    EXPECT_EQ(t.c_lflag & ICANON, 0u);
    EXPECT_EQ(pDevice->Close(), 0);
    EXPECT_FALSE(pDevice->IsOpen());
}

struct SReadCase
{
    // What the peer sends before the read begins.
    std::string sWaiting;
    uint64_t nAsked;
    std::string sExpected;
};

class GSerialReadTest : public ::testing::TestWithParam<SReadCase>
{
};

TEST_P(GSerialReadTest, AReadGivesWhatCameWithinTheTimeOut)
{
    GPtyPeer peer;
    auto pDevice = OpenOnPeer(peer);
    peer.Send(GetParam().sWaiting);
    std::string sBuffer(64, '\0');
    // Goes in as the number of bytes wanted and comes back as the number read; the last argument
    // of Read is the room in the buffer.
    uint64_t nCount = GetParam().nAsked;
    EXPECT_EQ(pDevice->Read(sBuffer.data(), &nCount, 64), 0);
    EXPECT_EQ(sBuffer.substr(0, nCount), GetParam().sExpected);
}

// Running out of time is not an error: with "abcd" waiting and 10 asked, the read returns 0 and a
// count of 4, and with nothing waiting a count of 0. With 12 bytes waiting only the 10 asked for
// are given.
INSTANTIATE_TEST_SUITE_P(Reads, GSerialReadTest,
                         ::testing::Values(SReadCase{"abcd", 10, "abcd"}, SReadCase{"", 10, ""},
                                           SReadCase{"0123456789ab", 10, "0123456789"}));

TEST(GSerialDeviceTest, ASecondOpenKeepsTheDeviceItsLineAndItsOneMutex)
{
    GPtyPeer peer;
    auto pDevice = OpenOnPeer(peer);
    // Opening an open device succeeds and leaves the line working. Opens are not counted: the
    // single Close below ends both and leaves no mutex behind.
    EXPECT_EQ(pDevice->Open(nullptr), 0);
    EXPECT_TRUE(pDevice->IsOpen());
    EXPECT_EQ(pDevice->Write("again"), 0);
    EXPECT_EQ(peer.Receive(5), "again");
    EXPECT_EQ(pDevice->Close(), 0);
    EXPECT_FALSE(pDevice->HasMutex());
}

TEST(GSerialDeviceTest, WritesReachThePeerAndItsBytesComeBack)
{
    GPtyPeer peer;
    auto pDevice = OpenOnPeer(peer, 500);
    const std::string sBig(5000, 'x');
    // Nobody reads until this call returns, as the same thread does both, so the write has to
    // finish with all 5000 bytes still on their way. This overload takes text up to the
    // terminating zero; data that may hold zeros needs the one with a count.
    EXPECT_EQ(pDevice->Write(sBig.c_str()), 0);
    EXPECT_EQ(peer.Receive(sBig.size()), sBig);
    peer.Send("pong");
    char buffer[8] = {};
    uint64_t nCount = 4;
    EXPECT_EQ(pDevice->Read(buffer, &nCount, 8), 0);
    EXPECT_EQ(std::string(buffer, nCount), "pong");
}

namespace
{
// Counts the CPU time of the calling thread alone, so both samples must be taken on the thread
// being measured; a reader running beside it adds nothing.
double ThreadCPUSeconds()
{
    timespec t = {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Fills a string whose bytes depend on their position, so lost, doubled or swapped blocks show up.
// With i * 31 alone the bytes would repeat every 256; i / 251 shifts them, so index 0 gives 0
// while index 256 gives 7937 & 0xFF = 1. The whole pattern repeats only after 251 * 256 = 64256
// bytes.
std::string Pattern(std::size_t nCount)
{
    std::string s(nCount, '\0');
    for (std::size_t i = 0; i < nCount; ++i)
        s[i] = static_cast<char>((i * 31 + i / 251) & 0xFF);
    return s;
}
} // namespace

// A writer far faster than its peer sleeps while the line is full, and every byte arrives in order.
TEST(GSerialDeviceTest, AWriteIntoASlowPeerSleepsWhileTheLineIsFullAndLosesNothing)
{
    GPtyPeer peer;
    auto pDevice = OpenOnPeer(peer);
    const std::string sSent = Pattern(std::size_t(1) << 20);
    std::string sReceived;
    // The peer's own pace: 4 KiB every 5 ms.
    std::thread reader(
        [&]
        {
            while (sReceived.size() < sSent.size())
            {
                const std::string sPart = peer.Receive(4096, std::chrono::seconds(30));
                // Nothing within 30 seconds ends the reader, so a stalled transfer shows up as a
                // short result and not as an endless loop.
                if (sPart.empty())
                    return;
                sReceived += sPart;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    // Write gets a pointer to this copy, which keeps sSent untouched as the reference for the
    // comparison.
    std::string sBuffer = sSent;
    uint64_t nCount = sBuffer.size();
    const double fCPUStart = ThreadCPUSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    const int64_t nResult = pDevice->Write(sBuffer.data(), &nCount);
    const double fWall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double fCPU = ThreadCPUSeconds() - fCPUStart;
    // The join comes before the checks: sReceived belongs to the reader until then, and a fatal
    // assertion that returned with the thread still joinable would terminate the program.
    reader.join();
    EXPECT_EQ(nResult, 0);
    // At 4 KiB per 5 ms a mebibyte takes 256 rounds, so at least 1.28 s of waiting. The limit is
    // then about 0.38 s of CPU, which a writer spinning on the full line would exceed.
    EXPECT_LT(fCPU, 0.3 * fWall) << fCPU << " s of CPU in " << fWall << " s";
    ASSERT_EQ(sReceived.size(), sSent.size());
    // Compared inside EXPECT_TRUE so that a mismatch does not print two strings of a mebibyte
    // each.
    EXPECT_TRUE(sReceived == sSent);
}

TEST(GSerialDeviceTest, AWriteWaitingOnAFullLineEndsWithAnErrorWhenThePeerHangsUp)
{
    GPtyPeer peer;
    auto pDevice = OpenOnPeer(peer);
    std::string sBuffer = Pattern(std::size_t(1) << 20);
    // Once bytes wait at the peer the line is filling, and a mebibyte is far more than it holds: the peer
    // goes while the write waits.
    std::atomic<bool> bWaiting{false};
    std::thread unplug(
        [&]
        {
            bWaiting = WaitUntil(
                [&]
                {
                    // A poll with no wait only looks whether bytes are there and leaves them in
                    // place, so the line goes on filling.
                    struct pollfd p = {peer.MasterFD(), POLLIN, 0};
                    return poll(&p, 1, 0) == 1;
                });
            // Runs even if the wait gave up, since the write on the other thread may end only
            // through the hang-up. bWaiting, checked last, tells whether bytes had really arrived
            // by then.
            peer.HangUp();
        });
    uint64_t nCount = sBuffer.size();
    EXPECT_EQ(pDevice->Write(sBuffer.data(), &nCount), -1);
    unplug.join();
    EXPECT_TRUE(bWaiting);
}

TEST(GSerialDeviceTest, AMissingPathDoesNotOpenAndItsRecordClosesWithOne)
{
    UTermios_SerialPort* pPort = UTermios_MakePort("/nonexistent/ttyNothing");
    EXPECT_NE(MSerialX::OpenPortForIO(pPort), 0);
    EXPECT_EQ(pPort->nFileDescriptor, -1);
    // Closing a record that never opened returns 1, not 0. The record itself still exists after
    // that and has to be released separately.
    EXPECT_EQ(UTermios_ClosePort(pPort), 1);
    UTermios_ReleasePort(pPort);
}

TEST(GSerialDeviceTest, ADeviceWithoutAPortFailsEveryOperation)
{
    GPortRef port(kPortTypeSerial, L"", L"", 0, 0, nullptr, 0);
    GSerialDevice device(kStdObjectTypeNone, nullptr, &port);
    EXPECT_EQ(device.Open(nullptr), -1);
    EXPECT_FALSE(device.HasMutex());
    uint64_t nCount = 3;
    EXPECT_EQ(device.OSRead(nullptr, &nCount, 3), -1);
    // A failed read leaves the count as it was, so a caller has to look at the result before
    // trusting the count. OSBytesAvailable differs from its neighbours and reports 0, not -1,
    // without a port.
    EXPECT_EQ(nCount, 3u);
    EXPECT_EQ(device.OSBytesAvailable(), 0);
    EXPECT_EQ(device.OSSetBaudRate(9600), -1);
    EXPECT_EQ(device.OSClose(), -1);
}

TEST_F(SerialSystemFixture, PortsAreTtysWithADeviceButNoConsolesPtysOrEmpty8250Ports)
{
    AddUSBParent("pci0/usb1/1-2/1-2.3", "0403", "6001");
    AddTty("ttyUSB0", "pci0/usb1/1-2/1-2.3/1-2.3:1.0/ttyUSB0");
    // The two serial8250 ports differ in the last value: with "0" the port is left out, with "4"
    // it is listed.
    AddTty("ttyS0", "platform/serial8250/s0", "serial8250", "0");
    AddTty("ttyS1", "platform/serial8250/s1", "serial8250", "4");
    AddTty("console", "platform/console");
    AddTty("ptmx", "platform/ptmx");
    AddTty("tty3", "");
    QBX_SerialPortSpecArray* pSpecs = nullptr;
    ASSERT_EQ(QBX_GetSerialPortSpecs(&pSpecs), 0);
    ASSERT_EQ(pSpecs->size(), 2u);
    // ttyS1 comes first although ttyUSB0 was added before it, so the list does not follow the
    // order of creation. A port that is not on USB has location 0.
    EXPECT_EQ((*pSpecs)[0]->sShortName, "ttyS1");
    EXPECT_EQ((*pSpecs)[0]->nLocationID, 0u);
    const QBX_IOKitSerialPortSpec& usb = *(*pSpecs)[1];
    EXPECT_EQ(usb.sShortName, "ttyUSB0");
    EXPECT_EQ(usb.sCalloutPath, m_sRoot + "/dev/ttyUSB0");
    EXPECT_EQ(usb.nVendorID, 0x0403u);
    EXPECT_EQ(usb.nProductID, 0x6001u);
    // The folder 1-2.3 means bus 1, port 2, then port 3 of the hub there: 0x01, 2, 3 give
    // 0x01230000.
    EXPECT_EQ(usb.nLocationID, 0x01230000u);
    // Short names are matched with case, so the upper-case spelling finds nothing.
    EXPECT_EQ(MSerialX::GetSerialSpecFromShortName(pSpecs, "TTYUSB0"), nullptr);
    // The caller releases the array; usb refers into it and must not be used afterwards.
    EXPECT_EQ(QBX_ReleaseSerialPortSpecArray(pSpecs), 0);
    EXPECT_EQ(QBX_GetSerialPortSpecs(nullptr), -50);
    EXPECT_EQ(QBX_ReleaseSerialPortSpecArray(nullptr), -50);
}

TEST_F(SerialSystemFixture, NoPortsGiveAnEmptyListAndAnEmptyRenameMap)
{
    // The map is static and is rebuilt by a listing, so the stale entry has to vanish even when no
    // port is found.
    GSerialDevice::g_mRenamedOhausPorts[L"old"] = L"old";
    EXPECT_TRUE(GSerialDevice::OSGetAvailablePorts(false).empty());
    EXPECT_TRUE(GSerialDevice::g_mRenamedOhausPorts.empty());
}

struct SListingCase
{
    std::vector<std::string> vNames;
    bool bLeaveOutCalculatorLink;
    std::vector<cppstring> vListed;
};

class SerialListingTest : public SerialSystemFixture, public ::testing::WithParamInterface<SListingCase>
{
};

TEST_P(SerialListingTest, OhausPortsAreRenamedAndSystemPortsLeftOut)
{
    for (const std::string& sName : GetParam().vNames)
        AddTty(sName, "platform/" + sName);
    EXPECT_EQ(GSerialDevice::OSGetAvailablePorts(GetParam().bLeaveOutCalculatorLink), GetParam().vListed);
}

// The name ends in a space, and the listing keeps it.
const std::string ks_Link = "TI-Graph Link\u2122\u2022USB ";

// a2OHAUS, third of its names, becomes "Ohaus Balance 3" and a5OHAUS, the sixth, "Ohaus Balance
// 6"; ttyOHAUS in first place gets no number. irda is left out with either flag value, while the
// link port is dropped only when the flag is true.
INSTANTIATE_TEST_SUITE_P(
    Listings, SerialListingTest,
    ::testing::Values(SListingCase{{"a0", "a1", "a2OHAUS", "a3", "a4", "a5OHAUS"},
                                   false,
                                   {L"a0", L"a1", L"Ohaus Balance 3", L"a3", L"a4", L"Ohaus Balance 6"}},
                      SListingCase{{"ttyOHAUS", "ttyS1"}, false, {L"Ohaus Balance", L"ttyS1"}},
                      SListingCase{
                          {"irda", ks_Link, "ttyS1"}, false, {L"TI-Graph Link\u2122\u2022USB ", L"ttyS1"}},
                      SListingCase{{"irda", ks_Link, "ttyS1"}, true, {L"ttyS1"}}));

TEST_F(SerialSystemFixture, APlainDeviceOpensAListedPortByNameAndNothingElse)
{
    GPtyPeer peer;
    AddTty("ttyACM0", "platform/acm0");
    fs::create_symlink(peer.SlavePath(), m_sRoot + "/dev/ttyACM0");

    GPortRef listed(kPortTypeSerial, L"ttyACM0", L"ttyACM0", 0, 0, nullptr, 0);
    GSerialDevice device(kStdObjectTypeNone, nullptr, &listed);
    ASSERT_EQ(device.Open(nullptr), 0);
    EXPECT_EQ(device.Write("hi"), 0);
    EXPECT_EQ(peer.Receive(2), "hi");

    // The path leads to a terminal that was just opened through its listed name, so the refusal
    // below comes from the name not being in the port list.
    const cppstring sPath = GTextUtils::ConvertUTF8StringToUTF16WideString(peer.SlavePath());
    GPortRef unlisted(kPortTypeSerial, sPath, sPath, 0, 0, nullptr, 0);
    GSerialDevice byPath(kStdObjectTypeNone, nullptr, &unlisted);
    EXPECT_EQ(byPath.Open(nullptr), -1);
    EXPECT_FALSE(byPath.IsOpen());
}

TEST(SerialSpecTest, ASpecWithoutACalloutPathGivesNoPortRecord)
{
    QBX_IOKitSerialPortSpec spec;
    spec.sShortName = "ttyS9";
    // Both a spec lacking the path and a null spec give null, so callers need just one check.
    // Releasing null reports -50.
    EXPECT_EQ(QBX_PosixSerialPortFromPortSpec(&spec), nullptr);
    EXPECT_EQ(QBX_PosixSerialPortFromPortSpec(nullptr), nullptr);
    EXPECT_EQ(QBX_ReleasePosixSerialPort(nullptr), -50);
}

struct SExcludedCase
{
    cppstring sName;
    bool bExcluded;
};

class ExcludedPortTest : public TallyscopeTest, public ::testing::WithParamInterface<SExcludedCase>
{
};

TEST_P(ExcludedPortTest, PortsHoldingAnExclusionTextAreLeftOut)
{
    // The wide and the UTF-8 overload have to agree on every name.
    EXPECT_EQ(Mac_IsExcludedPort(GetParam().sName), GetParam().bExcluded);
    EXPECT_EQ(Mac_IsExcludedPort(GTextUtils::ConvertUTF16WideStringToUTF8String(GetParam().sName)),
              GetParam().bExcluded);
}

// The texts are searched anywhere in the name and with case: "usbmodem12" is excluded but "Modem"
// is not.
INSTANTIATE_TEST_SUITE_P(Names, ExcludedPortTest,
                         ::testing::Values(SExcludedCase{L"ttyUSB0", false},
                                           SExcludedCase{L"usbmodem12", true},
                                           SExcludedCase{L"internal-port", true},
                                           SExcludedCase{L"printer1", true}, SExcludedCase{L"Modem", false}));

TEST_F(SerialSystemFixture, AnEmptyExclusionTextExcludesEveryPort)
{
    StResourceText empty(L"IDSX_EXCLUDE_PRINTER_SUB", cppstring());
    // The same name passes in the table above; here one empty text is enough to exclude it, since
    // an empty string is found in any name.
    EXPECT_TRUE(Mac_IsExcludedPort(cppstring(L"ttyUSB0")));
}

struct SLocationCase
{
    std::string sName;
    uint32_t nLocation;
};

class USBLocationTest : public ::testing::TestWithParam<SLocationCase>
{
};

TEST_P(USBLocationTest, BusInTheTopByteThenOneNibblePerPort)
{
    EXPECT_EQ(QBX_LocationFromUSBDeviceName(GetParam().sName), GetParam().nLocation);
}

// "3-1.4.2" gives 0x03 for the bus, then nibbles 1, 4 and 2: 0x03142000. Numbers are decimal in
// the name, so "20-11" becomes 0x14 and 0xB. Names that are not a bus and port path from start to
// end, such as the interface "1-2:1.0" or "1-2x", give 0, not a partial location.
INSTANTIATE_TEST_SUITE_P(Names, USBLocationTest,
                         ::testing::Values(SLocationCase{"1-2", 0x01200000},
                                           SLocationCase{"3-1.4.2", 0x03142000},
                                           SLocationCase{"20-11", 0x14B00000}, SLocationCase{"usb1", 0},
                                           SLocationCase{"1-2:1.0", 0}, SLocationCase{"1-", 0},
                                           SLocationCase{"-2", 0}, SLocationCase{"1-2x", 0}));
} // namespace
