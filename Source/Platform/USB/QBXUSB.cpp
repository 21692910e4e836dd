/*
 * Puts flat functions over a USB backend that can be swapped behind QBX_GetUSBBackend. A spec
 * found by enumeration becomes a device record, the record is opened for I/O, and in all but
 * direct mode a reader thread then fills its buffers or serves its callback. Callers take bytes
 * out under bufferMutex, while flags and the last error pass between threads as atomics. Read mode
 * and callback must be set before the open, and the close joins the reader before it frees
 * anything the reader uses.
 */
#include "Platform/USB/QBXUSB.h"

#include "Platform/Base/GSystemLog.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace
{
void SleepMs(uint32_t nMs)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(nMs));
}

// Checked ahead of device traffic so that a device that has gone costs no further timeouts.
bool NotResponding(const QBX_USBBulkDevice* pDevice)
{
    return pDevice->nLastError.load() == kIOReturnNotResponding;
}

// Opens the backend's device; exclusive refusals are tried again after a second, up to the retries.
int32_t OpenHandle(QBX_USBBulkDevice* pDevice, int nRetries, const char* pRetryLog)
{
    QBXUSBBackend* pBackend = QBX_GetUSBBackend();
    // With 2 retries there are up to three opens and two seconds of sleep. Results other than the
    // exclusive refusal return at once.
    int32_t nResult = pBackend->Open(pDevice->service, &pDevice->pHandle);
    bool bLogged = false;
    for (int i = 0; i < nRetries && nResult == kIOReturnExclusiveAccess; ++i)
    {
        // Logged for the first refusal only; a null text keeps the retries silent.
        if (pRetryLog != nullptr && !bLogged)
            GSystemLog::Writef(pRetryLog, static_cast<unsigned>(nResult));
        bLogged = true;
        SleepMs(1000);
        nResult = pBackend->Open(pDevice->service, &pDevice->pHandle);
    }
    return nResult;
}

// Learns from the open handle which pipe serves which purpose. The first pipe of each kind wins,
// and an index of 0 means there is none, which works because pipe 0 is the control pipe. With
// control, bulk-in, bulk-out and a second bulk-in pipe, the record gets bulk-in 1, bulk-out 2 and
// three endpoints, and pipe 3 is passed over.
void ReadPipeTable(QBX_USBBulkDevice* pDevice)
{
    const std::vector<SUSBPipe> vPipes = pDevice->pHandle->Pipes();
    // The control pipe is not counted; the test for an empty table keeps the subtraction from
    // wrapping.
    pDevice->nEndpoints = static_cast<uint8_t>(vPipes.empty() ? 0 : vPipes.size() - 1);
    // Reset first, as the "still 0" tests below would otherwise keep the indexes of an earlier
    // open.
    pDevice->nControlPipe = pDevice->nBulkInPipe = pDevice->nBulkOutPipe = pDevice->nInterruptInPipe = 0;
    for (size_t i = 0; i < vPipes.size(); ++i)
    {
        const SUSBPipe& pipe = vPipes[i];
        const auto nIndex = static_cast<uint8_t>(i);
        if (i == 0 && pipe.eTransferType == kUSBTransferControl)
            pDevice->nControlPipe = 0;
        else if (pipe.eTransferType == kUSBTransferInterrupt && pipe.bIn && pDevice->nInterruptInPipe == 0)
        {
            pDevice->nInterruptInPipe = nIndex;
            pDevice->nInterruptInMaxPacketSize = pipe.nMaxPacketSize;
            pDevice->nInterruptInInterval = pipe.nInterval;
        }
        else if (pipe.eTransferType == kUSBTransferBulk && pipe.bIn && pDevice->nBulkInPipe == 0)
        {
            pDevice->nBulkInPipe = nIndex;
            pDevice->nBulkInMaxPacketSize = pipe.nMaxPacketSize;
            pDevice->nBulkInInterval = pipe.nInterval;
        }
        else if (pipe.eTransferType == kUSBTransferBulk && !pipe.bIn && pDevice->nBulkOutPipe == 0)
        {
            pDevice->nBulkOutPipe = nIndex;
            pDevice->nBulkOutMaxPacketSize = pipe.nMaxPacketSize;
            pDevice->nBulkOutInterval = pipe.nInterval;
        }
    }
}

