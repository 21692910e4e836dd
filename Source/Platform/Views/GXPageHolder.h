#pragma once

#include "Base/SRealPoint.h"
#include "Platform/Views/GXView.h"
#include "Platform/Views/MCPageHolderView.h"

#include <memory>
#include <vector>

// The area of the main window that shows the current page's view, scaled to fit: the page keeps its aspect
// in the largest rectangle that fits the holder less a margin of 8 points, centred. At the first layout
// (and after a reset) the page is drawn at its own size, 72 points to the inch. The holder is the host of
// the shown page's view tree; a toolkit widget derives from it to queue the redraws on screen. It is the
// window controller's page holder view.
class GXPageHolder : public GXViewHost, public MCPageHolderView
{
public:
    GXPageHolder() = default;
    ~GXPageHolder() override;

    GXPageHolder(const GXPageHolder&) = delete;
    GXPageHolder& operator=(const GXPageHolder&) = delete;

    // The holder of the main window; null without one.
    static GXPageHolder* Main();
    static void SetMain(GXPageHolder* pHolder);

    // The holder's bounds in its own pixels; the page is fitted again.
    void SetFrame(const SXSystemRect& frame);
    const SXSystemRect& GetFrame() const { return m_Frame; }
    // -- The window's page holder view.
    GRealRect frame() const override;
    void adjustForNewPageBounds() override;
    void setNeedsDisplay() override;

    // The bounds inset by 8 points on each side.
    SXSystemRect clientRect() const;
    GXView* currentPage() const { return m_pCurrentPage; }
    // The page's view replaces the one shown (which leaves the holder); the same view again is removed and
    // added again.
    void swapInPage(GXView* pPageView, bool bRefresh = true);
    // Takes the shown view away, when it is the one given.
    void RemovePage(GXView* pPageView);
    void resetPageBoundsToDefault();
    // The shown page view's frame (the holder's bounds without one; 10 x 10 when empty) in screen pixels.
    SXSystemRect pageFrameInScreenCoordinates() const;

    // Draws the holder and the shown page's view tree, as far as they meet the dirty rectangle (holder
    // pixels), into a graphics context whose origin is the holder's.
    void Draw(GXPlatformContext* pCairo, const SXSystemRect& dirty);
    // Page view points to holder pixels and back: the frame's origin and the page transform's scale.
    double GetScale() const;
    SRealPoint PageToHolder(const SRealPoint& point) const;
    SRealPoint HolderToPage(const SRealPoint& point) const;
    SXSystemRect PageToHolder(const SXSystemRect& rect) const;
    bool IsPageTransformActive() const { return m_bPageTransformIsActive; }

    // -- Host of the shown tree.
    void DisplayRequested(const SXSystemRect& rectInRoot) override;
    void TooltipChanged(const cppstring& sTooltip) override;
    GRealRect frameOnScreen() const override;
    // The page view's point in the holder, from the holder's place on the screen.
    SRealPoint ConvertRootPointToScreen(const SRealPoint& point) const override;
    SRealPoint ConvertScreenPointToRoot(const SRealPoint& point) const override;
    void FirstResponderChanged() override {}
    GXFieldEditorPeer* OpenEditor(GXFieldEditor* /*pEditor*/) override { return nullptr; }
    bool RunDataDrag(GXView* /*pSource*/, const SRealPoint& /*point*/, const SRealPoint& /*offset*/,
                     const cppstring& /*sImageName*/) override
    {
        return false;
    }
    // The overlay layer's content view, in the shown page view's coordinates.
    GXView* overlayWindowCreatingIfNeeded(bool bCreate) override;

    // The redraws asked for, in holder pixels, and the tooltip shown; until a test forgets them.
    std::vector<SXSystemRect> m_vDisplayRequests;
    cppstring m_sTooltip;

protected:
    // A toolkit widget queues the redraw of the rectangle of its pixels.
    virtual void QueueDraw(const SXSystemRect& /*rect*/) {}
    // The holder's top-left corner on the screen.
    virtual SRealPoint ScreenOrigin() const { return SRealPoint{}; }

private:
    // The holder's own drawing: the line along its top and the debug frame of a scaled page.
    void drawRect(GXPlatformContext* pCairo, const SXSystemRect& dirty);
    void DrawInClip(GXPlatformContext* pCairo, const SXSystemRect& dirty);

    SXSystemRect m_Frame;
    GXView* m_pCurrentPage = nullptr; // not owned
    std::unique_ptr<GXView> m_pOverlayContent;
    bool m_bNewPageSwappingIn = false;
    bool m_bWantsPageBoundsReset = true;
    bool m_bPageTransformIsActive = false;
};
