// A wireless temperature sensor on BlueZ from its first connection to a lost link and back, against an
// org.bluez of our own on a private bus: found again by its saved port and paired, collecting into its
// column, its link lost in the middle of a run, then found and connected through BlueZ again. BlueZ adds
// interfaces with a connection and removes them at its end, before or after it says the link is gone.
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "BlueZRadioFixture.h"
#include "Collection/GCollectionRecord.h"
#include "Data/GColumn.h"
#include "Lumo/HWInterfaceConnectionManager.h"
#include "Lumo/ZIDIBluetoothSmartSource.h"
#include "Objects/GMessenger.h"
#include "Platform/UI/QBXModalProgressView.h"
#include "Sensors/ZIDISensor.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The ways in which BlueZ's objects can disappear around the end of a link. The sensor and the
// test's steps are otherwise the same in each case.
struct SRoadCase
{
    const char* pName;
    bool bBattery;
    // Whether the GATT services and characteristics are removed when the link ends or stay listed.
    bool bGATTGoes;
    // The order of the two signals: true removes the interfaces before the device is reported as
    // disconnected, false after it.
    bool bGoneBeforeDisconnected;
};

class GBlueZRadioRoadTest : public TallyscopeTest, public testing::WithParamInterface<SRoadCase>
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        Manager()->m_bReadyForDeviceEvents = true;
        // A presenter that does nothing, so pairing puts no progress view up. TearDown() takes it
        // out again.
        QBXModalProgressView::SetPresenter([](const QBXModalProgressView&, bool) {});
    }
    void TearDown() override
    {
        // Collection is stopped before the sources it reads from are destroyed, and messages are
        // dropped after that, so none queued by either step is delivered in a later case. The
        // radio and the fake BlueZ are members and are still there while this runs.
        Manager()->StopCollection();
        Manager()->DestroyAllRUDSources();
        GMessenger::ClearPendingMessages();
        Lumo::HWInterfaceConnectionManager* pConnections =
            Lumo::HWInterfaceConnectionManager::SharedManager();
        // The manager is shared and outlives the fixture. Interfaces left in its lists would be
        // met by the next case as already discovered or paired.
        pConnections->StopScanning();
        pConnections->m_discoveredList.clear();
        pConnections->m_pairedInterfaces.clear();
        pConnections->m_factories.clear();
        QBXModalProgressView::SetPresenter(nullptr);
        TallyscopeTest::TearDown();
    }
    static ZIDIBrain* Manager() { return DevUZABrain(true); }

    size_t CallsOf(const std::string& sCall) const
    {
        // Entries are compared as whole strings, so the text asked for has to include the call's
        // arguments exactly as FakeBlueZ records them.
        const std::vector<std::string> vCalls = m_BlueZ.Calls();
        return static_cast<size_t>(std::count(vCalls.begin(), vCalls.end(), sCall));
    }
    // The saved port searched for as at start-up and paired once the sensor is heard: its new source.
    ZIDIBluetoothSmartSource* Reconnect(const std::function<void()>& heard)
    {
        // Counted before the workflow starts. On the second use the log still holds the first
        // scan's call, and simply finding one would prove nothing.
        const size_t nScans = CallsOf("StartDiscovery /org/bluez/hci0");
        ZIDIBluetoothSmartSource::AutoScanAndConnectWorkflow(
            GPortRef(kPortTypeBluetoothLE, m_sIdentifier, L"Temp 1", 0, 0, nullptr, 0));
        EXPECT_TRUE(Until([&] { return CallsOf("StartDiscovery /org/bluez/hci0") > nScans; }));
        // The sensor shows itself only after a scan has been started, so it is the scan that has
        // to find it.
        heard();
        ZIDIBluetoothSmartSource* pSource = nullptr;
        EXPECT_TRUE(Until(
            [&]
            {
                // Messages are delivered by hand at each check of the condition, so the work they
                // carry goes on while the main loop runs.
                GMessenger::DeliverAllPendingMessages();
                // Looks at the first Bluetooth source alone. An empty list or a source of another
                // class gives null, and the wait goes on.
                const std::vector<uint64_t> vIDs = Manager()->DevUZASourceIDs(kStdObjectTypeSourceRUDBLE);
                pSource =
                    vIDs.empty()
                        ? nullptr
                        : dynamic_cast<ZIDIBluetoothSmartSource*>(ZIDIBrain::GetSourceByID(vIDs[0], false));
                return pSource != nullptr;
            }));
        // Null if the 10 seconds ran out. EXPECT_TRUE doesn't end the method, so the callers have
        // to check.
        return pSource;
    }
    // A reading of the temperature family: 1/128 degree steps, then the device's time in milliseconds.
    void Notify(int16_t nRaw, uint64_t nStampMs)
    {
        // Low byte first: raw 2944 is 0x0B80 and goes out as 80 0B.
        std::vector<uint8_t> vReading{static_cast<uint8_t>(nRaw & 0xFF),
                                      static_cast<uint8_t>((nRaw >> 8) & 0xFF)};
        // Eight bytes, again from the lowest: 500 ms is 0x1F4 and goes out as F4 01 and six zeros,
        // which makes a reading of ten bytes.
        for (int nByte = 0; nByte < 8; ++nByte)
            vReading.push_back(static_cast<uint8_t>(nStampMs >> (8 * nByte)));
        m_BlueZ.ChangeValue(m_Sensor.m_sAddress, UTF8(Lumo::kZWTempMeasurementReadingCharacteristic.second),
                            vReading);
    }

    // The order of these members matters. The radio is built from the fake's address and destroyed
    // before it, so it can still stop scanning over a living bus, and the identifier is computed
    // from the sensor above it.
    FakeBlueZ m_BlueZ;
    StRadioInPlace m_Radio{m_BlueZ.Address()};
    FakeBlueZ::SDevice m_Sensor = TemperatureSensor();
    const cppstring m_sIdentifier = GBlueZRadio::IdentifierForAddress(m_Sensor.m_sAddress);
};

