#pragma once

#include "Collection/ZIDISource.h"
#include "Sensors/EProbeType.h"

#include <cstdint>
#include <vector>

// The base of the families whose interface samples on its own clock, keeps measurements in a buffer on
// the device that the host reads in blocks, and has non-volatile memory per channel. It fixes the
// interface those families implement and rounds periods to the device's clock.
class ZIDIBufferedMeasurementSource : public ZIDISource
{
public:
    ZIDIBufferedMeasurementSource(EStdObjectType eType, GStdObject* pParent);

    virtual int64_t SendCmd(unsigned char nCmd, void* pParams, long nParamBytes,
                            unsigned int* pSignature) = 0;
    virtual int64_t GetNextResponse(void* pResponse, long* pResponseBytes, unsigned char* pCmd,
                                    bool* pStatusOnly, unsigned int* pSignature, long nTimeoutMs,
                                    bool* pExitFlag) = 0;
    virtual int64_t SendCmdAndGetResponse(unsigned char nCmd, void* pParams, long nParamBytes,
                                          void* pResponse, long* pResponseBytes, long nTimeoutMs,
                                          bool* pExitFlag) = 0;
    virtual double GetMeasurementTickInSeconds() = 0;
    // The request rounded to whole device ticks, kept within the channel's limits; the request must not
    // be negative.
    virtual double CalculateNearestLegalMeasurementPeriod(double fRequestSeconds, int nChannel);
    virtual int64_t SetMeasurementPeriod(double fSeconds, int nChannel, long nTimeoutMs) = 0;
    virtual double GetMeasurementPeriod(int nChannel, long nTimeoutMs) = 0;
    virtual double GetMinimumMeasurementPeriodInSeconds(int nChannel) = 0;
    virtual double GetMaximumMeasurementPeriodInSeconds(int nChannel) = 0;
    virtual int64_t MeasurementsAvailable(int nChannel) = 0;
    // The values waiting on the channel, at most nMax of them (all for a negative nMax).
    virtual std::vector<int32_t> ReadRawMeasurements(int nChannel, long nMax) = 0;
    virtual int64_t ReadMeasurements(int nChannel, int* pMeasurements, long long* pTimes, long nMax,
                                     long* pCount) = 0;
    virtual int64_t GetLatestRawMeasurementAndFlushBuffer(int nChannel) = 0;
    virtual int64_t ClearIO() = 0;
    virtual int64_t ClearMeasurementBuffer(int nChannel) = 0;
    virtual int64_t ClearCmdRespQueue() = 0;
    // A family without non-volatile memory must not call these: 0 and -1 after the assertion.
    virtual int64_t ReadNonVolatileMemory(int nChannel, void* pBuffer, unsigned long nAddress,
                                          unsigned long nBytes, long nTimeoutMs, bool* pExitFlag);
    virtual int64_t WriteNonVolatileMemory(int nChannel, void* pBuffer, unsigned long nAddress,
                                           unsigned long nBytes, long nTimeoutMs, bool* pExitFlag);
    virtual uint64_t GetMaxNonVolatileMemAddr(int nChannel);
    virtual double ConvertToVoltage(int nChannel, int nRaw, EProbeType eProbeType, bool bCalibrated) = 0;

    // Channel 1's minimum period, whatever is asked.
    double GetFastestPossibleDeltaT(double fDeltaT, bool bForce, bool bOversample) override;

    // Writes only when the memory reads back different from the new content; a failed read is returned
    // and nothing is written.
    int64_t WriteNonVolatileMemoryIfChanged(int nChannel, void* pBuffer, unsigned long nAddress,
                                            unsigned long nBytes, long nTimeoutMs, bool* pExitFlag);

    bool m_bDeviceMeasuring = false;
    int64_t m_nMeasurementBufferCapacity = 2000;
};
