/*
 * Gives the sensor-setup families their shared controller handling: making it, finding the host of
 * its controls and testing whether it shows.
 */
#include "Collection/ZIDIInterface.h"

#include "Platform/Controls/GHeadlessControlStore.h"
#include "Platform/Interfaces/MCInterfaceWindowController.h"
#include "Platform/UI/GGtkWindow.h"

ZIDIInterface::~ZIDIInterface()
{
    // In a destructor this cannot reach a subclass's override, so a subclass with teardown of its
    // own must do it in its own destructor.
    OSDestroy();
}

GControlHost* ZIDIInterface::OSControlHost()
{
    // A family's window answers its controls; without one they live in memory.
    if (m_pInterfaceController && m_pInterfaceController->window())
        if (GControlHost* pHost = m_pInterfaceController->controlHost())
            return pHost;
    // Made on first need and then kept, so values survive between calls.
    if (!m_pWindowlessControls)
    {
        m_pWindowlessControls = std::make_shared<GHeadlessControlStore>();
        m_pWindowlessControls->Add("mIDC_IDENTIFY", EControlKind::kPushButton);
        m_pWindowlessControls->Add("mIDC_UPDATE_FIRMWARE", EControlKind::kPushButton);
    }
    return m_pWindowlessControls.get();
}

bool ZIDIInterface::OSCreateInterfaceController(const std::string& sControllerClass,
                                                const std::string& sNibName)
{
    m_pInterfaceController =
        MCInterfaceWindowController::initWithZIDIInterface(this, sControllerClass, sNibName);
    if (!m_pInterfaceController)
        return false;
    // A controller without a window still counts as success; its controls then stay in memory.
    if (std::shared_ptr<GGtkWindow> pWindow = m_pInterfaceController->window())
        SetWindowController(std::move(pWindow));
    return true;
}

MCInterfaceWindowController* ZIDIInterface::VisibleInterfaceController()
{
    return m_pInterfaceController && OSIsWindowVisible() ? m_pInterfaceController.get() : nullptr;
}

