#pragma once

#include "Transports/Hopper/ZIDIHopperBaseSource.h"

// The USB motion detector: a fixed sensor whose live values come from short live runs fetched with the
// detector's own measurement commands.
class ZIDIMonocleSource : public ZIDIHopperBaseSource
{
public:
    explicit ZIDIMonocleSource(GStdObject* pParent);

    static constexpr double k_fMonocleMinDeltaT = 0.02;

    int64_t InitDevice(GPortRef* pPortRef) override;
    // The mean of a live run of N points, in volts through the device's scaling; NaN when fewer came.
    bool QueryForLiveData(unsigned long nChannelIndex, double* pValue) override;
    bool QueryChannelForID(uint64_t nChannelIndex, int32_t* pAutoID) override;
    cppstring GetFixedSensorID() override;
    int64_t RUDReadSensorDDSMemory(void* pBuffer, uint32_t nAddress, uint32_t nByteCount, int32_t nTimeoutMs,
                                   bool* pExitFlag) override;
    int64_t RUDWriteSensorDDSMemory(const void*, uint32_t, uint32_t, int32_t, bool*) override { return -1; }
};
