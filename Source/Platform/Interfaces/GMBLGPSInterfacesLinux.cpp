// The GPS windows' platform halves: until their windows are built, their controls live in memory.
#include "App/Services/GHelp.h"
#include "GPS/GMBLGPSGarminInterface.h"
#include "GPS/GMBLQGPSInterface.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/UI/GShellServices.h"

namespace
{
// Adds the outlets that are still absent as labels. A host that is not the in-memory store, or a
// null one, is left alone. Existing controls are skipped, so a repeated call neither duplicates
// them nor resets their contents.
void AddLabels(GControlHost* pHost, std::initializer_list<const char*> outlets)
{
    auto* pStore = dynamic_cast<GHeadlessControlStore*>(pHost);
    if (pStore == nullptr)
        return;
    for (const char* pOutlet : outlets)
        if (pStore->Control(pOutlet) == nullptr)
            pStore->Add(pOutlet, EControlKind::kLabel);
}
} // namespace

void GMBLGPSGarminInterface::OSAddControls()
{
    AddLabels(OSControlHost(), {"deviceOSVersionInfo", "latitude", "longitude", "altitude"});
}

bool GMBLGPSGarminInterface::OSInitialize()
{
    // Fails when no controller could be made, unlike the other GPS window below, which succeeds
    // either way.
    return OSCreateInterfaceController("MCGPSGarminInterfaceWindowController", "GPS-GarminInterfaceWindow");
}

void GMBLGPSGarminInterface::OSUpdateSensorDisplays()
{
    // Sensor changes and live readings both take the same full refresh of the controls.
    UpdateControls();
}

void GMBLGPSGarminInterface::OSUpdateLiveReadouts()
{
    UpdateControls();
}

void GMBLGPSGarminInterface::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(97));
}

void GMBLQGPSInterface::OSAddControls()
{
    AddLabels(OSControlHost(), {"deviceOSVersionInfo", "mInfo", "mAccuracy", "mNumSats", "mLatitude",
                                "mLongitude", "mAltitude"});
}

bool GMBLQGPSInterface::OSHasWindow()
{
    // Both parts are needed: an attached controller counts only while there is a window behind it.
    return m_pController && WindowController() != nullptr;
}

bool GMBLQGPSInterface::OSInitialize()
{
    // Only a shell that shows its document window makes and attaches sensor-setup windows.
    GShellServices::Get().MakeWindowController("MC_QGPS_WindowController", "GPS-QuorbelInterfaceWindow",
                                               this);
    return true;
}

GControlHost* GMBLQGPSInterface::ControlHost()
{
    // Without a window, the labels added by OSAddControls answer instead.
    if (OSHasWindow())
        return m_pController.get();
    return OSControlHost();
}
