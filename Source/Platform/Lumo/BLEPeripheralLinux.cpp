/*
 * Carries one peripheral's requests to the radio and brings the answers onto the main thread.
 * Connection events arrive as a client of the central and are filtered for this peripheral.
 * Discovery runs in steps: the wanted keys are stored, services are asked for, and each service
 * found leads to a request for its characteristics, which are then registered. Value updates are
 * gathered into batches, while write answers and discovery steps are queued one by one on the main
 * loop, so results keep the order in which they were queued. Two mutexes guard the state shared
 * between the threads.
 */
#include "Platform/Lumo/BLEPeripheralLinux.h"

#include "Base/GTextUtils.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/Lumo/BLECentralLinux.h"
#include "Platform/Lumo/BLECharacteristicLinux.h"
#include "Platform/Lumo/BLERadioBackend.h"
#include "Platform/RunLoop/GRunLoop.h"

#include <utility>

namespace Lumo
{
namespace
{
// The log's %s needs narrow text, so identifiers are converted first. The temporary string lasts
// until the log call has returned.
std::string UTF8(const cppstring& sText)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(sText);
}
} // namespace

BLEPeripheralLinux::BLEPeripheralLinux(cppstring sIdentifier, cppstring sName)
    : BLEPeripheral(std::move(sIdentifier), std::move(sName))
{
    // The central is given a plain pointer, so the destructor has to take it back before the
    // object goes.
    BLECentral::SharedCentral()->AddClient(this);
}

BLEPeripheralLinux::~BLEPeripheralLinux()
{
    BLECentral::SharedCentral()->RemoveClient(this);
}

void BLEPeripheralLinux::PlatformConnect()
{
    if (BLERadioBackend* pRadio = BLECentralLinux::Backend())
    {
        // Remembered before the radio is asked, because its answer may come on another thread
        // before Connect() returns and is matched through this entry. The object must already be
        // owned by a shared_ptr for shared_from_this(). With no radio, the failure below takes the
        // same path as one reported by a radio.
        BLECentralLinux::SharedLinuxCentral()->RememberConnecting(
            std::static_pointer_cast<BLEPeripheralLinux>(shared_from_this()));
        pRadio->Connect(Identifier());
    }
    else
        BLECentralLinux::SharedLinuxCentral()->RadioDidFailToConnect(Identifier());
}

void BLEPeripheralLinux::PlatformDisconnect()
{
    if (BLERadioBackend* pRadio = BLECentralLinux::Backend())
        pRadio->Disconnect(Identifier());
}

void BLEPeripheralLinux::PlatformBeginDiscovery(std::set<BLECharacteristicKey> keys)
{
    // One service entry per key, in key order.
    std::vector<cppstring> vServices;
    // Keys (A,1), (A,2) and (B,1) give the services A, A, B. The list has to be built before the
    // keys are moved from below.
    for (const BLECharacteristicKey& key : keys)
        vServices.push_back(key.first);
    {
        std::lock_guard<std::mutex> lock(m_LookingForMutex);
        // Stored before the radio is asked, since ProxyDiscoveredService() may run on the radio's
        // thread at once and looks here. A new discovery replaces whatever was left of the
        // previous one.
        m_lookingFor = std::move(keys);
    }
    if (BLERadioBackend* pRadio = BLECentralLinux::Backend())
        pRadio->DiscoverServices(Identifier(), vServices);
}

void BLEPeripheralLinux::CentralDidConnectPeripheral(BLECentral*, std::shared_ptr<BLEPeripheral> pPeripheral)
{
    // Clients hear of connections of other peripherals too, so the identifier is compared first.
    // The change of state waits for a later turn of the main loop.
    if (pPeripheral != nullptr && pPeripheral->Identifier() == Identifier())
        Later([](BLEPeripheralLinux* pSelf) { pSelf->ConnectionSucceeded(); });
}

void BLEPeripheralLinux::CentralDidFailToConnectPeripheral(BLECentral*,
                                                           std::shared_ptr<BLEPeripheral> pPeripheral,
                                                           LumoErrorCode)
{
    // Failures and disconnects are matched by object, not by identifier, so another object for the
    // same device does not react.
    if (pPeripheral.get() == this)
        Later([](BLEPeripheralLinux* pSelf) { pSelf->ConnectionFailed(); });
}

