#include "Shell/MCShellWindowMakers.h"

std::shared_ptr<GControlHost> MCShellWindowMakers::Make(const std::string& /*sControllerClass*/,
                                                        const std::string& /*sNibName*/,
                                                        GStdObject* /*pCore*/)
{
    // Each window's core half still makes its own controller; none comes through here yet.
    return nullptr;
}
