#pragma once

#include "Base/SColor.h"
#include "Objects/EStdObjectType.h"

#include <cstdint>
#include <vector>

class GFunctionModel;

// What the data and device floors ask of pages and page objects, every object by its ID (page objects are
// never handed down as pointers). The application object sets it while it lives; until then, and for an ID
// that names no object of the kind, the default answers as no such object: empty, false, 0, nothing done.
class GPageServices
{
public:
    virtual ~GPageServices();

    // The services set, or the default.
    static GPageServices& Get();
    // Null puts the default back.
    static void Set(GPageServices* pServices);
    static GPageServices& Default();

    // -- Asked from the data floor up
    // Two-dimensional graphs: the graph's members of the same names.
    virtual std::vector<uint64_t> GetBaseAndTraceIDs(uint64_t nGraphID);
    virtual std::vector<uint64_t> GetTraceColumnIDs(uint64_t nGraphID, bool bVisibleOnly);
    virtual bool IsTraceID(uint64_t nGraphID, uint64_t nColumnID);
    virtual bool IsLeftYAxisTraceID(uint64_t nGraphID, uint64_t nColumnID);
    virtual bool IsRightYAxisTraceID(uint64_t nGraphID, uint64_t nColumnID);
    virtual bool AppendTraceID(uint64_t nGraphID, uint64_t nTraceID, uint64_t nBaseID);
    virtual long GetStoredTime(uint64_t nGraphID);
    // The data set a histogram or FFT graph bins; 0 for any other object.
    virtual uint64_t GetBinnedDataSetID(uint64_t nGraphID);
    // Which of the graph's axes are logarithmic: the base, the left and the right; false for an object
    // that is no two-dimensional graph.
    virtual bool GetLogAxes(uint64_t nGraphID, bool* pBaseLog, bool* pLeftLog, bool* pRightLog);
    virtual bool IsTwoDimensionalGraph(uint64_t nGraphID);
    // A two-dimensional graph that shows nothing; false for any other object.
    virtual bool IsGraphEmpty(uint64_t nGraphID);
    virtual void SetBaseColumnID(uint64_t nGraphID, uint64_t nColumnID, bool bRegister);
    // A two-dimensional graph autoscales in the mode and redraws.
    virtual void AutoscaleAndRefresh(uint64_t nGraphID, int32_t nMode);
    // The source a histogram or FFT graph shows; 0 for any other object.
    virtual uint64_t GetBinnedGraphSourceID(uint64_t nGraphID);
    // An FFT graph's options: its selected region (when it has one) and its filters; false for any other
    // object.
    struct SFFTGraphOptions
    {
        bool m_bSelectedRegion = false;
        double m_fFrom = 0.0;
        double m_fTo = 0.0;
        bool m_bHighPassFilter = false;
        bool m_bWindow = false;
    };
    virtual bool GetFFTGraphOptions(uint64_t nGraphID, SFFTGraphOptions* pOptions);
    // A histogram graph's bins; NaN for any other object.
    virtual double GetHistogramBinSize(uint64_t nGraphID);
    virtual double GetHistogramBinDivide(uint64_t nGraphID);
    virtual void SetBaseMin(uint64_t nGraphID, double fValue, bool bSave);
    virtual void SetBaseMax(uint64_t nGraphID, double fValue, bool bSave);
    virtual void SetBaseAutoscale(uint64_t nGraphID, int32_t nMode);
    // The colour of light of the wavelength in nanometres; black without the graphs.
    virtual SColor ColorFromWavelength(double fWavelength);
    // Pages.
    virtual std::vector<uint64_t> GetAllGraphs(uint64_t nPageID);
    virtual std::vector<uint64_t> GetObjectIDsOfType(uint64_t nPageID, EStdObjectType eType);
    virtual void AutoArrange(uint64_t nPageID);
    virtual void SelectAll(uint64_t nPageID, bool bSelect);
    virtual void SetReplayShowing(uint64_t nPageID, bool bShow);
    virtual bool ToggleReplayVisible(uint64_t nPageID);
    // Page objects.
    virtual void SetSelected(uint64_t nObjectID, bool bSelected);
    // The table's cell being edited; false when none is.
    virtual bool GetCurrentEditCell(uint64_t nTableID, int64_t* pRow, uint64_t* pColumnID);
    // The base column of a data helper; 0 for none.
    virtual uint64_t GetHelperBaseColumnID(uint64_t nHelperID);
    // The column a data helper follows; 0 for none.
    virtual uint64_t GetHelperTraceColumnID(uint64_t nHelperID);
    // The function model of a curve fit; null for an object that is none or a fit without a model.
    virtual GFunctionModel* GetCurveFitModel(uint64_t nHelperID);
    // --

    // -- Asked from the devices floor up
    // The page's selected objects.
    virtual std::vector<uint64_t> GetSelectedObjectIDs(uint64_t nPageID);
    // --
};
