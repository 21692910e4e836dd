/*
 * Finds stream units over Bluetooth, gives each a uniform location string and a composed display
 * name, and lets the user choose among those not in use. A scan fills one class-wide list of port
 * references; the lookups by name or address and the in-use check read that list, so they know no
 * unit before a scan has run. Locations are the common key: they tie scanned units to open sources
 * and to kept device handles. While a document is being read, a closing unit's handle can be put
 * in a second class-wide map and taken out again on reopening, which also spares the pause before
 * the open.
 */
#include "Handheld/GTrekpadStreamBluetoothDevice.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GStWaitCursor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GDeviceIO.h"
#include "Dialogs/Framework/GChooseScannedUnits.h"
#include "Handheld/ZIDITrekpadStreamSource.h"
#include "Objects/GApplicationServices.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

const cppstring GTrekpadStreamBluetoothDevice::ksTPSSearchPrefix;
const cppstring GTrekpadStreamBluetoothDevice::ksTPStreamDeviceName = L"Trekpad Stream";
// Replaced as a whole by each pass of ScanForTrekpadBluetoothDevices, so a unit missing from the
// latest scan can no longer be looked up by name or address.
std::vector<GPortRef> GTrekpadStreamBluetoothDevice::kvTPSBluetoothPortRefs;
// Holds at most one open handle per location. An entry owns its handle until
// RecoverTPSBTDeviceHandle removes it or a second save for the location closes it.
std::map<cppstring, HBIO_DEVICE_HANDLE> GTrekpadStreamBluetoothDevice::tpsbtDeviceRestoreMap;

namespace
{
// The builder and the test of locations share these two strings, so a change here alters both
// together; port references that already hold the former spelling would no longer be recognised.
const cppstring kLocationPrefix = L";12;000000;";
const cppstring kLocationSuffix = L";(Bluetooth)";
constexpr int32_t kScanHelpTopic = 148;

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The token to be replaced is itself a resource string: pTokenKey is the key it is looked up by,
// not the text searched for.
cppstring Replace(const cppstring& sText, const wchar_t* pTokenKey, const cppstring& sWith)
{
    return GTextUtils::StringReplace(sText, Text(pTokenKey), sWith, cppstring(), cppstring());
}

// Strips spaces only; tabs and other white space stay. For " 42 " the first kept index is 1 and
// the last is 2, so the length is 2 - 1 + 1 = 2.
cppstring TrimBlanks(const cppstring& sText)
{
    const size_t nFirst = sText.find_first_not_of(L' ');
    // Text that is empty or all spaces has no first index, and substr would throw on npos.
    if (nFirst == cppstring::npos)
        return cppstring();
    return sText.substr(nFirst, sText.find_last_not_of(L' ') - nFirst + 1);
}

// The search resumes at the cut, so a match formed by joining text from before the cut with text
// after it is left: removing "ab" from "aabb" gives "ab".
cppstring RemoveAll(cppstring sText, const cppstring& sPart)
{
    // An empty part is found at every position and erasing it shortens nothing, so the loop would
    // never end.
    if (sPart.empty())
        return sText;
    for (size_t n = sText.find(sPart); n != cppstring::npos; n = sText.find(sPart, n))
        sText.erase(n, sPart.size());
    return sText;
}
} // namespace

GTrekpadStreamBluetoothDevice::GTrekpadStreamBluetoothDevice(EStdObjectType eType, GStdObject* pParent,
                                                             GPortRef* pPortRef)
    : GBluetoothDevice(eType, pParent, pPortRef)
{
    m_nTransferSetting = kStreamDeviceKind;
    SetDeviceNamePrefix(ksTPStreamDeviceName);
    // A failed initialization is only traced. The object is still constructed, and the caller gets
    // no sign of it from here.
    if (!OSInitialize())
        GUtils::Trace(L"Error - GTrekpadStreamBluetoothDevice constructor, OSInitialize() returned false.",
                      __FILE__, __func__, __LINE__);
}

