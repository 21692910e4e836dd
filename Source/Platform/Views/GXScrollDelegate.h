#pragma once

#include "Pages/GXDrawingContext.h"

#include <optional>

class GXPageElement;
class GXScrollBar;
struct _cairo;

// The parts of a scroll bar a press can hit.
enum class EScrollerPart
{
    kNoPart,
    kDecrementPage, // the track before the knob
    kKnob,
    kIncrementPage, // the track after the knob
    kDecrementLine, // the back arrow
    kIncrementLine, // the forward arrow
    kKnobSlot,      // the bare track of a bar without a knob
};

// The scroller our scroll bars draw themselves: its frame in the element view's points, its value (the
// knob's place, 0 to 1) and knob proportion, and the parts under a point. Two arrows end it; the knob
// slides on the track between them.
struct SXScroller
{
    // The width of the small scroller, in points.
    static constexpr float kfSmallWidth = 11.0f;

    SXSystemRect m_Frame;
    float m_fValue = 0.0f;
    float m_fKnobProportion = 0.0f;
    bool m_bEnabled = true;
    bool m_bHidden = false;

    bool IsVertical() const { return m_Frame.height > m_Frame.width; }
    // Along the bar, from its start: the arrows' length, and the knob's start and length (none when the
    // bar shows no knob).
    double ArrowLength() const;
    std::optional<std::pair<double, double>> Knob() const;
    // A point in the element view's points.
    EScrollerPart HitPart(double x, double y) const;
    void Draw(_cairo* pCairo) const;
};

// Owns a scroll bar's scroller, takes the presses on it and reports every action to the element.
class GXScrollDelegate
{
public:
    GXScrollDelegate(int nID, GXPageElement* pElement, GXScrollBar* pOwner);
    // The scroller leaves the element's view.
    ~GXScrollDelegate();

    GXScrollDelegate(const GXScrollDelegate&) = delete;
    GXScrollDelegate& operator=(const GXScrollDelegate&) = delete;

    // Null before the first placement.
    SXScroller* scroller() { return m_oScroller ? &*m_oScroller : nullptr; }
    const SXScroller* scroller() const { return m_oScroller ? &*m_oScroller : nullptr; }
    // Places the scroller by the rules of the small bar, making it at the first call.
    void setScrollersFrame(const SXSystemRect& rect);
    // The action of a part; the element hears of it whatever was hit.
    void scrolled(EScrollerPart ePart);
    void RequestDisplay();

    // A press, its moves and its release, in the element view's points.
    void TrackStart(const SRealPoint& at);
    void TrackContinue(const SRealPoint& at);
    void TrackEnd();

    int m_nID;
    GXPageElement* m_pElement; // not owned
    GXScrollBar* m_pOwner;     // not owned

private:
    double Along(double x, double y) const;

    std::optional<SXScroller> m_oScroller;
    // While the knob is dragged: where along the knob it was taken.
    std::optional<double> m_ofKnobGrip;
};
