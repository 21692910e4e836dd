/*
 * Routes drawing, mouse events and drags from a page to the elements on it. Drawing walks the
 * visible children forwards and hit testing walks them backwards, so the element drawn last is the
 * first to be hit. Points and update areas arrive in page coordinates and are converted to an
 * element's own before it sees them. No state is kept here: the element a drag is over lives in
 * m_pDragElement of the page's view, which DragMoved and Drop share.
 */
#include "Platform/Views/GXPageView.h"

#include "Pages/GPage.h"
#include "Pages/GXPageElement.h"
#include "Platform/Views/GXView.h"
#include "Platform/Views/MCView.h"

#include <cairo.h>

#include <algorithm>
#include <vector>

namespace
{
// The ring around an editor in place: 2 points out from its frame, in the keyboard-focus colour.
constexpr double kfFocusRingOutset = 2.0;
constexpr double kFocusRingColor[3] = {0x35 / 255.0, 0x84 / 255.0, 0xE4 / 255.0};

// Keeps the child order, which the callers read as back to front; children that are not page
// elements drop out through the cast.
std::vector<GXPageElement*> VisibleElements(GPage* pPage)
{
    std::vector<GXPageElement*> vElements;
    for (GStdObject* pChild : pPage->GetChildPtrList())
    {
        auto* pElement = dynamic_cast<GXPageElement*>(pChild);
        if (pElement != nullptr && pChild->IsVisible())
            vElements.push_back(pElement);
    }
    return vElements;
}
} // namespace

void GXPageView::Draw(GPage* pPage, GXDrawingContext* pContext)
{
    if (pPage == nullptr || pContext == nullptr)
        return;
    if (pPage->m_bArrangePending)
        pPage->DoAutoArrange();
    // Cleared after arranging, so a flag raised again by DoAutoArrange itself does not lead to
    // another arrangement at the next draw.
    pPage->m_bArrangePending = false;
    pPage->XDraw(pContext);
    const GRealRect pageUpdate = pContext->m_UpdateRect;
    for (GXPageElement* pElement : VisibleElements(pPage))
    {
        const GRealRect bounds = pElement->GetXBounds();
        // A partial redraw reaches only the elements it meets, each with its share of the area in its
        // own coordinates.
        GRealRect elementUpdate;
        // An empty page update means a full draw: no element is skipped, and the elements get an
        // empty update area as well.
        if (!pageUpdate.IsEmpty())
        {
            if (!pageUpdate.IsIntersects(&bounds))
                continue;
            elementUpdate = pElement->XConvertPageToObjectRect(pageUpdate.Intersect(bounds));
        }
        const SXSystemRect origin =
            pContext->OSConvertRectToSystemRect(GRealRect(bounds.left, bounds.top, 0, 0));
        pContext->Save();
        cairo_translate(pContext->GetGraphicsContext(), origin.x, origin.y);
        pContext->m_UpdateRect = elementUpdate;
        pElement->XDraw(pContext);
        pContext->m_UpdateRect = GRealRect();
        DrawEditFieldFrame(pElement, pContext);
        pContext->Restore();
        // Put back so that the caller finds its own update area in the context after the last
        // element.
        pContext->m_UpdateRect = pageUpdate;
    }
}

