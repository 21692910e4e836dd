/*
 * Packs a bus number and a chain of hub ports into one 32-bit location, either from plain numbers
 * or from a sysfs device name, whose parser hands its numbers to the packer.
 */
#include "Platform/USB/QBXUSBLocation.h"

#include <stdexcept>

uint32_t QBX_LocationFromBusAndPorts(uint32_t nBus, const std::vector<uint32_t>& vPorts)
{
    uint32_t nLocation = (nBus & 0xFF) << 24;
    int nShift = 20;
    for (uint32_t nPort : vPorts)
    {
        // Six port levels fit below the bus byte; deeper ones are left out.
        if (nShift < 0)
            break;
        nLocation |= (nPort & 0x0F) << nShift;
        nShift -= 4;
    }
    return nLocation;
}

uint32_t QBX_LocationFromUSBDeviceName(const std::string& sName)
{
    const size_t nDash = sName.find('-');
    // A colon marks an interface such as "1-2.3:1.0", not a device.
    if (nDash == std::string::npos || nDash == 0 || sName.find(':') != std::string::npos)
        return 0;
    try
    {
        const uint32_t nBus = static_cast<uint32_t>(std::stoul(sName.substr(0, nDash)));
        std::vector<uint32_t> vPorts;
        size_t nStart = nDash + 1;
        while (nStart < sName.size())
        {
            size_t nUsed = 0;
            vPorts.push_back(static_cast<uint32_t>(std::stoul(sName.substr(nStart), &nUsed)));
            nStart += nUsed;
            if (nStart < sName.size() && sName[nStart] != '.')
                return 0;
            ++nStart;
        }
        // "1-2.3" gives bus 1 and ports 2 and 3, so 0x01230000.
        return vPorts.empty() ? 0 : QBX_LocationFromBusAndPorts(nBus, vPorts);
    }
    catch (const std::exception&)
    {
        return 0;
    }
}
