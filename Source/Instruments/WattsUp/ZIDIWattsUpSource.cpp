/*
 * Talks to a power meter through an FTDI serial adapter. Commands go out as text, and
 * ProcessIncomingData feeds the received bytes to the frame reader and sorts complete frames into
 * two queues: data reports into m_Readings, the rest into m_Responses. A query sends its command
 * and takes the oldest response, so replies are matched by order, with the letter and field count
 * as a check. Live readouts and the collect handler both consume m_Readings. m_ChannelMap holds
 * the wanted channels, and m_bChannelMapOnMeter tells whether the map last sent was equal to it.
 */
#include "Instruments/WattsUp/ZIDIWattsUpSource.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Instruments/WattsUp/ZIDICollectHandlerWattsUp.h"
#include "Objects/StBroadcastHold.h"
#include "Transports/FTDI/GFTDISerialDevice.h"

#include <algorithm>
#include <cmath>

namespace
{
// WaitNextCommandResponse divides its timeout by a literal 10 to count its polls, so that figure
// and this one must change together.
constexpr uint64_t kPollMs = 10;
constexpr int32_t kResetPauseMs = 500;
constexpr int kUserParamWrites = 10;

// Fills %I, %J and %K in that order from the arguments; a fourth argument would be ignored. With
// 125, 1000 and 0 the user-parameter template becomes "#U,W,3,125,1000,0;" and its line end.
std::string WithArguments(const char* pTemplate, const std::vector<unsigned long>& vArguments)
{
    std::string sText = pTemplate;
    const char* kKeys[] = {"%I", "%J", "%K"};
    for (std::size_t n = 0; n < vArguments.size() && n < 3; ++n)
        sText = GTextUtils::AsciiStringReplace(sText, kKeys[n], std::to_string(vArguments[n]));
    return sText;
}

// A field that is not there reads as 0, so a caller that must tell the two apart checks the field
// count first.
unsigned long FieldLong(const std::vector<std::string>& vFields, std::size_t nIndex)
{
    return nIndex < vFields.size() ? static_cast<unsigned long>(GTextUtils::StringToLong(vFields[nIndex]))
                                   : 0;
}

cppstring Wide(const std::string& sText)
{
    return GTextUtils::ConvertUTF8StringToUTF16WideString(sText);
}
} // namespace

// The latest reading starts as NaN, which live readouts get until the first report arrives.
ZIDIWattsUpSource::ZIDIWattsUpSource(GStdObject* pParent)
    : ZIDISource(kStdObjectTypeSourceRUDWattsUp, pParent), m_LatestReading{std::nan(""), std::nan(""),
                                                                           std::nan(""), std::nan("")},
      m_sDescription(QBXResourceStrings::StringValueForKey(L"IDSX_WU_NO_DEVICE_CONNECTED_INFO_TXT"))
{
    // A channel starts on only if its resource text is exactly "on". A missing key falls back to
    // an empty text and leaves it off.
    for (std::size_t n = 0; n < 4; ++n)
        m_ChannelMap[n] =
            QBXResourceStrings::StringValueForKeyOrDefault(WattsUp::Channels()[n].pDefaultKey, L"") == L"on";
}

void ZIDIWattsUpSource::GetUnusedPorts(bool bDisplayText, std::vector<cppstring>* pNames,
                                       std::vector<int32_t>* pConnectTypes)
{
    // The two output lists run in step, one connect type per name; the type list may be null.
    if (!GUtils::AssertPreamble(pNames != nullptr, __FILE__, __func__, __LINE__, L"No name list"))
        return;
    pNames->clear();
    if (pConnectTypes != nullptr)
        pConnectTypes->clear();
    const ZIDIBrain* pBrain = ::DevUZABrain(false);
    // The older interface's own USB serial port is never a meter.
    const cppstring sOlderInterface = QBXResourceStrings::StringValueForKey(L"IDSX_BENCHLINK_USB");
    for (const cppstring& sPort :
         GFTDISerialDevice::GetPortNamesForDeviceType(kFTDIDeviceWattsUp, GFTDISerialDevice::kSelectNotInUse))
    {
        if ((pBrain != nullptr && pBrain->IsDeviceConnected(sPort)) ||
            sPort.find(sOlderInterface) != cppstring::npos)
            continue;
        // The display text is the type's name and not the port's, so two free meters give two
        // equal entries.
        pNames->push_back(bDisplayText
                              ? QBXResourceStrings::StringValueForKey(L"IDSX_TYPE_NAME_SOURCE_RUD_WATTSUP")
                              : sPort);
        if (pConnectTypes != nullptr)
            pConnectTypes->push_back(kConnectWattsUp);
    }
}

