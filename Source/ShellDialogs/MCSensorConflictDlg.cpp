/*
 * Hosts conflict logic that is handed in from outside and forwards the locate controls to it.
 */
#include "ShellDialogs/MCSensorConflictDlg.h"

#include "Dialogs/Devices/GSensorConflictDialog.h"

#include <memory>

MCSensorConflictDlg::MCSensorConflictDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCSensorConflictDlg") {}

void MCSensorConflictDlg::setGSensorConflictDlg(GSensorConflictDialog* pDialog)
{
    // A null dialog clears both this pointer and the hosted logic.
    m_pConflictDialog = pDialog;
    // The host only refers to the logic, which belongs to whoever made it.
    SetHostedLogic(pDialog != nullptr ? std::make_unique<GSensorConflictDialogHost>(pDialog) : nullptr);
    BindActionsToHostedLogic({"mLocateSensorsMissingSensorsList", "mLocateSensorsSensorPopup",
                              "mLocateSensorsInterfaceAndChannelPopup", "mLocateSensorsConnectButton",
                              "mLocateSensorsScanForCartwheel", "mLocateSensorsScanForTrekpadStream",
                              "mLocateSensorsScanForZipWireless"});
}

void MCSensorConflictDlg::onCancel()
{
    // Set before the base handles the cancel, so didCancel() is already true for anything that
    // runs during that call.
    m_bIsCancel = true;
    MCDlg::onCancel();
}