// The count starts at 0, so whatever an earlier session left is never handed out.
void OpenBuffer(SQBXInputBuffer* pBuffer, uint32_t nCapacity)
{
    pBuffer->pBytes = std::make_unique<uint8_t[]>(nCapacity);
    pBuffer->nCount = 0;
    pBuffer->nCapacity = nCapacity;
}

// A capacity of 0 marks the buffer closed, and QBX_ReadBytes then answers with no bytes.
void CloseBuffer(SQBXInputBuffer* pBuffer)
{
    pBuffer->pBytes.reset();
    pBuffer->nCount = 0;
    pBuffer->nCapacity = 0;
}

SQBXInputBuffer* SelectBuffer(QBX_USBBulkDevice* pDevice, int32_t nSelector)
{
    if (pDevice->bHID)
        return nSelector == 1 ? &pDevice->hidMeasurementBuffer : &pDevice->hidResponseBuffer;
    return &pDevice->bulkBuffer;
}

// Waits for the mutex for about nTries times nStepMs. On true the caller holds the lock and must
// unlock it by hand.
bool TryLockFor(std::mutex& mutex, uint32_t nTries, uint32_t nStepMs)
{
    // At least one attempt is made, so a read with a timeout of 0 still gets its chance at the
    // lock.
    for (uint32_t i = 0; i < std::max(nTries, 1u); ++i)
    {
        if (mutex.try_lock())
            return true;
        SleepMs(nStepMs);
    }
    return false;
}

// Reads from the pipe into the caller's memory, with no buffer or reader thread between. The
// caller's own timeout plays no part: each attempt waits kQBXReaderPollMs at most.
int32_t ReadBytesDirect(QBX_USBBulkDevice* pDevice, void* pDestination, uint32_t* pLength, int32_t nSelector)
{
    if (pDestination == nullptr || pLength == nullptr)
        return kQBXNullArgument;
    // Selector 0 ends up as "no device", since pipe 0 is no input pipe here.
    const uint8_t nPipe = nSelector == -1 ? pDevice->nBulkInPipe : static_cast<uint8_t>(nSelector);
    if (nPipe == 0 || pDevice->pHandle == nullptr)
        return kQBXNoDevice;
    if (NotResponding(pDevice))
        return kIOReturnNotResponding;
    const uint32_t nAsked = *pLength;
    int32_t nResult = kIOReturnNotResponding;
    // Up to eleven attempts with 2 ms between them; only if all of them find the device not
    // responding is that recorded as its last error.
    for (int i = 0; i < 11 && nResult == kIOReturnNotResponding; ++i)
    {
        if (i > 0)
            SleepMs(2);
        *pLength = nAsked;
        nResult = pDevice->pHandle->ReadPipe(nPipe, pDestination, pLength, kQBXReaderPollMs);
    }
    if (nResult == kIOReturnSuccess)
        return 0;
    if (nResult == kIOUSBPipeStalled)
    {
        *pLength = 0;
        GSystemLog::Writef("===LISTEN=== Read Pipe Direct is kIOUSBPipeStalled.");
        // The stall is cleared for the next read; this one returns no bytes and the result of the
        // clearing.
        return pDevice->pHandle->ClearPipeStall(nPipe);
    }
    if (nResult == kIOUSBTransactionTimeout)
    {
        // Nothing came within the short wait: no error, nothing read.
        *pLength = 0;
        return 0;
    }
    // From here on reads, writes and clears on this record refuse without touching the device.
    if (nResult == kIOReturnNotResponding)
        pDevice->nLastError = kIOReturnNotResponding;
    GSystemLog::Writef("===LISTEN=== Read Pipe Direct failed err 0x%x", static_cast<unsigned>(nResult));
    return nResult;
}

