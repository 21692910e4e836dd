// The stream handheld over classic Bluetooth: its locations, names and port references, the units not in
// use, the handles kept over a document change and the pauses; the stream source's property command, its
// recovery from dropped blocks and the runs the link refuses.
#include "Handheld/ZIDITrekpadStreamSource.h"
#include "App/Services/GPreferences.h"
#include "Base/GTimeUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Dialogs/Framework/SSelectNamesOptions.h"
#include "Handheld/GTrekpadStreamBluetoothDevice.h"
#include "HandheldFixture.h"
#include "Platform/QBXBT/GBlueZBus.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Platform/UI/QBXModalProgressView.h"
#include "Support/Base/StEnvironmentVariable.h"
#include "Support/FakeBlueZ.h"
#include "Support/StTraceCapture.h"
#include "Support/StVirtualClock.h"

#include <optional>

namespace
{
using TPS = GTrekpadStreamBluetoothDevice;

// BlueZ of our own holding the computer's classic-Bluetooth devices, on the bus the layer reads while it
// lives.
class StBlueZ
{
public:
    // The devices are added before the address is set, so whoever reads the bus finds the full
    // list at once.
    explicit StBlueZ(const std::vector<FakeBlueZ::SDevice>& vDevices)
    {
        for (const FakeBlueZ::SDevice& device : vDevices)
            m_BlueZ.AddCachedDevice(device);
        GBlueZBus::SetAddress(m_BlueZ.Address());
    }
    // The address is shared by the whole program. This body runs before the member m_BlueZ is
    // destroyed, so the layer is not left pointing at a bus that has gone.
    ~StBlueZ() { GBlueZBus::SetAddress(""); }
    // A copy would reset the shared address when it went, while the first object was still in use.
    StBlueZ(const StBlueZ&) = delete;
    StBlueZ& operator=(const StBlueZ&) = delete;

private:
    FakeBlueZ m_BlueZ;
};

// A device as BlueZ lists it; without a name of the user's its alias is its own name.
FakeBlueZ::SDevice Device(const char* pAddress, const char* pName, const char* pAlias = nullptr,
                          bool bPaired = true)
{
    FakeBlueZ::SDevice device;
    device.m_sAddress = pAddress;
    device.m_sName = pName;
    device.m_sAlias = pAlias != nullptr ? pAlias : pName;
    device.m_bPaired = bPaired;
    return device;
}

// The location of the unit nearly all these tests use: the prefix, the address in capitals with
// colons, and the suffix. Kept handles and known ports are found by this text, so its spelling has
// to be exact.
const cppstring kLocation = L";12;000000;0A:1B:2C:3D:4E:5F;(Bluetooth)";

// Fixture for the stream unit. The known ports and the kept handles are static members of TPS and
// would carry over from test to test, so they are emptied on both sides of each one.
class ZIDITrekpadStreamTest : public HandheldFixture
{
protected:
    // The clock is started after the base is set up. The tests compare times exactly, which needs
    // a clock that moves only by the pauses the code makes.
    void SetUp() override
    {
        HandheldFixture::SetUp();
        m_Clock.emplace();
        TPS::kvTPSBluetoothPortRefs.clear();
        TPS::tpsbtDeviceRestoreMap.clear();
    }
    // The order counts. The reading flag goes first, because a source closed while it is set keeps
    // its link instead of closing it. The sources go next, and then the handles still kept are
    // closed. The clock outlasts all this, so that pauses made while closing pass in virtual time.
    void TearDown() override
    {
        Brain()->m_bReadingFile = false;
        if (ZIDIBrain* pManager = DevUZABrain(false))
            pManager->DestroyAllRUDSources();
        // A handle in the map belongs to no source any more, so nobody else would close it. The
        // test that saves a second handle leaves one here.
        for (const auto& [sLocation, hDevice] : TPS::tpsbtDeviceRestoreMap)
            HBIO_Device_Close(hDevice);
        TPS::tpsbtDeviceRestoreMap.clear();
        TPS::kvTPSBluetoothPortRefs.clear();
        m_Clock.reset();
        HandheldFixture::TearDown();
    }
    // A stream unit over Bluetooth and its source, open.
    ZIDITrekpadStreamSource* BluetoothSource()
    {
        // Plugged in before the source opens, since the open looks for a unit at this very
        // location.
        m_pUnit = m_Backend.Plug(18, GTextUtils::ConvertUTF16WideStringToUTF8String(kLocation));
        auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
        auto* pSource = new ZIDITrekpadStreamSource(pServer);
        pServer->AddNewSource(pSource);
        GPortRef port = TPS::OSBluetoothPortRefFromLocation(kLocation);
        // EXPECT again because the function returns a value. The source is returned even if the
        // open failed, so a pointer that is not null says nothing about the link.
        EXPECT_EQ(pSource->InitDevice(&port), 0);
        EXPECT_EQ(pSource->OpenDevice(&port), 0);
        return pSource;
    }
    GCollectionRecord* Record() { return Manager()->GetCollectionRecord(true); }

    // Optional, so that the clock can start and end inside SetUp and TearDown and does not live as
    // long as the fixture object.
    std::optional<StVirtualClock> m_Clock;
    std::shared_ptr<GSimulatedHandheld> m_pUnit;
};
} // namespace

