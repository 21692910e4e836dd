/*
 * Fits the current page's view into the holder, draws it with the overlay layer above it, and
 * converts between page points, holder pixels and the screen. SetFrame, swapInPage and
 * resetPageBoundsToDefault all lead to adjustForNewPageBounds, which gives the view a frame in
 * holder pixels and bounds in page points. GetScale is the ratio of the two, and both drawing and
 * conversion depend on it. The view is not owned: it must be swapped out or removed before it is
 * deleted. The overlay layer is owned and shares the page's coordinates.
 */
#include "Platform/Views/GXPageHolder.h"

#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Pages/GPage.h"
#include "Platform/Graphics/MCDrawingUtils.h"
#include "Platform/Preferences/GPlatformSettings.h"
#include "Platform/Views/MCPage.h"

#include <cairo.h>

#include <algorithm>

namespace
{
// Not owned. The destructor clears it only if it still names the holder being destroyed, so a
// holder set later is kept.
GXPageHolder* gpMainHolder = nullptr;

// The dark line along the holder's top edge while a page shows, and the frame of a scaled page's view
// when the user default asks for it.
constexpr double kfTopLineGray = 1.0 / 3.0;
constexpr double kfDebugFrameOutset = 2.0;
constexpr char kDebugDrawingTransformKey[] = "QBX_DebugDrawingTransform";

bool IsEmpty(const SXSystemRect& r)
{
    // Written as a negation so that negative sizes, which clientRect can give, count as empty too,
    // and so does a size that is not a number.
    return !(r.width > 0.0 && r.height > 0.0);
}
} // namespace

// The page may outlive the holder, so its link to the host is cut. The overlay views are
// uninstalled first, while the host and m_pOverlayContent still exist; members are destroyed only
// after this body.
GXPageHolder::~GXPageHolder()
{
    if (auto* pPage = dynamic_cast<MCPage*>(m_pCurrentPage))
        pPage->uninstallOverlayViews();
    if (m_pCurrentPage != nullptr)
        m_pCurrentPage->SetHost(nullptr);
    if (gpMainHolder == this)
        gpMainHolder = nullptr;
}

GXPageHolder* GXPageHolder::Main()
{
    return gpMainHolder;
}

void GXPageHolder::SetMain(GXPageHolder* pHolder)
{
    gpMainHolder = pHolder;
}

void GXPageHolder::SetFrame(const SXSystemRect& frame)
{
    m_Frame = frame;
    adjustForNewPageBounds();
}

GRealRect GXPageHolder::frame() const
{
    // GRealRect takes edges and not sizes: a frame at 10, 20 of 300 x 200 becomes 10, 20, 310,
    // 220.
    return GRealRect(m_Frame.x, m_Frame.y, m_Frame.x + m_Frame.width, m_Frame.y + m_Frame.height);
}

GRealRect GXPageHolder::frameOnScreen() const
{
    const SRealPoint origin = ScreenOrigin();
    return GRealRect(origin.x, origin.y, origin.x + m_Frame.width, origin.y + m_Frame.height);
}

void GXPageHolder::setNeedsDisplay()
{
    QueueDraw(SXSystemRect{0, 0, m_Frame.width, m_Frame.height});
}

SXSystemRect GXPageHolder::clientRect() const
{
    // Negative while the holder is smaller than its insets (a rectangle would turn it round).
    constexpr double m = kfClientInset;
    return SXSystemRect{m, m, m_Frame.width - 2 * m, m_Frame.height - 2 * m};
}

