#include "Instruments/Stuntman/ZIDIStuntmanSource.h"

ZIDIStuntmanSource::ZIDIStuntmanSource(GStdObject* pParent)
    : ZIDISource(kStdObjectTypeSourceRUDStuntman, pParent)
{
}

void ZIDIStuntmanSource::GetRemoteRetrievalNames(std::vector<cppstring>*, std::vector<uint64_t>*)
{
}

std::vector<GPortRef> ZIDIStuntmanSource::ScanForCartwheelDevices()
{
    return {};
}

bool ZIDIStuntmanSource::GetPortRefFromLocation(const cppstring&, GPortRef*)
{
    return false;
}

bool ZIDIStuntmanSource::GetPortRefFromDisplayName(const cppstring&, GPortRef*)
{
    return false;
}
