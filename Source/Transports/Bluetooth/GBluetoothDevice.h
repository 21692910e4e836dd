#pragma once

#include "Collection/GDeviceIO.h"

#include <vector>

class IBTDevice;

// The port of an interface reached over a classic-Bluetooth serial link. Input arrives only through the
// read callback registered on the device; there is no polled read. A link lost while open becomes the
// device-unplugged message for the application.
class GBluetoothDevice : public GDeviceIO
{
public:
    GBluetoothDevice(EStdObjectType eType, GStdObject* pParent, GPortRef* pPortRef);
    ~GBluetoothDevice() override;

    bool OSInitialize() override;
    void OSDestroy() override;
    int64_t OSOpen(GPortRef* pPortRef) override;
    int64_t OSClose() override;
    int64_t OSBytesAvailable() override;
    int64_t OSRead(void* pBuffer, uint64_t* pCount, uint64_t nMaximum) override;
    int64_t OSWrite(void* pBuffer, uint64_t* pCount) override;
    int64_t OSClearIO() override;
    bool OSIsUSBDevice() override { return false; }

    virtual cppstring DeviceNamePrefix() { return m_sDeviceNamePrefix; }
    virtual void SetDeviceNamePrefix(cppstring sPrefix) { m_sDeviceNamePrefix = std::move(sPrefix); }

    static constexpr unsigned long kMatchAnyClass = 0;

    // -- Platform half.
    static std::vector<GPortRef> OSGetAvailableDevicesOfType(const cppstring& sPrefix);
    // Empty when the system picker is to be used; the class and text play no part here.
    static std::vector<GPortRef> OSGetAvailableDevicesWithNameOrClass(const cppstring& sPrefix,
                                                                      unsigned long nClass, cppstring* pText);
    static bool OSRequiresSystemDevicePicker();
    // Fills the reference with the picked device; false, and the reference untouched, when cancelled.
    static bool OSRunSystemDevicePicker(const cppstring& sPrefix, GPortRef* pPortRef);
    static bool OSBluetoothAvailable(bool bTell);
    static void OSSynchronizeOperations(bool bSynchronous);
    // --

    // Queues the device-unplugged message for the application with a copy of the reference.
    static void PostDisconnectMessage(GPortRef* pPortRef);

    IBTDevice* GetDeviceImp() const { return m_pDeviceImp; }

private:
    void OSCreateDeviceImp();
    void OSFreeDeviceImp();

    cppstring m_sDeviceNamePrefix;
    IBTDevice* m_pDeviceImp = nullptr;
};
