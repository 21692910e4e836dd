#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"
#include "Objects/GQBXTimer.h"
#include "Sensors/SCalibPoint.h"

#include <memory>
#include <vector>

struct SCalibrateOptions;
class GQBXTimerMessageObj;
class ZIDISensor;
class ZIDISource;

// The calibrate tab: the dialog's sensor, and every connected sensor of its kind that shows the same
// units, read live in volts while the user keeps one to three reference points; the fitted calibration
// becomes the record's session calibration. The sensors themselves stay as they were.
class GCalibrateLivePanel : public GXPlatformDlg
{
public:
    static constexpr int kLiveTickMs = 500;
    static constexpr uint64_t kRows = 4;

    GCalibrateLivePanel();
    // A running calibration stops with the panel.
    ~GCalibrateLivePanel() override;

    void Initialize(GControlHost* pDialog, SCalibrateOptions* pRecord);
    void InitIDs();
    void OnHelp() override {}
    void OnTimerFired() override;
    // Leaving the tab stops a running calibration.
    void GetControls() override;
    void SetControls() override;

    void Refresh();
    void EnableShowControls(uint64_t nPoint, bool bEnable, bool bShow);
    uint64_t GetNumberOfCalibrationSets();
    void PropagateUnitsFromEditControl();
    void OnCalibrateNow();
    void StartLiveCalibration();
    void StopLiveCalibration();
    void OnKeep(uint64_t nPoint);
    void CompleteLiveCalibration();
    void OnChangeCalibration();
    void OnSensor(uint64_t nRow);
    void OnScroll();
    void OnEditValue0() { OnEditValue(0); }
    void OnEditValue1() { OnEditValue(1); }
    void OnEditValue2() { OnEditValue(2); }
    void OnSinglePoint();

    SCalibrateOptions* m_pRecord = nullptr;
    std::vector<ZIDISensor*> m_vSensors;
    std::vector<bool> m_vSelected;
    std::vector<double> m_vReadings;
    std::vector<ZIDISource*> m_vSources;
    std::vector<std::vector<SCalibPoint>> m_vPoints;
    bool m_bCalibrating = false;
    uint64_t m_nScrollPosition = 0;
    std::unique_ptr<GQBXTimerMessageObj> m_pTimerTarget;
    GQBXTimer m_Timer;
    cppstring m_sSavedUnits;
    std::vector<GControlID> m_vSensorRowIDs;
    std::vector<GControlID> m_vReadoutIDs;

private:
    void OnEditValue(uint64_t nPoint);
    void RedoPoints();
    void CancelLiveCalibration();
    cppstring TypedUnits();
};
