#pragma once

#include "Handheld/ZIDITrekpadSource.h"

// The first full-size handheld (object type 47): four analog channels, as the family has.
class ZIDITrekpadOneSource : public ZIDITrekpadSource
{
public:
    explicit ZIDITrekpadOneSource(GStdObject* pParent);
};
