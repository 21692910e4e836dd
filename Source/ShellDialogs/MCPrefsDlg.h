#pragma once

#include "ShellDialogs/MCDlg.h"

class GPreferences;

// The preferences ("PrefsDlg" layout), edited on the live preferences; OK writes them.
class MCPrefsDlg : public MCDlg
{
public:
    explicit MCPrefsDlg(GtkBuilder* pBuilder);
    void setupDialog(GPreferences* pPreferences);

    static constexpr const char* kNibName = "PrefsDlg";
};
