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
                      std::vector<uint8_t> vValue, bool bError);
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

    // Set on the main thread, taken from on the radio's.
    std::mutex m_LookingForMutex;
    std::set<BLECharacteristicKey> m_lookingFor;
};
} // namespace Lumo
