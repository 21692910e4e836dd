#pragma once

#include "Data/GPageServices.h"

// The pages' and page objects' answers to the floors below them, each object looked up by its ID at the
// time of the call.
class GPageObjectServices final : public GPageServices
{
public:
    static GPageObjectServices& Instance();

    std::vector<uint64_t> GetBaseAndTraceIDs(uint64_t nGraphID) override;
    std::vector<uint64_t> GetTraceColumnIDs(uint64_t nGraphID, bool bVisibleOnly) override;
    bool IsTraceID(uint64_t nGraphID, uint64_t nColumnID) override;
    bool IsLeftYAxisTraceID(uint64_t nGraphID, uint64_t nColumnID) override;
    bool IsRightYAxisTraceID(uint64_t nGraphID, uint64_t nColumnID) override;
    bool AppendTraceID(uint64_t nGraphID, uint64_t nTraceID, uint64_t nBaseID) override;
    long GetStoredTime(uint64_t nGraphID) override;
    uint64_t GetBinnedDataSetID(uint64_t nGraphID) override;
    bool GetLogAxes(uint64_t nGraphID, bool* pBaseLog, bool* pLeftLog, bool* pRightLog) override;
    bool IsTwoDimensionalGraph(uint64_t nGraphID) override;
    bool IsGraphEmpty(uint64_t nGraphID) override;
    void SetBaseColumnID(uint64_t nGraphID, uint64_t nColumnID, bool bRegister) override;
    void AutoscaleAndRefresh(uint64_t nGraphID, int32_t nMode) override;
    uint64_t GetBinnedGraphSourceID(uint64_t nGraphID) override;
    bool GetFFTGraphOptions(uint64_t nGraphID, SFFTGraphOptions* pOptions) override;
    double GetHistogramBinSize(uint64_t nGraphID) override;
    double GetHistogramBinDivide(uint64_t nGraphID) override;
    void SetBaseMin(uint64_t nGraphID, double fValue, bool bSave) override;
    void SetBaseMax(uint64_t nGraphID, double fValue, bool bSave) override;
    void SetBaseAutoscale(uint64_t nGraphID, int32_t nMode) override;
    SColor ColorFromWavelength(double fWavelength) override;
    std::vector<uint64_t> GetAllGraphs(uint64_t nPageID) override;
    std::vector<uint64_t> GetObjectIDsOfType(uint64_t nPageID, EStdObjectType eType) override;
    void AutoArrange(uint64_t nPageID) override;
    void SelectAll(uint64_t nPageID, bool bSelect) override;
    void SetReplayShowing(uint64_t nPageID, bool bShow) override;
    bool ToggleReplayVisible(uint64_t nPageID) override;
    void SetSelected(uint64_t nObjectID, bool bSelected) override;
    bool GetCurrentEditCell(uint64_t nTableID, int64_t* pRow, uint64_t* pColumnID) override;
    uint64_t GetHelperBaseColumnID(uint64_t nHelperID) override;
    uint64_t GetHelperTraceColumnID(uint64_t nHelperID) override;
    GFunctionModel* GetCurveFitModel(uint64_t nHelperID) override;
    std::vector<uint64_t> GetSelectedObjectIDs(uint64_t nPageID) override;
};
