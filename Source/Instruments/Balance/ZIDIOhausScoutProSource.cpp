/*
 * Talks to an Ohaus balance through a serial port or an FTDI adapter by sending a short text
 * command and reading back a line. RUDTestConnection finds out which kind of balance answers and
 * stores it in m_nKind, which then selects the commands, the parsing and the line settings in the
 * other methods. ReadInputBlock is the common way in for replies, and it sends nothing itself, so
 * a request must go out first. The collect handler created here calls QueryForLiveData for each
 * point.
 */
#include "Instruments/Balance/ZIDIOhausScoutProSource.h"

#include "Acquisition/StStopRUDActivity.h"
#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Instruments/Balance/ZIDICollectHandlerOhausScoutPro.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDIDataCalibration.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"
#include "Transports/FTDI/GFTDISerialDevice.h"
#include "Transports/GSerialDevice.h"

#include <algorithm>
#include <array>

namespace
{
constexpr unsigned long kMaxLineBytes = 256;
constexpr int32_t kCommandWaitMs = 1000;
constexpr uint64_t kSettleMs = 200;

// The balance replies in bytes, so the expected texts are converted to UTF-8 before they are
// compared with a line.
std::string Narrow(const wchar_t* pKey)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(QBXResourceStrings::StringValueForKey(pKey));
}

cppstring Wide(const std::string& sText)
{
    return GTextUtils::ConvertUTF8StringToUTF16WideString(sText);
}
} // namespace

ZIDIOhausScoutProSource::ZIDIOhausScoutProSource(GStdObject* pParent)
    : ZIDISource(kStdObjectTypeSourceRUDOhausScoutPro, pParent),
      m_sFixedSensorID(ZIDICommon::k_sOhausScoutProSensorIDName)
{
}

