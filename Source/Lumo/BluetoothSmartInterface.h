#pragma once

#include "Lumo/BLEPeripheral.h"
#include "Lumo/HWInterface.h"

#include <memory>

namespace Lumo
{
// The part of every Bluetooth LE device interface that does not depend on the device family: it owns the
// device's peripheral. The connection sequence comes with the radio's layer.
class BluetoothSmartInterface : public HWInterface
{
public:
    explicit BluetoothSmartInterface(std::shared_ptr<BLEPeripheral> pPeripheral)
        : m_pPeripheral(std::move(pPeripheral))
    {
    }

    const std::shared_ptr<BLEPeripheral>& Peripheral() const { return m_pPeripheral; }

private:
    const std::shared_ptr<BLEPeripheral> m_pPeripheral;
};
} // namespace Lumo
