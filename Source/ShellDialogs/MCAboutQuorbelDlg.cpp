#include "ShellDialogs/MCAboutQuorbelDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/GAboutDlg.h"
#include "Dialogs/GAboutQuorbelDlg.h"

#include <memory>

MCAboutQuorbelDlg::MCAboutQuorbelDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCAboutQuorbelDlg")
{
}

void MCAboutQuorbelDlg::setupDialog()
{
    SetHostedLogic(std::make_unique<GDialogLogicHost<GAboutQuorbelDlg>>(this));
    BindActionsToHostedLogic({GAboutDlg::kWebSiteOutlet});
}