TEST_F(ZIDITrekpadStreamTest, AStreamLocationHasItsPrefixFirstAndItsSuffixAnywhere)
{
    struct SCase
    {
        cppstring sLocation;
        bool bStream;
    };
    // The x before the prefix spoils the location, while more text after the suffix does not. The
    // address between them is not looked at: the fifth case has none and still counts as a stream
    // location.
    for (const SCase& c : {SCase{kLocation, true}, SCase{L"0A:1B:2C:3D:4E:5F;(Bluetooth)", false},
                           SCase{L";12;000000;0A:1B:2C:3D:4E:5F", false},
                           SCase{L"x;12;000000;0A:1B:2C:3D:4E:5F;(Bluetooth)", false},
                           SCase{L";12;000000;;(Bluetooth);more", true}, SCase{L"usb-3", false}})
        EXPECT_EQ(TPS::IsLocationTPSBluetooth(c.sLocation), c.bStream)
            << GTextUtils::ConvertUTF16WideStringToUTF8String(c.sLocation);
    // Dashes become colons and small letters capitals, and an address already in that form stays
    // as it is. Both spellings thus lead to one location, which lookups by location depend on.
    EXPECT_EQ(TPS::LocationFromOSBluetoothID(L"0a-1b-2c-3d-4e-5f"), kLocation);
    EXPECT_EQ(TPS::LocationFromOSBluetoothID(L"0A:1B:2C:3D:4E:5F"), kLocation);
    // The restart location kept for the unit is its address, and it leads back to the location.
    EXPECT_EQ(TPS::OSBluetoothPortRefFromLocation(kLocation).GetLocationForAutoOpen(), L"0A:1B:2C:3D:4E:5F");
}

TEST_F(ZIDITrekpadStreamTest, AUnitIsNamedByItsSerialOrByTheNameItsUserGaveIt)
{
    // The first argument is the Bluetooth address, the second the unit's own name and the third
    // the name its user gave it, here none. The display name is the own name without its first
    // word.
    const GPortRef plain =
        TPS::PortRefFromBluetoothIDAndRawDisplayName(L"0a-1b-2c-3d-4e-5f", L"Trekpad Stream 123", L"");
    EXPECT_EQ(plain.m_sDisplayName, L"Stream 123");
    // The port type is USB although the link is Bluetooth. Code that has to tell them apart must
    // look at the location, as IsLocationTPSBluetooth does.
    EXPECT_EQ(plain.m_ePortType, kPortTypeUSB);
    EXPECT_EQ(plain.m_nVendorID, GDeviceIO::GetMakerUSBVendorID());
    EXPECT_EQ(plain.m_nProductID, 14u);
    EXPECT_EQ(plain.m_sLocation, kLocation);
    // Left empty: GetLocationForAutoOpen works the address out of the location when it is needed.
    EXPECT_TRUE(plain.m_sRestartLocation.empty());
    EXPECT_EQ(TPS::StreamSerialFromPortRef(plain), L"Stream 123");
    // A user name equal to the Bluetooth name but for case is no name of the user's.
    EXPECT_EQ(
        TPS::PortRefFromBluetoothIDAndRawDisplayName(L"0a", L"Trekpad Stream 123", L"TREKPAD STREAM 123")
            .m_sDisplayName,
        L"Stream 123");
    EXPECT_EQ(
        TPS::PortRefFromBluetoothIDAndRawDisplayName(L"0a", L"Trekpad Stream 123", L"Bench 4").m_sDisplayName,
        L"Bench 4 (Stream 123)");
    EXPECT_FALSE(TPS::NeedsPairingFromDisplayName(L"Stream 123"));
    // The need for pairing is carried in the display name itself, so a change of that wording
    // would also change this answer.
    EXPECT_TRUE(TPS::NeedsPairingFromDisplayName(kLocation + L" (needs pairing)"));
}

TEST_F(ZIDITrekpadStreamTest, OnlyDevicesNamedAsStreamUnitsAreKept)
{
    // The second name is the device's own and the third its user's. One of them naming a stream
    // unit is enough: b is kept for the user's name alone, and c has neither. The order of the
    // list is kept.
    const std::vector<GPortRef> vFound{
        GPortRef(kPortTypeBluetooth, L"a", L"Trekpad Stream 1", L"", nullptr, 0),
        GPortRef(kPortTypeBluetooth, L"b", L"Headphones", L"My Trekpad Stream", nullptr, 0),
        GPortRef(kPortTypeBluetooth, L"c", L"Headphones", L"Kitchen", nullptr, 0),
    };
    const std::vector<GPortRef> vKept = TPS::FilterOutUnwantedDevices(vFound);
    ASSERT_EQ(vKept.size(), 2u);
    EXPECT_EQ(vKept[0].m_sLocation, L"a");
    EXPECT_EQ(vKept[1].m_sLocation, L"b");
}

