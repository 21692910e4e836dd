#include "Transports/Hopper/ZIDIHopperSource.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"
#include "Transports/Hopper/GHopperDevice.h"
#include "Transports/Hopper/ZIDICollectHandlerHopper.h"

#include <cmath>

namespace
{
EProbeType ProbeTypeOf(const ZIDISensor* pSensor)
{
    return pSensor == nullptr ? kProbeTypeAnalog5V : pSensor->m_SensorRecord.ProbeType;
}
} // namespace

ZIDIHopperSource::ZIDIHopperSource(GStdObject* pParent)
    : ZIDIHopperBaseSource(kStdObjectTypeSourceRUDHopper, pParent)
{
}

void ZIDIHopperSource::GetUnusedPorts(bool bDisplayText, std::vector<cppstring>* pNames,
                                      std::vector<int32_t>* pConnectTypes)
{
    GetUnusedPortsOfProduct(kHopperProductInterface, L"IDSX_CONNECT_HOPPER", kConnectHopper, bDisplayText,
                            pNames, pConnectTypes);
}

int64_t ZIDIHopperSource::InitDevice(GPortRef* pPortRef)
{
    const int64_t nResult =
        ConnectDevice(pPortRef, new GHopperDevice(this, pPortRef != nullptr ? pPortRef : &m_PortRef));
    if (nResult != 0 || m_pDevice == nullptr)
        return nResult;
    const int64_t nInit = GetHopperDevice()->SendCmdAndGetResponse(
        kHopperCmdInitialise, nullptr, 0, nullptr, nullptr, kHopperInterfaceInitTimeoutMs, nullptr);
    if (nInit == 0)
    {
        SetLEDSetting(kLEDSettingConnected);
        return 0;
    }
    ReportTrouble(L"initialise");
    DeleteDevice();
    return nInit;
}

void ZIDIHopperSource::RUDCreateCollectHandler()
{
    StopAndClear();
    RUDDestroyCollectHandler();
    RUDAddCollectHandler(new ZIDICollectHandlerHopper(this));
}

double ZIDIHopperSource::GetFastestPossibleDeltaT(double /*fDeltaT*/, bool /*bForce*/, bool /*bOversample*/)
{
    GHopperBaseDevice* pDevice = GetHopperDevice();
    return pDevice != nullptr ? pDevice->GetMinimumMeasurementPeriodInSeconds(0) : k_fHopperMinDeltaT;
}

uint64_t ZIDIHopperSource::GetStartCollectionSynchDelayMs()
{
    return SynchDelayMs(L"IDSX_SYNCHRONIZATION_ZIP_LINK", 0);
}

double ZIDIHopperSource::GetActualDeltaTUsed(const GCollectionRecord& record)
{
    if (record.IsEventMode())
        return QBXResourceStrings::GetRealFromStringsFile(L"IDSX_HOPPER_EVENTS_PERIOD", 0.1);
    if (record.m_fDeltaT >= QBXResourceStrings::GetRealFromStringsFile(L"IDSX_SLOW_COLLECTION_PERIOD", 0.5))
        return record.m_fDeltaT;
    const double fDeltaT = GetCollectionDeltaT(record, record.m_fDeltaT, false, false);
    GHopperBaseDevice* pDevice = GetHopperDevice();
    return pDevice != nullptr ? pDevice->CalculateNearestLegalMeasurementPeriod(fDeltaT, 0) : fDeltaT;
}

