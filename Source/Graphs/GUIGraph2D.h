#pragma once

#include "Base/SRealPoint.h"
#include "Graphs/EAxisType.h"
#include "Graphs/GUIGraph.h"

#include <cstdint>
#include <vector>

struct SXMouseState;

// A graph with a base axis and left and right vertical axes: the Cartesian, histogram and FFT graphs.
// So far what page objects, pages and the bulk sources ask of it: helpers and annotations subordinate to
// one find it as their graph; it keeps its axis ranges and scales, base and trace columns, base name,
// title, double-Y switch and point settings, and rescales on request (counted, until the axes are drawn).
class GUIGraph2D : public GUIGraph
{
public:
    GUIGraph2D(EStdObjectType eType, GStdObject* pParent);
    ~GUIGraph2D() override;

    // Rescales the axes; the bulk sources and new default graphs pass mode 5 and no points.
    virtual void DoAutoscale(int32_t nMode, const std::vector<SRealPoint>* pPoints);
    // The base column, then the trace columns.
    std::vector<uint64_t> GetBaseAndTraceIDs() const;
    // No base and no trace column.
    bool IsEmpty() const;

    double GetBaseMin() const { return m_fBaseMin; }
    double GetBaseMax() const { return m_fBaseMax; }
    bool IsXLog() const { return m_bXLog; }
    void SetBaseMin(double fValue, bool bBroadcast);
    void SetBaseMax(double fValue, bool bBroadcast);
    void SetXLog(bool bLog);
    void SetTraceMin(double fValue, bool bLeft, bool bBroadcast);
    void SetTraceMax(double fValue, bool bLeft, bool bBroadcast);
    void SetBaseAutoscale(int32_t nKind) { m_nBaseAutoscale = nKind; }
    void SetStripChartWidth();

    uint64_t GetBaseColumnID() const { return m_nBaseColumnID; }
    void SetBaseColumnID(uint64_t nID, bool bUpdate);
    void ClearTraceIDPairs();
    // Axis 0 is the left axis, any other the right.
    void AppendTraceID(uint64_t nColumnID, int32_t nAxis);
    std::vector<uint64_t> GetLeftYAxisTraceIDs() const;
    std::vector<uint64_t> GetRightYAxisTraceIDs() const;
    cppstring GetBaseNameWithUnits() const { return m_sBaseNameWithUnits; }
    bool HasRightYAxis() const { return m_bPlotDoubleYAxis; }
    void ValidateObjectIDs() override;

    // -- Arrowheads (GUIGraph2DArrowheads.cpp): anchors are data points. Until the axes lay out a plot
    // area, it is the whole graph, and the axes run linearly (or by decades) across it.
    bool IsRightYAxisTraceID(uint64_t nColumnID) const;
    // Element coordinates of a data point on the left or right axis; NaN where an axis maps to no point.
    SRealPoint XConvertDataToLogicalPoint(const SRealPoint& data, bool bRightAxis);
    SRealPoint XConvertLogicalToDataPoint(const SRealPoint& logical, bool bRightAxis);
    GRealRect XGetLegalRectForArrowheads() override;
    bool XSetArrowheadAnchorFromLogicalPoint(GUIArrowhead* pArrowhead, const SRealPoint& point) override;
    void XSetArrowheadPositionFromAnchor(GUIArrowhead* pArrowhead) override;
    // Without the own flag: the base and trace columns and what they are calculated from.
    bool GetNonPageRefIDs(void* pRequest) override;
    bool IsYLinkable() override { return true; }

    uint64_t m_nBaseColumnID = 0;
    std::vector<uint64_t> m_vTraceColumnIDs;
    // Those of the trace columns that are on the right axis.
    std::vector<uint64_t> m_vRightTraceColumnIDs;
    uint64_t m_nAutoscaleCount = 0;
    int32_t m_nLastAutoscaleMode = 0;
    double m_fBaseMin = 0.0;
    double m_fBaseMax = 1.0;
    bool m_bXLog = false;
    double m_fLeftMin = 0.0;
    double m_fLeftMax = 1.0;
    bool m_bLeftLog = false;
    double m_fRightMin = 0.0;
    double m_fRightMax = 1.0;
    bool m_bRightLog = false;
    // "GraphPlotDoubleYAxis": a second, right vertical axis.
    bool m_bPlotDoubleYAxis = false;
    int32_t m_nBaseAutoscale = 0;
    bool m_bStripChart = false;
    cppstring m_sBaseNameWithUnits;
    cppstring m_sTitle;
    // "GraphConnectLines" and "GraphShowPointProtectors".
    bool m_bConnectLines = true;
    bool m_bShowPointProtectors = false;

    // -- Platform half. A press on an axis title; nothing here, the Cartesian graph offers its columns.
    virtual void OS_XHandleAxisLabelClick(const SXMouseState& /*state*/, EAxisType /*eAxis*/) {}
    bool OSActivate(const cppstring& /*sText*/) { return false; }
    void OSDeactivate(bool /*bFlag*/) {}
    // --
};
