/*
 * Connects the program to a gas chromatograph and passes its operations on to the device object.
 * InitDevice has to succeed first, as the other operations look up the device that it leaves in
 * m_pDevice and fall back to -1 or a default when there is none. Collection runs through a handler
 * made here for the purpose, while the temperature program, text commands, state and version go
 * straight to the device. The instrument operations also assert that the device is a
 * chromatograph, and the sensor memory operations do not.
 */
#include "Instruments/Elutor/ZIDIElutorSource.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Instruments/Elutor/GElutorDevice.h"
#include "Instruments/Elutor/ZIDICollectHandlerElutor.h"
#include "Objects/StBroadcastHold.h"
#include "Transports/Hopper/GHopperDevice.h"
#include "Transports/Hopper/GHopperProtocol.h"

ZIDIElutorSource::ZIDIElutorSource(GStdObject* pParent)
    : ZIDIHopperBaseSource(kStdObjectTypeSourceRUDElutor, pParent)
{
}

void ZIDIElutorSource::GetUnusedPorts(bool bDisplayText, std::vector<cppstring>* pNames,
                                      std::vector<int32_t>* pConnectTypes)
{
    GetUnusedPortsOfProduct(kElutorProductID, L"IDSX_CONNECT_ELUTOR", kConnectElutor, bDisplayText, pNames,
                            pConnectTypes);
}

bool ZIDIElutorSource::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // The hold lives until the function returns, so it covers all of the base's reading of the
    // tag.
    StBroadcastHold hold(this);
    return ZIDIHopperBaseSource::ProcessTag(reader, eTag);
}

int64_t ZIDIElutorSource::InitDevice(GPortRef* pPortRef)
{
    // A null port makes the device use the source's own m_PortRef.
    const int64_t nResult =
        ConnectDevice(pPortRef, new GElutorDevice(this, pPortRef != nullptr ? pPortRef : &m_PortRef));
    // Without a device there is nothing to initialise, and the result of the connection is handed
    // back even when it is 0.
    if (nResult != 0 || m_pDevice == nullptr)
        return nResult;
    const int64_t nInit = GetHopperDevice()->SendCmdAndGetResponse(
        kHopperCmdInitialise, nullptr, 0, nullptr, nullptr, kHopperInterfaceInitTimeoutMs, nullptr);
    if (nInit == 0)
        return 0;
    // The trouble is reported while the device still exists. A device that did not initialise is
    // then deleted, so that later calls find none, and the status kept in nInit outlives it.
    ReportTrouble(L"initialise");
    DeleteDevice();
    return nInit;
}

void ZIDIElutorSource::RUDCreateCollectHandler()
{
    // The collection is stopped before its handler is destroyed, and the old handler goes before
    // the new one is added.
    StopAndClear();
    RUDDestroyCollectHandler();
    RUDAddCollectHandler(new ZIDICollectHandlerElutor(this));
}

void ZIDIElutorSource::Disconnect()
{
    ZIDIBrain* pBrain = ::DevUZABrain(false);
    // A count of 1 or 0 means that no other chromatograph remains, and the document goes back to
    // time-based collection. With two of them the mode stays. The count is taken before the base
    // disconnects this source.
    if (pBrain != nullptr && pBrain->DevUZASourceIDs(kStdObjectTypeSourceRUDElutor).size() <= 1)
        pBrain->GetCollectionRecord(true)->m_eUserCollectMode = kUserCollectModeTimeBased;
    ZIDIHopperBaseSource::Disconnect();
}

double ZIDIElutorSource::GetFastestPossibleDeltaT(double /*fDeltaT*/, bool /*bForce*/, bool /*bOversample*/)
{
    GHopperBaseDevice* pDevice = GetHopperDevice();
    // The device's own minimum decides, whatever period the caller passes in. The constant serves
    // only while no device is connected.
    return pDevice != nullptr ? pDevice->GetMinimumMeasurementPeriodInSeconds(0) : k_fHopperMinDeltaT;
}

uint64_t ZIDIElutorSource::GetStartCollectionSynchDelayMs()
{
    return SynchDelayMs(L"IDSX_SYNCHRONIZATION_ZIP_LINK", 0);
}

bool ZIDIElutorSource::QueryForLiveData(unsigned long /*nChannelIndex*/, double* /*pValue*/)
{
    return true;
}

bool ZIDIElutorSource::QueryChannelForID(uint64_t /*nChannelIndex*/, int32_t* pAutoID)
{
    if (pAutoID != nullptr)
        *pAutoID = kDetectorAutoID;
    return true;
}

