/*
 * Implements an element's bounds, overridable defaults, standard areas, placement beside a parent,
 * and drawing through a cached image. SetXBounds raises m_bStateChanged when the size changes or
 * the element is transparent; the next XDraw then recomputes the area rectangles and renders the
 * image again, and otherwise reuses it. The shared m_ElementAreas is filled by the constructor,
 * gets its rectangles in ResizeElementAreas and is read by drawing, tooltips and invalidation.
 * Those rectangles are in element coordinates while m_Bounds is in page coordinates, and the
 * XConvert methods translate between them.
 */
#include "Pages/GXPageElement.h"

#include "Base/GUtils.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Pages/GDragInfo.h"
#include "Pages/GDrawing.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"
#include "Pages/GXDrawing.h"
#include "Pages/GXDrawingContext.h"
#include "Pages/GXPaddingValue.h"
#include "Pages/GXStClip.h"
#include "Pages/GXStPen.h"
#include "Pages/SXMouseState.h"
#include "Pages/Types/GXColor.h"

#include <cmath>
#include <sstream>

namespace
{
// The caller passes its own function and line, because taken in here they would name this helper.
// Callers still test the pointer after asserting it, so they do not depend on execution stopping.
void Assert(bool bCondition, const char* pFunction, int32_t nLine, const wchar_t* pMessage = L"")
{
    GUtils::AssertPreamble(bCondition, __FILE__, pFunction, nLine, pMessage);
}

// The standard areas: key, priority, cursor type and action.
struct SStandardArea
{
    const wchar_t* m_pKey;
    int32_t m_nPriority;
    int32_t m_nCursorType;
    EActionToTake m_eAction;
};

// Where areas overlap, a handle (0) beats the move area (4), which beats the background (6). An
// area added with the default priority 2 therefore wins over moving but loses to the handles.
constexpr SStandardArea kStandardAreas[] = {
    {kGXE_ResizeTopLeft, 0, 1, kActionResizeTopLeft},
    {kGXE_ResizeTop, 0, 11, kActionResizeTop},
    {kGXE_ResizeTopRight, 0, 2, kActionResizeTopRight},
    {kGXE_ResizeRight, 0, 6, kActionResizeRight},
    {kGXE_ResizeBottomRight, 0, 4, kActionResizeBottomRight},
    {kGXE_ResizeBottom, 0, 12, kActionResizeBottom},
    {kGXE_ResizeBottomLeft, 0, 3, kActionResizeBottomLeft},
    {kGXE_ResizeLeft, 0, 5, kActionResizeLeft},
    {kGXE_Move, 4, 16, kActionMove},
    {kGXE_Background, 6, 0, kActionNone},
};

// The eight handles in the order they are drawn.
constexpr const wchar_t* kHandleKeys[] = {kGXE_ResizeTopLeft,    kGXE_ResizeTop,         kGXE_ResizeTopRight,
                                          kGXE_ResizeRight,      kGXE_ResizeBottomRight, kGXE_ResizeBottom,
                                          kGXE_ResizeBottomLeft, kGXE_ResizeLeft};

// Can be null, so SetXBounds and ConstrainToPage both test the result.
GPage* CurrentPage()
{
    return GApplicationServices::Get().GetCurrentPage();
}
} // namespace

GXPageElement::GXPageElement(GStdObject* /*pOwner*/)
{
    // The areas exist from here on, but their rectangles stay empty until the first
    // ResizeElementAreas.
    InitializeElementAreas();
}

GXPageElement::~GXPageElement()
{
    // Runs in the destructor body, while m_pView and the cached image are still alive as members.
    OS_XDestroyOSUIObject();
}

// ---- Bounds

GRealRect GXPageElement::GetXBounds() const
{
    return m_Bounds;
}

void GXPageElement::SetXBounds(const GRealRect& bounds)
{
    // Without an application object the call is dropped entirely and the old bounds stay.
    if (GApplicationServices::Get().GetApplicationObject() == nullptr)
        return;
    Assert(std::isfinite(bounds.left) && std::isfinite(bounds.top) && std::isfinite(bounds.right) &&
               std::isfinite(bounds.bottom),
           __func__, __LINE__, L"Bounds that are not finite");
    GPage* pPage = CurrentPage();
    // Without a current page the sizes count as different.
    const bool bSameDeviceSize =
        pPage != nullptr && pPage->m_DrawingContext.OSAreRectsSystemRectEqualSize(m_Bounds, bounds);
    // Stored only after the size comparison, which needs the old bounds.
    m_Bounds = bounds;
    // Page objects have this class as one of several bases, so the object is reached by a dynamic
    // cast. It gives null while only this base is constructed.
    GUIObject* pObject = dynamic_cast<GUIObject*>(this);
    Assert(pObject != nullptr, __func__, __LINE__, L"Not a page object");
    OS_XSetXBounds(pObject != nullptr ? pObject->GetPage() : nullptr);
    // An opaque element moved from (1, 1) to (3, 1) at the same size keeps its cached image, while
    // a transparent one is rendered again even for a move. The flag is only raised here, so an
    // earlier pending change is not lost.
    if (!bSameDeviceSize || XIsTransparent())
        m_bStateChanged = true;
    OS_XInvalidate();
}

