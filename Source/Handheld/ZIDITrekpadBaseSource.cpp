/*
 * Keeps the link to a handheld unit and supplies defaults that its models can override. InitDevice
 * makes the device for a port, and GetHBIODeviceHandle hands that device's handle, or null, to the
 * commands. SendCmdAndGetResponse and GetNextResponse go through static wrappers that convert the
 * byte counts, and they turn a failure into trouble handling. The version and serial number are
 * decoded from such exchanges, and the serial number is then cached as text. The rest maps channel
 * numbers to types and names and lists attached units that no source uses yet.
 */
#include "Handheld/ZIDITrekpadBaseSource.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GDeviceIO.h"
#include "Collection/GUSBVendors.h"
#include "Handheld/GTrekpadDevice.h"
#include "Sensors/ZIDICommon.h"

#include <array>
#include <cstdio>
#include <cstring>

// Static, so all handheld sources in the process share one library handle and one opening time.
void* ZIDITrekpadBaseSource::m_HBIOLibraryHandle = nullptr;
uint32_t ZIDITrekpadBaseSource::m_HBIO_Init_timestamp = 0;

namespace
{
constexpr uint8_t kSerialNumberSelector = 100;
// Sets both the length asked for in the read request and the size of the reply buffer, so the two
// cannot drift apart. The request holds it in a single byte.
constexpr uint8_t kSerialNumberBytes = 118;
// TPGetDAQVersion reads up to byte 4 of this reply, so it cannot be smaller than 5.
constexpr long kStatusReplyBytes = 5;
} // namespace

// The text starts as the "not found" string, which GetSerialNumberString treats as nothing cached,
// so the first call with an open device asks the unit.
ZIDITrekpadBaseSource::ZIDITrekpadBaseSource(EStdObjectType eType, GStdObject* pParent)
    : ZIDIBufferedMeasurementSource(eType, pParent),
      m_sSerialNumberText(QBXResourceStrings::StringValueForKey(L"IDSX_TP_SN_NOT_FOUND_SN"))
{
}

ZIDITrekpadBaseSource::~ZIDITrekpadBaseSource()
{
    // The workers go while this class's operations still answer them.
    StopGeneratingData();
    RUDDestroyCollectHandler();
}

bool ZIDITrekpadBaseSource::IsTalking() const
{
    // Both conditions are needed: a handle can still exist after trouble was reported, and a
    // source without a device has no trouble to report.
    return !m_bTroubleCommunicating.load() && GetHBIODeviceHandle() != nullptr;
}

// -- Slots the handheld adds.

cppstring ZIDITrekpadBaseSource::GetDeviceName()
{
    return cppstring();
}

bool ZIDITrekpadBaseSource::IsBuiltInChannelEnabled(unsigned long /*nChannelIndex*/)
{
    return false;
}

bool ZIDITrekpadBaseSource::IsBuiltInChannelSupported(unsigned long /*nChannelIndex*/)
{
    return false;
}

uint64_t ZIDITrekpadBaseSource::GetNumAnalogChannels()
{
    return 4;
}

uint64_t ZIDITrekpadBaseSource::GetNumDigitalChannels()
{
    return 2;
}

void ZIDITrekpadBaseSource::SetChannelCollecting(unsigned long /*nChannelIndex*/, bool /*bOn*/)
{
}

bool ZIDITrekpadBaseSource::CorruptIncommingData(bool /*bReset*/)
{
    return false;
}

bool ZIDITrekpadBaseSource::IsAudioCapable()
{
    return false;
}

bool ZIDITrekpadBaseSource::CheckVersionInNeedOfUpdate()
{
    return false;
}

bool ZIDITrekpadBaseSource::UseDAQSlaveVersionComponent()
{
    return false;
}

// Runs the check first, so the percentage and the result come from the same refresh. A null
// pPercent is allowed when just the result is wanted.
bool ZIDITrekpadBaseSource::GetBatteryChargePercent(double* pPercent)
{
    DoBatteryCheck();
    if (pPercent != nullptr)
        *pPercent = m_fBatteryPercent;
    return m_bBatteryOK;
}

