#pragma once

#include "Collection/ZIDIInterface.h"

// The sensor-setup window of the older interface: its sensor displays follow the manager's set-up, and
// its check box sets the source's enhanced timing. Its platform window comes with the family's window;
// until then it is window-less.
class ZIDIBenchlinkInterface : public ZIDIInterface
{
public:
    static constexpr const char* kEnhancedTimingOutlet = "mIDC_BENCHLINK_ENHANCED_TIMING_CB";
    // The window's page of the help book.
    static constexpr int32_t kHelpPage = 91;

    ZIDIBenchlinkInterface(GStdObject* pParent, uint64_t nSourceID);

    // 351 updates the sensor displays and the controls; the rest is the base's.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void OnEnhancedTimingCheckbox();
    void OnEnhancedTiming(bool bOn);
    void OnHelp() override;
};
