#pragma once

#include "ShellDialogs/MCSixChannelInterfaceWindowBase.h"

// The older interface's window: the six channels and catalogues, the enhanced-timing check box (also
// answered as "mIDC_BENCHLINK_ENHANCED_TIMING_CB", the control the interface object reads) and the
// picture of the analog output's waveform.
class MCBenchlinkInterfaceWindowController : public MCSixChannelInterfaceWindowBase
{
public:
    static constexpr const char* kNibName = "BenchlinkInterfaceWindow";
    static constexpr const char* kSavedFrameName = "BenchlinkIW";
    static constexpr int32_t kHelpPage = 91;

    MCBenchlinkInterfaceWindowController(ZIDIInterface* pInterface, const std::string& sNibName);
    ~MCBenchlinkInterfaceWindowController() override;

    void updateControls() override;
    void onEnhancedTimingAccuracyCheck();

protected:
    const char* aliasForKey(const std::string& sOutletName) const override;
};
