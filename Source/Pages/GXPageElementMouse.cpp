/*
 * Turns mouse events into page actions and applies moves, resizes and new positions to an
 * element's bounds. XMouseEvent picks an area of the element, copies its cursor and action into
 * the event and hands it to the current page. XMoveOrResizeInMouseEvent takes an action and a
 * pointer delta, works on a copy of the bounds, fits it to the page, and only then stores it and
 * broadcasts the change. Reposition stores a given rectangle directly, with neither the page fit
 * nor the broadcast.
 */
#include "Base/GUtils.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMsg.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"
#include "Pages/GXPageElement.h"
#include "Pages/SXMouseState.h"

#include <algorithm>
#include <climits>

namespace
{
void Assert(bool bCondition, const char* pFunction, int32_t nLine, const wchar_t* pMessage)
{
    GUtils::AssertPreamble(bCondition, __FILE__, pFunction, nLine, pMessage);
}

// The point that stays in place while a handle is dragged, by resize action 0 to 7.
constexpr ERectAnchor kResizeAnchors[] = {
    kAnchorBottomRight,  // 0 top-left corner
    kAnchorBottomLeft,   // 1 top-right corner
    kAnchorBottomCenter, // 2 top edge
    kAnchorTopRight,     // 3 bottom-left corner
    kAnchorTopLeft,      // 4 bottom-right corner
    kAnchorTopCenter,    // 5 bottom edge
    kAnchorRightCenter,  // 6 left edge
    kAnchorLeftCenter,   // 7 right edge
};

// Takes the insets (top, left, bottom, right) off the rectangle, or puts them back.
void RemoveInsets(GRealRect& rect, const GRealRect& insets)
{
    // The insets are four margins held in a rectangle's fields, not a rectangle with a size.
    // RestoreInsets must stay the exact inverse, or an object would grow or shrink a little with
    // each drag step.
    rect.top += insets.top;
    rect.left += insets.left;
    rect.bottom -= insets.bottom;
    rect.right -= insets.right;
}

void RestoreInsets(GRealRect& rect, const GRealRect& insets)
{
    rect.top -= insets.top;
    rect.left -= insets.left;
    rect.bottom += insets.bottom;
    rect.right += insets.right;
}

GPage* CurrentPage()
{
    return GApplicationServices::Get().GetCurrentPage();
}
} // namespace

GXPageElement::AreaMap::const_iterator GXPageElement::HighestElementAreaAtPoint(const SRealPoint& point) const
{
    // The background area is the fallback even when the point lies outside its rectangle. Another
    // area needs a strictly lower number to replace it: with the background at 10, an area at 10
    // loses and one at 9 wins. The result is end() when neither is found.
    auto best = m_ElementAreas.find(kGXE_Background);
    int32_t nBest = best != m_ElementAreas.end() ? best->second.m_nPriority : INT_MAX;
    for (auto it = m_ElementAreas.begin(); it != m_ElementAreas.end(); ++it)
    {
        if (it->second.m_nPriority < nBest && it->second.m_Rect.IsInside(point))
        {
            best = it;
            nBest = it->second.m_nPriority;
        }
    }
    return best;
}

cppstring GXPageElement::XGetHighestElementAreaKeyAtPoint(const SRealPoint& point) const
{
    const auto it = HighestElementAreaAtPoint(point);
    return it != m_ElementAreas.end() ? it->first : cppstring(kGXE_Background);
}

void GXPageElement::XMouseEvent(const SXMouseState& state)
{
    // The key's characters go into a buffer kept from event to event, so that a hover builds no string.
    thread_local cppstring tsKeyBuffer;
    SXMouseState completed = state;
    completed.m_eCursorType = kCursorArrow;
    completed.m_eActionToTake = kActionHandledByElement;
    const bool bMove = state.m_bControl || state.m_bCommand;
    // With Control or Command held, the whole element acts as its move area, wherever the point
    // lies.
    const auto it = bMove ? m_ElementAreas.find(kGXE_Move) : HighestElementAreaAtPoint(state.m_Point);
    completed.m_sAreaKey.swap(tsKeyBuffer);
    if (it != m_ElementAreas.end())
    {
        completed.m_eCursorType = it->second.m_eCursorType;
        completed.m_eActionToTake = it->second.m_eAction;
        if (!it->second.m_bMultipleClicks && completed.m_nClickCount >= 2)
            completed.m_nClickCount = 1;
        completed.m_sAreaKey.assign(it->first);
    }
    else
        completed.m_sAreaKey.assign(bMove ? kGXE_Move : kGXE_Background);
    completed.m_pResponder = this;
    if (GPage* pPage = CurrentPage())
        pPage->XMouseEvent(completed);
    // The element may be gone by now; the buffer is not its own.
    tsKeyBuffer.swap(completed.m_sAreaKey);
}

