/*
 * Connects a page element to the view system: it draws the element, passes mouse, wheel and key
 * events to it, and keeps its menu and accessibility tree. Drawing starts in drawRect, which
 * updates overlap and clipping for the screen and goes on to drawContentRect; the overlay has its
 * own pass in drawOverlayRect. Both passes borrow a drawing context through
 * checkOutDrawingContext, return it through checkInDrawingContext, and raise the nesting count
 * that SetFrame looks at. Mouse presses, releases and drags fill a fresh state and meet in
 * handleMouseEvent. Keys are offered to the element, then the page, then the base class.
 */
#include "Platform/Views/MCView.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GAccNode.h"
#include "Base/GUtils.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMsg.h"
#include "Pages/GDragInfo.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"
#include "Pages/GXElementArea.h"
#include "Pages/GXPageElement.h"
#include "Platform/Accessibility/GAtkAccessible.h"
#include "Platform/Accessibility/GAtkPageAccessible.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/UI/GShellServices.h"
#include "Platform/UI/QBXStringConversion.h"
#include "Platform/Views/GXPageHolder.h"
#include "Platform/Views/GXPageView.h"
#include "Platform/Views/MCOverlayView.h"
#include "Platform/Views/MCPage.h"
#include "Platform/Views/SXViewEvent.h"

#include <cmath>
#include <cstdio>

// One pointer for all views. The destructor clears it when it names the view that goes, so it does
// not outlive that view.
MCView* MCView::s_pExclusiveMouseHandler = nullptr;
bool MCView::s_bLeftMouseDown = false;

namespace
{
// The characters a key typed, without a command or control key; none for function keys and controls.
cppstring TypedText(const SXViewEvent& event)
{
    if (event.Has(SXViewEvent::kCommandKeyMask) || event.Has(SXViewEvent::kControlKeyMask))
        return cppstring();
    for (const wchar_t c : event.m_sCharacters)
    {
        // One such character drops the whole string. AppKit reports arrow and function keys as
        // characters from 0xF700 on, and 0x7F is the delete character.
        if (c < 0x20 || c == 0x7F || (c >= 0xF700 && c <= 0xF8FF))
            return cppstring();
    }
    return event.m_sCharacters;
}
// Content and overlay drawings of one view nested this deep mean a frame change keeps drawing again.
constexpr int32_t kRecursiveDrawingLimit = 5;
constexpr double kfPointsPerInch = 72.0;

bool IsZero(const SXSystemRect& r)
{
    return r.x == 0 && r.y == 0 && r.width == 0 && r.height == 0;
}

GRealRect Logical(const SXSystemRect& r)
{
    // A rectangle from 36 points with a width of 144 runs from 0.5 to 2.5 inches.
    return GRealRect(r.x / kfPointsPerInch, r.y / kfPointsPerInch, (r.x + r.width) / kfPointsPerInch,
                     (r.y + r.height) / kfPointsPerInch);
}

// The smallest whole-point rectangle holding the rectangle.
SXSystemRect Integral(const SXSystemRect& r)
{
    if (r.width <= 0.0 || r.height <= 0.0)
        return SXSystemRect{};
    // The right edge is rounded up, not the width: x 10.5 with width 20 ends at 30.5, which gives
    // 10 to 31 and a width of 21. Rounding the width alone would end at 30 and cut the edge off.
    const double x = std::floor(r.x);
    const double y = std::floor(r.y);
    return SXSystemRect{x, y, std::ceil(r.x + r.width) - x, std::ceil(r.y + r.height) - y};
}

void CopyModifiers(const SXViewEvent& event, SXMouseState& state)
{
    state.m_bShift = event.Has(SXViewEvent::kShiftKeyMask);
    state.m_bControl = event.Has(SXViewEvent::kControlKeyMask);
    state.m_bOption = event.Has(SXViewEvent::kAlternateKeyMask);
    state.m_bCommand = event.Has(SXViewEvent::kCommandKeyMask);
}

// The element's menu; none when it has no description.
SXContextMenu* ContextMenuOf(GXPageElement* pElement)
{
    SXContextMenu* pMenu = pElement != nullptr ? pElement->OS_XGetContextualMenuPtr() : nullptr;
    return pMenu != nullptr && !pMenu->m_sDescription.empty() ? pMenu : nullptr;
}

SXMouseState FreshState()
{
    SXMouseState state;
    // A placeholder; handleMouseEvent puts the real position in before the element sees the state.
    state.m_SystemPoint = SRealPoint{-1.0, -1.0};
    state.m_nButton = 1;
    return state;
}
} // namespace

