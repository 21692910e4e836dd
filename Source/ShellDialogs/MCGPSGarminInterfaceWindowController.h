#pragma once

#include "ShellDialogs/MCInterfaceWindowBase.h"

// The GPS receiver's window: the current position in its latitude, longitude and altitude texts, the
// receiver's serial number as its version text, and the details button. It has no channel views; the
// position is refreshed with the controls, not with the live readouts.
class MCGPSGarminInterfaceWindowController : public MCInterfaceWindowBase
{
public:
    static constexpr const char* kNibName = "GPS-GarminInterfaceWindow";
    static constexpr const char* kSavedFrameName = "GarminIW";
    static constexpr int32_t kHelpPage = 97;

    MCGPSGarminInterfaceWindowController(ZIDIInterface* pInterface, const std::string& sNibName);

    void updateControls() override;
    void updateLiveReadouts() override {}
    void onDetails();
};