void BLEPeripheralLinux::CentralDidDisconnectPeripheral(BLECentral*,
                                                        std::shared_ptr<BLEPeripheral> pPeripheral,
                                                        LumoErrorCode nCode)
{
    if (pPeripheral.get() != this)
        return;
    // The state is tested before anything is queued. A disconnect reported while still connecting
    // is only logged and does not count as a surprise.
    if (GetState() != State::Connected)
    {
        GSystemLog::Write(
            std::string("### Peripheral disconnected when not connected. This was probably due to "
                        "normal (non-surprise conditions)"));
        return;
    }
    Later(
        [nCode](BLEPeripheralLinux* pSelf) {
            pSelf->DidSurpriseDisconnect({nCode, L"Surprise disconnect."});
        });
}

void BLEPeripheralLinux::ProxyDiscoveredService(const cppstring& sService, bool bError)
{
    if (bError)
        GSystemLog::Writef("*** Service discovery error: %s", UTF8(sService).c_str());
    else
        GSystemLog::Writef("### Discovered service: %s", UTF8(sService).c_str());
    // The characteristics wanted from this service are taken out of the shared set under the lock,
    // then logged and requested without it. With (A,1) and (A,2) stored, the first report of A
    // takes both 1 and 2; a second report of A finds nothing and returns early, so the request is
    // made once.
    std::set<cppstring> wanted;
    {
        std::lock_guard<std::mutex> lock(m_LookingForMutex);
        for (auto it = m_lookingFor.begin(); it != m_lookingFor.end();)
        {
            if (it->first != sService)
            {
                ++it;
                continue;
            }
            wanted.insert(it->second);
            it = m_lookingFor.erase(it);
        }
    }
    for (const cppstring& sCharacteristic : wanted)
        GSystemLog::Writef("Looking for: %s", UTF8(sCharacteristic).c_str());
    if (wanted.empty())
        return;
    // The backend is fetched again when the block runs, as it may have been removed since the
    // service was reported.
    Later(
        [sService, wanted](BLEPeripheralLinux* pSelf)
        {
            if (BLERadioBackend* pRadio = BLECentralLinux::Backend())
                pRadio->DiscoverCharacteristics(pSelf->Identifier(), sService, wanted);
        });
}

void BLEPeripheralLinux::ProxyDiscoveredCharacteristic(const cppstring& sService,
                                                       const cppstring& sCharacteristic, unsigned nFlags,
                                                       bool bError)
{
    if (bError)
    {
        GSystemLog::Writef("*** Char discovery error: %s", UTF8(sCharacteristic).c_str());
        return;
    }
    GSystemLog::Writef("### Discovered char: %s", UTF8(sCharacteristic).c_str());
    const BLECharacteristicKey key{sService, sCharacteristic};
    // A characteristic that is already registered keeps its object, and with it its stored value.
    if (GetDiscoveredCharacteristic(key) != nullptr)
        return;
    Later(
        [key, nFlags](BLEPeripheralLinux* pSelf)
        {
            // The characteristic keeps a weak pointer to its peripheral, which can only be made
            // from a shared one.
            const auto pSelfShared = std::static_pointer_cast<BLEPeripheralLinux>(pSelf->shared_from_this());
            pSelf->CharacteristicDiscovered(
                key, std::make_shared<BLECharacteristicLinux>(pSelfShared, key.first, key.second, nFlags),
                {0, L"No error"}, true);
        });
}

