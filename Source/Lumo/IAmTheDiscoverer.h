#pragma once

#include "Base/QBXTypes.h"
#include "Lumo/HWInterfaceConnectionManager.h"

#include <functional>
#include <memory>

class GQBXFunctionTimer;

// Finds one known peripheral again without asking the user: it scans until the peripheral with the
// wanted identifier shows or the time runs out, then tells its completion once (with none after the
// time-out).
class IAmTheDiscoverer : public Lumo::HWInterfaceConnectionManangerClientProtocol
{
public:
    using Completion = std::function<void(std::shared_ptr<Lumo::BLEPeripheral>)>;

    explicit IAmTheDiscoverer(cppstring sWantedIdentifier);
    ~IAmTheDiscoverer() override;
    IAmTheDiscoverer(const IAmTheDiscoverer&) = delete;
    IAmTheDiscoverer& operator=(const IAmTheDiscoverer&) = delete;

    void ConnectionManagerDidUpdateListOfDiscoveredPeripherals(
        Lumo::HWInterfaceConnectionManager* pManager,
        const std::vector<std::shared_ptr<Lumo::BLEPeripheral>>& vList) override;
    void ConnectionManagerDidUpdatePeripheralLiveReadout(
        Lumo::HWInterfaceConnectionManager* pManager,
        std::shared_ptr<Lumo::BLEPeripheral> pPeripheral) override;

    // The timer runs on the calling thread's loop. The completion may delete the discoverer.
    void Start(int nSeconds, Completion completion);
    // Stops the search and tells the completion; nothing more is touched after it.
    void StopEverything(std::shared_ptr<Lumo::BLEPeripheral> pPeripheral);

private:
    const cppstring m_sWantedIdentifier;
    Completion m_completion;
    std::unique_ptr<GQBXFunctionTimer> m_pTimeoutTimer;
};
