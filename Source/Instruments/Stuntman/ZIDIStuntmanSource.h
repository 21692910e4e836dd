#pragma once

#include "Collection/ZIDISource.h"

#include <vector>

// The wireless dynamics sensor: it stands in for its family, whose own source comes later, so that the
// factory makes it offline, from a document or on a port, and it answers as the base does.
class ZIDIStuntmanSource : public ZIDISource
{
public:
    explicit ZIDIStuntmanSource(GStdObject* pParent);

    // Nothing is paired on this machine yet: no names, no devices, no port.
    static void GetRemoteRetrievalNames(std::vector<cppstring>* pNames, std::vector<uint64_t>* pSourceIDs);
    static std::vector<GPortRef> ScanForCartwheelDevices();
    static bool GetPortRefFromLocation(const cppstring& sLocation, GPortRef* pPortRef);
    static bool GetPortRefFromDisplayName(const cppstring& sName, GPortRef* pPortRef);
};
