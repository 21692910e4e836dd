// The power meter window's platform half: its layout while the shell shows windows, otherwise its controls
// in memory.
#include "Instruments/WattsUp/ZIDIWattsUpInterface.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Platform/UI/GGtkWindow.h"
#include "Shell/MCWindowController.h"
#include "Shell/TallyscopeAppController.h"
#include "ShellDialogs/MCWuInterfaceController.h"

bool ZIDIWattsUpInterface::OSInitialize()
{
    const std::shared_ptr<MCWindowController>& pMain =
        TallyscopeAppController::appController().mainWindowController();
    if (pMain && pMain->window() != nullptr)
        OSAttachController(
            std::make_shared<MCWuInterfaceController>(this, MCWuInterfaceController::kNibName));
    if (auto* pStore = dynamic_cast<GHeadlessControlStore*>(OSControlHost()))
    {
        const std::pair<const char*, EControlKind> vControls[] = {
            {"mInfoStatic", EControlKind::kLabel},         {"mCheck0", EControlKind::kCheckBox},
            {"mCheck1", EControlKind::kCheckBox},          {"mCheck2", EControlKind::kCheckBox},
            {"mCheck3", EControlKind::kCheckBox},          {"mCheck4", EControlKind::kCheckBox},
            {"mRateEdit", EControlKind::kTextField},       {"mThresholdEdit", EControlKind::kTextField},
            {"mDisplayPopup", EControlKind::kPopUpButton}, {"mSetButton", EControlKind::kPushButton},
            {"mChannelScroller", EControlKind::kScroller},
        };
        for (const auto& [pOutlet, eKind] : vControls)
            if (pStore->Control(pOutlet) == nullptr)
                pStore->Add(pOutlet, eKind);
    }
    UpdateControls();
    return m_pController != nullptr || OSControlHost() != nullptr;
}

GControlHost* ZIDIWattsUpInterface::ControlHost()
{
    if (m_pController && m_pController->window())
        return m_pController.get();
    return OSControlHost();
}

void ZIDIWattsUpInterface::OSShow()
{
    GUtilityWindow::OSShow();
    SyncChannelList();
}

void ZIDIWattsUpInterface::OSUpdateControls()
{
    if (OSIsWindowVisible())
        UpdateControls();
}