void GXPageView::DrawEditFieldFrame(GXPageElement* pElement, GXDrawingContext* pContext)
{
    const GXView* pView = pElement->GetView();
    cairo_t* pCairo = pContext->GetGraphicsContext();
    if (pView == nullptr || pCairo == nullptr || pContext->IsPrinting())
        return;
    const SXSystemRect& r = pView->m_EditFieldFrame;
    if (r.x == 0 && r.y == 0 && r.width == 0 && r.height == 0)
        return;
    cairo_save(pCairo);
    // For a field at 10, 10 of 100 by 20 the path is 8, 8, 104 by 24. The 2-point line straddles
    // it, so the ring covers 1 to 3 points out from the field.
    cairo_rectangle(pCairo, r.x - kfFocusRingOutset, r.y - kfFocusRingOutset, r.width + 2 * kfFocusRingOutset,
                    r.height + 2 * kfFocusRingOutset);
    cairo_set_source_rgba(pCairo, kFocusRingColor[0], kFocusRingColor[1], kFocusRingColor[2], 1.0);
    cairo_set_line_width(pCairo, 2.0);
    cairo_set_line_join(pCairo, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(pCairo);
    cairo_restore(pCairo);
}

GXPageElement* GXPageView::HitTest(GPage* pPage, const SRealPoint& point)
{
    if (pPage == nullptr)
        return nullptr;
    const std::vector<GXPageElement*> vElements = VisibleElements(pPage);
    for (auto it = vElements.rbegin(); it != vElements.rend(); ++it)
    {
        if ((*it)->GetXBounds().IsInside(point))
            return *it;
    }
    return nullptr;
}

void GXPageView::MouseEvent(GPage* pPage, const SXMouseState& state)
{
    if (pPage == nullptr)
        return;
    SXMouseState event = state;
    // An element holding the mouse gets every event until it lets go, wherever the mouse is.
    GXPageElement* pCapturing = nullptr;
    for (GXPageElement* pElement : VisibleElements(pPage))
    {
        // The null test matters when no view holds the mouse: without it an element that has no
        // view would equal a null holder and take the event.
        if (pElement->GetView() != nullptr && pElement->GetView() == MCView::exclusiveMouseHandlingView())
            pCapturing = pElement;
    }
    if (GXPageElement* pElement = pCapturing != nullptr ? pCapturing : HitTest(pPage, state.m_Point))
    {
        // For a holder the mouse may be elsewhere on the page, so the converted point can lie
        // outside the element's bounds.
        event.m_Point = pElement->XConvertPageToObjectPoint(state.m_Point);
        event.m_pResponder = pElement;
        pElement->XMouseEvent(event);
        return;
    }
    event.m_pResponder = pPage;
    pPage->XMouseEvent(event);
}

SXMouseState GXPageView::DragState(GXPageElement* pElement, const SRealPoint& point)
{
    SXMouseState state;
    state.m_Point = pElement->XConvertPageToObjectPoint(point);
    state.m_nButton = 1;
    state.m_bButtonDown = true;
    state.m_pResponder = pElement;
    return state;
}

int32_t GXPageView::DragMoved(GPage* pPage, const SRealPoint& point, GDragInfo& drag)
{
    GXPageElement* pElement = HitTest(pPage, point);
    if (pPage->GetView() == nullptr)
        return 0;
    // A reference, so the assignments below are kept in the view for the next move.
    GXPageElement*& pOver = pPage->GetView()->m_pDragElement;
    // An element deleted under the drag is forgotten.
    const std::vector<GXPageElement*> vElements = VisibleElements(pPage);
    // The search compares pointers without following them, which makes it usable on an element
    // that is gone. An element that was merely hidden is dropped here too, without an XDragExit.
    if (std::find(vElements.begin(), vElements.end(), pOver) == vElements.end())
        pOver = nullptr;
    if (pElement != pOver)
    {
        if (pOver != nullptr)
            pOver->XDragExit(DragState(pOver, point), drag);
        pOver = pElement;
        if (pElement != nullptr)
            pElement->XDragEnter(DragState(pElement, point), drag);
    }
    // An element just entered gets its location update in the same call, after XDragEnter.
    return pElement != nullptr ? pElement->XDragLocationUpdated(DragState(pElement, point), drag) : 0;
}

int32_t GXPageView::Drop(GPage* pPage, const SRealPoint& point, GDragInfo& drag)
{
    GXPageElement* pElement = HitTest(pPage, point);
    // Forgotten before the drop is delivered, and without an XDragExit, so the next drag begins
    // with an XDragEnter.
    if (pPage->GetView() != nullptr)
        pPage->GetView()->m_pDragElement = nullptr;
    return pElement != nullptr && pElement->XAcceptDrop(DragState(pElement, point), drag) ? 1 : 0;
}