int64_t GTrekpadStreamBluetoothDevice::OSOpen(GPortRef* pPortRef)
{
    return GBluetoothDevice::OSOpen(pPortRef);
}

int64_t GTrekpadStreamBluetoothDevice::OSClose()
{
    MarkBTStreamClosed(m_PortRef.m_sLocation);
    return GBluetoothDevice::OSClose();
}

// -- Locations, names and port references.

cppstring GTrekpadStreamBluetoothDevice::LocationFromOSBluetoothID(const cppstring& sBluetoothID)
{
    cppstring sAddress = sBluetoothID;
    // Dashes become colons and letters become upper case, so different spellings of one address
    // give one location: "0a-1b" and "0A:1B" both yield ";12;000000;0A:1B;(Bluetooth)". The exact
    // comparisons of locations elsewhere depend on this.
    for (wchar_t& c : sAddress)
        c = c == L'-' ? L':' : static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return kLocationPrefix + sAddress + kLocationSuffix;
}

bool GTrekpadStreamBluetoothDevice::IsLocationTPSBluetooth(const cppstring& sLocation)
{
    // The prefix must stand at the very start, while the suffix may stand anywhere. An empty or
    // too short location simply compares unequal and gives false.
    return sLocation.compare(0, kLocationPrefix.size(), kLocationPrefix) == 0 &&
           sLocation.find(kLocationSuffix) != cppstring::npos;
}

cppstring GTrekpadStreamBluetoothDevice::StreamSerialFromDisplayName(const cppstring& sText)
{
    return TrimBlanks(RemoveAll(sText, Text(L"IDSX_TYPE_NAME_SOURCE_RUD_TREKPAD_STREAM")));
}

cppstring GTrekpadStreamBluetoothDevice::DisplayNameFromRawDeviceName(const cppstring& sRawName)
{
    cppstring sName = Replace(Text(L"IDSX_STREAM_DISPLAY_NAME_TEXT"), L"IDSX_STREAM_DISPLAY_NAME_ID_SUB",
                              StreamSerialFromDisplayName(sRawName));
    // No unit asks for pairing here: the note is always empty.
    return Replace(sName, L"IDSX_STREAM_DISPLAY_NAME_DEVICE_REQ_PAIRING_SUB", cppstring());
}

bool GTrekpadStreamBluetoothDevice::NeedsPairingFromDisplayName(const cppstring& sText)
{
    const cppstring sNote = Text(L"IDSX_STREAM_DISPLAY_NAME_DEVICE_REQUIRES_PAIRING_TEXT");
    return IsLocationTPSBluetooth(sText) && !sNote.empty() && sText.find(sNote) != cppstring::npos;
}

GPortRef GTrekpadStreamBluetoothDevice::PortRefFromBluetoothIDAndRawDisplayName(const cppstring& sBluetoothID,
                                                                                const cppstring& sRawName,
                                                                                const cppstring& sUserName)
{
    const cppstring sBase = DisplayNameFromRawDeviceName(sRawName);
    cppstring sDisplay = sBase;
    // The user's name is added only when it tells more than the raw name. For a raw name "Trekpad
    // Stream 42", a user name "trekpad stream 42" leaves the plain display name, while "Studio"
    // gives the text that combines both.
    if (!sUserName.empty() && !GTextUtils::StringsEqualIgnoringCase(sUserName, sRawName))
        sDisplay = Replace(Replace(Text(L"IDSX_STREAM_DISPLAY_NAME_DEVICE_WITH_USER_NAME"),
                                   L"IDSX_STREAM_DISPLAY_NAME_DEVICE_WITH_USER_NAME_USER_SUB", sUserName),
                           L"IDSX_STREAM_DISPLAY_NAME_DEVICE_WITH_USER_NAME_SERIAL_SUB", sBase);
    // The reference comes back with no composed name, so the display name has to be set after this
    // call.
    GPortRef port = OSBluetoothPortRefFromLocation(LocationFromOSBluetoothID(sBluetoothID));
    port.m_sDisplayName = sDisplay;
    return port;
}

