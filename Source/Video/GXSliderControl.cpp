/*
 * Turns pointer positions into a percentage and the percentage into a thumb on the bar.
 * m_fPosition is the one value kept: HandleMouseDown and SetSliderPositionAsPercent write it
 * within 0 to 100, and the rectangles are worked out afresh from it and m_Bounds.
 */
#include "Video/GXSliderControl.h"

#include "Pages/GDrawing.h"
#include "Pages/GXStPen.h"
#include "Pages/SXMouseState.h"
#include "Pages/Types/GXColor.h"
#include "Video/GXController.h"

#include <algorithm>

GXSliderControl::~GXSliderControl() = default;

double GXSliderControl::ThumbWidth()
{
    const double fLogical = GDrawing::g_nScaleFactorByMonitorScaleType[GDrawing::gLogicalMonitorScaleType];
    return GXController::LogicalDistance(static_cast<int>(fLogical * 16));
}

GRealRect GXSliderControl::GetSliderBarRect() const
{
    const double m = ThumbWidth();
    // Bounds from 0 to 16 put the bar at 4 to 12. The inset at each end is a whole thumb width, so
    // half a thumb still fits beyond the bar at 0 and at 100.
    const double fTop = (m_Bounds.top + m_Bounds.bottom) / 2.0 - 0.25 * m_Bounds.Height();
    return GRealRect(m_Bounds.left + m, fTop, m_Bounds.right - m, fTop + 0.5 * m_Bounds.Height());
}

double GXSliderControl::GetSliderThumbPosition() const
{
    const GRealRect bar = GetSliderBarRect();
    // A bar from 16 to 216 at 25 percent puts the thumb's centre at 66.
    return bar.left + bar.Width() * m_fPosition / 100.0;
}

GRealRect GXSliderControl::GetSliderThumbRect() const
{
    const GRealRect bar = GetSliderBarRect();
    const double x = GetSliderThumbPosition();
    const double m = ThumbWidth();
    return GRealRect(x - m / 2.0, bar.top, x + m / 2.0, bar.bottom);
}

bool GXSliderControl::PtIsInside(SRealPoint point)
{
    return m_Bounds.left < point.x && point.x < m_Bounds.right && m_Bounds.top < point.y &&
           point.y < m_Bounds.bottom;
}

void GXSliderControl::HandleMouseDown(const SXMouseState& state)
{
    if (!state.m_bButtonDown)
        return;
    const GRealRect bar = GetSliderBarRect();
    double w = bar.right - bar.left;
    // Avoids a division by zero. Bounds narrower than two thumb widths make w negative; the upper
    // limit of at least 0 then keeps clamp's range in order, and the position becomes 0.
    if (w == 0.0)
        w = 1.0;
    const double d = std::clamp(state.m_Point.x - bar.left, 0.0, std::max(w, 0.0));
    m_fPosition = std::clamp(d / w * 100.0, 0.0, 100.0);
}

void GXSliderControl::SetSliderPositionAsPercent(double fPercent)
{
    m_fPosition = std::clamp(fPercent, 0.0, 100.0);
}

void GXSliderControl::XDraw(GXDrawingContext* pContext)
{
    if (pContext == nullptr)
        return;
    {
        // The bar is drawn first so that the thumb covers it, and the block ends its pen before
        // the next is set up.
        const SColor barColor = GXColor::GetStandardColor(kColorDarkGray);
        GXStPen pen(pContext, barColor, 0.0, kTickStyleSolid, barColor, kFillStyleFilled);
        pen.OSRectangle(GetSliderBarRect());
    }
    GXStPen pen(pContext, GXColor::GetStandardColor(kColorBlack), 0.0, kTickStyleSolid,
                GXColor::GetStandardColor(kColorLightGray), kFillStyleFilled);
    pen.OSRectangle(GetSliderThumbRect());
}
