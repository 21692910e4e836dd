// The drop-counter calibration and the digital outputs in their real windows (under Xvfb), opened by the
// acquisition manager for a simulated interface: the logic's timer counts the drops while the window is
// up, and the digital outputs' three test boxes reach the one test of the lines.
#include "Dialogs/CalibrateDialogTestSupport.h"

#include "Dialogs/DeviceWindowSteps.h"
#include "Dialogs/GCalibrateDropCounterDlg.h"
#include "Data/GDataSet.h"
#include "Instruments/ControlUnit/GMBLSWBSource.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Support/WaitUntil.h"

#include <array>
#include <chrono>

using namespace std::chrono_literals;

namespace
{
namespace W = DeviceWindowSteps;

// Each test queues its clicks with W::WhenNextModalWindowShows before it calls the Manager()
// function that opens the dialog, because that function comes back only once the window has
// closed. What the steps read while the window is up goes into locals captured by reference, and
// the expectations on them follow after the call.
class MCOutputDialogsTest : public CalibrateDialogTest
{
protected:
    // GTEST_SKIP returns from this function only, so a fixture derived from this one has to ask
    // IsSkipped() before it goes on with its own set-up.
    void SetUp() override
    {
        CalibrateDialogTest::SetUp();
        if (!W::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        // The dialogs run in their windows, not on the test's host.
        GDialogResponder::SetLogicHostHandler(nullptr);
    }
    static std::string Narrow(const cppstring& sText) { return GTextUtils::ConvertUTF16WideStringToUTF8String(sText); }
};

// One calibration from start to OK: five drops are counted, 0.25 is typed as the volume, and the
// sensor must then hold 5 / 0.25 = 20 drops per mL.
TEST_F(MCOutputDialogsTest, TheDropCounterWindowCountsDropsOnItsTimerAndTheVolumeGivesTheDropsPerML)
{
    ASSERT_TRUE(Connect(2, L"QDC"));
    ZIDISensor* pCounter = SensorOn(2);
    m_pSource->m_nUnpacedBudget = 5;
    // Half the largest 64-bit value keeps this limit out of reach of the clock that the loop below
    // advances, and leaves room for adding a time to it without wrapping round.
    m_pSource->m_nHandlerDeadAfterMs = ~uint64_t(0) / 2;
    // The expected report is the program's own text with its placeholder replaced by 5, so the
    // comparison does not depend on the wording of the resource.
    const std::string sFiveDrops =
        Narrow(GTextUtils::StringReplace(Text(L"IDSX_DROPS"), Text(L"IDSX_DROPS_SUB"), L"5", L"", L""));
    bool bStartEnabled = false;
    // Starts as true because false is expected: if the step that sets it never ran, the test would
    // fail instead of passing by default.
    bool bOKWhileCounting = true;
    bool bCounted = false;
    bool bOKWithVolume = false;
    W::SSeen seen;
    W::WhenNextModalWindowShows(
        {W::Click("mCalibdropAutomatic"), W::Call([&] { bStartEnabled = W::Enabled("mCalibdropStart"); }),
         W::Click("mCalibdropStart"), W::Call([&] { bOKWhileCounting = W::Enabled("mOKButton"); }),
         // The dialog's ticks on the virtual clock take the drops the worker counts.
         W::Call(
             [&]
             {
                 // Each poll moves the virtual clock on by one count tick and then reads the
                 // label. The drops come from a worker, so the number of ticks needed is not
                 // fixed, and the wait ends at the fifth drop or after 30 s.
                 bCounted = WaitUntil(
                     [&]
                     {
                         m_Clock->AdvanceBy(GCalibrateDropCounterDlg::kCountTickMs);
                         return W::TextOf("mCalibdropReportDrops") == sFiveDrops;
                     },
                     30s);
             }),
         W::Type("mCalibdropEditVolume", "0.25"), W::Call([&] { bOKWithVolume = W::Enabled("mOKButton"); }),
         W::Click("mOKButton")},
        &seen);
    Manager()->DoDropCounterCalibration(m_pSource->GetID(), 2);
    ASSERT_TRUE(seen.m_bWindowShown);
    EXPECT_TRUE(seen.m_vMissing.empty());
    EXPECT_TRUE(bStartEnabled);
    EXPECT_FALSE(bOKWhileCounting);
    // Fatal, since the coefficient below means nothing unless the count reached five.
    ASSERT_TRUE(bCounted);
    EXPECT_TRUE(bOKWithVolume);
    // 5, 0.25 and 20 are all exact in binary floating point, so plain equality is enough here.
    EXPECT_EQ(pCounter->GetCalibrationCoefficients().at(1), 20.0);
    EXPECT_FALSE(Manager()->m_bDropCalibrationRunning);
}

// The dialog is opened twice: the first run is cancelled at once, and the control unit is looked
// up after it, so that the steps of the second run can read the unit's line states directly.
TEST_F(MCOutputDialogsTest, TheDigitalOutputsTestBoxesSwitchTheLinesAndCancelTurnsThemOff)
{
    GColumn* pColumn = ZIDIBrain::FindOrCreateLatestDataSet()->AddNewColumn(L"Temperature");
    pColumn->SetUnits(L"°C");
    W::SSeen first;
    W::WhenNextModalWindowShows({W::Click("mCancelButton")}, &first);
    Manager()->UserDigitalOut(m_pLive->GetID(), 2);
    ASSERT_TRUE(first.m_bWindowShown);
    GMBLSWBSource* pUnit = nullptr;
    // If several children match, the last one is taken; if none does, the pointer stays null and
    // the assertion below ends the test.
    for (GStdObject* pChild : GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer)->GetChildPtrList())
        if (auto* p = dynamic_cast<GMBLSWBSource*>(pChild))
            pUnit = p;
    ASSERT_NE(pUnit, nullptr);
    // Emptied after the first run, so that the count checked at the end covers the second run
    // alone.
    m_pLive->m_vLineWords.clear();
    m_pLive->m_LinesTurnedOff.clear();
    // The states are copied between the clicks because Cancel turns the lines off, and after the
    // call the unit would no longer show what the boxes did.
    std::array<int32_t, 3> afterSecond{};
    std::array<int32_t, 3> afterThird{};
    W::SSeen seen;
    W::WhenNextModalWindowShows({W::Click("_testLine2Check"), W::Call([&] { afterSecond = pUnit->m_vLineStates; }),
                                 W::Click("_testLine3Check"), W::Call([&] { afterThird = pUnit->m_vLineStates; }),
                                 W::Click("mCancelButton")},
                                &seen);
    Manager()->UserDigitalOut(m_pLive->GetID(), 2);
    ASSERT_TRUE(seen.m_bWindowShown);
    EXPECT_TRUE(seen.m_vMissing.empty());
    EXPECT_EQ(afterSecond, (std::array<int32_t, 3>{0, 1, 0}));
    EXPECT_EQ(afterThird, (std::array<int32_t, 3>{0, 1, 1}));
    EXPECT_EQ(m_pLive->m_LinesTurnedOff[2], 2) << "reset on opening, all off on Cancel";
}
} // namespace

