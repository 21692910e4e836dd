/*
 * Serves the ZipIO sensor calls from simulated units registered by USB location. A caller lists
 * the attached devices, reads a name from that listing, opens it and must unlock the handle before
 * commands, measurements or record calls get through. The registered units and the listings are
 * shared state under one mutex, while each open handle has its own mutex, pending response and
 * record copy. Calls on a handle lock it first and then ask Usable for the unit.
 */
#include "Platform/ZipIO/ZipIO.h"

#include "Base/GTextUtils.h"
#include "Platform/USB/MUSBX.h"
#include "Platform/USB/QBXUSB.h"
#include "Platform/ZipIO/ZipIOSimulation.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// One open sensor. Some of the family's calls run without the device lock, so the handle has a mutex of
// its own.
struct ZipIOSensor
{
    std::mutex mutex;
    // Shared with the layer's map, so a unit removed or replaced there stays alive while a handle
    // still uses it.
    std::shared_ptr<ZipIOSimulatedUnit> pUnit;
    // A new handle starts locked, and Usable refuses it until ZipIO_Sensor_Unlock clears this.
    bool bLocked = true;
    // The handle's own copy of the unit's record. GetRecord and SetRecord touch only this copy;
    // ReadRecord and WriteRecord carry it from and to the unit.
    std::array<uint8_t, kZipIODDSRecordSize> record = {};
    // Room for one response: SendCmd fills it and GetNextResponse hands it out. bPending, not the
    // vector's size, tells whether one is waiting, so an empty response still counts.
    std::vector<uint8_t> vPendingResponse;
    uint8_t nPendingCmd = 0;
    bool bPending = false;
};

namespace
{
struct SLayer
{
    // Guards both maps; hold it for every access to them.
    std::mutex mutex;
    std::map<uint32_t, std::shared_ptr<ZipIOSimulatedUnit>> mUnits;
    // Device names by vendor and product ID, so refreshing one pair leaves the listings of the
    // others alone.
    std::map<std::pair<uint32_t, uint32_t>, std::vector<std::string>> mListings;
};

SLayer& Layer()
{
    static SLayer s_Layer;
    return s_Layer;
}

std::vector<uint32_t> AttachedLocations(uint32_t nVendorID, uint32_t nProductID)
{
    std::vector<uint32_t> vLocations;
    QBX_USBSpecArray* pSpecs = nullptr;
    QBX_GetUSBSpecsForDevice(nVendorID, nProductID, true, &pSpecs);
    // The loop runs over a copy of the array, but its elements are still the same spec pointers,
    // so the locations must be read before the specs are released below.
    for (const QBX_USBSpec* pSpec : pSpecs != nullptr ? *pSpecs : QBX_USBSpecArray())
        vLocations.push_back(pSpec->service.nLocationID);
    QBX_ReleaseUSBSpecArray(pSpecs);
    return vLocations;
}

// The handle's unit when the call may go on: open, unlocked, and the unit still there.
ZipIOSimulatedUnit* Usable(ZIPIO_HANDLE hSensor)
{
    // The caller holds the handle's mutex, as bLocked may change under it. The null tests come
    // first because the later ones dereference.
    if (hSensor == nullptr || hSensor->bLocked || hSensor->pUnit == nullptr || !hSensor->pUnit->Working())
        return nullptr;
    return hSensor->pUnit.get();
}

void CopyResponse(const std::vector<uint8_t>& vResponse, void* pResponse, uint32_t* pLength)
{
    if (pLength == nullptr)
        return;
    // On entry *pLength is the buffer's capacity, on return the bytes copied: an 8-byte response
    // with a capacity of 5 copies 5 and reports 5. Without a buffer it reports 0.
    const uint32_t nCopy = std::min<uint32_t>(*pLength, static_cast<uint32_t>(vResponse.size()));
    if (nCopy > 0 && pResponse != nullptr)
        std::memcpy(pResponse, vResponse.data(), nCopy);
    *pLength = pResponse == nullptr ? 0 : nCopy;
}
} // namespace

void ZipIO_SimulateUnit(uint32_t nLocationID, std::shared_ptr<ZipIOSimulatedUnit> pUnit)
{
    // A null unit removes the location's entry, and a second unit for the same location replaces
    // the first. Handles already open keep the unit they were opened with.
    std::lock_guard<std::mutex> lock(Layer().mutex);
    if (pUnit == nullptr)
        Layer().mUnits.erase(nLocationID);
    else
        Layer().mUnits[nLocationID] = std::move(pUnit);
}

