/*
 * Passes calls on opaque handles through to a replaceable backend and keeps what spans those
 * calls: search results, open units, handle locks and the outcome of commands. A search stores
 * names by device type, a snapshot copies them, and opening a name asks the backend for the device
 * that later calls on the handle reach. The layer's shared state has one mutex, while each handle
 * guards its lock count and its command bookkeeping separately. Until another backend is set,
 * searches come back empty and opening gives null.
 */
#include "Platform/HBIO/HBIO.h"

#include "Platform/HBIO/HBIOBackend.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <thread>

// One open unit or child device.
struct HBIODevice
{
    std::string sName;
    bool bChild = false;
    // Shared ownership keeps the device object alive as long as the handle, even after the backend
    // has been replaced.
    std::shared_ptr<HBIOBackendDevice> pDevice;

    // The handle's lock, and which thread holds it how often, so that a stray unlock is refused.
    std::recursive_timed_mutex lock;
    // Guards holder and nHolds. HBIO_Device_Lock takes it only once the lock is granted, so a
    // thread still waiting there does not keep the holder from unlocking.
    std::mutex holdsMutex;
    std::thread::id holder;
    // Depth of the recursive lock: two grants to one thread make 2, and it takes two unlocks to
    // free it.
    int64_t nHolds = 0;

    // The command bookkeeping.
    std::mutex stateMutex;
    // Set by HBIO_Device_SendCmd and cleared by the next HBIO_Device_GetNextResponse. There is one
    // slot, so a second send before the reply is fetched replaces the first.
    bool bPending = false;
    uint8_t nPendingCmd = 0;
    int32_t nPendingStatus = 0;
    std::vector<uint8_t> vPendingReply;
    uint32_t nPendingSignature = 0;
    // Both ways of sending write these three, whereas the pending fields belong to
    // HBIO_Device_SendCmd alone.
    uint8_t nLastCmd = 0;
    uint8_t nLastStatus = 0;
    uint8_t nLastFirstByte = 0;
};

// A copy of one type's names, so that a new search or a change of backend does not alter a list
// while it is being walked.
struct HBIODeviceListSnapshot
{
    std::vector<std::string> vNames;
};

namespace
{
// The program's own backend: no unit is reached on this machine.
class HBIONoUnits final : public HBIOBackend
{
public:
    std::vector<std::string> Search(int32_t /*nDeviceType*/) override { return {}; }
    std::shared_ptr<HBIOBackendDevice> Find(const std::string& /*sName*/, bool /*bChild*/) override
    {
        return nullptr;
    }
    std::string ParentName(const std::string& /*sChildName*/) override { return {}; }
};

// The mutex covers the backend pointer, the searches and the open units. The signature counter is
// atomic because HBIO_Device_SendCmd raises it while holding only the handle's stateMutex.
struct SLayer
{
    std::mutex mutex;
    HBIONoUnits none;
    HBIOBackend* pBackend = &none;
    std::map<int32_t, std::vector<std::string>> mSearches;
    std::vector<HBIODevice*> vOpenUnits;
    std::atomic<uint32_t> nSignature{0};
};

SLayer& Layer()
{
    static SLayer s_Layer;
    return s_Layer;
}

// Holds the mutex just long enough to read the pointer, so the backend's own work runs outside it.
// The pointer is never null, which is why callers use it unchecked.
HBIOBackend* Backend()
{
    std::lock_guard<std::mutex> lock(Layer().mutex);
    return Layer().pBackend;
}

// Only its address is used, as a library handle that is not null.
int gnLibrary = 0;
std::atomic<int32_t> gnDebugTraceThreshold{100};

HBIOBackendDevice* Usable(HBIO_DEVICE_HANDLE hDevice)
{
    return hDevice != nullptr ? hDevice->pDevice.get() : nullptr;
}

// The length is the buffer's size on entry and the number of bytes copied on return. A longer
// reply is cut: 10 bytes into a buffer of 4 copies 4 and reports 4. A null buffer or a negative
// size copies nothing and reports 0; without a length pointer the buffer stays untouched.
void CopyReply(const std::vector<uint8_t>& vReply, void* pReply, int32_t* pReplyBytes)
{
    if (pReplyBytes == nullptr)
        return;
    const auto nRoom = static_cast<size_t>(std::max<int32_t>(*pReplyBytes, 0));
    const size_t nCopy = pReply == nullptr ? 0 : std::min(nRoom, vReply.size());
    if (nCopy > 0)
        std::memcpy(pReply, vReply.data(), nCopy);
    *pReplyBytes = static_cast<int32_t>(nCopy);
}

// The caller holds stateMutex. As examples, status 7 stays 7, while -3 and 300 both become 1.
void NoteLastCommand(HBIODevice* pHandle, uint8_t nCmd, int32_t nStatus, const std::vector<uint8_t>& vReply)
{
    pHandle->nLastCmd = nCmd;
    // A unit's own status (1 to 255) is kept as it came; the layer's failures read as 1.
    pHandle->nLastStatus = static_cast<uint8_t>(nStatus == 0 ? 0 : nStatus > 0 && nStatus < 256 ? nStatus : 1);
    pHandle->nLastFirstByte = vReply.empty() ? 0 : vReply.front();
}

const double kNaN = std::nan("");
} // namespace

