#pragma once

#include "ShellDialogs/MCDlg.h"

struct SColumnOptions;

// The options of an FFT or histogram column ("FFTHistColumnOptsDlg" layout): colour, precision and scientific notation.
class MCFFTHistColumnOptsDlg : public MCDlg
{
public:
    explicit MCFFTHistColumnOptsDlg(GtkBuilder* pBuilder);
    void setupDialog(SColumnOptions* pRecord);

    static constexpr const char* kNibName = "FFTHistColumnOptsDlg";
};
