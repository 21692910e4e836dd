#include "ShellDialogs/MCBenchlinkRemoteSetupDlg.h"

#include "Dialogs/GBenchlinkRemoteSetupDlg.h"

#include <memory>

MCBenchlinkRemoteSetupDlg::MCBenchlinkRemoteSetupDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCBenchlinkRemoteSetupDlg") {}

void MCBenchlinkRemoteSetupDlg::setupDialog(ZIDIBenchlinkSource* pRecord)
{
    SetHostedLogic(std::make_unique<GBenchlinkRemoteSetupDlgHost>(this, pRecord));
    BindActionsToHostedLogic({});
}
