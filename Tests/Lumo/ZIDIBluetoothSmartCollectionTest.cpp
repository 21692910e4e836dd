// A wireless sensor as a source of the acquisition manager: its device over the paired interface, its
// answers by kind, its document element, its live readout, the alignment of a run's start, and a
// collection into columns on the simulated radio.
#include "Lumo/ZIDIBluetoothSmartSource.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "FileFormat/GFileIO.h"
#include "Collection/GSourceServer.h"
#include "Data/GColumn.h"
#include "Lumo/GBluetoothSmartDeviceIO.h"
#include "Lumo/LumoIdentifiers.h"
#include "Lumo/ZIDIBluetoothSmartCollectHandler.h"
#include "Lumo/ZipWireless/ZWEAInterface.h"
#include "Lumo/ZipWireless/ZWLinkInterface.h"
#include "Lumo/ZipWireless/ZWTempInterface.h"
#include "LumoDeviceFixture.h"
#include "Objects/GMessenger.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"
#include "Sensors/ZUZESensorRecord.h"
#include "Support/WaitUntil.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace
{
using Device = StSimulatedWirelessDevice;

class ZIDIBluetoothSmartCollectionTest : public LumoDeviceFixture
{
protected:
    void SetUp() override
    {
        // The base prepares the clock and the radio before the families are added.
        LumoDeviceFixture::SetUp();
        // The three families match the three simulated devices below. A device whose family is
        // missing here could not be given an interface.
        Connections()->m_factories.insert(Lumo::ZWTempInterface::Factory());
        Connections()->m_factories.insert(Lumo::ZWLinkInterface::Factory());
        Connections()->m_factories.insert(Lumo::ZWEAInterface::Factory());
        // Dialogs and alerts are answered at once with fixed values, since nobody is there to
        // click and a modal one would hang the test.
        GDialogResponder::SetModalDialogHandler([](const SModalDialogRequest&) -> long { return 1; });
        GAlertResponder::SetAlertHandler([](const SAlertRequest&) { return 0; });
    }
    void TearDown() override
    {
        // A running collection is stopped before the sources it reads from are destroyed, and
        // messages still pending are cleared once the sources are gone. The handlers stay in place
        // until then, so an alert raised during the clean-up is still answered.
        Manager()->StopCollection();
        Manager()->DestroyAllRUDSources();
        GMessenger::ClearPendingMessages();
        GDialogResponder::SetModalDialogHandler(nullptr);
        GAlertResponder::SetAlertHandler(nullptr);
        LumoDeviceFixture::TearDown();
    }
    static ZIDIBrain* Manager() { return DevUZABrain(true); }
    static GPortRef PortOf(const Device& device)
    {
        // The port carries the device's radio identifier, which is how opening it finds the
        // peripheral that was paired under the same identifier.
        return GPortRef(kPortTypeBluetoothLE, device.m_sIdentifier, device.m_sName, 0, 0, nullptr, 0);
    }
    // A source in the server, its device made from the port and opened.
    ZIDIBluetoothSmartSource* NewSource(const GPortRef& port, int64_t* pOpened = nullptr)
    {
        auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
        // The source is handed to the server and later destroyed through the manager. Tests use
        // the bare pointer and never delete it.
        auto* pSource = new ZIDIBluetoothSmartSource(pServer);
        pServer->AddNewSource(pSource);
        // OpenDevice takes a pointer it may write through, so it gets a copy and the caller's port
        // stays as it was.
        GPortRef copy = port;
        const int64_t nOpened = pSource->OpenDevice(&copy);
        // The result is handed out and not checked here, because some tests open a port that must
        // fail. The source is returned in either case.
        if (pOpened != nullptr)
            *pOpened = nOpened;
        return pSource;
    }
    // Paired, then its source opened with the temperature sensor on channel 1.
    ZIDIBluetoothSmartSource* ConnectedTemperatureSensor()
    {
        // Pairing has to come before the source is opened: the device attaches to an interface
        // that is already paired and does not pair by itself.
        const auto pPairing = Pair(m_Sensor);
        EXPECT_EQ(pPairing->m_Result.code, 0);
        int64_t nOpened = -1;
        ZIDIBluetoothSmartSource* pSource = NewSource(PortOf(m_Sensor), &nOpened);
        EXPECT_EQ(nOpened, 0);
        EXPECT_TRUE(Manager()->ConnectSensorToChannel(pSource->GetID(), 1, L"WTMP", 0, false));
        // Makes the columns for the new sensor and delivers the messages this leaves behind. The
        // collecting tests take the front of the sensor's column list and rely on it not being
        // empty.
        Manager()->HandlePrimaryColumns(false, false);
        GMessenger::DeliverAllPendingMessages();
        return pSource;
    }

    // The devices share the one radio of the base class, which is built before them, and are told
    // apart by identifier.
    Device m_Sensor{m_Radio, Device::kTemperatureSensor, L"ble-t", L"Temp 7"};
    Device m_Link{m_Radio, Device::kLink, L"ble-l", L"Link 3"};
    Device m_Amplifier{m_Radio, Device::kElectrodeAmplifier, L"ble-e", L"Electrode 2"};
};

TEST_F(ZIDIBluetoothSmartCollectionTest, TheDeviceOpensOnlyOnAPairedPeripheralAndClosingUnpairsIt)
{
    // Listed but not paired: nothing to attach.
    Connections()->StartScanning(nullptr);
    m_Sensor.Advertise();
    m_Clock.RunDue();
    Connections()->StopScanning();
    int64_t nOpened = 0;
    ZIDIBluetoothSmartSource* pUnpaired = NewSource(PortOf(m_Sensor), &nOpened);
    EXPECT_EQ(nOpened, -1);
    // A failed opening still leaves a device object on the source; it just has no interface.
    ASSERT_NE(pUnpaired->BluetoothSmartDevice(), nullptr);
    EXPECT_EQ(pUnpaired->Interface(), nullptr);
    // Closing what never opened touches nothing.
    EXPECT_EQ(pUnpaired->BluetoothSmartDevice()->OSClose(), 0);
    // The failed source is removed so that the next one opens the same port alone.
    Manager()->DestroyRUDSource(pUnpaired->GetID(), true);

    const auto pPairing = Pair(m_Sensor);
    ASSERT_NE(pPairing->m_pInterface, nullptr);
    ZIDIBluetoothSmartSource* pSource = NewSource(PortOf(m_Sensor), &nOpened);
    EXPECT_EQ(nOpened, 0);
    // The source uses the very interface the pairing delivered, not a second one for the same
    // peripheral.
    EXPECT_EQ(pSource->Interface(), pPairing->m_pInterface);
    // Looked up before the close, since the peripheral is needed afterwards to ask the manager
    // whether it is still paired.
    const auto pPeripheral = Connections()->PeripheralWithIdentifier(L"ble-t");
    pSource->CloseDevice();
    EXPECT_EQ(pSource->Interface(), nullptr);
    EXPECT_EQ(Connections()->InterfaceAlreadyPairedWithPeripheral(pPeripheral), nullptr);
    EXPECT_FALSE(pSource->m_bTroubleCommunicating.load()) << "a close is no fault";
}

TEST_F(ZIDIBluetoothSmartCollectionTest, ALostLinkRemovesTheSourceButDestroyingTheDeviceIsNoFault)
{
    ZIDIBluetoothSmartSource* pSource = ConnectedTemperatureSensor();
    const auto pInterface = pSource->Interface();
    ASSERT_NE(pInterface, nullptr);
    // This client stays on the interface after the device has left it, so it can witness the
    // invalidation that the source must not take for a fault.
    RecordingInterfaceClient client(pInterface);
    // The device goes with the source's next port: it leaves the interface's clients, then invalidates it.
    GPortRef none;
    pSource->InitDevice(&none);
    EXPECT_EQ(pSource->BluetoothSmartDevice(), nullptr);
    // The watching client hears exactly one fault, with code 0, while the source's trouble flag
    // stays down because its device was no longer listening.
    ASSERT_EQ(client.m_vFaults.size(), 1u);
    EXPECT_EQ(client.m_vFaults[0].code, 0);
    EXPECT_FALSE(pSource->m_bTroubleCommunicating.load());

    // The first source and its messages are cleared away before the second half, which uses a
    // different device.
    Manager()->DestroyAllRUDSources();
    GMessenger::ClearPendingMessages();
    Pair(m_Link);
    int64_t nOpened = -1;
    ZIDIBluetoothSmartSource* pLinked = NewSource(PortOf(m_Link), &nOpened);
    ASSERT_EQ(nOpened, 0);
    // Here the manager ends the pairing while the device is still attached, so the news does reach
    // the source and raises the flag.
    Connections()->UnpairInterface(pLinked->Interface());
    EXPECT_TRUE(pLinked->m_bTroubleCommunicating.load());
}

// The chooser's scan for a second sensor empties the discovered list; the first stays connected and heard.
TEST_F(ZIDIBluetoothSmartCollectionTest, AConnectedSensorIsStillHeardWhileANewScanLooksForAnother)
{
    const auto pPairing = Pair(m_Sensor);
    ASSERT_NE(pPairing->m_pInterface, nullptr);
    RecordingInterfaceClient client(pPairing->m_pInterface);
    pPairing->m_pInterface->PrepareToStartCollecting(0.5);
    pPairing->m_pInterface->StartCollecting(0.5);
    // Starting a scan empties the list of discovered peripherals. The interface must therefore
    // keep what it needs of its connection without relying on that list.
    Connections()->StartScanning(nullptr);
    ASSERT_EQ(Connections()->PeripheralWithIdentifier(L"ble-t"), nullptr) << "no longer listed";
    // One virtual second at a period of 0.5 seconds brings two readings.
    m_Clock.AdvanceBy(1000);
    EXPECT_EQ(client.m_vValues.size(), 2u) << "its readings still arrive";
    m_Radio.DropLink(L"ble-t", true);
    m_Clock.RunDue();
    EXPECT_EQ(client.m_vFaults.size(), 1u) << "and so does the loss of its link";
    Connections()->StopScanning();
}

struct SKindCase
{
    const char* pName;
    // 0 none, 1 the temperature sensor, 2 the link without a sensor, 3 the electrode amplifier in pH.
    int nDevice;
    // The shortest interval in seconds the source should answer with.
    double fFastest;
    bool bUserChoosesSensor;
    const wchar_t* pPortDescription;
    bool bChannelKnown;
    int32_t nAutoID;
    const wchar_t* pIDName;
    // The last lines expected inside the source's element, empty where there is no device.
    const wchar_t* pElementTail;
};

// Makes a failing case print its name.
std::ostream& operator<<(std::ostream& out, const SKindCase& c)
{
    return out << c.pName;
}

class ZIDIBluetoothSmartKindTest : public ZIDIBluetoothSmartCollectionTest,
                                   public ::testing::WithParamInterface<SKindCase>
{
};

TEST_P(ZIDIBluetoothSmartKindTest, TheSourceAnswersByItsInterfacesKind)
{
    const SKindCase& c = GetParam();
    ZIDIBluetoothSmartSource* pSource = nullptr;
    if (c.nDevice == 1)
    {
        Pair(m_Sensor);
        pSource = NewSource(PortOf(m_Sensor));
    }
    else if (c.nDevice == 2)
    {
        Pair(m_Link);
        pSource = NewSource(PortOf(m_Link));
    }
    else if (c.nDevice == 3)
    {
        Pair(m_Amplifier);
        pSource = NewSource(PortOf(m_Amplifier));
    }
    else
    {
        // An empty port gives a source without a device, which must still answer every question
        // below.
        pSource = NewSource(GPortRef());
    }
    // The interval asked for, 0.001 seconds, is far below what any of the kinds can do, so the
    // answer is the kind's own limit: 0.05 for the link, 0.5 for the sensors and 1.0 without a
    // device.
    EXPECT_EQ(pSource->GetFastestPossibleDeltaT(0.001, true, true), c.fFastest);
    EXPECT_EQ(pSource->IsUserChooseSensorOK(), c.bUserChoosesSensor);
    EXPECT_EQ(pSource->GetPortDescription(), c.pPortDescription);
    // Setting a description must leave no trace, since the answer follows the device's name and is
    // empty without a device.
    pSource->SetPortDescription(L"kept aside");
    EXPECT_EQ(pSource->GetPortDescription(), c.pPortDescription);
    int32_t nAutoID = -5;
    EXPECT_EQ(pSource->QueryChannelForID(1, &nAutoID), c.bChannelKnown);
    std::vector<ZUZEChannelSensor> vChannels;
    pSource->AutoIDAllChannels(&vChannels, true);
    // One channel is listed even when nothing is connected. Its ID is then 0 and its name empty.
    ASSERT_EQ(vChannels.size(), 1u);
    EXPECT_EQ(vChannels[0].m_nChannel, 1u);
    EXPECT_EQ(vChannels[0].m_nAutoIDValue, c.nAutoID);
    EXPECT_EQ(vChannels[0].m_sSensorIDName, c.pIDName);
    uint8_t block[128] = {};
    EXPECT_EQ(pSource->RUDReadSensorDDSMemoryBlock(2, block, 0), -1) << "only channel 1 has sensor memory";
    EXPECT_EQ(pSource->RUDGetChannelType(1), 2);
    EXPECT_DOUBLE_EQ(pSource->m_fFirmwareVersion, 1.0);

    std::wostringstream out;
    pSource->WriteSourceElement(&out);
    const std::wstring sElement = out.str();
    EXPECT_EQ(sElement.rfind(L"<RUDBluetoothSmartSource>", 0), 0u) << sElement;
    const std::wstring sTail = std::wstring(c.pElementTail) + L"</RUDBluetoothSmartSource>\n";
    // Makes sure the subtraction below cannot wrap around when the element is shorter than the
    // expected tail.
    ASSERT_GE(sElement.size(), sTail.size());
    EXPECT_EQ(sElement.substr(sElement.size() - sTail.size()), sTail) << sElement;
    // The kind is written only where there is a device, so its absence marks a source without one.
    EXPECT_EQ(sElement.find(L"BLEType") != std::wstring::npos, c.nDevice != 0);
}

// The link without a sensor is the one kind that lets the user choose: its channel is unknown and
// its ID is 0, whereas the other two devices bring a fixed sensor. The amplifier is tried in its
// pH state, hence 321 and WEAP and not the 320 and WEAM of its millivolt entry.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ZIDIBluetoothSmartKindTest,
    ::testing::Values(
        SKindCase{"temperature", 1, 0.5, false, L"Temp 7", true, 319, L"WTMP",
                  L"  <BLEType>ZWTemp</BLEType>\n  <BLELinkAutoID>319</BLELinkAutoID>\n"},
        SKindCase{"link_without_sensor", 2, 0.05, true, L"Link 3", false, 0, L"",
                  L"  <BLEType>ZWLink</BLEType>\n  <BLELinkAutoID>0</BLELinkAutoID>\n"},
        SKindCase{"electrode_amplifier_in_pH", 3, 0.5, false, L"Electrode 2", true, 321, L"WEAP",
                  L"  <BLEType>ZWEA_pH</BLEType>\n  <BLELinkAutoID>321</BLELinkAutoID>\n"},
        SKindCase{"no_device", 0, 1.0, false, L"", false, 0, L"", L""}),
    [](const ::testing::TestParamInfo<SKindCase>& info) { return std::string(info.param.pName); });

