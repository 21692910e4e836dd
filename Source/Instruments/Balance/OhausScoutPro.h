#pragma once

#include <cstdint>

// The line and the version questions of Ohaus balances.
namespace OhausScoutPro
{
constexpr long kSerialBaud = 2400;
// The Scout SKX's FT-X adapter runs faster.
constexpr long kSerialBaud_FTDI_FTX = 9600;
constexpr long kInputBufferSize = 6144;
// By balance model: Scout Pro, Adventurer Pro, Scout SKX.
inline constexpr const char* k_VersionInfo[] = {"V\r\n", "PV\r\n", "PV\r\n"};
} // namespace OhausScoutPro