TEST_F(ZIDITrekpadStreamTest, TheConnectMenuListsTheManualEntryThenTheUnitsNoSourceUses)
{
    // Filled beforehand so that a list left alone can be told from one emptied or written anew.
    std::vector<cppstring> vNames{L"kept"};
    std::vector<int32_t> vTypes{7};
    // The stream unit over USB is not served here, so both lists stay as they were.
    TPS::GetUnusedPortsOfType(kTrekpadDeviceStream, false, &vNames, &vTypes);
    EXPECT_EQ(vNames, std::vector<cppstring>{L"kept"});
    EXPECT_EQ(vTypes, std::vector<int32_t>{7});
    // For the Bluetooth type the lists are replaced and not added to: the old entries are gone.
    // The manual entry is there even when no unit is known.
    TPS::GetUnusedPortsOfType(kTrekpadDeviceStreamBluetooth, false, &vNames, &vTypes);
    const cppstring sManual = QBXResourceStrings::StringValueForKey(L"IDSX_STREAM_MANUAL_CONNECT_ENTRY");
    EXPECT_EQ(vNames, std::vector<cppstring>{sManual});
    EXPECT_EQ(vTypes, std::vector<int32_t>{kConnectTrekpadStreamBluetooth});

    const GPortRef first =
        TPS::PortRefFromBluetoothIDAndRawDisplayName(L"0a-1b-2c-3d-4e-5f", L"Trekpad Stream 1", L"");
    const GPortRef second =
        TPS::PortRefFromBluetoothIDAndRawDisplayName(L"0a-1b-2c-3d-4e-60", L"Trekpad Stream 2", L"");
    // Set directly, in place of a scan.
    TPS::kvTPSBluetoothPortRefs = {first, second};
    // The first is in use by a connected source; an offline source on the second leaves it free.
    ZIDITrekpadStreamSource* pSource = BluetoothSource();
    ASSERT_NE(pSource, nullptr);
    auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
    auto* pOffline = new ZIDITrekpadStreamSource(pServer);
    pServer->AddNewSource(pOffline);
    GPortRef offline = second;
    // Port type none makes the source an offline one, though its location is still that of the
    // second unit. It is initialised but never opened.
    offline.m_ePortType = kPortTypeNone;
    pOffline->InitDevice(&offline);
    TPS::GetUnusedPortsOfType(kTrekpadDeviceStreamBluetooth, false, &vNames, &vTypes);
    const cppstring sSecond = L"Trekpad Stream (Bluetooth): Stream 2";
    EXPECT_EQ(vNames, (std::vector<cppstring>{sManual, sSecond}));
    // The menu entry leads back to the unit, and the kept address to its location.
    GPortRef port;
    // The text of the menu entry is the only key back to the unit: the type name, then the display
    // name. An entry of the same form with an unknown serial gives false.
    ASSERT_TRUE(TPS::GetPortRefFromDisplayName(sSecond, &port));
    EXPECT_EQ(port.m_sLocation, second.m_sLocation);
    EXPECT_FALSE(TPS::GetPortRefFromDisplayName(L"Trekpad Stream (Bluetooth): Stream 9", &port));
    // The address alone is enough here, since the port is looked up among the known units.
    ASSERT_TRUE(TPS::GetPortRefFromRestartLocation(L"0A:1B:2C:3D:4E:5F", &port));
    EXPECT_EQ(port.m_sLocation, kLocation);
}

TEST_F(ZIDITrekpadStreamTest, AHandleIsKeptOnlyWhileTheDocumentIsReplacedAndTakenBackOnce)
{
    // Not a real handle. Both calls that get it must refuse it: the first because no document is
    // being read, the second because usb-3 is no stream location. Were it kept, TearDown would
    // close it.
    HBIO_DEVICE_HANDLE hFake = reinterpret_cast<HBIO_DEVICE_HANDLE>(0x1);
    EXPECT_FALSE(TPS::SaveTPSBTDeviceHandle(kLocation, hFake));
    EXPECT_FALSE(TPS::CanRecoverTPSBTDeviceHandle(kLocation));
    Brain()->m_bReadingFile = true;
    EXPECT_FALSE(TPS::SaveTPSBTDeviceHandle(L"usb-3", hFake));

    // The unit's source closes during the replacement: its link stays open for the next source.
    ZIDITrekpadStreamSource* pSource = BluetoothSource();
    // Fetched while the source still has it, to compare with the handle it gets back later.
    HBIO_DEVICE_HANDLE hKept = pSource->GetHBIODeviceHandle();
    ASSERT_NE(hKept, nullptr);
    // With the reading flag set, the close puts the handle into the map under the unit's location.
    pSource->CloseDevice();
    EXPECT_TRUE(TPS::CanRecoverTPSBTDeviceHandle(kLocation));
    // The kept handle still talks to the unit.
    uint8_t status[5] = {};
    int32_t nStatusBytes = sizeof status;
    // A status of 0 shows that the link is open although the source is closed.
    EXPECT_EQ(HBIO_Device_SendCmdAndGetResponse(hKept, 0x10, nullptr, 0, status, &nStatusBytes, 1000), 0);
    // Opening the same location takes it back at once, without the pause.
    const int64_t nBefore = GTimeUtils::OSGetTimeStamp();
    GPortRef port = TPS::OSBluetoothPortRefFromLocation(kLocation);
    ASSERT_EQ(pSource->OpenDevice(&port), 0);
    EXPECT_EQ(GTimeUtils::OSGetTimeStamp(), nBefore);
    EXPECT_EQ(pSource->GetHBIODeviceHandle(), hKept);
    // Taking the handle back removes it from the map. A second request gets null, so two sources
    // cannot end up with the same link.
    EXPECT_FALSE(TPS::CanRecoverTPSBTDeviceHandle(kLocation));
    EXPECT_EQ(TPS::RecoverTPSBTDeviceHandle(kLocation), nullptr);

    // Outside a replacement the link closes with the source.
    Brain()->m_bReadingFile = false;
    pSource->CloseDevice();
    EXPECT_FALSE(TPS::CanRecoverTPSBTDeviceHandle(kLocation));
    EXPECT_TRUE(TPS::tpsbtDeviceRestoreMap.empty());
}

