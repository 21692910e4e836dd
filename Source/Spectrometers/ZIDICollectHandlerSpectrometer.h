#pragma once

#include "Collection/ZIDICollectHandler.h"

class ZIDISpectrometerSource;

// A spectrometer's worker: it reads one spectrum each time a sample is due, on the computer's clock,
// and hands over either the whole spectrum (full-spectrum mode, where only the newest waits) or one value
// per wavelength sensor.
class ZIDICollectHandlerSpectrometer : public ZIDICollectHandler
{
public:
    explicit ZIDICollectHandlerSpectrometer(ZIDISpectrometerSource* pSource);
    ~ZIDICollectHandlerSpectrometer() override;

    cppstring CheckConfigForCollect(GCollectionRecord* pRecord, bool bAboutToCollect) override;
    int64_t PrepareForStart() override;
    void StartLiveReadouts() override;
    void StopLiveReadouts() override;
    int64_t DoRetrieveData() override;
    bool IsUsingPCClock() override { return true; }
    int64_t DoProcessFullSpectrum(const std::vector<double>& vSpectrum);

    // The timing run: its first read's time stamp (ms), the reads since, and its interval (s).
    uint64_t m_nFirstReadStampMs = 0;
    uint64_t m_nReadsSinceFirst = 0;
    double m_fRunDeltaT = 0.0;
    bool m_bFirstReadDone = false;

private:
    ZIDISpectrometerSource* Spectrometer() const;
    // Taken at preparation for the worker: the mode and the source's wavelength sensors.
    bool m_bFullSpectrum = false;
    std::vector<ZIDISensor*> m_vWavelengthSensors;
    double m_fFastestDeltaT = 0.25;
    double m_fDeltaT = 0.25;
    int32_t m_nCollectAverage = 1;
};
