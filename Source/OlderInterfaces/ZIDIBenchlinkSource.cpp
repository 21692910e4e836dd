#include "OlderInterfaces/ZIDIBenchlinkSource.h"

#include "Acquisition/StStopRUDActivity.h"
#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/StDeviceReadTimeout.h"
#include "Collection/ZIDICollectHandler.h"
#include "FileFormat/GFileIO.h"
#include "Objects/StBroadcastHold.h"
#include "OlderInterfaces/Benchlink/GBenchlinkCommon.h"
#include "OlderInterfaces/GUSBBenchlinkDevice.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"
#include "Transports/GSerialDevice.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace ZIDICommon;

namespace
{
constexpr int32_t kUSBCommandDelayMs = 5;
constexpr int32_t kSerialArchiveDelayMs = 500;
constexpr int32_t kResetStopDelayMs = 100;
constexpr int64_t kStatusLockMs = 10000;
constexpr uint64_t kSerialBufferSize = 65536;
// A bound on one clearing, so that a unit that keeps streaming cannot hold it.
constexpr int kMaxDiscardReads = 64;

int32_t SerialDelayFromResources()
{
    const int64_t nDelay = GTextUtils::CPPStringToLong(
        QBXResourceStrings::StringValueForKeyOrDefault(L"IDSX_BENCHLINK_SERIAL_MS_TIMEOUT", L"50"));
    // Compared unsigned: a negative setting is as large as any.
    return static_cast<uint64_t>(nDelay) > static_cast<uint64_t>(ZIDIBenchlinkSource::kfMaxSerialDelayMs)
               ? static_cast<int32_t>(ZIDIBenchlinkSource::kfMaxSerialDelayMs)
               : static_cast<int32_t>(nDelay);
}

class StStatusLock
{
public:
    explicit StStatusLock(QBXMutexHandle hMutex)
        : m_hMutex(hMutex), m_bLocked(hMutex != nullptr && GQBXThread::OSTryLockMutex(hMutex, kStatusLockMs))
    {
    }
    ~StStatusLock()
    {
        if (m_bLocked)
            GQBXThread::OSUnlockMutex(m_hMutex);
    }
    StStatusLock(const StStatusLock&) = delete;
    StStatusLock& operator=(const StStatusLock&) = delete;
    explicit operator bool() const { return m_bLocked; }

private:
    QBXMutexHandle m_hMutex;
    bool m_bLocked;
};
} // namespace

ZIDIBenchlinkSource::ZIDIBenchlinkSource(GStdObject* pParent)
    : ZIDISource(kStdObjectTypeSourceRUDBenchlink, pParent),
      m_hStatusMutex(GQBXThread::OSCreateMutex(L"LastStatusMutex" + std::to_wstring(GetID()))),
      m_nSerialCommandDelayMs(SerialDelayFromResources())
{
}

ZIDIBenchlinkSource::~ZIDIBenchlinkSource()
{
    // The workers go before the device they read.
    for (ZIDICollectHandler* pHandler : m_vCollectHandlers)
        pHandler->StopRetrievalThread();
    ZIDIBenchlinkSource::DeleteDevice();
    GQBXThread::OSDestroyMutex(&m_hStatusMutex);
}

// -- Port and device.

GDeviceIO* ZIDIBenchlinkSource::CreateBenchlinkPortDevice(GPortRef* pPortRef, GStdObject* pOwner)
{
    if (pPortRef == nullptr)
        return nullptr;
    switch (pPortRef->m_ePortType)
    {
    case kPortTypeUSB:
        return new GUSBBenchlinkDevice(kStdObjectTypeDeviceIOUSBBenchlink, pOwner, pPortRef);
    case kPortTypeSerial:
        return new GSerialDevice(kStdObjectTypeDeviceIOSerial, pOwner, pPortRef);
    default:
        return nullptr;
    }
}

