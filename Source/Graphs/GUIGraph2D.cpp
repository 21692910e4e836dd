#include "Graphs/GUIGraph2D.h"

GUIGraph2D::GUIGraph2D(EStdObjectType eType, GStdObject* pParent) : GUIObject(eType, pParent)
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
