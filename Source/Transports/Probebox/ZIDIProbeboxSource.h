#pragma once

#include "Collection/ZIDISource.h"

#include <vector>

// The sensor DAQ box: it stands in for its family, whose own source comes later, so that the factory
// makes it offline, from a document or on a port, and it answers as the base does.
class ZIDIProbeboxSource : public ZIDISource
{
public:
    explicit ZIDIProbeboxSource(GStdObject* pParent);

    // No box is listed until the family comes.
    static std::vector<cppstring> GetUnusedPorts();

    // The version of the box's driver library, as the family reads it.
    cppstring GetNIDAQVersionString() const { return m_sNIDAQVersion; }
    cppstring m_sNIDAQVersion;
};
