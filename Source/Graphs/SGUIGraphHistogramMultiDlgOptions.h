#pragma once

#include "Base/QBXTypes.h"
#include "Base/SColor.h"

#include <cstdint>
#include <vector>

// The options of a histogram graph as its dialog edits them. Each option is a set flag followed by its
// value: set means "apply this value" going to a graph, and cleared coming from several graphs means they
// differ. The counts axis ends are whole numbers here although the axis keeps doubles.
struct SGUIGraphHistogramMultiDlgOptions
{
    bool m_bTitleSet = false;
    cppstring m_sTitle;
    bool m_bTitleColorSet = false;
    SColor m_titleColor;
    bool m_bShowLegendSet = false;
    bool m_bShowLegend = false;
    bool m_bMajorTickStyleSet = false;
    int32_t m_nMajorTickStyle = 0;
    bool m_bMajorTickColorSet = false;
    SColor m_majorTickColor;
    bool m_bMinorTickStyleSet = false;
    int32_t m_nMinorTickStyle = 0;
    bool m_bMinorTickColorSet = false;
    SColor m_minorTickColor;
    bool m_bAddNewDataSet = false;
    bool m_bAddNewData = false;
    bool m_bBinSizeSet = false;
    double m_fBinSize = 1.0;
    bool m_bBinDivideSet = false;
    double m_fBinDivide = 0.5;
    bool m_bBinAxisAutoscaleSet = false;
    int32_t m_nBinAxisAutoscale = 0;
    bool m_bBinAxisMinSet = false;
    double m_fBinAxisMin = 0.0;
    bool m_bBinAxisMaxSet = false;
    double m_fBinAxisMax = 100.0;
    bool m_bBinLabelSet = false;
    cppstring m_sBinLabel;
    bool m_bStackColumnsSet = false;
    bool m_bStackColumns = false;
    bool m_bInputIDsSet = false;
    std::vector<uint64_t> m_inputIDs;
    bool m_bCountsAxisAutoscaleSet = false;
    int32_t m_nCountsAxisAutoscale = 1;
    bool m_bCountsAxisMinSet = false;
    int32_t m_nCountsAxisMin = 0;
    bool m_bCountsAxisMaxSet = false;
    int32_t m_nCountsAxisMax = 100;
    bool m_bCountsLabelSet = false;
    cppstring m_sCountsLabel;
};
