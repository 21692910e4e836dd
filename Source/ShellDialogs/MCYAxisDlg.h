#pragma once

#include "ShellDialogs/MCDlg.h"

struct SGUIGraphCartesianMultiDlgOptions;

// The left Y axis options ("YAxisDlg" layout) of a Cartesian graph; a data set's check box checks all its
// columns.
class MCYAxisDlg : public MCDlg
{
public:
    explicit MCYAxisDlg(GtkBuilder* pBuilder);
    ~MCYAxisDlg() override;
    void setupDialog(SGUIGraphCartesianMultiDlgOptions* pRecord);

    static constexpr const char* kNibName = "YAxisDlg";
};
