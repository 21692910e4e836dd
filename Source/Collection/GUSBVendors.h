#pragma once

#include <cstdint>

// USB vendor IDs of the other makers whose devices the program talks to; the maker's own comes from
// GDeviceIO::GetMakerUSBVendorID.
namespace GUSBVendors
{
inline constexpr uint32_t kFTDI = 0x0403;
inline constexpr uint32_t kOceanOptics = 0x2457;
inline constexpr uint32_t kNationalInstruments = 0x3923;
} // namespace GUSBVendors
