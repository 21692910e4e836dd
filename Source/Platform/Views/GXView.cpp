/*
 * Implements a tree of views with frames, scaled bounds, drawing, hit testing, event passing and
 * focus. Subviews are kept back to front: Display draws them in list order and HitTest asks them
 * in reverse. The root of a tree serves as its window and holds the first responder and the
 * mouse-tracking view, while a host, when there is one, receives redraw requests and knows the
 * screens. A view's bounds may differ in size from its frame, and the point conversions, Display
 * and HitTest scale by that ratio. Walks that call into subviews copy the list first, as a call
 * may change it.
 */
#include "Platform/Views/GXView.h"

#include "Pages/GUIObject.h"
#include "Pages/GXPageElement.h"
#include "Platform/Views/GXFieldEditor.h"
#include "Platform/Views/SXViewEvent.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace
{
// The graphics context of the Display in progress.
GXPlatformContext* gpCurrentGraphicsContext = nullptr;

// The right and bottom edges are outside, so a point on the border between two adjoining
// rectangles belongs to one of them.
bool Contains(const SXSystemRect& r, const SRealPoint& p)
{
    return p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height;
}

SXSystemRect Intersection(const SXSystemRect& a, const SXSystemRect& b)
{
    const double x = std::max(a.x, b.x);
    const double y = std::max(a.y, b.y);
    const double fRight = std::min(a.x + a.width, b.x + b.width);
    const double fBottom = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that merely touch count as apart and give the zero rectangle, which Display
    // recognises by its size.
    if (fRight <= x || fBottom <= y)
        return SXSystemRect{};
    return SXSystemRect{x, y, fRight - x, fBottom - y};
}
} // namespace

GXView::GXView(const SXSystemRect& frame) : m_Frame(frame)
{
}

// Subviews are not owned: they are cut loose rather than deleted, so that none keeps a pointer to
// this view.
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
    // Leaving the old superview first keeps a view in one list at a time. Adding a view again to
    // the same superview brings it to the front. The view must not be an ancestor of this one,
    // because GetWindow follows the superview links until they end.
    pView->RemoveFromSuperview();
    m_vSubviews.push_back(pView);
    pView->m_pSuperview = this;
    ++m_nSubviewChanges;
}

void GXView::RemoveFromSuperview()
{
    if (m_pSuperview == nullptr)
        return;
    // The window forgets a view that leaves it.
    GXView* pWindow = GetWindow();
    if (pWindow->m_pFirstResponder == this)
        pWindow->m_pFirstResponder = nullptr;
    if (pWindow->m_pMouseTrackingView == this)
        pWindow->m_pMouseTrackingView = nullptr;
    // The superview hears of the removal while the view is still in its list and linked to it. The
    // window was looked up earlier for the same reason: once the link is cut, GetWindow would
    // answer this view itself.
    m_pSuperview->willRemoveSubview(this);
    std::erase(m_pSuperview->m_vSubviews, this);
    // Display compares this count to learn that a subview went away during drawing.
    ++m_pSuperview->m_nSubviewRemovals;
    ++m_pSuperview->m_nSubviewChanges;
    m_pSuperview = nullptr;
}

// Sorts in ascending order, so the greatest view ends up frontmost. Views that compare equal keep
// their order, as a swap needs an answer above 0.
void GXView::SortSubviews(int (*pCompare)(GXView* a, GXView* b, void* pContext), void* pContext)
{
    // An insertion sort: it stays within bounds and ends whatever the comparison answers.
    std::vector<GXView*>& v = m_vSubviews;
    for (size_t i = 1; i < v.size(); ++i)
    {
        for (size_t j = i; j > 0 && pCompare(v[j - 1], v[j], pContext) > 0; --j)
            std::swap(v[j - 1], v[j]);
    }
    ++m_nRestackings;
    ++m_nSubviewChanges;
}

// Does not return null: a view without a superview is its own window.
GXView* GXView::GetWindow()
{
    GXView* pView = this;
    while (pView->m_pSuperview != nullptr)
        pView = pView->m_pSuperview;
    return pView;
}

const GXView* GXView::GetWindow() const
{
    const GXView* pView = this;
    while (pView->m_pSuperview != nullptr)
        pView = pView->m_pSuperview;
    return pView;
}

void GXView::SetHost(GXViewHost* pHost)
{
    if (pHost == m_pHost)
        return;
    // Called before the host is replaced, so an override still finds the old one in m_pHost.
    viewWillMoveToWindow(pHost);
    m_pHost = pHost;
}

// ---- Frame and display

SXSystemRect GXView::ConvertToWindow(const SXSystemRect& rect) const
{
    SXSystemRect converted = rect;
    // The walk stops at the root without adding the root's own frame, since window coordinates
    // start at its corner. The size is left as it is.
    for (const GXView* pView = this; pView->m_pSuperview != nullptr; pView = pView->m_pSuperview)
    {
        converted.x += pView->m_Frame.x;
        converted.y += pView->m_Frame.y;
    }
    return converted;
}

