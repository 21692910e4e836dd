/*
 * Runs the listening loops of an opened device and sorts what they read. The bulk loop takes plain
 * packets or length-prefixed messages and passes them to a callback or, shaped, into bulkBuffer;
 * the HID loop files reports into two buffers; the third loop waits on the interrupt pipe and
 * turns to the bulk pipe when told to. Pipe reads go through local_ReadBytes, which remembers a
 * lost device in nLastError. The buffers are filled under bufferMutex.
 */
#include "Base/GQBXThread.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/USB/QBXUSB.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
constexpr uint32_t kLengthHeaderSize = 8;
constexpr int32_t kShortHeaderRead = static_cast<int32_t>(0xDEADA55E);

// The device has gone: no device, not responding, or either of them in another family's code.
bool IsGone(int32_t nResult)
{
    // Masking with 0x3FFF strips the family bits: 0xE00042ED becomes 0x2ED and counts as not
    // responding.
    const auto nLow = static_cast<uint32_t>(nResult) & 0x3FFF;
    return nResult == kIOReturnNoDevice || nResult == kIOReturnNotResponding || nLow == 0x2C0 ||
           nLow == 0x2ED;
}

bool KeepReading(const QBX_USBBulkDevice* pDevice)
{
    // The loops use pHandle without a lock, so it must stay valid until they have ended.
    return !pDevice->bStopReader.load() && pDevice->pHandle != nullptr;
}

void Pause(const QBX_USBBulkDevice* pDevice)
{
    const uint32_t nPause = pDevice->nPauseMicroseconds.load();
    if (nPause > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(nPause));
}

// Hands on the result of one read. With a callback set, the bytes go to it unshaped and do not
// reach bulkBuffer; otherwise text mode or sub-packet compaction first shortens them in place.
void Deliver(QBX_USBBulkDevice* pDevice, uint8_t* pBytes, uint32_t nLength)
{
    if (nLength == 0)
        return;
    if (pDevice->pfDataCallback != nullptr)
    {
        const int32_t nResult = pDevice->pfDataCallback(pBytes, nLength, pDevice->pCallbackUserData);
        if (nResult != 0)
            GSystemLog::Writef(
                "*** ===LISTEN=== bulk callback returned err 0x%x. Logging and continuing. Please fix.",
                static_cast<unsigned>(nResult));
        return;
    }
    if (pDevice->bTextMode)
        nLength = QBX_ShapeTextInput(pBytes, nLength);
    else if (pDevice->bExpectSubPackets && pDevice->nSubPacketSize > 0 && pDevice->nSubPacketDataBytes > 0)
        nLength =
            QBX_CompactSubPackets(pBytes, nLength, pDevice->nSubPacketSize, pDevice->nSubPacketDataBytes);
    if (nLength == 0)
        return;
    std::lock_guard<std::mutex> lock(pDevice->bufferMutex);
    SQBXInputBuffer& buffer = pDevice->bulkBuffer;
    // The first test keeps the unsigned subtraction from wrapping. One byte stays free: with
    // capacity 100 and 10 new bytes, a count of 89 is accepted and 90 refused. A refused packet is
    // dropped whole and reading goes on.
    if (buffer.nCapacity < nLength || buffer.nCount >= buffer.nCapacity - nLength)
    {
        GSystemLog::Writef("*** ===LISTEN=== USB Read Thread: Error! buffer overflow");
        pDevice->nLastError = kQBXBufferOverflow;
        return;
    }
    std::memcpy(buffer.pBytes.get() + buffer.nCount, pBytes, nLength);
    buffer.nCount += nLength;
}

