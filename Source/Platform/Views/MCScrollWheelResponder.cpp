/*
 * Turns scroll events on a view into whole-row moves of a vertical and a horizontal scroll bar.
 * attach() hangs a responder on the view, OnScroll reduces an event to line deltas, and
 * scrollWheel() hands these to Scroll once for each bar. Scroll adds them to that axis's pending
 * fraction and moves the bar's MCScroller, which then runs its forward action.
 */
#include "Platform/Views/MCScrollWheelResponder.h"

#include "Platform/Views/MCScroller.h"

#include <gtk/gtk.h>

#include <cmath>

namespace
{
// Whole lines of the pending delta move the scroll bar's rows, one row a line; the rest waits for more.
void Scroll(GtkWidget* pScrollbar, double* pPending, double fDelta)
{
    if (pScrollbar == nullptr || !gtk_widget_get_visible(pScrollbar))
        return;
    *pPending += fDelta;
    // Two smooth deltas of 0.6 add up to 1.2: one line is moved and 0.2 stays pending. Truncation
    // goes towards zero, so -1.2 likewise leaves -0.2.
    const double fLines = std::trunc(*pPending);
    if (fLines == 0.0)
        return;
    *pPending -= fLines;
    MCScroller* pScroller = MCScroller::forScrollbar(pScrollbar);
    // Positive deltas mean up, towards smaller values, hence the subtraction.
    pScroller->scrollToAndSendAction(pScroller->scrollValue() - static_cast<int32_t>(fLines));
}

gboolean OnScroll(GtkWidget*, GdkEventScroll* pEvent, gpointer pData)
{
    auto* pResponder = static_cast<MCScrollWheelResponder*>(pData);
    double fDeltaX = 0.0;
    double fDeltaY = 0.0;
    switch (pEvent->direction)
    {
    case GDK_SCROLL_UP:
        fDeltaY = 1.0;
        break;
    case GDK_SCROLL_DOWN:
        fDeltaY = -1.0;
        break;
    case GDK_SCROLL_LEFT:
        fDeltaX = 1.0;
        break;
    case GDK_SCROLL_RIGHT:
        fDeltaX = -1.0;
        break;
    case GDK_SCROLL_SMOOTH:
        fDeltaX = -pEvent->delta_x;
        fDeltaY = -pEvent->delta_y;
        break;
    }
    pResponder->scrollWheel(fDeltaX, fDeltaY);
    return TRUE;
}
} // namespace

MCScrollWheelResponder* MCScrollWheelResponder::attach(GtkWidget* pView, GtkWidget* pVerticalScroller,
                                                       GtkWidget* pHorizontalScroller)
{
    auto* pResponder = new MCScrollWheelResponder(pVerticalScroller, pHorizontalScroller);
    // The view owns the responder. Attach once per view: storing a second one under this key
    // deletes the first, which the first signal handler still points to.
    g_object_set_data_full(G_OBJECT(pView), "tallyscope-scroll-wheel", pResponder,
                           [](gpointer p) { delete static_cast<MCScrollWheelResponder*>(p); });
    gtk_widget_add_events(pView, GDK_SCROLL_MASK | GDK_SMOOTH_SCROLL_MASK);
    g_signal_connect(pView, "scroll-event", G_CALLBACK(OnScroll), pResponder);
    return pResponder;
}

MCScrollWheelResponder::MCScrollWheelResponder(GtkWidget* pVerticalScroller, GtkWidget* pHorizontalScroller)
    : mVerticalScroller(pVerticalScroller), mHorizontalScroller(pHorizontalScroller)
{
}

void MCScrollWheelResponder::scrollWheel(double fDeltaX, double fDeltaY)
{
    Scroll(mVerticalScroller, &m_fPendingY, fDeltaY);
    Scroll(mHorizontalScroller, &m_fPendingX, fDeltaX);
}
