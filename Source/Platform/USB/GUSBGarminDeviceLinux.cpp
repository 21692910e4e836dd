/*
 * Runs one USB device that talks in packets, through a QBX_USBBulkDevice record kept in
 * m_pPortHandle. OSInitialize makes the record from the location in the port's display name;
 * OSOpen then sets callback and read mode, opens the record and writes the session start. OSClose
 * stops the input but keeps the record, which OSDestroy releases. Input comes by callback as
 * packets, so the byte-wise read methods only assert. The session flag lives in the record, where
 * SendStartSessionPacket clears and polls it.
 */
#include "GPS/GUSBGarminDevice.h"

#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Objects/GApplicationServices.h"
#include "Platform/USB/MUSBX.h"

namespace
{
constexpr int kMakeTries = 5;
constexpr int kStartSessionWrites = 3;
constexpr int64_t kSessionStartWaitMs = 1000;
} // namespace

bool GUSBGarminDevice::OSInitialize()
{
    // A repeated call keeps the record it has; making another would leak the first.
    if (GetRecord() != nullptr)
        return true;
    const uint32_t nLocation = MUSBX::StringToUSBRef(m_PortRef.m_sDisplayName);
    // On exclusive refusals each try opens the device three times, a second apart, so five failed
    // tries can block for about ten seconds.
    QBX_USBBulkDevice* pDevice = MUSBX::MakeDeviceAtLocation(kVendorID, kProductID, nLocation, kMakeTries);
    if (pDevice == nullptr)
    {
        GUtils::Trace(L"GUSBGarminDevice::OSInitialize -- Couldn't create USB device.", __FILE__, __func__,
                      __LINE__);
        return false;
    }
    m_pPortHandle = pDevice;
    m_bTextMode = false;
    OSSetModeText(false);
    return true;
}

void GUSBGarminDevice::OSDestroy()
{
    if (QBX_USBBulkDevice* pDevice = GetRecord())
        QBX_ReleaseUSBBulkDevice(pDevice);
    m_pPortHandle = nullptr;
}

int64_t GUSBGarminDevice::OSOpen(GPortRef* /*pPortRef*/)
{
    QBX_USBBulkDevice* pDevice = GetRecord();
    if (pDevice == nullptr)
        return -1;
    // Callback and mode go in before the open, which picks the reader thread by the mode and
    // starts it at once.
    QBX_SetBulkUSBDataCallback(pDevice, &GUSBGarminDevice::DataCallback, this);
    QBX_SetBulkReadMode(pDevice, kQBXReadModeGarmin);
    int32_t nResult = kIOReturnExclusiveAccess;
    // Only an exclusive refusal earns another round; the start value above lets the first one run.
    for (int i = 0; i < kOpenTries && nResult == kIOReturnExclusiveAccess; ++i)
        nResult = QBX_OpenUSBPortForIO(pDevice);
    if (nResult != 0)
    {
        if (GUtils::IsLogOpen())
            GUtils::WriteToLog(L"GUSBGarminDevice::OSOpen -- Error: " + std::to_wstring(nResult), __FILE__,
                               __func__, __LINE__);
        QBX_SetBulkUSBDataCallback(pDevice, nullptr, nullptr);
        return -1;
    }
    int64_t nWrite = WriteStartSession();
    // Counting from 1 takes in the write above, so there are three writes at most.
    for (int i = 1; i < kStartSessionWrites && nWrite != 0; ++i)
        nWrite = WriteStartSession();
    return nWrite;
}

int64_t GUSBGarminDevice::OSClose()
{
    QBX_USBBulkDevice* pDevice = GetRecord();
    if (!GUtils::AssertPreamble(pDevice != nullptr, __FILE__, __func__, __LINE__, L"No USB device"))
        return -1;
    // The reader is stopped with the port before its callback goes, so no delivery runs half-removed.
    const int32_t nResult = QBX_CloseUSBPort(pDevice);
    QBX_SetBulkUSBDataCallback(pDevice, nullptr, nullptr);
    EmptyPacketVectorCommon();
    return nResult == 0 ? 0 : -1;
}

int64_t GUSBGarminDevice::OSWrite(void* pBuffer, uint64_t* pCount)
{
    QBX_USBBulkDevice* pDevice = GetRecord();
    if (!GUtils::AssertPreamble(pDevice != nullptr && pCount != nullptr, __FILE__, __func__, __LINE__,
                                L"No USB device"))
        return -1;
    // The count must fit 32 bits and is left as it was asked.
    return QBX_WriteBytes(pDevice, pBuffer, static_cast<uint32_t>(*pCount)) == 0 ? 0 : -1;
}

int64_t GUSBGarminDevice::OSClearIO()
{
    QBX_USBBulkDevice* pDevice = GetRecord();
    if (!GUtils::AssertPreamble(pDevice != nullptr, __FILE__, __func__, __LINE__, L"No USB device"))
        return -1;
    m_RingBuffer.Clear();
    EmptyPacketVectorCommon();
    QBX_ClearInput(pDevice, 0);
    return 0;
}

int64_t GUSBGarminDevice::OSBytesAvailable()
{
    GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"Garmin USB input is read as packets");
    return 0;
}

int64_t GUSBGarminDevice::OSRead(void* /*pBuffer*/, uint64_t* pCount, uint64_t /*nTimeoutMs*/)
{
    GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"Garmin USB input is read as packets");
    if (pCount != nullptr)
        *pCount = 0;
    return -1;
}

bool GUSBGarminDevice::OSReceivedSessionStarted() const
{
    const QBX_USBBulkDevice* pDevice = GetRecord();
    return pDevice != nullptr && pDevice->bSessionStarted;
}

int64_t GUSBGarminDevice::SendStartSessionPacket()
{
    QBX_USBBulkDevice* pDevice = GetRecord();
    if (pDevice == nullptr)
        return -1;
    // Cleared before the write: an answer arriving ahead of a later clear would be wiped out, and
    // the wait would run to its end.
    pDevice->bSessionStarted = false;
    if (WriteStartSession() != 0)
        return -1;
    const int64_t nDeadline = GTimeUtils::OSGetTimeStamp() + kSessionStartWaitMs;
    // This loop never sets the flag itself, so another thread has to raise it during the sleeps.
    while (!OSReceivedSessionStarted() && GTimeUtils::OSGetTimeStamp() < nDeadline)
        GUtils::OSSleep(10);
    return OSReceivedSessionStarted() ? 0 : -1;
}

std::vector<cppstring> GUSBGarminDevice::OSGetAvailableDevices()
{
    GUtils::AssertPreamble(GApplicationServices::Get().GetApplicationObject() != nullptr, __FILE__, __func__,
                           __LINE__, L"No application object");
    return MUSBX::LookupUSBDevices(kVendorID, kProductID);
}
