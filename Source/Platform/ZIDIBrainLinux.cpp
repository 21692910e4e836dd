#include "Acquisition/ZIDIBrain.h"

#include "Lumo/BLECentral.h"
#include "Shell/TallyscopeAppController.h"

// The first call of the shared central, on the main thread: it starts the radio.
Lumo::BLECentral* ZIDIBrain::OSInitBLE()
{
    return Lumo::BLECentral::SharedCentral();
}

void ZIDIBrain::OSCheckUSBNotifications()
{
    TallyscopeAppController::appController().checkUSBNotifications();
}

// The firmware-update window keeps its rows and statuses; the user closes it as soon as it may be closed.
void ZIDIBrain::OSCreateFirmwareUpdateWindow()
{
    if (!m_pFirmwareUpdateWindow)
        m_pFirmwareUpdateWindow = std::make_unique<GFirmwareUpdateWindow>();
}

void ZIDIBrain::OSAddDeviceForUpdating(uint64_t nSourceID)
{
    if (m_pFirmwareUpdateWindow)
        m_pFirmwareUpdateWindow->m_vRows.push_back(SFirmwareUpdateRow{nSourceID, {}});
}

void ZIDIBrain::OSDeviceUpdateStatus(const SFirmwareUpdateStatus& status)
{
    if (!m_pFirmwareUpdateWindow)
        return;
    for (SFirmwareUpdateRow& row : m_pFirmwareUpdateWindow->m_vRows)
        if (row.m_nSourceID == status.m_nSourceID)
            row.m_vShown.push_back(status);
}

void ZIDIBrain::OSWaitForUserToCloseUpdateWindow()
{
    if (m_pFirmwareUpdateWindow)
        m_pFirmwareUpdateWindow->m_bClosingAllowed = true;
}

void ZIDIBrain::OSDestroyFirmwareUpdateWindow()
{
    if (!m_pFirmwareUpdateWindow)
        return;
    m_vLastFirmwareUpdateRows = std::move(m_pFirmwareUpdateWindow->m_vRows);
    m_pFirmwareUpdateWindow.reset();
}
