// The kit's radio over BlueZ, against an org.bluez of our own on a private bus: adapter states, the scan
// filter, what an advertisement becomes, stable identifiers, connecting, services and flags, one
// completion per read, notifications and a lost link; other interfaces coming and going forget nothing.
// A missing bus never hangs.
#include "Platform/Lumo/GBlueZRadio.h"

#include "BlueZRadioFixture.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/Lumo/BLEPeripheralLinux.h"
#include "Platform/QBXBT/GBlueZBus.h"
#include "Platform/QBXBT/QBXBTBackend.h"
#include "Support/TallyscopeTest.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{
using Lumo::BLECentral;
using Lumo::BLECharacteristic;
using Lumo::BLEPeripheral;

Lumo::BLECentralLinux* Central()
{
    return LinuxCentral();
}

// Registers itself in its constructor and takes itself out in its destructor, so a test declares
// it after the radio and it is gone before the radio is. The three vectors grow together: index i
// in each describes the same advertisement, in order of arrival.
class AdvertRecorder : public Lumo::BLECentralClientProtocol
{
public:
    AdvertRecorder() { Central()->AddClient(this); }
    ~AdvertRecorder() override { Central()->RemoveClient(this); }
    void CentralDidReceiveAdvertisement(BLECentral*, std::shared_ptr<BLEPeripheral> pPeripheral,
                                        Lumo::BLEAdvertisementPacketData packet, double fRSSI) override
    {
        // Keeps the shared pointer itself, not just its identifier, so that a test can check
        // whether a later advertisement from the same address brings the same object.
        m_vPeripherals.push_back(pPeripheral);
        m_vPackets.push_back(packet);
        m_vRSSI.push_back(fRSSI);
    }
    std::vector<std::shared_ptr<BLEPeripheral>> m_vPeripherals;
    std::vector<Lumo::BLEAdvertisementPacketData> m_vPackets;
    std::vector<double> m_vRSSI;
};

class GBlueZRadioTest : public TallyscopeTest
{
};

// One row of the state table: which surroundings to build and which adapter state the radio must
// settle in there.
struct SStateCase
{
    // Also becomes the suffix of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores only.
    const char* pName;
    // 0 no bus, 1 a bus without BlueZ, 2 BlueZ without adapter, 3 switched off, 4 switched on.
    int nSetting;
    // The expected AdapterState(): 2 as long as there is no adapter to be had, whatever the cause,
    // 4 for an adapter that is switched off, 5 for one that is on. Only 5 counts as available and
    // enabled.
    int nState;
};

class BlueZStateTest : public GBlueZRadioTest, public testing::WithParamInterface<SStateCase>
{
};