int32_t ZipIO_GetDLLVersion(uint16_t* /*pMajor*/, uint16_t* /*pMinor*/)
{
    // No device library is present on this machine, so there is no version to give.
    return kZipIOErrorNotAvailable;
}

int32_t ZipIO_Init()
{
    return 0;
}

int32_t ZipIO_Uninit()
{
    std::lock_guard<std::mutex> lock(Layer().mutex);
    // Only the listings go; registered units and open handles remain. Names can be fetched again
    // after the next ZipIO_UpdateListOfAvailableDevices.
    Layer().mListings.clear();
    return 0;
}

int32_t ZipIO_UpdateListOfAvailableDevices(uint32_t nVendorID, uint32_t nProductID)
{
    std::vector<std::string> vNames;
    for (uint32_t nLocation : AttachedLocations(nVendorID, nProductID))
    {
        cppstring sName;
        MUSBX::USBRefToString(nLocation, sName);
        vNames.push_back(GTextUtils::ConvertUTF16WideStringToUTF8String(sName));
    }
    // The USB query and the name conversion are done before the lock is taken, so other calls do
    // not wait on them. The new listing then replaces the old one whole.
    std::lock_guard<std::mutex> lock(Layer().mutex);
    auto& vListing = Layer().mListings[{nVendorID, nProductID}];
    vListing = std::move(vNames);
    return static_cast<int32_t>(vListing.size());
}

int32_t ZipIO_GetNthAvailableDeviceName(char* pBuffer, int32_t nBufferSize, uint32_t nVendorID,
                                        uint32_t nProductID, int32_t nIndex)
{
    if (pBuffer == nullptr || nBufferSize <= 0)
        return kZipIOErrorNotAvailable;
    std::lock_guard<std::mutex> lock(Layer().mutex);
    const auto listing = Layer().mListings.find({nVendorID, nProductID});
    if (listing == Layer().mListings.end() || nIndex < 0 ||
        nIndex >= static_cast<int32_t>(listing->second.size()))
        return kZipIOErrorNotAvailable;
    const std::string& sName = listing->second[static_cast<size_t>(nIndex)];
    // The terminating zero needs a byte too: a 10-byte name fits a buffer of 11, while one of 10
    // is refused rather than given a shortened name.
    if (sName.size() + 1 > static_cast<size_t>(nBufferSize))
        return kZipIOErrorNotAvailable;
    std::memcpy(pBuffer, sName.c_str(), sName.size() + 1);
    return 0;
}

ZIPIO_HANDLE ZipIO_Sensor_Open(const char* pName, uint32_t nVendorID, uint32_t nProductID,
                               int32_t /*nStrict*/)
{
    if (pName == nullptr)
        return nullptr;
    // Turns the listed name back into its location. The device must be attached now, not merely
    // have been so when the listing was made.
    const uint32_t nLocation = MUSBX::StringToUSBRef(GTextUtils::ConvertUTF8StringToUTF16WideString(pName));
    const std::vector<uint32_t> vAttached = AttachedLocations(nVendorID, nProductID);
    if (nLocation == 0 || std::find(vAttached.begin(), vAttached.end(), nLocation) == vAttached.end())
        return nullptr;
    std::shared_ptr<ZipIOSimulatedUnit> pUnit;
    {
        // The pointer is copied under the lock, which keeps the unit alive even if its entry is
        // erased right afterwards.
        std::lock_guard<std::mutex> lock(Layer().mutex);
        const auto unit = Layer().mUnits.find(nLocation);
        if (unit != Layer().mUnits.end())
            pUnit = unit->second;
    }
    // Only simulated units answer: the real devices' side of the library is not ours.
    if (pUnit == nullptr || pUnit->ProductID() != nProductID || !pUnit->Working())
        return nullptr;
    // The caller owns the handle until ZipIO_Sensor_Close. Its record is loaded here, so GetRecord
    // has data before any ReadRecord.
    auto* pSensor = new ZipIOSensor;
    pSensor->pUnit = std::move(pUnit);
    pSensor->record = pSensor->pUnit->Record();
    return pSensor;
}

int32_t ZipIO_Sensor_Unlock(ZIPIO_HANDLE hSensor)
{
    // The null test has to precede the lock, since the mutex lives inside the handle; the other
    // sensor calls keep the same order.
    if (hSensor == nullptr)
        return kZipIOErrorNotAvailable;
    std::lock_guard<std::mutex> lock(hSensor->mutex);
    hSensor->bLocked = false;
    return 0;
}

