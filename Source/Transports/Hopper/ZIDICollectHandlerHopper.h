#pragma once

#include "Transports/Hopper/ZIDICollectHandlerHopperBase.h"

#include <cstdint>
#include <vector>

class ZIDIHopperBaseSource;

// The one-channel interface's collect handler. Below a cut-off interval every measurement the interface
// takes on its own clock becomes a point; from the cut-off up the interface samples fast and each point,
// on the computer's clock, is the mean of a window of samples around its time.
class ZIDICollectHandlerHopper : public ZIDICollectHandlerHopperBase
{
public:
    explicit ZIDICollectHandlerHopper(ZIDIHopperBaseSource* pSource);

    int64_t DoRetrieveData() override;
    // From the cut-off on, not only above it.
    bool IsUsingPCClock() override;
    // While oversampling the interface runs at the oversample period instead.
    int64_t SetMeasurementPeriod(double fPeriod) override;

    double GetOversampleCutoffPeriod() const { return m_fOversampleCutoffPeriod; }
    uint32_t GetOversampleNumPoints() const { return m_nOversampleNumPoints; }
    double GetOversamplePeriod() const { return m_fOversamplePeriod; }

private:
    // Adds the sample to the window when it lies within the next point's; a full window is a point.
    int64_t TakeOversample(int32_t nRaw);

    double m_fOversampleCutoffPeriod;
    uint32_t m_nOversampleNumPoints;
    double m_fOversamplePeriod;
    std::vector<int32_t> m_vOversampleBuffer;
    // Seconds from the run's first pass (its time stamp is the base's start time) to the latest one.
    double m_fElapsedTime = 0.0;
};