TEST_P(BlueZStateTest, TheRadioStateFollowsTheBusBlueZAndTheAdapter)
{
    const SStateCase& c = GetParam();
    std::unique_ptr<FakeBlueZ> pBlueZ;
    GTestDBus* pBareBus = nullptr;
    // Setting 0 keeps this address. Nothing listens at that path, so the radio's attempt to
    // connect has to fail and still end in a state.
    std::string sAddress = "unix:path=/nonexistent/tallyscope-test-bus";
    if (c.nSetting == 1)
    {
        pBareBus = g_test_dbus_new(G_TEST_DBUS_NONE);
        // The daemon has to be up before its address can be asked for.
        g_test_dbus_up(pBareBus);
        sAddress = g_test_dbus_get_bus_address(pBareBus);
    }
    else if (c.nSetting >= 2)
    {
        // The two flags are "has an adapter" and "is switched on": setting 2 gives false/false, 3
        // gives true/false and 4 gives true/true.
        pBlueZ = std::make_unique<FakeBlueZ>(c.nSetting >= 3, c.nSetting == 4);
        sAddress = pBlueZ->Address();
    }
    {
        // The inner block ends the radio before the bare bus below is taken down; the fake BlueZ,
        // declared further out, outlives it too.
        StRadioInPlace radio(sAddress);
        // The state arrives through the bus after the radio is built, so it is waited for and not
        // read once.
        EXPECT_TRUE(Until([&] { return radio.m_Radio.AdapterState() == c.nState; })) << c.pName;
        EXPECT_EQ(Central()->BLEIsAvailableAndEnabled(), c.nState == 5) << c.pName;
        // Asking a radio that is not there does no harm.
        radio.m_Radio.StartScan();
        radio.m_Radio.Connect(L"nobody");
        if (pBlueZ != nullptr && c.nSetting >= 3)
        {
            // Flips the switch from where the row left it: setting 3 goes on and must reach 5,
            // setting 4 goes off and must reach 4. This covers the change signal, where the check
            // above covers the first reading.
            pBlueZ->SetPowered(c.nSetting == 3);
            EXPECT_TRUE(Until([&] { return radio.m_Radio.AdapterState() == (c.nSetting == 3 ? 5 : 4); })) << c.pName;
        }
    }
    if (pBareBus != nullptr)
    {
        g_test_dbus_down(pBareBus);
        g_object_unref(pBareBus);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, BlueZStateTest,
                         testing::Values(SStateCase{"no_bus", 0, 2}, SStateCase{"no_bluez", 1, 2},
                                         SStateCase{"no_adapter", 2, 2}, SStateCase{"switched_off", 3, 4},
                                         SStateCase{"switched_on", 4, 5}),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST_F(GBlueZRadioTest, AScanAsksForLowEnergyWithDuplicatesAndAnAdvertBecomesTheKitsRecord)
{
    FakeBlueZ blueZ;
    // A device BlueZ already holds before the radio connects. It must stay unknown to the central
    // until it advertises during the scan.
    FakeBlueZ::SDevice cached = TemperatureSensor();
    cached.m_sAddress = "C0:FF:EE:00:00:02";
    cached.m_sName = "Temp 2";
    blueZ.AddCachedDevice(cached);
    StRadioInPlace radio(blueZ.Address());
    ASSERT_TRUE(Until([] { return Central()->BLEIsAvailableAndEnabled(); }));
    // Listens before the scan starts, so the first advertisement can't slip past it.
    AdvertRecorder recorder;
    Central()->StartScanning();
    ASSERT_TRUE(blueZ.WaitForCall("StartDiscovery"));
    const std::vector<std::string> vCalls = blueZ.Calls();
    // Guards the index below: with fewer than two calls, size() - 2 would wrap round.
    ASSERT_GE(vCalls.size(), 2u);
    // The filter has to be the call directly before StartDiscovery. DuplicateData=true asks BlueZ
    // to report a device again and again, which the repeated advertisements further down stand
    // for.
    EXPECT_EQ(vCalls[vCalls.size() - 2], "SetDiscoveryFilter /org/bluez/hci0 Transport=le DuplicateData=true");
    EXPECT_EQ(vCalls.back(), "StartDiscovery /org/bluez/hci0");

    blueZ.AddDevice(TemperatureSensor());
    ASSERT_TRUE(Until([&] { return recorder.m_vPackets.size() == 1; }));
    const std::shared_ptr<BLEPeripheral> pPeripheral = recorder.m_vPeripherals[0];
    EXPECT_EQ(pPeripheral->Name(), L"Temp 1") << "the device's name, not the alias";
    EXPECT_EQ(pPeripheral->Identifier(), GBlueZRadio::IdentifierForAddress("C0:FF:EE:00:00:01"));
    EXPECT_EQ(Central()->PeripheralWithUUID(GBlueZRadio::IdentifierForAddress("C0:FF:EE:00:00:02")), nullptr)
        << "a device BlueZ knew before counts only when it reports again";
    const Lumo::BLEAdvertisementPacketData& packet = recorder.m_vPackets[0];
    ASSERT_NE(packet.m_pManufacturerData, nullptr);
    // BlueZ hands over the manufacturer data keyed by company, while the kit's record holds one
    // run of bytes. The radio puts the identifier 0x1234 in front as 34 12, so 15 bytes are 2 of
    // identifier and 13 of payload.
    ASSERT_EQ(packet.m_pManufacturerData->Length(), 15u);
    EXPECT_EQ(packet.m_pManufacturerData->Data()[0], 0x34) << "the company identifier, little-endian";
    EXPECT_EQ(packet.m_pManufacturerData->Data()[1], 0x12);
    // Offsets count from the identifier, so bytes 12 and 13 are payload bytes 10 and 11, low byte
    // first: 0x3F | 0x01 << 8 = 63 + 256 = 319.
    EXPECT_EQ(packet.m_pManufacturerData->Data()[12] | (packet.m_pManufacturerData->Data()[13] << 8), 319);
    // The battery service comes in its four-digit form and the vendor's service whole, both in
    // lower case; the kit compares these texts as they stand.
    EXPECT_EQ(packet.m_serviceUUIDs, (std::set<cppstring>{L"180f", L"d70ee23f-541e-4595-a983-a448d7baf526"}));
    EXPECT_EQ(recorder.m_vRSSI[0], -55.0);

    // Now the cached device reports as well. The two advertisements become records 1 and 2 in the
    // order they were sent, which the indices below rely on.
    blueZ.Advertise("C0:FF:EE:00:00:02", -70);
    blueZ.Advertise("C0:FF:EE:00:00:01", -40);
    ASSERT_TRUE(Until([&] { return recorder.m_vPackets.size() == 3; }));
    EXPECT_EQ(recorder.m_vPeripherals[1]->Name(), L"Temp 2");
    EXPECT_EQ(recorder.m_vRSSI[2], -40.0);
    // The same object as in the first record: a repeated advertisement must not replace a
    // peripheral that somebody may already hold or be connected to.
    EXPECT_EQ(recorder.m_vPeripherals[2], pPeripheral);
    // Asked again while scanning, as the kit does: BlueZ's "in progress" is no failure to report.
    std::mutex logMutex;
    std::vector<std::string> vSystemLog;
    GSystemLog::SetObserver(
        [&](const std::string& sLine)
        {
            // The observer may be called from a thread other than the test's, hence the lock
            // around the vector.
            std::lock_guard<std::mutex> lock(logMutex);
            vSystemLog.push_back(sLine);
        });
    Central()->StartScanning();
    // Counts the discovery requests so far. The first scan made one, so the second request has
    // reached BlueZ once the count is 2.
    const auto Starts = [&blueZ]
    {
        const std::vector<std::string> vAll = blueZ.Calls();
        return std::count(vAll.begin(), vAll.end(), "StartDiscovery /org/bluez/hci0");
    };
    ASSERT_TRUE(Until([&] { return Starts() == 2; }));
    // What BlueZ sends after its refusal reaches the radio after it.
    blueZ.Advertise("C0:FF:EE:00:00:01", -41);
    ASSERT_TRUE(Until([&] { return recorder.m_vPackets.size() == 4; }));
    GSystemLog::SetObserver(nullptr);
    EXPECT_TRUE(vSystemLog.empty());
    Central()->StopScanning();
    EXPECT_TRUE(blueZ.WaitForCall("StopDiscovery /org/bluez/hci0"));
}

// These are plain text functions, so there is no fake, no bus and no fixture.
TEST(GBlueZRadioTexts, IdentifiersAreStableLowerCaseNameBasedUUIDsAndSIGIdentifiersShrinkToFourDigits)
{
    // The identifier is worked out from the address alone. Two calls must agree, or a device
    // remembered by its identifier would not be recognised later.
    const cppstring sOne = GBlueZRadio::IdentifierForAddress("C0:FF:EE:00:00:01");
    EXPECT_EQ(sOne, GBlueZRadio::IdentifierForAddress("C0:FF:EE:00:00:01"));
    EXPECT_NE(sOne, GBlueZRadio::IdentifierForAddress("C0:FF:EE:00:00:02"));
    // 32 hexadecimal digits and 4 hyphens make 36 characters. The third group starts at 8 + 1 + 4
    // + 1 = 14 with the version digit, the fourth at 19 with the variant digit.
    ASSERT_EQ(sOne.size(), 36u);
    EXPECT_EQ(sOne[14], L'5') << "version 5";
    EXPECT_NE(std::wstring(L"89ab").find(sOne[19]), std::wstring::npos) << "the standard variant";
    for (wchar_t ch : sOne)
        EXPECT_TRUE(ch == L'-' || (ch >= L'0' && ch <= L'9') || (ch >= L'a' && ch <= L'f'));
    // Shrinks to four digits only when the text ends in the standard base and its first four
    // digits are zero. The next one, 00012A19, has the base but not the zeros; cut to 2a19 it
    // would pass for another identifier.
    EXPECT_EQ(GBlueZRadio::KitUUIDText("0000180D-0000-1000-8000-00805F9B34FB"), L"180d");
    EXPECT_EQ(GBlueZRadio::KitUUIDText("00012A19-0000-1000-8000-00805F9B34FB"),
              L"00012a19-0000-1000-8000-00805f9b34fb") << "32-bit ones stay whole";
    EXPECT_EQ(GBlueZRadio::KitUUIDText("D70EE23F-541E-4595-A983-A448D7BAF526"),
              L"d70ee23f-541e-4595-a983-a448d7baf526");
}

TEST_F(GBlueZRadioTest, AConnectedSensorIsDiscoveredReadOncePerReadWrittenNotifiedAndLost)
{
    FakeBlueZ blueZ;
    StRadioInPlace radio(blueZ.Address());
    ASSERT_TRUE(Until([] { return Central()->BLEIsAvailableAndEnabled(); }));
    Central()->StartScanning();
    ASSERT_TRUE(blueZ.WaitForCall("StartDiscovery"));
    blueZ.AddDevice(TemperatureSensor());
    const cppstring sIdentifier = GBlueZRadio::IdentifierForAddress("C0:FF:EE:00:00:01");
    // The central knows the peripheral once its advertisement has been handled, so this wait also
    // shows that the advertisement arrived.
    ASSERT_TRUE(Until([&] { return Central()->PeripheralWithUUID(sIdentifier) != nullptr; }));
    const std::shared_ptr<BLEPeripheral> pPeripheral = Central()->PeripheralWithUUID(sIdentifier);
    Central()->StopScanning();

    std::vector<LumoResult> vConnects;
    pPeripheral->Connect(5, [&vConnects](LumoResult r) { vConnects.push_back(r); });
    // The completion is delivered while the test waits, so the vector's growth is what tells that
    // the attempt ended, well or not.
    ASSERT_TRUE(Until([&] { return !vConnects.empty(); }));
    EXPECT_EQ(vConnects[0].code, 0);
    EXPECT_EQ(pPeripheral->GetState(), BLEPeripheral::State::Connected);

    // Keyed by characteristic, so the order in which the answers come doesn't matter.
    std::map<Lumo::BLECharacteristicKey, std::shared_ptr<BLECharacteristic>> found;
    for (const auto& key : {Lumo::kBatteryCharacteristic, Lumo::kZWTempMeasurementReadingCharacteristic,
                            Lumo::kZWTempMeasurementEnableCharacteristic, Lumo::kZWTempMeasurementPeriodCharacteristic})
        pPeripheral->AddCharacteristicDiscoveryRequest(
            key, [&found, key](std::shared_ptr<BLECharacteristic> p, const LumoResult&) { found[key] = p; });
    pPeripheral->BeginResolvingCharacteristicDiscoveryRequests();
    // Four different keys were asked for, so four entries mean each was found. A key text spelled
    // otherwise than the radio's would leave this waiting until it fails.
    ASSERT_TRUE(Until([&] { return found.size() == 4; })) << "found by the kit's own texts";
    const auto pBattery = found[Lumo::kBatteryCharacteristic];
    const auto pReading = found[Lumo::kZWTempMeasurementReadingCharacteristic];
    // The fake's flags must come through one by one: the battery can only be read, the reading
    // notifies, and the other two can be written, one with and one without a response.
    EXPECT_FALSE(pBattery->AllowsNotifications());
    EXPECT_FALSE(pBattery->AllowsWriting());
    EXPECT_TRUE(pReading->AllowsNotifications());
    EXPECT_TRUE(found[Lumo::kZWTempMeasurementEnableCharacteristic]->AllowsWriting());
    EXPECT_TRUE(found[Lumo::kZWTempMeasurementPeriodCharacteristic]->AllowsWriting()) << "write without response";

    // BlueZ answers each read twice, by its reply and by the value change: one update per read.
    int nUpdates = 0;
    std::vector<int> vReads;
    // A read's new value is announced through the same handler as a notification, which is why
    // counting its calls can show a doubled update.
    pBattery->m_notificationHandler = [&nUpdates] { ++nUpdates; };
    // Two reads are issued without waiting between them. Each needs its own completion; one that
    // served both, or a value change taken for the second reply, would show in the counts below.
    pBattery->Read([&vReads](LumoResult r) { vReads.push_back(r.code); });
    pBattery->Read([&vReads](LumoResult r) { vReads.push_back(r.code); });
    ASSERT_TRUE(Until([&] { return vReads.size() == 2; }));
    ASSERT_TRUE(blueZ.WaitForCall("ReadValue"));
    // A round trip through the radio's queue: whatever else the reads sent has arrived.
    std::vector<int> vWrites;
    const uint8_t enable[1] = {1};
    found[Lumo::kZWTempMeasurementEnableCharacteristic]->Write(enable, 1, [&vWrites](LumoResult r) { vWrites.push_back(r.code); });
    ASSERT_TRUE(Until([&] { return vWrites.size() == 1; }));
    EXPECT_EQ(nUpdates, 2) << "two reads, two updates";
    EXPECT_EQ(vReads, (std::vector<int>{0, 0}));
    ASSERT_EQ(pBattery->ValueLength(), 1u);
    EXPECT_EQ(pBattery->ValuePtr()[0], 87);
    EXPECT_EQ(vWrites, std::vector<int>{0});
    // The fake logs the bytes in hexadecimal, so the single byte 1 appears as 01; type=request
    // asks for an acknowledged write.
    EXPECT_TRUE(blueZ.WaitForCall("WriteValue " + UTF8(Lumo::kZWTempMeasurementEnableCharacteristic.second) + " 01 type=request"));

    std::vector<double> vCelsius;
    // The handler is stored in the characteristic itself, so it captures a plain pointer. A shared
    // one would make the characteristic own itself and never be freed.
    pReading->m_notificationHandler = [&vCelsius, p = pReading.get()]
    { vCelsius.push_back((p->ValuePtr()[0] | (p->ValuePtr()[1] << 8)) / 128.0); };
    pReading->PlatformSetNotify(true);
    // Waits until the subscription has reached BlueZ, so that the value change below can't come
    // before it.
    ASSERT_TRUE(blueZ.WaitForCall("StartNotify " + UTF8(Lumo::kZWTempMeasurementReadingCharacteristic.second)));
    blueZ.ChangeValue("C0:FF:EE:00:00:01", UTF8(Lumo::kZWTempMeasurementReadingCharacteristic.second), {0x80, 0x0B});
    ASSERT_TRUE(Until([&] { return vCelsius.size() == 1; }));
    // 80 0B read low byte first is 0x0B80 = 2944, and 2944 / 128 = 23. The division is exact, so
    // the doubles may be compared for equality.
    EXPECT_EQ(vCelsius[0], 23.0);

    std::vector<LumoResult> vLost;
    pPeripheral->m_surpriseDisconnectHandler = [&vLost](LumoResult r) { vLost.push_back(r); };
    // The link goes from BlueZ's side with no Disconnect() before it, so the surprise handler runs
    // and not an ordinary completion.
    blueZ.DropLink("C0:FF:EE:00:00:01");
    ASSERT_TRUE(Until([&] { return !vLost.empty(); }));
    EXPECT_EQ(vLost[0].code, 7) << "a link lost unasked carries the platform's error";
    EXPECT_EQ(vLost[0].message, L"Surprise disconnect.");
}

TEST_F(GBlueZRadioTest, AConnectBlueZRefusesFailsTheAttempt)
{
    FakeBlueZ blueZ;
    StRadioInPlace radio(blueZ.Address());
    ASSERT_TRUE(Until([] { return Central()->BLEIsAvailableAndEnabled(); }));
    Central()->StartScanning();
    FakeBlueZ::SDevice device = TemperatureSensor();
    // The device advertises as usual and refuses only the Connect call, so the failure comes from
    // BlueZ's reply and not from an unknown peripheral.
    device.m_bFailConnect = true;
    blueZ.AddDevice(device);
    const cppstring sIdentifier = GBlueZRadio::IdentifierForAddress(device.m_sAddress);
    ASSERT_TRUE(Until([&] { return Central()->PeripheralWithUUID(sIdentifier) != nullptr; }));
    const std::shared_ptr<BLEPeripheral> pPeripheral = Central()->PeripheralWithUUID(sIdentifier);
    std::vector<LumoResult> vConnects;
    pPeripheral->Connect(0, [&vConnects](LumoResult r) { vConnects.push_back(r); });
    ASSERT_TRUE(Until([&] { return !vConnects.empty(); }));
    // The refusal comes back through the same completion as a success would, with a code other
    // than 0.
    EXPECT_EQ(vConnects[0].code, 2);
    pPeripheral->Disconnect();
}

// BlueZ's plugins add and remove interfaces of their own on the adapter's and the devices' objects: only
// the adapter's or the device's own interface leaving forgets it, and a device or an adapter that goes
// while connected takes the link with it, though BlueZ never said the link went.
TEST_F(GBlueZRadioTest, OnlyTheAdaptersOrDevicesOwnInterfaceLeavingForgetsItAndTakesTheLinksWithIt)
{
    FakeBlueZ blueZ;
    StRadioInPlace radio(blueZ.Address());
    ASSERT_TRUE(Until([] { return Central()->BLEIsAvailableAndEnabled(); }));
    Central()->StartScanning();
    ASSERT_TRUE(blueZ.WaitForCall("StartDiscovery"));
    const FakeBlueZ::SDevice sensor = TemperatureSensor();
    blueZ.AddDevice(sensor);
    const cppstring sIdentifier = GBlueZRadio::IdentifierForAddress(sensor.m_sAddress);
    ASSERT_TRUE(Until([&] { return Central()->PeripheralWithUUID(sIdentifier) != nullptr; }));
    std::shared_ptr<BLEPeripheral> pPeripheral = Central()->PeripheralWithUUID(sIdentifier);
    Central()->StopScanning();

    // An empty address means the adapter's own object; the flag tells whether the interface is
    // added (true) or removed (false).
    blueZ.AnnounceInterface("", "org.bluez.AdvertisementMonitorManager1", false);
    blueZ.AnnounceInterface(sensor.m_sAddress, "org.bluez.MediaControl1", true);
    blueZ.AnnounceInterface(sensor.m_sAddress, "org.bluez.MediaControl1", false);
    std::vector<LumoResult> vConnects;
    // Connecting is the proof that nothing was forgotten: it needs both the adapter and the
    // device's object to be still known.
    pPeripheral->Connect(5, [&vConnects](LumoResult r) { vConnects.push_back(r); });
    ASSERT_TRUE(Until([&] { return !vConnects.empty(); }));
    EXPECT_EQ(vConnects[0].code, 0) << "the adapter and the device are still known";
    EXPECT_EQ(radio.m_Radio.AdapterState(), 5);
    EXPECT_TRUE(blueZ.WaitForCall("Connect " + sensor.m_sAddress)) << "asked of BlueZ";

    std::vector<LumoResult> vLost;
    pPeripheral->m_surpriseDisconnectHandler = [&vLost](LumoResult r) { vLost.push_back(r); };
    // Takes the device's object away without a DropLink before it, so the radio has to conclude
    // from the removal alone that the link is gone.
    blueZ.RemoveDevice(sensor.m_sAddress);
    ASSERT_TRUE(Until([&] { return !vLost.empty(); }));
    EXPECT_EQ(vLost[0].code, 7);
    // Found again as a new device object, and connected through BlueZ.
    AdvertRecorder recorder;
    // The recorder is new, so its first entry is the advertisement of the device added again and
    // not the one from the start of the test.
    Central()->StartScanning();
    blueZ.AddDevice(sensor);
    ASSERT_TRUE(Until([&] { return !recorder.m_vPeripherals.empty(); }));
    EXPECT_EQ(vLost.size(), 1u) << "the link went once";
    pPeripheral = recorder.m_vPeripherals[0];
    // The object is new but the address is not, and the identifier follows the address.
    EXPECT_EQ(pPeripheral->Identifier(), sIdentifier);
    Central()->StopScanning();
    // Emptied so that the wait below sees the second attempt's result and not the first one's.
    vConnects.clear();
    pPeripheral->Connect(5, [&vConnects](LumoResult r) { vConnects.push_back(r); });
    ASSERT_TRUE(Until([&] { return !vConnects.empty(); }));
    EXPECT_EQ(vConnects[0].code, 0);
    const std::vector<std::string> vCalls = blueZ.Calls();
    // One call for each attempt: the second must go to BlueZ again and not be answered from what
    // was known of the removed device.
    EXPECT_EQ(std::count(vCalls.begin(), vCalls.end(), "Connect " + sensor.m_sAddress), 2);

    // The adapter going takes every link with it.
    vLost.clear();
    // Set on the peripheral the new advertisement brought, which need not be the object that
    // carried the first handler.
    pPeripheral->m_surpriseDisconnectHandler = [&vLost](LumoResult r) { vLost.push_back(r); };
    // Only the adapter's interface leaves; nothing is said of the device, whose link must be
    // reported lost all the same.
    blueZ.AnnounceInterface("", "org.bluez.Adapter1", false);
    ASSERT_TRUE(Until([&] { return !vLost.empty(); }));
    EXPECT_EQ(vLost[0].code, 7);
    // The radio reports the links lost before it takes its new state.
    EXPECT_TRUE(Until([&] { return radio.m_Radio.AdapterState() == 2; }));
}
} // namespace

namespace
{
// The classic serial port reads BlueZ's objects on the same bus as the radio, whose address a test puts in
// place.
TEST(GBlueZBusTest, TheClassicPortSeesTheAdapterOfTheBusInPlace)
{
    // An adapter that is present but switched off, so that the first answer below is no because of
    // the switch and not for want of an adapter.
    FakeBlueZ blueZ(true, false);
    GBlueZBus::SetAddress(blueZ.Address());
    EXPECT_EQ(GBlueZBus::Address(), blueZ.Address());
    EXPECT_FALSE(QBX_BT_GetBackend()->Available()) << "switched off";
    blueZ.SetPowered(true);
    // Asked right after the switch without a wait, so the answer has to follow BlueZ's state at
    // the moment of the call.
    EXPECT_TRUE(QBX_BT_GetBackend()->Available());
    // Takes the fake's address out of place while the fake still exists, so later tests in this
    // process don't look for a bus that is gone.
    GBlueZBus::SetAddress("");
    EXPECT_NE(GBlueZBus::Address(), blueZ.Address());
}
} // namespace
