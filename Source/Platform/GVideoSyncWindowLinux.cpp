/*
 * Ties this object to the video sync controller that the main window controller supplies:
 * OSInitialize registers it there and takes on the controller's window, and the destructor
 * withdraws it. Without a main window the controller stays null, yet initialization still reports
 * success.
 */
#include "Video/GVideoSyncWindow.h"

#include "Shell/MCFloatingWindowController.h"
#include "Shell/MCWindowController.h"
#include "Shell/TallyscopeAppController.h"

bool GVideoSyncWindow::OSInitialize()
{
    const std::shared_ptr<MCWindowController>& pMain =
        TallyscopeAppController::appController().mainWindowController();
    m_pController = pMain ? pMain->videoSyncWinController() : nullptr;
    if (m_pController != nullptr)
    {
        m_pController->setGVideoSyncWindow(this);
        SetWindowController(m_pController->window());
    }
    return true;
}

GVideoSyncWindow::~GVideoSyncWindow()
{
    // Another object may have registered since, and its registration must stay.
    if (m_pController != nullptr && m_pController->gVideoSyncWindow() == this)
        m_pController->setGVideoSyncWindow(nullptr);
    // The window is the document window's; it outlives this object.
    m_pWindowController.reset();
}

GControlHost* GVideoSyncWindow::OSControlHost() const
{
    return m_pController;
}
