// The wireless temperature sensor end to end on the simulated radio, and what the family's protocol writes
// and reports on it.
#include "Lumo/ZipWireless/ZWTempInterface.h"

#include "Base/GUtils.h"
#include "Lumo/LumoIdentifiers.h"
#include "LumoDeviceFixture.h"
#include "Platform/Base/GAlertResponder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using Device = StSimulatedWirelessDevice;

// One simulated sensor per test, on a clock that the tests move by hand, so that periods and
// timers can be checked to the millisecond.
class ZWTempInterfaceTest : public LumoDeviceFixture
{
protected:
    void SetUp() override
    {
        // The base goes first, as the connections used on the next line belong to it. The factory
        // has to be in place before a test scans or pairs, since Paired() expects a
        // ZWTempInterface to come out.
        LumoDeviceFixture::SetUp();
        Connections()->m_factories.insert(Lumo::ZWTempInterface::Factory());
    }
    void TearDown() override
    {
        // The rename test installs a handler that refers to a local vector. Taking it out here,
        // even after a failed assertion, keeps a later alert from reaching a vector that is gone.
        GAlertResponder::SetAlertHandler(nullptr);
        LumoDeviceFixture::TearDown();
    }
    std::shared_ptr<Lumo::ZWTempInterface> Paired()
    {
        // The checks are EXPECTs because a fatal assertion cannot be used in a function that
        // returns a value. An interface of another type, or none, comes back as null, so callers
        // assert on the result before using it.
        const auto pPairing = Pair(m_Sensor);
        EXPECT_EQ(pPairing->m_nAnswers, 1);
        EXPECT_EQ(pPairing->m_Result.code, 0);
        return std::dynamic_pointer_cast<Lumo::ZWTempInterface>(pPairing->m_pInterface);
    }
    // Built with the fixture and thus before SetUp. A test that wants other readings or fewer
    // characteristics changes it before calling Paired(). "Temp 7" is the name shown until a
    // rename succeeds.
    Device m_Sensor{m_Radio, Device::kTemperatureSensor, L"ble-t", L"Temp 7"};
};

