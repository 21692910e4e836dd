/*
 * Turns events from the Bluetooth LE central into a list of recognised peripherals, and makes
 * paired interfaces from them. A newly discovered peripheral is offered to the factories, and the
 * kind found is kept in the peripheral's own metadata, where later advertisements and pairing read
 * it back. Events from the central mostly just mark what changed; the refresh timer passes the
 * marks on to the clients, while stopping a scan reports the list at once. An interface moves from
 * the connecting list to the paired list when its connection sequence reports success. Factories
 * must be registered before scanning, because recognition happens only on discovery.
 */
#include "Lumo/HWInterfaceConnectionManager.h"

#include "Base/GQBXSimpleTimer.h"
#include "Base/GTextUtils.h"
#include "DataServer/Property/QBXDictionary.h"
#include "DataServer/Property/QBXValue.h"
#include "Lumo/BluetoothSmartInterface.h"

#include <algorithm>
#include <cstdio>

namespace Lumo
{
namespace
{
// Written on discovery and read back by TypeOfPeripheral, so both must use the same key.
const cppstring kTypeKey = L"type";

// Compares the peripheral objects, not their identifiers: a second object for the same device does
// not match. A null peripheral matches nothing, not even an interface that has no peripheral
// itself.
BluetoothSmartInterface* BoundTo(const std::shared_ptr<HWInterface>& pInterface,
                                 const std::shared_ptr<BLEPeripheral>& pPeripheral)
{
    auto* pBLE = dynamic_cast<BluetoothSmartInterface*>(pInterface.get());
    return pBLE != nullptr && pPeripheral != nullptr && pBLE->Peripheral() == pPeripheral ? pBLE : nullptr;
}
} // namespace

HWInterfaceConnectionManager* HWInterfaceConnectionManager::SharedManager()
{
    static HWInterfaceConnectionManager* s_pManager = new HWInterfaceConnectionManager;
    return s_pManager;
}

// The refresh timer starts with the first scan: before it nothing can change.
HWInterfaceConnectionManager::HWInterfaceConnectionManager()
    : m_pRefreshTimer(std::make_unique<GQBXSimpleTimer>(this))
{
    BLECentral::SharedCentral()->AddClient(this);
}

HWInterfaceConnectionManager::~HWInterfaceConnectionManager()
{
    // Leaving the central first means no event from it reaches a manager being torn down.
    // StopScanning still uses the timer and tells the clients, so it has to run here, while the
    // members exist.
    BLECentral::SharedCentral()->RemoveClient(this);
    StopScanning();
}

void HWInterfaceConnectionManager::StartScanning(ScanFilter filter)
{
    // Only the list is emptied; live readouts and paired interfaces stay. Clearing the change flag
    // below means the clients hear nothing of the emptying itself, only of the next discovery or
    // loss.
    m_discoveredList.clear();
    // Remembered even with the radio off, so that CentralBecameAvailable can start the scan later.
    m_bScanRequested = true;
    m_scanFilter = std::move(filter);
    m_readoutChanged.clear();
    m_bListChanged = false;
    BLECentral* pCentral = BLECentral::SharedCentral();
    if (pCentral->BLEIsAvailableAndEnabled())
        pCentral->StartScanning();
    // Runs with the radio off too. A peripheral found 100 ms after one tick is reported about 400
    // ms later, at the next.
    m_pRefreshTimer->OSStart(kRefreshIntervalMs);
}

void HWInterfaceConnectionManager::StopScanning()
{
    m_bScanRequested = false;
    BLECentral::SharedCentral()->StopScanning();
    // The clients get the final list here because no tick will follow. Readout changes still
    // waiting are dropped without an event, but LiveReadoutForPeripheral goes on answering with
    // the newest values.
    PerformActionOnClients(
        [this](HWInterfaceConnectionManangerClientProtocol* pClient)
        { pClient->ConnectionManagerDidUpdateListOfDiscoveredPeripherals(this, m_discoveredList); });
    m_pRefreshTimer->OSStop();
    m_readoutChanged.clear();
}

void HWInterfaceConnectionManager::CentralBecameAvailable(BLECentral* pCentral)
{
    if (m_bScanRequested)
        pCentral->StartScanning();
    else
        pCentral->StopScanning();
}

void HWInterfaceConnectionManager::CentralDidDiscoverNewPeripheral(BLECentral*,
                                                                   std::shared_ptr<BLEPeripheral> pPeripheral,
                                                                   BLEAdvertisementPacketData advertisement)
{
    // The first factory to recognise the advertisement decides the kind, so registration order
    // matters when two would accept the same device.
    for (HWInterfaceFactory* pFactory : m_factories)
    {
        const HWInterfaceType eType = pFactory->TypeFromAdvertisement(pPeripheral, advertisement);
        if (eType == kHWInterfaceTypeUnknown)
            continue;
        std::printf("### Factory identified \"%s\" as type 0x%x\n",
                    GTextUtils::ConvertUTF16WideStringToUTF8String(pPeripheral->Name()).c_str(),
                    static_cast<unsigned>(eType));
        // Stored before the filter runs, so a filter can already ask TypeOfPeripheral. A
        // peripheral the filter refuses keeps its kind, and can still collect readouts and be
        // paired.
        pPeripheral->AccessMetaData([eType](QBXDictionary* pDictionary)
                                    { pDictionary->SetPropForKey(kTypeKey, new QBXValue(uint64_t(eType))); });
        if (m_scanFilter && !m_scanFilter(pPeripheral))
            return;
        m_discoveredList.push_back(pPeripheral);
        m_bListChanged = true;
        return;
    }
}

void HWInterfaceConnectionManager::CentralDidReceiveAdvertisement(BLECentral*,
                                                                  std::shared_ptr<BLEPeripheral> pPeripheral,
                                                                  BLEAdvertisementPacketData advertisement,
                                                                  double)
{
    // An advertisement without manufacturer data leaves the previous readout in place.
    if (advertisement.m_pManufacturerData == nullptr)
        return;
    const HWInterfaceType eType = TypeOfPeripheral(pPeripheral);
    for (HWInterfaceFactory* pFactory : m_factories)
    {
        if (pFactory->HandledTypes().count(eType) == 0)
            continue;
        // Keyed by identifier, so each new readout replaces the last one for that device.
        m_liveReadouts[pPeripheral->Identifier()] =
            pFactory->LiveReadoutFromAdvertisement(pPeripheral, advertisement);
        // The set merges repeats: ten advertisements from one peripheral between two ticks give
        // the clients one event.
        m_readoutChanged.insert(pPeripheral);
        return;
    }
}

void HWInterfaceConnectionManager::CentralWillUndiscoverPeripheral(BLECentral*,
                                                                   std::shared_ptr<BLEPeripheral> pPeripheral)
{
    // A peripheral refused by the filter is not in the list, hence the check before erasing.
    // Paired interfaces are not touched by the loss.
    const auto found = std::find(m_discoveredList.begin(), m_discoveredList.end(), pPeripheral);
    if (found != m_discoveredList.end())
        m_discoveredList.erase(found);
    // If a readout change is still marked for this peripheral, the next tick reports it and
    // clients then find the empty readout.
    if (pPeripheral != nullptr)
        m_liveReadouts.erase(pPeripheral->Identifier());
    m_bListChanged = true;
}

void HWInterfaceConnectionManager::CentralDidDetectAdvertisingStateChange(
    BLECentral*, std::shared_ptr<BLEPeripheral> pPeripheral)
{
    // Shares the readout event; the set also keeps the peripheral alive until the marks are
    // cleared.
    m_readoutChanged.insert(pPeripheral);
}

void HWInterfaceConnectionManager::TimerFired(GQBXSimpleTimer*, void*)
{
    // Works on a copy because a client may call back into the manager, for instance StopScanning,
    // which clears the original set during the loop.
    const std::set<std::shared_ptr<BLEPeripheral>> changed = m_readoutChanged;
    for (const std::shared_ptr<BLEPeripheral>& pPeripheral : changed)
        PerformActionOnClients(
            [this, &pPeripheral](HWInterfaceConnectionManangerClientProtocol* pClient)
            { pClient->ConnectionManagerDidUpdatePeripheralLiveReadout(this, pPeripheral); });
    m_readoutChanged.clear();
    if (!m_bListChanged)
        return;
    PerformActionOnClients(
        [this](HWInterfaceConnectionManangerClientProtocol* pClient)
        { pClient->ConnectionManagerDidUpdateListOfDiscoveredPeripherals(this, m_discoveredList); });
    m_bListChanged = false;
}

// The completion runs before this method returns when the peripheral is already paired or no
// suitable interface can be made; otherwise it waits for the connection sequence's answer.
void HWInterfaceConnectionManager::CreateAndPairInterfaceToPeripheral(
    std::shared_ptr<BLEPeripheral> pPeripheral, PairingCompletion completion)
{
    if (std::shared_ptr<HWInterface> pPaired = InterfaceAlreadyPairedWithPeripheral(pPeripheral))
    {
        completion(pPeripheral, pPaired, {0, L"No error"});
        return;
    }
    // Comes from the metadata, so a peripheral that was never recognised is unknown here.
    const HWInterfaceType eType = TypeOfPeripheral(pPeripheral);
    std::shared_ptr<HWInterface> pInterface;
    for (HWInterfaceFactory* pFactory : m_factories)
        if ((pInterface = pFactory->CreateHWInterfaceFromType(pPeripheral, eType)) != nullptr)
            break;
    if (pInterface == nullptr)
    {
        completion(pPeripheral, nullptr, {8, L"Could not create appropriate interface for this peripheral"});
        return;
    }
    // The connection sequence belongs to the Bluetooth LE class, so any other kind of interface
    // ends here with code 8.
    const std::shared_ptr<BluetoothSmartInterface> pBLE =
        std::dynamic_pointer_cast<BluetoothSmartInterface>(pInterface);
    if (pBLE == nullptr)
    {
        completion(pPeripheral, nullptr,
                   {8, L"Could not create appropriate interface for this non-ble peripheral"});
        return;
    }
    // Holds the interface while it connects, and is filled before the sequence begins so that the
    // answer finds an entry to remove.
    m_connectingInterfaces.push_back(pInterface);
    pBLE->BeginConnectionSequence(
        pPeripheral,
        [this, pPeripheral, completion](std::shared_ptr<HWInterface> pConnected, LumoResult result)
        {
            if (result.code != 0)
            {
                completion(pPeripheral, nullptr, result);
                std::erase(m_connectingInterfaces, pConnected);
                return;
            }
            // The lists are updated before the completion runs, so the completion can already find
            // the interface through InterfaceAlreadyPairedWithPeripheral.
            std::erase(m_connectingInterfaces, pConnected);
            m_pairedInterfaces.push_back(pConnected);
            completion(pPeripheral, pConnected, {0, L"No error"});
        });
}

void HWInterfaceConnectionManager::CancelCreationAndPairing(std::shared_ptr<BLEPeripheral> pPeripheral)
{
    // A finished pairing is undone through UnpairInterface; otherwise the connecting entry, if
    // there is one, is dropped and the peripheral is told to disconnect in either case.
    if (std::shared_ptr<HWInterface> pPaired = InterfaceAlreadyPairedWithPeripheral(pPeripheral))
    {
        UnpairInterface(pPaired);
        return;
    }
    const auto connecting = std::find_if(m_connectingInterfaces.begin(), m_connectingInterfaces.end(),
                                         [&pPeripheral](const std::shared_ptr<HWInterface>& p)
                                         { return BoundTo(p, pPeripheral); });
    if (connecting != m_connectingInterfaces.end())
        m_connectingInterfaces.erase(connecting);
    if (pPeripheral != nullptr)
        pPeripheral->Disconnect();
}

// Taking the pointer by value keeps the interface alive through Invalidate and gives the erase a
// value of its own, even if the caller passes an element of the paired list.
void HWInterfaceConnectionManager::UnpairInterface(std::shared_ptr<HWInterface> pInterface)
{
    if (pInterface != nullptr)
        pInterface->Invalidate({0, L"No error"});
    std::erase(m_pairedInterfaces, pInterface);
}

std::shared_ptr<BLEPeripheral>
HWInterfaceConnectionManager::PeripheralWithIdentifier(const cppstring& sIdentifier) const
{
    // Looks only at listed peripherals: one the filter refused or the central has lost is not
    // found, even while it is paired.
    const auto found =
        std::find_if(m_discoveredList.begin(), m_discoveredList.end(),
                     [&sIdentifier](const std::shared_ptr<BLEPeripheral>& pPeripheral)
                     { return pPeripheral != nullptr && pPeripheral->Identifier() == sIdentifier; });
    return found != m_discoveredList.end() ? *found : nullptr;
}

std::shared_ptr<HWInterface> HWInterfaceConnectionManager::InterfaceAlreadyPairedWithPeripheral(
    const std::shared_ptr<BLEPeripheral>& pPeripheral) const
{
    for (const std::shared_ptr<HWInterface>& pInterface : m_pairedInterfaces)
        if (BoundTo(pInterface, pPeripheral) != nullptr)
            return pInterface;
    return nullptr;
}

AdvertLiveReadoutData HWInterfaceConnectionManager::LiveReadoutForPeripheral(
    const std::shared_ptr<BLEPeripheral>& pPeripheral) const
{
    if (pPeripheral == nullptr)
        return kAdvertLiveReadoutDataEmpty;
    const auto found = m_liveReadouts.find(pPeripheral->Identifier());
    return found != m_liveReadouts.end() ? found->second : kAdvertLiveReadoutDataEmpty;
}

HWInterfaceType
HWInterfaceConnectionManager::TypeOfPeripheral(const std::shared_ptr<BLEPeripheral>& pPeripheral) const
{
    if (pPeripheral == nullptr)
        return kHWInterfaceTypeUnknown;
    HWInterfaceType eType = kHWInterfaceTypeUnknown;
    pPeripheral->AccessMetaData(
        [&eType](QBXDictionary* pDictionary)
        {
            // Without a stored kind the answer stays unknown. The number passes through a double,
            // which is exact for such small values: kind 3 comes back as 3.0 and then 3.
            if (const QBXProperty* pType = pDictionary->GetPropForKey(kTypeKey))
                eType = static_cast<HWInterfaceType>(static_cast<int>(pType->GetDouble()));
        });
    return eType;
}
} // namespace Lumo
