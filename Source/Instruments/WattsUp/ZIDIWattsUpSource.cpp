#include "Instruments/WattsUp/ZIDIWattsUpSource.h"

ZIDIWattsUpSource::ZIDIWattsUpSource(GStdObject* pParent)
    : ZIDISource(kStdObjectTypeSourceRUDWattsUp, pParent)
{
}

std::vector<cppstring> ZIDIWattsUpSource::GetUnusedPorts()
{
    return {};
}
