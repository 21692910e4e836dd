/*
 * Wraps an FFmpeg frame in a shared, read-only object that owns it. Both factories end in the
 * private constructor, one with a cloned frame and the other with the caller's own, and the
 * destructor releases either in the same way.
 */
#include "Platform/Capture/GCaptureVideoFrame.h"

extern "C"
{
#include <libavutil/frame.h>
}

std::shared_ptr<const GCaptureVideoFrame> GCaptureVideoFrame::frameReferencing(const AVFrame* pFrame,
                                                                               double fTimeSeconds)
{
    // The clone is a separate AVFrame on the same reference-counted buffers, so the caller may
    // unreference its frame afterwards.
    AVFrame* pCopy = av_frame_clone(pFrame);
    if (pCopy == nullptr)
        return nullptr;
    return std::shared_ptr<const GCaptureVideoFrame>(new GCaptureVideoFrame(pCopy, fTimeSeconds));
}

std::shared_ptr<const GCaptureVideoFrame> GCaptureVideoFrame::frameTaking(AVFrame* pFrame,
                                                                          double fTimeSeconds)
{
    if (pFrame == nullptr)
        return nullptr;
    // From here the caller must not free the frame.
    return std::shared_ptr<const GCaptureVideoFrame>(new GCaptureVideoFrame(pFrame, fTimeSeconds));
}

GCaptureVideoFrame::~GCaptureVideoFrame()
{
    // Frees the frame and drops its buffer references; the pixels go with the last reference.
    av_frame_free(&m_pFrame);
}

int GCaptureVideoFrame::width() const
{
    return m_pFrame->width;
}

int GCaptureVideoFrame::height() const
{
    return m_pFrame->height;
}

int GCaptureVideoFrame::pixelFormat() const
{
    return m_pFrame->format;
}
