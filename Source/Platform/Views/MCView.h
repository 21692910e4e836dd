#pragma once

#include "Objects/EStdObjectType.h"
#include "Pages/SXMouseState.h"
#include "Platform/Views/GXView.h"

#include <string>

class GXDrawingContext;
class MCPage;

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

    // The element's contextual menu becomes the view's.
    void setContextualMenu();
    // Printing hides the view's scrollers and its overlap lists; its end restacks the page.
    void setWillPrint(bool bPrinting);

    // -- Layering with overlapping views: none until the overlay window exists.
    bool isDrawContentInOverlay() const { return m_bDrawContentInOverlay; }
    bool mouseInOverlap(const SRealPoint& /*point*/) const { return false; }
    bool isOverlapped() const { return false; }
    // --

private:
    static MCView* s_pExclusiveMouseHandler;
    static bool s_bLeftMouseDown;

    MCPage* m_pPageView = nullptr; // not owned
    int32_t m_nNestedDrawContentsCount = 0;
    bool m_bTrackingRectsInvalid = true;
    int32_t m_nLastClickMouseEvent = 1;
    bool m_bDrawContentInOverlay = false;
    // The graphics context a check-out replaced, given back at check-in.
    GXPlatformContextRef m_SavedGraphicsContext;
};
