#include "ShellDialogs/MCFamilyWindowMakers.h"

#include "Collection/GReplayWindow.h"
#include "GPS/GMBLQGPSInterface.h"
#include "Handheld/GFunctionGeneratorWindow.h"
#include "Instruments/Elutor/ZIDIElutorInterface.h"
#include "Instruments/Stuntman/ZIDIStuntmanInterface.h"
#include "Instruments/WattsUp/ZIDIWattsUpInterface.h"
#include "Platform/Collection/GReplayWindowBinding.h"
#include "Platform/Interfaces/MCFunctionGenController.h"
#include "Platform/Interfaces/ZIDIBluetoothSmartInterfaceWindowLinux.h"
#include "Platform/UI/GGtkWindow.h"
#include "Shell/MCFloatingWindowController.h"
#include "Shell/MCWindowController.h"
#include "Shell/TallyscopeAppController.h"
#include "ShellDialogs/MCBluetoothSmartVC.h"
#include "ShellDialogs/MCElutorInterfaceWindowController.h"
#include "ShellDialogs/MCFirmwareUpdateWindow.h"
#include "ShellDialogs/MCFunctionGenWindowController.h"
#include "ShellDialogs/MCStuntmanInterfaceWindowController.h"
#include "ShellDialogs/MCWuInterfaceController.h"
#include "ShellDialogs/MC_QGPS_WindowController.h"

namespace
{
// Sensor-setup windows show only while the shell shows its document window.
bool DocumentWindowShows()
{
    const std::shared_ptr<MCWindowController>& pMain =
        TallyscopeAppController::appController().mainWindowController();
    return pMain && pMain->window() != nullptr;
}

// The family's controller on the layout, attached to its interface.
template <class TController, class TInterface>
std::shared_ptr<GControlHost> AttachController(GStdObject* pCore, const std::string& sNibName)
{
    auto* pInterface = dynamic_cast<TInterface*>(pCore);
    if (pInterface == nullptr || !DocumentWindowShows())
        return nullptr;
    auto pController = std::make_shared<TController>(pInterface, sNibName);
    pInterface->OSAttachController(pController);
    return pController;
}

// The replay window bound to the document window's replay controller, for as long as the tie is held.
class ReplayWindowBinding : public GReplayWindowBinding
{
public:
    ReplayWindowBinding(MCReplayWindowController* pController, GReplayWindow* pCore)
        : m_pController(pController), m_pCore(pCore), m_pWindow(pController->window())
    {
        m_pController->setGReplayWindow(m_pCore);
    }
    ~ReplayWindowBinding() override
    {
        if (MCReplayWindowController* pController = Live();
            pController != nullptr && pController->coreWindow() == m_pCore)
            pController->setGReplayWindow(nullptr);
    }
    ReplayWindowBinding(const ReplayWindowBinding&) = delete;
    ReplayWindowBinding& operator=(const ReplayWindowBinding&) = delete;

    GControlHost* LiveController() const override { return Live(); }
    std::shared_ptr<GGtkWindow> Window() const override { return m_pWindow; }

private:
    // The controller, when it is still the document window's: the window controller may have been replaced,
    // and its floating controllers with it.
    MCReplayWindowController* Live() const
    {
        const std::shared_ptr<MCWindowController>& pMain =
            TallyscopeAppController::appController().mainWindowController();
        return pMain && pMain->replayWinController() == m_pController ? m_pController : nullptr;
    }

    MCReplayWindowController* m_pController;
    GReplayWindow* m_pCore;
    std::shared_ptr<GGtkWindow> m_pWindow;
};
} // namespace

std::shared_ptr<GControlHost> MCFamilyWindowMakers::Make(const std::string& sControllerClass,
                                                         const std::string& sNibName, GStdObject* pCore)
{
    if (sControllerClass == "MCWuInterfaceController")
        return AttachController<MCWuInterfaceController, ZIDIWattsUpInterface>(pCore, sNibName);
    if (sControllerClass == "MCElutorInterfaceWindowController")
        return AttachController<MCElutorInterfaceWindowController, ZIDIElutorInterface>(pCore, sNibName);
    if (sControllerClass == "MCStuntmanInterfaceWindowController")
        return AttachController<MCStuntmanInterfaceWindowController, ZIDIStuntmanInterface>(pCore, sNibName);
    if (sControllerClass == "MCBluetoothSmartVC")
    {
        // Its one layout is its own.
        auto* pWindow = dynamic_cast<ZIDIBluetoothSmartInterfaceWindowLinux*>(pCore);
        if (pWindow == nullptr || !DocumentWindowShows())
            return nullptr;
        auto pController = std::make_shared<MCBluetoothSmartVC>(pWindow);
        pWindow->AttachController(pController);
        return pController;
    }
    if (sControllerClass == "MC_QGPS_WindowController")
        return AttachController<MC_QGPS_WindowController, GMBLQGPSInterface>(pCore, sNibName);
    if (sControllerClass == "MCFunctionGenWindowController")
    {
        // Its two windows belong to the controller the window has just made.
        auto* pWindow = dynamic_cast<GFunctionGeneratorWindow*>(pCore);
        const std::shared_ptr<MCWindowController>& pMain =
            TallyscopeAppController::appController().mainWindowController();
        if (pWindow == nullptr || pWindow->Controller() == nullptr || !pMain || pMain->window() == nullptr ||
            pMain->window()->window() == nullptr)
            return nullptr;
        auto pWindows = std::make_shared<MCFunctionGenWindowController>(pWindow->Controller());
        if (!pWindows->HasWindows())
            return nullptr;
        pWindow->Controller()->attachWindows(pWindows);
        return pWindows;
    }
    if (sControllerClass == "MCReplayWindowController")
    {
        // The document window's own controller, bound to the core window while the tie lasts.
        auto* pReplay = dynamic_cast<GReplayWindow*>(pCore);
        const std::shared_ptr<MCWindowController>& pMain =
            TallyscopeAppController::appController().mainWindowController();
        MCReplayWindowController* pController = pMain ? pMain->replayWinController() : nullptr;
        if (pReplay == nullptr || pController == nullptr)
            return nullptr;
        auto pBinding = std::make_shared<ReplayWindowBinding>(pController, pReplay);
        pReplay->OSAttachController(pBinding);
        // The controller's life is the document window's; the answer only shares the tie's.
        return std::shared_ptr<GControlHost>(pBinding, pController);
    }
    if (sControllerClass == "MCFirmwareUpdateWindow")
    {
        // The sheet keeps no controls by outlet name: it is attached, and none is answered.
        GFirmwareUpdateSheet::Attach(std::make_shared<MCFirmwareUpdateWindow>());
        return nullptr;
    }
    return nullptr;
}
