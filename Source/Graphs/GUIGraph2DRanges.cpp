/*
 * Holds the visible ranges, log flags and base autoscale mode of a 2D graph, and copies its
 * settings from another graph. The range setters go through SetEnd, which restricts a value,
 * stores it, announces it if asked and redraws; the log setters go through SetLog in a similar
 * way. An announcement carries the graph's ID and a code for the end or axis that changed. An axis
 * default is kept apart from the current end, so a range can move without changing what was saved.
 */
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Data/GColumn.h"
#include "Graphs/GUIGraph2D.h"

#include <cmath>

namespace
{
// An end that is not a number is never taken: it would come from a damaged link, file or conversion.
bool IsNaNTraced(double fValue)
{
    if (!std::isnan(fValue))
        return false;
    GUtils::Trace(L"A graph ignores an axis end that is not a number", "Source/GUIGraph2D", "SetEnd", 0);
    return true;
}
} // namespace

// The setters below pass 0 and 1 for the base min and max, 2 and 3 for the left axis, 4 and 5 for
// the right. The change lives on the stack, so a receiver must copy whatever it wants to keep.
void GUIGraph2D::BroadcastRange(int32_t nEnd, double fValue)
{
    SRangeChange change{nEnd, fValue, static_cast<unsigned long>(GetID())};
    Broadcast(GMsg::kAxisRangeChanged, &change);
}

void GUIGraph2D::BroadcastLog(int32_t nAxis, bool bLog)
{
    SLogChange change{nAxis, bLog, static_cast<unsigned long>(GetID())};
    Broadcast(GMsg::kAxisLogChanged, &change);
}

// fEnd refers to the live member, so one routine serves all six ends. A null pSaved leaves the
// axis default as it was.
void GUIGraph2D::SetEnd(double& fEnd, double* pSaved, double fValue, int32_t nEnd, bool bBroadcast)
{
    fValue = GUtils::RestrictReal(fValue);
    // This has to precede the comparison: NaN is unequal to everything, so it would pass as a
    // change and be stored.
    if (IsNaNTraced(fValue))
        return;
    if (fValue != fEnd)
    {
        // Stored before the broadcast, so a receiver that asks this graph for its range gets the
        // new end.
        fEnd = fValue;
        if (bBroadcast)
            BroadcastRange(nEnd, fValue);
        Refresh();
    }
    // Runs even if the end did not move: with the current max at 10 and a default of 20, saving 10
    // still has to replace the 20.
    if (pSaved != nullptr)
        *pSaved = fValue;
}

void GUIGraph2D::SetBaseMin(double fValue, bool bSave)
{
    SetEnd(m_fBaseMin, bSave ? &m_BaseAxis.m_fDefaultMin : nullptr, fValue, 0, true);
}

void GUIGraph2D::SetBaseMax(double fValue, bool bSave)
{
    SetEnd(m_fBaseMax, bSave ? &m_BaseAxis.m_fDefaultMax : nullptr, fValue, 1, true);
}

void GUIGraph2D::SetTraceMin(double fValue, bool bBroadcast, bool bSave)
{
    SetEnd(m_fLeftMin, bSave ? &m_LeftAxis.m_fDefaultMin : nullptr, fValue, 2, bBroadcast);
}

void GUIGraph2D::SetTraceMax(double fValue, bool bBroadcast, bool bSave)
{
    SetEnd(m_fLeftMax, bSave ? &m_LeftAxis.m_fDefaultMax : nullptr, fValue, 3, bBroadcast);
}

void GUIGraph2D::SetRightYAxisTraceMin(double fValue, bool bBroadcast)
{
    SetEnd(m_fRightMin, nullptr, fValue, 4, bBroadcast);
}

void GUIGraph2D::SetRightYAxisTraceMax(double fValue, bool bBroadcast)
{
    SetEnd(m_fRightMax, nullptr, fValue, 5, bBroadcast);
}

