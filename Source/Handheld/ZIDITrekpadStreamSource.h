#pragma once

#include "Handheld/ZIDITrekpadBaseSource.h"

// The handheld stream interface: it stands in for its family, whose own source comes later, so that the
// factory makes it offline, from a document or on a port, and it answers as the base does.
class ZIDITrekpadStreamSource : public ZIDITrekpadBaseSource
{
public:
    explicit ZIDITrekpadStreamSource(GStdObject* pParent);
};