// Shared by the string getters, with the wanted member of the service data passed as a pointer to
// member. Text too long is cut to leave room for the terminator: "ABCDE" into 4 bytes gives "ABC".
int32_t GetText(QBX_USBBulkDevice* pDevice, const std::string SUSBDeviceInfo::*pField, char* pText,
                uint32_t nSize)
{
    if (pDevice == nullptr || pText == nullptr || nSize == 0)
        return kQBXNullArgument;
    // Terminated before the next check, so the caller has a valid empty string even when there is
    // no service.
    pText[0] = '\0';
    if (!pDevice->bHasService)
        return kQBXNoDevice;
    const std::string& sText = pDevice->service.*pField;
    const size_t nCopy = std::min<size_t>(sText.size(), nSize - 1);
    std::memcpy(pText, sText.data(), nCopy);
    pText[nCopy] = '\0';
    return 0;
}
} // namespace

// Hands the caller an array to release with QBX_ReleaseUSBSpecArray. It is set even when the
// enumeration returns an error, and then holds whatever devices were reported.
int32_t QBX_GetUSBSpecsForDevice(uint32_t nVendorID, uint32_t nProductID, bool bHID,
                                 QBX_USBSpecArray** ppArray)
{
    if (ppArray == nullptr)
        return kQBXNullArgument;
    *ppArray = new QBX_USBSpecArray;
    std::vector<SUSBDeviceInfo> vDevices;
    const int32_t nResult = QBX_GetUSBBackend()->Enumerate(nVendorID, nProductID, bHID, &vDevices);
    for (const SUSBDeviceInfo& info : vDevices)
        (*ppArray)->push_back(new QBX_USBSpec{nProductID, nVendorID, bHID, info});
    return nResult;
}

// Deletes the specs with the array, so a spec pointer taken from it must not be used afterwards.
int32_t QBX_ReleaseUSBSpecArray(QBX_USBSpecArray* pArray)
{
    if (pArray == nullptr)
        return kQBXNullArgument;
    for (QBX_USBSpec* pSpec : *pArray)
        delete pSpec;
    delete pArray;
    return 0;
}

void QBX_ReleaseUSBSpec(QBX_USBSpec* pSpec)
{
    delete pSpec;
}

// The result tells only how the enumeration went. A location with no match leaves the spec null
// with the result unchanged, so callers check both. A spec that is found belongs to the caller.
int32_t QBX_GetUSBSpecByLocation(uint32_t nVendorID, uint32_t nProductID, uint32_t nLocationID, bool bHID,
                                 QBX_USBSpec** ppSpec)
{
    if (ppSpec == nullptr)
        return kQBXNullArgument;
    *ppSpec = nullptr;
    std::vector<SUSBDeviceInfo> vDevices;
    const int32_t nResult = QBX_GetUSBBackend()->Enumerate(nVendorID, nProductID, bHID, &vDevices);
    for (const SUSBDeviceInfo& info : vDevices)
        if (info.nLocationID == nLocationID)
        {
            *ppSpec = new QBX_USBSpec{nProductID, nVendorID, bHID, info};
            break;
        }
    return nResult;
}

int32_t QBX_GetUSBSpecLocation(const QBX_USBSpec* pSpec, uint32_t* pLocationID)
{
    if (pSpec == nullptr || pLocationID == nullptr)
        return kQBXNullArgument;
    *pLocationID = pSpec->service.nLocationID;
    return 0;
}

