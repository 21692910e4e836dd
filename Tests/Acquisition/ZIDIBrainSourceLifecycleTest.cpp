// Device sources as the manager makes, connects, finds and drops them: simulated units plugged in at
// locations, the factory building simulated sources, the user's answers scripted.
#include "Acquisition/ZIDIBrain.h"

#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GDeviceIO.h"
#include "Collection/GSourceServer.h"
#include "Objects/GMessenger.h"
#include "Objects/GTemporaryObjects.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/QBXBT/QBXBT.h"
#include "Platform/USB/MUSBX.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/Simulated/StSimulatedSourceFactory.h"
#include "Support/Simulated/StSimulatedWirelessSensor.h"
#include "Support/StVirtualClock.h"
#include "Support/TallyscopeTest.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace
{
class ZIDIBrainSourceLifecycleTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // Alerts take their answers from m_vAnswers, first in first out. Once the list is empty
        // the answer is 1, the second button, so a test that expects no retry need not script
        // anything.
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vAlerts.push_back(request.m_sMessage + L" " + request.m_sInformation);
                const int nAnswer = m_vAnswers.empty() ? 1 : m_vAnswers.front();
                if (!m_vAnswers.empty())
                    m_vAnswers.erase(m_vAnswers.begin());
                return nAnswer;
            });
        // Requests to open something are swallowed, so that no test starts another program.
        GAlertResponder::SetOpenHandler([](const cppstring&, bool) {});
    }

    void TearDown() override
    {
        // A test that stops early may leave the flag set, so it is cleared before the sources go.
        // The sources are destroyed while the alert handler still answers, and messages they
        // posted are dropped after that.
        Manager()->m_bCollecting = false;
        Manager()->DestroyAllRUDSources();
        GMessenger::ClearPendingMessages();
        GAlertResponder::SetAlertHandler(nullptr);
        GAlertResponder::SetOpenHandler(nullptr);
        TallyscopeTest::TearDown();
    }

    static ZIDIBrain* Manager() { return DevUZABrain(true); }
    static ZIDISource* Source(uint64_t nID) { return ZIDIBrain::GetSourceByID(nID, false); }
    static cppstring Text(const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); }
    // The location doubles as the port's name, and the vendor is the maker's, so the product
    // number alone tells the devices apart.
    static GPortRef USBPort(const cppstring& sLocation, uint32_t nProduct)
    {
        return GPortRef(kPortTypeUSB, sLocation, sLocation, GDeviceIO::GetMakerUSBVendorID(), nProduct,
                        nullptr, 0);
    }
    static bool Online(uint64_t nID)
    {
        const std::vector<uint64_t> v = Manager()->GetOnlineRUDSourceIDs(kStdObjectTypeNone);
        return std::find(v.begin(), v.end(), nID) != v.end();
    }
    // Keeps the order in which the manager lists its sources, so the tests can check the sorting
    // too.
    std::vector<cppstring> Descriptions(EStdObjectType eType) const
    {
        std::vector<cppstring> v;
        for (uint64_t nID : Manager()->DevUZASourceIDs(eType))
            v.push_back(Source(nID)->GetPortDescription());
        return v;
    }

    StSimulatedSourceFactory m_Units;
    std::vector<cppstring> m_vAlerts;
    // Button indexes the user chooses in turn; then the second button (No).
    std::vector<int> m_vAnswers;
};

TEST_F(ZIDIBrainSourceLifecycleTest, APortTakesOneSourceWhichConnectsAndRecordsItsIdentity)
{
    // Only a location with a unit plugged in answers. The unit has to be there before the source
    // is created, because creating the source also connects it.
    m_Units.Plug(L"usb-1", {L"unit-42"});
    const uint64_t nID = Manager()->CreateRUDSource(kStdObjectTypeSourceRUDHopper, USBPort(L"usb-1", 3));
    ASSERT_NE(nID, 0u);
    EXPECT_TRUE(Online(nID));
    EXPECT_EQ(Source(nID)->m_sRecordedDeviceID, L"unit-42");
    EXPECT_EQ(Source(nID)->m_fFirmwareVersion, 1.0);
    EXPECT_NE(Source(nID)->RUDGetFirstCollectHandlerPtr(), nullptr);
    // The set-up that follows a connection is posted as a message and has not run yet when
    // CreateRUDSource returns.
    EXPECT_TRUE(GMessenger::IsMessageInPostedQueue(GMsg::kAutoSetupLiveInterfaces));

    // The location alone decides whether a port is taken: another source type and another product
    // number at the same place are still refused with 0, and the first source stays as it was.
    EXPECT_EQ(Manager()->CreateRUDSource(kStdObjectTypeSourceRUDMonocle, USBPort(L"usb-1", 4)), 0u);
    EXPECT_EQ(Manager()->DevUZASourceIDs(kStdObjectTypeNone), std::vector<uint64_t>{nID});
    EXPECT_EQ(Manager()->GetSourceByPortRef(USBPort(L"usb-1", 3)), Source(nID));
}