TEST_F(ZIDITrekpadStreamTest, ASecondHandleSavedUnderALocationClosesTheFirst)
{
    Brain()->m_bReadingFile = true;
    // Nothing is kept yet, so this open makes a link of its own even with the reading flag set.
    // The close after it then keeps that link.
    ZIDITrekpadStreamSource* pSource = BluetoothSource();
    pSource->CloseDevice();
    ASSERT_TRUE(TPS::CanRecoverTPSBTDeviceHandle(kLocation));
    // Opened straight from the library at the same location, past the source, to get a second
    // handle to save.
    HBIO_DEVICE_HANDLE hSecond =
        HBIO_Device_Open(ZIDITrekpadBaseSource::m_HBIOLibraryHandle,
                         GTextUtils::ConvertUTF16WideStringToUTF8String(kLocation).c_str(), 0);
    ASSERT_NE(hSecond, nullptr);
    StTraceCapture traces;
    // The map holds one handle for a location. The newer one wins, and the older is closed because
    // nothing would refer to it any more.
    EXPECT_TRUE(TPS::SaveTPSBTDeviceHandle(kLocation, hSecond));
    EXPECT_EQ(traces.Count(L"closed TWICE!"), 1u);
    EXPECT_EQ(TPS::tpsbtDeviceRestoreMap.at(kLocation), hSecond);
}

TEST_F(ZIDITrekpadStreamTest, ANewLinkWaitsNineSecondsAndOthersDoNot)
{
    int64_t nBefore = GTimeUtils::OSGetTimeStamp();
    // Only a stream location pauses; usb-3 lets no time pass.
    TPS::PauseBeforeOpen(L"usb-3");
    EXPECT_EQ(GTimeUtils::OSGetTimeStamp(), nBefore);
    StTraceCapture traces;
    TPS::PauseBeforeOpen(kLocation);
    EXPECT_EQ(GTimeUtils::OSGetTimeStamp() - nBefore, 9000);
    EXPECT_EQ(traces.Count(L"PauseBeforeOpen: " + kLocation + L" Delay: 9000"), 1u);
    nBefore = GTimeUtils::OSGetTimeStamp();
    TPS::PauseAllBeforeSearch();
    EXPECT_EQ(GTimeUtils::OSGetTimeStamp() - nBefore, 9000);
    // Connecting a unit without a kept link waits once.
    nBefore = GTimeUtils::OSGetTimeStamp();
    // The result is 9000 and not 18000: initialising and opening the device together pause once.
    ASSERT_NE(BluetoothSource(), nullptr);
    EXPECT_EQ(GTimeUtils::OSGetTimeStamp() - nBefore, 9000);
}

TEST_F(ZIDITrekpadStreamTest, TheBatteryAndTheNameComeByThePropertyCommand)
{
    ZIDITrekpadStreamSource* pSource = BluetoothSource();
    // Sets the battery level and the name the simulated unit reports.
    m_pUnit->SetProperties(87, "Lab-01");
    EXPECT_EQ(pSource->GetBatteryStatusString(), L"87%");
    EXPECT_EQ(pSource->GetDeviceName(), L"Lab-01");
    // A name of 31 characters has to arrive whole, with nothing cut off or added.
    m_pUnit->SetProperties(87, std::string(31, 'n'));
    EXPECT_EQ(pSource->GetDeviceName(), cppstring(31, L'n'));
    // Failures of the queries are no trouble.
    m_pUnit->SetFault(GSimulatedHandheld::kFaultFailCommand, 128);
    // The property command, 128, fails from here on. The battery then reads Unknown and the name
    // is empty, but the trouble flag stays clear, so the source remains usable.
    EXPECT_EQ(pSource->GetBatteryStatusString(), L"Unknown");
    EXPECT_EQ(pSource->GetDeviceName(), L"");
    EXPECT_FALSE(pSource->m_bTroubleCommunicating.load());
    EXPECT_TRUE(pSource->IsBluetooth());
    EXPECT_TRUE(pSource->IsTreatAsSerialForAutoOpen());
    EXPECT_EQ(pSource->GetSourceTypeName(), L"Trekpad Stream (Bluetooth)");
}

TEST_F(ZIDITrekpadStreamTest, AFailureOverBluetoothIsReturnedAndADroppedBlockIsRecovered)
{
    ZIDITrekpadStreamSource* pSource = BluetoothSource();
    // Opening the source may have posted messages. They are dropped so that the checks below see
    // only what the commands post.
    GMessenger::ClearPendingMessages();
    uint8_t reply[5] = {};
    // Goes in as the room in the reply and comes back as the bytes received, so it has to be set
    // again before each call.
    long nReply = sizeof reply;
    // Another failure: its status, no trouble and nothing posted, so that the empty reply is not read.
    m_pUnit->FailOnceWithStatus(0x10, 66);
    EXPECT_EQ(pSource->SendCmdAndGetResponse(0x10, nullptr, 0, reply, &nReply, 1000, nullptr), 66);
    EXPECT_EQ(nReply, 0);
    EXPECT_FALSE(pSource->m_bTroubleCommunicating.load());
    EXPECT_FALSE(GMessenger::IsMessageInPostedQueue(GMsg::kWarnCorruptIncomingData));

    // A dropped block: the link is cleared, the unit initialised, the command sent again, the user warned.
    m_pUnit->ClearCommands();
    // Fails once only, so the same command succeeds when it is sent again.
    m_pUnit->FailOnceWithStatus(0x10, 67);
    StTraceCapture traces;
    // The failure above left 0 here, which would offer no room for the reply.
    nReply = sizeof reply;
    EXPECT_EQ(pSource->SendCmdAndGetResponse(0x10, nullptr, 0, reply, &nReply, 1000, nullptr), 0);
    EXPECT_EQ(nReply, 5);
    std::vector<uint8_t> vCodes;
    for (const auto& vCommand : m_pUnit->Commands())
        vCodes.push_back(vCommand.front());
    // The first 0x10 meets the dropped block, 26 initialises the unit and the second 0x10 brings
    // the five bytes. The caller sees only the final success.
    EXPECT_EQ(vCodes, (std::vector<uint8_t>{0x10, 26, 0x10}));
    EXPECT_EQ(traces.Count(L"CorruptIncommingData reported a droped blob"), 1u);
    EXPECT_TRUE(GMessenger::IsMessageInPostedQueue(GMsg::kWarnCorruptIncomingData));
    // The user is warned, but a running collection is not told to stop.
    EXPECT_FALSE(GMessenger::IsMessageInPostedQueue(GMsg::kStopCollection));
    EXPECT_FALSE(pSource->m_bTroubleCommunicating.load());
    // The warning is taken out of the queue so that nothing acts on it after this test.
    GMessenger::ClearPendingMessages();
}

