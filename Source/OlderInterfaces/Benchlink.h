#pragma once

#include <cstdint>

// What the older interface's family shares with the rest of the system.
namespace Benchlink
{
// The temperature units as the older interface and the calibration records write them, never localised.
inline constexpr wchar_t ksNonLocalizedUnitsCelsius[] = L"C";
inline constexpr wchar_t ksNonLocalizedUnitsFarenheit[] = L"F";
inline constexpr wchar_t ksNonLocalizedUnitsKelvin[] = L"K";

// Stands for an old channel number that names no channel.
inline constexpr uint64_t kNoChannelIndex = ~uint64_t(0);

// A channel of the older 31-channel numbering as a channel index: 0 is channel 1, 1 to 6 stay, 11 and 12
// are the digital channels 5 and 6; kNoChannelIndex for any other number.
constexpr uint64_t ConvertFromOld31ChannelNumToIndex(uint64_t nOldChannel)
{
    if (nOldChannel == 0)
        return 1;
    if (nOldChannel <= 6)
        return nOldChannel;
    if (nOldChannel == 11 || nOldChannel == 12)
        return nOldChannel - 6;
    return kNoChannelIndex;
}
} // namespace Benchlink