// Sets fixed values: this class asks the unit nothing and reports a full battery. The queries
// below read the two members after calling this virtual method, so an override that sets both
// members serves them all.
void ZIDITrekpadBaseSource::DoBatteryCheck()
{
    m_bBatteryOK = true;
    m_fBatteryPercent = 100.0;
}

bool ZIDITrekpadBaseSource::IsBatteryStatusOK()
{
    DoBatteryCheck();
    return m_bBatteryOK;
}

cppstring ZIDITrekpadBaseSource::GetBatteryStatusString()
{
    double fPercent = 0.0;
    // The result decides whether a state is known at all; the percentage itself is not used in the
    // text. With the fixed values of DoBatteryCheck the text is the OK one.
    if (!GetBatteryChargePercent(&fPercent))
        return QBXResourceStrings::StringValueForKey(L"IDSX_TREKPAD_BATTERY_STATUS_UNKNOWN");
    return QBXResourceStrings::StringValueForKey(IsBatteryStatusOK() ? L"IDSX_TREKPAD_BATTERY_STATUS_OK"
                                                                     : L"IDSX_TREKPAD_BATTERY_STATUS_LOW");
}

// -- The unit's file system: none on this model.

bool ZIDITrekpadBaseSource::TPListFolderContents(const cppstring& /*sPath*/,
                                                 std::vector<SFileFolderInfo>* pList)
{
    // Emptied even though the call fails, so a caller that reuses its list does not show the
    // entries of an earlier folder.
    if (pList != nullptr)
        pList->clear();
    return false;
}

bool ZIDITrekpadBaseSource::TPCopyFileToTrekpad(GFileRef* /*pLocalFile*/, const cppstring& /*sPath*/)
{
    return false;
}

bool ZIDITrekpadBaseSource::TPCopyFileFromTrekpad(const cppstring& /*sPath*/, GFileRef* /*pLocalFile*/,
                                                  bool /*bQuiet*/)
{
    return false;
}

bool ZIDITrekpadBaseSource::TPCreateFolder(const cppstring& /*sParentPath*/, const cppstring& /*sName*/)
{
    return false;
}

bool ZIDITrekpadBaseSource::TPDeleteFolderOrFile(bool /*bFolder*/, const cppstring& /*sPath*/)
{
    return false;
}

uint8_t ZIDITrekpadBaseSource::TPGetFileOrFolderAttributes(const cppstring& /*sPath*/)
{
    return 0;
}

bool ZIDITrekpadBaseSource::TPSetTrekpadTime()
{
    return false;
}

bool ZIDITrekpadBaseSource::TPExecute(const cppstring& /*sCommand*/,
                                      const std::vector<cppstring>& /*vArguments*/, int* /*pExitStatus*/,
                                      cppstring* /*pOutput*/, bool /*bHandleTrouble*/, bool /*bSearchPath*/,
                                      unsigned long /*nTimeoutMs*/)
{
    return false;
}

std::vector<cppstring> ZIDITrekpadBaseSource::TPGetPath()
{
    return {};
}

bool ZIDITrekpadBaseSource::TPGetUmbrellaVersion(GVersion* /*pVersion*/)
{
    return false;
}

cppstring ZIDITrekpadBaseSource::BuiltInSensorIDNameOfChannel(unsigned long nChannelIndex)
{
    if (nChannelIndex == 7)
        return ZIDICommon::k_sTrekpadInternalTemperature;
    if (nChannelIndex == 8)
        return ZIDICommon::k_sTrekpadAudioIDName;
    return cppstring();
}

// -- The document, the device link.

bool ZIDITrekpadBaseSource::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // Broadcasts are held back while the base class reads the tag. The counter is stepped rather
    // than set, so nested holds add up, and the increment afterwards must stay paired with this
    // line.
    --m_nBroadcastEnabled;
    const bool bResult = ZIDISource::ProcessTag(reader, eTag);
    ++m_nBroadcastEnabled;
    return bResult;
}

