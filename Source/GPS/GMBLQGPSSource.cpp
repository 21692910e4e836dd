/*
 * Drives the GPS sensor through the QGPS library: opens the device for a port, reads its firmware
 * and information text, and keeps the last position record. FetchDataFromDevice replaces that
 * record and the getters turn copies of it into decimal degrees, with a mutex between the two
 * because a collection worker and the display may use it at once. A fix value of 0 marks a record
 * without a position. Separately, static functions list the attached devices, and
 * PollForNewDevices compares successive lists to post plug and unplug messages.
 */
#include "GPS/GMBLQGPSSource.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/GVersion.h"
#include "GPS/GMBLGPSCore.h"
#include "GPS/GQGPSDeviceIO.h"
#include "GPS/ZIDICollectHandlerQGPS.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

// Names seen by the latest poll, shared by the whole class. It starts empty, so devices already
// attached at the first poll count as new.
std::vector<cppstring> GMBLQGPSSource::sDeviceNameSnapshot;

namespace
{
// The device's text from a library buffer.
cppstring FromBuffer(const char* pBuffer, size_t nSize)
{
    // strnlen bounds the search for the terminator, so a name that fills the whole buffer is not
    // read past its end.
    return GTextUtils::ConvertUTF8StringToUTF16WideString(std::string(pBuffer, strnlen(pBuffer, nSize)));
}

// A decimal number at the start of the text, read in the C locale; false when there is none.
bool ReadNumber(std::string_view sText, double* pValue)
{
    // from_chars accepts neither leading blanks nor a plus sign, so both are stepped over first.
    // Reading stops at the first character that does not fit: " +2.15 beta" gives 2.15.
    size_t nStart = 0;
    while (nStart < sText.size() && (sText[nStart] == ' ' || sText[nStart] == '\t'))
        ++nStart;
    if (nStart < sText.size() && sText[nStart] == '+')
        ++nStart;
    const auto result = std::from_chars(sText.data() + nStart, sText.data() + sText.size(), *pValue);
    // from_chars also parses "inf" and "nan", which the finite test turns away. Callers must use
    // the value only when the result is true.
    return result.ec == std::errc() && std::isfinite(*pValue);
}

void PostPortMessage(GMsg::EMessage eMessage, const cppstring& sName)
{
    SMessage message;
    message.m_nTargetID = kStdObjectTypeAppBrain;
    message.m_eMessage = eMessage;
    // The message is handled after this function has returned, so the port is allocated on the
    // heap and the ownership flag below hands it to the message.
    message.m_pData = new GPortRef(kPortTypeUSB, sName, sName, GMBLQGPSSource::kVendorID,
                                   GMBLQGPSSource::kProductID, nullptr, 0);
    message.m_bOwnsData = true;
    GMessenger::PostAsyncMessage(std::move(message), __FILE__, __func__, __LINE__);
}
} // namespace

GMBLQGPSSource::GMBLQGPSSource(GStdObject* pParent) : GMBLGPSSource(kStdObjectTypeSourceRUDQGPS, pParent)
{
    // -1 means the connection has not been tested; RUDTestConnection replaces it with the version
    // it finds, or with 0 if it finds none.
    SetFirmwareVersion(-1.0);
    ClearLastRecord();
}

GMBLQGPSSource::~GMBLQGPSSource()
{
    // The worker ends while the record it writes still exists.
    RUDDestroyCollectHandler();
}

int64_t GMBLQGPSSource::Message(GMsg::EMessage eMessage, void* pData)
{
    if (eMessage == kTreatAsUnplugged)
    {
        // The handler gets a local copy, which stays valid for the whole call even if the source
        // is removed meanwhile. For the same reason no member is used after the call.
        GPortRef port = m_PortRef;
        GMessenger::AppMessage(GMsg::kUSBUnplugMessage, &port);
        return 1;
    }
    return ZIDISource::Message(eMessage, pData);
}

int64_t GMBLQGPSSource::InitDevice(GPortRef* pPortRef)
{
    if (pPortRef == nullptr)
        return 0;
    // The port is copied before the device is made, because the device is given the address of
    // this member and not of the caller's object. The old device is deleted before its pointer is
    // overwritten. The return value is 0 for a null port too, in which case the old device stays.
    m_PortRef = *pPortRef;
    DeleteDevice();
    m_pDevice = new GQGPSDeviceIO(this, &m_PortRef);
    return 0;
}