GPortRef GTrekpadStreamBluetoothDevice::OSBluetoothPortRefFromLocation(const cppstring& sLocation)
{
    // The port type is USB even though the link is Bluetooth, so the type cannot tell these units
    // apart; IsLocationTPSBluetooth does that by the form of the location.
    GPortRef port(kPortTypeUSB, sLocation, sLocation, GDeviceIO::GetMakerUSBVendorID(), kStreamProductID,
                  nullptr, 0);
    port.m_sRestartLocation.clear();
    return port;
}

std::vector<GPortRef>
GTrekpadStreamBluetoothDevice::FilterOutUnwantedDevices(const std::vector<GPortRef>& vPorts)
{
    std::vector<GPortRef> vKept;
    // The match is case-sensitive and may lie anywhere in the name. The restart location is tested
    // too, because a unit renamed by its user may carry the model name in just one of the two
    // fields.
    for (const GPortRef& port : vPorts)
        if (port.m_sDisplayName.find(ksTPStreamDeviceName) != cppstring::npos ||
            port.m_sRestartLocation.find(ksTPStreamDeviceName) != cppstring::npos)
            vKept.push_back(port);
    return vKept;
}

// GetPortRefFromDisplayName takes this text apart again to find the unit, so a change to how it is
// composed must be matched there.
cppstring GTrekpadStreamBluetoothDevice::DescriptionOf(const GPortRef& port)
{
    return Replace(Replace(Text(L"IDSX_SOURCE_DESCRIPTION"), L"IDSX_SOURCE_DESCRIPTION_NAME_SUB",
                           Text(L"IDSX_TYPE_NAME_SOURCE_RUD_TREKPAD_STREAM_BLUETOOTH")),
                   L"IDSX_SOURCE_DESCRIPTION_PORT_SUB", port.m_sDisplayName);
}

// -- Finding units.

std::vector<GPortRef> GTrekpadStreamBluetoothDevice::OSGetAvailableDevicesOfType(const cppstring& sPrefix,
                                                                                 cppstring* pError)
{
    PauseAllBeforeSearch();
    // The Bluetooth layer shows its own sheet around the query.
    std::vector<GPortRef> vFound = FilterOutUnwantedDevices(
        GBluetoothDevice::OSGetAvailableDevicesWithNameOrClass(sPrefix, kTPSBTDeviceClass, pError));
    for (GPortRef& port : vFound)
    {
        // The layer's location names the address; a user-given name comes as the restart location when
        // it differs from it.
        const cppstring sUserName =
            port.m_sRestartLocation != port.m_sLocation ? port.m_sRestartLocation : cppstring();
        // The address and the user's name are both read before the assignment below overwrites the
        // whole reference.
        const cppstring sAddress = port.GetLocationForAutoOpen();
        port = PortRefFromBluetoothIDAndRawDisplayName(sAddress, port.m_sDisplayName, sUserName);
    }
    MarkAllBTStreamsClosed();
    return vFound;
}

std::vector<GPortRef> GTrekpadStreamBluetoothDevice::OSGetAvailableTPStreams()
{
    PauseAllBeforeSearch();
    std::vector<GPortRef> vFound = OSGetAvailableDevicesOfType(ksTPSSearchPrefix, nullptr);
    MarkAllBTStreamsClosed();
    return vFound;
}

