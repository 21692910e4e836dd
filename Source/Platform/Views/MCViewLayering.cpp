// How element views that lie in front of each other are layered: the overlap lists of each view, the
// clipping mask built from the opaque views in front, and the overlay layer above the page that takes the
// elements' top layers and the views pushed into it.
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"
#include "Pages/GXPageElement.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/Views/MCOverlayView.h"
#include "Platform/Views/MCPage.h"
#include "Platform/Views/MCView.h"
#include "TablesMeters/GUITable.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <list>

namespace
{
bool Intersects(const SXSystemRect& a, const SXSystemRect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Contains(const SXSystemRect& r, const SRealPoint& p)
{
    return p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height;
}

} // namespace

// ---- The element view

bool MCView::isOverlapped() const
{
    return !m_vOverlappingOpaqueViews.empty() || !m_vOverlappingTransparentViews.empty();
}

bool MCView::wantsPushOverlappingViews() const
{
    return pageElement() != nullptr && pageElement()->XGetNeedsOverlayWindowDrawing();
}

void MCView::setOverlappingOpaqueViews(const std::vector<MCView*>& vOpaque,
                                       const std::vector<MCView*>& vTransparent)
{
    if (m_pPageView != nullptr && !m_pPageView->isDetectingOverlap())
        m_pPageView->forgetOverlap();
    const bool bWasOverlapped = isOverlapped();
    m_vOverlappingOpaqueViews = vOpaque;
    m_vOverlappingTransparentViews = vTransparent;
    refreshClippingMask(GetBounds());
    const bool bOverlapped = isOverlapped();
    if (bOverlapped == bWasOverlapped)
        return;
    // A table under another object hides its scroll bars and renders its image again without them.
    if (auto* pTable = dynamic_cast<GUITable*>(pageElement()))
    {
        setControlsHidden(bOverlapped, "NSScroller", true);
        pTable->m_bStateChanged = true;
        pTable->OS_XInvalidate();
    }
    // No movie view is shown over page objects on this platform, so there is nothing to hide.
}

void MCView::setPushIntoOverlay(bool bPush)
{
    if (m_pPageView != nullptr && !m_pPageView->isDetectingOverlap())
        m_pPageView->forgetOverlap();
    m_bDrawContentInOverlay = bPush;
    if (bPush)
    {
        if (wantsPushOverlappingViews())
            GSystemLog::Write(std::string("*** -[MCView setPushIntoOverlay:] can't push ourselves into "
                                          "overlay and want overlapping views "
                                          "to get pushed AT THE SAME TIME! Please fix."));
        if (m_pPageView != nullptr)
            m_pPageView->installOverlayForView(this);
        setControlsHidden(true, "NSScroller", false);
        return;
    }
    if (wantsOverlay())
        return;
    if (m_pPageView != nullptr)
        m_pPageView->uninstallOverlayForView(this);
    setControlsHidden(isOverlapped(), "NSScroller", false);
}

void MCView::refreshOverlay()
{
    if (wantsOverlay() && m_pOverlayView != nullptr)
        MCPage::requestDisplayForView(m_pOverlayView);
}

bool MCView::mouseInOverlap(const SRealPoint& point) const
{
    if (m_vOverlappingOpaqueViews.empty() && m_vOverlappingTransparentViews.empty())
        return false;
    const SRealPoint inWindow = ConvertPointToWindow(point);
    const SRealPoint inPage =
        m_pPageView != nullptr ? m_pPageView->ConvertPointFromWindow(inWindow) : inWindow;
    for (const std::vector<MCView*>* pList : {&m_vOverlappingOpaqueViews, &m_vOverlappingTransparentViews})
    {
        for (const MCView* pView : *pList)
        {
            if (Contains(pView->GetFrame(), inPage))
                return true;
        }
    }
    return false;
}

void MCView::initClipping()
{
    deinitClipping();
}

void MCView::deinitClipping()
{
    if (m_pClippingMask != nullptr)
        cairo_surface_destroy(m_pClippingMask);
    m_pClippingMask = nullptr;
}

bool MCView::overlappingOpaqueLocalRectVector(std::vector<SXSystemRect>* pRects, bool bFlipping)
{
    pRects->clear();
    GXDrawingContext* pContext = checkOutDrawingContext();
    const bool bPrinting = pContext->IsPrinting();
    const SXSystemRect bounds = GetBounds();
    std::vector<GRealRect> vLogical;
    for (MCView* pView : m_vOverlappingOpaqueViews)
    {
        // A view pushed into the overlay is drawn above this one there, not cut out of it.
        if (pView->pushIntoOverlay() || pView->pageElement() == nullptr)
            continue;
        pView->pageElement()->XGetOpaqueClippingRectangles(&vLogical, bPrinting);
        for (const GRealRect& logical : vLogical)
        {
            const SXSystemRect inPoints = pContext->OSConvertRectToSystemRect(logical);
            const SRealPoint origin =
                ConvertPointFromWindow(pView->ConvertPointToWindow(SRealPoint{inPoints.x, inPoints.y}));
            SXSystemRect local{origin.x, origin.y, inPoints.width, inPoints.height};
            if (bFlipping)
                local.y = bounds.height - local.y - local.height;
            pRects->push_back(local);
        }
    }
    checkInDrawingContext(pContext);
    return !pRects->empty();
}

void MCView::refreshClippingMask(const SXSystemRect& rect)
{
    deinitClipping();
    if (m_vOverlappingOpaqueViews.empty())
        return;
    std::vector<SXSystemRect> vRects;
    if (!overlappingOpaqueLocalRectVector(&vRects, false))
        return;
    const int nWidth = static_cast<int>(std::lround(static_cast<float>(rect.width)));
    const int nHeight = static_cast<int>(std::lround(static_cast<float>(rect.height)));
    if (nWidth <= 0 || nHeight <= 0)
        return;
    cairo_surface_t* pMask = cairo_image_surface_create(CAIRO_FORMAT_A8, nWidth, nHeight);
    if (cairo_surface_status(pMask) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(pMask);
        return;
    }
    // Drawn where 255, masked out where 0.
    cairo_t* pCairo = cairo_create(pMask);
    cairo_set_operator(pCairo, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(pCairo, 0, 0, 0, 1);
    cairo_paint(pCairo);
    cairo_set_source_rgba(pCairo, 0, 0, 0, 0);
    for (const SXSystemRect& r : vRects)
        cairo_rectangle(pCairo, r.x, r.y, r.width, r.height);
    cairo_fill(pCairo);
    cairo_destroy(pCairo);
    cairo_surface_flush(pMask);
    m_pClippingMask = pMask;
}

void MCView::establishOverlappingClip()
{
    establishOverlappingClipUsingStartBounds(GetBounds());
}

void MCView::establishOverlappingClipUsingStartBounds(const SXSystemRect& rect)
{
    // Only the view's own drawing is masked (not a picture of its element made elsewhere).
    cairo_t* pCairo = CurrentGraphicsContext();
    if (m_pClippingMask == nullptr || pCairo == nullptr || m_nNestedDrawContentsCount == 0)
        return;
    // Cairo masks what is painted rather than clipping the drawing: the element draws into a group that
    // is painted through the mask at the end.
    cairo_save(pCairo);
    cairo_push_group(pCairo);
    m_vOpenOverlappingClips.push_back(rect);
}

void MCView::endOverlappingClip()
{
    cairo_t* pCairo = CurrentGraphicsContext();
    if (m_vOpenOverlappingClips.empty() || pCairo == nullptr)
        return;
    const SXSystemRect rect = m_vOpenOverlappingClips.back();
    m_vOpenOverlappingClips.pop_back();
    cairo_pop_group_to_source(pCairo);
    cairo_translate(pCairo, rect.x, rect.y);
    const double fWidth = m_pClippingMask != nullptr ? cairo_image_surface_get_width(m_pClippingMask) : 0;
    const double fHeight = m_pClippingMask != nullptr ? cairo_image_surface_get_height(m_pClippingMask) : 0;
    if (fWidth > 0 && fHeight > 0)
    {
        cairo_scale(pCairo, rect.width / fWidth, rect.height / fHeight);
        // Whole points stay whole pixels at any scale of the page.
        cairo_pattern_t* pMask = cairo_pattern_create_for_surface(m_pClippingMask);
        cairo_pattern_set_filter(pMask, CAIRO_FILTER_NEAREST);
        cairo_mask(pCairo, pMask);
        cairo_pattern_destroy(pMask);
    }
    cairo_restore(pCairo);
}

// ---- The page view

bool MCPage::OverlapStateUnchanged() const
{
    if (!m_bOverlapKnown || m_pGPage == nullptr)
        return false;
    const std::vector<GXView*>& vSubviews = GetSubviews();
    if (vSubviews.size() != m_vOverlapKeys.size())
        return false;
    for (size_t i = 0; i < vSubviews.size(); ++i)
    {
        const SOverlapKey& key = m_vOverlapKeys[i];
        if (vSubviews[i] != key.m_pSubview)
            return false;
        const MCView* pView = key.m_pView;
        if (pView == nullptr)
            continue;
        const SXSystemRect& f = pView->GetFrame();
        GXPageElement* pElement = pView->pageElement();
        if (pElement != key.m_pElement || f.x != key.m_Frame.x || f.y != key.m_Frame.y ||
            f.width != key.m_Frame.width || f.height != key.m_Frame.height ||
            pView->IsHidden() != key.m_bHidden ||
            (pElement != nullptr && (pElement->XIsTransparent() != key.m_bTransparent ||
                                     pElement->XGetNeedsOverlayWindowDrawing() != key.m_bWantsPush)))
            return false;
    }
    const std::list<GStdObject*>& lChildren = m_pGPage->GetChildPtrList();
    if (lChildren.size() != m_vOverlapOrder.size())
        return false;
    size_t n = 0;
    for (const GStdObject* pChild : lChildren)
    {
        if (pChild != m_vOverlapOrder[n++])
            return false;
    }
    return true;
}

void MCPage::RememberOverlapState(const std::vector<MCView*>& vViewOfSubview)
{
    m_vOverlapKeys.clear();
    m_vOverlapOrder.clear();
    m_bOverlapKnown = m_pGPage != nullptr && m_pSubviewUndergoingRemoval == nullptr;
    if (!m_bOverlapKnown)
        return;
    const std::vector<GXView*>& vSubviews = GetSubviews();
    for (size_t i = 0; i < vSubviews.size(); ++i)
    {
        MCView* pView = vViewOfSubview[i];
        GXPageElement* pElement = pView != nullptr ? pView->pageElement() : nullptr;
        m_vOverlapKeys.push_back(SOverlapKey{
            vSubviews[i], pView, pElement, pView != nullptr ? pView->GetFrame() : SXSystemRect{},
            pView != nullptr && pView->IsHidden(), pElement != nullptr && pElement->XIsTransparent(),
            pElement != nullptr && pElement->XGetNeedsOverlayWindowDrawing()});
    }
    for (const GStdObject* pChild : m_pGPage->GetChildPtrList())
        m_vOverlapOrder.push_back(pChild);
}

void MCPage::detectOverlapBeforeDrawing()
{
    // The view about to draw rebuilds its own mask; the others rebuild theirs when they draw.
    if (!OverlapStateUnchanged())
        detectOverlap();
}

void MCPage::detectOverlap()
{
    if (OverlapStateUnchanged())
    {
        // The same overlaps; the opaque parts of the views in front may have changed all the same.
        for (MCView* pView : ElementViewOfSubview())
        {
            if (pView != nullptr && !pView->overlappingOpaqueViews().empty())
                pView->refreshClippingMask(pView->GetBounds());
        }
        return;
    }
    m_bDetectingOverlap = true;
    std::vector<MCView*> vViews;
    for (MCView* pView : ElementViewOfSubview())
    {
        if (pView != nullptr)
            vViews.push_back(pView);
    }
    // The page's objects back to front, each with its view, taken once for the whole pass.
    std::vector<GUIObject*> vOrder;
    std::vector<MCView*> vOrderViews;
    if (m_pGPage != nullptr)
        vOrder = m_pGPage->GetGUIObjectPtrVector();
    for (GUIObject* pObject : vOrder)
        vOrderViews.push_back(dynamic_cast<MCView*>(pObject->GetView()));
    struct SLists
    {
        MCView* m_pView;
        std::vector<MCView*> m_vOpaque;
        std::vector<MCView*> m_vTransparent;
    };
    std::vector<SLists> vLists;
    std::vector<MCView*> vPushed;
    for (MCView* v : vViews)
    {
        if (v == m_pSubviewUndergoingRemoval)
            continue;
        SLists lists{v, {}, {}};
        // The views of the objects in front of v's object, in the page's order.
        auto* pObject = dynamic_cast<GUIObject*>(v->pageElement());
        const auto it = pObject != nullptr ? std::find(vOrder.begin(), vOrder.end(), pObject) : vOrder.end();
        for (size_t i = it != vOrder.end() ? static_cast<size_t>(it - vOrder.begin()) + 1 : vOrder.size();
             i < vOrder.size(); ++i)
        {
            MCView* w = vOrderViews[i];
            if (w == nullptr || w == m_pSubviewUndergoingRemoval || w->IsHidden() ||
                !Intersects(v->GetFrame(), w->GetFrame()))
                continue;
            if (v->wantsPushOverlappingViews() && !w->wantsPushOverlappingViews())
                vPushed.push_back(w);
            else if (w->pageElement() != nullptr && w->pageElement()->XIsTransparent())
                lists.m_vTransparent.push_back(w);
            else
                lists.m_vOpaque.push_back(w);
        }
        vLists.push_back(std::move(lists));
    }
    // Every view is pushed afresh by this pass; only those whose state changes are told, so that a pass
    // that changes nothing makes no partner go and come again (each would ask for a redraw).
    for (MCView* pView : vViews)
    {
        const bool bPush = std::find(vPushed.begin(), vPushed.end(), pView) != vPushed.end();
        if (bPush != pView->pushIntoOverlay())
            pView->setPushIntoOverlay(bPush);
    }
    for (const SLists& lists : vLists)
        lists.m_pView->setOverlappingOpaqueViews(lists.m_vOpaque, lists.m_vTransparent);
    m_bDetectingOverlap = false;
    // What the pass itself did (a table hiding its scroll bars, partners coming and going) may have moved
    // views; the state is taken as it is now, and the next pass sees whether it still holds.
    RememberOverlapState(ElementViewOfSubview());
}

void MCPage::cycleOverlays()
{
    uninstallOverlayViews();
    installOverlayViews();
}

void MCPage::installOverlayViews()
{
    for (GXView* pSubview : std::vector<GXView*>(GetSubviews()))
    {
        if (auto* pView = dynamic_cast<MCView*>(pSubview); pView != nullptr && pView->wantsOverlay())
            installOverlayForView(pView);
    }
}

void MCPage::uninstallOverlayViews()
{
    for (GXView* pSubview : std::vector<GXView*>(GetSubviews()))
    {
        if (auto* pView = dynamic_cast<MCView*>(pSubview))
            uninstallOverlayForView(pView);
    }
}

GXView* MCPage::overlayWindowCreatingIfNeeded(bool bCreate) const
{
    GXViewHost* pHost = const_cast<MCPage*>(this)->GetHost();
    return pHost != nullptr && GetSuperview() == nullptr ? pHost->overlayWindowCreatingIfNeeded(bCreate)
                                                         : nullptr;
}

void MCPage::installOverlayForView(MCView* pView)
{
    GXView* pContent = overlayWindowCreatingIfNeeded(true);
    if (pView == nullptr || pContent == nullptr || pView->overlayView() != nullptr)
        return;
    auto* pOverlay = new MCOverlayView(pView->GetFrame());
    pView->setOverlayView(pOverlay);
    pOverlay->setParallelView(pView);
    pContent->AddSubview(pOverlay);
    if (m_pGPage != nullptr)
    {
        std::vector<GUIObject*> vOrder = m_pGPage->GetGUIObjectPtrVector();
        pContent->SortSubviews(&MCPage::OverlaySubviewSortFunction, &vOrder);
    }
    requestDisplayForView(pOverlay);
}

void MCPage::uninstallOverlayForView(MCView* pView)
{
    MCOverlayView* pOverlay = pView != nullptr ? pView->overlayView() : nullptr;
    if (pOverlay == nullptr)
        return;
    requestDisplayForView(pOverlay);
    GXView* pContent = pOverlay->GetSuperview();
    pOverlay->RemoveFromSuperview();
    pView->setOverlayView(nullptr);
    delete pOverlay;
    if (pContent != nullptr && m_pGPage != nullptr)
    {
        std::vector<GUIObject*> vOrder = m_pGPage->GetGUIObjectPtrVector();
        pContent->SortSubviews(&MCPage::OverlaySubviewSortFunction, &vOrder);
    }
}

void MCPage::handleViewWithOverlayFrameChangedNotification(MCView* pView)
{
    MCOverlayView* pOverlay = pView != nullptr ? pView->overlayView() : nullptr;
    if (pOverlay == nullptr)
        return;
    requestDisplayForView(pOverlay);
    pOverlay->SetFrame(pView->GetFrame());
    requestDisplayForView(pOverlay);
}

int MCPage::OverlaySubviewSortFunction(GXView* a, GXView* b, void* pContext)
{
    const auto* pA = dynamic_cast<const MCOverlayView*>(a);
    const auto* pB = dynamic_cast<const MCOverlayView*>(b);
    return SubviewSortFunction(pA != nullptr ? pA->parallelView() : a, pB != nullptr ? pB->parallelView() : b,
                               pContext);
}
