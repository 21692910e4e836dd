#pragma once

#include "Base/GCircularBuffer.h"
#include "Base/GPriorityMutex.h"
#include "Collection/GDeviceIO.h"
#include "GPS/GarminGPSPacket.h"

#include <deque>
#include <memory>
#include <vector>

struct QBX_USBBulkDevice;

// A Garmin receiver on USB. The USB layer's Garmin thread hands the receiver's bytes to a ring buffer;
// the GPS source takes whole packets out of it, one at a time, on its own thread.
class GUSBGarminDevice : public GDeviceIO
{
public:
    GUSBGarminDevice(EStdObjectType eType, GStdObject* pParent, GPortRef* pPortRef);
    ~GUSBGarminDevice() override;

    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    // Writes the start-session packet and waits up to a second for the receiver's answer: 0 or -1.
    virtual int64_t SendStartSessionPacket();

    bool OSInitialize() override;
    void OSDestroy() override;
    int64_t OSOpen(GPortRef* pPortRef) override;
    int64_t OSClose() override;
    int64_t OSWrite(void* pBuffer, uint64_t* pCount) override;
    int64_t OSClearIO() override;
    // Bytes come only through the ring buffer: there is nothing to count or read here.
    int64_t OSBytesAvailable() override;
    int64_t OSRead(void* pBuffer, uint64_t* pCount, uint64_t nTimeoutMs) override;

    static int64_t OSGetAPIVersion() { return 1; }
    static int64_t OSGetAsyncPacketSize() { return 64; }
    bool OSReceivedSessionStarted() const;
    void OSEmptyPacketVector() { EmptyPacketVectorCommon(); }
    // The oldest whole packet, now the caller's; null when none has arrived.
    std::unique_ptr<GarminGPSPacket> OSGetNextPacket();
    // Cuts every whole packet out of the ring buffer; the number waiting.
    int64_t OSPacketsAvailable();
    void OSSafePushToIncommingPacketVector(std::unique_ptr<GarminGPSPacket> pPacket);
    // The port names of the attached receivers, in the system's order.
    static std::vector<cppstring> OSGetAvailableDevices();

    void EmptyPacketVectorCommon();
    static bool IsPacketUSBDataReady(const GarminGPSPacket* pPacket, uint8_t nType);
    static bool IsPacketUSBSessionStarted(const GarminGPSPacket* pPacket, uint8_t nType);
    static bool IsPacketUSBApplicationLayerDataPacket(uint8_t nType);
    void AddBulkInCallbackData(const void* pBytes, uint32_t nCount);
    // 0 with the next packet in *pPacket; -1 when no whole packet is there within the tries, 10 ms apart.
    // Bytes that cannot start a packet are dropped one at a time; a packet too big for a record is
    // dropped whole.
    static int64_t ExtractPacketFromBuffer(GCircularBuffer* pBuffer, GarminGPSPacket* pPacket, int nTries);
    static int32_t DataCallback(const void* pBytes, uint32_t nCount, void* pDevice);

    static constexpr uint32_t kVendorID = 0x091E;
    static constexpr uint32_t kProductID = 3;
    static constexpr int32_t kRingBufferSize = 8129;
    static constexpr uint16_t kPacketIDDataAvailable = 2;
    static constexpr uint16_t kPacketIDStartSession = 5;
    static constexpr uint16_t kPacketIDSessionStarted = 6;
    static constexpr int kOpenTries = 5;
    static constexpr int kExtractTries = 10;

    QBX_USBBulkDevice* GetRecord() const { return static_cast<QBX_USBBulkDevice*>(m_pPortHandle); }
    GCircularBuffer& RingBuffer() { return m_RingBuffer; }

private:
    // 0 or -1.
    int64_t WriteStartSession();

    std::deque<std::unique_ptr<GarminGPSPacket>> m_qPackets;
    GPriorityMutex m_Guard;
    GCircularBuffer m_RingBuffer;
};