// Lists units of the last scan whose location no stream source uses. It starts no scan of its own,
// so the result is as old as the list.
std::vector<cppstring> GTrekpadStreamBluetoothDevice::GetUnopenedPotentialDeviceNames()
{
    std::vector<cppstring> vNames;
    const ZIDIBrain* pManager = DevUZABrain(false);
    // With no manager there are no sources to compare against, and every scanned unit counts as
    // unopened.
    const std::vector<uint64_t> vSources =
        pManager != nullptr ? pManager->DevUZASourceIDs(kStdObjectTypeSourceRUDTrekpadStream)
                            : std::vector<uint64_t>();
    for (const GPortRef& port : kvTPSBluetoothPortRefs)
    {
        const bool bInUse = std::any_of(
            vSources.begin(), vSources.end(),
            [&port](uint64_t nID)
            {
                const ZIDISource* pSource = ZIDIBrain::GetSourceByID(nID, false);
                // The function name is spelled out because __func__ inside a lambda names the
                // lambda's call operator. A null source passes the check and is dealt with below.
                GUtils::AssertPreamble(
                    pSource == nullptr || dynamic_cast<const ZIDITrekpadStreamSource*>(pSource) != nullptr,
                    __FILE__, "GetUnopenedPotentialDeviceNames", __LINE__, L"Not a stream source");
                // A source that has vanished, or whose port type is none, occupies no unit, so it
                // does not hide one from the list.
                return pSource != nullptr && pSource->GetPortRef().m_ePortType != kPortTypeNone &&
                       pSource->GetPortRef().m_sLocation == port.m_sLocation;
            });
        if (!bInUse)
            vNames.push_back(DescriptionOf(port));
    }
    return vNames;
}

void GTrekpadStreamBluetoothDevice::GetUnusedPortsOfType(ETrekpadDeviceType eType, bool /*bFlag*/,
                                                         std::vector<cppstring>* pNames,
                                                         std::vector<int32_t>* pConnectTypes)
{
    // For a missing name list or another device type the function returns before clearing
    // anything, so the caller's lists keep their contents.
    if (!GUtils::AssertPreamble(pNames != nullptr, __FILE__, __func__, __LINE__, L"No list") ||
        eType != kTrekpadDeviceStreamBluetooth)
        return;
    pNames->clear();
    if (pConnectTypes != nullptr)
        pConnectTypes->clear();
    // The manual entry always takes row 0, even when no unit is known; scanned units follow from
    // row 1.
    pNames->push_back(Text(L"IDSX_STREAM_MANUAL_CONNECT_ENTRY"));
    for (const cppstring& sName : GetUnopenedPotentialDeviceNames())
        pNames->push_back(sName);
    // Filled last so that both lists have equal length and share row numbers: with two free units
    // there are three names and three connect types.
    if (pConnectTypes != nullptr)
        pConnectTypes->assign(pNames->size(), kConnectTrekpadStreamBluetooth);
}

// Each pass of the loop is a complete new scan, including the availability check and the pause.
// The loop repeats as long as the user asks to scan again.
bool GTrekpadStreamBluetoothDevice::ScanForTrekpadBluetoothDevices(std::vector<GPortRef>* pChosen)
{
    for (;;)
    {
        cppstring sError;
        if (!GBluetoothDevice::OSBluetoothAvailable(true))
            return false;
        kvTPSBluetoothPortRefs = OSGetAvailableDevicesOfType(ksTPSSearchPrefix, &sError);
        // A null list asks for the scan alone. The class-wide list is already refreshed at this
        // point, so false here does not mean that the scan failed.
        if (pChosen == nullptr)
            return false;
        // Cleared on each pass, so choices from an earlier round cannot survive a rescan.
        pChosen->clear();
        std::vector<cppstring> vNames = GetUnopenedPotentialDeviceNames();
        // This is also reached when units were found but all of them are in use. An error text
        // from the scan takes precedence over the general message.
        if (vNames.empty())
        {
            const std::vector<cppstring> vButtons{Text(L"IDSX_SCAN"), Text(L"IDSX_CANCEL")};
            // The result is the index of the button: 0 is the scan button, and any other value
            // gives up.
            if (GUtils::CustomMessageBox(
                    cppstring(), sError.empty() ? Text(L"IDSX_STREAM_BLUETOOTH_NO_DEVICES_FOUND") : sError,
                    &vButtons, 0) == 0)
                continue;
            return false;
        }
        SSelectNamesOptions options;
        options.m_nHelpID = kScanHelpTopic;
        options.m_sTitle = Text(L"IDSX_SCAN_FOR_WIRELESS_TREKPAD_DEVICES_TITLE");
        options.m_sOKButtonText = Text(L"IDSX_BLE_CONNECT");
        // The dialog works on descriptions, and GetPortRefFromDisplayName turns them back into
        // port references from the list just scanned. The names may be moved away because the next
        // pass builds them anew.
        const EScannedUnitsChoice eChoice =
            ChooseScannedUnits(std::move(vNames), options, &GetPortRefFromDisplayName, pChosen);
        if (eChoice == EScannedUnitsChoice::kScanAgain)
            continue;
        return eChoice == EScannedUnitsChoice::kChosen;
    }
}

