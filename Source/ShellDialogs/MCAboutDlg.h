#pragma once

#include "ShellDialogs/MCDlg.h"

// The program's About box ("AboutDlg" layout); it has no record.
class MCAboutDlg : public MCDlg
{
public:
    explicit MCAboutDlg(GtkBuilder* pBuilder);
    void setupDialog();

    static constexpr const char* kNibName = "AboutDlg";
};
