/*
 * Tracks the Bluetooth LE peripherals that were seen and tells the clients when one appears,
 * advertises, falls silent or is forgotten. An advertisement stamps the peripheral's metadata
 * dictionary with its sighting time; a timer compares these stamps with the current time and
 * changes only the advertising state, so a silent peripheral stays in the list. The list and the
 * metadata map have separate locks, and code here that needs both takes the list first.
 * ProcessAdvertisement does not add to the list; that takes a call to AdmitNewPeripheral.
 */
#include "Lumo/BLECentral.h"

#include "Base/GQBXSimpleTimer.h"
#include "Base/QBXDate.h"
#include "DataServer/Property/QBXDictionary.h"
#include "DataServer/Property/QBXValue.h"
#include "Lumo/LumoLogging.h"
#include "Platform/Time/GClock.h"

#include <algorithm>

namespace Lumo
{
namespace
{
// Holds the last sighting as a double, in the seconds of CurrentEpochSeconds; ProcessAdvertisement
// writes it and PruneStalePeripherals reads it.
const cppstring kAtTimeKey = L"atTime";
} // namespace

BLECentral::BLECentral() = default;

double BLECentral::CurrentEpochSeconds()
{
    // The wall time at the moment the clock in place was first seen, carried on by that clock's own
    // microseconds: a test's virtual clock moves the sightings' age as it moves the timers. Whole
    // microseconds divided once, so that sightings a whole number of seconds apart differ by exactly that.
    static std::mutex s_Mutex;
    static GClock* s_pAnchorClock = nullptr;
    static int64_t s_nAnchorEpochUs = 0;
    static int64_t s_nAnchorUs = 0;
    GClock& clock = GClock::Current();
    const int64_t nNowUs = clock.MonotonicMicroseconds();
    std::lock_guard<std::mutex> lock(s_Mutex);
    // True on the first call and again whenever another clock object is put in place; the wall
    // time is read only then, so later changes to the system time do not shift the stamps.
    if (s_pAnchorClock != &clock)
    {
        s_pAnchorClock = &clock;
        s_nAnchorEpochUs = static_cast<int64_t>(QBXDate::OSGetCurrentEpochSeconds() * 1e6);
        s_nAnchorUs = nNowUs;
    }
    // With an anchor of 5000000 µs taken at clock reading 300, a reading of 2000300 gives (5000000
    // + 2000000) / 1e6 = 7.0 seconds.
    return static_cast<double>(s_nAnchorEpochUs + (nNowUs - s_nAnchorUs)) / 1e6;
}

// Defined here because the header only forward-declares the timer and the dictionary, and their
// unique_ptr members need the complete types to delete them.
BLECentral::~BLECentral() = default;

void BLECentral::TimerFired(GQBXSimpleTimer*, void*)
{
    // Dropping the timer is what lets the next StartScanning make a new one, since it does so only
    // when the pointer is null. IsScanning has to be true by the first tick, or that tick ends the
    // pruning.
    if (IsScanning())
        PruneStalePeripherals();
    else
        m_pPruneTimer.reset();
}

void BLECentral::StartScanning()
{
    // An override has to call this before its own IsScanning turns true; otherwise it returns
    // here, and the old peripherals stay and no timer starts.
    if (IsScanning())
        return;
    // Walks a copy of the list, because UnadmitPeripheral erases from the real one. The clients
    // hear of each removal before this method goes on.
    for (const std::shared_ptr<BLEPeripheral>& pPeripheral : DiscoveredPeripherals())
        UnadmitPeripheral(pPeripheral);
    // Also drops entries of identifiers that were never admitted, which the loop above does not
    // reach: AccessMetaDataForPeripheralIdentifier makes an entry for whatever identifier it is
    // given.
    ClearMetaDataMap();
    // The pruning tick runs only while scanning; idle, the program has no reason to wake every millisecond.
    if (m_pPruneTimer == nullptr)
    {
        m_pPruneTimer = std::make_unique<GQBXSimpleTimer>(this);
        m_pPruneTimer->OSStart(kPruneIntervalMs);
    }
}

BLECentral::Peripherals BLECentral::DiscoveredPeripherals() const
{
    // Copies the shared pointers, not the peripherals: the caller can iterate without the lock,
    // but the list may have changed by then.
    Peripherals vCopy;
    m_discoveredPeripherals.Access([&vCopy](Peripherals& vList) { vCopy = vList; });
    return vCopy;
}

std::shared_ptr<BLEPeripheral> BLECentral::PeripheralWithUUID(const cppstring& sIdentifier) const
{
    std::shared_ptr<BLEPeripheral> pFound;
    m_discoveredPeripherals.Access(
        [&](Peripherals& vList)
        {
            // The elements need no null test, because AdmitNewPeripheral, the one place that adds
            // to the list, refuses null.
            const auto found = std::find_if(vList.begin(), vList.end(),
                                            [&](const auto& pPeripheral)
                                            { return pPeripheral->Identifier() == sIdentifier; });
            if (found != vList.end())
                pFound = *found;
        });
    return pFound;
}

void BLECentral::AdmitNewPeripheral(const std::shared_ptr<BLEPeripheral>& pPeripheral,
                                    const BLEAdvertisementPacketData& packet)
{
    if (pPeripheral == nullptr)
        return;
    m_discoveredPeripherals.Access(
        [&](Peripherals& vList)
        {
            // The test and the insertion share one Access, so two threads cannot both add the same
            // identifier. PeripheralWithUUID enters Access on the same object again, so the lock
            // must be one that its holder can take twice.
            if (PeripheralWithUUID(pPeripheral->Identifier()) != nullptr)
                return;
            vList.push_back(pPeripheral);
            // The peripheral and the packet are captured by value, so the event does not depend on
            // the caller's objects still existing when it runs.
            PerformActionOnClientsOnMainThread(
                [this, pPeripheral, packet](BLECentralClientProtocol* pClient)
                { pClient->CentralDidDiscoverNewPeripheral(this, pPeripheral, packet); });
        });
}

void BLECentral::UnadmitPeripheral(const std::shared_ptr<BLEPeripheral>& pPeripheral)
{
    m_discoveredPeripherals.Access(
        [&](Peripherals& vList)
        {
            // Compares the pointer, not the identifier: another object with the same identifier is
            // not removed and its metadata stays.
            const auto found = std::find(vList.begin(), vList.end(), pPeripheral);
            if (found == vList.end())
                return;
            RemoveMetaDataForPeripheralIdentifier(pPeripheral->Identifier());
            vList.erase(found);
            // By now both the entry and its metadata are gone, so a client that looks the
            // peripheral up in this event finds neither. It still runs inside Access, so a slow
            // client holds up other users of the list.
            PerformActionOnClients([this, pPeripheral](BLECentralClientProtocol* pClient)
                                   { pClient->CentralWillUndiscoverPeripheral(this, pPeripheral); });
        });
}

void BLECentral::ProcessAdvertisement(const std::shared_ptr<BLEPeripheral>& pPeripheral,
                                      const BLEAdvertisementPacketData& packet, double fRSSI)
{
    if (pPeripheral == nullptr)
        return;
    if (pPeripheral->IsInUse())
    {
        LumoLogging::LogString(
            L"*** Peripheral received advert while connecting or connected (in use). Will discard advert.");
        return;
    }
    // Without a name there is neither a stamp nor an event; the first advertisement after the name
    // is known is the first to count.
    if (pPeripheral->Name().empty())
        return;
    // A time of 0 is far older than the usual stay-alive interval, so an admitted peripheral seen
    // only in a packet that is not live turns silent again at the next prune.
    const double fAtTime = packet.m_bLive ? CurrentEpochSeconds() : 0.0;
    // Stamped before the state changes: the other way round, a prune between the two steps could
    // find the old stamp and turn the peripheral silent again.
    AccessMetaDataForPeripheralIdentifier(pPeripheral->Identifier(), [fAtTime](QBXDictionary* pDictionary)
                                          { pDictionary->SetPropForKey(kAtTimeKey, new QBXValue(fAtTime)); });
    BLEPeripheral::State ePrevious = BLEPeripheral::State::Advertising;
    // The event goes out only on the step from not advertising. Coming from another state, such as
    // a surprise disconnect, the state changes without it.
    if (pPeripheral->SetAdvertisingState(BLEPeripheral::State::Advertising, &ePrevious) &&
        ePrevious == BLEPeripheral::State::NotAdvertising)
        PerformActionOnClientsOnMainThread(
            [this, pPeripheral](BLECentralClientProtocol* pClient)
            { pClient->CentralDidDetectAdvertisingStateChange(this, pPeripheral); });
    PerformActionOnClientsOnMainThread(
        [this, pPeripheral, packet, fRSSI](BLECentralClientProtocol* pClient)
        { pClient->CentralDidReceiveAdvertisement(this, pPeripheral, packet, fRSSI); });
}

void BLECentral::PruneStalePeripherals()
{
    m_discoveredPeripherals.Access(
        [this](Peripherals& vList)
        {
            const double fNow = CurrentEpochSeconds();
            for (const std::shared_ptr<BLEPeripheral>& pPeripheral : vList)
            {
                // The sighting read in place, as a copy of the dictionary would give it: every millisecond
                // and for every peripheral, a copy would cost more than all the rest.
                double fAtTime = 0.0;
                m_metaDataMap.Access(
                    [&](MetaDataMap& map)
                    {
                        const auto found = map.find(pPeripheral->Identifier());
                        if (found == map.end() || found->second == nullptr)
                            return;
                        if (const QBXProperty* pTime = found->second->GetPropForKey(kAtTimeKey))
                            fAtTime = pTime->GetDouble();
                    });
                // An age equal to the interval still counts as alive: with 10 seconds, 10.0 stays
                // and 10.000001 is stale. A missing stamp leaves the time at 0 and so counts as
                // stale.
                if (fNow - fAtTime <= StayAliveIntervalSeconds())
                    continue;
                BLEPeripheral::State ePrevious = BLEPeripheral::State::NotAdvertising;
                // The previous state limits the event to the tick that makes the change, although
                // this runs on every tick. A peripheral that is connecting or connected is refused
                // and keeps its state.
                if (pPeripheral->SetAdvertisingState(BLEPeripheral::State::NotAdvertising, &ePrevious) &&
                    ePrevious != BLEPeripheral::State::NotAdvertising)
                    PerformActionOnClientsOnMainThread(
                        [this, pPeripheral](BLECentralClientProtocol* pClient)
                        { pClient->CentralDidDetectAdvertisingStateChange(this, pPeripheral); });
            }
        });
}

void BLECentral::AccessMetaDataForPeripheralIdentifier(const cppstring& sIdentifier,
                                                       const std::function<void(QBXDictionary*)>& function)
{
    // Tested before the map is touched, so an empty function leaves no new entry behind.
    if (!function)
        return;
    m_metaDataMap.Access(
        [&](MetaDataMap& map)
        {
            std::unique_ptr<QBXDictionary>& pDictionary = map[sIdentifier];
            if (pDictionary == nullptr)
                pDictionary = std::make_unique<QBXDictionary>();
            // Runs inside the map's Access, which keeps the dictionary from being erased by
            // another thread meanwhile.
            function(pDictionary.get());
        });
}

std::unique_ptr<QBXDictionary> BLECentral::MetaDataForPeripheralIdentifier(const cppstring& sIdentifier) const
{
    std::unique_ptr<QBXDictionary> pCopy;
    m_metaDataMap.Access(
        [&](MetaDataMap& map)
        {
            const auto found = map.find(sIdentifier);
            if (found != map.end() && found->second != nullptr)
                pCopy = std::make_unique<QBXDictionary>(*found->second);
        });
    return pCopy != nullptr ? std::move(pCopy) : std::make_unique<QBXDictionary>();
}

std::unique_ptr<QBXDictionary>
BLECentral::MetaDataForPeripheral(const std::shared_ptr<BLEPeripheral>& pPeripheral) const
{
    return pPeripheral != nullptr ? MetaDataForPeripheralIdentifier(pPeripheral->Identifier())
                                  : std::make_unique<QBXDictionary>();
}

void BLECentral::RemoveMetaDataForPeripheralIdentifier(const cppstring& sIdentifier)
{
    m_metaDataMap.Access([&sIdentifier](MetaDataMap& map) { map.erase(sIdentifier); });
}

void BLECentral::ClearMetaDataMap()
{
    m_metaDataMap.Access([](MetaDataMap& map) { map.clear(); });
}

double BLECentral::StayAliveIntervalSeconds() const
{
    // A mutex of its own, so the interval can be changed while a prune runs; the prune reads it
    // afresh for each peripheral.
    std::lock_guard<std::mutex> lock(m_StayAliveMutex);
    return m_stayAliveIntervalSeconds;
}

void BLECentral::SetStayAliveIntervalSeconds(double fSeconds)
{
    std::lock_guard<std::mutex> lock(m_StayAliveMutex);
    m_stayAliveIntervalSeconds = fSeconds;
}
} // namespace Lumo
