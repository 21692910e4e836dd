#include "Platform/Views/GXView.h"

#include "Pages/GPage.h"
#include "Pages/GUIObject.h"
#include "Pages/GXPageElement.h"

#include <cairo.h>

#include <algorithm>

GXView::GXView(const SXSystemRect& frame) : m_Frame(frame)
{
}

GXView::~GXView()
{
    RemoveFromSuperview();
    for (GXView* pSubview : m_vSubviews)
        pSubview->m_pSuperview = nullptr;
}

// ---- The tree

void GXView::AddSubview(GXView* pView)
{
    if (pView == nullptr || pView == this)
        return;
    pView->RemoveFromSuperview();
    m_vSubviews.push_back(pView);
    pView->m_pSuperview = this;
}

void GXView::RemoveFromSuperview()
{
    if (m_pSuperview == nullptr)
        return;
    // The window forgets a view that leaves it.
    GXView* pWindow = GetWindow();
    if (pWindow->m_pFirstResponder == this)
        pWindow->m_pFirstResponder = nullptr;
    if (pWindow->m_pMouseCapture == this)
        pWindow->m_pMouseCapture = nullptr;
    std::erase(m_pSuperview->m_vSubviews, this);
    m_pSuperview = nullptr;
}

void GXView::ReorderSubviews(const std::vector<GXView*>& vOrder)
{
    std::vector<GXView*> vReordered;
    for (GXView* pView : vOrder)
    {
        if (std::find(m_vSubviews.begin(), m_vSubviews.end(), pView) != m_vSubviews.end() &&
            std::find(vReordered.begin(), vReordered.end(), pView) == vReordered.end())
            vReordered.push_back(pView);
    }
    std::vector<GXView*> vBehind;
    for (GXView* pView : m_vSubviews)
    {
        if (std::find(vReordered.begin(), vReordered.end(), pView) == vReordered.end())
            vBehind.push_back(pView);
    }
    vBehind.insert(vBehind.end(), vReordered.begin(), vReordered.end());
    m_vSubviews = std::move(vBehind);
    ++m_nRestackings;
}

GXView* GXView::GetWindow()
{
    GXView* pView = this;
    while (pView->m_pSuperview != nullptr)
        pView = pView->m_pSuperview;
    return pView;
}

// ---- Frame and display

SXSystemRect GXView::ConvertToWindow(const SXSystemRect& rect) const
{
    SXSystemRect converted = rect;
    for (const GXView* pView = this; pView->m_pSuperview != nullptr; pView = pView->m_pSuperview)
    {
        converted.x += pView->m_Frame.x;
        converted.y += pView->m_Frame.y;
    }
    return converted;
}

void GXView::SetFrame(const SXSystemRect& frame)
{
    m_Frame = frame;
}

void GXView::SetHidden(bool bHidden)
{
    if (bHidden == m_bHidden)
        return;
    m_bHidden = bHidden;
    // What the view covered, or now covers, is drawn again.
    if (GXViewHost* pHost = GetHost(); pHost != nullptr && m_pSuperview != nullptr)
        pHost->DisplayRequested(ConvertToWindow(SXSystemRect{0, 0, m_Frame.width, m_Frame.height}));
}

void GXView::SetNeedsDisplay()
{
    ++m_nFullRedraws;
    if (GXViewHost* pHost = GetHost())
        pHost->DisplayRequested(ConvertToWindow(SXSystemRect{0, 0, m_Frame.width, m_Frame.height}));
}

void GXView::SetNeedsDisplayInRect(const SXSystemRect& rect)
{
    m_vInvalidRects.push_back(rect);
    if (GXViewHost* pHost = GetHost())
        pHost->DisplayRequested(ConvertToWindow(rect));
}

void GXView::ClearNeedsDisplay()
{
    m_nFullRedraws = 0;
    m_vInvalidRects.clear();
}

// ---- Focus and mouse

bool GXView::MakeFirstResponder(const void* pResponder)
{
    GXView* pWindow = GetWindow();
    pWindow->m_pFirstResponder = pResponder;
    if (pWindow->m_pHost != nullptr)
        pWindow->m_pHost->FirstResponderChanged();
    return true;
}

const void* GXView::GetFirstResponder()
{
    return GetWindow()->m_pFirstResponder;
}

