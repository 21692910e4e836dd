// The developer's check of the kit, run against the simulated temperature sensor: it needs the radio,
// scans, connects, asks before discovering, and prints the battery level and every temperature.
#include "Lumo/BLETest.h"

#include "Base/QBXResourceStrings.h"
#include "Platform/Base/GAlertResponder.h"
#include "Support/Simulated/StSimulatedBLERadio.h"
#include "Support/StVirtualClock.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Drives the routine through its free functions RunBLETest and StopBLETest and watches it from
// outside: the printed text, the alerts, and the connects, writes and disconnects that the radio
// notes down.
class BLETestTest : public TallyscopeTest
{
protected:
    void TearDown() override
    {
        // The handler refers to a vector local to the test, so it must not outlast it. Done here,
        // it is removed even when an ASSERT leaves the test early.
        GAlertResponder::SetAlertHandler(nullptr);
        TallyscopeTest::TearDown();
    }
    StVirtualClock m_Clock;
    StSimulatedBLERadio m_Radio;
};

TEST_F(BLETestTest, TheRoutineConnectsTheTestSensorAndPrintsItsBatteryAndTemperatures)
{
    // The values come back in the printed text: 76 as the battery level, 21.5 and 22.0 as the two
    // temperature lines.
    m_Radio.AddTemperatureSensor(L"ble-t", 76, {21.5, 22.0}, 1000);
    m_Radio.m_bAnswerConnects = true;
    std::vector<SAlertRequest> vAlerts;
    GAlertResponder::SetAlertHandler(
        [&vAlerts](const SAlertRequest& request)
        {
            vAlerts.push_back(request);
            return 0;
        });

    // With the radio off the routine prints its refusal to stderr and stays idle, yet the shared
    // object exists from then on and the second run can use it.
    m_Radio.m_bOn = false;
    testing::internal::CaptureStderr();
    RunBLETest();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "*** BLE is not supported or not warmed up.\n");
    ASSERT_NE(SharedBLETest(), nullptr);
    EXPECT_EQ(SharedBLETest()->State(), BLETest::kStateIdle);

    testing::internal::CaptureStdout();
    // Switched on without a word: the connection manager, when there is one, hears the radio's news too.
    m_Radio.m_bOn = true;
    RunBLETest();
    EXPECT_EQ(SharedBLETest()->State(), BLETest::kStateScanning);
    // This advert is printed but not followed: m_vConnects below holds ble-t alone.
    m_Radio.Advertise(L"ble-x", L"Someone else", StSimulatedBLERadio::TemperatureAdvert(5.0));
    m_Radio.ScheduleAdverts(L"ble-t", BLETest::kTargetName, StSimulatedBLERadio::TemperatureAdvert(21.0), 100);
    m_Clock.AdvanceBy(2500);
    const std::string sOut = testing::internal::GetCapturedStdout();

    EXPECT_EQ(SharedBLETest()->State(), BLETest::kStateConnected);
    EXPECT_EQ(m_Radio.m_vConnects, std::vector<cppstring>{L"ble-t"});
    ASSERT_EQ(vAlerts.size(), 1u);
    EXPECT_EQ(vAlerts[0].m_sTitle, L"ZereVirorozUVI");
    EXPECT_EQ(vAlerts[0].m_vButtons, std::vector<cppstring>{QBXResourceStrings::StringValueForKey(L"IDSX_OK")});
    EXPECT_EQ(m_Radio.m_vWrites, std::vector<std::vector<uint8_t>>{{1}}) << "measuring switched on";
    const std::vector<std::string> vExpected{
        "### BLE is available. Will begin scanning.\n",
        "Ad data for \"Someone else\": ",
        "### Connecting to BLETest Temp\n",
        "### Connection to BLETest Temp successful!!!\n",
        "### Discovering service/characterisics on BLETest Temp...\n",
        "### Battery level on BLETest Temp is 76%!!!\n",
        "### Temp 21.500000°C\n### Temp 22.000000°C\n"};
    // Each search starts where the last match ended. That enforces the order of the lines and
    // still lets other output stand between them.
    size_t nAt = 0;
    for (const std::string& sLine : vExpected)
    {
        const size_t nFound = sOut.find(sLine, nAt);
        ASSERT_NE(nFound, std::string::npos) << "missing, or out of order: " << sLine << "\nin:\n" << sOut;
        nAt = nFound + sLine.size();
    }
    // The second search begins one character after the first hit. The loop above has already shown
    // that there is a first hit; without one, npos + 1 would wrap round to 0.
    EXPECT_EQ(sOut.find("### Connecting to", sOut.find("### Connecting to") + 1), std::string::npos)
        << "one connection, though the sensor goes on advertising";

    StopBLETest();
    EXPECT_EQ(m_Radio.m_vDisconnects, std::vector<cppstring>{L"ble-t"});
    // Lets three more seconds run after the stop, so that work still scheduled falls due while the
    // clock and the radio exist.
    m_Clock.AdvanceBy(3000);
}
} // namespace
