#pragma once

#include "Collection/ZIDICollectHandler.h"

#include <cstdint>

class GMBLQGPSSource;

// Reads one record per sample interval on the computer's clock; passes between do nothing, and a late
// pass reads one point without catching up.
class ZIDICollectHandlerQGPS : public ZIDICollectHandler
{
public:
    explicit ZIDICollectHandlerQGPS(GMBLQGPSSource* pSource);

    int64_t PrepareForStart() override;
    void StartCollection() override;
    int64_t DoRetrieveData() override;
    bool IsUsingPCClock() override { return true; }

    uint32_t m_nFirstReadingTime = 0;
    uint64_t m_nReadings = 0;
    bool m_bPointTaken = false;
};