// One length-prefixed message. A header announcing more than the message buffer holds cannot be taken
// apart from what follows it: the input is dropped until the pipe goes quiet, then a new header is read.
int32_t ReadLengthPrefixed(QBX_USBBulkDevice* pDevice, std::vector<uint8_t>& vMessage, uint32_t* pLength)
{
    *pLength = 0;
    uint8_t header[kLengthHeaderSize] = {};
    uint32_t nHeader = kLengthHeaderSize;
    int32_t nResult = local_ReadBytes(pDevice, header, &nHeader, pDevice->nBulkInPipe);
    if (nResult == kIOUSBTransactionTimeout && nHeader == 0)
        return nResult; // idle
    if (nResult != kIOReturnSuccess || nHeader < kLengthHeaderSize)
    {
        GSystemLog::Writef("*** ===LISTEN=== length packet read: err 0x%x, %u of %u bytes.",
                           static_cast<unsigned>(nResult), nHeader, kLengthHeaderSize);
        return nResult != kIOReturnSuccess ? nResult : kShortHeaderRead;
    }
    // The first four bytes hold the length, lowest first: 10 01 00 00 announces 0x110, that is 272
    // bytes. The other four are not looked at.
    const uint32_t nAnnounced = static_cast<uint32_t>(header[0]) | static_cast<uint32_t>(header[1]) << 8 |
                                static_cast<uint32_t>(header[2]) << 16 |
                                static_cast<uint32_t>(header[3]) << 24;
    if (nAnnounced > vMessage.size())
    {
        GSystemLog::Writef("*** ===LISTEN=== length packet announces %u bytes. Dropping input.", nAnnounced);
        for (;;)
        {
            uint32_t nDropped = static_cast<uint32_t>(vMessage.size());
            nResult = local_ReadBytes(pDevice, vMessage.data(), &nDropped, pDevice->nBulkInPipe);
            if (IsGone(nResult) || !KeepReading(pDevice) ||
                (nDropped == 0 && nResult == kIOUSBTransactionTimeout))
                return IsGone(nResult) ? nResult : kShortHeaderRead;
        }
    }
    // A message may come in several reads, each asking just for what is missing. A time-out adds 0
    // bytes and the wait goes on, so a slow sender does not break the message.
    while (*pLength < nAnnounced && KeepReading(pDevice))
    {
        uint32_t nPart = nAnnounced - *pLength;
        nResult = local_ReadBytes(pDevice, vMessage.data() + *pLength, &nPart, pDevice->nBulkInPipe);
        if (nResult != kIOReturnSuccess && nResult != kIOUSBTransactionTimeout)
            return nResult;
        *pLength += nPart;
    }
    return kIOReturnSuccess;
}
} // namespace

// Returns the length without trailing zero bytes; zeros inside the text stay. For "OK" in a
// zero-filled 64-byte packet, the word loop goes from 64 down to 8, where the word holds text, and
// the byte loop ends at 2.
uint32_t QBX_ShapeTextInput(const uint8_t* pBytes, uint32_t nLength)
{
    // Eight bytes at a time while the tail is all zero, then byte by byte.
    uint64_t nWord = 0;
    while (nLength >= sizeof nWord &&
           (std::memcpy(&nWord, pBytes + nLength - sizeof nWord, sizeof nWord), nWord == 0))
        nLength -= sizeof nWord;
    while (nLength > 0 && pBytes[nLength - 1] == 0)
        --nLength;
    return nLength;
}

// Packs the first nDataBytes of each sub-packet at the front, in place, leaving out those whose
// data is all zero and an incomplete one at the end. With size 8 and 2 data bytes, sub-packets
// starting 01 02, 00 00 and 03 04 give 01 02 03 04 and length 4.
uint32_t QBX_CompactSubPackets(uint8_t* pBytes, uint32_t nLength, uint16_t nSubPacketSize,
                               uint16_t nDataBytes)
{
    if (nSubPacketSize == 0 || nDataBytes == 0 || nDataBytes > nSubPacketSize)
        return 0;
    uint32_t nKept = 0;
    // The size test keeps each 8-byte load inside its sub-packet. Eight data bytes need their own
    // mask because shifting a 64-bit value by 64 is undefined.
    if (nDataBytes <= 8 && nSubPacketSize >= 8)
    {
        // A word per sub-packet: the unkept bytes are masked off, and the word written back ends before
        // the next sub-packet, which is still to be read.
        const uint64_t nMask = nDataBytes == 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * nDataBytes)) - 1;
        for (uint32_t nAt = 0; nAt + nSubPacketSize <= nLength; nAt += nSubPacketSize)
        {
            uint64_t nWord = 0;
            std::memcpy(&nWord, pBytes + nAt, sizeof nWord);
            if ((nWord & nMask) == 0)
                continue;
            // All 8 bytes are written but nKept grows by nDataBytes, so the surplus is overwritten
            // by the next kept sub-packet or lies past the returned length.
            std::memcpy(pBytes + nKept, &nWord, sizeof nWord);
            nKept += nDataBytes;
        }
        return nKept;
    }
    for (uint32_t nAt = 0; nAt + nSubPacketSize <= nLength; nAt += nSubPacketSize)
    {
        const uint8_t* pSub = pBytes + nAt;
        uint8_t nAny = 0;
        for (uint16_t i = 0; i < nDataBytes; ++i)
            nAny |= pSub[i];
        if (nAny == 0)
            continue;
        // The kept bytes only move towards the front, so a forward copy is safe where they overlap.
        for (uint16_t i = 0; i < nDataBytes; ++i)
            pBytes[nKept + i] = pSub[i];
        nKept += nDataBytes;
    }
    return nKept;
}

