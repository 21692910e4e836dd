#include "Collection/GReplayWindow.h"

#include "Shell/MCFloatingWindowController.h"
#include "Shell/MCWindowController.h"
#include "Shell/TallyscopeAppController.h"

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
    if (m_pController != nullptr && m_pController->coreWindow() == this)
        m_pController->setGReplayWindow(nullptr);
    // The window is the document window's; it outlives this object.
    m_pWindowController.reset();
}

GControlHost* GReplayWindow::OSControlHost() const
{
    return m_pController;
}