TEST_F(ZIDIBrainSourceLifecycleTest, OfflineSourcesAreNumberedWithTheFirstFreeNumberAndSortedAsText)
{
    const cppstring sOffline = Text(L"IDSX_OFFLINE") + L" ";
    std::vector<uint64_t> vIDs;
    for (int i = 0; i < 3; ++i)
        vIDs.push_back(Manager()->AddOfflineSource(kStdObjectTypeSourceRUDHopper));
    EXPECT_EQ(Descriptions(kStdObjectTypeSourceRUDHopper),
              (std::vector<cppstring>{sOffline + L"1", sOffline + L"2", sOffline + L"3"}));
    // Leaves a gap at 2, which the next offline source fills instead of taking 4.
    Manager()->DestroyRUDSource(vIDs[1], true);
    const uint64_t nNext = Manager()->AddOfflineSource(kStdObjectTypeSourceRUDHopper);
    EXPECT_EQ(Source(nNext)->GetPortDescription(), sOffline + L"2");
    // Seven more on top of three make ten, the smallest count at which sorting as text differs
    // from sorting by number.
    for (int i = 0; i < 7; ++i)
        Manager()->AddOfflineSource(kStdObjectTypeSourceRUDHopper);
    const std::vector<cppstring> vDescriptions = Descriptions(kStdObjectTypeSourceRUDHopper);
    ASSERT_EQ(vDescriptions.size(), 10u);
    EXPECT_EQ(vDescriptions[0], sOffline + L"1");
    EXPECT_EQ(vDescriptions[1], sOffline + L"10") << "\"10\" sorts before \"2\"";
    EXPECT_EQ(vDescriptions[2], sOffline + L"2");
    // Other types keep to their own numbers and sort by type.
    const uint64_t nOlder = Manager()->AddOfflineSource(kStdObjectTypeSourceRUDBenchlink);
    EXPECT_EQ(Source(nOlder)->GetPortDescription(), sOffline + L"1");
    // Types come before descriptions in the order. The port table further down gives this type the
    // value 34 and the other one 35, so the single new source leads the list.
    EXPECT_EQ(Manager()->DevUZASourceIDs(kStdObjectTypeNone).front(), nOlder);
}

