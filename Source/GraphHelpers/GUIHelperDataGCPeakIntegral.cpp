#include "GraphHelpers/GUIHelperDataGCPeakIntegral.h"

#include "Base/GTextUtils.h"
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
// The baseline's two ends: the first point of the leftmost peak and the last of the rightmost.
bool BaselineEnds(GUIHelperDataGCPeakIntegral& peak, SRealPoint* pA, SRealPoint* pB)
{
    const std::vector<SRealPoint> vLeft = peak.GetGroupLeftmost()->GetPointsForIntegralCalculation();
    const std::vector<SRealPoint> vRight = peak.GetGroupRightmost()->GetPointsForIntegralCalculation();
    if (vLeft.empty() || vRight.empty())
        return false;
    *pA = vLeft.front();
    *pB = vRight.back();
    return true;
}
} // namespace

double GUIHelperDataGCPeakIntegral::GetBaselineSlope()
{
    SRealPoint a;
    SRealPoint b;
    if (!BaselineEnds(*this, &a, &b) || a.x == b.x)
        return 0.0;
    return (a.y - b.y) / (a.x - b.x);
}

double GUIHelperDataGCPeakIntegral::GetBaselineYIntercept()
{
    SRealPoint a;
    SRealPoint b;
    if (!BaselineEnds(*this, &a, &b))
        return 0.0;
    const double q = a.x != b.x ? (a.y - b.y) / (a.x - b.x) : std::nan("");
    return a.y - a.x * q;
}

double GUIHelperDataGCPeakIntegral::CalculateIntegral()
{
    const double fTotal = GUIHelperDataIntegral::CalculateIntegral();
    const std::vector<SRealPoint> vPoints = GetPointsForIntegralCalculation();
    if (vPoints.empty() || m_vAreaOutline.empty())
        return 0.0;
    const double m = GetBaselineSlope();
    const double c = GetBaselineYIntercept();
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
    return fTotal - std::fabs(fBaseline);
}

SRealPoint GUIHelperDataGCPeakIntegral::GetMaxYValuePoint()
{
    SRealPoint best{0.0, 0.0};
    for (const SRealPoint& point : GetPointsForIntegralCalculation())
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
