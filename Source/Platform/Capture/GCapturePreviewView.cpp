/*
 * Carries camera pictures from a session's reader thread to a Cairo surface on the main thread.
 * takeFrame leaves the frame in a single locked slot and posts one block to the main run loop;
 * showFrame fills the same slot and converts at once. Both end in showPendingFrame, which empties
 * the slot, converts the picture and tells the window through changed. The slot and the posted
 * flag are what the threads share; surface, scaler and aspect belong to the main thread and need
 * no lock.
 */
#include "Platform/Capture/GCapturePreviewView.h"

#include "Platform/Capture/GCaptureSession.h"
#include "Platform/RunLoop/GRunLoop.h"

extern "C"
{
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

std::shared_ptr<GCapturePreviewView> GCapturePreviewView::make()
{
    return std::shared_ptr<GCapturePreviewView>(new GCapturePreviewView());
}

GCapturePreviewView::~GCapturePreviewView()
{
    if (m_pSurface != nullptr)
        cairo_surface_destroy(m_pSurface);
    sws_freeContext(m_pScaler);
}

void GCapturePreviewView::setCaptureSession(const std::shared_ptr<GCaptureSession>& pSession)
{
    if (m_pSession == pSession.get())
        return;
    // The old session is detached before the slot is emptied, so it cannot put a late picture
    // there afterwards. A block already posted then finds nothing and leaves the surface alone.
    if (m_pSession != nullptr)
        m_pSession->setPreviewView(nullptr);
    m_pSession = pSession.get();
    {
        // The lock ends before setPreviewView is called. The session delivers with its own lock
        // held and takes this one inside it, so holding both here in the other order could
        // deadlock.
        std::lock_guard<std::mutex> lock(m_PendingLock);
        m_pPending.reset();
    }
    if (m_pSession != nullptr)
        m_pSession->setPreviewView(shared_from_this());
    else if (m_pSurface != nullptr)
    {
        // Without a session the picture is no longer live.
        cairo_surface_destroy(m_pSurface);
        m_pSurface = nullptr;
        changed();
    }
}

void GCapturePreviewView::showFrame(const std::shared_ptr<const GCaptureVideoFrame>& pFrame)
{
    {
        std::lock_guard<std::mutex> lock(m_PendingLock);
        m_pPending = pFrame;
    }
    showPendingFrame();
}

void GCapturePreviewView::takeFrame(const std::shared_ptr<const GCaptureVideoFrame>& pFrame)
{
    {
        std::lock_guard<std::mutex> lock(m_PendingLock);
        m_pPending = pFrame;
    }
    // One hand-over at a time: frames that come meanwhile replace the pending one.
    if (m_bUpdatePosted.exchange(true))
        return;
    // A weak pointer lets the view be destroyed while the block waits in the run loop; the block
    // then does nothing.
    std::weak_ptr<GCapturePreviewView> pWeak = weak_from_this();
    GRunLoop::Main().PerformBlock(ERunLoopMode::kCommon,
                                  [pWeak]
                                  {
                                      if (std::shared_ptr<GCapturePreviewView> pView = pWeak.lock())
                                      {
                                          // Cleared before the slot is read: a frame arriving
                                          // after this line posts a block of its own, and one
                                          // stored earlier is picked up below. With the order
                                          // reversed, a frame arriving in between could stay
                                          // unseen until the next one. If frames 1, 2 and 3 arrive
                                          // before the block runs, only 3 is shown.
                                          pView->m_bUpdatePosted = false;
                                          pView->showPendingFrame();
                                      }
                                  });
}

void GCapturePreviewView::showPendingFrame()
{
    std::shared_ptr<const GCaptureVideoFrame> pFrame;
    {
        std::lock_guard<std::mutex> lock(m_PendingLock);
        // Moving the frame out keeps the lock short, so the reader thread never waits for a
        // conversion.
        pFrame = std::move(m_pPending);
        m_pPending.reset();
    }
    if (pFrame == nullptr)
        return;
    const AVFrame* pSource = pFrame->avFrame();
    const int nWidth = pSource->width;
    const int nHeight = pSource->height;
    if (nWidth <= 0 || nHeight <= 0)
        return;
    // The surface is reused while the size stays the same and replaced when it changes.
    if (m_pSurface == nullptr || cairo_image_surface_get_width(m_pSurface) != nWidth ||
        cairo_image_surface_get_height(m_pSurface) != nHeight)
    {
        if (m_pSurface != nullptr)
            cairo_surface_destroy(m_pSurface);
        m_pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, nWidth, nHeight);
    }
    // Cairo reports a failed creation through an error surface, not a null pointer, hence the
    // status check.
    if (cairo_surface_status(m_pSurface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(m_pSurface);
        m_pSurface = nullptr;
        return;
    }
    // Cairo's ARGB32 is BGRA in memory on this machine's byte order; camera pictures are opaque.
    m_pScaler =
        sws_getCachedContext(m_pScaler, nWidth, nHeight, static_cast<AVPixelFormat>(pSource->format), nWidth,
                             nHeight, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (m_pScaler == nullptr)
        return;
    // Cairo must finish pending drawing before its pixels are written directly, and must be told
    // afterwards that they changed.
    cairo_surface_flush(m_pSurface);
    uint8_t* pDest[4] = {cairo_image_surface_get_data(m_pSurface), nullptr, nullptr, nullptr};
    const int nDestStride[4] = {cairo_image_surface_get_stride(m_pSurface), 0, 0, 0};
    sws_scale(m_pScaler, pSource->data, pSource->linesize, 0, nHeight, pDest, nDestStride);
    cairo_surface_mark_dirty(m_pSurface);
    // An unknown pixel aspect, given as 0 in either part, counts as square.
    m_fAspect = pSource->sample_aspect_ratio.num > 0 && pSource->sample_aspect_ratio.den > 0
                    ? static_cast<double>(pSource->sample_aspect_ratio.num) / pSource->sample_aspect_ratio.den
                    : 1.0;
    ++m_nFramesShown;
    changed();
}

void GCapturePreviewView::draw(cairo_t* pContext, double fWidth, double fHeight) const
{
    if (m_pSurface == nullptr || m_bHidden || fWidth <= 0 || fHeight <= 0)
        return;
    const double fPictureWidth = cairo_image_surface_get_width(m_pSurface) * m_fAspect;
    const double fPictureHeight = cairo_image_surface_get_height(m_pSurface);
    // The smaller ratio makes the whole picture fit. A 720x576 picture with 16:15 pixels counts as
    // 768x576; in a 1024x576 area the scale is 1 and 128 units stay free on either side.
    const double fScale = std::min(fWidth / fPictureWidth, fHeight / fPictureHeight);
    cairo_save(pContext);
    cairo_translate(pContext, (fWidth - fPictureWidth * fScale) / 2, (fHeight - fPictureHeight * fScale) / 2);
    // The pixel aspect stretches only the width, since the surface holds the unstretched pixels.
    cairo_scale(pContext, fScale * m_fAspect, fScale);
    cairo_set_source_surface(pContext, m_pSurface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(pContext), CAIRO_FILTER_GOOD);
    cairo_paint(pContext);
    cairo_restore(pContext);
}

void GCapturePreviewView::setHidden(bool bHidden)
{
    if (m_bHidden == bHidden)
        return;
    m_bHidden = bHidden;
    changed();
}

void GCapturePreviewView::changed()
{
    if (m_FrameChanged)
        m_FrameChanged();
}
