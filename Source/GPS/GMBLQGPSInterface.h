#pragma once

#include "Collection/ZIDIInterface.h"

#include <memory>
#include <vector>

class GControlHost;

// The sensor-setup window of the GPS sensor: the device, its information text, the accuracy, the
// satellites and the live latitude, longitude and altitude.
class GMBLQGPSInterface : public ZIDIInterface
{
public:
    GMBLQGPSInterface(GStdObject* pParent, uint64_t nSourceID);
    ~GMBLQGPSInterface() override;

    // Platform half: the window controller with the layout "GPS-QuorbelInterfaceWindow" while the shell
    // shows windows; true.
    bool OSInitialize() override;
    // Platform half: a window controller made by the caller takes the place of the controls in memory.
    void OSAttachController(std::shared_ptr<GControlHost> pController);
    // The window's controls, or those kept in memory without a window.
    GControlHost* ControlHost();

    void OSEnable() override { OSUpdateControls(); }
    void OSDisable() override { OSUpdateControls(); }
    void OSUpdateSensorDisplays() override { OSUpdateControls(); }
    void OSUpdateLiveReadouts() override { OSUpdateControls(); }
    // The controls are filled while the window shows; a window-less one keeps them in memory always.
    void OSUpdateControls() override;
    void UpdateControls();
    // Platform half: the window's controls.
    void OSAddControls();
    bool OSHasWindow();

    std::vector<cppstring> m_vLiveControls;

private:
    std::shared_ptr<GControlHost> m_pController;
};