// Gives null when the program's own backend was in use, so the result can be passed back later to
// restore the earlier state. Handles already open keep the devices they were opened with.
HBIOBackend* HBIO_SetBackend(HBIOBackend* pBackend)
{
    std::lock_guard<std::mutex> lock(Layer().mutex);
    HBIOBackend* pOld = Layer().pBackend == &Layer().none ? nullptr : Layer().pBackend;
    Layer().pBackend = pBackend != nullptr ? pBackend : &Layer().none;
    // Names found by the old backend need not exist in the new one, so snapshots stay empty until
    // the next search.
    Layer().mSearches.clear();
    return pOld;
}

void* HBIO_Init()
{
    return &gnLibrary;
}

int32_t HBIO_Uninit(void* hLibrary)
{
    return hLibrary == nullptr ? kHBIOErrorNotAvailable : 0;
}

int32_t HBIO_GetDLLVersion(void* /*hLibrary*/, uint16_t* /*pMajor*/, uint16_t* /*pMinor*/)
{
    // No device library is present on this machine, so there is no version to give.
    return kHBIOErrorNotAvailable;
}

int32_t HBIO_Diags_SetDebugTraceThreshold(void* hLibrary, int32_t nThreshold)
{
    if (hLibrary == nullptr)
        return kHBIOErrorNotAvailable;
    gnDebugTraceThreshold.store(nThreshold);
    return 0;
}

int32_t HBIO_Diags_GetDebugTraceThreshold(void* hLibrary)
{
    if (hLibrary == nullptr)
        return kHBIOErrorNotAvailable;
    return gnDebugTraceThreshold.load();
}

int32_t HBIO_SearchForDevices(void* hLibrary, int32_t nDeviceType, int32_t /*nFlag*/, int32_t /*nReserved*/,
                              uint32_t* pSignature)
{
    if (hLibrary == nullptr)
        return kHBIOErrorNotAvailable;
    // Asked before the mutex is taken: Backend() locks the same non-recursive mutex, so the
    // reverse order would deadlock. It also keeps a long search from holding up other calls.
    std::vector<std::string> vNames = Backend()->Search(nDeviceType);
    std::lock_guard<std::mutex> lock(Layer().mutex);
    Layer().mSearches[nDeviceType] = std::move(vNames);
    if (pSignature != nullptr)
        *pSignature = ++Layer().nSignature;
    return 0;
}

// A type that was never searched gives an empty snapshot with count 0, not null. The caller owns
// the result and frees it with HBIO_CloseDeviceListSnapshot.
HBIO_SNAPSHOT_HANDLE HBIO_OpenDeviceListSnapshot(void* hLibrary, int32_t nDeviceType, int32_t* pCount,
                                                 uint32_t* pSignature)
{
    if (pCount != nullptr)
        *pCount = 0;
    if (hLibrary == nullptr)
        return nullptr;
    std::lock_guard<std::mutex> lock(Layer().mutex);
    auto* pSnapshot = new HBIODeviceListSnapshot;
    const auto search = Layer().mSearches.find(nDeviceType);
    if (search != Layer().mSearches.end())
        pSnapshot->vNames = search->second;
    if (pCount != nullptr)
        *pCount = static_cast<int32_t>(pSnapshot->vNames.size());
    if (pSignature != nullptr)
        *pSignature = Layer().nSignature.load();
    return pSnapshot;
}

