#include "Platform/Lumo/BLEPeripheralLinux.h"

#include "Base/GTextUtils.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/Lumo/BLECentralLinux.h"
#include "Platform/Lumo/BLECharacteristicLinux.h"
#include "Platform/Lumo/BLERadioBackend.h"
#include "Platform/RunLoop/GRunLoop.h"

namespace Lumo
{
namespace
{
std::string UTF8(const cppstring& sText)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(sText);
}
} // namespace

BLEPeripheralLinux::BLEPeripheralLinux(cppstring sIdentifier, cppstring sName)
    : BLEPeripheral(std::move(sIdentifier), std::move(sName))
{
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
    for (const BLECharacteristicKey& key : keys)
        vServices.push_back(key.first);
    {
        std::lock_guard<std::mutex> lock(m_LookingForMutex);
        m_lookingFor = std::move(keys);
    }
    if (BLERadioBackend* pRadio = BLECentralLinux::Backend())
        pRadio->DiscoverServices(Identifier(), vServices);
}

void BLEPeripheralLinux::CentralDidConnectPeripheral(BLECentral*, std::shared_ptr<BLEPeripheral> pPeripheral)
{
    if (pPeripheral != nullptr && pPeripheral->Identifier() == Identifier())
        Later([](BLEPeripheralLinux* pSelf) { pSelf->ConnectionSucceeded(); });
}

void BLEPeripheralLinux::CentralDidFailToConnectPeripheral(BLECentral*,
                                                           std::shared_ptr<BLEPeripheral> pPeripheral,
                                                           LumoErrorCode)
{
    if (pPeripheral.get() == this)
        Later([](BLEPeripheralLinux* pSelf) { pSelf->ConnectionFailed(); });
}

void BLEPeripheralLinux::CentralDidDisconnectPeripheral(BLECentral*,
                                                        std::shared_ptr<BLEPeripheral> pPeripheral,
                                                        LumoErrorCode nCode)
{
    if (pPeripheral.get() != this)
        return;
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
    if (GetDiscoveredCharacteristic(key) != nullptr)
        return;
    Later(
        [key, nFlags](BLEPeripheralLinux* pSelf)
        {
            const auto pSelfShared = std::static_pointer_cast<BLEPeripheralLinux>(pSelf->shared_from_this());
            pSelf->CharacteristicDiscovered(
                key, std::make_shared<BLECharacteristicLinux>(pSelfShared, key.first, key.second, nFlags),
                {0, L"No error"}, true);
        });
}

void BLEPeripheralLinux::ProxyDidRead(const cppstring& sService, const cppstring& sCharacteristic,
                                      std::vector<uint8_t> vValue, bool bError)
{
    const std::shared_ptr<BLECharacteristic> pCharacteristic =
        GetDiscoveredCharacteristic(sService, sCharacteristic);
    if (pCharacteristic == nullptr)
        return;
    Later(
        [pCharacteristic, vValue = std::move(vValue), bError](BLEPeripheralLinux*) mutable
        {
            if (!bError)
                if (auto* pLinux = dynamic_cast<BLECharacteristicLinux*>(pCharacteristic.get()))
                    pLinux->SetValue(std::move(vValue));
            pCharacteristic->ReadDidComplete(bError ? BLECharacteristic::kResultReadFailed
                                                    : BLECharacteristic::kResultSuccess);
        });
}

void BLEPeripheralLinux::ProxyDidWrite(const cppstring& sService, const cppstring& sCharacteristic,
                                       bool bError)
{
    const std::shared_ptr<BLECharacteristic> pCharacteristic =
        GetDiscoveredCharacteristic(sService, sCharacteristic);
    if (pCharacteristic == nullptr)
        return;
    Later(
        [pCharacteristic, bError](BLEPeripheralLinux*)
        {
            pCharacteristic->WriteDidComplete(bError ? BLECharacteristic::kResultWriteFailed
                                                     : BLECharacteristic::kResultSuccess);
        });
}
} // namespace Lumo
