#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"
#include "Objects/GQBXTimer.h"

#include <cstdint>
#include <memory>
#include <string>

class GQBXTimerMessageObj;
struct SSpectrometerCalibration;

inline const GControlID IDC_SPECTROMETER_CALIBRATE_WAITING_TEXT = ControlIDForOutlet("mSpectrometerCalibrateWaitingText");
inline const GControlID IDC_SPECTROMETER_CALIBRATE_SKIP_WARMUP = ControlIDForOutlet("mSpectrometerCalibrateSkipWarmup");
inline const GControlID IDC_SPECTROMETER_CALIBRATE_BLANK_TEXT = ControlIDForOutlet("mSpectrometerCalibrateBlankText");
inline const GControlID IDC_SPECTROMETER_CALIBRATE_BLANK = ControlIDForOutlet("mSpectrometerCalibrateBlank");
inline const GControlID IDC_SPECTROMETER_CALIBRATE_DISABLE = ControlIDForOutlet("mSpectrometerCalibrateDisable");

// Leads the user through a spectrometer's calibration: a dark sample at once, the lamp's warm-up counted
// down once a second (skippable once the device's required part has passed), then a reference taken on
// the blank cuvette at the best sample time over the calibration range; or the calibration switched off.
// The device work is the source's; the tick comes through a timer relay on the main thread.
class GSpectrometerCalibrationDlg : public GXPlatformDlg
{
public:
    static constexpr int kTickMs = 1000;
    static constexpr int32_t kHelpPage = 141;
    // Samples averaged for the reference once the best sample time is known.
    static constexpr int32_t kReferenceScans = 10;

    GSpectrometerCalibrationDlg();
    ~GSpectrometerCalibrationDlg() override;

    void Initialize(GControlHost* pDialog, SSpectrometerCalibration* pRecord);
    void OnTimerFired() override;
    void OnSkipWarmup();
    void OnBlankCuvetteReady();
    void OnDisable();
    bool OnOK() override;
    void OnHelp() override;
    // The window's orders: each control's action to its reaction, by outlet name.
    void OnControlAction(const std::string& sOutlet);

    SSpectrometerCalibration* m_pRecord = nullptr;
    std::unique_ptr<GQBXTimerMessageObj> m_pTimerTarget;
    GQBXTimer m_Timer;
    unsigned long m_nWarmupSecondsRemaining = 0;
    // Ticks until Skip Warm-up may be used.
    unsigned long m_nSkipCountdown = 0;
    unsigned long m_nFirstPixelIndex = 0;
    unsigned long m_nLastPixelIndex = 0;
    bool m_bBlankDone = false;
    bool m_bWarmupDone = false;

private:
    void Enable(GControlID nID, bool bEnabled);
    void ShowWaitingSeconds();
};
