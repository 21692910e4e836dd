/*
 * Drives the USB motion detector as a source with one built-in sensor: it connects the detector,
 * gets live values from it and settles the period a collection runs at. InitDevice has to succeed
 * first, because the other methods reach the detector through GetHopperDevice and fail or fall
 * back when that gives null. A live value costs a complete small run: stop, set the period, clear
 * the queue, start, poll for points, stop, average. Collections go through a separate handler
 * created here.
 */
#include "Transports/Hopper/ZIDIMonocleSource.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"
#include "Transports/Hopper/GMonocleDevice.h"
#include "Transports/Hopper/ZIDICollectHandlerMonocle.h"

#include <array>
#include <cmath>

namespace
{
constexpr uint32_t kMeasurementStatusLength = 6;
// Room for one leading byte and 512 values of four bytes: 1 + 4 * 512 = 2049.
constexpr uint32_t kMeasurementsBufferLength = 2049;
constexpr int32_t kLiveMeasurementsTimeoutMs = 2000;
} // namespace

ZIDIMonocleSource::ZIDIMonocleSource(GStdObject* pParent)
    : ZIDIHopperBaseSource(kStdObjectTypeSourceRUDMonocle, pParent)
{
}

void ZIDIMonocleSource::GetUnusedPorts(bool bDisplayText, std::vector<cppstring>* pNames,
                                       std::vector<int32_t>* pConnectTypes)
{
    GetUnusedPortsOfProduct(kHopperProductMotionDetector, L"IDSX_CONNECT_MONOCLE", kConnectMonocle,
                            bDisplayText, pNames, pConnectTypes);
}

void ZIDIMonocleSource::RUDCreateCollectHandler()
{
    // The old handler goes before the new one is added, so the two never stand side by side.
    StopAndClear();
    RUDDestroyCollectHandler();
    RUDAddCollectHandler(new ZIDICollectHandlerMonocle(this));
}

int64_t ZIDIMonocleSource::InitDevice(GPortRef* pPortRef)
{
    // Without a port from the caller the device is built on the source's own m_PortRef, so it is
    // not handed a null port.
    const int64_t nResult =
        ConnectDevice(pPortRef, new GMonocleDevice(this, pPortRef != nullptr ? pPortRef : &m_PortRef));
    if (nResult != 0 || m_pDevice == nullptr)
        return nResult;
    const uint8_t params[2] = {0x02, 0x00};
    const int64_t nInit = GetHopperDevice()->SendCmdAndGetResponse(kHopperCmdInitialise, params, 2, nullptr,
                                                                   nullptr, kHopperDefaultTimeoutMs, nullptr);
    if (nInit != 0)
    {
        // A detector that refuses the command is dropped again, so later calls find no device
        // instead of one that was never initialised.
        DeleteDevice();
        return nInit;
    }
    SetLEDSetting(kLEDSettingConnected);
    return 0;
}

