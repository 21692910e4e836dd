#pragma once

#include "Collection/ZIDIInterface.h"

#include <memory>

class GControlHost;

// The gas chromatograph's sensor-setup window: what the instrument is for and its firmware version. A
// window the shell does not build keeps its two texts in memory.
class ZIDIElutorInterface : public ZIDIInterface
{
public:
    ZIDIElutorInterface(GStdObject* pParent, uint64_t nSourceID);
    ~ZIDIElutorInterface() override;

    // Platform half: the window controller with the layout "ElutorInterfaceWindow" while the shell shows
    // windows; true.
    bool OSInitialize() override;
    // Platform half: a window controller made by the caller takes the place of the controls in memory.
    void OSAttachController(std::shared_ptr<GControlHost> pController);
    void OSShow() override;
    void OSEnable() override {}
    void OSDisable() override {}
    void OSUpdateLiveReadouts() override {}
    void OnHelp() override;
    void UpdateControls();
    // The window's controls, or those kept in memory without a window.
    GControlHost* ControlHost();

    static constexpr int32_t kHelpPage = 152;

private:
    std::shared_ptr<GControlHost> m_pController;
};