void GXPageElement::XUserChangedBounds(const GRealRect& /*oldBounds*/, const GRealRect& /*newBounds*/)
{
}

GXPageElement::Size GXPageElement::GetMinimumSize()
{
    return {0.1, 0.1};
}

bool GXPageElement::IsSmall()
{
    // One short side is enough, so an element 0.5 by 7 is both small and big. Exactly 1.0 is not
    // small.
    return m_Bounds.Width() < 1.0 || m_Bounds.Height() < 1.0;
}

bool GXPageElement::IsBig()
{
    return m_Bounds.Width() > 6.0 || m_Bounds.Height() > 6.0;
}

bool GXPageElement::HasPreferredFontScaling() const
{
    return false;
}

double GXPageElement::GetPreferredFontScaling() const
{
    return 1.0;
}

GRealRect GXPageElement::GetAdjustedXBoundsForFileSave() const
{
    return GetXBounds();
}

// ---- Defaults of the remaining operations

void GXPageElement::XMouseDown(const SXMouseState& /*state*/)
{
}

EActionToTake GXPageElement::XMouseMoveWhileDown(const SXMouseState& /*state*/, const SRealPoint& /*point*/,
                                                 const SRealPoint& /*lastPoint*/, bool /*bFirstMove*/)
{
    return kActionHandledByElement;
}

void GXPageElement::XMouseUp(const SXMouseState& /*state*/, const SRealPoint& /*point*/,
                             const SRealPoint& /*lastPoint*/)
{
}

ECursorType GXPageElement::XGetCursorTypeFromMouse(const SXMouseState& /*state*/)
{
    return kCursorArrow;
}

bool GXPageElement::XGetNeedsOverlayWindowDrawing()
{
    return false;
}

cppstring GXPageElement::GetContextualMenuString()
{
    return cppstring();
}

void GXPageElement::OnXScroll(int /*nScroll*/)
{
}

void GXPageElement::OnXSpecialEdit(EKeyboardEvent /*eEvent*/)
{
}

bool GXPageElement::ActivateLocalEdit(cppstring /*sInitialText*/)
{
    return true;
}

void GXPageElement::DeactivateLocalEdit(bool /*bKeep*/)
{
}

void GXPageElement::OnXScrollWheel(int /*nDelta*/, bool /*bHorizontal*/)
{
}

bool GXPageElement::XIsAcceptingKeyboardEvents() const
{
    return false;
}

bool GXPageElement::OnXKeyboardEvent(EKeyboardEvent /*eEvent*/)
{
    return false;
}

bool GXPageElement::IsStateChanged()
{
    return m_bStateChanged;
}

void GXPageElement::XDrawSelf(GXDrawingContext* /*pContext*/)
{
}

void GXPageElement::XHandleMousePositionChange()
{
}

cppstring GXPageElement::GetXTooltipText(const SXMouseState& state)
{
    // Uses find so that an unknown key gives an empty text without adding an area to the map.
    const auto it = m_ElementAreas.find(state.m_sAreaKey);
    return it != m_ElementAreas.end() ? it->second.m_sTooltip : cppstring();
}

bool GXPageElement::XIsTransparent()
{
    return false;
}

bool GXPageElement::XIsSelected() const
{
    return false;
}

void GXPageElement::XDrawSubordinateData(GXDrawingContext* /*pContext*/)
{
}

GXPageElement::Size GXPageElement::XComputeNewExtents(GXDrawingContext* /*pContext*/)
{
    return {m_Bounds.Width(), m_Bounds.Height()};
}

GXPageElement::Size GXPageElement::XGetPadding()
{
    return {0.0, 0.0};
}

// ---- Element areas

void GXPageElement::InitializeElementAreas()
{
    for (const SStandardArea& standard : kStandardAreas)
    {
        GXElementArea area;
        area.m_nPriority = standard.m_nPriority;
        area.m_eCursorType = static_cast<ECursorType>(standard.m_nCursorType);
        area.m_eAction = standard.m_eAction;
        // Replaces the whole entry, so a rectangle, tooltip or drop kinds set earlier under this
        // key are lost. Areas under other keys stay.
        m_ElementAreas[standard.m_pKey] = area;
    }
}

