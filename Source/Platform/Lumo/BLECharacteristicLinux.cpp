/*
 * Passes reads, writes and notification changes for one characteristic to the radio and exposes
 * the last value received. The radio is given three strings, the peripheral's identifier and the
 * service and characteristic UUIDs, so no radio handle is kept here. Results come back by another
 * way: the central hands them to the peripheral, which stores a new value with SetValue() and then
 * completes the read or write on the main thread.
 */
#include "Platform/Lumo/BLECharacteristicLinux.h"

#include "Platform/Lumo/BLECentralLinux.h"
#include "Platform/Lumo/BLEPeripheralLinux.h"
#include "Platform/Lumo/BLERadioBackend.h"

namespace Lumo
{
BLECharacteristicLinux::BLECharacteristicLinux(const std::shared_ptr<BLEPeripheralLinux>& pPeripheral,
                                               cppstring sService, cppstring sCharacteristic, unsigned nFlags)
    : BLECharacteristic(std::move(sService), std::move(sCharacteristic)), m_pPeripheral(pPeripheral),
      m_nFlags(nFlags)
{
}

const uint8_t* BLECharacteristicLinux::ValuePtr() const
{
    // An empty value gives null rather than a pointer to no bytes, which agrees with a
    // ValueLength() of 0.
    return m_pPeripheral.expired() || m_vValue.empty() ? nullptr : m_vValue.data();
}

size_t BLECharacteristicLinux::ValueLength() const
{
    return m_pPeripheral.expired() ? 0 : m_vValue.size();
}

bool BLECharacteristicLinux::AllowsNotifications()
{
    return (m_nFlags & BLERadioBackend::kFlagNotify) != 0;
}

bool BLECharacteristicLinux::AllowsWriting()
{
    // Either kind of write is enough, with or without a response.
    return (m_nFlags & (BLERadioBackend::kFlagWrite | BLERadioBackend::kFlagWriteWithoutResponse)) != 0;
}

void BLECharacteristicLinux::PlatformStartRead()
{
    // The strong pointer keeps the peripheral alive until the radio call returns.
    const std::shared_ptr<BLEPeripheralLinux> pPeripheral = m_pPeripheral.lock();
    BLERadioBackend* pRadio = BLECentralLinux::Backend();
    if (pPeripheral != nullptr && pRadio != nullptr)
        pRadio->ReadValue(pPeripheral->Identifier(), ServiceUUID(), CharacteristicUUID());
}

void BLECharacteristicLinux::PlatformStartWrite(const uint8_t* pBytes, size_t nLength)
{
    const std::shared_ptr<BLEPeripheralLinux> pPeripheral = m_pPeripheral.lock();
    BLERadioBackend* pRadio = BLECentralLinux::Backend();
    if (pPeripheral == nullptr || pRadio == nullptr)
        return;
    // The radio gets its own copy: the caller may reuse the buffer at once.
    std::vector<uint8_t> vBytes;
    // With a null buffer the length is ignored and an empty value is written.
    if (pBytes != nullptr)
        vBytes.assign(pBytes, pBytes + nLength);
    pRadio->WriteValue(pPeripheral->Identifier(), ServiceUUID(), CharacteristicUUID(), vBytes);
}

void BLECharacteristicLinux::PlatformSetNotify(bool bOn)
{
    const std::shared_ptr<BLEPeripheralLinux> pPeripheral = m_pPeripheral.lock();
    BLERadioBackend* pRadio = BLECentralLinux::Backend();
    if (pPeripheral != nullptr && pRadio != nullptr)
        pRadio->SetNotify(pPeripheral->Identifier(), ServiceUUID(), CharacteristicUUID(), bOn);
}
} // namespace Lumo
