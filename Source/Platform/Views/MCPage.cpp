/*
 * Connects a page to the view tree: drawing, presses, keys and accessibility requests arrive here
 * and are passed on to the GPage, which may be null. Each added subview leads to a sort into the
 * page's stacking order and then to overlap detection. The hover pass depends on that order,
 * searching the element views from back to front and asking each whether it is covered at the
 * point. Its timer holds a bare pointer to this view, so it is invalidated before the view goes.
 */
#include "Platform/Views/MCPage.h"

#include "Base/GUtils.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMsg.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"
#include "Platform/Accessibility/GAtkPageAccessible.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/UI/GShellServices.h"
#include "Platform/UI/MCMenu.h"
#include "Platform/UI/QBXStringConversion.h"
#include "Platform/Views/MCView.h"
#include "Platform/Views/SXViewEvent.h"

#include <cmath>
#include <cstdio>

namespace
{
// The page and its elements take positions in inches, while the views work in points.
constexpr double kfPointsPerInch = 72.0;
// The pointer is watched this often while it is over the page view in a window.
constexpr double kfOverTimerInterval = 0.03;

// The right and bottom edges are outside: with x 10 and width 5, 10 is in and 15 is not, so of two
// adjoining rectangles just one claims a point on their shared edge.
bool Contains(const SXSystemRect& r, const SRealPoint& p)
{
    return p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height;
}

// Translates the event's mask bits into the hot key flags; shift with command gives
// kKeyModifierShift | kKeyModifierCommand, other bits are dropped, and no modifier gives 0.
uint32_t HotKeyModifiers(const SXViewEvent& event)
{
    uint32_t nFlags = 0;
    if (event.Has(SXViewEvent::kShiftKeyMask))
        nFlags |= kKeyModifierShift;
    if (event.Has(SXViewEvent::kControlKeyMask))
        nFlags |= kKeyModifierControl;
    if (event.Has(SXViewEvent::kAlternateKeyMask))
        nFlags |= kKeyModifierOption;
    if (event.Has(SXViewEvent::kCommandKeyMask))
        nFlags |= kKeyModifierCommand;
    return nFlags;
}
} // namespace

MCPage::MCPage(::GPage* pPage)
    : GXView(pPage != nullptr ? pPage->m_DrawingContext.OSConvertRectToSystemRect(pPage->GetXBounds())
                              : SXSystemRect{}),
      m_pGPage(pPage)
{
    if (pPage != nullptr)
        m_pMenu = pPage->OS_XGetContextualMenuPtr();
}

MCPage::~MCPage()
{
    // The timer's callback uses this view, so the timer is invalidated here rather than left to
    // end with the shared pointer, of which overTimer() may have given out copies.
    GAtkPageAccessible::ViewGoes(this);
    if (m_pOverTimer != nullptr)
        m_pOverTimer->Invalidate();
}

std::string MCPage::description() const
{
    char sText[96];
    std::snprintf(sText, sizeof sText, "<MCPage %p, GPage 0%lu", static_cast<const void*>(this),
                  reinterpret_cast<unsigned long>(m_pGPage));
    return sText;
}

// ---- Redisplay

void MCPage::requestDisplayForView(GXView* pView)
{
    requestDisplayForView(pView, pView != nullptr ? pView->GetBounds() : SXSystemRect{});
}

void MCPage::requestDisplayForViews(const std::vector<GXView*>& vViews)
{
    for (GXView* pView : vViews)
        requestDisplayForView(pView);
}

void MCPage::requestDisplayForView(GXView* pView, const SXSystemRect& rect)
{
    if (pView == nullptr)
        return;
    if (dynamic_cast<MCPage*>(pView) != nullptr)
    {
        pView->SetNeedsDisplayInRect(rect);
        return;
    }
    GXView* pSuperview = pView->GetSuperview();
    if (pSuperview == nullptr)
        return;
    const SXSystemRect& f = pView->GetFrame();
    const SXSystemRect b = pView->GetBounds();
    // Scales from the view's own coordinates to its superview's. With bounds 100 wide in a frame
    // 200 wide at x 50, a rectangle at x 10 of width 20 becomes x 70 and width 40. Empty bounds
    // take a scale of 1, which avoids a division by zero.
    const double fScaleX = b.width > 0 ? f.width / b.width : 1.0;
    const double fScaleY = b.height > 0 ? f.height / b.height : 1.0;
    pSuperview->SetNeedsDisplayInRect(SXSystemRect{f.x + rect.x * fScaleX, f.y + rect.y * fScaleY,
                                                   rect.width * fScaleX, rect.height * fScaleY});
}

