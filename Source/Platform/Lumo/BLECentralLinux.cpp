/*
 * Keeps the one central of the process and turns a radio's reports into client events and
 * peripheral calls. Requests go down through a shared backend pointer; reports come back with a
 * device identifier, which is looked up among the admitted peripherals and then among those asked
 * to connect. Adapter and connection changes are told to clients on the main thread, while
 * discovery, read and write answers go straight to the peripheral, which makes its own hop to that
 * thread. The backend factory is used once, when the shared central is first asked for.
 */
#include "Platform/Lumo/BLECentralLinux.h"

#include "Base/QBXAsyncQueue.h"
#include "Platform/Lumo/BLEPeripheralLinux.h"
#include "Platform/Lumo/BLERadioBackend.h"
#include "Platform/Lumo/GBlueZRadio.h"

#include <iterator>
#include <mutex>

namespace Lumo
{
namespace
{
// Atomic because the main thread and the radio's thread may both read it. Nothing here deletes the
// backend.
std::atomic<BLERadioBackend*> gBackend{nullptr};
// Guards gFactory only; the backend pointer does not need it.
std::mutex gFactoryMutex;
BLECentralLinux::BackendFactory gFactory = [] { return GBlueZRadio::Start(); };
} // namespace

// The central is created on first use and is not deleted, so a peripheral destroyed late can still
// unregister itself from it. Callers that arrive during the first call wait in call_once until the
// set-up is done.
BLECentral* BLECentral::SharedCentral()
{
    static std::once_flag s_Once;
    static BLECentralLinux* s_pCentral = nullptr;
    std::call_once(s_Once,
                   []
                   {
                       // The factory is copied under the lock and run after the lock is released,
                       // so starting a radio does not hold up SetBackendFactory(). The factory
                       // must not ask for the shared central itself, because it runs inside the
                       // call_once.
                       BLECentralLinux::BackendFactory factory;
                       {
                           std::lock_guard<std::mutex> lock(gFactoryMutex);
                           factory = gFactory;
                       }
                       s_pCentral = new BLECentralLinux;
                       // A backend set by hand before stays.
                       if (factory && gBackend.load() == nullptr)
                           gBackend = factory();
                       // Clients learn the first adapter state by the same route as later changes.
                       // With no backend the state is reported as unsupported.
                       s_pCentral->RadioStateChanged(BLECentralLinux::Backend() != nullptr
                                                         ? BLECentralLinux::Backend()->AdapterState()
                                                         : BLERadioBackend::kAdapterUnsupported);
                   });
    return s_pCentral;
}

BLECentralLinux::BLECentralLinux() = default;

BLECentralLinux* BLECentralLinux::SharedLinuxCentral()
{
    // The static cast holds because SharedCentral() above creates a BLECentralLinux and nothing
    // else.
    return static_cast<BLECentralLinux*>(SharedCentral());
}

void BLECentralLinux::SetBackendFactory(BackendFactory factory)
{
    std::lock_guard<std::mutex> lock(gFactoryMutex);
    // A factory set after the first SharedCentral() has no effect, as the copy taken there is the
    // one that runs.
    gFactory = std::move(factory);
}

void BLECentralLinux::SetBackend(BLERadioBackend* pBackend)
{
    gBackend = pBackend;
}

BLERadioBackend* BLECentralLinux::Backend()
{
    return gBackend;
}

bool BLECentralLinux::BLEIsAvailableAndEnabled() const
{
    // The pointer is read once into a local, so the null test and the call see the same backend
    // even if it is replaced in between.
    BLERadioBackend* pRadio = Backend();
    return pRadio != nullptr && pRadio->Available();
}

void BLECentralLinux::StartScanning()
{
    BLECentral::StartScanning();
    BLERadioBackend* pRadio = Backend();
    // Without a radio the scanning flag is left alone, so IsScanning() does not start to report a
    // scan that nobody performs.
    if (pRadio == nullptr)
        return;
    // Asked again also while scanning: a radio that was reset forgets its scan.
    m_bScanning = true;
    // The flag must already be set here: the radio may report a device from its own thread at
    // once, and RadioDidDiscover() drops reports while the flag is false.
    pRadio->StartScan();
}

void BLECentralLinux::StopScanning()
{
    // A radio that is not scanning is not asked.
    if (!m_bScanning.exchange(false))
        return;
    // The flag was cleared by the exchange above, so advertisements that still arrive while the
    // radio stops are ignored.
    if (BLERadioBackend* pRadio = Backend())
        pRadio->StopScan();
}

// Looks first among the admitted peripherals, then among those remembered by RememberConnecting().
// The result is a strong pointer, so the peripheral lives at least as long as the caller holds it.
std::shared_ptr<BLEPeripheralLinux> BLECentralLinux::PeripheralMatching(const cppstring& sIdentifier) const
{
    if (auto pAdmitted = std::dynamic_pointer_cast<BLEPeripheralLinux>(PeripheralWithUUID(sIdentifier)))
        return pAdmitted;
    std::lock_guard<std::mutex> lock(m_ConnectingMutex);
    const auto found = m_Connecting.find(sIdentifier);
    std::shared_ptr<BLEPeripheralLinux> pInUse = found != m_Connecting.end() ? found->second.lock() : nullptr;
    // A remembered peripheral that is alive but no longer in use counts as not found, so late
    // reports for it are dropped.
    return pInUse != nullptr && pInUse->IsInUse() ? pInUse : nullptr;
}

void BLECentralLinux::RememberConnecting(const std::shared_ptr<BLEPeripheralLinux>& pPeripheral)
{
    if (pPeripheral == nullptr)
        return;
    std::lock_guard<std::mutex> lock(m_ConnectingMutex);
    // Entries of peripherals that have gone are dropped on the way.
    for (auto it = m_Connecting.begin(); it != m_Connecting.end();)
        it = it->second.expired() ? m_Connecting.erase(it) : std::next(it);
    // A second object with the same identifier replaces the first. The entry is weak, so being
    // remembered does not keep a peripheral alive.
    m_Connecting[pPeripheral->Identifier()] = pPeripheral;
}

void BLECentralLinux::RadioStateChanged(int nState)
{
    // A number outside the adapter states is dropped without telling the clients.
    if (nState < BLERadioBackend::kAdapterUnknown || nState > BLERadioBackend::kAdapterPoweredOn)
        return;
    // Clients hear only available or unavailable: each state other than powered on, such as
    // unsupported or unknown, arrives as unavailable.
    PerformActionOnClientsOnMainThread(
        [this, nState](BLECentralClientProtocol* pClient)
        {
            if (nState == BLERadioBackend::kAdapterPoweredOn)
                pClient->CentralBecameAvailable(this);
            else
                pClient->CentralBecameUnavailable(this);
        });
}

void BLECentralLinux::RadioStateChanged(bool bAvailable)
{
    // Both branches are int, which selects the overload above; a bool here would call this
    // function again.
    RadioStateChanged(bAvailable ? int(BLERadioBackend::kAdapterPoweredOn) : int(BLERadioBackend::kAdapterPoweredOff));
}

void BLECentralLinux::RadioDidDiscover(const cppstring& sIdentifier, const cppstring& sName,
                                       const BLEAdvertisementPacketData& packet, double fRSSI)
{
    // Advertisements stay on the radio's thread, and the flag can change at any moment, so it is
    // tested for each report.
    if (!IsScanning() || sName.empty())
        return;
    // A known device skips the content test below. A named packet with neither manufacturer data
    // nor service UUIDs is therefore dropped for a new device but still processed for an admitted
    // one.
    std::shared_ptr<BLEPeripheral> pPeripheral = PeripheralWithUUID(sIdentifier);
    if (pPeripheral == nullptr)
    {
        // A device not yet known counts only when it says what it is.
        if (packet.m_pManufacturerData == nullptr && packet.m_serviceUUIDs.empty())
            return;
        AdmitNewPeripheral(std::make_shared<BLEPeripheralLinux>(sIdentifier, sName), packet);
        // Another thread may have admitted its own object first.
        pPeripheral = PeripheralWithUUID(sIdentifier);
    }
    // The second lookup can still come back empty if the new peripheral was not admitted, hence
    // this test.
    if (pPeripheral != nullptr)
        ProcessAdvertisement(pPeripheral, packet, fRSSI);
}

void BLECentralLinux::RadioDidConnect(const cppstring& sIdentifier)
{
    // The lookup is made now, on the radio's thread, and the captured pointer keeps the peripheral
    // alive until the clients have been told. A report for an unknown identifier is dropped.
    if (std::shared_ptr<BLEPeripheral> pPeripheral = PeripheralMatching(sIdentifier))
        PerformActionOnClientsOnMainThread([this, pPeripheral](BLECentralClientProtocol* pClient)
                                           { pClient->CentralDidConnectPeripheral(this, pPeripheral); });
}

void BLECentralLinux::RadioDidFailToConnect(const cppstring& sIdentifier)
{
    if (std::shared_ptr<BLEPeripheral> pPeripheral = PeripheralMatching(sIdentifier))
        PerformActionOnClientsOnMainThread([this, pPeripheral](BLECentralClientProtocol* pClient)
                                           { pClient->CentralDidFailToConnectPeripheral(this, pPeripheral, 2); });
}

void BLECentralLinux::RadioDidDisconnect(const cppstring& sIdentifier, bool bPlatformError)
{
    std::shared_ptr<BLEPeripheral> pPeripheral = PeripheralMatching(sIdentifier);
    if (pPeripheral == nullptr)
        return;
    PerformActionOnClientsOnMainThread(
        [this, pPeripheral, bPlatformError](BLECentralClientProtocol* pClient)
        {
            // Decided at delivery, on the main thread, where the state is settled.
            const LumoErrorCode nCode =
                bPlatformError ? 7 : (pPeripheral->GetState() == BLEPeripheral::State::Connecting ? 3 : 0);
            // A platform error gives 7 whatever the state. Otherwise a peripheral still connecting
            // gives 3, and one in another state gives 0.
            pClient->CentralDidDisconnectPeripheral(this, pPeripheral, nCode);
        });
}

void BLECentralLinux::RadioDidDiscoverServices(const cppstring& sIdentifier, const std::vector<cppstring>& vServices,
                                               bool bError)
{
    // Called on the radio's thread without a hop, because the peripheral queues its own work for
    // the main thread. Each service is a separate call, so an empty list reports nothing.
    if (std::shared_ptr<BLEPeripheralLinux> pPeripheral = PeripheralMatching(sIdentifier))
        for (const cppstring& sService : vServices)
            pPeripheral->ProxyDiscoveredService(sService, bError);
}

void BLECentralLinux::RadioDidDiscoverCharacteristics(
    const cppstring& sIdentifier, const cppstring& sService,
    const std::vector<std::pair<cppstring, unsigned>>& vCharacteristics, bool bError)
{
    if (std::shared_ptr<BLEPeripheralLinux> pPeripheral = PeripheralMatching(sIdentifier))
        for (const auto& [sCharacteristic, nFlags] : vCharacteristics)
            pPeripheral->ProxyDiscoveredCharacteristic(sService, sCharacteristic, nFlags, bError);
}

void BLECentralLinux::RadioDidUpdateValue(const cppstring& sIdentifier, const cppstring& sService,
                                          const cppstring& sCharacteristic, const std::vector<uint8_t>& vValue,
                                          bool bError)
{
    // The value is passed by reference and the peripheral copies its bytes into a batch before
    // returning, so the radio may reuse its buffer afterwards.
    if (std::shared_ptr<BLEPeripheralLinux> pPeripheral = PeripheralMatching(sIdentifier))
        pPeripheral->ProxyDidRead(sService, sCharacteristic, vValue, bError);
}

void BLECentralLinux::RadioDidWriteValue(const cppstring& sIdentifier, const cppstring& sService,
                                         const cppstring& sCharacteristic, bool bError)
{
    if (std::shared_ptr<BLEPeripheralLinux> pPeripheral = PeripheralMatching(sIdentifier))
        pPeripheral->ProxyDidWrite(sService, sCharacteristic, bError);
}
} // namespace Lumo
