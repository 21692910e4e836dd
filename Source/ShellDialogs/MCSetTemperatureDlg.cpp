/*
 * Wraps GSetTemperatureDlg in the generic logic host, built on the caller's record, and then
 * routes the mSetTemp control's action to it.
 */
#include "ShellDialogs/MCSetTemperatureDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/GSetTemperatureDlg.h"

#include <memory>

MCSetTemperatureDlg::MCSetTemperatureDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCSetTemperatureDlg") {}

void MCSetTemperatureDlg::setupDialog(STemperature* pRecord)
{
    SetHostedLogic(std::make_unique<GDialogLogicHost<GSetTemperatureDlg>>(this, pRecord));
    BindActionsToHostedLogic({"mSetTemp"});
}
