// Bringing a wireless sensor in: found again at start-up or handed over by the chooser, paired behind the
// progress sheet, then announced to the acquisition manager, which makes its source.
#include "Lumo/ZIDIBluetoothSmartSource.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"
#include "Base/QBXResourceStrings.h"
#include "Lumo/HWInterfaceConnectionManager.h"
#include "Lumo/ZipWireless/ZWTempInterface.h"
#include "Objects/GMessenger.h"
#include "Platform/UI/ProgressViewController.h"
#include "Platform/UI/QBXModalProgressView.h"
#include "Platform/UI/QBXSimpleChooserUIOSX.h"
#include "Support/Simulated/StSimulatedBLERadio.h"
#include "Support/Simulated/StSimulatedSourceFactory.h"
#include "Support/StTraceCapture.h"
#include "Support/StVirtualClock.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace
{
Lumo::HWInterfaceConnectionManager* Connections()
{
    return Lumo::HWInterfaceConnectionManager::SharedManager();
}

// Tests drive the code from outside: m_Radio plays the adverts and connect answers, m_Clock moves
// time by milliseconds, and m_Units holds the units a source can be built for. Results are read
// back from the manager's sources, the radio's connect and scan counts, the trace and the sheet
// events.
class ZIDIBluetoothSmartSourceTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        m_Trace.emplace();
        Manager()->m_bReadyForDeviceEvents = true;
        // The presenter stands in for the screen. m_pSheet points at a sheet just while it is
        // presented, so a non-null value means one is up, and m_vSheetEvents keeps the order:
        // {true, false} is one sheet shown once and taken away once.
        QBXModalProgressView::SetPresenter(
            [this](const QBXModalProgressView& sheet, bool bPresented)
            {
                m_pSheet = bPresented ? &sheet : nullptr;
                m_vSheetEvents.push_back(bPresented);
            });
    }
    void TearDown() override
    {
        // The presenter lambda holds this fixture's address, so it is taken out first, before
        // sources are destroyed and before the members it writes to go away.
        QBXModalProgressView::SetPresenter(nullptr);
        m_Trace.reset();
        Manager()->DestroyAllRUDSources();
        GMessenger::ClearPendingMessages();
        TallyscopeTest::TearDown();
    }

    static ZIDIBrain* Manager() { return DevUZABrain(true); }
    // The wireless sources, by their ports.
    static std::vector<GPortRef> WirelessPorts()
    {
        // The manager gives the IDs of the wireless type and each source then gives its own port,
        // so the size of the result is also the number of wireless sources.
        std::vector<GPortRef> vPorts;
        for (uint64_t nID : Manager()->DevUZASourceIDs(kStdObjectTypeSourceRUDBLE))
            vPorts.push_back(ZIDIBrain::GetSourceByID(nID, false)->GetPortRef());
        return vPorts;
    }
    // A temperature sensor as the chooser lists it.
    std::shared_ptr<Lumo::BLEPeripheral> Listed(const cppstring& sIdentifier, const cppstring& sName)
    {
        // The order matters. The sensor family is registered before the scan so that its advert
        // can be matched, and the due work is run before the scan stops, so the advert is handled
        // while scanning is still on. The peripheral comes from the manager's own list, which is
        // why callers check it for null before handing it on.
        Connections()->m_factories.insert(Lumo::ZWTempInterface::Factory());
        Connections()->StartScanning(nullptr);
        m_Radio.Advertise(sIdentifier, sName, StSimulatedBLERadio::TemperatureAdvert(21.0));
        m_Clock.RunDue();
        Connections()->StopScanning();
        return Connections()->PeripheralWithIdentifier(sIdentifier);
    }

    StVirtualClock m_Clock;
    StSimulatedSourceFactory m_Units;
    StSimulatedBLERadio m_Radio;
    // Made after the application's start-up, which traces into a capture of its own.
    std::optional<StTraceCapture> m_Trace;
    // Not owned, and null while no sheet is presented. It has to be checked before its message or
    // its controller is used.
    const QBXModalProgressView* m_pSheet = nullptr;
    std::vector<bool> m_vSheetEvents;
};

