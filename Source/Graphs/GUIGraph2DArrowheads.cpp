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
    return GetXBounds();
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

void GUIGraph2D::XSetArrowheadPositionFromAnchor(GUIArrowhead* pArrowhead)
{
    if (pArrowhead == nullptr)
        return;
    const SRealPoint c = XConvertObjectToPagePoint(
        XConvertDataToLogicalPoint(pArrowhead->m_anchor, pArrowhead->m_bRightYAxis));
    const GRealRect b = pArrowhead->GetXBounds();
    pArrowhead->SetXBounds(
        GRealRect(c.x - b.Width() / 2, c.y - b.Height() / 2, c.x + b.Width() / 2, c.y + b.Height() / 2));
}
