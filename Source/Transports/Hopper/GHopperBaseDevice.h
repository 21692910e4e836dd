#pragma once

#include "Collection/GDeviceIO.h"
#include "Platform/ZipIO/ZipIO.h"

#include <vector>

// The port device of the one-channel USB family. It moves no bytes itself: commands, the raw-measurement
// queue, the period and the sensor memory go through the USB sensor library, each under the device lock.
class GHopperBaseDevice : public GDeviceIO
{
public:
    GHopperBaseDevice(EStdObjectType eType, GStdObject* pParent, GPortRef* pPortRef);
    ~GHopperBaseDevice() override;

    bool OSInitialize() override { return true; }
    int64_t OSOpen(GPortRef* pPortRef) override;
    int64_t OSClose() override;
    void OSDestroy() override;
    int64_t OSClearIO() override;
    // The library owns the packets: these do nothing.
    int64_t OSBytesAvailable() override { return 0; }
    int64_t OSRead(void* /*pBuffer*/, uint64_t* /*pCount*/, uint64_t /*nTimeoutMs*/) override { return 0; }
    int64_t OSWrite(void* /*pBuffer*/, uint64_t* /*pCount*/) override { return 0; }

    virtual uint32_t GetVendorID() = 0;
    virtual uint32_t GetProductID() = 0;
    // In: the response buffer's size; out: the bytes received. 0 or -1.
    virtual int64_t SendCmdAndGetResponse(uint8_t nCmd, const void* pParams, uint32_t nParamLength,
                                          void* pResponse, uint32_t* pResponseLength, int32_t nTimeoutMs,
                                          bool* pExitFlag);
    virtual int64_t ReadNonVolatileMemory(bool bLocal, void* pBuffer, uint32_t nAddress, uint32_t nByteCount,
                                          int32_t nTimeoutMs, bool* pExitFlag);
    virtual uint32_t GetMaxLocalNonVolatileMemAddr() = 0;
    virtual uint32_t GetMaxRemoteNonVolatileMemAddr() = 0;
    virtual int64_t ReadSensorDDSMemory(void* pBuffer, uint32_t nAddress, uint32_t nByteCount,
                                        int32_t nTimeoutMs, bool* pExitFlag) = 0;
    virtual int64_t WriteSensorDDSMemory(const void* pBuffer, uint32_t nAddress, uint32_t nByteCount,
                                         int32_t nTimeoutMs, bool* pExitFlag) = 0;
    virtual double GetMeasurementTickInSeconds() = 0;
    virtual double CalculateNearestLegalMeasurementPeriod(double fPeriod, int32_t nChannel);
    virtual int64_t SetMeasurementPeriod(double fPeriod, int32_t nChannel, int32_t nTimeoutMs);
    virtual double GetMeasurementPeriod(int32_t nChannel, int32_t nTimeoutMs);
    virtual double GetMinimumMeasurementPeriodInSeconds(int32_t nChannel) = 0;
    virtual double GetMaximumMeasurementPeriodInSeconds(int32_t nChannel) = 0;
    // Up to the count, every available one when it is negative.
    virtual std::vector<int32_t> ReadRawMeasurements(int32_t nMaxCount);
    virtual double ConvertToVoltage(int32_t nRaw, int32_t nProbeType, bool bCalibrated) = 0;

    int64_t SendCmd(uint8_t nCmd, const void* pParams, uint32_t nParamLength);
    int64_t GetNextResponse(void* pResponse, uint32_t* pResponseLength, uint8_t* pCmd, bool* pError,
                            int32_t nTimeoutMs);
    int64_t GetInitCmdResponse();
    int32_t MeasurementsAvailable();
    void FlushDevice();
    int32_t GetLatestRawMeasurement();
    int64_t WriteNonVolatileMemory(bool bLocal, const void* pBuffer, uint32_t nAddress, uint32_t nByteCount,
                                   int32_t nTimeoutMs, bool* pExitFlag);
    int64_t OSClearMeasurementPacketQueue();

    // The attached devices of one pair by the names OSOpen takes.
    static std::vector<cppstring> OSGetAvailableDevicesOfType(uint32_t nVendorID, uint32_t nProductID);

    int32_t GetLastRawMeasurement() const { return m_nLastRawMeasurement; }
    uint32_t GetLastRawMeasurementTimeMs() const { return m_nLastRawMeasurementTimeMs; }
    bool WasStartSent() const { return m_bStartSent; }
    // For measurements fetched by command rather than from the queue.
    void StampMeasurementArrival() { m_nLastRawMeasurementTimeMs = NowMs(); }
    ZIPIO_HANDLE GetSensorHandle() const { return m_hSensor; }

protected:
    // Milliseconds of the event clock, modulo 2^32.
    static uint32_t NowMs();
    std::vector<int32_t> ReadRaw(int32_t nMaxCount, bool bStampArrival);

    ZIPIO_HANDLE m_hSensor = nullptr;
    int32_t m_nLastRawMeasurement = 0;
    uint32_t m_nLastRawMeasurementTimeMs = 0;
    // Set by the first start that went through; never cleared.
    bool m_bStartSent = false;
};
