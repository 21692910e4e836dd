#pragma once

#include "Lumo/BLECharacteristic.h"

#include <memory>
#include <vector>

namespace Lumo
{
class BLEPeripheralLinux;

// A characteristic reached through the central's radio. It holds its peripheral weakly: once that has gone
// reads, writes and notification changes do nothing and their completions stay queued.
class BLECharacteristicLinux : public BLECharacteristic
{
public:
    BLECharacteristicLinux(const std::shared_ptr<BLEPeripheralLinux>& pPeripheral, cppstring sService,
                           cppstring sCharacteristic, unsigned nFlags);

    const uint8_t* ValuePtr() const override;
    size_t ValueLength() const override;
    bool AllowsNotifications() override;
    bool AllowsWriting() override;
    void PlatformStartRead() override;
    void PlatformStartWrite(const uint8_t* pBytes, size_t nLength) override;
    void PlatformSetNotify(bool bOn) override;

    // The radio's new value, on the main thread before the update is told.
    void SetValue(const uint8_t* pBytes, size_t nLength) { m_vValue.assign(pBytes, pBytes + nLength); }

private:
    std::weak_ptr<BLEPeripheralLinux> m_pPeripheral;
    const unsigned m_nFlags;
    std::vector<uint8_t> m_vValue;
};
} // namespace Lumo
