// Finding units among the computer's classic-Bluetooth devices, and the known-unit list the connect menu
// and the acquisition manager look units up in.
#include "Acquisition/ZIDIBrain.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GChooseScannedUnits.h"
#include "Instruments/Stuntman/GStuntmanDevice.h"
#include "Instruments/Stuntman/ZIDIStuntmanSource.h"

#include <algorithm>

namespace
{
// Scans for classic-Bluetooth units, keeps those found in the shared list kvBluetoothPortRefs, and
// lets the user choose among the ones no source has open. A scan either replaces that list with
// what the search returns or, where the system's own picker must be used, adds the one picked
// port. The lookups by name and location, the pointer list and the menu entries read the same
// list, so their answers depend on the last scan.
constexpr int32_t kScanHelpTopic = 148;

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}
} // namespace

// Returns true when the user picked something, with the ports in *pvChosen. A null pvChosen asks
// for no choice: the list is refreshed if the system picker is not required, and the result is
// false.
bool ZIDIStuntmanSource::ScanForCartwheelDevices(std::vector<GPortRef>* pvChosen)
{
    const cppstring sPrefix = GStuntmanDevice::ksCartwheelDeviceName;
    for (;;)
    {
        if (!GBluetoothDevice::OSBluetoothAvailable(true))
            return false;
        if (GStuntmanDevice::OSRequiresSystemDevicePicker())
        {
            GPortRef picked;
            if (pvChosen == nullptr || !GStuntmanDevice::OSRunSystemDevicePicker(sPrefix, &picked))
                return false;
            // A pick is added to the ports known from earlier picks, and one picked twice is kept
            // once.
            if (std::find(kvBluetoothPortRefs.begin(), kvBluetoothPortRefs.end(), picked) ==
                kvBluetoothPortRefs.end())
                kvBluetoothPortRefs.push_back(picked);
            pvChosen->clear();
            pvChosen->push_back(picked);
            return true;
        }
        cppstring sError;
        kvBluetoothPortRefs = GStuntmanDevice::OSGetAvailableDevicesOfType(sPrefix, &sError);
        if (pvChosen == nullptr)
            return false;
        pvChosen->clear();
        std::vector<cppstring> vNames = GetUnopenedPotentialDeviceNames();
        if (vNames.empty())
        {
            // The search's own error text takes precedence over the general message. Yes runs the
            // whole pass again, including the Bluetooth check; no ends with an empty choice.
            if (GUtils::YesNo(sError.empty() ? Text(L"IDSX_STUNTMAN_NO_DEVICES_FOUND") : sError))
                continue;
            return false;
        }
        SSelectNamesOptions options;
        options.m_nHelpID = kScanHelpTopic;
        options.m_sTitle = Text(L"IDSX_SCAN_FOR_STUNTMAN_DEVICES_TITLE");
        const EScannedUnitsChoice eChoice =
            ChooseScannedUnits(std::move(vNames), options, &GetPortRefFromDisplayName, pvChosen);
        if (eChoice == EScannedUnitsChoice::kScanAgain)
            continue;
        return eChoice == EScannedUnitsChoice::kChosen;
    }
}

std::vector<cppstring> ZIDIStuntmanSource::GetUnopenedPotentialDeviceNames()
{
    std::vector<cppstring> vNames;
    // Without a manager no source can hold a port, so all known names are returned.
    const ZIDIBrain* pBrain = DevUZABrain(false);
    const std::vector<uint64_t> vSources = pBrain != nullptr
                                               ? pBrain->DevUZASourceIDs(kStdObjectTypeSourceRUDStuntman)
                                               : std::vector<uint64_t>();
    for (const GPortRef& port : kvBluetoothPortRefs)
    {
        const bool bInUse =
            std::any_of(vSources.begin(), vSources.end(),
                        [&port](uint64_t nID)
                        {
                            const ZIDISource* pSource = ZIDIBrain::GetSourceByID(nID, false);
                            // A source without a port (kPortTypeNone) does not make its name count
                            // as in use.
                            return pSource != nullptr && pSource->GetPortRef().m_ePortType != kPortTypeNone &&
                                   pSource->GetPortRef().m_sDisplayName == port.m_sDisplayName;
                        });
        if (!bInUse)
            vNames.push_back(port.m_sDisplayName);
    }
    return vNames;
}

// The first port with the name wins. A null pPortRef just tests whether the name is known, and on
// false *pPortRef is left alone.
bool ZIDIStuntmanSource::GetPortRefFromDisplayName(const cppstring& sName, GPortRef* pPortRef)
{
    const auto it = std::find_if(kvBluetoothPortRefs.begin(), kvBluetoothPortRefs.end(),
                                 [&sName](const GPortRef& port) { return port.m_sDisplayName == sName; });
    if (it == kvBluetoothPortRefs.end())
        return false;
    if (pPortRef != nullptr)
        *pPortRef = *it;
    return true;
}

bool ZIDIStuntmanSource::GetPortRefFromLocation(const cppstring& sLocation, GPortRef* pPortRef)
{
    const auto it =
        std::find_if(kvBluetoothPortRefs.begin(), kvBluetoothPortRefs.end(),
                     [&sLocation](const GPortRef& port) { return port.m_sLocation == sLocation; });
    if (it == kvBluetoothPortRefs.end())
        return false;
    if (pPortRef != nullptr)
        *pPortRef = *it;
    return true;
}

std::vector<GPortRef*> ZIDIStuntmanSource::GetBlueToothPortRefPtrs()
{
    // The pointers lead into kvBluetoothPortRefs itself, so they hold until the next scan adds to
    // the list or replaces it.
    std::vector<GPortRef*> vPorts;
    for (GPortRef& port : kvBluetoothPortRefs)
        vPorts.push_back(&port);
    return vPorts;
}

void ZIDIStuntmanSource::GetUnusedPorts(bool, std::vector<cppstring>* pvNames, std::vector<int32_t>* pvTypes)
{
    if (pvNames == nullptr)
        return;
    pvNames->clear();
    if (pvTypes != nullptr)
        pvTypes->clear();
    // The manual entry comes first, so two free units give three names, and pvTypes is then filled
    // to the same length of three.
    pvNames->push_back(Text(L"IDSX_BLUETOOTH_MANUAL_CONNECT_ENTRY"));
    for (const cppstring& sName : GetUnopenedPotentialDeviceNames())
        pvNames->push_back(sName);
    if (pvTypes != nullptr)
        pvTypes->assign(pvNames->size(), kConnectStuntman);
}
