#pragma once

#include "ShellDialogs/MCDlg.h"

struct SDigitalOutTrigger;

// The digital control unit's output lines ("DigitalOutDlg" layout): per line its activation, two trigger
// expressions joined by a Boolean, and a test check box; and when the lines start.
class MCDigitalOutDlg : public MCDlg
{
public:
    explicit MCDigitalOutDlg(GtkBuilder* pBuilder);
    void setupDialog(SDigitalOutTrigger* pRecord);

    static constexpr const char* kNibName = "DigitalOutDlg";
};
