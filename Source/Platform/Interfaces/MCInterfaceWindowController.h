#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class GControlHost;
class GGtkWindow;
class ZIDIInterface;
struct ZUZESensorRecord;

// The window controller of one family's sensor-setup window, as the family's platform half drives it. A
// controller is made for an interface by its class and layout names through the one maker the shell (or a
// test) installs; without a maker, or when the maker makes none, the family has no controller.
class MCInterfaceWindowController
{
public:
    virtual ~MCInterfaceWindowController() = default;

    using Maker = std::function<std::shared_ptr<MCInterfaceWindowController>(
        ZIDIInterface* pInterface, const std::string& sControllerClass, const std::string& sNibName)>;
    // Main thread only; null removes the maker.
    static void setMaker(Maker maker);
    // The controller for the interface and layout; null when none is made.
    static std::shared_ptr<MCInterfaceWindowController>
    initWithZIDIInterface(ZIDIInterface* pInterface, const std::string& sControllerClass,
                          const std::string& sNibName);

    // The window it shows; null for a controller without one.
    virtual std::shared_ptr<GGtkWindow> window() = 0;
    // The window's controls by outlet name; null for a controller that keeps none.
    virtual GControlHost* controlHost() { return nullptr; }
    virtual void updateControls() = 0;
    virtual void updateSensorViews() = 0;
    virtual void updateLiveReadouts() = 0;
    virtual void populateAnalogCatalog(const std::vector<ZUZESensorRecord>& vSensors) = 0;
    virtual void populateDigitalCatalog(const std::vector<ZUZESensorRecord>& vSensors) = 0;
    virtual void populateCatalog(const std::vector<ZUZESensorRecord>& vSensors) = 0;
    // The wireless dynamics sensor's window only.
    virtual void updateSensorControls() {}
    virtual void updateAllSensorPopups() {}
};