bool ZIDIWattsUpSource::ProcessTag(GFileIO& reader, ETagType eTag)
{
    StBroadcastHold hold(this);
    return ZIDISource::ProcessTag(reader, eTag);
}

int64_t ZIDIWattsUpSource::InitDevice(GPortRef* pPortRef)
{
    if (pPortRef == nullptr)
        return -1;
    m_PortRef = *pPortRef;
    // The old device goes before the new port is checked. A -1 for an empty location therefore
    // leaves the old connection closed, while a null port leaves it untouched.
    DeleteDevice();
    if (m_PortRef.m_ePortType == kPortTypeNone || m_PortRef.m_sLocation.empty())
        return -1;
    // The device gets the address of the member copy, so the caller's port object need not outlive
    // this call.
    m_pDevice = new GFTDISerialDevice(this, &m_PortRef);
    return 0;
}

// True means that the command went out, not that the meter answered or accepted it.
bool ZIDIWattsUpSource::Send(const std::string& sCommand, int32_t nPauseMs)
{
    return RUDCommandToInterface(sCommand, nPauseMs) == 0;
}

// Takes only the bytes already waiting. A frame cut in two by this stays in m_Reader until a later
// call brings its end.
void ZIDIWattsUpSource::ProcessIncomingData()
{
    auto* pDevice = dynamic_cast<GFTDISerialDevice*>(m_pDevice);
    if (pDevice == nullptr)
        return;
    const int64_t nWaiting = pDevice->BytesAvailable();
    if (nWaiting <= 0)
        return;
    std::string sBytes(static_cast<std::size_t>(nWaiting), '\0');
    uint64_t nCount = sBytes.size();
    if (pDevice->Read(sBytes.data(), &nCount, sBytes.size()) == -1)
    {
        HandleTroubleCommunicating();
        return;
    }
    // The count is capped at the buffer's size, so Feed cannot run past the bytes held here.
    for (std::vector<std::string>& vFields :
         m_Reader.Feed(sBytes.data(), std::min<std::size_t>(nCount, sBytes.size())))
    {
        // Sorting by the "d" keeps reports that arrive while a reply is awaited: they queue for
        // their own readers and are not mistaken for the reply.
        if (vFields.front() == "d")
            ParseDataValue(vFields);
        else
            m_Responses.push_back(std::move(vFields));
    }
}

void ZIDIWattsUpSource::ParseDataValue(const std::vector<std::string>& vFields)
{
    WU_DataReading reading{};
    // A report with the wrong number of fields is dropped whole, so the zeros in the fresh reading
    // never reach the queue.
    if (!WattsUp::ParseDataReport(vFields, &reading))
    {
        GUtils::Trace(L"*** ZIDIWattsUpSource::ParseDataValue missing fields in data report.", __FILE__,
                      __func__, __LINE__);
        return;
    }
    m_Readings.push_back(reading);
}

