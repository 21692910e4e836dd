#pragma once

#include "Base/GCircularBuffer.h"
#include "Base/GPriorityMutex.h"
#include "Collection/ZIDIBufferedMeasurementSource.h"
#include "Instruments/Stuntman/GBlobProtocol.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// The base of sources that talk to their device in blobs over a byte stream. Incoming bytes are put
// together into blobs on the device's reader thread: responses go to a command-response queue, measurements
// to one buffer of 32-bit values per device channel, all under one priority mutex. Until the init
// command's response is found the stream is not trusted, and only that response synchronises it again.
class ZIDIBlobSource : public ZIDIBufferedMeasurementSource
{
public:
    ZIDIBlobSource(EStdObjectType eType, GStdObject* pParent);
    // An open device is closed before the buffers go, so that the reader thread is done with them.
    ~ZIDIBlobSource() override;

    int64_t InitDevice(GPortRef* pPortRef) override;

    int64_t SendCmd(unsigned char nCmd, void* pParams, long nParamBytes, unsigned int* pSignature) override;
    // Stray blobs (a continuation without its first blob, one too short for a response header, a response
    // of another signature) are discarded whole and the wait goes on until the time-out; a first blob
    // replaces a response left unfinished.
    int64_t GetNextResponse(void* pResponse, long* pResponseBytes, unsigned char* pCmd, bool* pStatusOnly,
                            unsigned int* pSignature, long nTimeoutMs, bool* pExitFlag) override;
    int64_t SendCmdAndGetResponse(unsigned char nCmd, void* pParams, long nParamBytes, void* pResponse,
                                  long* pResponseBytes, long nTimeoutMs, bool* pExitFlag) override;
    int64_t SetMeasurementPeriod(double fSeconds, int nChannel, long nTimeoutMs) override;
    // 1000000.0 when the device does not answer.
    double GetMeasurementPeriod(int nChannel, long nTimeoutMs) override;
    int64_t MeasurementsAvailable(int nChannel) override;
    std::vector<int32_t> ReadRawMeasurements(int nChannel, long nMax) override;
    int64_t ReadMeasurements(int nChannel, int* pMeasurements, long long* pTimes, long nMax,
                             long* pCount) override;
    int64_t GetLatestRawMeasurementAndFlushBuffer(int nChannel) override;
    int64_t ClearIO() override;
    int64_t ClearMeasurementBuffer(int nChannel) override;
    int64_t ClearCmdRespQueue() override;
    int64_t ReadNonVolatileMemory(int nChannel, void* pBuffer, unsigned long nAddress, unsigned long nBytes,
                                  long nTimeoutMs, bool* pExitFlag) override;
    int64_t WriteNonVolatileMemory(int nChannel, void* pBuffer, unsigned long nAddress, unsigned long nBytes,
                                   long nTimeoutMs, bool* pExitFlag) override;

    // Here it does nothing.
    virtual int64_t SetSensorMask();
    // Runs on the reader thread with the priority mutex held; the blob's samples are known to lie within it.
    virtual void ProcessMeasurementBlob(const uint8_t* pBlob);

    // Runs the thread at the mutex's ceiling for a scope that takes the mutex many times (a drain of every
    // channel, a delivery), so that each lock does not change the thread's scheduling twice: below the
    // ceiling every lock costs two scheduler calls.
    class StAtCeiling
    {
    public:
        explicit StAtCeiling(const ZIDIBlobSource& source);
        ~StAtCeiling();
        StAtCeiling(const StAtCeiling&) = delete;
        StAtCeiling& operator=(const StAtCeiling&) = delete;

    private:
        EThreadPriority m_eSaved;
        bool m_bRaised = false;
    };

    void StartSearchingForInitCmdResponse(uint8_t nRollingCounter);
    // The read callback registered on the device.
    static void BlobReadCallback(const void* pBytes, uint64_t nCount, void* pContext);

    bool IsSynchronized() const { return m_bSynchronized.load() != 0; }
    int32_t GetMeasurementBlobCount() const { return m_nMeasurementBlobCount.load(); }
    uint8_t GetRollingCounter() const { return m_nRollingCounter; }

    static constexpr int32_t kCmdRespQueueSize = 20000;
    static constexpr int64_t kMutexTimeoutMs = 2000;
    static constexpr int32_t kResponsePollMs = 10;

protected:
    // The number of device channels, one measurement buffer each; the subclass's device tells.
    virtual int32_t DeviceChannelCount() const { return 0; }
    // Takes the channel's values under the mutex into the destination.
    int64_t ReadChannel(int nChannel, int* pMeasurements, long nMax, long* pCount);
    int32_t ChannelCount() const { return static_cast<int32_t>(m_vMeasurementBuffers.size()); }
    // Appends values to a channel's buffer and makes the last the channel's latest value; mutex held.
    void StoreValues(int nChannel, const int32_t* pValues, int32_t nCount);
    void ReleaseBuffers();

    std::vector<std::unique_ptr<GCircularBuffer>> m_vMeasurementBuffers;
    std::vector<int32_t> m_vLatestRawValues;
    std::unique_ptr<GCircularBuffer> m_pCmdRespQueue;
    std::unique_ptr<GPriorityMutex> m_pPriorityMutex;
    std::atomic<int32_t> m_nMeasurementBlobCount{0};

private:
    // Reader thread, mutex held: one portion of a delivery; the bytes it took.
    uint64_t TakeUnsynchronized(const uint8_t* pBytes, uint64_t nCount);
    uint64_t TakeSynchronized(const uint8_t* pBytes, uint64_t nCount);
    void ProcessBlob();

    uint8_t m_Blob[GBlobProtocol::kMaxBlobLength] = {};
    uint32_t m_nBlobBytes = 0;
    std::unique_ptr<GCircularBuffer> m_pResyncWindow;
    std::atomic<int32_t> m_bSynchronized{0};
    uint8_t m_nExpectedInitCounter = 0;
    uint8_t m_nRollingCounter = 255;
};
