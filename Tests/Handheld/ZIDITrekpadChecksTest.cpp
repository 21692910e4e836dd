// The full-size unit's battery check, run by command lines on the unit, and its system-version warning.
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "FullSizeFixture.h"
#include "Support/Base/BaseTest.h"
#include "Support/StTraceCapture.h"
#include "Support/StVirtualClock.h"

#include <optional>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Puts a small program on the simulated unit in place of its battery tool. Tests change the
// answers through the members and count the runs to learn whether the source really asked the
// unit.
class ZIDITrekpadBatteryTest : public FullSizeFixture
{
protected:
    void SetUp() override
    {
        // The virtual clock starts before the base fixture builds the source and ends after it is
        // torn down, so no time stamp of the source comes from the real clock.
        m_Clock.emplace();
        FullSizeFixture::SetUp();
        // The unit's battery program answers what the test sets, per query.
        m_pFiles->AddProgram("/usr/bin/battery-status",
                             [this](const std::vector<std::string>& vArguments, std::string* pOutput)
                             {
                                 // Counts both queries. A complete check asks for the level and
                                 // then for the charging state, so it adds two.
                                 ++m_nRuns;
                                 // Anything but "--level" as the first argument, or no argument at
                                 // all, gets the charging answer.
                                 const bool bLevel = !vArguments.empty() && vArguments[0] == "--level";
                                 *pOutput = bLevel ? m_sLevelOutput : m_sChargeOutput;
                                 // Only the level query can be made to fail; the charging query
                                 // ends with status 0 in every case.
                                 return bLevel ? m_nLevelStatus : 0;
                             });
    }
    void TearDown() override
    {
        FullSizeFixture::TearDown();
        m_Clock.reset();
    }

    // Optional so that its lifetime can be set by SetUp and TearDown instead of running with the
    // fixture object's own.
    std::optional<StVirtualClock> m_Clock;
    // The defaults describe a healthy unit. The program reads these members when it runs, so a
    // change made by a test counts from the next check on.
    std::string m_sLevelOutput = "Level: 55\n";
    std::string m_sChargeOutput = "State: charging\n";
    int32_t m_nLevelStatus = 0;
    int m_nRuns = 0;
};

// One pair of answers from the unit and the answers the source must derive from it. The flag and
// the status part ways when the level is unknown: the flag is then false, but the status stays OK
// so that nobody is warned over a failed reading.
struct SBatteryCase
{
    const char* pName;
    const char* pLevelOutput;
    int32_t nLevelStatus;
    const char* pChargeOutput;
    bool bKnown;
    // 0 when the level is unknown, so a caller needs IsBatteryLevelKnown to tell that from an
    // empty battery.
    double fLevel;
    bool bFlag;     // the battery OK flag, as GetBatteryChargePercent answers it
    bool bStatusOK; // what the acquisition manager's battery check is told
    const wchar_t* pText;
};

class ZIDITrekpadBatteryCaseTest : public ZIDITrekpadBatteryTest,
                                   public ::testing::WithParamInterface<SBatteryCase>
{
};

TEST_P(ZIDITrekpadBatteryCaseTest, TheLevelAndTheChargingStateGiveTheFlagAndTheText)
{
    const SBatteryCase& c = GetParam();
    m_sLevelOutput = c.pLevelOutput;
    m_nLevelStatus = c.nLevelStatus;
    m_sChargeOutput = c.pChargeOutput;
    // Starts at -1, which no case expects, to show that the level is written even when it is
    // unknown.
    double fLevel = -1;
    EXPECT_EQ(m_pSource->GetBatteryChargePercent(&fLevel), c.bFlag);
    EXPECT_DOUBLE_EQ(fLevel, c.fLevel);
    EXPECT_EQ(m_pSource->IsBatteryLevelKnown(), c.bKnown);
    EXPECT_EQ(m_pSource->IsBatteryStatusOK(), c.bStatusOK);
    EXPECT_EQ(m_pSource->GetBatteryStatusString(), Text(c.pText));
}