void GXPageHolder::swapInPage(GXView* pPageView, bool bRefresh)
{
    if (m_pCurrentPage != nullptr)
    {
        // Asked for while the old page is still the current one, because DisplayRequested converts
        // with that page's frame and scale.
        if (bRefresh)
            DisplayRequested(
                SXSystemRect{0, 0, m_pCurrentPage->GetFrame().width, m_pCurrentPage->GetFrame().height});
        m_pCurrentPage->SetHost(nullptr);
    }
    m_pCurrentPage = pPageView;
    m_bNewPageSwappingIn = m_bNewPageSwappingIn || pPageView != nullptr;
    if (m_pCurrentPage == nullptr)
        return;
    m_pCurrentPage->SetHost(this);
    // The view starts at the holder's corner with its own size. It keeps that place if
    // adjustForNewPageBounds finds no page or no room to fit it.
    SXSystemRect frame = m_pCurrentPage->GetFrame();
    frame.x = 0;
    frame.y = 0;
    m_pCurrentPage->SetFrame(frame);
    adjustForNewPageBounds();
    if (auto* pPage = dynamic_cast<MCPage*>(m_pCurrentPage))
        pPage->cycleOverlays();
    // With bRefresh false this redraw is left out, but adjustForNewPageBounds still queues its own
    // after a successful fit.
    if (bRefresh)
        QueueDraw(SXSystemRect{0, 0, m_Frame.width, m_Frame.height});
}

void GXPageHolder::RemovePage(GXView* pPageView)
{
    // A view that is no longer the current one is ignored, so a late call cannot take away the
    // page that replaced it.
    if (pPageView == nullptr || pPageView != m_pCurrentPage)
        return;
    m_pCurrentPage->SetHost(nullptr);
    m_pCurrentPage = nullptr;
    QueueDraw(SXSystemRect{0, 0, m_Frame.width, m_Frame.height});
}

// Sets the frame to the largest rectangle of the page's aspect inside the client area, and the
// bounds to the page's size in points. A holder of 816 x 616 has a client area of 800 x 600; a
// page of 400 x 200 points then gets a frame of 800 x 400, so the scale is 2. Nothing changes when
// there is no page or the client area has no room.
void GXPageHolder::adjustForNewPageBounds()
{
    GPage* pPage = m_pCurrentPage != nullptr ? m_pCurrentPage->m_pPage : nullptr;
    if (pPage != nullptr)
    {
        const GRealRect logical = pPage->GetXBounds();
        const SXSystemRect client = clientRect();
        const float fRatio = static_cast<float>(logical.Width() / logical.Height());
        const SXSystemRect fitted = MCDrawingUtils::largestRectInsideRect(client, fRatio);
        if (!IsEmpty(fitted))
        {
            m_pCurrentPage->SetFrame(fitted);
            // While a reset is wanted, the bounds take the fitted size itself: 800 x 400 in an 800
            // x 400 frame gives a scale of 1.
            SXSystemRect bounds =
                m_bWantsPageBoundsReset ? fitted : pPage->m_DrawingContext.OSConvertRectToSystemRect(logical);
            bounds.x = 0;
            bounds.y = 0;
            m_bPageTransformIsActive = bounds.width != client.width || bounds.height != client.height;
            m_pCurrentPage->SetBounds(bounds);
            // A change of scale ends every edit in place.
            GMessenger::AppMessage(GMsg::kEndLocalEdits, nullptr);
            // Cleared only after a fit has succeeded, so a reset asked for while the holder is too
            // small waits for the next fit.
            m_bWantsPageBoundsReset = false;
            QueueDraw(SXSystemRect{0, 0, m_Frame.width, m_Frame.height});
        }
    }
    // The overlay window follows the page once there is one.
}

double GXPageHolder::GetScale() const
{
    if (m_pCurrentPage == nullptr)
        return 1.0;
    // The width alone decides, as the fitted frame keeps the page's aspect. Without a page, or
    // with bounds of no width, the scale is 1, which keeps HolderToPage from dividing by zero.
    const double fBoundsWidth = m_pCurrentPage->GetBounds().width;
    return fBoundsWidth > 0.0 ? m_pCurrentPage->GetFrame().width / fBoundsWidth : 1.0;
}

