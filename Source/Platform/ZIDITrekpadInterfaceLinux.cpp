// The handheld sensor-setup window's platform half. Its layout comes with the family's window; until then
// the handheld's controls live in memory and the controller's calls are recorded in order.
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Handheld/ZIDITrekpadInterface.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Sensors/ZIDISensorMap.h"

namespace
{
constexpr int32_t kCatalogInterfaceKind = 47;
}

bool ZIDITrekpadInterface::OSInitialize()
{
    // With a host of another class the controls are skipped, yet initialisation still reports
    // success.
    if (auto* pStore = dynamic_cast<GHeadlessControlStore*>(OSControlHost()))
    {
        const struct
        {
            const char* pOutlet;
            EControlKind eKind;
        } controls[] = {
            {"mTemperatureCheckbox", EControlKind::kCheckBox},
            {"mTemperaturePopup", EControlKind::kPopUpButton},
            {"mMicCheckbox", EControlKind::kCheckBox},
            {"mMicPopup", EControlKind::kPopUpButton},
            {"mChannel4View", EControlKind::kBox},
            {"mFGENButton", EControlKind::kPushButton},
            {"mPAMPButton", EControlKind::kPushButton},
        };
        // Adding only what is missing lets this run again, or after the base has added a control
        // of the same name, without a second entry.
        for (const auto& control : controls)
            if (pStore->Control(control.pOutlet) == nullptr)
                pStore->Add(control.pOutlet, control.eKind);
    }
    return true;
}

void ZIDITrekpadInterface::OSShow()
{
    // The sensor controls are brought up to date before the base shows the window, so it does not
    // appear with old values.
    RecordPlatformCall("updateSensorControls");
    UpdateSensorControls();
    GUtilityWindow::OSShow();
}

void ZIDITrekpadInterface::OSHide()
{
    GUtilityWindow::OSHide();
}

void ZIDITrekpadInterface::OSBuildSensorCatalogs()
{
    // The list's size becomes part of the recorded text: a list of 12 sensors gives
    // "populateAnalogCatalog:12".
    RecordPlatformCall("populateAnalogCatalog:" +
                       std::to_string(ZIDISensorMap::GetAnalogSensorList(kCatalogInterfaceKind).size()));
    RecordPlatformCall(
        "populateDigitalCatalog:" +
        std::to_string(ZIDISensorMap::GetDigitalSensorList(kCatalogInterfaceKind, true).size()));
}

void ZIDITrekpadInterface::OSUpdateSensorDisplays()
{
    RecordPlatformCall("updateSensorViews");
}

void ZIDITrekpadInterface::OSUpdateLiveReadouts()
{
    if (GApplicationBrain::OSCanUpdateUI() && OSIsWindowVisible())
        RecordPlatformCall("updateLiveReadouts");
}

void ZIDITrekpadInterface::OSUpdateControls()
{
    // A hidden window skips the work and the record; OSShow calls UpdateSensorControls itself, so
    // changes made meanwhile are picked up there.
    if (!OSIsWindowVisible())
        return;
    RecordPlatformCall("updateControls");
    UpdateSensorControls();
}
