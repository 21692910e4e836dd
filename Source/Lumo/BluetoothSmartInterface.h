#pragma once

#include "Base/QBXModalProgressViewContext.h"
#include "Lumo/BLEPeripheral.h"
#include "Lumo/HWInterface.h"
#include "Lumo/LumoChecklistTimer.h"
#include "Lumo/LumoResult.h"

#include <functional>
#include <memory>
#include <utility>

namespace Lumo
{
// The part of every Bluetooth LE device interface that does not depend on the device family: it owns the
// device's peripheral and runs the connection sequence, connect and then the family's checklist, under
// one 30 s time-out; it reads the battery level and the device-information texts, and tells its clients
// when the link is lost. Main thread only.
class BluetoothSmartInterface : public HWInterface, public QBXModalProgressViewContext
{
public:
    using Checklist = LumoChecklistTimer<std::pair<cppstring, cppstring>>;
    using ConnectionCompletion = std::function<void(std::shared_ptr<HWInterface>, LumoResult)>;

    explicit BluetoothSmartInterface(std::shared_ptr<BLEPeripheral> pPeripheral);
    ~BluetoothSmartInterface() override;

    const std::shared_ptr<BLEPeripheral>& Peripheral() const { return m_spPeripheral; }

    // The completion runs once when the sequence ends, and never once this interface has gone. One
    // sequence per interface: a second call, like a peripheral in use, answers code 9 at once.
    void BeginConnectionSequence(std::shared_ptr<BLEPeripheral> pPeripheral, ConnectionCompletion completion);
    // The first end decides; later ones do nothing.
    void EndConnectionSequence(LumoResult result);
    void OSConnectToPeripheralAsync(std::shared_ptr<BLEPeripheral> pPeripheral,
                                    std::pair<cppstring, cppstring> connectItem,
                                    double fConnectTimeoutSeconds);
    // The battery and device-information requests; the families add theirs, and their mandatory items.
    virtual void RegisterCharacteristics(std::shared_ptr<BLEPeripheral> pPeripheral, Checklist* pChecklist);
    // Ends the interface's use: the peripheral is disconnected and the clients hear the result.
    void Invalidate(LumoResult result) override;
    // The name the user gave, else the peripheral's own.
    cppstring UserDisplayableName() const override;
    bool IsCollecting() override { return m_bCollecting; }
    void MetaDataUpdated();
    // One read of the battery level.
    void CheckBattery();

protected:
    // While a connection sequence runs; none before or after.
    Checklist* ConnectionChecklist() const { return m_pChecklist.get(); }
    // For handlers that must not reach an interface that has gone.
    template <typename T> std::weak_ptr<T> WeakSelf()
    {
        return std::static_pointer_cast<T>(shared_from_this());
    }
    void SendStatusMessage(HWInterfaceClientProtocol::InterfaceMsg eMessage);
    // Asks the peripheral for the characteristic. A failed search ends the connection sequence; the
    // characteristic found reaches onFound(interface, characteristic) while the interface lives.
    template <typename T, typename OnFound>
    void DiscoverCharacteristic(BLEPeripheral& peripheral, const BLECharacteristicKey& key, OnFound onFound)
    {
        peripheral.AddCharacteristicDiscoveryRequest(
            key,
            [weakSelf = WeakSelf<T>(), onFound = std::move(onFound)](
                std::shared_ptr<BLECharacteristic> pCharacteristic, const LumoResult& result)
            {
                const std::shared_ptr<T> pSelf = weakSelf.lock();
                if (pSelf == nullptr)
                    return;
                if (result.code != 0)
                    pSelf->EndConnectionSequence(result);
                else if (pCharacteristic != nullptr)
                    onFound(*pSelf, std::move(pCharacteristic));
            });
    }
    // Reads the characteristic once. A failed read ends the connection sequence; the value reaches
    // onValue(interface, characteristic) while the interface lives.
    template <typename T, typename OnValue>
    void ReadForSequence(BLECharacteristic& characteristic, OnValue onValue)
    {
        // The completion lives in its characteristic, so it holds the characteristic by address only.
        characteristic.Read(
            [weakSelf = WeakSelf<T>(), pRaw = &characteristic,
             onValue = std::move(onValue)](LumoResult result)
            {
                const std::shared_ptr<T> pSelf = weakSelf.lock();
                if (pSelf == nullptr)
                    return;
                if (result.code != 0)
                    pSelf->EndConnectionSequence(result);
                else
                    onValue(*pSelf, *pRaw);
            });
    }

    std::shared_ptr<BLEPeripheral> m_spPeripheral;
    cppstring m_customizedName;
    bool m_bCollecting = false;

private:
    struct LinkLossHandler
    {
        BluetoothSmartInterface* m_pOwner;
        void operator()(LumoResult result) const;
    };

    void Connected(LumoResult result);
    void LinkLost(LumoResult result);
    void DiscardChecklist();
    void RegisterDeviceInformation(std::shared_ptr<BLEPeripheral> pPeripheral,
                                   const BLECharacteristicKey& key, cppstring HWInterface::*pText);

    std::unique_ptr<Checklist> m_pChecklist;
    ConnectionCompletion m_connectionCompletion;
    bool m_bSequenceStarted = false;
    bool m_bSequenceEnded = false;
};
} // namespace Lumo
