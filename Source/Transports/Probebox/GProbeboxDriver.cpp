/*
 * Keeps the installed driver in an atomic pointer, looked up afresh on each call to Current,
 * without owning it.
 */
#include "Transports/Probebox/GProbeboxDriver.h"

#include <atomic>

namespace
{
std::atomic<GProbeboxDriver*> s_pInstalled{nullptr};
} // namespace

GProbeboxDriver& GProbeboxDriver::Current()
{
    GProbeboxDriver* pDriver = s_pInstalled.load();
    return pDriver != nullptr ? *pDriver : Platform();
}

void GProbeboxDriver::Install(GProbeboxDriver* pDriver)
{
    s_pInstalled.store(pDriver);
}
