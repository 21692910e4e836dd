#pragma once

#include "Collection/ZIDICollectHandler.h"

class ZIDIWattsUpSource;

// A meter collection: the meter reports at the collection's interval, and each report becomes one row of
// the channels that are on, led by its interval.
class ZIDICollectHandlerWattsUp : public ZIDICollectHandler
{
public:
    explicit ZIDICollectHandlerWattsUp(ZIDIWattsUpSource* pSource);
    // The worker stops before the members it reads go.
    ~ZIDICollectHandlerWattsUp() override;

    // Starts the meter's reports at the collection's interval and the worker; -1 when that was not sent.
    int64_t PrepareForStart() override;
    void StartCollection() override;
    int64_t DoRetrieveData() override;
    bool IsUsingPCClock() override { return true; }

private:
    ZIDIWattsUpSource* WattsUpSource() const;

    bool m_bFirstRow = true;
};
