#pragma once

#include "Platform/Capture/GCaptureStream.h"

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <string>

struct AVFormatContext;
struct AVCodecContext;

// A capture device opened through libavdevice: an input format ("video4linux2", "lavfi", ...), the
// device's address and the format's options.
class GFFmpegCaptureStream : public GCaptureStream
{
public:
    using Options = std::map<std::string, std::string>;

    // Null with the reason when the device does not open within the time-out.
    static std::unique_ptr<GFFmpegCaptureStream> Open(const std::string& sInputFormat,
                                                      const std::string& sURL, const Options& options,
                                                      double fTimeoutSeconds, std::string* pError);
    ~GFFmpegCaptureStream() override;

    bool ReadFirstFrame(double fTimeoutSeconds, SCaptureFrameInfo* pInfo, std::string* pError) override;
    void Interrupt() override { m_bInterrupted = true; }

    // The index of the first stream of the media type (libavutil's AVMediaType), or -1.
    int qbxConnectWithMediaType(int nMediaType) const;

private:
    GFFmpegCaptureStream();
    static int InterruptCallback(void* pOpaque);

    AVFormatContext* m_pFormat = nullptr;
    AVCodecContext* m_pDecoder = nullptr;
    std::atomic<bool> m_bInterrupted{false};
    // Written only by the reading thread before it blocks in FFmpeg, read by FFmpeg's callback there.
    std::chrono::steady_clock::time_point m_Deadline;
};
