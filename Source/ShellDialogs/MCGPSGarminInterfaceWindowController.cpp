/*
 * Adds the GPS receiver's control updates and details button to the common interface window,
 * passing both on to the receiver's interface object.
 */
#include "ShellDialogs/MCGPSGarminInterfaceWindowController.h"

#include "Dialogs/Framework/GControlPeer.h"
#include "GPS/GMBLGPSGarminInterface.h"

MCGPSGarminInterfaceWindowController::MCGPSGarminInterfaceWindowController(ZIDIInterface* pInterface,
                                                                           const std::string& sNibName)
    : MCInterfaceWindowBase(pInterface, sNibName, "MCGPSGarminInterfaceWindowController")
{
    setFrameAutosaveName(kSavedFrameName);
    setHelpPageID(kHelpPage);
    // A layout without this button leaves the details action unbound.
    if (GControlPeer* pDetails = ValueForKey("detailsButton"))
        pDetails->ConnectAction([this] { onDetails(); });
}

void MCGPSGarminInterfaceWindowController::updateControls()
{
    MCInterfaceWindowBase::updateControls();
    // Quietly nothing once the source or its interface is gone.
    if (sourcePtr() == nullptr)
        return;
    // The cast gives null for an interface of another kind, and then only the base class's update
    // has taken place.
    if (auto* pInterface = dynamic_cast<GMBLGPSGarminInterface*>(rudInterfaceWindow()))
        pInterface->UpdateControls();
}

void MCGPSGarminInterfaceWindowController::onDetails()
{
    if (sourcePtr() == nullptr)
        return;
    // Looked up afresh at each click rather than kept, since the interface can go while the window
    // stays.
    if (auto* pInterface = dynamic_cast<GMBLGPSGarminInterface*>(rudInterfaceWindow()))
        pInterface->OnDetails();
}
