#include "Graphs/GUIGraph2D.h"
#include "Pages/GUIArrowhead.h"

#include <cmath>
#include <limits>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Where the value lies between the axis ends, 0 to 1; NaN for a value a logarithmic axis cannot show.
double Fraction(double fValue, double fMin, double fMax, bool bLog)
{
    if (bLog)
    {
        if (!(fValue > 0) || !(fMin > 0) || !(fMax > 0))
            return kNaN;
        fValue = std::log10(fValue);
        fMin = std::log10(fMin);
        fMax = std::log10(fMax);
    }
    return fMax != fMin ? (fValue - fMin) / (fMax - fMin) : kNaN;
}

double FromFraction(double fFraction, double fMin, double fMax, bool bLog)
{
    if (bLog)
    {
        if (!(fMin > 0) || !(fMax > 0))
            return kNaN;
        return std::pow(10.0, std::log10(fMin) + fFraction * (std::log10(fMax) - std::log10(fMin)));
    }
    return fMin + fFraction * (fMax - fMin);
}
} // namespace

SRealPoint GUIGraph2D::XConvertDataToBoundsPoint(const SRealPoint& data, bool bRightAxis)
{
    const GRealRect b = GetXBounds();
    const double fx = Fraction(data.x, m_fBaseMin, m_fBaseMax, m_bXLog);
    const double fy = bRightAxis ? Fraction(data.y, m_fRightMin, m_fRightMax, m_bRightLog)
                                 : Fraction(data.y, m_fLeftMin, m_fLeftMax, m_bLeftLog);
    return SRealPoint{fx * b.Width(), (1.0 - fy) * b.Height()};
}

SRealPoint GUIGraph2D::XConvertBoundsToDataPoint(const SRealPoint& logical, bool bRightAxis)
{
    const GRealRect b = GetXBounds();
    const double fx = b.Width() != 0 ? logical.x / b.Width() : kNaN;
    const double fy = b.Height() != 0 ? 1.0 - logical.y / b.Height() : kNaN;
    return SRealPoint{FromFraction(fx, m_fBaseMin, m_fBaseMax, m_bXLog),
                      bRightAxis ? FromFraction(fy, m_fRightMin, m_fRightMax, m_bRightLog)
                                 : FromFraction(fy, m_fLeftMin, m_fLeftMax, m_bLeftLog)};
}

GRealRect GUIGraph2D::XGetLegalRectForArrowheads()
{
    // Until a layout gave a plot area, the whole graph stands for it, as in the conversions.
    const GRealRect D = GetXDataBounds();
    if (D.IsEmpty())
        return GetXBounds();
    // The plot area as the axes span it: a graph too small for its labels has the area turned over,
    // and its axes lay their ranges out from its edges, where the anchors' points are then found.
    const SRealPoint a = XConvertDataToLogicalPoint(SRealPoint{m_fBaseMin, m_fLeftMin}, false);
    const SRealPoint b = XConvertDataToLogicalPoint(SRealPoint{m_fBaseMax, m_fLeftMax}, false);
    GRealRect plot = std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y)
                         ? GRealRect(a.x, a.y, b.x, b.y)
                         : D;
    plot.Normalize();
    return XConvertObjectToPageRect(plot);
}

bool GUIGraph2D::XSetArrowheadAnchorFromLogicalPoint(GUIArrowhead* pArrowhead, const SRealPoint& point)
{
    if (pArrowhead == nullptr)
        return false;
    const SRealPoint data =
        XConvertLogicalToDataPoint(XConvertPageToObjectPoint(point), pArrowhead->m_bRightYAxis);
    if (!std::isfinite(data.x) || !std::isfinite(data.y))
        return false;
    pArrowhead->m_anchor = data;
    return true;
}

bool GUIGraph2D::IsLaidOutForItsSize() const
{
    const GRealRect b = GetXBounds();
    return !GetXDataBounds().IsEmpty() && m_LaidOutBounds.Width() == b.Width() &&
           m_LaidOutBounds.Height() == b.Height();
}

void GUIGraph2D::XSetArrowheadPositionFromAnchor(GUIArrowhead* pArrowhead)
{
    // Until a layout for its size gives the axes their places (on a page not shown since it was opened or
    // refitted), where the anchor lies is not known: the arrowhead stays where the refit put it, and the
    // layout, which announces its new plot area, sends it to its anchor.
    if (pArrowhead == nullptr || !IsLaidOutForItsSize())
        return;
    CentreArrowheadOnItsPoint(pArrowhead, XConvertObjectToPagePoint(XConvertDataToLogicalPoint(
                                              pArrowhead->m_anchor, pArrowhead->m_bRightYAxis)));
}
