#pragma once

#include "Collection/ZIDISource.h"

#include <cstdint>
#include <vector>

// The Ohaus balance source (object type 39). So far what its port needs of it and what the factory and
// the connect menu ask: it answers as the base does until the balance's own source comes.
class ZIDIOhausScoutProSource : public ZIDISource
{
public:
    explicit ZIDIOhausScoutProSource(GStdObject* pParent);

    // The balance's read time-out in milliseconds ("IDSX_OHAUS_READ_TIMEOUT_MS", 1000).
    static int64_t GetReadTimeout();
    // The system's plain serial ports (in use or not), then the balances behind FTDI adapters not in use.
    static void GetUnusedPorts(bool bDisplayText, std::vector<cppstring>* pNames,
                               std::vector<int32_t>* pConnectTypes);
};
