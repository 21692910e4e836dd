#include "Sensors/ZIDISensorMap.h"
#include "Transports/Hopper/ZIDIHopperInterfaces.h"

#include <string>

// The family's windows have no layouts of their own here: each platform operation is recorded for the
// shell that shows them, by its name.

bool ZIDIHopperInterface::OSInitialize()
{
    RecordPlatformCall("OSInitialize");
    return true;
}
void ZIDIHopperInterface::OSShow()
{
    RecordPlatformCall("OSShow");
}
void ZIDIHopperInterface::OSEnable()
{
    RecordPlatformCall("OSEnable");
}
void ZIDIHopperInterface::OSDisable()
{
    RecordPlatformCall("OSDisable");
}
void ZIDIHopperInterface::OSUpdateControls()
{
    RecordPlatformCall("OSUpdateControls");
}
void ZIDIHopperInterface::OSBuildSensorCatalogs()
{
    const size_t nSensors = ZIDISensorMap::GetAnalogSensorList(kStdObjectTypeSourceRUDHopper).size();
    RecordPlatformCall("OSBuildSensorCatalogs:" + std::to_string(nSensors));
}
void ZIDIHopperInterface::OSUpdateSensorDisplays()
{
    RecordPlatformCall("OSUpdateSensorDisplays");
}
void ZIDIHopperInterface::OSUpdateLiveReadouts()
{
    RecordPlatformCall("OSUpdateLiveReadouts");
}
void ZIDIHopperInterface::OnHelp()
{
    RecordPlatformCall("OnHelp");
}

bool ZIDIMonocleInterface::OSInitialize()
{
    RecordPlatformCall("OSInitialize");
    return true;
}
void ZIDIMonocleInterface::OSShow()
{
    RecordPlatformCall("OSShow");
}
void ZIDIMonocleInterface::OSEnable()
{
    RecordPlatformCall("OSEnable");
}
void ZIDIMonocleInterface::OSDisable()
{
    RecordPlatformCall("OSDisable");
}
void ZIDIMonocleInterface::OSUpdateControls()
{
    RecordPlatformCall("OSUpdateControls");
}
void ZIDIMonocleInterface::OSUpdateSensorDisplays()
{
    RecordPlatformCall("OSUpdateSensorDisplays");
}
void ZIDIMonocleInterface::OSUpdateLiveReadouts()
{
    RecordPlatformCall("OSUpdateLiveReadouts");
}
void ZIDIMonocleInterface::OnHelp()
{
    RecordPlatformCall("OnHelp");
}

bool GMBLUSBDirectTempInterface::OSInitialize()
{
    RecordPlatformCall("OSInitialize");
    return true;
}
void GMBLUSBDirectTempInterface::OSShow()
{
    RecordPlatformCall("OSShow");
}
void GMBLUSBDirectTempInterface::OSEnable()
{
    RecordPlatformCall("OSEnable");
}
void GMBLUSBDirectTempInterface::OSDisable()
{
    RecordPlatformCall("OSDisable");
}
void GMBLUSBDirectTempInterface::OSUpdateControls()
{
    RecordPlatformCall("OSUpdateControls");
}
void GMBLUSBDirectTempInterface::OSUpdateSensorDisplays()
{
    RecordPlatformCall("OSUpdateSensorDisplays");
}
void GMBLUSBDirectTempInterface::OSUpdateLiveReadouts()
{
    RecordPlatformCall("OSUpdateLiveReadouts");
}
void GMBLUSBDirectTempInterface::OnHelp()
{
    RecordPlatformCall("OnHelp");
}
