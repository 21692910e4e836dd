// The spectrometer calibration in its real window (under Xvfb) over a simulated spectrometer: the lamp's
// warm-up counts down on the logic's timer while the window is up, then the blank cuvette gives the
// reference and OK writes the sample time.
#include "Spectrometers/SpectrometerFixture.h"

#include "Base/GTextUtils.h"
#include "Dialogs/DeviceWindowSteps.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GSpectrometerCalibrationDlg.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Sensors/ZIDICommon.h"
#include "Support/StVirtualClock.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
namespace W = DeviceWindowSteps;
using Source = ZIDISpectrometerSource;

// Runs the calibration dialog on a virtual clock, so the lamp's warm-up passes without real
// waiting. The fixture connects a simulated unit with a chosen warm-up time; the test queues its
// steps, then makes the modal call, and the steps run inside it, storing what they see in locals
// that are checked afterwards. The queue has to be set first, because the dialog call holds the
// test until a step closes the window.
std::string Waiting(int nSeconds)
{
    return "Warming up the lamp: " + std::to_string(nSeconds) + " s left.";
}

class MCSpectrometerCalibrationDlgTest : public SpectrometerTest
{
protected:
    void SetUp() override
    {
        SpectrometerTest::SetUp();
        if (!W::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        GDialogResponder::SetLogicHostHandler(nullptr);
        m_Clock.emplace();
    }
    // Also runs after a skipped SetUp, when the optional is still empty and resetting it does
    // nothing.
    void TearDown() override
    {
        m_Clock.reset();
        SpectrometerTest::TearDown();
    }
    // The warm-up override is in place before the unit connects and is kept in a member, so it
    // still holds while the dialog runs. Returns null if the connection fails, which the caller
    // has to check.
    Source* Spectrometer(int nWarmupSeconds)
    {
        m_pWarmup = std::make_unique<StResourceText>(L"IDSX_OCEANOPTICS_WARMUP_TIME", std::to_wstring(nWarmupSeconds));
        Source* pSource = Connect(Unit("CAL", 0x1002));
        // A source that connects without a spectrometer sensor gets one on channel 1 here, before
        // a channel is made active.
        if (pSource != nullptr && pSource->GetSpectrometerSensor() == nullptr)
            Manager()->ConnectSensorToChannel(pSource->GetID(), 1, ZIDICommon::k_sSpectrometerAbsFullSpectrumIDName,
                                              0, false);
        if (pSource != nullptr)
            pSource->SetActiveSensor(kSpecChannelAbsorbance);
        return pSource;
    }
    // Building the step moves no time; the clock advances by one dialog tick when the driver runs
    // it.
    W::SStep Tick()
    {
        return W::Call([this] { m_Clock->AdvanceBy(GSpectrometerCalibrationDlg::kTickMs); });
    }

    std::optional<StVirtualClock> m_Clock;
    std::unique_ptr<StResourceText> m_pWarmup;
};

TEST_F(MCSpectrometerCalibrationDlgTest, TheWarmUpCountsDownInTheWindowAndTheBlankEnablesOK)
{
    Source* pSource = Spectrometer(2);
    ASSERT_NE(pSource, nullptr);
    SSpectrometerCalibration record;
    record.m_pSource = pSource;
    std::vector<std::string> vWaiting;
    // Each flag starts at the opposite of its expected value, so a step that never ran fails its
    // check.
    bool bBlankBeforeWarm = true;
    bool bBlankWhenWarm = false;
    bool bOKBeforeBlank = true;
    bool bOKAfterBlank = false;
    std::string sBlank;
    auto Note = [&] { vWaiting.push_back(W::TextOf("mSpectrometerCalibrateWaitingText")); };
    W::SSeen seen;
    W::WhenNextModalWindowShows(
        {W::Call(Note), Tick(), W::Call(Note), W::Call([&] { bBlankBeforeWarm = W::Enabled("mSpectrometerCalibrateBlank"); }),
         Tick(), W::Call(Note), Tick(), W::Call(Note),
         W::Call(
             [&]
             {
                 bBlankWhenWarm = W::Enabled("mSpectrometerCalibrateBlank");
                 // Read when the lamp is warm but no blank is taken, which shows that warmth alone
                 // does not enable OK.
                 bOKBeforeBlank = W::Enabled("mOKButton");
             }),
         W::Click("mSpectrometerCalibrateBlank"),
         W::Call(
             [&]
             {
                 sBlank = W::TextOf("mSpectrometerCalibrateBlankText");
                 bOKAfterBlank = W::Enabled("mOKButton");
             }),
         W::Click("mOKButton")},
        &seen);
    EXPECT_TRUE(GDialogs::OSSpectrometerCalibrationDialog(&record));
    ASSERT_TRUE(seen.m_bWindowShown);
    EXPECT_TRUE(seen.m_vMissing.empty());
    // The four notes fall after 0, 1, 2 and 3 ticks: the first tick leaves the text at 2 s, the
    // second gives 1 s and the third ends the wait.
    EXPECT_EQ(vWaiting, (std::vector<std::string>{Waiting(2), Waiting(2), Waiting(1), "The lamp is warmed up."}));
    EXPECT_FALSE(bBlankBeforeWarm);
    EXPECT_TRUE(bBlankWhenWarm);
    EXPECT_FALSE(bOKBeforeBlank);
    EXPECT_EQ(sBlank, "Reference taken at a sample time of 45 ms.");
    EXPECT_TRUE(bOKAfterBlank);
    EXPECT_EQ(record.m_nSampleTimeMs, 45);
    EXPECT_FALSE(record.m_bDisableCalibration);
}
} // namespace
