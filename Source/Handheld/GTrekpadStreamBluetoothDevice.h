#pragma once

#include "Base/QBXTypes.h"
#include "Collection/Types/GPortRef.h"
#include "Handheld/ETrekpadDeviceType.h"
#include "Platform/HBIO/HBIO.h"
#include "Transports/Bluetooth/GBluetoothDevice.h"

#include <map>
#include <vector>

// The classic-Bluetooth side of the handheld stream model, nearly all class-wide: the units the last scan
// found, their locations (";12;000000;" + address + ";(Bluetooth)") and display names, the scan-and-choose
// dialog, the units not in use for the connect menu, the library handles kept open while the document is
// replaced, and the fixed pause before a unit is opened afresh or a scan begins. Main thread only.
class GTrekpadStreamBluetoothDevice : public GBluetoothDevice
{
public:
    GTrekpadStreamBluetoothDevice(EStdObjectType eType, GStdObject* pParent, GPortRef* pPortRef);
    int64_t OSOpen(GPortRef* pPortRef) override;
    int64_t OSClose() override;

    // Every device is listed; the units are told by their names here.
    static const cppstring ksTPSSearchPrefix;
    static const cppstring ksTPStreamDeviceName;
    static constexpr unsigned long kTPSBTDeviceClass = 0x1F00;
    static constexpr uint32_t kStreamProductID = 14;
    static constexpr uint64_t kPauseMs = 9000;
    // The port device's device-kind value (message 355's setting) of a stream unit's link.
    static constexpr int32_t kStreamDeviceKind = 7;
    static std::vector<GPortRef> kvTPSBluetoothPortRefs;
    static std::map<cppstring, HBIO_DEVICE_HANDLE> tpsbtDeviceRestoreMap;

    // -- Locations, names and port references.
    static cppstring LocationFromOSBluetoothID(const cppstring& sBluetoothID);
    static bool IsLocationTPSBluetooth(const cppstring& sLocation);
    static bool IsPortRefTPSBluetooth(const GPortRef& port)
    {
        return IsLocationTPSBluetooth(port.m_sLocation);
    }
    static GPortRef PortRefFromBluetoothIDAndRawDisplayName(const cppstring& sBluetoothID,
                                                            const cppstring& sRawName,
                                                            const cppstring& sUserName);
    static GPortRef OSBluetoothPortRefFromLocation(const cppstring& sLocation);
    static cppstring StreamSerialFromDisplayName(const cppstring& sText);
    static cppstring StreamSerialFromPortRef(const GPortRef& port)
    {
        return StreamSerialFromDisplayName(port.m_sDisplayName);
    }
    static cppstring DisplayNameFromRawDeviceName(const cppstring& sRawName);
    static bool RawDeviceNeedsPairing(const cppstring& /*sRawName*/) { return false; }
    static bool NeedsPairingFromDisplayName(const cppstring& sText);
    static bool PortRefNeedsPairing(const GPortRef& port)
    {
        return NeedsPairingFromDisplayName(port.m_sDisplayName);
    }
    // The references whose display name or user-given name names a stream unit, in order.
    static std::vector<GPortRef> FilterOutUnwantedDevices(const std::vector<GPortRef>& vPorts);
    // The description a unit has in menus and the dialog.
    static cppstring DescriptionOf(const GPortRef& port);
    // --

    // -- Finding units.
    static std::vector<GPortRef> OSGetAvailableDevicesOfType(const cppstring& sPrefix, cppstring* pError);
    static std::vector<GPortRef> OSGetAvailableTPStreams();
    static std::vector<cppstring> GetUnopenedPotentialDeviceNames();
    static void GetUnusedPortsOfType(ETrekpadDeviceType eType, bool bFlag, std::vector<cppstring>* pNames,
                                     std::vector<int32_t>* pConnectTypes);
    // The scan and, with a list, the choice: false when nothing was chosen.
    static bool ScanForTrekpadBluetoothDevices(std::vector<GPortRef>* pChosen);
    static bool GetPortRefFromDisplayName(const cppstring& sName, GPortRef* pPortRef);
    static bool GetPortRefFromRestartLocation(const cppstring& sRestartLocation, GPortRef* pPortRef);
    static bool OSRunSystemDevicePicker(GPortRef* pPortRef);
    static bool OSRequiresSystemDevicePicker() { return false; }
    // --

    // -- Handles kept over a document change.
    static bool CanRecoverTPSBTDeviceHandle(const cppstring& sLocation);
    static HBIO_DEVICE_HANDLE RecoverTPSBTDeviceHandle(const cppstring& sLocation);
    // False, with nothing kept, outside a document replacement or for another location: the caller closes.
    static bool SaveTPSBTDeviceHandle(const cppstring& sLocation, HBIO_DEVICE_HANDLE hDevice);
    // --

    // -- Pauses, on the calling thread.
    static void PauseBeforeOpen(const cppstring& sLocation);
    static void PauseAllBeforeSearch();
    static uint64_t GetRemainingWaitTimeForDevice(const cppstring& /*sLocation*/) { return 0; }
    static void MarkBTStreamClosed(const cppstring& /*sLocation*/) {}
    static void MarkAllBTStreamsClosed();
    // --

    // -- When a unit cannot be connected.
    static cppstring OSCannotConnectToTPSMessage();
    static bool OSShowOpenPanelButton(const GPortRef* /*pPortRef*/) { return true; }
    static cppstring OSShowPanelButtonText();
    // The desktop's Bluetooth settings: the first installed of the desktop entries the setting names.
    static void OSOpenSystemPanel();
    // --
};
