#pragma once

#include "Lumo/ZIDIBluetoothSmartInterfaceWindow.h"

#include <memory>

class GControlHost;

// The wireless sensor's setup window on this machine: the "BluetoothSmart" layout while the shell shows
// windows, otherwise its controls in memory by their outlet names. The sensor view of channel 1 is two of
// them, the sensor's name ("_linkSensorView") and its live reading ("_linkSensorReadout").
class ZIDIBluetoothSmartInterfaceWindowLinux : public ZIDIBluetoothSmartInterfaceWindow
{
public:
    ZIDIBluetoothSmartInterfaceWindowLinux(GStdObject* pParent, uint64_t nSourceID);
    ~ZIDIBluetoothSmartInterfaceWindowLinux() override;

    bool OSInitialize() override;
    void OSShow() override;
    void OSEnable() override;
    void OSDisable() override;
    // Refilled while the window shows, and always while it has no window of its own.
    void OSUpdateControls() override;
    void OSUpdateSensorDisplays() override;
    void OSUpdateLiveReadouts() override;
    GControlHost* GetPlatformWindowImplementation() const override;
    // The window of the layout; a controller without a window leaves the controls in memory.
    void AttachController(std::shared_ptr<GControlHost> pController);

    static constexpr const char* kSensorViewOutlet = "_linkSensorView";
    static constexpr const char* kSensorReadoutOutlet = "_linkSensorReadout";

private:
    std::shared_ptr<GControlHost> m_pController;
};
