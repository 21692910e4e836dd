#pragma once

#include "Platform/Audio/GSoundSink.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// One voice of one step of an audio graph: its frequency (not finite or not above 0 is silence) and
// whether the step starts with a pop.
struct SToneVoice
{
    double m_fFrequencyHz = 0.0;
    bool m_bPop = false;
};

// Synthesises sine tones into interleaved frames of the sink's format. Each voice keeps its phase from
// one piece to the next, so a tone that changes frequency does not click.
class GToneRenderer
{
public:
    explicit GToneRenderer(const SSoundFormat& format);

    // 1, 2 or 4 bytes per sample, a rate and at least one channel.
    static bool IsSupported(const SSoundFormat& format);
    const SSoundFormat& Format() const { return m_Format; }
    std::size_t FramesForMilliseconds(double fMilliseconds) const;

    // Appends the frames: the voices' sines summed, scaled by the volume over the number of voices so
    // that the sum never clips, the same in every output channel. A pop is a short click at the start.
    void Render(const std::vector<SToneVoice>& vVoices, double fVolume, std::size_t nFrames,
                std::vector<uint8_t>* pOut);

    // The sample value, -1 to 1, as the format's bytes.
    void AppendSample(double fValue, std::vector<uint8_t>* pOut) const;

    // A click lasts this long.
    static constexpr double kPopMilliseconds = 2.0;

private:
    SSoundFormat m_Format;
    std::vector<double> m_Phases;
};
