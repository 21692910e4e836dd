#pragma once

#include "ShellDialogs/MCDlg.h"

struct SGUIHelperDataCurveFitDlgOptions;

// The curve fit helper's options ("HelperCurveFitOptionsDlg" layout); choosing a precision only marks it
// changed, the number is read at OK.
class MCHelperCurveFitOptionsDlg : public MCDlg
{
public:
    explicit MCHelperCurveFitOptionsDlg(GtkBuilder* pBuilder);
    ~MCHelperCurveFitOptionsDlg() override;
    void setupDialog(SGUIHelperDataCurveFitDlgOptions* pRecord);

    static constexpr const char* kNibName = "HelperCurveFitOptionsDlg";
};