int64_t ZIDIBenchlinkSource::InitDevice(GPortRef* pPortRef)
{
    if (pPortRef == nullptr)
        return 0;
    m_PortRef = *pPortRef;
    if (m_pDevice != nullptr)
    {
        CloseDevice();
        GDeviceIOSource::DeleteDevice();
    }
    if (m_PortRef.m_ePortType != kPortTypeNone && !m_PortRef.m_sDisplayName.empty())
    {
        m_pDevice = CreateBenchlinkPortDevice(&m_PortRef, this);
        if (m_pDevice != nullptr)
            m_pDevice->m_PortRef = m_PortRef;
    }
    return 0;
}

void ZIDIBenchlinkSource::DeleteDevice()
{
    if (m_pDevice == nullptr)
        return;
    if (m_pDevice->IsOpen() && Send(Benchlink::k_sPowerSaverModeOn, CommandDelay()) < 0)
        GUtils::Trace(L"Failure Powering down Benchlink", __FILE__, __func__, __LINE__);
    CloseDevice();
    GDeviceIOSource::DeleteDevice();
}

void ZIDIBenchlinkSource::ConfigureSerialDevice(GDeviceIO* pDevice)
{
    auto* pSerial = dynamic_cast<GSerialDevice*>(pDevice);
    if (pSerial == nullptr)
        return;
    pSerial->m_nReadTimeoutMs = 0;
    pSerial->OSSetUpPort(kSerialParityNone, kSerialDataBits8, kSerialStopBits1);
    pSerial->OSSetBufferSize(static_cast<long>(kSerialBufferSize));
    pSerial->OSSetBaudRate(Benchlink::kSerialBaud);
}

void ZIDIBenchlinkSource::GetUnusedPorts(bool bDisplayText, std::vector<cppstring>* pNames,
                                         std::vector<int32_t>* pConnectTypes)
{
    if (!GUtils::AssertPreamble(pNames != nullptr, __FILE__, __func__, __LINE__, L"No name list"))
        return;
    pNames->clear();
    const ZIDIBrain* pBrain = ::DevUZABrain(false);
    const auto InUse = [pBrain](const cppstring& sPort)
    { return pBrain != nullptr && pBrain->IsDeviceConnected(sPort); };
    const auto Add = [pNames, pConnectTypes](const cppstring& sName, EConnectTypes eType)
    {
        pNames->push_back(sName);
        if (pConnectTypes != nullptr)
            pConnectTypes->push_back(eType);
    };
    const cppstring sBalance =
        QBXResourceStrings::StringValueForKey(L"IDSX_TYPE_NAME_SOURCE_RUD_OHAUSSCOUTPRO");
    for (const cppstring& sPort : GSerialDevice::OSGetAvailablePorts(false))
        if (!InUse(sPort) && sPort.find(sBalance) == cppstring::npos)
            Add(sPort, kConnectSerialBenchlink);
    for (const cppstring& sPort : GUSBBenchlinkDevice::OSGetAvailableDevices())
        if (!InUse(sPort))
            Add(bDisplayText ? QBXResourceStrings::StringValueForKey(L"IDSX_CONNECT_BENCHLINK") : sPort,
                kConnectUSBBenchlink);
}

bool ZIDIBenchlinkSource::IsPortUsable() const
{
    return m_PortRef.m_ePortType != kPortTypeNone && m_pDevice != nullptr && m_pDevice->IsOpen();
}

void ZIDIBenchlinkSource::ClearInput()
{
    if (m_pDevice == nullptr)
        return;
    if (m_pDevice->OSIsUSBDevice())
    {
        m_pDevice->ClearIO();
        return;
    }
    char buffer[512];
    // What is there already: no waiting for more.
    StDeviceReadTimeout timeout(m_pDevice, 0);
    for (int i = 0; i < kMaxDiscardReads; ++i)
    {
        const int64_t nAvailable = m_pDevice->BytesAvailable();
        if (nAvailable <= 0)
            break;
        uint64_t nCount = std::min<uint64_t>(static_cast<uint64_t>(nAvailable), sizeof buffer);
        if (m_pDevice->Read(buffer, &nCount, nCount) != 0 || nCount == 0)
            break;
    }
}