SRealPoint GXView::ConvertPointToWindow(const SRealPoint& point) const
{
    SRealPoint converted = point;
    for (const GXView* pView = this; pView->m_pSuperview != nullptr; pView = pView->m_pSuperview)
    {
        const SXSystemRect bounds = pView->GetBounds();
        // Scaled first, then shifted, from the inside out. With a frame at x 20 of width 100 and
        // bounds of width 200, x 50 becomes 20 + 50 * 0.5 = 45. Empty bounds count as unscaled,
        // which avoids a division by zero.
        converted.x =
            pView->m_Frame.x + converted.x * (bounds.width > 0 ? pView->m_Frame.width / bounds.width : 1);
        converted.y =
            pView->m_Frame.y + converted.y * (bounds.height > 0 ? pView->m_Frame.height / bounds.height : 1);
    }
    return converted;
}

SRealPoint GXView::ConvertPointFromWindow(const SRealPoint& point) const
{
    if (m_pSuperview == nullptr)
        return point;
    // From the root down: the superview's point first.
    const SRealPoint inSuperview = m_pSuperview->ConvertPointFromWindow(point);
    const SXSystemRect bounds = GetBounds();
    // Undoes one level of ConvertPointToWindow by shifting before scaling: with the same frame and
    // bounds, 45 becomes (45 - 20) * 2 = 50.
    return SRealPoint{(inSuperview.x - m_Frame.x) * (m_Frame.width > 0 ? bounds.width / m_Frame.width : 1),
                      (inSuperview.y - m_Frame.y) *
                          (m_Frame.height > 0 ? bounds.height / m_Frame.height : 1)};
}

SRealPoint GXView::convertToScreenPoint(const SRealPoint& point) const
{
    const SRealPoint inWindow = ConvertPointToWindow(point);
    const GXViewHost* pHost = GetHost();
    // Without a host the window's coordinates stand in for the screen's.
    return pHost != nullptr ? pHost->ConvertRootPointToScreen(inWindow) : inWindow;
}

bool GXView::screenContainingViewPoint(const SRealPoint& point, SXSystemRect* pScreen) const
{
    const GXViewHost* pHost = GetHost();
    if (pHost == nullptr)
        return false;
    const SRealPoint onScreen = convertToScreenPoint(point);
    // The first screen that holds the point wins. On failure *pScreen is left untouched; it may
    // also be null when just the answer is wanted.
    for (const SXSystemRect& screen : pHost->ScreenFrames())
    {
        if (Contains(screen, onScreen))
        {
            if (pScreen != nullptr)
                *pScreen = screen;
            return true;
        }
    }
    return false;
}

SRealPoint GXView::convertToFlippedScreenPoint(const SRealPoint& point) const
{
    SXSystemRect screen;
    // On a screen 1080 high, y 100 becomes 980. When no screen holds the point the height counts
    // as 0, so y is simply negated.
    const double fHeight = screenContainingViewPoint(point, &screen) ? screen.height : 0.0;
    const SRealPoint onScreen = convertToScreenPoint(point);
    return SRealPoint{onScreen.x, fHeight - onScreen.y};
}

void GXView::SetFrame(const SXSystemRect& frame)
{
    const bool bMoved = frame.x != m_Frame.x || frame.y != m_Frame.y || frame.width != m_Frame.width ||
                        frame.height != m_Frame.height;
    m_Frame = frame;
    // Counted even when the frame stays the same.
    if (m_pSuperview != nullptr)
        ++m_pSuperview->m_nSubviewChanges;
    // An editor open over the view stays over its field: a page arranged under it would leave it behind.
    if (bMoved && m_pEditor != nullptr)
        m_pEditor->ViewMoved();
}

void GXView::SetBounds(const SXSystemRect& bounds)
{
    // The origin is dropped; bounds give a size alone. Once set they no longer follow the frame,
    // and a later resize changes the scale instead.
    m_Bounds = SXSystemRect{0, 0, bounds.width, bounds.height};
    m_bBoundsSet = true;
}

