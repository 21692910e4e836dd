// The chromatograph window's platform half: its layout while the shell shows windows, otherwise its two
// texts in memory.
#include "Instruments/Elutor/ZIDIElutorInterface.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/UI/GShellServices.h"

bool ZIDIElutorInterface::OSInitialize()
{
    // The shell makes and attaches the window only while it shows its document window.
    GShellServices::Get().MakeWindowController("MCElutorInterfaceWindowController", "ElutorInterfaceWindow",
                                               this);
    if (auto* pStore = dynamic_cast<GHeadlessControlStore*>(OSControlHost()))
        for (const char* pOutlet : {"mGCInterfaceInfo", "mGCInterfaceVersion"})
            if (pStore->Control(pOutlet) == nullptr)
                pStore->Add(pOutlet, EControlKind::kLabel);
    return true;
}

GControlHost* ZIDIElutorInterface::ControlHost()
{
    if (m_pController && WindowController() != nullptr)
        return m_pController.get();
    return OSControlHost();
}
