/*
 * Exchanges framed messages, called blobs, with a measuring unit and sorts what comes back.
 * InitDevice builds the buffers and registers BlobReadCallback, which then feeds received bytes
 * through framing and ProcessBlob; responses go to one queue and samples to a buffer per channel.
 * Callers send with SendCmd and collect from that queue through GetNextResponse, pairing the two
 * by a rolling counter that serves as signature. Sending an init command puts the receiver into a
 * search for the matching init response, and normal framing starts again only behind that
 * response. The priority mutex guards the state shared between the callback and the callers.
 */
#include "Instruments/Stuntman/ZIDIBlobSource.h"

#include "Base/GUtils.h"
#include "Collection/GDeviceIO.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <sstream>
#include <thread>

using namespace GBlobProtocol;

namespace
{
// Locks the priority mutex for a scope; Locked() tells whether it was had.
class StPriorityLock
{
public:
    // A null mutex counts as not locked, so code that runs before InitDevice gets the same refusal
    // as a timeout. Check Locked() before touching shared state.
    StPriorityLock(GPriorityMutex* pMutex, int64_t nTimeoutMs)
        : m_pMutex(pMutex), m_bLocked(pMutex != nullptr && pMutex->TryLockMutex(nTimeoutMs, &m_eSaved))
    {
    }
    ~StPriorityLock()
    {
        if (m_bLocked)
            m_pMutex->UnlockMutex(m_eSaved);
    }
    // A copy would unlock the mutex a second time when it went out of scope.
    StPriorityLock(const StPriorityLock&) = delete;
    StPriorityLock& operator=(const StPriorityLock&) = delete;
    bool Locked() const { return m_bLocked; }

private:
    GPriorityMutex* m_pMutex;
    // Must stay declared before m_bLocked: members are initialized in this order, and TryLockMutex
    // fills this one while m_bLocked is being initialized. Declared later, its default would
    // overwrite the saved priority.
    EThreadPriority m_eSaved = kThreadPriorityNormal;
    bool m_bLocked;
};

void TraceIfLogOpen(const cppstring& sText)
{
    if (GUtils::IsLogOpen())
        GUtils::Trace(sText);
}

// Taking unsigned makes a byte print as a number, where a uint8_t could go out as a character.
// Hex(26) gives "1a"; callers add the "h".
cppstring Hex(unsigned n)
{
    std::wostringstream text;
    text << std::hex << n;
    return text.str();
}

// The unit answers in real time whatever clock the application runs on, so waits for it are measured on
// the steady clock and sleep for real.
int64_t LinkNowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int64_t ElapsedMs(int64_t nStart)
{
    return LinkNowMs() - nStart;
}
} // namespace

ZIDIBlobSource::ZIDIBlobSource(EStdObjectType eType, GStdObject* pParent)
    : ZIDIBufferedMeasurementSource(eType, pParent)
{
}

ZIDIBlobSource::~ZIDIBlobSource()
{
    // The device closes before the buffers go, because the callback registered on it holds a
    // pointer to this object and writes into them.
    if (m_pDevice != nullptr && m_pDevice->IsOpen())
        m_pDevice->Close();
    ReleaseBuffers();
}

// The mutex goes last, since the queue and the measurement buffers were built with a raw pointer
// to it.
void ZIDIBlobSource::ReleaseBuffers()
{
    m_vMeasurementBuffers.clear();
    m_pCmdRespQueue.reset();
    m_pResyncWindow.reset();
    m_pPriorityMutex.reset();
}

