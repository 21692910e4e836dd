#include "Transports/Hopper/ZIDIHopperBaseSource.h"

#include "Acquisition/StStopRUDActivity.h"
#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GDeviceIO.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"
#include "Transports/Hopper/GHopperBaseDevice.h"
#include "Transports/Hopper/ZIDICollectHandlerHopperBase.h"

#include <algorithm>
#include <array>
#include <cmath>

ZIDIHopperBaseSource::ZIDIHopperBaseSource(EStdObjectType eType, GStdObject* pParent)
    : ZIDISource(eType, pParent)
{
}

GHopperBaseDevice* ZIDIHopperBaseSource::GetHopperDevice() const
{
    if (m_pDevice == nullptr)
        return nullptr;
    const EStdObjectType eType = m_pDevice->m_eStdType;
    const bool bFamily = eType == kStdObjectTypeDeviceIOHopper ||
                         eType == kStdObjectTypeDeviceIOUSBDirectTemp ||
                         eType == kStdObjectTypeDeviceIOMonocle || eType == kStdObjectTypeDeviceIOElutor;
    return GUtils::AssertPreamble(bFamily, __FILE__, __func__, __LINE__, L"Not a one-channel device")
               ? static_cast<GHopperBaseDevice*>(m_pDevice)
               : nullptr;
}

int64_t ZIDIHopperBaseSource::RUDTestConnection()
{
    GHopperBaseDevice* pDevice = GetHopperDevice();
    if (pDevice == nullptr || !pDevice->IsOpen())
        return -1;
    uint8_t status[kHopperStatusLength] = {};
    uint32_t nLength = kHopperStatusLength;
    const int64_t nStatus = pDevice->SendCmdAndGetResponse(kHopperCmdGetStatus, nullptr, 0, status, &nLength,
                                                           kHopperDefaultTimeoutMs, nullptr);
    if (nStatus != 0)
        return nStatus;
    SetFirmwareVersion(HopperFirmwareVersion(status));
    return 0;
}

void ZIDIHopperBaseSource::Disconnect()
{
    // A running worker holds the device: it stops first, so that the LED can be set.
    StopGeneratingData();
    if (GHopperBaseDevice* pDevice = GetHopperDevice(); pDevice != nullptr && pDevice->IsOpen())
        SetLEDSetting(kLEDSettingIdle);
    ZIDISource::Disconnect();
}

void ZIDIHopperBaseSource::RUDCreateCollectHandler()
{
    StopAndClear();
    RUDDestroyCollectHandler();
    RUDAddCollectHandler(new ZIDICollectHandlerHopperBase(this));
}

int64_t ZIDIHopperBaseSource::SetLEDSetting(ELEDSettings eSetting)
{
    GHopperBaseDevice* pDevice = GetHopperDevice();
    if (!GUtils::AssertPreamble(pDevice != nullptr && pDevice->IsOpen(), __FILE__, __func__, __LINE__,
                                L"No open device"))
        return -1;
    const SHopperLEDBytes bytes = HopperLEDBytes(eSetting);
    const uint8_t params[2] = {bytes.nColour, bytes.nBrightness};
    return pDevice->SendCmdAndGetResponse(kHopperCmdSetLED, params, 2, nullptr, nullptr,
                                          kHopperDefaultTimeoutMs, nullptr);
}

ELEDSettings ZIDIHopperBaseSource::GetLEDSetting()
{
    GHopperBaseDevice* pDevice = GetHopperDevice();
    if (!GUtils::AssertPreamble(pDevice != nullptr && pDevice->IsOpen(), __FILE__, __func__, __LINE__,
                                L"No open device"))
        return kLEDSettingBlink;
    uint8_t response[2] = {};
    uint32_t nLength = 2;
    if (pDevice->SendCmdAndGetResponse(kHopperCmdGetLED, nullptr, 0, response, &nLength,
                                       kHopperDefaultTimeoutMs, nullptr) != 0)
        return kLEDSettingBlink;
    return HopperLEDSettingFromColour(response[0]);
}

bool ZIDIHopperBaseSource::StopAndClear()
{
    GHopperBaseDevice* pDevice = GetHopperDevice();
    if (pDevice == nullptr)
        return true;
    return pDevice->SendCmdAndGetResponse(kHopperCmdStop, nullptr, 0, nullptr, nullptr,
                                          kHopperDefaultTimeoutMs, nullptr) == 0 &&
           pDevice->OSClearMeasurementPacketQueue() == 0;
}