// Makes a closed record that the caller must release. A HID device is not touched at all; another
// device is opened briefly to read its pipes. The spec is copied from and may be released
// afterwards.
QBX_USBBulkDevice* QBX_MakeUSBBulkDeviceFromSpec(const QBX_USBSpec* pSpec)
{
    if (pSpec == nullptr)
    {
        GSystemLog::Writef("*** QBX_MakeUSBBulkDeviceFromSpec failed.");
        return nullptr;
    }
    auto* pDevice = new QBX_USBBulkDevice;
    pDevice->nProductID = pSpec->nProductID;
    pDevice->nVendorID = pSpec->nVendorID;
    pDevice->bHID = pSpec->bHID;
    pDevice->service = pSpec->service;
    pDevice->bHasService = true;
    if (pDevice->bHID)
        return pDevice;
    const int32_t nResult =
        OpenHandle(pDevice, 2, "*** USBDeviceOpen Exclusive access error (0x%x). Will retry.");
    // A busy device still gets a record, marked as in use and without pipe data, so callers that
    // retry on null stop here.
    if (nResult == kIOReturnBusy)
    {
        GSystemLog::Writef("*** Unable to open device err 0x%x.", static_cast<unsigned>(nResult));
        GSystemLog::Writef("*** (Device is opened by other process?)");
        pDevice->bInUse = true;
        return pDevice;
    }
    // A backend that reports success without a handle counts as a failure too.
    if (nResult != kIOReturnSuccess || pDevice->pHandle == nullptr)
    {
        GSystemLog::Writef("*** Unable to open device err 0x%x.", static_cast<unsigned>(nResult));
        GSystemLog::Writef("*** QBX_MakeUSBBulkDeviceFromSpec failed.");
        delete pDevice;
        return nullptr;
    }
    ReadPipeTable(pDevice);
    // The record keeps what it learnt; the device itself is opened again for I/O.
    pDevice->pHandle.reset();
    return pDevice;
}

// Closes first, because destroying a std::thread that is still joinable ends the program.
int32_t QBX_ReleaseUSBBulkDevice(QBX_USBBulkDevice* pDevice)
{
    if (pDevice == nullptr)
        return kQBXNullArgument;
    QBX_CloseUSBPort(pDevice);
    delete pDevice;
    return 0;
}

bool QBX_IsDeviceInUse(const QBX_USBBulkDevice* pDevice)
{
    return pDevice != nullptr && pDevice->bInUse;
}

bool QBX_IsDeviceHID(const QBX_USBBulkDevice* pDevice)
{
    return pDevice != nullptr && pDevice->bHID;
}

uint16_t QBX_GetMaxPacketSize(const QBX_USBBulkDevice* pDevice)
{
    return pDevice == nullptr ? 0 : pDevice->nBulkInMaxPacketSize;
}

uint8_t QBX_GetNumberOfMeasurementsInLastPacket(const QBX_USBBulkDevice* pDevice)
{
    return pDevice == nullptr ? 0 : pDevice->nLastMeasurementCount.load();
}

// Takes effect on reads at once, but whether a reader thread exists was settled by the mode at the
// time of the open.
int32_t QBX_SetBulkUSBDeviceDirectRead(QBX_USBBulkDevice* pDevice, bool bDirect)
{
    if (pDevice != nullptr)
        pDevice->nReadMode = bDirect ? kQBXReadModeDirect : kQBXReadModePackets;
    return 0;
}

int32_t QBX_SetBulkReadMode(QBX_USBBulkDevice* pDevice, int32_t nMode)
{
    if (pDevice == nullptr)
        return 0;
    pDevice->nReadMode = nMode;
    // In this mode writes are held back until the flag is cleared; see the wait in QBX_WriteBytes.
    if (nMode == kQBXReadModeLengthPrefixed)
        pDevice->bWriteWait = true;
    return 0;
}

// The two pointers are plain members, not atomics, so they are to be changed only while no reader
// runs: before the open or after the close.
int32_t QBX_SetBulkUSBDataCallback(QBX_USBBulkDevice* pDevice, QBXDataCallback pfCallback, void* pUserData)
{
    if (pDevice != nullptr)
    {
        pDevice->pfDataCallback = pfCallback;
        pDevice->pCallbackUserData = pUserData;
    }
    return 0;
}

