/*
 * Runs the FTDI serial device code against scripted instruments: a thread answers on the far end
 * of a pseudo-terminal, while a fake USB backend and a fixture system root make that terminal look
 * like the node behind an adapter. Where an instrument is needed, a test starts a peer, plugs it
 * in to get the adapter's table name, then lets GFTDISerialDevice or the brain identify, open or
 * configure it. Checks look at both ends: the questions and line settings the peer saw, and the
 * records in the static table s_DB. As that table outlives a test, the fixture empties it before
 * and after each one.
 */
#include "Transports/FTDI/GFTDISerialDevice.h"
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Platform/Serial/MSerialX.h"
#include "Platform/Serial/UTermios.h"
#include "Platform/USB/MUSBX.h"
#include "Support/GPtyPeer.h"
#include "Support/SerialSystemFixture.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/Simulated/StSimulatedSourceFactory.h"
#include "Support/StTraceCapture.h"
#include "Support/TallyscopeTest.h"

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;

namespace
{
// An instrument on the far end of a pseudo-terminal: it answers the commands it knows, each reply in the
// given pieces, and keeps what it was asked.
using Replies = std::map<std::string, std::vector<std::string>>;

// One peer serves one terminal from its own thread, started by the constructor and ended by the
// destructor. It has to outlive the device calls that talk to it, so the tests declare it first.
// The question log is shared with the test thread and guarded by m_Mutex; m_Replies is only read
// once the thread runs and needs no lock.
class InstrumentPeer
{
public:
    // The thread starts inside the initializer list and uses the other members at once. Members
    // are initialized in the order they are declared, which is why m_Thread stands last in the
    // class.
    explicit InstrumentPeer(std::map<std::string, std::vector<std::string>> replies)
        : m_Replies(std::move(replies)), m_Thread([this] { Run(); })
    {
    }
    // Run looks at the flag once per pass, so the join waits for the pass in progress: a short
    // receive plus any reply pieces still being sent. Without the join, destroying the running
    // std::thread would terminate the program.
    ~InstrumentPeer()
    {
        m_bStop = true;
        m_Thread.join();
    }
    const GPtyPeer& Pty() const { return m_Peer; }
    // Returns a copy taken under the lock, so the caller can compare it while the thread goes on
    // recording.
    std::vector<std::string> Asked()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_vAsked;
    }

private:
    // Collects bytes in sPending until a whole command is there, since a command may arrive split
    // over several receives. Known commands are looked up first, in the map's sorted order, then
    // the silent ones; each is handled at most once per pass.
    void Run()
    {
        std::string sPending;
        while (!m_bStop)
        {
            sPending += m_Peer.Receive(256, std::chrono::milliseconds(20));
            for (const auto& [sCommand, vPieces] : m_Replies)
            {
                const size_t nAt = sPending.find(sCommand);
                if (nAt == std::string::npos)
                    continue;
                // Erases up to the end of the command, together with any bytes before it, so the
                // same question is not answered twice.
                sPending.erase(0, nAt + sCommand.size());
                {
                    // Logged before the reply goes out, so a test that has seen the answer also
                    // finds the question in Asked. The inner scope frees the mutex before the
                    // sends and pauses below.
                    std::lock_guard<std::mutex> lock(m_Mutex);
                    m_vAsked.push_back(sCommand);
                }
                for (const std::string& sPiece : vPieces)
                {
                    m_Peer.Send(sPiece);
                    // The gap makes the pieces arrive apart, so the reader has to join them
                    // itself.
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                }
            }
            // Commands it does not know are kept as asked and go unanswered.
            for (const char* pSilent : {"PV\r\n", "V\r\n", "#V,R,0;\n\r"})
            {
                // PV comes before V in this list because "V\r\n" is also the tail of "PV\r\n":
                // searched the other way round, an unanswered PV would be logged as V.
                const size_t nAt = sPending.find(pSilent);
                if (nAt == std::string::npos || m_Replies.count(pSilent) != 0)
                    continue;
                sPending.erase(0, nAt + std::strlen(pSilent));
                std::lock_guard<std::mutex> lock(m_Mutex);
                m_vAsked.push_back(pSilent);
            }
        }
    }

