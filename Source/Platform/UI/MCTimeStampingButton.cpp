/*
 * Turns a GTK button's raw press, motion and release events into highlight changes, time stamps
 * and calls of the action. The event handlers convert GDK's milliseconds to seconds and pass the
 * point on to mouseDown, mouseDragged and mouseUp, where the behaviour number decides which of
 * them fires. Each of them records the time before it sends the action, so the action can read
 * lastTimestamp() for the event that caused it.
 */
#include "Platform/UI/MCTimeStampingButton.h"

#include <gtk/gtk.h>

namespace
{
// The press's highlight stays this long in behaviour 0.
constexpr guint kUnhiliteDelayMs = 100;

MCTimeStampingButton* Self(gpointer pData)
{
    return static_cast<MCTimeStampingButton*>(pData);
}

gboolean OnPress(GtkWidget* pWidget, GdkEventButton* pEvent, gpointer pData)
{
    // GDK reports a double click as an extra event besides the two plain presses; letting only
    // plain ones through makes it count as two presses, not three.
    if (pEvent->type != GDK_BUTTON_PRESS || pEvent->button != 1)
        return TRUE;
    // Inside() tests later drags and the release against these bounds, so they are taken anew at
    // each press in case the layout has resized the button.
    Self(pData)->setSize(gtk_widget_get_allocated_width(pWidget), gtk_widget_get_allocated_height(pWidget));
    Self(pData)->mouseDown(SRealPoint{pEvent->x, pEvent->y}, pEvent->time / 1000.0);
    return TRUE;
}

gboolean OnMotion(GtkWidget*, GdkEventMotion* pEvent, gpointer pData)
{
    if ((pEvent->state & GDK_BUTTON1_MASK) != 0)
        Self(pData)->mouseDragged(SRealPoint{pEvent->x, pEvent->y}, pEvent->time / 1000.0);
    return TRUE;
}

gboolean OnRelease(GtkWidget*, GdkEventButton* pEvent, gpointer pData)
{
    if (pEvent->button == 1)
        Self(pData)->mouseUp(SRealPoint{pEvent->x, pEvent->y}, pEvent->time / 1000.0);
    return TRUE;
}
} // namespace

MCTimeStampingButton::MCTimeStampingButton(GtkWidget* pButton, int32_t nBehavior)
    : _actionSendingBehavior(nBehavior), m_pButton(pButton)
{
    if (m_pButton == nullptr)
        return;
    gtk_widget_add_events(m_pButton,
                          GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_BUTTON1_MOTION_MASK);
    g_signal_connect(m_pButton, "button-press-event", G_CALLBACK(OnPress), this);
    g_signal_connect(m_pButton, "motion-notify-event", G_CALLBACK(OnMotion), this);
    g_signal_connect(m_pButton, "button-release-event", G_CALLBACK(OnRelease), this);
}

MCTimeStampingButton::~MCTimeStampingButton()
{
    // The timer and the signal handlers hold a raw pointer to this object, so both must be gone
    // before it is.
    if (m_nUnhilite != 0)
        g_source_remove(m_nUnhilite);
    if (m_pButton != nullptr)
        g_signal_handlers_disconnect_by_data(m_pButton, this);
}

void MCTimeStampingButton::setSize(double fWidth, double fHeight)
{
    m_fWidth = fWidth;
    m_fHeight = fHeight;
}

bool MCTimeStampingButton::Inside(const SRealPoint& point) const
{
    // The right and bottom edges are outside: at width 40, x = 39.5 is inside and x = 40 is not.
    return point.x >= 0 && point.y >= 0 && point.x < m_fWidth && point.y < m_fHeight;
}

void MCTimeStampingButton::SendAction()
{
    if (m_Action)
        m_Action();
}

void MCTimeStampingButton::mouseDown(const SRealPoint& point, double fTimestamp)
{
    if (_actionSendingBehavior == 0)
    {
        // A further press within the delay starts it over, so at most one timer is pending and its
        // id is the one kept.
        if (m_nUnhilite != 0)
            g_source_remove(m_nUnhilite);
        m_nUnhilite = g_timeout_add(
            kUnhiliteDelayMs,
            +[](gpointer pData) -> gboolean
            {
                // The source ends with this callback; the id is zeroed so that neither the next
                // press nor the destructor removes a source that no longer exists.
                Self(pData)->m_nUnhilite = 0;
                Self(pData)->unhiliteCell();
                return G_SOURCE_REMOVE;
            },
            this);
        recordTimeFor(fTimestamp);
        SendAction();
    }
    else
        m_bTracking = true;
    m_bHighlighted = true;
    _lastDraggedPoint = point;
}

void MCTimeStampingButton::mouseDragged(const SRealPoint& point, double fTimestamp)
{
    // In behaviour 0 the press and its timer do all the work.
    if (_actionSendingBehavior == 0)
        return;
    if (Inside(point))
    {
        m_bTracking = true;
        m_bHighlighted = true;
        // Behaviour 2 fires once per motion event inside the bounds, each with its own time.
        if (_actionSendingBehavior == 2)
        {
            recordTimeFor(fTimestamp);
            SendAction();
        }
    }
    else
    {
        m_bTracking = false;
        m_bHighlighted = false;
    }
    _lastDraggedPoint = point;
}

void MCTimeStampingButton::mouseUp(const SRealPoint& point, double fTimestamp)
{
    if (_actionSendingBehavior == 0)
        return;
    m_bTracking = false;
    m_bHighlighted = false;
    if (_actionSendingBehavior == 1)
    {
        recordTimeFor(fTimestamp);
        if (Inside(point) && m_bEnabled)
            SendAction();
    }
}
