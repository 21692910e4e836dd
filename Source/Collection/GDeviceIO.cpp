/*
 * Guards the reads, writes and clears of a device with one named, recursive mutex. Open makes the
 * mutex, takes it and, on success, leaves the opening thread with one hold, which Close gives back
 * before destroying the mutex. In between, the transfer calls lock, run the transport's
 * OS-prefixed virtual and unlock, so they need a successful Open first. m_nHolds counts the holds
 * so that teardown can release all of them.
 */
#include "Collection/GDeviceIO.h"

#include "Base/GUtils.h"

#include <algorithm>
#include <cstring>

namespace
{
// A device held by another thread makes a call fail after this wait instead of queueing behind it.
constexpr int64_t kDeviceLockTimeoutMs = 1;

// A message's optional flag: absent means on.
bool FlagOrOn(void* pData)
{
    return pData == nullptr || *static_cast<bool*>(pData);
}
} // namespace

GDeviceIO::GDeviceIO(EStdObjectType eType, GStdObject* pParent, GPortRef* pPortRef)
    : GStdObject(eType, pParent)
{
    if (GUtils::AssertPreamble(pPortRef != nullptr, __FILE__, __func__, __LINE__, L"No port for the device"))
        m_PortRef = *pPortRef;
}

GDeviceIO::~GDeviceIO() = default;

int64_t GDeviceIO::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kSetDeviceTextMode:
        m_bTextMode = FlagOrOn(pData);
        OSSetModeText(m_bTextMode);
        return 0;
    case GMsg::kSetDeviceTransferFlag:
        m_bTransferFlag = FlagOrOn(pData);
        return 0;
    case GMsg::kSetDeviceTransferSetting:
        if (pData != nullptr)
            m_nTransferSetting = *static_cast<int32_t*>(pData);
        return GStdObject::Message(eMessage, pData);
    case GMsg::kExpectSubPackets:
        if (pData == nullptr)
            return -1;
        OSExpectSubPackets(*static_cast<int16_t*>(pData));
        return 0;
    case GMsg::kIgnoreSubPackets:
        return OSIgnoreSubPackets();
    default:
        return GStdObject::Message(eMessage, pData);
    }
}

// The name comes from the port given to the constructor, not the one passed to Open. A location of
// \\.\COM3 gives DeviceMutex.COM3; on Windows a backslash in a mutex name is kept for namespace
// prefixes.
cppstring GDeviceIO::GetMutexName() const
{
    cppstring sLocation = m_PortRef.m_sLocation;
    sLocation.erase(std::remove(sLocation.begin(), sLocation.end(), L'\\'), sLocation.end());
    return L"DeviceMutex" + sLocation;
}

bool GDeviceIO::CreateAndLockMutex()
{
    m_hDeviceMutex = GQBXThread::OSCreateMutex(GetMutexName());
    // LockDevice refuses while this flag is false, so it must be set before the call; a failed
    // creation thus ends as a failed lock.
    m_bMutexExists = m_hDeviceMutex != nullptr;
    return LockDevice(kDeviceLockTimeoutMs);
}

void GDeviceIO::UnlockAndDestroyMutex()
{
    // Every hold of this thread goes, the one Open left included: a held mutex cannot be destroyed.
    const bool bUnlocked = UnlockDevice();
    GUtils::AssertPreamble(bUnlocked, __FILE__, __func__, __LINE__, L"Device mutex not held");
    ReleaseAndDestroyMutex();
}

void GDeviceIO::ReleaseAndDestroyMutex()
{
    if (!m_bMutexExists)
        return;
    // UnlockDevice puts the count back when it fails, so its result has to end the loop as well;
    // the count alone would never reach zero.
    while (m_nHolds > 0 && UnlockDevice())
    {
    }
    GQBXThread::OSDestroyMutex(&m_hDeviceMutex);
    m_bMutexExists = false;
}

bool GDeviceIO::LockDevice(int64_t nTimeoutMs)
{
    if (!m_bMutexExists || m_hDeviceMutex == nullptr)
        return false;
    if (!GQBXThread::OSTryLockMutex(m_hDeviceMutex, nTimeoutMs))
        return false;
    ++m_nHolds;
    return true;
}

bool GDeviceIO::UnlockDevice()
{
    if (!m_bMutexExists || m_hDeviceMutex == nullptr)
        return false;
    // The count drops while the mutex is still held, because after the last unlock another thread
    // may already be changing it. A failed unlock means the hold remains, so the count is
    // restored.
    --m_nHolds;
    if (GQBXThread::OSUnlockMutex(m_hDeviceMutex))
        return true;
    ++m_nHolds;
    return false;
}

int64_t GDeviceIO::Open(GPortRef* pPortRef)
{
    if (m_bOpen)
        return 0;
    int64_t nResult = -1;
    if (CreateAndLockMutex())
    {
        // This second hold covers OSOpen: the count goes 1, 2, and back to 1 at the unlock below.
        // The remaining one is the hold an open device keeps.
        if (LockDevice(kDeviceLockTimeoutMs))
        {
            nResult = OSOpen(pPortRef);
            if (nResult == 0)
                m_bOpen = true;
            const bool bUnlocked = UnlockDevice();
            GUtils::AssertPreamble(bUnlocked, __FILE__, __func__, __LINE__, L"Device mutex not held");
            if (nResult == 0)
                return 0;
        }
        else
        {
            GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"Device mutex not relocked");
        }
    }
    // A failed open leaves no mutex behind, so that the next open starts afresh.
    ReleaseAndDestroyMutex();
    GUtils::Trace(L"Error opening device", __FILE__, __func__, __LINE__);
    return nResult;
}

