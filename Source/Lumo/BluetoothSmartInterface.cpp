#include "Lumo/BluetoothSmartInterface.h"

#include "Base/GTextUtils.h"
#include "Base/QBXAsyncQueue.h"
#include "Lumo/LumoIdentifiers.h"

#include <cstdio>
#include <string>

namespace Lumo
{
namespace
{
constexpr double kConnectionSequenceTimeoutSeconds = 30.0;
const std::pair<cppstring, cppstring> kConnectItem{L"Conn", L"ected!"};
const LumoResult kInUse{9, L"Peripheral is already in use."};
} // namespace

void BluetoothSmartInterface::LinkLossHandler::operator()(LumoResult result) const
{
    m_pOwner->LinkLost(std::move(result));
}

BluetoothSmartInterface::BluetoothSmartInterface(std::shared_ptr<BLEPeripheral> pPeripheral)
    : m_spPeripheral(std::move(pPeripheral))
{
}

BluetoothSmartInterface::~BluetoothSmartInterface()
{
    // The peripheral can outlive this interface; its handler must not reach it then. Only our own handler
    // goes: another interface may have the peripheral now.
    if (m_spPeripheral != nullptr)
    {
        const auto* pHandler = m_spPeripheral->m_surpriseDisconnectHandler.target<LinkLossHandler>();
        if (pHandler != nullptr && pHandler->m_pOwner == this)
            m_spPeripheral->m_surpriseDisconnectHandler = nullptr;
    }
}

void BluetoothSmartInterface::BeginConnectionSequence(std::shared_ptr<BLEPeripheral> pPeripheral,
                                                      ConnectionCompletion completion)
{
    if (pPeripheral == nullptr || pPeripheral->IsInUse() || m_bSequenceStarted)
    {
        if (completion)
            completion(shared_from_this(), kInUse);
        return;
    }
    m_bSequenceStarted = true;
    m_bSequenceEnded = false;
    m_connectionCompletion = std::move(completion);
    m_spPeripheral = pPeripheral;
    // Taken only now: an interface refused above must not take the link-loss news from the one that
    // uses the peripheral.
    m_spPeripheral->m_surpriseDisconnectHandler = LinkLossHandler{this};
    m_pChecklist = std::make_unique<Checklist>();
    m_pChecklist->m_items.insert(kConnectItem);
    const std::weak_ptr<BluetoothSmartInterface> weakSelf = WeakSelf<BluetoothSmartInterface>();
    m_pChecklist->BeginTimer(kConnectionSequenceTimeoutSeconds,
                             [weakSelf]
                             {
                                 const std::shared_ptr<BluetoothSmartInterface> pSelf = weakSelf.lock();
                                 if (pSelf == nullptr)
                                     return;
                                 pSelf->m_spPeripheral->Disconnect();
                                 pSelf->EndConnectionSequence({1, L"Connection Sequence timed out!"});
                             });
    OSConnectToPeripheralAsync(pPeripheral, kConnectItem, 0.0);
}

void BluetoothSmartInterface::OSConnectToPeripheralAsync(std::shared_ptr<BLEPeripheral> pPeripheral,
                                                         std::pair<cppstring, cppstring> /*connectItem*/,
                                                         double fConnectTimeoutSeconds)
{
    const std::weak_ptr<BluetoothSmartInterface> weakSelf = WeakSelf<BluetoothSmartInterface>();
    pPeripheral->Connect(fConnectTimeoutSeconds,
                         [weakSelf](LumoResult result)
                         {
                             if (const auto pSelf = weakSelf.lock())
                                 pSelf->Connected(result);
                         });
    // Before any answer can arrive: the answers come on later turns of the main loop.
    RegisterCharacteristics(pPeripheral, m_pChecklist.get());
    if (m_pChecklist != nullptr)
        m_pChecklist->m_completionAction = [weakSelf]
        {
            if (const auto pSelf = weakSelf.lock())
                pSelf->EndConnectionSequence({0, L"No error"});
        };
}

void BluetoothSmartInterface::Connected(LumoResult result)
{
    if (m_bSequenceEnded)
        return;
    if (result.code != 0)
    {
        EndConnectionSequence(result);
        return;
    }
    m_spPeripheral->BeginResolvingCharacteristicDiscoveryRequests();
    if (m_pChecklist != nullptr)
        m_pChecklist->CheckOffItem(kConnectItem);
}

void BluetoothSmartInterface::EndConnectionSequence(LumoResult result)
{
    if (m_bSequenceEnded)
        return;
    m_bSequenceEnded = true;
    // Keeps this interface alive through the caller's completion.
    const std::shared_ptr<HWInterface> pSelf = shared_from_this();
    // Released before the call: the completion may drop the last owner of what it holds.
    const ConnectionCompletion completion = std::move(m_connectionCompletion);
    m_connectionCompletion = nullptr;
    if (result.code != 0)
    {
        // At once, not when a lingering time-out fires: by then a retried pairing may have connected the
        // peripheral again.
        m_spPeripheral->Disconnect();
    }
    DiscardChecklist();
    if (completion)
        completion(pSelf, result);
}

void BluetoothSmartInterface::DiscardChecklist()
{
    if (m_pChecklist == nullptr)
        return;
    m_pChecklist->StopTimer();
    // The checklist may be inside its own last check-off or time-out: it goes on a later turn of the loop.
    std::shared_ptr<Checklist> pChecklist(m_pChecklist.release());
    pChecklist->m_completionAction = nullptr;
    QBXAsyncQueue::SharedQueue().QueueMainThreadAction([pChecklist] {}, false);
}

void BluetoothSmartInterface::RegisterCharacteristics(std::shared_ptr<BLEPeripheral> pPeripheral, Checklist*)
{
    const std::weak_ptr<BluetoothSmartInterface> weakSelf = WeakSelf<BluetoothSmartInterface>();
    pPeripheral->AddCharacteristicDiscoveryRequest(
        kBatteryCharacteristic,
        [weakSelf](std::shared_ptr<BLECharacteristic> pBattery, const LumoResult& result)
        {
            const auto pSelf = weakSelf.lock();
            if (pSelf == nullptr)
                return;
            if (result.code != 0)
            {
                pSelf->EndConnectionSequence(result);
                return;
            }
            if (pBattery != nullptr && pBattery->AllowsNotifications())
            {
                BLECharacteristic* pRaw = pBattery.get();
                pBattery->m_notificationHandler = [weakSelf, pRaw]
                {
                    const auto pOwner = weakSelf.lock();
                    if (pOwner == nullptr || pRaw->ValueLength() != 1)
                        return;
                    pOwner->m_batteryLevel = pRaw->ValuePtr()[0];
                    pOwner->SendStatusMessage(HWInterfaceClientProtocol::kInterfaceMsgBatteryLevel);
                };
                pBattery->PlatformSetNotify(true);
            }
            pSelf->CheckBattery();
        });
    RegisterDeviceInformation(pPeripheral, kHardwareRevCharacteristic, &HWInterface::m_hardwareRevision);
    RegisterDeviceInformation(pPeripheral, kSoftwareRevCharacteristic, &HWInterface::m_softwareRevision);
    RegisterDeviceInformation(pPeripheral, kModelNumberCharacteristic, &HWInterface::m_modelNumber);
    RegisterDeviceInformation(pPeripheral, kSerialNumberCharacteristic, &HWInterface::m_serialNumber);
}

void BluetoothSmartInterface::RegisterDeviceInformation(std::shared_ptr<BLEPeripheral> pPeripheral,
                                                        const BLECharacteristicKey& key,
                                                        cppstring HWInterface::*pText)
{
    DiscoverCharacteristic<BluetoothSmartInterface>(
        *pPeripheral, key,
        [pText](BluetoothSmartInterface& self, const std::shared_ptr<BLECharacteristic>& pCharacteristic)
        {
            self.ReadForSequence<BluetoothSmartInterface>(
                *pCharacteristic,
                [pText](BluetoothSmartInterface& owner, const BLECharacteristic& characteristic)
                {
                    const std::string sUTF8(reinterpret_cast<const char*>(characteristic.ValuePtr()),
                                            characteristic.ValueLength());
                    owner.*pText = GTextUtils::ConvertUTF8StringToUTF16WideString(sUTF8);
                    owner.MetaDataUpdated();
                });
        });
}

void BluetoothSmartInterface::CheckBattery()
{
    const std::shared_ptr<BLECharacteristic> pBattery =
        m_spPeripheral->GetDiscoveredCharacteristic(kBatteryCharacteristic);
    if (pBattery == nullptr)
        return;
    const std::weak_ptr<BluetoothSmartInterface> weakSelf = WeakSelf<BluetoothSmartInterface>();
    BLECharacteristic* pRaw = pBattery.get();
    pBattery->Read(
        [weakSelf, pRaw](LumoResult result)
        {
            const auto pSelf = weakSelf.lock();
            if (pSelf == nullptr)
                return;
            if (result.code != 0)
            {
                pSelf->EndConnectionSequence(result);
                return;
            }
            if (pRaw->ValueLength() < 1)
                return;
            pSelf->m_batteryLevel = pRaw->ValuePtr()[0];
            pSelf->SendStatusMessage(HWInterfaceClientProtocol::kInterfaceMsgBatteryLevel);
        });
}

void BluetoothSmartInterface::MetaDataUpdated()
{
    SendStatusMessage(HWInterfaceClientProtocol::kInterfaceMsgDeviceInformation);
}

void BluetoothSmartInterface::SendStatusMessage(HWInterfaceClientProtocol::InterfaceMsg eMessage)
{
    const std::shared_ptr<HWInterface> pSelf = shared_from_this();
    PerformActionOnClients([&pSelf, eMessage](HWInterfaceClientProtocol* pClient)
                           { pClient->InterfaceStatusMessage(pSelf, eMessage); });
}

void BluetoothSmartInterface::LinkLost(LumoResult result)
{
    // The peripheral may tell while this interface is being destroyed.
    const std::shared_ptr<HWInterface> pSelf = weak_from_this().lock();
    if (pSelf == nullptr)
        return;
    std::printf("*** *** ***\n");
    PerformActionOnClients([&pSelf, &result](HWInterfaceClientProtocol* pClient)
                           { pClient->InterfaceCommunicationFault(pSelf, result); });
}

cppstring BluetoothSmartInterface::UserDisplayableName() const
{
    if (!m_customizedName.empty())
        return m_customizedName;
    return m_spPeripheral != nullptr ? m_spPeripheral->Name() : cppstring();
}

void BluetoothSmartInterface::Invalidate(LumoResult result)
{
    m_spPeripheral->Disconnect();
    const std::shared_ptr<HWInterface> pSelf = shared_from_this();
    PerformActionOnClients([&pSelf, &result](HWInterfaceClientProtocol* pClient)
                           { pClient->InterfaceCommunicationFault(pSelf, result); });
}
} // namespace Lumo