// Polls until a response is queued, the time runs out or communication fails. The fields are
// cleared first, so after a timeout they are empty.
bool ZIDIWattsUpSource::WaitNextCommandResponse(std::vector<std::string>* pFields, unsigned long nTimeoutMs)
{
    if (pFields == nullptr || m_bTroubleCommunicating.load())
        return false;
    pFields->clear();
    // One poll per 10 ms, rounded down, and at least one: 25 gives 2 polls, 0 gives 1.
    const unsigned long nAttempts = std::max<unsigned long>(nTimeoutMs, 10) / 10;
    for (unsigned long n = 0; n < nAttempts; ++n)
    {
        ProcessIncomingData();
        // The queue is looked at before the trouble flag, so a reply that is already in is still
        // delivered when the same read or an earlier one met a failure.
        if (!m_Responses.empty())
        {
            *pFields = std::move(m_Responses.front());
            m_Responses.pop_front();
            return true;
        }
        if (m_bTroubleCommunicating.load())
            return false;
        GUtils::OSSleep(kPollMs);
    }
    return false;
}

// Sends a query and checks the shape of its reply. A letter of 0 skips the letter check. A reply
// that fails the check has already left the queue, so it cannot answer a later query.
bool ZIDIWattsUpSource::Ask(const char* pCommand, std::size_t nMinFields, char cLetter,
                            std::vector<std::string>* pFields)
{
    if (!Send(pCommand) || !WaitNextCommandResponse(pFields, kReplyWaitMs))
        return false;
    return pFields->size() >= nMinFields && (cLetter == 0 || WattsUp::HasLetter(*pFields, cLetter));
}

// Identifies the meter and builds its description. The field count must match exactly here, while
// Ask takes longer replies too. Fields 7 and 8 also give the firmware number: 3 and 2 become 3.2.
int64_t ZIDIWattsUpSource::RUDTestConnection()
{
    std::vector<std::string> vFields;
    if (!Send(WattsUp::k_sIdentify) || !WaitNextCommandResponse(&vFields, kReplyWaitMs) ||
        vFields.size() != WattsUp::kVersionReplyFields || !WattsUp::HasLetter(vFields, 'v'))
        return -1;
    static const wchar_t* const kModels[] = {L"IDSX_WU_MODEL_STD", L"IDSX_WU_MODEL_PRO", L"IDSX_WU_MODEL_ES",
                                             L"IDSX_WU_MODEL_DOT_NET"};
    const unsigned long nModel = FieldLong(vFields, 3);
    // A model number of 4 or more has no name in the table and leaves m_sModel as it was.
    if (nModel < 4)
        m_sModel = QBXResourceStrings::StringValueForKey(kModels[nModel]);
    m_sMemory = Wide(vFields[4]);
    const cppstring sVersion = QBXResourceStrings::StringValueForKey(L"IDSX_WU_VERS");
    // Substituted takes its text by value, so the one version template serves for both hardware
    // and firmware.
    const cppstring sHardware = WattsUp::Substituted(
        sVersion, {{L"IDSX_WU_SUB_MAJ_VERS", Wide(vFields[5])}, {L"IDSX_WU_SUB_MIN_VERS", Wide(vFields[6])}});
    const cppstring sFirmware = WattsUp::Substituted(
        sVersion, {{L"IDSX_WU_SUB_MAJ_VERS", Wide(vFields[7])}, {L"IDSX_WU_SUB_MIN_VERS", Wide(vFields[8])}});
    m_sDescription =
        WattsUp::Substituted(QBXResourceStrings::StringValueForKey(L"IDSX_WU_DESC"),
                             {{L"IDSX_WU_SUB_MODEL", m_sModel},
                              {L"IDSX_WU_SUB_MEM", m_sMemory},
                              {L"IDSX_WU_SUB_HW_VERS", sHardware},
                              {L"IDSX_WU_SUB_FW_VERS", sFirmware},
                              {L"IDSX_WU_SUB_TIMESTAMP", Wide(WattsUp::TimeStampText(vFields[9]))}});
    // The recorded number follows the firmware fields, as the firmware text does.
    SetFirmwareVersion(static_cast<double>(FieldLong(vFields, 7)) +
                       static_cast<double>(FieldLong(vFields, 8)) / 10.0);
    return 0;
}

void ZIDIWattsUpSource::RUDCreateCollectHandler()
{
    // Live readouts stop first, because they and the new handler take from the same m_Readings
    // queue, and a reading popped by one is lost to the other.
    StopGeneratingData();
    RUDDestroyCollectHandler();
    RUDAddCollectHandler(new ZIDICollectHandlerWattsUp(this));
}

