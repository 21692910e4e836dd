/*
 * Declares the integral helper's options window, which takes its record in setupDialog and
 * releases the logic hosted for it on destruction.
 */
#pragma once

#include "ShellDialogs/MCDlg.h"

struct SGUIHelperDataIntegralDlgOptions;

// The integral helper's options ("HelperIntegralOptionsDlg" layout).
class MCHelperIntegralOptionsDlg : public MCDlg
{
public:
    explicit MCHelperIntegralOptionsDlg(GtkBuilder* pBuilder);
    ~MCHelperIntegralOptionsDlg() override;
    void setupDialog(SGUIHelperDataIntegralDlgOptions* pRecord);

    static constexpr const char* kNibName = "HelperIntegralOptionsDlg";
};
