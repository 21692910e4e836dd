#pragma once

#include "Base/QBXTypes.h"
#include "Base/SColor.h"

#include <cstdint>
#include <vector>

// The options of an FFT graph as its dialog edits them. Each option is a set flag followed by its value:
// set means "apply this value" going to a graph, and "all edited graphs agree" coming from graphs. The
// region fields have no flag.
struct SGUIGraphFFTOptions
{
    bool m_bTitleSet = false;
    cppstring m_sTitle;
    bool m_bTitleColorSet = false;
    SColor m_titleColor;
    bool m_bShowLegendSet = false;
    bool m_bShowLegend = false;
    bool m_bShowPeakFrequencySet = false;
    bool m_bShowPeakFrequency = false;
    bool m_bHighPassFilterSet = false;
    bool m_bHighPassFilter = true;
    bool m_bWindowSet = false;
    bool m_bWindow = true;
    bool m_bConnectLinesSet = false;
    bool m_bConnectLines = false;
    bool m_bSelectedRegion = false;
    double m_fRegionStart = 0.0;
    double m_fRegionEnd = 0.0;
    bool m_bMajorTickStyleSet = false;
    int32_t m_nMajorTickStyle = 0;
    bool m_bMajorTickColorSet = false;
    SColor m_majorTickColor;
    bool m_bMinorTickStyleSet = false;
    int32_t m_nMinorTickStyle = 0;
    bool m_bMinorTickColorSet = false;
    SColor m_minorTickColor;
    bool m_bBaseColumnSet = false;
    cppstring m_sBaseColumnName;
    // The data columns to transform, base columns not included.
    bool m_bInputIDsSet = false;
    std::vector<uint64_t> m_inputIDs;
    bool m_bFrequencyLabelSet = false;
    cppstring m_sFrequencyLabel;
    bool m_bFrequencyAutoscaleSet = false;
    int32_t m_nFrequencyAutoscale = 0;
    bool m_bFrequencyMinSet = false;
    double m_fFrequencyMin = 0.0;
    bool m_bFrequencyMaxSet = false;
    double m_fFrequencyMax = 100.0;
    bool m_bFrequencyLogSet = false;
    bool m_bFrequencyLog = false;
    bool m_bFFTLabelSet = false;
    cppstring m_sFFTLabel;
    bool m_bFFTAutoscaleSet = false;
    int32_t m_nFFTAutoscale = 0;
    bool m_bFFTMinSet = false;
    double m_fFFTMin = 0.0;
    bool m_bFFTMaxSet = false;
    double m_fFFTMax = 10.0;
    bool m_bAmplitudeLogSet = false;
    bool m_bAmplitudeLog = false;
};
