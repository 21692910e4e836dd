#pragma once

#include "Platform/Interfaces/MCInterfaceWindowController.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A sensor-setup window controller that records what it is asked, in order, by the methods' names, a
// catalogue with its number of sensors ("populateCatalog:12"). With a display open it has a real window,
// hidden until shown.
class GRecordingInterfaceWindowController : public MCInterfaceWindowController
{
public:
    GRecordingInterfaceWindowController(std::string sControllerClass, std::string sNibName, bool bWithWindow);
    ~GRecordingInterfaceWindowController() override;

    std::shared_ptr<GGtkWindow> window() override { return m_pWindow; }
    void updateControls() override { m_vCalls.emplace_back("updateControls"); }
    void updateSensorViews() override { m_vCalls.emplace_back("updateSensorViews"); }
    void updateLiveReadouts() override { m_vCalls.emplace_back("updateLiveReadouts"); }
    void populateAnalogCatalog(const std::vector<ZUZESensorRecord>& vSensors) override;
    void populateDigitalCatalog(const std::vector<ZUZESensorRecord>& vSensors) override;
    void populateCatalog(const std::vector<ZUZESensorRecord>& vSensors) override;
    void updateSensorControls() override { m_vCalls.emplace_back("updateSensorControls"); }
    void updateAllSensorPopups() override { m_vCalls.emplace_back("updateAllSensorPopups"); }

    std::vector<std::string> TakeCalls() { return std::exchange(m_vCalls, {}); }
    // Shows or hides the window as the user would, without the interface knowing.
    void SetWindowShown(bool bShown);

    const std::string m_sControllerClass;
    const std::string m_sNibName;

private:
    std::shared_ptr<GGtkWindow> m_pWindow;
    std::vector<std::string> m_vCalls;
};

// While it lives, every sensor-setup window gets a recording controller; it keeps each one it made.
class StRecordingInterfaceControllers
{
public:
    explicit StRecordingInterfaceControllers(bool bWithWindows);
    ~StRecordingInterfaceControllers();
    StRecordingInterfaceControllers(const StRecordingInterfaceControllers&) = delete;
    StRecordingInterfaceControllers& operator=(const StRecordingInterfaceControllers&) = delete;

    std::vector<std::shared_ptr<GRecordingInterfaceWindowController>> m_vMade;
};
