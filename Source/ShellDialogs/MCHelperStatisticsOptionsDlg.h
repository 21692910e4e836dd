/*
 * Declares the statistics helper's options window, pairing a setupDialog that hosts the logic with
 * a destructor that ends it before the controls.
 */
#pragma once

#include "ShellDialogs/MCDlg.h"

struct SGUIHelperDataStatisticsDlgOptions;

// The statistics helper's options ("HelperStatisticsOptionsDlg" layout).
class MCHelperStatisticsOptionsDlg : public MCDlg
{
public:
    explicit MCHelperStatisticsOptionsDlg(GtkBuilder* pBuilder);
    ~MCHelperStatisticsOptionsDlg() override;
    void setupDialog(SGUIHelperDataStatisticsDlgOptions* pRecord);

    static constexpr const char* kNibName = "HelperStatisticsOptionsDlg";
};
