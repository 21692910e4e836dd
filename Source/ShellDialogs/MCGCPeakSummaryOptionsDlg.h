#pragma once

#include "ShellDialogs/MCDlg.h"

struct SGUIHelperGCPeakIntegralSummaryDlgOptions;

// The peak summary's options ("HelperGCPeakSummaryOptionsDlg" layout): the precision of its numbers, decimal
// places or significant figures, and its appearance.
class MCGCPeakSummaryOptionsDlg : public MCDlg
{
public:
    explicit MCGCPeakSummaryOptionsDlg(GtkBuilder* pBuilder);
    ~MCGCPeakSummaryOptionsDlg() override;
    void setupDialog(SGUIHelperGCPeakIntegralSummaryDlgOptions* pRecord);

    static constexpr const char* kNibName = "HelperGCPeakSummaryOptionsDlg";
};
