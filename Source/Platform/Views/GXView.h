#pragma once

#include "Base/QBXTypes.h"
#include "Base/SRealPoint.h"
#include "Pages/GXDrawingContext.h"
#include "Pages/GXElementArea.h"

#include <cstdint>
#include <map>
#include <vector>

struct SXViewEvent;
class GPage;
class GXFieldEditor;
class GXFieldEditorPeer;
class GXPageElement;
class GXView;

// The context menu of a view, as the menu layer will build it from its description.
struct SXContextMenu
{
    cppstring m_sDescription;
    // Titles of the description's items that this menu leaves out.
    std::vector<cppstring> m_vLeftOutTitles;
};

// What shows a page view's tree on screen (the page holder, a toolkit widget): it is told of every redraw
// asked for in the tree, in the root's points, and of the tree's tooltip, focus and editors.
class GXViewHost
{
public:
    virtual ~GXViewHost() = default;
    virtual void DisplayRequested(const SXSystemRect& rectInRoot) = 0;
    virtual void TooltipChanged(const cppstring& sTooltip) = 0;
    virtual void FirstResponderChanged() = 0;
    // The on-screen form of an editor just opened over one of the tree's views; null for none.
    virtual GXFieldEditorPeer* OpenEditor(GXFieldEditor* pEditor) = 0;
    // Runs a drag of the drag pasteboard's types out of the view, from a point of its own (points) with
    // the named image at the offset (points), until it ends; false when no drag could start.
    virtual bool RunDataDrag(GXView* pSource, const SRealPoint& point, const SRealPoint& offset,
                             const cppstring& sImageName) = 0;

    // The content view of the layer drawn above the tree, in the root's coordinates; made on demand when
    // asked to; null where there is none.
    virtual GXView* overlayWindowCreatingIfNeeded(bool /*bCreate*/) { return nullptr; }

    // -- The window and the screen, as far as the tree asks. Screen points are top-down pixels.
    virtual SRealPoint ConvertRootPointToScreen(const SRealPoint& point) const { return point; }
    virtual SRealPoint ConvertScreenPointToRoot(const SRealPoint& point) const { return point; }
    virtual std::vector<SXSystemRect> ScreenFrames() const { return {}; }
    // The pointer in the root's coordinates and on the screen; false when it cannot be had.
    virtual bool PointerLocation(SRealPoint* /*pInRoot*/, SRealPoint* /*pOnScreen*/) const { return false; }
    // Whether the pointer is over the tree's window now; a host that cannot tell answers yes.
    virtual bool IsPointerOver() const { return true; }
    // While one of the program's windows is active.
    virtual bool IsApplicationActive() const { return true; }
    // The frames of the visible windows other than the document window.
    virtual std::vector<SXSystemRect> VisibleNonMainWindowFrames() const { return {}; }
    virtual void SetArrowCursor() {}
    // Shows the view's menu at the pointer for the event.
    virtual void PopUpContextMenu(GXView* /*pView*/, const SXContextMenu& /*menu*/,
                                  const SXViewEvent& /*event*/)
    {
    }
    // --
};

// One view of the page view tree: the page's view holds one view per page object, in stacking order. No
// toolkit draws them: each view keeps a record of what the platform would be asked to do (its frame in its
// superview's points, whether it is shown, has the focus or the mouse, its tracking rectangles and the
// areas marked for redraw), and drawing happens when the page or a test draws an element into a context.
// The root of a tree stands for the window: it knows which responder has the keyboard focus and which
// view a press went to. A view draws its own content in drawRect and takes the events of the responder
// chain; what it does not take goes to its superview. Every view is flipped; a view whose bounds differ
// from its frame in size draws scaled.
class GXView
{
public:
    explicit GXView(const SXSystemRect& frame);
    // Leaves its superview; its subviews are left without one.
    virtual ~GXView();

    GXView(const GXView&) = delete;
    GXView& operator=(const GXView&) = delete;

