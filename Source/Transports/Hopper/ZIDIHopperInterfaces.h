#pragma once

#include "Collection/ZIDIInterface.h"

// The sensor-setup windows of the one-channel USB family. They bind the window to its platform half and
// add nothing else: showing, updating and help are the base's logic calling that half, which forwards them
// to the family's window controller.

class ZIDIHopperInterface : public ZIDIInterface
{
public:
    ZIDIHopperInterface(GStdObject* pParent, unsigned long nSourceID);

    bool OSInitialize() override;
    void OSShow() override;
    void OSEnable() override;
    void OSDisable() override;
    void OSUpdateControls() override;
    // The analog sensors the interface takes.
    void OSBuildSensorCatalogs() override;
    void OSUpdateSensorDisplays() override;
    void OSUpdateLiveReadouts() override;
    void OnHelp() override;
    // Logs that it gives up the window through the base.
    void OSDestroy();
};

class ZIDIMonocleInterface : public ZIDIInterface
{
public:
    ZIDIMonocleInterface(GStdObject* pParent, unsigned long nSourceID);

    bool OSInitialize() override;
    void OSShow() override;
    void OSEnable() override;
    void OSDisable() override;
    void OSUpdateControls() override;
    void OSUpdateSensorDisplays() override;
    void OSUpdateLiveReadouts() override;
    void OnHelp() override;
};

class GMBLUSBDirectTempInterface : public ZIDIInterface
{
public:
    GMBLUSBDirectTempInterface(GStdObject* pParent, unsigned long nSourceID);

    bool OSInitialize() override;
    void OSShow() override;
    void OSEnable() override;
    void OSDisable() override;
    void OSUpdateControls() override;
    void OSUpdateSensorDisplays() override;
    void OSUpdateLiveReadouts() override;
    void OnHelp() override;
};
