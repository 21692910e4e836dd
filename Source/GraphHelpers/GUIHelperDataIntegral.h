#pragma once

#include "GraphHelpers/GUIHelperData.h"

#include "Base/SRealPoint.h"

#include <vector>

// The helper that integrates its trace over its x range by the trapezoid rule (type 93) and hands its
// graph the outline of that area to shade. So far the integration and the outline; its box texts come
// with the helpers' own drawing.
class GUIHelperDataIntegral : public GUIHelperData
{
public:
    explicit GUIHelperDataIntegral(GStdObject* pParent);
    ~GUIHelperDataIntegral() override;

    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void UpdateCalculation() override;

    // The valid points of the trace in the range (all of them with the entire range), with points
    // interpolated at the ends for data whose x only rises or only falls; empty off a 2-D graph or without
    // both columns.
    std::vector<SRealPoint> GetPointsForIntegralCalculation();
    // The signed area; rebuilds the outline: (x0, 0), the points, (xn, 0). Fewer than two points give 0
    // and no outline.
    virtual double CalculateIntegral();

    // The graph shades the area in the helper's own colour instead of the trace's while this is set.
    bool m_bHighlighted = false;
    // In data units, closed along y = 0.
    std::vector<SRealPoint> m_vAreaOutline;
};
