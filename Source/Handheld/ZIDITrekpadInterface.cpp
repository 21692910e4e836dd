/*
 * Turns clicks in the sensor-setup window into calls on the handheld's source, and the state of
 * source and sensors back into check marks, enabled controls and visible controls. No source
 * pointer is kept: handlers look it up by ID and do nothing, or fall back to a default, when it is
 * gone. Ticking a built-in sensor's box switches its channel on and places the sensor there;
 * unticking it removes both. The collecting state blocks such changes, both by disabling the
 * controls and by a check in the handler.
 */
#include "Handheld/ZIDITrekpadInterface.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GHelp.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Handheld/GFunctionGeneratorWindow.h"
#include "Handheld/ZIDITrekpadBaseSource.h"
#include "Handheld/ZIDITrekpadSource.h"
#include "Objects/GApplicationServices.h"
#include "Sensors/ZIDISensor.h"

namespace
{
constexpr int32_t kHelpPageMini = 100;
constexpr int32_t kHelpPageStream = 101;
constexpr int32_t kHelpPageFullSize = 99;

// Without a brain the answer is false; callers that need the brain test for it themselves.
bool IsCollecting()
{
    const ZIDIBrain* pBrain = DevUZABrain(false);
    return pBrain != nullptr && pBrain->m_bCollecting;
}
} // namespace

ZIDITrekpadInterface::ZIDITrekpadInterface(GStdObject* pParent, uint64_t nSourceID)
    : ZIDIInterface(pParent, nSourceID)
{
    OSInitialize();
}

// Null when the ID has no source or the source is of another kind, so callers must test the
// result.
ZIDITrekpadBaseSource* ZIDITrekpadInterface::Source() const
{
    return dynamic_cast<ZIDITrekpadBaseSource*>(ZIDIBrain::GetSourceByID(GetSourceID(), false));
}

bool ZIDITrekpadInterface::IsFirmwareUpgradeAllowed()
{
    static const bool bAllowed =
        AllowsFirmwareUpgrade(QBXResourceStrings::StringValueForKey(L"IDSX_TREKPAD_ALLOW_FIRMWARE_UPGRADE"));
    return bAllowed;
}

int64_t ZIDITrekpadInterface::Message(GMsg::EMessage eMessage, void* pData)
{
    if (eMessage == GMsg::kUpdateSensorDisplays)
    {
        OSUpdateSensorDisplays();
        OSUpdateControls();
        return 0;
    }
    return ZIDIInterface::Message(eMessage, pData);
}

// The full-size page is also the fallback when the source can't be found.
void ZIDITrekpadInterface::OnHelp()
{
    ZIDITrekpadBaseSource* pSource = Source();
    int32_t nPage = kHelpPageFullSize;
    if (pSource != nullptr && pSource->m_eStdType == kStdObjectTypeSourceRUDTrekpadMini)
        nPage = kHelpPageMini;
    else if (pSource != nullptr && pSource->m_eStdType == kStdObjectTypeSourceRUDTrekpadStream)
        nPage = kHelpPageStream;
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(nPage));
}

// A box is ticked when a sensor sits on its channel, but shown according to what the unit
// supports; the two are worked out separately. During collection a present temperature sensor
// stays ticked while its box and pop-up are disabled.
void ZIDITrekpadInterface::UpdateSensorControls()
{
    ZIDITrekpadBaseSource* pSource = Source();
    const ZIDIBrain* pBrain = DevUZABrain(false);
    if (pSource == nullptr || pBrain == nullptr)
        return;
    const bool bCollecting = IsCollecting();
    bool bTemperature = false;
    bool bMicrophone = false;
    for (const ZIDISensor* pSensor : pBrain->GetSensorPtrVector(kSensorTypeAll, GetSourceID()))
    {
        bTemperature = bTemperature || pSensor->m_nChannelIndex == kTemperatureChannel;
        bMicrophone = bMicrophone || pSensor->m_nChannelIndex == kMicrophoneChannel;
    }
    GControlHost* pHost = OSControlHost();
    // One row for each built-in sensor, so both pass through the same five calls below.
    const struct
    {
        bool bPresent;
        bool bShown;
        GControlID nCheckBox;
        GControlID nPopup;
    } builtIns[] = {
        {bTemperature, pSource->IsBuiltInChannelSupported(kTemperatureChannel),
         IDC_SENSOR_SETUP_TREKPAD_TEMPERATURE, IDC_SENSOR_SETUP_TREKPAD_CONFIGURE_TEMPERATURE},
        {bMicrophone, pSource->IsAudioCapable(), IDC_SENSOR_SETUP_TREKPAD_MICROPHONE,
         IDC_SENSOR_SETUP_TREKPAD_CONFIGURE_MICROPHONE},
    };
    for (const auto& builtIn : builtIns)
    {
        GDialogs::OSSetButtonValue(pHost, builtIn.nCheckBox, builtIn.bPresent);
        GDialogs::OSEnableControl(pHost, builtIn.nCheckBox, !bCollecting);
        GDialogs::OSEnableControl(pHost, builtIn.nPopup, builtIn.bPresent && !bCollecting);
        GDialogs::OSShowControl(pHost, builtIn.nCheckBox, builtIn.bShown);
        GDialogs::OSShowControl(pHost, builtIn.nPopup, builtIn.bShown);
    }
    GDialogs::OSShowControl(pHost, IDC_TP_IDENTIFY, pSource->IsIdentifyPossible());
    // Models that report three analog channels hide the fourth channel's view.
    GDialogs::OSShowControl(pHost, IDC_STATIC_CH4, pSource->GetNumAnalogChannels() == 4);
    GDialogs::OSShowControl(pHost, IDC_UPDATE_FIRMWARE, IsFirmwareUpgradeAllowed());
    const bool bGenerator = pSource->TPSupportsFunctionGenerator();
    for (GControlID nButton : {IDC_TP_INTERFACE_FGEN_BUTTON, IDC_TP_INTERFACE_PAMP_BUTTON})
    {
        GDialogs::OSShowControl(pHost, nButton, bGenerator);
        // Stays enabled during collection; OpenGenerator ignores the click then.
        GDialogs::OSEnableControl(pHost, nButton, true);
    }
}