// Each wireless kind's channel names a catalogue sensor of our own, in the units its interface delivers.
TEST_F(ZIDIBluetoothSmartCollectionTest, EachWirelessSensorIDHasItsCatalogueEntry)
{
    // The number is what an interface puts in its channel's sensor ID; the name and the units are
    // what the catalogue must give back for it.
    struct SEntry
    {
        int32_t nAutoID;
        const wchar_t* pIDName;
        const wchar_t* pUnits;
    };
    for (const SEntry& entry : {SEntry{319, L"WTMP", L"°C"}, SEntry{320, L"WEAM", L"mV"},
                                SEntry{321, L"WEAP", L"pH"}, SEntry{322, L"WHRT", L"bpm"}})
    {
        ZUZESensorRecord record;
        ASSERT_TRUE(ZIDISensorMap::FindSensorRecordByAutoID(entry.nAutoID, false, &record)) << entry.nAutoID;
        EXPECT_EQ(record.IDName, entry.pIDName) << entry.nAutoID;
        // An empty list ends the test here, before its front is read.
        ASSERT_FALSE(record.Calibrations.empty()) << entry.nAutoID;
        EXPECT_EQ(record.Calibrations.front().PrettyUnits, entry.pUnits) << entry.nAutoID;
        EXPECT_FALSE(record.LocalName.empty()) << entry.nAutoID;
    }
}