int64_t ZIDIBenchlinkSource::Send(const std::string& sCommand, int32_t nDelayMs)
{
    return RUDCommandToInterface(sCommand, nDelayMs);
}

// -- Delays and status.

uint64_t ZIDIBenchlinkSource::RUDGetWakeupTimeout()
{
    if (m_pDevice == nullptr || m_pDevice->OSIsUSBDevice())
        return kUSBCommandDelayMs;
    return static_cast<uint64_t>(m_nSerialCommandDelayMs);
}

uint64_t ZIDIBenchlinkSource::RUDGetArchiveProtocolTimeout()
{
    if (m_pDevice == nullptr || m_pDevice->OSIsUSBDevice())
        return kUSBCommandDelayMs;
    return kSerialArchiveDelayMs;
}

bool ZIDIBenchlinkSource::ReadStatusReply(std::string* pReply)
{
    pReply->assign(Benchlink::kStatusReplyBytes, '\0');
    unsigned long nCount = Benchlink::kStatusReplyBytes;
    const int64_t nResult = RUDRawBytesFromInterface(pReply->data(), &nCount, Benchlink::kStatusReplyBytes,
                                                     static_cast<long>(m_nStatusReadTimeoutMs));
    pReply->resize(nResult < 0 ? 0 : nCount);
    return nResult >= 0 && nCount == Benchlink::kStatusReplyBytes;
}

bool ZIDIBenchlinkSource::GetStatus()
{
    // Emptied before the lock: a reader in between sees no status, never a partial one.
    m_vLastStatus.clear();
    if (m_pDevice == nullptr)
        return false;
    if (!m_pDevice->IsOpen())
        m_pDevice->Open(nullptr);
    if (!m_pDevice->IsOpen())
        return false;
    ClearInput();
    Wakeup();
    bool bText = true;
    m_pDevice->Message(GMsg::kSetDeviceTextMode, &bText);
    Send(Benchlink::k_sStatusCmd, CommandDelay());
    m_pDevice->m_nReadTimeoutMs = m_nStatusReadTimeoutMs;
    std::string sReply;
    if (!ReadStatusReply(&sReply))
    {
        GUtils::Trace(L"Num bytes returned in GetStatus() was 0! Sending another GetStatus.", __FILE__,
                      __func__, __LINE__);
        Send(Benchlink::k_sStatusCmd, CommandDelay());
        if (!ReadStatusReply(&sReply))
        {
            GUtils::Trace(L"nError bad or nBytes != kNumKXStatusBytes in GetStatus", __FILE__, __func__,
                          __LINE__);
            return false;
        }
    }
    StStatusLock lock(m_hStatusMutex);
    if (!lock)
    {
        GUtils::Trace(L"Error trying to lock status", __FILE__, __func__, __LINE__);
        return false;
    }
    std::vector<double> vTerms;
    Benchlink::ParseTextData(sReply.c_str(), &vTerms);
    // Only the verify number itself makes a status: NaN is none.
    if (vTerms.size() != Benchlink::kNumKXStatusTerms ||
        !(std::fabs(vTerms[Benchlink::kStatus_verifyIndex] - Benchlink::kStatus_verifyValue) <=
          GUtils::kRealMin))
    {
        GUtils::Trace(L"Bad Status", __FILE__, __func__, __LINE__);
        vTerms.clear();
    }
    m_vLastStatus = std::move(vTerms);
    return m_vLastStatus.size() == Benchlink::kNumKXStatusTerms;
}

double ZIDIBenchlinkSource::GetLastStatusValue(uint64_t nIndex) const
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    StStatusLock lock(m_hStatusMutex);
    if (!lock)
    {
        GUtils::Trace(L"ERROR!!! Timeout while waiting to lock status", __FILE__, __func__, __LINE__);
        return kNaN;
    }
    if (m_vLastStatus.size() != Benchlink::kNumKXStatusTerms)
        return kNaN;
    if (!GUtils::AssertPreamble(nIndex < Benchlink::kNumKXStatusTerms, __FILE__, __func__, __LINE__,
                                L"No such status term"))
        return kNaN;
    return m_vLastStatus[nIndex];
}

