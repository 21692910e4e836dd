/*
 * Implements the instrument's USB operations on a MUSBXPort, which OSInitialize creates and
 * OSDestroy deletes. Opening retries while another user holds the device; reads, writes and the
 * text and sub-packet modes are passed on to the port or its device. What a missing port returns
 * differs by call: closing and clearing succeed, the byte count is 0, and the others report -1.
 */
#include "OlderInterfaces/GUSBBenchlinkDevice.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Collection/GDeviceIO.h"
#include "Platform/USB/MUSBX.h"

#include <algorithm>

// On this platform all I/O goes through the port wrapper over the USB layer, whose listen thread keeps
// the input and shapes text and sub-packets.

namespace
{
constexpr int kMakeTries = 5;
} // namespace

bool GUSBBenchlinkDevice::OSInitialize()
{
    // An existing port is kept as it is; only after OSDestroy does this look for the device again.
    if (m_pPortHandle != nullptr)
        return true;
    const uint32_t nLocation = MUSBX::StringToUSBRef(m_PortRef.m_sDisplayName);
    QBX_USBBulkDevice* pDevice =
        MUSBX::MakeDeviceAtLocation(GDeviceIO::GetMakerUSBVendorID(), kProductID, nLocation, kMakeTries);
    if (pDevice == nullptr)
    {
        GUtils::Trace(L"GUSBBenchlinkDevice::OSInitialize -- Couldn't create USB device.", __FILE__, __func__,
                      __LINE__);
        return false;
    }
    m_pPortHandle =
        new MUSBXPort(pDevice, GTextUtils::ConvertUTF16WideStringToUTF8String(m_PortRef.m_sDisplayName));
    // The stored mode is applied to the new port, so this has to follow the assignment of the
    // handle that OSSetModeText works through.
    OSSetModeText(m_bTextMode);
    return true;
}

// The handle is cleared after the delete, because OSInitialize takes a non-null handle for a
// usable port.
void GUSBBenchlinkDevice::OSDestroy()
{
    delete GetPort();
    m_pPortHandle = nullptr;
}

int64_t GUSBBenchlinkDevice::OSOpen(GPortRef* /*pPortRef*/)
{
    MUSBXPort* pPort = GetPort();
    if (pPort == nullptr)
        return -1;
    // Starting with the exclusive-access code lets the loop run its first try. It goes on only
    // while that code comes back, up to kOpenTries calls without a pause; success or any other
    // error ends it at once.
    int32_t nResult = kIOReturnExclusiveAccess;
    for (int i = 0; i < kOpenTries && nResult == kIOReturnExclusiveAccess; ++i)
    {
        pPort->ClearInputBuffer(0);
        nResult = QBX_OpenUSBPortForIO(pPort->GetDevice());
    }
    if (nResult != 0)
    {
        if (GUtils::IsLogOpen())
            GUtils::WriteToLog(L"GUSBBenchlinkDevice:OSOpen -- Error: " + std::to_wstring(nResult), __FILE__,
                               __func__, __LINE__);
        return -1;
    }
    return 0;
}

int64_t GUSBBenchlinkDevice::OSClose()
{
    // The USB layer is called only for an open port, so closing twice or before opening does no
    // harm.
    if (MUSBXPort* pPort = GetPort(); pPort != nullptr && IsOpen())
        QBX_CloseUSBPort(pPort->GetDevice());
    return 0;
}

int64_t GUSBBenchlinkDevice::OSBytesAvailable()
{
    MUSBXPort* pPort = GetPort();
    return pPort == nullptr ? 0 : pPort->BytesAvailable(0);
}

int64_t GUSBBenchlinkDevice::OSRead(void* pBuffer, uint64_t* pCount, uint64_t nMaximum)
{
    MUSBXPort* pPort = GetPort();
    if (pPort == nullptr || pCount == nullptr)
        return -1;
    // Limited by both the caller's count and the maximum: 100 wanted with a maximum of 40 asks for
    // 40. The count goes back to the caller whether or not the read completed.
    auto nLength = static_cast<uint32_t>(std::min(*pCount, nMaximum));
    const int32_t nResult = pPort->ReadBytes(pBuffer, &nLength, static_cast<uint32_t>(m_nReadTimeoutMs), 0);
    *pCount = nLength;
    return MUSBX::IsReadComplete(nResult) ? 0 : -1;
}

int64_t GUSBBenchlinkDevice::OSWrite(void* pBuffer, uint64_t* pCount)
{
    MUSBXPort* pPort = GetPort();
    if (pPort == nullptr || pCount == nullptr)
        return -1;
    // The caller's count is only read here, so after a failure it does not tell how much was sent.
    return QBX_WriteBytes(pPort->GetDevice(), pBuffer, static_cast<uint32_t>(*pCount)) == 0 ? 0 : -1;
}

int64_t GUSBBenchlinkDevice::OSClearIO()
{
    if (MUSBXPort* pPort = GetPort())
        pPort->ClearInputBuffer(0);
    return 0;
}

int64_t GUSBBenchlinkDevice::OSSetModeText(bool bText)
{
    MUSBXPort* pPort = GetPort();
    return pPort == nullptr ? -1 : pPort->SetTextMode(bText);
}

// The sub-packet size is fixed by this class; the caller chooses only how many to expect, and
// OSIgnoreSubPackets ends the mode.
int64_t GUSBBenchlinkDevice::OSExpectSubPackets(int16_t nCount)
{
    MUSBXPort* pPort = GetPort();
    return pPort == nullptr ? -1 : pPort->ExpectSubPackets(kSubPacketSize, static_cast<uint16_t>(nCount));
}

int64_t GUSBBenchlinkDevice::OSIgnoreSubPackets()
{
    MUSBXPort* pPort = GetPort();
    return pPort == nullptr ? -1 : pPort->NoSubPackets();
}

// Uses the same vendor and product IDs as OSInitialize, so a name from this list can serve as the
// display name it looks up.
std::vector<cppstring> GUSBBenchlinkDevice::OSGetAvailableDevices()
{
    return MUSBX::LookupUSBDevices(static_cast<int32_t>(GDeviceIO::GetMakerUSBVendorID()), kProductID);
}