// Can be called again to move the source to another port. Only a null port reference is an error:
// a port of type none or without a display name leaves the source without a device and still
// returns 0.
int64_t ZIDITrekpadBaseSource::InitDevice(GPortRef* pPortRef)
{
    if (pPortRef == nullptr)
        return -1;
    // Copied before the old device goes, and kept even when no new device is made below.
    m_PortRef = *pPortRef;
    if (m_pDevice != nullptr)
    {
        // The old device is closed before it is deleted, and both happen before the new one is
        // created, so two devices never hold the port for this source at once.
        CloseDevice();
        DeleteDevice();
    }
    if (pPortRef->m_ePortType != kPortTypeNone && !pPortRef->m_sDisplayName.empty())
        m_pDevice = new GTrekpadDevice(kStdObjectTypeDeviceIOTrekpad, this, pPortRef);
    return 0;
}

GTrekpadDevice* ZIDITrekpadBaseSource::GetTrekpadDevice() const
{
    // The type tag is checked before the cast because m_pDevice is a base-class pointer. A device
    // of another kind is treated like no device, which makes the handle below null as well.
    return m_pDevice != nullptr && m_pDevice->m_eStdType == kStdObjectTypeDeviceIOTrekpad
               ? static_cast<GTrekpadDevice*>(m_pDevice)
               : nullptr;
}

HBIO_DEVICE_HANDLE ZIDITrekpadBaseSource::GetHBIODeviceHandle() const
{
    const GTrekpadDevice* pDevice = GetTrekpadDevice();
    return pDevice != nullptr ? pDevice->GetHBIODeviceHandle() : nullptr;
}

bool ZIDITrekpadBaseSource::IsTryCreationAgain()
{
    const GTrekpadDevice* pDevice = GetTrekpadDevice();
    // Without a device there is nothing that could rule out another attempt, so the answer is
    // true.
    return pDevice == nullptr || pDevice->IsTryCreationAgain();
}

// -- Commands.

int64_t ZIDITrekpadBaseSource::SendCmd(unsigned char nCmd, void* pParams, long nParamBytes,
                                       unsigned int* pSignature)
{
    // A local takes the signature, so the library has somewhere to write when the caller passes
    // null. The caller's copy is filled in before the status is tested, and so after a failure
    // too.
    uint32_t nSignature = 0;
    const int32_t nStatus = HBIO_Device_SendCmd(GetHBIODeviceHandle(), nCmd, pParams,
                                                static_cast<int32_t>(nParamBytes), &nSignature);
    if (pSignature != nullptr)
        *pSignature = nSignature;
    if (nStatus == 0)
        return 0;
    HandleTroubleCommunicating();
    // The library's own status is dropped here; callers learn just that the command failed.
    // SendCmdAndGetResponse below returns the status itself.
    return -1;
}

// The exit flag is not looked at, so setting it does not shorten a wait: nTimeoutMs is the limit
// handed to the library. A timeout that the library reports as a nonzero status counts as trouble
// like any other failure.
int64_t ZIDITrekpadBaseSource::GetNextResponse(void* pResponse, long* pResponseBytes, unsigned char* pCmd,
                                               bool* pStatusOnly, unsigned int* pSignature, long nTimeoutMs,
                                               bool* /*pExitFlag*/)
{
    if (HBIOGetNextResponse(GetHBIODeviceHandle(), pResponse, pResponseBytes, pCmd, pStatusOnly, pSignature,
                            nTimeoutMs) == 0)
        return 0;
    HandleTroubleCommunicating();
    return -1;
}

