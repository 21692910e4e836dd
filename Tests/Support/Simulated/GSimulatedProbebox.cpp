/*
 * Imitates a data acquisition box by answering driver calls from values the test has set and
 * logging what was asked. Open hands out a GScan, on which channels are created, collecting is
 * started and samples are read. The scan keeps its state in the box, under the box's m_Mutex, so
 * the test can change values and read the logs while another thread collects. The box must outlive
 * its scans.
 */
#include "Support/Simulated/GSimulatedProbebox.h"

#include <algorithm>
#include <cstring>

// Holds nothing but a reference to the box, so two scans of one box would share channels, waiting
// scans and counts.
class GSimulatedProbebox::GScan : public GProbeboxScan
{
public:
    explicit GScan(GSimulatedProbebox& box) : m_Box(box) {}

    int64_t CreateChannel(unsigned long nDeviceChannel, EProbeType /*eProbeType*/) override
    {
        std::lock_guard<std::mutex> lock(m_Box.m_Mutex);
        // A channel without an entry gets a count of 0 here and so succeeds.
        int& nFails = m_Box.m_FailCreates[nDeviceChannel];
        if (nFails > 0)
        {
            // With a count of 2, two calls return -1 and the third adds the channel.
            --nFails;
            return -1;
        }
        m_Box.m_vScanChannels.push_back(nDeviceChannel);
        return 0;
    }
    void ConfigureTiming(double fIntervalSeconds, unsigned long nBufferSize) override
    {
        std::lock_guard<std::mutex> lock(m_Box.m_Mutex);
        m_Box.m_vTimings.emplace_back(fIntervalSeconds, nBufferSize);
    }
    void StartCollecting() override
    {
        std::lock_guard<std::mutex> lock(m_Box.m_Mutex);
        ++m_Box.m_nStarts;
        m_Box.m_bRunning = true;
        // Refilled at each start, so a new SetScansReady value shows only from the next start.
        m_Box.m_nWaiting = m_Box.m_nScansReady;
    }
    void StopCollecting() override
    {
        std::lock_guard<std::mutex> lock(m_Box.m_Mutex);
        ++m_Box.m_nStops;
        m_Box.m_bRunning = false;
    }
    unsigned long GetAvailableSamplesPerChannel() override
    {
        std::lock_guard<std::mutex> lock(m_Box.m_Mutex);
        return m_Box.m_bRunning ? m_Box.m_nWaiting : 0;
    }
    void ReadAnalogSamples(std::vector<double>* pSamples, unsigned long nMax) override
    {
        std::lock_guard<std::mutex> lock(m_Box.m_Mutex);
        // The check for no channels also protects the division below.
        const std::size_t nChannels = m_Box.m_vScanChannels.size();
        if (!m_Box.m_bRunning || nChannels == 0)
            return;
        // nMax counts samples over all channels: with 3 channels and room for 100, at most 33
        // whole scans are read.
        const unsigned long nScans = std::min<unsigned long>(m_Box.m_nWaiting, nMax / nChannels);
        for (unsigned long s = 0; s < nScans; ++s)
        {
            // The count runs on across reads and restarts. A value of 5 reads 4, 6, 4, 6, so its
            // mean is exactly 5 over an even number of scans.
            const double fWobble = (m_Box.m_nSamplesTaken++ % 2 == 0) ? -1.0 : 1.0;
            // Samples are appended scan by scan, in the order the channels were created. A channel
            // with no value set reads as 0 plus the wobble.
            for (const unsigned long nChannel : m_Box.m_vScanChannels)
                pSamples->push_back(m_Box.m_Values[nChannel] + fWobble);
        }
        m_Box.m_nWaiting -= nScans;
    }
    void DigitalOut(unsigned long nValue) override
    {
        std::lock_guard<std::mutex> lock(m_Box.m_Mutex);
        m_Box.m_vDigitalOuts.push_back(nValue);
    }
    void AutoIDSensors(std::vector<int32_t>* pIDs) override
    {
        std::lock_guard<std::mutex> lock(m_Box.m_Mutex);
        *pIDs = m_Box.m_vAutoIDs;
    }
    void ReadDDSMemoryBlock(unsigned long nDeviceChannel, uint8_t* pBlock) override
    {
        std::lock_guard<std::mutex> lock(m_Box.m_Mutex);
        m_Box.m_nDDSChannel = nDeviceChannel;
        // Copies as many bytes as SetDDSBlock was given, so the caller's buffer must hold at least
        // that many.
        std::memcpy(pBlock, m_Box.m_vDDSBlock.data(), m_Box.m_vDDSBlock.size());
    }

private:
    GSimulatedProbebox& m_Box;
};

