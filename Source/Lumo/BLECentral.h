#pragma once

#include "Base/GQBXLockedObject.h"
#include "Base/GQBXSimpleTimerClient.h"
#include "Base/QBXTypes.h"
#include "Lumo/BLEAdvertisementPacketData.h"
#include "Lumo/BLEPeripheral.h"
#include "Lumo/LumoResult.h"
#include "Lumo/QBXClientMessaging.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class GQBXSimpleTimer;
class QBXDictionary;

namespace Lumo
{
class BLECentral;

// What the central tells its clients; every event does nothing unless a client overrides it.
class BLECentralClientProtocol
{
public:
    virtual void CentralBecameAvailable(BLECentral*) {}
    virtual void CentralBecameUnavailable(BLECentral*) {}
    virtual void CentralDidReceiveAdvertisement(BLECentral*, std::shared_ptr<BLEPeripheral>,
                                                BLEAdvertisementPacketData, double /*rssi*/)
    {
    }
    virtual void CentralDidConnectPeripheral(BLECentral*, std::shared_ptr<BLEPeripheral>) {}
    virtual void CentralDidFailToConnectPeripheral(BLECentral*, std::shared_ptr<BLEPeripheral>, LumoErrorCode)
    {
    }
    virtual void CentralDidDisconnectPeripheral(BLECentral*, std::shared_ptr<BLEPeripheral>, LumoErrorCode) {}
    virtual void CentralDidDiscoverNewPeripheral(BLECentral*, std::shared_ptr<BLEPeripheral>,
                                                 BLEAdvertisementPacketData)
    {
    }
    virtual void CentralDidDiscoverNameForNewPeripheral(BLECentral*, std::shared_ptr<BLEPeripheral>) {}
    // Synchronous, on the thread that made the central forget the peripheral.
    virtual void CentralWillUndiscoverPeripheral(BLECentral*, std::shared_ptr<BLEPeripheral>) {}
    virtual void CentralDidDetectAdvertisingStateChange(BLECentral*, std::shared_ptr<BLEPeripheral>) {}
    virtual ~BLECentralClientProtocol() = default;
};

// The one Bluetooth LE central of the process: the discovered peripherals in order of admission, a
// metadata dictionary per peripheral, and each peripheral's advertising state, which turns to not
// advertising after the stay-alive interval without a sighting. The platform's subclass scans and feeds
// it; its events reach the clients on the main thread.
class BLECentral : public GQBXSimpleTimerClient, public QBXClientMessaging<BLECentralClientProtocol>
{
public:
    using Peripherals = std::vector<std::shared_ptr<BLEPeripheral>>;
    using MetaDataMap = std::map<cppstring, std::unique_ptr<QBXDictionary>>;

    // The platform's central, made on the first call and never destroyed.
    static BLECentral* SharedCentral();

    ~BLECentral() override;

    // While scanning, prunes the silent peripherals; it stops itself when scanning has stopped.
    void TimerFired(GQBXSimpleTimer* pTimer, void* pUserData) override;
    virtual bool BLEIsAvailableAndEnabled() const { return false; }
    // Forgets every discovered peripheral, unless scanning already.
    virtual void StartScanning();
    virtual void StopScanning() {}
    virtual bool IsScanning() const { return false; }

    Peripherals DiscoveredPeripherals() const;
    // Exact comparison.
    std::shared_ptr<BLEPeripheral> PeripheralWithUUID(const cppstring& sIdentifier) const;
    // Nothing when one of that identifier is in already.
    void AdmitNewPeripheral(const std::shared_ptr<BLEPeripheral>& pPeripheral,
                            const BLEAdvertisementPacketData& packet);
    void UnadmitPeripheral(const std::shared_ptr<BLEPeripheral>& pPeripheral);
    void ProcessAdvertisement(const std::shared_ptr<BLEPeripheral>& pPeripheral,
                              const BLEAdvertisementPacketData& packet, double fRSSI);

    // The identifier's dictionary, made when there is none; the pointer is not to be kept.
    void AccessMetaDataForPeripheralIdentifier(const cppstring& sIdentifier,
                                               const std::function<void(QBXDictionary*)>& function);
    // A copy of the stored dictionary, or an empty one (nothing is stored then).
    std::unique_ptr<QBXDictionary> MetaDataForPeripheralIdentifier(const cppstring& sIdentifier) const;
    std::unique_ptr<QBXDictionary> MetaDataForPeripheral(const std::shared_ptr<BLEPeripheral>& pPeripheral) const;
    void RemoveMetaDataForPeripheralIdentifier(const cppstring& sIdentifier);
    void ClearMetaDataMap();
    double StayAliveIntervalSeconds() const;
    void SetStayAliveIntervalSeconds(double fSeconds);

    // Seconds since 1970 as the kit stamps sightings: the wall time, moving with the clock in place.
    static double CurrentEpochSeconds();

protected:
    BLECentral();

private:
    void PruneStalePeripherals();

    static constexpr int kPruneIntervalMs = 1;

    mutable GQBXLockedObject<Peripherals> m_discoveredPeripherals;
    mutable GQBXLockedObject<MetaDataMap> m_metaDataMap;
    mutable std::mutex m_StayAliveMutex;
    double m_stayAliveIntervalSeconds = 10.0;
    std::unique_ptr<GQBXSimpleTimer> m_pPruneTimer;
};
} // namespace Lumo
