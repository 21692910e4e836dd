/*
 * Implements the link device's port operations on top of a MUSBXPort. OSInitialize finds the USB
 * device and wraps it in a port, OSOpen starts I/O on it, and OSDestroy deletes it; the calls
 * between report -1 while there is no port. Results of the USB layer are reduced to 0 or -1, with
 * the original code traced when opening or reading fails.
 */
#include "OlderInterfaces/Calculators/GTIUSBGraphLinkDevice.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Platform/USB/MUSBX.h"

#include <algorithm>

namespace
{
constexpr int kMakeTries = 5;

void TraceError(int32_t nCode, const char* pFunction, int nLine)
{
    GUtils::Trace(L"err: " + std::to_wstring(nCode), __FILE__, pFunction, nLine);
}
} // namespace

bool GTIUSBGraphLinkDevice::OSInitialize()
{
    // Any earlier port is deleted first, so a repeated call starts afresh and, if it fails, leaves
    // no port behind.
    OSDestroy();
    // Only when both IDs are zero does the port count as unspecified and take the link cable's
    // IDs; a port with either one set keeps its own.
    if (m_PortRef.m_nVendorID == 0 && m_PortRef.m_nProductID == 0)
    {
        m_PortRef.m_nVendorID = kVendorID;
        m_PortRef.m_nProductID = kLinkCableProductID;
    }
    uint32_t nLocation = MUSBX::StringToUSBRef(m_PortRef.m_sDisplayName);
    // Location 0 means that the display name gave no device. The first link cable found then takes
    // its place, and its name is written back so that the port reference matches the device used.
    if (nLocation == 0)
    {
        const std::vector<cppstring> vCables = OSGetAvailableDevices(false);
        if (!vCables.empty())
        {
            m_PortRef.m_sDisplayName = vCables.front();
            nLocation = MUSBX::StringToUSBRef(vCables.front());
        }
    }
    QBX_USBBulkDevice* pDevice =
        MUSBX::MakeDeviceAtLocation(m_PortRef.m_nVendorID, m_PortRef.m_nProductID, nLocation, kMakeTries);
    if (pDevice == nullptr)
    {
        GUtils::Trace(L"GTIUSBGraphLinkDevice::OSInitialize -- Couldn't create USB device.", __FILE__,
                      __func__, __LINE__);
        return false;
    }
    m_pPortHandle =
        new MUSBXPort(pDevice, GTextUtils::ConvertUTF16WideStringToUTF8String(m_PortRef.m_sDisplayName));
    QBX_SetBulkUSBDeviceDirectRead(pDevice,
                                   m_PortRef.m_ePortType == kPortTypeUSB && m_PortRef.m_nCalculatorKind == 5);
    return true;
}

// Clearing the handle makes a second call harmless, since deleting a null pointer does nothing.
void GTIUSBGraphLinkDevice::OSDestroy()
{
    delete GetPort();
    m_pPortHandle = nullptr;
}

int64_t GTIUSBGraphLinkDevice::OSOpen(GPortRef* /*pPortRef*/)
{
    MUSBXPort* pPort = GetPort();
    if (pPort == nullptr)
        return -1;
    // Cleared before the port opens, so that input arriving once it is open is not thrown away.
    pPort->ClearInputBuffer(0);
    const int32_t nResult = QBX_OpenUSBPortForIO(pPort->GetDevice());
    if (nResult != 0)
    {
        TraceError(nResult, __func__, __LINE__);
        return -1;
    }
    return 0;
}

int64_t GTIUSBGraphLinkDevice::OSClose()
{
    MUSBXPort* pPort = GetPort();
    if (pPort == nullptr)
        return -1;
    // A port that exists but is not open is left alone, and closing it still counts as success.
    if (IsOpen())
        QBX_CloseUSBPort(pPort->GetDevice());
    return 0;
}

int64_t GTIUSBGraphLinkDevice::OSBytesAvailable()
{
    MUSBXPort* pPort = GetPort();
    return pPort == nullptr ? -1 : pPort->BytesAvailable(0);
}

int64_t GTIUSBGraphLinkDevice::OSRead(void* pBuffer, uint64_t* pCount, uint64_t nMaximum)
{
    if (pCount == nullptr)
        return -1;
    MUSBXPort* pPort = GetPort();
    if (pPort == nullptr)
    {
        *pCount = 0;
        return -1;
    }
    // The count is the smaller of the two limits: a request for 512 with a maximum of 64 asks for
    // 64. It is written back before the result is judged, so the caller also sees it after a
    // failed read.
    auto nLength = static_cast<uint32_t>(std::min(*pCount, nMaximum));
    const int32_t nResult = pPort->ReadBytes(pBuffer, &nLength, static_cast<uint32_t>(m_nReadTimeoutMs), -1);
    *pCount = nLength;
    if (MUSBX::IsReadComplete(nResult))
        return 0;
    TraceError(nResult, __func__, __LINE__);
    return -1;
}

int64_t GTIUSBGraphLinkDevice::OSWrite(void* pBuffer, uint64_t* pCount)
{
    MUSBXPort* pPort = GetPort();
    if (pPort == nullptr || pCount == nullptr)
        return -1;
    return QBX_WriteBytes(pPort->GetDevice(), pBuffer, static_cast<uint32_t>(*pCount)) == 0 ? 0 : -1;
}

int64_t GTIUSBGraphLinkDevice::OSClearIO()
{
    MUSBXPort* pPort = GetPort();
    if (pPort == nullptr)
        return -1;
    pPort->ClearInputBuffer(0);
    return 0;
}

// Returns the names of link cables, or of calculators grouped in the order of their product IDs. A
// product with nothing attached adds no names.
std::vector<cppstring> GTIUSBGraphLinkDevice::OSGetAvailableDevices(bool bCalculators)
{
    if (!bCalculators)
        return MUSBX::LookupUSBDevices(kVendorID, kLinkCableProductID);
    std::vector<cppstring> vNames;
    for (uint32_t nProduct : kCalculatorProductIDs)
    {
        const std::vector<cppstring> vOfProduct =
            MUSBX::LookupUSBDevices(kVendorID, static_cast<int32_t>(nProduct));
        vNames.insert(vNames.end(), vOfProduct.begin(), vOfProduct.end());
    }
    return vNames;
}
