#pragma once

#include "Lumo/BluetoothSmartInterface.h"
#include "Lumo/HWInterfaceFactory.h"

namespace Lumo
{
// The wireless temperature sensor: one fixed sensor in degrees Celsius. So far the kind and the family's
// factory, which recognises the sensor's advertisements and reads the advertised temperature; the
// sensor's own protocol comes with the wireless family.
class ZWTempInterface : public BluetoothSmartInterface
{
public:
    static constexpr int kProductNumber = 319;

    explicit ZWTempInterface(std::shared_ptr<BLEPeripheral> pPeripheral);

    HWInterfaceType Type() const override { return kHWInterfaceTypeZWTemp; }

    // The family's one factory, made on the first call and never destroyed.
    static HWInterfaceFactory* Factory();
};
} // namespace Lumo
