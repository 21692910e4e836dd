#pragma once

#include "Collection/ZIDISource.h"

#include <vector>

// The Watts Up power meter: it stands in for its family, whose own source comes later, so that the factory
// makes it offline, from a document or on a port, and it answers as the base does.
class ZIDIWattsUpSource : public ZIDISource
{
public:
    explicit ZIDIWattsUpSource(GStdObject* pParent);

    // The meters behind FTDI adapters that no source uses (with the display flag, the entry text).
    static void GetUnusedPorts(bool bDisplayText, std::vector<cppstring>* pNames,
                               std::vector<int32_t>* pConnectTypes);
};
