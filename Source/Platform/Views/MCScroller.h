#pragma once

#include <cstdint>
#include <functional>

typedef struct _GtkWidget GtkWidget;

// A scroll bar over a whole-number range with a page size, as the dialog layer sets and reads scrollers.
// The knob's position (0 to 1) and its proportion of the track are the platform's values; the number is
// worked out of the position. On screen it is a GtkScrollbar whose adjustment shows the knob; its steps and
// pages are the line and page parts, a jump is the knob.
class MCScroller
{
public:
    // The parts of the scroller a user's action hits.
    enum class EPart
    {
        kDecrementPage,
        kIncrementPage,
        kDecrementLine,
        kIncrementLine,
        kKnob,
        kKnobSlot,
    };

    MCScroller() = default;
    // The scroller of a scroll bar, made at the first call and owned by the widget.
    static MCScroller* forScrollbar(GtkWidget* pScrollbar);
    // The scroller the scroll bar has already; null for none.
    static MCScroller* existingForScrollbar(GtkWidget* pScrollbar);
    // Shows itself in the scrollbar and takes its actions; the scrollbar must outlive it or be unbound.
    explicit MCScroller(GtkWidget* pScrollbar);
    ~MCScroller();
    MCScroller(const MCScroller&) = delete;
    MCScroller& operator=(const MCScroller&) = delete;

    // The action the scroller passes every user's action on to.
    void setForwardAction(std::function<void()> action) { m_ForwardAction = std::move(action); }

    void setMinAndMaxAndPage(int32_t nMin, int32_t nMax, int32_t nPage);
    int32_t min() const { return m_nMin; }
    int32_t max() const { return m_nMax; }
    int32_t page() const { return m_nPage; }
    // Clamped into the range; no action is sent. The knob stops at the end of its track, so that the value
    // read back is at most max - page + 1.
    void setScrollValue(int32_t nValue);
    // From the knob's position: floor(min + (max - min + 1 - page) x position + 0.5), single precision.
    int32_t scrollValue() const;
    void updateKnob();
    // A user's action on a part; then the forward action.
    void scrolled(EPart ePart);

    float knobPosition() const { return m_fKnobPosition; }
    float knobProportion() const { return m_fKnobProportion; }
    // The knob as the user dragged it.
    void setKnobPosition(float fPosition);
    // The knob moved by a wheel or another caller, shown, then the forward action as from a drag.
    void moveKnobAndSendAction(float fPosition);
    // The value set, clamped, and shown, then the forward action as from the user's move.
    void scrollToAndSendAction(int32_t nValue);

private:
    void ShowKnob();

    int32_t m_nMin = 0;
    int32_t m_nMax = 0;
    int32_t m_nValue = 0;
    int32_t m_nPage = 0;
    float m_fKnobPosition = 0.0f;
    float m_fKnobProportion = 0.0f;
    std::function<void()> m_ForwardAction;
    GtkWidget* m_pScrollbar = nullptr;
    unsigned long m_nSignal = 0;
    bool m_bShowing = false;
};
