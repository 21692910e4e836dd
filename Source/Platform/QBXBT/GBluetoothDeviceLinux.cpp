/*
 * Gives GBluetoothDevice its Linux half on top of the QBX_BT_ layer. Devices come either from a
 * prefix-filtered listing or from a picker, and OSRequiresSystemDevicePicker decides whether the
 * listing may run; both routes turn a QBX_BT_Device into a GPortRef through the same helper. The
 * layer speaks UTF-8 and the port references wide text, so names and prefixes are converted at
 * this border.
 */
#include "Transports/Bluetooth/GBluetoothDevice.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Platform/QBXBT/MacBTFrameworkDeviceImp.h"
#include "Platform/UI/QBXModalProgressView.h"

void GBluetoothDevice::OSCreateDeviceImp()
{
    m_pDeviceImp = new MacBTFrameworkDeviceImp(this);
}

void GBluetoothDevice::OSFreeDeviceImp()
{
    // The imp's destructor calls its Destroy, so a link still open is closed here; the null
    // pointer makes a second call harmless.
    delete m_pDeviceImp;
    m_pDeviceImp = nullptr;
}

namespace
{
GPortRef PortRefForDevice(const QBX_BT_Device& device)
{
    std::string sLocation, sDisplayName, sRestartLocation;
    QBX_BT_CopyDeviceStrings(device, &sLocation, &sDisplayName, &sRestartLocation);
    GPortRef port(kPortTypeBluetooth, GTextUtils::ConvertUTF8StringToUTF16WideString(sLocation),
                  GTextUtils::ConvertUTF8StringToUTF16WideString(sDisplayName),
                  GTextUtils::ConvertUTF8StringToUTF16WideString(sRestartLocation), nullptr, 0);
    return port;
}
} // namespace

std::vector<GPortRef> GBluetoothDevice::OSGetAvailableDevicesWithNameOrClass(const cppstring& sPrefix,
                                                                             unsigned long /*nClass*/,
                                                                             cppstring* /*pText*/)
{
    std::vector<GPortRef> vPorts;
    // An empty list can therefore mean that the picker must be used, not only that no device
    // matched.
    if (OSRequiresSystemDevicePicker())
        return vPorts;
    QBXModalProgressView sheet(QBXResourceStrings::StringValueForKey(L"IDSX_SCANNING_FOR_TPSTREAM_BLUETOOTH"),
                               cppstring(), 1.0, nullptr, nullptr);
    sheet.PresentModally(nullptr);
    // The listing blocks this thread, so the sheet is shown before it and dismissed after it.
    const std::vector<QBX_BT_Device> vDevices =
        QBX_BT_GetDevices(GTextUtils::ConvertUTF16WideStringToUTF8String(sPrefix).c_str());
    sheet.Dismiss();
    for (const QBX_BT_Device& device : vDevices)
        vPorts.push_back(PortRefForDevice(device));
    return vPorts;
}

bool GBluetoothDevice::OSRequiresSystemDevicePicker()
{
    if (!QBX_BT_DeviceInquiryEnabled())
        return true;
    // A missing entry reads as 0, so only an entry of 1 forces the picker while inquiry works.
    return QBXResourceStrings::GetRealFromStringsFile(L"IDSX_STUNTMAN_ALWAYS_USE_MAC_SYSTEM_DEVICE_PICKER",
                                                      0) == 1;
}

bool GBluetoothDevice::OSRunSystemDevicePicker(const cppstring& sPrefix, GPortRef* pPortRef)
{
    if (!GUtils::AssertPreamble(pPortRef != nullptr, __FILE__, __func__, __LINE__,
                                L"No port reference to fill"))
        return false;
    const std::optional<QBX_BT_Device> picked =
        QBX_BT_PerformManualSearch(GTextUtils::ConvertUTF16WideStringToUTF8String(sPrefix).c_str());
    // A cancelled picker and a device without an address both return false and leave *pPortRef as
    // it was.
    if (!picked || picked->sAddress.empty())
        return false;
    *pPortRef = PortRefForDevice(*picked);
    return true;
}

bool GBluetoothDevice::OSBluetoothAvailable(bool bTell)
{
    const bool bAvailable = QBX_BT_BluetoothAvailable(bTell);
    if (!bAvailable && bTell)
        GUtils::MessageBox(QBXResourceStrings::StringValueForKey(L"IDSX_MAC_BLUETOOTH_UNAVAILABLE"));
    return bAvailable;
}

void GBluetoothDevice::OSSynchronizeOperations(bool bSynchronous)
{
    QBX_BT_Ctl(bSynchronous ? kQBX_BT_CtlSynchronousOn : kQBX_BT_CtlSynchronousOff, 0);
}
