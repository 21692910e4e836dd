#pragma once

#include "Platform/Capture/GCaptureAudioInput.h"
#include "Platform/Capture/GSoundInputLister.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;

// A sound input opened as an FFmpeg input. While open, a reader thread of its own decodes its samples and
// hands each block to the sample sink, if one is set; without one the samples are dropped, so the device
// never backs up. Open, close and setting the sink belong to the main thread.
class GSoundInput : public GCaptureAudioInput
{
public:
    static constexpr double kOpenTimeoutSeconds = 10.0;

    // The decoded samples' form: rate, channel count and libavutil's sample format.
    struct SFormat
    {
        int m_nSampleRate = 0;
        int m_nChannels = 0;
        int m_nSampleFormat = -1;
    };
    // Reader thread: one decoded block, with the steady clock's seconds when it was decoded.
    using SampleSink = std::function<void(const AVFrame& samples, double fTimeSeconds)>;

    explicit GSoundInput(SSoundInputDevice device);
    ~GSoundInput() override;
    GSoundInput(const GSoundInput&) = delete;
    GSoundInput& operator=(const GSoundInput&) = delete;

    // One input for each device the installed lister finds.
    static std::vector<std::shared_ptr<GSoundInput>> inputDevices();

    std::string uniqueID() const override { return m_Device.m_sUniqueID; }
    std::string localizedDisplayName() const override { return m_Device.m_sDisplayName; }
    bool open(std::string* pError) override;
    bool isOpen() const override { return m_pFormat != nullptr; }
    // Stops and joins the reader before anything is freed.
    void close() override;

    const SSoundInputDevice& device() const { return m_Device; }
    // Valid while open.
    SFormat format() const { return m_Format; }
    // Once it returns, the sink it replaces is not called again.
    void setSampleSink(SampleSink sink);
    // Blocks decoded since the input opened.
    uint64_t blocksDecoded() const { return m_nBlocksDecoded; }
    // The reader ended by an error of the device (empty while it reads or after a plain close).
    std::string readError() const;

private:
    static int InterruptCallback(void* pOpaque);
    void readSamples();

    const SSoundInputDevice m_Device;
    AVFormatContext* m_pFormat = nullptr;
    AVCodecContext* m_pDecoder = nullptr;
    int m_nStream = -1;
    SFormat m_Format;
    std::thread m_Reader;
    std::atomic<bool> m_bStopping{false};
    // Set before the reader starts and while opening, read by FFmpeg's interrupt callback.
    std::atomic<int64_t> m_nDeadlineNs{0};
    mutable std::mutex m_SinkLock;
    SampleSink m_Sink;
    std::string m_sReadError;
    std::atomic<uint64_t> m_nBlocksDecoded{0};
};
