#pragma once

#include "ShellDialogs/MCDlg.h"

#include <string>

struct SGUIConstantDlgOptions;

// A parameter control's options ("ConstantOptsDlg" layout); Edit opens the math constants dialog.
class MCConstantOptsDlg : public MCDlg
{
public:
    explicit MCConstantOptsDlg(GtkBuilder* pBuilder);
    ~MCConstantOptsDlg() override;
    void setupDialog(SGUIConstantDlgOptions* pRecord);

    // The logic names the Edit button "mParameterControlEditConstantsButton".
    GControlPeer* ValueForKey(const std::string& sOutletName) override;

    static constexpr const char* kNibName = "ConstantOptsDlg";
};
