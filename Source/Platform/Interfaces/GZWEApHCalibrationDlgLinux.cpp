// The pH calibration dialog's window: its logic runs on the responder's host when one is set.
#include "Lumo/GZWEApHCalibrationDlg.h"

#include "Base/GUtils.h"
#include "Platform/Responder/GDialogResponder.h"
#include "ShellDialogs/MCDialogRegistry.h"
#include "ShellDialogs/MCZWEApHCalibrationDlg.h"

void GZWEApHCalibrationDlg::InvokeDialogForInterface(std::shared_ptr<Lumo::HWInterface> pInterface)
{
    // The window offers it only for an amplifier in pH mode; anything else has no pH to calibrate, and the
    // request is dropped rather than ending the program.
    if (pInterface == nullptr || pInterface->Type() != Lumo::kHWInterfaceTypeZWEApH)
    {
        GUtils::Trace(L"*** No electrode amplifier in pH mode to calibrate.", __FILE__, __func__, __LINE__);
        return;
    }
    SModalDialogRequest request;
    request.m_sNibName = "ZWEApHCalibration";
    request.m_sControllerName = "MCZWEApHCalibrationDlg";
    request.m_eSetup = EDialogSetup::kSetupDlg;
    request.m_pRecord = &pInterface;
    if (GDialogResponder::HasLogicHost())
    {
        GDialogResponder::RunOnLogicHost(
            request,
            [&pInterface](GControlHost* pControls) -> std::unique_ptr<GModalDialogLogic>
            { return std::make_unique<GZWEApHCalibrationDlgHost>(pControls, pInterface); });
        return;
    }
    if (GDialogResponder::HasModalDialogHandler())
    {
        GDialogResponder::RunModalDialog(request);
        return;
    }
    MCZWEApHCalibrationDlg::registerLayout();
    MCDialogRegistry::RunModal(request);
}
