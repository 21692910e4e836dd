#pragma once

#include <cstdint>

// The library's record of one generator channel, 12 bytes: the channel, the waveform, the phase (32-bit
// little-endian), the gain, the frequency in millihertz (32-bit little-endian) and the steady-level steps.
struct tagHBIOSetFgenChannelParams
{
    uint8_t m_Bytes[12];
};

// The settings of one generator channel. Waveforms 0 to 4 are the window's, 5 a steady level of offset
// steps and 6 silences the channel; a phase of -1 leaves the unit's own.
struct SFuncGenParams
{
    static constexpr uint8_t kWaveformDC = 5;
    static constexpr uint8_t kWaveformSilent = 6;
    static constexpr int32_t kPhaseUnchanged = -1;

    uint8_t waveform = 0;
    int32_t phase = 0;
    uint8_t gain = 0;
    double frequency = 0.0;
    uint8_t offset = 0;

    // Bytes 1 to 11; the channel byte is the caller's. The frequency goes down to a whole millihertz.
    void ConvertTo(tagHBIOSetFgenChannelParams* pRecord) const;
    void ConvertFrom(const tagHBIOSetFgenChannelParams& record);
};
