#pragma once

#include "Base/GQBXThread.h"
#include "Transports/GUSBBulkPipeDevice.h"

#include <memory>
#include <vector>

class MUSBXPort;

// The older interface on USB. It starts in text mode for the ASCII commands; binary collections switch it
// to sub-packets of 16 bytes, four to a 64-byte bulk packet. The USB layer's listen thread buffers the input
// and shapes it; the X operations are the input path of a layer that hands input to a read callback instead.
class GUSBBenchlinkDevice : public GUSBBulkPipeDevice
{
public:
    GUSBBenchlinkDevice(EStdObjectType eType, GStdObject* pParent, GPortRef* pPortRef);
    ~GUSBBenchlinkDevice() override;

    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    bool OSInitialize() override;
    void OSDestroy() override;
    int64_t OSOpen(GPortRef* pPortRef) override;
    int64_t OSClose() override;
    int64_t OSBytesAvailable() override;
    int64_t OSRead(void* pBuffer, uint64_t* pCount, uint64_t nMaximum) override;
    int64_t OSWrite(void* pBuffer, uint64_t* pCount) override;
    int64_t OSClearIO() override;
    int64_t OSSetModeText(bool bText) override;
    int64_t OSExpectSubPackets(int16_t nCount) override;
    int64_t OSIgnoreSubPackets() override;

    // The port names of the attached units, in the system's order.
    static std::vector<cppstring> OSGetAvailableDevices();

    // -- The callback-fed input path.
    void XOpen();
    void XClose();
    void XDestroy();
    int64_t XBytesAvailable();
    void XClearIO();
    int64_t XRead(void* pBuffer, uint64_t* pCount, uint64_t nMaximum);
    static int32_t XReadCallback(const void* pBytes, uint32_t nCount, GUSBBenchlinkDevice* pDevice);
    // --

    static constexpr uint32_t kProductID = 1;
    static constexpr uint32_t kXBufferCapacity = 65536;
    static constexpr uint32_t kSubPacketSize = 16;
    static constexpr int kOpenTries = 5;

    MUSBXPort* GetPort() const { return static_cast<MUSBXPort*>(m_pPortHandle); }

private:
    void AppendToXBuffer(const uint8_t* pBytes, uint32_t nCount);

    std::unique_ptr<uint8_t[]> m_pXBuffer;
    uint32_t m_nXCount = 0;
    QBXMutexHandle m_hXMutex = nullptr;
};