// Returns 0 whatever happens; the outcome shows in the firmware version and in m_sGPSInformation,
// which keeps its earlier text when the device gives none.
int64_t GMBLQGPSSource::RUDTestConnection()
{
    bool bFirmwareFound = false;
    auto* pDevice = dynamic_cast<GQGPSDeviceIO*>(m_pDevice);
    std::string sText;
    if (pDevice != nullptr && pDevice->GetInfoString(&sText) == 0)
    {
        for (const char* pTag : {kFirmwareTag1, kFirmwareTag2})
        {
            const size_t nAt = sText.find(pTag);
            if (nAt == std::string::npos)
                continue;
            // Skips the tag and one separator character. A tag of 8 characters found at position
            // 20 puts the number at 29.
            const size_t nNumber = nAt + std::strlen(pTag) + 1;
            double fVersion = 0.0;
            // substr throws when the start lies past the end, hence the length test. A start
            // exactly at the end gives an empty text, which ReadNumber rejects.
            if (nNumber <= sText.size() && ReadNumber(std::string_view(sText).substr(nNumber), &fVersion))
            {
                SetFirmwareVersion(fVersion);
                bFirmwareFound = true;
            }
            // The first tag present decides: if its number is unreadable, the second tag is not
            // tried.
            break;
        }
        if (!sText.empty())
        {
            int32_t nParts[4] = {};
            QGPS_Get_Library_Version(&nParts[0], &nParts[1], &nParts[2], &nParts[3]);
            cppstring sVersion;
            for (int i = 0; i < 4; ++i)
                sVersion += (i > 0 ? L"." : L"") + GTextUtils::LongToCPPString(nParts[i]);
            // The device's text separates its items with "; ", and each separator becomes a line
            // break for the setup window.
            cppstring sInfo = L"QGPS_SDK " + GVersion(sVersion).GetString(1) + L"\n" +
                              GTextUtils::ConvertUTF8StringToUTF16WideString(sText);
            m_sGPSInformation = GTextUtils::StringReplace(sInfo, L"; ", L"\n");
        }
    }
    if (!bFirmwareFound)
        SetFirmwareVersion(0.0);
    return 0;
}

void GMBLQGPSSource::RUDCreateCollectHandler()
{
    // Data generation stops before its handler is destroyed, and the old handler goes before the
    // new one is added, so a source never has two.
    StopGeneratingData();
    RUDDestroyCollectHandler();
    RUDAddCollectHandler(new ZIDICollectHandlerQGPS(this));
}

void GMBLQGPSSource::AddOfflineSensors()
{
    ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr)
        return;
    for (uint64_t nChannel = kFirstChannel; nChannel <= kLastChannel; ++nChannel)
    {
        const cppstring sName = GetSensorIDNameFromChannelIndex(nChannel);
        if (!sName.empty())
            pManager->ConnectSensorToChannel(GetID(), nChannel, sName, 0, false);
    }
    // Sensor defaults come after the channels are connected, since the setup works from the
    // connected sensors. It runs only for a document with automatic setup enabled and a record in
    // full-spectrum mode.
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    const GCollectionRecord* pRecord = pManager->GetCollectionRecord(false);
    if (pDocument != nullptr && pDocument->IsAutomaticEnabled() && pRecord != nullptr &&
        pRecord->m_eUserCollectMode == kUserCollectModeFullSpectrum)
        pManager->SetUpCollectionUsingSensorDefaults();
}

// Returns a copy made under the lock, so a getter that combines several fields works on one record
// even if a fetch replaces it meanwhile.
QGPS_POS_RECORD GMBLQGPSSource::Record() const
{
    std::lock_guard<std::mutex> lock(m_RecordLock);
    return m_LastRecord;
}

void GMBLQGPSSource::ClearLastRecord()
{
    std::lock_guard<std::mutex> lock(m_RecordLock);
    // Zeroing also sets the fix to 0, so latitude and longitude read NaN until a fetch succeeds.
    // The two error fields then get their stored default instead of 0, which would claim a perfect
    // position.
    std::memset(&m_LastRecord, 0, sizeof(m_LastRecord));
    m_LastRecord.m_fHorizontalError = SGPSLocation::kStoredHorizontalError;
    m_LastRecord.m_fSecondError = SGPSLocation::kStoredHorizontalError;
}

bool GMBLQGPSSource::FetchDataFromDevice()
{
    auto* pDevice = dynamic_cast<GQGPSDeviceIO*>(m_pDevice);
    // No device, no handle or a failed read: no fix, so every channel reads NaN. Only a read that failed
    // asks for the source to go.
    const bool bHandle = pDevice != nullptr && pDevice->IsOpen() && pDevice->HasHandle();
    // The device is read into a copy with the lock free, so getters are not held up by a slow
    // read. The trouble handler also runs before the lock is taken: std::mutex is not recursive,
    // and a path from there back to Record() would hang.
    QGPS_POS_RECORD record = Record();
    const bool bFetched = bHandle && pDevice->GetReading(&record) == 0;
    if (!bFetched && bHandle)
        HandleTroubleCommunicating();
    std::lock_guard<std::mutex> lock(m_RecordLock);
    m_LastRecord = record;
    if (!bFetched)
        m_LastRecord.m_nFix = 0;
    // Covers both a failed read and a good read without a position. Latitude and longitude are
    // left as they are because their getters test the fix themselves; the other values are blanked
    // here.
    if (m_LastRecord.m_nFix == 0)
    {
        m_LastRecord.m_nSatellites = 0;
        m_LastRecord.m_fAltitude = NAN;
        m_LastRecord.m_fSpeed = NAN;
        m_LastRecord.m_fDirection = NAN;
        m_LastRecord.m_fHorizontalError = NAN;
        m_LastRecord.m_fSecondError = SGPSLocation::kStoredHorizontalError;
    }
    // True means the read succeeded, not that there is a position: a device still searching for
    // satellites returns true with a fix of 0.
    return bFetched;
}