struct SAlignCase
{
    const char* pName;
    // The interval of the run in seconds. The readings that follow are pairs of time and value, on
    // the sensor's own time scale.
    double fInterval;
    // Readings handed over in one pass, then in a second.
    std::vector<std::pair<double, double>> vFirst;
    // A second pass shows that the held reading and the origin are remembered between calls.
    std::vector<std::pair<double, double>> vSecond;
    // Points after each pass, with the start time 100.
    std::vector<double> vAfterFirst;
    // Flat lists in which a time and its value alternate, so two points make four numbers.
    std::vector<double> vAfterSecond;
};

std::ostream& operator<<(std::ostream& out, const SAlignCase& c)
{
    return out << c.pName;
}

class ZIDIBluetoothSmartAlignTest : public ZIDIBluetoothSmartCollectionTest,
                                    public ::testing::WithParamInterface<SAlignCase>
{
};

TEST_P(ZIDIBluetoothSmartAlignTest, ARunStartsAtTheFirstOfTwoReadingsOneIntervalApart)
{
    const SAlignCase& c = GetParam();
    // A real connected source is needed because its fastest interval, 0.5 seconds, enters into the
    // alignment.
    ZIDIBluetoothSmartSource* pSource = ConnectedTemperatureSensor();
    ZIDISensor* pSensor = Manager()->GetSensorForChannelIndex(pSource->GetID(), 1);
    ASSERT_NE(pSensor, nullptr);
    ZIDIBluetoothSmartCollectHandler handler(pSource);
    // The run's state is set by hand in place of a real start. With -1 in both, neither an origin
    // nor a held reading exists when the first pass begins.
    handler.m_fActualDeltaT = c.fInterval;
    handler.m_fStartTime = 100.0;
    handler.m_fTimeOrigin = -1.0;
    handler.m_fHeldTime = -1.0;
    std::vector<double> vPoints;
    // A point's time is the start time plus the reading's distance from the origin. With 10.3 as
    // origin, the reading at 11.3 lands at 100 + 1.0 = 101.
    handler.ConvertReadings(c.vFirst, pSensor, &vPoints);
    ASSERT_EQ(vPoints.size(), c.vAfterFirst.size());
    for (size_t i = 0; i < vPoints.size(); ++i)
        EXPECT_NEAR(vPoints[i], c.vAfterFirst[i], 1e-9) << i;
    // Emptied so that the second comparison sees the points of the second pass alone.
    vPoints.clear();
    handler.ConvertReadings(c.vSecond, pSensor, &vPoints);
    ASSERT_EQ(vPoints.size(), c.vAfterSecond.size());
    for (size_t i = 0; i < vPoints.size(); ++i)
        EXPECT_NEAR(vPoints[i], c.vAfterSecond[i], 1e-9) << i;
}