void GXView::SetMouseCapture(bool bCapture)
{
    GXView* pWindow = GetWindow();
    if (bCapture)
        pWindow->m_pMouseCapture = this;
    else if (pWindow->m_pMouseCapture == this)
        pWindow->m_pMouseCapture = nullptr;
}

bool GXView::HasMouseCapture()
{
    return GetWindow()->m_pMouseCapture == this;
}

// ---- The element

void GXView::RebuildTrackingAreas(const GXDrawingContext* pContext)
{
    m_TrackingAreas.clear();
    ++m_nTrackingRebuilds;
    if (m_pElement == nullptr || pContext == nullptr)
        return;
    for (const auto& [sKey, area] : m_pElement->GetElementAreaMap())
        m_TrackingAreas[sKey] = pContext->OSConvertRectToSystemRect(area.m_Rect);
}

void GXView::RecomputeOverlaps()
{
    ++GetWindow()->m_nOverlapRecomputations;
}

void GXView::EstablishOverlappingClip(GXDrawingContext* pContext)
{
    auto* pObject = dynamic_cast<GUIObject*>(m_pElement);
    cairo_t* pCairo = pContext != nullptr ? pContext->GetGraphicsContext() : nullptr;
    if (pObject == nullptr || pCairo == nullptr || pContext->IsPrinting() || pObject->GetPage() == nullptr)
        return;
    std::vector<SXSystemRect> vCovered;
    for (GUIObject* pFront : pObject->GetPage()->GetObjectsInFrontOf(pObject))
    {
        const GXView* pFrontView = pFront->GetView();
        if (pFrontView == nullptr || pFrontView->IsHidden())
            continue;
        const SXSystemRect& f = pFrontView->m_Frame;
        if (f.x >= m_Frame.x + m_Frame.width || m_Frame.x >= f.x + f.width ||
            f.y >= m_Frame.y + m_Frame.height || m_Frame.y >= f.y + f.height || !pFront->IsVisible() ||
            pFront->XIsTransparent())
            continue;
        std::vector<GRealRect> vRects;
        pFront->XGetOpaqueClippingRectangles(&vRects, false);
        for (const GRealRect& rect : vRects)
        {
            SXSystemRect covered = pContext->OSConvertRectToSystemRect(rect);
            covered.x += pFrontView->m_Frame.x - m_Frame.x;
            covered.y += pFrontView->m_Frame.y - m_Frame.y;
            vCovered.push_back(covered);
        }
    }
    if (vCovered.empty())
        return;
    cairo_rectangle(pCairo, 0, 0, m_Frame.width, m_Frame.height);
    for (const SXSystemRect& r : vCovered)
        cairo_rectangle(pCairo, r.x, r.y, r.width, r.height);
    cairo_set_fill_rule(pCairo, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(pCairo);
    cairo_set_fill_rule(pCairo, CAIRO_FILL_RULE_WINDING);
}

std::vector<GXView*> GXView::SubordinateViewsAndSelf()
{
    std::vector<GXView*> vViews{this};
    auto* pObject = dynamic_cast<GUIObject*>(m_pElement);
    if (pObject == nullptr)
        return vViews;
    for (GStdObject* pSubordinate : pObject->GetSubordinateObjects(EStdObjectType(0)))
    {
        auto* pSubObject = dynamic_cast<GUIObject*>(pSubordinate);
        if (pSubObject == nullptr || !pSubObject->IsVisible() || pSubObject->GetView() == nullptr)
            continue;
        const std::vector<GXView*> vMore = pSubObject->GetView()->SubordinateViewsAndSelf();
        vViews.insert(vViews.end(), vMore.begin(), vMore.end());
    }
    return vViews;
}

SXSystemRect GXView::UnionOfFrames(const std::vector<GXView*>& vViews)
{
    SXSystemRect u;
    for (const GXView* pView : vViews)
    {
        const SXSystemRect& f = pView->m_Frame;
        if (f.width <= 0.0 || f.height <= 0.0)
            continue;
        if (u.width <= 0.0 || u.height <= 0.0)
        {
            u = f;
            continue;
        }
        const double fRight = std::max(u.x + u.width, f.x + f.width);
        const double fBottom = std::max(u.y + u.height, f.y + f.height);
        u.x = std::min(u.x, f.x);
        u.y = std::min(u.y, f.y);
        u.width = fRight - u.x;
        u.height = fBottom - u.y;
    }
    return u;
}