TEST_F(ZIDITrekpadStreamTest, TheLinkRefusesRunsFasterThanItCarries)
{
    ZIDITrekpadStreamSource* pSource = BluetoothSource();
    AddSensor(pSource, L"VP", 1);
    struct SCase
    {
        const char* pName;
        double fRate;
        uint64_t nSamples;
        bool bTriggered;
        int nSensors;
        const wchar_t* pPart; // null: accepted
    };
    // Above 10000 samples per second the number of samples decides: at 20000, 5000 are refused and
    // 4000 accepted. With a trigger the rate and the sensors decide: one sensor may run at 2000
    // but not at 6000, as its limit is 5000. The same 2000 is refused with two sensors, whose
    // limit is 1000.
    for (const SCase& c :
         {SCase{"TooManyHighSpeed", 20000, 5000, false, 1, L"faster than 10000 samples per "},
          SCase{"HighSpeedButFew", 20000, 4000, false, 1, nullptr},
          SCase{"TriggeredOne", 2000, 100, true, 1, nullptr},
          SCase{"TriggeredOneTooFast", 6000, 100, true, 1, L"one sensor can take at most 5000 samples per "},
          SCase{"TriggeredSeveral", 2000, 100, true, 2,
                L"several sensors can take at most 1000 samples per "}})
    {
        // The second sensor is added when a case first needs it and is not taken away again, so
        // cases with one sensor have to come before it.
        if (c.nSensors == 2 && Manager()->GetSensorForChannelIndex(pSource->GetID(), 2) == nullptr)
            AddSensor(pSource, L"VP", 2);
        GCollectionRecord record;
        record.m_fDeltaT = 1.0 / c.fRate;
        record.m_nNumSamples = c.nSamples;
        record.m_bTriggerEnabled = c.bTriggered;
        record.m_eTimeUnit = kTimeUnitSeconds;
        const cppstring sResult = pSource->CheckConfigForCollect(&record, true);
        if (c.pPart == nullptr)
        {
            EXPECT_EQ(sResult, L"") << c.pName;
        }
        else
        {
            // Only a part of the message is compared, since the time unit follows it.
            EXPECT_NE(sResult.find(c.pPart), cppstring::npos)
                << c.pName << ": " << GTextUtils::ConvertUTF16WideStringToUTF8String(sResult);
        }
        // Picks out the first case, whose message must also name the number of samples that would
        // be accepted.
        if (c.nSamples == 5000)
        {
            EXPECT_NE(sResult.find(L"at most 4000 samples"), cppstring::npos);
        }
    }
}

TEST_F(ZIDITrekpadStreamTest, OverUSBTheStreamUnitIsTheSmallModel)
{
    m_pUnit = Plug(17, "stream-usb", kTrekpadDeviceStream);
    auto* pSource = AddSource<ZIDITrekpadStreamSource>("stream-usb");
    EXPECT_FALSE(pSource->IsBluetooth());
    EXPECT_FALSE(pSource->IsTreatAsSerialForAutoOpen());
    EXPECT_EQ(pSource->GetNumAnalogChannels(), 3u);
    // The very run refused over Bluetooth, 5000 samples at 20000 per second. It is accepted here,
    // so the limits belong to the link and not to the unit.
    GCollectionRecord record;
    record.m_fDeltaT = 1.0 / 20000;
    record.m_nNumSamples = 5000;
    EXPECT_EQ(pSource->CheckConfigForCollect(&record, true), L"");
    // False: over USB a dropped block is not recovered by the source.
    EXPECT_FALSE(pSource->CorruptIncommingData(true));
    EXPECT_EQ(pSource->GetSourceTypeName(), GStdObject::GetStdTypeName(kStdObjectTypeSourceRUDTrekpadStream));
}

TEST_F(ZIDITrekpadStreamTest, AScanOffersTheStreamUnitsFoundAndGivesThePortsChosen)
{
    // Has to live as long as the scan, which reads its devices from this bus.
    StBlueZ blueZ(
        {Device("0A:1B:2C:3D:4E:5F", "Trekpad Stream 123"), Device("11:22:33:44:55:66", "Headphones")});
    std::vector<SSelectNamesOptions> vOffered;
    // Plays the user: it notes what the dialog offers and answers 1, which accepts the names
    // chosen in advance.
    GDialogResponder::SetModalDialogHandler(
        [&vOffered](const SModalDialogRequest& request) -> long
        {
            // Copied, because the record belongs to the scan and is looked at only after the scan
            // has returned.
            vOffered.push_back(*static_cast<SSelectNamesOptions*>(request.m_pRecord));
            return 1;
        });
    std::vector<GPortRef> vChosen;
    const int64_t nBefore = GTimeUtils::OSGetTimeStamp();
    EXPECT_TRUE(TPS::ScanForTrekpadBluetoothDevices(&vChosen));
    // The handler refers to the local vOffered, so it is taken off before that goes out of scope.
    GDialogResponder::SetModalDialogHandler(nullptr);
    // The pause before the search.
    EXPECT_GE(GTimeUtils::OSGetTimeStamp() - nBefore, 9000);
    ASSERT_EQ(vOffered.size(), 1u);
    EXPECT_EQ(vOffered[0].m_vNames, std::vector<cppstring>{L"Trekpad Stream (Bluetooth): Stream 123"});
    // A single unit is chosen in advance.
    EXPECT_EQ(vOffered[0].m_vSelectedIndices, std::vector<uint64_t>{0});
    EXPECT_EQ(vOffered[0].m_nHelpID, 148);
    ASSERT_EQ(vChosen.size(), 1u);
    EXPECT_EQ(vChosen[0].m_sLocation, kLocation);
    EXPECT_EQ(vChosen[0].m_sDisplayName, L"Stream 123");
    // The scan also fills the list of known units that the connect menu reads. The headphones are
    // in neither list.
    EXPECT_EQ(TPS::kvTPSBluetoothPortRefs.size(), 1u);
}