// A reading is held until the next one shows whether the spacing is right. In the second case the
// interval of 0.2 is raised to 0.5, so 1.0 and 1.2 lie too close, 1.2 is held, and 1.7 confirms
// it. A gap of 0.9995 passes as one second but 1.0015 does not, so there 2.0015 becomes the held
// reading and the run starts with it. A gap of six intervals is accepted as it stands and gives
// the times 100 and 106.
INSTANTIATE_TEST_SUITE_P(
    Runs, ZIDIBluetoothSmartAlignTest,
    ::testing::Values(
        // 10.0 is held, 10.3 replaces it, 11.3 lies one interval on: 10.0 is lost.
        SAlignCase{"one_interval", 1.0, {{10.0, 1}, {10.3, 2}, {11.3, 3}}, {{12.3, 4}},
                   {100.0, 2, 101.0, 3}, {102.0, 4}},
        // The sensor's fastest interval (0.5 s) is the least the readings can lie apart.
        SAlignCase{"fastest_bounds_the_interval", 0.2, {{1.0, 1}, {1.2, 2}}, {{1.7, 3}, {2.2, 4}}, {},
                   {100.0, 2, 100.5, 3, 101.0, 4}},
        SAlignCase{"within_a_millisecond", 1.0, {{1.0, 1}, {1.9995, 2}}, {{2.9995, 3}}, {100.0, 1, 100.9995, 2},
                   {101.9995, 3}},
        SAlignCase{"outside_a_millisecond", 1.0, {{1.0, 1}, {2.0015, 2}}, {{3.0015, 3}}, {}, {100.0, 2, 101.0, 3}},
        SAlignCase{"a_long_gap_is_accepted", 1.0, {{1.0, 1}}, {{7.0, 2}}, {}, {100.0, 1, 106.0, 2}},
        SAlignCase{"a_first_reading_alone_is_held", 1.0, {{1.0, 1}}, {}, {}, {}}),
    [](const ::testing::TestParamInfo<SAlignCase>& info) { return std::string(info.param.pName); });

