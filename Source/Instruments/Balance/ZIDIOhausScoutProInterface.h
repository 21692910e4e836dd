#pragma once

#include "Collection/ZIDIInterface.h"

// The sensor-setup window of the balance: its platform half forwards the updates to the family's window
// controller; the live readout goes whenever there is a controller, shown or not.
class ZIDIOhausScoutProInterface : public ZIDIInterface
{
public:
    ZIDIOhausScoutProInterface(GStdObject* pParent, uint64_t nSourceID);

    bool OSInitialize() override;
    void OSEnable() override;
    void OSDisable() override;
    void OSUpdateControls() override;
    void OSUpdateSensorDisplays() override;
    void OSUpdateLiveReadouts() override;
    void OnHelp() override;
};
