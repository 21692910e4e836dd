#pragma once

#include "Handheld/IBuiltinSensorSource.h"
#include "Platform/HBIO/HBIO.h"

#include <atomic>

class ZIDITrekpadSource;

// The built-in microphone of a full-size handheld, on channel 8: the source's operations carried out on the
// unit's audio child device, whose channels the library numbers from 1. A library failure is the owning
// source's trouble communicating. Used from the main thread and from the audio handler's worker; the
// handheld device's audio lock keeps them apart.
class MicrophoneBuiltinSensorSourceImp : public IBuiltinSensorSource
{
public:
    static constexpr unsigned char kCmdStartMeasurements = 24;
    static constexpr unsigned char kCmdStopMeasurements = 25;
    static constexpr unsigned char kCmdSetSensorMask = 44;
    static constexpr long kStopTimeoutMs = 2500;
    static constexpr long kCommandTimeoutMs = 2000;

    explicit MicrophoneBuiltinSensorSourceImp(ZIDITrekpadSource* pSource) : m_pSource(pSource) {}

    bool StopAndClear() override;
    int64_t ClearIO() override;
    bool StartMeasurements(bool bAllSensors) override;
    // The flag does not change the mask: every microphone sensor of the source.
    bool SetCollectionMask(bool bAllSensors) override;
    int64_t SetMeasurementPeriod(double fSeconds, int nChannel, long nTimeoutMs) override;
    int64_t SendCmd(unsigned char nCmd, void* pParams, long nParamBytes, unsigned int* pSignature) override;
    int64_t GetNextResponse(void* pResponse, long* pResponseBytes, unsigned char* pCmd, bool* pStatusOnly,
                            unsigned int* pSignature, long nTimeoutMs, bool* pExitFlag) override;
    int64_t MeasurementsAvailable(int nChannel) override;
    // Values only: time stamps are never filled.
    int64_t ReadMeasurements(int nChannel, int* pValues, long long* pTimes, long nCount, long* pGot) override;
    int ConvertTallyscopeChannelToAudioChannel(unsigned long nChannelIndex) override;
    // Volts, not calibrated; while live readouts must start, the microphone is stopped, reprogrammed and
    // started first.
    bool QueryForLiveData(unsigned long nChannelIndex, double* pValue) override;
    void SetNeedToStartLiveReadouts(bool bNeed) override { m_bNeedToStartLiveReadouts = bNeed; }
    bool IsNeedToStartLiveReadouts() const { return m_bNeedToStartLiveReadouts.load(); }
    int64_t ClearMeasurementBuffer(int /*nChannel*/) override { return 0; }
    int64_t ClearCmdRespQueue() override { return 0; }

    int64_t SendCmdAndGetResponseAudio(unsigned char nCmd, void* pParams, long nParamBytes, void* pResponse,
                                       long* pResponseBytes, long nTimeoutMs);
    HBIO_DEVICE_HANDLE GetHBIOBuiltinDeviceHandle(bool bOpen);

private:
    bool IsUsable() const;
    HBIO_DEVICE_HANDLE Audio() const;
    void Trouble();

    ZIDITrekpadSource* m_pSource;
    std::atomic<bool> m_bNeedToStartLiveReadouts{false};
};
