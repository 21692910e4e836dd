#include "Graphs/GUIGraph2D.h"

#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Objects/GDocument.h"

#include <algorithm>

GUIGraph2D::GUIGraph2D(EStdObjectType eType, GStdObject* pParent) : GUIGraph(eType, pParent)
{
    InitializeElementAreas();
    ++m_nBroadcastEnabled;
}

GUIGraph2D::~GUIGraph2D() = default;

void GUIGraph2D::DoAutoscale(int32_t nMode, const std::vector<SRealPoint>*)
{
    ++m_nAutoscaleCount;
    m_nLastAutoscaleMode = nMode;
}

std::vector<uint64_t> GUIGraph2D::GetBaseAndTraceIDs() const
{
    std::vector<uint64_t> vIDs;
    if (m_nBaseColumnID != 0)
        vIDs.push_back(m_nBaseColumnID);
    vIDs.insert(vIDs.end(), m_vTraceColumnIDs.begin(), m_vTraceColumnIDs.end());
    return vIDs;
}

bool GUIGraph2D::IsEmpty() const
{
    return m_nBaseColumnID == 0 && m_vTraceColumnIDs.empty();
}

void GUIGraph2D::SetBaseMin(double fValue, bool /*bBroadcast*/)
{
    m_fBaseMin = fValue;
}

void GUIGraph2D::SetBaseMax(double fValue, bool /*bBroadcast*/)
{
    m_fBaseMax = fValue;
}

void GUIGraph2D::SetXLog(bool bLog)
{
    m_bXLog = bLog;
}

void GUIGraph2D::SetTraceMin(double fValue, bool bLeft, bool /*bBroadcast*/)
{
    (bLeft ? m_fLeftMin : m_fRightMin) = fValue;
}

void GUIGraph2D::SetTraceMax(double fValue, bool bLeft, bool /*bBroadcast*/)
{
    (bLeft ? m_fLeftMax : m_fRightMax) = fValue;
}

void GUIGraph2D::SetStripChartWidth()
{
    m_bStripChart = true;
}

void GUIGraph2D::SetBaseColumnID(uint64_t nID, bool /*bUpdate*/)
{
    m_nBaseColumnID = nID;
}

void GUIGraph2D::ClearTraceIDPairs()
{
    m_vTraceColumnIDs.clear();
    m_vRightTraceColumnIDs.clear();
}

void GUIGraph2D::AppendTraceID(uint64_t nColumnID, int32_t nAxis)
{
    m_vTraceColumnIDs.push_back(nColumnID);
    if (nAxis != 0)
        m_vRightTraceColumnIDs.push_back(nColumnID);
}

std::vector<uint64_t> GUIGraph2D::GetLeftYAxisTraceIDs() const
{
    std::vector<uint64_t> vIDs;
    for (uint64_t nID : m_vTraceColumnIDs)
    {
        if (std::find(m_vRightTraceColumnIDs.begin(), m_vRightTraceColumnIDs.end(), nID) ==
            m_vRightTraceColumnIDs.end())
            vIDs.push_back(nID);
    }
    return vIDs;
}

std::vector<uint64_t> GUIGraph2D::GetRightYAxisTraceIDs() const
{
    return m_vRightTraceColumnIDs;
}

void GUIGraph2D::ValidateObjectIDs()
{
    GUIObject::ValidateObjectIDs();
    auto gone = [](uint64_t nID) { return GStdObject::GetStdObjectPtr(nID) == nullptr; };
    std::erase_if(m_vTraceColumnIDs, gone);
    std::erase_if(m_vRightTraceColumnIDs, gone);
}

uint64_t GUIGraph2D::GetDifferentBaseID(uint64_t nColumnID) const
{
    auto* pWorld = dynamic_cast<GDataWorld*>(GetStdObjectPtr(kStdObjectTypeDataWorld));
    if (pWorld == nullptr)
        return 0;
    for (uint64_t nTraceID : m_vTraceColumnIDs)
    {
        const GColumn* pTrace = pWorld->GetColumn(nTraceID);
        const auto* pSet = pTrace != nullptr ? dynamic_cast<const GDataSet*>(pTrace->GetParent()) : nullptr;
        const uint64_t nBaseID = pSet != nullptr ? pSet->GetTimeColumnID() : 0;
        if (nBaseID != 0 && nBaseID != nColumnID)
            return nBaseID;
    }
    return 0;
}

void GUIGraph2D::HideAllHelpersOnHiddenGraphs()
{
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    if (pDocument == nullptr)
        return;
    std::vector<uint64_t> vGraphs = pDocument->GetDeepOfType(kStdObjectTypePageGraphCartesian);
    for (EStdObjectType eType : {kStdObjectTypePageGraphHistogram, kStdObjectTypePageGraphFFT})
    {
        const std::vector<uint64_t> vMore = pDocument->GetDeepOfType(eType);
        vGraphs.insert(vGraphs.end(), vMore.begin(), vMore.end());
    }
    for (uint64_t nID : vGraphs)
    {
        auto* pGraph = dynamic_cast<GUIGraph2D*>(GetStdObjectPtr(nID));
        if (pGraph == nullptr || pGraph->IsVisible())
            continue;
        for (GStdObject* pHelper : pGraph->GetSubordinateObjects(kStdObjectTypeNone))
        {
            if (pHelper->m_eStdType >= kStdObjectTypePageHelperPointsTangent &&
                pHelper->m_eStdType <= kStdObjectTypePageHelperGCPeakIntegralSummary)
                pHelper->SetVisible(false);
        }
    }
}
