#pragma once

#include "GPS/ZIDICollectHandlerGPS.h"

#include <cstdint>

class GMBLGPSGarminSource;

// Takes one position per sample interval on the computer's clock; a late pass takes one point and does
// not catch up.
class ZIDICollectHandlerGPSGarmin : public ZIDICollectHandlerGPS
{
public:
    explicit ZIDICollectHandlerGPSGarmin(GMBLGPSGarminSource* pSource);

    int64_t PrepareForStart() override;
    void StartCollection() override;
    void StopCollection() override;
    void StartLiveReadouts() override;
    void StopLiveReadouts() override;
};
