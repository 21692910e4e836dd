/*
 * Hosts a text view in a transparent GTK event box and draws a focus ring around it. Each change
 * of the text view's place or size is recorded in host coordinates, raises a flag and queues a
 * redraw; the draw handler then paints the ring from that record and lowers the flag. A press on
 * the host posts the cancel-editing notification, and keys that reach it are logged and consumed.
 * The GTK callbacks carry a plain pointer to the host, so they are disconnected before it goes
 * away.
 */
#include "Platform/Views/MCFloatingTextEditorHostView.h"

#include "Platform/Base/GSystemLog.h"
#include "Platform/System/GNotificationCenter.h"

#include <gtk/gtk.h>

#include <cmath>

namespace
{
MCFloatingTextEditorHostView* Self(gpointer pData)
{
    return static_cast<MCFloatingTextEditorHostView*>(pData);
}

// TRUE ends the event here, so the widgets around the host do not get the press.
gboolean OnPress(GtkWidget*, GdkEventButton*, gpointer pData)
{
    Self(pData)->mouseDown();
    return TRUE;
}

gboolean OnKey(GtkWidget*, GdkEventKey*, gpointer pData)
{
    return Self(pData)->keyDown() ? TRUE : FALSE;
}

// FALSE lets the drawing of the widget go on to other handlers.
gboolean OnDraw(GtkWidget*, cairo_t* pCairo, gpointer pData)
{
    Self(pData)->drawRect(pCairo);
    return FALSE;
}
} // namespace

MCFloatingTextEditorHostView::MCFloatingTextEditorHostView(int nWidth, int nHeight)
{
    m_pView = gtk_event_box_new();
    // A new widget's reference is floating; sinking it makes the host an owner, so the widget
    // lives until the destructor's unref, whether or not a container holds it.
    g_object_ref_sink(m_pView);
    // Transparent: the page shows through wherever the text view is not.
    gtk_event_box_set_visible_window(GTK_EVENT_BOX(m_pView), FALSE);
    gtk_widget_add_events(m_pView, GDK_BUTTON_PRESS_MASK | GDK_KEY_PRESS_MASK);
    g_signal_connect(m_pView, "button-press-event", G_CALLBACK(OnPress), this);
    g_signal_connect(m_pView, "key-press-event", G_CALLBACK(OnKey), this);
    // After the text view has drawn, so that the ring lies over whatever is around it.
    g_signal_connect_after(m_pView, "draw", G_CALLBACK(OnDraw), this);
    setSize(nWidth, nHeight);
}

MCFloatingTextEditorHostView::~MCFloatingTextEditorHostView()
{
    // The text view comes out first, because destroying a container destroys its children too. The
    // handlers go before the destroy, so that none runs on a half-destroyed host.
    removeTextView();
    g_signal_handlers_disconnect_by_data(m_pView, this);
    gtk_widget_destroy(m_pView);
    g_object_unref(m_pView);
}

// This is a minimum: the parent may allocate more, which is why drawRect asks for the allocated
// size.
void MCFloatingTextEditorHostView::setSize(int nWidth, int nHeight)
{
    gtk_widget_set_size_request(m_pView, nWidth, nHeight);
}

