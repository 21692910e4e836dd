#pragma once

#include "Collection/ZIDIInterface.h"

#include <vector>

// The live readout of a source's channel with its units; empty without a sensor and column there.
cppstring GPSChannelReadoutText(uint64_t nSourceID, uint64_t nChannel);

// The sensor-setup window of a serial or USB GPS receiver: its serial-number line, the live latitude,
// longitude and altitude, and the protocol details.
class GMBLGPSGarminInterface : public ZIDIInterface
{
public:
    GMBLGPSGarminInterface(GStdObject* pParent, uint64_t nSourceID);

    void UpdateControls();
    void OnDetails();
    // Platform half: the window's controls.
    void OSAddControls();
    // Platform half: the family's window controller; true when made.
    bool OSInitialize() override;
    void OSEnable() override {}
    void OSDisable() override {}
    // Sensor displays and live readouts both bring the window's own controls up to date.
    void OSUpdateSensorDisplays() override;
    void OSUpdateLiveReadouts() override;
    void OnHelp() override;

    std::vector<cppstring> m_vLiveControls;
};