TEST_F(ZIDIBluetoothSmartCollectionTest, ALiveReadoutTakesTheNewestReadingAndEmptiesTheBuffer)
{
    ZIDIBluetoothSmartSource* pSource = ConnectedTemperatureSensor();
    // The handler is made by hand because no collection is started here. The cast confirms that
    // the source makes the wireless kind.
    pSource->RUDCreateCollectHandler();
    auto* pHandler = dynamic_cast<ZIDIBluetoothSmartCollectHandler*>(pSource->RUDGetFirstCollectHandlerPtr());
    ASSERT_NE(pHandler, nullptr);
    // As the live-readout start takes them, without its worker.
    pHandler->m_vLiveSensors = {Manager()->GetSensorForChannelIndex(pSource->GetID(), 1)};
    const auto pInterface = pSource->Interface();
    pHandler->DidReadCalibratedUnitValue(pInterface, 1, 20.5, 1.0);
    pHandler->DidReadCalibratedUnitValue(pInterface, 1, 21.5, 2.0);
    // Placed between two unit values, so a handler that mixed the two kinds would have the voltage
    // in its buffer.
    pHandler->DidReadRawVoltage(pInterface, 1, 1.25, 2.5);
    pHandler->DidReadCalibratedUnitValue(pInterface, 1, 22.5, 3.0);
    double fValue = 0;
    // The first argument is 7 here and 1 further down, and both calls get the reading of channel
    // 1.
    ASSERT_TRUE(pSource->QueryForLiveData(7, &fValue));
    EXPECT_DOUBLE_EQ(fValue, 22.5) << "a raw voltage from an interface of unit values is dropped";
    // The first query emptied the buffer, older readings included, so there is no value to give
    // until another arrives.
    EXPECT_FALSE(pSource->QueryForLiveData(1, &fValue));
    pHandler->DidReadCalibratedUnitValue(pInterface, 1, 23.5, 4.0);
    ASSERT_TRUE(pSource->QueryForLiveData(1, &fValue));
    EXPECT_DOUBLE_EQ(fValue, 23.5);
}

