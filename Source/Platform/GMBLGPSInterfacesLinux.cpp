// The GPS windows' platform halves: until their windows are built, their controls live in memory.
#include "GPS/GMBLGPSGarminInterface.h"
#include "GPS/GMBLQGPSInterface.h"
#include "Platform/Controls/GHeadlessControlStore.h"

namespace
{
// Works only on the in-memory store: dynamic_cast gives null for another kind of host or a null
// pointer, and then nothing is added. An outlet already in the store is left as it is, so
// OSAddControls can run again without adding a label twice.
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

void GMBLQGPSInterface::OSAddControls()
{
    AddLabels(OSControlHost(),
              {"deviceOSVersionInfo", "mInfo", "mAccuracy", "mNumSats", "mLatitude", "mLongitude", "mAltitude"});
}

bool GMBLQGPSInterface::OSHasWindow()
{
    return WindowController() != nullptr;
}
