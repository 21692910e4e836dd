#pragma once

#include "Collection/ZIDIInterface.h"

// The sensor-setup window of the sensor DAQ box: the sensor each channel's resistor names, and its live
// reading.
class ZIDIProbeboxInterface : public ZIDIInterface
{
public:
    ZIDIProbeboxInterface(GStdObject* pParent, uint64_t nSourceID);
    ~ZIDIProbeboxInterface() override;

    // 321 and 322 (the collection's start and end) refresh the sensor displays and controls, and stop here.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;

    bool OSInitialize() override;
    void OSShow() override;
    void OSUpdateControls() override;
    void OSBuildSensorCatalogs() override;
    void OSUpdateSensorDisplays() override;
    void OSUpdateLiveReadouts() override;
    void OSDestroy();
};
