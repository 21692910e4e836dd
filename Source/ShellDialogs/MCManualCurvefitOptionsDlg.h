#pragma once

#include "ShellDialogs/MCDlg.h"

struct SGUIHelperDataCurveFitDlgOptions;

// The manual fit's options ("ManualCurveFitOptionsDlg" layout). Typing into a coefficient's value or step
// marks only that row as changed, the precision field marks the precision, and a mixed "show" box turns
// on at its first click; what the user never touched keeps the record's value.
class MCManualCurvefitOptionsDlg : public MCDlg
{
public:
    explicit MCManualCurvefitOptionsDlg(GtkBuilder* pBuilder);
    ~MCManualCurvefitOptionsDlg() override;

    void setupDialog(SGUIHelperDataCurveFitDlgOptions* pRecord);

    static constexpr const char* kNibName = "ManualCurveFitOptionsDlg";
};
