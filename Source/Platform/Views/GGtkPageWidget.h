#pragma once

#include "Platform/Views/GXPageHolder.h"
#include "Platform/Views/SXDraggingInfo.h"
#include "Platform/Views/SXViewEvent.h"

#include <memory>

typedef struct _GdkDragContext GdkDragContext;
typedef struct _GtkSelectionData GtkSelectionData;
typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;
class GPage;
class MCMenu;
class MCView;
struct _cairo;
struct _GdkEventButton;
struct _GdkEventCrossing;
struct _GdkEventMotion;
struct _GdkEventScroll;
struct _GdkEventKey;

// The page holder on screen: a GtkDrawingArea in a GtkOverlay. The area draws the shown page's view tree
// with Cairo (only what GTK asks to redraw), turns GDK's button, motion, scroll and key events into the
// tree's events (a press goes to the view under it, its drags and release to the same view, keys to the
// focused view), shows the page's tooltip and the views' menus, tells the tree where the pointer is (the
// place of the last pointer event the area had, so the hover pass never asks the X server) and whether the
// program is active, and runs drags out of it; the editors in place are children of the overlay, above the
// area. The page's hover timer runs while the pointer is over the area, and through a drag that left it.
class GGtkPageWidget : public GXPageHolder
{
public:
    // Needs an open display.
    GGtkPageWidget();
    ~GGtkPageWidget() override;

    // The overlay, to be put into a window; the area inside it.
    GtkWidget* GetWidget() const { return m_pOverlay; }
    GtkWidget* GetArea() const { return m_pArea; }

    // Holder pixels of a point of the view in its own points.
    SRealPoint ViewToWidget(const GXView* pView, const SRealPoint& point) const;

    // -- Host of the shown tree.
    void TooltipChanged(const cppstring& sTooltip) override;
    void FirstResponderChanged() override;
    GXFieldEditorPeer* OpenEditor(GXFieldEditor* pEditor) override;
    bool RunDataDrag(GXView* pSource, const SRealPoint& point, const SRealPoint& offset,
                     const cppstring& sImageName) override;
    std::vector<SXSystemRect> ScreenFrames() const override;
    bool PointerLocation(SRealPoint* pInRoot, SRealPoint* pOnScreen) const override;
    bool IsPointerOver() const override;
    bool IsApplicationActive() const override;
    std::vector<SXSystemRect> VisibleNonMainWindowFrames() const override;
    void SetArrowCursor() override;
    void PopUpContextMenu(GXView* pView, const SXContextMenu& menu, const SXViewEvent& event) override;
    // The context menu that is up or was last; null before the first.
    GtkWidget* ContextMenu() const { return m_pContextMenu; }

    // What GDK delivers, public for the signal handlers.
    bool Draw(_cairo* pCairo);
    bool Button(const _GdkEventButton* pEvent);
    bool Motion(const _GdkEventMotion* pEvent);
    bool Crossing(const _GdkEventCrossing* pEvent);
    bool Scroll(const _GdkEventScroll* pEvent);
    bool Key(const _GdkEventKey* pEvent);
    // The key offered to the page as Key does, answering whether the page, its focused view or the hot
    // keys used it (Key keeps every key offered to the page without a focused view).
    bool OfferKey(const _GdkEventKey* pEvent);
    void Allocated(int nWidth, int nHeight);
    // The end of a drag out of the area: the pointer on the screen and the action done (0 for none).
    void DragEnded(GdkDragContext* pContext, bool bFailed);
    // Drags over the area reach the element view under the pointer that takes their kinds.
    bool DragMotion(GdkDragContext* pContext, int x, int y, uint32_t nTime);
    void DragLeave(GdkDragContext* pContext);
    bool DragDrop(GdkDragContext* pContext, int x, int y, uint32_t nTime);
    void DragDataReceived(GdkDragContext* pContext, GtkSelectionData* pSelection);
    // The top-level window is watched for the program becoming active or not.
    void WatchToplevel();
    void ScheduleActivityCheck();

protected:
    void QueueDraw(const SXSystemRect& rect) override;
    SRealPoint ScreenOrigin() const override;

private:
    GPage* ShownPage() const;
    // pbEquivalent: the key went to the page as a key equivalent, no view having the focus.
    bool OfferKey(const _GdkEventKey* pEvent, bool* pbEquivalent);
    // An event at a point of the widget, its location in the shown page view's coordinates.
    SXViewEvent EventAt(SXViewEvent::EType eType, double x, double y, unsigned nState, uint32_t nTime) const;
    bool ButtonToViews(const _GdkEventButton* pEvent);
    // The pointer's place as an event on the area gives it, in the area's pixels and on the screen.
    void SeePointer(double x, double y, double fRootX, double fRootY);
    // The shown page view learns that the pointer came or went.
    void TellPointerEntered();
    void TellPointerLeft();

    GtkWidget* m_pOverlay = nullptr; // one reference held
    GtkWidget* m_pArea = nullptr;    // one reference held
    bool m_bDragging = false;
    SRealPoint m_DragEndOnScreen;
    uint32_t m_nDragEndOperation = 0;
    // The drag over the area: its context, what is known of it, the view it is over.
    void ResetDrop();
    MCView* DropViewAt(const SRealPoint& pointInPage) const;
    // Enters, leaves and updates the view under the drag's point; answers the platform operation bits.
    uint32_t TrackDrop();
    void FinishDrop();
    GdkDragContext* m_pDropContext = nullptr;
    SXDraggingInfo m_DropInfo;
    bool m_bDropDataAsked = false;
    bool m_bDropDataReady = false;
    bool m_bDropPending = false;
    uint32_t m_nDropTime = 0;
    MCView* m_pDropView = nullptr;
    unsigned m_nDropLeave = 0;
    // The last press, for counting clicks: its time, place and button.
    uint32_t m_nLastPressTime = 0;
    double m_fLastPressX = -1000.0;
    double m_fLastPressY = -1000.0;
    unsigned m_nLastPressButton = 0;
    int32_t m_nClickCount = 0;
    // What smooth scrolling adds up to less than a line.
    double m_fSmoothScrollX = 0.0;
    double m_fSmoothScrollY = 0.0;
    GtkWindow* m_pWatchedToplevel = nullptr;
    unsigned m_nActivityCheck = 0;
    bool m_bApplicationActive = true;
    // The pointer's last place, whether it is over the area, and whether it left it with a button held
    // (the area has the pointer until the release).
    SRealPoint m_PointerInArea;
    SRealPoint m_PointerOnScreen;
    bool m_bPointerKnown = false;
    bool m_bPointerOver = false;
    bool m_bLeftWithButtonHeld = false;
    std::unique_ptr<MCMenu> m_pMenuModel;
    GtkWidget* m_pContextMenu = nullptr;
};
