#pragma once

#include "Transports/Hopper/ZIDICollectHandlerHopper.h"

#include <cstdint>

class GElutorDevice;
class ZIDIElutorSource;

// A chromatograph run: the one-channel family's collection of the detector's counts (every count a point
// below the cut-off interval, from it up the truncated mean of a window of counts around each point's time),
// with the run started on the instrument at the preparation and ended by the stop of the run it started.
class ZIDICollectHandlerElutor : public ZIDICollectHandlerHopper
{
public:
    explicit ZIDICollectHandlerElutor(ZIDIElutorSource* pSource);

    // The base's preparation, then "RUN"; a failed "RUN" fails the preparation, so nothing starts.
    int64_t PrepareForStart() override;
    // A "STOP" that does not reach the instrument is traced and told to the user.
    void StopCollection() override;

    bool IsRunCommandSent() const { return m_bRunCommandSent; }

private:
    GElutorDevice* ElutorDevice() const;

    bool m_bRunCommandSent = false;
};
