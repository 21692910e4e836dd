// The chromatograph window's platform half: its layout while the shell shows windows, otherwise its two
// texts in memory.
#include "Instruments/Elutor/ZIDIElutorInterface.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Platform/UI/GGtkWindow.h"
#include "Shell/MCWindowController.h"
#include "Shell/TallyscopeAppController.h"
#include "ShellDialogs/MCElutorInterfaceWindowController.h"

bool ZIDIElutorInterface::OSInitialize()
{
    const std::shared_ptr<MCWindowController>& pMain =
        TallyscopeAppController::appController().mainWindowController();
    if (pMain && pMain->window() != nullptr)
        OSAttachController(std::make_shared<MCElutorInterfaceWindowController>(
            this, MCElutorInterfaceWindowController::kNibName));
    if (auto* pStore = dynamic_cast<GHeadlessControlStore*>(OSControlHost()))
        for (const char* pOutlet : {"mGCInterfaceInfo", "mGCInterfaceVersion"})
            if (pStore->Control(pOutlet) == nullptr)
                pStore->Add(pOutlet, EControlKind::kLabel);
    return true;
}

GControlHost* ZIDIElutorInterface::ControlHost()
{
    if (m_pController && m_pController->window())
        return m_pController.get();
    return OSControlHost();
}
