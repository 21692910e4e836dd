/*
 * Wraps GSpectrometerCalibrationDlg in the generic logic host, built on the caller's record, and
 * routes three controls to it: calibrating the blank, disabling, and skipping the warm-up.
 */
#include "ShellDialogs/MCSpectrometerCalibrationDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/GSpectrometerCalibrationDlg.h"

#include <memory>

MCSpectrometerCalibrationDlg::MCSpectrometerCalibrationDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCSpectrometerCalibrationDlg") {}

void MCSpectrometerCalibrationDlg::setupDialog(SSpectrometerCalibration* pRecord)
{
    SetHostedLogic(std::make_unique<GDialogLogicHost<GSpectrometerCalibrationDlg>>(this, pRecord));
    BindActionsToHostedLogic({"mSpectrometerCalibrateBlank", "mSpectrometerCalibrateDisable", "mSpectrometerCalibrateSkipWarmup"});
}
