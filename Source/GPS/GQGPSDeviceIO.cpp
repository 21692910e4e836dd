/*
 * Opens a GPS library device by its name and asks it for positions and information text, each
 * request under the device lock. The handle is the state the methods share: OSOpen sets it once
 * the library has opened the device, OSClose drops it, and requests without it fail before the
 * library is reached. Library statuses come back to callers as 0 or -1.
 */
#include "GPS/GQGPSDeviceIO.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Platform/QGPS/QGPS.h"

#include <cstring>

GQGPSDeviceIO::GQGPSDeviceIO(GStdObject* pParent, GPortRef* pPortRef)
    : GDeviceIO(kStdObjectTypeDeviceIOQGPS, pParent, pPortRef)
{
}

GQGPSDeviceIO::~GQGPSDeviceIO() = default;

int64_t GQGPSDeviceIO::OSOpen(GPortRef* pPortRef)
{
    // Without a port argument the name comes from the port this object already holds.
    const cppstring& sName = pPortRef != nullptr ? pPortRef->m_sDisplayName : m_PortRef.m_sDisplayName;
    const std::string sUTF8 = GTextUtils::ConvertUTF16WideStringToUTF8String(sName);
    QGPS_DeviceRef pDevice = QGPS_Find_Device_By_Name(sUTF8.c_str());
    if (pDevice == nullptr)
    {
        GUtils::Trace(L"Could not find QGPS device w/ name: " + sName, __FILE__, __func__, __LINE__);
        return -1;
    }
    // Cleared before the attempt, so a failed open leaves HasHandle() false.
    m_pHandle = nullptr;
    if (QGPS_Open_Device(pDevice) != 0)
    {
        GUtils::Trace(L"Could not open QGPS device w/ name: " + sName, __FILE__, __func__, __LINE__);
        return -1;
    }
    m_pHandle = pDevice;
    return 0;
}

int64_t GQGPSDeviceIO::OSClose()
{
    if (m_pHandle == nullptr)
        return -1;
    const int32_t nStatus = QGPS_Close_Device(m_pHandle);
    // Dropped even when the library reports a failed close, so a second OSClose answers -1 without
    // calling it.
    m_pHandle = nullptr;
    return nStatus == 0 ? 0 : -1;
}

int64_t GQGPSDeviceIO::OSClearIO()
{
    return m_pHandle != nullptr && QGPS_Device_Clear_IO(m_pHandle) == 0 ? 0 : -1;
}

int64_t GQGPSDeviceIO::OSRead(void*, uint64_t*, uint64_t)
{
    GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"The GPS sensor reads no bytes");
    return 0;
}

int64_t GQGPSDeviceIO::OSWrite(void*, uint64_t*)
{
    GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"The GPS sensor takes no bytes");
    return 0;
}

int64_t GQGPSDeviceIO::GetReading(QGPS_POS_RECORD* pRecord)
{
    if (!GUtils::AssertPreamble(pRecord != nullptr, __FILE__, __func__, __LINE__, L"No record"))
        return -1;
    // Once the lock is held there is no early return, so UnlockDevice is reached on success and
    // failure alike.
    if (!GUtils::AssertPreamble(HasMutex() && LockDevice(1), __FILE__, __func__, __LINE__, L"Device not locked"))
        return -1;
    // Without a handle there is no fresh record to give.
    int32_t nStatus = kQGPSStatusNoDevice;
    if (m_pHandle != nullptr)
        nStatus = QGPS_Get_Position(m_pHandle, pRecord, kPositionTimeoutMs);
    if (nStatus != 0)
        GUtils::Trace(L"QGPS_Get_Position returned error: " + GTextUtils::LongToCPPString(nStatus), __FILE__,
                      __func__, __LINE__);
    UnlockDevice();
    return nStatus == 0 ? 0 : -1;
}

int64_t GQGPSDeviceIO::GetInfoString(std::string* pText)
{
    if (!GUtils::AssertPreamble(HasMutex() && LockDevice(1), __FILE__, __func__, __LINE__, L"Device not locked"))
        return -1;
    int32_t nStatus = kQGPSStatusNoDevice;
    if (m_pHandle != nullptr)
    {
        char buffer[kMetaBufferSize] = {};
        nStatus = QGPS_Get_Device_Meta(m_pHandle, buffer, kMetaBufferSize);
        // strnlen stops at the buffer's end, so a text that fills all 320 bytes without a
        // terminator is still read within bounds. A null pText skips the copy and the status still
        // counts.
        if (nStatus == 0 && pText != nullptr)
            pText->assign(buffer, strnlen(buffer, kMetaBufferSize));
    }
    UnlockDevice();
    return nStatus == 0 ? 0 : -1;
}