TEST_F(ZIDIBluetoothSmartSourceTest, TheConnectEntryIsThereOnlyWhileBluetoothLEIsOn)
{
    std::vector<cppstring> vNames;
    std::vector<int32_t> vTypes;
    m_Radio.m_bOn = false;
    ZIDIBluetoothSmartSource::GetUnusedPorts(true, &vNames, &vTypes);
    EXPECT_TRUE(vNames.empty());
    EXPECT_TRUE(vTypes.empty());

    m_Radio.m_bOn = true;
    // The same two vectors are passed again after the call with the radio off, which left them
    // empty, so what they hold now comes from this call alone.
    ZIDIBluetoothSmartSource::GetUnusedPorts(true, &vNames, &vTypes);
    EXPECT_EQ(vNames, std::vector<cppstring>{
                          QBXResourceStrings::StringValueForKey(L"IDSX_BLUETOOTH_SMART_CONNECT_ENTRY")});
    EXPECT_EQ(vTypes, std::vector<int32_t>{kConnectNothing});
    // Names are appended to what the vector already holds: one entry from the call before plus one
    // from this call makes 2. The type list may be null, and then just the names are filled.
    ZIDIBluetoothSmartSource::GetUnusedPorts(false, &vNames, nullptr);
    EXPECT_EQ(vNames.size(), 2u) << "without a type list only the entry";
}

TEST_F(ZIDIBluetoothSmartSourceTest, ASavedSensorAdvertisingAtStartUpIsFoundByItsExactIdentifierAndConnected)
{
    // Both spellings are plugged, so a comparison that ignored case would take the look-alike and
    // show it in m_vConnects.
    m_Units.Plug(L"ble-1");
    m_Units.Plug(L"BLE-1");
    m_Radio.AddTemperatureSensor(L"ble-1", 80, {}, 1000);
    // Taken as a baseline, so that the check at the end measures what this one search adds and not
    // what was built earlier.
    const int32_t nBuilt = m_Units.Built();
    // Nothing opened the chooser in this run: the search registers the family itself.
    ASSERT_TRUE(Connections()->m_factories.empty());
    ZIDIBluetoothSmartSource::AutoScanAndConnectWorkflow(
        GPortRef(kPortTypeBluetoothLE, L"ble-1", L"ble-1", 0, 0, nullptr, 0));
    EXPECT_EQ(m_Radio.m_nScanStarts, 1);
    m_Radio.Advertise(L"BLE-1", L"Look-alike", StSimulatedBLERadio::TemperatureAdvert(20.0));
    // The 3 s here and the 0.5 s below stay inside the ten seconds a search lasts, so the right
    // sensor is still being looked for when it finally advertises.
    m_Clock.AdvanceBy(3000);
    EXPECT_TRUE(m_Radio.m_vConnects.empty()) << "the identifier is compared exactly";
    m_Radio.Advertise(L"ble-1", L"Temp 1", StSimulatedBLERadio::TemperatureAdvert(23.0));
    m_Clock.AdvanceBy(500);
    EXPECT_EQ(m_Radio.m_vConnects, std::vector<cppstring>{L"ble-1"});
    EXPECT_EQ(m_Radio.m_nScanStops, 1) << "scanning stops when it is found";
    // The sheet is up as soon as the connect request has gone out, before the radio has answered.
    // Its message carries the advertised name and not the identifier.
    ASSERT_NE(m_pSheet, nullptr);
    EXPECT_EQ(m_pSheet->Message(),
              QBXResourceStrings::StringValueForKey(L"IDSX_BLE_CONNECTING") + L": Temp 1");
    EXPECT_EQ(m_pSheet->CancelTitle(),
              QBXResourceStrings::StringValueForKey(L"IDSX_BLE_CANCEL_CONNECTION_BTN_TEXT"));

    // The radio's answer completes the pairing and the announcement: the source is looked up right
    // after it, with no further step of the clock by the test.
    m_Radio.AnswerConnect(L"ble-1", true);
    const std::vector<GPortRef> vPorts = WirelessPorts();
    ASSERT_EQ(vPorts.size(), 1u);
    EXPECT_EQ(vPorts[0].m_ePortType, kPortTypeBluetoothLE);
    EXPECT_EQ(vPorts[0].m_sLocation, L"ble-1");
    // The saved port was passed in with L"ble-1" as its display name too. The announced port takes
    // its name from the advert and keeps the identifier as its location.
    EXPECT_EQ(vPorts[0].m_sDisplayName, L"Temp 1");
    EXPECT_EQ(vPorts[0].m_nVendorID, 0u);
    EXPECT_EQ(vPorts[0].m_nProductID, 0u);
    EXPECT_EQ(m_Units.Built(), nBuilt + 1) << "one announcement, one source";
    EXPECT_EQ(m_vSheetEvents, (std::vector<bool>{true, false}));

    // The search is over and gone: a later scan's events reach only whoever is listening then.
    Connections()->StartScanning(nullptr);
    m_Radio.Advertise(L"ble-3", L"Temp 3", StSimulatedBLERadio::TemperatureAdvert(19.0));
    // About 3.5 s of the search's ten seconds were used when the sensor was found. These 20 s go
    // well past the rest, so a time limit left running would leave its trace here, and a listener
    // left behind would connect ble-3.
    m_Clock.AdvanceBy(20000);
    EXPECT_EQ(m_Trace->Count(L"Could not auto-discover"), 0u);
    EXPECT_EQ(m_Radio.m_vConnects.size(), 1u);
}

