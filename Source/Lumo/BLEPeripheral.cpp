/*
 * Keeps a peripheral's connection state, name and discovered characteristics, and leaves the radio
 * work to the platform subclass. Connect starts an attempt, which ConnectionSucceeded,
 * ConnectionFailed or the timeout timer ends with a result for the completion. Discovery requests
 * wait under their key until they are answered from the characteristics already known or through
 * CharacteristicDiscovered. The metadata lives in the shared central, which also forgets the
 * peripheral on Disconnect.
 */
#include "Lumo/BLEPeripheral.h"

#include "Base/GQBXSimpleTimer.h"
#include "DataServer/Property/QBXDictionary.h"
#include "Lumo/BLECentral.h"

#include <utility>

namespace Lumo
{
BLEPeripheral::BLEPeripheral(cppstring sIdentifier, cppstring sName)
    : m_identifier(std::move(sIdentifier)), m_name(std::move(sName))
{
}

BLEPeripheral::~BLEPeripheral() = default;

cppstring BLEPeripheral::Name() const
{
    std::lock_guard<std::mutex> lock(m_NameMutex);
    return m_name;
}

bool BLEPeripheral::SetName(const cppstring& sName)
{
    std::lock_guard<std::mutex> lock(m_NameMutex);
    // An empty name never replaces a known one, and true means that the name really changed.
    if (sName.empty() || sName == m_name)
        return false;
    m_name = sName;
    return true;
}

bool BLEPeripheral::UserChangedName(const cppstring& sName)
{
    return SetName(cppstring(sName));
}

void BLEPeripheral::DidSurpriseDisconnect(const LumoResult& result)
{
    // Set before the handler runs, so the handler sees a peripheral that is no longer in use and
    // can call Connect again.
    m_state = State::SurpriseDisconnected;
    // Runs a copy, so the handler may replace or clear the member while it executes.
    if (std::function<void(LumoResult)> handler = m_surpriseDisconnectHandler)
        handler(result);
}

bool BLEPeripheral::IsInUse() const
{
    const State eState = GetState();
    return eState == State::Connecting || eState == State::Connected;
}

bool BLEPeripheral::SetAdvertisingState(State eState, State* pPrevious)
{
    State eNow = m_state.load();
    do
    {
        if (pPrevious != nullptr)
            *pPrevious = eNow;
        // A failed exchange reloads the state and comes back to this test. If Advertising was read
        // and another thread then set Connecting, the exchange fails, the next pass sees
        // Connecting and returns false, and the connection attempt is not overwritten. The
        // previous state is filled in even then.
        if (eNow == State::Connecting || eNow == State::Connected)
            return false;
    } while (!m_state.compare_exchange_weak(eNow, eState));
    return true;
}

void BLEPeripheral::Connect(double fTimeoutSeconds, std::function<void(LumoResult)> completion)
{
    // A second call during an attempt or a connection is dropped, and its completion is never
    // called.
    if (IsInUse())
        return;
    // The state and the completion are in place before the platform starts, so that its answer
    // finds both.
    m_state = State::Connecting;
    m_connectCompletion = std::move(completion);
    PlatformConnect();
    // A timeout of zero or less means no time limit; 2.5 seconds gives a timer of 2500 ms.
    if (fTimeoutSeconds > 0.0 && m_pConnectTimer == nullptr)
    {
        m_pConnectTimer = std::make_unique<GQBXSimpleTimer>(this);
        m_pConnectTimer->OSStart(static_cast<int>(fTimeoutSeconds * 1000.0));
    }
}

void BLEPeripheral::TimerFired(GQBXSimpleTimer*, void*)
{
    ConnectionFailed();
}

void BLEPeripheral::ConnectionFailed()
{
    // Removed on a failure reported before the timeout too, so the timer cannot fire for an
    // attempt that is over.
    m_pConnectTimer.reset();
    PlatformDisconnect();
    if (auto completion = std::exchange(m_connectCompletion, nullptr))
        completion({2, L"Peripheral failed to connect."});
}

void BLEPeripheral::ConnectionSucceeded()
{
    m_pConnectTimer.reset();
    m_state = State::Connected;
    // The member is emptied before the call, so an attempt reports at most once.
    if (auto completion = std::exchange(m_connectCompletion, nullptr))
        completion({0, L"No error"});
}

void BLEPeripheral::Disconnect()
{
    if (!IsInUse())
        return;
    PlatformDisconnect();
    m_state = State::Disconnected;
    // A completion still waiting is dropped without being called.
    m_connectCompletion = nullptr;
    m_pConnectTimer.reset();
    // Needs the peripheral to be owned by a shared_ptr; the temporary one also keeps it alive
    // while the central lets go of it.
    BLECentral::SharedCentral()->UnadmitPeripheral(shared_from_this());
}

void BLEPeripheral::AccessMetaData(const std::function<void(QBXDictionary*)>& function)
{
    BLECentral::SharedCentral()->AccessMetaDataForPeripheralIdentifier(Identifier(), function);
}

std::unique_ptr<QBXDictionary> BLEPeripheral::MetadataCopy() const
{
    return BLECentral::SharedCentral()->MetaDataForPeripheralIdentifier(Identifier());
}

void BLEPeripheral::AddCharacteristicDiscoveryRequest(const BLECharacteristicKey& key,
                                                      DiscoveryCallback callback)
{
    // A stored callback is later called without a test, so an empty one becomes a function that
    // does nothing.
    if (!callback)
        callback = [](std::shared_ptr<BLECharacteristic>, const LumoResult&) {};
    std::lock_guard<std::mutex> lock(m_CharacteristicsMutex);
    // One request per key: a later one replaces the earlier, whose callback then never runs.
    m_discoveryRequests[key] = std::move(callback);
}

void BLEPeripheral::BeginResolvingCharacteristicDiscoveryRequests()
{
    std::map<BLECharacteristicKey, DiscoveryCallback> snapshot;
    {
        std::lock_guard<std::mutex> lock(m_CharacteristicsMutex);
        // Works on a copy so that the callbacks run without the mutex and may add requests; those
        // added meanwhile are not part of this round.
        snapshot = m_discoveryRequests;
    }
    std::set<BLECharacteristicKey> remaining;
    for (const auto& [key, callback] : snapshot)
    {
        std::shared_ptr<BLECharacteristic> pKnown = GetDiscoveredCharacteristic(key);
        if (pKnown == nullptr)
        {
            remaining.insert(key);
            continue;
        }
        {
            std::lock_guard<std::mutex> lock(m_CharacteristicsMutex);
            // Erased before its callback runs, so a new request made there for the same key is
            // kept.
            m_discoveryRequests.erase(key);
        }
        callback(pKnown, {0, L"No error"});
    }
    PlatformBeginDiscovery(std::move(remaining));
}

void BLEPeripheral::CharacteristicDiscovered(const BLECharacteristicKey& key,
                                             std::shared_ptr<BLECharacteristic> pCharacteristic,
                                             const LumoResult& result, bool bResolveRequest)
{
    DiscoveryCallback callback;
    {
        std::lock_guard<std::mutex> lock(m_CharacteristicsMutex);
        // The first object stored for a key stays: a repeated discovery hands out that one, not
        // the new one. The lookup inserts an empty entry, which is erased again when there is
        // nothing to store.
        std::shared_ptr<BLECharacteristic>& pStored = m_discoveredCharacteristics[key];
        if (pStored != nullptr)
            pCharacteristic = pStored;
        else if (pCharacteristic != nullptr)
            pStored = pCharacteristic;
        else
            m_discoveredCharacteristics.erase(key);
        // Without this flag the characteristic is only stored, and a request for it goes on
        // waiting.
        if (bResolveRequest)
        {
            const auto found = m_discoveryRequests.find(key);
            if (found != m_discoveryRequests.end())
            {
                callback = std::move(found->second);
                m_discoveryRequests.erase(found);
            }
        }
    }
    // Outside the lock: the callback reads, writes and asks for more.
    if (callback)
        callback(pCharacteristic, result);
}

std::shared_ptr<BLECharacteristic>
BLEPeripheral::GetDiscoveredCharacteristic(const BLECharacteristicKey& key) const
{
    return GetDiscoveredCharacteristic(key.first, key.second);
}

std::shared_ptr<BLECharacteristic>
BLEPeripheral::GetDiscoveredCharacteristic(const cppstring& sService, const cppstring& sCharacteristic) const
{
    std::lock_guard<std::mutex> lock(m_CharacteristicsMutex);
    // Repeated lookups of the same characteristic skip the search. Insertions into a std::map
    // leave the remembered iterator valid, and the mutex is needed because this const method
    // changes it.
    if (m_lastFound != m_discoveredCharacteristics.end() && m_lastFound->first.second == sCharacteristic &&
        m_lastFound->first.first == sService)
        return m_lastFound->second;
    const auto found = m_discoveredCharacteristics.find(
        std::pair<const cppstring&, const cppstring&>(sService, sCharacteristic));
    if (found == m_discoveredCharacteristics.end())
        return nullptr;
    m_lastFound = found;
    return found->second;
}
} // namespace Lumo
