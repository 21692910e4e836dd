/*
 * Wraps GSetRadiationIntervalDlg in the generic logic host, built on the caller's record, and then
 * routes the mRadiationInterval control's action to that logic.
 */
#include "ShellDialogs/MCSetRadiationIntervalDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/GSetRadiationIntervalDlg.h"

#include <memory>

MCSetRadiationIntervalDlg::MCSetRadiationIntervalDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCSetRadiationIntervalDlg") {}

void MCSetRadiationIntervalDlg::setupDialog(SRadiationInterval* pRecord)
{
    SetHostedLogic(std::make_unique<GDialogLogicHost<GSetRadiationIntervalDlg>>(this, pRecord));
    BindActionsToHostedLogic({"mRadiationInterval"});
}
