#pragma once

#include "Platform/QBXBT/QBXBT.h"
#include "Transports/Bluetooth/IBTDevice.h"

class GDeviceIO;

// A classic-Bluetooth port over our QBX_BT_ layer: one link per device, made at initialisation and
// connected by the open, whose received bytes go straight to the device's read callback.
class MacBTFrameworkDeviceImp : public IBTDevice
{
public:
    explicit MacBTFrameworkDeviceImp(GDeviceIO* pDevice) : m_pDevice(pDevice) {}
    ~MacBTFrameworkDeviceImp() override;
    MacBTFrameworkDeviceImp(const MacBTFrameworkDeviceImp&) = delete;
    MacBTFrameworkDeviceImp& operator=(const MacBTFrameworkDeviceImp&) = delete;

    bool Initialize() override;
    void Destroy() override;
    int64_t Open(GPortRef* pPortRef) override;
    int64_t Close() override;
    int64_t ClearIO() override { return 0; }
    // Input is not counted: it goes to the callback as it comes.
    int64_t BytesAvailable() override { return m_hLink != 0 ? -1 : 0; }
    int64_t Read(void* /*pBuffer*/, unsigned long* /*pCount*/, unsigned long /*nMaximum*/) override
    {
        return -1;
    }
    int64_t Write(void* pBuffer, unsigned long* pCount) override;

    // A lost link becomes the device-unplugged message of the device that made it; other codes and links
    // are not ours.
    static void ErrorCallback(QBX_BT_Handle hLink, int32_t nCode, const char* pMessage);

    QBX_BT_Handle GetLink() const { return m_hLink; }

    static constexpr uint32_t kWriteTimeoutMs = 2000;

private:
    QBX_BT_Handle m_hLink = 0;
    GDeviceIO* m_pDevice;
};
