/*
 * Declares the legend options window, which is constructed without logic, receives it in
 * setupDialog and drops it in the destructor.
 */
#pragma once

#include "ShellDialogs/MCDlg.h"

struct SGUIHelperLegendDlgOptions;

// The legend's options ("HelperLegendOptionsDlg" layout).
class MCHelperLegendOptionsDlg : public MCDlg
{
public:
    explicit MCHelperLegendOptionsDlg(GtkBuilder* pBuilder);
    ~MCHelperLegendOptionsDlg() override;
    void setupDialog(SGUIHelperLegendDlgOptions* pRecord);

    static constexpr const char* kNibName = "HelperLegendOptionsDlg";
};
