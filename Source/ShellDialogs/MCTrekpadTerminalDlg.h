#pragma once

#include "ShellDialogs/MCDlg.h"

class ZIDITrekpadSource;

// The handheld's terminal ("TPTerminalDlg" layout): a command line with its reply, and the single-file
// copies between the computer and the handheld. OK always closes it.
class MCTrekpadTerminalDlg : public MCDlg
{
public:
    static constexpr const char* kNibName = "TPTerminalDlg";

    explicit MCTrekpadTerminalDlg(GtkBuilder* pBuilder);
    void setupDialog(ZIDITrekpadSource* pSource);
};
