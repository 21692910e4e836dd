#pragma once

#include "ShellDialogs/MCInterfaceWindowBase.h"
#include "ShellDialogs/MCSensorCatalogController.h"

#include <memory>
#include <vector>

// What the older interface's and the handheld's windows share: four analog and two digital channel views
// (channels 1 to 6), the analog and digital catalogues in drawers beside the content, the choose-sensor
// menus of their source type built once, the firmware-update button and the pop-up tracking by which a
// chosen sensor goes to the channel whose pop-up opened last.
class MCSixChannelInterfaceWindowBase : public MCInterfaceWindowBase
{
public:
    MCSixChannelInterfaceWindowBase(ZIDIInterface* pInterface, const std::string& sNibName,
                                    std::string sClassName);
    ~MCSixChannelInterfaceWindowBase() override;

    void populateAnalogCatalog(const std::vector<ZUZESensorRecord>& vSensors) override;
    void populateDigitalCatalog(const std::vector<ZUZESensorRecord>& vSensors) override;
    GtkWidget* chooseSensorMenuForChannel(int32_t nChannel) override;

    void onToggleAnalogDrawer();
    void onToggleDigitalDrawer();
    // The chosen sensor goes to the channel whose pop-up opened last.
    void handleChooseSensorPopup(const cppstring& sIDName);
    void onFirmwareUpdate();
    using MCInterfaceWindowBase::currentPopupChannel;
    using MCInterfaceWindowBase::handlePopupNotification;

    MCSensorCatalogController* analogCatalogController() const { return m_pAnalogCatalog.get(); }
    MCSensorCatalogController* digitalCatalogController() const { return m_pDigitalCatalog.get(); }
    const std::vector<MCInterfaceSensorMenus::SNestedItem>& analogSensorMenu() const { return m_vAnalogMenu; }
    const std::vector<MCInterfaceSensorMenus::SNestedItem>& digitalSensorMenu() const { return m_vDigitalMenu; }

protected:
    // The six views with the source ID, their channels and drop types.
    void initSensorViews();
    void buildSensorPopupMenus(int32_t nSourceType);
    // Binds the drawers' and the firmware button's actions.
    void bindCommonActions();
    static void SetLabel(GtkWidget* pLabel, const cppstring& sText);

private:
    std::unique_ptr<MCSensorCatalogController> m_pAnalogCatalog;
    std::unique_ptr<MCSensorCatalogController> m_pDigitalCatalog;
    std::vector<MCInterfaceSensorMenus::SNestedItem> m_vAnalogMenu;
    std::vector<MCInterfaceSensorMenus::SNestedItem> m_vDigitalMenu;
};
