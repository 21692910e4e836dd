/*
 * Creates the entry logic, attaches it to the controller, and then initializes it with the
 * controller and the caller's record.
 */
#include "ShellDialogs/MCSimpleEditDlgController.h"

#include "Dialogs/GSimpleEditDlg.h"

MCSimpleEditDlgController::MCSimpleEditDlgController(GtkBuilder* pBuilder)
    : MCDlg(pBuilder, "MCSimpleEditDlgController")
{
}

void MCSimpleEditDlgController::setupDialog(SSimpleEdit* pRecord)
{
    auto* pLogic = new GSimpleEditDlg();
    SetDialogLogic(pLogic);
    pLogic->Initialize(this, pRecord);
}
