#pragma once

#include "ShellDialogs/MCDlg.h"

struct SAccessibilityTimer;

// The accessibility timer dialog ("AccessibilityTimerDlg" layout); its logic's own timer shows the time
// left while a countdown runs.
class MCAccessibilityTimerDlg : public MCDlg
{
public:
    explicit MCAccessibilityTimerDlg(GtkBuilder* pBuilder);

    // Makes the logic on the record, which stays the caller's.
    void setupDialog(SAccessibilityTimer* pTimer);
};
