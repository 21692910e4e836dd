/*
 * Gives the new logic to the base class first, then initialises it with this dialog and the
 * caller's record.
 */
#include "ShellDialogs/MCElutorWaitDlg.h"

#include "Dialogs/GElutorWaitForCollectDlg.h"

MCElutorWaitDlg::MCElutorWaitDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCElutorWaitDlg")
{
}

void MCElutorWaitDlg::setupDialog(SElutorCollect* pRecord)
{
    auto* pLogic = new GElutorWaitForCollectDlg();
    SetDialogLogic(pLogic);
    pLogic->Initialize(this, pRecord);
}