// ---- Drawing

void MCPage::performDrawTimeMiscellany()
{
    if (m_pGPage != nullptr && m_pGPage->m_bArrangePending)
    {
        // Cleared before the arranging, so that a request made during DoAutoArrange stays pending
        // for the next drawing instead of being wiped out.
        m_pGPage->m_bArrangePending = false;
        m_pGPage->DoAutoArrange();
    }
}

void MCPage::drawRect(const SXSystemRect& dirty)
{
    // Arranging comes first, so that the page is drawn with its objects already in their new
    // places.
    performDrawTimeMiscellany();
    GUtils::AssertPreamble(m_pGPage != nullptr, __FILE__, __func__, __LINE__,
                           L"A page view without its page");
    if (m_pGPage == nullptr)
        return;
    GXDrawingContext& context = m_pGPage->m_DrawingContext;
    // The page's drawing context outlives this call, so the graphics context borrowed for the
    // drawing is put back at the end. Without a current one, the page draws with the context it
    // already has.
    const GXPlatformContextRef saved = context.m_GraphicsContext;
    if (GXPlatformContext* pCurrent = CurrentGraphicsContext())
        context.SetGraphicsContext(pCurrent);
    // Widened to whole points, which the page's pen rounds to: on a scaled page the fill then covers all
    // of the dirty rectangle instead of leaving up to half a point along its edges as it was.
    context.m_UpdateRect =
        GRealRect(std::floor(dirty.x) / kfPointsPerInch, std::floor(dirty.y) / kfPointsPerInch,
                  std::ceil(dirty.x + dirty.width) / kfPointsPerInch,
                  std::ceil(dirty.y + dirty.height) / kfPointsPerInch);
    // For a dirty rectangle from 10.4 to 20.2 points, the update rectangle now runs from 10/72 to
    // 21/72 inch.
    m_pGPage->XDraw(&context);
    context.m_UpdateRect = GRealRect();
    context.m_GraphicsContext = saved;
}

// ---- The subviews

void MCPage::AddSubview(GXView* pView)
{
    if (auto* pElementView = dynamic_cast<MCView*>(pView))
        pElementView->setPage(this);
    GXView::AddSubview(pView);
    // The sort comes last because it also orders the overlay layer's content and ends with the
    // overlap detection, which then sees the new subview in its final place.
    forgetOverlap();
    cycleOverlays();
    syncToGPageZorder();
}

void MCPage::willRemoveSubview(GXView* pView)
{
    // Set just for the span of this call, so that the detection below can tell which view is on
    // its way out. The partner is uninstalled while the view still knows its page.
    m_pSubviewUndergoingRemoval = pView;
    forgetOverlap();
    if (auto* pElementView = dynamic_cast<MCView*>(pView))
    {
        uninstallOverlayForView(pElementView);
        pElementView->setPage(nullptr);
    }
    detectOverlap();
    m_pSubviewUndergoingRemoval = nullptr;
}

void MCPage::viewWillMoveToWindow(GXViewHost* pHost)
{
    // The partners live in the holder's overlay layer and leave it with the page; the holder installs
    // them again when it swaps the page in.
    uninstallOverlayViews();
    // The pointer may already be over the host when the page is swapped in, so the timer does not
    // wait for pointerEntered.
    if (pHost != nullptr && pHost->IsPointerOver())
        StartOverTimer();
    else if (pHost == nullptr)
        StopOverTimer();
}

void MCPage::pointerEntered()
{
    if (GetHost() != nullptr)
        StartOverTimer();
}

void MCPage::pointerLeft()
{
    if (m_pOverTimer == nullptr)
        return;
    // What the next tick would have found where the pointer went: the bare page or a window above it.
    mouseOverTimer();
    StopOverTimer();
}

void MCPage::StartOverTimer()
{
    // Starting again while a timer exists keeps that one, so entering the view and moving to a
    // window can both call this without doubling the passes.
    if (m_pOverTimer == nullptr)
        m_pOverTimer = GRunLoop::Main().ScheduleTimer(kfOverTimerInterval, ERunLoopMode::kDefault, true,
                                                      [this](GRunLoopTimer&) { mouseOverTimer(); });
}

