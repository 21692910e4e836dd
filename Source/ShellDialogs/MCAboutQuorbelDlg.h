#pragma once

#include "ShellDialogs/MCDlg.h"

// The About box of the publisher ("AboutQuorbelDlg" layout); it has no record.
class MCAboutQuorbelDlg : public MCDlg
{
public:
    explicit MCAboutQuorbelDlg(GtkBuilder* pBuilder);
    void setupDialog();

    static constexpr const char* kNibName = "AboutQuorbelDlg";
};