void GXPageHolder::Draw(GXPlatformContext* pCairo, const SXSystemRect& dirty)
{
    // Nothing outside the dirty rectangle is painted, so what lies wholly outside it is not drawn at all.
    cairo_save(pCairo);
    cairo_rectangle(pCairo, dirty.x, dirty.y, dirty.width, dirty.height);
    cairo_clip(pCairo);
    DrawInClip(pCairo, dirty);
    cairo_restore(pCairo);
}

void GXPageHolder::DrawInClip(GXPlatformContext* pCairo, const SXSystemRect& dirty)
{
    drawRect(pCairo, dirty);
    if (m_pCurrentPage == nullptr || m_pCurrentPage->IsHidden())
        return;
    const SXSystemRect& f = m_pCurrentPage->GetFrame();
    const double fScale = GetScale();
    // The part of the dirty rectangle that lies on the page, still in holder pixels. With the page
    // at 8, 108, a dirty area of 0, 0, 100 x 100 ends at y 100, above the page, and the page is
    // not drawn.
    const double x = std::max(dirty.x, f.x);
    const double y = std::max(dirty.y, f.y);
    const double fRight = std::min(dirty.x + dirty.width, f.x + f.width);
    const double fBottom = std::min(dirty.y + dirty.height, f.y + f.height);
    if (fRight <= x || fBottom <= y)
        return;
    cairo_save(pCairo);
    // The order matters: the origin moves to the page's corner, the clip is set from the frame's
    // size in pixels, and only then does the scale change the units to page points.
    cairo_translate(pCairo, f.x, f.y);
    cairo_rectangle(pCairo, 0, 0, f.width, f.height);
    cairo_clip(pCairo);
    cairo_scale(pCairo, fScale, fScale);
    // With the frame at x 8 and a scale of 2, holder pixel 208 becomes page point 100.
    const SXSystemRect pageDirty{(x - f.x) / fScale, (y - f.y) / fScale, (fRight - x) / fScale,
                                 (fBottom - y) / fScale};
    m_pCurrentPage->Display(pCairo, pageDirty);
    // The overlay layer: the top layers of elements and the views pushed into it, above the whole page.
    if (m_pOverlayContent != nullptr)
    {
        // Set again at each drawing, so the layer follows any change of the page's bounds.
        m_pOverlayContent->SetFrame(m_pCurrentPage->GetBounds());
        m_pOverlayContent->Display(pCairo, pageDirty);
    }
    cairo_restore(pCairo);
}

void GXPageHolder::drawRect(GXPlatformContext* pCairo, const SXSystemRect& dirty)
{
    if (m_pCurrentPage == nullptr)
        return;
    cairo_save(pCairo);
    // The line covers the top row of pixels only.
    if (dirty.y < 1.0)
    {
        cairo_set_source_rgb(pCairo, kfTopLineGray, kfTopLineGray, kfTopLineGray);
        cairo_set_line_width(pCairo, 1.0);
        // A line one pixel wide centred on 0.5 covers exactly the pixels from 0 to 1; centred on 0
        // it would lose half its width.
        cairo_move_to(pCairo, 0, 0.5);
        cairo_line_to(pCairo, m_Frame.width, 0.5);
        cairo_stroke(pCairo);
    }
    if (m_bPageTransformIsActive && GPlatformSettings::BoolForKey(kDebugDrawingTransformKey))
    {
        const SXSystemRect& f = m_pCurrentPage->GetFrame();
        cairo_set_source_rgb(pCairo, 1, 0, 0);
        cairo_set_line_width(pCairo, 2.0);
        // Two pixels outside the frame with a line two wide, the stroke lies 1 to 3 pixels beyond
        // the page, so the page drawn afterwards does not cover it.
        cairo_rectangle(pCairo, f.x - kfDebugFrameOutset, f.y - kfDebugFrameOutset,
                        f.width + 2 * kfDebugFrameOutset, f.height + 2 * kfDebugFrameOutset);
        cairo_stroke(pCairo);
    }
    cairo_restore(pCairo);
}

