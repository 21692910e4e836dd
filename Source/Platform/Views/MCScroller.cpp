/*
 * Keeps a whole-number value as the position of a knob and shows that knob in a GtkScrollbar.
 * updateKnob() works out position and proportion from the range and value, ShowKnob() writes them
 * to the adjustment, and scrollValue() turns the position back into a number. A user's move comes
 * in through OnChangeValue, passes through scrolled() and ends in the forward action. Plain
 * setters such as setScrollValue() move the knob without running that action.
 */
#include "Platform/Views/MCScroller.h"

#include "Platform/Views/MCScrolledRows.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

namespace
{
const char* const kScrollerKey = "tallyscope-scroller";

gboolean OnChangeValue(GtkRange* pRange, GtkScrollType eScroll, gdouble fValue, gpointer pData)
{
    auto* pScroller = static_cast<MCScroller*>(pData);
    // TRUE is returned throughout, so GTK does not apply the move itself; the adjustment changes
    // through ShowKnob().
    switch (eScroll)
    {
    case GTK_SCROLL_STEP_BACKWARD:
    case GTK_SCROLL_STEP_UP:
    case GTK_SCROLL_STEP_LEFT:
        pScroller->scrolled(MCScroller::EPart::kDecrementLine);
        return TRUE;
    case GTK_SCROLL_STEP_FORWARD:
    case GTK_SCROLL_STEP_DOWN:
    case GTK_SCROLL_STEP_RIGHT:
        pScroller->scrolled(MCScroller::EPart::kIncrementLine);
        return TRUE;
    case GTK_SCROLL_PAGE_BACKWARD:
    case GTK_SCROLL_PAGE_UP:
    case GTK_SCROLL_PAGE_LEFT:
        pScroller->scrolled(MCScroller::EPart::kDecrementPage);
        return TRUE;
    case GTK_SCROLL_PAGE_FORWARD:
    case GTK_SCROLL_PAGE_DOWN:
    case GTK_SCROLL_PAGE_RIGHT:
        pScroller->scrolled(MCScroller::EPart::kIncrementPage);
        return TRUE;
    default:
    {
        // A jump or a drag of the knob: the knob is where the user put it.
        GtkAdjustment* pAdjustment = gtk_range_get_adjustment(pRange);
        // The travel is the track less the knob: a page size of 0.4 leaves 0.6, so a value of 0.3
        // is position 0.5. ShowKnob() does the reverse.
        const double fTravel = 1.0 - gtk_adjustment_get_page_size(pAdjustment);
        pScroller->setKnobPosition(
            fTravel > 0.0 ? static_cast<float>(std::clamp(fValue, 0.0, fTravel) / fTravel) : 0.0f);
        pScroller->scrolled(MCScroller::EPart::kKnob);
        return TRUE;
    }
    }
}
} // namespace

MCScroller::MCScroller(GtkWidget* pScrollbar) : m_pScrollbar(pScrollbar)
{
    if (m_pScrollbar == nullptr)
        return;
    gtk_widget_set_sensitive(m_pScrollbar, TRUE);
    gtk_widget_set_visible(m_pScrollbar, TRUE);
    m_nSignal = g_signal_connect(m_pScrollbar, "change-value", G_CALLBACK(OnChangeValue), this);
    ShowKnob();
    MCScrolledRows::attach(m_pScrollbar);
}

MCScroller::~MCScroller()
{
    // A destroyed scrollbar has dropped its handlers already.
    if (m_pScrollbar != nullptr && m_nSignal != 0 && g_signal_handler_is_connected(m_pScrollbar, m_nSignal))
        g_signal_handler_disconnect(m_pScrollbar, m_nSignal);
}

void MCScroller::setMinAndMaxAndPage(int32_t nMin, int32_t nMax, int32_t nPage)
{
    m_nMin = nMin;
    m_nMax = nMax;
    m_nPage = nPage;
    updateKnob();
}

void MCScroller::setScrollValue(int32_t nValue)
{
    // The upper bound is raised to the minimum because std::clamp needs ordered bounds; a range
    // whose max is below its min gives the min.
    m_nValue = std::clamp(nValue, m_nMin, std::max(m_nMin, m_nMax));
    updateKnob();
}

