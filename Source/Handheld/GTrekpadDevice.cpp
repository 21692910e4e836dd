/*
 * Opens, locks and closes the library handles of one handheld, and keeps the static name tables
 * that tell which kind of unit a port name belongs to. Control enters through CreateAndLockMutex,
 * which opens the unit, claims a full-size one with its file-transfer child and takes the lock;
 * the audio and function-generator children follow on request through OpenChild.
 * UnlockAndDestroyMutex undoes this and is reached from Close, the destructor and a failed lock.
 * GetAllPhysicallyConnectedDevices fills the name sets that CreateAndLockMutex consults, so the
 * searches need to run before a port is opened.
 */
#include "Handheld/GTrekpadDevice.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Handheld/GTrekpadStreamBluetoothDevice.h"
#include "Handheld/ZIDITrekpadBaseSource.h"

#include <cstdio>

namespace
{
// So short that a lock held elsewhere makes the attempt fail almost at once instead of stalling
// the opening thread.
constexpr int64_t kOpenLockTimeoutMs = 1;
constexpr int32_t kRemoteCollectionTimeoutMs = 2000;
constexpr int32_t kOwnershipTimeoutMs = 12000;

// The two kinds that CreateAndLockMutex asks about a running collection, claims exclusively and
// gives a file-transfer child.
bool IsFullSize(ETrekpadDeviceType eKind)
{
    return eKind == kTrekpadDeviceOriginal || eKind == kTrekpadDeviceSecondGeneration;
}

// Takes the address of the handle so that it can null it, even after a failed close; a second call
// then returns early and does not pass a closed handle to the library. A failure is traced but not
// reported to the caller.
void CloseTracing(HBIO_DEVICE_HANDLE* phDevice, const wchar_t* pTrouble)
{
    if (*phDevice == nullptr)
        return;
    if (HBIO_Device_Close(*phDevice) != 0)
        GUtils::Trace(pTrouble, __FILE__, __func__, __LINE__);
    *phDevice = nullptr;
}
} // namespace

// These sets are filled by GetAllPhysicallyConnectedDevices and read by GetDeviceTypeForPortName,
// so a name's kind is known once a search for that kind has found it.
std::set<cppstring> GTrekpadDevice::s_MiniNames;
std::set<cppstring> GTrekpadDevice::s_SecondGenerationNames;
std::set<cppstring> GTrekpadDevice::s_StreamNames;
// Indexed by the kind's enumeration value; the range checks in the two snapshot functions end at
// kTrekpadDeviceStream.
std::vector<cppstring> GTrekpadDevice::s_vSnapshots[4];
std::vector<cppstring> GTrekpadDevice::m_snapshotOfAvailableDevices;

GTrekpadDevice::GTrekpadDevice(EStdObjectType eType, GStdObject* pParent, GPortRef* pPortRef)
    : GDeviceIO(eType, pParent, pPortRef)
{
}

// Releases the handles when the port was not closed before. A virtual call made from a destructor
// runs this class's version, not one from a derived class.
GTrekpadDevice::~GTrekpadDevice()
{
    if (m_hDevice != nullptr)
        UnlockAndDestroyMutex();
}

// The switch has no default, so a compiler that checks enumerations can point out a kind added
// without a code; a value outside the enumeration ends at 0.
int32_t GTrekpadDevice::LibraryDeviceType(ETrekpadDeviceType eKind)
{
    switch (eKind)
    {
    case kTrekpadDeviceOriginal:
        return 5;
    case kTrekpadDeviceMini:
        return 12;
    case kTrekpadDeviceSecondGeneration:
        return 14;
    case kTrekpadDeviceStream:
        return 17;
    case kTrekpadDeviceStreamBluetooth:
        return 18;
    }
    return 0;
}

// A null handle counts as a failed lock, so callers need not test for a child that was not opened.
// The library reports success as 0, which becomes true here.
bool GTrekpadDevice::LockHandle(HBIO_DEVICE_HANDLE hDevice, int64_t nTimeoutMs)
{
    return hDevice != nullptr && HBIO_Device_Lock(hDevice, static_cast<int32_t>(nTimeoutMs)) == 0;
}

bool GTrekpadDevice::UnlockHandle(HBIO_DEVICE_HANDLE hDevice)
{
    return hDevice != nullptr && HBIO_Device_Unlock(hDevice) == 0;
}

bool GTrekpadDevice::LockDevice(int64_t nTimeoutMs)
{
    return LockHandle(m_hDevice, nTimeoutMs);
}

bool GTrekpadDevice::UnlockDevice()
{
    return UnlockHandle(m_hDevice);
}

