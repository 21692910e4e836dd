#include "Transports/Probebox/ZIDIProbeboxSource.h"

ZIDIProbeboxSource::ZIDIProbeboxSource(GStdObject* pParent)
    : ZIDISource(kStdObjectTypeSourceRUDProbebox, pParent)
{
}

std::vector<cppstring> ZIDIProbeboxSource::GetUnusedPorts()
{
    return {};
}
