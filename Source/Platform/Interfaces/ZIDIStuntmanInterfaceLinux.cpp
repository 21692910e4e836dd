// The wireless dynamics sensor window's platform half: the family's window controller or, while the shell
// shows windows, its layout; without either, its controls in memory.
#include "Instruments/Stuntman/ZIDIStuntmanInterface.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Platform/Interfaces/MCInterfaceWindowController.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/UI/GShellServices.h"

#include <string>

bool ZIDIStuntmanInterface::OSInitialize()
{
    // Else the shell makes and attaches its own only while it shows its document window.
    if (!OSCreateInterfaceController("MCStuntmanInterfaceWindowController", "StuntmanInterfaceWindow"))
        GShellServices::Get().MakeWindowController("MCStuntmanInterfaceWindowController",
                                                   "StuntmanInterfaceWindow", this);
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
    if (m_pController && WindowController() != nullptr)
        return m_pController.get();
    return OSControlHost();
}

void ZIDIStuntmanInterface::OSShow()
{
    ZIDIInterface::OSShow();
    UpdateTitle();
    // The title is worked out on the controls in memory; a window takes it from there.
    if (m_pController && WindowController() != nullptr)
        WindowController()->SetTitle(OSControlHost()->WindowTitle());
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
