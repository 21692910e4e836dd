#pragma once

#include "Handheld/ZIDITrekpadSource.h"

// The second-generation full-size handheld (object type 49): three analog channels, and the channel after
// them (4) of its own type.
class ZIDITrekpad2Source : public ZIDITrekpadSource
{
public:
    explicit ZIDITrekpad2Source(GStdObject* pParent);

    uint64_t GetNumAnalogChannels() override { return 3; }
    int64_t RUDGetChannelType(unsigned long nChannelIndex) override;
};