int32_t HBIO_DeviceListSnapshot_GetNthEntry(HBIO_SNAPSHOT_HANDLE hSnapshot, int32_t nIndex, char* pName,
                                            int32_t nNameBytes, int32_t* pStatus)
{
    // The index is checked before it is used. The size comparison is strict to leave room for the
    // terminating zero: a name of 219 bytes fits a buffer of 220, one of 220 does not.
    const bool bGood = hSnapshot != nullptr && pName != nullptr && nIndex >= 0 &&
                       static_cast<size_t>(nIndex) < hSnapshot->vNames.size() &&
                       hSnapshot->vNames[static_cast<size_t>(nIndex)].size() < static_cast<size_t>(std::max(nNameBytes, 0));
    if (pStatus != nullptr)
        *pStatus = bGood ? 0 : kHBIOErrorNotAvailable;
    if (!bGood)
        return kHBIOErrorNotAvailable;
    const std::string& sName = hSnapshot->vNames[static_cast<size_t>(nIndex)];
    std::memcpy(pName, sName.c_str(), sName.size() + 1);
    return 0;
}

int32_t HBIO_CloseDeviceListSnapshot(HBIO_SNAPSHOT_HANDLE hSnapshot)
{
    if (hSnapshot == nullptr)
        return kHBIOErrorNotAvailable;
    delete hSnapshot;
    return 0;
}

int32_t HBIO_GetParentDeviceHandleFromChildName(const char* pName, HBIO_DEVICE_HANDLE* pParent)
{
    if (pParent != nullptr)
        *pParent = nullptr;
    if (pName == nullptr || pParent == nullptr)
        return kHBIOErrorNotAvailable;
    const std::string sParent = Backend()->ParentName(pName);
    std::lock_guard<std::mutex> lock(Layer().mutex);
    // An empty parent name matches no unit. When one unit is open through several handles, the one
    // opened first is returned.
    for (HBIODevice* pUnit : Layer().vOpenUnits)
        if (!sParent.empty() && pUnit->sName == sParent)
        {
            *pParent = pUnit;
            return 0;
        }
    return kHBIOErrorNotAvailable;
}

HBIO_DEVICE_HANDLE HBIO_Device_Open(void* hLibrary, const char* pName, int32_t bChild)
{
    if (hLibrary == nullptr || pName == nullptr)
        return nullptr;
    // The device is looked up before the handle is made, so a failed opening leaves nothing to
    // free.
    std::shared_ptr<HBIOBackendDevice> pDevice = Backend()->Find(pName, bChild != 0);
    if (pDevice == nullptr)
        return nullptr;
    auto* pHandle = new HBIODevice;
    pHandle->sName = pName;
    pHandle->bChild = bChild != 0;
    pHandle->pDevice = std::move(pDevice);
    // Only units are listed, since the list serves to find a child's parent.
    if (!pHandle->bChild)
    {
        std::lock_guard<std::mutex> lock(Layer().mutex);
        Layer().vOpenUnits.push_back(pHandle);
    }
    return pHandle;
}

// The handle leaves the list first, so that no parent lookup can return it while it is being taken
// apart. It is invalid afterwards, and no other thread may still be using it.
int32_t HBIO_Device_Close(HBIO_DEVICE_HANDLE hDevice)
{
    if (hDevice == nullptr)
        return kHBIOErrorNotAvailable;
    {
        std::lock_guard<std::mutex> lock(Layer().mutex);
        auto& vUnits = Layer().vOpenUnits;
        vUnits.erase(std::remove(vUnits.begin(), vUnits.end(), hDevice), vUnits.end());
    }
    // Holds the closing thread still has go with the handle; a lock must not die held.
    {
        std::lock_guard<std::mutex> holds(hDevice->holdsMutex);
        if (hDevice->holder == std::this_thread::get_id())
            for (; hDevice->nHolds > 0; --hDevice->nHolds)
                hDevice->lock.unlock();
    }
    // The backend knows the owner by the handle's address, so ownership ends before that address
    // is freed and could be given to a new handle.
    hDevice->pDevice->ReleaseOwnership(hDevice);
    delete hDevice;
    return 0;
}