int32_t QBX_SetUSBHIDInputCookie(QBX_USBBulkDevice* pDevice, int32_t nCookie)
{
    if (pDevice != nullptr)
        pDevice->nHIDInputCookie = nCookie;
    return 0;
}

int32_t QBX_SetUSBHIDOutputCookie(QBX_USBBulkDevice* pDevice, int32_t nCookie)
{
    if (pDevice != nullptr)
        pDevice->nHIDOutputCookie = nCookie;
    return 0;
}

int32_t QBX_SetWantsHIDInputFiltering(QBX_USBBulkDevice* pDevice, bool bFilter)
{
    if (pDevice != nullptr)
        pDevice->bWantsHIDInputFiltering = bFilter;
    return 0;
}

// Opens the device and, unless a bulk device is in direct mode, starts the reader. The order
// matters: the stop flag, the buffers and the running flag are all set before the thread that
// looks at them exists.
int32_t QBX_OpenUSBPortForIO(QBX_USBBulkDevice* pDevice)
{
    if (pDevice == nullptr || !pDevice->bHasService)
        return kQBXNoDevice;
    // Already open counts as success; a second reader must not be started over the first.
    if (pDevice->pHandle != nullptr)
        return 0;
    const char* pRetryLog = pDevice->bHID ? "*** HID Device Exclusive access err 0x%x. Will retry." : nullptr;
    const int32_t nResult = OpenHandle(pDevice, pDevice->bHID ? 2 : 1, pRetryLog);
    if (nResult != kIOReturnSuccess || pDevice->pHandle == nullptr)
    {
        GSystemLog::Writef(pDevice->bHID ? "*** HID Device Open err 0x%x. Exit."
                                         : "*** HID Open Seize err 0x%x",
                           static_cast<unsigned>(nResult));
        GSystemLog::Writef("*** QBX_OpenUSBPortForIO failed, err %d (0x%x).", nResult,
                           static_cast<unsigned>(nResult));
        pDevice->pHandle.reset();
        // Success without a handle becomes an error of its own, so 0 always means an open port.
        return nResult == kIOReturnSuccess ? kQBXLookupFailed : nResult;
    }
    // An earlier close leaves this set, and a new reader would stop at once.
    pDevice->bStopReader = false;
    if (pDevice->bHID)
    {
        OpenBuffer(&pDevice->hidMeasurementBuffer, kQBXHIDMeasurementBufferSize);
        OpenBuffer(&pDevice->hidResponseBuffer, kQBXHIDResponseBufferSize);
        pDevice->nPauseMicroseconds = 1;
        pDevice->bReaderRunning = true;
        pDevice->readerThread = std::thread(local_hid_listen_thread, pDevice);
        return 0;
    }
    // Read anew from this handle, as the record may have been made while the device was busy and
    // have no pipes yet.
    ReadPipeTable(pDevice);
    // Direct mode goes without buffer and reader, and bReaderRunning stays false, so
    // QBX_ClearInput answers kQBXNoDevice.
    if (pDevice->nReadMode == kQBXReadModeDirect)
        return 0;
    OpenBuffer(&pDevice->bulkBuffer, kQBXBulkBufferSize);
    pDevice->nPauseMicroseconds = 1;
    pDevice->bReaderRunning = true;
    pDevice->readerThread = std::thread(
        pDevice->nReadMode == kQBXReadModeGarmin ? local_garmin_protocol_thread : local_input_listen_thread,
        pDevice);
    return 0;
}

