/*
 * Hosts the step logic on the caller's record, then routes the single mSetDeltaDelta control to
 * it.
 */
#include "ShellDialogs/MCSetDeltaDlg.h"

#include "Dialogs/GSetDeltaDlg.h"

#include <memory>

MCSetDeltaDlg::MCSetDeltaDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCSetDeltaDlg") {}

void MCSetDeltaDlg::setupDialog(SSetDelta* pRecord)
{
    SetHostedLogic(std::make_unique<GSetDeltaDlgHost>(this, pRecord));
    BindActionsToHostedLogic({"mSetDeltaDelta"});
}
