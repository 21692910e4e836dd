/*
 * Keeps a scroll bar's range and position and mirrors them into the scroller that is drawn and
 * pressed. The members hold whole positions, while the scroller holds a fraction from which
 * OSGetScrollPosition works the position back out. OSCreate makes the delegate, and the scroller
 * exists from the first OSSetBounds on; until then the setters just store their values, and
 * OSSetBounds carries them over. Steps, pages and wheel moves read the position, shift it and go
 * through OSSetScrollPosition, whereas a knob drag sets the fraction first and derives the
 * position from it.
 */
#include "Base/GUtils.h"
#include "Pages/GXDrawingContext.h"
#include "Pages/GXPageElement.h"
#include "Pages/GXScrollBar.h"
#include "Pages/SXMouseState.h"
#include "Platform/Views/GXScrollDelegate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
// The knob's place for a position, and its share of the track, in single precision with their guards.
float ValueFor(unsigned long nPosition, unsigned long nMinimum, unsigned long nMaximum, unsigned long nPage)
{
    // The span is the number of steps the knob can make. With 0 to 99 and a page of 10 it is 90,
    // so position 45 gives 0.5; with 0 to 9 and a page of 10 it is 0, which is caught before the
    // division.
    const int32_t nSpan = static_cast<int32_t>(nMaximum - nMinimum + 1 - nPage);
    if (nSpan == 0)
        return 0.0f;
    return static_cast<float>(static_cast<int32_t>(nPosition - nMinimum)) / static_cast<float>(nSpan);
}

float KnobFor(unsigned long nMinimum, unsigned long nMaximum, unsigned long nPage)
{
    // Both ends count: 0 to 99 is 100 positions, so a page of 10 gives a knob of a tenth of the
    // track.
    const int32_t nRange = static_cast<int32_t>(nMaximum - nMinimum + 1);
    if (nRange == 0)
        return 0.0f;
    return static_cast<float>(nPage) / static_cast<float>(nRange);
}

// The element view's points of a point in element coordinates; every view's context only scales.
SRealPoint ToPoints(const SRealPoint& point)
{
    return GXDrawingContext().OSConvertPointToSystemPoint(point);
}
} // namespace

// Null in two cases: no delegate yet, or a delegate that has not been placed.
SXScroller* GXScrollBar::Scroller() const
{
    return m_pDelegate != nullptr ? m_pDelegate->scroller() : nullptr;
}

void GXScrollBar::OSCreate(GXPageElement* pElement, int nID, bool /*bVertical*/)
{
    if (pElement == nullptr)
        return;
    // A second call replaces the delegate and with it the scroller, so the bar has to be placed
    // again before it shows.
    delete m_pDelegate;
    m_pDelegate = new GXScrollDelegate(nID, pElement, this);
}

void GXScrollBar::OSDestroy()
{
    delete m_pDelegate;
    m_pDelegate = nullptr;
}

void GXScrollBar::StorePosition(unsigned long nPosition)
{
    // std::clamp needs its lower bound not to exceed the upper one; the inner max ensures that
    // when the maximum lies below the minimum, and the position is then the minimum.
    m_nPosition = std::clamp(nPosition, m_nMinimum, std::max(m_nMinimum, m_nMaximum));
}

void GXScrollBar::UpdateScroller()
{
    SXScroller* pScroller = Scroller();
    if (pScroller == nullptr)
        return;
    pScroller->m_fValue = ValueFor(m_nPosition, m_nMinimum, m_nMaximum, m_nPage);
    pScroller->m_fKnobProportion = KnobFor(m_nMinimum, m_nMaximum, m_nPage);
}

void GXScrollBar::OSSetBounds(GXDrawingContext* pContext, const GRealRect& rect)
{
    GUtils::AssertPreamble(pContext != nullptr, __FILE__, __func__, __LINE__, L"No drawing context");
    if (pContext == nullptr || m_pDelegate == nullptr)
        return;
    m_pDelegate->setScrollersFrame(pContext->OSConvertRectToSystemRect(rect));
    // A scroller made by this placement starts with value and proportion 0, so the stored range
    // and position are copied in now.
    UpdateScroller();
}

void GXScrollBar::OSSetScrollRange(unsigned long nMinimum, unsigned long nMaximum, unsigned long nPage)
{
    // Compared before the members are overwritten; afterwards a change could no longer be told.
    if ((nMinimum != m_nMinimum || nMaximum != m_nMaximum || nPage != m_nPage) && m_pDelegate != nullptr)
        m_pDelegate->RequestDisplay();
    m_nMinimum = nMinimum;
    m_nMaximum = nMaximum;
    m_nPage = nPage;
    // The old position may lie outside the new range, so it is clamped again before the knob is
    // computed from it.
    StorePosition(m_nPosition);
    UpdateScroller();
}

