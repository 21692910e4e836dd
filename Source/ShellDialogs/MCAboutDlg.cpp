#include "ShellDialogs/MCAboutDlg.h"

#include "Dialogs/GAboutDlg.h"
#include "Dialogs/GDialogLogicHost.h"

#include <memory>

MCAboutDlg::MCAboutDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCAboutDlg")
{
}

void MCAboutDlg::setupDialog()
{
    SetHostedLogic(std::make_unique<GDialogLogicHost<GAboutDlg>>(this));
    BindActionsToHostedLogic({GAboutDlg::kWebSiteOutlet});
}
