#pragma once

#include "ShellDialogs/MCDlg.h"

struct SAnalogOut;

// The older interface's analog output ("AnalogOutDlg" layout): the waveform pop-up refills the limits.
class MCAnalogOutDlg : public MCDlg
{
public:
    explicit MCAnalogOutDlg(GtkBuilder* pBuilder);
    void setupDialog(SAnalogOut* pRecord);

    static constexpr const char* kNibName = "AnalogOutDlg";
};
