#pragma once

#include "Instruments/Elutor/ElutorRecord.h"
#include "Transports/Hopper/GHopperBaseDevice.h"

#include <string>
#include <vector>

constexpr uint32_t kElutorProductID = 7;
constexpr int32_t kElutorRecordTimeoutMs = 1000;

// The mini gas chromatograph on the one-channel family's USB layer. Its detector is read like the
// interface's analog input; its program, commands and readings travel through the sensor-memory record,
// which each write reads back first so that only the system's own fields change.
class GElutorDevice : public GHopperBaseDevice
{
public:
    GElutorDevice(GStdObject* pParent, GPortRef* pPortRef);

    uint32_t GetVendorID() override { return GetMakerUSBVendorID(); }
    uint32_t GetProductID() override { return kElutorProductID; }
    int64_t SendCmdAndGetResponse(uint8_t nCmd, const void* pParams, uint32_t nParamLength, void* pResponse,
                                  uint32_t* pResponseLength, int32_t nTimeoutMs, bool* pExitFlag) override;
    uint32_t GetMaxLocalNonVolatileMemAddr() override { return 19; }
    uint32_t GetMaxRemoteNonVolatileMemAddr() override { return 127; }
    int64_t ReadSensorDDSMemory(void* pBuffer, uint32_t nAddress, uint32_t nByteCount, int32_t nTimeoutMs,
                                bool* pExitFlag) override;
    int64_t WriteSensorDDSMemory(const void* pBuffer, uint32_t nAddress, uint32_t nByteCount,
                                 int32_t nTimeoutMs, bool* pExitFlag) override;
    double GetMeasurementTickInSeconds() override { return 0.001; }
    double GetMinimumMeasurementPeriodInSeconds(int32_t nChannel) override;
    double GetMaximumMeasurementPeriodInSeconds(int32_t nChannel) override;
    // Probe type 3 is the ±10 V input, every other the 0–5 V input.
    double ConvertToVoltage(int32_t nRaw, int32_t nProbeType, bool bCalibrated) override;

    // Each returns the library's status: 0, or the first failing call's (the device then is unchanged
    // and the outputs keep what the caller put in them).
    int64_t SetGCParameters(double fStartTemp, double fHoldTimeSeconds, double fRampRate, double fFinalTemp,
                            double fFinalHoldTimeSeconds, double fPressure, uint8_t nSensitivity);
    int64_t WriteGCCommand(const std::string& sCommand);
    // The state text buffer holds at least 8 characters.
    int64_t GetGCState(double* pTemperature, double* pPressure, char* pStateText);
    int64_t GetGCVersion(uint8_t* pVersion);

    // The port names of the chromatographs seen at the last scan.
    static std::vector<cppstring> m_snapshotOfAvailableDevices;

private:
    int64_t ReadRecord(SElutorRecord* pRecord);
    // Reads the record, lets the change have its fields and writes it back.
    template <class TChange> int64_t ChangeRecord(TChange change);
};