void ZIDIWattsUpSource::AddOfflineSensors()
{
    ZIDIBrain* pBrain = ::DevUZABrain(false);
    if (pBrain == nullptr)
        return;
    for (uint64_t nChannel = 1; nChannel <= 4; ++nChannel)
    {
        const cppstring sIDName = GetSensorIDNameFromChannelIndex(nChannel);
        // Only channels that are on get a sensor, so an offline setup shows the same channels as
        // the map.
        if (m_ChannelMap[nChannel - 1] && !sIDName.empty())
            pBrain->ConnectSensorToChannel(GetID(), nChannel, sIDName, 0, false);
    }
}

void ZIDIWattsUpSource::RUDStartLiveReadouts()
{
    // Only raises a flag; the commands are sent by the next QueryForLiveData. It is set before the
    // base starts, so the first query already finds it.
    m_bRestartLogging = true;
    ZIDISource::RUDStartLiveReadouts();
}

void ZIDIWattsUpSource::AutoIDAllBuiltInSensors(std::vector<ZUZEChannelSensor>* pvSensors)
{
    AutoIDAll(pvSensors, false);
}

void ZIDIWattsUpSource::AutoIDAllChannels(std::vector<ZUZEChannelSensor>* pvSensors, bool /*bFlag*/)
{
    AutoIDAll(pvSensors, true);
}

// Lists the meter's fixed sensors, either all four or only the enabled ones. With volts off, the
// second form gives channels 1, 3 and 4.
void ZIDIWattsUpSource::AutoIDAll(std::vector<ZUZEChannelSensor>* pvSensors, bool bOnlyEnabled)
{
    if (!GUtils::AssertPreamble(pvSensors != nullptr, __FILE__, __func__, __LINE__, L"No sensor list"))
        return;
    pvSensors->clear();
    for (uint64_t nChannel = 1; nChannel <= 4; ++nChannel)
    {
        if (bOnlyEnabled && !m_ChannelMap[nChannel - 1])
            continue;
        ZUZEChannelSensor channel;
        channel.m_nChannel = nChannel;
        channel.m_sSensorIDName = GetSensorIDNameFromChannelIndex(nChannel);
        // QueryChannelForID returns true for an index outside 1 to 4 as well and leaves its output
        // alone, hence the preset 0.
        int32_t nAutoID = 0;
        QueryChannelForID(nChannel, &nAutoID);
        channel.m_nAutoIDValue = nAutoID;
        pvSensors->push_back(channel);
    }
}

double ZIDIWattsUpSource::GetFastestPossibleDeltaT(double /*fDeltaT*/, bool /*bForce*/, bool /*bOversample*/)
{
    // One second whatever is asked, the same lower limit that GetActualDeltaTUsed applies.
    return 1.0;
}

bool ZIDIWattsUpSource::QueryForLiveData(unsigned long nChannelIndex, double* pValue)
{
    if (m_bTroubleCommunicating.load())
        return false;
    if (m_bRestartLogging)
    {
        // The map goes out and its reply is awaited before the one-second reports are started.
        WriteChannelMap(m_ChannelMap);
        StartExternalLoggingWithInterval(1);
        m_bRestartLogging = false;
    }
    ProcessIncomingData();
    // Empties the queue and keeps only the newest reading. The first channel asked drains it, and
    // the others are then answered from m_LatestReading, so the four values come from one report
    // unless a new one arrives in between.
    while (!m_Readings.empty())
    {
        m_LatestReading = m_Readings.front();
        m_Readings.pop_front();
    }
    if (pValue != nullptr && nChannelIndex >= 1 && nChannelIndex <= 4)
        *pValue = m_LatestReading.Value(nChannelIndex - 1);
    return true;
}