TEST_F(ZIDIBluetoothSmartCollectionTest, ASensorMemoryWriteAnswersOnlyWhenTheDeviceConfirmsIt)
{
    // The link's product, sensor ID and memory are set before pairing, so that the interface finds
    // a sensor plugged in from the start.
    m_Link.m_nProduct = 20;
    m_Link.At(Lumo::kZWLinkSensorIDCharacteristic).m_vValue = {20, 0};
    m_Link.At(Lumo::kZWLinkDDSDataCharacteristic).m_vValue = std::vector<uint8_t>(128, 0x11);
    Pair(m_Link);
    int64_t nOpened = -1;
    ZIDIBluetoothSmartSource* pLinked = NewSource(PortOf(m_Link), &nOpened);
    ASSERT_EQ(nOpened, 0);
    uint8_t block[128] = {};
    // The block read becomes the basis for the write, so the one changed byte is the only
    // difference from what the device holds.
    ASSERT_EQ(pLinked->RUDReadSensorDDSMemoryBlock(1, block, 0), 0);
    EXPECT_EQ(block[1], 0x11);
    block[1] = 99;
    EXPECT_EQ(pLinked->RUDWriteSensorDDSMemoryBlock(1, block, nullptr, 0), 0);
    // The whole block goes out as a single write to the data characteristic.
    ASSERT_EQ(WritesTo(Lumo::kZWLinkDDSDataCharacteristic).size(), 1u);
    EXPECT_EQ(WritesTo(Lumo::kZWLinkDDSDataCharacteristic)[0][1], 99);
    // From here the radio refuses writes to this characteristic. The caller must be told -1 and
    // not the success of having sent the bytes.
    m_Radio.m_FailWritesOf.insert(Lumo::kZWLinkDDSDataCharacteristic);
    EXPECT_EQ(pLinked->RUDWriteSensorDDSMemoryBlock(1, block, nullptr, 0), -1) << "a refused write";

    // The temperature sensor has no sensor memory: its write never answers, and times out.
    ZIDIBluetoothSmartSource* pSource = ConnectedTemperatureSensor();
    EXPECT_EQ(pSource->RUDWriteSensorDDSMemoryBlock(1, block, nullptr, 0), -1);
    GPortRef none;
    // An empty port takes the device away from the source, and the write must then fail without an
    // interface to ask.
    pSource->InitDevice(&none);
    EXPECT_EQ(pSource->RUDWriteSensorDDSMemoryBlock(1, block, nullptr, 0), -1) << "no device";
}