double GMBLQGPSSource::GetLastLatitude() const
{
    const QGPS_POS_RECORD record = Record();
    if (record.m_nFix == 0)
        return NAN;
    // The record holds whole degrees and minutes apart, with the sign in the hemisphere field. 48
    // degrees and 30 minutes give 48.5, and a non-zero hemisphere makes it -48.5. The sign goes on
    // after the sum; otherwise the minutes would count the wrong way.
    const double fValue = record.m_fLatitudeDegrees + record.m_fLatitudeMinutes / 60.0;
    return record.m_nLatitudeHemisphere == 0 ? fValue : -fValue;
}

double GMBLQGPSSource::GetLastLongitude() const
{
    const QGPS_POS_RECORD record = Record();
    if (record.m_nFix == 0)
        return NAN;
    const double fValue = record.m_fLongitudeDegrees + record.m_fLongitudeMinutes / 60.0;
    return record.m_nLongitudeHemisphere == 0 ? fValue : -fValue;
}

// Adds to the caller's lists without clearing them. With a null pNames it returns at once, so
// pSystemPorts is not filled either.
void GMBLQGPSSource::GetUnusedPorts(bool /*bDisplayNames*/, std::vector<cppstring>* pNames,
                                    std::vector<int32_t>* pKinds, std::set<cppstring>* pSystemPorts)
{
    if (pNames == nullptr)
        return;
    QGPS_DeviceList* pList = nullptr;
    if (!QGPS_Get_All_Devices(&pList))
        return;
    const int32_t nCount = QGPS_Count_Device_Array(pList);
    for (int32_t i = 0; i < nCount; ++i)
    {
        QGPS_DeviceRef pDevice = QGPS_Get_Device_At_Index(pList, i);
        char name[kNameBufferSize] = {};
        if (QGPS_Get_Device_Name(pDevice, name, kNameBufferSize) != 0)
            continue;
        // An open device is in use and stays out of the names, but its system port is still
        // collected below. Names and kinds grow together, so equal indexes belong to the same
        // device.
        if (!QGPS_Device_Is_Open(pDevice))
        {
            pNames->push_back(FromBuffer(name, sizeof(name)));
            if (pKinds != nullptr)
                pKinds->push_back(kConnectQGPS);
        }
        char port[kNameBufferSize] = {};
        if (pSystemPorts != nullptr && QGPS_Get_Device_System_Port(pDevice, port, kNameBufferSize) == 0)
            pSystemPorts->insert(FromBuffer(port, sizeof(port)));
    }
    // Names and ports were copied into strings above, so nothing refers to the library's list once
    // it is destroyed.
    QGPS_Destroy_Device_List(pList);
}

// Unlike GetUnusedPorts this includes open devices. The poll compares these lists, and leaving out
// a device when it is opened would look like an unplug.
std::vector<cppstring> GMBLQGPSSource::GetAllDevices()
{
    std::vector<cppstring> vNames;
    QGPS_DeviceList* pList = nullptr;
    if (!QGPS_Get_All_Devices(&pList))
        return vNames;
    const int32_t nCount = QGPS_Count_Device_Array(pList);
    for (int32_t i = 0; i < nCount; ++i)
    {
        QGPS_DeviceRef pDevice = QGPS_Get_Device_At_Index(pList, i);
        char name[kNameBufferSize] = {};
        if (QGPS_Get_Device_Name(pDevice, name, kNameBufferSize) != 0 || QGPS_Device_Is_Unplugged(pDevice))
            continue;
        vNames.push_back(FromBuffer(name, sizeof(name)));
    }
    QGPS_Destroy_Device_List(pList);
    return vNames;
}

std::vector<GPortRef> GMBLQGPSSource::GetAvailablePorts()
{
    std::vector<cppstring> vNames;
    GetUnusedPorts(false, &vNames, nullptr, nullptr);
    std::vector<GPortRef> vPorts;
    for (const cppstring& sName : vNames)
        vPorts.emplace_back(kPortTypeUSB, sName, sName, 0, 0, nullptr, 0);
    return vPorts;
}

// With A and B seen before and B and C now, it posts an unplug for A and then a plug for C. The
// snapshot is replaced at the end, so each change is reported once.
void GMBLQGPSSource::PollForNewDevices()
{
    const std::vector<cppstring> vCurrent = GetAllDevices();
    const std::vector<cppstring> vPrevious = sDeviceNameSnapshot;
    for (const cppstring& sName : GUtils::GetOldStrings(vPrevious, vCurrent))
        PostPortMessage(GMsg::kUSBUnplugMessage, sName);
    for (const cppstring& sName : GUtils::GetNewStrings(vPrevious, vCurrent))
        PostPortMessage(GMsg::kUSBPlugMessage, sName);
    sDeviceNameSnapshot = vCurrent;
}