int64_t ZIDIBenchlinkSource::RUDTestConnection()
{
    if (!GetStatus())
        return -1;
    SetFirmwareVersion(GetLastStatusValue(Benchlink::kStatus_versionIndex));
    return 0;
}

cppstring ZIDIBenchlinkSource::GetDeviceID()
{
    if (m_vLastStatus.size() != Benchlink::kNumKXStatusTerms)
        GetStatus();
    return GTextUtils::RealToCPPString(GetLastStatusValue(Benchlink::kStatus_ID), 3, kFloatStyleGeneral,
                                       false);
}

void ZIDIBenchlinkSource::SetDeviceID(const cppstring& sDeviceID)
{
    Send(Benchlink::MakeSetBenchlinkID(GTextUtils::CPPStringToReal(sDeviceID)), CommandDelay());
}

bool ZIDIBenchlinkSource::IsBatteryStatusOK()
{
    if (!GetStatus())
        return true;
    // A level that is no level is as unknown as no status: no warning.
    int64_t nLevel = 0;
    return !Benchlink::ReadWholeNumber(GetLastStatusValue(Benchlink::kStatus_batteryIndex),
                                       std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max(), &nLevel) ||
           nLevel == Benchlink::knBatteryLevelOK;
}

// -- Basic commands.

void ZIDIBenchlinkSource::Wakeup()
{
    Send(Benchlink::k_sWakeupCmd, CommandDelay());
}

void ZIDIBenchlinkSource::Reset()
{
    Send(Benchlink::k_sResetCmd, kResetStopDelayMs);
}

void ZIDIBenchlinkSource::Stop(ZIDICollectHandler*)
{
    Send(Benchlink::k_sStopCmd, kResetStopDelayMs);
}

void ZIDIBenchlinkSource::PowerAlwaysOn()
{
    if (!IsPortUsable())
        return;
    Wakeup();
    Send(Benchlink::k_sPowerAlwaysOn, CommandDelay());
    m_bPowerAlwaysOn = true;
}

void ZIDIBenchlinkSource::SetupSensor(ZIDISensor* pSensor)
{
    const std::string sCommand = Benchlink::MakeSetupCommandForSensor(pSensor, false);
    if (!sCommand.empty())
        Send(sCommand, CommandDelay());
}

void ZIDIBenchlinkSource::ResetChannel(unsigned long nChannelIndex, bool bForce)
{
    if (bForce || !IsChannelIndexAnalogOut(nChannelIndex))
        Send(Benchlink::MakeResetChannelCommand(nChannelIndex), CommandDelay());
}

void ZIDIBenchlinkSource::SetInitialState()
{
    Wakeup();
    PowerAlwaysOn();
}

std::string ZIDIBenchlinkSource::ChoosePowerCommand()
{
    bool bAlwaysOn = m_bEnhancedTiming || m_bAnalogOutputActive;
    if (const ZIDIBrain* pManager = DevUZABrain(false); pManager != nullptr && !bAlwaysOn)
        for (const ZIDISensor* pSensor : pManager->GetSensorPtrVector(kSensorTypeAll, GetID()))
            if (pSensor->m_SensorRecord.WarmUpTime > 0 ||
                pSensor->m_SensorRecord.ProbeType == kProbeTypeDigitalOut ||
                pSensor->m_SensorRecord.ProbeType == kProbeTypeHeatPulser)
                bAlwaysOn = true;
    return bAlwaysOn ? Benchlink::k_sPowerAlwaysOn : Benchlink::k_sPowerSaverModeOn;
}

