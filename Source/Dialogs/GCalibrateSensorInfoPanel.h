#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <vector>

struct SCalibrateOptions;
class ZIDISensor;

// The sensor-information tab of the calibration dialog: what the sensor is, where to read about it, and
// which of its calibrations is chosen.
class GCalibrateSensorInfoPanel : public GXPlatformDlg
{
public:
    ~GCalibrateSensorInfoPanel() override = default;

    void Initialize(GControlHost* pDialog, SCalibrateOptions* pRecord);
    void OnHelp() override {}
    void GetControls() override {}
    void SetControls() override;

    void OnChangeCalibration();
    void OnAdvanced();
    void OnURL();

    // Shared by every tab: the record's calibrations in a pop-up, the chosen one selected.
    static void FillCalibrationPopup(GControlHost* pDialog, GControlID nPopup, const SCalibrateOptions& record);
    // The pop-up's choice becomes the record's; false for a choice outside the list.
    static bool StoreCalibrationChoice(GControlHost* pDialog, GControlID nPopup, SCalibrateOptions* pRecord);

    SCalibrateOptions* m_pRecord = nullptr;
};
