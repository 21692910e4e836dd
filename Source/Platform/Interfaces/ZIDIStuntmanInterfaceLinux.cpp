// The wireless dynamics sensor window's platform half: the family's window controller or, while the shell
// shows windows, its layout; without either, its controls in memory.
#include "Instruments/Stuntman/ZIDIStuntmanInterface.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Platform/Interfaces/MCInterfaceWindowController.h"
#include "Platform/UI/GGtkWindow.h"
#include "Shell/MCWindowController.h"
#include "Shell/TallyscopeAppController.h"
#include "ShellDialogs/MCStuntmanInterfaceWindowController.h"

#include <string>

bool ZIDIStuntmanInterface::OSInitialize()
{
    if (!OSCreateInterfaceController("MCStuntmanInterfaceWindowController",
                                     MCStuntmanInterfaceWindowController::kNibName))
    {
        const std::shared_ptr<MCWindowController>& pMain =
            TallyscopeAppController::appController().mainWindowController();
        if (pMain && pMain->window() != nullptr)
            OSAttachController(std::make_shared<MCStuntmanInterfaceWindowController>(
                this, MCStuntmanInterfaceWindowController::kNibName));
    }
    auto* pStore = dynamic_cast<GHeadlessControlStore*>(OSControlHost());
    if (pStore == nullptr)
        return true;
    const auto add = [pStore](const char* pOutlet, EControlKind eKind)
    {
        if (pStore->Control(pOutlet) == nullptr)
            pStore->Add(pOutlet, eKind);
    };
    for (const char* pOutlet : {"mIDC_SENSOR_SETUP_STUNTMAN_NAME", "mIDC_SENSOR_SETUP_STUNTMAN_OS_VERSION",
                                "mIDC_SENSOR_SETUP_STUNTMAN_BATTERY"})
        add(pOutlet, EControlKind::kLabel);
    add("mIDC_SENSOR_SETUP_STUNTMAN_MEMORY", EControlKind::kPushButton);
    for (const char* pSensor : {"FORCE", "ACCX", "ACCY", "ACCZ", "ALTIMETER"})
    {
        add((std::string("mIDC_SENSOR_SETUP_STUNTMAN_") + pSensor).c_str(), EControlKind::kCheckBox);
        add((std::string("mIDC_SENSOR_SETUP_STUNTMAN_CONFIGURE_") + pSensor).c_str(),
            EControlKind::kPushButton);
    }
    return true;
}

GControlHost* ZIDIStuntmanInterface::ControlHost()
{
    if (m_pController && m_pController->window())
        return m_pController.get();
    return OSControlHost();
}

void ZIDIStuntmanInterface::OSShow()
{
    ZIDIInterface::OSShow();
    UpdateTitle();
    // The title is worked out on the controls in memory; a window takes it from there.
    if (m_pController && m_pController->window())
        m_pController->window()->SetTitle(OSControlHost()->WindowTitle());
    if (m_pInterfaceController)
        m_pInterfaceController->updateSensorControls();
    else
        UpdateSensorControls();
}

void ZIDIStuntmanInterface::OSUpdateSensorDisplays()
{
    if (m_pInterfaceController)
        m_pInterfaceController->updateAllSensorPopups();
    else
        UpdateSensorControls();
}