void MCPage::StopOverTimer()
{
    if (m_pOverTimer == nullptr)
        return;
    m_pOverTimer->Invalidate();
    m_pOverTimer.reset();
}

bool MCPage::isTopSubview(const GXView* pView) const
{
    // Without a page, or with no object on it, no subview counts as the top one.
    const GUIObject* pFront = m_pGPage != nullptr ? m_pGPage->GetFrontmostObject() : nullptr;
    return pFront != nullptr && pFront->GetView() == pView;
}

void MCPage::setElementVisibility(bool bVisible)
{
    // Copies of the subview lists are walked here and below, so the loops stay valid if the calls
    // add or remove subviews.
    for (GXView* pSubview : std::vector<GXView*>(GetSubviews()))
    {
        if (isTopSubview(pSubview))
            pSubview->enableSubControls(bVisible);
        else
        {
            // The controls inside the view, not the view itself: its object stays on the page.
            for (GXView* pControl : std::vector<GXView*>(pSubview->GetSubviews()))
                pControl->hideSubControls(!bVisible);
        }
        requestDisplayForView(pSubview);
    }
}

void MCPage::appSuspendResume(bool bBecomesActive)
{
    setElementVisibility(bBecomesActive);
    requestDisplayForView(this);
}

const std::vector<MCView*>& MCPage::ElementViewOfSubview()
{
    const std::vector<GXView*>& vSubviews = GetSubviews();
    // Compares addresses and order, so the casts are repeated after a reordering too.
    // forgetOverlap empties the remembered list because a new view may reuse the address of a
    // deleted one.
    if (vSubviews != m_vSeenSubviews)
    {
        m_vSeenSubviews = vSubviews;
        m_vElementViewOfSubview.clear();
        for (GXView* pSubview : vSubviews)
            m_vElementViewOfSubview.push_back(dynamic_cast<MCView*>(pSubview));
    }
    return m_vElementViewOfSubview;
}

void MCPage::KnowHoverFrames()
{
    // The flag covers the first call, when the initial count of 0 could match the view's own.
    // Later, an equal count means that the edges still hold.
    if (m_bHoverFramesKnown && m_nHoverFramesChanges == GetSubviewChanges())
        return;
    m_vHoverEdges.clear();
    m_vHoverViews.clear();
    for (GXView* pSubview : GetSubviews())
    {
        if (auto* pView = dynamic_cast<MCView*>(pSubview))
        {
            // Both vectors grow together, so an index found among the edges also names the view.
            const SXSystemRect& f = pView->GetFrame();
            m_vHoverEdges.push_back(SHoverEdges{f.x, f.y, f.x + f.width, f.y + f.height});
            m_vHoverViews.push_back(pView);
        }
    }
    m_nHoverFramesChanges = GetSubviewChanges();
    m_bHoverFramesKnown = true;
}

// ---- Stacking order

bool MCPage::IsInFrontOf(const std::vector<GUIObject*>& vObjects, const GXView* a, const GXView* b)
{
    const auto* pA = dynamic_cast<const MCView*>(a);
    const auto* pB = dynamic_cast<const MCView*>(b);
    if (pA == nullptr)
        return true;
    if (pB == nullptr)
        return false;
    const auto* ga = dynamic_cast<const GUIObject*>(pA->pageElement());
    const auto* gb = dynamic_cast<const GUIObject*>(pB->pageElement());
    // Neither is in front when both show the same object, or when neither element is a GUIObject
    // and both casts give null.
    if (ga == gb)
        return false;
    bool bMetA = false;
    // Walks from the front and lets the object met first win. With objects A, B, C from back to
    // front, C against A meets C first and gives true; A against C reaches C with bMetA still
    // false. If b's object is not in the list, the answer is false.
    for (auto it = vObjects.rbegin(); it != vObjects.rend(); ++it)
    {
        if (*it == ga)
            bMetA = true;
        if (*it == gb)
            return bMetA;
    }
    return false;
}

int MCPage::SubviewSortFunction(GXView* a, GXView* b, void* pContext)
{
    // The context: the page's objects in back-to-front order, taken once for a whole sort.
    const auto* pObjects = static_cast<const std::vector<GUIObject*>*>(pContext);
    // A positive result sorts a after b, and later children show in front.
    return IsInFrontOf(*pObjects, a, b) ? 1 : -1;
}

