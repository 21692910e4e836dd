// The spectrometer calibration dialog on the dialog host over a simulated spectrometer, its warm-up
// ticking on the virtual clock: the count-down, Skip Warm-up, the blank, a failed blank, and Disable.
#include "Spectrometers/SpectrometerFixture.h"

#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GSpectrometerCalibrationDlg.h"
#include "Platform/System/GWorkspace.h"
#include "Sensors/ZIDICommon.h"
#include "Support/Base/BaseTest.h"
#include "Support/StDialogHost.h"
#include "Support/StHelpBook.h"
#include "Support/StVirtualClock.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace
{
using H = StDialogHost;
using Steps = std::vector<H::SStep>;
using Source = ZIDISpectrometerSource;

// A simulated spectrometer is connected, its warm-up time is set through a resource text, and the
// calibration dialog is run over it by a script. The warm-up advances only when a Tick step moves
// the virtual clock, so each second of the count-down can be looked at exactly. Look steps check
// the controls while the dialog is open. Afterwards the record, the alerts and the simulated
// library's list of calls show what the dialog did to the device. The outlet names below are
// shared by the fixture and the tests.
const char* kWaiting = "mSpectrometerCalibrateWaitingText";
const char* kSkip = "mSpectrometerCalibrateSkipWarmup";
const char* kBlankText = "mSpectrometerCalibrateBlankText";
const char* kBlank = "mSpectrometerCalibrateBlank";
const char* kDisable = "mSpectrometerCalibrateDisable";
const char* kOK = "mOKButton";

// The expected count-down text; it must match the dialog's wording to the letter, as the tests
// compare whole strings.
cppstring Waiting(int nSeconds)
{
    return L"Warming up the lamp: " + std::to_wstring(nSeconds) + L" s left.";
}

// Joins the simulated spectrometers of the base fixture with a dialog host and a virtual clock,
// and wraps the usual steps in short helpers so that a test reads as a script.
class GSpectrometerCalibrationDlgTest : public SpectrometerTest
{
protected:
    void SetUp() override
    {
        SpectrometerTest::SetUp();
        // The clock is held in an optional so that its life can be bounded by hand: it begins
        // after the base set-up and ends before the base tear-down.
        m_Clock.emplace();
        m_Host.SetKind(kSkip, EControlKind::kPushButton);
        m_Host.SetKind(kBlank, EControlKind::kPushButton);
        m_Host.SetKind(kDisable, EControlKind::kCheckBox);
        m_Host.SetKind(kWaiting, EControlKind::kLabel);
        m_Host.SetKind(kBlankText, EControlKind::kLabel);
    }
    void TearDown() override
    {
        m_Clock.reset();
        SpectrometerTest::TearDown();
    }
    // An absorbance spectrometer (Ocean Optics unless a product ID is given) whose lamp warms up for
    // that many seconds.
    Source* Spectrometer(int nWarmupSeconds, uint16_t nProductID = 0x1002)
    {
        // The warm-up time is read from a different resource for product 17, so the override has
        // to be put on the matching key or it would have no effect.
        const wchar_t* pKey =
            nProductID == 17 ? L"IDSX_SPECTROMETER_SP2_WARMUP_TIME" : L"IDSX_OCEANOPTICS_WARMUP_TIME";
        // Kept in a member because the override must still hold when the dialog opens, long after
        // this helper has returned. It is put in place before the device is connected.
        m_pWarmup = std::make_unique<StResourceText>(pKey, std::to_wstring(nWarmupSeconds));
        Source* pSource = Connect(Unit("CAL", nProductID));
        // A sensor is attached only if the connection brought none of its own. Connect may give
        // null, which is passed on, and the tests stop on it with ASSERT_NE.
        if (pSource != nullptr && pSource->GetSpectrometerSensor() == nullptr)
            Manager()->ConnectSensorToChannel(pSource->GetID(), 1, ZIDICommon::k_sSpectrometerAbsFullSpectrumIDName,
                                              0, false);
        if (pSource != nullptr)
            pSource->SetActiveSensor(kSpecChannelAbsorbance);
        // Calls made while connecting are dropped, so Called later finds only what happened after
        // this point.
        m_Library.ClearCalls();
        return pSource;
    }
    // Returns the dialog's own result, true after an accepted OK and false after Cancel. The
    // script has to end with a step that closes the dialog.
    bool Run(SSpectrometerCalibration* pRecord, Steps vSteps)
    {
        m_Host.Script(std::move(vSteps));
        return GDialogs::OSSpectrometerCalibrationDialog(pRecord);
    }
    static SSpectrometerCalibration Record(Source* pSource)
    {
        SSpectrometerCalibration record;
        record.m_pSource = pSource;
        return record;
    }
    // Builds a step and does not move the clock itself; time passes when the script reaches it.
    // Several ticks are made as separate advances of kTickMs, so the dialog's timer is served one
    // tick at a time.
    H::SStep Tick(int nTicks = 1)
    {
        return H::Call(
            [this, nTicks](GHeadlessControlStore&)
            {
                for (int i = 0; i < nTicks; ++i)
                    m_Clock->AdvanceBy(GSpectrometerCalibrationDlg::kTickMs);
            });
    }
    // The same as a Call step, named apart to mark steps that only inspect.
    static H::SStep Look(std::function<void(GHeadlessControlStore&)> look) { return H::Call(std::move(look)); }
    static bool Enabled(GHeadlessControlStore& c, const char* p) { return c.Control(p)->IsEnabled(); }
    static cppstring TextOf(GHeadlessControlStore& c, const char* p) { return c.Control(p)->m_sText; }
    // Compares the whole recorded line, arguments included, so a call with another sample time
    // does not count as a match.
    bool Called(const std::string& sCall) const
    {
        const std::vector<std::string> vCalls = m_Library.Calls();
        return std::find(vCalls.begin(), vCalls.end(), sCall) != vCalls.end();
    }

    std::optional<StVirtualClock> m_Clock;
    std::unique_ptr<StResourceText> m_pWarmup;
    StDialogHost m_Host;
};

// The dark sample is taken on opening and not on the blank: the script only looks and cancels, yet
// the call is recorded. OK and the blank are off, as the warm-up has just begun.
TEST_F(GSpectrometerCalibrationDlgTest, OpeningTakesADarkSampleAndNamesThePixelRangeInTheTitle)
{
    Source* pSource = Spectrometer(3);
    ASSERT_NE(pSource, nullptr);
    // The range's ends fall on the nearest pixels: 500.3 nm on pixel 21 at 500.9 nm.
    pSource->m_dWavelengthMin = 500.3;
    SSpectrometerCalibration record = Record(pSource);
    EXPECT_FALSE(Run(&record, {Look(
                                   [](GHeadlessControlStore& s)
                                   {
                                       EXPECT_EQ(s.m_sTitle, L"Calibrate Spectrometer - 500.9 nm to 950.0 nm");
                                       EXPECT_FALSE(Enabled(s, kOK));
                                       EXPECT_FALSE(Enabled(s, kBlank));
                                       EXPECT_FALSE(Enabled(s, kBlankText));
                                   }),
                               H::Cancel()}));
    EXPECT_TRUE(Called("TakeDarkSample CAL 30 1 10 0 0 1 1"));
}

// With R = 3 the text reads 3 on opening, then 3, 2 and 1 at ticks 1 to 3, and the fourth tick
// ends the warm-up. At tick n it therefore shows R - n + 1.
TEST_F(GSpectrometerCalibrationDlgTest, TheWarmUpCountsDownOnceASecondAndEndsAtTickRPlusOne)
{
    Source* pSource = Spectrometer(3);
    ASSERT_NE(pSource, nullptr);
    SSpectrometerCalibration record = Record(pSource);
    Steps vSteps = {Look(
        [](GHeadlessControlStore& s)
        {
            EXPECT_EQ(TextOf(s, kWaiting), Waiting(3));
            EXPECT_TRUE(Enabled(s, kSkip)) << "no required warm-up: skipping is allowed at once";
        })};
    // The text shows R at opening and again at the first tick, then counts down to 1.
    for (int nShown : {3, 2, 1})
        vSteps.insert(vSteps.end(),
                      {Tick(), Look([nShown](GHeadlessControlStore& s) { EXPECT_EQ(TextOf(s, kWaiting), Waiting(nShown)); }),
                       Look([](GHeadlessControlStore& s) { EXPECT_FALSE(Enabled(s, kBlank)); })});
    // The end of the warm-up swaps the buttons: Skip goes off and the blank comes on. OK stays
    // off, since no reference has been taken yet.
    vSteps.insert(vSteps.end(), {Tick(), Look(
                                             [](GHeadlessControlStore& s)
                                             {
                                                 EXPECT_EQ(TextOf(s, kWaiting), L"The lamp is warmed up.");
                                                 EXPECT_FALSE(Enabled(s, kSkip));
                                                 EXPECT_TRUE(Enabled(s, kBlank));
                                                 EXPECT_TRUE(Enabled(s, kBlankText));
                                                 EXPECT_FALSE(Enabled(s, kOK));
                                             }),
                                 // The timer has stopped: later ticks change nothing.
                                 Tick(3), Look([](GHeadlessControlStore& s)
                                               { EXPECT_EQ(TextOf(s, kWaiting), L"The lamp is warmed up."); }),
                                 H::Cancel()});
    // The result is not checked because the script ends with Cancel; the expectations are all
    // inside the steps.
    Run(&record, std::move(vSteps));
}

// After 10 ticks the text shows 30 - 10 + 1 = 21 and skipping is still barred; the eleventh tick
// allows it. Skipping then ends the warm-up at once, although about 20 seconds remain.
TEST_F(GSpectrometerCalibrationDlgTest, ARequiredWarmUpAllowsSkippingOnlyFromTickRequiredPlusOne)
{
    // Device type 8 requires 10 s of its 30.
    Source* pSource = Spectrometer(30, 17);
    ASSERT_NE(pSource, nullptr);
    // The tick counts below depend on this value, so the test stops here if the device type has
    // another one.
    ASSERT_EQ(pSource->GetDeviceRequiredWarmupTimeSecs(), 10);
    SSpectrometerCalibration record = Record(pSource);
    EXPECT_TRUE(Run(&record, {Look([](GHeadlessControlStore& s) { EXPECT_FALSE(Enabled(s, kSkip)); }), Tick(10),
                              Look(
                                  [](GHeadlessControlStore& s)
                                  {
                                      EXPECT_FALSE(Enabled(s, kSkip));
                                      EXPECT_EQ(TextOf(s, kWaiting), Waiting(21));
                                  }),
                              Tick(), Look([](GHeadlessControlStore& s) { EXPECT_TRUE(Enabled(s, kSkip)); }),
                              H::Click(kSkip),
                              Look(
                                  [](GHeadlessControlStore& s)
                                  {
                                      EXPECT_EQ(TextOf(s, kWaiting), L"The lamp is warmed up.");
                                      EXPECT_TRUE(Enabled(s, kBlank));
                                  }),
                              H::Click(kBlank), H::OK()}));
    // 45 ms is what the simulated unit offers as its best sample time unless a test changes it.
    EXPECT_EQ(record.m_nSampleTimeMs, 45);
}

// The first OK comes before the blank and must be refused without closing the dialog. The blank
// then searches for a sample time, and the 45 ms found is used for the reference and stored in the
// record.
TEST_F(GSpectrometerCalibrationDlgTest, TheBlankFindsTheSampleTimeTakesTheReferenceAndEnablesOK)
{
    Source* pSource = Spectrometer(1);
    ASSERT_NE(pSource, nullptr);
    SSpectrometerCalibration record = Record(pSource);
    EXPECT_TRUE(Run(&record, {H::OK(), H::Click(kSkip), H::Click(kBlank),
                              Look(
                                  [](GHeadlessControlStore& s)
                                  {
                                      EXPECT_EQ(TextOf(s, kBlankText),
                                                L"Reference taken at a sample time of 45 ms.");
                                      EXPECT_FALSE(Enabled(s, kBlank));
                                      EXPECT_TRUE(Enabled(s, kOK));
                                  }),
                              H::OK()}));
    EXPECT_EQ(m_Host.m_nRefusedOKs, 1) << "no OK before the blank";
    EXPECT_EQ(record.m_nSampleTimeMs, 45);
    EXPECT_FALSE(record.m_bDisableCalibration);
    EXPECT_TRUE(Called("FindOptimalSampleTime CAL 0 1 1 380 950"));
    // The sample time found by the search is the first number after the unit's name, which ties
    // the reference to the search result.
    EXPECT_TRUE(Called("SetRefSample CAL 45 1 10 380 950"));
    EXPECT_TRUE(Called("ScaleDarkSampleTimeToRef CAL"));
    EXPECT_TRUE(m_vAlerts.empty());
}

// A sample time of 0 counts as a failed blank: an alert is raised, and both the blank and OK stay
// off. Ticking Disable turns OK on; unticking it turns OK off again and offers the blank once
// more, since the warm-up is over and no reference exists.
TEST_F(GSpectrometerCalibrationDlgTest, ABlankWithoutSampleTimeIsReportedAndDisableTwiceOffersItAgain)
{
    Source* pSource = Spectrometer(1);
    ASSERT_NE(pSource, nullptr);
    // Changed before the dialog opens so that the first blank fails. A later step sets 60 while
    // the dialog is still up, and the second blank then succeeds.
    m_Library.Modify("CAL", [](SSimulatedSpectrometer& u) { u.m_nOptimalSampleTimeMs = 0; });
    SSpectrometerCalibration record = Record(pSource);
    EXPECT_TRUE(Run(&record, {H::Click(kSkip), H::Click(kBlank),
                              Look(
                                  [](GHeadlessControlStore& s)
                                  {
                                      EXPECT_FALSE(Enabled(s, kBlank));
                                      EXPECT_FALSE(Enabled(s, kOK));
                                  }),
                              H::Click(kDisable),
                              Look([](GHeadlessControlStore& s) { EXPECT_TRUE(Enabled(s, kOK)); }),
                              H::Click(kDisable),
                              Look(
                                  [](GHeadlessControlStore& s)
                                  {
                                      EXPECT_TRUE(Enabled(s, kBlank)) << "the warm-up is done";
                                      EXPECT_FALSE(Enabled(s, kOK));
                                  }),
                              H::Call([this](GHeadlessControlStore&)
                                      { m_Library.Modify("CAL", [](SSimulatedSpectrometer& u) { u.m_nOptimalSampleTimeMs = 60; }); }),
                              H::Click(kBlank), H::OK()}));
    // The blank is pressed twice but only the first press fails, so exactly one alert is expected.
    EXPECT_EQ(CountAlerts(L"IDSX_SPECTROMETER_CALIBRATIONS_BAD_COLLECTION"), 1u);
    EXPECT_EQ(record.m_nSampleTimeMs, 60);
    EXPECT_FALSE(Called("SetRefSample CAL 0 1 10 380 950")) << "no reference without a sample time";
}

// The count-down goes on while calibration is disabled, and with R = 2 it ends at the third tick.
// Its end must not switch the blank on, because Disable is still ticked; OK needs no blank in this
// state.
TEST_F(GSpectrometerCalibrationDlgTest, DisableDuringTheWarmUpKeepsTheBlankOffAndOKOn)
{
    Source* pSource = Spectrometer(2);
    ASSERT_NE(pSource, nullptr);
    SSpectrometerCalibration record = Record(pSource);
    EXPECT_TRUE(Run(&record, {H::Click(kDisable), Tick(3),
                              Look(
                                  [](GHeadlessControlStore& s)
                                  {
                                      EXPECT_EQ(TextOf(s, kWaiting), L"The lamp is warmed up.");
                                      EXPECT_FALSE(Enabled(s, kBlank));
                                      EXPECT_FALSE(Enabled(s, kBlankText));
                                      EXPECT_TRUE(Enabled(s, kOK));
                                  }),
                              H::OK()}));
    EXPECT_TRUE(record.m_bDisableCalibration);
    // With calibration disabled, closing with OK must not start a search for a sample time.
    EXPECT_FALSE(Called("FindOptimalSampleTime CAL 0 1 1 380 950"));
}

// A reference already taken survives a round of Disable. Unticking it brings back the blank's text
// and leaves OK on, but the button stays off because there is nothing left to measure. After a
// failed blank the same clicks switch the button on instead.
TEST_F(GSpectrometerCalibrationDlgTest, UncheckingDisableAfterABlankEnablesOnlyTheBlankText)
{
    Source* pSource = Spectrometer(1);
    ASSERT_NE(pSource, nullptr);
    SSpectrometerCalibration record = Record(pSource);
    EXPECT_TRUE(Run(&record, {H::Click(kSkip), H::Click(kBlank), H::Click(kDisable),
                              Look(
                                  [](GHeadlessControlStore& s)
                                  {
                                      EXPECT_FALSE(Enabled(s, kBlankText));
                                      EXPECT_TRUE(Enabled(s, kOK));
                                  }),
                              H::Click(kDisable),
                              Look(
                                  [](GHeadlessControlStore& s)
                                  {
                                      EXPECT_TRUE(Enabled(s, kBlankText));
                                      EXPECT_FALSE(Enabled(s, kBlank));
                                      EXPECT_TRUE(Enabled(s, kOK));
                                  }),
                              H::OK()}));
    EXPECT_FALSE(record.m_bDisableCalibration);
    // Disabling and enabling again does not clear the measured sample time.
    EXPECT_EQ(record.m_nSampleTimeMs, 45);
}
TEST_F(GSpectrometerCalibrationDlgTest, HelpShowsTheSpectrometerCalibrationPage)
{
    const StHelpBook book;
    std::vector<std::string> vOpened;
    // Returning true reports the page as opened, so no browser is started. The handler refers to
    // the local vOpened and must not be called once that is gone.
    GWorkspace::SetOpenHandler(
        [&vOpened](const std::string& sURI, std::string*)
        {
            vOpened.push_back(sURI);
            return true;
        });
    Source* pSource = Spectrometer(3);
    ASSERT_NE(pSource, nullptr);
    SSpectrometerCalibration record = Record(pSource);
    Run(&record, {H::Help(), H::Cancel()});
    GWorkspace::SetOpenHandler(nullptr);
    // One Help step must open one page; the ASSERT also protects the indexing below. Only the page
    // name is searched for, as the rest of the URI depends on where the help book lies.
    ASSERT_EQ(vOpened.size(), 1u);
    EXPECT_NE(vOpened[0].find("OceanOp.html"), std::string::npos) << vOpened[0];
}
} // namespace
