#pragma once

#include "Collection/ZIDICollectHandler.h"

#include <cstdint>
#include <vector>

class GHopperBaseDevice;
class ZIDIHopperBaseSource;

// The collect handler of the one-channel family's sources that make none of their own: one point per
// interval on the computer's clock, from the device's latest value. It also prepares, starts together with
// the other sources and stops every handler of the family.
class ZIDICollectHandlerHopperBase : public ZIDICollectHandler
{
public:
    explicit ZIDICollectHandlerHopperBase(ZIDIHopperBaseSource* pSource);
    // The worker stops before the members it reads go.
    ~ZIDICollectHandlerHopperBase() override;

    // Stop, clear, then the handler's period; the first failing status.
    int64_t PrepareForStart() override;
    void StopCollection() override;
    // The start command goes out without its response, so that every source's start leaves first.
    void SynchronizedStart() override;
    // Takes that response and starts the worker.
    void SynchronizedStartCleanup() override;
    int64_t DoRetrieveData() override;
    bool IsUsingPCClock() override { return true; }
    virtual int64_t SetMeasurementPeriod(double fPeriod);

protected:
    GHopperBaseDevice* Device() const;
    ZIDIHopperBaseSource* HopperSource() const;
    // The device's value in volts through the first input sensor's calibration.
    double Calibrated(int32_t nRaw) const;
    // The family has one channel: each value makes a row for the first input sensor. Further sensors, which
    // the family does not expect, get NaN and are traced once; without an input sensor no row is made.
    int64_t ProcessFirstSensorValues(const std::vector<double>& vValues);
    // Silence longer than this is a lost device ("IDSX_HOPPER_DISCONNECT_DURING_COLLECT_TIMEOUT_MS").
    static uint32_t DisconnectTimeoutMs();
    static uint32_t NowMs();

    // Whether this run's first point was taken; cleared by the preparation.
    bool m_bPointTaken = false;
    uint32_t m_nStartTimeMs = 0;
    uint64_t m_nPointCount = 0;

private:
    bool m_bTracedSensorCount = false;
};