// Without filtering, reports go to hidResponseBuffer. With it, a first byte up to 0x3F sends the
// report to hidMeasurementBuffer and is noted as the latest count, even if the report then finds
// no room.
void QBX_SortHIDReport(QBX_USBBulkDevice* pDevice, const uint8_t* pReport, uint32_t nLength)
{
    if (pReport == nullptr)
    {
        std::printf("\n\n\n\nevent.longValue == NULL\n\n\n");
        return;
    }
    if (nLength == 0)
        return;
    SQBXInputBuffer* pBuffer = &pDevice->hidResponseBuffer;
    if (pDevice->bWantsHIDInputFiltering)
    {
        if (pReport[0] <= 0x3F)
        {
            pBuffer = &pDevice->hidMeasurementBuffer;
            pDevice->nLastMeasurementCount = pReport[0];
            pDevice->nLastMeasurementSecondByte = nLength > 1 ? pReport[1] : 0;
        }
        else if (nLength > 1 && (pReport[1] == 25 || pReport[1] == 26))
        {
            pDevice->nLastMeasurementCount = 0;
        }
    }
    std::lock_guard<std::mutex> lock(pDevice->bufferMutex);
    // The same room test as in Deliver, but here a report that does not fit is dropped with no log
    // or error code.
    if (pBuffer->nCapacity < nLength || pBuffer->nCount >= pBuffer->nCapacity - nLength)
        return;
    std::memcpy(pBuffer->pBytes.get() + pBuffer->nCount, pReport, nLength);
    pBuffer->nCount += nLength;
}

int32_t local_ReadBytes(QBX_USBBulkDevice* pDevice, void* pDestination, uint32_t* pLength, uint8_t nPipe)
{
    if (pDestination == nullptr || pLength == nullptr)
        return kQBXNullArgument;
    if (pDevice == nullptr || pDevice->pHandle == nullptr || nPipe == 0)
        return kQBXNoDevice;
    // A lost device is remembered: from then on reads fail here without touching the handle.
    if (pDevice->nLastError.load() == kIOReturnNotResponding)
    {
        GSystemLog::Writef("===LISTEN=== Read Pipe is kIOReturnNotResponding");
        return kIOReturnNotResponding;
    }
    const int32_t nResult = pDevice->pHandle->ReadPipe(nPipe, pDestination, pLength, kQBXReaderPollMs);
    if (IsGone(nResult))
    {
        pDevice->nLastError = kIOReturnNotResponding;
        GSystemLog::Writef("===LISTEN=== device is not responding, thread will exit...");
        return kIOReturnNotResponding;
    }
    if (nResult == kIOUSBPipeStalled)
    {
        *pLength = 0;
        GSystemLog::Writef("===LISTEN=== Read Pipe is stalled. ClearPipeStall issued.");
        // The caller gets the result of the clearing, so a cleared stall looks like a successful
        // read of 0 bytes.
        return pDevice->pHandle->ClearPipeStall(nPipe);
    }
    // A time-out of the reader's short wait is an idle pipe, not a fault: no reset, no log.
    if (nResult == kIOUSBTransactionTimeout)
        *pLength = 0;
    return nResult;
}

// Ends at once when bulkBuffer has no capacity, even if a callback would take the data. Errors
// other than a lost device deliver nothing, and the loop reads again after the pause.
void local_input_listen_thread(QBX_USBBulkDevice* pDevice)
{
    pDevice->bWriteWait = false;
    GQBXThread::OSSetCurrentThreadPriority(kThreadPriorityHighest);
    // Sized by the pipe's largest packet, which may exceed the 64 bytes of the older devices.
    std::vector<uint8_t> vPacket(std::max<uint32_t>(pDevice->nBulkInMaxPacketSize, 64));
    std::vector<uint8_t> vMessage;
    if (pDevice->nReadMode == kQBXReadModeLengthPrefixed)
        vMessage.resize(kQBXMaxLengthPrefixedMessage);
    while (pDevice->bulkBuffer.nCapacity > 0 && KeepReading(pDevice))
    {
        uint32_t nLength = 0;
        uint8_t* pBytes = vPacket.data();
        int32_t nResult;
        if (pDevice->nReadMode == kQBXReadModeLengthPrefixed)
        {
            nResult = ReadLengthPrefixed(pDevice, vMessage, &nLength);
            pBytes = vMessage.data();
        }
        else
        {
            nLength = pDevice->nBulkInMaxPacketSize;
            nResult = local_ReadBytes(pDevice, pBytes, &nLength, pDevice->nBulkInPipe);
        }
        // local_ReadBytes may return what ClearPipeStall gave, which has not been through its own
        // IsGone test, so the loss is recorded here too.
        if (IsGone(nResult))
        {
            pDevice->nLastError = kIOReturnNotResponding;
            break;
        }
        if (nResult == kIOReturnSuccess || nResult == kIOUSBTransactionTimeout)
            Deliver(pDevice, pBytes, nLength);
        Pause(pDevice);
    }
}