TEST_F(ZWTempInterfaceTest, AListedSensorPairsAndStreamsDegreesAtTheAdjustedPeriod)
{
    // Raw readings are signed counts of 1/128 degree: 2944 / 128 = 23.0, the text expected from
    // the live readout before any pairing.
    m_Sensor.m_nAdvertReading = 2944;
    m_Sensor.m_vRawSamples = {2944, -128, 1};
    Connections()->StartScanning(nullptr);
    m_Sensor.Advertise();
    m_Clock.AdvanceBy(500);
    const auto pPeripheral = Connections()->PeripheralWithIdentifier(L"ble-t");
    ASSERT_NE(pPeripheral, nullptr);
    EXPECT_EQ(std::get<0>(Connections()->LiveReadoutForPeripheral(pPeripheral)), L"23.0 °C");
    Connections()->StopScanning();

    const auto pInterface = Paired();
    ASSERT_NE(pInterface, nullptr);
    EXPECT_EQ(pInterface->m_batteryLevel, 88.0);
    EXPECT_EQ(pInterface->m_softwareRevision, L"1.7.0");
    EXPECT_EQ(pInterface->m_serialNumber, L"0042");
    // The sensor ID is filed under channel 1, while the values streamed below carry channel 0.
    EXPECT_EQ(pInterface->m_channelSensorIDs.at(1), 319);
    EXPECT_EQ(pInterface->UserDisplayableModelName(), L"Wireless Temperature Sensor");

    RecordingInterfaceClient client(pInterface);
    pInterface->PrepareToStartCollecting(0.1);
    pInterface->StartCollecting(0.1);
    // The period goes out as four bytes, low byte first: 0xF4 + 0x01 * 256 = 500. The 100 ms asked
    // for are raised to that.
    EXPECT_EQ(WritesTo(Lumo::kZWTempMeasurementPeriodCharacteristic),
              (std::vector<std::vector<uint8_t>>{{0xF4, 0x01, 0, 0}}))
        << "0.1 s becomes 500 ms";
    EXPECT_EQ(WritesTo(Lumo::kZWTempMeasurementEnableCharacteristic),
              (std::vector<std::vector<uint8_t>>{{1}}));
    // 1500 ms hold three periods of 500 ms, hence one value for each of the three raw samples.
    m_Clock.AdvanceBy(1500);
    ASSERT_EQ(client.m_vValues.size(), 3u);
    // The raw samples divided by 128: 2944, -128 and 1. The negative one shows that the sign
    // survives the conversion, the last one that the smallest step is not rounded away.
    const double vCelsius[] = {23.0, -1.0, 0.0078125};
    for (size_t n = 0; n < 3; ++n)
    {
        EXPECT_EQ(client.m_vValues[n].m_nChannel, 0u);
        EXPECT_DOUBLE_EQ(client.m_vValues[n].m_fValue, vCelsius[n]);
        // The first value is stamped 0.5 s, one whole period after the start, and not zero.
        EXPECT_DOUBLE_EQ(client.m_vValues[n].m_fSeconds, 0.5 * static_cast<double>(n + 1));
    }
    pInterface->StopCollecting();
    pInterface->StopCollecting();
    // The client is told the period that was asked for, 0.1 s, and not the 500 ms sent to the
    // sensor.
    EXPECT_EQ(client.m_vEvents, (std::vector<std::wstring>{L"begin:0.100000", L"end"}))
        << "a second stop is silent";
    // Stopping writes a period of its own, 0x03E8 = 1000 ms, whatever the collection used.
    EXPECT_EQ(WritesTo(Lumo::kZWTempMeasurementPeriodCharacteristic).back(),
              (std::vector<uint8_t>{0xE8, 0x03, 0, 0}));
    EXPECT_EQ(WritesTo(Lumo::kZWTempMeasurementEnableCharacteristic).back(), std::vector<uint8_t>{0});
    EXPECT_FALSE(m_Radio.m_Devices[L"ble-t"][Lumo::kZWTempMeasurementReadingCharacteristic].m_bNotifying);
    m_Clock.AdvanceBy(3000);
    EXPECT_EQ(client.m_vValues.size(), 3u);
}

TEST_F(ZWTempInterfaceTest, ShortOrGarbledReadingsAreIgnored)
{
    const auto pInterface = Paired();
    ASSERT_NE(pInterface, nullptr);
    RecordingInterfaceClient client(pInterface);
    pInterface->PrepareToStartCollecting(1.0);
    pInterface->StartCollecting(1.0);
    // Nine bytes are one too few to be taken, although the first two hold a valid 0x0B80 = 2944.
    // The empty notification after it must not be read at all.
    m_Radio.Notify(L"ble-t", Lumo::kZWTempMeasurementReadingCharacteristic,
                   {0x80, 0x0B, 0, 0, 0, 0, 0, 0, 0});
    m_Radio.Notify(L"ble-t", Lumo::kZWTempMeasurementReadingCharacteristic, {});
    m_Clock.RunDue();
    EXPECT_TRUE(client.m_vValues.empty());
    // Bytes 2 and 3 hold the time in milliseconds, low byte first: 0x07D0 = 2000, so 2.0 s. The
    // clock has not moved since the start, so the time can only come from the record.
    m_Radio.Notify(L"ble-t", Lumo::kZWTempMeasurementReadingCharacteristic,
                   {0x80, 0x0B, 0xD0, 0x07, 0, 0, 0, 0, 0, 0, 0xFF});
    m_Clock.RunDue();
    ASSERT_EQ(client.m_vValues.size(), 1u) << "longer is read as far as it goes";
    EXPECT_DOUBLE_EQ(client.m_vValues[0].m_fSeconds, 2.0);
}

