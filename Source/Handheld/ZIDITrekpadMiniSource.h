#pragma once

#include "Handheld/ZIDITrekpadMiniBaseSource.h"

// The small USB handheld (object type 48).
class ZIDITrekpadMiniSource : public ZIDITrekpadMiniBaseSource
{
public:
    explicit ZIDITrekpadMiniSource(GStdObject* pParent);
};
