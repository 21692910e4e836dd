/*
 * Gives a page element its view, draws the element through a cached cairo image and carries its
 * data out in drags. OS_XInitializeOSUIObject makes the view, OS_XSetXBounds moves it with the
 * element's bounds, and the state changes hide it, mark it for redrawing or have overlaps worked
 * out again. OS_XDrawFromOffscreenBitmap has a missing image filled by
 * OS_XInitializeOffscreenBitmap, then copies the part to be updated. The element owns the view
 * through m_pView, which is null once OS_XDestroyOSUIObject has run, so the methods must cope with
 * null. Bounds become view points through a drawing context.
 */
#include "Base/GUtils.h"
#include "Pages/GDragInfo.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"
#include "Pages/GXDrawingContext.h"
#include "Pages/GXPageElement.h"
#include "Pages/SXMouseState.h"
#include "Platform/Pasteboard/GDragPasteboard.h"
#include "Platform/Views/GXView.h"
#include "Platform/Views/MCPage.h"
#include "Platform/Views/MCView.h"

#include <cairo.h>
#include <plist/plist.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace
{
// A view in place of an empty frame.
constexpr double kfEmptyFrameSize = 10.0;
// A partial redraw copies this much more of the image on every side.
constexpr double kfCopyMargin = 2.0;

// One side of exactly zero is enough: 40 x 0 is empty. A negative side does not count as empty
// here.
bool IsEmpty(const SXSystemRect& r)
{
    return r.width == 0.0 || r.height == 0.0;
}

// An exact comparison, without tolerance: OS_XSetXBounds relies on it to skip frames that did not
// change, and the smallest difference counts as a move.
bool operator==(const SXSystemRect& a, const SXSystemRect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// The drawing context a view hands out: its page's, or a fresh one for a view on no page. Both only scale.
class StViewContext
{
public:
    explicit StViewContext(GXPageElement* pElement)
    {
        GUIObject* pObject = dynamic_cast<GUIObject*>(pElement);
        GPage* pPage = pObject != nullptr ? pObject->GetPage() : nullptr;
        // The pointer may lead to m_Fresh inside this same object, so what Get() returns must not
        // be kept longer than the StViewContext itself. A null element or one that is no GUIObject
        // also ends up with m_Fresh.
        m_pContext = pPage != nullptr ? &pPage->m_DrawingContext : &m_Fresh;
    }
    const GXDrawingContext* operator->() const { return m_pContext; }
    const GXDrawingContext* Get() const { return m_pContext; }

private:
    GXDrawingContext m_Fresh;
    const GXDrawingContext* m_pContext;
};

// The page view works out again which views overlap which.
void DetectOverlap(GXView* pView)
{
    // The cast gives null for a null view, so callers may pass m_pView without testing it first.
    auto* pElementView = dynamic_cast<MCView*>(pView);
    if (pElementView != nullptr && pElementView->page() != nullptr)
        pElementView->page()->detectOverlap();
}

// What opaque views in front of the view cover is left out of the drawing for the guard's life.
class StOverlappingClip
{
public:
    explicit StOverlappingClip(GXView* pView) : m_pView(pView)
    {
        if (m_pView != nullptr)
            m_pView->establishOverlappingClip();
    }
    ~StOverlappingClip()
    {
        if (m_pView != nullptr)
            m_pView->endOverlappingClip();
    }
    StOverlappingClip(const StOverlappingClip&) = delete;
    StOverlappingClip& operator=(const StOverlappingClip&) = delete;

private:
    GXView* m_pView;
};

// The element's size in whole points, as the view shows it.
SXSystemRect SizeInPoints(const GXDrawingContext* pContext, const GRealRect& bounds)
{
    // Measured from the origin, so the element's position on the page plays no part. The cached
    // image has its own origin at 0, 0 and needs only the size.
    SXSystemRect size = pContext->OSConvertRectToSystemRect(GRealRect(0, 0, bounds.Width(), bounds.Height()));
    size.x = 0.0;
    size.y = 0.0;
    return size;
}

std::shared_ptr<GXPlatformImage> MakeImage(int nWidth, int nHeight)
{
    // Cairo reports a failure through the surface's status and not through a null pointer, hence
    // the status test. The failed surface is released and the caller gets null; a good one is
    // released by the last shared_ptr to it.
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, nWidth, nHeight);
    if (cairo_surface_status(pSurface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(pSurface);
        return nullptr;
    }
    return std::shared_ptr<GXPlatformImage>(pSurface, cairo_surface_destroy);
}

// Draws with the context pointed at another graphics context, and everything redrawn.
class StDrawInto
{
public:
    // Both old values are saved before the body replaces them. The empty update rectangle stands
    // for the whole element, as OS_XDrawFromOffscreenBitmap also reads it; with the old one left
    // in place, the image could be filled only in part.
    StDrawInto(GXDrawingContext* pContext, cairo_t* pCairo)
        : m_pContext(pContext), m_Saved(pContext->m_GraphicsContext), m_SavedUpdate(pContext->m_UpdateRect)
    {
        m_pContext->SetGraphicsContext(pCairo);
        m_pContext->m_UpdateRect = GRealRect();
    }
    ~StDrawInto()
    {
        // OS_XDrawFromOffscreenBitmap goes on to copy into the caller's graphics context after the
        // image is filled, so both values must be back by then.
        m_pContext->m_GraphicsContext = m_Saved;
        m_pContext->m_UpdateRect = m_SavedUpdate;
    }
    StDrawInto(const StDrawInto&) = delete;
    StDrawInto& operator=(const StDrawInto&) = delete;

private:
    GXDrawingContext* m_pContext;
    GXPlatformContextRef m_Saved;
    GRealRect m_SavedUpdate;
};
} // namespace

// ---- The view

void GXPageElement::OS_XInitializeOSUIObject(GStdObject* pParent)
{
    // A parent that is not a page is allowed: the view then gets the 10 x 10 frame and no
    // superview. OS_XSetXBounds can add it to a page's view later.
    GPage* pPage = dynamic_cast<GPage*>(pParent);
    SXSystemRect frame{0.0, 0.0, kfEmptyFrameSize, kfEmptyFrameSize};
    GXView* pPageView = nullptr;
    if (pPage != nullptr)
    {
        pPageView = pPage->GetView();
        frame = pPage->m_DrawingContext.OSConvertRectToSystemRect(m_Bounds);
    }
    if (IsEmpty(frame))
        frame = SXSystemRect{0.0, 0.0, kfEmptyFrameSize, kfEmptyFrameSize};
    delete m_pView;
    auto* pView = new MCView(frame);
    m_pView = pView;
    pView->setPageElement(this);
    if (pPageView != nullptr)
        pPageView->AddSubview(m_pView);
    pView->setInvalidateTrackingRects(true);
    OS_XUpdateElementAreas();
}

// The view leaves its superview and forgets the element before it is deleted, so neither link
// outlives it. Setting m_pView to null turns later calls into no-ops and makes a second call
// harmless.
void GXPageElement::OS_XDestroyOSUIObject()
{
    if (m_pView == nullptr)
        return;
    m_pView->RemoveFromSuperview();
    if (auto* pView = dynamic_cast<MCView*>(m_pView))
        pView->setPageElement(nullptr);
    delete m_pView;
    m_pView = nullptr;
}

void GXPageElement::OS_XHideOSUIObject()
{
    if (m_pView != nullptr)
        m_pView->SetHidden(true);
}

void GXPageElement::OS_XShowOSUIObject()
{
    if (m_pView != nullptr)
        m_pView->SetHidden(false);
}

void GXPageElement::OS_XUpdateElementAreas()
{
    // The temporary context lives until the end of this statement, which covers the whole call.
    if (m_pView != nullptr)
        m_pView->RebuildTrackingAreas(StViewContext(this).Get());
}

void GXPageElement::OS_XCaptureMouse(bool bCapture)
{
    if (auto* pView = dynamic_cast<MCView*>(m_pView))
        pView->setWantsExclusiveMouseHandling(bCapture);
}

// Without a page the bounds are converted by a fresh context and the view stays where it is in the
// tree. A view that already has a superview is not moved to another one here; it has to be taken
// out of the old one first.
void GXPageElement::OS_XSetXBounds(GPage* pPage)
{
    if (m_pView == nullptr)
        return;
    GXDrawingContext fresh;
    const GXDrawingContext* pContext = &fresh;
    if (pPage != nullptr)
    {
        // An element moved to another page goes into that page's view.
        if (m_pView->GetSuperview() == nullptr)
        {
            GUtils::AssertPreamble(pPage->GetView() != nullptr, __FILE__, __func__, __LINE__,
                                   L"A page without its view");
            if (pPage->GetView() != nullptr)
                pPage->GetView()->AddSubview(m_pView);
        }
        pContext = &pPage->m_DrawingContext;
    }
    SXSystemRect frame = pContext->OSConvertRectToSystemRect(m_Bounds);
    if (IsEmpty(frame))
    {
        // Only the size is replaced, so the view keeps the element's position: an element at x 40
        // with no width gets a view 10 points wide at x 40.
        frame.width = kfEmptyFrameSize;
        frame.height = kfEmptyFrameSize;
    }
    if (frame == m_pView->GetFrame())
        return;
    // Read before SetFrame, because afterwards the view knows only its new place and the area it
    // left could not be redrawn.
    const SXSystemRect oldArea = m_pView->GetFrame();
    m_pView->SetFrame(frame);
    GXView* pSuperview = m_pView->GetSuperview();
    // A view with subviews has its whole superview redrawn. Without subviews two areas are enough:
    // for a view 20 wide moved from x 10 to x 50, the superview redraws 10 to 30 and the view
    // redraws itself at 50 to 70.
    if (!m_pView->GetSubviews().empty())
    {
        if (pSuperview != nullptr)
            pSuperview->SetNeedsDisplay();
        return;
    }
    if (pSuperview != nullptr)
        pSuperview->SetNeedsDisplayInRect(oldArea);
    m_pView->SetNeedsDisplay();
}

void GXPageElement::OS_XInvalidate()
{
    if (m_pView != nullptr)
        m_pView->SetNeedsDisplay();
}

void GXPageElement::OS_XRequestDisplay()
{
    // The page view redisplays the element's view; this view tree has no overlay views.
    if (m_pView != nullptr)
        m_pView->SetNeedsDisplay();
}

void GXPageElement::OS_XInvalidateRect(const GRealRect& rect)
{
    if (m_pView != nullptr)
        m_pView->SetNeedsDisplayInRect(StViewContext(this)->OSConvertRectToSystemRect(rect));
}

void GXPageElement::OS_XTransparencyStateChanged()
{
    if (m_pView == nullptr)
        return;
    DetectOverlap(m_pView);
    m_pView->SetNeedsDisplay();
}

void GXPageElement::OS_XVisibilityChanged(bool bVisible)
{
    if (m_pView == nullptr)
        return;
    // Hidden or shown first, so that the overlap is worked out from the new state.
    m_pView->SetHidden(!bVisible);
    DetectOverlap(m_pView);
}

void GXPageElement::OS_XSelectionStateChanged(bool /*bSelected*/)
{
    DetectOverlap(m_pView);
}

void GXPageElement::OS_XSetFocused(bool /*bFocused*/)
{
    // A refused focus change is only traced; the caller is not told.
    if (m_pView != nullptr && !m_pView->MakeFirstResponder(m_pView))
        GUtils::OSTrace(L"Couldn't change first responder from GWorld action");
}

SXContextMenu* GXPageElement::OS_XGetContextualMenuPtr()
{
    if (m_pView == nullptr)
        return nullptr;
    // The text is fetched anew on each call, so it follows the element's state. The menu is part
    // of the view, and the returned pointer ends with it.
    m_pView->m_ContextMenu.m_sDescription = GetContextualMenuString();
    return &m_pView->m_ContextMenu;
}

// ---- The cached image

void GXPageElement::OS_XSetupOffscreenBitmap(GXDrawingContext* /*pContext*/)
{
}

void GXPageElement::OS_XCleanupOffscreenBitmap()
{
}

// Draws the element into its image again on each call, and makes a new image only when the size in
// whole pixels has changed. If no image can be made, m_pOffscreenBitmap stays null and
// OS_XDrawFromOffscreenBitmap draws the element directly.
void GXPageElement::OS_XInitializeOffscreenBitmap(GXDrawingContext* pContext)
{
    // Printing never uses cached images.
    if (pContext->IsPrinting())
        return;
    const SXSystemRect size = SizeInPoints(pContext, m_Bounds);
    // Below one point the element draws itself directly, once, when it is shown.
    if (size.width < 1.0 || size.height < 1.0)
    {
        m_pOffscreenBitmap.reset();
        return;
    }
    // Rounded up so that a partly covered last row or column still fits: 20.3 x 15 points need an
    // image of 21 x 15.
    const int nWidth = static_cast<int>(std::ceil(size.width));
    const int nHeight = static_cast<int>(std::ceil(size.height));
    if (m_pOffscreenBitmap == nullptr || cairo_image_surface_get_width(m_pOffscreenBitmap.get()) != nWidth ||
        cairo_image_surface_get_height(m_pOffscreenBitmap.get()) != nHeight)
        m_pOffscreenBitmap = MakeImage(nWidth, nHeight);
    if (m_pOffscreenBitmap == nullptr)
        return;
    cairo_t* pCairo = cairo_create(m_pOffscreenBitmap.get());
    // A reused image still holds the previous drawing. CLEAR makes every pixel transparent, and
    // OVER then restores normal drawing for the element.
    cairo_set_operator(pCairo, CAIRO_OPERATOR_CLEAR);
    cairo_paint(pCairo);
    cairo_set_operator(pCairo, CAIRO_OPERATOR_OVER);
    {
        // The inner block ends the guard before cairo_destroy, so the drawing context does not
        // point at a destroyed cairo context.
        StDrawInto into(pContext, pCairo);
        XDrawSelf(pContext);
    }
    cairo_destroy(pCairo);
    cairo_surface_flush(m_pOffscreenBitmap.get());
}

void GXPageElement::OS_XDrawFromOffscreenBitmap(GXDrawingContext* pContext)
{
    // Made before the first return, so the clip also holds when the element draws itself directly.
    const StOverlappingClip clip(m_pView);
    const SXSystemRect size = SizeInPoints(pContext, m_Bounds);
    if (pContext->IsPrinting() || size.width < 1.0 || size.height < 1.0)
    {
        XDrawSelf(pContext);
        return;
    }
    // Only a missing image is filled here. A change in the element's look shows after
    // OS_XInitializeOffscreenBitmap has run again, not by redrawing alone.
    if (m_pOffscreenBitmap == nullptr)
        OS_XInitializeOffscreenBitmap(pContext);
    cairo_t* pCairo = pContext->GetGraphicsContext();
    if (m_pOffscreenBitmap == nullptr || pCairo == nullptr)
    {
        XDrawSelf(pContext);
        return;
    }
    // Cairo's images run top down like the view, so the copy needs no mirroring.
    SXSystemRect copy =
        pContext->m_UpdateRect.IsEmpty() ? size : pContext->OSConvertRectToSystemRect(pContext->m_UpdateRect);
    // An update rectangle at 10, 10 of 20 x 20 points becomes 8, 8 of 24 x 24. The clip made from
    // it limits the copy, while the image itself stays placed at 0, 0.
    copy.x -= kfCopyMargin;
    copy.y -= kfCopyMargin;
    copy.width += 2 * kfCopyMargin;
    copy.height += 2 * kfCopyMargin;
    cairo_save(pCairo);
    cairo_rectangle(pCairo, copy.x, copy.y, copy.width, copy.height);
    cairo_clip(pCairo);
    cairo_set_source_surface(pCairo, m_pOffscreenBitmap.get(), 0.0, 0.0);
    // Takes the nearest image pixel instead of blending neighbours, so the copy is not blurred
    // when the context is scaled.
    cairo_pattern_set_filter(cairo_get_source(pCairo), CAIRO_FILTER_NEAREST);
    cairo_set_operator(pCairo, CAIRO_OPERATOR_OVER);
    cairo_paint(pCairo);
    cairo_restore(pCairo);
}

void GXPageElement::OS_XDrawAfterCachedBitmap(GXDrawingContext* pContext)
{
    // In print this part is drawn in any case; on screen it is left out here when the element
    // needs the overlay for it. The bounds of a selected element appear on screen only.
    if (!XGetNeedsOverlayWindowDrawing() || pContext->IsPrinting())
        XDrawAfterCachedBitmap(pContext);
    if (!pContext->IsPrinting() && dynamic_cast<GUIObject*>(this) != nullptr && XIsSelected())
        XDrawBounds(pContext);
}

// ---- Drags out of the element

namespace
{
// The IDs as a binary property list of unsigned numbers; nothing when it cannot be written.
std::optional<std::string> DataObjectsPropertyList(const std::vector<uint64_t>& vIDs)
{
    // The array takes over each number appended to it, so freeing the array frees them all.
    plist_t pArray = plist_new_array();
    for (const uint64_t nID : vIDs)
    {
        GUtils::OSTrace(L"Adding DataWorld ID: " + std::to_wstring(nID) + L" to drag");
        plist_array_append_item(pArray, plist_new_uint(nID));
    }
    // Stays null when the conversion fails, which is what the test below looks for.
    char* pBytes = nullptr;
    uint32_t nLength = 0;
    plist_to_bin(pArray, &pBytes, &nLength);
    plist_free(pArray);
    if (pBytes == nullptr)
    {
        GUtils::OSTrace(L"Error getting data from property list: the list could not be written");
        return std::nullopt;
    }
    // Copied with its length, since binary data may contain zero bytes. The buffer belongs to the
    // caller and is freed after the copy.
    std::string sBytes(pBytes, nLength);
    std::free(pBytes);
    return sBytes;
}
} // namespace

// Puts the drag's types on the pasteboard, then the object IDs, and only then runs the drag, so a
// destination finds the data in place. A type is declared for each entry of the drag, but only the
// object IDs have their bytes written here. Without a view or a host the pasteboard is still
// filled and no drag is run.
void GXPageElement::OS_XBeginDataDrag(const SXMouseState& state, GDragInfo& drag, const cppstring& sImageName,
                                      const SRealPoint& imageOffset)
{
    const StViewContext context(this);
    const SRealPoint point = context->OSConvertPointToSystemPoint(state.m_Point);
    const SRealPoint offset = context->OSConvertPointToSystemPoint(imageOffset);
    std::vector<cppstring> vTypes;
    for (const auto& [eType, pData] : drag.m_Data)
        vTypes.push_back(GUtils::StringRepresentationOfEDataType(eType));
    GDragPasteboard::DeclareTypes(vTypes, m_pView);
    if (const std::vector<uint64_t>* pIDs = drag.GetObjectIDs())
    {
        if (const std::optional<std::string> sList = DataObjectsPropertyList(*pIDs))
            GDragPasteboard::SetData(GUtils::StringRepresentationOfEDataType(kDataTypeDataObjects), *sList);
    }
    // The drop is the destination element's; the call returns when the drag is over.
    if (m_pView != nullptr && m_pView->GetHost() != nullptr)
        m_pView->GetHost()->RunDataDrag(m_pView, point, offset, sImageName);
    GUtils::OSTrace(L"Drag Image Ended");
}

// Nothing is left to do here or in OS_XEndDataDrag: the host runs the whole drag inside
// OS_XBeginDataDrag.
void GXPageElement::OS_XContinueDataDrag(const SXMouseState& /*state*/, GDragInfo& /*drag*/)
{
}

void GXPageElement::OS_XEndDataDrag(const SXMouseState& /*state*/, GDragInfo& /*drag*/)
{
}
