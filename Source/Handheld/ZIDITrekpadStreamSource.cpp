/*
 * Runs the handheld stream unit on top of the small USB model, with each Bluetooth difference
 * switched by IsBluetooth, which looks at the current port location. Commands to a Bluetooth unit
 * go straight to the HBIO layer. When one fails, CorruptIncommingData decides from the last
 * command status whether a block was dropped, resets the link if so, and the command is tried once
 * more through the base class. Opening and disconnecting are paired through m_bKeepingAwake, which
 * records that this object holds a request to prevent sleep. Before a run, CheckConfigForCollect
 * adds at most one message about a rate that exceeds the link's limits.
 */
#include "Handheld/ZIDITrekpadStreamSource.h"

#include "Acquisition/StStopRUDActivity.h"
#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Handheld/GTrekpadStreamBluetoothDevice.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"

#include <array>
#include <cmath>
#include <string>

namespace
{
constexpr long kBatteryTimeoutMs = 1000;
constexpr long kNameTimeoutMs = 2000;
// The reply sizes serve both as the buffer length and as the capacity passed to the device, so the
// two cannot drift apart.
constexpr long kBatteryReplyBytes = 6;
constexpr long kNameReplyBytes = 32;
constexpr uint64_t kApplicationID = 2;
constexpr uint64_t kAcquisitionManagerID = 4;

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The link's limits, read once a run.
struct SBluetoothLimits
{
    int64_t nMostHighSpeedPoints;
    int64_t nFastestRate;
    int64_t nFastestTriggeredOne;
    int64_t nFastestTriggeredMany;
};

// The function-local static is filled on the first call, so the strings are not looked up until a
// configuration is checked; later calls return the same values.
const SBluetoothLimits& Limits()
{
    static const SBluetoothLimits s_Limits = {
        static_cast<int64_t>(QBXResourceStrings::GetRealFromStringsFile(
            L"IDSX_TREKPAD_BLUETOOTH_TOO_MANY_HIGHSPEED_POINTS_INTEGER", 4000)),
        static_cast<int64_t>(
            QBXResourceStrings::GetRealFromStringsFile(L"IDSX_TREKPAD_BLUETOOTH_MAX_PTS_SEC_INTEGER", 10000)),
        static_cast<int64_t>(QBXResourceStrings::GetRealFromStringsFile(
            L"IDSX_TREKPAD_BLUETOOTH_TOO_FAST_TRIGGERING_ONE_SENSOR_INTEGER", 5000)),
        static_cast<int64_t>(QBXResourceStrings::GetRealFromStringsFile(
            L"IDSX_TREKPAD_BLUETOOTH_TOO_FAST_TRIGGERING_MANY_SENSORS_INTEGER", 1000)),
    };
    return s_Limits;
}

// The token to look for is itself looked up by key, so the message and its placeholder must agree
// within the string resources, not with a literal here.
cppstring Replace(const cppstring& sText, const wchar_t* pTokenKey, const cppstring& sWith)
{
    return GTextUtils::StringReplace(sText, Text(pTokenKey), sWith, cppstring(), cppstring());
}
} // namespace

ZIDITrekpadStreamSource::ZIDITrekpadStreamSource(GStdObject* pParent)
    : ZIDITrekpadMiniBaseSource(kStdObjectTypeSourceRUDTrekpadStream, pParent)
{
}

bool ZIDITrekpadStreamSource::IsBluetooth() const
{
    // The match is case-sensitive and may be anywhere in the location; an empty location counts as
    // not Bluetooth.
    return m_PortRef.m_sLocation.find(L"Bluetooth") != cppstring::npos;
}