TEST_F(ZIDIBluetoothSmartSourceTest, AtStartUpOnlyTheFirstSavedWirelessSensorIsSearchedForAndNoChooserShows)
{
    m_Units.Plug(L"ble-1");
    m_Units.Plug(L"ble-2");
    m_Radio.AddTemperatureSensor(L"ble-1", 80, {}, 1000);
    const cppstring sBLE = GStdObject::GetStdTypeName(kStdObjectTypeSourceRUDBLE);
    // The saved text is a run of pairs, source type name and then port, each part closed by a
    // semicolon. ble-1 stands first in it.
    GetAppBrain()->GetPreferences()->m_sLastGoodAutoOpenPortNames = sBLE + L";ble-1;" + sBLE + L";ble-2;";
    Manager()->InitAndConnect();
    EXPECT_EQ(m_Radio.m_nScanStarts, 1);
    // ble-2 is heard first on purpose: the order in the saved list decides which sensor is
    // connected, not the order in which they are heard.
    m_Radio.Advertise(L"ble-2", L"Temp 2", StSimulatedBLERadio::TemperatureAdvert(20.0));
    m_Radio.Advertise(L"ble-1", L"Temp 1", StSimulatedBLERadio::TemperatureAdvert(20.0));
    m_Clock.AdvanceBy(500);
    EXPECT_EQ(QBXSimpleChooserUIOSX::CurrentSheetWindow(), nullptr);
    EXPECT_EQ(m_Radio.m_vConnects, std::vector<cppstring>{L"ble-1"});
    m_Radio.AnswerConnect(L"ble-1", true);
    // Time enough for a second search to start and run out. There is still one source, so ble-2 is
    // not taken up after ble-1 has connected.
    m_Clock.AdvanceBy(20000);
    ASSERT_EQ(WirelessPorts().size(), 1u);
    EXPECT_EQ(WirelessPorts()[0].m_sLocation, L"ble-1");
}

TEST_F(ZIDIBluetoothSmartSourceTest, ASavedSensorNotHeardWithinTenSecondsStaysUnconnected)
{
    ZIDIBluetoothSmartSource::AutoScanAndConnectWorkflow(
        GPortRef(kPortTypeBluetoothLE, L"ble-9", L"ble-9", 0, 0, nullptr, 0));
    // Another sensor of the same family is in range. Hearing it neither connects it nor ends the
    // search for ble-9.
    m_Radio.Advertise(L"ble-2", L"Temp 2", StSimulatedBLERadio::TemperatureAdvert(20.0));
    // 9999 ms and then 1 ms pin the limit to exactly 10 000 ms: nothing is traced and scanning
    // goes on until that last millisecond.
    m_Clock.AdvanceBy(9999);
    EXPECT_EQ(m_Trace->Count(L"*** Could not auto-discover BLE peripheral."), 0u);
    EXPECT_EQ(m_Radio.m_nScanStops, 0);
    m_Clock.AdvanceBy(1);
    EXPECT_EQ(m_Trace->Count(L"*** Could not auto-discover BLE peripheral."), 1u);
    EXPECT_EQ(m_Radio.m_nScanStops, 1);
    m_Clock.AdvanceBy(20000);
    EXPECT_EQ(m_Trace->Count(L"*** Could not auto-discover BLE peripheral."), 1u) << "once";
    EXPECT_TRUE(m_Radio.m_vConnects.empty());
    EXPECT_TRUE(WirelessPorts().empty());
    EXPECT_TRUE(m_vSheetEvents.empty());
}

