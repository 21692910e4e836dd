#pragma once

#include "Dialogs/Framework/GXPlatformDlg.h"

struct SCalibrateOptions;

// The calibration dialog's own logic: its tabs check their own actions, so OK always closes, and help
// follows the tab in front.
class GCalibrateDlg : public GXPlatformDlg
{
public:
    ~GCalibrateDlg() override = default;

    void Initialize(GControlHost* pDialog, SCalibrateOptions* pRecord);
    bool OnOK() override { return true; }
    void OnHelp() override;

    SCalibrateOptions* m_pRecord = nullptr;
};
