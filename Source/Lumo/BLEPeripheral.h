#pragma once

#include "Base/GQBXSimpleTimerClient.h"
#include "Base/QBXTypes.h"
#include "Lumo/BLECharacteristic.h"
#include "Lumo/LumoResult.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>

class GQBXSimpleTimer;
class QBXDictionary;

namespace Lumo
{
// One remote Bluetooth LE device as the kit sees it: its name and fixed identifier, its connection state,
// a connect with a time-out and a one-shot completion, disconnection on request and by surprise, and the
// characteristics asked for once it is connected. The platform's subclass reaches the radio; every answer
// of the platform arrives on the main thread.
class BLEPeripheral : public GQBXSimpleTimerClient, public std::enable_shared_from_this<BLEPeripheral>
{
public:
    enum class State : int
    {
        Advertising = 0,
        NotAdvertising = 1,
        Connecting = 2,
        Connected = 3,
        SurpriseDisconnected = 4,
        Disconnected = 5,
    };

    using DiscoveryCallback = std::function<void(std::shared_ptr<BLECharacteristic>, const LumoResult&)>;

    BLEPeripheral(cppstring sIdentifier, cppstring sName);
    ~BLEPeripheral() override;
    BLEPeripheral(const BLEPeripheral&) = delete;
    BLEPeripheral& operator=(const BLEPeripheral&) = delete;

    // The connect time-out.
    void TimerFired(GQBXSimpleTimer* pTimer, void* pUserData) override;
    virtual cppstring Name() const;
    // Lent: every reading from the radio looks its peripheral up by it.
    const cppstring& Identifier() const { return m_identifier; }
    virtual void PlatformConnect() = 0;
    virtual void PlatformDisconnect() = 0;
    // Only once connected: the platform looks for these and answers through CharacteristicDiscovered.
    virtual void PlatformBeginDiscovery(std::set<BLECharacteristicKey> keys) = 0;
    // The link went without a Disconnect: the surprise handler hears it.
    virtual void DidSurpriseDisconnect(const LumoResult& result);

    // An empty name or the current one changes nothing (false).
    bool SetName(const cppstring& sName);
    bool UserChangedName(const cppstring& sName);

    State GetState() const { return m_state.load(); }
    // Connecting and connected are "in use".
    bool IsInUse() const;
    // The central's advertising half of the state: in one step, and never over a state in use.
    bool SetAdvertisingState(State eState, State* pPrevious = nullptr);

    // Nothing while in use. With a time-out above 0 the attempt fails after it.
    void Connect(double fTimeoutSeconds, std::function<void(LumoResult)> completion);
    // The platform's answers to a connect.
    void ConnectionFailed();
    void ConnectionSucceeded();
    // Only while in use: the stored completion is dropped, and the central forgets the peripheral.
    void Disconnect();

    // Under the central's metadata lock; the pointer is not to be kept.
    void AccessMetaData(const std::function<void(QBXDictionary*)>& function);
    // The caller's copy.
    std::unique_ptr<QBXDictionary> MetadataCopy() const;

    // A later request for the same key replaces the earlier one.
    void AddCharacteristicDiscoveryRequest(const BLECharacteristicKey& key, DiscoveryCallback callback);
    // Answers the requests of characteristics known already, and asks the platform for the rest.
    void BeginResolvingCharacteristicDiscoveryRequests();
    // The platform found one: the first object stored under a key stays.
    void CharacteristicDiscovered(const BLECharacteristicKey& key,
                                  std::shared_ptr<BLECharacteristic> pCharacteristic,
                                  const LumoResult& result, bool bResolveRequest);
    // Any thread.
    std::shared_ptr<BLECharacteristic> GetDiscoveredCharacteristic(const BLECharacteristicKey& key) const;
    // The same without building a key: asked for every notified reading.
    std::shared_ptr<BLECharacteristic> GetDiscoveredCharacteristic(const cppstring& sService,
                                                                   const cppstring& sCharacteristic) const;

    // The owning device interface's hearing of a lost link.
    std::function<void(LumoResult)> m_surpriseDisconnectHandler;

private:
    const cppstring m_identifier;
    // The name is read on the radio's thread too.
    mutable std::mutex m_NameMutex;
    cppstring m_name;
    // The platform looks characteristics up on its own thread.
    mutable std::mutex m_CharacteristicsMutex;
    // Ordered as the keys are, and searchable by a pair of references to their two identifiers.
    struct SKeyLess
    {
        using is_transparent = void;
        template <class TA, class TB> bool operator()(const TA& a, const TB& b) const
        {
            // One pass over the service identifier, which the characteristics of a service share.
            const int nService = a.first.compare(b.first);
            return nService != 0 ? nService < 0 : a.second < b.second;
        }
    };
    using Characteristics = std::map<BLECharacteristicKey, std::shared_ptr<BLECharacteristic>, SKeyLess>;
    Characteristics m_discoveredCharacteristics;
    // The last one looked up, tried first: readings come from a few characteristics, many times a second.
    // Entries are never removed once found, so the iterator stays valid.
    mutable Characteristics::const_iterator m_lastFound = m_discoveredCharacteristics.end();
    std::map<BLECharacteristicKey, DiscoveryCallback> m_discoveryRequests;
    std::atomic<State> m_state{State::Advertising};
    std::function<void(LumoResult)> m_connectCompletion;
    std::unique_ptr<GQBXSimpleTimer> m_pConnectTimer;
};
} // namespace Lumo