// May be called on a port that is closed or was never opened: there is then nothing to join and
// the resets have no effect. It must not run on the reader thread, which cannot join itself.
int32_t QBX_CloseUSBPort(QBX_USBBulkDevice* pDevice)
{
    if (pDevice == nullptr)
        return kQBXNullArgument;
    // The reader may hold the mutex and uses the buffers: it is stopped and joined before they go.
    pDevice->bStopReader = true;
    // A reader that has already ended by itself is still joinable and needs this join too.
    if (pDevice->readerThread.joinable())
        pDevice->readerThread.join();
    pDevice->bReaderRunning = false;
    pDevice->nPauseMicroseconds = 0;
    {
        std::lock_guard<std::mutex> lock(pDevice->bufferMutex);
        CloseBuffer(&pDevice->hidMeasurementBuffer);
        CloseBuffer(&pDevice->hidResponseBuffer);
        CloseBuffer(&pDevice->bulkBuffer);
    }
    // The handle goes last, after the thread that reads through it has ended.
    pDevice->pHandle.reset();
    return 0;
}

// Writes to the device on the caller's thread, as a report for HID and through the bulk-out pipe
// otherwise. It needs an open port and returns the backend's result.
int32_t QBX_WriteBytes(QBX_USBBulkDevice* pDevice, const void* pBytes, uint32_t nLength)
{
    if (pDevice == nullptr || pDevice->pHandle == nullptr)
        return kQBXNoDevice;
    if (pDevice->bHID)
    {
        // Output reports go out with report ID 0 before the bytes.
        std::vector<uint8_t> vReport(nLength + 1, 0);
        if (nLength > 0 && pBytes != nullptr)
            std::memcpy(vReport.data() + 1, pBytes, nLength);
        const int32_t nResult = pDevice->pHandle->WriteReport(vReport.data(), nLength + 1);
        if (nResult != kIOReturnSuccess)
            GSystemLog::Writef("*** IOHIDDeviceInterface121::setReport() return err 0x%x",
                               static_cast<unsigned>(nResult));
        return nResult;
    }
    if (pDevice->nBulkOutPipe == 0)
        return kQBXNoDevice;
    if (NotResponding(pDevice))
    {
        GSystemLog::Writef("*** QBX_WriteBytes bulk -- uncleared nError: kIOReturnNotResponding. Exiting?");
        return kIOReturnNotResponding;
    }
    if (pDevice->bWriteWait)
    {
        GSystemLog::Writef("### ===WRITE=== waiting for flag.");
        // There is no time limit here. The wait ends when the flag is cleared or the reader is
        // marked as not running, so a port without a reader does not hang.
        while (pDevice->bWriteWait && pDevice->bReaderRunning)
            SleepMs(10);
    }
    const int32_t nResult = pDevice->pHandle->WritePipe(pDevice->nBulkOutPipe, pBytes, nLength, 5000);
    if (nResult != kIOReturnSuccess)
        GSystemLog::Writef("*** QBX_WriteBytes WritePipeTO error %d (0x%x)", nResult,
                           static_cast<unsigned>(nResult));
    return nResult;
}

