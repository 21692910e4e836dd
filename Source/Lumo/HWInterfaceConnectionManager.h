#pragma once

#include "Base/GQBXSimpleTimerClient.h"
#include "Base/QBXTypes.h"
#include "Lumo/BLECentral.h"
#include "Lumo/BLEPeripheral.h"
#include "Lumo/HWInterface.h"
#include "Lumo/HWInterfaceFactory.h"
#include "Lumo/HWInterfaceType.h"
#include "Lumo/LumoResult.h"
#include "Lumo/QBXClientMessaging.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class GQBXSimpleTimer;

namespace Lumo
{
class HWInterfaceConnectionManager;

// The registered family factories, asked in the order they were registered; each at most once.
class HWInterfaceFactoryList
{
public:
    using const_iterator = std::vector<HWInterfaceFactory*>::const_iterator;

    void insert(HWInterfaceFactory* pFactory)
    {
        if (pFactory != nullptr &&
            std::find(m_vFactories.begin(), m_vFactories.end(), pFactory) == m_vFactories.end())
            m_vFactories.push_back(pFactory);
    }
    void erase(HWInterfaceFactory* pFactory) { std::erase(m_vFactories, pFactory); }
    void clear() { m_vFactories.clear(); }
    bool empty() const { return m_vFactories.empty(); }
    size_t size() const { return m_vFactories.size(); }
    const_iterator begin() const { return m_vFactories.begin(); }
    const_iterator end() const { return m_vFactories.end(); }

private:
    std::vector<HWInterfaceFactory*> m_vFactories;
};

// What the connection manager tells its clients, synchronously on the main thread.
class HWInterfaceConnectionManangerClientProtocol
{
public:
    // The list is always the manager's discovered list.
    virtual void
    ConnectionManagerDidUpdateListOfDiscoveredPeripherals(HWInterfaceConnectionManager*,
                                                          const std::vector<std::shared_ptr<BLEPeripheral>>&)
    {
    }
    // Its live readout or advertising state changed.
    virtual void ConnectionManagerDidUpdatePeripheralLiveReadout(HWInterfaceConnectionManager*,
                                                                 std::shared_ptr<BLEPeripheral>)
    {
    }
    virtual ~HWInterfaceConnectionManangerClientProtocol() = default;
};

// The one object through which the application finds wireless devices: it recognises advertisements
// through the registered family factories, lists the recognised peripherals with their live readouts,
// tells its clients of changes at most twice a second, and creates, pairs and drops the interfaces. Main
// thread only.
class HWInterfaceConnectionManager : public BLECentralClientProtocol,
                                     public QBXClientMessaging<HWInterfaceConnectionManangerClientProtocol>,
                                     public GQBXSimpleTimerClient
{
public:
    using Peripherals = std::vector<std::shared_ptr<BLEPeripheral>>;
    using ScanFilter = std::function<bool(std::shared_ptr<BLEPeripheral>)>;
    using PairingCompletion =
        std::function<void(std::shared_ptr<BLEPeripheral>, std::shared_ptr<HWInterface>, LumoResult)>;

    // Made on the first call, never destroyed.
    static HWInterfaceConnectionManager* SharedManager();

    void CentralBecameAvailable(BLECentral* pCentral) override;
    void CentralDidReceiveAdvertisement(BLECentral* pCentral, std::shared_ptr<BLEPeripheral> pPeripheral,
                                        BLEAdvertisementPacketData advertisement, double fRSSI) override;
    void CentralDidDiscoverNewPeripheral(BLECentral* pCentral, std::shared_ptr<BLEPeripheral> pPeripheral,
                                         BLEAdvertisementPacketData advertisement) override;
    void CentralWillUndiscoverPeripheral(BLECentral* pCentral,
                                         std::shared_ptr<BLEPeripheral> pPeripheral) override;
    void CentralDidDetectAdvertisingStateChange(BLECentral* pCentral,
                                                std::shared_ptr<BLEPeripheral> pPeripheral) override;
    ~HWInterfaceConnectionManager() override;
    // The refresh tick: readout events, then one list event.
    void TimerFired(GQBXSimpleTimer* pTimer, void* pUserData) override;

    // Empties the list; with the radio off the request waits for it. An empty filter lists everything.
    void StartScanning(ScanFilter filter);
    // Tells the clients of the list at once; the list and the readouts stay.
    void StopScanning();
    // The completion gets the peripheral, the interface (empty on failure) and the result.
    void CreateAndPairInterfaceToPeripheral(std::shared_ptr<BLEPeripheral> pPeripheral,
                                            PairingCompletion completion);
    void CancelCreationAndPairing(std::shared_ptr<BLEPeripheral> pPeripheral);
    void UnpairInterface(std::shared_ptr<HWInterface> pInterface);

    // The first listed peripheral whose identifier is exactly the text (case counts), or empty.
    std::shared_ptr<BLEPeripheral> PeripheralWithIdentifier(const cppstring& sIdentifier) const;
    // The first paired Bluetooth LE interface bound to that very peripheral object, or empty.
    std::shared_ptr<HWInterface>
    InterfaceAlreadyPairedWithPeripheral(const std::shared_ptr<BLEPeripheral>& pPeripheral) const;
    // The empty readout when there is none.
    AdvertLiveReadoutData LiveReadoutForPeripheral(const std::shared_ptr<BLEPeripheral>& pPeripheral) const;
    // As recognised from its advertisements; 0 when not.
    HWInterfaceType TypeOfPeripheral(const std::shared_ptr<BLEPeripheral>& pPeripheral) const;

    // The families the application supports, filled before a scan (not owned).
    HWInterfaceFactoryList m_factories;
    // Recognised peripherals in order of recognition.
    Peripherals m_discoveredList;
    // Interfaces whose connection succeeded, in order of success.
    std::vector<std::shared_ptr<HWInterface>> m_pairedInterfaces;

private:
    HWInterfaceConnectionManager();

    static constexpr int kRefreshIntervalMs = 500;

    std::unique_ptr<GQBXSimpleTimer> m_pRefreshTimer;
    std::set<std::shared_ptr<BLEPeripheral>> m_readoutChanged;
    bool m_bListChanged = false;
    std::map<cppstring, AdvertLiveReadoutData> m_liveReadouts;
    std::vector<std::shared_ptr<HWInterface>> m_connectingInterfaces;
    ScanFilter m_scanFilter;
    bool m_bScanRequested = false;
};
} // namespace Lumo