    GPtyPeer m_Peer;
    std::map<std::string, std::vector<std::string>> m_Replies;
    std::mutex m_Mutex;
    std::vector<std::string> m_vAsked;
    // Written by the destructor's thread and read by Run, hence atomic.
    std::atomic<bool> m_bStop{false};
    std::thread m_Thread;
};

// FTDI adapters on the fake USB stack, each with its serial node listed behind it in a fixture system
// root, the node being a pseudo-terminal whose far end answers.
class FTDITest : public SerialSystemFixture
{
protected:
    void SetUp() override
    {
        SerialSystemFixture::SetUp();
        GFTDISerialDevice::s_DB.clear();
    }
    void TearDown() override
    {
        GFTDISerialDevice::s_DB.clear();
        SerialSystemFixture::TearDown();
    }
    // An adapter on USB port n of bus 1 with its node; the name the table knows it by.
    cppstring Plug(int nPort, uint32_t nProduct, const InstrumentPeer* pPeer)
    {
        // Port 4 becomes the device folder pci0/usb1/1-4 and the node ttyUSB4, which sits under
        // the interface folder 1-4:1.0 as in Linux sysfs.
        const std::string sUSB = "pci0/usb1/1-" + std::to_string(nPort);
        const std::string sTty = "ttyUSB" + std::to_string(nPort);
        char product[8];
        // The ids are text in the system root and numbers in the backend call below; both have to
        // describe the same adapter.
        std::snprintf(product, sizeof product, "%04x", nProduct);
        AddUSBParent(sUSB, "0403", product);
        AddTty(sTty, sUSB + "/1-" + std::to_string(nPort) + ":1.0/" + sTty);
        if (pPeer != nullptr)
            fs::create_symlink(pPeer->Pty().SlavePath(), m_sRoot + "/dev/" + sTty);
        // The bus fills the top byte and the port the nibble below it, so port 4 gives 0x01400000.
        // This holds for ports 1 to 15; 16 would spill into the bus byte.
        const uint32_t nLocation = 0x01000000u | static_cast<uint32_t>(nPort) << 20;
        m_Backend.Plug(GFakeUSBBackend::Device(GFTDISerialDevice::kVendorID, nProduct, nLocation));
        cppstring sName;
        MUSBX::USBRefToString(nLocation, sName);
        return sName;
    }
    // Only the USB backend forgets the adapter; the tty entry and the link in the fixture root
    // stay. The location has to be computed exactly as in Plug.
    void Unplug(int nPort) { m_Backend.Unplug(0x01000000u | static_cast<uint32_t>(nPort) << 20); }
    // Gives a copy of the record, or a default one if the name is not in the table, so a missing
    // record shows up as a failed comparison.
    static GFTDISerialDevice::FTDIDevRec Record(const cppstring& sName)
    {
        for (const auto& record : GFTDISerialDevice::s_DB)
            if (record.name == sName)
                return record;
        return {};
    }

    GFakeUSBBackend m_Backend;
};

TEST_F(FTDITest, AWattsUpMeterIsFoundAfterBothOhausQuestionsWaitAndIsAskedOnlyOnce)
{
    InstrumentPeer meter(Replies{{"#V,R,0;\n\r", {"#v,-,8,12,34;"}}});
    const cppstring sName = Plug(4, GFTDISerialDevice::kProductID, &meter);
    StTraceCapture trace;
    // The call asks for Watts Up meters, yet the unknown adapter is first tried as a balance: the
    // log below has V and PV going unanswered before the third question gets its reply.
    EXPECT_EQ(
        GFTDISerialDevice::GetPortNamesForDeviceType(kFTDIDeviceWattsUp, GFTDISerialDevice::kSelectNotInUse),
        std::vector<cppstring>{sName});
    EXPECT_EQ(meter.Asked(), (std::vector<std::string>{"V\r\n", "PV\r\n", "#V,R,0;\n\r"}));
    EXPECT_EQ(trace.Count(L"Got WattsUp!"), 1u);
    EXPECT_EQ(
        GFTDISerialDevice::GetPortNamesForDeviceType(kFTDIDeviceOhausScoutPro, GFTDISerialDevice::kSelectAll),
        std::vector<cppstring>{});
    // The second listing relies on the type already recorded, so the log still holds the same
    // three questions.
    EXPECT_EQ(meter.Asked().size(), 3u);
    EXPECT_EQ(Record(sName).eType, kFTDIDeviceWattsUp);
}