double GXPageElement::GetResizeHandleWidth() const
{
    // The handle size is converted to the platform's logical units first and then multiplied by
    // the monitor factor: 0.12 left unchanged by the conversion becomes 0.24 at a factor of 2.
    const double fHandle = kfPageElementDefaultHandleSize.OSConvertFrom1_72ToSystemLogical(
        kfPageElementDefaultHandleSize.m_fValue);
    return fHandle * GDrawing::g_nScaleFactorByMonitorScaleType[GDrawing::gPhysicalMonitorScaleType];
}

void GXPageElement::ResizeElementAreas(GXDrawingContext* pContext)
{
    // A subordinate first follows the object it belongs to.
    SetXBoundsForSubordinate(pContext);
    // Read after the subordinate placement, which can replace m_Bounds.
    const double W = m_Bounds.Width();
    const double H = m_Bounds.Height();
    const double h = GetResizeHandleWidth();
    GUIObject* pObject = dynamic_cast<GUIObject*>(this);
    Assert(pObject != nullptr, __func__, __LINE__, L"Not a page object");

    struct SHandle
    {
        const wchar_t* m_pKey;
        GRealRect m_Rect;
        SRealPoint m_Anchor; // where an unusable handle sits
    };
    // Edge handles are centred on their side and all handles lie inside the bounds. With W = 2, H
    // = 1 and h = 0.12, the top handle is (0.94, 0) to (1.06, 0.12) and the right one (1.88, 0.44)
    // to (2, 0.56).
    const SHandle handles[] = {
        {kGXE_ResizeTopLeft, GRealRect(0, 0, h, h), {0, 0}},
        {kGXE_ResizeTop, GRealRect((W - h) / 2, 0, (W + h) / 2, h), {W / 2, 0}},
        {kGXE_ResizeTopRight, GRealRect(W - h, 0, W, h), {W, 0}},
        {kGXE_ResizeRight, GRealRect(W - h, (H - h) / 2, W, (H + h) / 2), {W, H / 2}},
        {kGXE_ResizeBottomRight, GRealRect(W - h, H - h, W, H), {W, H}},
        {kGXE_ResizeBottom, GRealRect((W - h) / 2, H - h, (W + h) / 2, H), {W / 2, H}},
        {kGXE_ResizeBottomLeft, GRealRect(0, H - h, h, H), {0, H}},
        {kGXE_ResizeLeft, GRealRect(0, (H - h) / 2, h, (H + h) / 2), {0, H / 2}},
    };
    const bool bResizable = pObject != nullptr && pObject->IsResizable();
    for (const SHandle& handle : handles)
    {
        GXElementArea& area = m_ElementAreas[handle.m_pKey];
        if (bResizable)
        {
            area.m_Rect = handle.m_Rect;
        }
        else
        {
            // Without an action XDrawBounds skips the handle. The rectangle shrinks to a point on
            // the edge instead of being left stale, because SetXInteriorBounds still reads the
            // corner handles.
            area.m_eAction = kActionNone;
            area.m_Rect = GRealRect(handle.m_Anchor, handle.m_Anchor);
        }
    }
    // Must follow the loop, since it derives the background from the handle rectangles just set.
    SetXInteriorBounds();
    m_ElementAreas[kGXE_Move].m_Rect = GRealRect(0, 0, W, H);
    // Comes last so that the view builds its tracking rectangles from the finished areas.
    OS_XUpdateElementAreas();
}

void GXPageElement::SetXInteriorBounds()
{
    // For a 2 by 1 element with handles of 0.12 the background is (0.06, 0.06) to (1.94, 0.94).
    // When it is not resizable the corners are points and the background fills the whole bounds.
    const SRealPoint topLeft = m_ElementAreas[kGXE_ResizeTopLeft].m_Rect.Center();
    const SRealPoint bottomRight = m_ElementAreas[kGXE_ResizeBottomRight].m_Rect.Center();
    m_ElementAreas[kGXE_Background].m_Rect = GRealRect(topLeft, bottomRight);
}

GRealRect GXPageElement::GetXInteriorBounds() const
{
    const auto it = m_ElementAreas.find(kGXE_Background);
    return it != m_ElementAreas.end() ? it->second.m_Rect : GRealRect();
}

// ---- Subordinate placement and the page

