#pragma once

#include "ShellDialogs/MCDlg.h"

struct SCollectWarning;

// The warning before a collection when the latest run is not stored ("CollectWarningDlg" layout): each of its three buttons writes its choice and ends the dialog; Cancel leaves the preset.
class MCCollectWarningDlg : public MCDlg
{
public:
    explicit MCCollectWarningDlg(GtkBuilder* pBuilder);
    void setupDialog(SCollectWarning* pRecord);

    static constexpr const char* kNibName = "CollectWarningDlg";
};
