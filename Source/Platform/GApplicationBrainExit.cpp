// The emergency exit of the application object's platform half.
#include "App/GApplicationBrain.h"
#include "Platform/GSystemLog.h"

#include <cstdio>
#include <cstdlib>

void GApplicationBrain::OSEmergencyExit()
{
    GSystemLog::Write(std::string("*** Application has fatal error -- exiting now."));
    std::fflush(nullptr);
    // Other threads may still run: no static destructors, no exit handlers.
    std::_Exit(1);
}
