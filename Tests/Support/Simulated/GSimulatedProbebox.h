#pragma once

#include "Transports/Probebox/GProbeboxDriver.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

// A sensor DAQ box behind the driver seam, installed while it lives: the locations it lists, the raw value
// each device channel reads (every block alternates a unit above and below it, so a mean is that value),
// the scans a started scan holds, the sensors' IDs, and what the source asked of it.
class GSimulatedProbebox : public GProbeboxDriver
{
public:
    GSimulatedProbebox();
    ~GSimulatedProbebox() override;
    GSimulatedProbebox(const GSimulatedProbebox&) = delete;
    GSimulatedProbebox& operator=(const GSimulatedProbebox&) = delete;

    void SetLocations(std::vector<cppstring> vLocations);
    void SetVersion(cppstring sVersion);
    void SetOpenStatus(int64_t nStatus);
    void SetChannelValue(unsigned long nDeviceChannel, double fRaw);
    // Scans waiting once a scan starts; 0 makes every wait run out.
    void SetScansReady(unsigned long nScans);
    void SetAutoIDs(std::vector<int32_t> vIDs);
    // The next creations of the device channel fail.
    void FailCreate(unsigned long nDeviceChannel, int nTimes);
    void SetDDSBlock(std::vector<uint8_t> vBlock);

    // The device channels in scan order, as last created.
    std::vector<unsigned long> ScanChannels() const;
    std::vector<unsigned long> DigitalOuts() const;
    std::vector<std::pair<double, unsigned long>> Timings() const;
    unsigned long DDSChannelRead() const;
    int Opens() const;
    int Starts() const;
    int Stops() const;
    bool Running() const;

    std::vector<cppstring> GetAvailableDevices() override;
    cppstring GetNIDAQVersionString() override;
    std::unique_ptr<GProbeboxScan> Open(const cppstring& sLocation, int64_t* pStatus) override;

private:
    class GScan;
    friend class GScan;

    mutable std::mutex m_Mutex;
    std::vector<cppstring> m_vLocations;
    cppstring m_sVersion = L"Simulated 1.0";
    int64_t m_nOpenStatus = 0;
    std::map<unsigned long, double> m_Values;
    unsigned long m_nScansReady = 100;
    std::vector<int32_t> m_vAutoIDs;
    std::map<unsigned long, int> m_FailCreates;
    std::vector<uint8_t> m_vDDSBlock;
    std::vector<unsigned long> m_vScanChannels;
    std::vector<unsigned long> m_vDigitalOuts;
    std::vector<std::pair<double, unsigned long>> m_vTimings;
    unsigned long m_nDDSChannel = ~0UL;
    unsigned long m_nWaiting = 0;
    unsigned long m_nSamplesTaken = 0;
    int m_nOpens = 0;
    int m_nStarts = 0;
    int m_nStops = 0;
    bool m_bRunning = false;
};
