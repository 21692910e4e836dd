#pragma once

#include <cstdint>

// What a built-in sensor of a handheld offers its collect handler: the command, period, mask and
// measurement operations of a handheld source, carried out on the built-in sensor's own child device.
class IBuiltinSensorSource
{
public:
    virtual ~IBuiltinSensorSource() = default;

    virtual bool StopAndClear() = 0;
    virtual int64_t ClearIO() = 0;
    virtual bool StartMeasurements(bool bAllSensors) = 0;
    virtual bool SetCollectionMask(bool bAllSensors) = 0;
    virtual int64_t SetMeasurementPeriod(double fSeconds, int nChannel, long nTimeoutMs) = 0;
    virtual int64_t SendCmd(unsigned char nCmd, void* pParams, long nParamBytes,
                            unsigned int* pSignature) = 0;
    virtual int64_t GetNextResponse(void* pResponse, long* pResponseBytes, unsigned char* pCmd,
                                    bool* pStatusOnly, unsigned int* pSignature, long nTimeoutMs,
                                    bool* pExitFlag) = 0;
    virtual int64_t MeasurementsAvailable(int nChannel) = 0;
    virtual int64_t ReadMeasurements(int nChannel, int* pValues, long long* pTimes, long nCount,
                                     long* pGot) = 0;
    virtual int ConvertTallyscopeChannelToAudioChannel(unsigned long nChannelIndex) = 0;
    virtual bool QueryForLiveData(unsigned long nChannelIndex, double* pValue) = 0;
    virtual void SetNeedToStartLiveReadouts(bool bNeed) = 0;
    virtual int64_t ClearMeasurementBuffer(int nChannel) = 0;
    virtual int64_t ClearCmdRespQueue() = 0;
};
