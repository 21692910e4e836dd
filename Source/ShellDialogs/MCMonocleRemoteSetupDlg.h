#pragma once

#include "ShellDialogs/MCDlg.h"

class ZIDIMonocleSource;

// The motion detector set up to collect on its own ("MonocleRemoteSetupDlg" layout): what to do and the
// settings it stores with; only OK, Cancel and Help act.
class MCMonocleRemoteSetupDlg : public MCDlg
{
public:
    explicit MCMonocleRemoteSetupDlg(GtkBuilder* pBuilder);
    void setupDialog(ZIDIMonocleSource* pSource);

    static constexpr const char* kNibName = "MonocleRemoteSetupDlg";
};
