/*
 * Fills the in-memory control store that OSControlHost supplies with the spectrometer window's
 * controls, taking one group of control IDs per control kind. Each control is added under the
 * outlet name derived from its ID, not under the ID itself.
 */
#include "Spectrometers/ZIDISpectrometerInterface.h"

#include "Platform/Controls/GHeadlessControlStore.h"

void ZIDISpectrometerInterface::OSAddControls()
{
    // The window has no layout of its own yet: its controls live in memory beside the base's.
    auto* pStore = dynamic_cast<GHeadlessControlStore*>(OSControlHost());
    // The cast gives null for a missing host as well as for a host of another class; in both cases
    // no control is added.
    if (pStore == nullptr)
        return;
    for (const GControlID nID : kModeButtons)
        pStore->Add(OutletNameForControlID(nID), EControlKind::kRadioButton);
    for (const GControlID nID :
         {kSensorViewName, kVersion, kSerialNumber, kSpectrometerType, kIntegrationTimeStatic,
          kSmoothingStatic, kAverageStatic, kRangeStatic, kLEDLabel})
        pStore->Add(OutletNameForControlID(nID), EControlKind::kLabel);
    for (const GControlID nID :
         {kIntegrationTimeEdit, kSmoothingEdit, kAverageEdit, kRangeMin, kRangeMax, kLEDIntensity})
        pStore->Add(OutletNameForControlID(nID), EControlKind::kTextField);
    for (const GControlID nID : {kSensorViewButton, kLEDApply})
        pStore->Add(OutletNameForControlID(nID), EControlKind::kPushButton);
    pStore->Add(OutletNameForControlID(kEmissionCheckbox), EControlKind::kCheckBox);
}
