#pragma once

#include "Video/GVideoAnalysis.h"

class GColumn;

// The gel-electrophoresis kind of video analysis. The first series is the standard: bands whose sizes in
// base pairs the user types, shown against their distance on a logarithmic graph with an exponential fit.
// Every further series is a lane, whose base pairs a calculated column takes from the standard's fit.
// Distances grow down the gel. The states step forward one completed action at a time: origin, scale,
// the standard, two standard bands, the first lane.
class GGelAnalysisController : public GVideoAnalysis
{
public:
    GGelAnalysisController() = default;
    ~GGelAnalysisController() override = default;

    void CreateXYColumns(VAPointSeries* pSeries, bool bAddToTables) override;
    void TryAddVAPoint(const SRealPoint& pagePoint) override;
    void AddVAPointSeries() override;
    bool SetVAMode(EVAMode eMode) override;
    bool CanSetVAMode(EVAMode eMode) override;
    void StateChangeActionCompleted(EVAMode eMode) override;
    void DefineStates() override;
    bool HandlePointSeriesMenuSelection(int32_t nItem) override;
    std::vector<cppstring> GetPointSeriesMenuStrings(int32_t* pActiveItem = nullptr) override;
    bool GetFlipYAxis() const override { return true; }
    // 0 for the standard, else the standard's data set ID.
    cppstring GenerateDataSetName(uint64_t nStandardDataSetID) override;
    cppstring GetYColumnName() override;
    cppstring GetYColumnShortName() override;

    bool CreateGelGraph();
    void CreateGelStandardColumns(VAPointSeries* pSeries);
    void CreateGelLaneColumns(VAPointSeries* pSeries);
    static void SizeGelColumns(uint64_t nColumnID, double fWidth);
    // The standard's fit at once, then every lane's sizes from it.
    void UpdateGelLaneSizes();
    // A file keeps the fit's coefficients but not whether it failed: the fit is made again, so that lanes
    // never take sizes from a model that was not fitted.
    void DocumentRead() override;

protected:
    // The fit recalculates only later, after the lanes would have read it: a changed standard brings
    // the fit and the lanes up to date at once.
    void VAPointsEdited(uint64_t nXColumnID) override;
};
