#pragma once

#include "ShellDialogs/MCDlg.h"

struct SGUIHelperDataCurveFitDlgOptions;

// The linear fit helper's options ("HelperLinearFitOptionsDlg" layout); choosing a precision only marks it
// changed, the number is read at OK.
class MCHelperLinearFitOptionsDlg : public MCDlg
{
public:
    explicit MCHelperLinearFitOptionsDlg(GtkBuilder* pBuilder);
    ~MCHelperLinearFitOptionsDlg() override;
    void setupDialog(SGUIHelperDataCurveFitDlgOptions* pRecord);

    static constexpr const char* kNibName = "HelperLinearFitOptionsDlg";
};
