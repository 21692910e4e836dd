#include "Platform/Views/MCScrollWheelResponder.h"

#include "Platform/Views/MCScroller.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace
{
void Scroll(GtkWidget* pScrollbar, double fDelta)
{
    const float fStep = static_cast<float>(fDelta / 15.0);
    if (pScrollbar == nullptr || !gtk_widget_get_visible(pScrollbar) || fStep == 0.0f)
        return;
    MCScroller* pScroller = MCScroller::forScrollbar(pScrollbar);
    pScroller->moveKnobAndSendAction(std::clamp(pScroller->knobPosition() - fStep, 0.0f, 1.0f));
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
    Scroll(mVerticalScroller, fDeltaY);
    Scroll(mHorizontalScroller, fDeltaX);
}
