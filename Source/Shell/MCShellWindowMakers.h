#pragma once

#include <memory>
#include <string>

class GControlHost;
class GStdObject;

// The window controllers made by their class's name for the shell's own windows: video synchronisation and
// the data browser.
class MCShellWindowMakers
{
public:
    MCShellWindowMakers() = delete;

    // The controller of the class on the layout, bound to the core object; null for a class made elsewhere.
    static std::shared_ptr<GControlHost> Make(const std::string& sControllerClass,
                                              const std::string& sNibName, GStdObject* pCore);
};
