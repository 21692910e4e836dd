#pragma once

#include <cstdint>

class ZIDISource;

// The record of the drop-counter calibration dialog.
struct SDropCalib
{
    // In: the present calibration's; out: the chosen one.
    double m_fDropsPerML = 0.0;
    ZIDISource* m_pSource = nullptr;
    uint64_t m_nChannelIndex = ~uint64_t(0);
};
