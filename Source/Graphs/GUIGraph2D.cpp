#include "Graphs/GUIGraph2D.h"

#include "Pages/SNonPageRefIDs.h"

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

bool GUIGraph2D::GetNonPageRefIDs(void* pRequest)
{
    auto* pRefs = static_cast<SNonPageRefIDs*>(pRequest);
    if (pRefs == nullptr || pRefs->m_bOwn)
        return false;
    for (uint64_t nID : GetBaseAndTraceIDs())
    {
        if (GStdObject* pColumn = GStdObject::GetStdObjectPtr(nID))
        {
            pRefs->m_vIDs.push_back(nID);
            pColumn->GetNonPageRefIDs(&pRefs->m_vIDs);
        }
    }
    return true;
}