// Takes up to *pLength bytes from the buffer the reader fills, waiting up to the timeout for the
// full amount. A short read is no error: asked for 64 with 20 buffered when the time is up, it
// delivers 20 and returns 0. The length comes back as the number of bytes copied.
int32_t QBX_ReadBytes(QBX_USBBulkDevice* pDevice, void* pDestination, uint32_t* pLength, uint32_t nTimeoutMs,
                      int32_t nSelector)
{
    if (pDevice == nullptr)
        return kQBXNoDevice;
    if (pDevice->nReadMode == kQBXReadModeDirect && !pDevice->bHID)
        return ReadBytesDirect(pDevice, pDestination, pLength, nSelector);
    if (pLength == nullptr || pDestination == nullptr)
        return kQBXNullArgument;
    // With a callback set, bulk input is meant for the callback, so reading the buffer is refused.
    if (!pDevice->bHID && pDevice->pfDataCallback != nullptr)
    {
        GSystemLog::Writef(
            "*** QBX_ReadBytes called. This should not happen as we have a callback. Please fix.");
        GSystemLog::Writef("*** QBX_ReadBytes err %d, (0x%x)", kQBXNoDevice, kQBXNoDevice);
        return kQBXNoDevice;
    }
    SQBXInputBuffer* pBuffer = SelectBuffer(pDevice, nSelector);
    if (pBuffer->nCapacity == 0 || *pLength == 0)
    {
        GSystemLog::Writef("*** QBX_ReadBytes() requested %u bytes for buffer 0x%x. Ignoring for now.",
                           *pLength,
                           static_cast<unsigned>(reinterpret_cast<uintptr_t>(pBuffer) & 0xFFFFFFFF));
        *pLength = 0;
        return 0;
    }
    if (NotResponding(pDevice))
        return kIOReturnNotResponding;
    const uint32_t nWanted = *pLength;
    // One step per millisecond slept, so a timeout of 0 skips the wait and takes what is there.
    for (uint32_t nSlept = 0; nSlept < nTimeoutMs && !NotResponding(pDevice); ++nSlept)
    {
        {
            // Held only for the look at the count; the reader needs the mutex during the sleep to
            // add bytes.
            std::lock_guard<std::mutex> lock(pDevice->bufferMutex);
            if (pBuffer->nCount >= nWanted)
                break;
        }
        SleepMs(1);
    }
    // Taken again for the copy, this time with a limit, so the whole call can last about twice the
    // timeout.
    if (!TryLockFor(pDevice->bufferMutex, nTimeoutMs, 1))
    {
        *pLength = 0;
        GSystemLog::Writef("*** QBX_ReadBytes err %d, (0x%x)", -1, 0xFFFFFFFFu);
        return -1;
    }
    const uint32_t nCopy = std::min(pBuffer->nCount, nWanted);
    if (nCopy > 0)
    {
        std::memcpy(pDestination, pBuffer->pBytes.get(), nCopy);
        // Moves the rest to the front, with memmove because the ranges can overlap. With 10 bytes
        // buffered and 4 taken, 6 move down and the count becomes 6.
        std::memmove(pBuffer->pBytes.get(), pBuffer->pBytes.get() + nCopy, pBuffer->nCount - nCopy);
        pBuffer->nCount -= nCopy;
    }
    pDevice->bufferMutex.unlock();
    *pLength = nCopy;
    // The bytes are delivered all the same; the error tells the caller that the buffer overflowed.
    if (pDevice->nLastError.load() == kQBXBufferOverflow)
    {
        GSystemLog::Writef("*** QBX_ReadBytes err %d, (0x%x)", kQBXBufferOverflow, kQBXBufferOverflow);
        return kQBXBufferOverflow;
    }
    return 0;
}

// A count at one moment only: the reader may add more as soon as the lock is released.
uint32_t QBX_BytesAvailable(QBX_USBBulkDevice* pDevice, int32_t nSelector)
{
    if (pDevice == nullptr || NotResponding(pDevice))
        return 0;
    std::lock_guard<std::mutex> lock(pDevice->bufferMutex);
    return SelectBuffer(pDevice, nSelector)->nCount;
}

// Drops what is buffered by setting the count to 0 and keeps the memory for the reader. It waits a
// little over a second for the lock, then returns -1 with the input untouched.
int32_t QBX_ClearInput(QBX_USBBulkDevice* pDevice, int32_t nSelector)
{
    if (pDevice == nullptr || !pDevice->bReaderRunning)
        return kQBXNoDevice;
    if (NotResponding(pDevice))
        return kIOReturnNotResponding;
    if (!TryLockFor(pDevice->bufferMutex, 1100, 1))
        return -1;
    SelectBuffer(pDevice, nSelector)->nCount = 0;
    pDevice->bufferMutex.unlock();
    return 0;
}

int32_t QBX_SetTextMode(QBX_USBBulkDevice* pDevice, bool bText)
{
    if (pDevice == nullptr)
        return kQBXNoDevice;
    pDevice->bTextMode = bText;
    return 0;
}