void MCPage::syncToGPageZorder()
{
    if (m_pGPage != nullptr)
    {
        // One copy of the order serves both sorts, so the subviews and their overlay partners
        // agree. It is passed by address and must live until both are done.
        std::vector<GUIObject*> vOrder = m_pGPage->GetGUIObjectPtrVector();
        SortSubviews(&MCPage::SubviewSortFunction, &vOrder);
        // Passing false keeps a mere sort from creating an overlay layer.
        if (GXView* pOverlay = overlayWindowCreatingIfNeeded(false))
            pOverlay->SortSubviews(&MCPage::OverlaySubviewSortFunction, &vOrder);
    }
    detectOverlap();
}

// ---- Mouse and keys

void MCPage::mouseDown(const SXViewEvent& event)
{
    SXMouseState state;
    state.m_bButtonDown = true;
    state.m_nButton = 1;
    handleMouseEvent(event, state);
}

void MCPage::mouseUp(const SXViewEvent& event)
{
    SXMouseState state;
    state.m_bButtonDown = false;
    state.m_nButton = 1;
    handleMouseEvent(event, state);
}

void MCPage::mouseDragged(const SXViewEvent& event)
{
    SXMouseState state;
    state.m_bButtonDown = true;
    // Press and release carry button 1; a drag is told apart by button 0 with the button down.
    state.m_nButton = 0;
    handleMouseEvent(event, state);
}

void MCPage::handleMouseEvent(const SXViewEvent& event, SXMouseState& state)
{
    if (m_pGPage == nullptr)
        return;
    // The caller has set the button fields, and the rest is filled in here. The system point must
    // be set before the logical one, which is converted from it.
    state.m_bShift = event.Has(SXViewEvent::kShiftKeyMask);
    state.m_bControl = event.Has(SXViewEvent::kControlKeyMask);
    state.m_bOption = event.Has(SXViewEvent::kAlternateKeyMask);
    state.m_bCommand = event.Has(SXViewEvent::kCommandKeyMask);
    state.m_nClickCount = event.m_nClickCount;
    state.m_pResponder = m_pGPage;
    state.m_SystemPoint = ConvertPointFromWindow(event.m_LocationInWindow);
    state.m_Point = m_pGPage->m_DrawingContext.OSConvertSystemPointToLogicalPoint(state.m_SystemPoint);
    m_pGPage->XMouseEvent(state);
}

bool MCPage::performKeyEquivalent(const SXViewEvent& event)
{
    EKeyboardEvent eKey = event.keyboardEvent();
    // The page is asked first, and just a result of 1 ends the search; anything else lets the key
    // go on to the program's hot keys.
    if (eKey != kKeyNone && m_pGPage != nullptr &&
        m_pGPage->HandleKeyboardEvent(GMsg::kKeyboardEvent, &eKey,
                                      static_cast<uint32_t>(event.m_fTimestamp)) == 1)
        return true;
    // Only the first character counts; an event without characters passes 0.
    const char32_t c = event.m_sCharacters.empty() ? 0 : static_cast<char32_t>(event.m_sCharacters[0]);
    return GShellServices::Get().PerformHotKey(c, HotKeyModifiers(event));
}

// ---- Hover

