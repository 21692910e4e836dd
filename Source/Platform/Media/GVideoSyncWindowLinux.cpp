#include "Video/GVideoSyncWindow.h"

#include "Shell/MCFloatingWindowController.h"
#include "Shell/MCWindowController.h"
#include "Shell/TallyscopeAppController.h"

namespace
{
// The document window's synchronisation controller, when it is still the one given: the window controller
// may have been replaced, and its floating controllers with it.
MCVideoSyncWindowController* Live(MCVideoSyncWindowController* pController)
{
    const std::shared_ptr<MCWindowController>& pMain =
        TallyscopeAppController::appController().mainWindowController();
    return pMain && pController != nullptr && pMain->videoSyncWinController() == pController ? pController
                                                                                             : nullptr;
}
} // namespace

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
    if (MCVideoSyncWindowController* pController = Live(m_pController);
        pController != nullptr && pController->gVideoSyncWindow() == this)
        pController->setGVideoSyncWindow(nullptr);
    // The window is the document window's; it outlives this object.
    m_pWindowController.reset();
}

GControlHost* GVideoSyncWindow::OSControlHost() const
{
    return Live(m_pController);
}
