#pragma once

#include "ShellDialogs/MCDlg.h"

class ZIDIStuntmanSource;

// The wireless dynamics sensor's remote set-up dialog ("StuntmanRemoteSetupDlg" layout): the coming
// stored run's summary, the stop-button choice and the memory button.
class MCStuntmanRemoteSetupDlg : public MCDlg
{
public:
    explicit MCStuntmanRemoteSetupDlg(GtkBuilder* pBuilder);
    void setupDialog(ZIDIStuntmanSource* pSource);

    static constexpr const char* kNibName = "StuntmanRemoteSetupDlg";
};
