// The shell's sensor-setup window controllers by the class names the families ask for. None is made while
// no document window shows (no display, or the core runs without the shell), so the families keep their
// controls in memory then.
#include "ShellDialogs/MCInterfaceWindowFactory.h"
#include "Platform/Interfaces/MCInterfaceWindowController.h"
#include "Platform/UI/GGtkWindow.h"
#include "Shell/MCWindowController.h"
#include "Shell/TallyscopeAppController.h"
#include "ShellDialogs/MCBenchlinkInterfaceWindowController.h"
#include "ShellDialogs/MCGPSGarminInterfaceWindowController.h"
#include "ShellDialogs/MCHopperInterfaceWindowController.h"
#include "ShellDialogs/MCSingleSensorInterfaceWindowController.h"
#include "ShellDialogs/MCSpectrometerInterfaceWindowController.h"
#include "ShellDialogs/MCTrekpadInterfaceWindowController.h"

namespace
{
// Turns a controller whose layout gave no window into null. The shared pointer passed in is then
// the last owner, so the useless controller is destroyed on return, and callers need only one null
// test.
template <class T> std::shared_ptr<MCInterfaceWindowController> WithWindow(std::shared_ptr<T> pController)
{
    if (!pController->window())
        return nullptr;
    return pController;
}
} // namespace

// Matches the class name exactly, case included, and hands the new controller to the caller as its
// owner. A null result covers three cases alike: no main window, an unknown class name, or a
// layout without a window.
std::shared_ptr<MCInterfaceWindowController>
MakeShellInterfaceWindowController(ZIDIInterface* pInterface, const std::string& sControllerClass,
                                   const std::string& sNibName)
{
    const std::shared_ptr<MCWindowController>& pMain =
        TallyscopeAppController::appController().mainWindowController();
    // Each link is tested in turn, because the main controller, its window wrapper and the GTK
    // window can each be absent. The controllers' base constructor makes the new window transient
    // for this one.
    if (!pMain || pMain->window() == nullptr || pMain->window()->window() == nullptr)
        return nullptr;
    if (sControllerClass == "MCHopperInterfaceWindowController")
        return WithWindow(std::make_shared<MCHopperInterfaceWindowController>(pInterface, sNibName));
    if (sControllerClass == "MCBenchlinkInterfaceWindowController")
        return WithWindow(std::make_shared<MCBenchlinkInterfaceWindowController>(pInterface, sNibName));
    if (sControllerClass == "MCTrekpadInterfaceWindowController")
        return WithWindow(std::make_shared<MCTrekpadInterfaceWindowController>(pInterface, sNibName));
    if (sControllerClass == "MCSpectrometerInterfaceWindowController")
        return WithWindow(std::make_shared<MCSpectrometerInterfaceWindowController>(pInterface, sNibName));
    if (sControllerClass == "MCGPSGarminInterfaceWindowController")
        return WithWindow(std::make_shared<MCGPSGarminInterfaceWindowController>(pInterface, sNibName));
    // Tried after the fixed names: a table lookup covers the remaining families with one class.
    // The family record is passed in place of sNibName, which this branch ignores.
    if (const auto* pFamily = MCSingleSensorInterfaceWindowController::FamilyForClass(sControllerClass))
        return WithWindow(std::make_shared<MCSingleSensorInterfaceWindowController>(pInterface, *pFamily));
    return nullptr;
}
