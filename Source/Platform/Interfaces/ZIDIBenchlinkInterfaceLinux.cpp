/*
 * Connects the Benchlink sensor-setup window to its source and its window controller. OSInitialize
 * has the controller made, and the later calls pass catalogs, sensor views and readings on to it
 * when it exists. Catalogs and sensor views reach a hidden window too, while control and live
 * updates need a visible one.
 */
#include "OlderInterfaces/ZIDIBenchlinkInterface.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GUtils.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Objects/GApplicationServices.h"
#include "OlderInterfaces/ZIDIBenchlinkSource.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Platform/Interfaces/MCInterfaceWindowController.h"
#include "Sensors/ZIDISensorMap.h"

bool ZIDIBenchlinkInterface::OSInitialize()
{
    // A second initialisation would replace the controller, so none may exist yet.
    GUtils::AssertPreamble(!m_pInterfaceController, __FILE__, __func__, __LINE__,
                           L"The window controller exists already");
    return OSCreateInterfaceController("MCBenchlinkInterfaceWindowController", "BenchlinkInterfaceWindow");
}

void ZIDIBenchlinkInterface::OSAddControls()
{
    // The window has no layout of its own yet: its check box lives in memory beside the base's controls.
    if (auto* pStore = dynamic_cast<GHeadlessControlStore*>(OSControlHost()))
        pStore->Add(kEnhancedTimingOutlet, EControlKind::kCheckBox);
}

void ZIDIBenchlinkInterface::OSUpdateControls()
{
    // The check box is set from the source even while the window is hidden. If the source is gone
    // or of another type, the box keeps its last value.
    if (const auto* pSource =
            dynamic_cast<ZIDIBenchlinkSource*>(ZIDIBrain::GetSourceByID(GetSourceID(), false)))
        GDialogs::OSSetButtonValue(OSControlHost(), ControlIDForOutlet(kEnhancedTimingOutlet),
                                   pSource->m_bEnhancedTiming);
    if (MCInterfaceWindowController* pController = VisibleInterfaceController())
        pController->updateControls();
}

void ZIDIBenchlinkInterface::OSBuildSensorCatalogs()
{
    // Having no controller is a normal state, and then there is no catalog to fill.
    if (!m_pInterfaceController)
        return;
    m_pInterfaceController->populateAnalogCatalog(
        ZIDISensorMap::GetAnalogSensorList(kStdObjectTypeSourceRUDBenchlink));
    m_pInterfaceController->populateDigitalCatalog(
        ZIDISensorMap::GetDigitalSensorList(kStdObjectTypeSourceRUDBenchlink, true));
}

void ZIDIBenchlinkInterface::OSUpdateSensorDisplays()
{
    if (m_pInterfaceController)
        m_pInterfaceController->updateSensorViews();
}

void ZIDIBenchlinkInterface::OSUpdateLiveReadouts()
{
    // Checked first, so nothing is touched while the application holds back display updates.
    if (!GApplicationServices::Get().CanUpdateUI())
        return;
    if (MCInterfaceWindowController* pController = VisibleInterfaceController())
    {
        pController->updateLiveReadouts();
        // Each live update refreshes the controls as well as the readings.
        pController->updateControls();
    }
}
