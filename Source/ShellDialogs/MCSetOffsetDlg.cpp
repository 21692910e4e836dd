/*
 * Wraps GSetOffsetDlg in the generic logic host, built on the caller's record, and routes the
 * mSetOffset control to it.
 */
#include "ShellDialogs/MCSetOffsetDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/GSetOffsetDlg.h"

#include <memory>

MCSetOffsetDlg::MCSetOffsetDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCSetOffsetDlg") {}

void MCSetOffsetDlg::setupDialog(SOffset* pRecord)
{
    SetHostedLogic(std::make_unique<GDialogLogicHost<GSetOffsetDlg>>(this, pRecord));
    BindActionsToHostedLogic({"mSetOffset"});
}