// Picks the period in three steps: a fixed one for event mode, the record's own for slow
// collections, else the nearest that the device can keep. With a slow limit of 0.5, a record of
// 2.0 is returned as 2.0, while one of 0.01 goes through the device's rounding.
double ZIDIElutorSource::GetActualDeltaTUsed(const GCollectionRecord& record)
{
    const double fDeltaT = GetCollectionDeltaT(record, record.m_fDeltaT, false, false);
    if (record.IsEventMode())
        return QBXResourceStrings::GetRealFromStringsFile(L"IDSX_HOPPER_EVENTS_PERIOD", 0.1);
    // The limit is compared with the period in the record, not with the adjusted fDeltaT, which is
    // used only for the faster collections below.
    if (record.m_fDeltaT >= QBXResourceStrings::GetRealFromStringsFile(L"IDSX_SLOW_COLLECTION_PERIOD", 0.5))
        return record.m_fDeltaT;
    GHopperBaseDevice* pDevice = GetHopperDevice();
    return pDevice != nullptr ? pDevice->CalculateNearestLegalMeasurementPeriod(fDeltaT, 0) : fDeltaT;
}

int64_t ZIDIElutorSource::RUDReadSensorDDSMemory(void* pBuffer, uint32_t nAddress, uint32_t nByteCount,
                                                 int32_t nTimeoutMs, bool* pExitFlag)
{
    GHopperBaseDevice* pDevice = GetHopperDevice();
    // A missing device gives -1 without an assertion, so a caller may try this while disconnected.
    return pDevice == nullptr ? -1
                              : pDevice->ReadSensorDDSMemory(pBuffer, nAddress, nByteCount, nTimeoutMs, pExitFlag);
}

int64_t ZIDIElutorSource::RUDWriteSensorDDSMemory(const void* pBuffer, uint32_t nAddress, uint32_t nByteCount,
                                                  int32_t nTimeoutMs, bool* pExitFlag)
{
    GHopperBaseDevice* pDevice = GetHopperDevice();
    return pDevice == nullptr
               ? -1
               : pDevice->WriteSensorDDSMemory(pBuffer, nAddress, nByteCount, nTimeoutMs, pExitFlag);
}

GElutorDevice* ZIDIElutorSource::GetElutorDevice() const
{
    // Null both when nothing is connected and when the device is of another class, so one test by
    // the caller covers both.
    return dynamic_cast<GElutorDevice*>(m_pDevice);
}

GElutorDevice* ZIDIElutorSource::AssertedDevice(const char* pFunction)
{
    GElutorDevice* pDevice = GetElutorDevice();
    // The caller's name is passed in so that the assertion names the operation that failed and not
    // this helper.
    GUtils::AssertPreamble(pDevice != nullptr, __FILE__, pFunction, __LINE__, L"No chromatograph device");
    return pDevice;
}

int64_t ZIDIElutorSource::SetGCParameters(double fStartTemp, double fHoldTimeMinutes, double fRampRate,
                                          double fFinalTemp, double fFinalHoldTimeMinutes, double fPressure,
                                          uint8_t nSensitivity)
{
    GElutorDevice* pDevice = AssertedDevice(__func__);
    if (pDevice == nullptr)
        return -1;
    // The device takes the hold times in seconds, so 1.5 minutes goes out as 90.0. The other
    // values pass unchanged.
    return pDevice->SetGCParameters(fStartTemp, fHoldTimeMinutes * 60.0, fRampRate, fFinalTemp,
                                    fFinalHoldTimeMinutes * 60.0, fPressure, nSensitivity);
}

int64_t ZIDIElutorSource::WriteGCCommand(const std::string& sCommand)
{
    GElutorDevice* pDevice = AssertedDevice(__func__);
    return pDevice == nullptr ? -1 : pDevice->WriteGCCommand(sCommand);
}

int64_t ZIDIElutorSource::ZIDIElutorSourceGetGCState(double* pTemperature, double* pPressure, char* pStateText)
{
    GElutorDevice* pDevice = AssertedDevice(__func__);
    return pDevice == nullptr ? -1 : pDevice->GetGCState(pTemperature, pPressure, pStateText);
}

int64_t ZIDIElutorSource::ZIDIElutorSourceGetGCVersion(uint8_t* pVersion)
{
    GElutorDevice* pDevice = AssertedDevice(__func__);
    return pDevice == nullptr ? -1 : pDevice->GetGCVersion(pVersion);
}