// Moves the current ends and leaves the saved defaults alone. Each end that differs is announced
// separately, so receivers can see a new min beside an old max for a moment.
void GUIGraph2D::SetRanges(const SGraphRanges& ranges)
{
    SetBaseMin(ranges.m_fBaseMin, false);
    SetBaseMax(ranges.m_fBaseMax, false);
    SetTraceMin(ranges.m_fTraceMin, true, false);
    SetTraceMax(ranges.m_fTraceMax, true, false);
    if (m_bPlotDoubleYAxis)
    {
        SetRightYAxisTraceMin(ranges.m_fRightMin, true);
        SetRightYAxisTraceMax(ranges.m_fRightMax, true);
    }
}

SGraphRanges GUIGraph2D::GetRanges() const
{
    SGraphRanges ranges;
    ranges.m_fBaseMin = m_fBaseMin;
    ranges.m_fBaseMax = m_fBaseMax;
    ranges.m_fTraceMin = m_fLeftMin;
    ranges.m_fTraceMax = m_fLeftMax;
    // Without a second Y axis the right ends keep the values SGraphRanges starts with; SetRanges
    // skips them under the same condition.
    if (m_bPlotDoubleYAxis)
    {
        ranges.m_fRightMin = m_fRightMin;
        ranges.m_fRightMax = m_fRightMax;
    }
    return ranges;
}

GRealRect GUIGraph2D::GetViewRect() const
{
    return GRealRect(m_fBaseMin, m_fLeftMin, m_fBaseMax, m_fLeftMax);
}

GRealRect GUIGraph2D::GetRightYAxisViewRect() const
{
    return GRealRect(m_fBaseMin, m_fRightMin, m_fBaseMax, m_fRightMax);
}

// Returns true if the flag changed. Setting the present value again neither announces nor redraws.
bool GUIGraph2D::SetLog(bool& bFlag, bool bLog, int32_t nAxis)
{
    if (bFlag == bLog)
        return false;
    bFlag = bLog;
    BroadcastLog(nAxis, bLog);
    Refresh();
    return true;
}

void GUIGraph2D::SetXLog(bool bLog)
{
    SetLog(m_bXLog, bLog, kAxisX);
}

void GUIGraph2D::SetYLog(bool bLog)
{
    SetLog(m_bLeftLog, bLog, kAxisY);
}

void GUIGraph2D::SetRightYLog(bool bLog)
{
    SetLog(m_bRightLog, bLog, kAxisRightY);
}

void GUIGraph2D::SetBaseAutoscale(int32_t nMode)
{
    if (nMode == m_nBaseAutoscale)
        return;
    // The mode is stored and the log flag cleared before the broadcast, so a receiver finds both
    // already in their new state.
    m_nBaseAutoscale = nMode;
    // A strip chart scrolls a linear axis.
    if (nMode == kAutoscaleStripChart)
        SetXLog(false);
    SAutoscaleChange change{kAxisX, nMode, static_cast<unsigned long>(GetID())};
    Broadcast(GMsg::kAutoscaleModeChanged, &change);
}

// An ID of 0 stands for no tick column. The base column's ID is taken at the time of the call.
void GUIGraph2D::SetShowAllValuesAsMajorTicks(bool bShow)
{
    m_BaseAxis.m_nTickColumnID = bShow ? static_cast<unsigned long>(m_nBaseColumnID) : 0;
}