TEST_F(ZIDITrekpadStreamTest, AScanThatFindsNoStreamUnitSaysSoAndMayLookAgain)
{
    // A stream unit the computer is not paired with is no serial device of its.
    StBlueZ blueZ({Device("11:22:33:44:55:66", "Headphones"),
                   Device("0A:1B:2C:3D:4E:5F", "Trekpad Stream 123", nullptr, false)});
    // Look again once, then cancel.
    std::vector<int32_t> vAnswers{0, 1};
    // Gives the prepared answers in turn, 0 for another search and 1 for cancel. Once they run out
    // it keeps answering cancel, so a scan that asked too often would still end.
    GAlertResponder::SetAlertHandler(
        [this, &vAnswers](const SAlertRequest& request)
        {
            m_vAlerts.push_back(request.m_sMessage);
            const int32_t nAnswer = vAnswers.empty() ? 1 : vAnswers.front();
            if (!vAnswers.empty())
                vAnswers.erase(vAnswers.begin());
            return nAnswer;
        });
    // One entry to start with, to show that a scan which finds nothing empties the list.
    std::vector<GPortRef> vChosen{GPortRef()};
    EXPECT_FALSE(TPS::ScanForTrekpadBluetoothDevices(&vChosen));
    EXPECT_TRUE(vChosen.empty());
    // Two alerts stand for two searches: the first was answered with another try, the second with
    // cancel.
    ASSERT_EQ(m_vAlerts.size(), 2u);
    EXPECT_EQ(m_vAlerts[0], QBXResourceStrings::StringValueForKey(L"IDSX_STREAM_BLUETOOTH_NO_DEVICES_FOUND"));
    // Without a list only the known units are refreshed.
    EXPECT_FALSE(TPS::ScanForTrekpadBluetoothDevices(nullptr));
    EXPECT_TRUE(TPS::kvTPSBluetoothPortRefs.empty());
}

TEST_F(ZIDITrekpadStreamTest, AConnectedUnitKeepsTheComputerAwakeUntilItsDisconnectOnly)
{
    // Later counts are compared with this one, since others may already be holding the computer
    // awake.
    const int32_t nBefore = Brain()->m_nPreventSleepCount;
    ZIDITrekpadStreamSource* pSource = BluetoothSource();
    EXPECT_EQ(Brain()->m_nPreventSleepCount, nBefore + 1);
    const int64_t nStart = GTimeUtils::OSGetTimeStamp();
    pSource->Disconnect();
    EXPECT_EQ(Brain()->m_nPreventSleepCount, nBefore);
    // The link is given time to close.
    EXPECT_EQ(GTimeUtils::OSGetTimeStamp() - nStart, 200);
    // A second disconnect ends no one else's request.
    Brain()->PreventSleep();
    // The source has given its own request back by now. If this call lowered the count as well, it
    // would end the request just made, and the count would be back at nBefore.
    pSource->Disconnect();
    EXPECT_EQ(Brain()->m_nPreventSleepCount, nBefore + 1);
    // Gives back the request this test made itself, so the shared count ends where it began.
    Brain()->RestoreSleep();
}

TEST_F(ZIDITrekpadStreamTest, BlueZsAliasIsTheUsersNameAndKeepsAUnitTheFilterWouldDrop)
{
    StBlueZ blueZ({Device("0A:1B:2C:3D:4E:5F", "Trekpad Stream 123", "Bench 4"),
                   Device("11:22:33:44:55:66", "Headphones", "My Trekpad Stream"),
                   Device("22:33:44:55:66:77", "Speaker", "Kitchen")});
    // Without a list to fill the answer is false even though units are found. What the scan found
    // is read from the known ports.
    EXPECT_FALSE(TPS::ScanForTrekpadBluetoothDevices(nullptr));
    std::vector<cppstring> vNames;
    for (const GPortRef& port : TPS::kvTPSBluetoothPortRefs)
        vNames.push_back(port.m_sDisplayName);
    // The first unit shows its user's name with the serial behind it. The second is kept for its
    // alias; its own name, Headphones, takes the place of the serial. The speaker names a stream
    // unit in neither of its names and is dropped. The order is that of the devices on the bus.
    EXPECT_EQ(vNames,
              (std::vector<cppstring>{L"Bench 4 (Stream 123)", L"My Trekpad Stream (Stream Headphones)"}));
    ASSERT_EQ(TPS::kvTPSBluetoothPortRefs.size(), 2u);
    EXPECT_EQ(TPS::kvTPSBluetoothPortRefs[0].m_sLocation, kLocation);
    EXPECT_TRUE(TPS::kvTPSBluetoothPortRefs[0].m_sRestartLocation.empty());
    EXPECT_EQ(TPS::kvTPSBluetoothPortRefs[0].GetLocationForAutoOpen(), L"0A:1B:2C:3D:4E:5F");
}

