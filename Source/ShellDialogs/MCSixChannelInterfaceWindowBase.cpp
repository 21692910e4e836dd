/*
 * Supplies what windows with four analog and two digital channels have in common, as helpers that
 * a derived window calls while setting itself up. buildSensorPopupMenus stores the two menus that
 * chooseSensorMenuForChannel later reads, so it has to run before a menu is asked for. A choice
 * from such a menu returns through handleChooseSensorPopup, which pairs the sensor with the
 * current pop-up channel. The catalogues are separate controllers owned here, each filling its own
 * table.
 */
#include "ShellDialogs/MCSixChannelInterfaceWindowBase.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDIInterface.h"
#include "Dialogs/Framework/GControlPeer.h"
#include "Platform/Base/GSystemLog.h"
#include "ShellDialogs/MCInterfaceFamilyState.h"

#include <gtk/gtk.h>

namespace
{
struct SChannelOutlet
{
    const char* m_pOutlet;
    int32_t m_nChannel;
};
// Channel numbers run on from the analog views to the digital ones, so "sensorView_Dig_1" is
// channel 5, not 1.
constexpr SChannelOutlet kChannels[] = {{"sensorView_CH_1", 1}, {"sensorView_CH_2", 2}, {"sensorView_CH_3", 3},
                                        {"sensorView_CH_4", 4}, {"sensorView_Dig_1", 5}, {"sensorView_Dig_2", 6}};

void ToggleRevealer(GtkWidget* pRevealer)
{
    // The flag read is the state the drawer is heading for, so a second click during the animation
    // turns it back.
    if (pRevealer != nullptr && GTK_IS_REVEALER(pRevealer))
        gtk_revealer_set_reveal_child(GTK_REVEALER(pRevealer),
                                      !gtk_revealer_get_reveal_child(GTK_REVEALER(pRevealer)));
}

// Gives null for a missing widget or one of another type; the catalogue controller accepts that
// and works without a view.
GtkTreeView* TreeView(GtkWidget* pWidget)
{
    return pWidget != nullptr && GTK_IS_TREE_VIEW(pWidget) ? GTK_TREE_VIEW(pWidget) : nullptr;
}
} // namespace

MCSixChannelInterfaceWindowBase::MCSixChannelInterfaceWindowBase(ZIDIInterface* pInterface,
                                                                 const std::string& sNibName,
                                                                 std::string sClassName)
    : MCInterfaceWindowBase(pInterface, sNibName, std::move(sClassName))
{
}

MCSixChannelInterfaceWindowBase::~MCSixChannelInterfaceWindowBase() = default;

void MCSixChannelInterfaceWindowBase::initSensorViews()
{
    // Without a source no views are added at all.
    if (sourceID() == 0)
        return;
    // The drag type decides which catalogue a view takes drops from, since each catalogue offers
    // its sensors under the same constant.
    for (const SChannelOutlet& channel : kChannels)
        AddSensorView(channel.m_pOutlet, channel.m_nChannel,
                      MCInterfaceFamilyState::IsAnalogChannelIndex(channel.m_nChannel)
                          ? MCInterfaceSensorView::kAnalogDragType
                          : MCInterfaceSensorView::kDigitalDragType);
}

void MCSixChannelInterfaceWindowBase::buildSensorPopupMenus(int32_t nSourceType)
{
    m_vAnalogMenu = MCInterfaceSensorMenus::ChooseSensorMenu(true, nSourceType);
    m_vDigitalMenu = MCInterfaceSensorMenus::ChooseSensorMenu(false, nSourceType);
}

void MCSixChannelInterfaceWindowBase::bindCommonActions()
{
    // An outlet without a control is skipped, so a layout may lack any of these buttons. The
    // actions capture this window and must not run after it is gone.
    const auto bind = [this](const char* pOutlet, std::function<void()> action)
    {
        if (GControlPeer* pControl = ValueForKey(pOutlet))
            pControl->ConnectAction(std::move(action));
    };
    bind("analogCatalogButton", [this] { onToggleAnalogDrawer(); });
    bind("digitalCatalogButton", [this] { onToggleDigitalDrawer(); });
    bind("mIDC_UPDATE_FIRMWARE", [this] { onFirmwareUpdate(); });
}

void MCSixChannelInterfaceWindowBase::SetLabel(GtkWidget* pLabel, const cppstring& sText)
{
    // GTK takes UTF-8, while the program's strings are UTF-16.
    if (pLabel != nullptr && GTK_IS_LABEL(pLabel))
        gtk_label_set_text(GTK_LABEL(pLabel), GTextUtils::ConvertUTF16WideStringToUTF8String(sText).c_str());
}

void MCSixChannelInterfaceWindowBase::populateAnalogCatalog(const std::vector<ZUZESensorRecord>& vSensors)
{
    SetLabel(Widget("analogCatalogTitle"), QBXResourceStrings::StringValueForKey(L"IDSX_ANALOG_SENSOR_CATALOG_TITLE"));
    // On a second call the new controller is built before the old one is destroyed. That works
    // because the old destructor disconnects just its own handler and drops its own reference,
    // leaving the new columns and handler in place.
    m_pAnalogCatalog = std::make_unique<MCSensorCatalogController>(vSensors, TreeView(Widget("analogSensorCatalogTable")),
                                                                   MCInterfaceSensorView::kAnalogDragType);
}

void MCSixChannelInterfaceWindowBase::populateDigitalCatalog(const std::vector<ZUZESensorRecord>& vSensors)
{
    SetLabel(Widget("digitalCatalogTitle"),
             QBXResourceStrings::StringValueForKey(L"IDSX_DIGITAL_SENSOR_CATALOG_TITLE"));
    m_pDigitalCatalog = std::make_unique<MCSensorCatalogController>(
        vSensors, TreeView(Widget("digitalSensorCatalogTable")), MCInterfaceSensorView::kDigitalDragType);
}

GtkWidget* MCSixChannelInterfaceWindowBase::chooseSensorMenuForChannel(int32_t nChannel)
{
    // The channel only picks the analog or digital menu and is not stored in the action. The
    // target is looked up when a sensor is chosen, so the pop-up tracking must be current by then.
    return MCInterfaceSensorView::BuildNestedMenu(
        MCInterfaceFamilyState::IsAnalogChannelIndex(nChannel) ? m_vAnalogMenu : m_vDigitalMenu,
        [this](const cppstring& sID) { handleChooseSensorPopup(sID); });
}

void MCSixChannelInterfaceWindowBase::onToggleAnalogDrawer()
{
    ToggleRevealer(Widget("analogCatalogDrawer"));
}

void MCSixChannelInterfaceWindowBase::onToggleDigitalDrawer()
{
    ToggleRevealer(Widget("digitalCatalogDrawer"));
}

void MCSixChannelInterfaceWindowBase::handleChooseSensorPopup(const cppstring& sIDName)
{
    GSystemLog::Write(L"Got action from sensor popup");
    GSystemLog::Write(L"represented object:" + sIDName);
    // Source and channel are both read at the moment of choice, not when the menu was built.
    ZIDIInterface::DragSensorToChannel(static_cast<unsigned long>(sourceID()),
                                       static_cast<unsigned long>(currentPopupChannel()), sIDName);
}

void MCSixChannelInterfaceWindowBase::onFirmwareUpdate()
{
    MCInterfaceFamilyState::UpdateFirmware(sourceID());
}