bool GTrekpadDevice::LockFTLDevice(int64_t nTimeoutMs)
{
    return LockHandle(m_hFTLDevice, nTimeoutMs);
}

bool GTrekpadDevice::UnlockFTLDevice()
{
    return UnlockHandle(m_hFTLDevice);
}

bool GTrekpadDevice::LockAudioDevice(int64_t nTimeoutMs)
{
    return LockHandle(m_hAudioDevice, nTimeoutMs);
}

bool GTrekpadDevice::UnlockAudioDevice()
{
    return UnlockHandle(m_hAudioDevice);
}

bool GTrekpadDevice::LockFuncGenDevice(int64_t nTimeoutMs)
{
    return LockHandle(m_hFuncGenDevice, nTimeoutMs);
}

bool GTrekpadDevice::UnlockFuncGenDevice()
{
    return UnlockHandle(m_hFuncGenDevice);
}

// Reports success without work: the unit's handle is opened in CreateAndLockMutex and closed in
// UnlockAndDestroyMutex.
int64_t GTrekpadDevice::OSOpen(GPortRef* /*pPortRef*/)
{
    return 0;
}

int64_t GTrekpadDevice::OSClose()
{
    return 0;
}

// The list is by type and can hold children of other units, so ownership is settled by comparing
// each child's parent handle with m_hDevice. With two units connected, the entry whose parent is
// this unit is the one opened.
HBIO_DEVICE_HANDLE GTrekpadDevice::OpenChild(int32_t nLibraryType)
{
    void* hLibrary = ZIDITrekpadBaseSource::m_HBIOLibraryHandle;
    if (m_hDevice == nullptr || HBIO_SearchForDevices(hLibrary, nLibraryType, 1, 0, nullptr) != 0)
        return nullptr;
    int32_t nCount = 0;
    HBIO_SNAPSHOT_HANDLE hSnapshot = HBIO_OpenDeviceListSnapshot(hLibrary, nLibraryType, &nCount, nullptr);
    if (hSnapshot == nullptr)
        return nullptr;
    // A matching child that fails to open leaves hChild null, so the loop goes on to the next
    // entry.
    HBIO_DEVICE_HANDLE hChild = nullptr;
    for (int32_t i = 0; i < nCount && hChild == nullptr; ++i)
    {
        char name[kHBIOMaxNameBytes] = {};
        int32_t nStatus = 0;
        if (HBIO_DeviceListSnapshot_GetNthEntry(hSnapshot, i, name, kHBIOMaxNameBytes, &nStatus) != 0)
            continue;
        HBIO_DEVICE_HANDLE hParent = nullptr;
        if (HBIO_GetParentDeviceHandleFromChildName(name, &hParent) == 0 && hParent == m_hDevice)
            hChild = HBIO_Device_Open(hLibrary, name, 1);
    }
    // Reached with and without a match, so the snapshot is released either way.
    HBIO_CloseDeviceListSnapshot(hSnapshot);
    return hChild;
}

// Returns true with the unit open and its lock held once by the calling thread; after false,
// m_hDevice is null again.
bool GTrekpadDevice::CreateAndLockMutex()
{
    const ETrekpadDeviceType eKind = GetDeviceTypeForPortName(m_PortRef.m_sLocation);
    // A stream unit's Bluetooth link kept over a document change is taken back; a new one waits first, so
    // that the link is not torn down and made again in quick succession.
    const cppstring& sLocation = m_PortRef.m_sLocation;
    if (GTrekpadStreamBluetoothDevice::IsLocationTPSBluetooth(sLocation))
        m_hDevice = GTrekpadStreamBluetoothDevice::RecoverTPSBTDeviceHandle(sLocation);
    if (m_hDevice == nullptr)
    {
        GTrekpadStreamBluetoothDevice::PauseBeforeOpen(sLocation);
        const std::string sName = GTextUtils::ConvertUTF16WideStringToUTF8String(sLocation);
        m_hDevice = HBIO_Device_Open(ZIDITrekpadBaseSource::m_HBIOLibraryHandle, sName.c_str(), 0);
    }
    std::fprintf(stderr, "Trying to open TP or TPMini: m_HBIODeviceHandle %p\n", static_cast<void*>(m_hDevice));
    if (m_hDevice == nullptr)
        return false;
    if (IsFullSize(eKind))
    {
        bool bActive = false;
        // A query that fails counts as no collection: the user is asked only when the call
        // returned 0 and bActive is true. Answering no ends the open before ownership is
        // requested, because the || below stops at !bGoOn.
        const bool bGoOn =
            HBIO_Device_IsRemoteCollectionActive(m_hDevice, &bActive, kRemoteCollectionTimeoutMs) != 0 ||
                    !bActive
                ? true
                : GUtils::YesNo(QBXResourceStrings::StringValueForKey(L"IDSX_TREKPAD_COLLECTING"));
        if (!bGoOn || HBIO_Device_AcquireExclusiveOwnership(m_hDevice, kOwnershipTimeoutMs) != 0)
        {
            // The lock is not held yet, so the handle is closed directly and not through
            // UnlockAndDestroyMutex, which unlocks first. Clearing m_bTryCreationAgain lets a
            // caller tell this refusal, through IsTryCreationAgain, from an open that found no
            // unit.
            HBIO_Device_Close(m_hDevice);
            m_hDevice = nullptr;
            m_hFTLDevice = nullptr;
            m_hAudioDevice = nullptr;
            m_bTryCreationAgain = false;
            return false;
        }
        // A null result does not fail the open; LockFTLDevice then returns false.
        m_hFTLDevice = OpenChild(kLibraryTypeFileTransfer);
    }
    if (!LockDevice(kOpenLockTimeoutMs))
    {
        UnlockAndDestroyMutex();
        return false;
    }
    return m_hDevice != nullptr;
}