// The sheet is shown only for a Bluetooth location whose handle cannot be recovered; USB ports,
// kept links and a null port go directly to the base open. The port passed in is tested here
// rather than m_PortRef.
int64_t ZIDITrekpadStreamSource::OpenDevice(GPortRef* pPortRef)
{
    // A link kept over a document change is taken back at once; a new one is made by the device, which
    // pauses before it opens, under a sheet that says whom it connects to.
    const auto Open = [this, pPortRef] { return ZIDITrekpadMiniBaseSource::OpenDevice(pPortRef); };
    const bool bNewLink = pPortRef != nullptr &&
                          GTrekpadStreamBluetoothDevice::IsLocationTPSBluetooth(pPortRef->m_sLocation) &&
                          !GTrekpadStreamBluetoothDevice::CanRecoverTPSBTDeviceHandle(pPortRef->m_sLocation);
    const int64_t nResult =
        bNewLink ? OSOpenUnderConnectingSheet(Replace(Text(L"IDSX_CONNECTING_TO_TPSTREAM_BLUETOOTH"),
                                                      L"IDSX_CONNECTING_TO_TPSTREAM_BLUETOOTH_PORT_SUB",
                                                      pPortRef->m_sDisplayName),
                                              Open)
                 : Open();
    GApplicationServices& app = GApplicationServices::Get();
    // The device state is tested, not the result code, and the flag stops a second open from
    // taking a second request that a single disconnect would not give back.
    if (IsDeviceOpen() && !m_bKeepingAwake && app.GetApplicationObject() != nullptr)
    {
        app.PreventSleep();
        m_bKeepingAwake = true;
    }
    return nResult;
}

// Clearing the flag makes a repeated disconnect skip RestoreSleep, so one request is never given
// back twice. The pause comes last because it gives the link time after the base class has let it
// go.
void ZIDITrekpadStreamSource::Disconnect()
{
    if (m_bKeepingAwake)
        GApplicationServices::Get().RestoreSleep();
    m_bKeepingAwake = false;
    ZIDISource::Disconnect();
    GUtils::OSSleep(kDisconnectSettleMs);
}

cppstring ZIDITrekpadStreamSource::GetSourceTypeName()
{
    return IsBluetooth() ? Text(L"IDSX_TYPE_NAME_SOURCE_RUD_TREKPAD_STREAM_BLUETOOTH")
                         : ZIDISource::GetSourceTypeName();
}

void ZIDITrekpadStreamSource::SetPortDescription(const cppstring& sDescription)
{
    // Over Bluetooth the given description is ignored in favour of the port's display name.
    ZIDISource::SetPortDescription(IsBluetooth() ? m_PortRef.m_sDisplayName : sDescription);
}

// Returns 0 on success, the first status when the failure is no dropped block, and otherwise the
// result of the retry. The exit flag reaches only the calls made through the base class, not the
// first Bluetooth attempt.
int64_t ZIDITrekpadStreamSource::SendCmdAndGetResponse(unsigned char nCmd, void* pParams, long nParamBytes,
                                                       void* pResponse, long* pResponseBytes, long nTimeoutMs,
                                                       bool* pExitFlag)
{
    if (!IsBluetooth())
        return ZIDITrekpadBaseSource::SendCmdAndGetResponse(nCmd, pParams, nParamBytes, pResponse,
                                                            pResponseBytes, nTimeoutMs, pExitFlag);
    // The byte count is capacity on the way in and reply length on the way out. It is saved here
    // because the failed attempt may have changed it, and the retry needs the full capacity again.
    const long nRoom = pResponseBytes != nullptr ? *pResponseBytes : 0;
    const int32_t nStatus = HBIOSendCmdAndGetResponse(GetHBIODeviceHandle(), nCmd, pParams, nParamBytes,
                                                      pResponse, pResponseBytes, nTimeoutMs);
    if (nStatus == 0)
        return 0;
    // Called with false because this method posts the user's warning itself after the retry;
    // passing true would post it twice.
    if (!CorruptIncommingData(false))
        return nStatus;
    if (pResponseBytes != nullptr)
        *pResponseBytes = nRoom;
    // The link was cleared and the unit started afresh: once more, then the run stops and the user hears.
    const int64_t nRetry = ZIDITrekpadBaseSource::SendCmdAndGetResponse(
        nCmd, pParams, nParamBytes, pResponse, pResponseBytes, nTimeoutMs, pExitFlag);
    // A run is stopped whatever the retry returned, since a good second reply does not bring back
    // the dropped block. The messages are posted rather than handled here, so the caller gets its
    // result first.
    if (RUDIsCollecting())
    {
        GUtils::Trace(L"ZIDITrekpadStreamSource::SendCmdAndGetResponse PostAsyncMessage kStopCollection",
                      __FILE__, __func__, __LINE__);
        GMessenger::PostAsyncMessage(kAcquisitionManagerID, GMsg::kStopCollection, __FILE__, __func__,
                                     __LINE__);
    }
    GMessenger::PostAsyncMessage(kApplicationID, GMsg::kWarnCorruptIncomingData, __FILE__, __func__,
                                 __LINE__);
    return nRetry;
}

