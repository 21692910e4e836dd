// A spectrometer from the USB scan to collected data on the collect handler's worker, with the
// manager's timers on the virtual clock: calibration through the real dialog, a full spectrum, then
// two chosen wavelengths over time; a read that fails keeps what was collected.
#include "Spectrometers/SpectrometerFixture.h"

#include "Acquisition/StStopRUDActivity.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Sensors/ZIDICommon.h"
#include "Spectrometers/SSelectWavelengthsDialogOptions.h"
#include "Support/StDialogHost.h"
#include "Support/StTraceCapture.h"
#include "Support/StVirtualClock.h"
#include "Support/WaitUntil.h"

#include <cmath>

using namespace std::chrono_literals;

namespace
{
using Source = ZIDISpectrometerSource;
using H = StDialogHost;

// Runs a simulated spectrometer through connection, calibration and collection, driven by the same
// manager messages throughout. The collect handler works on its own thread in real time while the
// manager's timers follow m_Clock, so a test waits with RunUntil, which moves the clock and polls.
// m_Host plays scripted clicks into the dialogs, and each script has to be in place before the
// message that opens its dialog.
class SpectrometerEndToEndTest : public SpectrometerTest
{
protected:
    void TearDown() override
    {
        // A failed assertion can leave a test with its run still going, so the run is stopped
        // before the base fixture takes its parts down.
        if (Manager()->m_bCollecting)
            Manager()->StopCollection();
        SpectrometerTest::TearDown();
    }
    // One message both starts and stops, so a second call during a run ends it. The tests expect 0
    // from a start.
    static int64_t Collect() { return Manager()->Message(GMsg::kStartStopCollection, nullptr); }
    // Ticks the timers until the condition holds, within a bound of real time.
    template <class TCondition> bool RunUntil(TCondition condition)
    {
        // Advancing the clock inside the poll lets timers fire between looks at the worker's
        // progress. The 60 seconds are real time and stop a stalled run from hanging the test.
        return WaitUntil(
            [&]
            {
                m_Clock.AdvanceBy(5);
                return condition();
            },
            60s);
    }
    static GColumn* ColumnOf(const ZIDISensor* pSensor)
    {
        // The lookup uses whichever data set is latest at the call, so the tests ask for a column
        // once its run has started.
        return ZIDIBrain::GetLatestDataSetPtr()->GetColumn(pSensor->GetSensorColumnIDs().front());
    }
    StVirtualClock m_Clock;
    StDialogHost m_Host;
};

TEST_F(SpectrometerEndToEndTest, ConnectCalibrateCollectAFullSpectrumThenTwoWavelengthsOverTime)
{
    Manager()->GetCollectionRecord(true)->m_eUserCollectMode = kUserCollectModeFullSpectrum;
    Source* pSource = Connect(Unit("E2E", 9, 60));
    ASSERT_NE(pSource, nullptr);
    // A sensor may already be there after connecting; one is added on channel 1 just when there is
    // none.
    if (pSource->GetSpectrometerSensor() == nullptr)
    {
        ASSERT_TRUE(Manager()->ConnectSensorToChannel(
            pSource->GetID(), 1, ZIDICommon::k_sSpectrometerAbsFullSpectrumIDName, 0, false));
    }
    Manager()->HandlePrimaryColumns(true, false);
    pSource->SetActiveSensor(kSpecChannelAbsorbance);

    // Calibration through the sensor's menu message, in the real dialog: the warm-up skipped (this model
    // requires none), the blank measured, OK.
    m_Host.SetKind("mSpectrometerCalibrateSkipWarmup", EControlKind::kPushButton);
    m_Host.SetKind("mSpectrometerCalibrateBlank", EControlKind::kPushButton);
    m_Host.Script({H::Click("mSpectrometerCalibrateSkipWarmup"), H::Click("mSpectrometerCalibrateBlank"), H::OK()});
    // The message takes the source's ID and the channel number, in that order.
    int64_t calibrate[2] = {static_cast<int64_t>(pSource->GetID()), 1};
    Manager()->Message(GMsg::kCalibrateSensor, calibrate);
    EXPECT_TRUE(pSource->GetActiveChannelCalibrationState());
    EXPECT_TRUE(m_Library.Unit("E2E").m_bDarkTaken);
    EXPECT_TRUE(m_Library.Unit("E2E").m_bReferenceTaken);
    EXPECT_EQ(pSource->m_nSampleTime, 45) << "the sample time the blank found";

    // A full spectrum: the range's pixels in the wavelength column, their values beside them.
    ASSERT_EQ(Collect(), 0);
    ASSERT_TRUE(Manager()->m_bCollecting);
    GColumn* pValues = ColumnOf(pSource->GetSpectrometerSensor());
    // One filled cell shows that a spectrum has arrived; the next Collect then stops the run.
    ASSERT_TRUE(RunUntil([&] { return pValues->GetNumCells() > 0; }));
    Collect();
    ASSERT_FALSE(Manager()->m_bCollecting);
    GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr();
    const GColumn* pWave = pLatest->GetColumn(pLatest->GetWavelengthColumnID());
    ASSERT_NE(pWave, nullptr);
    // This is a copy taken after the run, so m_LastRead describes the reads already made and later
    // changes to the library don't reach it.
    const SSimulatedSpectrometer unit = m_Library.Unit("E2E");
    // The expected row count is worked out from the simulated pixels, independently of the columns
    // under test.
    std::size_t nInRange = 0;
    for (int32_t i = 0; i < unit.m_nPixels; ++i)
        nInRange +=
            GUtils::IsBetween(pSource->m_dWavelengthMin, unit.Wavelength(i), pSource->m_dWavelengthMax) ? 1
                                                                                                        : 0;
    ASSERT_EQ(pWave->GetNumCells(), nInRange);
    ASSERT_EQ(pValues->GetNumCells(), nInRange);
    // The expected value is computed from the wavelength in the same row, so a shift between the
    // two columns would show up here.
    for (std::size_t r = 0; r < nInRange; ++r)
        EXPECT_NEAR(pValues->GetCell(r).m_fValue,
                    unit.Value(pWave->GetCell(r).m_fValue, kSpecChannelAbsorbance), 1e-9);
    EXPECT_EQ(unit.m_LastRead.m_nSampleTimeMs, 15) << "the device's integration time";

    // Two wavelengths over time, chosen in the real dialog: individual wavelengths (an absorbance sensor
    // starts in band mode), pixels 20 and 30 by their boxes.
    m_nAlertAnswer = 1; // do not keep the spectrum as a stored run
    m_Host.SetKind("mSelectWavelengthsTimeBased", EControlKind::kRadioButton);
    m_Host.SetKind("mSelectWavelengthsClear", EControlKind::kPushButton);
    m_Host.SetKind("mSelectWavelengthsWave00", EControlKind::kCheckBox);
    m_Host.SetKind("mSelectWavelengthsWave10", EControlKind::kCheckBox);
    // The order matters: the old choice is cleared before new boxes are ticked, and the click on
    // the scroll bar makes the dialog act on the position just set. At position 20 the box Wave00
    // stands for pixel 20 + 0 = 20 and Wave10 for pixel 20 + 10 = 30.
    m_Host.Script({H::Click("mSelectWavelengthsTimeBased"), H::Select("mSelectWavelengthsSampleModePopup", 0),
                   H::Click("mSelectWavelengthsClear"),
                   H::Call([](GHeadlessControlStore& c) { c.Control("mSelectWavelengthsScroll")->SetScrollValue(20); }),
                   H::Click("mSelectWavelengthsScroll"), H::Click("mSelectWavelengthsWave00"),
                   H::Click("mSelectWavelengthsWave10"), H::OK()});
    Manager()->Message(GMsg::kSpectrometerToolbarAction, nullptr);
    // The dialog has changed the source's sensors, so they are fetched again instead of reusing
    // earlier pointers.
    std::vector<ZIDISensor*> vSensors = Manager()->GetSensorPtrVector(cppstring(), pSource->GetID());
    ASSERT_EQ(vSensors.size(), 2u);
    EXPECT_EQ(vSensors[0]->m_fWavelength, unit.Wavelength(20));
    EXPECT_EQ(vSensors[1]->m_fWavelength, unit.Wavelength(30));
    EXPECT_EQ(vSensors[0]->m_SensorRecord.IDName, L"SPEC_ABS_WAVE");
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    EXPECT_EQ(pRecord->m_eUserCollectMode, kUserCollectModeTimeBased);
    pRecord->SetDeltaT(0.5);
    // A duration of 2.0 at steps of 0.5 gives four intervals, and with the point at time zero that
    // makes the five rows expected below.
    pRecord->SetMaxDuration(2.0);
    {
        // The braces end this object's life before the collection starts, so the activity is held
        // off just while the mode is changed.
        StStopRUDActivity stop;
        pSource->m_nWavelengthSampleMode = 0;
    }
    ASSERT_EQ(Collect(), 0);
    // The run ends by itself when its duration is reached. Calling Collect here would act as a
    // stop.
    ASSERT_TRUE(RunUntil([] { return !Manager()->m_bCollecting; }));
    const GColumn* pFirst = ColumnOf(vSensors[0]);
    const GColumn* pSecond = ColumnOf(vSensors[1]);
    ASSERT_EQ(pFirst->GetNumCells(), 5u);
    ASSERT_EQ(pSecond->GetNumCells(), 5u);
    for (std::size_t r = 0; r < 5; ++r)
    {
        EXPECT_NEAR(pFirst->GetCell(r).m_fValue, unit.Value(unit.Wavelength(20), kSpecChannelAbsorbance),
                    1e-9);
        EXPECT_NEAR(pSecond->GetCell(r).m_fValue, unit.Value(unit.Wavelength(30), kSpecChannelAbsorbance),
                    1e-9);
    }
}

TEST_F(SpectrometerEndToEndTest, AReadThatFailsStopsTheRunAndKeepsItsRows)
{
    Source* pSource = Connect(Unit("FAIL", 0x1002, 40));
    ASSERT_NE(pSource, nullptr);
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    pRecord->m_eUserCollectMode = kUserCollectModeTimeBased;
    // Whatever sensor connecting left behind is removed first, so that channel 1 is free for the
    // intensity sensor.
    if (ZIDISensor* pOld = pSource->GetSpectrometerSensor())
        Manager()->RemoveSensorFromChannel(pSource->GetID(), pOld->m_nChannelIndex, true, false);
    ASSERT_TRUE(Manager()->ConnectSensorToChannel(pSource->GetID(), 1,
                                                  ZIDICommon::k_sSpectrometerIntWavelengthIDName, 0, false));
    {
        StStopRUDActivity stop;
        pSource->SetActiveSensor(kSpecChannelIntensity);
        pSource->GetSpectrometerSensor()->m_fWavelength = 600;
    }
    Manager()->HandlePrimaryColumns(true, false);
    pRecord->SetDeltaT(0.5);
    // A duration of 100 at steps of 0.5 allows about 200 intervals, far beyond the three rows
    // awaited, so it is the failed read that ends this run and not its length.
    pRecord->SetMaxDuration(100.0);
    GColumn* pColumn = nullptr;
    ASSERT_EQ(Collect(), 0);
    pColumn = ColumnOf(pSource->GetSpectrometerSensor());
    ASSERT_TRUE(RunUntil([&] { return pColumn->GetNumCells() >= 3; }));
    // Capture starts after the good rows, so the count below covers the failure and what follows
    // it.
    StTraceCapture traces;
    m_Library.Modify("FAIL", [](SSimulatedSpectrometer& u) { u.m_nReadTimeouts = 100; });
    ASSERT_TRUE(RunUntil([] { return !Manager()->m_bCollecting; }));
    // The worker may add rows between the wait and the change to the unit, so the count is a lower
    // bound.
    EXPECT_GE(pColumn->GetNumCells(), 3u);
    // 600 need not fall exactly on a pixel. The expected value is therefore taken at the
    // wavelength of the pixel that the source picks for it.
    const double fPixel = pSource->m_vdWavelengths[pSource->GetIndexFromWavelength(600)];
    const double fExpected = m_Library.Unit("FAIL").Value(fPixel, kSpecChannelIntensity);
    for (std::size_t r = 0; r < pColumn->GetNumCells(); ++r)
        EXPECT_NEAR(pColumn->GetCell(r).m_fValue, fExpected, 1e-9) << "row " << r;
    // The lock's time-outs, however many, were traced once and told once.
    EXPECT_EQ(traces.Count(L"kSpec_StatusMutexTimeout error"), 1u);
    // The read time-outs are switched off and replaced by lock time-outs met through another call.
    // The trace count staying at 1 shows that the two paths share one report.
    m_Library.Modify("FAIL", [](SSimulatedSpectrometer& u) { u.m_nReadTimeouts = 0; });
    m_Library.SetMutexTimeouts(5);
    for (int i = 0; i < 5; ++i)
        pSource->GetWavelengthCompensation();
    EXPECT_EQ(traces.Count(L"kSpec_StatusMutexTimeout error"), 1u);
    // The alert travels as a pending message, so it has to be delivered before it can be counted.
    GMessenger::DeliverAllPendingMessages();
    EXPECT_EQ(CountAlerts(L"IDSX_SPECTROMETER_RESPONSE_TIME_WARNING"), 1u);
}
} // namespace