TEST_F(ZIDIBrainSourceLifecycleTest, RemovedInterfacesAndChannelsAreRememberedUntilTheyComeBack)
{
    m_Units.Plug(L"usb-2");
    const uint64_t nID = Manager()->CreateRUDSource(kStdObjectTypeSourceRUDHopper, USBPort(L"usb-2", 3));
    const uint64_t nOffline = Manager()->AddOfflineSource(kStdObjectTypeSourceRUDHopper);
    // A channel is remembered by source ID, channel number and the sensor's ID value together, so
    // the record is useless once that source is gone.
    Manager()->RememberRemovedChannel({nID, 1, 12});

    Manager()->m_bCollecting = true;
    Manager()->UserRemoveInterface(nID);
    EXPECT_NE(Source(nID), nullptr) << "nothing is removed during a collection";
    Manager()->m_bCollecting = false;

    Manager()->UserRemoveInterfaces({nID, nOffline});
    EXPECT_EQ(Source(nID), nullptr);
    EXPECT_EQ(Source(nOffline), nullptr);
    // An interface is remembered by its port location, because its source ID does not survive the
    // removal. The offline source has no location and leaves no entry.
    EXPECT_TRUE(Manager()->IsInterfaceWasPreviouslyRemoved(L"usb-2"));
    EXPECT_FALSE(Manager()->IsChannelWasPreviouslyRemoved({nID, 1, 12}))
        << "the source's channels go with it";
    EXPECT_EQ(Manager()->m_vRemovedInterfaces.size(), 1u) << "a source without a port is not remembered";

    const uint64_t nAgain = Manager()->CreateRUDSource(kStdObjectTypeSourceRUDHopper, USBPort(L"usb-2", 3));
    EXPECT_TRUE(Online(nAgain));
    // Connecting a source at the location again takes it off the list, so the port counts as
    // wanted from then on.
    EXPECT_FALSE(Manager()->IsInterfaceWasPreviouslyRemoved(L"usb-2"));

    struct SChannelCase
    {
        ZUZEChannelID channel;
        bool bRemembered;
    };
    Manager()->RememberRemovedChannel({nAgain, 2, 12});
    Manager()->RememberRemovedChannel({nAgain, 2, 12});
    // Remembering the same channel twice keeps a single entry.
    EXPECT_EQ(Manager()->m_vRemovedChannels.size(), 1u);
    // The order of the cases matters, because asking is not a plain read. The first question finds
    // the channel. After questions for channel 3 and for channel 2 with another sensor value, the
    // same question as the first one no longer does.
    for (const SChannelCase& c : {SChannelCase{{nAgain, 2, 12}, true}, SChannelCase{{nAgain, 3, 12}, false},
                                  SChannelCase{{nAgain, 2, 7}, false}, SChannelCase{{nAgain, 2, 12}, false}})
        EXPECT_EQ(Manager()->IsChannelWasPreviouslyRemoved(c.channel), c.bRemembered)
            << c.channel.m_nChannelIndex << " " << c.channel.m_nAutoIDValue;
}

TEST_F(ZIDIBrainSourceLifecycleTest, TheConnectMenuMakesTheSourceOfItsTypeOrAsksAgain)
{
    m_Units.Plug(L"usb-3");
    // The menu entry alone has to supply the source type, the maker's vendor ID and product number
    // 3; the caller passes just the location.
    const uint64_t nID = Manager()->AddOnlineSource(L"usb-3", kConnectHopper);
    ASSERT_NE(nID, 0u);
    EXPECT_EQ(Source(nID)->m_eStdType, kStdObjectTypeSourceRUDHopper);
    EXPECT_EQ(Source(nID)->GetPortRef().m_nProductID, 3u);
    EXPECT_EQ(Source(nID)->GetPortRef().m_nVendorID, GDeviceIO::GetMakerUSBVendorID());
    EXPECT_TRUE(m_vAlerts.empty());

    // Choosing nothing returns 0 without an alert, unlike a device that fails to answer.
    EXPECT_EQ(Manager()->AddOnlineSource(L"usb-3", kConnectNothing), 0u);
    EXPECT_TRUE(m_vAlerts.empty());
    // A wireless dynamics sensor and a stream handheld over Bluetooth need Bluetooth, which the user is told
    // of when it is missing, and a known unit of that name.
    for (const EConnectTypes eType : {kConnectStuntman, kConnectTrekpadStreamBluetooth})
    {
        EXPECT_EQ(Manager()->AddOnlineSource(L"usb-3", eType), 0u) << eType;
        // The expected count depends on the machine running the test: without Bluetooth there is
        // one alert, with it there is none, as no known unit has that name. No source is made
        // either way.
        EXPECT_EQ(m_vAlerts.size(), QBX_BT_BluetoothAvailable(false) ? 0u : 1u) << eType;
        m_vAlerts.clear();
    }

    // Nothing answers on the port: the user is asked, tries once more, then gives up.
    m_vAnswers = {0, 1};
    EXPECT_EQ(Manager()->AddOnlineSource(L"usb-9", kConnectMonocle), 0u);
    ASSERT_EQ(m_vAlerts.size(), 2u);
    EXPECT_NE(m_vAlerts[0].find(Text(L"IDSX_CONNECT_MONOCLE")), cppstring::npos);
    EXPECT_EQ(Manager()->DevUZASourceIDs(kStdObjectTypeSourceRUDMonocle).size(), 0u);

    m_Units.Plug(L"spec-1");
    // The sources from above are cleared first, so the spectrometer is the only one when it
    // switches the collection to full spectrum mode.
    Manager()->DestroyAllRUDSources();
    Manager()->AddOnlineSource(L"spec-1", kConnectSpectrometer);
    EXPECT_EQ(Manager()->GetCollectionRecord(true)->m_eUserCollectMode, kUserCollectModeFullSpectrum);
}

