#pragma once

#include "Platform/Audio/GSoundSink.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

// Puts a recorder in place of the desktop's sound while it lives: every sink opened meanwhile records
// what it is given as one stream (at most a few seconds of it), or refuses to open when asked to.
class StRecordingSoundSink
{
public:
    explicit StRecordingSoundSink(bool bDeviceMissing = false);
    ~StRecordingSoundSink();
    StRecordingSoundSink(const StRecordingSoundSink&) = delete;
    StRecordingSoundSink& operator=(const StRecordingSoundSink&) = delete;

    struct SStream
    {
        SSoundFormat m_Format;
        std::vector<uint8_t> m_Bytes;
        bool m_bDrained = false;
    };
    std::vector<SStream> Streams() const;
    std::size_t OpenCount() const;
    // Waits, with a bound, until the newest stream holds that many frames.
    bool WaitForFrames(std::size_t nFrames,
                       std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    // The samples of one output channel of a stream, -1 to 1.
    static std::vector<double> Channel(const SStream& stream, int32_t nChannel);

    struct SShared;

private:
    std::shared_ptr<SShared> m_pShared;
};
