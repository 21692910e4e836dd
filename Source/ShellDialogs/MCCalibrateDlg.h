#pragma once

#include "ShellDialogs/MCTabbedDlg.h"

class GCalibrateDlgHost;
struct SCalibrateOptions;

// The sensor calibration dialog ("CalibrateDlg" layout): the pages "info", "equation", "calibrate" and
// "storage", each served by its own panel and swapped as the user changes page. A sensor that cannot be
// calibrated keeps only "info". The name, calibration pop-up and calibration text that every page repeats,
// and the units' insert-symbol pop-up, are answered by the page being shown (during a switch, the page
// being switched to).
class MCCalibrateDlg : public MCTabbedDlg
{
public:
    explicit MCCalibrateDlg(GtkBuilder* pBuilder);
    ~MCCalibrateDlg() override;

    void setupDialog(SCalibrateOptions* pRecord);
    GCalibrateDlgHost* dialogHost() const;
    // True while a calibration dialog's controller is set up and not yet gone.
    static bool isCalibrateDialogRunning();

    GControlPeer* ValueForKey(const std::string& sOutletName) override;
    // The special characters go into whichever field has the focus; no field is chosen for them.
    void handlePopupNotification(const std::string& /*sOutlet*/, int32_t /*nTag*/) override {}

    static constexpr const char* kNibName = "CalibrateDlg";
};
