#pragma once

#include "GraphHelpers/GUIHelper.h"
#include "GraphHelpers/SGUIHelperDlgOptions.h"
#include "Pages/Types/EPointProtectorStyle.h"

#include <vector>

class GColumn;
class GQBXData;
class GUIGraph2D;

// How one legend row's symbol is drawn.
struct SLegendLine
{
    SColor m_Color;
    EPointProtectorStyle m_eMarkerStyle = EPointProtectorStyle(0);
    double m_fMarkerSize = 0.0;
    bool m_bHasSymbol = true;
};

// The legend box of a 2-D graph (type 99), at most one per graph: a row per column and model the graph
// shows, each with a short line and the trace's marker, and on an FFT graph showing its peak the band of
// each column's largest value. The rows are rebuilt at every drawing, so they always match the graph.
class GUIHelperLegend : public GUIHelper
{
public:
    explicit GUIHelperLegend(GStdObject* pParent);
    ~GUIHelperLegend() override;

    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void CopyFromMostRecentlyCreated(GUIObject* pObject) override;
    cppstring GetContextualMenuString() override;
    // A new legend goes to the graph's top right corner.
    GRealRect GetWantedPlace() override;
    Size XComputeNewExtents(GXDrawingContext* pContext) override;
    void XDrawContent(GXDrawingContext* pContext) override;
    void RebuildContent(bool bFlag) override;

    static SGUIHelperLegendDlgOptions GetDefaultSGUIHelperLegendDlgOptions();
    SGUIHelperLegendDlgOptions GetSGUIHelperLegendDlgOptions() const override;
    void SetSGUIHelperLegendDlgOptions(const SGUIHelperLegendDlgOptions& options) override;

    std::vector<GQBXData*> GetLegendDataObjects();
    bool IsShowingFFTPeakFrequency();
    cppstring GetPeakFrequencyText(GColumn* pColumn);
    std::pair<double, double> GetFFTPeakFrequency(GColumn* pColumn);
    GUIGraph2D* GetGraph2D();

    std::vector<SLegendLine> m_vLegendLines;
};
