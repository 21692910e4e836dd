#pragma once

#include "Pages/SXMouseState.h"
#include "Platform/Views/GXView.h"

#include <memory>
#include <string>
#include <vector>

class GPage;
class GRunLoopTimer;
class GUIObject;
class MCView;

// The view of one page: its subviews are the views of the page's objects, kept in the page's stacking
// order (the last child in front). It draws the bare page, turns presses on it into the page's mouse
// events, watches the pointer every 30 ms while it is over the page in a window and hands hover moves to
// the object under it, offers the page its key equivalents, and answers for the page to accessibility.
class MCPage : public GXView
{
public:
    explicit MCPage(::GPage* pPage);
    ~MCPage() override;

    ::GPage* GetGPage() const { return m_pGPage; }
    void setGPage(::GPage* pPage) { m_pGPage = pPage; }
    const char* ClassName() const override { return "MCPage"; }
    std::string description() const;

    // -- Redisplay. A page view redraws the rectangle (its coordinates); any other view has its superview
    // redraw the rectangle's place there, so what it overlaps draws again too.
    static void requestDisplayForView(GXView* pView);
    static void requestDisplayForViews(const std::vector<GXView*>& vViews);
    static void requestDisplayForView(GXView* pView, const SXSystemRect& rect);
    // --

    void drawRect(const SXSystemRect& dirty) override;
    // A pending arrangement of the page is made now.
    void performDrawTimeMiscellany();

    void AddSubview(GXView* pView) override;
    void willRemoveSubview(GXView* pView) override;
    void viewWillMoveToWindow(GXViewHost* pHost) override;

    void mouseDown(const SXViewEvent& event) override;
    void mouseUp(const SXViewEvent& event) override;
    void mouseDragged(const SXViewEvent& event) override;
    void handleMouseEvent(const SXViewEvent& event, SXMouseState& state);
    bool performKeyEquivalent(const SXViewEvent& event) override;

    bool isTopSubview(const GXView* pView) const;
    // The top subview's controls are enabled or disabled, every other subview's shown or hidden.
    void setElementVisibility(bool bVisible);
    // The program stops or starts being the active one.
    void appSuspendResume(bool bBecomesActive);
    // Sorts the subviews into the page's stacking order.
    void syncToGPageZorder();

    // -- One pass of the hover timer; the timer while the view is in a window with the pointer over it (a
    // host that cannot tell has it run all the while the view is in a window).
    void mouseOverTimer();
    // The host saw the pointer come over the view or leave it: the timer starts, or stops after a last
    // pass at the point where the pointer went.
    void pointerEntered();
    void pointerLeft();
    const std::shared_ptr<GRunLoopTimer>& overTimer() const { return m_pOverTimer; }
    const SRealPoint& lastOverTimerPoint() const { return m_LastOverTimerPoint; }
    // --

    // -- Layering with overlapping views (MCViewLayering.cpp). Each element view learns which views in
    // front of it meet it; views in front of one that draws in the overlay layer are pushed into it.
    void detectOverlap();
    // The same, as an element view is about to draw: when nothing that decides the overlaps has changed,
    // the masks of the other views are left until they draw.
    void detectOverlapBeforeDrawing();
    // The next detection looks afresh, though the views seem as they were: a view's lists or push state
    // were set from elsewhere.
    void forgetOverlap()
    {
        m_bOverlapKnown = false;
        m_vSeenSubviews.clear();
    }
    bool isDetectingOverlap() const { return m_bDetectingOverlap; }
    void cycleOverlays();
    void installOverlayViews();
    void uninstallOverlayViews();
    // Only while the page view is shown by a holder with an overlay layer.
    void installOverlayForView(MCView* pView);
    void uninstallOverlayForView(MCView* pView);
    // The view's frame changed: its partner follows.
    void handleViewWithOverlayFrameChangedNotification(MCView* pView);
    // The content view of the holder's overlay layer; null without one (or when not to be made).
    GXView* overlayWindowCreatingIfNeeded(bool bCreate) const;
    static int OverlaySubviewSortFunction(GXView* a, GXView* b, void* pPage);
    // --

    // -- Accessibility: a group described as "Page number n", titled by the page, pressed to edit the
    // page's options.
    std::string accessibilityDescription() const;
    std::string accessibilityHelp() const;
    static const char* accessibilityRoleDescription() { return "page"; }
    std::string accessibilityTitle() const;
    void setAccessibilityTitle(const std::string& sTitle);
    static const char* accessibilityPressDescription() { return "View preferences for this page."; }
    void accessibilityPerformPress();
    // --

    // The stacking rule: whether view a shows in front of view b, by the page objects in back-to-front
    // order. A view that shows no page element is in front of every element view.
    static bool IsInFrontOf(const std::vector<GUIObject*>& vObjects, const GXView* a, const GXView* b);
    static int SubviewSortFunction(GXView* a, GXView* b, void* pPage);

private:
    void StartOverTimer();
    void StopOverTimer();

    ::GPage* m_pGPage; // not owned
    GXView* m_pSubviewUndergoingRemoval = nullptr;
    std::shared_ptr<GRunLoopTimer> m_pOverTimer;
    SRealPoint m_LastOverTimerPoint;
    bool m_bLastOverTimerPointOverAccWindow = false;

    // What the last overlap detection looked at: every subview (the element views with what decides their
    // overlaps) and the page's stacking order. Detection over the same state finds the same overlaps, so
    // it runs again only when something of this changed; adding or removing a subview forgets it.
    struct SOverlapKey
    {
        GXView* m_pSubview;
        MCView* m_pView; // null for a view that shows no element
        GXPageElement* m_pElement;
        SXSystemRect m_Frame;
        bool m_bHidden;
        bool m_bTransparent;
        bool m_bWantsPush;
    };
    // For each subview in order, the element view it is (null for another view); kept while the subviews
    // stay the same.
    const std::vector<MCView*>& ElementViewOfSubview();
    std::vector<GXView*> m_vSeenSubviews;
    std::vector<MCView*> m_vElementViewOfSubview;

    // The element views in subview order and their frames' edges, side by side for the hover pass; made
    // again when a subview comes, goes, moves in the order or has its frame set.
    struct SHoverEdges
    {
        double m_fLeft, m_fTop, m_fRight, m_fBottom;
    };
    void KnowHoverFrames();
    std::vector<SHoverEdges> m_vHoverEdges;
    std::vector<MCView*> m_vHoverViews;
    uint64_t m_nHoverFramesChanges = 0;
    bool m_bHoverFramesKnown = false;

    bool OverlapStateUnchanged() const;
    void RememberOverlapState(const std::vector<MCView*>& vViewOfSubview);
    std::vector<SOverlapKey> m_vOverlapKeys;
    std::vector<const void*> m_vOverlapOrder;
    bool m_bOverlapKnown = false;
    bool m_bDetectingOverlap = false;
};
