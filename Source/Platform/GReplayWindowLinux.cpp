#include "Collection/GReplayWindow.h"

#include "Shell/MCFloatingWindowController.h"
#include "Shell/MCWindowController.h"
#include "Shell/TallyscopeAppController.h"

namespace
{
// The document window's replay controller, when it is still the one given: the window controller may have
// been replaced, and its floating controllers with it.
MCReplayWindowController* Live(MCReplayWindowController* pController)
{
    const std::shared_ptr<MCWindowController>& pMain =
        TallyscopeAppController::appController().mainWindowController();
    return pMain && pController != nullptr && pMain->replayWinController() == pController ? pController
                                                                                          : nullptr;
}
} // namespace

bool GReplayWindow::OSInitialize()
{
    const std::shared_ptr<MCWindowController>& pMain =
        TallyscopeAppController::appController().mainWindowController();
    m_pController = pMain ? pMain->replayWinController() : nullptr;
    if (m_pController != nullptr)
    {
        m_pController->setGReplayWindow(this);
        SetWindowController(m_pController->window());
    }
    return true;
}

GReplayWindow::~GReplayWindow()
{
    if (MCReplayWindowController* pController = Live(m_pController);
        pController != nullptr && pController->coreWindow() == this)
        pController->setGReplayWindow(nullptr);
    // The window is the document window's; it outlives this object.
    m_pWindowController.reset();
}

GControlHost* GReplayWindow::OSControlHost() const
{
    return Live(m_pController);
}
