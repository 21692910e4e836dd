#pragma once

#include "Platform/Capture/MCFrameGrabberOperation.h"

#include <functional>
#include <memory>
#include <optional>

class GRunLoopTimer;
class GTimeLapseMovie;

// Takes one frame every interval for the duration and adds each to a movie, every frame lasting one
// interval, so that the movie runs at the speed of the real capture. The frames are encoded with "mjpeg"
// into a "mov" working file beside the output path, moved onto it when the capture ends.
class MCTimeLapseOperation : public MCFrameGrabberOperation
{
public:
    // Seconds of a steady clock.
    using Clock = std::function<double()>;

    explicit MCTimeLapseOperation(std::shared_ptr<GCapturePreviewView> pCaptureView);
    ~MCTimeLapseOperation() override;

    std::string actionStartString() const override { return "Start Time-Lapse"; }
    std::string actionStopString() const override { return "Stop Time-Lapse"; }
    bool captureIsContinuous() const override { return true; }

    bool beginCaptureCompletingWithBlock(CompletionAction action) override;
    // Only while capturing: stops the timer, writes the movie and completes.
    void endCapture() override;
    // Main thread: adds the pending frame to the movie.
    void frameWasGrabbed() override;
    // One tick of the frame timer: ends the capture once duration + interval have passed, then arms the
    // trigger for the next frame.
    void tick();

    const std::shared_ptr<GRunLoopTimer>& timer() const { return m_pTimer; }
    const std::shared_ptr<GTimeLapseMovie>& movie() const { return m_pMovie; }
    // A view that shows the newest frame of the movie while it is made; none by default.
    const std::shared_ptr<GCapturePreviewView>& preview() const { return m_pPreview; }
    void setPreview(std::shared_ptr<GCapturePreviewView> pPreview) { m_pPreview = std::move(pPreview); }
    // Frames added to the movie of the running or last capture.
    int framesAdded() const { return m_nFramesAdded; }
    // For tests: the clock of the tick rule, and no timer (the test ticks).
    void setClock(Clock clock) { m_Clock = std::move(clock); }
    void setTimerEnabled(bool bEnabled) { m_bTimerEnabled = bEnabled; }

private:
    double now() const;
    void showCapturePreview(bool bShowCapturePreview);

    std::shared_ptr<GRunLoopTimer> m_pTimer;
    std::shared_ptr<GTimeLapseMovie> m_pMovie;
    std::shared_ptr<GCapturePreviewView> m_pPreview;
    double m_fStartTime = 0;
    int m_nFramesAdded = 0;
    // The first frame that could not be added fails the capture when it ends.
    std::optional<SCaptureError> m_AddError;
    Clock m_Clock;
    bool m_bTimerEnabled = true;
};
