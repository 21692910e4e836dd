#pragma once

#include "Support/Simulated/GSimulatedDevice.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

// The signal a simulated channel gives at sample k.
enum ESimulatedWave : int32_t
{
    kSimulatedWaveRamp = 0,   // k
    kSimulatedWaveSine = 1,   // amplitude × sin(2π × frequency × k·dt)
    kSimulatedWaveSquare = 2, // ±amplitude at the frequency
    kSimulatedWaveNoise = 3,  // seeded uniform noise in ±amplitude
    kSimulatedWaveNaN = 4,    // no reading
};

struct SSimulatedChannel
{
    ESimulatedWave m_eWave = kSimulatedWaveRamp;
    double m_fAmplitude = 1.0;
    double m_fFrequency = 1.0;
    // A digital channel sends its events: the count of the square wave's edges so far.
    bool m_bDigital = false;
};

// A simulated interface that samples on its own clock once told to start, until told to halt:
// sample k at k·dt. Each sample is one record: the sync byte, the 32-bit index, then one 32-bit float per
// channel, all high byte first. Real time paces it at 1 to 10^6 samples a second; unpaced, it hands out
// its budget of samples as fast as they are read. On demand it falls silent, babbles or fails its reads.
class GSimulatedSamplingDevice : public GSimulatedDevice
{
public:
    static constexpr uint8_t kSyncByte = 0xA5;
    // Whole writes of their own, so that no other bytes written to the device start or halt it.
    static constexpr char kStartCommand[] = "\x02S";
    static constexpr char kHaltCommand[] = "\x02H";

    explicit GSimulatedSamplingDevice(GPortRef* pPortRef, GStdObject* pParent = nullptr);

    // Set before a start.
    void Configure(const std::vector<SSimulatedChannel>& vChannels, double fDeltaT);
    void SetUnpaced(uint64_t nBudget);
    static uint64_t RecordSize(std::size_t nChannels) { return 5 + 4 * nChannels; }
    std::size_t GetNumChannels() const { return m_vChannels.size(); }
    double GetDeltaT() const { return m_fDeltaT; }
    // The channel's value at the device's clock now, for live readouts.
    double ValueNow(std::size_t nChannel) const;
    double Value(std::size_t nChannel, uint64_t nSample) const;
    bool IsSampling() const { return m_bSampling.load(); }
    uint64_t GetSamplesSent() const { return m_nSamplesSent.load(); }

    int64_t OSBytesAvailable() override;
    int64_t OSRead(void* pBuffer, uint64_t* pCount, uint64_t nTimeoutMs) override;
    int64_t OSWrite(void* pBuffer, uint64_t* pCount) override;
    int64_t OSClearIO() override;

    // Faults, from any thread.
    std::atomic<bool> m_bDead{false};
    std::atomic<bool> m_bBabbling{false};
    std::atomic<bool> m_bReadFails{false};

private:
    void Generate();
    void AppendRecord(uint64_t nSample);

    std::vector<SSimulatedChannel> m_vChannels;
    double m_fDeltaT = 0.01;
    bool m_bPaced = true;
    uint64_t m_nBudget = 0;
    std::atomic<bool> m_bSampling{false};
    std::chrono::steady_clock::time_point m_Start;
    std::atomic<uint64_t> m_nSamplesSent{0};
    std::vector<uint8_t> m_vOut;
    std::size_t m_nOutRead = 0;
    std::mt19937 m_Babble{7};
    const std::chrono::steady_clock::time_point m_Created = std::chrono::steady_clock::now();
};
