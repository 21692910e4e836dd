#pragma once

#include <memory>
#include <string>

class MCInterfaceWindowController;
class ZIDIInterface;

// The shell's own sensor-setup window controllers, the maker the shell installs for the families: none while
// no document window shows.
std::shared_ptr<MCInterfaceWindowController>
MakeShellInterfaceWindowController(ZIDIInterface* pInterface, const std::string& sControllerClass,
                                   const std::string& sNibName);