TEST_F(ZIDIBluetoothSmartCollectionTest, ACollectionFillsTheColumnsFromTheAlignedReading)
{
    // Raw readings count 128 to the degree: 2944 / 128 = 23.0, and each step of 128 adds one
    // degree. They are set before the sensor pairs and streams.
    m_Sensor.m_vRawSamples = {2944, 3072, 3200, 3328, 3456, 3584, 3712, 3840};
    ZIDIBluetoothSmartSource* pSource = ConnectedTemperatureSensor();
    pSource->RUDCreateCollectHandler();
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    // Two seconds at half-second steps, with both ends included, give the five cells expected
    // below.
    pRecord->SetDeltaT(0.5);
    pRecord->SetMaxDuration(2.0);
    ASSERT_EQ(Manager()->Message(GMsg::kStartStopCollection, nullptr), 0);
    ASSERT_TRUE(Manager()->m_bCollecting);
    // The simulated sensor sends only as the virtual clock moves, so each poll pushes it on by 10
    // milliseconds. The 60 seconds are a limit for the wait as a whole, so that a stuck run fails
    // instead of hanging.
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            if (!Manager()->m_bCollecting)
                return true;
            m_Clock.AdvanceBy(10);
            return false;
        },
        60s));
    ZIDISensor* pSensor = Manager()->GetSensorForChannelIndex(pSource->GetID(), 1);
    ASSERT_NE(pSensor, nullptr);
    const auto* pColumn =
        dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(pSensor->GetSensorColumnIDs().front()));
    // A missing column stops the test here, before it is read.
    ASSERT_NE(pColumn, nullptr);
    // Every half second from the first streamed reading (raw 2944 is 23.0 degrees) over two seconds.
    EXPECT_EQ(pColumn->GetValidCellVector(), (std::vector<double>{23.0, 24.0, 25.0, 26.0, 27.0}));
}
} // namespace

