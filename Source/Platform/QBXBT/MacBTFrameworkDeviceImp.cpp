/*
 * Ties one device to one QBX_BT_ link, identified by m_hLink, where 0 means none. Initialize
 * creates the link, Open registers the read callback and connects, Close undoes both, and Destroy
 * drops the link. A shared map from handle to port reference lets the static ErrorCallback, which
 * gets only a handle, find the port whose loss it must post.
 */
#include "Platform/QBXBT/MacBTFrameworkDeviceImp.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Collection/GDeviceIO.h"
#include "Platform/Base/GSystemLog.h"
#include "Transports/Bluetooth/GBluetoothDevice.h"

#include <map>
#include <mutex>
#include <sstream>

namespace
{
// The link's error thread reads the map while the main thread makes and destroys links: it is guarded.
std::mutex s_DeviceMapMutex;
std::map<QBX_BT_Handle, GPortRef> s_DeviceMap;
std::once_flag s_bRegisteredErrorCallback;
} // namespace

MacBTFrameworkDeviceImp::~MacBTFrameworkDeviceImp()
{
    Destroy();
}

bool MacBTFrameworkDeviceImp::Initialize()
{
    std::call_once(s_bRegisteredErrorCallback,
                   [] { QBX_BT_RegisterErrorCallback(&MacBTFrameworkDeviceImp::ErrorCallback); });
    if (m_hLink != 0)
        return true;
    const std::string sLocation =
        GTextUtils::ConvertUTF16WideStringToUTF8String(m_pDevice->m_PortRef.m_sLocation);
    QBX_BT_Handle hLink = 0;
    if (!QBX_BT_Create(sLocation.c_str(), &hLink))
        return false;
    m_hLink = hLink;
    std::lock_guard<std::mutex> lock(s_DeviceMapMutex);
    s_DeviceMap[hLink] = m_pDevice->m_PortRef;
    return true;
}

void MacBTFrameworkDeviceImp::ErrorCallback(QBX_BT_Handle hLink, int32_t nCode, const char* /*pMessage*/)
{
    if (nCode != kQBX_BT_LinkLost)
        return;
    GPortRef port;
    {
        // The port is copied under the lock and posted after its release, so posting does not run
        // with the map locked.
        std::lock_guard<std::mutex> lock(s_DeviceMapMutex);
        const auto it = s_DeviceMap.find(hLink);
        if (it == s_DeviceMap.end())
            return;
        port = it->second;
    }
    GBluetoothDevice::PostDisconnectMessage(&port);
}

void MacBTFrameworkDeviceImp::Destroy()
{
    if (m_hLink == 0)
        return;
    // Destroying the link joins its receiver thread, which may itself be in ErrorCallback waiting
    // for the map mutex; taking that mutex first could deadlock.
    QBX_BT_Destroy(m_hLink);
    {
        std::lock_guard<std::mutex> lock(s_DeviceMapMutex);
        s_DeviceMap.erase(m_hLink);
    }
    m_hLink = 0;
}

int64_t MacBTFrameworkDeviceImp::Open(GPortRef* /*pPortRef*/)
{
    if (m_hLink == 0 || !m_pDevice->HasMutex())
        return -1;
    // Registered before the connection, so that the first bytes received already find their
    // callback.
    QBX_BT_RegisterDataCallback(m_hLink, m_pDevice->m_pfReadCallback, m_pDevice->m_pReadCallbackData);
    // A failed lock attempt is retried for as long as the device has its mutex; once that is gone
    // the open gives up.
    while (!m_pDevice->LockDevice(1))
    {
        if (!m_pDevice->HasMutex())
            return -1;
    }
    const bool bOpened = QBX_BT_Open(m_hLink);
    m_pDevice->UnlockDevice();
    return bOpened ? 0 : -1;
}

int64_t MacBTFrameworkDeviceImp::Close()
{
    if (m_hLink == 0)
        return -1;
    if (!m_pDevice->LockDevice(1))
        return -1;
    // Once this returns, no further bytes reach the read callback, even though the receiver runs
    // until the close.
    QBX_BT_RegisterDataCallback(m_hLink, nullptr, nullptr);
    if (!QBX_BT_Close(m_hLink))
        GSystemLog::Writef("*** MacBTFrameworkDeviceImp::Close() failed. Ignoring.");
    m_pDevice->UnlockDevice();
    return 0;
}

int64_t MacBTFrameworkDeviceImp::Write(void* pBuffer, unsigned long* pCount)
{
    if (m_hLink == 0 || pCount == nullptr)
    {
        std::wostringstream identity;
        identity << std::hex << reinterpret_cast<uintptr_t>(this);
        GUtils::Trace(L"m_pOSData is NULL. Write Failed. Device=0x" + identity.str(), __FILE__, __func__,
                      __LINE__);
        return -1;
    }
    return QBX_BT_WriteBytes(m_hLink, pBuffer, static_cast<uint32_t>(*pCount), kWriteTimeoutMs) == 0 ? 0 : -1;
}