// The battery is low only below 20 and only when not charging: 15 while discharging is low, 15
// while charging is OK, and exactly 20 is still OK. The level is the leading number after
// "Level:", so "15 %" and further lines do no harm. 1e999 is beyond the largest double and counts
// as unknown, not as a full battery.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZIDITrekpadBatteryCaseTest,
    ::testing::Values(SBatteryCase{"Charging", "Level: 55\n", 0, "State: charging\n", true, 55, true, true,
                                   L"IDSX_TREKPAD_BATTERY_STATUS_OK"},
                      SBatteryCase{"LowOnBattery", "Level: 15\n", 0, "State: discharging\n", true, 15, false,
                                   false, L"IDSX_TREKPAD_BATTERY_STATUS_LOW"},
                      SBatteryCase{"LowWhileCharging", "Level: 15\n", 0, "State: charging\n", true, 15, true,
                                   true, L"IDSX_TREKPAD_BATTERY_STATUS_OK"},
                      SBatteryCase{"AtTheCutoffOnBattery", "Level: 20\n", 0, "State: discharging\n", true, 20,
                                   true, true, L"IDSX_TREKPAD_BATTERY_STATUS_OK"},
                      // The second answer is appended to the first, so the marker counts in either.
                      SBatteryCase{"MarkerInTheLevelAnswer", "State: discharging\nLevel: 15\n", 0, "", true,
                                   15, false, false, L"IDSX_TREKPAD_BATTERY_STATUS_LOW"},
                      // A level that could not be read is unknown: no warning, and the unknown text.
                      SBatteryCase{"NoMarker", "55 percent\n", 0, "State: discharging\n", false, 0, false,
                                   true, L"IDSX_TREKPAD_BATTERY_STATUS_UNKNOWN"},
                      SBatteryCase{"ErrorStatus", "Level: 90\n", 3, "State: charging\n", false, 0, false,
                                   true, L"IDSX_TREKPAD_BATTERY_STATUS_UNKNOWN"},
                      // The level is the number the text after the marker begins with.
                      SBatteryCase{"LevelBeforeMoreLines", "Level: 15 %\nVoltage: 3.6\n", 0,
                                   "State: discharging\n", true, 15, false, false,
                                   L"IDSX_TREKPAD_BATTERY_STATUS_LOW"},
                      // A level that is no finite number is unknown, never a level of 0 or a full one.
                      SBatteryCase{"LevelOfQuestionMarks", "Level: ??\n", 0, "State: discharging\n", false, 0,
                                   false, true, L"IDSX_TREKPAD_BATTERY_STATUS_UNKNOWN"},
                      SBatteryCase{"LevelUnknown", "Level: unknown\n", 0, "State: discharging\n", false, 0,
                                   false, true, L"IDSX_TREKPAD_BATTERY_STATUS_UNKNOWN"},
                      SBatteryCase{"LevelNaN", "Level: nan\n", 0, "State: discharging\n", false, 0, false,
                                   true, L"IDSX_TREKPAD_BATTERY_STATUS_UNKNOWN"},
                      SBatteryCase{"LevelPastTheDoubles", "Level: 1e999\n", 0, "State: discharging\n", false,
                                   0, false, true, L"IDSX_TREKPAD_BATTERY_STATUS_UNKNOWN"}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST_F(ZIDITrekpadBatteryTest, TheCommandLinesRunAtMostEveryFifteenMinutes)
{
    EXPECT_TRUE(m_pSource->IsBatteryStatusOK());
    // The first question triggers a check, which is two runs of the program.
    EXPECT_EQ(m_nRuns, 2);
    m_sLevelOutput = "Level: 5\n";
    m_sChargeOutput = "State: discharging\n";
    // The unit would now report 5 percent on battery, but one second short of the interval the
    // earlier answer still stands and the program is not run.
    m_Clock->AdvanceBy(ZIDITrekpadSource::kBatteryCheckIntervalMs - 1000);
    EXPECT_TRUE(m_pSource->IsBatteryStatusOK());
    EXPECT_EQ(m_nRuns, 2);
    // The check's own commands moved the clock a little; 900001 ms after the last check it runs again.
    m_Clock->AdvanceBy(1000);
    // The interval has passed, so the new answers are read: the count goes from 2 to 4 and the low
    // level is reported.
    EXPECT_FALSE(m_pSource->IsBatteryStatusOK());
    EXPECT_EQ(m_nRuns, 4);
}

// While audio is collected the check must not run command lines on the unit, and the state stays
// as it was.
TEST_F(ZIDITrekpadBatteryTest, NothingChangesWhileTheMicrophoneCollects)
{
    ASSERT_TRUE(Manager()->ConnectSensorToChannel(m_pSource->GetID(), 8, L"HBIMIC", 0, false));
    m_pSource->RUDCreateCollectHandler();
    // Makes sure that the handler really has audio. Without it the zero runs below would prove
    // nothing about collecting.
    ASSERT_TRUE(m_pSource->TrekpadCollectHandlerAudioPresent());
    m_sLevelOutput = "Level: 5\n";
    m_sChargeOutput = "State: discharging\n";
    // A check would find 5 percent on battery and answer false. Even the very first check, which
    // is due here, is held back.
    EXPECT_TRUE(m_pSource->IsBatteryStatusOK());
    EXPECT_EQ(m_nRuns, 0);
}

TEST_F(ZIDITrekpadBatteryTest, ASourceInTroubleRunsNothingAndItsLevelIsUnknown)
{
    StTraceCapture traces;
    // No command code is given with this fault. The battery program is never reached, which the
    // run count at the end confirms.
    m_pFiles->SetFault(GSimulatedHandheldFiles::kFaultFailCommand);
    // A level that could not be read gives no warning, so the status is OK although nothing is
    // known.
    EXPECT_TRUE(m_pSource->IsBatteryStatusOK());
    EXPECT_FALSE(m_pSource->IsBatteryLevelKnown());
    // A command line that could not be run is never trouble communicating.
    EXPECT_FALSE(m_pSource->m_bTroubleCommunicating.load());
    m_pFiles->SetFault(GSimulatedHandheldFiles::kFaultNone);
    // The faults are gone and a whole interval passes, so a check is due and could succeed. Only
    // the trouble flag can be what stops it.
    m_pSource->m_bTroubleCommunicating = true;
    m_Clock->AdvanceBy(ZIDITrekpadSource::kBatteryCheckIntervalMs);
    EXPECT_EQ(m_pSource->GetBatteryStatusString(), Text(L"IDSX_TREKPAD_BATTERY_STATUS_UNKNOWN"));
    EXPECT_EQ(m_nRuns, 0);
    // Lowered again so that the fixture is torn down with a source that is not in trouble.
    m_pSource->m_bTroubleCommunicating = false;
}

// -- The version warning.

class ZIDITrekpadVersionWarningTest : public FullSizeFixture
{
protected:
    void SetUp() override
    {
        FullSizeFixture::SetUp();
        // The flag is static and outlives each source. It is reset before and after every test
        // here; otherwise the first warning would silence those expected later in the same
        // process.
        ZIDITrekpadSource::s_bWarnedOutdatedVersion = false;
    }
    void TearDown() override
    {
        ZIDITrekpadSource::s_bWarnedOutdatedVersion = false;
        FullSizeFixture::TearDown();
    }
    // Writes the version followed by a blank, which the reader needs to accept the line. A failed
    // ASSERT leaves only this helper, not the calling test.
    void SetVersion(const char* pVersion)
    {
        ASSERT_TRUE(m_pFiles->WriteFile("/etc/update-log", std::string(pVersion) + " 2025-03-01 12:00\n"));
    }
};

// The order of the steps matters. A version check that is not forced, or that finds a recent
// system, must not use up the single warning; only then does the outdated and forced one show it,
// and a repeat stays silent.
TEST_F(ZIDITrekpadVersionWarningTest, AnOlderSystemIsWarnedOfOncePerRunAndOnlyWhenForced)
{
    // The recorder answers every alert with button 1, the second one, which is the information
    // button in the list checked below.
    StAlertRecorder alerts(1);
    SetVersion("1.2.9.0");
    {
        // The block ends this override before the next one sets the same string to "1".
        StResourceText notForced(L"IDSX_HBI_FORCE_UPDATE_ON_DOWNGRADE_UMBRELLA_VERSION", cppstring(L"0"));
        // True comes back in every case tested here, so the result alone does not tell whether a
        // warning was shown.
        EXPECT_TRUE(m_pSource->CheckVersionInNeedOfUpdate());
        EXPECT_TRUE(alerts.m_vAlerts.empty());
    }
    StResourceText forced(L"IDSX_HBI_FORCE_UPDATE_ON_DOWNGRADE_UMBRELLA_VERSION", cppstring(L"1"));
    SetVersion("1.3.0.0");
    EXPECT_TRUE(m_pSource->CheckVersionInNeedOfUpdate());
    EXPECT_TRUE(alerts.m_vAlerts.empty());
    SetVersion("1.2.9.0");
    EXPECT_TRUE(m_pSource->CheckVersionInNeedOfUpdate());
    // The check also stores the version it read in the source.
    EXPECT_EQ(m_pSource->m_SystemVersion, GVersion(L"1.2.9.0"));
    ASSERT_EQ(alerts.m_vAlerts.size(), 1u);
    // The device name may stand in either part of the alert, so the two are searched as one text.
    EXPECT_NE((alerts.m_vAlerts[0].m_sMessage + alerts.m_vAlerts[0].m_sInformation)
                  .find(m_pSource->GetDisplayDeviceName()),
              cppstring::npos);
    EXPECT_EQ(alerts.m_vAlerts[0].m_vButtons,
              (std::vector<cppstring>{Text(L"IDSX_TP_UPDATE_USER_CONTINUE_ALT"),
                                      Text(L"IDSX_TP_UPDATE_USER_INFO")}));
    ASSERT_EQ(alerts.m_vOpened.size(), 1u);
    EXPECT_EQ(alerts.m_vOpened[0], Text(L"IDSX_TP_UPDATE_INFO_URL"));
    // The system is still outdated and the update still forced, yet no second alert comes up.
    EXPECT_TRUE(m_pSource->CheckVersionInNeedOfUpdate());
    EXPECT_EQ(alerts.m_vAlerts.size(), 1u);
}

TEST_F(ZIDITrekpadVersionWarningTest, ContinuingOpensNothing)
{
    // Answers with button 0, the one to continue. The warning is still shown, but no page is
    // opened.
    StAlertRecorder alerts(0);
    StResourceText forced(L"IDSX_HBI_FORCE_UPDATE_ON_DOWNGRADE_UMBRELLA_VERSION", cppstring(L"1"));
    SetVersion("1.1.0.0");
    EXPECT_TRUE(m_pSource->CheckVersionInNeedOfUpdate());
    EXPECT_EQ(alerts.m_vAlerts.size(), 1u);
    EXPECT_TRUE(alerts.m_vOpened.empty());
}
} // namespace

// Without a port there is nothing to ask. This model then answers unknown with level 0, unlike the
// small model, whose base answer is a full battery.
TEST(ZIDITrekpadBatteryWithoutUnitTest, ASourceWithoutAPortHasAnUnknownLevelAndNoWarning)
{
    ZIDITrekpadOneSource source(nullptr);
    double fLevel = -1;
    EXPECT_FALSE(source.GetBatteryChargePercent(&fLevel));
    EXPECT_DOUBLE_EQ(fLevel, 0.0);
    EXPECT_TRUE(source.IsBatteryStatusOK());
    EXPECT_EQ(source.GetBatteryStatusString(),
              QBXResourceStrings::StringValueForKey(L"IDSX_TREKPAD_BATTERY_STATUS_UNKNOWN"));
}
