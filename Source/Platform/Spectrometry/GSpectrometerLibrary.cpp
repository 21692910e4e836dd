#include "Platform/Spectrometry/GSpectrometerLibrary.h"

#include <cstring>
#include <mutex>

namespace
{
std::mutex gMutex;
std::map<uint32_t, std::string> gDevices;
int gMutexTimeouts = 0;
} // namespace

int32_t Spec_GetSerialNumberByLocation(uint32_t nLocation, char* pBuffer, uint32_t nBufferSize)
{
    std::lock_guard<std::mutex> lock(gMutex);
    if (gMutexTimeouts > 0)
    {
        --gMutexTimeouts;
        return kSpecErrorMutexTimeout;
    }
    const auto it = gDevices.find(nLocation);
    if (it == gDevices.end())
        return kSpecErrorNoDevice;
    if (pBuffer == nullptr || nBufferSize <= it->second.size())
        return kSpecErrorBufferTooSmall;
    std::memcpy(pBuffer, it->second.c_str(), it->second.size() + 1);
    return kSpecNoError;
}

std::vector<uint32_t> Spec_GetDeviceLocations()
{
    std::lock_guard<std::mutex> lock(gMutex);
    std::vector<uint32_t> vLocations;
    for (const auto& [nLocation, sSerial] : gDevices)
        vLocations.push_back(nLocation);
    return vLocations;
}

void Spec_SetSimulatedDevices(const std::map<uint32_t, std::string>& devices)
{
    std::lock_guard<std::mutex> lock(gMutex);
    gDevices = devices;
}

void Spec_SetMutexTimeouts(int nReads)
{
    std::lock_guard<std::mutex> lock(gMutex);
    gMutexTimeouts = nReads;
}
