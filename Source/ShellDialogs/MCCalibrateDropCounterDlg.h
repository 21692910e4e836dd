#pragma once

#include "ShellDialogs/MCDlg.h"

struct SDropCalib;

// The drop counter's calibration ("CalibrateDropCounterDlg" layout); the logic's own timer counts the drops.
class MCCalibrateDropCounterDlg : public MCDlg
{
public:
    explicit MCCalibrateDropCounterDlg(GtkBuilder* pBuilder);
    void setupDialog(SDropCalib* pRecord);

    static constexpr const char* kNibName = "CalibrateDropCounterDlg";
};