MCView::MCView(const SXSystemRect& frame) : GXView(frame)
{
}

MCView::~MCView()
{
    // With a page view, taking the overlay away is left to that page view. Otherwise this view
    // deletes the overlay itself, after asking for a redraw, which needs the overlay still alive.
    if (m_pPageView != nullptr)
        m_pPageView->uninstallOverlayForView(this);
    else if (m_pOverlayView != nullptr)
    {
        MCPage::requestDisplayForView(m_pOverlayView);
        delete m_pOverlayView;
    }
    deinitClipping();
    if (s_pExclusiveMouseHandler == this)
        s_pExclusiveMouseHandler = nullptr;
    // Clears the conversion function, which holds a pointer to this view, before the view is gone.
    setAccTreeRoot(nullptr);
    GAtkPageAccessible::ViewGoes(this);
}

void MCView::setAccTreeRoot(const GAccNode* pRoot)
{
    // The tree that goes converts nothing any more: an assistive program may still hold it.
    if (m_pAccHost != nullptr)
        m_pAccHost->m_ToScreen = nullptr;
    m_pAccHost.reset();
    if (m_pAccRoot != nullptr)
        g_object_unref(m_pAccRoot);
    m_pAccRoot = nullptr;
    if (pRoot == nullptr)
        return;
    // Node bounds are page inches; on the screen they lie where the holder shows the page.
    m_pAccHost = std::make_shared<SAtkAccessibleHost>();
    // The function is called later, whenever a position is asked for. It looks the holder up at
    // that time, so it follows a page that has moved or been zoomed. Without a holder the bounds
    // come back unconverted, in inches.
    m_pAccHost->m_ToScreen = [this](const GRealRect& bounds)
    {
        const auto* pHolder =
            m_pPageView != nullptr ? dynamic_cast<const GXPageHolder*>(m_pPageView->GetHost()) : nullptr;
        if (pHolder == nullptr)
            return bounds;
        const SXSystemRect page = pHolder->pageFrameInScreenCoordinates();
        // At scale 2 an inch is 144 units, so an edge at 1.5 inches lies 216 units from the page's
        // edge.
        const double s = pHolder->GetScale() * kfPointsPerInch;
        return GRealRect(page.x + bounds.left * s, page.y + bounds.top * s, page.x + bounds.right * s,
                         page.y + bounds.bottom * s);
    };
    AtkObject* pElement = GAtkPageAccessible::ElementForView(this);
    m_pAccRoot = GAtkAccessible::Create(*pRoot, pElement, m_pAccHost);
    g_signal_emit_by_name(pElement, "children-changed::add", 0, m_pAccRoot);
}

// ---- Binding

void MCView::setPageElement(GXPageElement* pElement)
{
    SetElement(pElement);
    registerDragTypes();
    if (pElement != nullptr)
        setContextualMenu();
}

EStdObjectType MCView::stdObjectType() const
{
    // An element of another class, or none, gives type 0.
    const auto* pObject = dynamic_cast<const GStdObject*>(pageElement());
    return pObject != nullptr ? pObject->m_eStdType : EStdObjectType(0);
}

bool MCView::isPageElementTransparent() const
{
    return pageElement() != nullptr && pageElement()->XIsTransparent();
}

GRealRect MCView::contentXBounds() const
{
    if (pageElement() == nullptr)
        return GRealRect();
    const auto areas = pageElement()->GetElementAreaMap();
    const auto it = areas.find(kGXE_Background);
    return it != areas.end() ? it->second.m_Rect : GRealRect();
}

std::string MCView::description() const
{
    const auto* pObject = dynamic_cast<const GUIObject*>(pageElement());
    const std::string sType =
        pObject != nullptr
            ? QBXStringConversion::utf8StringWithCppString(GStdObject::GetStdTypeName(pObject->m_eStdType))
            : std::string("(?)");
    char sAddress[32];
    std::snprintf(sAddress, sizeof sAddress, "0x%lx", reinterpret_cast<unsigned long>(this));
    return "<MCView " + std::string(sAddress) + ", type=" + sType + ">";
}

