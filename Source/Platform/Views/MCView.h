#pragma once

#include "Objects/EStdObjectType.h"
#include "Pages/SXMouseState.h"
#include "Platform/Views/GXView.h"

#include <memory>
#include <string>
#include <vector>

class GAccNode;
class GDragInfo;
struct SAtkAccessibleHost;
struct _AtkObject;
class GXDrawingContext;
struct SXDraggingInfo;
class MCOverlayView;
class MCPage;
struct _cairo_surface;

// The view of one page element (a page object on a page, or a preview graph in a dialog): it turns
// drawing requests and input events into calls on the element in logical units (inches, 72 points each),
// lends the element a drawing context, and keeps what the element cannot: its menu, the ring of an editor
// working in it, and which view holds the mouse for all others.
class MCView : public GXView
{
public:
    explicit MCView(const SXSystemRect& frame);
    // Gives up the exclusive mouse handling when it holds it.
    ~MCView() override;

    // -- Binding.
    // Not owned; a bound element gets its context menu.
    void setPageElement(GXPageElement* pElement);
    GXPageElement* pageElement() const { return GetElement(); }
    // The page view the view lives on; none in a dialog.
    void setPage(MCPage* pPage) { m_pPageView = pPage; }
    MCPage* page() const { return m_pPageView; }
    void setInvalidateTrackingRects(bool bInvalid) { m_bTrackingRectsInvalid = bInvalid; }
    bool trackingRectsInvalid() const { return m_bTrackingRectsInvalid; }
    // The element's type when it is an object of the tree, else 0.
    EStdObjectType stdObjectType() const;
    bool isPageElementTransparent() const;
    // The element's "GXE_Background" area, logical.
    GRealRect contentXBounds() const;
    std::string description() const;
    const char* ClassName() const override { return "MCView"; }
    // Yes exactly while another window than the document window shows.
    bool acceptsFirstMouse(const SXViewEvent& event) const override;
    // --

    // -- Drawing.
    // The page's context, or one of its own for a view on no page (deleted at check-in); bound to the
    // graphics context being drawn into, flipped, at a scale of 1.
    GXDrawingContext* checkOutDrawingContext();
    void checkInDrawingContext(GXDrawingContext* pContext);
    void drawRect(const SXSystemRect& dirty) override;
    void drawContentRect(const SXSystemRect& dirty);
    void drawOverlayRect(const SXSystemRect& dirty);
    // The frame of the editor working in the view (view points); the zero rectangle for none.
    void setDrawEditFieldFrame(const SXSystemRect& rect);
    // Integral; re-sorts the page view; ignored while five drawings of the view are in progress.
    void SetFrame(const SXSystemRect& frame) override;
    int32_t nestedDrawContentsCount() const { return m_nNestedDrawContentsCount; }
    // --

    // -- Mouse and keyboard.
    void mouseDown(const SXViewEvent& event) override;
    void mouseUp(const SXViewEvent& event) override;
    void mouseDragged(const SXViewEvent& event) override;
    void rightMouseDown(const SXViewEvent& event) override;
    void rightMouseUp(const SXViewEvent& event) override;
    void scrollWheel(const SXViewEvent& event) override;
    void handleMouseEvent(const SXViewEvent& event, SXMouseState& state);
    bool keyDown(const SXViewEvent& event) override;
    void pageUp();
    void pageDown();
    // The exclusive mouse handling: one view of all takes the mouse events.
    void setWantsExclusiveMouseHandling(bool bWants);
    bool wantsExclusiveMouseHandling() const { return s_pExclusiveMouseHandler == this; }
    bool isHandlingMouseEvents() const
    {
        return s_pExclusiveMouseHandler == nullptr || s_pExclusiveMouseHandler == this;
    }
    static void setExclusiveMouseHandlingForView(MCView* pView) { s_pExclusiveMouseHandler = pView; }
    static MCView* exclusiveMouseHandlingView() { return s_pExclusiveMouseHandler; }
    static bool isLeftMouseButtonDown() { return s_bLeftMouseDown; }
    // A graph on a page in draw-prediction mode takes the pointer from the hover timer, not from drags.
    bool wantsAcceleratedMouseMovedEvents() const;
    int32_t lastClickMouseEvent() const { return m_nLastClickMouseEvent; }
    // --

    // -- Accessibility: the view is a group; its child is the accessible tree the element presents.
    // Builds the tree of the node (null for none) in place of the one before, and announces it.
    void setAccTreeRoot(const GAccNode* pRoot);
    _AtkObject* accRoot() const { return m_pAccRoot; }
    // --

    // The element's contextual menu becomes the view's.
    void setContextualMenu();
    // Printing hides the view's scrollers and its overlap lists; its end restacks the page.
    void setWillPrint(bool bPrinting);

