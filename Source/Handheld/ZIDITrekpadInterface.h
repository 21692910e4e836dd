#pragma once

#include "Collection/ZIDIInterface.h"
#include "Dialogs/Framework/GControlID.h"

class ZIDITrekpadBaseSource;
enum EFGenWindowMode : int32_t;

inline const GControlID IDC_SENSOR_SETUP_TREKPAD_TEMPERATURE = ControlIDForOutlet("mTemperatureCheckbox");
inline const GControlID IDC_SENSOR_SETUP_TREKPAD_CONFIGURE_TEMPERATURE =
    ControlIDForOutlet("mTemperaturePopup");
inline const GControlID IDC_SENSOR_SETUP_TREKPAD_MICROPHONE = ControlIDForOutlet("mMicCheckbox");
inline const GControlID IDC_SENSOR_SETUP_TREKPAD_CONFIGURE_MICROPHONE = ControlIDForOutlet("mMicPopup");
inline const GControlID IDC_STATIC_CH4 = ControlIDForOutlet("mChannel4View");
inline const GControlID IDC_TP_IDENTIFY = ControlIDForOutlet("mIDC_IDENTIFY");
inline const GControlID IDC_UPDATE_FIRMWARE = ControlIDForOutlet("mIDC_UPDATE_FIRMWARE");
inline const GControlID IDC_TP_INTERFACE_FGEN_BUTTON = ControlIDForOutlet("mFGENButton");
inline const GControlID IDC_TP_INTERFACE_PAMP_BUTTON = ControlIDForOutlet("mPAMPButton");

// The sensor-setup window of every handheld model: the shared ports and sensors, and the handheld's own
// check boxes of the built-in temperature sensor (channel 7) and microphone (channel 8), each with its
// pop-up, shown only where the unit has them, and the buttons that open the unit's signal generator as two
// channels or as the power amplifier, shown only on units whose system carries the generator. It knows its
// source by ID and looks it up for every action. Its platform half (Source/Platform) keeps the controls in
// memory and records the controller's calls until the window's layout exists.
class ZIDITrekpadInterface : public ZIDIInterface
{
public:
    static constexpr unsigned long kTemperatureChannel = 7;
    static constexpr unsigned long kMicrophoneChannel = 8;

    ZIDITrekpadInterface(GStdObject* pParent, uint64_t nSourceID);

    // 351 refreshes the sensor displays and the controls; every other message goes to the base.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void OnHelp() override;

    void UpdateSensorControls();
    void OnBuiltInTemperature();
    void OnBuiltInMicrophone();
    void OnSensor(unsigned long nChannel, GControlID nCheckBox, GControlID nPopup);
    void OnFGENButton();
    void OnPAMPButton();

    // -- Platform half.
    bool OSInitialize() override;
    void OSShow() override;
    void OSHide() override;
    void OSBuildSensorCatalogs() override;
    void OSUpdateSensorDisplays() override;
    void OSUpdateLiveReadouts() override;
    void OSUpdateControls() override;
    // --

    // The firmware-update button is offered only when this setting is exactly "yes"; read once per run.
    static bool IsFirmwareUpgradeAllowed();
    static bool AllowsFirmwareUpgrade(const cppstring& sSetting) { return sSetting == L"yes"; }

private:
    ZIDITrekpadBaseSource* Source() const;
    void OpenGenerator(EFGenWindowMode eMode);
};