bool MCView::acceptsFirstMouse(const SXViewEvent& /*event*/) const
{
    return !GShellServices::Get().VisibleNonMainWindows().empty();
}

// ---- Drawing

GXDrawingContext* MCView::checkOutDrawingContext()
{
    // The page's context is shared by its views; without a page a new one is made, which
    // checkInDrawingContext deletes. Each check-out therefore needs its check-in, or the page's
    // context keeps this view's graphics context and a new one leaks.
    GPage* pPage = m_pPageView != nullptr ? m_pPageView->GetGPage() : nullptr;
    GXDrawingContext* pContext = pPage != nullptr ? &pPage->m_DrawingContext : new GXDrawingContext();
    // The context draws into what is being drawn now; the one it had comes back at check-in.
    m_SavedGraphicsContext = pContext->m_GraphicsContext;
    if (GXPlatformContext* pCurrent = CurrentGraphicsContext())
        pContext->SetGraphicsContext(pCurrent);
    pContext->m_nViewFlags |= GXDrawingContext::kViewFlipped;
    pContext->SetTransformation(GRealRect(0, 0, 1, 1), GRealRect(0, 0, 1, 1));
    return pContext;
}

void MCView::checkInDrawingContext(GXDrawingContext* pContext)
{
    GPage* pPage = m_pPageView != nullptr ? m_pPageView->GetGPage() : nullptr;
    if (pContext == nullptr)
        return;
    // A context that is not the page's own was made at check-out, so it is deleted here and has
    // nothing to restore.
    if (pPage == nullptr || pContext != &pPage->m_DrawingContext)
    {
        delete pContext;
        return;
    }
    pContext->m_GraphicsContext = m_SavedGraphicsContext;
    m_SavedGraphicsContext = GXPlatformContextRef();
}

void MCView::drawRect(const SXSystemRect& dirty)
{
    // Borrowed just to read the printing flag. It goes back before drawContentRect borrows again,
    // since the view has a single slot for the saved graphics context.
    GXDrawingContext* pContext = checkOutDrawingContext();
    const bool bPrinting = pContext->m_nPrinting == 1;
    checkInDrawingContext(pContext);
    // A printed view keeps the empty lists printing gave it.
    if (m_pPageView != nullptr && !bPrinting)
    {
        m_pPageView->detectOverlapBeforeDrawing();
        refreshClippingMask(GetBounds());
    }
    // On the screen, content marked for the overlay is not drawn in this pass; when printing it is
    // drawn here all the same.
    if (!bPrinting && m_bDrawContentInOverlay)
        return;
    drawContentRect(dirty);
}

void MCView::drawContentRect(const SXSystemRect& dirty)
{
    ++m_nNestedDrawContentsCount;
    // The newest points go into the columns before anything shows them.
    if (ZIDIBrain* pAcquisition = DevUZABrain(false); pAcquisition != nullptr && pAcquisition->m_bCollecting)
        pAcquisition->Message(GMsg::kCollectionUpdateTick, nullptr);
    GXDrawingContext* pContext = checkOutDrawingContext();
    // The code below still tests for a null element and does not rely on the assertion to end the
    // call.
    GUtils::AssertPreamble(pageElement() != nullptr, __FILE__, __func__, __LINE__,
                           L"A view without its element");
    if (m_pPageView != nullptr)
        m_pPageView->performDrawTimeMiscellany();
    pContext->Save();
    // The context may be the page's shared one, so the area is emptied again after drawing and
    // does not linger for the next borrower.
    pContext->m_UpdateRect = Logical(dirty);
    if (pageElement() != nullptr)
        pageElement()->XDraw(pContext);
    pContext->m_UpdateRect = GRealRect();
    m_bTrackingRectsInvalid = false;
    // A rectangle of zeros stands for no edit field frame, and a printed page leaves the frame
    // out.
    if (pageElement() != nullptr && !pContext->IsPrinting() && !IsZero(m_EditFieldFrame))
        GXPageView::DrawEditFieldFrame(pageElement(), pContext);
    pContext->Restore();
    checkInDrawingContext(pContext);
    --m_nNestedDrawContentsCount;
}