int32_t HBIO_Device_IsRemoteCollectionActive(HBIO_DEVICE_HANDLE hDevice, bool* pActive, int32_t /*nTimeoutMs*/)
{
    HBIOBackendDevice* pDevice = Usable(hDevice);
    if (pDevice == nullptr || pActive == nullptr)
        return kHBIOErrorNotAvailable;
    return pDevice->IsRemoteCollectionActive(pActive);
}

int32_t HBIO_Device_AcquireExclusiveOwnership(HBIO_DEVICE_HANDLE hDevice, int32_t /*nTimeoutMs*/)
{
    HBIOBackendDevice* pDevice = Usable(hDevice);
    if (pDevice == nullptr)
        return kHBIOErrorNotAvailable;
    return pDevice->AcquireExclusiveOwnership(hDevice);
}

int32_t HBIO_Device_Lock(HBIO_DEVICE_HANDLE hDevice, int32_t nTimeoutMs)
{
    HBIOBackendDevice* pDevice = Usable(hDevice);
    if (pDevice == nullptr)
        return kHBIOErrorNotAvailable;
    // Asked once and before any waiting, so a lock held outside this process fails at once,
    // whatever the timeout.
    if (pDevice->IsLockHeldElsewhere())
        return kHBIOErrorLock;
    // A negative timeout counts as 0, which is a single try.
    if (!hDevice->lock.try_lock_for(std::chrono::milliseconds(std::max(nTimeoutMs, 0))))
        return kHBIOErrorLock;
    std::lock_guard<std::mutex> holds(hDevice->holdsMutex);
    hDevice->holder = std::this_thread::get_id();
    ++hDevice->nHolds;
    return 0;
}

int32_t HBIO_Device_Unlock(HBIO_DEVICE_HANDLE hDevice)
{
    if (hDevice == nullptr)
        return kHBIOErrorNotAvailable;
    std::lock_guard<std::mutex> holds(hDevice->holdsMutex);
    // Unlocking the mutex from a thread that does not own it would be undefined behaviour, so the
    // record is checked first.
    if (hDevice->nHolds == 0 || hDevice->holder != std::this_thread::get_id())
        return kHBIOErrorLock;
    // After two grants the first unlock leaves 1 and keeps the holder; the second clears it. The
    // lock is released with holdsMutex still held, so the next owner cannot enter itself before
    // this update is complete.
    if (--hDevice->nHolds == 0)
        hDevice->holder = std::thread::id();
    hDevice->lock.unlock();
    return 0;
}

int32_t HBIO_Device_SendCmdAndGetResponse(HBIO_DEVICE_HANDLE hDevice, uint8_t nCmd, const void* pParams,
                                          int32_t nParamBytes, void* pReply, int32_t* pReplyBytes,
                                          int32_t /*nTimeoutMs*/)
{
    HBIOBackendDevice* pDevice = Usable(hDevice);
    if (pDevice == nullptr || nParamBytes < 0 || (nParamBytes > 0 && pParams == nullptr))
    {
        // Otherwise the caller would find its own buffer size still there and could take it for a
        // reply's length.
        if (pReplyBytes != nullptr)
            *pReplyBytes = 0;
        return kHBIOErrorNotAvailable;
    }
    std::vector<uint8_t> vReply;
    const int32_t nStatus =
        pDevice->Command(nCmd, static_cast<const uint8_t*>(pParams), static_cast<uint32_t>(nParamBytes), &vReply);
    {
        // Taken only after the command has returned, so a slow unit does not block threads asking
        // for the last status.
        std::lock_guard<std::mutex> state(hDevice->stateMutex);
        NoteLastCommand(hDevice, nCmd, nStatus, vReply);
    }
    // A failed command reports length 0 even if the backend filled something in. The first byte
    // was noted beforehand and can still be read through HBIO_Device_GetLastCmdResponseStatus.
    if (nStatus != 0)
        vReply.clear();
    CopyReply(vReply, pReply, pReplyBytes);
    return nStatus;
}

