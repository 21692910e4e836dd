#include "GraphHelpers/GUIHelperDataGCPeakIntegral.h"

#include "Base/GTextUtils.h"
#include "Data/GColumn.h"
#include "GraphHelpers/StHelperPointsPass.h"
#include "Graphs/GUIGraph2D.h"
#include "Pages/GXPaddingValue.h"
#include "Pages/GXStClip.h"
#include "Pages/GXStTextPen.h"
#include "Base/SStdIDPair.h"
#include "FileFormat/GFileIO.h"
#include "Objects/StBroadcastHold.h"

#include <cmath>
#include <vector>

GUIHelperDataGCPeakIntegral::GUIHelperDataGCPeakIntegral(GStdObject* pParent)
    : GUIHelperDataIntegral(kStdObjectTypePageHelperDataGCPeakIntegral, pParent)
{
    m_bLocked = true;
}

GUIHelperDataGCPeakIntegral::~GUIHelperDataGCPeakIntegral() = default;

GUIHelperDataGCPeakIntegral* GUIHelperDataGCPeakIntegral::GetGroupLeftmost() const
{
    auto* pPeak = dynamic_cast<GUIHelperDataGCPeakIntegral*>(GetStdObjectPtr(m_nGroupLeftmostID));
    return pPeak != nullptr ? pPeak : const_cast<GUIHelperDataGCPeakIntegral*>(this);
}

GUIHelperDataGCPeakIntegral* GUIHelperDataGCPeakIntegral::GetGroupRightmost() const
{
    auto* pPeak = dynamic_cast<GUIHelperDataGCPeakIntegral*>(GetStdObjectPtr(m_nGroupRightmostID));
    return pPeak != nullptr ? pPeak : const_cast<GUIHelperDataGCPeakIntegral*>(this);
}

void GUIHelperDataGCPeakIntegral::SetGroupLeftmost(GUIHelperDataGCPeakIntegral* pPeak)
{
    m_nGroupLeftmostID = pPeak != nullptr && pPeak != this ? pPeak->GetID() : 0;
}

void GUIHelperDataGCPeakIntegral::SetGroupRightmost(GUIHelperDataGCPeakIntegral* pPeak)
{
    m_nGroupRightmostID = pPeak != nullptr && pPeak != this ? pPeak->GetID() : 0;
}

namespace
{
// The slope of the baseline from a to b, and its intercept; a baseline whose ends share an x has slope 0
// and no intercept.
void Line(const SRealPoint& a, const SRealPoint& b, double* pSlope, double* pIntercept)
{
    const bool bDistinct = !(a.x == b.x);
    *pSlope = bDistinct ? (a.y - b.y) / (a.x - b.x) : 0.0;
    const double q = bDistinct ? (a.y - b.y) / (a.x - b.x) : std::nan("");
    *pIntercept = a.y - a.x * q;
}
} // namespace

void GUIHelperDataGCPeakIntegral::Baseline(const std::vector<SRealPoint>& vOwn, double* pSlope,
                                           double* pIntercept)
{
    *pSlope = 0.0;
    *pIntercept = 0.0;
    GUIHelperDataGCPeakIntegral* pLeft = GetGroupLeftmost();
    GUIHelperDataGCPeakIntegral* pRight = GetGroupRightmost();
    // The outer peaks' ends only, when they are other peaks.
    SRealPoint a;
    SRealPoint b;
    SRealPoint unused;
    if (pLeft == this ? vOwn.empty() : !pLeft->GetEndsOfIntegralPoints(&a, &unused))
        return;
    if (pRight == this ? vOwn.empty() : !pRight->GetEndsOfIntegralPoints(&unused, &b))
        return;
    if (pLeft == this)
        a = vOwn.front();
    if (pRight == this)
        b = vOwn.back();
    Line(a, b, pSlope, pIntercept);
}

double GUIHelperDataGCPeakIntegral::GetBaselineSlope()
{
    double m = 0.0;
    double c = 0.0;
    Baseline(GetPointsForIntegralCalculation(), &m, &c);
    return m;
}

double GUIHelperDataGCPeakIntegral::GetBaselineYIntercept()
{
    double m = 0.0;
    double c = 0.0;
    Baseline(GetPointsForIntegralCalculation(), &m, &c);
    return c;
}

