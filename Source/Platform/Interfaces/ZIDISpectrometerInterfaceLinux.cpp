/*
 * Keeps the spectrometer window's edit controls and its controller in step. Both update calls set
 * the edit controls first and then notify the controller; OSAddControls creates the controls they
 * work on when these live in memory.
 */
#include "Spectrometers/ZIDISpectrometerInterface.h"

#include "Platform/Controls/GHeadlessControlStore.h"
#include "Platform/Interfaces/MCInterfaceWindowController.h"

bool ZIDISpectrometerInterface::OSInitialize()
{
    return OSCreateInterfaceController("MCSpectrometerInterfaceWindowController",
                                       "SpectrometerInterfaceWindow");
}

void ZIDISpectrometerInterface::OSUpdateControls()
{
    // Runs whether or not the window shows, so the controls in memory are current even without a
    // controller.
    SetEditControlsExceptLED();
    SetLEDEditControl();
    if (MCInterfaceWindowController* pController = VisibleInterfaceController())
        pController->updateControls();
}

void ZIDISpectrometerInterface::OSUpdateSensorDisplays()
{
    SetEditControlsExceptLED();
    SetLEDEditControl();
    // Sensor views need only a controller, while OSUpdateControls also needs a visible window.
    if (m_pInterfaceController)
        m_pInterfaceController->updateSensorViews();
}

void ZIDISpectrometerInterface::OSAddControls()
{
    // The window has no layout of its own yet: its controls live in memory beside the base's.
    auto* pStore = dynamic_cast<GHeadlessControlStore*>(OSControlHost());
    // A host of another kind is a real window's, which brings its own controls.
    if (pStore == nullptr)
        return;
    // Outlet names are derived from the control IDs, so lookups by ID find these entries.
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