// Returns -1 if the device is missing or already open. Only what does not exist yet is created, so
// a second call keeps the buffers and the samples in them; a changed channel count takes effect
// only after ReleaseBuffers.
int64_t ZIDIBlobSource::InitDevice(GPortRef* /*pPortRef*/)
{
    if (!GUtils::AssertPreamble(m_pDevice != nullptr && !m_pDevice->IsOpen(), __FILE__, __func__, __LINE__,
                                L"The device must exist and not be open"))
        return -1;
    // The priority agreed with the device for its read callback becomes the mutex's ceiling, which
    // StAtCeiling later raises threads to.
    if (m_pPriorityMutex == nullptr)
        m_pPriorityMutex = std::make_unique<GPriorityMutex>(
            m_pDevice->OSNegotiateReadCallbackPriority(kThreadPriorityHighest));
    if (m_vMeasurementBuffers.empty())
    {
        const int32_t nChannels = std::max<int32_t>(DeviceChannelCount(), 0);
        // The capacity is counted in samples, and each is stored as a 32-bit value, hence the 4:
        // room for 1000 samples takes 4000 bytes.
        for (int32_t i = 0; i < nChannels; ++i)
            m_vMeasurementBuffers.push_back(std::make_unique<GCircularBuffer>(
                static_cast<int32_t>(m_nMeasurementBufferCapacity * 4), m_pPriorityMutex.get()));
        m_vLatestRawValues.assign(static_cast<size_t>(nChannels), 0);
    }
    if (m_pCmdRespQueue == nullptr)
        m_pCmdRespQueue = std::make_unique<GCircularBuffer>(kCmdRespQueueSize, m_pPriorityMutex.get());
    // This window gets no mutex of its own, so any use of it once the callback is registered must
    // happen with m_pPriorityMutex held.
    if (m_pResyncWindow == nullptr)
        m_pResyncWindow = std::make_unique<GCircularBuffer>(kMaxBlobLength);
    // Registered last, so that bytes arriving at once find every buffer in place.
    m_pDevice->OSRegisterReadCallback(&ZIDIBlobSource::BlobReadCallback, this);
    return 0;
}

// Sends without waiting for an answer. The result is that of the device write, or -1 when there is
// no device or the payload length is out of range. The value put in pSignature is what
// GetNextResponse needs to recognize the answer.
int64_t ZIDIBlobSource::SendCmd(unsigned char nCmd, void* pParams, long nParamBytes, unsigned int* pSignature)
{
    if (m_pDevice == nullptr)
        return -1;
    if (pParams == nullptr)
        nParamBytes = 0;
    if (!GUtils::AssertPreamble(nParamBytes >= 0 && nParamBytes <= kMaxCommandPayload, __FILE__, __func__,
                                __LINE__, L"Blob command payload too long"))
        return -1;
    if (nCmd == kCmdStopMeasurements || nCmd == kCmdInit)
        m_bDeviceMeasuring = false;
    // Has to come before the write: the answer may arrive on the callback as soon as the command
    // is out, and the search must already know the counter to look for.
    if (nCmd == kCmdInit)
        StartSearchingForInitCmdResponse(m_nRollingCounter);
    if (nCmd == kCmdStartMeasurements)
    {
        // Zeroed before the command goes out, so that the first measurement blobs of the new run
        // are counted from zero.
        m_nMeasurementBlobCount = 0;
        m_bDeviceMeasuring = true;
    }
    uint8_t blob[kMaxBlobLength];
    const uint8_t nCounter = m_nRollingCounter;
    const int32_t nLength = BuildCommandBlob(nCmd, static_cast<const uint8_t*>(pParams),
                                             static_cast<int32_t>(nParamBytes), nCounter, blob);
    if (pSignature != nullptr)
        *pSignature = nCounter;
    // The counter steps down with each command and wraps in eight bits, so 0 is followed by 255.
    // It moves on even when the write fails, so the next command does not repeat a signature.
    m_nRollingCounter = static_cast<uint8_t>(nCounter - 1);
    uint64_t nCount = static_cast<uint64_t>(nLength);
    const int64_t nResult = m_pDevice->Write(blob, &nCount);
    TraceIfLogOpen(L"Blob cmd sent: " + Hex(nCmd) + L"h ; length = " + Hex(blob[1]) +
                   L"h ; rolling counter = " + Hex(nCounter) + L"h ");
    if (nResult != 0)
        TraceIfLogOpen(L"\nError writing " + Hex(nCmd) + L"h cmd blob to device.\n");
    return nResult;
}

// Raises the calling thread to the mutex's ceiling for a scope. Nothing happens without a mutex or
// when the thread is already that high, and the destructor restores the old priority only if the
// raise succeeded.
ZIDIBlobSource::StAtCeiling::StAtCeiling(const ZIDIBlobSource& source)
    : m_eSaved(GQBXThread::OSGetCurrentThreadPriority())
{
    const GPriorityMutex* pMutex = source.m_pPriorityMutex.get();
    m_bRaised = pMutex != nullptr && m_eSaved < pMutex->GetCeiling() &&
                GQBXThread::OSSetCurrentThreadPriority(pMutex->GetCeiling());
}