void GXPageElement::SetXBoundsForSubordinate(GXDrawingContext* pContext)
{
    GUIObject* pObject = dynamic_cast<GUIObject*>(this);
    Assert(pObject != nullptr, __func__, __LINE__, L"Not a page object");
    if (pObject == nullptr)
        return;
    GUIObject* pParent = pObject->GetSubordinateToPtr();
    // Elements without a parent, or not set to move with it, keep their bounds.
    if (pParent == nullptr || !pObject->IsMoveSubordinateWithParent())
        return;
    const GRealRect parentBounds = pParent->GetXBounds();
    // By default this is the present size and the padding is zero, so only the position changes
    // unless a derived class overrides them.
    const Size extents = XComputeNewExtents(pContext);
    const Size padding = XGetPadding();
    // With the parent at (2, 3), an offset of (0.5, -0.4), extents of 1 by 0.3 and padding of 0.1
    // by 0.05, the bounds become (2.5, 2.6) to (3.6, 2.95).
    const double fLeft = parentBounds.left + m_SubordinateOffset.x;
    const double fTop = parentBounds.top + m_SubordinateOffset.y;
    SetXBounds(GRealRect(fLeft, fTop, fLeft + extents.first + padding.first,
                         fTop + extents.second + padding.second));
    // Needed after the placement because the offset can carry the element past a page edge.
    ConstrainToPage();
    XDelayedInvalidate();
}

void GXPageElement::ConstrainToPage()
{
    GPage* pPage = CurrentPage();
    Assert(pPage != nullptr, __func__, __LINE__, L"No current page");
    if (pPage == nullptr)
        return;
    // On a page from 0 to 8, an element from 7.5 to 8.5 moves to 7 to 8. One that is 10 wide ends
    // up from -2 to 8.
    const GRealRect page = pPage->GetXBounds();
    // Left, right, top, bottom in this order: an element wider or higher than the page ends on its right
    // or bottom edge.
    const GRealRect bounds = m_Bounds.FitRectInsideRect(page);
    // An element already on the page is left alone, which spares it another SetXBounds and
    // invalidation.
    if (bounds != m_Bounds)
        Reposition(bounds, true);
}

void GXPageElement::XDelayedInvalidate()
{
    // Posted rather than handled at once, because SetXBoundsForSubordinate reaches this in the
    // middle of XDraw.
    GMessenger::PostAsyncMessage(kStdObjectTypeAppBrain, GMsg::kInvalidateCurrentPage, __FILE__, __func__,
                                 __LINE__);
}

void GXPageElement::XInvalidateArea(const cppstring& sKey)
{
    const auto it = m_ElementAreas.find(sKey);
    if (it != m_ElementAreas.end())
        OS_XInvalidateRect(it->second.m_Rect);
}

// ---- Drawing

void GXPageElement::XDraw(GXDrawingContext* pContext)
{
    // The platform half hears of a transparency change before any bitmap is prepared, and only
    // once per change.
    if (m_bTransparencyChanged)
        OS_XTransparencyStateChanged();
    m_bTransparencyChanged = false;
    // Goes through the virtual method, so a derived class can ask for a new rendering without the
    // flag being set.
    if (IsStateChanged())
    {
        // The areas and a subordinate's bounds must be settled before the image is rendered at
        // that size.
        ResizeElementAreas(pContext);
        OS_XInitializeOffscreenBitmap(pContext);
    }
    else
    {
        OS_XSetupOffscreenBitmap(pContext);
    }
    // Cleared only after ResizeElementAreas, whose subordinate placement can raise the flag again
    // through SetXBounds; clearing it earlier would cause a needless rendering on the next draw.
    m_bStateChanged = false;
    OS_XDrawFromOffscreenBitmap(pContext);
    OS_XDrawAfterCachedBitmap(pContext);
    OS_XCleanupOffscreenBitmap();
}

void GXPageElement::XDrawAfterCachedBitmap(GXDrawingContext* pContext)
{
    GUIObject* pObject = dynamic_cast<GUIObject*>(this);
    Assert(pObject != nullptr, __func__, __LINE__, L"Not a page object");
    GRealRect clip(0, 0, m_Bounds.right, m_Bounds.bottom);
    // An empty update rectangle means no restriction, so intersecting with it would wrongly hide
    // everything.
    if (!pContext->m_UpdateRect.IsEmpty())
        clip = clip.Intersect(pContext->m_UpdateRect);
    // The named object holds the clip until the method returns, so it also covers the subordinates
    // drawn below.
    GXStClip scopedClip(pContext, clip, false);
    XDrawDropHighlight(pContext);
    // An element shown in a dialog still gets its drop highlight but draws no subordinate data.
    if (m_pHostDialog != nullptr || pObject == nullptr)
        return;
    for (uint64_t nID : pObject->GetSubordinateObjectIDs(kStdObjectTypeNone))
    {
        GXPageElement* pSubordinate = dynamic_cast<GXPageElement*>(GStdObject::GetStdObjectPtr(nID));
        Assert(pSubordinate != nullptr, __func__, __LINE__, L"A subordinate that is not a page element");
        if (pSubordinate != nullptr)
            pSubordinate->XDrawSubordinateData(pContext);
    }
}

