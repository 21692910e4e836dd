#pragma once

#include <cstdint>

// USB vendor IDs of the other makers whose devices the program talks to; the maker's own comes from
// GDeviceIO::GetMakerUSBVendorID.
namespace GUSBVendors
{
inline constexpr uint32_t kFTDI = 0x0403;
inline constexpr uint32_t kOceanOptics = 0x2457;
inline constexpr uint32_t kNationalInstruments = 0x3923;
// A second-generation handheld in viewer mode shows itself as a USB network device of this vendor.
inline constexpr uint32_t kUSBNetwork = 0x0525;
} // namespace GUSBVendors
