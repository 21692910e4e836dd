/*
 * Cuts a Garmin receiver's USB byte stream into packets. DataCallback appends the arriving bytes
 * to the ring buffer; OSGetNextPacket and OSPacketsAvailable later drain it through
 * ExtractPacketFromBuffer into a queue of whole packets, oldest first. The two sides meet in the
 * ring buffer, which is given m_Guard as its lock; the queue has no lock in these methods and
 * belongs to the side that takes packets out.
 */
#include "GPS/GUSBGarminDevice.h"

#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "GPS/GUSBGarminPacketUtility.h"

#include <array>
#include <string>

GUSBGarminDevice::GUSBGarminDevice(EStdObjectType eType, GStdObject* pParent, GPortRef* pPortRef)
    : GDeviceIO(eType, pParent, pPortRef), m_Guard(kThreadPriorityHighest, L"Guard1"),
      m_RingBuffer(kRingBufferSize)
{
    if (!OSInitialize())
        GUtils::Trace(L"Error - GUSBGarminDevice constructor, OSInitialize() returned false.", __FILE__,
                      __func__, __LINE__);
    // The callback adds bytes while another thread takes them out, hence the shared guard. It is
    // declared before the buffer and therefore outlives it during destruction.
    m_RingBuffer.SetLock(&m_Guard);
}

GUSBGarminDevice::~GUSBGarminDevice()
{
    // Virtual calls made during destruction reach this class's versions, not those of a derived
    // class, so a subclass has to undo its own work in its own destructor.
    if (IsOpen())
        Close();
    OSDestroy();
}

int64_t GUSBGarminDevice::Message(GMsg::EMessage eMessage, void* pData)
{
    return GDeviceIO::Message(eMessage, pData);
}

void GUSBGarminDevice::EmptyPacketVectorCommon()
{
    m_qPackets.clear();
}

bool GUSBGarminDevice::IsPacketUSBDataReady(const GarminGPSPacket* pPacket, uint8_t nType)
{
    return pPacket != nullptr && nType == GUSBGarminPacketUtility::kTypeUSBProtocolLayer &&
           pPacket->m_nPacketID == kPacketIDDataAvailable;
}

bool GUSBGarminDevice::IsPacketUSBSessionStarted(const GarminGPSPacket* pPacket, uint8_t nType)
{
    return pPacket != nullptr && nType == GUSBGarminPacketUtility::kTypeUSBProtocolLayer &&
           pPacket->m_nPacketID == kPacketIDSessionStarted;
}

bool GUSBGarminDevice::IsPacketUSBApplicationLayerDataPacket(uint8_t nType)
{
    return nType == GUSBGarminPacketUtility::kTypeApplicationLayer;
}

void GUSBGarminDevice::AddBulkInCallbackData(const void* pBytes, uint32_t nCount)
{
    m_RingBuffer.AddBytes(static_cast<const unsigned char*>(pBytes), static_cast<int32_t>(nCount));
}

int32_t GUSBGarminDevice::DataCallback(const void* pBytes, uint32_t nCount, void* pDevice)
{
    if (pDevice != nullptr)
        static_cast<GUSBGarminDevice*>(pDevice)->AddBulkInCallbackData(pBytes, nCount);
    return 0;
}