void GXPageElement::XDrawBounds(GXDrawingContext* pContext)
{
    const double W = m_Bounds.Width();
    const double H = m_Bounds.Height();
    const GRealRect interior = GetXInteriorBounds();
    {
        const SColor gray = GXColor::GetStandardColor(kColorGray);
        // The four strips fill the margin between the bounds and the interior. For a 2 by 1
        // element with handles of 0.12 each is 0.06 thick, the top one running from (0, 0) to (2,
        // 0.06). The inner block ends the pen before the handles are drawn.
        GXStPen pen(pContext, gray, 0.0, kTickStyleSolid, gray, kFillStyleFilled);
        pen.OSRectangle(GRealRect(0, 0, W, interior.top));
        pen.OSRectangle(GRealRect(interior.right, 0, W, H));
        pen.OSRectangle(GRealRect(0, interior.bottom, W, H));
        pen.OSRectangle(GRealRect(0, 0, interior.left, H));
    }
    GUIObject* pObject = dynamic_cast<GUIObject*>(this);
    Assert(pObject != nullptr, __func__, __LINE__, L"Not a page object");
    // A locked object keeps the gray frame but shows no handles.
    if (pObject == nullptr || pObject->m_bLocked)
        return;
    for (const wchar_t* pKey : kHandleKeys)
    {
        const GXElementArea& area = m_ElementAreas[pKey];
        if (area.m_eAction != kActionNone)
            GXDrawing::XDrawResizeHandle(pContext, area.m_Rect, false);
    }
}

void GXPageElement::XGetOpaqueClippingRectangles(std::vector<GRealRect>* pRects, bool bIgnoreSelection)
{
    Assert(pRects != nullptr, __func__, __LINE__, L"No rectangles to fill");
    if (pRects == nullptr)
        return;
    // Whatever the caller had in the list is discarded, so an empty list means that nothing is
    // covered.
    pRects->clear();
    // Selection adds the frame of XDrawBounds around the interior, so the whole bounds count as
    // covered. Otherwise an opaque element covers only its interior, and a transparent one adds
    // nothing.
    if (!bIgnoreSelection && XIsSelected())
        pRects->push_back(GRealRect(0, 0, m_Bounds.Width(), m_Bounds.Height()));
    else if (!XIsTransparent())
        pRects->push_back(GetXInteriorBounds());
}

void GXPageElement::TracePositionInfo(GUIObject* pObject)
{
    std::wostringstream text;
    // The classic locale writes decimals with a point and no digit grouping, so the commas between
    // coordinates stay unambiguous.
    text.imbue(std::locale::classic());
    text << L"TextAnn[" << (pObject != nullptr ? pObject->GetID() : 0) << L"]" << L" Location:"
         << m_Bounds.left << L"," << m_Bounds.top << L" Offset:" << m_SubordinateOffset.x << L","
         << m_SubordinateOffset.y;
    GUtils::Trace(text.str(), __FILE__, __func__, __LINE__);
}

// ---- Coordinates

SRealPoint GXPageElement::XConvertPageToObjectPoint(const SRealPoint& point) const
{
    // With the top-left corner at (2, 3), the page point (2.5, 3.25) becomes (0.5, 0.25).
    // XConvertObjectToPagePoint reverses this.
    return SRealPoint{point.x - m_Bounds.left, point.y - m_Bounds.top};
}

SRealPoint GXPageElement::XConvertObjectToPagePoint(const SRealPoint& point) const
{
    return SRealPoint{point.x + m_Bounds.left, point.y + m_Bounds.top};
}

GRealRect GXPageElement::XConvertPageToObjectRect(const GRealRect& rect) const
{
    GRealRect result = rect;
    // Shifts a copy, so the size is kept and the caller's rectangle is untouched.
    result.Offset(-m_Bounds.left, -m_Bounds.top);
    return result;
}

GRealRect GXPageElement::XConvertObjectToPageRect(const GRealRect& rect) const
{
    GRealRect result = rect;
    result.Offset(m_Bounds.left, m_Bounds.top);
    return result;
}