// Returns true only when a dropped block was found and the link reset; in each other case nothing
// is cleared or sent.
bool ZIDITrekpadStreamSource::CorruptIncommingData(bool bWarn)
{
    if (!IsBluetooth())
        return false;
    // The status has to be read before the clear and the init command below, as that command would
    // replace it.
    const uint8_t nStatus = GetHBIOLastCmdStatus(GetHBIODeviceHandle());
    // Masking out bit 1 lets two values through: 65 stays 65, and 67 & ~2 is also 65. A status of
    // 64 or 66 gives 64 and is not a dropped block.
    if ((nStatus & ~2) != kStatusDroppedBlock)
        return false;
    HBIO_Device_ClearIO(GetHBIODeviceHandle(), -1);
    // The base version is named explicitly. The override in this class would come back here on a
    // failure and could recurse.
    ZIDITrekpadBaseSource::SendCmdAndGetResponse(kCmdInit, nullptr, 0, nullptr, nullptr, kDefaultTimeoutMs,
                                                 nullptr);
    if (bWarn)
        GMessenger::PostAsyncMessage(kApplicationID, GMsg::kWarnCorruptIncomingData, __FILE__, __func__,
                                     __LINE__);
    GUtils::Trace(L"CorruptIncommingData reported a droped blob", __FILE__, __func__, __LINE__);
    return true;
}

// Stores the charge and whether it can be relied on; after a failed check the old percentage stays
// in m_fBatteryPercent but m_bBatteryOK is false.
void ZIDITrekpadStreamSource::DoBatteryCheck()
{
    // Lives until the method returns, so it spans the whole exchange with the unit.
    StStopRUDActivity stopReadouts;
    uint8_t nProperty = kPropertyBattery;
    std::array<uint8_t, kBatteryReplyBytes> reply = {};
    int32_t nBytes = kBatteryReplyBytes;
    // The charge is in the second byte, so a reply of fewer than 2 bytes counts as a failure even
    // with status 0.
    if (HBIO_Device_SendCmdAndGetResponse(GetHBIODeviceHandle(), kCmdProperty, &nProperty, 1, reply.data(),
                                          &nBytes, kBatteryTimeoutMs) == 0 &&
        nBytes >= 2)
    {
        m_fBatteryPercent = reply[1];
        m_bBatteryOK = true;
    }
    else
        m_bBatteryOK = false;
}

cppstring ZIDITrekpadStreamSource::GetBatteryStatusString()
{
    double fPercent = 0.0;
    if (!GetBatteryChargePercent(&fPercent))
        return Text(L"IDSX_TREKPAD_BATTERY_STATUS_UNKNOWN");
    // The fraction is cut off, not rounded: 99.7 shows as 99%.
    return std::to_wstring(static_cast<int64_t>(std::trunc(fPercent))) + L"%";
}

// Asks the unit on each call and returns an empty string when the command fails or brings nothing.
cppstring ZIDITrekpadStreamSource::GetDeviceName()
{
    StStopRUDActivity stopReadouts;
    uint8_t nProperty = kPropertyDeviceName;
    std::array<uint8_t, kNameReplyBytes> reply = {};
    int32_t nBytes = kNameReplyBytes;
    if (HBIO_Device_SendCmdAndGetResponse(GetHBIODeviceHandle(), kCmdProperty, &nProperty, 1, reply.data(),
                                          &nBytes, kNameTimeoutMs) != 0 ||
        nBytes < 1)
        return cppstring();
    // Byte 0 is not part of the name. The name ends at a zero byte or at the reply's end: with 4
    // bytes holding x, 'A', 'B', 0 the scan stops at 3 and 2 characters are taken. A reply of 1
    // byte gives an empty name.
    size_t nEnd = 1;
    while (nEnd < static_cast<size_t>(nBytes) && reply[nEnd] != 0)
        ++nEnd;
    return GTextUtils::ConvertUTF8StringToUTF16WideString(
        std::string(reinterpret_cast<const char*>(reply.data() + 1), nEnd - 1));
}