int32_t ZIDITrekpadBaseSource::HBIOGetNextResponse(HBIO_DEVICE_HANDLE hDevice, void* pResponse,
                                                   long* pResponseBytes, unsigned char* pCmd,
                                                   bool* pStatusOnly, unsigned int* pSignature,
                                                   long nTimeoutMs)
{
    // On entry the count is the room in pResponse, on return the bytes received. It passes through
    // an int32_t because long is 64 bits wide on some platforms and its address could not be given
    // to the library. A null pointer means a room of 0.
    int32_t nBytes = pResponseBytes != nullptr ? static_cast<int32_t>(*pResponseBytes) : 0;
    uint8_t nCmd = 0;
    bool bError = false;
    uint32_t nSignature = 0;
    const int32_t nStatus = HBIO_Device_GetNextResponse(hDevice, pResponse, &nBytes, &nCmd, &bError,
                                                        &nSignature, static_cast<int32_t>(nTimeoutMs));
    // A failed read sets the count to 0, so a caller that checks the length alone does not take
    // the old capacity for received data.
    if (pResponseBytes != nullptr)
        *pResponseBytes = nStatus == 0 ? nBytes : 0;
    // The optional outputs are written whatever the status; they are 0 or false if the library
    // left them alone.
    if (pCmd != nullptr)
        *pCmd = nCmd;
    if (pStatusOnly != nullptr)
        *pStatusOnly = bError;
    if (pSignature != nullptr)
        *pSignature = nSignature;
    return nStatus;
}

int32_t ZIDITrekpadBaseSource::HBIOSendCmdAndGetResponse(HBIO_DEVICE_HANDLE hDevice, unsigned char nCmd,
                                                         void* pParams, long nParamBytes, void* pResponse,
                                                         long* pResponseBytes, long nTimeoutMs)
{
    int32_t nBytes = pResponseBytes != nullptr ? static_cast<int32_t>(*pResponseBytes) : 0;
    // Unlike the wrapper above, a missing count is passed on as null instead of as a count of 0,
    // for commands whose reply is of no interest.
    const int32_t nStatus = HBIO_Device_SendCmdAndGetResponse(
        hDevice, nCmd, pParams, static_cast<int32_t>(nParamBytes), pResponse,
        pResponseBytes != nullptr ? &nBytes : nullptr, static_cast<int32_t>(nTimeoutMs));
    if (pResponseBytes != nullptr)
        *pResponseBytes = nStatus == 0 ? nBytes : 0;
    return nStatus;
}

int64_t ZIDITrekpadBaseSource::SendCmdAndGetResponse(unsigned char nCmd, void* pParams, long nParamBytes,
                                                     void* pResponse, long* pResponseBytes, long nTimeoutMs,
                                                     bool* /*pExitFlag*/)
{
    const int32_t nStatus = HBIOSendCmdAndGetResponse(GetHBIODeviceHandle(), nCmd, pParams, nParamBytes,
                                                      pResponse, pResponseBytes, nTimeoutMs);
    if (nStatus == 0)
        return 0;
    HandleTroubleCommunicating();
    // Returns the library's status, whose sign is not fixed here, so callers compare with 0 and
    // not with -1.
    return nStatus;
}

int64_t ZIDITrekpadBaseSource::SendCmdAndGetResponseAllowFailure(unsigned char nCmd, void* pParams,
                                                                 long nParamBytes, void* pResponse,
                                                                 long* pResponseBytes, long nTimeoutMs,
                                                                 bool* /*pExitFlag*/)
{
    const int32_t nStatus = HBIOSendCmdAndGetResponse(GetHBIODeviceHandle(), nCmd, pParams, nParamBytes,
                                                      pResponse, pResponseBytes, nTimeoutMs);
    if (nStatus == 0)
        return 0;
    GUtils::Trace(L"============= SendCmdAndGetResponseWithRetry failed 2nd try also ============= ",
                  __FILE__, __func__, __LINE__);
    // The refusal is told to the caller, which must not read the reply; no trouble handling.
    return nStatus;
}

uint8_t ZIDITrekpadBaseSource::GetHBIOLastCmdStatus(HBIO_DEVICE_HANDLE hDevice)
{
    uint8_t nCmd = 0;
    uint8_t nStatus = 0;
    uint8_t nFirst = 0;
    uint8_t nReserved = 0;
    HBIO_Device_GetLastCmdResponseStatus(hDevice, &nCmd, &nStatus, &nFirst, &nReserved);
    // The locals start at 0, so 0 is also the answer when the library writes no status.
    return nStatus;
}