TEST_F(ZWTempInterfaceTest, PreparingAgainWhileCollectingStopsFirst)
{
    const auto pInterface = Paired();
    ASSERT_NE(pInterface, nullptr);
    RecordingInterfaceClient client(pInterface);
    pInterface->PrepareToStartCollecting(2.0);
    pInterface->StartCollecting(2.0);
    EXPECT_TRUE(pInterface->IsCollecting());
    // Preparing does the stopping itself: the client hears the end before any new StartCollecting,
    // and the interface is left idle.
    pInterface->PrepareToStartCollecting(0.75);
    EXPECT_FALSE(pInterface->IsCollecting());
    EXPECT_EQ(client.m_vEvents, (std::vector<std::wstring>{L"begin:2.000000", L"end"}));
    // In order: 2000 ms for the first collection, 1000 ms from the stop, then 750 ms for the new
    // one. The last was written without a second StartCollecting, so it is the preparing that
    // sends the period. 750 ms passes unchanged, unlike the 100 ms of the streaming test.
    EXPECT_EQ(
        WritesTo(Lumo::kZWTempMeasurementPeriodCharacteristic),
        (std::vector<std::vector<uint8_t>>{{0xD0, 0x07, 0, 0}, {0xE8, 0x03, 0, 0}, {0xEE, 0x02, 0, 0}}));
}

// One rename and its outcome. A write the device refuses still counts as written, so bFailWrite
// and bWritten can both be true; pShown is then the old name.
struct SRenameCase
{
    const char* pName;
    std::string sName;
    bool bFailWrite;
    bool bWritten;
    const wchar_t* pShown;
    // Lets a failing case print its name instead of the bytes of the struct.
    friend void PrintTo(const SRenameCase& c, std::ostream* pOut) { *pOut << c.pName; }
};

class ZWTempRenameTest : public ZWTempInterfaceTest, public testing::WithParamInterface<SRenameCase>
{
};

TEST_P(ZWTempRenameTest, ANameOfUpTo19BytesIsWrittenAsA20ByteRecordAndShownOnceTaken)
{
    const SRenameCase& c = GetParam();
    const auto pInterface = Paired();
    ASSERT_NE(pInterface, nullptr);
    EXPECT_EQ(pInterface->CustomizedUserDisplayableNameMaxLength(), 19u);
    std::vector<SAlertRequest> vAlerts;
    GAlertResponder::SetAlertHandler(
        [&vAlerts](const SAlertRequest& request)
        {
            vAlerts.push_back(request);
            return 0;
        });
    // Set after pairing and before the rename, so that the name write is the one refused.
    if (c.bFailWrite)
        m_Radio.m_FailWritesOf.insert(Lumo::kZWTempNameCharacteristic);
    pInterface->SetCustomizedUserDisplayableName(c.sName);
    // Runs what is due on the clock, so that the device's answer is in before the shown name and
    // the alerts are checked.
    m_Clock.RunDue();
    const auto vWrites = WritesTo(Lumo::kZWTempNameCharacteristic);
    ASSERT_EQ(vWrites.size(), c.bWritten ? 1u : 0u) << c.pName;
    if (c.bWritten)
    {
        // The record holds the bytes of the name, filled up with zeros: "Fenêtre" has 7 letters
        // but 8 bytes in UTF-8, so 12 zeros follow. A name of 19 bytes leaves room for one zero.
        std::vector<uint8_t> vRecord(c.sName.begin(), c.sName.end());
        vRecord.resize(20, 0);
        EXPECT_EQ(vWrites[0], vRecord);
    }
    EXPECT_EQ(pInterface->UserDisplayableName(), c.pShown) << c.pName;
    // A refused write raises one alert. A name that is too long is dropped without one, and
    // nothing is sent.
    EXPECT_EQ(vAlerts.size(), c.bFailWrite ? 1u : 0u) << c.pName;
}

