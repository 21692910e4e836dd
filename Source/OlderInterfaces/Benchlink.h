#pragma once

// What the older interface's family shares with the rest of the system.
namespace Benchlink
{
// The temperature units as the older interface and the calibration records write them, never localised.
inline constexpr wchar_t ksNonLocalizedUnitsCelsius[] = L"C";
inline constexpr wchar_t ksNonLocalizedUnitsFarenheit[] = L"F";
inline constexpr wchar_t ksNonLocalizedUnitsKelvin[] = L"K";
} // namespace Benchlink
