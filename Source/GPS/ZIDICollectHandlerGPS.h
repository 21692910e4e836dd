#pragma once

#include "Collection/ZIDICollectHandler.h"

#include <cstdint>

class GMBLGPSSource;

// Takes one position per sample interval on the computer's clock; passes between do nothing, and a late
// pass takes one point without catching up.
class ZIDICollectHandlerGPS : public ZIDICollectHandler
{
public:
    explicit ZIDICollectHandlerGPS(GMBLGPSSource* pSource);

    int64_t DoRetrieveData() override;
    bool IsUsingPCClock() override { return true; }

protected:
    // What both GPS handlers do before their worker starts: -1 without an open device, else the base's
    // preparation with the shared data and the device's input cleared.
    int64_t PrepareDeviceForStart();

public:
    uint32_t m_nFirstPointStartTime = 0;
    uint64_t m_nPointsTaken = 0;
    bool m_bPointTaken = false;
};
