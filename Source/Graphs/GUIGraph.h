#pragma once

#include "Pages/GUIObject.h"

#include <map>
#include <vector>

// The base of the Cartesian, histogram and FFT graphs. Until graphs draw and analyse, a graph keeps the
// analysis messages it was sent and answers each with the result set for it (0 by default), and keeps the
// show flags that the page's toggles read.
class GUIGraph : public GUIObject
{
public:
    GUIGraph(EStdObjectType eType, GStdObject* pParent);
    ~GUIGraph() override;

    int64_t Message(GMsg::EMessage eMessage, void* pData) override;

    // The step by which helpers and annotations of a graph are offset from each other.
    static constexpr double gHelperOffset = 0.75;

    std::vector<GMsg::EMessage> m_vAnalysisMessages;
    std::map<GMsg::EMessage, int64_t> m_AnalysisResults;
    bool m_bShowExamine = false;
    bool m_bShowTangent = false;
    bool m_bShowLegend = false;
    bool m_bShowInterpolate = false;
    bool IsShowTangentPossible() const { return m_bTangentPossible; }
    bool m_bTangentPossible = true;
};
