#pragma once

#include "Lumo/BLEPeripheral.h"

namespace Lumo
{
// A peripheral reached through the central's radio.
class BLEPeripheralLinux : public BLEPeripheral
{
public:
    using BLEPeripheral::BLEPeripheral;

    void PlatformConnect() override;
    void PlatformDisconnect() override;
};
} // namespace Lumo
