/*
 * Declares the dialog controller that works on an SFileSettings record passed in by pointer
 * through setupDialog.
 */
#pragma once

#include "ShellDialogs/MCDlg.h"

struct SFileSettings;

// The document's file settings ("FileSettingsDlg" layout).
class MCFileSettingsDlg : public MCDlg
{
public:
    explicit MCFileSettingsDlg(GtkBuilder* pBuilder);
    void setupDialog(SFileSettings* pRecord);

    static constexpr const char* kNibName = "FileSettingsDlg";
};
