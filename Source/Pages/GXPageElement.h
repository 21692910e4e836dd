#pragma once

#include "Base/GRealRect.h"
#include "Base/QBXTypes.h"
#include "Base/SRealPoint.h"
#include "Pages/EActionToTake.h"
#include "Pages/EDragSourceOperation.h"
#include "Pages/EKeyboardEvent.h"
#include "Pages/GXDrawingContextClient.h"
#include "Pages/GXElementArea.h"
#include "Pages/GXMouseResponder.h"
#include "Pages/Types/ECursorType.h"
#include "Pages/Types/EDataType.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class GDragInfo;
class GPage;
class GStdObject;
class GUIObject;
class GXDrawingContext;
class GXPlatformDlg;
class GXView;
struct SXContextMenu;
struct SXMenuItem;
struct SXMouseState;
struct _cairo_surface;
// The platform image an element caches its drawing in; only Source/Platform looks inside it.
using GXPlatformImage = _cairo_surface;

// The keys of the standard element areas.
inline constexpr wchar_t kGXE_ResizeTopLeft[] = L"GXE_ResizeTopLeft";
inline constexpr wchar_t kGXE_ResizeTop[] = L"GXE_ResizeTop";
inline constexpr wchar_t kGXE_ResizeTopRight[] = L"GXE_ResizeTopRight";
inline constexpr wchar_t kGXE_ResizeRight[] = L"GXE_ResizeRight";
inline constexpr wchar_t kGXE_ResizeBottomRight[] = L"GXE_ResizeBottomRight";
inline constexpr wchar_t kGXE_ResizeBottom[] = L"GXE_ResizeBottom";
inline constexpr wchar_t kGXE_ResizeBottomLeft[] = L"GXE_ResizeBottomLeft";
inline constexpr wchar_t kGXE_ResizeLeft[] = L"GXE_ResizeLeft";
inline constexpr wchar_t kGXE_Move[] = L"GXE_Move";
inline constexpr wchar_t kGXE_Background[] = L"GXE_Background";

// The element behind everything that lies on a page, the second base of every page object. It keeps the
// bounds in page coordinates and named element areas in its own coordinates (origin at its top-left
// corner), moves and resizes itself by its handles, and draws through a cached image that is rendered
// again only after its state changed: a plain move or an expose of an opaque element only copies the image.
class GXPageElement : public GXMouseResponder, public GXDrawingContextClient
{
public:
    // (width, height) in page units.
    using Size = std::pair<double, double>;
    // Found by the key's characters, so that a lookup by a constant name makes no string.
    using AreaMap = std::map<cppstring, GXElementArea, std::less<>>;

    explicit GXPageElement(GStdObject* pOwner);
    ~GXPageElement() override;

    GXPageElement(const GXPageElement&) = delete;
    GXPageElement& operator=(const GXPageElement&) = delete;

    // -- Mouse: the event is completed by the area under it and handed to the current page.
    void XMouseEvent(const SXMouseState& state) override;
    void OS_XCaptureMouse(bool bCapture) override;

    GRealRect GetXBounds() const override;
    void SetXBounds(const GRealRect& bounds) override;
    // After the user moved or resized the element.
    virtual void XUserChangedBounds(const GRealRect& oldBounds, const GRealRect& newBounds);
    // Normalises the rectangle and, when asked, widens it about its centre to the minimum size.
    virtual void Reposition(GRealRect rect, bool bEnforceMinimum);
    virtual Size GetMinimumSize();
    virtual bool IsSmall();
    virtual bool IsBig();
    virtual bool HasPreferredFontScaling() const;
    virtual double GetPreferredFontScaling() const;
    virtual GRealRect GetAdjustedXBoundsForFileSave() const;
    virtual void XMouseDown(const SXMouseState& state);
    virtual EActionToTake XMouseMoveWhileDown(const SXMouseState& state, const SRealPoint& point,
                                              const SRealPoint& lastPoint, bool bFirstMove);
    virtual void XMouseUp(const SXMouseState& state, const SRealPoint& point, const SRealPoint& lastPoint);
    virtual ECursorType XGetCursorTypeFromMouse(const SXMouseState& state);
    void XDraw(GXDrawingContext* pContext) override;
    virtual bool XGetNeedsOverlayWindowDrawing();
    // The description of the element's context menu.
    virtual cppstring GetContextualMenuString();
    // Platform half: the context menu built from GetContextualMenuString; the view owns it.
    virtual SXContextMenu* OS_XGetContextualMenuPtr();
    // The item chosen in a menu this element popped up; nothing by default.
    virtual void OS_XHandleMenuItem(const SXMenuItem& /*item*/) {}
    virtual void OnXScroll(int nScroll);
    virtual void OnXSpecialEdit(EKeyboardEvent eEvent);
    virtual bool ActivateLocalEdit(cppstring sInitialText);
    virtual void DeactivateLocalEdit(bool bKeep);
    virtual void OnXScrollWheel(int nDelta, bool bHorizontal);
    virtual bool XIsAcceptingKeyboardEvents() const;
    virtual bool OnXKeyboardEvent(EKeyboardEvent eEvent);
    // Frames the current drop area, if any.
    virtual void XDrawDropHighlight(GXDrawingContext* pContext);

