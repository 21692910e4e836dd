/*
 * Installs the logic host over the caller's record and then routes the actions of five controls to
 * it, the host coming first because the binding is to hosted logic.
 */
#include "ShellDialogs/MCCalibrateDropCounterDlg.h"

#include "Dialogs/GCalibrateDropCounterDlg.h"

#include <memory>

MCCalibrateDropCounterDlg::MCCalibrateDropCounterDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCCalibrateDropCounterDlg") {}

void MCCalibrateDropCounterDlg::setupDialog(SDropCalib* pRecord)
{
    SetHostedLogic(std::make_unique<GCalibrateDropCounterDlgHost>(this, pRecord));
    BindActionsToHostedLogic({"mCalibdropManual", "mCalibdropAutomatic", "mCalibdropStart", "mCalibdropEditDpml", "mCalibdropEditVolume"});
}
