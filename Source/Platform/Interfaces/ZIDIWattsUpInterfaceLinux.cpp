// The power meter window's platform half: its layout while the shell shows windows, otherwise its controls
// in memory.
#include "Instruments/WattsUp/ZIDIWattsUpInterface.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/UI/GShellServices.h"

bool ZIDIWattsUpInterface::OSInitialize()
{
    // The shell makes and attaches the window only while it shows its document window.
    GShellServices::Get().MakeWindowController("MCWuInterfaceController", "WattsUpInterface", this);
    // The store is filled whether or not the line above made a controller. Only the type of the
    // control host decides.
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
    // The controls must exist before they are updated, so this follows the block above. It calls
    // UpdateControls() directly because OSUpdateControls() does nothing while the window is
    // hidden.
    UpdateControls();
    // Either a controller or a control host is enough for success; initialisation fails only when
    // both are absent.
    return m_pController != nullptr || OSControlHost() != nullptr;
}

GControlHost* ZIDIWattsUpInterface::ControlHost()
{
    // A controller alone is not enough: until WindowController() also returns one, callers get the
    // platform's own control host, which may be null.
    if (m_pController && WindowController() != nullptr)
        return m_pController.get();
    return OSControlHost();
}

void ZIDIWattsUpInterface::OSShow()
{
    GUtilityWindow::OSShow();
    // The channel list is brought up to date on each showing, after the base class has shown the
    // window.
    SyncChannelList();
}

void ZIDIWattsUpInterface::OSUpdateControls()
{
    if (OSIsWindowVisible())
        UpdateControls();
}
