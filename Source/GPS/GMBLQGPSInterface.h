#pragma once

#include "Collection/ZIDIInterface.h"

#include <vector>

// The sensor-setup window of the GPS sensor: the device, its information text, the accuracy, the
// satellites and the live latitude, longitude and altitude.
class GMBLQGPSInterface : public ZIDIInterface
{
public:
    GMBLQGPSInterface(GStdObject* pParent, uint64_t nSourceID);
    ~GMBLQGPSInterface() override;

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
};
