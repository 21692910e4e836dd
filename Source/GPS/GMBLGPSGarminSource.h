#pragma once

#include "Collection/ZIDISource.h"

// A Garmin GPS receiver: it stands in for its family, whose own source comes later, so that the factory
// makes it offline, from a document or on a port, and it answers as the base does.
class GMBLGPSGarminSource : public ZIDISource
{
public:
    explicit GMBLGPSGarminSource(GStdObject* pParent);
};