bool ZIDIWattsUpSource::QueryChannelForID(uint64_t nChannelIndex, int32_t* pAutoID)
{
    if (pAutoID != nullptr && nChannelIndex >= 1 && nChannelIndex <= 4)
        *pAutoID = WattsUp::Channels()[nChannelIndex - 1].nAutoID;
    return true;
}

cppstring ZIDIWattsUpSource::GetSensorIDNameFromChannelIndex(uint64_t nChannelIndex)
{
    if (!GUtils::AssertPreamble(nChannelIndex >= 1 && nChannelIndex <= 4, __FILE__, __func__, __LINE__,
                                L"No such meter channel"))
        return cppstring();
    return WattsUp::Channels()[nChannelIndex - 1].pSensorIDName;
}

void ZIDIWattsUpSource::DeleteSensorInChannel(unsigned long nChannelIndex)
{
    // Always writes to the meter, unlike the check boxes, which hold the write back during a run.
    SetChannelDisabled(static_cast<EWattsUpChannel>(nChannelIndex), true);
}

void ZIDIWattsUpSource::ConfigureSerialDevice(GDeviceIO* pDevice)
{
    auto* pFTDI = dynamic_cast<GFTDISerialDevice*>(pDevice);
    if (GUtils::AssertPreamble(pFTDI != nullptr, __FILE__, __func__, __LINE__, L"Not an FTDI adapter"))
        pFTDI->ConfigureForWattsUp();
}

double ZIDIWattsUpSource::GetActualDeltaTUsed(const GCollectionRecord& record)
{
    // The meter's interval is in whole seconds, rounded up: 2.5 becomes 3 and 0.2 becomes 1. Zero,
    // negative, infinite and NaN intervals all give 1.
    const double fSeconds = std::ceil(record.m_fDeltaT);
    return fSeconds < 1.0 || !std::isfinite(fSeconds) ? 1.0 : fSeconds;
}

bool ZIDIWattsUpSource::IsChannelEnabled(EWattsUpChannel eChannel) const
{
    // Channels count from 1 and the map from 0. A value of 0 would wrap to a huge index and fail
    // the map's assertion.
    return m_ChannelMap[static_cast<std::size_t>(eChannel) - 1];
}

bool ZIDIWattsUpSource::SetChannelEnabled(EWattsUpChannel eChannel, bool bWriteToMeter)
{
    // The wanted map changes even if the write then fails; the result tells only about the
    // sending.
    m_ChannelMap[static_cast<std::size_t>(eChannel) - 1] = true;
    return bWriteToMeter ? WriteChannelMap(m_ChannelMap) : true;
}

bool ZIDIWattsUpSource::SetChannelDisabled(EWattsUpChannel eChannel, bool bWriteToMeter)
{
    m_ChannelMap[static_cast<std::size_t>(eChannel) - 1] = false;
    return bWriteToMeter ? WriteChannelMap(m_ChannelMap) : true;
}

bool ZIDIWattsUpSource::WriteChannelMap(const WU_ChannelMap& map)
{
    const bool bSent = Send(WattsUp::ChannelMapCommand(map));
    // Sending some other map than the wanted one clears the flag. A failed send leaves it as it
    // was.
    if (bSent)
        m_bChannelMapOnMeter = map == m_ChannelMap;
    std::vector<std::string> vDiscarded;
    // The meter's answer is taken off the queue here; otherwise the next query would receive it as
    // its own.
    WaitNextCommandResponse(&vDiscarded, kReplyWaitMs);
    return bSent;
}

bool ZIDIWattsUpSource::ReadChannelMap(WU_ChannelMap* pMap)
{
    std::vector<std::string> vFields;
    // The reply is judged by length alone: 3 leading fields and 18 on/off values make 21.
    if (pMap == nullptr || !Ask(WattsUp::k_sReadChannelMap, WattsUp::kDataReportFields, 0, &vFields))
        return false;
    *pMap = WattsUp::ChannelMapOfReply(vFields);
    return true;
}

bool ZIDIWattsUpSource::StartExternalLoggingWithInterval(unsigned long nSeconds)
{
    // No reply is awaited. The reports this starts arrive later through ProcessIncomingData.
    return Send(WithArguments(WattsUp::k_sExternalLogging, {nSeconds}));
}