// Sizes must nest: data bytes within the sub-packet, the sub-packet within the largest bulk-in
// packet. For a packet size of 64, sub-packets of 8 with 7 data bytes pass, while 8 with 9 are
// refused. The packet size comes from the pipe table and is 0 until that has been read, when any
// real size is refused.
int32_t QBX_ExpectSubPackets(QBX_USBBulkDevice* pDevice, uint16_t nSubPacketSize, uint16_t nDataBytes)
{
    if (pDevice == nullptr)
        return kQBXNoDevice;
    if (nDataBytes > nSubPacketSize || nSubPacketSize > pDevice->nBulkInMaxPacketSize)
        return kQBXBadSubPacketSizes;
    pDevice->nSubPacketSize = nSubPacketSize;
    pDevice->nSubPacketDataBytes = nDataBytes;
    // Raised after both sizes, so a reader that sees the flag also sees the sizes set with it.
    pDevice->bExpectSubPackets = true;
    return 0;
}

int32_t QBX_NoSubPackets(QBX_USBBulkDevice* pDevice)
{
    if (pDevice == nullptr)
        return kQBXNoDevice;
    pDevice->bExpectSubPackets = false;
    return 0;
}

int32_t QBX_GetManufactureString(QBX_USBBulkDevice* pDevice, char* pText, uint32_t nSize)
{
    return GetText(pDevice, &SUSBDeviceInfo::sManufacturer, pText, nSize);
}

int32_t QBX_GetProductString(QBX_USBBulkDevice* pDevice, char* pText, uint32_t nSize)
{
    return GetText(pDevice, &SUSBDeviceInfo::sProduct, pText, nSize);
}

int32_t QBX_GetSerialNumberString(QBX_USBBulkDevice* pDevice, char* pText, uint32_t nSize)
{
    return GetText(pDevice, &SUSBDeviceInfo::sSerialNumber, pText, nSize);
}

// Prints the four hexadecimal digits of the version as two pairs: 0x0123 becomes "01.23". Only HID
// records answer.
int32_t QBX_GetVersionNumberString(QBX_USBBulkDevice* pDevice, char* pText, uint32_t nSize)
{
    if (pDevice == nullptr || !pDevice->bHID)
        return kQBXNoDevice;
    if (pText == nullptr || nSize == 0)
        return kQBXNullArgument;
    const uint16_t n = pDevice->service.nVersionBCD;
    std::snprintf(pText, nSize, "%ld%ld.%ld%ld", static_cast<long>((n >> 12) & 0xF),
                  static_cast<long>((n >> 8) & 0xF), static_cast<long>((n >> 4) & 0xF),
                  static_cast<long>(n & 0xF));
    return 0;
}

// Asks the open handle, so a closed record gives false even with its device attached.
bool QBX_IsDeviceStillValid(QBX_USBBulkDevice* pDevice)
{
    if (pDevice == nullptr || pDevice->pHandle == nullptr)
        return false;
    return pDevice->pHandle->StillThere();
}

int32_t QBX_ControlRequest(QBX_USBBulkDevice* pDevice, uint8_t nRequestType, uint8_t nRequest,
                           uint16_t nValue, uint16_t nIndex, void* pData, uint16_t nLength)
{
    if (pDevice == nullptr || pDevice->pHandle == nullptr)
        return kQBXNoDevice;
    // Stands in for missing data, so the backend gets a usable pointer together with a length of
    // 0.
    uint8_t dummy = 0;
    uint16_t nUsed = pData == nullptr ? 0 : nLength;
    const int32_t nResult = pDevice->pHandle->ControlRequest(nRequestType, nRequest, nValue, nIndex,
                                                             pData == nullptr ? &dummy : pData, &nUsed);
    if (nResult != kIOReturnSuccess)
        GSystemLog::Writef("*** QBX_Control_Request (0x%2x, 0x%2x, 0x%4x...) got err 0x%x", nRequestType,
                           nRequest, nValue, static_cast<unsigned>(nResult));
    return nResult;
}
