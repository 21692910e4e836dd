#pragma once

#include "ShellDialogs/MCDlg.h"

struct SWURemoteSetupRecord;

// The power meter's logging set-up dialog ("WattsUpRemoteSetup" layout): the interval, the memory-full
// pop-up and the channel check boxes, whose actions go to the dialog logic.
class MCWuRemoteSetupDlg : public MCDlg
{
public:
    explicit MCWuRemoteSetupDlg(GtkBuilder* pBuilder);

    // Makes the logic on the record, which stays the caller's.
    void setupDialog(SWURemoteSetupRecord* pRecord);
};
