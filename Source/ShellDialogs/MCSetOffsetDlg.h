/*
 * The controller adds no state to MCDlg; the record arrives through setupDialog, not the
 * constructor.
 */
#pragma once

#include "ShellDialogs/MCDlg.h"

struct SOffset;

// A sensor offset ("SetOffsetDlg" layout).
class MCSetOffsetDlg : public MCDlg
{
public:
    explicit MCSetOffsetDlg(GtkBuilder* pBuilder);
    void setupDialog(SOffset* pRecord);

    static constexpr const char* kNibName = "SetOffsetDlg";
};
