#pragma once

#include "Collection/Types/GPortRef.h"
#include "Platform/ZipIO/ZipIOSimulatedBus.h"
#include "Platform/ZipIO/ZipIOSimulation.h"

#include <atomic>
#include <memory>

// A simulated unit of the one-channel family plugged into the USB layer at a location, on a clock the test
// moves. The port reference names it as the hot-plug handling would.
class GSimulatedHopper
{
public:
    GSimulatedHopper(ZipIOSimulatedBus& bus, uint32_t nProductID, uint32_t nLocationID);
    ~GSimulatedHopper();
    GSimulatedHopper(const GSimulatedHopper&) = delete;
    GSimulatedHopper& operator=(const GSimulatedHopper&) = delete;

    ZipIOSimulatedUnit& Unit() { return *m_pUnit; }
    GPortRef PortRef() const;
    void AdvanceMs(int64_t nMs) { m_nNowMs += nMs; }
    void Unplug();

private:
    ZipIOSimulatedBus& m_Bus;
    uint32_t m_nProductID;
    uint32_t m_nLocationID;
    bool m_bPlugged = true;
    std::shared_ptr<std::atomic<int64_t>> m_pClock;
    std::atomic<int64_t>& m_nNowMs;
    std::shared_ptr<ZipIOSimulatedUnit> m_pUnit;
};