    // -- Layering with overlapping views (MCViewLayering.cpp). The views in front that meet this one,
    // opaque and transparent, set by the page view's overlap detection; the opaque ones mask this view's
    // drawing. A view whose element draws a top layer in the overlay pushes the opaque views in front of
    // it into the overlay as well, so that they still cover that layer.
    void setOverlappingOpaqueViews(const std::vector<MCView*>& vOpaque,
                                   const std::vector<MCView*>& vTransparent);
    const std::vector<MCView*>& overlappingOpaqueViews() const { return m_vOverlappingOpaqueViews; }
    const std::vector<MCView*>& overlappingTransparentViews() const { return m_vOverlappingTransparentViews; }
    bool isOverlapped() const;
    bool wantsDefaultClipping() const { return !isOverlapped(); }
    bool wantsPushOverlappingViews() const;
    bool wantsOverlay() const { return wantsPushOverlappingViews() || m_bDrawContentInOverlay; }
    bool pushIntoOverlay() const { return m_bDrawContentInOverlay; }
    bool isDrawContentInOverlay() const { return m_bDrawContentInOverlay; }
    void setPushIntoOverlay(bool bPush);
    MCOverlayView* overlayView() const { return m_pOverlayView; }
    void setOverlayView(MCOverlayView* pView) { m_pOverlayView = pView; }
    void refreshOverlay();
    SXSystemRect overlayInsetBounds() const { return GetBounds(); }
    // The point (the view's coordinates) lies on a view in front of this one.
    bool mouseInOverlap(const SRealPoint& point) const;
    void initClipping();
    void deinitClipping();
    // Rebuilds the mask over the rectangle's size: 255 where the view draws, 0 where an opaque view in
    // front covers it; none without such a view.
    void refreshClippingMask(const SXSystemRect& rect);
    // An 8-bit alpha surface of the view's points; null for none.
    _cairo_surface* clippingMask() const { return m_pClippingMask; }
    // The opaque rectangles of the views in front, in this view's points (y mirrored in the bounds with
    // the flag); whether there is any.
    bool overlappingOpaqueLocalRectVector(std::vector<SXSystemRect>* pRects, bool bFlipping);
    // Drawing between the two calls goes through the mask laid over the rectangle (the view's bounds for
    // the first); nothing happens without a mask or outside the view's own drawing.
    void establishOverlappingClip() override;
    void establishOverlappingClipUsingStartBounds(const SXSystemRect& rect);
    void endOverlappingClip() override;
    // --

    // -- Drags over the view and out of it (MCViewDragging.cpp).
    // Registers the view for the pasteboard types of its element's drag data kinds.
    void registerDragTypes();
    const std::vector<cppstring>& registeredDragTypes() const { return m_vRegisteredDragTypes; }
    // A drag at a point of the view: button 1 down at the logical point.
    SXMouseState mouseStateForDraggingLocation(const SRealPoint& pointInView);
    // The destination side: each answers the platform operation bits.
    uint32_t draggingEntered(const SXDraggingInfo& info);
    uint32_t draggingUpdated(const SXDraggingInfo& info);
    void draggingExited(const SXDraggingInfo& info);
    bool performDragOperation(const SXDraggingInfo& info);
    GDragInfo* currentCandidateDragInfo() const { return m_pCurrentCandidateDragInfo.get(); }
    // The source side: the operations offered, and the end of a drag at a screen point (top-down).
    uint32_t draggingSourceOperationMaskForLocal(bool bLocal) const;
    void draggedImageEndedAt(const SRealPoint& screenPoint, uint32_t nOperation);
    // --

private:
    static MCView* s_pExclusiveMouseHandler;
    static bool s_bLeftMouseDown;

    MCPage* m_pPageView = nullptr; // not owned
    int32_t m_nNestedDrawContentsCount = 0;
    bool m_bTrackingRectsInvalid = true;
    int32_t m_nLastClickMouseEvent = 1;
    bool m_bDrawContentInOverlay = false;
    std::vector<MCView*> m_vOverlappingOpaqueViews;
    std::vector<MCView*> m_vOverlappingTransparentViews;
    MCOverlayView* m_pOverlayView = nullptr; // owned by the overlay layer
    _cairo_surface* m_pClippingMask = nullptr;
    // The rectangles the open overlapping clips lay the mask over, innermost last.
    std::vector<SXSystemRect> m_vOpenOverlappingClips;
    std::vector<cppstring> m_vRegisteredDragTypes;
    std::unique_ptr<GDragInfo> m_pCurrentCandidateDragInfo;
    bool m_bCandidateDragReadable = false;
    _AtkObject* m_pAccRoot = nullptr; // one reference held
    std::shared_ptr<SAtkAccessibleHost> m_pAccHost;
    // The graphics context a check-out replaced, given back at check-in.
    GXPlatformContextRef m_SavedGraphicsContext;
};
