#pragma once

#include "Platform/Capture/GCaptureOutput.h"

#include <mutex>

struct SwsContext;

// The pictures a decompressed output is asked for: their size and that they suit bitmap drawing and
// images (packed 32-bit BGRA, which Cairo's ARGB32 and GdkPixbuf both take). A zero size keeps the
// camera's.
struct SPixelBufferAttributes
{
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bBitmapContextCompatible = true;
    bool m_bImageCompatible = true;

    bool operator==(const SPixelBufferAttributes&) const = default;
};

// Receives the decompressed pictures of the output, on the capture thread.
class GCaptureDecompressedVideoOutputDelegate
{
public:
    virtual ~GCaptureDecompressedVideoOutputDelegate() = default;
    virtual void
    captureOutputDidOutputVideoFrame(const std::shared_ptr<const GCaptureVideoFrame>& pFrame) = 0;
};

// Turns every picture of the session into one at the asked size and form (libswscale, on the capture
// thread) and hands it to the delegate.
class GCaptureDecompressedVideoOutput : public GCaptureOutput
{
public:
    GCaptureDecompressedVideoOutput() = default;
    ~GCaptureDecompressedVideoOutput() override;

    // The delegate stays the caller's.
    void setDelegate(GCaptureDecompressedVideoOutputDelegate* pDelegate);
    bool hasDelegate() const override;
    void clearDelegate() override { setDelegate(nullptr); }

    SPixelBufferAttributes pixelBufferAttributes() const;
    void setPixelBufferAttributes(const SPixelBufferAttributes& attributes);

    void captureOutputDidOutputVideoFrame(const std::shared_ptr<const GCaptureVideoFrame>& pFrame) override;

    // A packed BGRA copy of the picture at the size (the picture's own for a zero size); null when it
    // cannot be converted.
    static std::shared_ptr<const GCaptureVideoFrame> convertFrame(const GCaptureVideoFrame& frame, int nWidth,
                                                                  int nHeight, SwsContext** ppScaler);

private:
    mutable std::mutex m_Lock;
    // Held while the delegate is called, so that letting go of it waits for a call under way.
    mutable std::mutex m_DelegateLock;
    GCaptureDecompressedVideoOutputDelegate* m_pDelegate = nullptr;
    SPixelBufferAttributes m_Attributes;
    // Used only by the capture thread's delivery.
    SwsContext* m_pScaler = nullptr;
};
