#include "Collection/GReplayWindow.h"

#include "Platform/Controls/GHeadlessControlStore.h"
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

// The window's controls when the shell holds no window for them.
std::shared_ptr<GHeadlessControlStore> MakeWindowlessControls()
{
    auto pStore = std::make_shared<GHeadlessControlStore>();
    pStore->Add("mReplayGoStop", EControlKind::kPushButton);
    pStore->Add("mReplayPauseResume", EControlKind::kPushButton);
    pStore->Add("mReplayDataset", EControlKind::kPopUpButton);
    pStore->Add("mReplaySpeedEdit", EControlKind::kTextField);
    pStore->Add("mReplaySlider", EControlKind::kSlider);
    pStore->Add("mReplayHideDataset", EControlKind::kPushButton);
    pStore->Add("mReplayRepeat", EControlKind::kCheckBox);
    return pStore;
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
    // A shell that built no window has no controls either.
    if (m_pController == nullptr || !m_pController->window())
        m_pWindowlessControls = MakeWindowlessControls();
    return true;
}

GReplayWindow::~GReplayWindow()
{
    StopReplay(true);
    if (MCReplayWindowController* pController = Live(m_pController);
        pController != nullptr && pController->coreWindow() == this)
        pController->setGReplayWindow(nullptr);
    // The window is the document window's; it outlives this object.
    m_pWindowController.reset();
}

GControlHost* GReplayWindow::OSControlHost() const
{
    if (m_pWindowlessControls)
        return m_pWindowlessControls.get();
    return Live(m_pController);
}
