#pragma once

#include "Transports/Hopper/GHopperBaseDevice.h"
#include "Transports/Hopper/GHopperProtocol.h"

constexpr double k_fMonocleMinDeltaT = 0.02;
constexpr double k_fMonocleMaxDeltaT = 65.535;

// The USB motion detector: no sensor memory; raw values scaled by 10^-6 plus an adjustment, which the
// sensor's motion calibration turns into distances.
class GMonocleDevice : public GHopperBaseDevice
{
public:
    GMonocleDevice(GStdObject* pParent, GPortRef* pPortRef);

    static constexpr int32_t k_nMaxRemotePoints = 512;

    uint32_t GetVendorID() override { return GetMakerUSBVendorID(); }
    uint32_t GetProductID() override { return kHopperProductMotionDetector; }
    double GetMeasurementTickInSeconds() override { return 0.001; }
    double GetMinimumMeasurementPeriodInSeconds(int32_t /*nChannel*/) override { return k_fMonocleMinDeltaT; }
    double GetMaximumMeasurementPeriodInSeconds(int32_t /*nChannel*/) override { return k_fMonocleMaxDeltaT; }
    uint32_t GetMaxLocalNonVolatileMemAddr() override { return 0; }
    uint32_t GetMaxRemoteNonVolatileMemAddr() override { return 0; }
    int64_t SendCmdAndGetResponse(uint8_t nCmd, const void* pParams, uint32_t nParamLength, void* pResponse,
                                  uint32_t* pResponseLength, int32_t nTimeoutMs, bool* pExitFlag) override;
    // Keeps the last raw value but not its arrival time.
    std::vector<int32_t> ReadRawMeasurements(int32_t nMaxCount) override;
    int64_t ReadSensorDDSMemory(void*, uint32_t, uint32_t, int32_t, bool*) override { return -1; }
    int64_t WriteSensorDDSMemory(const void*, uint32_t, uint32_t, int32_t, bool*) override { return -1; }
    double ConvertToVoltage(int32_t nRaw, int32_t nProbeType, bool bCalibrated) override;
};
