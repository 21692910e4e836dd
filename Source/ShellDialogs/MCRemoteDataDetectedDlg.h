#pragma once

#include "ShellDialogs/MCDlg.h"

struct SRemoteDataDetected;

// The notice that connected devices hold stored runs ("RemoteDataDetectedDlg" layout): Yes, No and Cancel
// each write their answer (0, 1, 2) into the record and end the dialog; the opener reads the answer.
class MCRemoteDataDetectedDlg : public MCDlg
{
public:
    explicit MCRemoteDataDetectedDlg(GtkBuilder* pBuilder);
    void setupDialog(SRemoteDataDetected* pRecord);

    // The dialog's own Cancel button is the standard one, which the logic shows or hides.
    GControlPeer* ValueForKey(const std::string& sOutletName) override;

    static constexpr const char* kNibName = "RemoteDataDetectedDlg";
};
