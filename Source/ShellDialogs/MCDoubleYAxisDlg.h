#pragma once

#include "ShellDialogs/MCDlg.h"

struct SCartesianAxesOptions;

// The right Y axis options ("DoubleYAxisDlg" layout): it edits the right axis and checks it against the
// left one at OK.
class MCDoubleYAxisDlg : public MCDlg
{
public:
    explicit MCDoubleYAxisDlg(GtkBuilder* pBuilder);
    ~MCDoubleYAxisDlg() override;
    void setupDialog(SCartesianAxesOptions* pRecord);

    static constexpr const char* kNibName = "DoubleYAxisDlg";
};
