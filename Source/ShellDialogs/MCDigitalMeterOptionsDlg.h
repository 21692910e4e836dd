#pragma once

#include "ShellDialogs/MCDlg.h"

struct SGUIDigitalMeterDlgOptions;

// A digital meter's options ("DigitalMeterOptionsDlg" layout); the alarm box enables the alarm's controls.
class MCDigitalMeterOptionsDlg : public MCDlg
{
public:
    explicit MCDigitalMeterOptionsDlg(GtkBuilder* pBuilder);
    ~MCDigitalMeterOptionsDlg() override;
    void setupDialog(SGUIDigitalMeterDlgOptions* pRecord);

    static constexpr const char* kNibName = "DigitalMeterOptionsDlg";
};