TEST_F(ZIDITrekpadStreamTest, TheLinkOfAStreamUnitHasDeviceKindSeven)
{
    GPortRef port = TPS::OSBluetoothPortRefFromLocation(kLocation);
    // The device is only built and never opened, so no unit has to be plugged in and no pause
    // occurs.
    GTrekpadStreamBluetoothDevice device(kStdObjectTypeDeviceIOTrekpad, nullptr, &port);
    EXPECT_EQ(device.m_nTransferSetting, 7);
    EXPECT_EQ(device.DeviceNamePrefix(), L"Trekpad Stream");
}

TEST_F(ZIDITrekpadStreamTest, ANewLinkIsMadeUnderAConnectingSheetAndAKeptOneWithout)
{
    std::vector<std::pair<cppstring, bool>> vSheets;
    // Set before the source is made, since its open shows the sheet. Each call notes the message
    // and whether the sheet went up or came down.
    QBXModalProgressView::SetPresenter([&vSheets](const QBXModalProgressView& sheet, bool bPresented)
                                       { vSheets.emplace_back(sheet.Message(), bPresented); });
    ZIDITrekpadStreamSource* pSource = BluetoothSource();
    ASSERT_TRUE(pSource->IsDeviceOpen());
    // The port's display name is its location here.
    const cppstring sMessage = GTextUtils::StringReplace(
        QBXResourceStrings::StringValueForKey(L"IDSX_CONNECTING_TO_TPSTREAM_BLUETOOTH"),
        QBXResourceStrings::StringValueForKey(L"IDSX_CONNECTING_TO_TPSTREAM_BLUETOOTH_PORT_SUB"), kLocation,
        cppstring(), cppstring());
    // Makes sure the placeholder really was replaced. Otherwise the comparison below could pass
    // with a message that does not name the unit.
    EXPECT_NE(sMessage.find(kLocation), cppstring::npos);
    // One sheet, put up and taken down again with the same message, and no other in between.
    EXPECT_EQ(vSheets, (std::vector<std::pair<cppstring, bool>>{{sMessage, true}, {sMessage, false}}));
    vSheets.clear();
    // With the reading flag set the close keeps the link, so the next open takes it back instead
    // of making a new one.
    Brain()->m_bReadingFile = true;
    pSource->CloseDevice();
    GPortRef port = TPS::OSBluetoothPortRefFromLocation(kLocation);
    ASSERT_EQ(pSource->OpenDevice(&port), 0);
    EXPECT_TRUE(vSheets.empty());
    // Over USB there is no sheet either.
    m_pUnit = Plug(17, "stream-usb", kTrekpadDeviceStream);
    ASSERT_NE(AddSource<ZIDITrekpadStreamSource>("stream-usb"), nullptr);
    EXPECT_TRUE(vSheets.empty());
    // The presenter refers to the local vSheets and must not outlast it.
    QBXModalProgressView::SetPresenter(nullptr);
}

// The unit chosen in the connect menu does not answer: the question offers another try, giving up and the
// desktop's Bluetooth settings.
TEST_F(ZIDITrekpadStreamTest, AUnitThatCannotBeConnectedIsTriedAgainGivenUpOrLeadsToTheSettings)
{
    // No desktop entry of the settings is installed: opening them is only traced.
    const std::string sNoApps = TempFolder() + "no-apps";
    // Desktop entries are looked up in the folders named by both variables, so both are pointed
    // away from those of the computer running the test.
    StEnvironmentVariable dataDirs("XDG_DATA_DIRS", sNoApps);
    StEnvironmentVariable dataHome("XDG_DATA_HOME", sNoApps);
    // An empty bus, so the result does not depend on the Bluetooth devices of the computer running
    // the test.
    StBlueZ blueZ({});
    const cppstring sEntry = L"Trekpad Stream (Bluetooth): Stream 1";
    const cppstring sConnect = QBXResourceStrings::StringValueForKey(L"IDSX_BLE_CONNECT");
    const cppstring sCancel = QBXResourceStrings::StringValueForKey(L"IDSX_CANCEL");
    const cppstring sPanel =
        QBXResourceStrings::StringValueForKey(L"IDSX_COULD_NOT_CONNECT_TPSTREAM_SYSTEM_PANEL_BUTTON_MAC");
    struct SCase
    {
        const char* pName;
        std::vector<int32_t> vAnswers; // asking again plugs the unit in first
        bool bConnected;
        size_t nPanelTraces;
    };
    // The settings end the attempt: the user connects again once the unit is paired.
    for (const SCase& c :
         {SCase{"GiveUp", {1}, false, 0}, SCase{"Settings", {2}, false, 1}, SCase{"Again", {0}, true, 0}})
    {
        // Filled anew for each case: the menu entry leads to a port only by way of this list.
        TPS::kvTPSBluetoothPortRefs = {
            TPS::PortRefFromBluetoothIDAndRawDisplayName(L"0a-1b-2c-3d-4e-5f", L"Trekpad Stream 1", L"")};
        std::vector<SAlertRequest> vAsked;
        std::vector<int32_t> vAnswers = c.vAnswers;
        // The answer 0 plugs the unit in before it is returned, so the next try finds it. With the
        // other answers the unit stays away.
        GAlertResponder::SetAlertHandler(
            [this, &vAsked, &vAnswers](const SAlertRequest& request)
            {
                vAsked.push_back(request);
                const int32_t nAnswer = vAnswers.front();
                vAnswers.erase(vAnswers.begin());
                if (nAnswer == 0)
                    m_pUnit = m_Backend.Plug(18, GTextUtils::ConvertUTF16WideStringToUTF8String(kLocation));
                return nAnswer;
            });
        StTraceCapture traces;
        // Gives the new source's ID, or 0 when no connection came about.
        const uint64_t nID = Manager()->AddOnlineSource(sEntry, kConnectTrekpadStreamBluetooth);
        GAlertResponder::SetAlertHandler(nullptr);
        EXPECT_EQ(nID != 0, c.bConnected) << c.pName;
        // Each case asks once. In Again the second try succeeds and so raises no further question.
        ASSERT_EQ(vAsked.size(), c.vAnswers.size()) << c.pName;
        for (const SAlertRequest& request : vAsked)
        {
            // The order of the buttons gives the answers their meaning: 0 connects again, 1
            // cancels and 2 opens the settings.
            EXPECT_EQ(request.m_vButtons, (std::vector<cppstring>{sConnect, sCancel, sPanel})) << c.pName;
            EXPECT_NE(request.m_sMessage.find(L"Stream 1"), cppstring::npos) << c.pName;
        }
        EXPECT_EQ(traces.Count(L"No Bluetooth settings found"), c.nPanelTraces) << c.pName;
        if (nID != 0)
        {
            const ZIDISource* pSource = ZIDIBrain::GetSourceByID(nID, false);
            ASSERT_NE(pSource, nullptr);
            EXPECT_EQ(pSource->GetPortRef().m_sLocation, kLocation);
        }
        // The source goes before its unit is unplugged. The next case then starts with neither,
        // which it needs for its first try to fail.
        Manager()->DestroyAllRUDSources();
        m_Backend.Unplug(GTextUtils::ConvertUTF16WideStringToUTF8String(kLocation));
    }
}

