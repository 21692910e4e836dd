#pragma once

#include <cstdint>

// Analog-output settings: the waveform (0: no output), frequency, amplitude, and whether document
// constants are made for them.
struct SAnalogOut
{
    int32_t m_nWaveform = 0;
    double m_fFrequency = 1.0;
    double m_fAmplitude = 2.0;
    bool m_bCreateConstants = false;
};
