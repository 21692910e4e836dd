#include "Graphs/GUIGraph.h"

namespace
{
bool IsAnalysisMessage(GMsg::EMessage eMessage)
{
    return (eMessage >= GMsg::kExamineOn && eMessage <= GMsg::kInterpolateToggle) ||
           (eMessage >= GMsg::kZoomIn && eMessage <= GMsg::kAutoscaleFromZero) ||
           eMessage == GMsg::kKeyboardEvent || eMessage == GMsg::kSetUpNewObject;
}
} // namespace

GUIGraph::GUIGraph(EStdObjectType eType, GStdObject* pParent) : GUIObject(eType, pParent)
{
}

GUIGraph::~GUIGraph() = default;

int64_t GUIGraph::Message(GMsg::EMessage eMessage, void* pData)
{
    if (!IsAnalysisMessage(eMessage))
        return GUIObject::Message(eMessage, pData);
    m_vAnalysisMessages.push_back(eMessage);
    switch (eMessage)
    {
    case GMsg::kExamineOn:
    case GMsg::kExamineOff:
        m_bShowExamine = eMessage == GMsg::kExamineOn;
        break;
    case GMsg::kTangentOn:
    case GMsg::kTangentOff:
        m_bShowTangent = eMessage == GMsg::kTangentOn;
        break;
    case GMsg::kLegendOn:
    case GMsg::kLegendOff:
        m_bShowLegend = eMessage == GMsg::kLegendOn;
        break;
    case GMsg::kInterpolateOn:
    case GMsg::kInterpolateOff:
        m_bShowInterpolate = eMessage == GMsg::kInterpolateOn;
        break;
    default:
        break;
    }
    const auto it = m_AnalysisResults.find(eMessage);
    return it != m_AnalysisResults.end() ? it->second : 0;
}
