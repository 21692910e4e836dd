#pragma once

#include "GPS/ZIDICollectHandlerGPS.h"

#include <cstdint>

class GMBLQGPSSource;

// Reads one record per sample interval on the computer's clock; passes between do nothing, and a late
// pass reads one point without catching up.
class ZIDICollectHandlerQGPS : public ZIDICollectHandlerGPS
{
public:
    explicit ZIDICollectHandlerQGPS(GMBLQGPSSource* pSource);

    int64_t PrepareForStart() override;
    void StartCollection() override;
};
