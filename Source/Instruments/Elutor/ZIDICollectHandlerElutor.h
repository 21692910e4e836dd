#pragma once

#include "Transports/Hopper/ZIDICollectHandlerHopperBase.h"

#include <cstdint>
#include <vector>

class GElutorDevice;
class ZIDIElutorSource;

// A chromatograph run: the preparation starts the run on the instrument and the stop ends the run this
// handler started. Below the cut-off interval every detector count becomes a point; from the cut-off up the
// detector samples fast and each point is the truncated mean of a window of counts around its time.
class ZIDICollectHandlerElutor : public ZIDICollectHandlerHopperBase
{
public:
    explicit ZIDICollectHandlerElutor(ZIDIElutorSource* pSource);

    // The base's preparation, then "RUN"; a failed "RUN" fails the preparation, so nothing starts.
    int64_t PrepareForStart() override;
    // A "STOP" that does not reach the instrument is traced and told to the user.
    void StopCollection() override;
    int64_t DoRetrieveData() override;
    bool IsUsingPCClock() override;
    // While oversampling the detector runs at the oversample period instead.
    int64_t SetMeasurementPeriod(double fPeriod) override;

    bool IsRunCommandSent() const { return m_bRunCommandSent; }
    double GetOversampleCutoffPeriod() const { return m_fOversampleCutoffPeriod; }
    uint64_t GetOversampleNumPoints() const { return m_nOversampleNumPoints; }
    double GetOversamplePeriod() const { return m_fOversamplePeriod; }

private:
    GElutorDevice* ElutorDevice() const;
    int64_t TakeOversample(int32_t nRaw);

    std::vector<int32_t> m_vOversampleBuffer;
    double m_fSecondsSinceStart = 0.0;
    double m_fOversampleCutoffPeriod;
    uint64_t m_nOversampleNumPoints;
    double m_fOversamplePeriod;
    bool m_bRunCommandSent = false;
};