int32_t ZipIO_Sensor_Close(ZIPIO_HANDLE hSensor)
{
    if (hSensor == nullptr)
        return kZipIOErrorNotAvailable;
    // The handle's mutex is not taken, as it is destroyed with the handle. The caller must have
    // finished all other calls on this handle first.
    delete hSensor;
    return 0;
}

int32_t ZipIO_Sensor_ClearIO(ZIPIO_HANDLE hSensor)
{
    if (hSensor == nullptr)
        return kZipIOErrorNotAvailable;
    std::lock_guard<std::mutex> lock(hSensor->mutex);
    ZipIOSimulatedUnit* pUnit = Usable(hSensor);
    if (pUnit == nullptr)
        return kZipIOErrorNotAvailable;
    // Both sides are cleared: the unit, and the response waiting in the handle, which
    // GetNextResponse would otherwise still deliver.
    pUnit->Clear();
    hSensor->bPending = false;
    hSensor->vPendingResponse.clear();
    return 0;
}

int32_t ZipIO_Sensor_SendCmd(ZIPIO_HANDLE hSensor, uint8_t nCmd, const void* pParams, uint32_t nParamLength)
{
    if (hSensor == nullptr)
        return kZipIOErrorNotAvailable;
    std::lock_guard<std::mutex> lock(hSensor->mutex);
    ZipIOSimulatedUnit* pUnit = Usable(hSensor);
    if (pUnit == nullptr)
        return kZipIOErrorNotAvailable;
    hSensor->nPendingCmd = nCmd;
    // The result is assigned either way, so an unanswered command also ends the wait for an
    // earlier response.
    hSensor->bPending =
        pUnit->Answer(nCmd, static_cast<const uint8_t*>(pParams), nParamLength, &hSensor->vPendingResponse);
    // Sending fails only when the unit has a fault and gave no answer. A command that a faultless
    // unit leaves unanswered returns 0 here, and GetNextResponse then reports the error.
    return pUnit->Fault() == ZipIOSimulatedUnit::kFaultNone || hSensor->bPending ? 0
                                                                                 : kZipIOErrorNotAvailable;
}

int32_t ZipIO_Sensor_GetNextResponse(ZIPIO_HANDLE hSensor, void* pResponse, uint32_t* pLength, uint8_t* pCmd,
                                     bool* pError, int32_t /*nTimeoutMs*/)
{
    if (hSensor == nullptr)
        return kZipIOErrorNotAvailable;
    std::lock_guard<std::mutex> lock(hSensor->mutex);
    if (Usable(hSensor) == nullptr || !hSensor->bPending)
        return kZipIOErrorNotAvailable;
    CopyResponse(hSensor->vPendingResponse, pResponse, pLength);
    if (pCmd != nullptr)
        *pCmd = hSensor->nPendingCmd;
    if (pError != nullptr)
        *pError = false;
    // Each response is delivered once; a second call fails until another command is answered.
    hSensor->bPending = false;
    return 0;
}

int32_t ZipIO_Sensor_SendCmdAndGetResponse(ZIPIO_HANDLE hSensor, uint8_t nCmd, const void* pParams,
                                           uint32_t nParamLength, void* pResponse, uint32_t* pLength,
                                           int32_t /*nTimeoutMs*/)
{
    if (hSensor == nullptr)
        return kZipIOErrorNotAvailable;
    std::lock_guard<std::mutex> lock(hSensor->mutex);
    ZipIOSimulatedUnit* pUnit = Usable(hSensor);
    // A local buffer keeps this exchange apart from a response that SendCmd left waiting in the
    // handle.
    std::vector<uint8_t> vResponse;
    if (pUnit == nullptr ||
        !pUnit->Answer(nCmd, static_cast<const uint8_t*>(pParams), nParamLength, &vResponse))
    {
        if (pLength != nullptr)
            *pLength = 0;
        return kZipIOErrorNotAvailable;
    }
    CopyResponse(vResponse, pResponse, pLength);
    return 0;
}

int32_t ZipIO_Sensor_GetNumMeasurementsAvailable(ZIPIO_HANDLE hSensor)
{
    if (hSensor == nullptr)
        return 0;
    std::lock_guard<std::mutex> lock(hSensor->mutex);
    ZipIOSimulatedUnit* pUnit = Usable(hSensor);
    // An unusable handle counts as having no measurements instead of giving an error code.
    return pUnit == nullptr ? 0 : pUnit->Available();
}