bool GTrekpadStreamBluetoothDevice::GetPortRefFromDisplayName(const cppstring& sName, GPortRef* pPortRef)
{
    // Undoes DescriptionOf: the type name and the colons are removed and the outer spaces trimmed,
    // which leaves the display name to compare exactly.
    const cppstring sDisplay = TrimBlanks(
        RemoveAll(RemoveAll(sName, Text(L"IDSX_TYPE_NAME_SOURCE_RUD_TREKPAD_STREAM_BLUETOOTH")), L":"));
    const auto it =
        std::find_if(kvTPSBluetoothPortRefs.begin(), kvTPSBluetoothPortRefs.end(),
                     [&sDisplay](const GPortRef& port) { return port.m_sDisplayName == sDisplay; });
    if (it == kvTPSBluetoothPortRefs.end())
        return false;
    // A null pPortRef turns the call into a plain test for presence. When no unit matches, the
    // caller's reference is left untouched.
    if (pPortRef != nullptr)
        *pPortRef = *it;
    return true;
}

bool GTrekpadStreamBluetoothDevice::GetPortRefFromRestartLocation(const cppstring& sRestartLocation,
                                                                  GPortRef* pPortRef)
{
    // The argument is a device address, not a full location. Passing it through the same
    // conversion as the scan makes case and separators irrelevant to the match.
    const cppstring sLocation = LocationFromOSBluetoothID(sRestartLocation);
    const auto it =
        std::find_if(kvTPSBluetoothPortRefs.begin(), kvTPSBluetoothPortRefs.end(),
                     [&sLocation](const GPortRef& port) { return port.m_sLocation == sLocation; });
    if (it == kvTPSBluetoothPortRefs.end())
        return false;
    if (pPortRef != nullptr)
        *pPortRef = *it;
    return true;
}

bool GTrekpadStreamBluetoothDevice::OSRunSystemDevicePicker(GPortRef* pPortRef)
{
    if (!GUtils::AssertPreamble(pPortRef != nullptr, __FILE__, __func__, __LINE__, L"No port reference"))
        return false;
    // The reference is read here for its incoming location, before the picker receives it. The
    // wait is skipped when that location is not a stream location or its handle is still kept.
    PauseBeforeOpen(pPortRef->m_sLocation);
    const bool bPicked = GBluetoothDevice::OSRunSystemDevicePicker(ksTPSSearchPrefix, pPortRef);
    MarkAllBTStreamsClosed();
    return bPicked;
}

// -- Handles kept over a document change.

bool GTrekpadStreamBluetoothDevice::CanRecoverTPSBTDeviceHandle(const cppstring& sLocation)
{
    return IsLocationTPSBluetooth(sLocation) && tpsbtDeviceRestoreMap.count(sLocation) > 0;
}

