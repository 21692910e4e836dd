/*
 * Implements the drawn scroll bar: its geometry, its hit testing and the tracking of a press.
 * Drawing, hit testing and dragging take the arrows and the knob from ArrowLength and Knob, so
 * what is seen and what is hit agree along the bar. A press on an arrow or on the track acts once
 * through scrolled, while a press on the knob stores a grip that TrackContinue uses until
 * TrackEnd. Actions go to the owning GXScrollBar first, and then the page element is told.
 */
#include "Platform/Views/GXScrollDelegate.h"

#include "Pages/GXPageElement.h"
#include "Pages/GXScrollBar.h"
#include "Platform/Views/GXView.h"

#include <cairo.h>

#include <algorithm>

namespace
{
// The knob is never shorter than this, in points, so it stays easy to take.
constexpr double kfMinimumKnobLength = 8.0;

bool operator==(const SXSystemRect& a, const SXSystemRect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
} // namespace

// ---- The scroller

double SXScroller::ArrowLength() const
{
    const double fLength = IsVertical() ? m_Frame.height : m_Frame.width;
    const double fWidth = IsVertical() ? m_Frame.width : m_Frame.height;
    // The arrows are squares as wide as the bar, cut to half its length on a short one so that
    // they do not overlap. A bar of 11 by 100 has arrows of 11 and a track of 78; one of 11 by 16
    // has arrows of 8 and no track.
    return std::min(fWidth, fLength / 2);
}

std::optional<std::pair<double, double>> SXScroller::Knob() const
{
    const double fLength = IsVertical() ? m_Frame.height : m_Frame.width;
    const double fTrack = fLength - 2 * ArrowLength();
    // A proportion of 1 or more means that everything fits on one page, so there is nothing to
    // slide.
    if (!m_bEnabled || m_fKnobProportion <= 0.0f || m_fKnobProportion >= 1.0f || fTrack <= 0.0)
        return std::nullopt;
    // On a track of 78 a proportion of 0.1 gives 7.8, raised to 8. The knob then slides over 70,
    // so a value of 0.5 puts its start at 11 + 35 = 46. On a track shorter than the minimum the
    // knob fills the track.
    const double fKnob = std::min(fTrack, std::max(kfMinimumKnobLength, m_fKnobProportion * fTrack));
    // The value can exceed 1 when the stored position lies past the start of the last page; the
    // knob then rests at the end.
    const double fValue = std::clamp(static_cast<double>(m_fValue), 0.0, 1.0);
    return std::make_pair(ArrowLength() + fValue * (fTrack - fKnob), fKnob);
}

EScrollerPart SXScroller::HitPart(double x, double y) const
{
    // The far edges are outside, the near ones inside. A disabled bar ends here, so kKnobSlot
    // comes from enabled bars whose content needs no knob.
    if (m_bHidden || !m_bEnabled || x < m_Frame.x || y < m_Frame.y || x >= m_Frame.x + m_Frame.width ||
        y >= m_Frame.y + m_Frame.height)
        return EScrollerPart::kNoPart;
    const double fAlong = IsVertical() ? y - m_Frame.y : x - m_Frame.x;
    const double fLength = IsVertical() ? m_Frame.height : m_Frame.width;
    // The arrows are tested first, which leaves the track for the rest. On the 100-point bar with
    // its knob at 46 to 54, a press at 5 is the back arrow, 30 the page before, 50 the knob, 60
    // the page after and 89 the forward arrow.
    if (fAlong < ArrowLength())
        return EScrollerPart::kDecrementLine;
    if (fAlong >= fLength - ArrowLength())
        return EScrollerPart::kIncrementLine;
    const auto knob = Knob();
    if (!knob)
        return EScrollerPart::kKnobSlot;
    if (fAlong < knob->first)
        return EScrollerPart::kDecrementPage;
    if (fAlong < knob->first + knob->second)
        return EScrollerPart::kKnob;
    return EScrollerPart::kIncrementPage;
}

void SXScroller::Draw(cairo_t* pCairo) const
{
    if (m_bHidden || pCairo == nullptr)
        return;
    const SXSystemRect& f = m_Frame;
    const bool bVertical = IsVertical();
    const double fArrow = ArrowLength();
    cairo_save(pCairo);
    cairo_rectangle(pCairo, f.x, f.y, f.width, f.height);
    cairo_set_source_rgb(pCairo, 0.93, 0.93, 0.93);
    // Preserving the path lets the stroke outline the same rectangle.
    cairo_fill_preserve(pCairo);
    cairo_set_source_rgb(pCairo, 0.72, 0.72, 0.72);
    cairo_set_line_width(pCairo, 1.0);
    cairo_stroke(pCairo);
    // The arrows: a triangle in each end square, pointing outwards.
    const double fShade = m_bEnabled ? 0.35 : 0.7;
    cairo_set_source_rgb(pCairo, fShade, fShade, fShade);
    for (int nEnd = 0; nEnd < 2; ++nEnd)
    {
        const double fStart = nEnd == 0 ? 0.0 : (bVertical ? f.height : f.width) - fArrow;
        const double cx = bVertical ? f.x + f.width / 2 : f.x + fStart + fArrow / 2;
        const double cy = bVertical ? f.y + fStart + fArrow / 2 : f.y + f.height / 2;
        const double r = fArrow * 0.25;
        // The sign moves the tip towards the outside: up or left at the first end, down or right
        // at the second.
        const double s = nEnd == 0 ? -1.0 : 1.0;
        if (bVertical)
        {
            cairo_move_to(pCairo, cx, cy + s * r);
            cairo_line_to(pCairo, cx - r, cy - s * r);
            cairo_line_to(pCairo, cx + r, cy - s * r);
        }
        else
        {
            cairo_move_to(pCairo, cx + s * r, cy);
            cairo_line_to(pCairo, cx - s * r, cy - r);
            cairo_line_to(pCairo, cx - s * r, cy + r);
        }
        cairo_close_path(pCairo);
        cairo_fill(pCairo);
    }
    if (const auto knob = Knob())
    {
        const double fInset = 2.0;
        if (bVertical)
            cairo_rectangle(pCairo, f.x + fInset, f.y + knob->first, f.width - 2 * fInset, knob->second);
        else
            cairo_rectangle(pCairo, f.x + knob->first, f.y + fInset, knob->second, f.height - 2 * fInset);
        cairo_set_source_rgb(pCairo, 0.55, 0.55, 0.55);
        cairo_fill(pCairo);
    }
    cairo_restore(pCairo);
}

// ---- The delegate

GXScrollDelegate::GXScrollDelegate(int nID, GXPageElement* pElement, GXScrollBar* pOwner)
    : m_nID(nID), m_pElement(pElement), m_pOwner(pOwner)
{
}

// Calls into m_pElement, so the element must still be alive when its scroll delegate is deleted.
GXScrollDelegate::~GXScrollDelegate()
{
    // The area the scroller covered is drawn again without it.
    if (m_oScroller)
        RequestDisplay();
}

void GXScrollDelegate::RequestDisplay()
{
    if (m_oScroller && m_pElement != nullptr && m_pElement->GetView() != nullptr)
        m_pElement->GetView()->SetNeedsDisplayInRect(m_oScroller->m_Frame);
}

void GXScrollDelegate::setScrollersFrame(const SXSystemRect& rect)
{
    const float g = SXScroller::kfSmallWidth;
    float x = static_cast<float>(rect.x);
    float y = static_cast<float>(rect.y);
    float w = static_cast<float>(rect.width);
    float h = static_cast<float>(rect.height);
    // The view is flipped: up is towards smaller y.
    if (h > w)
    {
        // A bar that is too narrow is widened to 11 and moved so that it ends 2 points short of
        // its old right edge: x 100 with width 8 becomes x 95 with width 11, ending at 106 instead
        // of 108. The horizontal branch does the same with y and height.
        if (w < g)
        {
            x -= g - w + 2;
            w = g;
        }
        h -= 1;
    }
    else if (h < g)
    {
        y -= g - h + 2;
        h = g;
    }
    else
    {
        x += 1;
        y -= 2;
        w -= 2;
    }
    const SXSystemRect frame{x, y, w, h};
    if (m_oScroller)
    {
        if (!(m_oScroller->m_Frame == frame))
        {
            // Requested twice because RequestDisplay reads the current frame: first for the area
            // being left, then for the one being taken.
            RequestDisplay();
            m_oScroller->m_Frame = frame;
            RequestDisplay();
        }
        return;
    }
    // The new scroller has value and proportion 0, hence no knob until the owner fills them in.
    m_oScroller = SXScroller{};
    m_oScroller->m_Frame = frame;
    RequestDisplay();
}

void GXScrollDelegate::scrolled(EScrollerPart ePart)
{
    switch (ePart)
    {
    case EScrollerPart::kDecrementPage:
        m_pOwner->OSDecrementPage();
        break;
    case EScrollerPart::kKnob:
        // The drag has already set the value; passing it to the owner turns it into a position.
        m_pOwner->OSSetProportionalScrollPosition(m_oScroller ? m_oScroller->m_fValue : 0.0f);
        break;
    case EScrollerPart::kIncrementPage:
        m_pOwner->OSIncrementPage();
        break;
    case EScrollerPart::kDecrementLine:
        m_pOwner->OSDecrement();
        break;
    case EScrollerPart::kIncrementLine:
        m_pOwner->OSIncrement();
        break;
    case EScrollerPart::kNoPart:
    case EScrollerPart::kKnobSlot:
        break;
    }
    // Told after the owner has changed, so the element can read the new position from the bar.
    if (m_pElement != nullptr)
        m_pElement->OnXScroll(m_nID);
}

double GXScrollDelegate::Along(double x, double y) const
{
    return m_oScroller->IsVertical() ? y - m_oScroller->m_Frame.y : x - m_oScroller->m_Frame.x;
}

void GXScrollDelegate::TrackStart(const SRealPoint& at)
{
    const double x = at.x;
    const double y = at.y;
    m_ofKnobGrip.reset();
    if (!m_oScroller)
        return;
    const EScrollerPart ePart = m_oScroller->HitPart(x, y);
    if (ePart == EScrollerPart::kNoPart)
        return;
    if (ePart == EScrollerPart::kKnob)
    {
        // Knob() has a value here because HitPart answers kKnob just when it does. A press at 49
        // on a knob starting at 46 stores a grip of 3. Nothing scrolls yet and the element is not
        // told.
        m_ofKnobGrip = Along(x, y) - m_oScroller->Knob()->first;
        return;
    }
    scrolled(ePart);
}

void GXScrollDelegate::TrackContinue(const SRealPoint& at)
{
    const double x = at.x;
    const double y = at.y;
    // Without a grip the press was not on the knob, so moving the mouse after an arrow or page
    // press does nothing.
    if (!m_oScroller || !m_ofKnobGrip)
        return;
    // Asked again at each move, since the element may change the range or disable the bar in
    // response to the last one.
    const auto knob = m_oScroller->Knob();
    if (!knob)
        return;
    const double fLength =
        m_oScroller->IsVertical() ? m_oScroller->m_Frame.height : m_oScroller->m_Frame.width;
    const double fSlide = fLength - 2 * m_oScroller->ArrowLength() - knob->second;
    if (fSlide <= 0.0)
        return;
    // Taking off the grip keeps the knob from jumping to the pointer. With the grip of 3, moving
    // to 66 gives 66 - 3 - 11 = 52, and 52 / 70 is about 0.743. Beyond either end the value stops
    // at 0 or 1.
    const double fStart = Along(x, y) - *m_ofKnobGrip - m_oScroller->ArrowLength();
    m_oScroller->m_fValue = static_cast<float>(std::clamp(fStart / fSlide, 0.0, 1.0));
    RequestDisplay();
    scrolled(EScrollerPart::kKnob);
}

void GXScrollDelegate::TrackEnd()
{
    m_ofKnobGrip.reset();
}