void MCFloatingTextEditorHostView::installTextView(GtkWidget* pTextView)
{
    removeTextView();
    // The pointer takes no reference of its own; the container's is the one that holds the text
    // view while it is installed.
    m_pTextView = pTextView;
    gtk_container_add(GTK_CONTAINER(m_pView), pTextView);
    g_signal_connect(pTextView, "size-allocate",
                     G_CALLBACK(+[](GtkWidget* pWidget, GdkRectangle* pAllocation, gpointer pData)
                                {
                                    auto* pSelf = Self(pData);
                                    // Where it lies in the host, whichever windows the two have.
                                    gint x = pAllocation->x;
                                    gint y = pAllocation->y;
                                    // x and y start as the allocation's corner, which remains when
                                    // GTK cannot translate, as before the widgets are realized.
                                    gtk_widget_translate_coordinates(pWidget, pSelf->widget(), 0, 0, &x, &y);
                                    // Compared before the new values are stored. GTK can report an
                                    // unchanged allocation again, and that must not queue another
                                    // redraw.
                                    const bool bSame = pSelf->m_nTextX == x && pSelf->m_nTextY == y &&
                                                       pSelf->m_nTextWidth == pAllocation->width &&
                                                       pSelf->m_nTextHeight == pAllocation->height;
                                    pSelf->m_nTextX = x;
                                    pSelf->m_nTextY = y;
                                    pSelf->m_nTextWidth = pAllocation->width;
                                    pSelf->m_nTextHeight = pAllocation->height;
                                    if (bSame)
                                        return;
                                    pSelf->handleTextViewChangedFrameNotification();
                                }),
                     this);
}

// Does nothing without a text view, so it can be called repeatedly. Removing the view from the
// container drops the container's reference; a caller that still needs the view must hold its own.
void MCFloatingTextEditorHostView::removeTextView()
{
    if (m_pTextView == nullptr)
        return;
    g_signal_handlers_disconnect_by_data(m_pTextView, this);
    if (gtk_widget_get_parent(m_pTextView) == m_pView)
        gtk_container_remove(GTK_CONTAINER(m_pView), m_pTextView);
    m_pTextView = nullptr;
    // No real allocation has a width of -1, so the next text view's first one counts as a change,
    // and drawRect draws no ring until then.
    m_nTextX = m_nTextY = m_nTextWidth = m_nTextHeight = -1;
}

void MCFloatingTextEditorHostView::handleTextViewChangedFrameNotification()
{
    m_bNeedsFocusRingDrawn = true;
    gtk_widget_queue_draw(m_pView);
}

void MCFloatingTextEditorHostView::mouseDown()
{
    GNotificationCenter::defaultCenter().postNotification(kFloatingEditorCancelEditingNotification, this);
}

bool MCFloatingTextEditorHostView::keyDown()
{
    GSystemLog::Write(std::string("Got key down"));
    return true;
}

void MCFloatingTextEditorHostView::drawRect(cairo_t* pCairo)
{
    if (!m_bNeedsFocusRingDrawn)
        return;
    cairo_save(pCairo);
    // Nothing is filled: the view stays transparent over the page and leaves the text view alone.
    if (m_pTextView != nullptr && m_nTextWidth >= 0)
    {
        const double fWidth = gtk_widget_get_allocated_width(m_pView);
        const double fHeight = gtk_widget_get_allocated_height(m_pView);
        // Cuts off any part of the text view that sticks out of the host, which the even-odd rule
        // below would otherwise count as paintable. Clipping uses up the path, so the same
        // rectangle is added again for the second clip.
        cairo_rectangle(pCairo, 1, 1, fWidth - 2, fHeight - 2);
        cairo_clip(pCairo);
        // The ring reaches the view inset by 1 but never the text view's own inside.
        cairo_set_fill_rule(pCairo, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_rectangle(pCairo, 1, 1, fWidth - 2, fHeight - 2);
        // Inside both rectangles counts as outside under the even-odd rule. For a host of 200 x
        // 100 and a text view of 180 x 80 at (10, 10), the hole is 178 x 78 at (11, 11) and the
        // ring is drawn as 188 x 88 at (6, 6).
        cairo_rectangle(pCairo, m_nTextX + 1, m_nTextY + 1, m_nTextWidth - 2, m_nTextHeight - 2);
        cairo_clip(pCairo);
        // The theme's focus ring, just outside the text view's frame.
        constexpr double kOutside = 4;
        gtk_render_focus(gtk_widget_get_style_context(m_pView), pCairo, m_nTextX - kOutside,
                         m_nTextY - kOutside, m_nTextWidth + 2 * kOutside, m_nTextHeight + 2 * kOutside);
        m_bNeedsFocusRingDrawn = false;
    }
    cairo_restore(pCairo);
}
