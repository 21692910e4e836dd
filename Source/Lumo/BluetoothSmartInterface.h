#pragma once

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
// one 30 s time-out.
class BluetoothSmartInterface : public HWInterface
{
public:
    using Checklist = LumoChecklistTimer<std::pair<cppstring, cppstring>>;
    using ConnectionCompletion = std::function<void(std::shared_ptr<HWInterface>, LumoResult)>;

    explicit BluetoothSmartInterface(std::shared_ptr<BLEPeripheral> pPeripheral);
    ~BluetoothSmartInterface() override;

    const std::shared_ptr<BLEPeripheral>& Peripheral() const { return m_pPeripheral; }

    // The completion runs once when the sequence ends, and never once this interface has gone.
    void BeginConnectionSequence(std::shared_ptr<BLEPeripheral> pPeripheral, ConnectionCompletion completion);
    // The first end decides; later ones do nothing.
    void EndConnectionSequence(LumoResult result);
    void OSConnectToPeripheralAsync(std::shared_ptr<BLEPeripheral> pPeripheral,
                                    std::pair<cppstring, cppstring> connectItem,
                                    double fConnectTimeoutSeconds);
    // The family's discovery requests and mandatory items; this one adds none.
    virtual void RegisterCharacteristics(std::shared_ptr<BLEPeripheral> pPeripheral, Checklist* pChecklist);
    // Ends the interface's use: the peripheral is disconnected.
    void Invalidate(LumoResult result) override;
    // The peripheral's name.
    cppstring UserDisplayableName() const override;
    // The device families name the model and collect; this part of the interface does neither.
    cppstring UserDisplayableModelName() const override { return cppstring(); }
    void StartCollecting(double) override {}
    void PrepareToStartCollecting(double) override {}
    void StopCollecting() override {}
    bool IsCollecting() override { return false; }

private:
    void Connected(LumoResult result);

    const std::shared_ptr<BLEPeripheral> m_pPeripheral;
    std::shared_ptr<Checklist> m_pChecklist;
    ConnectionCompletion m_connectionCompletion;
    bool m_bSequenceEnded = false;
};
} // namespace Lumo
