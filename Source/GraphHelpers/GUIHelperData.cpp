#include "GraphHelpers/GUIHelperData.h"

#include "Graphs/GUIGraph2D.h"

GUIHelperData::GUIHelperData(EStdObjectType eType, GStdObject* pParent) : GUIHelper(eType, pParent)
{
}

GUIHelperData::~GUIHelperData() = default;

GUIGraph2D* GUIHelperData::GetGraph2D()
{
    return dynamic_cast<GUIGraph2D*>(GetSubordinateToPtr());
}

uint64_t GUIHelperData::GetBaseColumnID()
{
    const GUIGraph2D* pGraph = GetGraph2D();
    if (pGraph == nullptr)
        return 0;
    const uint64_t nPaired = pGraph->GetBaseIDFromTraceID(static_cast<unsigned long>(m_nTraceColumnID));
    return nPaired != 0 ? nPaired : pGraph->GetBaseColumnID();
}

void GUIHelperData::SetInitialRange(double fStart, double fEnd, uint64_t nDataID)
{
    m_fRangeStart = fStart;
    m_fRangeEnd = fEnd;
    m_nTraceColumnID = nDataID;
    m_bRangeSet = true;
}
