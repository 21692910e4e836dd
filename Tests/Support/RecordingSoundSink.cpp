/*
 * Replaces the sound device with sinks that store the bytes they are given, so tests can examine
 * what was played. Constructing the recorder installs a factory, and each sink it makes adds a
 * stream to the shared state when opened. The playing side writes while the test reads or waits,
 * so both sides go through one mutex, and a condition variable wakes the waiting test.
 */
#include "Support/RecordingSoundSink.h"

#include <condition_variable>
#include <thread>

// Held through shared_ptr by the recorder, the factory and every sink, so a sink that outlives the
// recorder still has somewhere to write. The mutex guards all the other data.
struct StRecordingSoundSink::SShared
{
    mutable std::mutex m_Mutex;
    mutable std::condition_variable m_Changed;
    std::vector<SStream> m_Streams;
    std::size_t m_nOpened = 0;
    bool m_bDeviceMissing = false;
};

namespace
{
// A few seconds at the largest format; beyond it the sink only takes the bytes.
constexpr std::size_t kMaxBytes = 4u * 44100u * 2u * 4u;

class RecordingSink : public GSoundSink
{
public:
    explicit RecordingSink(std::shared_ptr<StRecordingSoundSink::SShared> pShared)
        : m_pShared(std::move(pShared))
    {
    }
    bool Open(const SSoundFormat& format) override
    {
        std::lock_guard<std::mutex> lock(m_pShared->m_Mutex);
        // Counts attempts, so an open refused for a missing device is included although it adds no
        // stream.
        ++m_pShared->m_nOpened;
        if (m_pShared->m_bDeviceMissing)
            return false;
        // An index is kept, not a pointer, because a later stream may make the vector move its
        // elements.
        m_nStream = m_pShared->m_Streams.size();
        m_pShared->m_Streams.push_back({format, {}, false});
        m_pShared->m_Changed.notify_all();
        return true;
    }
    bool Write(const uint8_t* pBytes, std::size_t nBytes) override
    {
        {
            std::lock_guard<std::mutex> lock(m_pShared->m_Mutex);
            std::vector<uint8_t>& vBytes = m_pShared->m_Streams[m_nStream].m_Bytes;
            // A block is kept whole or dropped whole, and the write succeeds in both cases. The
            // limit is 1,411,200 bytes, four seconds of 32-bit stereo at 44100.
            if (vBytes.size() + nBytes <= kMaxBytes)
                vBytes.insert(vBytes.end(), pBytes, pBytes + nBytes);
            m_pShared->m_Changed.notify_all();
        }
        // A device takes its time; the recorder lets the writer go round again.
        std::this_thread::yield();
        return true;
    }
    void Drain() override
    {
        std::lock_guard<std::mutex> lock(m_pShared->m_Mutex);
        // Nothing is really playing, so there is nothing to wait for; the call is only noted.
        m_pShared->m_Streams[m_nStream].m_bDrained = true;
    }

private:
    std::shared_ptr<StRecordingSoundSink::SShared> m_pShared;
    std::size_t m_nStream = 0;
};
} // namespace

StRecordingSoundSink::StRecordingSoundSink(bool bDeviceMissing) : m_pShared(std::make_shared<SShared>())
{
    // Set before the factory is installed, so the first sink already sees it.
    m_pShared->m_bDeviceMissing = bDeviceMissing;
    GSoundSink::SetFactory([pShared = m_pShared] { return std::make_unique<RecordingSink>(pShared); });
}

StRecordingSoundSink::~StRecordingSoundSink()
{
    // Clears the factory whoever installed it, so two recorders must not be alive together.
    GSoundSink::SetFactory(nullptr);
}

std::vector<StRecordingSoundSink::SStream> StRecordingSoundSink::Streams() const
{
    std::lock_guard<std::mutex> lock(m_pShared->m_Mutex);
    // Returns a copy made under the lock, which the test can read while playback goes on.
    return m_pShared->m_Streams;
}

std::size_t StRecordingSoundSink::OpenCount() const
{
    std::lock_guard<std::mutex> lock(m_pShared->m_Mutex);
    return m_pShared->m_nOpened;
}

bool StRecordingSoundSink::WaitForFrames(std::size_t nFrames, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(m_pShared->m_Mutex);
    // The condition is tested before waiting and on each wake, so data that arrived earlier
    // counts. False means the time ran out.
    return m_pShared->m_Changed.wait_for(lock, timeout,
                                         [&]
                                         {
                                             if (m_pShared->m_Streams.empty())
                                                 return false;
                                             // Only the newest stream is measured. In 16-bit
                                             // stereo a frame is 4 bytes, so 100 frames need 400;
                                             // more than 352,800 such frames can never be reached
                                             // because of the size limit.
                                             const SStream& stream = m_pShared->m_Streams.back();
                                             const std::size_t nFrameBytes =
                                                 static_cast<std::size_t>(stream.m_Format.m_nChannels *
                                                                          stream.m_Format.m_nBytesPerSample);
                                             return stream.m_Bytes.size() >= nFrames * nFrameBytes;
                                         });
}

std::vector<double> StRecordingSoundSink::Channel(const SStream& stream, int32_t nChannel)
{
    const int32_t nBytes = stream.m_Format.m_nBytesPerSample;
    const std::size_t nFrameBytes = static_cast<std::size_t>(stream.m_Format.m_nChannels * nBytes);
    std::vector<double> vSamples;
    // Channel 1 of 16-bit stereo starts at byte 2 and moves on by 4. An incomplete sample at the
    // end is left out. The format must have at least one channel, or the loop would not advance.
    for (std::size_t nAt = static_cast<std::size_t>(nChannel * nBytes); nAt + nBytes <= stream.m_Bytes.size();
         nAt += nFrameBytes)
    {
        const uint8_t* p = &stream.m_Bytes[nAt];
        // Scales full positive level to 1.0. One-byte samples are unsigned with silence at 128;
        // wider ones are signed, low byte first, and any width other than 1 or 2 is read as four
        // bytes. The lowest value falls just below -1.
        if (nBytes == 1)
            vSamples.push_back((p[0] - 128.0) / 127.0);
        else if (nBytes == 2)
            vSamples.push_back(static_cast<int16_t>(p[0] | (p[1] << 8)) / 32767.0);
        else
            vSamples.push_back(static_cast<int32_t>(static_cast<uint32_t>(p[0]) |
                                                    (static_cast<uint32_t>(p[1]) << 8) |
                                                    (static_cast<uint32_t>(p[2]) << 16) |
                                                    (static_cast<uint32_t>(p[3]) << 24)) /
                               2147483647.0);
    }
    return vSamples;
}
