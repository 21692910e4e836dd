/*
 * Hosts the sign-in logic through the generic GDialogLogicHost template rather than a host class
 * of its own, then binds the link button's action to it.
 */
#include "ShellDialogs/MCExportUserLoginOptsDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/GExportUserLoginOptsDlg.h"

#include <memory>

MCExportUserLoginOptsDlg::MCExportUserLoginOptsDlg(GtkBuilder* pBuilder)
    : MCDlg(pBuilder, "MCExportUserLoginOptsDlg")
{
}

void MCExportUserLoginOptsDlg::setupDialog(SGUIExportUserOptions* pRecord)
{
    SetHostedLogic(std::make_unique<GDialogLogicHost<GExportUserLoginOptsDlg>>(this, pRecord));
    BindActionsToHostedLogic({"_exportThirdPartyLinkButton"});
}
