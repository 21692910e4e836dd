// The pH calibration dialog's window is the shell's.
#include "Lumo/GZWEApHCalibrationDlg.h"

#include "Dialogs/Framework/GModalDialogHost.h"

#include <utility>

void GZWEApHCalibrationDlg::InvokeDialogForInterface(std::shared_ptr<Lumo::HWInterface> pInterface)
{
    GModalDialogHost::Get().ZWEApHCalibrationDialog(std::move(pInterface));
}
