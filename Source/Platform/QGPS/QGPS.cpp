/*
 * Forwards device calls to the one installed backend after checking the caller's pointers. The
 * backend pointer is shared by the whole process and not owned here; a call loads it once into a
 * local, so its null check and its use see the same object even if another is installed in
 * between. Texts arrive in a std::string and reach the caller's buffer through CopyOut. A list is
 * made by QGPS_Get_All_Devices, read by count and index, and freed by QGPS_Destroy_Device_List.
 */
#include "Platform/QGPS/QGPS.h"

#include <atomic>
#include <cstring>

struct QGPS_DeviceList
{
    std::vector<QGPS_DeviceRef> m_vDevices;
};

namespace
{
std::atomic<QGPSBackend*> g_pBackend{nullptr};

// A backend error wins over a bad buffer and is passed on unchanged; a good status with no usable
// buffer becomes kQGPSStatusNoDevice. In both cases the buffer is left untouched.
int32_t CopyOut(int32_t nStatus, const std::string& sText, char* pBuffer, int32_t nSize)
{
    if (nStatus != 0 || pBuffer == nullptr || nSize <= 0)
        return nStatus != 0 ? nStatus : kQGPSStatusNoDevice;
    // One byte is kept for the terminator: a text of 10 bytes with nSize 8 gives 7 bytes and a
    // NUL, and the status is still 0.
    const size_t nCount = std::min(sText.size(), static_cast<size_t>(nSize - 1));
    std::memcpy(pBuffer, sText.data(), nCount);
    pBuffer[nCount] = '\0';
    return 0;
}
} // namespace

void QGPS_SetBackend(QGPSBackend* pBackend)
{
    g_pBackend = pBackend;
}

bool QGPS_Get_All_Devices(QGPS_DeviceList** ppList)
{
    QGPSBackend* pBackend = g_pBackend;
    if (ppList == nullptr || pBackend == nullptr)
        return false;
    // The caller's pointer is written only on success; after a failure it keeps its old value and
    // there is nothing to free.
    auto* pList = new QGPS_DeviceList;
    if (!pBackend->ListDevices(&pList->m_vDevices))
    {
        delete pList;
        return false;
    }
    *ppList = pList;
    return true;
}

int32_t QGPS_Count_Device_Array(QGPS_DeviceList* pList)
{
    return pList != nullptr ? static_cast<int32_t>(pList->m_vDevices.size()) : 0;
}

QGPS_DeviceRef QGPS_Get_Device_At_Index(QGPS_DeviceList* pList, int32_t nIndex)
{
    // The sign is tested before the cast, as -1 would turn into a huge size_t.
    if (pList == nullptr || nIndex < 0 || static_cast<size_t>(nIndex) >= pList->m_vDevices.size())
        return nullptr;
    return pList->m_vDevices[static_cast<size_t>(nIndex)];
}

int32_t QGPS_Get_Device_Name(QGPS_DeviceRef pDevice, char* pBuffer, int32_t nSize)
{
    QGPSBackend* pBackend = g_pBackend;
    if (pBackend == nullptr || pDevice == nullptr)
        return kQGPSStatusNoDevice;
    std::string sName;
    const int32_t nStatus = pBackend->DeviceName(pDevice, &sName);
    return CopyOut(nStatus, sName, pBuffer, nSize);
}

bool QGPS_Device_Is_Open(QGPS_DeviceRef pDevice)
{
    QGPSBackend* pBackend = g_pBackend;
    return pBackend != nullptr && pDevice != nullptr && pBackend->IsOpen(pDevice);
}

// Without a backend or device the answer is true, the opposite default to QGPS_Device_Is_Open, so
// a missing device reads as closed and unplugged.
bool QGPS_Device_Is_Unplugged(QGPS_DeviceRef pDevice)
{
    QGPSBackend* pBackend = g_pBackend;
    return pBackend == nullptr || pDevice == nullptr || pBackend->IsUnplugged(pDevice);
}

int32_t QGPS_Get_Device_System_Port(QGPS_DeviceRef pDevice, char* pBuffer, int32_t nSize)
{
    QGPSBackend* pBackend = g_pBackend;
    if (pBackend == nullptr || pDevice == nullptr)
        return kQGPSStatusNoDevice;
    std::string sPort;
    const int32_t nStatus = pBackend->SystemPort(pDevice, &sPort);
    return CopyOut(nStatus, sPort, pBuffer, nSize);
}

void QGPS_Destroy_Device_List(QGPS_DeviceList* pList)
{
    delete pList;
}

QGPS_DeviceRef QGPS_Find_Device_By_Name(const char* pName)
{
    QGPSBackend* pBackend = g_pBackend;
    // The null test must come first: the backend takes a std::string, which cannot be built from a
    // null pointer.
    return pBackend != nullptr && pName != nullptr ? pBackend->FindByName(pName) : nullptr;
}

int32_t QGPS_Open_Device(QGPS_DeviceRef pDevice)
{
    QGPSBackend* pBackend = g_pBackend;
    return pBackend != nullptr && pDevice != nullptr ? pBackend->Open(pDevice) : kQGPSStatusNoDevice;
}

int32_t QGPS_Close_Device(QGPS_DeviceRef pDevice)
{
    QGPSBackend* pBackend = g_pBackend;
    return pBackend != nullptr && pDevice != nullptr ? pBackend->Close(pDevice) : kQGPSStatusNoDevice;
}

int32_t QGPS_Device_Clear_IO(QGPS_DeviceRef pDevice)
{
    QGPSBackend* pBackend = g_pBackend;
    return pBackend != nullptr && pDevice != nullptr ? pBackend->ClearIO(pDevice) : kQGPSStatusNoDevice;
}

int32_t QGPS_Get_Position(QGPS_DeviceRef pDevice, QGPS_POS_RECORD* pRecord, int32_t nTimeoutMs)
{
    QGPSBackend* pBackend = g_pBackend;
    if (pBackend == nullptr || pDevice == nullptr || pRecord == nullptr)
        return kQGPSStatusNoDevice;
    return pBackend->Position(pDevice, pRecord, nTimeoutMs);
}

int32_t QGPS_Get_Device_Meta(QGPS_DeviceRef pDevice, char* pBuffer, int32_t nSize)
{
    QGPSBackend* pBackend = g_pBackend;
    if (pBackend == nullptr || pDevice == nullptr)
        return kQGPSStatusNoDevice;
    std::string sText;
    const int32_t nStatus = pBackend->Meta(pDevice, &sText);
    return CopyOut(nStatus, sText, pBuffer, nSize);
}

void QGPS_Get_Library_Version(int32_t* pMajor, int32_t* pMinor, int32_t* pThird, int32_t* pFourth)
{
    int32_t* const pParts[4] = {pMajor, pMinor, pThird, pFourth};
    // A null pointer skips its part, so a caller may ask for the major number alone.
    for (int i = 0; i < 4; ++i)
        if (pParts[i] != nullptr)
            *pParts[i] = kQGPSLayerVersion[i];
}
