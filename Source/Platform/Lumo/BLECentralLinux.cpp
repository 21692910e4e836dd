#include "Platform/Lumo/BLECentralLinux.h"

#include "Base/QBXAsyncQueue.h"
#include "Platform/Lumo/BLEPeripheralLinux.h"
#include "Platform/Lumo/BLERadioBackend.h"

namespace Lumo
{
namespace
{
std::atomic<BLERadioBackend*> gBackend{nullptr};
} // namespace

BLECentral* BLECentral::SharedCentral()
{
    static BLECentral* s_pCentral = new BLECentralLinux;
    return s_pCentral;
}

BLECentralLinux* BLECentralLinux::SharedLinuxCentral()
{
    return static_cast<BLECentralLinux*>(SharedCentral());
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
    BLERadioBackend* pRadio = Backend();
    return pRadio != nullptr && pRadio->Available();
}

void BLECentralLinux::StartScanning()
{
    if (IsScanning())
        return;
    BLECentral::StartScanning();
    BLERadioBackend* pRadio = Backend();
    if (pRadio == nullptr)
        return;
    m_bScanning = true;
    pRadio->StartScan();
}

void BLECentralLinux::StopScanning()
{
    if (!m_bScanning.exchange(false))
        return;
    if (BLERadioBackend* pRadio = Backend())
        pRadio->StopScan();
}

std::shared_ptr<BLEPeripheral> BLECentralLinux::KnownPeripheral(const cppstring& sIdentifier)
{
    std::lock_guard<std::mutex> lock(m_KnownMutex);
    const auto found = m_known.find(sIdentifier);
    return found != m_known.end() ? found->second.lock() : nullptr;
}

void BLECentralLinux::RadioDidDiscover(const cppstring& sIdentifier, const cppstring& sName,
                                       const BLEAdvertisementPacketData& packet, double fRSSI)
{
    if (!IsScanning())
        return;
    std::shared_ptr<BLEPeripheral> pPeripheral = PeripheralWithUUID(sIdentifier);
    if (pPeripheral == nullptr)
    {
        pPeripheral = KnownPeripheral(sIdentifier);
        if (pPeripheral == nullptr)
        {
            pPeripheral = std::make_shared<BLEPeripheralLinux>(sIdentifier, sName);
            std::lock_guard<std::mutex> lock(m_KnownMutex);
            m_known[sIdentifier] = pPeripheral;
        }
        AdmitNewPeripheral(pPeripheral, packet);
    }
    ProcessAdvertisement(pPeripheral, packet, fRSSI);
}

void BLECentralLinux::RadioDidConnect(const cppstring& sIdentifier)
{
    QBXAsyncQueue::SharedQueue().QueueMainThreadAction(
        [this, sIdentifier]
        {
            // An answer to an attempt given up since is not a connection.
            std::shared_ptr<BLEPeripheral> pPeripheral = KnownPeripheral(sIdentifier);
            if (pPeripheral != nullptr && pPeripheral->GetState() == BLEPeripheral::State::Connecting)
                pPeripheral->ConnectionSucceeded();
        },
        true);
}

void BLECentralLinux::RadioDidFailToConnect(const cppstring& sIdentifier)
{
    QBXAsyncQueue::SharedQueue().QueueMainThreadAction(
        [this, sIdentifier]
        {
            if (std::shared_ptr<BLEPeripheral> pPeripheral = KnownPeripheral(sIdentifier))
                pPeripheral->ConnectionFailed();
        },
        true);
}

void BLECentralLinux::RadioStateChanged(bool bAvailable)
{
    PerformActionOnClientsOnMainThread(
        [this, bAvailable](BLECentralClientProtocol* pClient)
        {
            if (bAvailable)
                pClient->CentralBecameAvailable(this);
            else
                pClient->CentralBecameUnavailable(this);
        });
}
} // namespace Lumo
