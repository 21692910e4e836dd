#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

// The output format of a sink: interleaved frames of little-endian samples, 1 byte unsigned, 2 or 4
// bytes signed.
struct SSoundFormat
{
    int32_t m_nSampleRate = 22050;
    int32_t m_nChannels = 2;
    int32_t m_nBytesPerSample = 2;
};

// Where rendered sound goes: the desktop's sound server, or in tests a recorder. Write blocks while the
// device plays, so a writer that hands over short pieces sees a stop request soon.
class GSoundSink
{
public:
    virtual ~GSoundSink() = default;
    // False when no device takes sound of that format.
    virtual bool Open(const SSoundFormat& format) = 0;
    virtual bool Write(const uint8_t* pBytes, std::size_t nBytes) = 0;
    // Waits until what was written has played.
    virtual void Drain() = 0;

    using Factory = std::function<std::unique_ptr<GSoundSink>()>;
    // The sink of the desktop unless another factory was put in place (tests record what is played).
    static std::unique_ptr<GSoundSink> Create();
    static void SetFactory(Factory factory);
};
