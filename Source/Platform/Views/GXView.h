#pragma once

#include "Base/QBXTypes.h"
#include "Base/SRealPoint.h"
#include "Pages/GXDrawingContext.h"
#include "Pages/GXElementArea.h"

#include <cstdint>
#include <map>
#include <vector>

class GPage;
class GXFieldEditor;
class GXFieldEditorPeer;
class GXPageElement;
class GXView;

// The context menu of a view, as the menu layer will build it from its description.
struct SXContextMenu
{
    cppstring m_sDescription;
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
};

// One view of the page view tree: the page's view holds one view per page object, in stacking order. No
// toolkit draws them: each view keeps a record of what the platform would be asked to do (its frame in its
// superview's points, whether it is shown, has the focus or the mouse, its tracking rectangles and the
// areas marked for redraw), and drawing happens when the page or a test draws an element into a context.
// The root of a tree stands for the window: it knows which responder has the keyboard focus and which
// view holds the mouse.
class GXView
{
public:
    explicit GXView(const SXSystemRect& frame);
    // Leaves its superview; its subviews are left without one.
    ~GXView();

    GXView(const GXView&) = delete;
    GXView& operator=(const GXView&) = delete;

    // -- The tree.
    void AddSubview(GXView* pView);
    void RemoveFromSuperview();
    GXView* GetSuperview() const { return m_pSuperview; }
    const std::vector<GXView*>& GetSubviews() const { return m_vSubviews; }
    // The views in that order, each one kept; views not listed stay behind them.
    void ReorderSubviews(const std::vector<GXView*>& vOrder);
    GXView* GetWindow();
    // The host of the tree, kept by its root; null while the tree is not shown.
    void SetHost(GXViewHost* pHost) { m_pHost = pHost; }
    GXViewHost* GetHost() { return GetWindow()->m_pHost; }
    // A rectangle of the view's points in the root's points.
    SXSystemRect ConvertToWindow(const SXSystemRect& rect) const;
    // Of a page's view: its page.
    GPage* m_pPage = nullptr; // not owned

    // -- Frame and display.
    void SetFrame(const SXSystemRect& frame);
    const SXSystemRect& GetFrame() const { return m_Frame; }
    // The frame in the superview's coordinates equals the frame; the origin of the view's own coordinates
    // is its top-left corner.
    void SetHidden(bool bHidden);
    bool IsHidden() const { return m_bHidden; }
    void SetNeedsDisplay();
    void SetNeedsDisplayInRect(const SXSystemRect& rect);
    // Forgets what was marked for redraw.
    void ClearNeedsDisplay();

    // -- Focus and mouse, kept by the window.
    // The responder is a view or an editor; null leaves the window without one.
    bool MakeFirstResponder(const void* pResponder);
    const void* GetFirstResponder();
    bool IsFirstResponder() { return GetFirstResponder() == this; }
    void SetMouseCapture(bool bCapture);
    bool HasMouseCapture();

    // -- The element shown by the view.
    void SetElement(GXPageElement* pElement) { m_pElement = pElement; }
    GXPageElement* GetElement() const { return m_pElement; }
    // Copies the element's areas, in points of the view.
    void RebuildTrackingAreas(const GXDrawingContext* pContext);
    // Has the window work out again which views overlap opaque ones.
    void RecomputeOverlaps();
    // The view and, depth first, the views of its page object's visible subordinates.
    std::vector<GXView*> SubordinateViewsAndSelf();
    // The smallest rectangle holding the frames that are not empty; empty without one.
    static SXSystemRect UnionOfFrames(const std::vector<GXView*>& vViews);
    // Clips the graphics context, in the view's points, to leave out what opaque visible elements in front
    // of the view's element cover of it.
    void EstablishOverlappingClip(GXDrawingContext* pContext);

    // -- The record.
    SXSystemRect m_Frame;
    bool m_bHidden = false;
    // Whole-view redraws asked for, and the rectangles asked for besides, in the view's points.
    int32_t m_nFullRedraws = 0;
    std::vector<SXSystemRect> m_vInvalidRects;
    std::map<cppstring, SXSystemRect> m_TrackingAreas;
    int32_t m_nTrackingRebuilds = 0;
    int32_t m_nOverlapRecomputations = 0;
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
    GXPageElement* m_pElement = nullptr;
    // Of the window only.
    const void* m_pFirstResponder = nullptr;
    GXView* m_pMouseCapture = nullptr;
    GXViewHost* m_pHost = nullptr;
};
