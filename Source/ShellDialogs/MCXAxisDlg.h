#pragma once

#include "ShellDialogs/MCDlg.h"

struct SGUIGraphCartesianMultiDlgOptions;

// The X axis options ("XAxisDlg" layout) of a Cartesian graph: the column chosen is read at OK.
class MCXAxisDlg : public MCDlg
{
public:
    explicit MCXAxisDlg(GtkBuilder* pBuilder);
    ~MCXAxisDlg() override;
    void setupDialog(SGUIGraphCartesianMultiDlgOptions* pRecord);

    static constexpr const char* kNibName = "XAxisDlg";
};
