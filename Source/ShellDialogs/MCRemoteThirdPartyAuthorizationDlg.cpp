/*
 * Hosts the shared authorization logic on the caller's record; no control is bound here, so
 * nothing beyond the base class's own handling reacts during editing.
 */
#include "ShellDialogs/MCRemoteThirdPartyAuthorizationDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/GRemoteThirdPartyAuthorizationDlg.h"

#include <memory>

MCRemoteThirdPartyAuthorizationDlg::MCRemoteThirdPartyAuthorizationDlg(GtkBuilder* pBuilder)
    : MCDlg(pBuilder, "MCRemoteThirdPartyAuthorizationDlg")
{
}

void MCRemoteThirdPartyAuthorizationDlg::setupDialog(SGUIRemoteThirdPartyAuthorizationOpts* pRecord)
{
    SetHostedLogic(std::make_unique<GDialogLogicHost<GRemoteThirdPartyAuthorizationDlg>>(this, pRecord));
}
