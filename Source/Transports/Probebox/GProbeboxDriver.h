#pragma once

#include "Base/QBXTypes.h"
#include "Sensors/EProbeType.h"

#include <cstdint>
#include <memory>
#include <vector>

// One opened box's data-acquisition part: a scan of channels (one per sensor, in the order created) that
// delivers interleaved sample blocks, the digital output lines, the sensors' identification codes and
// their memory.
class GProbeboxScan
{
public:
    virtual ~GProbeboxScan() = default;
    // 0 when the device channel joined the scan.
    virtual int64_t CreateChannel(unsigned long nDeviceChannel, EProbeType eProbeType) = 0;
    virtual void ConfigureTiming(double fIntervalSeconds, unsigned long nBufferSize) = 0;
    virtual void StartCollecting() = 0;
    virtual void StopCollecting() = 0;
    virtual unsigned long GetAvailableSamplesPerChannel() = 0;
    // Appends at most nMax waiting samples, one per scan channel in scan order, as raw values.
    virtual void ReadAnalogSamples(std::vector<double>* pSamples, unsigned long nMax) = 0;
    virtual void DigitalOut(unsigned long nValue) = 0;
    // One auto-ID per channel index 1 to 4, or none.
    virtual void AutoIDSensors(std::vector<int32_t>* pIDs) = 0;
    virtual void ReadDDSMemoryBlock(unsigned long nDeviceChannel, uint8_t* pBlock) = 0;
};

// The seam to the box's data-acquisition driver: the platform's half (Source/Platform/Probebox/) unless a
// test installs its own.
class GProbeboxDriver
{
public:
    virtual ~GProbeboxDriver() = default;
    // The locations of the attached boxes.
    virtual std::vector<cppstring> GetAvailableDevices() = 0;
    virtual cppstring GetNIDAQVersionString() = 0;
    // The box at the location, opened; null with the failure in the status.
    virtual std::unique_ptr<GProbeboxScan> Open(const cppstring& sLocation, int64_t* pStatus) = 0;

    // The installed driver, else the platform's.
    static GProbeboxDriver& Current();
    // Null gives the platform's back; the caller keeps the driver alive while installed.
    static void Install(GProbeboxDriver* pDriver);
    static GProbeboxDriver& Platform();
};
