/*
 * Declares the gauge options window, which hosts its dialog logic from setupDialog until its
 * destructor lets go.
 */
#pragma once

#include "ShellDialogs/MCDlg.h"

struct SGUIGaugeDlgOptions;

// A gauge's options ("GaugeOptionsDlg" layout).
class MCGaugeOptionsDlg : public MCDlg
{
public:
    explicit MCGaugeOptionsDlg(GtkBuilder* pBuilder);
    ~MCGaugeOptionsDlg() override;
    void setupDialog(SGUIGaugeDlgOptions* pRecord);

    static constexpr const char* kNibName = "GaugeOptionsDlg";
};
