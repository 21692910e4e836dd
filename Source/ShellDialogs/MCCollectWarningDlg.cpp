/*
 * Connects the warning's three buttons to logic hosted over the caller's record, which must
 * therefore outlive the setup call.
 */
#include "ShellDialogs/MCCollectWarningDlg.h"

#include "Dialogs/GCollectWarningDlg.h"

#include <memory>

MCCollectWarningDlg::MCCollectWarningDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCCollectWarningDlg") {}

void MCCollectWarningDlg::setupDialog(SCollectWarning* pRecord)
{
    SetHostedLogic(std::make_unique<GCollectWarningDlgHost>(this, pRecord));
    BindActionsToHostedLogic({"mCollectWarningStore", "mCollectWarningContinue", "mCollectWarningAppend"});
}
