#pragma once

#include "ShellDialogs/MCDlg.h"

struct SCustomCurveFit;

// The user-function dialog ("CustomCurveFitDlg" layout): the function's form, its equation and its
// description; OK checks the equation.
class MCCustomCurveFitDlg : public MCDlg
{
public:
    explicit MCCustomCurveFitDlg(GtkBuilder* pBuilder);
    ~MCCustomCurveFitDlg() override;

    void setupDialog(SCustomCurveFit* pRecord);

    static constexpr const char* kNibName = "CustomCurveFitDlg";
};
