#pragma once

#include "Collection/GDeviceIO.h"
#include "Sensors/EProbeType.h"

#include <memory>
#include <vector>

class GProbeboxScan;

// The sensor DAQ box as a port (object type 61): no byte stream, but a scan of channels read as
// interleaved sample blocks, digital output lines and resistor identification, all through the driver
// seam (GProbeboxDriver). The scan's channel count is the stride of its samples.
class GProbeboxDevice : public GDeviceIO
{
public:
    GProbeboxDevice(GStdObject* pParent, GPortRef* pPortRef);
    ~GProbeboxDevice() override;

    // The boxes the acquisition manager found last.
    static std::vector<cppstring> m_snapshotOfAvailableDevices;

    int64_t OSOpen(GPortRef* pPortRef) override;
    int64_t OSClose() override;
    int64_t OSBytesAvailable() override { return 0; }
    int64_t OSRead(void* pBuffer, uint64_t* pCount, uint64_t nTimeoutMs) override;
    int64_t OSWrite(void* pBuffer, uint64_t* pCount) override;
    int64_t OSClearIO() override { return 0; }

    static std::vector<cppstring> OSGetAvailableDevices();
    static cppstring OSGetNIDAQVersionString();
    // Not called in this system.
    static cppstring OSGetAvailableDevicesOfType() { return cppstring(); }
    static bool OSRequiresSystemDevicePicker() { return false; }
    static bool OSRunSystemDevicePicker() { return false; }

    // -1 without an open box.
    int64_t OSCreateChannel(unsigned long nDeviceChannel, EProbeType eProbeType);
    void OSConfigureTiming(double fIntervalSeconds, unsigned long nBufferSize);
    void OSStartCollecting();
    void OSStopCollecting();
    unsigned long OSGetAvailableSamplesPerChannel();
    // The largest count means every waiting sample.
    void OSReadAnalogSamples(std::vector<double>* pSamples, unsigned long nMax);
    void OSDigitalOut(unsigned long nValue);
    void OSAutoIDSensors(std::vector<int32_t>* pIDs);
    void OSReadDDSMemoryBlock(unsigned long nDeviceChannel, uint8_t* pBlock);
    // The channels in the scan, the stride of interleaved samples.
    unsigned long GetNumScanChannels() const { return m_nScanChannels; }

    // -- Resistor identification: the ID line's code between two reference codes, as kilohm and auto-ID.
    unsigned long CalculateResistorID(double fCode, double fReference1, double fReference2,
                                      bool bAnalog) const;
    static double CodeToResistance(double fGainFactor, double fCode, double fReference1, double fReference2,
                                   double fResistorFactor);
    // Offset and gain of a line whose code is offset + gain × GetGrValue(R), through two known resistances.
    static double GetADCOffset(double fR1, double fR2, double fCode1, double fCode2);
    static double GetQsys(double fR1, double fR2, double fCode1, double fCode2);
    // The divider ratio of a sensor resistance: 33.2 kilohm over it in parallel with 66.4 kilohm.
    static double GetGrValue(double fResistance);
    static double ParallelResistance(double fA, double fB);
    // --

private:
    std::unique_ptr<GProbeboxScan> m_pScan;
    unsigned long m_nScanChannels = 0;
};