INSTANTIATE_TEST_SUITE_P(
    Names, ZWTempRenameTest,
    testing::Values(SRenameCase{"short", "Bench 3", false, true, L"Bench 3"},
                    SRenameCase{"19 bytes", std::string(19, 'n'), false, true, L"nnnnnnnnnnnnnnnnnnn"},
                    SRenameCase{"20 bytes", std::string(20, 'n'), false, false, L"Temp 7"},
                    SRenameCase{"accented", "Fenêtre", false, true, L"Fenêtre"},
                    SRenameCase{"refused by the device", "Bench 3", true, true, L"Temp 7"}),
    [](const auto& info)
    {
        // Test names may hold letters, digits and underscores only, so "19 bytes" becomes
        // "19_bytes".
        std::string s = info.param.pName;
        for (char& ch : s)
            if (ch == ' ')
                ch = '_';
        return s;
    });

TEST_F(ZWTempInterfaceTest, IdentifyBlinksAndTheLatestCompletionRunsOnceAfterFourAndAHalfSeconds)
{
    const auto pInterface = Paired();
    ASSERT_NE(pInterface, nullptr);
    ASSERT_TRUE(pInterface->SupportsIdentify());
    std::vector<int> vCalled;
    pInterface->Identify([&vCalled] { vCalled.push_back(1); });
    m_Clock.AdvanceBy(1000);
    pInterface->Identify([&vCalled] { vCalled.push_back(2); });
    // Both calls write the same blink command; the second is not held back while the first is
    // still running.
    EXPECT_EQ(WritesTo(Lumo::kZWTempLED2Characteristic),
              (std::vector<std::vector<uint8_t>>(2, {0xF4, 0x01, 0x32, 0x09})));
    // 1000 + 3499 = 4499 ms since the first call, one short of its timer. The millisecond after it
    // completes the 4.5 s.
    m_Clock.AdvanceBy(3499);
    EXPECT_TRUE(vCalled.empty());
    m_Clock.AdvanceBy(1);
    EXPECT_EQ(vCalled, std::vector<int>{2}) << "the first timer calls the second completion";
    // The second call's timer falls due in this stretch, at 5500 ms, and finds its completion
    // already used.
    m_Clock.AdvanceBy(5000);
    EXPECT_EQ(vCalled, std::vector<int>{2});
}

TEST_F(ZWTempInterfaceTest, AnIdentifyTimerOutlivingItsInterfaceCallsNothing)
{
    auto pInterface = Paired();
    ASSERT_NE(pInterface, nullptr);
    bool bCalled = false;
    pInterface->Identify([&bCalled] { bCalled = true; });
    // Unpairing and then dropping the test's own pointer lets the interface go while its timer is
    // pending. The 5000 ms that follow run past the 4500 ms at which the completion would have
    // been called.
    Connections()->UnpairInterface(pInterface);
    pInterface.reset();
    m_Clock.AdvanceBy(5000);
    EXPECT_FALSE(bCalled);
}

TEST_F(ZWTempInterfaceTest, WithoutNameOrLedsTheSensorStillConnectsButCannotBeRenamedOrIdentified)
{
    m_Sensor.Remove(Lumo::kZWTempNameCharacteristic);
    // Taking away the first LED is enough to lose Identify, even though the blink command goes to
    // the second one, which stays.
    m_Sensor.Remove(Lumo::kZWTempLED1Characteristic);
    const auto pInterface = Paired();
    ASSERT_NE(pInterface, nullptr);
    EXPECT_EQ(pInterface->CustomizedUserDisplayableNameMaxLength(), 0u);
    EXPECT_FALSE(pInterface->SupportsIdentify());
    // A maximum length of 0 means no renaming: the call is harmless and writes nothing.
    pInterface->SetCustomizedUserDisplayableName("Bench");
    EXPECT_TRUE(WritesTo(Lumo::kZWTempNameCharacteristic).empty());
}
} // namespace