int64_t GDeviceIO::Close()
{
    int64_t nResult = 0;
    // On the opening thread this is a second hold; UnlockAndDestroyMutex drops it and then the one
    // left by Open.
    if (LockDevice(kDeviceLockTimeoutMs) && m_bMutexExists)
    {
        nResult = OSClose();
        if (nResult == 0)
            m_bOpen = false;
        UnlockAndDestroyMutex();
    }
    if (m_bOpen)
        GUtils::Trace(L"Error closing device", __FILE__, __func__, __LINE__);
    return nResult;
}

// Returns from the enclosing method with the call's result. The call is evaluated once, after the
// lock is taken; a failed lock returns 0 without evaluating it.
#define GDEVICEIO_LOCKED_CALL(call)                                                                          \
    do                                                                                                       \
    {                                                                                                        \
        if (!GUtils::AssertPreamble(LockDevice(kDeviceLockTimeoutMs) && m_bMutexExists, __FILE__, __func__,  \
                                    __LINE__, L"Device not locked"))                                         \
            return 0;                                                                                        \
        const int64_t nResult = (call);                                                                      \
        const bool bUnlocked = UnlockDevice();                                                               \
        GUtils::AssertPreamble(bUnlocked, __FILE__, __func__, __LINE__, L"Device mutex not held");           \
        return nResult;                                                                                      \
    } while (false)

int64_t GDeviceIO::BytesAvailable()
{
    GDEVICEIO_LOCKED_CALL(OSBytesAvailable());
}

int64_t GDeviceIO::Read(void* pBuffer, uint64_t* pCount, uint64_t nTimeoutMs)
{
    GDEVICEIO_LOCKED_CALL(OSRead(pBuffer, pCount, nTimeoutMs));
}

int64_t GDeviceIO::Write(void* pBuffer, uint64_t* pCount)
{
    if (!GUtils::AssertPreamble(pBuffer != nullptr && pCount != nullptr, __FILE__, __func__, __LINE__,
                                L"Nothing to write"))
        return -1;
    GDEVICEIO_LOCKED_CALL(WriteChunks(pBuffer, *pCount));
}

int64_t GDeviceIO::Write(const char* pText)
{
    if (!GUtils::AssertPreamble(pText != nullptr, __FILE__, __func__, __LINE__, L"Nothing to write"))
        return -1;
    uint64_t nCount = std::strlen(pText);
    // The other Write locks again inside this lock, which works because the mutex is recursive.
    // The text goes without its terminating null, and empty text leads to no OSWrite call.
    GDEVICEIO_LOCKED_CALL(Write(const_cast<char*>(pText), &nCount));
}

int64_t GDeviceIO::ClearIO()
{
    GDEVICEIO_LOCKED_CALL(OSClearIO());
}

#undef GDEVICEIO_LOCKED_CALL

// Moves on by what OSWrite reports as written. 2500 bytes go as 1024, 1024 and 452; if the first
// call takes only 600, the next chunk starts at byte 600. A result of -1 ends the loop; otherwise
// the status of the last OSWrite is returned, or 0 for an empty buffer.
int64_t GDeviceIO::WriteChunks(void* pBuffer, uint64_t nCount)
{
    const auto* pBytes = static_cast<const uint8_t*>(pBuffer);
    uint8_t chunk[kWriteChunkSize];
    int64_t nResult = 0;
    int32_t nZeroWrites = 0;
    uint64_t nPosition = 0;
    while (nPosition < nCount)
    {
        uint64_t nLength = std::min<uint64_t>(kWriteChunkSize, nCount - nPosition);
        std::memcpy(chunk, pBytes + nPosition, nLength);
        nResult = OSWrite(chunk, &nLength);
        if (nResult == -1)
            break;
        if (nLength == 0)
        {
            // Only zero writes in a row count: the tenth gives up, and any progress sets the count
            // back to 0.
            if (++nZeroWrites >= kMaxZeroByteWrites)
            {
                GUtils::Trace(L"Device wrote nothing, write abandoned", __FILE__, __func__, __LINE__);
                return -1;
            }
            continue;
        }
        nZeroWrites = 0;
        nPosition += nLength;
    }
    return nResult;
}

int64_t GDeviceIO::OSRead(void* /*pBuffer*/, uint64_t* /*pCount*/, uint64_t /*nTimeoutMs*/)
{
    GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"The transport does not read");
    return -1;
}

int64_t GDeviceIO::OSWrite(void* /*pBuffer*/, uint64_t* /*pCount*/)
{
    GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"The transport does not write");
    return -1;
}

int64_t GDeviceIO::OSRegisterReadCallback(GDeviceReadCallback pfCallback, void* pUserData)
{
    m_pfReadCallback = pfCallback;
    m_pReadCallbackData = pUserData;
    return 0;
}

EThreadPriority GDeviceIO::OSNegotiateReadCallbackPriority(EThreadPriority ePriority)
{
    m_eReadCallbackPriority = ePriority;
    return ePriority;
}