namespace
{
// The sensor-conflict dialog through its own logic, which runs the window: the document's temperature
// probe on channel 1 is gone, channels 2 and 3 answer "no sensor".
class MCSensorConflictWindowTest : public MCOutputDialogsTest
{
protected:
    void SetUp() override
    {
        MCOutputDialogsTest::SetUp();
        // A skip in the base set-up returns only from the base function, so without this check the
        // lines below would run with no display.
        if (IsSkipped())
            return;
        Document()->m_nCreatorApp = kAppTypeTallyscope;
        Document()->m_bOpenedAtStartup = true;
        Manager()->m_nAutoSetupCounter = 0;
        // The order makes the conflict: the probe is connected while it is plugged in and pulled
        // afterwards, which leaves the document with a sensor that the interface no longer has.
        m_pLive->PlugIn(1, 10);
        ASSERT_TRUE(Connect(1, L"TMP", 10, false, m_pLive));
        m_pLive->Unplug(1);
        m_pLive->PlugIn(2, 0);
        m_pLive->PlugIn(3, 0);
    }
    // An empty channel gives a null sensor and counts as false, so the tests can ask about
    // channels where nothing was connected.
    bool TemperatureOn(uint64_t nChannel)
    {
        const ZIDISensor* pSensor = SensorOn(nChannel, m_pLive);
        return pSensor != nullptr && pSensor->m_SensorRecord.IDName == L"STMP";
    }
};

// The popup offers the two channels that answer, 2 and 3. Its items count from 0, so item 1 is
// channel 3, where the probe must be found afterwards.
TEST_F(MCSensorConflictWindowTest, ConnectingTheMissingSensorClosesTheWindowByItsLogic)
{
    int nChannels = 0;
    W::SSeen seen;
    W::WhenNextModalWindowShows({W::Call([&] { nChannels = W::Items("mLocateSensorsInterfaceAndChannelPopup"); }),
                                 W::Select("mLocateSensorsInterfaceAndChannelPopup", 1),
                                 W::Click("mLocateSensorsConnectButton")},
                                &seen);
    // The result tells the two endings apart: 0 here after connecting, -1 in the next test after
    // Cancel.
    EXPECT_EQ(Manager()->AutoSetupAllLiveInterfaces(false), 0);
    ASSERT_TRUE(seen.m_bWindowShown);
    EXPECT_TRUE(seen.m_vMissing.empty());
    EXPECT_EQ(nChannels, 2);
    EXPECT_TRUE(TemperatureOn(3));
    EXPECT_FALSE(Manager()->m_bSensorConflictDialogRunning);
}

// OK is clicked while the sensor is still missing, and the Connect button must still be on show in
// the next step. Cancel is then needed to end the run.
TEST_F(MCSensorConflictWindowTest, OKNeverClosesItAndCancelChangesNothing)
{
    bool bShownAfterOK = false;
    W::SSeen seen;
    W::WhenNextModalWindowShows({W::Click("mOKButton"), W::Call([&] { bShownAfterOK = W::Shown("mLocateSensorsConnectButton"); }),
                                 W::Click("mCancelButton")},
                                &seen);
    EXPECT_EQ(Manager()->AutoSetupAllLiveInterfaces(false), -1);
    ASSERT_TRUE(seen.m_bWindowShown);
    EXPECT_TRUE(bShownAfterOK);
    EXPECT_FALSE(TemperatureOn(3)) << "a cancelled dialog changes nothing";
    EXPECT_FALSE(TemperatureOn(2));
}
} // namespace