ZIDIBlobSource::StAtCeiling::~StAtCeiling()
{
    if (m_bRaised)
        GQBXThread::OSSetCurrentThreadPriority(m_eSaved);
}

void ZIDIBlobSource::StartSearchingForInitCmdResponse(uint8_t nRollingCounter)
{
    // The whole reset happens under one lock, so the callback sees either the old framing state or
    // the new one, not a mixture.
    StPriorityLock lock(m_pPriorityMutex.get(), kMutexTimeoutMs);
    if (!lock.Locked())
        return;
    // Responses still queued belong to commands sent before the init, so they are dropped with any
    // half-received blob.
    if (m_pCmdRespQueue != nullptr)
        m_pCmdRespQueue->Clear();
    if (m_pResyncWindow != nullptr)
        m_pResyncWindow->Clear();
    m_nBlobBytes = 0;
    m_bSynchronized = 0;
    m_nExpectedInitCounter = nRollingCounter;
}

// Runs on delivered bytes of any length, which need not line up with blobs. Each pass locks anew
// and takes at most one blob or one search portion, so other threads can get the mutex in between.
// Both takers consume at least one byte, which makes the loop end. If the lock is not had in time,
// the rest of the delivery is dropped.
void ZIDIBlobSource::BlobReadCallback(const void* pBytes, uint64_t nCount, void* pContext)
{
    auto* pThis = static_cast<ZIDIBlobSource*>(pContext);
    if (pThis == nullptr || pBytes == nullptr || pThis->m_pPriorityMutex == nullptr ||
        pThis->m_pCmdRespQueue == nullptr)
        return;
    const auto* pNext = static_cast<const uint8_t*>(pBytes);
    StAtCeiling ceiling(*pThis);
    while (nCount > 0)
    {
        StPriorityLock lock(pThis->m_pPriorityMutex.get(), kMutexTimeoutMs);
        if (!lock.Locked())
            return;
        const uint64_t nTaken = pThis->m_bSynchronized.load() != 0 ? pThis->TakeSynchronized(pNext, nCount)
                                                                   : pThis->TakeUnsynchronized(pNext, nCount);
        pNext += nTaken;
        nCount -= nTaken;
    }
}

// Slides through the stream a byte at a time and tests the newest kInitResponseLength bytes after
// each, so a response split over two deliveries is still found. The return value is the number of
// bytes used: if the response ends at the fifth of 12 bytes, 5 is returned and the other 7 are
// framed by TakeSynchronized.
uint64_t ZIDIBlobSource::TakeUnsynchronized(const uint8_t* pBytes, uint64_t nCount)
{
    const uint64_t nPortion = std::min<uint64_t>(nCount, kMaxBlobLength);
    for (uint64_t i = 0; i < nPortion; ++i)
    {
        m_pResyncWindow->AddBytes(pBytes + i, 1);
        const int32_t nHeld = m_pResyncWindow->NumBytesAvailable();
        if (nHeld < kInitResponseLength)
            continue;
        m_pResyncWindow->CopyBytes(m_Blob, nHeld - kInitResponseLength, kInitResponseLength);
        if (IsInitResponse(m_Blob, m_nExpectedInitCounter))
        {
            m_bSynchronized = 1;
            // Queued like any other response, so whoever sent the init command collects it through
            // GetNextResponse.
            m_pCmdRespQueue->AddBytes(m_Blob, kInitResponseLength);
            m_nBlobBytes = 0;
            m_pResyncWindow->Clear();
            return i + 1;
        }
    }
    return nPortion;
}

// Gathers one blob in m_Blob, across as many calls as it takes, and returns after completing it.
// Say the length byte is 12 and 3 bytes came earlier: from a delivery of 20 this copies 1 to
// finish the header, then 8 more, processes the blob and returns 9, leaving 11 for the next pass.
uint64_t ZIDIBlobSource::TakeSynchronized(const uint8_t* pBytes, uint64_t nCount)
{
    uint64_t nTaken = 0;
    while (nTaken < nCount)
    {
        // Up to the header first, then up to the length the header gives.
        const uint32_t nWanted = m_nBlobBytes < 4 ? 4 : std::max<uint32_t>(m_Blob[1], 4);
        const auto nCopy = static_cast<uint32_t>(std::min<uint64_t>(nWanted - m_nBlobBytes, nCount - nTaken));
        std::memcpy(m_Blob + m_nBlobBytes, pBytes + nTaken, nCopy);
        m_nBlobBytes += nCopy;
        nTaken += nCopy;
        // A length byte below 4 is treated as 4, so such a blob ends with its header and the
        // framing still moves forward.
        if (m_nBlobBytes >= 4 && m_nBlobBytes >= m_Blob[1])
        {
            ProcessBlob();
            m_nBlobBytes = 0;
            break;
        }
    }
    return nTaken;
}