bool ZIDIMonocleSource::QueryForLiveData(unsigned long /*nChannelIndex*/, double* pValue)
{
    // Once this check is passed the result starts as NaN, so the early exit below cannot leave an
    // old reading in it.
    if (pValue == nullptr)
        return false;
    *pValue = std::nan("");
    GHopperBaseDevice* pDevice = GetHopperDevice();
    ZIDISensor* pSensor = GetTheOneSensor();
    if (pDevice == nullptr || pSensor == nullptr)
        return false;
    // Both settings are read once and kept for the life of the program. CheckRemoteDataAvailable
    // reads the same keys with the same defaults to recognise what such a run leaves behind, so
    // change them together.
    static const auto s_nWanted = static_cast<uint32_t>(
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_MONOCLE_LIVEREADOUTS_NUM_POINTS", 10));
    static const double s_fPeriod =
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_MONOCLE_LIVEREADOUTS_PERIOD", 0.02);

    const std::array<uint8_t, 6> start = MonocleCountParams(0, s_nWanted, true);
    // The leading stop also ends a run that an earlier failed query left going. The chain breaks
    // at the first failure, and then neither the start nor the polling below takes place.
    bool bOK = pDevice->SendCmdAndGetResponse(kHopperCmdStop, nullptr, 0, nullptr, nullptr,
                                              kHopperDefaultTimeoutMs, nullptr) == 0 &&
               pDevice->SetMeasurementPeriod(s_fPeriod, 0, kHopperDefaultTimeoutMs) == 0 &&
               pDevice->OSClearMeasurementPacketQueue() == 0 &&
               pDevice->SendCmdAndGetResponse(kHopperCmdStart, start.data(), 6, nullptr, nullptr,
                                              kHopperDefaultTimeoutMs, nullptr) == 0;
    std::vector<int32_t> vRaw;
    // Gives up after 100 passes, which is at least a second of sleeping. Running out of passes is
    // not a failure: bOK stays true, and the shortage shows only as NaN in the value. Batches are
    // added whole, so with 10 wanted, three batches of 4 leave 12.
    for (int nPass = 0; bOK && nPass < 100 && vRaw.size() < s_nWanted; ++nPass)
    {
        uint8_t status[kMeasurementStatusLength] = {};
        uint32_t nLength = kMeasurementStatusLength;
        bOK = pDevice->SendCmdAndGetResponse(HOPPER_CMD_ID_GET_MEASUREMENT_STATUS, nullptr, 0, status,
                                             &nLength, kHopperDefaultTimeoutMs, nullptr) == 0;
        // The count comes low byte first: 0x2C, 0x01 gives 300. A reply too short to hold it
        // counts as no points yet, and the pass just waits.
        const uint32_t nCount = nLength >= 4 ? (status[2] | status[3] << 8) : 0;
        if (bOK && nCount > 0)
        {
            const std::array<uint8_t, 6> fetch = MonocleCountParams(0, nCount, false);
            std::vector<uint8_t> vResponse(kMeasurementsBufferLength);
            uint32_t nGot = kMeasurementsBufferLength;
            bOK = pDevice->SendCmdAndGetResponse(HOPPER_CMD_ID_GET_MEASUREMENTS, fetch.data(), 6,
                                                 vResponse.data(), &nGot, kLiveMeasurementsTimeoutMs,
                                                 nullptr) == 0;
            if (!bOK)
            {
                GUtils::Trace(L"HOPPER_CMD_ID_GET_MEASUREMENTS sent to Monocle failed.", __FILE__, __func__,
                              __LINE__);
            }
            else if (nGot != 4 * nCount + 1)
            {
                // Ten points must come as 41 bytes. With another length the values cannot be
                // matched to the count, so the whole batch is refused and the query ends.
                GUtils::Trace(L"Monocle HOPPER_CMD_ID_GET_MEASUREMENTS ERROR: expected " +
                                  std::to_wstring(4 * nCount + 1) + L" got " + std::to_wstring(nGot) +
                                  L" bytes.",
                              __FILE__, __func__, __LINE__);
                bOK = false;
            }
            else
            {
                pDevice->StampMeasurementArrival();
                // Values start after the leading byte, at offsets 1, 5, 9 and so on.
                for (uint32_t i = 0; i < nCount; ++i)
                    vRaw.push_back(HopperLittleEndian32(vResponse.data() + 1 + 4 * i));
            }
        }
        GUtils::OSSleep(10);
    }
    // The average is taken even after a failure, so a stop that fails after a full run returns
    // false with a value filled in. Callers have to look at both the result and NaN.
    if (bOK)
        bOK = pDevice->SendCmdAndGetResponse(kHopperCmdStop, nullptr, 0, nullptr, nullptr,
                                             kHopperDefaultTimeoutMs, nullptr) == 0;
    *pValue = AverageToVolts(pDevice, vRaw, s_nWanted, pSensor->m_SensorRecord.ProbeType);
    return bOK;
}

bool ZIDIMonocleSource::QueryChannelForID(uint64_t /*nChannelIndex*/, int32_t* pAutoID)
{
    return QueryFixedSensorID(pAutoID);
}

// The stored-run readout finds its sensor record and calibration under this same name.
cppstring ZIDIMonocleSource::GetFixedSensorID()
{
    return ZIDICommon::k_sUSBMotionDetectorIDName;
}

int64_t ZIDIMonocleSource::RUDReadSensorDDSMemory(void* pBuffer, uint32_t nAddress, uint32_t nByteCount,
                                                  int32_t nTimeoutMs, bool* pExitFlag)
{
    GHopperBaseDevice* pDevice = GetHopperDevice();
    return pDevice == nullptr
               ? -1
               : pDevice->ReadSensorDDSMemory(pBuffer, nAddress, nByteCount, nTimeoutMs, pExitFlag);
}

double ZIDIMonocleSource::GetFastestPossibleDeltaT(double /*fDeltaT*/, bool /*bForce*/, bool /*bOversample*/)
{
    return k_fMonocleMinDeltaT;
}

uint64_t ZIDIMonocleSource::GetStartCollectionSynchDelayMs()
{
    return SynchDelayMs(L"IDSX_SYNCHRONIZATION_ZIP_MOTION", 180);
}

double ZIDIMonocleSource::GetActualDeltaTUsed(const GCollectionRecord& record)
{
    if (record.IsEventMode())
        return EventsPeriodFromText(L"IDSX_MONOCLE_EVENTS_PERIOD");
    double fSlow = 0;
    // Despite its name, bSlow is true when the collection is faster than the slow-period setting.
    // With a setting of 1 s, a period of 0.05 s is moved to the nearest one the device allows,
    // while 1 s or 2 s is returned as set. A setting that is not a number, or a missing device,
    // also leaves the period as it is.
    const bool bSlow = GTextUtils::IsStringRealNumber(
                           QBXResourceStrings::StringValueForKey(L"IDSX_SLOW_COLLECTION_PERIOD"), &fSlow) &&
                       fSlow > record.m_fDeltaT;
    GHopperBaseDevice* pDevice = GetHopperDevice();
    if (bSlow && pDevice != nullptr)
        return pDevice->CalculateNearestLegalMeasurementPeriod(
            GetCollectionDeltaT(record, record.m_fDeltaT, false, false), 0);
    return record.m_fDeltaT;
}
