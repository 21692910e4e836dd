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
    // The graph keeps one base column for all its traces so far, so the trace's base is the graph's.
    const GUIGraph2D* pGraph = GetGraph2D();
    return pGraph != nullptr ? pGraph->GetBaseColumnID() : 0;
}