double GUIHelperDataGCPeakIntegral::CalculateIntegral()
{
    // The peak and its group's outer peaks lie on one trace: it is read once.
    const StHelperPointsPass pass;
    const std::vector<SRealPoint> vPoints = GetPointsForIntegralCalculation();
    const double fTotal = CalculateIntegralOfPoints(vPoints);
    if (vPoints.empty() || m_vAreaOutline.empty())
        return 0.0;
    double m = 0.0;
    double c = 0.0;
    Baseline(vPoints, &m, &c);
    double fBaseline = 0.0;
    for (std::size_t i = 1; i < vPoints.size(); ++i)
    {
        const SRealPoint& p = vPoints[i - 1];
        const SRealPoint& q = vPoints[i];
        if (q.x != p.x)
            fBaseline += (q.x - p.x) * ((m * q.x + c) + (m * p.x + c)) * 0.5;
    }
    SRealPoint& first = m_vAreaOutline.front();
    first.y = m * first.x + c;
    SRealPoint& last = m_vAreaOutline.back();
    last.y = m * last.x + c;
    // Signed: the area between the trace and a baseline below zero is the trace's integral less the
    // baseline's, not less its size.
    return fTotal - fBaseline;
}

SRealPoint GUIHelperDataGCPeakIntegral::GetMaxYValuePoint()
{
    const std::vector<SRealPoint> vPoints = GetPointsForIntegralCalculation();
    if (vPoints.empty())
        return SRealPoint{0.0, 0.0};
    // From the first point, so that a peak below zero has its own retention time.
    SRealPoint best = vPoints.front();
    for (const SRealPoint& point : vPoints)
    {
        if (point.y > best.y)
            best = point;
    }
    return best;
}

void GUIHelperDataGCPeakIntegral::UpdateCalculation()
{
    GUIHelperDataIntegral::UpdateCalculation();
    m_vDisplayStrings = {GTextUtils::LongToCPPString(m_nPeakNumber)};
}

bool GUIHelperDataGCPeakIntegral::GetEndPointForHelperLine(SRealPoint* pPoint)
{
    GUIGraph2D* pGraph = GetGraph2D();
    if (pGraph == nullptr || pPoint == nullptr)
        return false;
    const SRealPoint p = GetMaxYValuePoint();
    if (!pGraph->GetViewRect().IsInside(p))
        return false;
    *pPoint = p;
    return true;
}

void GUIHelperDataGCPeakIntegral::SetXBoundsForSubordinate(GXDrawingContext* pContext)
{
    GUIObject* pGraph = GetSubordinateToPtr();
    if (pGraph == nullptr || !IsMoveSubordinateWithParent())
        return;
    const StHelperFontSize size(this);
    const Size extents = XComputeNewExtents(pContext);
    const Size padding = XGetPadding();
    const GRealRect g = pGraph->GetXBounds();
    const double fLeft = g.left + m_SubordinateOffset.x;
    const double fTop = g.top + m_SubordinateOffset.y;
    SetXBounds(GRealRect(fLeft, fTop, fLeft + extents.first + padding.first, fTop + extents.second + padding.second));
    ConstrainToPage();
    XDelayedInvalidate();
    if (!m_bUserPositioned)
        CenterAndConstrainBounds();
}

void GUIHelperDataGCPeakIntegral::CenterAndConstrainBounds()
{
    GUIGraph2D* pGraph = GetGraph2D();
    if (pGraph == nullptr)
        return;
    SRealPoint mean{0, 0};
    for (const SRealPoint& p : m_vAreaOutline)
    {
        mean.x += p.x;
        mean.y += p.y;
    }
    if (!m_vAreaOutline.empty())
    {
        mean.x /= static_cast<double>(m_vAreaOutline.size());
        mean.y /= static_cast<double>(m_vAreaOutline.size());
    }
    const GRealRect g = pGraph->GetXBounds();
    const double cx = pGraph->XConvertDataToLogicalPoint(mean, false).x + g.left;
    const GRealRect current = GetXBounds();
    const double W = current.Width();
    const double H = current.Height();
    const double fTop = g.top + pGraph->GetXDataBounds().top + CloseBoxSize();
    const GRealRect r(cx - W / 2, fTop, cx + W / 2, fTop + H);
    SetXBounds(r);
    m_SubordinateOffset = SRealPoint{r.left - g.left, r.top - g.top};
    ConstrainBounds(GetXBounds(), SRealPoint{cx, fTop + H / 2});
}