// The GUIGraph part is copied before the type check, so a source that is no 2D graph still hands
// over that much.
void GUIGraph2D::Copy(GStdObject* pSource)
{
    GUIGraph::Copy(pSource);
    auto* pGraph = dynamic_cast<GUIGraph2D*>(pSource);
    GUtils::AssertPreamble(pGraph != nullptr, "Source/GUIGraph2D", "Copy", 191, L"");
    if (pGraph == nullptr)
        return;
    SetBaseColumnID(pGraph->GetBaseColumnID(), true);
    SetTraceIDPairs(pGraph->GetTraceIDPairs(), true);
    m_bShowTraceErrorBars = pGraph->m_bShowTraceErrorBars;
    m_bShowBaseErrorBars = pGraph->m_bShowBaseErrorBars;
    m_bShowPointProtectors = pGraph->m_bShowPointProtectors;
    m_bConnectLines = pGraph->m_bConnectLines;
    m_bBarGraph = pGraph->m_bBarGraph;
    m_bStackColumns = pGraph->m_bStackColumns;
    m_nMajorTickStyle = pGraph->m_nMajorTickStyle;
    m_MajorTickColor = pGraph->m_MajorTickColor;
    m_nMinorTickStyle = pGraph->m_nMinorTickStyle;
    m_MinorTickColor = pGraph->m_MinorTickColor;
    m_BaseAxis.m_nMinorTickCount = pGraph->m_BaseAxis.m_nMinorTickCount;
    m_LeftAxis.m_nMinorTickCount = pGraph->m_LeftAxis.m_nMinorTickCount;
    SetBaseMin(pGraph->m_fBaseMin, false);
    SetBaseMax(pGraph->m_fBaseMax, false);
    SetTraceMin(pGraph->m_fLeftMin, true, false);
    SetTraceMax(pGraph->m_fLeftMax, true, false);
    // The setters above were told not to save, because a source's defaults can differ from its
    // current ends: zoomed to 2 to 4 with defaults of 0 to 10, both pairs must arrive as they are.
    m_BaseAxis.m_fDefaultMin = pGraph->m_BaseAxis.m_fDefaultMin;
    m_BaseAxis.m_fDefaultMax = pGraph->m_BaseAxis.m_fDefaultMax;
    m_LeftAxis.m_fDefaultMin = pGraph->m_LeftAxis.m_fDefaultMin;
    m_LeftAxis.m_fDefaultMax = pGraph->m_LeftAxis.m_fDefaultMax;
    SetBaseAutoscale(pGraph->m_nBaseAutoscale);
    m_nLeftAutoscale = pGraph->m_nLeftAutoscale;
    m_nRightAutoscale = pGraph->m_nRightAutoscale;
    m_sLeftLabel = pGraph->m_sLeftLabel;
    m_LeftLabelColor = pGraph->m_LeftLabelColor;
    m_sBaseLabel = pGraph->m_sBaseLabel;
    m_BaseLabelColor = pGraph->m_BaseLabelColor;
    if (pGraph->m_bPlotDoubleYAxis)
    {
        SetRightYAxisTraceMin(pGraph->m_fRightMin, true);
        SetRightYAxisTraceMax(pGraph->m_fRightMax, true);
        m_RightAxis.m_nMinorTickCount = pGraph->m_RightAxis.m_nMinorTickCount;
        m_sRightLabel = pGraph->m_sRightLabel;
    }
    m_bShowMousePosition = pGraph->m_bShowMousePosition;
    m_bShowMouseDelta = pGraph->m_bShowMouseDelta;
    m_BaseAxis.m_fLabelAngle = pGraph->m_BaseAxis.m_fLabelAngle;
    // The source's tick column only decides whether the setting is on; the ID stored is this
    // graph's own base column, set near the top of this method.
    m_BaseAxis.m_nTickColumnID = GetStdObjectPtr(pGraph->m_BaseAxis.m_nTickColumnID) != nullptr
                                     ? static_cast<unsigned long>(m_nBaseColumnID)
                                     : 0;
    SetXLog(pGraph->m_bXLog);
    SetYLog(pGraph->m_bLeftLog);
    SetRightYLog(pGraph->m_bRightLog);
}

// Gives 0 if the base column is missing or does not hold times of day; otherwise the start time
// loses any fraction.
long GUIGraph2D::GetStoredTime() const
{
    const auto* pBase = dynamic_cast<const GColumn*>(GetStdObjectPtr(m_nBaseColumnID));
    return pBase != nullptr && pBase->IsTimeOfDayDataType() ? static_cast<long>(pBase->m_nStartTime) : 0;
}