TEST_F(ZIDIBrainSourceLifecycleTest, TheAutoOpenListReopensItsPortsAndLogsUnknownNames)
{
    m_Units.Plug(L"/dev/ttyS5");
    const uint64_t nID =
        Manager()->CreateRUDSource(kStdObjectTypeSourceRUDBenchlink,
                                   GPortRef(kPortTypeSerial, L"/dev/ttyS5", L"/dev/ttyS5", 0, 0, nullptr, 0));
    ASSERT_TRUE(Online(nID));
    // An offline source has no port to open again and must not show up in the list.
    Manager()->AddOfflineSource(kStdObjectTypeSourceRUDBenchlink);
    // An entry is the type's name and the port's location, each closed by a semicolon, so entries
    // can simply be joined.
    const cppstring sEntry = GStdObject::GetStdTypeName(kStdObjectTypeSourceRUDBenchlink) + L";/dev/ttyS5;";
    EXPECT_EQ(Manager()->GetAllRUDPortsToAutoOpen(), sEntry);
    EXPECT_EQ(Prefs()->m_sLastGoodAutoOpenPortNames, sEntry) << "written at the connection";
    EXPECT_EQ(Source(nID)->GetPortDescription(), L"/dev/ttyS5") << "a serial port names itself";

    Manager()->DestroyAllRUDSources();
    // The unknown name is followed by a port of its own. Both parts have to be passed over
    // together, or the reader would fall out of step and take the next type name for a port.
    Prefs()->m_sLastGoodAutoOpenPortNames = L"No Such Device;/dev/ttyS6;" + sEntry;
    // The path of the log is kept so that it can be read below. The log has to be closed first, so
    // that everything written to it is in the file.
    const std::string sLog = GTextUtils::ConvertUTF16WideStringToUTF8String(GUtils::OpenLog());
    Manager()->InitAndConnect();
    GUtils::CloseLog();

    const std::vector<uint64_t> vIDs = Manager()->DevUZASourceIDs(kStdObjectTypeNone);
    ASSERT_EQ(vIDs.size(), 1u);
    EXPECT_TRUE(Online(vIDs[0]));
    EXPECT_EQ(Source(vIDs[0])->GetPortRef().m_sLocation, L"/dev/ttyS5");
    EXPECT_NE(ReadFileBytes(sLog).find("Tried to open unknown device: No Such Device"), std::string::npos);
    // Connecting at start-up ends by accepting plug and unplug messages, which are held off before
    // that.
    EXPECT_TRUE(Manager()->m_bReadyForDeviceEvents);
}

struct SPortCase
{
    EPortType ePortType;
    uint32_t nVendor;
    uint32_t nProduct;
    const wchar_t* pLocation;
    int32_t nType;
};

TEST_F(ZIDIBrainSourceLifecycleTest, APortNamesItsSourceType)
{
    const uint32_t nMaker = GDeviceIO::GetMakerUSBVendorID();
    // Type 0 means that no source fits. The kind of port is looked at before the IDs: a low energy
    // port needs only a location, and a classic Bluetooth port gives 0 even with the maker's ID.
    // On USB, vendor and product count together, so with 0x2457 the product 0x1012 is known and
    // 0x1003 is not. Two products, 6 and 17, share type 41.
    const SPortCase kCases[] = {
        {kPortTypeBluetoothLE, 0, 0, L"", 0},     {kPortTypeBluetoothLE, 0, 0, L"peripheral", 45},
        {kPortTypeBluetooth, nMaker, 1, L"x", 0}, {kPortTypeUSB, nMaker, 1, L"x", 34},
        {kPortTypeUSB, nMaker, 3, L"x", 35},      {kPortTypeUSB, nMaker, 7, L"x", 36},
        {kPortTypeUSB, nMaker, 2, L"x", 37},      {kPortTypeUSB, nMaker, 4, L"x", 38},
        {kPortTypeUSB, nMaker, 6, L"x", 41},      {kPortTypeUSB, nMaker, 17, L"x", 41},
        {kPortTypeUSB, nMaker, 12, L"x", 0},      {kPortTypeUSB, nMaker, 5, L"x", 47},
        {kPortTypeUSB, nMaker, 8, L"x", 48},      {kPortTypeUSB, nMaker, 11, L"x", 49},
        {kPortTypeUSB, nMaker, 14, L"x", 50},     {kPortTypeUSB, 0x0403, 0x6010, L"x", 0},
        {kPortTypeUSB, 0x091E, 0x0003, L"x", 42}, {kPortTypeUSB, 0x2457, 0x1012, L"x", 41},
        {kPortTypeUSB, 0x2457, 0x1003, L"x", 0},  {kPortTypeUSB, 0x3923, 0x72CC, L"x", 46},
        {kPortTypeUSB, 0x1546, 0x01A4, L"x", 52}, {kPortTypeUSB, 0x1234, 0x0001, L"x", 0},
    };
    for (const SPortCase& c : kCases)
    {
        GPortRef port(c.ePortType, c.pLocation, c.pLocation, c.nVendor, c.nProduct, nullptr, 0);
        EXPECT_EQ(Manager()->DetermineSourceTypeFromPortRef(&port), c.nType)
            << c.ePortType << " " << c.nVendor << " " << c.nProduct;
    }
}

