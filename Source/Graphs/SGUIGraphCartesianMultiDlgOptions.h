#pragma once

#include "Base/QBXTypes.h"
#include "Base/SColor.h"
#include "Data/GColumn.h"

#include <cstdint>
#include <vector>

// The options of a Cartesian graph as its dialogs edit them. Each option is a set flag followed by its
// value: set means "apply this value" going to a graph, and "all edited graphs agree" coming from graphs.
// The log options alone keep the value first and the flag second.

// The general options; the constructor clears every field.
struct SGraphCartesianOptions
{
    bool m_bShowTraceErrorBarsSet = false;
    bool m_bShowTraceErrorBars = false;
    bool m_bShowBaseErrorBarsSet = false;
    bool m_bShowBaseErrorBars = false;
    bool m_bShowUncertaintyBoxesSet = false;
    bool m_bShowUncertaintyBoxes = false;
    bool m_bShowPointProtectorsSet = false;
    bool m_bShowPointProtectors = false;
    bool m_bConnectLinesSet = false;
    bool m_bConnectLines = false;
    bool m_bBarGraphSet = false;
    bool m_bBarGraph = false;
    bool m_bShowPointsSet = false;
    bool m_bShowPoints = false;
    bool m_bShowTangentSet = false;
    bool m_bShowTangent = false;
    bool m_bInterpolateSet = false;
    bool m_bInterpolate = false;
    bool m_bShowCursorStatusSet = false;
    bool m_bShowCursorStatus = false;
    bool m_bShowLegendSet = false;
    bool m_bShowLegend = false;
    bool m_bTitleSet = false;
    cppstring m_sTitle;
    bool m_bTitleColorSet = false;
    SColor m_titleColor{0, 0, 0, 0xFFFF, EColor(0)};
    bool m_bMajorTickStyleSet = false;
    int32_t m_nMajorTickStyle = 0;
    bool m_bMajorTickColorSet = false;
    SColor m_majorTickColor{0, 0, 0, 0xFFFF, EColor(0)};
    bool m_bMinorTickStyleSet = false;
    int32_t m_nMinorTickStyle = 0;
    bool m_bMinorTickColorSet = false;
    SColor m_minorTickColor{0, 0, 0, 0xFFFF, EColor(0)};
    bool m_bAddNewDataSet = false;
    bool m_bAddNewData = false;
    bool m_bDrawRainbowSet = false;
    bool m_bDrawRainbow = false;
};

// The base axis; the constructor sets every flag.
struct SXAxis
{
    bool m_bColumnSet = true;
    std::vector<cppstring> m_columnNames;
    cppstring m_sColumnNameWithUnits;
    bool m_bAutoscaleSet = true;
    int32_t m_nAutoscale = 0;
    bool m_bMinSet = true;
    double m_fMin = 0.0;
    bool m_bMaxSet = true;
    double m_fMax = 0.0;
    // The strip chart's window (autoscale 4); the minimum's flag is its flag.
    double m_fStripChartWidth = 0.0;
    cppstring m_sUnits;
    bool m_bTicksRotatedAngleSet = true;
    double m_fTicksRotatedAngle = 0.0;
    bool m_bShowAllValuesAsMajorTicksSet = true;
    bool m_bShowAllValuesAsMajorTicks = false;
    bool m_bLog = false;
    bool m_bLogSet = true;
    // Set by the dialog: the column exists and holds numbers.
    bool m_bColumnsNumeric = true;
    SColumnUserDisplayFormat m_displayFormat;
};

// A vertical axis, left or right; the constructor sets every flag.
struct SYAxis
{
    cppstring m_sBaseColumnNameWithUnits;
    bool m_bTraceIDsSet = true;
    std::vector<uint64_t> m_traceIDs;
    bool m_bAutoscaleSet = true;
    int32_t m_nAutoscale = 0;
    bool m_bMinSet = true;
    double m_fMin = 0.0;
    bool m_bMaxSet = true;
    double m_fMax = 0.0;
    bool m_bLabelSet = true;
    cppstring m_sLabel;
    cppstring m_sUnits;
    // The right axis only: it is shown.
    bool m_bDoubleYAxisSet = true;
    bool m_bDoubleYAxis = false;
    bool m_bLog = false;
    bool m_bLogSet = true;
    bool m_bColumnsNumeric = true;
    SColumnUserDisplayFormat m_displayFormat;
};

// The axes of a Cartesian graph: the x axis, the left and the right y axis.
struct SCartesianAxesOptions
{
    SXAxis m_xAxis;
    SYAxis m_yAxis;
    SYAxis m_doubleYAxis;
};

struct SGUIGraphCartesianMultiDlgOptions : SGraphCartesianOptions, SCartesianAxesOptions
{
};
