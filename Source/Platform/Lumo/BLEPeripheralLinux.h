#pragma once

#include "Lumo/BLECentral.h"
#include "Lumo/BLEPeripheral.h"
#include "Platform/RunLoop/GRunLoop.h"

#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace Lumo
{
// A peripheral reached through the central's radio. It hears the central's connect and disconnect events
// for itself, and the radio's discovery answers through the Proxy operations (on the radio's thread).
class BLEPeripheralLinux : public BLEPeripheral, public BLECentralClientProtocol
{
public:
    BLEPeripheralLinux(cppstring sIdentifier, cppstring sName);
    ~BLEPeripheralLinux() override;

    void PlatformConnect() override;
    void PlatformDisconnect() override;
    void PlatformBeginDiscovery(std::set<BLECharacteristicKey> keys) override;

    void CentralDidDisconnectPeripheral(BLECentral* pCentral, std::shared_ptr<BLEPeripheral> pPeripheral,
                                        LumoErrorCode nCode) override;
    void CentralDidConnectPeripheral(BLECentral* pCentral,
                                     std::shared_ptr<BLEPeripheral> pPeripheral) override;
    void CentralDidFailToConnectPeripheral(BLECentral* pCentral, std::shared_ptr<BLEPeripheral> pPeripheral,
                                           LumoErrorCode nCode) override;

    // -- On the radio's thread.
    void ProxyDiscoveredService(const cppstring& sService, bool bError);
    void ProxyDiscoveredCharacteristic(const cppstring& sService, const cppstring& sCharacteristic,
                                       unsigned nFlags, bool bError);
    void ProxyDidRead(const cppstring& sService, const cppstring& sCharacteristic,
                      const std::vector<uint8_t>& vValue, bool bError);
    void ProxyDidWrite(const cppstring& sService, const cppstring& sCharacteristic, bool bError);
    // --

private:
    // On a later turn of the main loop, holding this peripheral until it has run. The action goes into the
    // loop's block as it is: a reading notified many times a second costs one allocation, not two.
    template <class TAction> void Later(TAction action)
    {
        GRunLoop::Main().PerformBlock(ERunLoopMode::kCommon,
                                      [pSelf = shared_from_this(), action = std::move(action)]() mutable
                                      { action(static_cast<BLEPeripheralLinux*>(pSelf.get())); });
    }

    // Value updates waiting for the main thread, in arrival order, their bytes one after the other.
    struct SValueUpdates
    {
        struct SUpdate
        {
            std::shared_ptr<BLECharacteristic> m_pCharacteristic;
            size_t m_nLength;
            bool m_bError;
        };
        std::vector<SUpdate> m_vUpdates;
        std::vector<uint8_t> m_vBytes;
    };
    // On the main thread: tells the batch's updates, oldest first.
    void DeliverValueUpdates(const std::shared_ptr<SValueUpdates>& pBatch);

    // Set on the main thread, taken from on the radio's.
    std::mutex m_LookingForMutex;
    std::set<BLECharacteristicKey> m_lookingFor;
    // Updates join the batch of the last block queued on the main loop, so that a burst of readings costs
    // one block and nothing runs out of order; a batch closes when its block starts.
    std::mutex m_UpdatesMutex;
    std::shared_ptr<SValueUpdates> m_pOpenBatch;
    uint64_t m_nOpenBatchPlace = 0;
    // A delivered batch, kept with its capacity for the next one.
    std::shared_ptr<SValueUpdates> m_pSpareBatch;
};
} // namespace Lumo
