#include "Platform/Views/GXPageHolder.h"

#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Pages/GPage.h"

#include <cmath>

namespace
{
GXPageHolder* gpMainHolder = nullptr;

// The largest rectangle of the aspect (width / height) inside the rectangle, centred in it.
SXSystemRect LargestRectInside(const SXSystemRect& r, float fAspect)
{
    if (!(fAspect > 0.0f) || !std::isfinite(fAspect) || r.width <= 0.0 || r.height <= 0.0)
        return SXSystemRect{};
    double w = r.width;
    double h = w / fAspect;
    if (h > r.height)
    {
        h = r.height;
        w = h * fAspect;
    }
    return SXSystemRect{r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
}
} // namespace

GXPageHolder::~GXPageHolder()
{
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
    return GRealRect(m_Frame.x, m_Frame.y, m_Frame.x + m_Frame.width, m_Frame.y + m_Frame.height);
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
        if (bRefresh)
            DisplayRequested(
                SXSystemRect{0, 0, m_pCurrentPage->GetFrame().width, m_pCurrentPage->GetFrame().height});
        m_pCurrentPage->SetHost(nullptr);
    }
    m_pCurrentPage = pPageView;
    if (m_pCurrentPage == nullptr)
        return;
    m_pCurrentPage->SetHost(this);
    SXSystemRect frame = m_pCurrentPage->GetFrame();
    frame.x = 0;
    frame.y = 0;
    m_pCurrentPage->SetFrame(frame);
    adjustForNewPageBounds();
    if (bRefresh)
        QueueDraw(SXSystemRect{0, 0, m_Frame.width, m_Frame.height});
}

void GXPageHolder::RemovePage(GXView* pPageView)
{
    if (pPageView == nullptr || pPageView != m_pCurrentPage)
        return;
    m_pCurrentPage->SetHost(nullptr);
    m_pCurrentPage = nullptr;
    QueueDraw(SXSystemRect{0, 0, m_Frame.width, m_Frame.height});
}

void GXPageHolder::adjustForNewPageBounds()
{
    GPage* pPage = m_pCurrentPage != nullptr ? m_pCurrentPage->m_pPage : nullptr;
    if (pPage == nullptr)
        return;
    const GRealRect logical = pPage->GetXBounds();
    const SXSystemRect client = clientRect();
    const float fRatio = static_cast<float>(logical.Width() / logical.Height());
    const SXSystemRect fitted = LargestRectInside(client, fRatio);
    if (fitted.width <= 0.0 || fitted.height <= 0.0)
        return;
    m_pCurrentPage->SetFrame(fitted);
    SXSystemRect bounds = fitted;
    if (!m_bWantsPageBoundsReset)
        bounds = pPage->m_DrawingContext.OSConvertRectToSystemRect(logical);
    m_fScale = bounds.width > 0.0 ? fitted.width / bounds.width : 1.0;
    m_bPageTransformIsActive = bounds.width != client.width || bounds.height != client.height;
    m_bWantsPageBoundsReset = false;
    // A change of scale ends every edit in place.
    GMessenger::AppMessage(GMsg::kEndLocalEdits, nullptr);
    QueueDraw(SXSystemRect{0, 0, m_Frame.width, m_Frame.height});
}

void GXPageHolder::resetPageBoundsToDefault()
{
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

SRealPoint GXPageHolder::PageToHolder(const SRealPoint& point) const
{
    const SXSystemRect frame = m_pCurrentPage != nullptr ? m_pCurrentPage->GetFrame() : SXSystemRect{};
    return SRealPoint{frame.x + point.x * m_fScale, frame.y + point.y * m_fScale};
}

SRealPoint GXPageHolder::HolderToPage(const SRealPoint& point) const
{
    const SXSystemRect frame = m_pCurrentPage != nullptr ? m_pCurrentPage->GetFrame() : SXSystemRect{};
    return SRealPoint{(point.x - frame.x) / m_fScale, (point.y - frame.y) / m_fScale};
}

SXSystemRect GXPageHolder::PageToHolder(const SXSystemRect& rect) const
{
    const SRealPoint origin = PageToHolder(SRealPoint{rect.x, rect.y});
    return SXSystemRect{origin.x, origin.y, rect.width * m_fScale, rect.height * m_fScale};
}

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
