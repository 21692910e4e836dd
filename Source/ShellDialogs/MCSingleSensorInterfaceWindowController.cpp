/*
 * Runs three kinds of interface window through one class, with an SFamily entry supplying
 * everything that differs between them. FamilyForClass finds the entry for a class name, the
 * constructor applies its layout, frame name, help page and view, and updateControls consults its
 * collection flag on each update.
 */
#include "ShellDialogs/MCSingleSensorInterfaceWindowController.h"

#include "Base/GTextUtils.h"
#include "Platform/Base/GSystemLog.h"

#include <gtk/gtk.h>

const MCSingleSensorInterfaceWindowController::SFamily MCSingleSensorInterfaceWindowController::kUSBDirectTemp{
    "MCUSBDirectTempInterfaceWindowController", "ZipTempInterfaceWindow", "sensorView_ZipTemp", "ZipTempIW", 93,
    false};
const MCSingleSensorInterfaceWindowController::SFamily MCSingleSensorInterfaceWindowController::kMonocle{
    "MCMonocleInterfaceWindowController", "ZipMotionInterfaceWindow", "sensorView_ZipMotion", "ZipMotionIW", 94,
    true};
const MCSingleSensorInterfaceWindowController::SFamily MCSingleSensorInterfaceWindowController::kOhausScoutPro{
    "MCOhausScoutProInterfaceWindowController", "OhausInterfaceWindow", "sensorView_Ohaus", "OhausIW", 95, true};

const MCSingleSensorInterfaceWindowController::SFamily*
MCSingleSensorInterfaceWindowController::FamilyForClass(const std::string& sClassName)
{
    // The comparison is exact and case-sensitive; an unknown name falls through to null, which
    // callers must check before constructing a window.
    for (const SFamily* pFamily : {&kUSBDirectTemp, &kMonocle, &kOhausScoutPro})
        if (sClassName == pFamily->m_pClassName)
            return pFamily;
    return nullptr;
}

// The family is kept by reference, so it must outlive the window, as the three static entries do.
MCSingleSensorInterfaceWindowController::MCSingleSensorInterfaceWindowController(ZIDIInterface* pInterface,
                                                                                 const SFamily& family)
    : MCInterfaceWindowBase(pInterface, family.m_pNibName, family.m_pClassName), m_Family(family)
{
    GSystemLog::Write(std::string(family.m_pClassName) + " awakeFromNib");
    setFrameAutosaveName(family.m_pSavedFrameName);
    setHelpPageID(family.m_nHelpPage);
    // Source ID 0 adds no channel view, so updateControls() has to allow for a null sensorView().
    // The null drag type is what makes the view take no drops.
    if (sourceID() != 0)
        AddSensorView(family.m_pSensorView, 1, nullptr);
}

void MCSingleSensorInterfaceWindowController::updateControls()
{
    MCInterfaceWindowBase::updateControls();
    // Even when the base stopped early: without an acquisition manager nothing collects.
    if (m_Family.m_bPopupFollowsCollection)
        if (MCInterfaceSensorView* pView = sensorView(); pView != nullptr && pView->sensorPopupButton() != nullptr)
            gtk_widget_set_sensitive(pView->sensorPopupButton(), !MCInterfaceSensorMenus::IsCollecting());
}
