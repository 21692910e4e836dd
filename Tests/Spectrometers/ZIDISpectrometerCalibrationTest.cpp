// Dark and reference calibration through the calibration dialog, the refusal to collect uncalibrated
// absorbance, the LED limits and the dark maximum count.
#include "Spectrometers/SpectrometerFixture.h"

#include "Collection/ZIDICollectHandler.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDIDataCalibSpectrometer.h"
#include "Support/StDialogHost.h"

namespace
{
using Source = ZIDISpectrometerSource;

using H = StDialogHost;

// The next calibration dialog, as a user plays it: the warm-up skipped (these models require none), the
// blank measured and OK; or Cancel.
void ScriptCalibration(StDialogHost& host, bool bOK)
{
    // Both buttons are declared on each call, even for the cancelling script, which clicks neither
    // of them.
    host.SetKind("mSpectrometerCalibrateSkipWarmup", EControlKind::kPushButton);
    host.SetKind("mSpectrometerCalibrateBlank", EControlKind::kPushButton);
    // The accepting script measures the blank before OK, because the reference sample set further
    // down comes from that step.
    if (bOK)
        host.Script({H::Click("mSpectrometerCalibrateSkipWarmup"), H::Click("mSpectrometerCalibrateBlank"), H::OK()});
    else
        host.Script({H::Cancel()});
}

TEST_F(SpectrometerTest, CalibrationTakesItsPathByTheSensorsKind)
{
    Source* pSource = Connect(Unit("CAL"));
    ASSERT_NE(pSource, nullptr);
    // The sensor goes on channel 1 first and the active channel type is set after it, so sensor
    // and type agree before the calibration state is asked for.
    ASSERT_TRUE(Manager()->ConnectSensorToChannel(
        pSource->GetID(), 1, ZIDICommon::k_sSpectrometerAbsFullSpectrumIDName, 0, false));
    pSource->SetActiveSensor(kSpecChannelAbsorbance);
    // Absorbance needs a calibration, and a newly plugged unit has none yet.
    EXPECT_FALSE(pSource->CalibrationOKToCollect());

    // Absorbance: the dialog; cancel leaves the channel uncalibrated, OK calibrates it with its time.
    StDialogHost host;
    // Cancel is played before OK. The other way round, the channel would already be calibrated and
    // a cancelled dialog could not be told from an accepted one.
    ScriptCalibration(host, false);
    pSource->DoCalibration();
    EXPECT_FALSE(pSource->GetActiveChannelCalibrationState());
    // Drops what connecting and the cancelled dialog recorded, so the calls looked up below belong
    // to the accepted calibration.
    m_Library.ClearCalls();
    ScriptCalibration(host, true);
    pSource->DoCalibration();
    EXPECT_TRUE(pSource->GetActiveChannelCalibrationState());
    // Both sample times end at 45, the value in the reference call. The dark call carries 30,
    // which is why the dark sample is then scaled to the reference's time.
    EXPECT_EQ(pSource->m_nSampleTime, 45);
    EXPECT_EQ(pSource->m_nCollectSampleTime, 45);
    const std::vector<std::string> vCalls = m_Library.Calls();
    // Each call is searched for in the whole list, so these checks prove that the calls were made
    // but not their order.
    EXPECT_NE(std::find(vCalls.begin(), vCalls.end(), "TakeDarkSample CAL 30 1 10 0 0 1 1"), vCalls.end());
    EXPECT_NE(std::find(vCalls.begin(), vCalls.end(), "SetRefSample CAL 45 1 10 380 950"), vCalls.end());
    EXPECT_NE(std::find(vCalls.begin(), vCalls.end(), "ScaleDarkSampleTimeToRef CAL"), vCalls.end());

    // Intensity: a confirmation and a dark sample; in channel 3 the lamp goes off.
    Manager()->RemoveSensorFromChannel(pSource->GetID(), 1, true, false);
    // Channel 1 was freed just before. One intensity sensor serves the three cases below, which
    // differ in the active channel type and in the alert's answer.
    ASSERT_TRUE(Manager()->ConnectSensorToChannel(
        pSource->GetID(), 1, ZIDICommon::k_sSpectrometerIntFullSpectrumIDName, 0, false));
    struct SCase
    {
        SpecChannelType m_eChannel;
        // What the fixture's alert handler returns: 1 cancels the calibration here, 0 lets it go
        // on.
        int m_nAnswer;
        // The dark sample call expected, or null for the case that is cancelled before any sample.
        const char* m_pDark;
        // The strobe value expected on the unit afterwards; -1 means it was left alone, since each
        // pass starts from -1.
        int32_t m_nStrobe;
    };
    // The two dark calls differ in their last figure, 1 for intensity and 0 for the LED channel,
    // and intensity alone switches the strobe to kSpecLampOff.
    for (const SCase& c :
         {SCase{kSpecChannelIntensity, 1, nullptr, -1},
          SCase{kSpecChannelIntensity, 0, "TakeDarkSample CAL 30 1 10 0 0 0 1", kSpecLampOff},
          SCase{kSpecChannelFluorescenceLED, 0, "TakeDarkSample CAL 30 1 10 0 0 0 0", -1}})
    {
        pSource->SetActiveSensor(c.m_eChannel);
        m_Library.Modify("CAL",
                         [](SSimulatedSpectrometer& u)
                         {
                             // Back to a value that tells "not set" from kSpecLampOff, so a strobe
                             // left by the case before cannot pass for this one's.
                             u.m_nStrobe = -1;
                             // The flags live on the unit and outlast a pass, so they are cleared
                             // to make each case start uncalibrated.
                             u.m_vCalibrated.assign(7, false);
                         });
        m_Library.ClearCalls();
        m_vAlerts.clear();
        // One answer serves all alerts of the pass, so the 0 that confirms the start also closes
        // the message at the end.
        m_nAlertAnswer = c.m_nAnswer;
        pSource->DoCalibration();
        const std::vector<std::string> v = m_Library.Calls();
        EXPECT_EQ(CountAlerts(L"IDSX_SPECTROMETER_INTENSITY_CALIB_START"), 1u);
        if (c.m_pDark == nullptr)
        {
            // A cancelled pass stops here: no sample was taken, so there is no strobe or closing
            // message to check.
            EXPECT_FALSE(pSource->GetActiveChannelCalibrationState()) << "cancelled";
            continue;
        }
        EXPECT_NE(std::find(v.begin(), v.end(), c.m_pDark), v.end()) << c.m_eChannel;
        EXPECT_EQ(m_Library.Unit("CAL").m_nStrobe, c.m_nStrobe) << c.m_eChannel;
        EXPECT_EQ(CountAlerts(L"IDSX_SPECTROMETER_INTENSITY_CALIB_DONE_SIMPLE"), 1u);
        EXPECT_TRUE(pSource->GetActiveChannelCalibrationState());
    }
}

TEST_F(SpectrometerTest, AnUncalibratedAbsorbanceChannelCalibratesFirstOrDoesNotCollect)
{
    Source* pSource = Connect(Unit("UNC"));
    ASSERT_NE(pSource, nullptr);
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    // Matches the full-spectrum sensor connected next, so that the missing calibration is what
    // stops the collection and not the mode check tested further down.
    pRecord->m_eUserCollectMode = kUserCollectModeFullSpectrum;
    ASSERT_TRUE(Manager()->ConnectSensorToChannel(
        pSource->GetID(), 1, ZIDICommon::k_sSpectrometerAbsFullSpectrumIDName, 0, false));
    pSource->SetActiveSensor(kSpecChannelAbsorbance);
    ZIDICollectHandler* pHandler = pSource->RUDGetFirstCollectHandlerPtr();
    ASSERT_NE(pHandler, nullptr);
    StDialogHost host;
    ScriptCalibration(host, false);
    // The answer is a text, and an empty one means that collection may go on. After a cancelled
    // dialog it is this particular text instead.
    EXPECT_EQ(pHandler->CheckConfigForCollect(pRecord, true),
              QBXResourceStrings::StringValueForKey(L"IDSX_DONT_COLLECT_NO_ERROR_MSG"));
    EXPECT_EQ(pHandler->CheckConfigForCollect(pRecord, false), cppstring()) << "only when about to collect";
    // A new script is needed, as the first one was played out by the cancelled dialog.
    ScriptCalibration(host, true);
    EXPECT_EQ(pHandler->CheckConfigForCollect(pRecord, true), cppstring());
    // Three checks opened two dialogs, one cancelled and one accepted; the check with false opened
    // none.
    EXPECT_EQ(host.m_vShown.size(), 2u) << "a calibrated channel asks no more";
    // The mode must match the sensors' form.
    pRecord->m_eUserCollectMode = kUserCollectModeTimeBased;
    // The channel is calibrated by now, so the text returned can be laid to the mode: time based
    // collection does not suit a full-spectrum sensor.
    EXPECT_NE(pHandler->CheckConfigForCollect(pRecord, true), cppstring());
    pRecord->m_eUserCollectMode = kUserCollectModeDigitalEvents;
    EXPECT_NE(pHandler->CheckConfigForCollect(pRecord, false), cppstring());
    // Offline, every channel reads as calibrated, and calibrating only says to connect.
    Source offline(nullptr);
    EXPECT_TRUE(offline.GetActiveChannelCalibrationState());
    EXPECT_TRUE(offline.CalibrationOKToCollect());
    offline.DoCalibration();
    EXPECT_EQ(CountAlerts(L"IDSX_SPECTROMETER_CALIBRATE_ONLINE"), 1u);
}

TEST_F(SpectrometerTest, TheLEDTakesZeroToAHundredAndReachesOnlyAnSPFLInItsMode)
{
    Source* pSource = Connect(Unit("FL", 15));
    ASSERT_NE(pSource, nullptr);
    // Set before the first intensity, because outside this mode a value stays in the source and
    // does not reach the unit, as the end of the test shows.
    pSource->SetActiveSensor(kSpecChannelFluorescenceLED);
    struct SCase
    {
        int32_t m_nSet;
        int32_t m_nKept;
    };
    // The cases build on each other. 150 and -5 are refused and not clamped, so the 70 set first
    // stays; 0 and 100 are accepted as the ends of the range.
    for (const SCase& c : {SCase{70, 70}, SCase{150, 70}, SCase{-5, 70}, SCase{0, 0}, SCase{100, 100}})
    {
        m_Library.ClearCalls();
        pSource->SetLEDIntensity(c.m_nSet);
        EXPECT_EQ(pSource->GetLEDIntensity(), c.m_nKept) << c.m_nSet;
        EXPECT_EQ(m_Library.Unit("FL").m_nLED, c.m_nKept) << "sent again even when kept";
    }
    pSource->SetActiveSensor(kSpecChannelFluorescence1);
    pSource->SetLEDIntensity(20);
    // The unit still holds 100 from the last case, while the source has already taken the 20.
    EXPECT_EQ(m_Library.Unit("FL").m_nLED, 100) << "not in the LED mode";
    EXPECT_EQ(pSource->GetLEDIntensity(), 20);
}

TEST_F(SpectrometerTest, TheMaximumCountComesFromTheDeviceAndTheRawModeSwitchLightsTheLamp)
{
    Source offline(nullptr);
    // Without a device the source falls back on 4095; the connected unit below reports 60000.
    EXPECT_EQ(offline.GetCurrentMaxCount(), 4095.0);
    Source* pSource = Connect(Unit("MX"));
    ASSERT_NE(pSource, nullptr);
    EXPECT_EQ(pSource->GetCurrentMaxCount(), 60000.0);
    ZUZECalibrationRecord record;
    ZIDIDataCalibSpectrometer calibration(record, nullptr);
    // The calibration record is a default one, so the 60000 has to come through the source handed
    // over here.
    calibration.SetZIDISource(pSource);
    EXPECT_EQ(calibration.GetMaxCount(), 60000.0);
    // An absorbance of 1 lets a tenth of the light through: 60000 / 10 = 6000.
    EXPECT_DOUBLE_EQ(calibration.UnCalibrateData(kProbeTypeNone, 1.0, false, 0.0), 6000.0);

    ASSERT_TRUE(Manager()->ConnectSensorToChannel(
        pSource->GetID(), 1, ZIDICommon::k_sSpectrometerIntFullSpectrumIDName, 0, false));
    ZIDISensor* pSensor = pSource->GetSpectrometerSensor();
    // The text is compared with its case: "yes" gives the white lamp, "Yes" counts as no and gives
    // the lamp off.
    for (const auto& [pText, nLamp] : {std::pair{L"yes", kSpecLampWhite}, std::pair{L"Yes", kSpecLampOff}})
    {
        // Lives for one pass of the loop and must be in place before CalibrationChanged, whose
        // choice of lamp depends on the text.
        StResourceText raw(L"IDSX_SPECTROMETER_SP2_RAWMODE", cppstring(pText));
        pSource->CalibrationChanged(pSensor);
        EXPECT_EQ(m_Library.Unit("MX").m_nCalibrationLamp, nLamp) << Narrow(pText);
        EXPECT_EQ(pSource->GetActiveSensor(), kSpecChannelIntensity) << "the channel follows the sensor";
    }
}
} // namespace
