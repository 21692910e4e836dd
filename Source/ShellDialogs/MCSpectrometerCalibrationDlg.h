#pragma once

#include "ShellDialogs/MCDlg.h"

struct SSpectrometerCalibration;

// The spectrometer's calibration ("SpectrometerCalibrationDlg" layout): warm-up, then the blank cuvette; the logic's own timer follows the lamp.
class MCSpectrometerCalibrationDlg : public MCDlg
{
public:
    explicit MCSpectrometerCalibrationDlg(GtkBuilder* pBuilder);
    void setupDialog(SSpectrometerCalibration* pRecord);

    static constexpr const char* kNibName = "SpectrometerCalibrationDlg";
};