void MCView::drawOverlayRect(const SXSystemRect& dirty)
{
    // The overlay layer is drawn over the freshly drawn page in the same area, so there is nothing of an
    // earlier top layer to clear first.
    if (pageElement() == nullptr)
        return;
    // Counted together with the content pass, so drawings of either kind nested in each other add
    // up towards the limit in SetFrame.
    ++m_nNestedDrawContentsCount;
    GXDrawingContext* pContext = checkOutDrawingContext();
    pContext->m_UpdateRect = Logical(dirty);
    pageElement()->XDrawAfterCachedBitmap(pContext);
    pContext->m_UpdateRect = GRealRect();
    checkInDrawingContext(pContext);
    --m_nNestedDrawContentsCount;
}

void MCView::setDrawEditFieldFrame(const SXSystemRect& rect)
{
    m_EditFieldFrame = rect;
    MCPage::requestDisplayForView(this);
}

void MCView::SetFrame(const SXSystemRect& frame)
{
    // With five drawings of this view nested, the new frame is dropped. That breaks the circle in
    // which drawing changes the frame and the change draws again.
    if (m_nNestedDrawContentsCount >= kRecursiveDrawingLimit)
    {
        GSystemLog::Write(std::string("*** -[MCView setFrame:] has detected recursive pathology. Exiting."));
        return;
    }
    const SXSystemRect& current = GetFrame();
    if (frame.x != current.x || frame.y != current.y || frame.width != current.width ||
        frame.height != current.height)
        GXView::SetFrame(Integral(frame));
    // The page view is told even when the frame is the same as before.
    if (m_pPageView != nullptr)
    {
        m_pPageView->syncToGPageZorder();
        m_pPageView->handleViewWithOverlayFrameChangedNotification(this);
    }
}

// ---- Mouse

void MCView::mouseDown(const SXViewEvent& event)
{
    // Set before handleMouseEvent, which may return at once, so the shared flag follows the button
    // even over a view that ignores the mouse.
    s_bLeftMouseDown = true;
    SXMouseState state = FreshState();
    state.m_bButtonDown = true;
    state.m_nButton = 1;
    handleMouseEvent(event, state);
}

void MCView::mouseUp(const SXViewEvent& event)
{
    s_bLeftMouseDown = false;
    SXMouseState state = FreshState();
    state.m_bButtonDown = false;
    state.m_nButton = 1;
    handleMouseEvent(event, state);
}

void MCView::mouseDragged(const SXViewEvent& event)
{
    if (wantsAcceleratedMouseMovedEvents())
        return;
    SXMouseState state = FreshState();
    state.m_bButtonDown = true;
    // Button 0 with m_bButtonDown set marks a drag, as against a press of button 1 or 3. Of the
    // handlers here this one alone attaches the platform event, as a copy that does not depend on
    // the caller's.
    state.m_nButton = 0;
    state.m_pPlatformEvent = std::make_shared<SXViewEvent>(event);
    handleMouseEvent(event, state);
}

void MCView::rightMouseDown(const SXViewEvent& event)
{
    SXMouseState state = FreshState();
    state.m_bButtonDown = true;
    state.m_nButton = 3;
    handleMouseEvent(event, state);
    // A preview graph in a dialog shows no menu.
    if (pageElement() != nullptr && pageElement()->m_pHostDialog != nullptr)
        m_pMenu = nullptr;
    else if (m_pMenu == nullptr)
        m_pMenu = ContextMenuOf(pageElement());
    // The base class gets the press last, once the element has handled it and m_pMenu is settled.
    GXView::rightMouseDown(event);
}

void MCView::rightMouseUp(const SXViewEvent& event)
{
    SXMouseState state = FreshState();
    state.m_bButtonDown = false;
    state.m_nButton = 3;
    handleMouseEvent(event, state);
}