// Gives back one hold while the handle is still valid, then closes the children before the unit
// they belong to. Null handles pass through each step, so a partly opened device can be torn down
// here as well.
void GTrekpadDevice::UnlockAndDestroyMutex()
{
    UnlockDevice();
    CloseTracing(&m_hFTLDevice, L"Trouble closing HBIO FTL device");
    CloseTracing(&m_hAudioDevice, L"Trouble closing HBIO Audio device");
    CloseTracing(&m_hFuncGenDevice, L"Trouble closing HBIO Function Generator device");
    const cppstring& sLocation = m_PortRef.m_sLocation;
    if (m_hDevice != nullptr && GTrekpadStreamBluetoothDevice::IsLocationTPSBluetooth(sLocation))
    {
        // Kept open while the document is replaced, for the next document's source to take back.
        if (GTrekpadStreamBluetoothDevice::SaveTPSBTDeviceHandle(sLocation, m_hDevice))
            m_hDevice = nullptr;
        else
            GTrekpadStreamBluetoothDevice::MarkBTStreamClosed(sLocation);
    }
    // Already null when the Bluetooth handle was saved above, which keeps the link open; otherwise
    // the unit is closed here.
    CloseTracing(&m_hDevice, L"Trouble closing HBIO device");
}

// Without a handle just the open flag is cleared, so a second close does nothing more.
int64_t GTrekpadDevice::Close()
{
    if (m_hDevice == nullptr)
    {
        SetOpenFlag(false);
        return 0;
    }
    // The worker gives the lock back before a close; this thread's holds go with the handle.
    OSClose();
    UnlockAndDestroyMutex();
    SetOpenFlag(false);
    return 0;
}

int64_t GTrekpadDevice::ClearIO()
{
    return m_hDevice != nullptr ? HBIO_Device_ClearIO(m_hDevice, -1) : -1;
}

// Without bCreate this reports the current handle, which may be null. A failed lock is traced and
// the handle is kept, so a non-null result does not prove that the lock is held.
HBIO_DEVICE_HANDLE GTrekpadDevice::GetHBIOAudioDeviceHandle(bool bCreate)
{
    if (m_hAudioDevice == nullptr && bCreate && m_hDevice != nullptr)
    {
        m_hAudioDevice = OpenChild(kLibraryTypeAudio);
        // As with the unit, the opening thread keeps one hold, which the audio handler hands to its worker
        // and takes back.
        if (m_hAudioDevice != nullptr && !LockAudioDevice(kOpenLockTimeoutMs))
            GUtils::Trace(L"Can't lock HBIO Audio device", __FILE__, __func__, __LINE__);
    }
    return m_hAudioDevice;
}

// Takes no lock, unlike the audio handle; LockFuncGenDevice does that. After a failed attempt the
// handle stays null, so the next call with bCreate searches again.
HBIO_DEVICE_HANDLE GTrekpadDevice::GetHBIOFuncGenDeviceHandle(bool bCreate)
{
    if (m_hFuncGenDevice == nullptr && bCreate && m_hDevice != nullptr)
    {
        m_hFuncGenDevice = OpenChild(kLibraryTypeFunctionGenerator);
        if (m_hFuncGenDevice == nullptr)
            GUtils::Trace(L"### No Function Generator service found on this device. Down-rev device perhaps?",
                          __FILE__, __func__, __LINE__);
    }
    return m_hFuncGenDevice;
}

