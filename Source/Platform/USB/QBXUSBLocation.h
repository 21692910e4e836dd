#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A USB location: the bus in the top byte, then one nibble per port level from the root hub down.
uint32_t QBX_LocationFromBusAndPorts(uint32_t nBus, const std::vector<uint32_t>& vPorts);
// The location of a sysfs USB device name such as "1-2.3" (0 when the name is not one).
uint32_t QBX_LocationFromUSBDeviceName(const std::string& sName);
