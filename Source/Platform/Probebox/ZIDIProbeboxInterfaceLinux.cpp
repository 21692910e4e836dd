// The DAQ box's sensor-setup window has no platform window: every operation of its platform half only
// traces, and its initialisation reports that no window was made.
#include "Transports/Probebox/ZIDIProbeboxInterface.h"

bool ZIDIProbeboxInterface::OSInitialize()
{
    TraceNotImplemented(__func__);
    return false;
}

void ZIDIProbeboxInterface::OSShow()
{
    TraceNotImplemented(__func__);
}

void ZIDIProbeboxInterface::OSUpdateControls()
{
    TraceNotImplemented(__func__);
}

void ZIDIProbeboxInterface::OSBuildSensorCatalogs()
{
    TraceNotImplemented(__func__);
}

void ZIDIProbeboxInterface::OSUpdateSensorDisplays()
{
    TraceNotImplemented(__func__);
}

void ZIDIProbeboxInterface::OSUpdateLiveReadouts()
{
    TraceNotImplemented(__func__);
}

void ZIDIProbeboxInterface::OSDestroy()
{
    TraceNotImplemented(__func__);
}
