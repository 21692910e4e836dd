#pragma once

#include "Video/GVideoAnalysis.h"

// The gel-electrophoresis kind of video analysis, in first form: its states step forward one completed
// action at a time (origin, scale, standard lane, lanes), and its y axis points down the gel.
class GGelAnalysisController : public GVideoAnalysis
{
public:
    GGelAnalysisController() = default;
    ~GGelAnalysisController() override = default;

    void DefineStates() override;
    bool GetFlipYAxis() const override { return true; }
};