    // -- Drags over the element (GXPageElementDrag.cpp); states in element coordinates.
    virtual void XDragPrepareElementAreas(GDragInfo& drag);
    virtual bool XDragOperationAllowedInArea(GDragInfo& drag, const cppstring& sAreaKey,
                                             const SXMouseState& state);
    virtual bool XDragPrepareForDropInArea(GDragInfo& drag, const cppstring& sAreaKey);
    virtual bool XDragPerformDropInArea(GDragInfo& drag, const cppstring& sAreaKey);
    virtual void XDragConcludeDropInArea(GDragInfo& drag, const cppstring& sAreaKey);
    virtual void XSetCurrentDropArea(const cppstring& sKey);
    virtual void XClearCurrentDropArea();
    virtual void XCleanupAfterDrag(EDragSourceOperation ePerformed);
    EDragSourceOperation XDragEnter(const SXMouseState& state, GDragInfo& drag);
    // The operation a drop here would perform; 0 for none.
    EDragSourceOperation XDragLocationUpdated(const SXMouseState& state, GDragInfo& drag);
    void XDragExit(const SXMouseState& state, GDragInfo& drag);
    // False, with the drop area cleared, where no area takes drops.
    bool XAcceptDrop(const SXMouseState& state, GDragInfo& drag);
    // The drop-target area under the point; empty when none.
    cppstring XGetHighestDropTargetElementAreaKeyAtPoint(const SRealPoint& point) const;
    std::vector<EDataType> XGetSupportedDragDataTypes() const;
    std::vector<EDragSourceOperation> XGetCurrentDragSourceOperations(bool bLocal) const;
    // Platform half: asks the page view to redisplay the element's view.
    void OS_XRequestDisplay();
    // --
    virtual void ResizeElementAreas(GXDrawingContext* pContext);
    virtual double GetResizeHandleWidth() const;
    virtual bool IsStateChanged();
    // Every page object draws its content here, in element coordinates.
    virtual void XDrawSelf(GXDrawingContext* pContext);
    virtual void XDrawAfterCachedBitmap(GXDrawingContext* pContext);
    virtual void XHandleMousePositionChange();
    virtual cppstring GetXTooltipText(const SXMouseState& state);
    virtual bool XIsTransparent();
    virtual void XGetOpaqueClippingRectangles(std::vector<GRealRect>* pRects, bool bIgnoreSelection);
    virtual bool XIsSelected() const;
    virtual void OS_XSetFocused(bool bFocused);
    virtual void TracePositionInfo(GUIObject* pObject);
    virtual void XDrawSubordinateData(GXDrawingContext* pContext);
    virtual Size XComputeNewExtents(GXDrawingContext* pContext);
    virtual void SetXBoundsForSubordinate(GXDrawingContext* pContext);
    // (horizontal, vertical) in page units.
    virtual Size XGetPadding();

    // -- Element areas.
    // Creates the standard areas, replacing areas of the same keys.
    void InitializeElementAreas();
    // The background area runs from the centre of the top-left handle to the centre of the bottom-right one.
    void SetXInteriorBounds();
    // The background area's rectangle; empty without one.
    GRealRect GetXInteriorBounds() const;
    AreaMap GetElementAreaMap() const { return m_ElementAreas; }
    // The key of the area of smallest priority under the point (element coordinates); "GXE_Background"
    // when none beats it. Areas are visited in key order, so of equal priorities the first key wins.
    cppstring XGetHighestElementAreaKeyAtPoint(const SRealPoint& point) const;
    // That area itself; the map's end when it is "GXE_Background" and the element has no such area.
    AreaMap::const_iterator HighestElementAreaAtPoint(const SRealPoint& point) const;
    // Moves (action -1) or resizes by a mouse delta in page units, within the page and the minimum size.
    void XMoveOrResizeInMouseEvent(EActionToTake eAction, const SRealPoint& delta, bool bKeepAspect);