cppstring ZIDITrekpadBaseSource::GetHBIOVersionString()
{
    uint16_t nMajor = 0;
    uint16_t nMinor = 0;
    HBIO_GetDLLVersion(m_HBIOLibraryHandle, &nMajor, &nMinor);
    return GTextUtils::LongToCPPString(nMajor) + L"." + GTextUtils::LongToCPPString(nMinor);
}

// -- Identification.

int64_t ZIDITrekpadBaseSource::RUDTestConnection()
{
    std::array<uint8_t, kStatusReplyBytes> reply = {};
    int32_t nBytes = kStatusReplyBytes;
    // Calls the library directly and not through SendCmdAndGetResponse, so a unit that does not
    // answer this first probe fails the test without starting the trouble handling.
    if (HBIO_Device_SendCmdAndGetResponse(GetHBIODeviceHandle(), kCmdStatus, nullptr, 0, reply.data(),
                                          &nBytes, kStatusTimeoutMs) != 0)
        return -1;
    const bool bVersion = TPGetDAQVersion(&m_DAQVersion);
    const bool bCheck = bVersion && CheckVersionInNeedOfUpdate();
    // Called for its effect: it fills the cached serial number while the unit is known to answer.
    // Its result does not influence the test.
    GetSerialNumberString();
    return bVersion && bCheck ? 0 : -1;
}

bool ZIDITrekpadBaseSource::TPGetDAQVersion(GVersion* pVersion)
{
    if (!GUtils::AssertPreamble(pVersion != nullptr, __FILE__, __func__, __LINE__, L"No version"))
        return false;
    std::array<uint8_t, kStatusReplyBytes> reply = {};
    long nBytes = kStatusReplyBytes;
    // A reply too short for the version's bytes is no version.
    if (SendCmdAndGetResponse(kCmdStatus, nullptr, 0, reply.data(), &nBytes, kStatusTimeoutMs, nullptr) !=
            0 ||
        nBytes < kStatusReplyBytes)
        return false;
    // The major number is the low four bits alone, while the minor one is two decimal digits in
    // BCD. Bytes 2 and 1 of 0x01 and 0x23 give 1 and 23.
    const int32_t nMajor = reply[2] & 0xF;
    const int32_t nMinor = BCD(reply[1]);
    const bool bFour = UseDAQSlaveVersionComponent();
    const int32_t nThird = bFour ? reply[4] & 0xF : 0;
    const int32_t nFourth = bFour ? BCD(reply[3]) : 0;
    pVersion->SetString(std::to_wstring(nMajor) + L"." + std::to_wstring(nMinor) + L"." +
                        std::to_wstring(nThird) + L"." + std::to_wstring(nFourth));
    return true;
}