TEST_F(ZIDIBrainSourceLifecycleTest, DeviceMessagesWaitForTheEndOfStartUp)
{
    m_Units.Plug(L"usb-5");
    GPortRef port = USBPort(L"usb-5", 3);
    // While this is false, arrivals are dropped with an answer of 0, since the pass at the end of
    // start-up looks for all devices anyway.
    Manager()->m_bReadyForDeviceEvents = false;
    EXPECT_EQ(Manager()->Message(GMsg::kUSBPlugMessage, &port), 0);
    EXPECT_TRUE(Manager()->DevUZASourceIDs(kStdObjectTypeNone).empty()) << "the start-up pass finds it";
    Manager()->Message(GMsg::kUSBUnplugMessage, &port);
    // Without the ready message in the queue there is nothing to wait for, so the removal is
    // dropped too and not posted again.
    EXPECT_FALSE(GMessenger::IsMessageInPostedQueue(GMsg::kUSBUnplugMessage));
    // With the ready message already queued, the removal is posted behind it. It is then handled
    // after start-up has found the devices, and a source made for a device just pulled out is not
    // left over.
    GMessenger::PostAsyncMessage(Manager()->GetID(), GMsg::kReadyForDeviceEvents, __FILE__, __func__,
                                 __LINE__);
    Manager()->Message(GMsg::kUSBUnplugMessage, &port);
    EXPECT_TRUE(GMessenger::IsMessageInPostedQueue(GMsg::kUSBUnplugMessage)) << "queued behind start-up";
    GMessenger::ClearPendingMessages();

    Manager()->m_bReadyForDeviceEvents = true;
    Manager()->Message(GMsg::kUSBPlugMessage, &port);
    const std::vector<uint64_t> vIDs = Manager()->DevUZASourceIDs(kStdObjectTypeNone);
    ASSERT_EQ(vIDs.size(), 1u);
    EXPECT_TRUE(Online(vIDs[0]));
    EXPECT_TRUE(GMessenger::IsMessageInPostedQueue(GMsg::kUpdateNoInterfacesHint));
    // The count of sources built by the factory is compared because the list of IDs alone would
    // not show a source that was made and thrown away again.
    const int32_t nBuilt = m_Units.Built();
    Manager()->Message(GMsg::kUSBPlugMessage, &port);
    EXPECT_EQ(m_Units.Built(), nBuilt) << "a connected port is left alone";

    Brain()->m_bSleeping = true;
    // During system sleep a removal is ignored; what is missing is sorted out after the wake.
    Manager()->Message(GMsg::kUSBUnplugMessage, &port);
    EXPECT_EQ(Manager()->DevUZASourceIDs(kStdObjectTypeNone), vIDs) << "nothing happens in sleep";
    Brain()->m_bSleeping = false;
    // A device may leave the bus while its firmware is written, so its source must survive the
    // removal. Once the flag is off, the same message destroys it.
    Source(vIDs[0])->m_bFirmwareUpdating = true;
    Manager()->Message(GMsg::kUSBUnplugMessage, &port);
    EXPECT_EQ(Manager()->DevUZASourceIDs(kStdObjectTypeNone), vIDs) << "an update keeps its source";
    Source(vIDs[0])->m_bFirmwareUpdating = false;
    Manager()->Message(GMsg::kUSBUnplugMessage, &port);
    EXPECT_TRUE(Manager()->DevUZASourceIDs(kStdObjectTypeNone).empty());
}

