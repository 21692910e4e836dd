#include "Support/Simulated/GSimulatedSamplingDevice.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string_view>

namespace
{
// Bytes kept waiting at most, as an interface's buffer would.
constexpr std::size_t kMaxQueuedBytes = 1 << 20;
} // namespace

GSimulatedSamplingDevice::GSimulatedSamplingDevice(GPortRef* pPortRef, GStdObject* pParent)
    : GSimulatedDevice(pPortRef, pParent)
{
    m_vChannels.resize(1);
}

void GSimulatedSamplingDevice::Configure(const std::vector<SSimulatedChannel>& vChannels, double fDeltaT)
{
    m_vChannels = vChannels;
    m_fDeltaT = fDeltaT;
}

void GSimulatedSamplingDevice::SetUnpaced(uint64_t nBudget)
{
    m_bPaced = false;
    m_nBudget = nBudget;
}

double GSimulatedSamplingDevice::Value(std::size_t nChannel, uint64_t nSample) const
{
    if (nChannel >= m_vChannels.size())
        return std::nan("");
    const SSimulatedChannel& c = m_vChannels[nChannel];
    const double fTime = static_cast<double>(nSample) * m_fDeltaT;
    const double fPhase = 2.0 * std::numbers::pi * c.m_fFrequency * fTime;
    if (c.m_bDigital)
        return std::floor(2.0 * c.m_fFrequency * fTime);
    switch (c.m_eWave)
    {
    case kSimulatedWaveRamp:
        return static_cast<double>(nSample);
    case kSimulatedWaveSine:
        return c.m_fAmplitude * std::sin(fPhase);
    case kSimulatedWaveSquare:
        return std::sin(fPhase) >= 0 ? c.m_fAmplitude : -c.m_fAmplitude;
    case kSimulatedWaveNoise:
    {
        // Seeded by the sample, so that a reading does not depend on who asked before.
        std::mt19937 generator(static_cast<uint32_t>(nSample * 2654435761u + nChannel));
        return c.m_fAmplitude * (2.0 * std::generate_canonical<double, 32>(generator) - 1.0);
    }
    default:
        return std::nan("");
    }
}

double GSimulatedSamplingDevice::ValueNow(std::size_t nChannel) const
{
    const double fElapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Created).count();
    return Value(nChannel, static_cast<uint64_t>(fElapsed / m_fDeltaT));
}

void GSimulatedSamplingDevice::AppendRecord(uint64_t nSample)
{
    auto put32 = [this](uint32_t n)
    {
        m_vOut.push_back(static_cast<uint8_t>(n >> 24));
        m_vOut.push_back(static_cast<uint8_t>(n >> 16));
        m_vOut.push_back(static_cast<uint8_t>(n >> 8));
        m_vOut.push_back(static_cast<uint8_t>(n));
    };
    m_vOut.push_back(kSyncByte);
    put32(static_cast<uint32_t>(nSample));
    for (std::size_t i = 0; i < m_vChannels.size(); ++i)
        put32(std::bit_cast<uint32_t>(static_cast<float>(Value(i, nSample))));
}

void GSimulatedSamplingDevice::Generate()
{
    if (!m_bSampling.load() || m_bDead.load())
        return;
    if (m_nOutRead > 0 && m_nOutRead == m_vOut.size())
    {
        m_vOut.clear();
        m_nOutRead = 0;
    }
    if (m_bBabbling.load())
    {
        // Bytes without a single sync byte among them.
        for (int i = 0; i < 512 && m_vOut.size() < kMaxQueuedBytes; ++i)
            m_vOut.push_back(static_cast<uint8_t>(m_Babble() % kSyncByte));
        return;
    }
    uint64_t nDue = m_nBudget;
    if (m_bPaced)
    {
        const double fElapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Start).count();
        nDue = static_cast<uint64_t>(fElapsed / m_fDeltaT) + 1;
    }
    const uint64_t nRecord = RecordSize(m_vChannels.size());
    for (uint64_t k = m_nSamplesSent.load(); k < nDue && m_vOut.size() + nRecord <= kMaxQueuedBytes; ++k)
    {
        AppendRecord(k);
        m_nSamplesSent.store(k + 1);
    }
}

int64_t GSimulatedSamplingDevice::OSBytesAvailable()
{
    if (!m_bSampling.load())
        return GSimulatedDevice::OSBytesAvailable();
    Generate();
    return static_cast<int64_t>(m_vOut.size() - m_nOutRead);
}

int64_t GSimulatedSamplingDevice::OSRead(void* pBuffer, uint64_t* pCount, uint64_t nTimeoutMs)
{
    if (m_bReadFails.load())
    {
        *pCount = 0;
        return -1;
    }
    if (!m_bSampling.load())
        return GSimulatedDevice::OSRead(pBuffer, pCount, nTimeoutMs);
    Generate();
    const uint64_t nTaken = std::min<uint64_t>(*pCount, m_vOut.size() - m_nOutRead);
    std::memcpy(pBuffer, m_vOut.data() + m_nOutRead, nTaken);
    m_nOutRead += nTaken;
    *pCount = nTaken;
    return 0;
}

int64_t GSimulatedSamplingDevice::OSWrite(void* pBuffer, uint64_t* pCount)
{
    const std::string_view written(static_cast<const char*>(pBuffer), *pCount);
    if (written == kStartCommand)
    {
        m_vOut.clear();
        m_nOutRead = 0;
        m_nSamplesSent.store(0);
        m_Start = std::chrono::steady_clock::now();
        m_bSampling.store(true);
    }
    else if (written == kHaltCommand)
    {
        m_bSampling.store(false);
    }
    return GSimulatedDevice::OSWrite(pBuffer, pCount);
}

int64_t GSimulatedSamplingDevice::OSClearIO()
{
    m_vOut.clear();
    m_nOutRead = 0;
    return GSimulatedDevice::OSClearIO();
}
