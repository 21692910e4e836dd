#pragma once

#include "ShellDialogs/MCDlg.h"

struct SGUIThermometerDlgOptions;

// A thermometer's options ("ThermometerOptionsDlg" layout): the second scale is none, Fahrenheit or Celsius.
class MCThermometerOptionsDlg : public MCDlg
{
public:
    explicit MCThermometerOptionsDlg(GtkBuilder* pBuilder);
    ~MCThermometerOptionsDlg() override;
    void setupDialog(SGUIThermometerDlgOptions* pRecord);

    static constexpr const char* kNibName = "ThermometerOptionsDlg";
};