int32_t ZipIO_Sensor_ReadRawMeasurements(ZIPIO_HANDLE hSensor, int32_t* pBuffer, int32_t nCount)
{
    if (hSensor == nullptr || pBuffer == nullptr)
        return kZipIOErrorNotAvailable;
    std::lock_guard<std::mutex> lock(hSensor->mutex);
    ZipIOSimulatedUnit* pUnit = Usable(hSensor);
    // On success the result is whatever Take returns, not a plain 0.
    return pUnit == nullptr ? kZipIOErrorNotAvailable : pUnit->Take(pBuffer, nCount);
}

int32_t ZipIO_Sensor_DDSMem_ReadRecord(ZIPIO_HANDLE hSensor, int32_t /*nStrict*/, int32_t /*nTimeoutMs*/)
{
    if (hSensor == nullptr)
        return kZipIOErrorNotAvailable;
    std::lock_guard<std::mutex> lock(hSensor->mutex);
    ZipIOSimulatedUnit* pUnit = Usable(hSensor);
    // A fault of the unit or of its record fails the call before the copy, leaving the handle's
    // record as it was.
    if (pUnit == nullptr || pUnit->Fault() != ZipIOSimulatedUnit::kFaultNone || pUnit->RecordFault())
        return kZipIOErrorNotAvailable;
    hSensor->record = pUnit->Record();
    return 0;
}

int32_t ZipIO_Sensor_DDSMem_GetRecord(ZIPIO_HANDLE hSensor, void* pRecord)
{
    if (hSensor == nullptr || pRecord == nullptr)
        return kZipIOErrorNotAvailable;
    std::lock_guard<std::mutex> lock(hSensor->mutex);
    if (Usable(hSensor) == nullptr)
        return kZipIOErrorNotAvailable;
    // Nothing is fetched from the unit, so this is the record as last opened, read or set. The
    // buffer must hold kZipIODDSRecordSize bytes.
    std::memcpy(pRecord, hSensor->record.data(), kZipIODDSRecordSize);
    return 0;
}

int32_t ZipIO_Sensor_DDSMem_SetRecord(ZIPIO_HANDLE hSensor, const void* pRecord)
{
    if (hSensor == nullptr || pRecord == nullptr)
        return kZipIOErrorNotAvailable;
    std::lock_guard<std::mutex> lock(hSensor->mutex);
    if (Usable(hSensor) == nullptr)
        return kZipIOErrorNotAvailable;
    // Changes the handle's copy only. The unit gets it with WriteRecord, and a ReadRecord before
    // that overwrites the change.
    std::memcpy(hSensor->record.data(), pRecord, kZipIODDSRecordSize);
    return 0;
}

int32_t ZipIO_Sensor_DDSMem_WriteRecord(ZIPIO_HANDLE hSensor, int32_t /*nTimeoutMs*/)
{
    if (hSensor == nullptr)
        return kZipIOErrorNotAvailable;
    std::lock_guard<std::mutex> lock(hSensor->mutex);
    ZipIOSimulatedUnit* pUnit = Usable(hSensor);
    if (pUnit == nullptr || pUnit->Fault() != ZipIOSimulatedUnit::kFaultNone || pUnit->RecordFault())
        return kZipIOErrorNotAvailable;
    pUnit->HostWritesRecord(hSensor->record);
    return 0;
}

int32_t ZipIO_Sensor_SetMeasurementPeriod(ZIPIO_HANDLE hSensor, double fSeconds, int32_t /*nTimeoutMs*/)
{
    if (hSensor == nullptr)
        return kZipIOErrorNotAvailable;
    std::lock_guard<std::mutex> lock(hSensor->mutex);
    ZipIOSimulatedUnit* pUnit = Usable(hSensor);
    // A period the unit refuses gives the same error as an unusable handle.
    return pUnit != nullptr && pUnit->SetPeriod(fSeconds) ? 0 : kZipIOErrorNotAvailable;
}

double ZipIO_Sensor_GetMeasurementPeriod(ZIPIO_HANDLE hSensor, int32_t /*nTimeoutMs*/)
{
    // The return value carries the period itself, so a negative number marks failure.
    if (hSensor == nullptr)
        return -1.0;
    std::lock_guard<std::mutex> lock(hSensor->mutex);
    ZipIOSimulatedUnit* pUnit = Usable(hSensor);
    return pUnit == nullptr ? -1.0 : pUnit->Period();
}
