#pragma once

#include <cstdint>

// A motion detector's offset, as its dialog edits it.
struct SOffset
{
    static constexpr int32_t kFeet = 0;
    static constexpr int32_t kMetres = 1;

    double m_fValue = 0.0;
    int32_t m_nUnit = kMetres;
};
