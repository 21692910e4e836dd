// The handheld sensor-setup window's platform half: the family's window controller while the shell shows
// windows, otherwise the handheld's controls in memory. The controller's calls are recorded in order
// either way.
#include "Base/GTextUtils.h"
#include "Handheld/ZIDITrekpadInterface.h"
#include "Objects/GApplicationServices.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Platform/Interfaces/MCInterfaceWindowController.h"
#include "Sensors/ZIDISensorMap.h"

namespace
{
// Both catalogue lookups pass this same kind, so the analog and digital lists are made for one
// interface.
constexpr int32_t kCatalogInterfaceKind = 47;
}

bool ZIDITrekpadInterface::OSInitialize()
{
    // The cast gives null when the host is missing or is not the in-memory store, and then no
    // controls are added here.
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
        // A control that is already in the store is kept as it is, so initialising again neither
        // duplicates nor resets it.
        for (const auto& control : controls)
            if (pStore->Control(control.pOutlet) == nullptr)
                pStore->Add(control.pOutlet, control.eKind);
    }
    OSCreateInterfaceController("MCTrekpadInterfaceWindowController", "TrekpadInterfaceWindow");
    return true;
}

// The sensor controls are refreshed before the base class shows the window, so it does not open on
// old values. The record is made ahead of the refresh it stands for.
void ZIDITrekpadInterface::OSShow()
{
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
    const std::vector<ZUZESensorRecord> vAnalog = ZIDISensorMap::GetAnalogSensorList(kCatalogInterfaceKind);
    const std::vector<ZUZESensorRecord> vDigital = ZIDISensorMap::GetDigitalSensorList(kCatalogInterfaceKind, true);
    // The list size is part of the record: three analog sensors give "populateAnalogCatalog:3".
    // Both records are made before the controller is looked at, so they appear without one too.
    RecordPlatformCall("populateAnalogCatalog:" + std::to_string(vAnalog.size()));
    RecordPlatformCall("populateDigitalCatalog:" + std::to_string(vDigital.size()));
    if (m_pInterfaceController)
    {
        m_pInterfaceController->populateAnalogCatalog(vAnalog);
        m_pInterfaceController->populateDigitalCatalog(vDigital);
    }
}

void ZIDITrekpadInterface::OSUpdateSensorDisplays()
{
    RecordPlatformCall("updateSensorViews");
    if (m_pInterfaceController)
        m_pInterfaceController->updateSensorViews();
}

void ZIDITrekpadInterface::OSUpdateLiveReadouts()
{
    // Both conditions come before the record, so a skipped refresh leaves no trace in the list of
    // calls.
    if (!GApplicationServices::Get().CanUpdateUI() || !OSIsWindowVisible())
        return;
    RecordPlatformCall("updateLiveReadouts");
    if (m_pInterfaceController)
        m_pInterfaceController->updateLiveReadouts();
}

void ZIDITrekpadInterface::OSUpdateControls()
{
    if (!OSIsWindowVisible())
        return;
    RecordPlatformCall("updateControls");
    if (m_pInterfaceController)
        m_pInterfaceController->updateControls();
    // This runs with or without a controller, since the in-memory controls need the update as
    // well. It comes after the controller's own update, the order in which the calls are recorded.
    UpdateSensorControls();
}