// Called with the mutex held and a whole blob in m_Blob. The checksum is tested before the type is
// acted on; a response that fails it is not queued, so its sender runs into the timeout.
void ZIDIBlobSource::ProcessBlob()
{
    const uint8_t nClass = m_Blob[0] & kTypeClassMask;
    if (CalculateBlobChecksum(m_Blob) != m_Blob[3])
        TraceIfLogOpen(L"Input blob discarded because of bad checksum.");
    else if (nClass == kTypeResponse || nClass == kTypeResponseAlt)
        m_pCmdRespQueue->AddBytes(m_Blob, std::max<int32_t>(m_Blob[1], 4));
    else if (nClass == kTypeMeasurement)
    {
        // A unit must not make the reader look past the blob: such a blob stores nothing but still counts.
        if (MeasurementBlobFits(m_Blob))
            ProcessMeasurementBlob(m_Blob);
        else
        {
            TraceIfLogOpen(L"Measurement blob discarded: its samples run past its length.");
            ++m_nMeasurementBlobCount;
        }
    }
    else
        TraceIfLogOpen(L"Unrecognized blob received: type = " + Hex(nClass) + L"h ; length = " +
                       Hex(m_Blob[1]) + L"h");
}

// Appends one channel's samples as 32-bit values. An empty list or a channel without a buffer
// stores nothing.
void ZIDIBlobSource::StoreValues(int nChannel, const int32_t* pValues, int32_t nCount)
{
    if (nCount <= 0 || nChannel < 0 || nChannel >= ChannelCount())
        return;
    m_vMeasurementBuffers[static_cast<size_t>(nChannel)]->AddBytes(
        reinterpret_cast<const unsigned char*>(pValues), nCount * 4);
    // Kept apart from the buffer, so the newest value survives reading or clearing it.
    m_vLatestRawValues[static_cast<size_t>(nChannel)] = pValues[nCount - 1];
}

// Byte 6 is a bit mask of the channels present and byte 7 the number of samples for each. Samples
// are interleaved in ascending channel order: with mask 5 and 3 samples, the words belong to
// channels 0, 2, 0, 2, 0, 2. The caller must have checked with MeasurementBlobFits that they lie
// inside the blob.
void ZIDIBlobSource::ProcessMeasurementBlob(const uint8_t* pBlob)
{
    int32_t vChannels[8];
    int32_t nPresent = 0;
    for (int32_t n = 0; n < 8; ++n)
        if ((pBlob[6] >> n) & 1)
            vChannels[nPresent++] = n;
    const int32_t nSamples = pBlob[7];
    // Channels are in ascending order, so testing the last one covers them all. If it has no
    // buffer, nothing of the blob is stored, though it still counts.
    if (nPresent > 0 && nSamples > 0 && vChannels[nPresent - 1] < ChannelCount())
    {
        int32_t vValues[kMaxBlobLength / 2];
        for (int32_t j = 0; j < nPresent; ++j)
        {
            // Word k * nPresent + j is sample k of the j-th present channel. In the case of mask
            // 5, the third sample of channel 2 is word 2 * 2 + 1 = 5, ten bytes past the header.
            // The cast through int16_t keeps the sign, so 0xFFFF becomes -1.
            for (int32_t k = 0; k < nSamples; ++k)
                vValues[k] = static_cast<int16_t>(
                    GetUInt16(pBlob + kMeasurementHeaderLength + 2 * (k * nPresent + j)));
            StoreValues(vChannels[j], vValues, nSamples);
        }
    }
    ++m_nMeasurementBlobCount;
}