// The command runs to its end here and its reply is stored, so HBIO_Device_GetNextResponse has
// nothing to wait for. A failure is stored too, and makes that later call fail.
int32_t HBIO_Device_SendCmd(HBIO_DEVICE_HANDLE hDevice, uint8_t nCmd, const void* pParams, int32_t nParamBytes,
                            uint32_t* pSignature)
{
    HBIOBackendDevice* pDevice = Usable(hDevice);
    if (pDevice == nullptr || nParamBytes < 0 || (nParamBytes > 0 && pParams == nullptr))
        return kHBIOErrorNotAvailable;
    std::vector<uint8_t> vReply;
    const int32_t nStatus =
        pDevice->Command(nCmd, static_cast<const uint8_t*>(pParams), static_cast<uint32_t>(nParamBytes), &vReply);
    std::lock_guard<std::mutex> state(hDevice->stateMutex);
    NoteLastCommand(hDevice, nCmd, nStatus, vReply);
    hDevice->bPending = true;
    hDevice->nPendingCmd = nCmd;
    hDevice->nPendingStatus = nStatus;
    hDevice->vPendingReply = std::move(vReply);
    // Searches and commands on every handle draw from the same counter, so the signatures of two
    // commands in a row may have gaps: 5, then 7 if a search came between.
    hDevice->nPendingSignature = ++Layer().nSignature;
    if (pSignature != nullptr)
        *pSignature = hDevice->nPendingSignature;
    return nStatus;
}

int32_t HBIO_Device_GetNextResponse(HBIO_DEVICE_HANDLE hDevice, void* pReply, int32_t* pReplyBytes,
                                    uint8_t* pCmd, bool* pError, uint32_t* pSignature, int32_t /*nTimeoutMs*/)
{
    if (Usable(hDevice) == nullptr)
        return kHBIOErrorNotAvailable;
    std::lock_guard<std::mutex> state(hDevice->stateMutex);
    // A refused command has no reply to wait for.
    if (!hDevice->bPending || hDevice->nPendingStatus != 0)
    {
        hDevice->bPending = false;
        if (pReplyBytes != nullptr)
            *pReplyBytes = 0;
        return kHBIOErrorCommand;
    }
    // The reply can be fetched once, even when the buffer was too small for it; a second call gets
    // kHBIOErrorCommand, not the rest.
    hDevice->bPending = false;
    CopyReply(hDevice->vPendingReply, pReply, pReplyBytes);
    if (pCmd != nullptr)
        *pCmd = hDevice->nPendingCmd;
    // Failed commands have returned above, so a reply that gets this far carries no error.
    if (pError != nullptr)
        *pError = false;
    if (pSignature != nullptr)
        *pSignature = hDevice->nPendingSignature;
    return 0;
}

int32_t HBIO_Device_GetLastCmdResponseStatus(HBIO_DEVICE_HANDLE hDevice, uint8_t* pCmd, uint8_t* pStatus,
                                             uint8_t* pFirstByte, uint8_t* pReserved)
{
    if (Usable(hDevice) == nullptr)
        return kHBIOErrorNotAvailable;
    // Before the first command all these values read as 0.
    std::lock_guard<std::mutex> state(hDevice->stateMutex);
    if (pCmd != nullptr)
        *pCmd = hDevice->nLastCmd;
    if (pStatus != nullptr)
        *pStatus = hDevice->nLastStatus;
    if (pFirstByte != nullptr)
        *pFirstByte = hDevice->nLastFirstByte;
    if (pReserved != nullptr)
        *pReserved = 0;
    return 0;
}

