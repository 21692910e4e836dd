#pragma once

#include "Collection/GDeviceIO.h"
#include "Lumo/HWInterface.h"

#include <memory>

class ZIDIBluetoothSmartSource;

// The device of a wireless sensor's source. There is no byte stream: opening finds the interface the
// connection manager already paired for the port's peripheral (its identifier is the port's location)
// and keeps it; closing unpairs it. As the interface's client it turns a lost link into the source's
// removal.
class GBluetoothSmartDeviceIO : public GDeviceIO, public Lumo::HWInterfaceClientProtocol
{
public:
    GBluetoothSmartDeviceIO(EStdObjectType eType, GStdObject* pParent, GPortRef* pPortRef);
    ~GBluetoothSmartDeviceIO() override;
    GBluetoothSmartDeviceIO(const GBluetoothSmartDeviceIO&) = delete;
    GBluetoothSmartDeviceIO& operator=(const GBluetoothSmartDeviceIO&) = delete;

    int64_t OSOpen(GPortRef* pPortRef) override;
    int64_t OSClose() override;
    int64_t OSBytesAvailable() override { return 0; }
    // Nothing reads or writes bytes on this device.
    int64_t OSRead(void* pBuffer, uint64_t* pCount, uint64_t nTimeoutMs) override;
    int64_t OSWrite(void* pBuffer, uint64_t* pCount) override;
    int64_t OSClearIO() override { return 0; }
    bool OSIsUSBDevice() override { return false; }

    void InterfaceCommunicationFault(std::shared_ptr<Lumo::HWInterface> pInterface, LumoResult result) override;

    // A copy, so the interface lives through the caller's use; empty while closed.
    std::shared_ptr<Lumo::HWInterface> Interface() const { return m_pInterface; }

    // The object type of this device; the handhelds' device shares the number.
    static constexpr EStdObjectType kObjectType = static_cast<EStdObjectType>(69);

private:
    std::shared_ptr<Lumo::HWInterface> m_pInterface;
    ZIDIBluetoothSmartSource* m_pOwningSource;
};
