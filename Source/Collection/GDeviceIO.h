#pragma once

#include "Base/GQBXThread.h"
#include "Collection/Types/GPortRef.h"
#include "Objects/GStdObject.h"

#include <cstdint>

// Bytes that arrived on a transport's own reading thread, with the user data given at registration.
using GDeviceReadCallback = void (*)(const void* pBytes, uint64_t nCount, void* pUserData);

// One open connection to an interface. Every read, write and clear is a call of the transport's OS half
// made under the device's recursive mutex. After Open the opening thread keeps one hold of that mutex:
// it is the device lock that collect handlers hand to their worker and take back.
class GDeviceIO : public GStdObject
{
public:
    GDeviceIO(EStdObjectType eType, GStdObject* pParent, GPortRef* pPortRef);
    ~GDeviceIO() override;

    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    bool OSInitialize() override { return true; }

    // 0 on success, otherwise the platform's status (-1 when the mutex could not be made and locked).
    virtual int64_t Open(GPortRef* pPortRef);
    virtual int64_t Close();
    virtual int64_t BytesAvailable();
    // In: the buffer's size; out: the bytes read.
    virtual int64_t Read(void* pBuffer, uint64_t* pCount, uint64_t nTimeoutMs);
    // Writes in chunks of at most 1024 bytes; the count is left as it was.
    virtual int64_t Write(void* pBuffer, uint64_t* pCount);
    virtual int64_t Write(const char* pText);
    virtual int64_t ClearIO();
    virtual bool LockDevice(int64_t nTimeoutMs);
    virtual bool UnlockDevice();

    virtual void OSDestroy() {}
    virtual int64_t OSOpen(GPortRef* /*pPortRef*/) { return 0; }
    virtual int64_t OSClose() { return 0; }
    virtual int64_t OSBytesAvailable() { return 0; }
    virtual int64_t OSRead(void* pBuffer, uint64_t* pCount, uint64_t nTimeoutMs);
    virtual int64_t OSWrite(void* pBuffer, uint64_t* pCount);
    virtual int64_t OSClearIO() { return -1; }
    virtual int64_t OSRegisterReadCallback(GDeviceReadCallback pfCallback, void* pUserData);
    virtual EThreadPriority OSNegotiateReadCallbackPriority(EThreadPriority ePriority);
    virtual bool OSIsUSBDevice() { return true; }
    virtual int64_t OSExpectSubPackets(int16_t /*nCount*/) { return 0; }
    virtual int64_t OSIgnoreSubPackets() { return 0; }
    virtual int64_t OSSetModeText(bool /*bText*/) { return 0; }
    virtual bool CreateAndLockMutex();
    virtual void UnlockAndDestroyMutex();

    static bool OSIsDeviceDatabaseInFlux();
    // The USB vendor ID of the interfaces' maker, a setting of the build.
    static uint32_t GetMakerUSBVendorID();

    // "DeviceMutex" and the port's location without backslashes.
    cppstring GetMutexName() const;
    bool IsOpen() const { return m_bOpen; }
    bool HasMutex() const { return m_bMutexExists; }
    const GPortRef& GetPortRef() const { return m_PortRef; }

    static constexpr uint64_t kWriteChunkSize = 1024;
    // A transport that keeps reporting no progress without an error would hold a write for ever.
    static constexpr int32_t kMaxZeroByteWrites = 10;

    uint64_t m_nReadTimeoutMs = 2000;
    GPortRef m_PortRef;
    EThreadPriority m_eReadCallbackPriority = kThreadPriorityNormal;
    GDeviceReadCallback m_pfReadCallback = nullptr;
    void* m_pReadCallbackData = nullptr;
    bool m_bTextMode = false;
    int32_t m_nTransferSetting = 1;
    bool m_bTransferFlag = false;
    // The transport's own port object, filled by its platform half.
    void* m_pPortHandle = nullptr;

protected:
    // For transports whose open differs from the base's.
    void SetOpenFlag(bool bOpen) { m_bOpen = bOpen; }

private:
    int64_t WriteChunks(void* pBuffer, uint64_t nCount);
    // Lets go of every hold this thread has, then destroys the mutex.
    void ReleaseAndDestroyMutex();

    bool m_bMutexExists = false;
    QBXMutexHandle m_hDeviceMutex = nullptr;
    // Holds of the mutex by the thread that has it; read and written only by that thread.
    int64_t m_nHolds = 0;
    bool m_bOpen = false;
};
