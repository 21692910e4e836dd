#pragma once

#include "ShellDialogs/MCDlg.h"

struct SAccessibilitySettings;

// The accessibility settings dialog ("AccessibilitySettingsDlg" layout): a click on a row's check box and
// a move of either scroll bar reach the logic.
class MCAccessibilitySettingsDlg : public MCDlg
{
public:
    explicit MCAccessibilitySettingsDlg(GtkBuilder* pBuilder);

    // Makes the logic on the record, which stays the caller's.
    void setupDialog(SAccessibilitySettings* pSettings);
};