cppstring ZIDIHopperBaseSource::GetDeviceID()
{
    uint8_t id[kHopperDeviceIDLength] = {0xBA, 0xD0, 0xDE, 0xAD, 0x0F, 0xAB};
    GHopperBaseDevice* pDevice = GetHopperDevice();
    if (pDevice != nullptr && pDevice->IsOpen())
    {
        // A short or failed answer leaves the preset bytes where nothing came.
        uint32_t nLength = kHopperDeviceIDLength;
        pDevice->SendCmdAndGetResponse(kHopperCmdGetDeviceID, nullptr, 0, id, &nLength,
                                       kHopperDefaultTimeoutMs, nullptr);
    }
    return HopperDeviceIDText(id);
}

void ZIDIHopperBaseSource::Identify()
{
    GHopperBaseDevice* pDevice = GetHopperDevice();
    if (RUDIsCollecting() || pDevice == nullptr || !pDevice->IsOpen())
        return;
    StStopRUDActivity stopLive;
    uint8_t status[kHopperStatusLength] = {};
    uint32_t nLength = kHopperStatusLength;
    if (pDevice->SendCmdAndGetResponse(kHopperCmdGetStatus, nullptr, 0, status, &nLength,
                                       kHopperDefaultTimeoutMs, nullptr) != 0)
    {
        GUtils::Trace(L"Can't get status!", __FILE__, __func__, __LINE__);
        return;
    }
    wchar_t hex[8] = {};
    std::swprintf(hex, 8, L"%x", status[0]);
    GUtils::Trace(cppstring(L"Status in Identify: 0x") + hex, __FILE__, __func__, __LINE__);
    const ELEDSettings eStart = GetLEDSetting();
    const ELEDSettings eOn = eStart == kLEDSettingBlink ? kLEDSettingConnected : eStart;
    for (int i = 0; i < 20; ++i)
    {
        SetLEDSetting(eOn);
        GUtils::OSSleep(50);
        SetLEDSetting(kLEDSettingBlink);
        GUtils::OSSleep(50);
    }
    SetLEDSetting(eStart);
}

void ZIDIHopperBaseSource::AutoIDOneChannel(ZUZEChannelSensor* pChannelSensor)
{
    if (pChannelSensor == nullptr)
        return;
    pChannelSensor->m_sSensorIDName.clear();
    int32_t nAutoID = 0;
    if (!QueryChannelForID(pChannelSensor->m_nChannel, &nAutoID))
        return;
    pChannelSensor->m_nAutoIDValue = nAutoID;
    // The catalogue gives the family's fixed sensors no auto-ID range of their own: they go by name.
    if (const cppstring sFixed = GetFixedSensorID(); !sFixed.empty())
    {
        pChannelSensor->m_sSensorIDName = sFixed;
        return;
    }
    ZUZESensorRecord record;
    if (ZIDISensorMap::FindSensorRecordByAutoID(nAutoID, false, &record))
        pChannelSensor->m_sSensorIDName = record.IDName;
}

void ZIDIHopperBaseSource::AutoIDAllChannels(std::vector<ZUZEChannelSensor>* pvSensors, bool /*bFlag*/)
{
    if (pvSensors == nullptr)
        return;
    pvSensors->clear();
    ZUZEChannelSensor channel;
    channel.m_nChannel = 1;
    AutoIDOneChannel(&channel);
    pvSensors->push_back(channel);
}

int64_t ZIDIHopperBaseSource::RUDCommandToInterface(const std::string& sCommand, int32_t /*nDelayMs*/)
{
    GUtils::Trace(L"HopperBaseSource Getting unwanted RUDCommand: " +
                      GTextUtils::ConvertUTF8StringToUTF16WideString(sCommand),
                  __FILE__, __func__, __LINE__);
    return 0;
}

void ZIDIHopperBaseSource::RUDZeroSensor(uint64_t /*nChannelIndex*/)
{
    StStopRUDActivity stopLive;
    ZIDIBrain* pBrain = DevUZABrain(false);
    ZIDISensor* pSensor = pBrain == nullptr ? nullptr : pBrain->GetSensorForChannelIndex(GetID(), 1);
    if (pSensor == nullptr)
        return;
    double fValue = std::nan("");
    QueryForLiveData(1, &fValue);
    if (std::isfinite(fValue))
        pSensor->ZeroCalibration(pSensor->CalibrateData(fValue));
}

int64_t ZIDIHopperBaseSource::RUDReadSensorDDSMemoryBlock(uint64_t /*nChannelIndex*/, uint8_t* pBlock,
                                                          int64_t nTimeoutMs)
{
    const int64_t nTimeout = nTimeoutMs < 0 ? kDefaultDDSReadTimeoutMs : nTimeoutMs;
    return RUDReadSensorDDSMemory(pBlock, 0, kHopperSensorMemorySize, static_cast<int32_t>(nTimeout),
                                  nullptr);
}

