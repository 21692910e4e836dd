#include "Video/GCenterOfMassSettingsDlg.h"

#include "Platform/Responder/GDialogResponder.h"
#include "Shell/TallyscopeAppController.h"
#include "ShellDialogs/MCCenterOfMassDlg.h"
#include "ShellDialogs/MCDialogRegistry.h"
#include "Video/SCenterOfMassSettings.h"

#include <memory>

// The centre-of-mass dialog: on the responder's host when one plays dialogs, else through the scripted
// responder or the layout's registered window.
bool GCenterOfMassSettingsDlg::OSInvoke(SCenterOfMassSettings* pRecord)
{
    SModalDialogRequest request;
    request.m_sNibName = "CenterOfMassDlg";
    request.m_sControllerName = "MCCenterOfMassDlg";
    request.m_pRecord = pRecord;
    if (pRecord == nullptr)
        return false;
    if (GDialogResponder::HasLogicHost())
    {
        const long nResult = GDialogResponder::RunOnLogicHost(
            request, [pRecord](GControlHost* pControls) -> std::unique_ptr<GModalDialogLogic>
            { return std::make_unique<GCenterOfMassSettingsDlgHost>(pControls, pRecord); });
        return nResult == TallyscopeAppController::kModalResponseOK;
    }
    MCDialogRegistry::RegisterController<MCCenterOfMassDlg, SCenterOfMassSettings>(MCCenterOfMassDlg::kNibName);
    std::optional<long> nResult;
    if (GDialogResponder::HasModalDialogHandler())
        nResult = GDialogResponder::RunModalDialog(request);
    else
        nResult = MCDialogRegistry::RunModal(request);
    return nResult && *nResult == TallyscopeAppController::kModalResponseOK;
}
