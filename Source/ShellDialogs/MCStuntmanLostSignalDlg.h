#pragma once

#include "ShellDialogs/MCDlg.h"

class ZIDISource;

// The dialog of a wireless dynamics sensor unit that stopped answering ("StuntmanLostSignalDlg" layout):
// try again, keep it offline or remove it; each choice ends the dialog itself.
class MCStuntmanLostSignalDlg : public MCDlg
{
public:
    explicit MCStuntmanLostSignalDlg(GtkBuilder* pBuilder);
    void setupDialog(ZIDISource* pSource);

    static constexpr const char* kNibName = "StuntmanLostSignalDlg";
};
