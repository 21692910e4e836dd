#include "OlderInterfaces/ZIDIBenchlinkInterface.h"

#include "Platform/Controls/GHeadlessControlStore.h"

void ZIDIBenchlinkInterface::OSAddControls()
{
    // The window has no layout of its own yet: its check box lives in memory beside the base's controls.
    if (auto* pStore = dynamic_cast<GHeadlessControlStore*>(OSControlHost()))
        pStore->Add(kEnhancedTimingOutlet, EControlKind::kCheckBox);
}
