#pragma once

#include "ShellDialogs/MCDlg.h"

struct SGUIConstantDlgOptions;

// A parameter control's options ("ConstantOptsDlg" layout); Edit opens the math constants dialog.
class MCConstantOptsDlg : public MCDlg
{
public:
    explicit MCConstantOptsDlg(GtkBuilder* pBuilder);
    ~MCConstantOptsDlg() override;
    void setupDialog(SGUIConstantDlgOptions* pRecord);

    static constexpr const char* kNibName = "ConstantOptsDlg";
};
