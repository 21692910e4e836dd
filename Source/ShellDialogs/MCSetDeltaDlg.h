#pragma once

#include "ShellDialogs/MCDlg.h"

struct SSetDelta;

// The step of a fit parameter's spinner ("SetDeltaDlg" layout).
class MCSetDeltaDlg : public MCDlg
{
public:
    explicit MCSetDeltaDlg(GtkBuilder* pBuilder);
    void setupDialog(SSetDelta* pRecord);

    static constexpr const char* kNibName = "SetDeltaDlg";
};