// The second-generation set is tested before the Mini set, so a name found in both counts as
// second generation. The answer depends on earlier searches: a Mini's port name asked about before
// any search gives kTrekpadDeviceOriginal.
ETrekpadDeviceType GTrekpadDevice::GetDeviceTypeForPortName(const cppstring& sPortName)
{
    if (sPortName.find(L"Bluetooth") != cppstring::npos)
        return kTrekpadDeviceStreamBluetooth;
    const bool bMini = s_MiniNames.count(sPortName) > 0;
    const bool bSecond = s_SecondGenerationNames.count(sPortName) > 0;
    const bool bStream = s_StreamNames.count(sPortName) > 0;
    if (!bMini && !bSecond && !bStream)
        return kTrekpadDeviceOriginal;
    if (bSecond)
        return kTrekpadDeviceSecondGeneration;
    if (bMini)
        return kTrekpadDeviceMini;
    return kTrekpadDeviceStream;
}

std::vector<cppstring> GTrekpadDevice::GetAllPhysicallyConnectedDevices(ETrekpadDeviceType eKind)
{
    std::set<cppstring>* pSet = nullptr;
    switch (eKind)
    {
    case kTrekpadDeviceMini:
        pSet = &s_MiniNames;
        break;
    case kTrekpadDeviceSecondGeneration:
        pSet = &s_SecondGenerationNames;
        break;
    case kTrekpadDeviceStream:
    case kTrekpadDeviceStreamBluetooth:
        pSet = &s_StreamNames;
        break;
    case kTrekpadDeviceOriginal:
        break;
    }
    // Emptied before the search, so that an unplugged unit or a failed search leaves no old names
    // behind. Stream and Bluetooth searches share s_StreamNames; the Bluetooth one just adds to
    // it, since clearing would drop what the stream search found.
    if (pSet != nullptr && eKind != kTrekpadDeviceStreamBluetooth)
        pSet->clear();
    std::vector<cppstring> vNames;
    void* hLibrary = ZIDITrekpadBaseSource::m_HBIOLibraryHandle;
    const int32_t nType = LibraryDeviceType(eKind);
    if (HBIO_SearchForDevices(hLibrary, nType, 1, 0, nullptr) != 0)
        return vNames;
    int32_t nCount = 0;
    HBIO_SNAPSHOT_HANDLE hSnapshot = HBIO_OpenDeviceListSnapshot(hLibrary, nType, &nCount, nullptr);
    if (hSnapshot == nullptr)
        return vNames;
    for (int32_t i = 0; i < nCount; ++i)
    {
        char name[kHBIOMaxNameBytes] = {};
        int32_t nStatus = 0;
        if (HBIO_DeviceListSnapshot_GetNthEntry(hSnapshot, i, name, kHBIOMaxNameBytes, &nStatus) != 0)
            continue;
        const cppstring sName = GTextUtils::ConvertUTF8StringToUTF16WideString(name);
        vNames.push_back(sName);
        if (pSet != nullptr)
            pSet->insert(sName);
    }
    HBIO_CloseDeviceListSnapshot(hSnapshot);
    return vNames;
}

// The kind is used as an array index, hence the range check; a refused kind gives an empty list.
std::vector<cppstring> GTrekpadDevice::GetSnapshotOfAvailableDevices(ETrekpadDeviceType eKind)
{
    if (!GUtils::AssertPreamble(eKind >= kTrekpadDeviceOriginal && eKind <= kTrekpadDeviceStream, __FILE__,
                                __func__, __LINE__, L"No snapshot of this kind"))
        return {};
    return s_vSnapshots[eKind];
}

void GTrekpadDevice::StoreSnapshotOfAvailableDevices(const std::vector<cppstring>& vNames,
                                                     ETrekpadDeviceType eKind)
{
    if (!GUtils::AssertPreamble(eKind >= kTrekpadDeviceOriginal && eKind <= kTrekpadDeviceStream, __FILE__,
                                __func__, __LINE__, L"No snapshot of this kind"))
        return;
    // Nothing needs copying when the caller passes the stored list itself.
    if (&vNames != &s_vSnapshots[eKind])
        s_vSnapshots[eKind] = vNames;
}

// Until the next searches, GetDeviceTypeForPortName answers kTrekpadDeviceOriginal for every name
// without "Bluetooth" in it.
void GTrekpadDevice::ForgetFoundDevices()
{
    s_MiniNames.clear();
    s_SecondGenerationNames.clear();
    s_StreamNames.clear();
    for (auto& vSnapshot : s_vSnapshots)
        vSnapshot.clear();
    m_snapshotOfAvailableDevices.clear();
}
