#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <vector>

class GUIHelperDataCurveFit;

// The record of the curve-fit dialog: what the graph's fit command hands it and what it reads back.
struct SCurveFitDialogOptions
{
    uint64_t m_nGraphID = 0;
    uint64_t m_nTraceID = 0;
    // Made by the dialog; owned by whoever reads the record back.
    GUIHelperDataCurveFit* m_pFitHelper = nullptr;
    // "mCurveFitCreateColumnCheck": a calculated column from the fitted function.
    bool m_bCreateColumn = false;
    // "mCurveFitPlotColumnCheck": that column shown as a trace.
    bool m_bPlotColumn = false;
    // "mCurveFitShowCurveFitCheck": the helper and the fitted function stay on the graph.
    bool m_bShowCurveFit = true;
    bool m_bRightAxis = false;
    bool m_bAllowAutomaticFit = true;
    std::vector<cppstring> m_vCustomFitNames;
    std::vector<cppstring> m_vCustomFitEquations;
    double m_fBaseDelta = 0.0;
};
