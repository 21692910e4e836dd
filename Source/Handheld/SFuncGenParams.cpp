/*
 * Packs a generator channel's settings into the library's record and back, byte by byte, so the
 * host's byte order does not matter.
 */
#include "Handheld/SFuncGenParams.h"

#include <cmath>

namespace
{
void PutInt(int32_t nValue, uint8_t* pBytes)
{
    // Unsigned bits carry negative values through: a phase of -1 becomes four 0xFF bytes, and
    // GetInt restores -1.
    const auto nBits = static_cast<uint32_t>(nValue);
    for (int n = 0; n < 4; ++n)
        pBytes[n] = static_cast<uint8_t>(nBits >> (8 * n));
}

int32_t GetInt(const uint8_t* pBytes)
{
    uint32_t nBits = 0;
    for (int n = 0; n < 4; ++n)
        nBits |= static_cast<uint32_t>(pBytes[n]) << (8 * n);
    return static_cast<int32_t>(nBits);
}
} // namespace

void SFuncGenParams::ConvertTo(tagHBIOSetFgenChannelParams* pRecord) const
{
    if (pRecord == nullptr)
        return;
    pRecord->m_Bytes[1] = waveform;
    PutInt(phase, pRecord->m_Bytes + 2);
    pRecord->m_Bytes[6] = gain;
    // 1.2345 Hz becomes 1234, stored as D2 04 00 00 and read back as 1.234.
    const double fMillihertz = std::floor(frequency * 1000.0);
    // Tested before the cast, which is undefined outside the int32_t range; such values become 0.
    PutInt(std::isfinite(fMillihertz) && fMillihertz >= 0.0 && fMillihertz <= 2147483647.0
               ? static_cast<int32_t>(fMillihertz)
               : 0,
           pRecord->m_Bytes + 7);
    pRecord->m_Bytes[11] = offset;
}

void SFuncGenParams::ConvertFrom(const tagHBIOSetFgenChannelParams& record)
{
    waveform = record.m_Bytes[1];
    phase = GetInt(record.m_Bytes + 2);
    gain = record.m_Bytes[6];
    frequency = GetInt(record.m_Bytes + 7) / 1000.0;
    offset = record.m_Bytes[11];
}