void ZIDIBenchlinkSource::SavePowerMode()
{
    const ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager != nullptr && pManager->m_bCollecting)
        return;
    StStopRUDActivity hold;
    const std::string sCommand = ChoosePowerCommand();
    m_bPowerAlwaysOn = sCommand == Benchlink::k_sPowerAlwaysOn;
    Send(sCommand, CommandDelay());
}

void ZIDIBenchlinkSource::ResetAndReInit()
{
    Reset();
    if (const ZIDIBrain* pManager = DevUZABrain(false); pManager != nullptr)
        for (ZIDISensor* pSensor : pManager->GetSensorPtrVector(kSensorTypeAll, GetID()))
            SetupSensor(pSensor);
    PowerAlwaysOn();
    DoAnalogOut();
    if (m_pDevice != nullptr && !m_pDevice->OSIsUSBDevice())
        GUtils::OSSleep(50);
    GetStatus();
}

// -- Channels and capabilities.

int64_t ZIDIBenchlinkSource::RUDGetChannelType(unsigned long nChannelIndex)
{
    if (Benchlink::IsAnalogChannelIndex(nChannelIndex))
        return 0;
    if (Benchlink::IsDigitalChannelIndex(nChannelIndex))
        return 1;
    GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"No such channel");
    return 0;
}

int64_t ZIDIBenchlinkSource::GetDigitalIndexFromChannelIndex(unsigned long nChannelIndex)
{
    if (Benchlink::IsDigitalChannelIndex(nChannelIndex))
        return static_cast<int64_t>(nChannelIndex - Benchlink::knDIG1Index);
    GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"Not a digital channel");
    return 0;
}

bool ZIDIBenchlinkSource::IsChannelIndexAnalog(unsigned long nChannelIndex)
{
    return Benchlink::IsAnalogChannelIndex(nChannelIndex);
}

bool ZIDIBenchlinkSource::IsChannelIndexDigital(unsigned long nChannelIndex)
{
    return Benchlink::IsDigitalChannelIndex(nChannelIndex);
}

bool ZIDIBenchlinkSource::IsChannelIndexAnalogOut(unsigned long nChannelIndex)
{
    return nChannelIndex == Benchlink::knCH4Index;
}

uint64_t ZIDIBenchlinkSource::GetFirstChannelIndex()
{
    return Benchlink::knCH1Index;
}

uint64_t ZIDIBenchlinkSource::GetLastChannelIndex()
{
    return Benchlink::knDIG2Index;
}

cppstring ZIDIBenchlinkSource::GetFullChannelName(unsigned long nChannelIndex)
{
    return Benchlink::GetFullUserChannelName(nChannelIndex);
}

cppstring ZIDIBenchlinkSource::GetShortChannelName(uint64_t nChannelIndex)
{
    return Benchlink::GetShortUserChannelName(nChannelIndex);
}

uint64_t ZIDIBenchlinkSource::GetSensorOrder(ZIDISensor* pSensor)
{
    if (!GUtils::AssertPreamble(pSensor != nullptr, __FILE__, __func__, __LINE__, L"No sensor"))
        return 0;
    const uint64_t nIndex = pSensor->m_nChannelIndex;
    if (!Benchlink::IsValidDataChannel(nIndex))
        return nIndex;
    if (Benchlink::IsDigitalChannelIndex(nIndex) && pSensor->m_SensorRecord.IDName != k_sMotionDetectorIDName)
        return static_cast<uint64_t>(Benchlink::ConvertChannelIndexToDigitalChannelID(nIndex));
    return static_cast<uint64_t>(Benchlink::ConvertChannelIndexToID(nIndex));
}

bool ZIDIBenchlinkSource::IsAnalogOutCapable()
{
    return true;
}

int64_t ZIDIBenchlinkSource::GetAnalogOutChannelIndex()
{
    return static_cast<int64_t>(Benchlink::knCH4Index);
}

bool ZIDIBenchlinkSource::IsRemoteRetrievalCapable()
{
    return true;
}

bool ZIDIBenchlinkSource::IsRemoteSetupCapable()
{
    return true;
}

