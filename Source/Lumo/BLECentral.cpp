#include "Lumo/BLECentral.h"

#include "Base/GQBXSimpleTimer.h"
#include "Base/QBXDate.h"
#include "DataServer/QBXDictionary.h"
#include "DataServer/QBXValue.h"
#include "Lumo/LumoLogging.h"

#include <algorithm>

namespace Lumo
{
namespace
{
const cppstring kAtTimeKey = L"atTime";
} // namespace

BLECentral::BLECentral() = default;

BLECentral::~BLECentral() = default;

void BLECentral::TimerFired(GQBXSimpleTimer*, void*)
{
    if (IsScanning())
        PruneStalePeripherals();
    else
        m_pPruneTimer.reset();
}

void BLECentral::StartScanning()
{
    if (IsScanning())
        return;
    for (const std::shared_ptr<BLEPeripheral>& pPeripheral : DiscoveredPeripherals())
        UnadmitPeripheral(pPeripheral);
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
            if (PeripheralWithUUID(pPeripheral->Identifier()) != nullptr)
                return;
            vList.push_back(pPeripheral);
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
            const auto found = std::find(vList.begin(), vList.end(), pPeripheral);
            if (found == vList.end())
                return;
            RemoveMetaDataForPeripheralIdentifier(pPeripheral->Identifier());
            vList.erase(found);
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
    if (pPeripheral->Name().empty())
        return;
    const double fAtTime = packet.m_bLive ? QBXDate::OSGetCurrentEpochSeconds() : 0.0;
    AccessMetaDataForPeripheralIdentifier(pPeripheral->Identifier(), [fAtTime](QBXDictionary* pDictionary)
                                          { pDictionary->SetPropForKey(kAtTimeKey, new QBXValue(fAtTime)); });
    BLEPeripheral::State ePrevious = BLEPeripheral::State::Advertising;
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
            const double fNow = QBXDate::OSGetCurrentEpochSeconds();
            for (const std::shared_ptr<BLEPeripheral>& pPeripheral : vList)
            {
                double fAtTime = 0.0;
                AccessMetaDataForPeripheralIdentifier(pPeripheral->Identifier(),
                                                      [&fAtTime](QBXDictionary* pDictionary)
                                                      {
                                                          if (const QBXProperty* pTime =
                                                                  pDictionary->GetPropForKey(kAtTimeKey))
                                                              fAtTime = pTime->GetDouble();
                                                      });
                if (fNow - fAtTime <= StayAliveIntervalSeconds())
                    continue;
                BLEPeripheral::State ePrevious = BLEPeripheral::State::NotAdvertising;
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
    if (!function)
        return;
    m_metaDataMap.Access(
        [&](MetaDataMap& map)
        {
            std::unique_ptr<QBXDictionary>& pDictionary = map[sIdentifier];
            if (pDictionary == nullptr)
                pDictionary = std::make_unique<QBXDictionary>();
            function(pDictionary.get());
        });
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
    return m_stayAliveIntervalSeconds;
}
} // namespace Lumo
