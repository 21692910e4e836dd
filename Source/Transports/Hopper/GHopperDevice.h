#pragma once

#include "Transports/Hopper/GHopperBaseDevice.h"
#include "Transports/Hopper/GHopperProtocol.h"

constexpr double k_fHopperMinDeltaT = 0.005;
constexpr double k_fHopperMaxDeltaT = 65.535;

// The one-channel interface: one socket with a ±10 V and a 0–5 V input; a smart sensor's memory is read
// through it from the sensor.
class GHopperDevice : public GHopperBaseDevice
{
public:
    GHopperDevice(GStdObject* pParent, GPortRef* pPortRef);

    uint32_t GetVendorID() override { return GetMakerUSBVendorID(); }
    uint32_t GetProductID() override { return kHopperProductInterface; }
    double GetMeasurementTickInSeconds() override { return 0.001; }
    double GetMinimumMeasurementPeriodInSeconds(int32_t /*nChannel*/) override { return k_fHopperMinDeltaT; }
    double GetMaximumMeasurementPeriodInSeconds(int32_t /*nChannel*/) override { return k_fHopperMaxDeltaT; }
    uint32_t GetMaxLocalNonVolatileMemAddr() override { return 19; }
    uint32_t GetMaxRemoteNonVolatileMemAddr() override { return 127; }
    // Has the library read the record from the sensor first.
    int64_t ReadNonVolatileMemory(bool bLocal, void* pBuffer, uint32_t nAddress, uint32_t nByteCount,
                                  int32_t nTimeoutMs, bool* pExitFlag) override;
    int64_t ReadSensorDDSMemory(void* pBuffer, uint32_t nAddress, uint32_t nByteCount, int32_t nTimeoutMs,
                                bool* pExitFlag) override;
    int64_t WriteSensorDDSMemory(const void* pBuffer, uint32_t nAddress, uint32_t nByteCount,
                                 int32_t nTimeoutMs, bool* pExitFlag) override;
    double ConvertToVoltage(int32_t nRaw, int32_t nProbeType, bool bCalibrated) override;
};

// The USB temperature probe: its own record describes it, and the library keeps a copy of it.
class GUSBDirectTempDevice : public GHopperBaseDevice
{
public:
    GUSBDirectTempDevice(GStdObject* pParent, GPortRef* pPortRef);

    uint32_t GetVendorID() override { return GetMakerUSBVendorID(); }
    uint32_t GetProductID() override { return kHopperProductTemperatureProbe; }
    double GetMeasurementTickInSeconds() override { return 0.000128; }
    double GetMinimumMeasurementPeriodInSeconds(int32_t /*nChannel*/) override { return 3906 * 0.000128; }
    double GetMaximumMeasurementPeriodInSeconds(int32_t /*nChannel*/) override { return 16777215 * 0.000128; }
    uint32_t GetMaxLocalNonVolatileMemAddr() override { return 127; }
    uint32_t GetMaxRemoteNonVolatileMemAddr() override { return 0; }
    int64_t ReadSensorDDSMemory(void* pBuffer, uint32_t nAddress, uint32_t nByteCount, int32_t nTimeoutMs,
                                bool* pExitFlag) override;
    int64_t WriteSensorDDSMemory(const void* pBuffer, uint32_t nAddress, uint32_t nByteCount,
                                 int32_t nTimeoutMs, bool* pExitFlag) override;
    double ConvertToVoltage(int32_t nRaw, int32_t nProbeType, bool bCalibrated) override;
};