// Looks in three places in order: the cached text, the document's number if no device is open,
// then the unit. A "not found" text does not count as cached, so a failed read is tried again at
// the next call, with a wait of up to kDefaultTimeoutMs.
cppstring ZIDITrekpadBaseSource::GetSerialNumberString()
{
    const cppstring sNotFound = QBXResourceStrings::StringValueForKey(L"IDSX_TP_SN_NOT_FOUND_SN");
    if (!m_sSerialNumberText.empty() && m_sSerialNumberText != sNotFound)
        return m_sSerialNumberText;
    // Without a unit to ask, the number the document kept.
    if (GetHBIODeviceHandle() == nullptr)
        return m_sSerialNumber.empty() ? sNotFound : m_sSerialNumber;
    uint8_t params[7] = {kSerialNumberSelector, 0, 0, 0, 0, kSerialNumberBytes, 0};
    std::array<uint8_t, kSerialNumberBytes> reply = {};
    long nBytes = kSerialNumberBytes;
    // The fields read are bytes 4 to 9: a shorter reply is no serial number.
    if (SendCmdAndGetResponse(kCmdReadMemory, params, sizeof params, reply.data(), &nBytes, kDefaultTimeoutMs,
                              nullptr) != 0 ||
        nBytes < 10)
    {
        // The document's number in m_sSerialNumber is left as it was, so the const overload can
        // still fall back to it.
        m_sSerialNumberText = sNotFound;
        return m_sSerialNumberText;
    }
    int32_t nNumber = 0;
    // Copied because offset 6 need not be aligned for an int32_t. The four bytes are taken in the
    // computer's own order, which suits the unit's little-endian data on little-endian machines.
    std::memcpy(&nNumber, &reply[6], sizeof nNumber);
    // A field with all bits set means that no number was written. The resulting text is cached
    // like a real number, but m_sSerialNumber does not take it over.
    if (reply[4] == 0xFF || reply[5] == 0xFF || nNumber == -1)
        m_sSerialNumberText = QBXResourceStrings::StringValueForKey(L"IDSX_TP_UNCALIBRATED_SN");
    else
    {
        char text[32] = {};
        // Byte 5 comes first, then byte 4. Bytes 0x12 and 0x34 with the number 567 give
        // "12-34-000567". The widths are minimums, so a longer number is not cut, and the longest
        // possible text still fits in the 32 characters.
        std::snprintf(text, sizeof text, "%02d-%02d-%06d", BCD(reply[5]), BCD(reply[4]), nNumber);
        m_sSerialNumberText = GTextUtils::ConvertUTF8StringToUTF16WideString(text);
        // Kept as the document's number too, so the serial number can be shown later when no unit
        // is attached.
        m_sSerialNumber = m_sSerialNumberText;
    }
    return m_sSerialNumberText;
}

// Chosen for const objects and sends nothing to the unit, so it suits callers that must not wait.
cppstring ZIDITrekpadBaseSource::GetSerialNumberString() const
{
    const cppstring sNotFound = QBXResourceStrings::StringValueForKey(L"IDSX_TP_SN_NOT_FOUND_SN");
    if (!m_sSerialNumberText.empty() && m_sSerialNumberText != sNotFound)
        return m_sSerialNumberText;
    return m_sSerialNumber.empty() ? sNotFound : m_sSerialNumber;
}

cppstring ZIDITrekpadBaseSource::GetDisplayDeviceName()
{
    // On this non-const object the call picks the overload that may ask the unit, so building a
    // name can cause an exchange and a wait.
    return L"Trekpad (" + GetSerialNumberString() + L")";
}

// -- Channels.

int64_t ZIDITrekpadBaseSource::RUDGetChannelType(unsigned long nChannelIndex)
{
    return IsChannelIndexDigital(nChannelIndex) ? 1 : 0;
}

bool ZIDITrekpadBaseSource::IsChannelIndexAnalog(unsigned long nChannelIndex)
{
    // The range is fixed at 1 to 4 and does not follow GetNumAnalogChannels, so a model that
    // reports three analog channels still has channel 4 counted as analog here.
    return (nChannelIndex >= 1 && nChannelIndex <= 4) || nChannelIndex == 7 || nChannelIndex == 8;
}

bool ZIDITrekpadBaseSource::IsChannelIndexDigital(unsigned long nChannelIndex)
{
    // The complement of the analog test, so besides 5 and 6 it also answers true for numbers
    // outside 1 to 8. Callers check the range first if that matters.
    return !IsChannelIndexAnalog(nChannelIndex);
}

bool ZIDITrekpadBaseSource::IsChannelBuiltIn(unsigned long nChannelIndex)
{
    return nChannelIndex == 7 || nChannelIndex == 8;
}

int64_t ZIDITrekpadBaseSource::GetDigitalIndexFromChannelIndex(unsigned long nChannelIndex)
{
    // Channels 5 and 6 become 0 and 1. The cast comes before the subtraction, so channel 4 gives
    // -1 and does not wrap to a huge unsigned value.
    return static_cast<int64_t>(nChannelIndex) - 5;
}

