// Weak batteries, and keeping the device sources usable across a system sleep.
#include "Acquisition/ZIDIBrain.h"

#include "Acquisition/StStopRUDActivity.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GDeviceIO.h"
#include "Collection/ZIDISource.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDISensor.h"

namespace
{
// Devices that would not survive a sleep connected: classic Bluetooth, the maker's own USB interfaces,
// and the families that lose their port.
bool IsDisconnectedForSleep(const ZIDISource& source)
{
    // Port type is tested before family, so a device on either of these transports is disconnected
    // whatever its source type.
    const GPortRef& port = source.GetPortRef();
    if (port.m_ePortType == kPortTypeBluetooth)
        return true;
    if (port.m_ePortType == kPortTypeUSB && port.m_nVendorID == GDeviceIO::GetMakerUSBVendorID())
        return true;
    // For these four families an offline placeholder is left out, as it has no open device to
    // disconnect.
    switch (source.m_eStdType)
    {
    case kStdObjectTypeSourceRUDOhausScoutPro:
    case kStdObjectTypeSourceRUDSpectrometer:
    case kStdObjectTypeSourceRUDQGPS:
    case kStdObjectTypeSourceRUDWattsUp:
        return !source.IsOfflinePlaceholder();
    default:
        return false;
    }
}

// Looks a source up and asserts when it is missing, but still returns null, so each caller must
// test the result.
ZIDISource* SourceFor(const char* pFunction, uint64_t nSourceID)
{
    ZIDISource* pSource = ZIDIBrain::GetSourceByID(nSourceID, false);
    GUtils::AssertPreamble(pSource != nullptr, __FILE__, pFunction, __LINE__, L"No source");
    return pSource;
}
} // namespace

int64_t ZIDIBrain::CheckBatteryStatus()
{
    // A No to the question below destroys the source, so nothing is asked while a collection or a
    // firmware update may be using it.
    if (m_bCollecting || IsUpdatingFirmware())
        return 0;
    StStopRUDActivity stopActivity;
    for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeNone))
    {
        ZIDISource* pSource = SourceFor(__func__, nID);
        if (pSource == nullptr || pSource->IsOfflinePlaceholder() || pSource->m_bLowBatteryReported ||
            pSource->IsBatteryStatusOK())
            continue;
        // Set before the question is shown, so a source the user decides to keep is not asked
        // about again at the next check.
        pSource->m_bLowBatteryReported = true;
        const cppstring sText = GTextUtils::StringReplace(
            QBXResourceStrings::StringValueForKey(L"IDSX_BAD_BATTERY_DISCONNECT"),
            QBXResourceStrings::StringValueForKey(L"IDSX_BAD_BATTERY_DISCONNECT_SUB"),
            pSource->GetDescription(false));
        // Yes keeps the source in spite of its battery; No destroys it together with its sensor
        // assignments.
        if (!GUtils::YesNo(sText))
            DestroyRUDSource(nID, true);
    }
    return 0;
}

void ZIDIBrain::HandleSleepDemand()
{
    // Both states must be read before the stops below, which change them; HandleWakeup uses them
    // to tell the user and to resume the readouts.
    m_bCollectionInterruptedBySleep = m_bCollecting;
    m_bLiveReadoutsBeforeSleep = IsGettingLiveReadouts();
    StopLiveReadouts();
    if (m_bCollecting)
        StopCollection();
    StopDropCounterCalibration();
    // A copy by value, taken once collection has stopped, so later changes to the live record do
    // not reach it.
    m_SavedCollectionRecord = *GetCollectionRecord(true);

    for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeNone))
    {
        ZIDISource* pSource = SourceFor(__func__, nID);
        if (pSource == nullptr)
            continue;
        if (pSource->HasFirmwareUpdater())
        {
            // The update runs to its end before the device may be disconnected; then its completion
            // messages are handled, a failed update's destruction among them.
            pSource->FinishFirmwareUpdate();
            if (!IsUpdatingFirmware() && !m_vFirmwareUpdateStatus.empty())
                CheckFirmwareUpdateProgress();
            GMessenger::DeliverAllPendingMessages();
            // Handling the messages can destroy the source, so the old pointer must not be used
            // past this point. Null is an expected result here, hence the lookup without an
            // assertion.
            pSource = GetSourceByID(nID, false);
            if (pSource == nullptr)
                continue;
        }
        // The source's own ID, as decimal text (42 becomes "42"), is given to the device as its
        // identity. This has to come before the disconnect, while the device can still be reached.
        if (pSource->IsSetDeviceIDPossible())
            pSource->SetDeviceID(GTextUtils::LongToCPPString(static_cast<int64_t>(nID)));
        if (IsDisconnectedForSleep(*pSource))
        {
            // The mark separates sources that went offline for the sleep from placeholders that
            // were offline before it; HandleWakeup may destroy only the former.
            pSource->m_bDisconnectedForSleep = true;
            DisconnectRUDSource(nID);
        }
    }
}

void ZIDIBrain::HandleWakeup()
{
    // A device that kept its identity finds its old source, even on another port.
    ConnectOrCreateUSBDevices(false);
    ConnectOrCreateWirelessDevices(false);
    // Serial balances are reopened here by port name: a fresh port reference is built with the
    // display name as both location and name, then the device is initialised, opened and
    // configured, and its stale input is cleared.
    for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeSourceRUDOhausScoutPro))
    {
        ZIDISource* pSource = GetSourceByID(nID, false);
        if (pSource == nullptr || pSource->GetPortRef().m_ePortType != kPortTypeSerial)
            continue;
        const cppstring sName = pSource->GetPortRef().m_sDisplayName;
        GPortRef port(kPortTypeSerial, sName, sName, 0, 0, nullptr, 0);
        pSource->InitDevice(&port);
        pSource->OpenDevice(&port);
        if (GDeviceIO* pDevice = pSource->GetDevice())
        {
            pSource->ConfigureSerialDevice(pDevice);
            pDevice->ClearIO();
        }
    }
    for (uint64_t nID : DevUZASourceIDs(kStdObjectTypeNone))
    {
        ZIDISource* pSource = GetSourceByID(nID, false);
        if (pSource == nullptr)
            continue;
        // Still offline after the reconnection above means the device did not come back, so its
        // source goes. A source that did come back loses the mark, and a placeholder that never
        // had it stays.
        if (pSource->m_bDisconnectedForSleep && pSource->IsOfflinePlaceholder())
            DestroyRUDSource(nID, true);
        else
            pSource->m_bDisconnectedForSleep = false;
    }
    // An interrupted collection is only reported to the user, not started again here.
    if (m_bCollectionInterruptedBySleep)
        GUtils::MessageBox(QBXResourceStrings::StringValueForKey(L"IDSX_SLEEP_COLLECTION_WAS_INTERRUPTED"));
    m_bCollectionInterruptedBySleep = false;
    GMessenger::PostAsyncMessage(GetID(), GMsg::kRestoreSleepCollectionRecord, __FILE__, __func__, __LINE__);
    if (m_bLiveReadoutsBeforeSleep)
        StartLiveReadouts();
    m_bLiveReadoutsBeforeSleep = false;
}