// Assembles one response from one or more queued blobs. pResponseBytes holds the buffer's capacity
// on entry and the bytes copied on return. A device error also returns 0 and is told only through
// pStatusOnly, so callers must look at both. A timeout, a set exit flag or a short read from the
// queue returns -1. Header and payload are read in separate steps, so only one thread at a time
// may collect responses.
int64_t ZIDIBlobSource::GetNextResponse(void* pResponse, long* pResponseBytes, unsigned char* pCmd,
                                        bool* pStatusOnly, unsigned int* pSignature, long nTimeoutMs,
                                        bool* pExitFlag)
{
    if (m_pCmdRespQueue == nullptr)
        return -1;
    if (pStatusOnly != nullptr)
        *pStatusOnly = false;
    const long nCapacity =
        pResponse != nullptr && pResponseBytes != nullptr ? std::max(*pResponseBytes, 0L) : 0;
    auto* pOut = static_cast<uint8_t*>(pResponse);
    long nCopied = 0;
    bool bStarted = false, bComplete = false, bError = false;
    uint8_t nCmd = 0, nSignature = 0;
    const int64_t nStart = LinkNowMs();
    const auto Append = [&](const uint8_t* pPayload, long nBytes)
    {
        // Payload beyond the capacity is cut without an error: with room for 4 bytes, a payload of
        // 6 leaves 4 and the call still succeeds.
        const long nKept = std::max(0L, std::min(nBytes, nCapacity - nCopied));
        if (nKept > 0)
            std::memcpy(pOut + nCopied, pPayload, static_cast<size_t>(nKept));
        nCopied += nKept;
    };
    uint8_t blob[kMaxBlobLength];
    // The timeout covers the whole response, including blobs thrown away on the way, and does not
    // restart with each blob. A negative one skips the loop.
    while (ElapsedMs(nStart) <= nTimeoutMs && !(pExitFlag != nullptr && *pExitFlag) && !bComplete && !bError)
    {
        if (m_pCmdRespQueue->NumBytesAvailable() == 0)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(kResponsePollMs));
            continue;
        }
        if (m_pCmdRespQueue->RetrieveBytes(blob, 4) < 4)
        {
            TraceIfLogOpen(L"Unable to read complete blob header!");
            bError = true;
            break;
        }
        const int32_t nLength = blob[1];
        if (nLength < kResponseHeaderLength)
        {
            // Queued whole (at least its four header bytes): the rest goes too, and the wait goes on.
            if (nLength > 4)
                m_pCmdRespQueue->RetrieveBytes(blob + 4, nLength - 4);
            TraceIfLogOpen(L"Reported blob length is too small for cmd response header!");
            continue;
        }
        if (m_pCmdRespQueue->RetrieveBytes(blob + 4, nLength - 4) < nLength - 4)
        {
            TraceIfLogOpen(L"Unable to read complete blob!");
            bError = true;
            break;
        }
        const long nPayload = nLength - kResponseHeaderLength;
        if (blob[0] & kFlagDeviceError)
        {
            if (pStatusOnly != nullptr)
                *pStatusOnly = true;
            nCmd = blob[4];
            nSignature = blob[5];
            // An error blob completes the response at once and replaces any payload gathered so
            // far, whatever its first and last flags say.
            nCopied = 0;
            Append(blob + kResponseHeaderLength, nPayload);
            bComplete = true;
        }
        else if (blob[0] & kFlagFirstBlob)
        {
            // A response begun before whose last blob never came is dropped for the one starting now.
            if (bStarted)
            {
                TraceIfLogOpen(L"Blob response begun again: the unfinished one is dropped.");
                nCopied = 0;
            }
            nCmd = blob[4];
            nSignature = blob[5];
            bStarted = true;
            Append(blob + kResponseHeaderLength, nPayload);
            // A response that fits in one blob carries both the first and the last flag.
            bComplete = (blob[0] & kFlagLastBlob) != 0;
        }
        else
        {
            // A continuation of no response begun here is a stray: it goes, and the wait goes on.
            if (!bStarted)
            {
                TraceIfLogOpen(L"Blob response continuation without a first blob discarded.");
                continue;
            }
            // Command and signature are taken from the first blob only; a continuation adds
            // nothing but payload.
            Append(blob + kResponseHeaderLength, nPayload);
            bComplete = (blob[0] & kFlagLastBlob) != 0;
        }
        // A late answer to an earlier command is not this one's: it goes, and the wait goes on.
        if (bComplete && pSignature != nullptr && nSignature != static_cast<uint8_t>(*pSignature))
        {
            TraceIfLogOpen(L"Blob cmd response signature did not match: expected signature = " +
                           Hex(*pSignature & 0xFF) + L"h ; received signature = " + Hex(nSignature) + L"h ");
            // The deadline keeps running, so a series of late answers cannot extend the wait.
            bComplete = bStarted = false;
            nCopied = 0;
            if (pStatusOnly != nullptr)
                *pStatusOnly = false;
        }
    }
    // Written on failure too, when it counts whatever part of a response had been gathered.
    if (pResponseBytes != nullptr)
        *pResponseBytes = nCopied;
    if (pCmd != nullptr)
        *pCmd = nCmd;
    if (bError)
        return -1;
    if (!bComplete)
    {
        if (!(pExitFlag != nullptr && *pExitFlag))
            TraceIfLogOpen(L"Timed out waiting for blob command response.");
        return -1;
    }
    return 0;
}

