/*
 * Plays sound through PulseAudio's blocking simple API and decides which sink the program gets.
 * Create returns the installed factory's sink, or a PulseAudio one when no factory is set. Open
 * must succeed before Write can, and Drain has to come before destruction if the end of the sound
 * is to be heard.
 */
#include "Platform/Audio/GPulseSoundSink.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <mutex>

namespace
{
std::mutex g_FactoryMutex;
GSoundSink::Factory& CurrentFactory()
{
    static GSoundSink::Factory factory;
    return factory;
}
} // namespace

std::unique_ptr<GSoundSink> GSoundSink::Create()
{
    // The factory runs with the mutex held, so it must not call Create or SetFactory itself.
    std::lock_guard<std::mutex> lock(g_FactoryMutex);
    if (CurrentFactory())
        return CurrentFactory()();
    return std::make_unique<GPulseSoundSink>();
}

void GSoundSink::SetFactory(Factory factory)
{
    std::lock_guard<std::mutex> lock(g_FactoryMutex);
    CurrentFactory() = std::move(factory);
}

GPulseSoundSink::~GPulseSoundSink()
{
    if (m_pStream != nullptr)
        pa_simple_free(m_pStream);
}

bool GPulseSoundSink::Open(const SSoundFormat& format)
{
    pa_sample_spec spec{};
    // These types match the bytes that GToneRenderer::AppendSample writes: unsigned for 1 byte,
    // signed little-endian for 2 and 4.
    switch (format.m_nBytesPerSample)
    {
    case 1:
        spec.format = PA_SAMPLE_U8;
        break;
    case 2:
        spec.format = PA_SAMPLE_S16LE;
        break;
    case 4:
        spec.format = PA_SAMPLE_S32LE;
        break;
    default:
        return false;
    }
    spec.rate = static_cast<uint32_t>(format.m_nSampleRate);
    spec.channels = static_cast<uint8_t>(format.m_nChannels);
    if (!pa_sample_spec_valid(&spec))
        return false;
    int nError = 0;
    m_pStream = pa_simple_new(nullptr, "Tallyscope", PA_STREAM_PLAYBACK, nullptr, "Accessibility tones",
                              &spec, nullptr, nullptr, &nError);
    return m_pStream != nullptr;
}

bool GPulseSoundSink::Write(const uint8_t* pBytes, std::size_t nBytes)
{
    int nError = 0;
    return m_pStream != nullptr && pa_simple_write(m_pStream, pBytes, nBytes, &nError) >= 0;
}

void GPulseSoundSink::Drain()
{
    int nError = 0;
    if (m_pStream != nullptr)
        pa_simple_drain(m_pStream, &nError);
}
