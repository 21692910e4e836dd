#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Our layer in place of the maker's spectrometer library, as far as the program calls it: the attached
// spectrometers by USB location and their serial numbers. No real spectrometer answers behind it yet; the
// attached units are simulated ones that tests put there. Thread-safe.
constexpr int32_t kSpecNoError = 0;
constexpr int32_t kSpecErrorNoDevice = -1;
constexpr int32_t kSpecErrorBufferTooSmall = -2;
// The library's own lock could not be taken in time.
constexpr int32_t kSpecErrorMutexTimeout = -10;

// The library's measuring modes.
enum SpecChannelType : int32_t
{
    kSpecChannelRaw = 0,
    kSpecChannelAbsorbance = 1,
    kSpecChannelTransmittance = 2,
    kSpecChannelIntensity = 3,
    kSpecChannelFluorescence1 = 4,
    kSpecChannelFluorescence2 = 5,
    kSpecChannelFluorescenceLED = 6,
};

// The UTF-8 serial number of the spectrometer at the location, ended by a zero in the buffer.
int32_t Spec_GetSerialNumberByLocation(uint32_t nLocation, char* pBuffer, uint32_t nBufferSize);
// The locations of the attached spectrometers, in location order.
std::vector<uint32_t> Spec_GetDeviceLocations();

// -- The simulated units: serial numbers by location; the next reads that time out on the lock.
void Spec_SetSimulatedDevices(const std::map<uint32_t, std::string>& devices);
void Spec_SetMutexTimeouts(int nReads);
// --
