/*
 * Creates the logic for one source and installs it with SetDialogLogic before Initialize connects
 * it to this controller.
 */
#include "ShellDialogs/MCMonocleRemoteSetupDlg.h"

#include "Transports/Hopper/GMonocleRemoteSetupDlg.h"

MCMonocleRemoteSetupDlg::MCMonocleRemoteSetupDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCMonocleRemoteSetupDlg") {}

void MCMonocleRemoteSetupDlg::setupDialog(ZIDIMonocleSource* pSource)
{
    auto* pLogic = new GMonocleRemoteSetupDlg();
    SetDialogLogic(pLogic);
    pLogic->Initialize(this, pSource);
}
