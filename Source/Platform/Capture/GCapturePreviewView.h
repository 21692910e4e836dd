#pragma once

#include "Platform/Capture/GCaptureVideoFrame.h"

#include <cairo.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class GCaptureSession;
struct SwsContext;

// The live picture of a capture session, or a picture shown on its own. The session's reader thread
// only leaves the newest frame here (older ones are dropped) and asks the main thread, once per frame,
// to convert it with libswscale into a Cairo ARGB32 surface; the window draws that surface on the main
// thread. Main thread only, but for takeFrame.
class GCapturePreviewView : public std::enable_shared_from_this<GCapturePreviewView>
{
public:
    static std::shared_ptr<GCapturePreviewView> make();
    ~GCapturePreviewView();
    GCapturePreviewView(const GCapturePreviewView&) = delete;
    GCapturePreviewView& operator=(const GCapturePreviewView&) = delete;

    // Shows the session's pictures from now on; null shows none. The view keeps no hold on the session.
    void setCaptureSession(const std::shared_ptr<GCaptureSession>& pSession);
    GCaptureSession* captureSession() const { return m_pSession; }

    // Shows a picture at once (the time lapse's newest frame).
    void showFrame(const std::shared_ptr<const GCaptureVideoFrame>& pFrame);
    // The picture shown, or null; owned by the view and replaced by the next picture.
    cairo_surface_t* currentSurface() const { return m_pSurface; }
    // Draws the picture fitted into the rectangle, keeping its aspect; nothing without a picture or
    // while hidden.
    void draw(cairo_t* pContext, double fWidth, double fHeight) const;

    bool isHidden() const { return m_bHidden; }
    void setHidden(bool bHidden);

    // Runs on the main thread after each new picture, so that the window redraws.
    void setFrameChangedAction(std::function<void()> action) { m_FrameChanged = std::move(action); }
    // Pictures converted for display.
    uint64_t framesShown() const { return m_nFramesShown; }

    // Capture thread: the newest picture of the session.
    void takeFrame(const std::shared_ptr<const GCaptureVideoFrame>& pFrame);

private:
    GCapturePreviewView() = default;
    void showPendingFrame();
    void changed();

    GCaptureSession* m_pSession = nullptr;
    std::mutex m_PendingLock;
    std::shared_ptr<const GCaptureVideoFrame> m_pPending;
    std::atomic<bool> m_bUpdatePosted{false};
    cairo_surface_t* m_pSurface = nullptr;
    SwsContext* m_pScaler = nullptr;
    // Width over height of one pixel of the picture shown.
    double m_fAspect = 1.0;
    bool m_bHidden = false;
    std::function<void()> m_FrameChanged;
    uint64_t m_nFramesShown = 0;
};
