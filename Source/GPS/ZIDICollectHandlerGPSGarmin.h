#pragma once

#include "Collection/ZIDICollectHandler.h"

#include <cstdint>

class GMBLGPSGarminSource;

// Takes one position per sample interval on the computer's clock; a late pass takes one point and does
// not catch up.
class ZIDICollectHandlerGPSGarmin : public ZIDICollectHandler
{
public:
    explicit ZIDICollectHandlerGPSGarmin(GMBLGPSGarminSource* pSource);

    int64_t PrepareForStart() override;
    void StartCollection() override;
    void StopCollection() override;
    void StartLiveReadouts() override;
    void StopLiveReadouts() override;
    int64_t DoRetrieveData() override;
    bool IsUsingPCClock() override { return true; }

    uint32_t m_nFirstPointStartTime = 0;
    uint64_t m_nPointsTaken = 0;
    bool m_bPointTaken = false;
};
