#pragma once

#include "ShellDialogs/MCDlg.h"

struct SGUIGraphFFTOptions;

// The FFT graph options ("GraphFFTOptionsDlg" layout): title, legend, peak frequency, ticks, the base column
// with its columns (each checked on its own), the two axes and the region.
class MCGraphFFTOptionsDlg : public MCDlg
{
public:
    explicit MCGraphFFTOptionsDlg(GtkBuilder* pBuilder);
    ~MCGraphFFTOptionsDlg() override;
    void setupDialog(SGUIGraphFFTOptions* pRecord);

    static constexpr const char* kNibName = "GraphFFTOptionsDlg";
};
