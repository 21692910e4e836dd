#pragma once

#include "ShellDialogs/MCTabbedDlg.h"

struct SGUIGraphCartesianMultiDlgOptions;

// The Cartesian graph options ("GraphCartesianOptsDlg" layout): the graph page and the axes page, each
// filled once; OK reads the axes page, then the graph page, then the graph checks the whole record.
class MCGraphCartesianOptsDlg : public MCTabbedDlg
{
public:
    explicit MCGraphCartesianOptsDlg(GtkBuilder* pBuilder);
    ~MCGraphCartesianOptsDlg() override;
    void setupDialog(SGUIGraphCartesianMultiDlgOptions* pRecord);

    static constexpr const char* kNibName = "GraphCartesianOptsDlg";
};