cppstring ZIDITrekpadBaseSource::GetFullChannelName(unsigned long nChannelIndex)
{
    if (nChannelIndex < 1)
        return cppstring();
    // The names must stand one after another in the string table, starting with channel 1: channel
    // 3 is read two places after the CH1 key. Inserting a string between them would shift the
    // names.
    return QBXResourceStrings::GetStringByIndex(
        QBXResourceStrings::GetStringIndexByKey(L"IDSX_TREKPAD_FULL_NAMES_CH1") + nChannelIndex - 1);
}

cppstring ZIDITrekpadBaseSource::GetShortChannelName(uint64_t nChannelIndex)
{
    if (nChannelIndex < 1)
        return cppstring();
    // Relies on the same unbroken order as the full names, starting from its own key.
    return QBXResourceStrings::GetStringByIndex(
        QBXResourceStrings::GetStringIndexByKey(L"IDSX_TREKPAD_SHORT_NAMES_CH1") + nChannelIndex - 1);
}

uint64_t ZIDITrekpadBaseSource::GetStartCollectionSynchDelayMs()
{
    const double fDelay = QBXResourceStrings::GetRealFromStringsFile(L"IDSX_SYNCHRONIZATION_TREKPAD", 0.0);
    // A missing setting gives 0, and a negative one is also taken as 0, since converting a
    // negative double to an unsigned type is undefined. Fractions are cut: 2.9 becomes 2.
    return fDelay > 0.0 ? static_cast<uint64_t>(fDelay) : 0;
}

// -- Units that can be connected.

void ZIDITrekpadBaseSource::GetUnusedPortsOfType(ETrekpadDeviceType eType, bool bConnectEntries,
                                                 std::vector<cppstring>* pNames, std::vector<int32_t>* pKinds)
{
    if (!GUtils::AssertPreamble(pNames != nullptr, __FILE__, __func__, __LINE__, L"No list"))
        return;
    // The names are cleared but pKinds is not: kinds are appended. A caller that wants the two
    // lists to match by position passes an empty pKinds.
    pNames->clear();
    // Without a manager no port can be recognized as in use, so every attached unit is listed.
    const ZIDIBrain* pManager = DevUZABrain(false);
    for (const cppstring& sPort : GTrekpadDevice::GetAllPhysicallyConnectedDevices(eType))
    {
        if (pManager != nullptr && pManager->IsDeviceConnected(sPort))
            continue;
        // The kind is looked up for each port instead of taken from eType. A kind without a branch
        // below keeps the entry for the original model.
        const ETrekpadDeviceType eKind = GTrekpadDevice::GetDeviceTypeForPortName(sPort);
        const wchar_t* pKey = L"IDSX_CONNECT_TREKPAD";
        int32_t nConnect = kConnectTrekpad;
        if (eKind == kTrekpadDeviceMini)
        {
            pKey = L"IDSX_CONNECT_TREKPAD_MINI";
            nConnect = kConnectTrekpadMini;
        }
        else if (eKind == kTrekpadDeviceSecondGeneration)
        {
            pKey = L"IDSX_CONNECT_TREKPAD2";
            nConnect = kConnectTrekpadTwo;
        }
        else if (eKind == kTrekpadDeviceStream)
        {
            pKey = L"IDSX_CONNECT_TREKPAD_STREAM";
            nConnect = kConnectTrekpadStream;
        }
        // Menu entries depend on the kind alone, so two attached units of one kind give the same
        // text twice.
        pNames->push_back(bConnectEntries ? QBXResourceStrings::StringValueForKey(pKey) : sPort);
        if (pKinds != nullptr)
            pKinds->push_back(nConnect);
    }
}

