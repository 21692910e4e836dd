#include "Platform/Interfaces/MCInterfaceWindowController.h"

// The shell's own controllers (ShellDialogs/MCInterfaceWindowFactory.cpp): none while no document window
// shows.
std::shared_ptr<MCInterfaceWindowController> MakeShellInterfaceWindowController(
    ZIDIInterface* pInterface, const std::string& sControllerClass, const std::string& sNibName);

namespace
{
MCInterfaceWindowController::Maker& InstalledMaker()
{
    static MCInterfaceWindowController::Maker maker;
    return maker;
}
} // namespace

void MCInterfaceWindowController::setMaker(Maker maker)
{
    InstalledMaker() = std::move(maker);
}

std::shared_ptr<MCInterfaceWindowController> MCInterfaceWindowController::initWithZIDIInterface(
    ZIDIInterface* pInterface, const std::string& sControllerClass, const std::string& sNibName)
{
    const Maker& maker = InstalledMaker();
    if (maker)
        return maker(pInterface, sControllerClass, sNibName);
    return MakeShellInterfaceWindowController(pInterface, sControllerClass, sNibName);
}