void ZIDITrekpadInterface::OnFGENButton()
{
    OpenGenerator(kFGenWindowFunctionGenerator);
}

void ZIDITrekpadInterface::OnPAMPButton()
{
    OpenGenerator(kFGenWindowPowerAmplifier);
}

// Casts to ZIDITrekpadSource, not to the base that Source() returns, because the generator window
// is asked for there. On another model the cast gives null and the click does nothing.
void ZIDITrekpadInterface::OpenGenerator(EFGenWindowMode eMode)
{
    auto* pSource = dynamic_cast<ZIDITrekpadSource*>(ZIDIBrain::GetSourceByID(GetSourceID(), false));
    if (pSource == nullptr || pSource->RUDIsCollecting())
        return;
    GFunctionGeneratorWindow* pWindow = pSource->TPGetFGenWindow(true);
    if (!GUtils::AssertPreamble(pWindow != nullptr, __FILE__, __func__, __LINE__, L"No generator window"))
        return;
    // Both buttons get their window by the same call; only this mode tells them apart.
    pWindow->SetMode(eMode);
}

void ZIDITrekpadInterface::OnBuiltInTemperature()
{
    OnSensor(kTemperatureChannel, IDC_SENSOR_SETUP_TREKPAD_TEMPERATURE,
             IDC_SENSOR_SETUP_TREKPAD_CONFIGURE_TEMPERATURE);
}

void ZIDITrekpadInterface::OnBuiltInMicrophone()
{
    OnSensor(kMicrophoneChannel, IDC_SENSOR_SETUP_TREKPAD_MICROPHONE,
             IDC_SENSOR_SETUP_TREKPAD_CONFIGURE_MICROPHONE);
}

// Applies the state of the check box to the channel and its sensor. The channel is switched on
// before the sensor is placed.
void ZIDITrekpadInterface::OnSensor(unsigned long nChannel, GControlID nCheckBox, GControlID nPopup)
{
    ZIDITrekpadBaseSource* pSource = Source();
    ZIDIBrain* pBrain = DevUZABrain(false);
    if (pSource == nullptr || pBrain == nullptr || IsCollecting())
        return;
    GControlHost* pHost = OSControlHost();
    // Starts as false so that it has a defined value before the control is read.
    bool bOn = false;
    GDialogs::OSGetButtonValue(pHost, nCheckBox, &bOn);
    GDialogs::OSEnableControl(pHost, nPopup, bOn);
    pSource->SetChannelCollecting(nChannel, bOn);
    if (bOn)
    {
        // When the sensor can't be placed the channel is switched off again, so it isn't left
        // collecting without a sensor.
        if (!DragSensorToChannel(GetSourceID(), nChannel,
                                 pSource->GetBuiltInSensorIDNameFromChannelIndex(nChannel)))
            pSource->SetChannelCollecting(nChannel, false);
    }
    else
        pBrain->UserRemoveSensor(GetSourceID(), nChannel);
    // Runs after either change, and also after a failed placement.
    GApplicationServices::Get().ClearUndoAndRedo();
    OSUpdateSensorDisplays();
    OSUpdateControls();
}
