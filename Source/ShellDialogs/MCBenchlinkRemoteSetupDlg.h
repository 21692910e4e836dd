#pragma once

#include "ShellDialogs/MCDlg.h"

class ZIDIBenchlinkSource;

// The older interface set up to collect on its own ("BenchlinkRemoteSetupDlg" layout): the planned run, described; only OK, Cancel and Help act.
class MCBenchlinkRemoteSetupDlg : public MCDlg
{
public:
    explicit MCBenchlinkRemoteSetupDlg(GtkBuilder* pBuilder);
    void setupDialog(ZIDIBenchlinkSource* pRecord);

    static constexpr const char* kNibName = "BenchlinkRemoteSetupDlg";
};