struct SIdentifyCase
{
    // Becomes the last part of the gtest name, so it has to be unique in its suite and made of
    // letters, digits or underscores.
    const char* pName;
    uint32_t nProduct;
    std::map<std::string, std::vector<std::string>> replies;
    EFTDIDeviceType eType;
};

class FTDIIdentifyTest : public FTDITest, public ::testing::WithParamInterface<SIdentifyCase>
{
};

TEST_P(FTDIIdentifyTest, TheAdapterIsRecordedWithWhatAnswered)
{
    InstrumentPeer instrument(GetParam().replies);
    const cppstring sName = Plug(2, GetParam().nProduct, &instrument);
    // A value that none of the cases expects, so a call that returns 0 without writing the type
    // still fails the check.
    EFTDIDeviceType eType = kFTDIDeviceVanishedInUse;
    EXPECT_EQ(GFTDISerialDevice::GetDeviceTypeAndUpdateDisplayName(sName, &eType, GetParam().nProduct), 0);
    EXPECT_EQ(eType, GetParam().eType);
    EXPECT_EQ(Record(sName), (GFTDISerialDevice::FTDIDevRec{sName, false, GetParam().eType}));
    const EFTDIDeviceType eListed = GetParam().nProduct == GFTDISerialDevice::kProductID_FTX
                                        ? kFTDIDeviceOhausScoutSKX
                                        : kFTDIDeviceOhausScoutPro;
    // SilentSKX has a record but matches no instrument type, so its count is 0; the other three
    // cases expect 1.
    EXPECT_EQ(GFTDISerialDevice::GetPortNamesForDeviceType(eListed, GFTDISerialDevice::kSelectAll).size(),
              GetParam().eType == eListed ? 1u : 0u);
}

