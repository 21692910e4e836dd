#pragma once

#include "Transports/Hopper/GHopperBaseDevice.h"
#include "Transports/Hopper/GHopperProtocol.h"

#include <array>

constexpr double k_fMonocleMinDeltaT = 0.02;
constexpr double k_fMonocleMaxDeltaT = 65.535;

// The six parameter bytes that carry a run's point count: after the mode byte for start, as the third and
// fourth byte for fetching measurements.
inline std::array<uint8_t, 6> MonocleCountParams(uint8_t nMode, uint32_t nCount, bool bCountFirst)
{
    const auto nLow = static_cast<uint8_t>(nCount & 0xFF);
    const auto nHigh = static_cast<uint8_t>((nCount >> 8) & 0xFF);
    if (bCountFirst)
        return {nMode, nLow, nHigh, 0, 0, 0};
    return {0, 0, nLow, nHigh, 0, 0};
}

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