TEST_F(ZIDIBluetoothSmartSourceTest, OnlyABluetoothLEPortIsSearchedFor)
{
    // The identifier is one that another test does find, so the port type alone is what keeps this
    // search from starting.
    ZIDIBluetoothSmartSource::AutoScanAndConnectWorkflow(
        GPortRef(kPortTypeUSB, L"ble-1", L"ble-1", 0, 0, nullptr, 0));
    ZIDIBluetoothSmartSource::AdmitPeripheralToGWorld(nullptr);
    // Longer than the ten-second limit, so a search begun in spite of the port type would have run
    // out and left its trace by now.
    m_Clock.AdvanceBy(11000);
    EXPECT_EQ(m_Radio.m_nScanStarts, 0);
    EXPECT_EQ(m_Trace->Count(L"auto-discover"), 0u);
    EXPECT_TRUE(m_vSheetEvents.empty());
}

// One way for a pairing to end without a connection. bCancel chooses between the sheet's cancel
// and a refusal by the radio, and pTrace is the line expected exactly once.
struct SEndCase
{
    const char* pName;
    bool bCancel;
    const wchar_t* pTrace;
};

class PairingEndTest : public ZIDIBluetoothSmartSourceTest, public testing::WithParamInterface<SEndCase>
{
};

TEST_P(PairingEndTest, APairingThatFailsOrIsCancelledTracesAndMakesNoSource)
{
    const SEndCase& c = GetParam();
    // The unit is present, so a source could be built for it. That none appears is then due to how
    // the pairing ended.
    m_Units.Plug(L"ble-4");
    const std::shared_ptr<Lumo::BLEPeripheral> pPeripheral = Listed(L"ble-4", L"Temp 4");
    ASSERT_NE(pPeripheral, nullptr);
    // Presents the sheet and asks the radio to connect within the call itself. Both are checked
    // before the clock moves.
    ZIDIBluetoothSmartSource::AdmitPeripheralToGWorld(pPeripheral);
    ASSERT_NE(m_pSheet, nullptr);
    EXPECT_EQ(m_Radio.m_vConnects, std::vector<cppstring>{L"ble-4"});
    // Cancelling goes through the controller of the sheet on show, so m_pSheet must still be set
    // here. It is null again once the sheet has gone.
    if (c.bCancel)
        m_pSheet->SheetController()->didCancel();
    else
        m_Radio.AnswerConnect(L"ble-4", false);
    m_Clock.AdvanceBy(1000);
    EXPECT_EQ(m_Trace->Count(c.pTrace), 1u) << c.pName;
    EXPECT_EQ(m_vSheetEvents, (std::vector<bool>{true, false})) << c.pName << ": the sheet goes";
    EXPECT_FALSE(m_Radio.m_vDisconnects.empty()) << c.pName << ": the link is dropped";
    EXPECT_FALSE(pPeripheral->IsInUse()) << c.pName << ": it can be connected again";
    // A late answer of the radio connects nothing.
    m_Radio.AnswerConnect(L"ble-4", true);
    // Together with the second above this is 41 s from the start of the pairing, beyond the 30 s
    // after which the amplifier's pairing gives up in its own test, so a leftover time limit would
    // have had its chance to trace a second failure.
    m_Clock.AdvanceBy(40000);
    EXPECT_TRUE(WirelessPorts().empty()) << c.pName;
    EXPECT_TRUE(Connections()->m_pairedInterfaces.empty()) << c.pName;
    // A cancelled pairing is not also reported as failed, although its link is dropped just the
    // same. In the failed case the count is still one after the late answer.
    EXPECT_EQ(m_Trace->Count(L"*** BLE Connection failed..."), c.bCancel ? 0u : 1u) << c.pName;
}

INSTANTIATE_TEST_SUITE_P(Ends, PairingEndTest,
                         testing::Values(SEndCase{"failed", false, L"*** BLE Connection failed..."},
                                         SEndCase{"cancelled", true,
                                                  L"*** User canceled BLE connection sequence..."}),
                         [](const testing::TestParamInfo<SEndCase>& info)
                         { return std::string(info.param.pName); });
} // namespace