// Returns 0 only if the command was written, an answer with its signature came in time, the unit
// reported no error and the echoed command matches. After a reported device error the response
// buffer may hold the error's payload.
int64_t ZIDIBlobSource::SendCmdAndGetResponse(unsigned char nCmd, void* pParams, long nParamBytes,
                                              void* pResponse, long* pResponseBytes, long nTimeoutMs,
                                              bool* pExitFlag)
{
    unsigned int nSignature = 0;
    const int64_t nSent = SendCmd(nCmd, pParams, nParamBytes, &nSignature);
    if (nSent != 0)
        return nSent;
    unsigned char nEchoed = 0;
    bool bDeviceError = false;
    const int64_t nResult = GetNextResponse(pResponse, pResponseBytes, &nEchoed, &bDeviceError, &nSignature,
                                            nTimeoutMs, pExitFlag);
    if (nResult != 0)
    {
        TraceIfLogOpen(L"\nError waiting for response to " + Hex(nCmd) + L"h blob cmd.");
        return nResult;
    }
    if (bDeviceError)
    {
        TraceIfLogOpen(L"\nBlob device reported an error over the wire. cmd sent = " + Hex(nCmd) +
                       L"h. cmd returned = " + Hex(nEchoed) + L"h.\n");
        return -1;
    }
    if (nEchoed != nCmd)
    {
        TraceIfLogOpen(L"\nBlob device reported cmd response mismatch. cmd sent = " + Hex(nCmd) +
                       L"h. cmd returned = " + Hex(nEchoed) + L"h.\n");
        return -1;
    }
    return 0;
}

// The period is first moved to the nearest legal one and then sent as a whole number of ticks. The
// channel only influences that choice and is not part of the command.
int64_t ZIDIBlobSource::SetMeasurementPeriod(double fSeconds, int nChannel, long nTimeoutMs)
{
    const double fPeriod = CalculateNearestLegalMeasurementPeriod(fSeconds, nChannel);
    uint8_t payload[4];
    // Adding 0.5 rounds to the nearest tick, so a quotient of 99.9999 is sent as 100, where plain
    // truncation would give 99.
    PutUInt32(payload, static_cast<uint32_t>(std::floor(fPeriod / GetMeasurementTickInSeconds() + 0.5)));
    return SendCmdAndGetResponse(kCmdSetMeasurementPeriod, payload, 4, nullptr, nullptr, nTimeoutMs, nullptr);
}

double ZIDIBlobSource::GetMeasurementPeriod(int /*nChannel*/, long nTimeoutMs)
{
    uint8_t response[4] = {};
    long nBytes = sizeof response;
    // On failure the result is 1000000.0 seconds, not a negative value or zero, so callers have to
    // test for that.
    if (SendCmdAndGetResponse(kCmdGetMeasurementPeriod, nullptr, 0, response, &nBytes, nTimeoutMs, nullptr) !=
        0)
        return 1000000.0;
    return GetUInt32(response) * GetMeasurementTickInSeconds();
}

int64_t ZIDIBlobSource::MeasurementsAvailable(int nChannel)
{
    if (nChannel < 0 || nChannel >= ChannelCount())
        return 0;
    return m_vMeasurementBuffers[static_cast<size_t>(nChannel)]->NumBytesAvailable() / 4;
}

