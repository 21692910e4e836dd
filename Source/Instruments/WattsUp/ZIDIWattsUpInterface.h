#pragma once

#include "Collection/ZIDIInterface.h"
#include "Dialogs/Framework/GControlID.h"
#include "Instruments/WattsUp/WattsUpProtocol.h"

#include <array>
#include <memory>
#include <vector>

class GControlHost;
class ZIDIWattsUpSource;

inline const GControlID IDC_WU_INTERFACE_INFO_STATIC = ControlIDForOutlet("mInfoStatic");
inline const GControlID IDC_WU_INTERFACE_RATE_EDIT = ControlIDForOutlet("mRateEdit");
inline const GControlID IDC_WU_INTERFACE_THRESHOLD_EDIT = ControlIDForOutlet("mThresholdEdit");
inline const GControlID IDC_WU_INTERFACE_DISPLAY_POPUP = ControlIDForOutlet("mDisplayPopup");
inline const GControlID IDC_WU_INTERFACE_SET_BUTTON = ControlIDForOutlet("mSetButton");
inline const GControlID IDC_WU_CHANNEL_SCROLLER = ControlIDForOutlet("mChannelScroller");

// The power meter's sensor-setup window: a check box per meter channel found in the sensor catalogue, the
// meter's description, and its user settings (rate, duty-cycle threshold, currency) with a Set button. It
// writes to the meter only while no collection runs, with live readouts stopped.
class ZIDIWattsUpInterface : public ZIDIInterface
{
public:
    static constexpr std::size_t kNumRows = 5;
    static constexpr int32_t kHelpPage = 154;
    // The meter takes a rate (thousandths) and a threshold below these.
    static constexpr unsigned long kRateLimit = 65501;
    static constexpr unsigned long kThresholdLimit = 5001;

    ZIDIWattsUpInterface(GStdObject* pParent, uint64_t nSourceID);
    ~ZIDIWattsUpInterface() override;

    // 321 and 322 (the collection's start and end) follow the check boxes' state.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;

    void SyncChannelList();
    void SyncUserSettingsFromSource();
    void UpdateControls();

    void OnCheck(std::size_t nRow);
    void OnSetButton();
    void OnDisplayPopup();
    void OnRateTextChange();
    void OnThresholdTextChange();
    void OnChannelScroll() {}
    // True when the fields hold settings the meter takes and no collection runs; the outputs are set only
    // for valid settings.
    bool ValidateUserSettings(unsigned long* pRate, unsigned long* pThreshold, WU_CurrencyDisplay* pDisplay);
    void OnHelp() override;

    // -- Platform half.
    bool OSInitialize() override;
    void OSShow() override;
    void OSEnable() override { OSUpdateControls(); }
    void OSDisable() override { OSUpdateControls(); }
    // Only while the window is visible.
    void OSUpdateControls() override;
    void OSUpdateSensorDisplays() override { OSUpdateControls(); }
    void OSUpdateLiveReadouts() override { OSUpdateControls(); }
    // A window controller made by the caller takes the place of the controls in memory.
    void OSAttachController(std::shared_ptr<GControlHost> pController);
    // The window's controls, or those kept in memory without a window.
    GControlHost* ControlHost();
    // --

    std::array<GControlID, kNumRows> m_vChannelCheckIDs;
    unsigned long m_nFirstVisibleRow = 0;
    WU_ChannelMap m_ChannelMap;
    std::vector<cppstring> m_vChannelNames;

private:
    ZIDIWattsUpSource* Source() const;
    static bool IsCollecting();

    std::shared_ptr<GControlHost> m_pController;
};
