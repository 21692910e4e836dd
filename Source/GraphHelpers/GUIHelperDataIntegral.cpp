#include "GraphHelpers/GUIHelperDataIntegral.h"

#include "App/GApplicationBrain.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Graphs/GUIGraph2D.h"

#include <algorithm>
#include <limits>

namespace
{
bool IsColumn(uint64_t nID)
{
    return nID != 0 && dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)) != nullptr;
}
} // namespace

GUIHelperDataIntegral::GUIHelperDataIntegral(GStdObject* pParent)
    : GUIHelperData(kStdObjectTypePageHelperDataIntegral, pParent)
{
}

GUIHelperDataIntegral::~GUIHelperDataIntegral() = default;

int64_t GUIHelperDataIntegral::Message(GMsg::EMessage eMessage, void* pData)
{
    const int64_t nResult = GUIHelperData::Message(eMessage, pData);
    // After reading, the outline is rebuilt from the data: it is never stored.
    if (eMessage == GMsg::kRecalculate)
        UpdateCalculation();
    return nResult;
}

void GUIHelperDataIntegral::UpdateCalculation()
{
    GUIHelperData::UpdateCalculation();
    const GUIGraph2D* pGraph = GetGraph2D();
    if (pGraph == nullptr || !IsColumn(m_nTraceColumnID) ||
        !IsColumn(pGraph->GetBaseIDFromTraceID(static_cast<unsigned long>(m_nTraceColumnID))))
        return;
    CalculateIntegral();
    Refresh();
}

std::vector<SRealPoint> GUIHelperDataIntegral::GetPointsForIntegralCalculation()
{
    std::vector<SRealPoint> vPoints;
    const GUIGraph2D* pGraph = GetGraph2D();
    GApplicationBrain* pApp = GetAppBrain();
    if (pGraph == nullptr || pApp == nullptr || pApp->m_pDataWorld == nullptr)
        return vPoints;
    const uint64_t nBaseID = pGraph->GetBaseIDFromTraceID(static_cast<unsigned long>(m_nTraceColumnID));
    if (!IsColumn(m_nTraceColumnID) || !IsColumn(nBaseID))
        return vPoints;
    // A NaN low end makes the data world take every valid point.
    const double fLow =
        m_bUseEntireRange ? std::numeric_limits<double>::quiet_NaN() : std::min(m_fRangeStart, m_fRangeEnd);
    const double fHigh = std::max(m_fRangeStart, m_fRangeEnd);
    pApp->m_pDataWorld->GetValidPointsInRangeWithEndPoints(&vPoints, nBaseID, m_nTraceColumnID, fLow, fHigh,
                                                           pGraph->GetID());
    return vPoints;
}

double GUIHelperDataIntegral::CalculateIntegral()
{
    m_vAreaOutline.clear();
    const std::vector<SRealPoint> vPoints = GetPointsForIntegralCalculation();
    const std::size_t n = vPoints.size();
    if (n < 2)
        return 0.0;
    double fSum = 0.0;
    m_vAreaOutline.reserve(n + 2);
    for (std::size_t i = 1; i < n; ++i)
    {
        const SRealPoint& p = vPoints[i - 1];
        const SRealPoint& q = vPoints[i];
        if (i == 1)
            m_vAreaOutline.push_back(SRealPoint{p.x, 0.0});
        // Equal x values add nothing; a NaN one makes the sum NaN.
        if (!(q.x == p.x))
            fSum += (q.x - p.x) * (p.y + q.y) * 0.5;
        m_vAreaOutline.push_back(p);
        if (i == n - 1)
        {
            m_vAreaOutline.push_back(q);
            m_vAreaOutline.push_back(SRealPoint{q.x, 0.0});
        }
    }
    return fSum;
}