// Taking a handle removes its entry, so ownership passes to the caller and a second call for the
// same location returns null. CanRecoverTPSBTDeviceHandle answers the question without taking
// anything.
HBIO_DEVICE_HANDLE GTrekpadStreamBluetoothDevice::RecoverTPSBTDeviceHandle(const cppstring& sLocation)
{
    if (!IsLocationTPSBluetooth(sLocation))
        return nullptr;
    const auto it = tpsbtDeviceRestoreMap.find(sLocation);
    if (it == tpsbtDeviceRestoreMap.end())
        return nullptr;
    // Copied out first, because erasing the entry invalidates the iterator.
    HBIO_DEVICE_HANDLE hDevice = it->second;
    tpsbtDeviceRestoreMap.erase(it);
    return hDevice;
}

bool GTrekpadStreamBluetoothDevice::SaveTPSBTDeviceHandle(const cppstring& sLocation,
                                                          HBIO_DEVICE_HANDLE hDevice)
{
    if (!IsLocationTPSBluetooth(sLocation) || !GApplicationServices::Get().IsReadingFile())
        return false;
    auto Pointer = [](HBIO_DEVICE_HANDLE h)
    {
        wchar_t text[32] = {};
        std::swprintf(text, 32, L"%p", static_cast<void*>(h));
        return cppstring(text);
    };
    GUtils::Trace(L"MarkClosedTime: " + sLocation + L":" + Pointer(hDevice), __FILE__, __func__, __LINE__);
    const auto it = tpsbtDeviceRestoreMap.find(sLocation);
    if (it != tpsbtDeviceRestoreMap.end())
    {
        GUtils::Trace(L"MarkClosedTime ERROR: " + sLocation + L":" + Pointer(it->second) + L" closed TWICE!",
                      __FILE__, __func__, __LINE__);
        // The map has room for one handle per location, so the earlier one is closed before it is
        // overwritten and its last reference lost. A failed close is traced, and the new handle is
        // stored all the same.
        if (HBIO_Device_Close(it->second) != 0)
            GUtils::Trace(L"Trouble closing HBIO device [and and error on close to boot]",
                          "Source/GTrekpadStreamBluetoothDevice", "SaveTPSBTDeviceHandle", 177);
    }
    tpsbtDeviceRestoreMap[sLocation] = hDevice;
    // True means that the map now holds the handle, so the caller must leave it open.
    return true;
}

// -- Pauses.

void GTrekpadStreamBluetoothDevice::PauseBeforeOpen(const cppstring& sLocation)
{
    // A kept handle means that the unit's link was never closed, so there is nothing to wait for.
    if (!IsLocationTPSBluetooth(sLocation) || tpsbtDeviceRestoreMap.count(sLocation) > 0)
        return;
    GUtils::Trace(L"PauseBeforeOpen: " + sLocation + L" Delay: " + GTextUtils::LongToCPPString(kPauseMs),
                  __FILE__, __func__, __LINE__);
    // Declared ahead of the sleep so that it lives through the whole wait, which blocks the
    // calling thread for 9000 ms.
    GStWaitCursor wait;
    GUtils::OSSleep(kPauseMs);
}

// Unlike PauseBeforeOpen, this waits unconditionally, even when handles are kept, because a search
// concerns no single location.
void GTrekpadStreamBluetoothDevice::PauseAllBeforeSearch()
{
    GStWaitCursor wait;
    GUtils::OSSleep(kPauseMs);
}

void GTrekpadStreamBluetoothDevice::MarkAllBTStreamsClosed()
{
    for (const GPortRef& port : kvTPSBluetoothPortRefs)
        MarkBTStreamClosed(port.m_sLocation);
}

// -- When a unit cannot be connected.

cppstring GTrekpadStreamBluetoothDevice::OSCannotConnectToTPSMessage()
{
    return Text(L"IDSX_COULD_NOT_CONNECT_TPSTREAM_BLUETOOTH_MAC");
}

cppstring GTrekpadStreamBluetoothDevice::OSShowPanelButtonText()
{
    return Text(L"IDSX_COULD_NOT_CONNECT_TPSTREAM_SYSTEM_PANEL_BUTTON_MAC");
}