void GXPageElement::XMoveOrResizeInMouseEvent(EActionToTake eAction, const SRealPoint& delta,
                                              bool bKeepAspect)
{
    GUIObject* pObject = dynamic_cast<GUIObject*>(this);
    Assert(pObject != nullptr, __func__, __LINE__, L"Not a page object");
    if (pObject == nullptr)
        return;
    auto [fMinWidth, fMinHeight] = GetMinimumSize();
    const GRealRect oldBounds = GetXBounds();
    GRealRect work = oldBounds;
    GPage* pPage = CurrentPage();
    const bool bResize = eAction != kActionMove;

    if (!bResize || pObject->IsResizable())
    {
        const GRealRect insets = pObject->IgnoreInConstraint();
        if (bKeepAspect)
        {
            RemoveInsets(work, insets);
            // Insets larger than the object turn the inner rectangle inside out. A height of 1
            // from top 1 with insets of 0.6 gives top 1.6 and bottom 1.4, so the bottom becomes
            // 1.7.
            if (work.bottom <= work.top - 0.001)
                work.bottom = work.top + 0.1;
            if (work.right <= work.left - 0.001)
                work.right = work.left + 0.1;
            // The inner rectangle is what gets resized, so the minimum height loses the insets
            // too. An inner 4 by 2 with a remaining minimum height of 1 gets a minimum width of 2,
            // replacing the one from GetMinimumSize.
            fMinHeight = fMinHeight - insets.top - insets.bottom;
            // The minimum size takes the inner rectangle's proportions; a flat rectangle has none.
            if (work.Height() > 0.0)
                fMinWidth = work.Width() * fMinHeight / work.Height();
        }
        if (!bResize)
        {
            work.Offset(delta.x, delta.y);
            m_SubordinateOffset.x += delta.x;
            m_SubordinateOffset.y += delta.y;
            if (bKeepAspect)
                RestoreInsets(work, insets);
        }
        else if (eAction >= kActionResizeTopLeft && eAction <= kActionResizeRight)
        {
            work.Resize(delta.x, delta.y, kResizeAnchors[eAction], fMinWidth, fMinHeight, bKeepAspect);
            m_bStateChanged = true;
            if (pPage != nullptr)
            {
                const GRealRect page = pPage->GetXBounds();
                if (!bKeepAspect)
                {
                    // Free resizing can cut each edge on its own. With the aspect kept, that would
                    // distort the proportions, so the other branch shrinks the whole rectangle.
                    work.top = std::max(work.top, page.top);
                    work.left = std::max(work.left, page.left);
                    work.bottom = std::min(work.bottom, page.bottom);
                    work.right = std::min(work.right, page.right);
                }
                else
                {
                    // The outer height counts, insets included: an inner 9 plus insets of 0.5 and
                    // 0.5 on a page 8 high is 2 too much. The width is measured afterwards because
                    // this shrink also narrows the rectangle.
                    const double fExcessHeight = work.Height() + insets.top + insets.bottom - page.Height();
                    if (fExcessHeight > 0.0)
                        work.Resize(0.0, fExcessHeight, kAnchorBottomCenter, 0.0, 0.0, true);
                    const double fExcessWidth = work.Width() + insets.left + insets.right - page.Width();
                    if (fExcessWidth > 0.0)
                        work.Resize(fExcessWidth, 0.0, kAnchorRightCenter, 0.0, 0.0, true);
                }
            }
            if (bKeepAspect)
                RestoreInsets(work, insets);
        }
        // Kept on the page by offsets only.
        if (pPage != nullptr)
            work = work.FitRectInsideRect(pPage->GetXBounds());
    }

    GRealRect redraw = oldBounds.Union(work);
    if (GUIObject* pParent = pObject->GetSubordinateToPtr())
        redraw = redraw.Union(pParent->GetXBounds());
    if (pPage != nullptr)
        pPage->OS_XInvalidateRect(redraw);
    std::vector<GStdObject*> vDeep;
    pObject->GetDeepSubordinateObjects(&vDeep);
    for (GStdObject* pDeep : vDeep)
    {
        GUIObject* pSubordinate = dynamic_cast<GUIObject*>(pDeep);
        Assert(pSubordinate != nullptr, __func__, __LINE__, L"A subordinate that is not a page object");
        if (pSubordinate != nullptr)
            pSubordinate->OS_XInvalidate();
    }
    SetXBounds(work);
    XUserChangedBounds(oldBounds, GetXBounds());
    // The message carries a pointer to this local, valid only until the method returns.
    uint64_t nID = pObject->GetID();
    pObject->Broadcast(GMsg::kUserMovedOrResized, &nID);
}

void GXPageElement::Reposition(GRealRect rect, bool bEnforceMinimum)
{
    // Must come first: a reversed rectangle would have a negative width and be widened too far
    // below.
    rect.Normalize();
    if (bEnforceMinimum)
    {
        const auto [fMinWidth, fMinHeight] = GetMinimumSize();
        if (fMinWidth > rect.Width())
        {
            // Grows equally to both sides so that the centre stays: 1 to 2 with a minimum width of
            // 2 becomes 0.5 to 2.5.
            const double fHalf = (fMinWidth - rect.Width()) / 2;
            rect.left -= fHalf;
            rect.right += fHalf;
        }
        if (fMinHeight > rect.Height())
        {
            const double fHalf = (fMinHeight - rect.Height()) / 2;
            rect.top -= fHalf;
            rect.bottom += fHalf;
        }
    }
    SetXBounds(rect);
}
