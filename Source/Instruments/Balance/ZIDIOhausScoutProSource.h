#pragma once

#include <cstdint>

// The Ohaus balance source: what its port already needs of it.
class ZIDIOhausScoutProSource
{
public:
    ZIDIOhausScoutProSource() = delete;

    // The balance's read time-out in milliseconds ("IDSX_OHAUS_READ_TIMEOUT_MS", 1000).
    static int64_t GetReadTimeout();
};
