/*
 * Runs the sensor-conflict window from inside the constructor and reports a changed sensor set-up
 * from the destructor, so the object's lifetime spans the whole exchange.
 */
#include "Dialogs/GSensorConflictDialog.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GUtils.h"
#include "Dialogs/GDialogs.h"
#include "Dialogs/SSensorSetupConflict.h"
#include "Lumo/ZIDIBluetoothSmartSource.h"

GSensorConflictDialog::GSensorConflictDialog(GStdObject*, SSensorSetupConflict* pConflict)
    : m_pConflict(pConflict)
{
    GUtils::AssertPreamble(pConflict != nullptr && pConflict->m_pvMatches != nullptr, __FILE__, __func__,
                           __LINE__, L"No decisions");
    // Without a list of matches the window is not opened and m_bResolved stays false.
    if (pConflict != nullptr && pConflict->m_pvMatches != nullptr)
        m_bResolved = GDialogs::OSSensorConflictDialog(pConflict);
}

GSensorConflictDialog::~GSensorConflictDialog()
{
    // When DevUZABrain returns null there is nobody to tell.
    if (ZIDIBrain* pManager = DevUZABrain(false))
        pManager->SensorSetupHasChanged(true);
}

void GSensorConflictDialog::OnScanForZipWireless()
{
    ZIDIBluetoothSmartSource::BeginScanAndConnectWorkflow(m_pDialogWindow, {});
}
