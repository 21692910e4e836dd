#pragma once

#include "Dialogs/Framework/GControlHost.h"
#include "Platform/Interfaces/MCInterfaceWindowController.h"
#include "Platform/Views/GGtkOutlets.h"

#include <cstdint>
#include <memory>
#include <string>

class GGtkWindow;
class ZIDIStuntmanInterface;
typedef struct _GtkBuilder GtkBuilder;

// The wireless dynamics sensor's sensor-setup window: its layout's labels, a check box and a configure
// button per built-in sensor, and the memory, identify and help buttons, bound to the window logic. Its
// sensor controls and pop-ups are the logic's to fill; the configure menus are built at each click.
class MCStuntmanInterfaceWindowController : public GControlHost, public MCInterfaceWindowController
{
public:
    // Loads the layout; without it (or without a display) the controller has no window.
    MCStuntmanInterfaceWindowController(ZIDIStuntmanInterface* pInterface, const std::string& sNibName);
    ~MCStuntmanInterfaceWindowController() override;
    MCStuntmanInterfaceWindowController(const MCStuntmanInterfaceWindowController&) = delete;
    MCStuntmanInterfaceWindowController& operator=(const MCStuntmanInterfaceWindowController&) = delete;

    std::shared_ptr<GGtkWindow> window() override { return m_pWindow; }
    void updateControls() override {}
    void updateSensorViews() override {}
    void updateLiveReadouts() override {}
    void populateAnalogCatalog(const std::vector<ZUZESensorRecord>& /*vSensors*/) override {}
    void populateDigitalCatalog(const std::vector<ZUZESensorRecord>& /*vSensors*/) override {}
    void populateCatalog(const std::vector<ZUZESensorRecord>& /*vSensors*/) override {}
    void updateSensorControls() override;
    void updateAllSensorPopups() override;
    ZIDIStuntmanInterface* coreWindow() const { return m_pInterface; }
    // The channel's calibration and units menu, popped up at the pointer.
    void onConfigure(uint64_t nChannel);

    GControlPeer* ValueForKey(const std::string& sOutletName) override;
    std::string ClassName() const override { return "MCStuntmanInterfaceWindowController"; }
    bool IsFirstResponder(const GControlPeer& /*control*/) const override { return false; }
    bool MakeFirstResponder(GControlPeer& /*control*/) override { return false; }

    static constexpr const char* kNibName = "StuntmanInterfaceWindow";

private:
    ZIDIStuntmanInterface* m_pInterface;
    GtkBuilder* m_pBuilder = nullptr;
    std::unique_ptr<GGtkOutlets> m_pOutlets;
    std::shared_ptr<GGtkWindow> m_pWindow;
};
