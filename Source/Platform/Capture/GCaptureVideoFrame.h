#pragma once

#include <memory>

struct AVFrame;

// One decoded picture of a camera, shared by everything that keeps it; its buffers are FFmpeg's
// reference-counted ones, so keeping a frame copies no pixels. Immutable once made, so any thread may read
// it.
class GCaptureVideoFrame
{
public:
    // A new reference to the frame's buffers; null when FFmpeg is out of memory.
    static std::shared_ptr<const GCaptureVideoFrame> frameReferencing(const AVFrame* pFrame,
                                                                      double fTimeSeconds);
    // Takes over the frame.
    static std::shared_ptr<const GCaptureVideoFrame> frameTaking(AVFrame* pFrame, double fTimeSeconds);
    ~GCaptureVideoFrame();
    GCaptureVideoFrame(const GCaptureVideoFrame&) = delete;
    GCaptureVideoFrame& operator=(const GCaptureVideoFrame&) = delete;

    const AVFrame* avFrame() const { return m_pFrame; }
    int width() const;
    int height() const;
    // libavutil's pixel format.
    int pixelFormat() const;
    // Seconds of the steady clock when the picture was decoded.
    double timeSeconds() const { return m_fTimeSeconds; }

private:
    GCaptureVideoFrame(AVFrame* pFrame, double fTimeSeconds) : m_pFrame(pFrame), m_fTimeSeconds(fTimeSeconds)
    {
    }
    AVFrame* m_pFrame;
    double m_fTimeSeconds;
};