TEST_P(GBlueZRadioRoadTest,
       ALinkLostMidRunRemovesTheSourceKeepsItsPointsAndTheSensorConnectsAgainThroughBlueZ)
{
    const SRoadCase& c = GetParam();
    // Set before AddDevice() is given the sensor.
    m_Sensor.m_bBatteryInterface = c.bBattery;
    m_Sensor.m_bGATTGoesWithLink = c.bGATTGoes;
    m_Sensor.m_bGoneBeforeDisconnected = c.bGoneBeforeDisconnected;
    ASSERT_TRUE(Until([] { return LinuxCentral()->BLEIsAvailableAndEnabled(); }));
    ZIDIBluetoothSmartSource* pSource = Reconnect([this] { m_BlueZ.AddDevice(m_Sensor); });
    ASSERT_NE(pSource, nullptr);
    // From here on the source is known by its ID, because the object behind the pointer is due to
    // be removed with the link.
    const uint64_t nSourceID = pSource->GetID();
    // Pairing may already have put a sensor on channel 1, and one is connected by hand only if it
    // hasn't.
    if (Manager()->GetSensorForChannelIndex(nSourceID, 1) == nullptr)
    {
        ASSERT_TRUE(Manager()->ConnectSensorToChannel(nSourceID, 1, L"WTMP", 0, false));
    }
    Manager()->HandlePrimaryColumns(false, false);
    GMessenger::DeliverAllPendingMessages();
    const uint64_t nColumnID =
        Manager()->GetSensorForChannelIndex(nSourceID, 1)->GetSensorColumnIDs().front();
    // Finds the column again by ID on every call and holds no pointer to it. A column that had
    // been removed would give an empty list and fail the comparison after the link is lost.
    const auto Cells = [nColumnID]
    {
        const auto* pColumn = dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nColumnID));
        return pColumn != nullptr ? pColumn->GetValidCellVector() : std::vector<double>();
    };

    pSource->RUDCreateCollectHandler();
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    pRecord->SetDeltaT(0.5);
    // Far longer than the three readings, which end at 1.0 s of the sensor's time, and than the
    // waits of at most 10 s, so the run is not over by itself before the link drops.
    pRecord->SetMaxDuration(100.0);
    const std::string sEnable =
        "WriteValue " + UTF8(Lumo::kZWTempMeasurementEnableCharacteristic.second) + " 01 type=request";
    // Counted first, as the enabling write may already have been made before the run.
    const size_t nEnables = CallsOf(sEnable);
    ASSERT_EQ(Manager()->Message(GMsg::kStartStopCollection, nullptr), 0);
    ASSERT_TRUE(Until([&] { return CallsOf(sEnable) > nEnables; }))
        << c.pName << ": the run starts the sensor";
    // Raw 2944 is 23.0 degrees; one reading every half second of the sensor's time.
    for (int n = 0; n < 3; ++n)
        Notify(static_cast<int16_t>(2944 + 128 * n), static_cast<uint64_t>(500 * n));
    // Waits for the three readings to reach the column before the link is cut, since a reading
    // still on its way could be lost with it.
    ASSERT_TRUE(Until(
        [&]
        {
            GMessenger::DeliverAllPendingMessages();
            return Cells().size() >= 3;
        }))
        << c.pName;

    m_BlueZ.DropLink(m_Sensor.m_sAddress);
    // Both have to come about: the source is gone from the brain, and the collection has stopped
    // without being told to by the test.
    EXPECT_TRUE(Until(
        [&]
        {
            GMessenger::DeliverAllPendingMessages();
            return ZIDIBrain::GetSourceByID(nSourceID, false) == nullptr && !Manager()->m_bCollecting;
        }))
        << c.pName << ": the lost link is reported";
    // Raw 2944, 3072 and 3200 divided by 128. The column keeps them although its source no longer
    // exists.
    EXPECT_EQ(Cells(), (std::vector<double>{23.0, 24.0, 25.0})) << c.pName;

    // Still advertising after its link went: heard, paired through BlueZ and made a source again.
    pSource = Reconnect([this] { m_BlueZ.Advertise(m_Sensor.m_sAddress, -50); });
    ASSERT_NE(pSource, nullptr) << c.pName;
    // One call for the first pairing and one for this, so neither took a second attempt and the
    // old connection was not taken for a live one.
    EXPECT_EQ(CallsOf("Connect " + m_Sensor.m_sAddress), 2u) << c.pName;
    EXPECT_NE(pSource->Interface(), nullptr) << c.pName;
}

// The three flags are battery interface, GATT removal and order. In battery_goes_after_the_link,
// true, false, false means that the battery interface is removed once the disconnection has been
// reported, while the GATT objects stay.
INSTANTIATE_TEST_SUITE_P(LinkEnds, GBlueZRadioRoadTest,
                         testing::Values(SRoadCase{"no_battery_interface", false, false, true},
                                         SRoadCase{"battery_goes_before_the_link", true, false, true},
                                         SRoadCase{"battery_goes_after_the_link", true, false, false},
                                         SRoadCase{"battery_and_GATT_go_before_the_link", true, true, true},
                                         SRoadCase{"battery_and_GATT_go_after_the_link", true, true, false},
                                         SRoadCase{"GATT_goes_without_a_battery_interface", false, true,
                                                   true}),
                         [](const testing::TestParamInfo<SRoadCase>& info)
                         { return std::string(info.param.pName); });
} // namespace
