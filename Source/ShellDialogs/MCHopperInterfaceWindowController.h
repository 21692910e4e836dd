#pragma once

#include "ShellDialogs/MCInterfaceWindowBase.h"
#include "ShellDialogs/MCSensorCatalogController.h"

#include <memory>
#include <vector>

// The one-channel USB interface's window: its channel view (channel 1, analog drops), the catalogue of
// the sensors it takes and the choose-sensor menu, built once.
class MCHopperInterfaceWindowController : public MCInterfaceWindowBase
{
public:
    static constexpr const char* kNibName = "ZipLinkInterfaceWindow";
    static constexpr const char* kSavedFrameName = "ZipLinkIW";
    static constexpr int32_t kHelpPage = 92;

    MCHopperInterfaceWindowController(ZIDIInterface* pInterface, const std::string& sNibName);

    void populateCatalog(const std::vector<ZUZESensorRecord>& vSensors) override;
    GtkWidget* chooseSensorMenuForChannel(int32_t nChannel) override;
    // The pop-up and the drops follow the collection.
    void updateControls() override;
    // The chosen sensor goes to channel 1.
    void handleChooseSensorPopup(const cppstring& sIDName);

    MCInterfaceSensorView* sensorView_ZipLink() const { return sensorViewForChannel(1); }
    MCSensorCatalogController* sensorCatalogController() const { return m_pCatalog.get(); }
    const std::vector<MCInterfaceSensorMenus::SNestedItem>& sensorMenu() const { return m_vSensorMenu; }

private:
    std::unique_ptr<MCSensorCatalogController> m_pCatalog;
    std::vector<MCInterfaceSensorMenus::SNestedItem> m_vSensorMenu;
};