// At start-up a stream unit connected last time is looked for among the units found, and after one scan
// when the last scan did not find it.
TEST_F(ZIDITrekpadStreamTest, TheUnitConnectedLastTimeIsReopenedByItsAddressAfterOneScanAtMost)
{
    // Turns on the reopening at start-up for as long as this object lives.
    StResourceText reopen(L"IDSX_STUNTMAN_OPEN_ON_INIT_AND_CONNECT", cppstring(L"1"));
    struct SCase
    {
        const char* pName;
        bool bFoundBefore; // the last scan found it
        bool bPaired;      // the new scan finds it
        bool bConnected;
    };
    for (const SCase& c :
         {SCase{"KnownAlready", true, false, true}, SCase{"FoundByTheScan", false, true, true},
          SCase{"NowhereToBeFound", false, false, false}})
    {
        // An unpaired device is on the bus but is not found by a scan, so bPaired decides what the
        // new scan brings.
        StBlueZ blueZ({Device("0A:1B:2C:3D:4E:5F", "Trekpad Stream 1", nullptr, c.bPaired)});
        // The unit is there to be opened only in the cases that expect a connection.
        if (c.bConnected)
            m_pUnit = m_Backend.Plug(18, GTextUtils::ConvertUTF16WideStringToUTF8String(kLocation));
        TPS::kvTPSBluetoothPortRefs.clear();
        if (c.bFoundBefore)
            TPS::kvTPSBluetoothPortRefs = {
                TPS::PortRefFromBluetoothIDAndRawDisplayName(L"0a-1b-2c-3d-4e-5f", L"Trekpad Stream 1", L"")};
        // Set for every case, so that none depends on what the start-up before it left in the
        // flag.
        ZIDIBrain::s_bReopenBluetoothDevices = true;
        // What is remembered of the last connection is the type name and the address, not the
        // location. The start-up has to find the port for that address among the known units.
        Brain()->GetPreferences()->m_sLastGoodAutoOpenPortNames =
            GStdObject::GetStdTypeName(kStdObjectTypeSourceRUDTrekpadStream) + L";0A:1B:2C:3D:4E:5F;";
        const int64_t nBefore = GTimeUtils::OSGetTimeStamp();
        Manager()->InitAndConnect();
        const std::vector<uint64_t> vSources =
            Manager()->DevUZASourceIDs(kStdObjectTypeSourceRUDTrekpadStream);
        ASSERT_EQ(vSources.size(), c.bConnected ? 1u : 0u) << c.pName;
        if (c.bConnected)
        {
            EXPECT_EQ(ZIDIBrain::GetSourceByID(vSources[0], false)->GetPortRef().m_sLocation, kLocation)
                << c.pName;
        }
        // The scan pauses 9 s before it looks; an open, which a unit found gets, 9 s before a new link.
        const int64_t nPauses = (c.bFoundBefore ? 0 : 9000) + (c.bFoundBefore || c.bPaired ? 9000 : 0);
        // KnownAlready needs no scan and pauses 9000 for its open. FoundByTheScan pauses for both,
        // 18000 in all. NowhereToBeFound pauses 9000 for its one scan and opens nothing; a second
        // scan would show here as another 9000.
        EXPECT_EQ(GTimeUtils::OSGetTimeStamp() - nBefore, nPauses) << c.pName;
        Manager()->DestroyAllRUDSources();
        m_Backend.Unplug(GTextUtils::ConvertUTF16WideStringToUTF8String(kLocation));
    }
    // The flag is static and would otherwise stay set for the tests that follow.
    ZIDIBrain::s_bReopenBluetoothDevices = false;
}
