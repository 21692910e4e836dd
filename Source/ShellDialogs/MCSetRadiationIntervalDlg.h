/*
 * The controller adds no state to MCDlg: construction takes just the builder, and setupDialog
 * brings in the record to work on.
 */
#pragma once

#include "ShellDialogs/MCDlg.h"

struct SRadiationInterval;

// A radiation counting interval ("SetRadiationIntervalDlg" layout).
class MCSetRadiationIntervalDlg : public MCDlg
{
public:
    explicit MCSetRadiationIntervalDlg(GtkBuilder* pBuilder);
    void setupDialog(SRadiationInterval* pRecord);

    static constexpr const char* kNibName = "SetRadiationIntervalDlg";
};
