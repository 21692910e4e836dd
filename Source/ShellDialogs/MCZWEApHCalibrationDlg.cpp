/*
 * Makes the pH calibration window available through the dialog registry and ties its buttons to
 * the calibration logic. The registered factory makes the controller, takes the hardware interface
 * from the request and passes it to setup, which creates the logic and binds the buttons. The
 * button callbacks capture the bare logic pointer, so the logic must live as long as they can
 * fire.
 */
#include "ShellDialogs/MCZWEApHCalibrationDlg.h"

#include "Base/GUtils.h"
#include "Dialogs/Framework/GControlPeer.h"
#include "Lumo/GZWEApHCalibrationDlg.h"
#include "ShellDialogs/MCDialogRegistry.h"

#include <functional>
#include <string>
#include <utility>

namespace
{
using D = GZWEApHCalibrationDlg;

// An outlet the layout lacks is passed over without an error.
void Bind(MCDlg& dialog, D::EOutlet eOutlet, std::function<void()> action)
{
    if (GControlPeer* pControl = dialog.ValueForKey(D::OutletName(eOutlet)))
        pControl->ConnectAction(std::move(action));
}
} // namespace

MCZWEApHCalibrationDlg::MCZWEApHCalibrationDlg(GtkBuilder* pBuilder)
    : MCDlg(pBuilder, "MCZWEApHCalibrationDlg")
{
}

void MCZWEApHCalibrationDlg::setup(std::shared_ptr<Lumo::HWInterface> pInterface)
{
    auto* pLogic = new GZWEApHCalibrationDlg(this, std::move(pInterface));
    SetDialogLogic(pLogic);
    Bind(*this, D::kPoint1KeepButton, [pLogic] { pLogic->OnKeep1(); });
    Bind(*this, D::kPoint2KeepButton, [pLogic] { pLogic->OnKeep2(); });
    Bind(*this, D::kPoint3KeepButton, [pLogic] { pLogic->OnKeep3(); });
    Bind(*this, D::kSaveCalibrationButton, [pLogic] { pLogic->OnSaveCalibration(); });
    Bind(*this, D::kRestoreFactoryButton, [pLogic] { pLogic->OnFactoryRestore(); });
}

// The cast gives null both when there is no logic and when it is of another kind; null is still
// returned if the assertion lets the call go on.
GZWEApHCalibrationDlg* MCZWEApHCalibrationDlg::dialog() const
{
    auto* pDialog = dynamic_cast<GZWEApHCalibrationDlg*>(xplatDialogPtr());
    GUtils::AssertPreamble(pDialog != nullptr, __FILE__, __func__, __LINE__, L"Got NULL dialog subclass.");
    return pDialog;
}

void MCZWEApHCalibrationDlg::registerLayout()
{
    // A second call leaves the first registration in place.
    if (MCDialogRegistry::IsRegistered(kNibName))
        return;
    MCDialogRegistry::Register(kNibName,
                               [](GtkBuilder* pBuilder, const SModalDialogRequest& request)
                               {
                                   auto pController = std::make_unique<MCZWEApHCalibrationDlg>(pBuilder);
                                   // The record must point to a shared_ptr to the interface, not
                                   // to the interface itself, as the cast is unchecked. A null
                                   // record gives the logic an empty pointer; otherwise it gets a
                                   // copy that shares ownership.
                                   const auto* pInterface =
                                       static_cast<const std::shared_ptr<Lumo::HWInterface>*>(
                                           request.m_pRecord);
                                   pController->setup(pInterface != nullptr ? *pInterface : nullptr);
                                   return std::unique_ptr<MCDlg>(std::move(pController));
                               });
}
