#include "Acquisition/ZIDIBrain.h"

#include "Lumo/BLECentral.h"
#include "Platform/Collection/GFirmwareUpdateSheet.h"
#include "Platform/UI/GGtkDisplay.h"
#include "Platform/UI/GShellServices.h"

#include <memory>

// The first call of the shared central, on the main thread: it starts the radio.
Lumo::BLECentral* ZIDIBrain::OSInitBLE()
{
    return Lumo::BLECentral::SharedCentral();
}

void ZIDIBrain::OSCheckUSBNotifications()
{
    GShellServices::Get().CheckUSBNotifications();
}

namespace
{
// The acquisition manager's reference to the sheet of the update run; the sheet itself stays up until
// the user ends it.
std::shared_ptr<GFirmwareUpdateSheet>& UpdateSheet()
{
    static std::shared_ptr<GFirmwareUpdateSheet> pSheet;
    return pSheet;
}
} // namespace

// The firmware-update window keeps its rows and statuses; where a display is open they show in a sheet
// over the document window, whose OK the user may press once every update has ended.
void ZIDIBrain::OSCreateFirmwareUpdateWindow()
{
    if (m_pFirmwareUpdateWindow)
        return;
    m_pFirmwareUpdateWindow = std::make_unique<GFirmwareUpdateWindow>();
    if (!GGtkDisplay::IsOpen())
        return;
    // The shell makes the sheet and attaches it.
    GShellServices::Get().MakeWindowController("MCFirmwareUpdateWindow", "FirmwareUpdateWindow", this);
}

void GFirmwareUpdateSheet::Attach(std::shared_ptr<GFirmwareUpdateSheet> pSheet)
{
    if (pSheet && pSheet->startSheetOnWindow(GShellServices::Get().GetMainDocumentWindow()))
        UpdateSheet() = std::move(pSheet);
}

void ZIDIBrain::OSAddDeviceForUpdating(uint64_t nSourceID)
{
    if (!m_pFirmwareUpdateWindow)
        return;
    m_pFirmwareUpdateWindow->m_vRows.push_back(SFirmwareUpdateRow{nSourceID, {}});
    if (UpdateSheet())
        UpdateSheet()->addEntryForID(nSourceID);
}

void ZIDIBrain::OSDeviceUpdateStatus(const SFirmwareUpdateStatus& status)
{
    if (!m_pFirmwareUpdateWindow)
        return;
    for (SFirmwareUpdateRow& row : m_pFirmwareUpdateWindow->m_vRows)
        if (row.m_nSourceID == status.m_nSourceID)
            row.m_vShown.push_back(status);
    if (UpdateSheet())
        UpdateSheet()->updateEntry(&status);
}

void ZIDIBrain::OSWaitForUserToCloseUpdateWindow()
{
    if (m_pFirmwareUpdateWindow)
        m_pFirmwareUpdateWindow->m_bClosingAllowed = true;
    if (UpdateSheet())
        UpdateSheet()->setOkayButtonEnabled(true);
}

void ZIDIBrain::OSDestroyFirmwareUpdateWindow()
{
    if (!m_pFirmwareUpdateWindow)
        return;
    m_vLastFirmwareUpdateRows = std::move(m_pFirmwareUpdateWindow->m_vRows);
    m_pFirmwareUpdateWindow.reset();
    UpdateSheet().reset();
}
