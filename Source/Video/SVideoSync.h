#pragma once

#include "Base/GTimeUtils.h"
#include "Base/QBXTypes.h"

#include <vector>

class GUIQuickTimeMovie;

// What a movie and the synchronisation window hand each other: the data sets offered, the one chosen, a
// data time and the movie time that shows the same moment, and what else the offset is to be used for.
struct SVideoSync
{
    // The none entry first, then every data set with a time column.
    std::vector<cppstring> m_DataSetNames;
    // Empty, or the none entry: no synchronisation.
    cppstring m_sDataSetName;
    double m_fGraphTime = 0.0;
    ETimeUnit m_eGraphTimeUnit = kTimeUnitSeconds;
    double m_fMovieTime = 0.0;
    ETimeUnit m_eMovieTimeUnit = kTimeUnitSeconds;
    // Also shift the movie's video-analysis data by the offset.
    bool m_bApplyToAnalysisDataSet = false;
    double m_fAnalysisOffset = 0.0;
    bool m_bVAControlsShown = false;
    // Keep the offset for movies captured with a data collection.
    bool m_bUseInCapture = false;
    GUIQuickTimeMovie* m_pMovie = nullptr; // not owned
};
