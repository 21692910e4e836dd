/*
 * Converts incoming pictures to packed BGRA at the requested size and passes them to a delegate.
 * On delivery the capture thread checks for a delegate, copies the attributes, converts without
 * holding a lock, then calls the delegate under its lock. Attributes and delegate have separate
 * mutexes, so changing the size does not wait for a callback. The scaler has no lock and belongs
 * to the delivery path alone.
 */
#include "Platform/Capture/GCaptureDecompressedVideoOutput.h"

extern "C"
{
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

GCaptureDecompressedVideoOutput::~GCaptureDecompressedVideoOutput()
{
    sws_freeContext(m_pScaler);
}

void GCaptureDecompressedVideoOutput::setDelegate(GCaptureDecompressedVideoOutputDelegate* pDelegate)
{
    // Waits for a callback under way. Calling this from inside the callback would deadlock, as the
    // mutex is not recursive.
    std::lock_guard<std::mutex> lock(m_DelegateLock);
    m_pDelegate = pDelegate;
}

bool GCaptureDecompressedVideoOutput::hasDelegate() const
{
    std::lock_guard<std::mutex> lock(m_DelegateLock);
    return m_pDelegate != nullptr;
}

SPixelBufferAttributes GCaptureDecompressedVideoOutput::pixelBufferAttributes() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Attributes;
}

void GCaptureDecompressedVideoOutput::setPixelBufferAttributes(const SPixelBufferAttributes& attributes)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Attributes = attributes;
}

void GCaptureDecompressedVideoOutput::captureOutputDidOutputVideoFrame(
    const std::shared_ptr<const GCaptureVideoFrame>& pFrame)
{
    if (!hasDelegate())
        return;
    const SPixelBufferAttributes attributes = pixelBufferAttributes();
    std::shared_ptr<const GCaptureVideoFrame> pConverted =
        convertFrame(*pFrame, attributes.m_nWidth, attributes.m_nHeight, &m_pScaler);
    if (pConverted == nullptr)
        return;
    // Asked again because the delegate may have been cleared during the conversion.
    std::lock_guard<std::mutex> lock(m_DelegateLock);
    if (m_pDelegate != nullptr)
        m_pDelegate->captureOutputDidOutputVideoFrame(pConverted);
}

std::shared_ptr<const GCaptureVideoFrame>
GCaptureDecompressedVideoOutput::convertFrame(const GCaptureVideoFrame& frame, int nWidth, int nHeight,
                                              SwsContext** ppScaler)
{
    const AVFrame* pSource = frame.avFrame();
    // One missing dimension is enough to drop the request: 640 x 0 on a 1280 x 720 picture yields
    // 1280 x 720.
    const bool bOwnSize = nWidth <= 0 || nHeight <= 0;
    if (bOwnSize)
    {
        nWidth = pSource->width;
        nHeight = pSource->height;
    }
    if (nWidth <= 0 || nHeight <= 0)
        return nullptr;
    *ppScaler = sws_getCachedContext(*ppScaler, pSource->width, pSource->height,
                                     static_cast<AVPixelFormat>(pSource->format), nWidth, nHeight,
                                     AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr, nullptr, nullptr);
    // The cached context is reused while sizes and format stay the same and replaced otherwise, so
    // the caller must keep the pointer written back here.
    if (*ppScaler == nullptr)
        return nullptr;
    AVFrame* pDest = av_frame_alloc();
    if (pDest == nullptr)
        return nullptr;
    // av_frame_get_buffer works out its allocation from these three fields.
    pDest->format = AV_PIX_FMT_BGRA;
    pDest->width = nWidth;
    pDest->height = nHeight;
    if (av_frame_get_buffer(pDest, 0) < 0)
    {
        av_frame_free(&pDest);
        return nullptr;
    }
    sws_scale(*ppScaler, pSource->data, pSource->linesize, 0, pSource->height, pDest->data, pDest->linesize);
    pDest->pts = pSource->pts;
    // A picture brought to the asked size has square pixels; one kept at its own size keeps its spacing.
    pDest->sample_aspect_ratio = bOwnSize ? pSource->sample_aspect_ratio : AVRational{1, 1};
    return GCaptureVideoFrame::frameTaking(pDest, frame.timeSeconds());
}
