#pragma once

#include "Handheld/ZIDITrekpadBaseSource.h"

// The second-generation handheld: it stands in for its family, whose own source comes later, so that the
// factory makes it offline, from a document or on a port, and it answers as the base does.
class ZIDITrekpad2Source : public ZIDITrekpadBaseSource
{
public:
    explicit ZIDITrekpad2Source(GStdObject* pParent);
};