void MCView::handleMouseEvent(const SXViewEvent& event, SXMouseState& state)
{
    if (!isHandlingMouseEvents())
        return;
    CopyModifiers(event, state);
    // The count is taken over and then corrected: a right press followed quickly by a left one may
    // arrive as count 2, but the last button was 3 and not 1, so the element sees 1.
    state.m_nClickCount = event.m_nClickCount;
    // The second press of a right click then a left click is a first click.
    if (state.m_nClickCount >= 2 && state.m_nButton != m_nLastClickMouseEvent)
        --state.m_nClickCount;
    state.m_pResponder = pageElement();
    const SRealPoint inView = ConvertPointFromWindow(event.m_LocationInWindow);
    state.m_SystemPoint = inView;
    // The context is needed to turn view points into the element's logical ones. It is checked in
    // before XMouseEvent, so the element's handler can lead to another check-out.
    GXDrawingContext* pContext = checkOutDrawingContext();
    state.m_Point = pContext->OSConvertSystemPointToLogicalPoint(inView);
    checkInDrawingContext(pContext);
    if (pageElement() != nullptr)
        pageElement()->XMouseEvent(state);
    // Releases and drags are noted too. After a drag the last button is 0, so a release that
    // arrives with count 2 is passed on as 1.
    m_nLastClickMouseEvent = state.m_nButton;
}

void MCView::scrollWheel(const SXViewEvent& event)
{
    if (pageElement() == nullptr)
        return;
    const float fVertical = event.m_fDeltaY;
    const float fHorizontal = event.m_fDeltaX;
    // The sign is turned and the fraction dropped: a delta of 2.7 becomes -2.
    if (fVertical != 0.0f)
        pageElement()->OnXScrollWheel(static_cast<int>(std::trunc(-fVertical)), false);
    if (fHorizontal != 0.0f)
        pageElement()->OnXScrollWheel(static_cast<int>(std::trunc(-fHorizontal)), true);
}

void MCView::setWantsExclusiveMouseHandling(bool bWants)
{
    // The last view to ask takes the handling over, and a call with false clears it whichever view
    // held it.
    s_pExclusiveMouseHandler = bWants ? this : nullptr;
}

bool MCView::wantsAcceleratedMouseMovedEvents() const
{
    if (dynamic_cast<const GUIGraph2D*>(pageElement()) == nullptr)
        return false;
    // While this holds for a graph, mouseDragged passes no drags on.
    const GPage* pPage = GApplicationServices::Get().GetCurrentPage();
    return pPage != nullptr && pPage->m_bDrawPrediction;
}

// ---- Keyboard

bool MCView::keyDown(const SXViewEvent& event)
{
    if (pageElement() == nullptr || !pageElement()->XIsAcceptingKeyboardEvents())
        return GXView::keyDown(event);
    EKeyboardEvent eKey = event.keyboardEvent();
    if (eKey != kKeyNone && pageElement()->OnXKeyboardEvent(eKey))
        return true;
    // The page gets keys the element did not take. Typed text goes along just when the event is no
    // named key, so a key is not reported both ways; a result of 1 means the page used it.
    if (GPage* pPage = m_pPageView != nullptr ? m_pPageView->GetGPage() : nullptr;
        pPage != nullptr &&
        pPage->HandleKeyboardEvent(GMsg::kKeyboardEvent, &eKey, static_cast<uint32_t>(event.m_fTimestamp),
                                   eKey == kKeyNone ? TypedText(event) : cppstring()) == 1)
        return true;
    return GXView::keyDown(event);
}

void MCView::pageUp()
{
    if (pageElement() != nullptr && pageElement()->XIsAcceptingKeyboardEvents())
        pageElement()->OnXKeyboardEvent(kKeyPageUp);
}

void MCView::pageDown()
{
    if (pageElement() != nullptr && pageElement()->XIsAcceptingKeyboardEvents())
        pageElement()->OnXKeyboardEvent(kKeyPageDown);
}

// ---- Menus and printing

void MCView::setContextualMenu()
{
    m_pMenu = ContextMenuOf(pageElement());
}

void MCView::setWillPrint(bool bPrinting)
{
    // The lists go first: a table that stops being overlapped would show its scroll bars again.
    if (bPrinting)
        setOverlappingOpaqueViews({}, {});
    // Controls stay hidden after printing if the view is overlapped. The emptied lists are not
    // filled again here; the page view is asked to sync its order instead, and the next screen
    // drawing detects overlap anew.
    setControlsHidden(bPrinting || isOverlapped(), "NSScroller", false);
    if (!bPrinting && m_pPageView != nullptr)
        m_pPageView->syncToGPageZorder();
}
