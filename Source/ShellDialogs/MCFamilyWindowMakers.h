#pragma once

#include <memory>
#include <string>

class GControlHost;
class GStdObject;

// The window controllers made by their class's name for the device families' windows: replay, firmware
// update, function generator, the sensor-setup windows of each family.
class MCFamilyWindowMakers
{
public:
    MCFamilyWindowMakers() = delete;

    // The controller of the class on the layout, bound to the core object; null for a class made elsewhere.
    static std::shared_ptr<GControlHost> Make(const std::string& sControllerClass,
                                              const std::string& sNibName, GStdObject* pCore);
};