bool ZIDIWattsUpSource::StartInternalLoggingWithInterval(unsigned long nSeconds)
{
    std::vector<std::string> vFields;
    if (!Send(WithArguments(WattsUp::k_sInternalLogging, {nSeconds})) ||
        !WaitNextCommandResponse(&vFields, kReplyWaitMs))
        return false;
    // The reply is recognised by the letter s, although the command's letter is L.
    return vFields.size() >= 6 && WattsUp::HasLetter(vFields, 's');
}

bool ZIDIWattsUpSource::StopExternalLogging()
{
    // External reports are ended by switching the meter to internal logging, here with an interval
    // of 100.
    return StartInternalLoggingWithInterval(100);
}

bool ZIDIWattsUpSource::ReadLoggingMode(unsigned long* pInterval, WU_LoggingMode* pMode)
{
    std::vector<std::string> vFields;
    if (!Ask(WattsUp::k_sReadLoggingMode, 6, 's', &vFields))
        return false;
    if (pInterval != nullptr)
        *pInterval = FieldLong(vFields, 4);
    if (pMode != nullptr)
        *pMode = static_cast<WU_LoggingMode>(FieldLong(vFields, 5));
    return true;
}

bool ZIDIWattsUpSource::ReadMaxNumRecords(unsigned long* pCount)
{
    std::vector<std::string> vFields;
    const bool bRead = Ask(WattsUp::k_sReadRecordCount, 4, 'n', &vFields);
    // Further responses still queued are dropped, whether or not the read worked, so that they do
    // not answer the next query.
    m_Responses.clear();
    if (bRead && pCount != nullptr)
        *pCount = FieldLong(vFields, 3);
    return bRead;
}

bool ZIDIWattsUpSource::ReadFullHandlingMode(WU_FullHandlingMode* pMode)
{
    std::vector<std::string> vFields;
    if (!Ask(WattsUp::k_sReadFullHandling, 4, 'o', &vFields))
        return false;
    if (pMode != nullptr)
        *pMode = static_cast<WU_FullHandlingMode>(FieldLong(vFields, 3));
    return true;
}

bool ZIDIWattsUpSource::WriteFullHandlingMode(WU_FullHandlingMode eMode)
{
    return Send(WithArguments(WattsUp::k_sWriteFullHandling, {static_cast<unsigned long>(eMode)}));
}

bool ZIDIWattsUpSource::ReadUserParams(unsigned long* pRate, unsigned long* pThreshold,
                                       WU_CurrencyDisplay* pDisplay)
{
    std::vector<std::string> vFields;
    if (!Ask(WattsUp::k_sReadUserParams, 6, 'u', &vFields))
        return false;
    if (pRate != nullptr)
        *pRate = FieldLong(vFields, 3);
    if (pThreshold != nullptr)
        *pThreshold = FieldLong(vFields, 4);
    if (pDisplay != nullptr)
        *pDisplay = static_cast<WU_CurrencyDisplay>(FieldLong(vFields, 5));
    return true;
}

bool ZIDIWattsUpSource::WriteUserParams(unsigned long nRate, unsigned long nThreshold,
                                        WU_CurrencyDisplay eDisplay)
{
    const std::string sCommand =
        WithArguments(WattsUp::k_sWriteUserParams, {nRate, nThreshold, static_cast<unsigned long>(eDisplay)});
    // One successful send out of the ten is enough for true. Send stands left of the || so that it
    // runs on every pass; with bAny first, the loop would stop sending after the first success.
    bool bAny = false;
    // The meter is known to miss single writes of its settings.
    for (int n = 0; n < kUserParamWrites; ++n)
        bAny = Send(sCommand) || bAny;
    return bAny;
}

bool ZIDIWattsUpSource::ResetFirmware()
{
    // The reset gets a longer pause after it, and no reply is awaited.
    return Send(WattsUp::k_sReset, kResetPauseMs);
}