double HBIO_Device_GetMeasurementTick(HBIO_DEVICE_HANDLE hDevice, int8_t nChannel)
{
    HBIOBackendDevice* pDevice = Usable(hDevice);
    // NaN compares unequal even to itself, so callers have to test for it with std::isnan.
    return pDevice != nullptr ? pDevice->Tick(nChannel) : kNaN;
}

double HBIO_Device_GetMinimumMeasurementPeriod(HBIO_DEVICE_HANDLE hDevice, int8_t nChannel)
{
    HBIOBackendDevice* pDevice = Usable(hDevice);
    return pDevice != nullptr ? pDevice->MinimumPeriod(nChannel) : kNaN;
}

double HBIO_Device_GetMaximumMeasurementPeriod(HBIO_DEVICE_HANDLE hDevice, int8_t nChannel)
{
    HBIOBackendDevice* pDevice = Usable(hDevice);
    return pDevice != nullptr ? pDevice->MaximumPeriod(nChannel) : kNaN;
}

int32_t HBIO_Device_SetMeasurementPeriod(HBIO_DEVICE_HANDLE hDevice, int8_t nChannel, int32_t /*nTimeoutMs*/,
                                         double fSeconds)
{
    HBIOBackendDevice* pDevice = Usable(hDevice);
    // NaN, infinities, zero and negative periods stop here. The unit's minimum and maximum are not
    // compared, so a period outside them goes on to the device.
    if (pDevice == nullptr || !std::isfinite(fSeconds) || fSeconds <= 0.0)
        return kHBIOErrorNotAvailable;
    return pDevice->SetPeriod(nChannel, fSeconds);
}

int32_t HBIO_Device_GetMeasurementPeriod(HBIO_DEVICE_HANDLE hDevice, int8_t nChannel, double* pSeconds,
                                         int32_t /*nTimeoutMs*/)
{
    HBIOBackendDevice* pDevice = Usable(hDevice);
    if (pDevice == nullptr || pSeconds == nullptr)
        return kHBIOErrorNotAvailable;
    return pDevice->GetPeriod(nChannel, pSeconds);
}

int32_t HBIO_Device_GetNumMeasurementsAvailable(HBIO_DEVICE_HANDLE hDevice, int8_t nChannel)
{
    HBIOBackendDevice* pDevice = Usable(hDevice);
    return pDevice != nullptr ? pDevice->Available(nChannel) : kHBIOErrorNotAvailable;
}

int32_t HBIO_Device_ReadRawMeasurements(HBIO_DEVICE_HANDLE hDevice, int8_t nChannel, int32_t* pValues,
                                        int64_t* pTimeStamps, int32_t nMax)
{
    HBIOBackendDevice* pDevice = Usable(hDevice);
    if (pDevice == nullptr || pValues == nullptr || nMax < 0)
        return kHBIOErrorNotAvailable;
    // The time stamp buffer may be null and is passed on as it is, so a device has to accept that.
    return pDevice->Read(nChannel, pValues, pTimeStamps, nMax);
}

int32_t HBIO_Device_GetLatestRawMeasurement(HBIO_DEVICE_HANDLE hDevice, int8_t nChannel)
{
    HBIOBackendDevice* pDevice = Usable(hDevice);
    // Without a device the result is 0, which is also a possible raw value, so it does not serve
    // as an error sign.
    return pDevice != nullptr ? pDevice->Latest(nChannel) : 0;
}

int32_t HBIO_Device_ClearIO(HBIO_DEVICE_HANDLE hDevice, int8_t nChannel)
{
    HBIOBackendDevice* pDevice = Usable(hDevice);
    return pDevice != nullptr ? pDevice->ClearIO(nChannel) : kHBIOErrorNotAvailable;
}

float HBIO_Device_ConvertToVoltage(HBIO_DEVICE_HANDLE hDevice, int8_t nChannel, int32_t nRaw, int32_t nProbeType)
{
    HBIOBackendDevice* pDevice = Usable(hDevice);
    return pDevice != nullptr ? pDevice->ConvertToVoltage(nChannel, nRaw, nProbeType)
                              : std::numeric_limits<float>::quiet_NaN();
}