// A success may deliver fewer than nMax values, even none; pCount tells how many. When the
// arguments are refused, pCount is left alone.
int64_t ZIDIBlobSource::ReadChannel(int nChannel, int* pMeasurements, long nMax, long* pCount)
{
    if (nChannel < 0 || nChannel >= ChannelCount() || pMeasurements == nullptr || nMax < 0)
        return -1;
    const int32_t nBytes = m_vMeasurementBuffers[static_cast<size_t>(nChannel)]->RetrieveBytes(
        reinterpret_cast<unsigned char*>(pMeasurements), static_cast<int32_t>(nMax * 4));
    if (pCount != nullptr)
        *pCount = nBytes / 4;
    return 0;
}

int64_t ZIDIBlobSource::ReadMeasurements(int nChannel, int* pMeasurements, long long* /*pTimes*/, long nMax,
                                         long* pCount)
{
    // Cleared here because ReadChannel does not touch it when it refuses. No times are delivered
    // through the third parameter.
    if (pCount != nullptr)
        *pCount = 0;
    return ReadChannel(nChannel, pMeasurements, nMax, pCount);
}

// Drains up to nMax samples, or all that are waiting if nMax is negative. The number is fixed at
// the start, so samples arriving meanwhile stay for the next call and cannot keep the loop going.
// With 250 waiting it reads 100, 100 and 50.
std::vector<int32_t> ZIDIBlobSource::ReadRawMeasurements(int nChannel, long nMax)
{
    constexpr long kChunk = 100;
    std::vector<int32_t> vValues;
    // One raise for the whole drain, the count of what is there included.
    StAtCeiling ceiling(*this);
    long nWanted = MeasurementsAvailable(nChannel);
    if (nMax >= 0)
        nWanted = std::min(nWanted, nMax);
    vValues.reserve(static_cast<size_t>(std::max(nWanted, 0L)));
    int chunk[kChunk];
    while (static_cast<long>(vValues.size()) < nWanted)
    {
        const long nAsk = std::min(kChunk, nWanted - static_cast<long>(vValues.size()));
        long nRead = 0;
        if (ReadMeasurements(nChannel, chunk, nullptr, nAsk, &nRead) != 0)
            break;
        vValues.insert(vValues.end(), chunk, chunk + nRead);
        // Fewer than asked for means the buffer was emptied by someone else meanwhile, so there is
        // nothing to wait for.
        if (nRead < nAsk)
            break;
    }
    return vValues;
}

// One lock spans reading the value and clearing the buffer, so no newer sample can slip in between
// and be discarded unseen. 0 stands for a bad channel or a missed lock as well as for a real
// reading of 0.
int64_t ZIDIBlobSource::GetLatestRawMeasurementAndFlushBuffer(int nChannel)
{
    if (nChannel < 0 || nChannel >= ChannelCount())
        return 0;
    StPriorityLock lock(m_pPriorityMutex.get(), kMutexTimeoutMs);
    if (!lock.Locked())
        return 0;
    const int32_t nLatest = m_vLatestRawValues[static_cast<size_t>(nChannel)];
    ClearMeasurementBuffer(nChannel);
    return nLatest;
}

int64_t ZIDIBlobSource::ClearMeasurementBuffer(int nChannel)
{
    // Channel -1 means all channels. The first buffer that fails to clear ends the loop and leaves
    // the later ones as they were.
    if (nChannel == -1)
    {
        for (auto& pBuffer : m_vMeasurementBuffers)
            if (!pBuffer->Clear())
                return -1;
        return 0;
    }
    if (nChannel < 0 || nChannel >= ChannelCount())
        return -1;
    return m_vMeasurementBuffers[static_cast<size_t>(nChannel)]->Clear() ? 0 : -1;
}

int64_t ZIDIBlobSource::ClearCmdRespQueue()
{
    if (m_pCmdRespQueue == nullptr)
        return -1;
    return m_pCmdRespQueue->Clear() ? 0 : -1;
}

int64_t ZIDIBlobSource::ClearIO()
{
    // The device's own buffers go first, so that bytes waiting there do not refill the ones
    // cleared below.
    if (m_pDevice != nullptr)
        if (const int64_t nResult = m_pDevice->ClearIO(); nResult != 0)
            return nResult;
    // Before InitDevice there is nothing more to clear, which counts as success.
    if (m_pPriorityMutex == nullptr)
        return 0;
    StPriorityLock lock(m_pPriorityMutex.get(), kMutexTimeoutMs);
    if (!lock.Locked())
        return -1;
    m_pCmdRespQueue->Clear();
    for (auto& pBuffer : m_vMeasurementBuffers)
        pBuffer->Clear();
    m_pResyncWindow->Clear();
    // Drops a half-gathered blob. m_bSynchronized is left as it is, so when it is set the next
    // byte received is taken as the start of a blob.
    m_nBlobBytes = 0;
    return 0;
}