bool ZIDIHopperSource::QueryForLiveData(unsigned long /*nChannelIndex*/, double* pValue)
{
    if (pValue == nullptr)
        return true;
    *pValue = std::nan("");
    GHopperBaseDevice* pDevice = GetHopperDevice();
    ZIDISensor* pSensor = GetTheOneSensor();
    if (pDevice == nullptr || pSensor == nullptr)
        return true;
    const auto nWanted = static_cast<size_t>(
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_HOPPER_LIVEREADOUTS_NUM_POINTS", 30));
    const double fPeriod =
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_HOPPER_LIVEREADOUTS_PERIOD", 0.006);
    std::vector<int32_t> vRaw;
    if (pDevice->SendCmdAndGetResponse(kHopperCmdStop, nullptr, 0, nullptr, nullptr, kHopperDefaultTimeoutMs,
                                       nullptr) != 0 ||
        pDevice->SetMeasurementPeriod(fPeriod, 0, kHopperDefaultTimeoutMs) != 0)
    {
        ReportTrouble(L"live readout set-up");
    }
    else
    {
        pDevice->OSClearMeasurementPacketQueue();
        pDevice->SendCmdAndGetResponse(kHopperCmdStart, nullptr, 0, nullptr, nullptr, kHopperDefaultTimeoutMs,
                                       nullptr);
        for (int nPass = 0; nPass < 100 && vRaw.size() < nWanted; ++nPass)
        {
            const std::vector<int32_t> vMore = pDevice->ReadRawMeasurements(-1);
            vRaw.insert(vRaw.end(), vMore.begin(), vMore.end());
            if (vRaw.size() >= nWanted)
                break;
            GUtils::OSSleep(10);
        }
        if (pDevice->SendCmdAndGetResponse(kHopperCmdStop, nullptr, 0, nullptr, nullptr,
                                           kHopperDefaultTimeoutMs, nullptr) != 0)
            ReportTrouble(L"live readout stop");
    }
    *pValue = AverageToVolts(pDevice, vRaw, nWanted, ProbeTypeOf(pSensor));
    return true;
}

bool ZIDIHopperSource::QueryChannelForID(uint64_t /*nChannelIndex*/, int32_t* pAutoID)
{
    GHopperBaseDevice* pDevice = GetHopperDevice();
    if (pDevice == nullptr || pAutoID == nullptr)
        return false;
    uint8_t response[4] = {};
    uint32_t nLength = 4;
    if (pDevice->SendCmdAndGetResponse(kHopperCmdGetSensorAutoID, nullptr, 0, response, &nLength,
                                       kHopperDefaultTimeoutMs, nullptr) != 0)
    {
        ReportTrouble(L"sensor auto-ID");
        return false;
    }
    const int32_t nID = nLength == 4 ? HopperLittleEndian32(response) : -1;
    *pAutoID = nID < 0 ? 0 : nID;
    return nID >= 0;
}

void ZIDIHopperSource::SetupSensor(ZIDISensor* pSensor)
{
    GHopperBaseDevice* pDevice = GetHopperDevice();
    if (pDevice == nullptr || !pDevice->IsOpen())
        return;
    const uint8_t nInput = ProbeTypeOf(pSensor) == kProbeTypeAnalog10V ? 1 : 2;
    if (pDevice->SendCmdAndGetResponse(kHopperCmdSelectAnalogInput, &nInput, 1, nullptr, nullptr,
                                       kHopperDefaultTimeoutMs, nullptr) != 0)
        ReportTrouble(L"select analog input");
}

int64_t ZIDIHopperSource::RUDReadSensorDDSMemory(void* pBuffer, uint32_t nAddress, uint32_t nByteCount,
                                                 int32_t nTimeoutMs, bool* pExitFlag)
{
    GHopperBaseDevice* pDevice = GetHopperDevice();
    return pDevice == nullptr
               ? -1
               : pDevice->ReadNonVolatileMemory(false, pBuffer, nAddress, nByteCount, nTimeoutMs, pExitFlag);
}

int64_t ZIDIHopperSource::RUDWriteSensorDDSMemory(const void* pBuffer, uint32_t nAddress, uint32_t nByteCount,
                                                  int32_t nTimeoutMs, bool* pExitFlag)
{
    GHopperBaseDevice* pDevice = GetHopperDevice();
    return pDevice == nullptr
               ? -1
               : pDevice->WriteNonVolatileMemory(false, pBuffer, nAddress, nByteCount, nTimeoutMs, pExitFlag);
}

GMBLUSBDirectTempSource::GMBLUSBDirectTempSource(GStdObject* pParent)
    : ZIDIHopperBaseSource(kStdObjectTypeSourceRUDUSBDirectTemp, pParent)
{
}

void GMBLUSBDirectTempSource::GetUnusedPorts(bool bDisplayText, std::vector<cppstring>* pNames,
                                             std::vector<int32_t>* pConnectTypes)
{
    GetUnusedPortsOfProduct(kHopperProductTemperatureProbe, L"IDSX_CONNECT_USBDIRECTTEMP",
                            kConnectUSBDirectTemp, bDisplayText, pNames, pConnectTypes);
}

int64_t GMBLUSBDirectTempSource::InitDevice(GPortRef* pPortRef)
{
    const int64_t nResult =
        ConnectDevice(pPortRef, new GUSBDirectTempDevice(this, pPortRef != nullptr ? pPortRef : &m_PortRef));
    if (nResult != 0 || m_pDevice == nullptr)
        return nResult;
    GHopperBaseDevice* pDevice = GetHopperDevice();
    const int64_t nInit = pDevice->SendCmdAndGetResponse(kHopperCmdInitialise, nullptr, 0, nullptr, nullptr,
                                                         kHopperDefaultTimeoutMs, nullptr);
    if (nInit != 0)
    {
        DeleteDevice();
        return nInit;
    }
    pDevice->ClearIO();
    const int64_t nStart = pDevice->SendCmdAndGetResponse(kHopperCmdStart, nullptr, 0, nullptr, nullptr,
                                                          kHopperDefaultTimeoutMs, nullptr);
    SetLEDSetting(kLEDSettingConnected);
    if (nStart == 0)
        return 0;
    DeleteDevice();
    return nStart;
}

int64_t GMBLUSBDirectTempSource::RUDGetChannelType(unsigned long /*nChannelIndex*/)
{
    return 2;
}

double GMBLUSBDirectTempSource::GetFastestPossibleDeltaT(double /*fDeltaT*/, bool /*bForce*/,
                                                         bool /*bOversample*/)
{
    return 0.5;
}

uint64_t GMBLUSBDirectTempSource::GetStartCollectionSynchDelayMs()
{
    return SynchDelayMs(L"IDSX_SYNCHRONIZATION_ZIP_TEMP", 0);
}

double GMBLUSBDirectTempSource::GetActualDeltaTUsed(const GCollectionRecord& record)
{
    if (record.IsEventMode())
        return EventsPeriodFromText(L"IDSX_HOPPER_EVENTS_PERIOD");
    return GetCollectionDeltaT(record, record.m_fDeltaT, false, false);
}

void GMBLUSBDirectTempSource::RUDStartLiveReadouts()
{
    m_bLiveStartPending = true;
    ZIDIHopperBaseSource::RUDStartLiveReadouts();
}

void GMBLUSBDirectTempSource::RUDStopLiveReadouts()
{
    ZIDIHopperBaseSource::RUDStopLiveReadouts();
    if (m_PortRef.m_ePortType != kPortTypeNone && !StopAndClear())
        GUtils::Trace(L"Can't stop and clear on " + GetDescription(false), __FILE__, __func__, __LINE__);
    m_bLiveStartPending = false;
}

bool GMBLUSBDirectTempSource::QueryForLiveData(unsigned long /*nChannelIndex*/, double* pValue)
{
    if (pValue == nullptr)
        return true;
    *pValue = std::nan("");
    GHopperBaseDevice* pDevice = GetHopperDevice();
    if (pDevice == nullptr)
        return true;
    if (m_bLiveStartPending)
    {
        if (StopAndClear())
        {
            static const double s_fPeriod =
                QBXResourceStrings::GetRealFromStringsFile(L"IDSX_ZIPTEMP_LIVEREADOUTS_PERIOD", 0.5);
            pDevice->SetMeasurementPeriod(s_fPeriod, 0, kHopperDefaultTimeoutMs);
            pDevice->SendCmdAndGetResponse(kHopperCmdStart, nullptr, 0, nullptr, nullptr,
                                           kHopperDefaultTimeoutMs, nullptr);
        }
        m_bLiveStartPending = false;
        for (int i = 0; i < 11 && pDevice->GetLatestRawMeasurement() == 0; ++i)
            GUtils::OSSleep(100);
    }
    ZIDISensor* pSensor = GetTheOneSensor();
    if (pSensor == nullptr)
        return true;
    *pValue = pDevice->ConvertToVoltage(pDevice->GetLatestRawMeasurement(), ProbeTypeOf(pSensor), true);
    return true;
}

bool GMBLUSBDirectTempSource::QueryChannelForID(uint64_t /*nChannelIndex*/, int32_t* pAutoID)
{
    return QueryFixedSensorID(pAutoID);
}

cppstring GMBLUSBDirectTempSource::GetFixedSensorID()
{
    return ZIDICommon::k_sUSBDirectTempSensorIDName;
}

int64_t GMBLUSBDirectTempSource::RUDReadSensorDDSMemory(void* pBuffer, uint32_t nAddress, uint32_t nByteCount,
                                                        int32_t nTimeoutMs, bool* pExitFlag)
{
    GHopperBaseDevice* pDevice = GetHopperDevice();
    return pDevice == nullptr
               ? -1
               : pDevice->ReadNonVolatileMemory(true, pBuffer, nAddress, nByteCount, nTimeoutMs, pExitFlag);
}

int64_t GMBLUSBDirectTempSource::RUDWriteSensorDDSMemory(const void* pBuffer, uint32_t nAddress,
                                                         uint32_t nByteCount, int32_t nTimeoutMs,
                                                         bool* pExitFlag)
{
    GHopperBaseDevice* pDevice = GetHopperDevice();
    return pDevice == nullptr
               ? -1
               : pDevice->WriteNonVolatileMemory(true, pBuffer, nAddress, nByteCount, nTimeoutMs, pExitFlag);
}