    // -- On the page.
    // Moves, never resizes, the bounds onto the current page.
    void ConstrainToPage();
    // Queues a redraw of the whole current page.
    void XDelayedInvalidate();
    void XInvalidateArea(const cppstring& sKey);
    // The bounds frame and the resize handles of a selected object.
    void XDrawBounds(GXDrawingContext* pContext);

    // -- Coordinates, by the top-left corner of the bounds.
    SRealPoint XConvertPageToObjectPoint(const SRealPoint& point) const;
    SRealPoint XConvertObjectToPagePoint(const SRealPoint& point) const;
    GRealRect XConvertPageToObjectRect(const GRealRect& rect) const;
    GRealRect XConvertObjectToPageRect(const GRealRect& rect) const;

    // -- Platform half (Source/Platform/Views).
    // Makes the element's view at its bounds inside the page's view.
    void OS_XInitializeOSUIObject(GStdObject* pParent);
    void OS_XDestroyOSUIObject();
    void OS_XHideOSUIObject();
    void OS_XShowOSUIObject();
    // Has the view rebuild its tracking rectangles from the areas.
    void OS_XUpdateElementAreas();
    void OS_XSetXBounds(GPage* pPage);
    void OS_XInvalidate();
    // Element coordinates.
    void OS_XInvalidateRect(const GRealRect& rect);
    void OS_XSetupOffscreenBitmap(GXDrawingContext* pContext);
    void OS_XCleanupOffscreenBitmap();
    // Renders XDrawSelf into the cached image, made again when the element's size in points changed.
    void OS_XInitializeOffscreenBitmap(GXDrawingContext* pContext);
    // Copies the cached image into the view, or draws directly while printing or without a usable image.
    void OS_XDrawFromOffscreenBitmap(GXDrawingContext* pContext);
    void OS_XDrawAfterCachedBitmap(GXDrawingContext* pContext);
    void OS_XTransparencyStateChanged();
    void OS_XVisibilityChanged(bool bVisible);
    void OS_XSelectionStateChanged(bool bSelected);
    GXView* GetView() const { return m_pView; }
    GXPlatformImage* GetOffscreenBitmap() const { return m_pOffscreenBitmap.get(); }
    // Puts the drag's data on the drag pasteboard, one type per data kind, and runs the platform drag with
    // the named image from the mouse-down of the state; returns when the drag is over. The offset is
    // logical.
    void OS_XBeginDataDrag(const SXMouseState& state, GDragInfo& drag, const cppstring& sImageName,
                           const SRealPoint& imageOffset);
    // Nothing: the platform drag follows the mouse by itself.
    void OS_XContinueDataDrag(const SXMouseState& state, GDragInfo& drag);
    void OS_XEndDataDrag(const SXMouseState& state, GDragInfo& drag);
    // --

    // -- Fields, in order.
    GXView* m_pView = nullptr; // owned
    GRealRect m_Bounds;
    AreaMap m_ElementAreas;
    bool m_bPlatformFlag = false;
    // The dialog that shows the element instead of a page; null on pages.
    GXPlatformDlg* m_pHostDialog = nullptr;
    bool m_bStateChanged = false;
    std::shared_ptr<GXPlatformImage> m_pOffscreenBitmap;
    // The last mouse position over the element, element coordinates.
    SRealPoint m_MousePosition{-1.0, -1.0};
    // Of a subordinate element: its top-left corner less that of the element it belongs to.
    SRealPoint m_SubordinateOffset;
    std::vector<EDragSourceOperation> m_vLocalDragOperations;
    std::vector<EDragSourceOperation> m_vExternalDragOperations;
    cppstring m_sCurrentDropArea;
    // The description of a drag that started on this element.
    std::unique_ptr<GDragInfo> m_pOwnDrag;
    // The next XDraw tells the platform half that the transparency changed.
    bool m_bTransparencyChanged = false;
};
