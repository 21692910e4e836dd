// The DAQ box's window has no platform half here: every operation only says so.
#include "Base/GUtils.h"
#include "Transports/Probebox/ZIDIProbeboxInterface.h"

namespace
{
void NotImplemented(const char* pFunction)
{
    GUtils::Trace(L"*** Method/Function Not Implemented", __FILE__, pFunction, __LINE__);
}
} // namespace

bool ZIDIProbeboxInterface::OSInitialize()
{
    NotImplemented(__func__);
    return false;
}

void ZIDIProbeboxInterface::OSShow()
{
    NotImplemented(__func__);
}

void ZIDIProbeboxInterface::OSUpdateControls()
{
    NotImplemented(__func__);
}

void ZIDIProbeboxInterface::OSBuildSensorCatalogs()
{
    NotImplemented(__func__);
}

void ZIDIProbeboxInterface::OSUpdateSensorDisplays()
{
    NotImplemented(__func__);
}

void ZIDIProbeboxInterface::OSUpdateLiveReadouts()
{
    NotImplemented(__func__);
}

void ZIDIProbeboxInterface::OSDestroy()
{
    NotImplemented(__func__);
}
