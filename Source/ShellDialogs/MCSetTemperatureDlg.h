#pragma once

#include "ShellDialogs/MCDlg.h"

struct STemperature;

// A temperature with its unit ("SetTemperatureDlg" layout).
class MCSetTemperatureDlg : public MCDlg
{
public:
    explicit MCSetTemperatureDlg(GtkBuilder* pBuilder);
    void setupDialog(STemperature* pRecord);

    static constexpr const char* kNibName = "SetTemperatureDlg";
};