int64_t ZIDIHopperBaseSource::RUDWriteSensorDDSMemoryBlock(uint64_t /*nChannelIndex*/, uint8_t* pBlock,
                                                           GProgressMonitor* /*pMonitor*/, int64_t nTimeoutMs)
{
    const int64_t nTimeout = nTimeoutMs < 0 ? kDefaultDDSWriteTimeoutMs : nTimeoutMs;
    return RUDWriteSensorDDSMemory(pBlock, 0, kHopperSensorMemorySize, static_cast<int32_t>(nTimeout),
                                   nullptr);
}

ZIDISensor* ZIDIHopperBaseSource::GetTheOneSensor()
{
    ZIDIBrain* pBrain = DevUZABrain(false);
    if (pBrain == nullptr)
        return nullptr;
    const std::vector<ZIDISensor*> vSensors = pBrain->GetSensorPtrVector(kSensorTypeAll, GetID());
    if (vSensors.size() != 1 && !m_bTracedSensorCount)
    {
        m_bTracedSensorCount = true;
        GUtils::Trace(L"One-channel source with " + std::to_wstring(vSensors.size()) + L" sensors", __FILE__,
                      __func__, __LINE__);
    }
    return vSensors.empty() ? nullptr : vSensors.front();
}

int64_t ZIDIHopperBaseSource::ConnectDevice(GPortRef* pPortRef, GHopperBaseDevice* pDevice)
{
    std::unique_ptr<GHopperBaseDevice> pNew(pDevice);
    if (pPortRef == nullptr)
        return -1;
    m_PortRef = *pPortRef;
    DeleteDevice();
    if (pPortRef->m_ePortType == kPortTypeNone || pPortRef->m_sDisplayName.empty())
        return 0;
    if (pNew->Open(pPortRef) != 0)
        return -1;
    m_pDevice = pNew.release();
    return 0;
}

double ZIDIHopperBaseSource::AverageToVolts(GHopperBaseDevice* pDevice, const std::vector<int32_t>& vRaw,
                                            size_t nWanted, EProbeType eProbeType)
{
    if (vRaw.size() < nWanted || vRaw.empty())
        return std::nan("");
    double fSum = 0;
    for (int32_t n : vRaw)
        fSum += n;
    return pDevice->ConvertToVoltage(static_cast<int32_t>(fSum / static_cast<double>(vRaw.size())),
                                     eProbeType, true);
}

bool ZIDIHopperBaseSource::QueryFixedSensorID(int32_t* pAutoID)
{
    ZUZESensorRecord record;
    if (!ZIDISensorMap::FindSensorRecordByIDName(GetFixedSensorID(), &record))
        return false;
    if (pAutoID != nullptr)
        *pAutoID = record.BaseID;
    return true;
}

uint64_t ZIDIHopperBaseSource::SynchDelayMs(const wchar_t* pKey, double fDefaultMs)
{
    return static_cast<uint64_t>(std::max(0.0, QBXResourceStrings::GetRealFromStringsFile(pKey, fDefaultMs)));
}

double ZIDIHopperBaseSource::EventsPeriodFromText(const wchar_t* pKey)
{
    double fValue = 0;
    const bool bNumber = GTextUtils::IsStringRealNumber(QBXResourceStrings::StringValueForKey(pKey), &fValue);
    return bNumber && std::isfinite(fValue) ? fValue : 0.1;
}

void ZIDIHopperBaseSource::ReportTrouble(const wchar_t* pWhat)
{
    GUtils::Trace(cppstring(L"Trouble communicating with the device: ") + pWhat, __FILE__, __func__,
                  __LINE__);
    HandleTroubleCommunicating();
}

void ZIDIHopperBaseSource::GetUnusedPortsOfProduct(uint32_t nProductID, const wchar_t* pEntryKey,
                                                   int32_t nConnectType, bool bDisplayText,
                                                   std::vector<cppstring>* pNames,
                                                   std::vector<int32_t>* pConnectTypes)
{
    if (!GUtils::AssertPreamble(pNames != nullptr, __FILE__, __func__, __LINE__, L"No name list"))
        return;
    pNames->clear();
    const ZIDIBrain* pBrain = ::DevUZABrain(false);
    for (const cppstring& sPort :
         GHopperBaseDevice::OSGetAvailableDevicesOfType(GDeviceIO::GetMakerUSBVendorID(), nProductID))
    {
        if (pBrain != nullptr && pBrain->IsDeviceConnected(sPort))
            continue;
        pNames->push_back(bDisplayText ? QBXResourceStrings::StringValueForKey(pEntryKey) : sPort);
        if (pConnectTypes != nullptr)
            pConnectTypes->push_back(nConnectType);
    }
}