int64_t GUSBGarminDevice::ExtractPacketFromBuffer(GCircularBuffer* pBuffer, GarminGPSPacket* pPacket,
                                                  int nTries)
{
    if (!GUtils::AssertPreamble(pPacket != nullptr && pBuffer != nullptr, __FILE__, __func__, __LINE__,
                                L"No packet to fill"))
        return -1;
    constexpr int32_t kHeader = GUSBGarminPacketUtility::kHeaderSize;
    std::array<uint8_t, kHeader> header{};
    for (;;)
    {
        // The header is only looked at: nothing leaves the buffer until the whole packet is there.
        if (pBuffer->CopyBytes(header.data(), 0, kHeader) < kHeader)
            return -1;
        const GUSBGarminPacketUtility headerOnly(header.data(), true);
        const uint32_t nDataLength = headerOnly.GetPacketDataLength();
        // A size above 8129 - 12 = 8117 could not fit in the ring buffer together with its header,
        // so waiting for it would never yield a whole packet.
        if (!headerOnly.IsHeaderPlausible() || nDataLength > static_cast<uint32_t>(kRingBufferSize - kHeader))
        {
            // One byte goes at a time, because the true header may begin at the very next one:
            // with a single stray byte in front, the second look finds it.
            unsigned char nDropped = 0;
            pBuffer->RetrieveBytes(&nDropped, 1);
            GUtils::Trace(L"*** GUSBGarminDevice dropped a byte that starts no packet.", __FILE__, __func__,
                          __LINE__);
            continue;
        }
        const int32_t nTotal = kHeader + static_cast<int32_t>(nDataLength);
        // With 10 tries this sleeps about 100 ms in all for the rest to arrive. On a timeout the
        // header and partial data stay in the buffer, so a later call can finish the same packet.
        for (int nTry = 0; pBuffer->NumBytesAvailable() < nTotal && nTry < nTries; ++nTry)
            GUtils::OSSleep(10);
        if (pBuffer->NumBytesAvailable() < nTotal)
        {
            GUtils::Trace(
                L"*** GUSBGarminDevice::ExtractPacketFromBuffer() timed out waiting for packet data.",
                __FILE__, __func__, __LINE__);
            return -1;
        }
        std::vector<uint8_t> vImage(static_cast<size_t>(nTotal));
        pBuffer->RetrieveBytes(vImage.data(), nTotal);
        const GUSBGarminPacketUtility packet(vImage.data(), false);
        // The packet has already left the buffer here, so after a refusal the loop goes on at the
        // next header.
        if (!packet.BuildCorePacket(pPacket))
        {
            GUtils::Trace(L"*** GUSBGarminDevice dropped a packet of " + std::to_wstring(nDataLength) +
                              L" data bytes, more than a packet record holds.",
                          __FILE__, __func__, __LINE__);
            continue;
        }
        return 0;
    }
}

int64_t GUSBGarminDevice::OSPacketsAvailable()
{
    // A null record stops the cutting, yet packets queued earlier are still counted and handed
    // out.
    while (GetRecord() != nullptr)
    {
        auto pPacket = std::make_unique<GarminGPSPacket>();
        if (ExtractPacketFromBuffer(&m_RingBuffer, pPacket.get(), kExtractTries) != 0)
            break;
        m_qPackets.push_back(std::move(pPacket));
    }
    return static_cast<int64_t>(m_qPackets.size());
}

std::unique_ptr<GarminGPSPacket> GUSBGarminDevice::OSGetNextPacket()
{
    if (OSPacketsAvailable() <= 0)
        return nullptr;
    std::unique_ptr<GarminGPSPacket> pPacket = std::move(m_qPackets.front());
    m_qPackets.pop_front();
    return pPacket;
}

void GUSBGarminDevice::OSSafePushToIncommingPacketVector(std::unique_ptr<GarminGPSPacket> pPacket)
{
    if (pPacket != nullptr)
        m_qPackets.push_back(std::move(pPacket));
}

int64_t GUSBGarminDevice::WriteStartSession()
{
    const GUSBGarminPacketUtility packet(GUSBGarminPacketUtility::kTypeUSBProtocolLayer,
                                         kPacketIDStartSession, 0, nullptr);
    // BuildNewPacket allocates with new[], which the array form of unique_ptr matches with
    // delete[]. Without data the packet is the 12-byte header alone.
    std::unique_ptr<uint8_t[]> pBytes(packet.BuildNewPacket());
    uint64_t nCount = packet.GetTotalSize();
    return OSWrite(pBytes.get(), &nCount);
}
