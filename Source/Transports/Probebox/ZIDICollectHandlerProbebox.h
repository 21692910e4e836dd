#pragma once

#include "Collection/ZIDICollectHandler.h"

class ZIDIProbeboxSource;

// Streams the box's scan during a collection: each pass reads what the scan holds, calibrates each sample
// by the sensor of its place in the interleave and hands the rows on without times (the box's clock
// spaces them).
class ZIDICollectHandlerProbebox : public ZIDICollectHandler
{
public:
    explicit ZIDICollectHandlerProbebox(ZIDIProbeboxSource* pSource);
    // The worker stops before the members it reads go.
    ~ZIDICollectHandlerProbebox() override;

    // -1 for an offline source or a box that is not open.
    int64_t PrepareForStart() override;
    void StartCollection() override;
    void StopCollection() override;
    int64_t DoRetrieveData() override;

    static constexpr uint64_t kPassRestMs = 10;
};