void GXScrollBar::OSSetScrollPosition(unsigned long nPosition)
{
    if (nPosition != m_nPosition && m_pDelegate != nullptr)
        m_pDelegate->RequestDisplay();
    StorePosition(nPosition);
    SXScroller* pScroller = Scroller();
    // While the scroller is disabled just m_nPosition changes; the knob's value, and so what
    // OSGetScrollPosition answers, stays as it was.
    if (pScroller != nullptr && pScroller->m_bEnabled)
        UpdateScroller();
}

unsigned long GXScrollBar::OSGetScrollPosition() const
{
    const SXScroller* pScroller = Scroller();
    if (pScroller == nullptr)
        return 0;
    // The inverse of ValueFor: with 0 to 99, a page of 10 and a value of 0.5, the span is 90 and
    // 45.5 is cut to 45. The added half turns the cut into rounding to the nearest position.
    const float fSpan = static_cast<float>(static_cast<int32_t>(m_nMaximum - m_nMinimum - m_nPage + 1));
    const float fPosition = static_cast<float>(m_nMinimum) + pScroller->m_fValue * fSpan + 0.5f;
    return fPosition <= 0.0f ? 0 : static_cast<unsigned long>(fPosition);
}

float GXScrollBar::OSGetProportionalScrollPosition() const
{
    const SXScroller* pScroller = Scroller();
    return pScroller != nullptr ? pScroller->m_fValue : 0.0f;
}

void GXScrollBar::OSSetProportionalScrollPosition(float fFraction)
{
    SXScroller* pScroller = Scroller();
    if (pScroller != nullptr)
        pScroller->m_fValue = std::clamp(fFraction, 0.0f, 1.0f);
    // The position is rounded but the value is not written back, so a dragged knob stays where the
    // pointer put it instead of jumping to whole steps.
    StorePosition(OSGetScrollPosition());
}

void GXScrollBar::OSIncrement()
{
    OSSetScrollPosition(std::min(OSGetScrollPosition() + 1, m_nMaximum));
}

void GXScrollBar::OSIncrementPage()
{
    OSSetScrollPosition(std::min(OSGetScrollPosition() + m_nPage, m_nMaximum));
}

void GXScrollBar::OSDecrement()
{
    // At 0 the position goes to the minimum, never below it.
    const unsigned long p = OSGetScrollPosition();
    OSSetScrollPosition(p == 0 ? m_nMinimum : std::max(p - 1, m_nMinimum));
}

void GXScrollBar::OSDecrementPage()
{
    // Signed, so that a page larger than the position goes below zero instead of wrapping:
    // position 5 less a page of 10 is -5, which becomes the minimum.
    const int32_t d = static_cast<int32_t>(OSGetScrollPosition()) - static_cast<int32_t>(m_nPage);
    OSSetScrollPosition(d < 0 || static_cast<unsigned long>(d) < m_nMinimum ? m_nMinimum
                                                                            : static_cast<unsigned long>(d));
}

void GXScrollBar::OSScrollBy(int nSteps)
{
    // Kept within the range at both ends: a position past the maximum would scroll past the rows.
    const int64_t nTarget = static_cast<int64_t>(OSGetScrollPosition()) + nSteps;
    OSSetScrollPosition(nTarget < 0 ? 0 : static_cast<unsigned long>(nTarget));
}

void GXScrollBar::OSDraw(GXDrawingContext* pContext)
{
    const SXScroller* pScroller = Scroller();
    if (pScroller == nullptr || pContext == nullptr || pContext->IsPrinting())
        return;
    pScroller->Draw(pContext->GetGraphicsContext());
}

void GXScrollBar::OSEnable(bool bEnable)
{
    SXScroller* pScroller = Scroller();
    if (pScroller == nullptr || pScroller->m_bEnabled == bEnable)
        return;
    pScroller->m_bEnabled = bEnable;
    // A scroller was found, so the delegate exists and needs no test of its own.
    m_pDelegate->RequestDisplay();
}

void GXScrollBar::OSHide(bool bHide)
{
    SXScroller* pScroller = Scroller();
    if (pScroller == nullptr || pScroller->m_bHidden == bHide)
        return;
    pScroller->m_bHidden = bHide;
    m_pDelegate->RequestDisplay();
}

void GXScrollBar::OS_XStartInsideMouseMoveResizeCycle(const SXMouseState& state)
{
    if (m_pDelegate != nullptr)
        m_pDelegate->TrackStart(ToPoints(state.m_Point));
}

void GXScrollBar::OS_XContinueInsideMouseMoveResizeCycle(const SXMouseState& state)
{
    if (m_pDelegate != nullptr)
        m_pDelegate->TrackContinue(ToPoints(state.m_Point));
}

void GXScrollBar::OS_XEndInsideMouseMoveResizeCycle(const SXMouseState& /*state*/)
{
    if (m_pDelegate != nullptr)
        m_pDelegate->TrackEnd();
}
