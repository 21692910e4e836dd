#pragma once

#include "ShellDialogs/MCDlg.h"

struct SBurnSmartSensor;

// A calibration written into a smart sensor ("BurnSmartSensorDlg" layout): a new page or one replaced, and the default page, which keeps the user's choice when the logic refills it.
class MCBurnSmartSensorDlg : public MCDlg
{
public:
    explicit MCBurnSmartSensorDlg(GtkBuilder* pBuilder);
    void setupDialog(SBurnSmartSensor* pRecord);

    static constexpr const char* kNibName = "BurnSmartSensorDlg";
};