TEST_F(ZIDIBrainSourceLifecycleTest, AnArrivalReplacesTheDocumentsPlaceholderOfItsPort)
{
    const uint64_t nPlaceholder = Manager()->AddOfflineSource(kStdObjectTypeSourceRUDHopper);
    // An offline source with a location is a placeholder for the device that was there. The
    // arrival at this location removes it and makes a new source with another ID, so the old ID
    // must not be kept.
    Source(nPlaceholder)->m_PortRef.m_sLocation = L"usb-4";
    m_Units.Plug(L"usb-4");
    Manager()->m_bReadyForDeviceEvents = true;
    GPortRef port = USBPort(L"usb-4", 3);
    Manager()->Message(GMsg::kUSBPlugMessage, &port);
    EXPECT_EQ(Source(nPlaceholder), nullptr);
    const std::vector<uint64_t> vIDs = Manager()->DevUZASourceIDs(kStdObjectTypeNone);
    ASSERT_EQ(vIDs.size(), 1u);
    EXPECT_TRUE(Online(vIDs[0]));
}

struct SRetryCase
{
    const char* pName;
    ZIDISimulatedSource::SUnit unit;
    bool bSourceStays;
    int32_t nBuilt;
};

class SilentDeviceTest : public ZIDIBrainSourceLifecycleTest, public testing::WithParamInterface<SRetryCase>
{
};

TEST_P(SilentDeviceTest, ASilentDeviceIsTriedAgainASecondLaterWhenItsSourceAsks)
{
    const SRetryCase& c = GetParam();
    // The virtual clock lets the one-second wait before the retry pass without really waiting.
    StVirtualClock clock;
    m_Units.Plug(L"usb-6", c.unit);
    Manager()->m_bReadyForDeviceEvents = true;
    GPortRef port = USBPort(L"usb-6", 3);
    // The time stamps are cut to 32 bits and subtracted as unsigned numbers, so the difference
    // stays right even if the counter wraps in between.
    const uint32_t nStart = static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp());
    Manager()->Message(GMsg::kUSBPlugMessage, &port);
    EXPECT_EQ(Manager()->DevUZASourceIDs(kStdObjectTypeNone).size(), c.bSourceStays ? 1u : 0u);
    EXPECT_EQ(m_Units.Built(), c.nBuilt);
    // Each try builds a source, so the number of waits is one less than the number built: two
    // built means 1000 ms, one built means no wait at all.
    EXPECT_EQ(static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp()) - nStart,
              static_cast<uint32_t>(1000 * (c.nBuilt - 1)));
}

// The first two devices ask to be tried again. One then answers and keeps its source; the other
// stays silent and loses it after the second try. The third does not ask, so it is built once and
// dropped without a wait.
INSTANTIATE_TEST_SUITE_P(Retries, SilentDeviceTest,
                         testing::Values(SRetryCase{"AnswersTheSecondTime", {L"", 1.0, true, 1}, true, 2},
                                         SRetryCase{"NeverAnswers", {L"", -1.0, true, 0}, false, 2},
                                         SRetryCase{"NotToBeTriedAgain", {L"", -1.0, false, 0}, false, 1}),
                         [](const testing::TestParamInfo<SRetryCase>& info) { return info.param.pName; });

struct SBatteryCase
{
    const char* pName;
    bool bPaired;
    double fBattery;
    ZIDISimulatedSource::SUnit unit;
    // The device name the warning names; null for no warning.
    const wchar_t* pWarnedName;
};

class WirelessBatteryTest : public ZIDIBrainSourceLifecycleTest,
                            public testing::WithParamInterface<SBatteryCase>
{
protected:
    // Looks into the queue without delivering it, so a test can check both how many warnings were
    // posted and for which port. The cast of the data is valid for this one message only, hence
    // the test of the message type before it.
    static std::vector<GPortRef> QueuedBatteryWarnings()
    {
        std::vector<GPortRef> vPorts;
        for (const SMessage& message : GMessenger::gPendingMessages)
            if (message.m_eMessage == GMsg::kWirelessBatteryLow && message.m_pData != nullptr)
                vPorts.push_back(*static_cast<const GPortRef*>(message.m_pData));
        return vPorts;
    }
};

