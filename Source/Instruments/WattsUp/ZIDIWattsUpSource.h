#pragma once

#include "Collection/ZIDISource.h"

#include <vector>

// The Watts Up power meter: it stands in for its family, whose own source comes later, so that the factory
// makes it offline, from a document or on a port, and it answers as the base does.
class ZIDIWattsUpSource : public ZIDISource
{
public:
    explicit ZIDIWattsUpSource(GStdObject* pParent);

    // No meter is listed until the family comes.
    static std::vector<cppstring> GetUnusedPorts();
};
