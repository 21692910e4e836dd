/*
 * Lays out and paints the dial. ResizeElementAreas has to run before painting: it cuts the
 * interior into a name strip and the axis area below it, and picks the name's font size, which the
 * drawing methods then read back. XDrawSelf paints the background, name, axis and dial face, while
 * XDrawAfterCachedBitmap paints the needle, whose angle GetNeedleAngle works out from the current
 * value. Face and needle share one ellipse, centred on the bottom middle of the axis's hemisphere
 * rectangle.
 */
#include "TablesMeters/GUIGauge.h"

#include "Base/GUtils.h"
#include "Data/GColumn.h"
#include "Pages/GDrawing.h"
#include "Pages/GXDrawing.h"
#include "Pages/GXStClip.h"
#include "Pages/GXStPen.h"
#include "Pages/GXStTextPen.h"
#include "Pages/Types/GXColor.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
// With an interior 2.0 high, the name strip takes 0.33 and leaves 1.67 to the axis.
constexpr double kfColumnNameShare = 0.165;
// Fifty points make 49 chords; a sweep of 100 degrees gives about 2 degrees to each.
constexpr int kArcPoints = 50;

// Null when the ID names no object or one that is not a column, so callers test the result.
const GColumn* Column(uint64_t nID)
{
    return dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nID));
}

GFontSpec DefaultFont(int nSize)
{
    GFontSpec font;
    GDrawing::SetFontFromDefaultFontSpec(&font, true);
    font.m_nFontSize = nSize;
    return font;
}
} // namespace

void GUIGauge::ComputeTickValues()
{
    m_Axis.m_vColumnIDs = {static_cast<unsigned long>(m_nColumnID)};
    m_Axis.ComputeTickValues();
}

void GUIGauge::InitializeElementAreas()
{
    GXElementArea name;
    name.m_nPriority = 2;
    name.m_eCursorType = static_cast<ECursorType>(16);
    name.m_eAction = kActionMove;
    m_ElementAreas[kGXE_GaugeColumnName] = name;
    m_Axis.InitializeAxisElementAreas(&m_ElementAreas, cppstring());
}

void GUIGauge::ResizeElementAreas(GXDrawingContext* pContext)
{
    ComputeTickValues();
    GXPageElement::ResizeElementAreas(pContext);
    const GRealRect interior = GetXInteriorBounds();
    // The strip starts with no height, so a hidden name leaves the whole interior to the axis.
    GRealRect name(interior.left, interior.top, interior.right, interior.top);
    if (!m_bHideColumnName)
    {
        name.bottom = interior.top + kfColumnNameShare * interior.Height();
        // Text can be measured only with a context; without one the font size keeps its earlier
        // value.
        if (pContext != nullptr)
        {
            const GColumn* pColumn = Column(m_nColumnID);
            const cppstring sText = pColumn != nullptr ? pColumn->GetName() : cppstring(L"test");
            // Sizes are tried upwards until the text is too wide or too high, and the last that
            // fitted stays. If 12 fits and 13 does not, the result is 12. It ends at 3 when even 4
            // is too large, and at 199 at most.
            int nSize = 3;
            for (int nTry = 4; nTry < 200; ++nTry)
            {
                const GFontSpec font = DefaultFont(nTry);
                GXStTextPen pen(pContext, &font);
                const SRealPoint extent = pen.OSGetDrawAtPointExtent(sText);
                if (extent.x > name.Width() || extent.y > name.Height())
                    break;
                nSize = nTry;
            }
            m_nColumnNameFontSize = nSize;
        }
    }
    m_ElementAreas[kGXE_GaugeColumnName].m_Rect = name;
    m_Axis.SetXBounds(GRealRect(interior.left, name.bottom, interior.right, interior.bottom), pContext);
}

cppstring GUIGauge::ChooseColumnNameText(GXDrawingContext* pContext, double fWidth)
{
    auto* pColumn = const_cast<GColumn*>(Column(m_nColumnID));
    if (pColumn == nullptr)
        return cppstring();
    const GFontSpec font = DefaultFont(m_nColumnNameFontSize);
    GXStTextPen pen(pContext, &font);
    const cppstring vForms[] = {pColumn->GetNameWithUnits(), pColumn->GetName(),
                                pColumn->GetShortNameWithUnits(), pColumn->GetShortName()};
    for (const cppstring& sForm : vForms)
    {
        // An empty form is passed over; with no width to speak of it would otherwise win and leave
        // the strip blank.
        if (!sForm.empty() && pen.OSGetDrawAtPointExtent(sForm).x <= fWidth)
            return sForm;
    }
    // Nothing fits, so the caller gets a text wider than the width it asked for.
    return vForms[0];
}

