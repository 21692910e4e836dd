#pragma once

#include "Platform/Views/GXPageHolder.h"

typedef struct _GtkWidget GtkWidget;
class GPage;
struct SXMouseState;
struct _cairo;
struct _GdkEventButton;
struct _GdkEventMotion;
struct _GdkEventScroll;
struct _GdkEventKey;

// The page holder on screen: a GtkDrawingArea in a GtkOverlay. The area draws the shown page's view tree
// with Cairo (only what GTK asks to redraw), turns GDK's button, motion, scroll and key events into the
// tree's, shows the page's tooltip, and runs drags out of it; the editors in place are children of the
// overlay, above the area.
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

    // What GDK delivers, public for the signal handlers.
    bool Draw(_cairo* pCairo);
    bool Button(const _GdkEventButton* pEvent);
    bool Motion(const _GdkEventMotion* pEvent);
    bool Scroll(const _GdkEventScroll* pEvent);
    bool Key(const _GdkEventKey* pEvent);
    void Allocated(int nWidth, int nHeight);
    void DragEnded() { m_bDragging = false; }

protected:
    void QueueDraw(const SXSystemRect& rect) override;
    SRealPoint ScreenOrigin() const override;

private:
    GPage* ShownPage() const;
    // The state at a point of the widget, to the page view.
    void Deliver(GPage* pPage, SXMouseState& state, double x, double y);

    GtkWidget* m_pOverlay = nullptr; // one reference held
    GtkWidget* m_pArea = nullptr;    // one reference held
    bool m_bDragging = false;
    // The last press, for counting clicks: its time, place and button.
    uint32_t m_nLastPressTime = 0;
    double m_fLastPressX = -1000.0;
    double m_fLastPressY = -1000.0;
    unsigned m_nLastPressButton = 0;
    int32_t m_nClickCount = 0;
    int32_t m_nLastClickButtonCode = 1;
};