SXSystemRect GXView::GetBounds() const
{
    return m_bBoundsSet ? m_Bounds : SXSystemRect{0, 0, m_Frame.width, m_Frame.height};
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
    // Counted with or without a host, so the request can still be read until ClearNeedsDisplay.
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

void GXView::Display(GXPlatformContext* pCairo, const SXSystemRect& dirty)
{
    if (pCairo == nullptr || m_bHidden || dirty.width <= 0.0 || dirty.height <= 0.0)
        return;
    // The previous context comes back at the end, because Display runs nested for subviews and the
    // outer drawing goes on afterwards.
    GXPlatformContext* pSaved = gpCurrentGraphicsContext;
    gpCurrentGraphicsContext = pCairo;
    drawRect(dirty);
    // A subview may go while its siblings draw (a page arranging itself); the list is copied.
    const std::vector<GXView*> vSubviews = m_vSubviews;
    const uint64_t nRemovals = m_nSubviewRemovals;
    for (GXView* pSubview : vSubviews)
    {
        // The list is searched just when the count shows a removal. The pointer is compared and
        // not followed, since the view may no longer exist. A view added during the loop is not in
        // the copy and waits for the next display.
        if (nRemovals != m_nSubviewRemovals &&
            std::find(m_vSubviews.begin(), m_vSubviews.end(), pSubview) == m_vSubviews.end())
            continue;
        if (pSubview->m_bHidden)
            continue;
        const SXSystemRect& f = pSubview->m_Frame;
        // The dirty area is in this view's coordinates, as are the frames of its subviews. A
        // non-empty result also means that the frame has a positive size, so the scales below are
        // not zero.
        const SXSystemRect meets = Intersection(dirty, f);
        if (meets.width <= 0.0 || meets.height <= 0.0)
            continue;
        const SXSystemRect b = pSubview->GetBounds();
        const double fScaleX = b.width > 0 ? f.width / b.width : 1.0;
        const double fScaleY = b.height > 0 ? f.height / b.height : 1.0;
        cairo_save(pCairo);
        cairo_translate(pCairo, f.x, f.y);
        // Clipped before scaling, as the rectangle is in frame units; the clip and the transform
        // both end with cairo_restore.
        cairo_rectangle(pCairo, 0, 0, f.width, f.height);
        cairo_clip(pCairo);
        cairo_scale(pCairo, fScaleX, fScaleY);
        // The area is handed down in the subview's own units: with a frame at x 20, a scale of 0.5
        // and a dirty strip from 30 to 40, it gets x 20 and width 20.
        pSubview->Display(pCairo, SXSystemRect{(meets.x - f.x) / fScaleX, (meets.y - f.y) / fScaleY,
                                               meets.width / fScaleX, meets.height / fScaleY});
        cairo_restore(pCairo);
    }
    gpCurrentGraphicsContext = pSaved;
}

GXPlatformContext* GXView::CurrentGraphicsContext()
{
    return gpCurrentGraphicsContext;
}

GXView* GXView::HitTest(const SRealPoint& point)
{
    const SXSystemRect bounds = GetBounds();
    if (m_bHidden || !Contains(bounds, point))
        return nullptr;
    // Frontmost first. A subview that answers null lets the search go on behind it, and when none
    // answers the hit is this view.
    for (auto it = m_vSubviews.rbegin(); it != m_vSubviews.rend(); ++it)
    {
        GXView* pSubview = *it;
        const SXSystemRect& f = pSubview->m_Frame;
        if (pSubview->m_bHidden || !Contains(f, point))
            continue;
        const SXSystemRect b = pSubview->GetBounds();
        const SRealPoint inSubview{(point.x - f.x) * (f.width > 0 ? b.width / f.width : 1),
                                   (point.y - f.y) * (f.height > 0 ? b.height / f.height : 1)};
        if (GXView* pHit = pSubview->HitTest(inSubview))
            return pHit;
    }
    return this;
}

// ---- Events

void GXView::mouseDown(const SXViewEvent& event)
{
    // The default for mouse and wheel events is to climb to the superview with the event
    // unchanged; past the root it is dropped.
    if (m_pSuperview != nullptr)
        m_pSuperview->mouseDown(event);
}

void GXView::mouseUp(const SXViewEvent& event)
{
    if (m_pSuperview != nullptr)
        m_pSuperview->mouseUp(event);
}

void GXView::mouseDragged(const SXViewEvent& event)
{
    if (m_pSuperview != nullptr)
        m_pSuperview->mouseDragged(event);
}

void GXView::rightMouseDown(const SXViewEvent& event)
{
    // A menu ends the climb even if there is no host to show it.
    if (m_pMenu != nullptr)
    {
        if (GXViewHost* pHost = GetHost())
            pHost->PopUpContextMenu(this, *m_pMenu, event);
        return;
    }
    if (m_pSuperview != nullptr)
        m_pSuperview->rightMouseDown(event);
}

void GXView::rightMouseUp(const SXViewEvent& event)
{
    if (m_pSuperview != nullptr)
        m_pSuperview->rightMouseUp(event);
}

void GXView::otherMouseDown(const SXViewEvent& event)
{
    if (m_pSuperview != nullptr)
        m_pSuperview->otherMouseDown(event);
}

void GXView::otherMouseUp(const SXViewEvent& event)
{
    if (m_pSuperview != nullptr)
        m_pSuperview->otherMouseUp(event);
}

void GXView::scrollWheel(const SXViewEvent& event)
{
    if (m_pSuperview != nullptr)
        m_pSuperview->scrollWheel(event);
}

bool GXView::keyDown(const SXViewEvent& event)
{
    // False from the root tells the caller that no view took the key.
    return m_pSuperview != nullptr && m_pSuperview->keyDown(event);
}

bool GXView::performKeyEquivalent(const SXViewEvent& event)
{
    // Unlike keyDown this goes down the tree, and the first view that answers true ends the
    // search.
    const std::vector<GXView*> vSubviews = m_vSubviews;
    for (GXView* pSubview : vSubviews)
    {
        if (pSubview->performKeyEquivalent(event))
            return true;
    }
    return false;
}

// ---- Walks

void GXView::enableSubControls(bool bEnable)
{
    // Views that do not take an enabled state are passed over, but their subviews are still
    // visited.
    if (AnswersSetEnabled())
        SetEnabled(bEnable);
    for (GXView* pSubview : std::vector<GXView*>(m_vSubviews))
        pSubview->enableSubControls(bEnable);
}

void GXView::hideSubControls(bool bHide)
{
    // Sets the flag on the whole branch, so showing it again also shows views that had been hidden
    // one by one.
    SetHidden(bHide);
    for (GXView* pSubview : std::vector<GXView*>(m_vSubviews))
        pSubview->hideSubControls(bHide);
}

void GXView::setControlsHidden(bool bHidden, const char* pClassName, bool bRefreshing)
{
    // The name must not be null. A match does not stop the walk; views of that class nested inside
    // are changed too.
    if (std::strcmp(ClassName(), pClassName) == 0)
    {
        SetHidden(bHidden);
        if (bRefreshing)
            SetNeedsDisplay();
    }
    for (GXView* pSubview : std::vector<GXView*>(m_vSubviews))
        pSubview->setControlsHidden(bHidden, pClassName, bRefreshing);
}

GXView* GXView::superviewWithClassName(const char* pClassName) const
{
    // Starts at the superview, so the view itself is not a candidate.
    for (GXView* pView = m_pSuperview; pView != nullptr; pView = pView->m_pSuperview)
    {
        if (std::strcmp(pView->ClassName(), pClassName) == 0)
            return pView;
    }
    return nullptr;
}

// ---- Focus and mouse

bool GXView::MakeFirstResponder(const void* pResponder)
{
    GXView* pWindow = GetWindow();
    // Kept in the root, so there is one responder for the whole tree. The host is told even when
    // the responder is the same as before.
    pWindow->m_pFirstResponder = pResponder;
    if (pWindow->m_pHost != nullptr)
        pWindow->m_pHost->FirstResponderChanged();
    return true;
}

const void* GXView::GetFirstResponder()
{
    return GetWindow()->m_pFirstResponder;
}

// ---- The element

void GXView::RebuildTrackingAreas(const GXDrawingContext* pContext)
{
    // Emptied before the tests, so a view without an element or a context ends up with no areas
    // rather than stale ones.
    m_TrackingAreas.clear();
    ++m_nTrackingRebuilds;
    if (m_pElement == nullptr || pContext == nullptr)
        return;
    for (const auto& [sKey, area] : m_pElement->GetElementAreaMap())
        m_TrackingAreas[sKey] = pContext->OSConvertRectToSystemRect(area.m_Rect);
}

std::vector<GXView*> GXView::SubordinateViewsAndSelf()
{
    std::vector<GXView*> vViews{this};
    // The cast of a null element is null as well, so such a view answers just itself.
    auto* pObject = dynamic_cast<GUIObject*>(m_pElement);
    if (pObject == nullptr)
        return vViews;
    for (GStdObject* pSubordinate : pObject->GetSubordinateObjects(EStdObjectType(0)))
    {
        auto* pSubObject = dynamic_cast<GUIObject*>(pSubordinate);
        // An invisible subordinate leaves out its whole branch, as its own subordinates are
        // reached through its view.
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
        // Empty frames are skipped; otherwise one at 0, 0 would stretch the union to the origin.
        if (f.width <= 0.0 || f.height <= 0.0)
            continue;
        if (u.width <= 0.0 || u.height <= 0.0)
        {
            u = f;
            continue;
        }
        // The far edges are taken before x and y move, as they depend on them. A frame at 10, 10
        // of 20 by 20 joined with one at 50, 5 of 10 by 10 gives 10, 5 with a size of 50 by 25.
        const double fRight = std::max(u.x + u.width, f.x + f.width);
        const double fBottom = std::max(u.y + u.height, f.y + f.height);
        u.x = std::min(u.x, f.x);
        u.y = std::min(u.y, f.y);
        u.width = fRight - u.x;
        u.height = fBottom - u.y;
    }
    return u;
}
