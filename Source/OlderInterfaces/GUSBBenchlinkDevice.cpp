#include "OlderInterfaces/GUSBBenchlinkDevice.h"

#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace
{
constexpr int64_t kXQuickLockMs = 10;
constexpr int64_t kXPatientLockMs = 10000;
constexpr uint32_t kBinaryPacketSize = 64;

bool IsTextByte(uint8_t nByte)
{
    return std::isprint(nByte) != 0 || nByte == '\n' || nByte == '\r';
}

class StXLock
{
public:
    StXLock(QBXMutexHandle hMutex, int64_t nTimeoutMs)
        : m_hMutex(hMutex), m_bLocked(hMutex != nullptr && GQBXThread::OSTryLockMutex(hMutex, nTimeoutMs))
    {
    }
    ~StXLock()
    {
        if (m_bLocked)
            GQBXThread::OSUnlockMutex(m_hMutex);
    }
    StXLock(const StXLock&) = delete;
    StXLock& operator=(const StXLock&) = delete;
    explicit operator bool() const { return m_bLocked; }

private:
    QBXMutexHandle m_hMutex;
    bool m_bLocked;
};
} // namespace

GUSBBenchlinkDevice::GUSBBenchlinkDevice(EStdObjectType eType, GStdObject* pParent, GPortRef* pPortRef)
    : GUSBBulkPipeDevice(eType, pParent, pPortRef)
{
    m_bTextMode = true;
    if (!OSInitialize())
        GUtils::Trace(L"Error - GUSBBenchlinkDevice constructor, OSInitialize() returned false.", __FILE__,
                      __func__, __LINE__);
}

GUSBBenchlinkDevice::~GUSBBenchlinkDevice()
{
    if (IsOpen())
        Close();
    OSDestroy();
    XDestroy();
}

int64_t GUSBBenchlinkDevice::Message(GMsg::EMessage eMessage, void* pData)
{
    return GUSBBulkPipeDevice::Message(eMessage, pData);
}

void GUSBBenchlinkDevice::XOpen()
{
    if (m_hXMutex == nullptr)
        m_hXMutex = GQBXThread::OSCreateMutex(cppstring());
    m_pXBuffer = std::make_unique<uint8_t[]>(kXBufferCapacity);
    m_nXCount = 0;
    m_bTransferFlag = false;
    m_nTransferSetting = 1;
}

void GUSBBenchlinkDevice::XClose()
{
    XDestroy();
}

void GUSBBenchlinkDevice::XDestroy()
{
    m_pXBuffer.reset();
    m_nXCount = 0;
    if (m_hXMutex != nullptr)
        GQBXThread::OSDestroyMutex(&m_hXMutex);
}

int64_t GUSBBenchlinkDevice::XBytesAvailable()
{
    StXLock lock(m_hXMutex, kXQuickLockMs);
    return lock ? m_nXCount : 0;
}

void GUSBBenchlinkDevice::XClearIO()
{
    if (StXLock lock(m_hXMutex, kXPatientLockMs); lock)
        m_nXCount = 0;
}

int64_t GUSBBenchlinkDevice::XRead(void* pBuffer, uint64_t* pCount, uint64_t nMaximum)
{
    if (!GUtils::AssertPreamble(pBuffer != nullptr && pCount != nullptr, __FILE__, __func__, __LINE__,
                                L"Nowhere to read to"))
        return -1;
    const uint64_t nWanted = std::min(*pCount, nMaximum);
    uint64_t nTaken = 0;
    const int64_t nDeadline = GTimeUtils::OSGetTimeStamp() + static_cast<int64_t>(m_nReadTimeoutMs);
    for (;;)
    {
        if (StXLock lock(m_hXMutex, kXQuickLockMs); lock && m_pXBuffer != nullptr)
        {
            const uint64_t nMove = std::min<uint64_t>(nWanted - nTaken, m_nXCount);
            std::memcpy(static_cast<uint8_t*>(pBuffer) + nTaken, m_pXBuffer.get(), nMove);
            std::memmove(m_pXBuffer.get(), m_pXBuffer.get() + nMove, m_nXCount - nMove);
            m_nXCount -= static_cast<uint32_t>(nMove);
            nTaken += nMove;
        }
        if (nTaken >= nWanted || GTimeUtils::OSGetTimeStamp() >= nDeadline)
            break;
        GUtils::OSSleep(1);
    }
    *pCount = nTaken;
    return 0;
}

void GUSBBenchlinkDevice::AppendToXBuffer(const uint8_t* pBytes, uint32_t nCount)
{
    const uint32_t nFits = std::min(nCount, kXBufferCapacity - m_nXCount);
    std::memcpy(m_pXBuffer.get() + m_nXCount, pBytes, nFits);
    m_nXCount += nFits;
}

int32_t GUSBBenchlinkDevice::XReadCallback(const void* pBytes, uint32_t nCount, GUSBBenchlinkDevice* pDevice)
{
    if (!GUtils::AssertPreamble(pDevice != nullptr, __FILE__, __func__, __LINE__, L"No device"))
        return 0;
    StXLock lock(pDevice->m_hXMutex, kXPatientLockMs);
    if (!lock || pDevice->m_pXBuffer == nullptr || pBytes == nullptr)
        return 0;
    const auto* pInput = static_cast<const uint8_t*>(pBytes);
    if (nCount == kBinaryPacketSize && !pDevice->m_bTextMode && pDevice->m_bTransferFlag)
    {
        // The first all-zero block after the first ends the packet's data.
        constexpr uint32_t kBlocks = kBinaryPacketSize / kSubPacketSize;
        uint32_t nUsed = 1;
        while (nUsed < kBlocks &&
               std::any_of(pInput + nUsed * kSubPacketSize, pInput + (nUsed + 1) * kSubPacketSize,
                           [](uint8_t b) { return b; }))
            ++nUsed;
        // More than six channels would reach past the block: a block gives no more than itself.
        const uint32_t nPerBlock = std::min<uint32_t>(
            kSubPacketSize, 2 * static_cast<uint32_t>(std::max(pDevice->m_nTransferSetting, 0)) + 4);
        for (uint32_t i = 0; i < nUsed; ++i)
        {
            if (pDevice->m_nXCount + nPerBlock > kXBufferCapacity)
            {
                GUtils::Trace(L"!!!!!Attempted buffer overwrite in CPCUSBPort!!!!!\n", __FILE__, __func__,
                              __LINE__);
                continue;
            }
            pDevice->AppendToXBuffer(pInput + i * kSubPacketSize, nPerBlock);
        }
        return 0;
    }
    if (pDevice->m_bTextMode)
    {
        uint32_t nLength = std::min(nCount, kXBufferCapacity - pDevice->m_nXCount);
        while (nLength > 1 && !IsTextByte(pInput[nLength - 1]))
            --nLength;
        if (std::all_of(pInput, pInput + nLength, IsTextByte))
            pDevice->AppendToXBuffer(pInput, nLength);
        return 0;
    }
    pDevice->AppendToXBuffer(pInput, nCount);
    return 0;
}