// Reads reports straight from the handle and not through local_ReadBytes, so it records a lost
// device itself. Time-outs and other errors just lead to the next read.
void local_hid_listen_thread(QBX_USBBulkDevice* pDevice)
{
    GQBXThread::OSSetCurrentThreadPriority(kThreadPriorityHighest);
    std::vector<uint8_t> vReport(256);
    while (KeepReading(pDevice))
    {
        uint32_t nLength = static_cast<uint32_t>(vReport.size());
        const int32_t nResult = pDevice->pHandle->ReadReport(vReport.data(), &nLength, kQBXReaderPollMs);
        if (IsGone(nResult))
        {
            pDevice->nLastError = kIOReturnNotResponding;
            break;
        }
        if (nResult == kIOReturnSuccess && nLength > 0)
            QBX_SortHIDReport(pDevice, vReport.data(), nLength);
    }
}

// Packets on the interrupt pipe whose first byte is not 0 go to the callback; of the others, ID 2
// starts a run of bulk reads and ID 6 marks the session as started. An interrupt read that fails
// other than by time-out ends the thread.
void local_garmin_protocol_thread(QBX_USBBulkDevice* pDevice)
{
    GQBXThread::OSSetCurrentThreadPriority(kThreadPriorityHighest);
    std::vector<uint8_t> vPacket(
        std::max<uint32_t>({pDevice->nInterruptInMaxPacketSize, pDevice->nBulkInMaxPacketSize, 64}));
    while (KeepReading(pDevice))
    {
        uint32_t nLength = pDevice->nInterruptInMaxPacketSize;
        const int32_t nResult = local_ReadBytes(pDevice, vPacket.data(), &nLength, pDevice->nInterruptInPipe);
        if (nResult == kIOUSBTransactionTimeout)
            continue;
        if (nResult != kIOReturnSuccess)
        {
            GSystemLog::Writef("*** garmin protocol read error: 0x%x. Exiting.",
                               static_cast<unsigned>(nResult));
            break;
        }
        // A cleared stall arrives here as success with no bytes, when vPacket[0] would still be
        // that of an earlier packet.
        if (nLength == 0)
            continue;
        if (vPacket[0] != 0)
        {
            if (pDevice->pfDataCallback != nullptr)
                pDevice->pfDataCallback(vPacket.data(), nLength, pDevice->pCallbackUserData);
            continue;
        }
        // The ID sits in bytes 4 and 5, low byte first: 06 00 gives 6. A packet too short to hold
        // one counts as 0 and is ignored.
        const uint16_t nPacketID = nLength >= 6 ? static_cast<uint16_t>(vPacket[4] | vPacket[5] << 8) : 0;
        if (nPacketID == 2)
        {
            // Reads bulk packets until one comes back empty; a time-out has length 0 and ends the
            // run too. If the device was lost, the next interrupt read returns
            // kIOReturnNotResponding from nLastError and the thread ends.
            for (;;)
            {
                uint32_t nBulk = pDevice->nBulkInMaxPacketSize;
                const int32_t nBulkResult =
                    local_ReadBytes(pDevice, vPacket.data(), &nBulk, pDevice->nBulkInPipe);
                if ((nBulkResult != kIOReturnSuccess && nBulkResult != kIOUSBTransactionTimeout) ||
                    nBulk == 0)
                {
                    GSystemLog::Writef(
                        "*** garmin data pipe read error: 0x%x (or 0 length packet [%u]). Continuing to "
                        "monitor interrupt pipe.",
                        static_cast<unsigned>(nBulkResult), nBulk);
                    break;
                }
                if (pDevice->pfDataCallback != nullptr)
                    pDevice->pfDataCallback(vPacket.data(), nBulk, pDevice->pCallbackUserData);
            }
        }
        else if (nPacketID == 6)
        {
            GSystemLog::Writef("### Received GPS Garmin Session Started!");
            pDevice->bSessionStarted = true;
        }
    }
}
