#pragma once

#include "Collection/ZIDISource.h"

// The maker's GPS sensor: it stands in for its family, whose own source comes later, so that the factory
// makes it offline, from a document or on a port, and it answers as the base does.
class GMBLQGPSSource : public ZIDISource
{
public:
    explicit GMBLQGPSSource(GStdObject* pParent);
};
