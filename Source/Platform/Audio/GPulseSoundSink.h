/*
 * Declares the desktop's sink, which owns one playback stream from a successful Open until its
 * destructor frees it.
 */
#pragma once

#include "Platform/Audio/GSoundSink.h"

struct pa_simple;

// Plays through PulseAudio's simple, blocking API.
class GPulseSoundSink : public GSoundSink
{
public:
    ~GPulseSoundSink() override;
    bool Open(const SSoundFormat& format) override;
    bool Write(const uint8_t* pBytes, std::size_t nBytes) override;
    void Drain() override;

private:
    pa_simple* m_pStream = nullptr;
};
