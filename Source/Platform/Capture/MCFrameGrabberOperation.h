#pragma once

#include "Platform/Capture/GCaptureDecompressedVideoOutput.h"
#include "Platform/Capture/MCVideoOperation.h"

#include <atomic>
#include <memory>
#include <mutex>

class GRunLoopTimer;

// Takes one frame of the camera and saves it as a PNG picture at the output path, after a round trip
// through JPEG (the saved picture carries the JPEG encoding's losses). The frame arrives already at the
// preferred size; a grab that gets no frame in time, or whose picture cannot be written, completes with
// the error.
class MCFrameGrabberOperation : public MCVideoOperation, protected GCaptureDecompressedVideoOutputDelegate
{
public:
    // The widening of a 720-wide camera's non-square pixels.
    static constexpr double kNonSquare720Factor = 1.1847222;
    // How long a grab waits for a frame.
    static constexpr double kGrabTimeoutSeconds = 5.0;

    explicit MCFrameGrabberOperation(std::shared_ptr<GCapturePreviewView> pCaptureView);
    ~MCFrameGrabberOperation() override;

    std::string actionStartString() const override { return "Take Photo"; }
    std::string actionStopString() const override { return "Stop"; }

    // The stored size, widened (or heightened) for a 720-wide camera with non-square pixels.
    SCameraSize preferredSize() const override;
    virtual SPixelBufferAttributes pixelBufferAttributes() const;
    bool beginCaptureCompletingWithBlock(CompletionAction action) override;

    bool trigger() const { return m_bTrigger; }
    void setTrigger(bool bArmed) { m_bTrigger = bArmed; }
    // The frame waiting to be processed, or null.
    std::shared_ptr<const GCaptureVideoFrame> frame() const;
    // For tests of the grab's time-out.
    void setGrabTimeoutSeconds(double fSeconds) { m_fGrabTimeoutSeconds = fSeconds; }

    // Main thread: the pending frame is saved to the output path and the grab completes.
    virtual void frameWasGrabbed();
    // Writes the frame to the path as a PNG after a JPEG round trip; false with the error.
    static bool saveImage(const GCaptureVideoFrame& frame, const std::string& sPath, SCaptureError* pError);

protected:
    bool configureOutputPriorToPreoll(SCaptureError* pError) override;
    void handlePreferredSizeChange() override;
    void reconcileCameraSize(SCameraSize size) override;

    // Capture thread.
    void captureOutputDidOutputVideoFrame(const std::shared_ptr<const GCaptureVideoFrame>& pFrame) override;

    GCaptureDecompressedVideoOutput* decompressedOutput() const;
    // Takes the pending frame; the caller holds frameLock.
    std::shared_ptr<const GCaptureVideoFrame> takePendingFrame();
    std::mutex& frameLock() const { return m_FrameLock; }

private:
    void grabTimedOut();
    void stopGrabTimer();

    std::atomic<bool> m_bTrigger{false};
    // The operation's lock: the hand-over of a frame from the capture thread.
    mutable std::mutex m_FrameLock;
    std::shared_ptr<const GCaptureVideoFrame> m_pFrame;
    std::shared_ptr<GRunLoopTimer> m_pGrabTimer;
    double m_fGrabTimeoutSeconds = kGrabTimeoutSeconds;
    // Lets posted hand-overs see that the operation is gone.
    std::shared_ptr<MCFrameGrabberOperation*> m_pAlive;
};
