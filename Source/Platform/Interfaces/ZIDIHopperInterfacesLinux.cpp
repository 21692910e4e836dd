// The one-channel family's windows forward their updates to their controllers: the interface and the
// motion detector only while shown (their live readouts also only while the display may be updated), the
// temperature probe's live readouts whenever it has a controller.
#include "App/Services/GHelp.h"
#include "Objects/GApplicationServices.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/Interfaces/MCInterfaceWindowController.h"
#include "Sensors/ZIDISensorMap.h"
#include "Transports/Hopper/ZIDIHopperInterfaces.h"

namespace
{
constexpr EHelpPage kHelpPageHopper = static_cast<EHelpPage>(92);
constexpr EHelpPage kHelpPageUSBDirectTemp = static_cast<EHelpPage>(93);
constexpr EHelpPage kHelpPageMonocle = static_cast<EHelpPage>(94);
} // namespace

bool ZIDIHopperInterface::OSInitialize()
{
    // The result is false when no controller is made. The other calls allow for that by testing
    // the pointer before using it.
    return OSCreateInterfaceController("MCHopperInterfaceWindowController", "ZipLinkInterfaceWindow");
}
void ZIDIHopperInterface::OSShow()
{
    GUtilityWindow::OSShow();
}
// The empty bodies of OSEnable and OSDisable keep the base class's versions from running for this
// window. The other two windows here do the same.
void ZIDIHopperInterface::OSEnable()
{
}
void ZIDIHopperInterface::OSDisable()
{
}
void ZIDIHopperInterface::OSUpdateControls()
{
    // VisibleInterfaceController gives null both for a missing controller and for a hidden window,
    // so one test covers the two.
    if (MCInterfaceWindowController* pController = VisibleInterfaceController())
        pController->updateControls();
}
void ZIDIHopperInterface::OSBuildSensorCatalogs()
{
    // One catalog takes the whole list, which comes from the analog sensors alone. It is filled
    // even while the window is hidden.
    if (m_pInterfaceController)
        m_pInterfaceController->populateCatalog(
            ZIDISensorMap::GetAnalogSensorList(kStdObjectTypeSourceRUDHopper));
}
void ZIDIHopperInterface::OSUpdateSensorDisplays()
{
    // Only a controller is needed here, not a visible window, so the sensor views stay current
    // while hidden.
    if (m_pInterfaceController)
        m_pInterfaceController->updateSensorViews();
}
void ZIDIHopperInterface::OSUpdateLiveReadouts()
{
    // Two conditions apply to live readings: the application must allow display updates, and the
    // window must be showing.
    if (!GApplicationServices::Get().CanUpdateUI())
        return;
    if (MCInterfaceWindowController* pController = VisibleInterfaceController())
        pController->updateLiveReadouts();
}
void ZIDIHopperInterface::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(kHelpPageHopper);
}
void ZIDIHopperInterface::OSDestroy()
{
    // The log line is written before the teardown, so it is there even if the base call does not
    // return normally.
    GSystemLog::Write(L"ZIDIHopperInterface::OSDestroy - calls base class");
    GUtilityWindow::OSDestroy();
}

bool ZIDIMonocleInterface::OSInitialize()
{
    // The motion detector follows the same pattern as the interface above, but has no catalog to
    // build and no teardown of its own.
    return OSCreateInterfaceController("MCMonocleInterfaceWindowController", "ZipMotionInterfaceWindow");
}
void ZIDIMonocleInterface::OSShow()
{
    GUtilityWindow::OSShow();
}
void ZIDIMonocleInterface::OSEnable()
{
}
void ZIDIMonocleInterface::OSDisable()
{
}
void ZIDIMonocleInterface::OSUpdateControls()
{
    if (MCInterfaceWindowController* pController = VisibleInterfaceController())
        pController->updateControls();
}
void ZIDIMonocleInterface::OSUpdateSensorDisplays()
{
    // As above, a hidden window still gets its sensor views updated.
    if (m_pInterfaceController)
        m_pInterfaceController->updateSensorViews();
}
void ZIDIMonocleInterface::OSUpdateLiveReadouts()
{
    // Tested before the controller is looked up, so a held-back display costs nothing more.
    if (!GApplicationServices::Get().CanUpdateUI())
        return;
    if (MCInterfaceWindowController* pController = VisibleInterfaceController())
        pController->updateLiveReadouts();
}
void ZIDIMonocleInterface::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(kHelpPageMonocle);
}

bool GMBLUSBDirectTempInterface::OSInitialize()
{
    // The controller made here is the one thing the live readouts below depend on.
    return OSCreateInterfaceController("MCUSBDirectTempInterfaceWindowController", "ZipTempInterfaceWindow");
}
void GMBLUSBDirectTempInterface::OSShow()
{
    GUtilityWindow::OSShow();
}
void GMBLUSBDirectTempInterface::OSEnable()
{
}
void GMBLUSBDirectTempInterface::OSDisable()
{
}
void GMBLUSBDirectTempInterface::OSUpdateControls()
{
    // Controls wait for a visible window, although the live readouts below do not.
    if (MCInterfaceWindowController* pController = VisibleInterfaceController())
        pController->updateControls();
}
void GMBLUSBDirectTempInterface::OSUpdateSensorDisplays()
{
    if (m_pInterfaceController)
        m_pInterfaceController->updateSensorViews();
}
void GMBLUSBDirectTempInterface::OSUpdateLiveReadouts()
{
    // Neither visibility nor CanUpdateUI is asked, so the controller's updateLiveReadouts must
    // cope with being called while its window is hidden.
    if (m_pInterfaceController)
        m_pInterfaceController->updateLiveReadouts();
}
void GMBLUSBDirectTempInterface::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(kHelpPageUSBDirectTemp);
}