// Reads in chunks of at most kMaxReadChunk, all within one overall timeout. Returns 0 only when
// every byte has arrived; after an error, an exit or a timeout the front of pBuffer may already be
// filled. Zero bytes succeed without a command.
int64_t ZIDIBlobSource::ReadNonVolatileMemory(int nChannel, void* pBuffer, unsigned long nAddress,
                                              unsigned long nBytes, long nTimeoutMs, bool* pExitFlag)
{
    auto* pOut = static_cast<uint8_t*>(pBuffer);
    unsigned long nDone = 0;
    int64_t nError = 0;
    const int64_t nStart = LinkNowMs();
    while (nError == 0 && !(pExitFlag != nullptr && *pExitFlag) && nDone < nBytes &&
           ElapsedMs(nStart) <= nTimeoutMs)
    {
        const auto nChunk = static_cast<uint32_t>(std::min<unsigned long>(nBytes - nDone, kMaxReadChunk));
        uint8_t payload[7];
        payload[0] = static_cast<uint8_t>(nChannel);
        PutUInt32(payload + 1, static_cast<uint32_t>(nAddress + nDone));
        // The count goes low byte first: 300 would be sent as 44, then 1.
        payload[5] = static_cast<uint8_t>(nChunk);
        payload[6] = static_cast<uint8_t>(nChunk >> 8);
        long nReceived = static_cast<long>(nChunk);
        nError =
            SendCmdAndGetResponse(kCmdReadNonVolatileMemory, payload, sizeof payload, pOut + nDone,
                                  &nReceived, static_cast<long>(nTimeoutMs - ElapsedMs(nStart)), pExitFlag);
        // Moves on by what was received, not by what was asked, so a short answer makes the next
        // request start at the first byte still lacking.
        if (nError == 0)
            nDone += static_cast<unsigned long>(nReceived);
    }
    if (nError != 0)
        return nError;
    return nDone == nBytes ? 0 : -1;
}

// Works like ReadNonVolatileMemory in the other direction. Chunks acknowledged before a failure
// stay written, so -1 does not mean the memory is unchanged.
int64_t ZIDIBlobSource::WriteNonVolatileMemory(int nChannel, void* pBuffer, unsigned long nAddress,
                                               unsigned long nBytes, long nTimeoutMs, bool* pExitFlag)
{
    const auto* pIn = static_cast<const uint8_t*>(pBuffer);
    unsigned long nDone = 0;
    int64_t nError = 0;
    const int64_t nStart = LinkNowMs();
    while (nError == 0 && !(pExitFlag != nullptr && *pExitFlag) && nDone < nBytes &&
           ElapsedMs(nStart) <= nTimeoutMs)
    {
        const auto nChunk = static_cast<uint32_t>(std::min<unsigned long>(nBytes - nDone, kMaxWriteChunk));
        uint8_t payload[6 + kMaxWriteChunk];
        payload[0] = static_cast<uint8_t>(nChannel);
        PutUInt32(payload + 1, static_cast<uint32_t>(nAddress + nDone));
        // The count has a single byte here, unlike in the read command, so kMaxWriteChunk must not
        // exceed 255; with the 6 bytes in front it must also fit kMaxCommandPayload.
        payload[5] = static_cast<uint8_t>(nChunk);
        std::memcpy(payload + 6, pIn + nDone, nChunk);
        nError =
            SendCmdAndGetResponse(kCmdWriteNonVolatileMemory, payload, static_cast<long>(nChunk + 6), nullptr,
                                  nullptr, static_cast<long>(nTimeoutMs - ElapsedMs(nStart)), pExitFlag);
        if (nError == 0)
            nDone += nChunk;
    }
    if (nError != 0)
        return nError;
    return nDone == nBytes ? 0 : -1;
}

// Reports success without sending anything to the unit.
int64_t ZIDIBlobSource::SetSensorMask()
{
    return 0;
}
