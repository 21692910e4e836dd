#include "ShellDialogs/MCAccessibilityTimerDlg.h"

#include "App/GAccessibilityTimerDlg.h"

MCAccessibilityTimerDlg::MCAccessibilityTimerDlg(GtkBuilder* pBuilder)
    : MCDlg(pBuilder, "MCAccessibilityTimerDlg")
{
}

void MCAccessibilityTimerDlg::setupDialog(SAccessibilityTimer* pTimer)
{
    auto* pLogic = new GAccessibilityTimerDlg();
    SetDialogLogic(pLogic);
    pLogic->Initialize(this, pTimer);
}