// Appends to whatever the base check reports, so its text is kept. The interval must be above 0
// before it is divided into 1; a NaN interval fails the same test.
cppstring ZIDITrekpadStreamSource::CheckConfigForCollect(GCollectionRecord* pRecord, bool bAboutToCollect)
{
    cppstring sResult = ZIDISource::CheckConfigForCollect(pRecord, bAboutToCollect);
    if (!IsBluetooth() || pRecord == nullptr || !(pRecord->m_fDeltaT > 0))
        return sResult;
    const SBluetoothLimits& limits = Limits();
    const double fRate = 1.0 / pRecord->m_fDeltaT;
    const auto nSamples = static_cast<int64_t>(pRecord->m_nNumSamples);
    const ZIDIBrain* pManager = DevUZABrain(false);
    const uint64_t nSensors = pManager != nullptr ? pManager->GetNumSensors(kSensorTypeInput, GetID()) : 0;
    const bool bTriggered = pRecord->m_bTriggerEnabled;
    // Limits are held per second but shown in the record's time unit, rounded to the nearest whole
    // number.
    auto RateToken = [&](int64_t nLimit)
    {
        const double fInUnit =
            GTimeUtils::ConvertRateInSecondsToTime(static_cast<double>(nLimit), pRecord->m_eTimeUnit);
        return GTextUtils::LongToCPPString(static_cast<int64_t>(std::llround(fInUnit)));
    };
    const cppstring sUnits = GTimeUtils::GetStringFromTimeUnit(pRecord->m_eTimeUnit, true, true);
    auto Message = [&](const wchar_t* pKey, int64_t nLimit, bool bPoints)
    {
        cppstring sMessage = GTextUtils::StringReplace(Text(pKey), Text(L"IDSX_TREKPAD_BLUETOOTH_RATE_PARAM"),
                                                       RateToken(nLimit), cppstring(), cppstring());
        if (bPoints)
            sMessage = Replace(sMessage, L"IDSX_TREKPAD_BLUETOOTH_POINTS_PARAM",
                               GTextUtils::LongToCPPString(limits.nMostHighSpeedPoints));
        return Replace(sMessage, L"IDSX_TREKPAD_BLUETOOTH_POINTS_UNITS_PARAM", sUnits);
    };
    // The tests run in order and stop at the first hit, so a long fast run gets the points message
    // even if it is also triggered. With limits of 10000 per second and 4000 points, an interval
    // of 0.00005 s is a rate of 20000, refused at 4001 samples and passed by this test at 4000. A
    // count of 0 sensors meets neither trigger test.
    if (fRate > static_cast<double>(limits.nFastestRate) && nSamples > limits.nMostHighSpeedPoints)
        sResult += Message(L"IDSX_TREKPAD_BLUETOOTH_TOO_MANY_HIGHSPEED_POINTS", limits.nFastestRate, true);
    else if (nSensors == 1 && bTriggered && fRate > static_cast<double>(limits.nFastestTriggeredOne))
        sResult +=
            Message(L"IDSX_TREKPAD_BLUETOOTH_TOO_FAST_TRIGGERING_ONE", limits.nFastestTriggeredOne, false);
    else if (nSensors > 1 && bTriggered && fRate > static_cast<double>(limits.nFastestTriggeredMany))
        sResult +=
            Message(L"IDSX_TREKPAD_BLUETOOTH_TOO_FAST_TRIGGERING_MANY", limits.nFastestTriggeredMany, false);
    return sResult;
}

// On success the list is replaced by a single port, dropping earlier entries; when nothing is
// found it is left untouched and false is returned.
bool ZIDITrekpadStreamSource::ScanForStreamDevices(std::vector<GPortRef>* pPorts, bool bUsePicker)
{
    if (!GUtils::AssertPreamble(pPorts != nullptr, __FILE__, __func__, __LINE__, L"No list"))
        return false;
    GPortRef found;
    bool bFound = false;
    if (bUsePicker)
        bFound = GTrekpadStreamBluetoothDevice::OSRunSystemDevicePicker(&found);
    else
    {
        const std::vector<GPortRef> vUnits = GTrekpadStreamBluetoothDevice::OSGetAvailableTPStreams();
        if (!vUnits.empty())
        {
            // Only the location of the first unit is used; the full port reference is built anew
            // from it.
            found = GTrekpadStreamBluetoothDevice::OSBluetoothPortRefFromLocation(vUnits.front().m_sLocation);
            bFound = true;
        }
    }
    if (!bFound)
        return false;
    GTrekpadStreamBluetoothDevice::MarkBTStreamClosed(found.m_sLocation);
    pPorts->assign(1, found);
    return true;
}
