#pragma once

#include "Collection/GDeviceIO.h"
#include "Handheld/ETrekpadDeviceType.h"
#include "Platform/HBIO/HBIO.h"

#include <set>
#include <vector>

// The port device of one handheld unit: it holds the interface I/O library's handles of the unit and of up
// to three of its child devices (file transfer, audio, function generator). Opening the port opens the
// unit and takes exclusive ownership of it, and keeps one hold of the unit's lock for the opening thread,
// which collect handlers hand to their worker and take back; closing releases every handle.
class GTrekpadDevice : public GDeviceIO
{
public:
    GTrekpadDevice(EStdObjectType eType, GStdObject* pParent, GPortRef* pPortRef);
    ~GTrekpadDevice() override;

    bool LockDevice(int64_t nTimeoutMs) override;
    bool UnlockDevice() override;
    int64_t OSOpen(GPortRef* pPortRef) override;
    int64_t OSClose() override;
    // Opens the unit, its file-transfer child for the full-size models, and takes the lock once.
    bool CreateAndLockMutex() override;
    // Closes the children, then the unit.
    void UnlockAndDestroyMutex() override;
    // The base's close needs its own mutex, which this device does not make.
    int64_t Close() override;
    // Empties the unit's measurement queues.
    int64_t ClearIO() override;
    virtual bool LockFTLDevice(int64_t nTimeoutMs);
    virtual bool UnlockFTLDevice();
    virtual bool LockAudioDevice(int64_t nTimeoutMs);
    virtual bool UnlockAudioDevice();
    virtual bool LockFuncGenDevice(int64_t nTimeoutMs);
    virtual bool UnlockFuncGenDevice();

    HBIO_DEVICE_HANDLE GetHBIODeviceHandle() const { return m_hDevice; }
    HBIO_DEVICE_HANDLE GetHBIOFTLDeviceHandle() const { return m_hFTLDevice; }
    // Opened on request, with one hold of its lock for the opening thread.
    HBIO_DEVICE_HANDLE GetHBIOAudioDeviceHandle(bool bCreate);
    HBIO_DEVICE_HANDLE GetHBIOFuncGenDeviceHandle(bool bCreate);
    bool IsTryCreationAgain() const { return m_bTryCreationAgain; }

    // The library device types of the kinds and of the child devices.
    static int32_t LibraryDeviceType(ETrekpadDeviceType eKind);
    static constexpr int32_t kLibraryTypeFileTransfer = 8;
    static constexpr int32_t kLibraryTypeAudio = 9;
    static constexpr int32_t kLibraryTypeFunctionGenerator = 11;

    // The kind of a port name: Bluetooth by name, else by the sets the last searches filled (first model
    // for a name never seen).
    static ETrekpadDeviceType GetDeviceTypeForPortName(const cppstring& sPortName);
    // The port names of the units of the kind present now, in the library's order.
    static std::vector<cppstring> GetAllPhysicallyConnectedDevices(ETrekpadDeviceType eKind);
    static std::vector<cppstring> GetSnapshotOfAvailableDevices(ETrekpadDeviceType eKind);
    static void StoreSnapshotOfAvailableDevices(const std::vector<cppstring>& vNames, ETrekpadDeviceType eKind);
    // Forgets every name found; for a fresh start.
    static void ForgetFoundDevices();

    // Filled and cleared by the acquisition manager's scan for units.
    static std::vector<cppstring> m_snapshotOfAvailableDevices;

private:
    // The first child of the type whose parent is this unit, opened; null when there is none.
    HBIO_DEVICE_HANDLE OpenChild(int32_t nLibraryType);
    static bool LockHandle(HBIO_DEVICE_HANDLE hDevice, int64_t nTimeoutMs);
    static bool UnlockHandle(HBIO_DEVICE_HANDLE hDevice);

    HBIO_DEVICE_HANDLE m_hDevice = nullptr;
    HBIO_DEVICE_HANDLE m_hFTLDevice = nullptr;
    HBIO_DEVICE_HANDLE m_hAudioDevice = nullptr;
    HBIO_DEVICE_HANDLE m_hFuncGenDevice = nullptr;
    bool m_bTryCreationAgain = true;

    static std::set<cppstring> s_MiniNames;
    static std::set<cppstring> s_SecondGenerationNames;
    static std::set<cppstring> s_StreamNames;
    static std::vector<cppstring> s_vSnapshots[4];
};