// AdventurerPro leaves V unanswered and replies only to PV, yet it is recorded with the Scout Pro
// type: that one value covers both balances.
INSTANTIATE_TEST_SUITE_P(Instruments, FTDIIdentifyTest,
                         ::testing::Values(SIdentifyCase{"ScoutSKX",
                                                         GFTDISerialDevice::kProductID_FTX,
                                                         {{"PV\r\n", {"SCOUT SKX v1.2\r\n"}}},
                                                         kFTDIDeviceOhausScoutSKX},
                                           SIdentifyCase{"SilentSKX",
                                                         GFTDISerialDevice::kProductID_FTX,
                                                         {},
                                                         kFTDIDeviceNotIdentified},
                                           // The expected text spans the two pieces of the reply.
                                           SIdentifyCase{"ScoutProInTwoPieces",
                                                         GFTDISerialDevice::kProductID,
                                                         {{"V\r\n", {"OHAUS SCO", "UT PRO\r\n"}}},
                                                         kFTDIDeviceOhausScoutPro},
                                           SIdentifyCase{"AdventurerPro",
                                                         GFTDISerialDevice::kProductID,
                                                         {{"PV\r\n", {"ADVENTURER PRO\r\n"}}},
                                                         kFTDIDeviceOhausScoutPro}),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST_F(FTDITest, AnAdapterUnpluggedInUseKeepsItsRecordUntilItsPortCloses)
{
    InstrumentPeer balance(Replies{{"V\r\n", {"SCOUT PRO\r\n"}}});
    const cppstring sName = Plug(3, GFTDISerialDevice::kProductID, &balance);
    ASSERT_EQ(GFTDISerialDevice::GetPortNamesForDeviceType(kFTDIDeviceOhausScoutPro,
                                                           GFTDISerialDevice::kSelectNotInUse),
              std::vector<cppstring>{sName});
    GPortRef port(kPortTypeUSB, sName, sName, GFTDISerialDevice::kVendorID, GFTDISerialDevice::kProductID,
                  nullptr, 0);
    GFTDISerialDevice device(nullptr, &port);
    // Opening marks the adapter's record as in use, which moves it from the kSelectNotInUse
    // listing to the kSelectInUse one.
    ASSERT_EQ(device.Open(&port), 0);
    EXPECT_TRUE(Record(sName).bInUse);
    EXPECT_EQ(GFTDISerialDevice::GetPortNamesForDeviceType(kFTDIDeviceOhausScoutPro,
                                                           GFTDISerialDevice::kSelectInUse),
              std::vector<cppstring>{sName});

    Unplug(3);
    // Pruning does not drop a record whose port is still open. It keeps the name and the in-use
    // mark and changes the type to kFTDIDeviceVanishedInUse, so even kSelectAll no longer offers
    // it as a Scout Pro.
    GFTDISerialDevice::_PruneDisappearedDevices();
    EXPECT_EQ(Record(sName), (GFTDISerialDevice::FTDIDevRec{sName, true, kFTDIDeviceVanishedInUse}));
    EXPECT_TRUE(
        GFTDISerialDevice::GetPortNamesForDeviceType(kFTDIDeviceOhausScoutPro, GFTDISerialDevice::kSelectAll)
            .empty());
    // Closing the port is what finally removes the vanished record.
    device.Close();
    EXPECT_TRUE(GFTDISerialDevice::s_DB.empty());
}

TEST_F(FTDITest, AReplugBeforeThePortClosesIsTracedAndNotHandedOut)
{
    // Builds by hand the state left by an adapter pulled out while open, then reports the same
    // name as found again. The old record must stay the only one for that name.
    GFTDISerialDevice::_AddDevice(L"0x1500000 (USB)", kFTDIDeviceVanishedInUse, true);
    StTraceCapture trace;
    GFTDISerialDevice::_AddMissingDeviceRecordsFromFoundNames({L"0x1500000 (USB)"},
                                                              GFTDISerialDevice::kProductID);
    EXPECT_EQ(trace.Count(L"was replugged BEFORE"), 1u);
    EXPECT_EQ(GFTDISerialDevice::s_DB.size(), 1u);
}

TEST_F(FTDITest, ThePlainPortListLeavesTheKnownAdaptersOut)
{
    GFTDISerialDevice::_AddDevice(L"0x1100000 (USB)", kFTDIDeviceOhausScoutPro, false);
    GFTDISerialDevice::_AddDevice(L"0x1200000 (USB)", kFTDIDeviceWattsUp, true);
    // Both adapters are filtered out, whether in use or not; a name without a record passes
    // through.
    EXPECT_EQ(
        GFTDISerialDevice::GetListExcludingFTDIDevices({L"0x1100000 (USB)", L"ttyS0", L"0x1200000 (USB)"}),
        std::vector<cppstring>{L"ttyS0"});
}

// Tests/Transports/GSerialDeviceTest.cpp has a struct of the same name with other fields. Both sit
// in unnamed namespaces, so they are separate types and must stay that way.
struct SLineCase
{
    const char* pName;
    uint32_t nProduct;
    bool bWattsUp;
    speed_t nSpeed;
    tcflag_t nSize;
    uint64_t nReadTimeoutMs;
};

class FTDILineTest : public FTDITest, public ::testing::WithParamInterface<SLineCase>
{
};

TEST_P(FTDILineTest, TheLineIsSetForTheInstrument)
{
    // No replies are needed: the device is opened and configured directly, without a listing that
    // would ask the instrument what it is.
    InstrumentPeer instrument(Replies{});
    const cppstring sName = Plug(5, GetParam().nProduct, &instrument);
    GPortRef port(kPortTypeUSB, sName, sName, GFTDISerialDevice::kVendorID, GetParam().nProduct, nullptr, 0);
    GFTDISerialDevice device(nullptr, &port);
    ASSERT_EQ(device.Open(&port), 0);
    if (GetParam().bWattsUp)
        device.ConfigureForWattsUp();
    else
        device.ConfigureForOhaus(GetParam().nProduct);
    // Read from the peer's side, so the speed is checked on the terminal itself and not just in
    // the device's own record.
    const struct termios settings = instrument.Pty().LineSettings();
    EXPECT_EQ(cfgetospeed(&settings), GetParam().nSpeed);
    // A pseudo-terminal keeps eight data bits whatever it is told, so the size is read from the port's
    // record.
    EXPECT_EQ(device.GetPort()->currentSettings.c_cflag & CSIZE, GetParam().nSize);
    EXPECT_EQ(settings.c_cflag & (PARENB | CSTOPB), 0u);
    EXPECT_EQ(device.m_nReadTimeoutMs, GetParam().nReadTimeoutMs);
}

INSTANTIATE_TEST_SUITE_P(Lines, FTDILineTest,
                         ::testing::Values(SLineCase{"ScoutPro", GFTDISerialDevice::kProductID, false, B2400,
                                                     static_cast<tcflag_t>(CS7), 1000},
                                           SLineCase{"ScoutSKX", GFTDISerialDevice::kProductID_FTX, false,
                                                     B9600, static_cast<tcflag_t>(CS8), 1000},
                                           SLineCase{"WattsUp", GFTDISerialDevice::kProductID, true, B115200,
                                                     static_cast<tcflag_t>(CS8), 2000}),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST_F(FTDITest, APortNamedByADocumentOpensOnlyANodeBehindAnAdapter)
{
    const std::string sFile = TempFolder() + "victim";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // device tries the path.
    std::ofstream(sFile) << "keep";
    StTraceCapture trace;
    for (const cppstring& sName :
         {GTextUtils::ConvertUTF8StringToUTF16WideString(sFile), cppstring(L"0x1700000 (USB)")})
    {
        GPortRef port(kPortTypeUSB, sName, sName, GFTDISerialDevice::kVendorID, GFTDISerialDevice::kProductID,
                      nullptr, 0);
        GFTDISerialDevice device(nullptr, &port);
        // Both names are refused, but at different checks: the two traces counted below appear
        // once each. The unchanged text shows that the ordinary file was not written to or
        // truncated.
        EXPECT_EQ(device.Open(&port), -1);
        EXPECT_FALSE(device.IsOpen());
    }
    std::ifstream in(sFile);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
    EXPECT_EQ(trace.Count(L"Not an FTDI adapter's location"), 1u);
    EXPECT_EQ(trace.Count(L"No FTDI serial node"), 1u);
}
} // namespace

namespace
{
TEST_F(FTDITest, TheStartUpScanMakesTheSourceOfTheInstrumentBehindEachAdapter)
{
    InstrumentPeer meter(Replies{{"#V,R,0;\n\r", {"#v,-,8,12,34;"}}});
    InstrumentPeer balance(Replies{{"PV\r\n", {"SCOUT SKX v1.2\r\n"}}});
    const cppstring sMeter = Plug(4, GFTDISerialDevice::kProductID, &meter);
    const cppstring sBalance = Plug(5, GFTDISerialDevice::kProductID_FTX, &balance);
    // The simulated units are registered under the same names as the adapters, which ties each
    // source the brain makes to its port.
    StSimulatedSourceFactory units;
    units.Plug(sMeter);
    units.Plug(sBalance);
    ZIDIBrain* pBrain = DevUZABrain(true);
    pBrain->ConnectOrCreateUSBDevices(true);

    const std::vector<uint64_t> vMeters = pBrain->GetOnlineRUDSourceIDs(kStdObjectTypeSourceRUDWattsUp);
    // The SKX balance is looked up under the Scout Pro source type, although its adapter type is
    // kFTDIDeviceOhausScoutSKX.
    const std::vector<uint64_t> vBalances =
        pBrain->GetOnlineRUDSourceIDs(kStdObjectTypeSourceRUDOhausScoutPro);
    ASSERT_EQ(vMeters.size(), 1u);
    ASSERT_EQ(vBalances.size(), 1u);
    EXPECT_EQ(ZIDIBrain::GetSourceByID(vMeters[0], true)->GetPortRef().m_sLocation, sMeter);
    EXPECT_EQ(ZIDIBrain::GetSourceByID(vBalances[0], true)->GetPortRef().m_sLocation, sBalance);
    EXPECT_EQ(GFTDISerialDevice::s_svWUSnapshot, std::vector<cppstring>{sMeter});
    EXPECT_EQ(GFTDISerialDevice::s_svOhausSnapshot, std::vector<cppstring>{sBalance});

    // Each adapter was asked once; a second scan asks nothing and makes nothing new.
    const size_t nAsked = meter.Asked().size() + balance.Asked().size();
    pBrain->ConnectOrCreateUSBDevices(true);
    EXPECT_EQ(meter.Asked().size() + balance.Asked().size(), nAsked);
    EXPECT_EQ(pBrain->DevUZASourceIDs(kStdObjectTypeNone).size(), 2u);
    // The sources go while the simulated units and both peers still exist; those locals are
    // destroyed only when the test returns.
    pBrain->DestroyAllRUDSources();
}
} // namespace