namespace
{
TEST_F(ZIDIBluetoothSmartCollectionTest, ALinkLostMidRunRemovesTheSourceAndKeepsTheCollectedPoints)
{
    m_Sensor.m_vRawSamples = {2944, 3072, 3200, 3328, 3456, 3584, 3712, 3840};
    ZIDIBluetoothSmartSource* pSource = ConnectedTemperatureSensor();
    // The source is destroyed during this test, so its ID and the column's ID are noted now. After
    // the link is lost only the IDs are used, as the pointer may no longer be valid.
    const uint64_t nSourceID = pSource->GetID();
    pSource->RUDCreateCollectHandler();
    const uint64_t nColumnID = Manager()->GetSensorForChannelIndex(nSourceID, 1)->GetSensorColumnIDs().front();
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    pRecord->SetDeltaT(0.5);
    // Ten seconds at half-second steps would take 21 points, so the run is still going when the
    // link is cut after three or a few more.
    pRecord->SetMaxDuration(10.0);
    ASSERT_EQ(Manager()->Message(GMsg::kStartStopCollection, nullptr), 0);
    // Looks the column up by ID at each call and does not keep a pointer, so a column that has
    // gone shows as an empty list.
    const auto Cells = [nColumnID]
    {
        const auto* pColumn = dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nColumnID));
        return pColumn != nullptr ? pColumn->GetValidCellVector() : std::vector<double>();
    };
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            // Cutting the link before any points exist would prove nothing about keeping them.
            if (Cells().size() >= 3)
                return true;
            m_Clock.AdvanceBy(10);
            return false;
        },
        60s));
    // The link is ended through the manager while the source is still attached, as in the test of
    // a lost link above, but now in the middle of a run.
    Connections()->UnpairInterface(pSource->Interface());
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            // The source's removal travels as a message, so pending messages are delivered on
            // every poll while the clock keeps moving.
            GMessenger::DeliverAllPendingMessages();
            m_Clock.AdvanceBy(10);
            // Both have to come true: the source gone from the manager and the collection ended.
            return ZIDIBrain::GetSourceByID(nSourceID, false) == nullptr && !Manager()->m_bCollecting;
        },
        60s));
    const std::vector<double> vKept = Cells();
    // The exact number depends on how far the run got before the cut, so at least three are asked
    // for and the first three compared.
    ASSERT_GE(vKept.size(), 3u);
    EXPECT_EQ(std::vector<double>(vKept.begin(), vKept.begin() + 3), (std::vector<double>{23.0, 24.0, 25.0}));
}
} // namespace

namespace
{
TEST_F(ZIDIBluetoothSmartCollectionTest, TheElementReadBackLeavesTheSourceOfflineAndSilent)
{
    ZIDIBluetoothSmartSource* pSource = ConnectedTemperatureSensor();
    std::wostringstream out;
    pSource->WriteSourceElement(&out);
    const std::string sPath = TempFile("wireless.txt");
    // The element goes through a UTF-8 file and back, as a saved document would, and is not handed
    // over in memory.
    WriteFileBytes(sPath, GTextUtils::ConvertUTF16WideStringToUTF8String(out.str()));
    const std::wstring sText = GTextUtils::ConvertUTF8StringToUTF16WideString(ReadFileBytes(sPath));
    // Proves that the kind is in the text that will be read, so its absence at the end is owed to
    // the reading and not to the writing.
    ASSERT_NE(sText.find(L"<BLEType>ZWTemp</BLEType>"), std::wstring::npos);

    ZIDIBluetoothSmartSource copy(nullptr);
    // Noted before the reading and compared afterwards: a reader that changes this value on the
    // way has to put it back.
    const int32_t nGate = copy.m_nBroadcastEnabled;
    std::wistringstream in(sText);
    GFileIO reader(&in, 0, L"wireless");
    // The opening tag must be consumed first, because ReadFromFile continues from the content
    // behind it.
    ASSERT_EQ(reader.GetNextTag(), kTagRUDBluetoothSmartSource);
    copy.ReadFromFile(reader);
    EXPECT_EQ(copy.m_nBroadcastEnabled, nGate);
    EXPECT_TRUE(copy.IsOfflinePlaceholder());
    EXPECT_EQ(copy.GetDevice(), nullptr);
    // The value of a source without a device; a temperature sensor would have answered 0.5.
    EXPECT_EQ(copy.GetFastestPossibleDeltaT(0, false, false), 1.0) << "the kind read is not acted on";
    std::wostringstream again;
    copy.WriteSourceElement(&again);
    // Without a device there is no kind to write, so a second saving leaves the element's kind
    // out.
    EXPECT_EQ(again.str().find(L"BLEType"), std::wstring::npos);
}
} // namespace