    // -- The tree.
    virtual void AddSubview(GXView* pView);
    void RemoveFromSuperview();
    // Before a subview leaves.
    virtual void willRemoveSubview(GXView* /*pView*/) {}
    GXView* GetSuperview() const { return m_pSuperview; }
    const std::vector<GXView*>& GetSubviews() const { return m_vSubviews; }
    // Counts the changes of the subviews' list, order and frames (set through SetFrame), so a copy of
    // their frames can tell whether it still holds.
    uint64_t GetSubviewChanges() const { return m_nSubviewChanges; }
    // Sorts the subviews by the comparison (negative: a goes behind b), keeping the order of views it
    // does not tell apart; the comparison need not be consistent.
    void SortSubviews(int (*pCompare)(GXView* a, GXView* b, void* pContext), void* pContext);
    GXView* GetWindow();
    const GXView* GetWindow() const;
    // The host of the tree, kept by its root; null while the tree is not shown.
    void SetHost(GXViewHost* pHost);
    GXViewHost* GetHost() const { return GetWindow()->m_pHost; }
    // Before the root's host changes: the view is going into a window (a host) or out of one (null).
    virtual void viewWillMoveToWindow(GXViewHost* /*pHost*/) {}
    // A rectangle of the view's points in the root's points.
    SXSystemRect ConvertToWindow(const SXSystemRect& rect) const;
    SRealPoint ConvertPointToWindow(const SRealPoint& point) const;
    SRealPoint ConvertPointFromWindow(const SRealPoint& point) const;
    // The view's point on the screen; the frame of the first screen holding it (none, null); the screen
    // point with y measured up from the bottom of that screen (of height 0 when none holds it).
    SRealPoint convertToScreenPoint(const SRealPoint& point) const;
    bool screenContainingViewPoint(const SRealPoint& point, SXSystemRect* pScreen) const;
    SRealPoint convertToFlippedScreenPoint(const SRealPoint& point) const;
    // Of a page's view: its page.
    GPage* m_pPage = nullptr; // not owned

    // -- Frame and display.
    virtual void SetFrame(const SXSystemRect& frame);
    const SXSystemRect& GetFrame() const { return m_Frame; }
    // The view's own coordinates: from (0, 0), the frame's size unless set otherwise.
    virtual void SetBounds(const SXSystemRect& bounds);
    SXSystemRect GetBounds() const;
    // The frame in the superview's coordinates equals the frame; the origin of the view's own coordinates
    // is its top-left corner.
    void SetHidden(bool bHidden);
    bool IsHidden() const { return m_bHidden; }
    void SetNeedsDisplay();
    void SetNeedsDisplayInRect(const SXSystemRect& rect);
    // Forgets what was marked for redraw.
    void ClearNeedsDisplay();
    // Draws the view and its shown subviews, back to front, that meet the dirty rectangle (the view's
    // coordinates) into the graphics context, whose origin is the view's; drawRect draws the view's own.
    void Display(GXPlatformContext* pCairo, const SXSystemRect& dirty);
    virtual void drawRect(const SXSystemRect& /*dirty*/) {}
    // The graphics context being drawn into; null outside Display.
    static GXPlatformContext* CurrentGraphicsContext();
    // The deepest shown view holding the point of the view's coordinates: a subview, front to back, or the
    // view itself; null when the point is outside.
    virtual GXView* HitTest(const SRealPoint& point);