int64_t ZIDIOhausScoutProSource::GetReadTimeout()
{
    return static_cast<int64_t>(
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_OHAUS_READ_TIMEOUT_MS", 1000));
}

int64_t ZIDIOhausScoutProSource::GetTareReadTimeout()
{
    return static_cast<int64_t>(
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_OHAUS_ZERO_TIMEOUT_MS", 1000));
}

// Fills two parallel lists: entry i of the connect types belongs to entry i of the names. The type
// list is optional, the name list is not.
void ZIDIOhausScoutProSource::GetUnusedPorts(bool, std::vector<cppstring>* pNames,
                                             std::vector<int32_t>* pConnectTypes)
{
    if (!GUtils::AssertPreamble(pNames != nullptr, __FILE__, __func__, __LINE__, L"No name list"))
        return;
    pNames->clear();
    if (pConnectTypes != nullptr)
        pConnectTypes->clear();
    const auto Add = [pNames, pConnectTypes](const std::vector<cppstring>& vPorts, EConnectTypes eType)
    {
        for (const cppstring& sPort : vPorts)
        {
            pNames->push_back(sPort);
            if (pConnectTypes != nullptr)
                pConnectTypes->push_back(eType);
        }
    };
    // FTDI ports are taken out of the plain serial list, so that a balance on such an adapter is
    // offered through the FTDI entry below.
    Add(GFTDISerialDevice::GetListExcludingFTDIDevices(GSerialDevice::OSGetAvailablePorts(false)),
        kConnectSerialOhaus);
    Add(GFTDISerialDevice::GetPortNamesForDeviceType(kFTDIDeviceOhausScoutPro,
                                                     GFTDISerialDevice::kSelectNotInUse),
        kConnectOhausFTDI);
}

// Returns 0 even when no device is made, as for an offline port or an empty location, so success
// does not mean that m_pDevice is set. A null port changes nothing.
int64_t ZIDIOhausScoutProSource::InitDevice(GPortRef* pPortRef)
{
    if (pPortRef == nullptr)
        return 0;
    m_PortRef = *pPortRef;
    DeleteDevice();
    if (m_PortRef.m_ePortType == kPortTypeNone || m_PortRef.m_sLocation.empty())
        return 0;
    if (m_PortRef.m_ePortType == kPortTypeSerial)
        m_pDevice = new GSerialDevice(kStdObjectTypeDeviceIOSerial, this, &m_PortRef);
    else if (m_PortRef.m_ePortType == kPortTypeUSB)
    {
        m_pDevice = new GFTDISerialDevice(this, &m_PortRef);
        // A first choice from the product ID, needed because ConfigureSerialDevice picks the line
        // by kind; RUDTestConnection may change it to kKindFTXOther later.
        if (m_PortRef.m_nProductID == OhausScoutPro::kProductID_FTDI_FTX)
            m_nKind = OhausScoutPro::kKindScoutSKX;
    }
    return 0;
}

void ZIDIOhausScoutProSource::Send(const char* pCommand, int32_t nWaitMs)
{
    RUDCommandToInterface(pCommand, nWaitMs);
}

void ZIDIOhausScoutProSource::ClearInput()
{
    if (m_pDevice != nullptr)
        m_pDevice->ClearIO();
}

// Skips acknowledgements, and on FT-X kinds blank lines too, until a real line comes. Returns
// false on a read failure, on no bytes, or on an error line, and then leaves the caller's string
// as it was.
bool ZIDIOhausScoutProSource::ReadInputBlock(std::string* pLine)
{
    // The timeout applies to each read, so a reply preceded by skipped lines can take longer than
    // one timeout in total.
    for (;;)
    {
        std::array<char, kMaxLineBytes> vBuffer{};
        unsigned long nCount = kMaxLineBytes;
        const int64_t nResult = RUDRawBytesToDelimeterFromInterface(
            vBuffer.data(), '\n', &nCount, kMaxLineBytes, static_cast<long>(GetReadTimeout()));
        if (nResult < 0 || nCount == 0)
        {
            GUtils::Trace(L"*** ZIDIOhausScoutProSource::ReadInputBlock() failed.", __FILE__, __func__,
                          __LINE__);
            return false;
        }
        const std::string sLine(vBuffer.data(), std::min<unsigned long>(nCount, kMaxLineBytes));
        switch (OhausScoutPro::ClassifyLine(sLine))
        {
        case OhausScoutPro::kLineError:
            return false;
        case OhausScoutPro::kLineAcknowledged:
            // Goes on with the loop around the switch, reading the next line into a fresh buffer.
            continue;
        case OhausScoutPro::kLineEmpty:
            if (OhausScoutPro::IsFTX(m_nKind))
                continue;
            break;
        case OhausScoutPro::kLineText:
            break;
        }
        if (pLine != nullptr)
            *pLine = sLine;
        return true;
    }
}

// Reads and parses only; the caller has already asked for the reading. The second value is only
// ever set to 0.
bool ZIDIOhausScoutProSource::GetScaleData(double* pWeight, double* pSecond)
{
    if (pWeight != nullptr)
        *pWeight = 0;
    if (pSecond != nullptr)
        *pSecond = 0;
    std::string sLine;
    return ReadInputBlock(&sLine) && OhausScoutPro::ParseInputBlock(m_nKind, sLine, pWeight);
}

// Requests a reading and takes its format rather than its weight. The units string keeps its old
// content when the read fails or the line names none.
bool ZIDIOhausScoutProSource::GetScaleDecimalPlacesAndUnits(int32_t* pPlaces, std::string* pUnits)
{
    if (pPlaces != nullptr)
        *pPlaces = 0;
    Send(OhausScoutPro::k_GetReading[m_nKind], 100);
    GUtils::OSSleep(kSettleMs);
    std::string sLine;
    return ReadInputBlock(&sLine) && OhausScoutPro::ParseDecimalPlacesAndUnits(sLine, pPlaces, pUnits);
}

// Returns 0 once a balance is recognised and -1 otherwise. The product ID settles which questions
// are asked: an FT-X adapter gets PV and PMM, any other port gets V and then PV.
int64_t ZIDIOhausScoutProSource::RUDTestConnection()
{
    if (m_pDevice == nullptr)
        return -1;
    if (!m_pDevice->IsOpen())
        OpenDevice(&m_PortRef);
    if (!m_pDevice->IsOpen())
        return -1;
    const uint32_t nProductID = m_PortRef.m_nProductID;
    // Leftover input is dropped first, or an old line could be taken for the answer to the version
    // command.
    ClearInput();
    GUtils::OSSleep(kSettleMs);
    m_sFixedSensorID = ZIDICommon::k_sOhausScoutProSensorIDName;
    std::string sLine;
    if (nProductID == OhausScoutPro::kProductID_FTDI_FTX)
    {
        m_nKind = OhausScoutPro::kKindScoutSKX;
        Send("PV\r\n", kCommandWaitMs);
        GUtils::OSSleep(kSettleMs);
        if (!ReadInputBlock(&sLine) ||
            sLine.find(Narrow(L"IDSX_OHAUS_SCOUT_SKX_VERSION")) == std::string::npos)
            return -1;
        SetFirmwareVersion(OhausScoutPro::NumberAfter(sLine, ' '));
        m_sFirmwareVersion = Wide(sLine);
        ClearInput();
        Send("PMM\r\n", kCommandWaitMs);
        GUtils::OSSleep(kSettleMs);
        // The version has already been accepted, so a missing molar-mass answer only changes the
        // kind and does not fail the test.
        if (!ReadInputBlock(&sLine) ||
            sLine.find(Narrow(L"IDSX_OHAUS_SCOUT_SKX_MOLAR_MASS")) == std::string::npos)
            m_nKind = OhausScoutPro::kKindFTXOther;
        return 0;
    }
    Send("V\r\n", kCommandWaitMs);
    GUtils::OSSleep(kSettleMs);
    if (ReadInputBlock(&sLine) && sLine.find(Narrow(L"IDSX_OHAUS_SCOUT_PRO_VERSION")) != std::string::npos)
    {
        SetFirmwareVersion(OhausScoutPro::NumberAfter(sLine, ':'));
        m_sFirmwareVersion = Wide(sLine);
        m_nKind = OhausScoutPro::kKindScoutPro;
        return 0;
    }
    Send("PV\r\n", kCommandWaitMs);
    GUtils::OSSleep(kSettleMs);
    // Unlike the searches above, rfind with position 0 accepts the text only at the very start of
    // the line.
    if (ReadInputBlock(&sLine) && sLine.rfind(Narrow(L"IDSX_OHAUS_ADVENTURER_PRO_VERSION"), 0) == 0)
    {
        SetFirmwareVersion(OhausScoutPro::NumberAfter(sLine, '-'));
        m_sFirmwareVersion = Wide(sLine);
        m_nKind = OhausScoutPro::kKindAdventurerPro;
        return 0;
    }
    return -1;
}

// Data generation stops and the old handler goes before the new one is added, so two handlers
// never poll the balance at once.
void ZIDIOhausScoutProSource::RUDCreateCollectHandler()
{
    StopGeneratingData();
    RUDDestroyCollectHandler();
    RUDAddCollectHandler(new ZIDICollectHandlerOhausScoutPro(this));
}

void ZIDIOhausScoutProSource::RUDZeroSensor(uint64_t /*nChannelIndex*/)
{
    StStopRUDActivity pause;
    // The tare timeout is passed as the command's wait, separate from the timeout for readings.
    Send(OhausScoutPro::k_ZeroScale[m_nKind], static_cast<int32_t>(GetTareReadTimeout()));
}

// Steps the balance through its units until the one it shows equals the sensor's, then takes over
// its decimal places. It blocks for the command waits and pauses of each step.
void ZIDIOhausScoutProSource::CalibrationChanged(ZIDISensor* pSensor)
{
    if (pSensor == nullptr || m_PortRef.m_ePortType == kPortTypeNone)
        return;
    int32_t nPlaces = 0;
    std::string sUnits;
    GetScaleDecimalPlacesAndUnits(&nPlaces, &sUnits);
    GUtils::OSSleep(kSettleMs);
    // A missing limit is none, not the user's problem.
    const int64_t nLimit = GTextUtils::CPPStringToLong(
        QBXResourceStrings::StringValueForKeyOrDefault(L"IDSX_OHAUS_MAX_NUM_UNITS", L"0"));
    const std::string sWanted = GTextUtils::ConvertUTF16WideStringToUTF8String(pSensor->GetPrettyUnits());
    bool bFound = false;
    // The comparison comes before the limit test, so a limit of n allows n switches and n + 1
    // comparisons. With 0 the current unit is compared once and nothing is switched.
    for (int64_t i = 0;; ++i)
    {
        if (sUnits == sWanted)
        {
            bFound = true;
            break;
        }
        if (i >= nLimit)
            break;
        ClearInput();
        // Scout Pro numbers its units from 0 and the SKX from 1, so the first pass sends "0M" or
        // "1U". Adventurer Pro gets the same plain "U" each time, and kKindFTXOther gets no switch
        // command.
        switch (m_nKind)
        {
        case OhausScoutPro::kKindScoutPro:
            Send((std::to_string(i) + "M\r\n").c_str(), 10);
            break;
        case OhausScoutPro::kKindAdventurerPro:
            Send("U\r\n", 10);
            break;
        case OhausScoutPro::kKindScoutSKX:
            Send((std::to_string(i + 1) + "U\r\n").c_str(), 10);
            break;
        default:
            break;
        }
        if (m_nKind != OhausScoutPro::kKindFTXOther)
            GUtils::OSSleep(kSettleMs);
        GetScaleDecimalPlacesAndUnits(&nPlaces, &sUnits);
        GUtils::OSSleep(kSettleMs);
    }
    if (!bFound)
        GUtils::MessageBox(QBXResourceStrings::StringValueForKey(L"IDSX_OHAUS_UNIT_NOT_FOUND_MESSAGE"));
    // Readings show as many places as the balance resolves in the unit it ended in.
    if (ZIDIDataCalibration* pCalibration = pSensor->GetCalibration())
        pCalibration->GetCalibrationRecord().DecimalPlaces = nPlaces;
}

// Reports the one fixed sensor on channel 1 without asking the balance, replacing the list's
// former content.
void ZIDIOhausScoutProSource::AutoIDAllChannels(std::vector<ZUZEChannelSensor>* pvSensors, bool /*bFlag*/)
{
    if (pvSensors == nullptr)
        return;
    ZUZEChannelSensor channel;
    channel.m_nChannel = 1;
    channel.m_sSensorIDName = GetFixedSensorID();
    *pvSensors = {channel};
}

double ZIDIOhausScoutProSource::GetFastestPossibleDeltaT(double /*fDeltaT*/, bool /*bForce*/,
                                                         bool /*bOversample*/)
{
    return 1.0;
}

uint64_t ZIDIOhausScoutProSource::GetStartCollectionSynchDelayMs()
{
    const double fMs = QBXResourceStrings::GetRealFromStringsFile(L"IDSX_SYNCHRONIZATION_OHAUS", 500);
    // A negative double must not be converted to an unsigned type, so such a setting becomes no
    // delay.
    return fMs > 0 ? static_cast<uint64_t>(fMs) : 0;
}

// Gives the weight before calibration; on failure the output is 0 and the result false, which the
// collect handler turns into a repeat of its last value.
bool ZIDIOhausScoutProSource::QueryForLiveData(unsigned long /*nChannelIndex*/, double* pValue)
{
    double fWeight = 0;
    if (pValue != nullptr)
        *pValue = 0;
    Send(OhausScoutPro::k_GetReading[m_nKind], 10);
    if (!GetScaleData(&fWeight, nullptr))
    {
        // The second try only reads again. The command is not resent, so a late reply is picked up
        // without leaving an extra one queued for the next query.
        GUtils::OSSleep(300);
        if (!GetScaleData(&fWeight, nullptr))
            return false;
    }
    if (pValue != nullptr)
        *pValue = fWeight;
    return true;
}

// Looks up the fixed sensor name in the sensor map; the output is left alone when there is no
// record.
bool ZIDIOhausScoutProSource::QueryChannelForID(uint64_t /*nChannelIndex*/, int32_t* pAutoID)
{
    ZUZESensorRecord record;
    const bool bFound = ZIDISensorMap::FindSensorRecordByIDName(m_sFixedSensorID, &record);
    if (bFound && pAutoID != nullptr)
        *pAutoID = static_cast<int32_t>(record.BaseID);
    return bFound;
}

void ZIDIOhausScoutProSource::ConfigureSerialDevice(GDeviceIO* pDevice)
{
    const bool bFTX = OhausScoutPro::IsFTX(m_nKind);
    // An FTDI device sets itself up from the product ID passed, so this method returns before the
    // plain serial settings. A device of neither type is left unchanged.
    if (auto* pFTDI = dynamic_cast<GFTDISerialDevice*>(pDevice))
    {
        pFTDI->ConfigureForOhaus(bFTX ? OhausScoutPro::kProductID_FTDI_FTX : 24577);
        return;
    }
    auto* pSerial = dynamic_cast<GSerialDevice*>(pDevice);
    if (pSerial == nullptr)
        return;
    // FT-X kinds use 8 data bits at 9600 baud, the others 7 at 2400; both sides of the line must
    // match or replies are unreadable.
    pSerial->OSSetUpPort(kSerialParityNone, bFTX ? kSerialDataBits8 : kSerialDataBits7, kSerialStopBits1);
    pSerial->OSSetBaudRate(bFTX ? OhausScoutPro::kSerialBaud_FTDI_FTX : OhausScoutPro::kSerialBaud);
    pSerial->m_nReadTimeoutMs = 0;
    pSerial->OSSetBufferSize(OhausScoutPro::kInputBufferSize);
}

double ZIDIOhausScoutProSource::GetActualDeltaTUsed(const GCollectionRecord& record)
{
    if (record.IsEventMode())
        return 1.0;
    // Intervals under one second are raised to the minimum that GetFastestPossibleDeltaT reports:
    // 0.1 becomes 1, while 5 stays 5.
    return std::max(1.0, record.m_fDeltaT);
}
