#include "Collection/GReplayWindow.h"

#include "Platform/Collection/GReplayWindowBinding.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Platform/UI/GShellServices.h"

namespace
{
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
    // The shell binds the document window's replay controller, when it has one; its window comes from the
    // document window's layout.
    GShellServices::Get().MakeWindowController("MCReplayWindowController", "", this);
    // A shell that built no window has no controls either.
    if (!m_pController || WindowController() == nullptr)
        m_pWindowlessControls = MakeWindowlessControls();
    return true;
}

void GReplayWindow::OSAttachController(std::shared_ptr<GReplayWindowBinding> pBinding)
{
    m_pController = std::move(pBinding);
    if (m_pController)
        SetWindowController(m_pController->Window());
}

GReplayWindow::~GReplayWindow()
{
    StopReplay(true);
    // Unbinds the document window's controller while it is still bound to this window.
    m_pController.reset();
    // The window is the document window's; it outlives this object.
    m_pWindowController.reset();
}

GControlHost* GReplayWindow::Controller() const
{
    return m_pController ? m_pController->LiveController() : nullptr;
}

GControlHost* GReplayWindow::OSControlHost() const
{
    if (m_pWindowlessControls)
        return m_pWindowlessControls.get();
    return Controller();
}