void GXPageHolder::resetPageBoundsToDefault()
{
    // The flag must be set before the fit, which reads it to choose the bounds.
    m_bWantsPageBoundsReset = true;
    adjustForNewPageBounds();
}

SXSystemRect GXPageHolder::pageFrameInScreenCoordinates() const
{
    SXSystemRect r = m_pCurrentPage != nullptr ? m_pCurrentPage->GetFrame()
                                               : SXSystemRect{0, 0, m_Frame.width, m_Frame.height};
    if (r.width == 0.0 || r.height == 0.0)
        r = SXSystemRect{0, 0, 10, 10};
    const SRealPoint origin = ScreenOrigin();
    return SXSystemRect{origin.x + r.x, origin.y + r.y, r.width, r.height};
}

// With the page's frame at 8, 108 and a scale of 2, page point 10, 20 becomes holder pixel 28,
// 148; HolderToPage turns that back into 10, 20.
SRealPoint GXPageHolder::PageToHolder(const SRealPoint& point) const
{
    const SXSystemRect frame = m_pCurrentPage != nullptr ? m_pCurrentPage->GetFrame() : SXSystemRect{};
    return SRealPoint{frame.x + point.x * GetScale(), frame.y + point.y * GetScale()};
}

SRealPoint GXPageHolder::HolderToPage(const SRealPoint& point) const
{
    const SXSystemRect frame = m_pCurrentPage != nullptr ? m_pCurrentPage->GetFrame() : SXSystemRect{};
    return SRealPoint{(point.x - frame.x) / GetScale(), (point.y - frame.y) / GetScale()};
}

SXSystemRect GXPageHolder::PageToHolder(const SXSystemRect& rect) const
{
    // Only the corner is moved by the frame's origin; the width and height are just scaled.
    const SRealPoint origin = PageToHolder(SRealPoint{rect.x, rect.y});
    return SXSystemRect{origin.x, origin.y, rect.width * GetScale(), rect.height * GetScale()};
}

// Requests arrive in the page view's points and are turned into holder pixels before they are
// recorded and queued.
void GXPageHolder::DisplayRequested(const SXSystemRect& rectInRoot)
{
    const SXSystemRect rect = PageToHolder(rectInRoot);
    m_vDisplayRequests.push_back(rect);
    QueueDraw(rect);
}

void GXPageHolder::TooltipChanged(const cppstring& sTooltip)
{
    m_sTooltip = sTooltip;
}

SRealPoint GXPageHolder::ConvertRootPointToScreen(const SRealPoint& point) const
{
    const SRealPoint inHolder = PageToHolder(point);
    const SRealPoint origin = ScreenOrigin();
    return SRealPoint{origin.x + inHolder.x, origin.y + inHolder.y};
}

// Gives null when there is no layer yet and bCreate is false. Once made, the layer is kept across
// page changes until the holder is destroyed.
GXView* GXPageHolder::overlayWindowCreatingIfNeeded(bool bCreate)
{
    if (m_pOverlayContent == nullptr && bCreate)
    {
        // No window of its own: the layer is drawn after the page into the same area, so it needs no
        // compositor and follows the page without being placed again.
        m_pOverlayContent = std::make_unique<GXView>(m_pCurrentPage != nullptr ? m_pCurrentPage->GetBounds()
                                                                               : SXSystemRect{});
        // With the holder as its host, the layer's redraw requests come to DisplayRequested like
        // the page's own.
        m_pOverlayContent->SetHost(this);
    }
    return m_pOverlayContent.get();
}

// The reverse of ConvertRootPointToScreen: the holder's screen origin is taken off first, then the
// page's frame origin and scale.
SRealPoint GXPageHolder::ConvertScreenPointToRoot(const SRealPoint& point) const
{
    const SRealPoint origin = ScreenOrigin();
    return HolderToPage(SRealPoint{point.x - origin.x, point.y - origin.y});
}