    // -- Events. Unless a view takes them, they go on to its superview; keyDown answers whether a view
    // took the key, performKeyEquivalent asks the subviews in turn.
    virtual void mouseDown(const SXViewEvent& event);
    virtual void mouseUp(const SXViewEvent& event);
    virtual void mouseDragged(const SXViewEvent& event);
    // Pops up the view's menu when it has one.
    virtual void rightMouseDown(const SXViewEvent& event);
    virtual void rightMouseUp(const SXViewEvent& event);
    virtual void otherMouseDown(const SXViewEvent& event);
    virtual void otherMouseUp(const SXViewEvent& event);
    virtual void scrollWheel(const SXViewEvent& event);
    virtual bool keyDown(const SXViewEvent& event);
    virtual bool performKeyEquivalent(const SXViewEvent& event);
    virtual bool acceptsFirstMouse(const SXViewEvent& /*event*/) const { return false; }
    // The view's menu; null for none.
    SXContextMenu* m_pMenu = nullptr; // not owned
    // The view a press went to, kept by the window until the release; drags and the release go to it.
    GXView* GetMouseTrackingView() const { return GetWindow()->m_pMouseTrackingView; }
    void SetMouseTrackingView(GXView* pView) { GetWindow()->m_pMouseTrackingView = pView; }
    // --

    // -- Walks over the tree, for the dialog layer and the page views (Enabling). Views name their class
    // as the walks compare it; only views that answer it are enabled or disabled.
    virtual const char* ClassName() const { return "NSView"; }
    virtual bool AnswersSetEnabled() const { return false; }
    virtual void SetEnabled(bool /*bEnabled*/) {}
    void enableSubControls(bool bEnable);
    void hideSubControls(bool bHide);
    void setControlsHidden(bool bHidden, const char* pClassName, bool bRefreshing);
    GXView* superviewWithClassName(const char* pClassName) const;
    // --

    // -- Focus and mouse, kept by the window.
    // The responder is a view or an editor; null leaves the window without one.
    bool MakeFirstResponder(const void* pResponder);
    const void* GetFirstResponder();
    bool IsFirstResponder() { return GetFirstResponder() == this; }

    // -- The element shown by the view.
    void SetElement(GXPageElement* pElement) { m_pElement = pElement; }
    GXPageElement* GetElement() const { return m_pElement; }
    // Copies the element's areas, in points of the view.
    void RebuildTrackingAreas(const GXDrawingContext* pContext);
    // The view and, depth first, the views of its page object's visible subordinates.
    std::vector<GXView*> SubordinateViewsAndSelf();
    // The smallest rectangle holding the frames that are not empty; empty without one.
    static SXSystemRect UnionOfFrames(const std::vector<GXView*>& vViews);
    // Drawing of the element between the two leaves out what opaque views in front of this one cover of it;
    // a plain view clips nothing.
    virtual void establishOverlappingClip() {}
    virtual void endOverlappingClip() {}

    // -- The record.
    SXSystemRect m_Frame;
    // Of the bounds only the size counts; none while it is the frame's.
    SXSystemRect m_Bounds;
    bool m_bBoundsSet = false;
    bool m_bHidden = false;
    // Whole-view redraws asked for, and the rectangles asked for besides, in the view's points.
    int32_t m_nFullRedraws = 0;
    std::vector<SXSystemRect> m_vInvalidRects;
    std::map<cppstring, SXSystemRect> m_TrackingAreas;
    int32_t m_nTrackingRebuilds = 0;
    int32_t m_nRestackings = 0;
    SXContextMenu m_ContextMenu;
    // The tooltip shown over the view, and how often a context menu was asked for.
    cppstring m_sTooltip;
    int32_t m_nContextMenuRequests = 0;
    // Of a page's view: the element a drag was last over; none between drags.
    GXPageElement* m_pDragElement = nullptr;
    // The editor open over the view, and where it draws the frame of its field; empty without one.
    GXFieldEditor* m_pEditor = nullptr;
    SXSystemRect m_EditFieldFrame;

private:
    GXView* m_pSuperview = nullptr;
    std::vector<GXView*> m_vSubviews; // not owned
    // Counts the subviews that left, so a drawing can tell whether its copy of the list still holds.
    uint64_t m_nSubviewRemovals = 0;
    uint64_t m_nSubviewChanges = 0;
    GXPageElement* m_pElement = nullptr;
    // Of the window only.
    const void* m_pFirstResponder = nullptr;
    GXView* m_pMouseTrackingView = nullptr;
    GXViewHost* m_pHost = nullptr;
};
