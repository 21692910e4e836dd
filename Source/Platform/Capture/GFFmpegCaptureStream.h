#pragma once

#include "Platform/Capture/GCaptureStream.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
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
    void Interrupt() override;
    void ResumeAfterInterrupt() override { m_bInterrupted = false; }
    // A generated input ("lavfi") makes its pictures as fast as they are read, so they are handed out at
    // their timestamps, as a camera delivers them.
    bool ReadVideoFrame(double fTimeoutSeconds, AVFrame* pFrame, bool* pTimedOut,
                        std::string* pError) override;

    // The index of the first stream of the media type (libavutil's AVMediaType), or -1.
    int qbxConnectWithMediaType(int nMediaType) const;

private:
    GFFmpegCaptureStream();
    static int InterruptCallback(void* pOpaque);
    // Decodes the next picture before the deadline; the reason and whether time ran out otherwise.
    bool DecodeNext(AVFrame* pFrame, bool* pTimedOut, std::string* pReason);
    bool OpenDecoder(std::string* pReason);
    // Waits until the picture's timestamp comes due; false when interrupted first.
    bool WaitForTimestamp(const AVFrame* pFrame);

    AVFormatContext* m_pFormat = nullptr;
    AVCodecContext* m_pDecoder = nullptr;
    std::atomic<bool> m_bInterrupted{false};
    // Written only by the reading thread before it blocks in FFmpeg, read by FFmpeg's callback there.
    std::chrono::steady_clock::time_point m_Deadline;
    int m_nVideoStream = -1;
    // Reading thread only: pacing of generated inputs from their first picture.
    bool m_bPaced = false;
    bool m_bPaceStarted = false;
    std::chrono::steady_clock::time_point m_PaceStart;
    double m_fFirstPts = 0;
    std::mutex m_WaitLock;
    std::condition_variable m_WaitChanged;
};
