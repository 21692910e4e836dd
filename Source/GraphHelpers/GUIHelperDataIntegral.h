#pragma once

#include "GraphHelpers/GUIHelperData.h"

#include "Base/SRealPoint.h"

#include <vector>

// The helper that integrates its trace over its x range by the trapezoid rule (type 93), shows the area
// with the units of the result in its box and hands its graph the outline of that area to shade.
class GUIHelperDataIntegral : public GUIHelperData
{
public:
    explicit GUIHelperDataIntegral(GStdObject* pParent);
    // For the kinds built on it.
    GUIHelperDataIntegral(EStdObjectType eType, GStdObject* pParent);
    ~GUIHelperDataIntegral() override;

    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    void DebugTrace() override;
    cppstring GetContextualMenuString() override;
    // The box over the middle of the shaded area.
    void CenterAndConstrainBounds() override;
    // Works the area out again; the box gets two lines, the title and the value with its units. Nothing
    // changes off a 2-D graph or without both columns.
    void UpdateCalculation() override;

    // The valid points of the trace in the range (all of them with the entire range), with points
    // interpolated at the ends for data whose x only rises or only falls; empty off a 2-D graph or without
    // both columns.
    std::vector<SRealPoint> GetPointsForIntegralCalculation();
    // The first and the last of those points; false without points. Within a pass of StHelperPointsPass
    // the points between are not gathered.
    bool GetEndsOfIntegralPoints(SRealPoint* pFirst, SRealPoint* pLast);
    // The signed area; rebuilds the outline: (x0, 0), the points, (xn, 0). Fewer than two points give 0
    // and no outline.
    virtual double CalculateIntegral();
    // The same over points already gathered.
    double CalculateIntegralOfPoints(const std::vector<SRealPoint>& vPoints);
    // The area in the helper's precision.
    cppstring GetFormattedIntegralValue();

    // The black default font of helpers, 4 significant figures, shown, over the range.
    static SGUIHelperDataIntegralDlgOptions GetDefaultSGUIHelperDataIntegralDlgOptions();
    // The record's font, precision, visibility and range come from the helper itself.
    SGUIHelperDataIntegralDlgOptions GetSGUIHelperDataIntegralDlgOptions() const override;
    void SetSGUIHelperDataIntegralDlgOptions(const SGUIHelperDataIntegralDlgOptions& options) override;

    // The graph shades the area in the helper's own colour instead of the trace's while this is set.
    bool m_bHighlighted = false;
    // In data units, closed along y = 0.
    std::vector<SRealPoint> m_vAreaOutline;

protected:
    // The area as the box shows it.
    cppstring FormatArea(double fArea) const;
    // Those points appended to the list, with room kept for as many more after them (a million points
    // are not moved to add a corner).
    void AppendPointsForIntegralCalculation(std::vector<SRealPoint>* pPoints, std::size_t nRoomAfter);
    // The outline holds a place for its first corner and then the points: the signed area of the points;
    // the corners are set on y = 0. Fewer than two points: 0 and no outline.
    double CloseOutline();
    // CalculateIntegral over the whole trace outside a pass: the points are written into the outline and
    // summed in the one pass over the cells.
    double IntegrateWholeTrace();
};