void GUIHelperDataGCPeakIntegral::XDrawContent(GXDrawingContext* pContext)
{
    m_fontSpec.m_nJustification = 1;
    GRealRect r = GetXInteriorBounds();
    const double d = kfHelperTextLeftIndent.OSConvertFrom1_72ToSystemLogical(kfHelperTextLeftIndent.m_fValue);
    r = GRealRect(r.left + d, r.top + d, r.right - d, r.bottom - d);
    const GXStClip clip(pContext, r, false);
    const GFontSpec font = m_fontSpec;
    const GXStTextPen pen(pContext, &font);
    pen.OSDrawInRect(GTextUtils::LongToCPPString(m_nPeakNumber), r, r);
}

int32_t GUIHelperDataGCPeakIntegral::GetAreaPrecision()
{
    const auto* pData = dynamic_cast<const GColumn*>(GetStdObjectPtr(m_nTraceColumnID));
    return pData != nullptr ? pData->GetPrecision() : -1;
}

int32_t GUIHelperDataGCPeakIntegral::GetRetentionTimePrecision()
{
    const auto* pData = dynamic_cast<const GColumn*>(GetStdObjectPtr(GetBaseColumnID()));
    return pData != nullptr ? pData->GetPrecision() : -1;
}

bool GUIHelperDataGCPeakIntegral::DrawBrackets(bool bLeftEnd)
{
    return (bLeftEnd ? GetGroupLeftmost() : GetGroupRightmost()) == this;
}

void GUIHelperDataGCPeakIntegral::XUserChangedBounds(const GRealRect& oldBounds, const GRealRect& newBounds)
{
    GUIHelperDataIntegral::XUserChangedBounds(oldBounds, newBounds);
    m_bUserPositioned = true;
}

int64_t GUIHelperDataGCPeakIntegral::Message(GMsg::EMessage eMessage, void* pData)
{
    const int64_t nResult = GUIHelperDataIntegral::Message(eMessage, pData);
    if (eMessage != GMsg::kReplaceOldID)
        return nResult;
    if (const auto* pPair = static_cast<const SStdIDPair*>(pData))
    {
        if (m_nStoredLeftmostID == pPair->m_nOldID)
            m_nStoredLeftmostID = pPair->m_nNewID;
        if (m_nStoredRightmostID == pPair->m_nOldID)
            m_nStoredRightmostID = pPair->m_nNewID;
    }
    return 0;
}

void GUIHelperDataGCPeakIntegral::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteStartTag(pOut, kTagPageHelperDataGCPeakIntegral, true);
    WriteHelperDataElements(pOut);
    GFileIO::WriteValueElement(pOut, kTagGCPeakIntegralCompoundName, m_sCompoundName);
    GFileIO::WriteValueElement(pOut, kTagGCPeakIntegralPeakNumber, m_nPeakNumber);
    GFileIO::WriteValueElement(pOut, kTagGCPeakIntegralGroupLeftmostID, GetGroupLeftmost()->GetID());
    GFileIO::WriteValueElement(pOut, kTagGCPeakIntegralGroupRightmostID, GetGroupRightmost()->GetID());
    // For readers of the file: both are worked out again after reading.
    GFileIO::WriteValueElement(pOut, kTagGCPeakIntegralBaselineSlope, GetBaselineSlope());
    GFileIO::WriteValueElement(pOut, kTagGCPeakIntegralBaselineIntercept, GetBaselineYIntercept());
    GFileIO::WriteValueElement(pOut, kTagGCPeakIntegralUserPositioned, int(m_bUserPositioned));
    GFileIO::WriteEndTag(pOut, kTagPageHelperDataGCPeakIntegral, true);
}

bool GUIHelperDataGCPeakIntegral::ProcessTag(GFileIO& reader, ETagType eTag)
{
    StBroadcastHold hold(this);
    auto number = [&]() { return GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)); };
    switch (eTag)
    {
    case kTagGCPeakIntegralCompoundName:
        m_sCompoundName = reader.GetTagContent(eTag);
        return true;
    case kTagGCPeakIntegralPeakNumber:
        m_nPeakNumber = static_cast<uint16_t>(number());
        return true;
    case kTagGCPeakIntegralGroupLeftmostID:
        m_nStoredLeftmostID = static_cast<uint64_t>(number());
        return true;
    case kTagGCPeakIntegralGroupRightmostID:
        m_nStoredRightmostID = static_cast<uint64_t>(number());
        return true;
    case kTagGCPeakIntegralUserPositioned:
        m_bUserPositioned = number() == 1;
        return true;
    case kTagLocked:
        // A peak is always locked, whatever the file says.
        reader.GetTagContent(eTag);
        m_bLocked = true;
        return true;
    default:
        return GUIHelperDataIntegral::ProcessTag(reader, eTag);
    }
}