GSimulatedProbebox::GSimulatedProbebox()
{
    GProbeboxDriver::Install(this);
}

GSimulatedProbebox::~GSimulatedProbebox()
{
    // Clears the driver so that no pointer to this box stays behind; a driver installed earlier is
    // not put back.
    GProbeboxDriver::Install(nullptr);
}

void GSimulatedProbebox::SetLocations(std::vector<cppstring> vLocations)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_vLocations = std::move(vLocations);
}

void GSimulatedProbebox::SetVersion(cppstring sVersion)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_sVersion = std::move(sVersion);
}

void GSimulatedProbebox::SetOpenStatus(int64_t nStatus)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_nOpenStatus = nStatus;
}

void GSimulatedProbebox::SetChannelValue(unsigned long nDeviceChannel, double fRaw)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Takes effect at the next read, even in a running scan.
    m_Values[nDeviceChannel] = fRaw;
}

void GSimulatedProbebox::SetScansReady(unsigned long nScans)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_nScansReady = nScans;
}

void GSimulatedProbebox::SetAutoIDs(std::vector<int32_t> vIDs)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_vAutoIDs = std::move(vIDs);
}

void GSimulatedProbebox::FailCreate(unsigned long nDeviceChannel, int nTimes)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Sets the failures still to come rather than adding to them; 0 ends them.
    m_FailCreates[nDeviceChannel] = nTimes;
}

void GSimulatedProbebox::SetDDSBlock(std::vector<uint8_t> vBlock)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_vDDSBlock = std::move(vBlock);
}

std::vector<unsigned long> GSimulatedProbebox::ScanChannels() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_vScanChannels;
}

std::vector<unsigned long> GSimulatedProbebox::DigitalOuts() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_vDigitalOuts;
}

std::vector<std::pair<double, unsigned long>> GSimulatedProbebox::Timings() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_vTimings;
}

unsigned long GSimulatedProbebox::DDSChannelRead() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Stays at ~0UL until a block has been read.
    return m_nDDSChannel;
}

int GSimulatedProbebox::Opens() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_nOpens;
}

int GSimulatedProbebox::Starts() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_nStarts;
}

int GSimulatedProbebox::Stops() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_nStops;
}

bool GSimulatedProbebox::Running() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_bRunning;
}

std::vector<cppstring> GSimulatedProbebox::GetAvailableDevices()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_vLocations;
}

cppstring GSimulatedProbebox::GetNIDAQVersionString()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_sVersion;
}

// The location is ignored: whichever is asked for, the same box opens.
std::unique_ptr<GProbeboxScan> GSimulatedProbebox::Open(const cppstring& /*sLocation*/, int64_t* pStatus)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    *pStatus = m_nOpenStatus;
    // The status has already been passed on, so the caller gets the code along with the null scan.
    // Failed opens are not counted.
    if (m_nOpenStatus != 0)
        return nullptr;
    ++m_nOpens;
    // A box opened again starts its scan afresh.
    m_vScanChannels.clear();
    // Timings, digital outputs and the start and stop counts are kept, so they cover the box's
    // whole life.
    m_bRunning = false;
    return std::make_unique<GScan>(*this);
}
