/*
 * Holds one process-wide maker function and runs it on request, so a controller can be made only
 * after a maker is installed.
 */
#include "Platform/Interfaces/MCInterfaceWindowController.h"

namespace
{
MCInterfaceWindowController::Maker& InstalledMaker()
{
    // Built on first use, so it is ready however early setMaker is called.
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
    if (!maker)
        return nullptr;
    return maker(pInterface, sControllerClass, sNibName);
}