int32_t MCScroller::scrollValue() const
{
    // With min 0, max 9 and page 4 the span is 6, and position 0.5 reads as 3.
    const float fSpan = static_cast<float>(m_nMax - m_nMin + 1 - m_nPage);
    return static_cast<int32_t>(std::floor(static_cast<float>(m_nMin) + fSpan * m_fKnobPosition + 0.5f));
}

void MCScroller::updateKnob()
{
    // In a range of 0 to 9 with page 4, value 8 gives 8/6, is clamped to 1 and reads back as 6. A
    // page longer than the range makes the span negative, and the position then clamps to 0.
    const int32_t nSpan = m_nMax - m_nMin + 1 - m_nPage;
    // The knob stops at the track's ends, so a value past the last page reads as the last page.
    m_fKnobPosition =
        nSpan == 0
            ? 0.0f
            : std::clamp(static_cast<float>(m_nValue - m_nMin) / static_cast<float>(nSpan), 0.0f, 1.0f);
    const int32_t nRange = m_nMax - m_nMin + 1;
    m_fKnobProportion = nRange == 0 ? 0.0f : static_cast<float>(m_nPage) / static_cast<float>(nRange);
    ShowKnob();
}

void MCScroller::setKnobPosition(float fPosition)
{
    // m_nValue stays as it was; scrollValue() reads the position, so it follows the knob at once.
    m_fKnobPosition = std::clamp(fPosition, 0.0f, 1.0f);
}

MCScroller* MCScroller::existingForScrollbar(GtkWidget* pScrollbar)
{
    return static_cast<MCScroller*>(g_object_get_data(G_OBJECT(pScrollbar), kScrollerKey));
}

MCScroller* MCScroller::forScrollbar(GtkWidget* pScrollbar)
{
    auto* pScroller = existingForScrollbar(pScrollbar);
    if (pScroller == nullptr)
    {
        pScroller = new MCScroller(pScrollbar);
        g_object_set_data_full(G_OBJECT(pScrollbar), kScrollerKey, pScroller,
                               [](gpointer p) { delete static_cast<MCScroller*>(p); });
    }
    return pScroller;
}

void MCScroller::moveKnobAndSendAction(float fPosition)
{
    setKnobPosition(fPosition);
    ShowKnob();
    if (m_ForwardAction)
        m_ForwardAction();
}

void MCScroller::scrollToAndSendAction(int32_t nValue)
{
    setScrollValue(nValue);
    if (m_ForwardAction)
        m_ForwardAction();
}

void MCScroller::scrolled(EPart ePart)
{
    switch (ePart)
    {
    case EPart::kDecrementPage:
        // A page of 4 moves by 3, keeping one row of the old page in view. The start is read from
        // the knob, so a step after a drag goes on from where the drag ended.
        setScrollValue(scrollValue() - (m_nPage - 1));
        break;
    case EPart::kIncrementPage:
        setScrollValue(scrollValue() + (m_nPage - 1));
        break;
    case EPart::kDecrementLine:
        setScrollValue(scrollValue() - 1);
        break;
    case EPart::kIncrementLine:
        setScrollValue(scrollValue() + 1);
        break;
    case EPart::kKnob:
    case EPart::kKnobSlot:
        // The knob is where the user put it; the bar shows it there.
        ShowKnob();
        break;
    }
    if (m_ForwardAction)
        m_ForwardAction();
}

void MCScroller::ShowKnob()
{
    // Configuring the adjustment emits its signals; the flag stops a handler of those from coming
    // back in here halfway.
    if (m_pScrollbar == nullptr || m_bShowing)
        return;
    m_bShowing = true;
    // The adjustment runs from 0 to 1 with the knob's proportion as its page.
    const double fProportion = std::clamp(static_cast<double>(m_fKnobProportion), 0.0, 1.0);
    GtkAdjustment* pAdjustment = gtk_range_get_adjustment(GTK_RANGE(m_pScrollbar));
    gtk_adjustment_configure(pAdjustment, m_fKnobPosition * (1.0 - fProportion), 0.0, 1.0, 0.01, 0.1,
                             fProportion);
    gtk_widget_queue_draw(m_pScrollbar);
    m_bShowing = false;
}