bool ZIDIBenchlinkSource::IsDisableSensorOnRemote()
{
    return true;
}

bool ZIDIBenchlinkSource::IsPollingForSensorsPossible()
{
    return true;
}

bool ZIDIBenchlinkSource::IsSetDeviceIDPossible()
{
    return true;
}

bool ZIDIBenchlinkSource::IsRemoteDataProtected()
{
    return false;
}

int64_t ZIDIBenchlinkSource::GetDelayedRemoteRetreivalOptions()
{
    return 0;
}

bool ZIDIBenchlinkSource::IsFirmwareUpdatable()
{
    return false;
}

double ZIDIBenchlinkSource::GetRequiredFirmwareVersion()
{
    return QBXResourceStrings::GetRealFromStringsFile(L"IDSX_BENCHLINK_REQUIRED_FW_VERSION", 6.0626);
}

bool ZIDIBenchlinkSource::IsIdentifyPossible()
{
    return m_fFirmwareVersion >= GetRequiredFirmwareVersion();
}

cppstring ZIDIBenchlinkSource::GetFirmwareFileBaseName()
{
    return L"base-ql*.hex";
}

cppstring ZIDIBenchlinkSource::GetFirmwareFileName()
{
    // Kept for the life of the process once found.
    static cppstring s_sFileName;
    if (s_sFileName.empty())
        s_sFileName = FindFirmwareFileName(GetFirmwareFileBaseName());
    return s_sFileName;
}

double ZIDIBenchlinkSource::GetFirmwareFileVersion()
{
    static double s_fVersion = 0.0;
    if (s_fVersion == 0.0)
        s_fVersion = FindFirmwareFileVersion(GetFirmwareFileBaseName());
    return s_fVersion;
}

bool ZIDIBenchlinkSource::IsOSUpdateAvailable()
{
    return m_fFirmwareVersion < GetFirmwareFileVersion();
}

void ZIDIBenchlinkSource::RUDSleepAfterStoppingLiveReadouts()
{
    GUtils::OSSleep(150);
}

void ZIDIBenchlinkSource::CopySourceAttributes(unsigned long nSourceID)
{
    if (nSourceID == 0)
        return;
    if (const auto* pOther =
            dynamic_cast<const ZIDIBenchlinkSource*>(ZIDIBrain::GetSourceByID(nSourceID, false));
        pOther != nullptr)
        m_bEnhancedTiming = pOther->m_bEnhancedTiming;
}

// -- Messages and the document element.

int64_t ZIDIBenchlinkSource::Message(GMsg::EMessage eMessage, void* pData)
{
    if (eMessage == kGetBenchlink4Beep)
    {
        GetBenchlink4Beep();
        return 0;
    }
    return ZIDISource::Message(eMessage, pData);
}

void ZIDIBenchlinkSource::GetBenchlink4Beep()
{
    StStopRUDActivity hold;
    GetStatus();
    GUtils::MessageBox(GetDescription(false) +
                       L" Error value from status (appendix B in Benchlink tech Ref): " +
                       GTextUtils::RealToCPPString(GetLastStatusValue(Benchlink::kStatus_errorIndex), 3));
}

void ZIDIBenchlinkSource::WriteToVODEStream(std::wostream* pOut)
{
    if (!GUtils::AssertPreamble(pOut != nullptr, __FILE__, __func__, __LINE__, L"No stream"))
        return;
    ZIDISource::WriteToVODEStream(pOut);
    GFileIO::WriteValueElement(pOut, kTagRUDBenchlink_EnhancedTiming, m_bEnhancedTiming ? 1 : 0);
}

bool ZIDIBenchlinkSource::ProcessTag(GFileIO& reader, ETagType eTag)
{
    StBroadcastHold hold(this);
    if (eTag == kTagRUDBenchlink_EnhancedTiming)
    {
        m_bEnhancedTiming = GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1;
        return true;
    }
    return ZIDISource::ProcessTag(reader, eTag);
}