TEST_P(WirelessBatteryTest, AWirelessSensorArrivingLowOnBatteryIsWarnedAboutOnce)
{
    const SBatteryCase& c = GetParam();
    StVirtualClock clock;
    // The simulated sensors are in reach only as long as these objects live, so they stay on the
    // stack for the whole test.
    const StSimulatedWirelessSensor sensor(L"ble-7", L"Temp 7", c.bPaired, c.fBattery);
    // Paired and nearly empty at 5 percent, but it never arrives, so no warning may be about it.
    const StSimulatedWirelessSensor other(L"ble-8", L"Temp 8", true, 5.0);
    m_Units.Plug(L"ble-7", c.unit);
    Manager()->m_bReadyForDeviceEvents = true;
    GPortRef port(kPortTypeBluetoothLE, L"ble-7", L"Temp 7", 0, 0, nullptr, 0);
    Manager()->Message(GMsg::kUSBPlugMessage, &port);

    const std::vector<GPortRef> vWarnings = QueuedBatteryWarnings();
    ASSERT_EQ(vWarnings.size(), c.pWarnedName != nullptr ? 1u : 0u);
    // The cases without a warning are finished here; the rest reads the first warning.
    if (vWarnings.empty())
        return;
    EXPECT_EQ(vWarnings[0].m_ePortType, kPortTypeBluetoothLE);
    EXPECT_EQ(vWarnings[0].m_sLocation, L"ble-7");
    GPortRef warned = vWarnings[0];
    // The posted warning is delivered by hand. This is when the alert is shown, and its text has
    // to name the device.
    Manager()->Message(GMsg::kWirelessBatteryLow, &warned);
    ASSERT_EQ(m_vAlerts.size(), 1u);
    EXPECT_NE(m_vAlerts[0].find(Text(L"IDSX_BLE_BATTERY_WARNING_A") + L" " + c.pWarnedName + L" " +
                                Text(L"IDSX_BLE_BATTERY_WARNING_C")),
              cppstring::npos)
        << GTextUtils::ConvertUTF16WideStringToUTF8String(m_vAlerts[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, WirelessBatteryTest,
    testing::Values(SBatteryCase{"FourteenPercent", true, 14.0, {}, L"Temp 7"},
                    SBatteryCase{"FifteenPercent", true, 15.0, {}, nullptr},
                    SBatteryCase{"NotPaired", false, 0.0, {}, nullptr},
                    SBatteryCase{"NeverAnswered", true, 14.0, {L"", -1.0, false, 0}, nullptr},
                    SBatteryCase{"AnsweredWhenTriedAgain", true, 14.0, {L"", 1.0, true, 1}, L"Temp 7"}),
    [](const testing::TestParamInfo<SBatteryCase>& info) { return info.param.pName; });

struct SHintCase
{
    std::vector<EStdObjectType> vOnline;
    const wchar_t* pKey;
};

TEST_F(ZIDIBrainSourceLifecycleTest, TheHintNamesTheKindsOfInterfaceOnline)
{
    // The hint depends on the mix of kinds online. The Trekpad Two has a text of its own only when
    // it is alone and drops out beside a Hopper. Stream, Mini and plain Trekpad count as the same
    // kind.
    const SHintCase kCases[] = {
        {{}, L"IDSX_DEFAULT_PB_TEXT_NO_SOURCES"},
        {{kStdObjectTypeSourceRUDTrekpadTwo}, L"IDSX_DEFAULT_PB_TEXT_TREKPAD2"},
        {{kStdObjectTypeSourceRUDTrekpadTwo, kStdObjectTypeSourceRUDHopper},
         L"IDSX_DEFAULT_PB_TEXT_ZIP_LINK"},
        {{kStdObjectTypeSourceRUDBenchlink}, L"IDSX_DEFAULT_PB_TEXT_BENCHLINK"},
        {{kStdObjectTypeSourceRUDBenchlink, kStdObjectTypeSourceRUDHopper},
         L"IDSX_DEFAULT_PB_TEXT_ZIP_LINK_AND_KX"},
        {{kStdObjectTypeSourceRUDTrekpadStream}, L"IDSX_DEFAULT_PB_TEXT_TREKPAD"},
        {{kStdObjectTypeSourceRUDTrekpadMini, kStdObjectTypeSourceRUDBenchlink},
         L"IDSX_DEFAULT_PB_TEXT_KX_AND_TP"},
        {{kStdObjectTypeSourceRUDTrekpad, kStdObjectTypeSourceRUDHopper},
         L"IDSX_DEFAULT_PB_TEXT_ZIP_LINK_AND_TP"},
        {{kStdObjectTypeSourceRUDTrekpad, kStdObjectTypeSourceRUDHopper, kStdObjectTypeSourceRUDBenchlink},
         L"IDSX_DEFAULT_PB_TEXT_KX_ZIP_LINK_AND_TP"},
    };
    for (const SHintCase& c : kCases)
    {
        Manager()->DestroyAllRUDSources();
        int nPort = 0;
        for (const EStdObjectType eType : c.vOnline)
        {
            // Each source needs a location of its own, because a port that is already taken would
            // refuse the second one.
            const cppstring sLocation = L"hint-" + std::to_wstring(++nPort);
            m_Units.Plug(sLocation);
            ASSERT_NE(Manager()->CreateRUDSource(eType, USBPort(sLocation, 1)), 0u);
        }
        // An offline source is added in every case and must not change the hint, which shows best
        // in the first case: it still reports no sources.
        Manager()->AddOfflineSource(kStdObjectTypeSourceRUDBenchlink);
        EXPECT_STREQ(Manager()->GetNoInterfacesHintKey(), c.pKey) << c.vOnline.size();
    }
}

TEST_F(ZIDIBrainSourceLifecycleTest, AfterWakeADeviceFindsItsSourceByIdentityAtANewPort)
{
    StVirtualClock clock;
    GFakeUSBBackend backend;
    const uint32_t nMaker = GDeviceIO::GetMakerUSBVendorID();
    cppstring sFirst;
    cppstring sSecond;
    // The USB side knows a device by a location number, the source factory by a text. The
    // conversion gives both the same place, and a device has to be plugged into both: the first
    // lets the manager find the port, the second lets a source there answer.
    MUSBX::USBRefToString(0x14100000, sFirst);
    MUSBX::USBRefToString(0x14200000, sSecond);
    backend.Plug(GFakeUSBBackend::Device(nMaker, 1, 0x14100000));
    m_Units.Plug(sFirst, {L"unit-7"});
    Manager()->ConnectOrCreateUSBDevices(true);
    const std::vector<uint64_t> vIDs = Manager()->DevUZASourceIDs(kStdObjectTypeSourceRUDBenchlink);
    ASSERT_EQ(vIDs.size(), 1u);
    ASSERT_TRUE(Online(vIDs[0]));

    // Asleep it was unplugged and plugged in elsewhere.
    Manager()->DisconnectRUDSource(vIDs[0]);
    backend.Unplug(0x14100000);
    m_Units.Unplug(sFirst);
    backend.Plug(GFakeUSBBackend::Device(nMaker, 1, 0x14200000));
    m_Units.Plug(sSecond, {L"unit-7"});
    // To learn a device's identity at an unknown port, the manager has to probe it with a
    // temporary source. The count taken here is compared afterwards to see that the probe was
    // cleaned up.
    const std::size_t nTemporaries = Brain()->GetTemporaryObjects()->GetNumChildren();
    Manager()->ConnectOrCreateUSBDevices(false);
    // The same source ID is still in use with the new location, so whatever refers to the source
    // by its ID stays valid after the move.
    EXPECT_EQ(Manager()->DevUZASourceIDs(kStdObjectTypeSourceRUDBenchlink), vIDs);
    EXPECT_TRUE(Online(vIDs[0]));
    EXPECT_EQ(Source(vIDs[0])->GetPortRef().m_sLocation, sSecond);
    EXPECT_EQ(Brain()->GetTemporaryObjects()->GetNumChildren(), nTemporaries);
    EXPECT_EQ(Manager()->GetNumChildren(), 0u) << "the probe was no child of the manager";

    // Another device besides it: a source of its own.
    Manager()->DisconnectRUDSource(vIDs[0]);
    cppstring sThird;
    MUSBX::USBRefToString(0x14300000, sThird);
    backend.Plug(GFakeUSBBackend::Device(nMaker, 1, 0x14300000));
    // unit-8 does not match the recorded unit-7, so it must not take over the waiting source. The
    // old unit is still plugged in at the second location, and the result is two sources.
    m_Units.Plug(sThird, {L"unit-8"});
    Manager()->ConnectOrCreateUSBDevices(false);
    EXPECT_EQ(Manager()->DevUZASourceIDs(kStdObjectTypeSourceRUDBenchlink).size(), 2u);
}
} // namespace