void GUIGauge::XDrawSelf(GXDrawingContext* pContext)
{
    const GRealRect interior = GetXInteriorBounds();
    GXStClip clip(pContext, interior, false);
    GXDrawing::XDraw3DRectangle(pContext, interior, true, GXColor::GetStandardColor(kColorLightGray), false);
    if (!m_bHideColumnName && Column(m_nColumnID) != nullptr)
        XDrawColumnName(pContext);
    m_Axis.XDraw(pContext);
    // The filled face goes on after the axis, so it covers whatever the axis painted beneath it.
    XDrawArc(pContext);
}

void GUIGauge::XDrawColumnName(GXDrawingContext* pContext)
{
    const GColumn* pColumn = Column(m_nColumnID);
    if (pColumn == nullptr)
        return;
    const GRealRect area = m_ElementAreas[kGXE_GaugeColumnName].m_Rect;
    const cppstring sText = ChooseColumnNameText(pContext, area.Width());
    GFontSpec font = DefaultFont(m_nColumnNameFontSize);
    font.m_Color = pColumn->m_Color;
    font.m_nJustification = 1;
    GXStTextPen pen(pContext, &font);
    pen.OSDrawInRect(sText, area, area);
}

void GUIGauge::XDrawArc(GXDrawingContext* pContext)
{
    const GRealRect& r = m_Axis.m_HemisphereRect;
    const double cx = (r.left + r.right) / 2.0;
    const double y0 = r.bottom;
    const double rx = r.Width() / 2.0;
    const double ry = r.Height();
    const double s = m_Axis.m_fSweep;
    // Centres the sweep on the vertical. For a sweep of 100 degrees the arc starts at 140 degrees
    // on the left and ends at 40 on the right.
    const double a0 = (std::numbers::pi + s) / 2.0;
    std::vector<SRealPoint> vPoints;
    vPoints.reserve(kArcPoints + 2);
    for (int i = 0; i < kArcPoints; ++i)
    {
        // Dividing by one less than the number of points puts the last point exactly on the right
        // end of the sweep.
        const double a = a0 - i * s / (kArcPoints - 1);
        vPoints.push_back({cx + rx * std::cos(a), y0 - ry * std::sin(a)});
    }
    // The centre and the first point again close the outline into a pie slice.
    vPoints.push_back({cx, y0});
    vPoints.push_back(vPoints.front());
    {
        GXStPen pen(pContext, m_backgroundColor, 0.0, kTickStyleSolid, m_backgroundColor, kFillStyleFilled);
        pen.OSPolygon(vPoints);
    }
    const SColor black = GXColor::GetStandardColor(kColorBlack);
    GXStPen pen(pContext, black, 0.0, kTickStyleSolid, black, kFillStyleOutline);
    // The angle a0 is a parameter of the ellipse, while the arc call takes the true angle above
    // the horizontal, so it is converted. With a0 at 140 degrees, t is 40 degrees on a circle but
    // about 23 when rx is twice ry. The arc runs over what remains between the two ends.
    const double t = std::atan(-ry * std::sin(a0) / (rx * std::cos(a0)));
    pen.OSArcSpecial(GRealRect(r.left, r.top, r.right, r.top + 2.0 * ry), t, std::numbers::pi - 2.0 * t);
}

double GUIGauge::GetNeedleAngle() const
{
    const double fMin = m_Axis.m_fMin;
    const double fMax = m_Axis.m_fMax;
    const double v = m_fValue;
    if (GUtils::IsBetween(fMin, v, fMax))
        return m_Axis.XGetHemisphereAngleFromData(v);
    // Pinned at the end the value passed.
    const bool bBelowMin = (fMin <= fMax && v < fMin) || (fMin > fMax && v > fMin);
    return m_Axis.XGetHemisphereAngleFromData(bBelowMin ? fMin : fMax);
}

void GUIGauge::XDrawAfterCachedBitmap(GXDrawingContext* pContext)
{
    const double theta = GetNeedleAngle();
    if (std::isfinite(theta))
    {
        const GRealRect& r = m_Axis.m_HemisphereRect;
        const double cx = (r.left + r.right) / 2.0;
        const double y0 = r.bottom;
        const double rx = r.Width() / 2.0;
        const double ry = r.Height();
        // The point at a share of the way from the centre to the ellipse; the sine is subtracted
        // because y grows downwards.
        auto at = [&](double fShare, double a) {
            return SRealPoint{cx + fShare * rx * std::cos(a), y0 - fShare * ry * std::sin(a)};
        };
        const SColor black = GXColor::GetStandardColor(kColorBlack);
        GXStPen pen(pContext, black, 0.0, kTickStyleSolid, black, kFillStyleFilled);
        // A kite: the tip touches the ellipse, the two shoulders sit at a fifth of the radius, 0.2
        // radians to either side, and the tail is the centre.
        pen.OSPolygon({at(0.2, theta - 0.2), at(1.0, theta), at(0.2, theta + 0.2), {cx, y0}});
        const double fHub = 0.025 * rx;
        pen.OSOval(GRealRect(cx - fHub, y0 - fHub, cx + fHub, y0 + fHub));
    }
    // Outside the condition, so the base still draws when there is no needle.
    GXPageElement::XDrawAfterCachedBitmap(pContext);
}
