/*
 * Runs the window of a one-channel sensor interface. The constructor adds the channel view and
 * builds the sensor menu, and a menu choice is sent to channel 1 of the source. updateControls
 * locks both ways of changing the sensor during collection.
 */
#include "ShellDialogs/MCHopperInterfaceWindowController.h"

#include "Collection/ZIDIInterface.h"
#include "Objects/GStdObject.h"
#include "Platform/Base/GSystemLog.h"

#include <gtk/gtk.h>

MCHopperInterfaceWindowController::MCHopperInterfaceWindowController(ZIDIInterface* pInterface,
                                                                     const std::string& sNibName)
    : MCInterfaceWindowBase(pInterface, sNibName, "MCHopperInterfaceWindowController")
{
    GSystemLog::Write(L"MCHopperInterfaceWindowController awakeFromNib");
    setFrameAutosaveName(kSavedFrameName);
    if (sourceID() != 0)
        AddSensorView("sensorView_ZipLink", 1, MCInterfaceSensorView::kAnalogDragType);
    setHelpPageID(kHelpPage);
    m_vSensorMenu = MCInterfaceSensorMenus::ChooseSensorMenu(true, kStdObjectTypeSourceRUDHopper);
}

// Each call replaces the previous catalogue.
void MCHopperInterfaceWindowController::populateCatalog(const std::vector<ZUZESensorRecord>& vSensors)
{
    // A missing widget, or one that is no tree view, becomes a null view instead of a bad cast.
    GtkWidget* pTable = Widget("sensorCatalogTable");
    m_pCatalog = std::make_unique<MCSensorCatalogController>(
        vSensors, pTable != nullptr && GTK_IS_TREE_VIEW(pTable) ? GTK_TREE_VIEW(pTable) : nullptr,
        MCInterfaceSensorView::kAnalogDragType);
}

// The channel is ignored, as there is only channel 1.
GtkWidget* MCHopperInterfaceWindowController::chooseSensorMenuForChannel(int32_t /*nChannel*/)
{
    // The callback captures this, so the menu must not be used after the controller is gone.
    return MCInterfaceSensorView::BuildNestedMenu(m_vSensorMenu,
                                                  [this](const cppstring& sID) { handleChooseSensorPopup(sID); });
}

void MCHopperInterfaceWindowController::handleChooseSensorPopup(const cppstring& sIDName)
{
    GSystemLog::Write(L"Got action from sensor popup");
    GSystemLog::Write(L"represented object:" + sIDName);
    ZIDIInterface::DragSensorToChannel(static_cast<unsigned long>(sourceID()), 1, sIDName);
}

void MCHopperInterfaceWindowController::updateControls()
{
    MCInterfaceWindowBase::updateControls();
    const bool bIdle = !MCInterfaceSensorMenus::IsCollecting();
    // The view is absent when the source ID was 0 at construction.
    if (MCInterfaceSensorView* pView = sensorView_ZipLink())
    {
        if (pView->sensorPopupButton() != nullptr)
            gtk_widget_set_sensitive(pView->sensorPopupButton(), bIdle);
        pView->setIsDragTarget(bIdle);
    }
}