void BLEPeripheralLinux::ProxyDidRead(const cppstring& sService, const cppstring& sCharacteristic,
                                      const std::vector<uint8_t>& vValue, bool bError)
{
    std::shared_ptr<BLECharacteristic> pCharacteristic =
        GetDiscoveredCharacteristic(sService, sCharacteristic);
    // A value for a characteristic not yet registered is dropped.
    if (pCharacteristic == nullptr)
        return;
    GRunLoop& loop = GRunLoop::Main();
    std::lock_guard<std::mutex> lock(m_UpdatesMutex);
    // Joining is allowed only while the batch's block is still the last one queued. If a value, a
    // write answer and another value arrive in turn, the second value starts a new batch, so it
    // cannot overtake the write answer.
    const bool bJoin = m_pOpenBatch != nullptr && loop.IsLastQueued(m_nOpenBatchPlace);
    // Taking the spare also empties its slot, so one batch is not filled for two blocks.
    std::shared_ptr<SValueUpdates> pBatch = bJoin ? m_pOpenBatch : std::exchange(m_pSpareBatch, nullptr);
    if (pBatch == nullptr)
        pBatch = std::make_shared<SValueUpdates>();
    // A failed read is given length 0 and adds no bytes. Updates of 2 bytes, an error and 3 bytes
    // give lengths 2, 0, 3 and five bytes in all, read back from offsets 0, 2 and 2.
    pBatch->m_vUpdates.push_back({std::move(pCharacteristic), bError ? 0 : vValue.size(), bError});
    if (!bError)
        pBatch->m_vBytes.insert(pBatch->m_vBytes.end(), vValue.begin(), vValue.end());
    // The block already queued holds this same batch and will deliver the added update.
    if (bJoin)
        return;
    // Under the lock, so that no update can join a batch whose place is not yet known.
    m_pOpenBatch = pBatch;
    // The loop returns the block's place, which the next update compares to see whether it may
    // join. The block holds the peripheral, so it is still there at delivery.
    m_nOpenBatchPlace =
        loop.PerformBlock(ERunLoopMode::kCommon, [pSelf = shared_from_this(), pBatch]
                          { static_cast<BLEPeripheralLinux*>(pSelf.get())->DeliverValueUpdates(pBatch); });
}

void BLEPeripheralLinux::DeliverValueUpdates(const std::shared_ptr<SValueUpdates>& pBatch)
{
    {
        // Closed: what arrives from now on goes behind whatever was queued meanwhile.
        std::lock_guard<std::mutex> lock(m_UpdatesMutex);
        // A newer batch may have been opened meanwhile, and that one must stay open.
        if (m_pOpenBatch == pBatch)
            m_pOpenBatch = nullptr;
    }
    // Once closed, the batch is no longer reachable from the radio's thread, so it is read without
    // the lock. Completions therefore run unlocked, and new updates can be queued during them.
    const uint8_t* pBytes = pBatch->m_vBytes.data();
    for (const SValueUpdates::SUpdate& update : pBatch->m_vUpdates)
    {
        // After an error the characteristic keeps its former value.
        if (!update.m_bError)
            if (auto* pLinux = dynamic_cast<BLECharacteristicLinux*>(update.m_pCharacteristic.get()))
                pLinux->SetValue(pBytes, update.m_nLength);
        pBytes += update.m_nLength;
        // Each completion runs right after its own value is stored and before the next is, so a
        // listener sees every reading of a burst and not just the last.
        update.m_pCharacteristic->ReadDidComplete(update.m_bError ? BLECharacteristic::kResultReadFailed
                                                                  : BLECharacteristic::kResultSuccess);
    }
    // Clearing releases the characteristics but keeps the vectors' capacity, which is what makes
    // the batch worth reusing.
    pBatch->m_vUpdates.clear();
    pBatch->m_vBytes.clear();
    std::lock_guard<std::mutex> lock(m_UpdatesMutex);
    // Offered for reuse only when it is empty. If a spare is already there, this batch takes its
    // place.
    m_pSpareBatch = pBatch;
}

void BLEPeripheralLinux::ProxyDidWrite(const cppstring& sService, const cppstring& sCharacteristic,
                                       bool bError)
{
    const std::shared_ptr<BLECharacteristic> pCharacteristic =
        GetDiscoveredCharacteristic(sService, sCharacteristic);
    if (pCharacteristic == nullptr)
        return;
    // The block holds both the characteristic and, through Later(), the peripheral, which the
    // characteristic itself refers to only weakly. Queuing it also closes the open value batch to
    // further joins.
    Later(
        [pCharacteristic, bError](BLEPeripheralLinux*)
        {
            pCharacteristic->WriteDidComplete(bError ? BLECharacteristic::kResultWriteFailed
                                                     : BLECharacteristic::kResultSuccess);
        });
}
} // namespace Lumo