void MCPage::mouseOverTimer()
{
    GXViewHost* pHost = GetHost();
    // The early returns leave the last point as it was, so a move made meanwhile is still noticed
    // once the program is active again or the dialog has closed.
    if (pHost == nullptr || !pHost->IsApplicationActive() || GShellServices::Get().IsInADialog())
        return;
    SRealPoint m;
    SRealPoint s;
    if (!pHost->PointerLocation(&m, &s))
        return;
    const SRealPoint p = ConvertPointFromWindow(m);
    // A resting pointer causes no events, even if the views beneath it have changed since the last
    // pass.
    if (p == m_LastOverTimerPoint)
        return;

    // The point back in the window, as the views convert it from there.
    const SRealPoint inWindow = ConvertPointToWindow(p);
    MCView* pTarget = nullptr;
    SRealPoint inTarget;
    const double x = p.x;
    const double y = p.y;
    KnowHoverFrames();
    for (size_t i = 0; i < m_vHoverEdges.size(); ++i)
    {
        // As Contains, with the right and bottom edges added beforehand.
        const SHoverEdges& e = m_vHoverEdges[i];
        if (x >= e.m_fLeft && y >= e.m_fTop && x < e.m_fRight && y < e.m_fBottom)
        {
            MCView* pView = m_vHoverViews[i];
            const SRealPoint inView = pView->ConvertPointFromWindow(inWindow);
            // Subviews run from back to front, so the first frame that holds the point may be
            // covered there. Passing over such a view lets the search go on to the one in front of
            // it.
            if (!pView->mouseInOverlap(inView))
            {
                pTarget = pView;
                inTarget = inView;
                break;
            }
        }
    }
    bool bArrowCursor = pTarget == nullptr;
    bool bToTarget = false;
    MCView* pCapture = MCView::exclusiveMouseHandlingView();
    if (pCapture != nullptr && MCView::isLeftMouseButtonDown())
    {
        // While the left button is held, a capturing view gets the moves wherever the pointer is,
        // or nobody does. Returning here also skips recording the point, so after the release the
        // next pass handles it even if the pointer has rested.
        if (!pCapture->wantsAcceleratedMouseMovedEvents())
            return;
        pTarget = pCapture;
        inTarget = pTarget->ConvertPointFromWindow(inWindow);
        bArrowCursor = false;
        bToTarget = true;
    }
    else
    {
        for (const SXSystemRect& frame : pHost->VisibleNonMainWindowFrames())
        {
            if (!Contains(frame, s))
                continue;
            pTarget = nullptr;
            // The arrow is set on the first pass over another window, and later passes leave the
            // cursor alone. The flag is cleared only when a move goes to an element; over the bare
            // page the arrow is set anyway.
            if (m_bLastOverTimerPointOverAccWindow)
                bArrowCursor = false;
            else
            {
                m_bLastOverTimerPointOverAccWindow = true;
                bArrowCursor = true;
            }
            break;
        }
        // With the left button down and no capturing view, the element gets no hover move; the
        // page's branch below runs instead.
        bToTarget = pTarget != nullptr && !MCView::isLeftMouseButtonDown();
    }

    if (bToTarget && pTarget->pageElement() != nullptr)
    {
        SXMouseState state;
        state.m_bButtonDown = MCView::isLeftMouseButtonDown();
        state.m_nButton = 0;
        state.m_SystemPoint = inTarget;
        // Relative to the element's view: 144 points from its left edge is 2 inches.
        state.m_Point = SRealPoint{inTarget.x / kfPointsPerInch, inTarget.y / kfPointsPerInch};
        state.m_pResponder = pTarget->pageElement();
        if (pTarget->isHandlingMouseEvents())
            pTarget->pageElement()->XMouseEvent(state);
        m_bLastOverTimerPointOverAccWindow = false;
    }
    else
    {
        // Also reached for a view without a page element; the points are in the page view's
        // coordinates, not the target's.
        SXMouseState state;
        state.m_bButtonDown = false;
        state.m_nButton = 0;
        state.m_pResponder = m_pGPage;
        state.m_SystemPoint = p;
        state.m_Point = SRealPoint{p.x / kfPointsPerInch, p.y / kfPointsPerInch};
        if (m_pGPage != nullptr)
            m_pGPage->XMouseEvent(state);
    }
    if (bArrowCursor)
        pHost->SetArrowCursor();
    m_LastOverTimerPoint = p;
}

// ---- Accessibility

std::string MCPage::accessibilityDescription() const
{
    const GDocument* pDocument = GApplicationServices::Get().GetDocument();
    // Without a document or a page the number is 0, so the description reads "Page number 0".
    const int64_t nNumber =
        pDocument != nullptr && m_pGPage != nullptr ? pDocument->GetPageNumber(m_pGPage->GetID()) : 0;
    return "Page number " + std::to_string(static_cast<unsigned long>(nNumber));
}

std::string MCPage::accessibilityHelp() const
{
    // For page 3 titled Notes this gives "Page number 3. Notes."
    return accessibilityDescription() + ". " + accessibilityTitle() + ".";
}

std::string MCPage::accessibilityTitle() const
{
    return m_pGPage != nullptr ? QBXStringConversion::utf8StringWithCppString(m_pGPage->m_sTitle)
                               : std::string();
}

void MCPage::setAccessibilityTitle(const std::string& sTitle)
{
    // Passing c_str() ends the title at its first null character.
    if (m_pGPage != nullptr)
        m_pGPage->m_sTitle = QBXStringConversion::cppString(sTitle.c_str());
}

void MCPage::accessibilityPerformPress()
{
    if (m_pGPage != nullptr)
        m_pGPage->EditPageOptions();
}
