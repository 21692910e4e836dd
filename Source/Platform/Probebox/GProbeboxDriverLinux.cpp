// No Linux driver exists for the box's data-acquisition part: no box is listed, and a box opened anyway
// delivers no samples, identifies nothing and drives no lines.
#include "Transports/Probebox/GProbeboxDriver.h"

namespace
{
class GStubScan : public GProbeboxScan
{
public:
    int64_t CreateChannel(unsigned long /*nDeviceChannel*/, EProbeType /*eProbeType*/) override { return 0; }
    void ConfigureTiming(double /*fIntervalSeconds*/, unsigned long /*nBufferSize*/) override {}
    void StartCollecting() override {}
    void StopCollecting() override {}
    unsigned long GetAvailableSamplesPerChannel() override { return 0; }
    void ReadAnalogSamples(std::vector<double>* /*pSamples*/, unsigned long /*nMax*/) override {}
    void DigitalOut(unsigned long /*nValue*/) override {}
    void AutoIDSensors(std::vector<int32_t>* /*pIDs*/) override {}
    void ReadDDSMemoryBlock(unsigned long /*nDeviceChannel*/, uint8_t* /*pBlock*/) override {}
};

class GStubDriver : public GProbeboxDriver
{
public:
    std::vector<cppstring> GetAvailableDevices() override { return {}; }
    cppstring GetNIDAQVersionString() override { return L"Not Supported"; }
    std::unique_ptr<GProbeboxScan> Open(const cppstring& /*sLocation*/, int64_t* pStatus) override
    {
        if (pStatus != nullptr)
            *pStatus = 0;
        return std::make_unique<GStubScan>();
    }
};
} // namespace

GProbeboxDriver& GProbeboxDriver::Platform()
{
    static GStubDriver s_Driver;
    return s_Driver;
}
