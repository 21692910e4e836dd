#pragma once

#include "Collection/ZIDIInterface.h"

// The sensor-setup window of the older interface: its sensor displays follow the manager's set-up, and
// its check box shows and sets the source's enhanced timing. Without a layout of its own the platform half
// keeps the check box among the window's controls in memory.
class ZIDIBenchlinkInterface : public ZIDIInterface
{
public:
    static constexpr const char* kEnhancedTimingOutlet = "mIDC_BENCHLINK_ENHANCED_TIMING_CB";
    // The window's page of the help book.
    static constexpr int32_t kHelpPage = 91;

    ZIDIBenchlinkInterface(GStdObject* pParent, uint64_t nSourceID);

    // 351 updates the sensor displays and the controls; the rest is the base's.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    // Platform half: makes the window controller, of which there is only ever one; true when made.
    bool OSInitialize() override;
    // Platform half: the check box shows the source's setting; the controller updates while shown.
    void OSUpdateControls() override;
    void OSBuildSensorCatalogs() override;
    void OSUpdateSensorDisplays() override;
    // Platform half: while shown and the display may be updated, with the controls after the readouts.
    void OSUpdateLiveReadouts() override;
    void OSMinimize() override {}
    // The window stays until the object goes.
    void OSDestroy() {}
    // Platform half: the check box among the window's controls.
    void OSAddControls();
    void OnEnhancedTimingCheckbox();
    void OnEnhancedTiming(bool bOn);
    void OnHelp() override;
};