// Collects two things: attached units that no source uses, and existing sources that have remote
// data waiting. The source lists are cleared first, while pNames and pKinds are appended to, so
// what they already hold stays.
void ZIDITrekpadBaseSource::GetRemoteRetrievalNames(bool bConnectEntries, std::vector<cppstring>* pNames,
                                                    std::vector<int32_t>* pKinds,
                                                    std::vector<cppstring>* pSourceNames,
                                                    std::vector<uint64_t>* pSourceIDs)
{
    if (!GUtils::AssertPreamble(pSourceNames != nullptr, __FILE__, __func__, __LINE__, L"No list"))
        return;
    pSourceNames->clear();
    if (pSourceIDs != nullptr)
        pSourceIDs->clear();
    std::vector<cppstring> vNames;
    for (const ETrekpadDeviceType eKind : {kTrekpadDeviceOriginal, kTrekpadDeviceSecondGeneration})
    {
        // Made anew in each pass because GetUnusedPortsOfType appends kinds. Declared outside the
        // loop, it would add those of the first pass twice. vNames can be shared, as it is cleared
        // there.
        std::vector<int32_t> vKinds;
        GetUnusedPortsOfType(eKind, bConnectEntries, &vNames, &vKinds);
        if (pNames != nullptr)
            pNames->insert(pNames->end(), vNames.begin(), vNames.end());
        if (pKinds != nullptr)
            pKinds->insert(pKinds->end(), vKinds.begin(), vKinds.end());
    }
    ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr)
        return;
    for (const EStdObjectType eType : {kStdObjectTypeSourceRUDTrekpad, kStdObjectTypeSourceRUDTrekpadTwo})
        for (const uint64_t nID : pManager->DevUZASourceIDs(eType))
        {
            ZIDISource* pSource = ZIDIBrain::GetSourceByID(nID, true);
            // An ID may no longer lead to a source, so the pointer is tested before it is used.
            if (pSource == nullptr || !pSource->IsRemoteDataAvailable())
                continue;
            // Name and ID are added together after the test, which keeps both lists in step.
            pSourceNames->push_back(pSource->GetDescription(false));
            if (pSourceIDs != nullptr)
                pSourceIDs->push_back(nID);
        }
}

uint64_t ZIDITrekpadBaseSource::CountTP2sInViewerMode()
{
    // The count is switched by a string resource; with another value than "on" the USB devices are
    // not counted at all.
    if (QBXResourceStrings::StringValueForKey(L"IDSX_TREKPAD_SHOW_VIEWER_WARNING") != L"on")
        return 0;
    constexpr uint32_t kUSBNetworkProductID = 0xA4A2;
    constexpr uint32_t kViewerProductID = 0x000C;
    // Adds up both identities under which a viewer-mode unit can appear. The pairs must stay the
    // same as in isTP2Viewer, which has its own copies of the product numbers.
    return ZIDIBrain::OSCountUSBDevices(GUSBVendors::kUSBNetwork, kUSBNetworkProductID) +
           ZIDIBrain::OSCountUSBDevices(GDeviceIO::GetMakerUSBVendorID(), kViewerProductID);
}

bool ZIDITrekpadBaseSource::isTP2Viewer(uint32_t nVendorID, uint32_t nProductID)
{
    // The same unit shows itself either by the maker's pair or as a USB network device.
    constexpr uint32_t kUSBNetworkProductID = 0xA4A2;
    constexpr uint32_t kViewerProductID = 0x000C;
    // Vendor and product must match within one pair; the vendor of one with the product of the
    // other is not a viewer.
    return (nVendorID == GDeviceIO::GetMakerUSBVendorID() && nProductID == kViewerProductID) ||
           (nVendorID == GUSBVendors::kUSBNetwork && nProductID == kUSBNetworkProductID);
}

std::vector<ZIDISensor*> ZIDITrekpadBaseSource::SensorsOfThisSource() const
{
    const ZIDIBrain* pManager = DevUZABrain(false);
    // Without a manager the list is empty, so callers can loop over the result without a test of
    // their own.
    return pManager != nullptr ? pManager->GetSensorPtrVector(kSensorTypeAll, GetID())
                               : std::vector<ZIDISensor*>();
}
