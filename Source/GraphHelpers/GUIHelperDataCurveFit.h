#pragma once

#include "GraphHelpers/GUIHelperData.h"
#include "GraphHelpers/SGUIHelperDlgOptions.h"

#include <cstdint>

class GFunctionModel;
struct SXContextMenu;

// The helper that fits a model function to its trace (type 97). Its model lives in the document's hidden
// curve-fit data set; the helper keeps only the model's ID. So far that ID and the lookup.
class GUIHelperDataCurveFit : public GUIHelperData
{
public:
    explicit GUIHelperDataCurveFit(GStdObject* pParent);
    ~GUIHelperDataCurveFit() override;

    // The model of that ID in the curve-fit data set; null when the data set or the model is missing.
    static GFunctionModel* GetFunctionModelPtrFromID(uint64_t nModelID);

    // A new model of the linear kind in the curve-fit data set, drawn on the graph against the trace's
    // base column; nothing when the data set refuses it.
    void InitializeLinearFit();
    // Whether the fit's model is linear.
    bool IsLinearFit() const;
    // The variable of the fit's equations: the base column's short name (its name when that is empty)
    // when the dialog can show it, else the default variable text.
    cppstring GetShortVariableName();
    // Whether a column's name can stand as the variable of the equation the fit dialog shows.
    static bool OSIsOKInDialog(const cppstring& sName);

    // The menu file's context menu of a linear or another fit; none without a model.
    SXContextMenu* OS_XGetContextualMenuPtr() override;
    // Has the view take up the menu of the model's kind.
    void OS_SetupContextualMenu();
    // The record with every flag set, coefficients only for a method other than 1; the writer applies the
    // flagged values.
    SGUIHelperDataCurveFitDlgOptions GetSGUIHelperDataCurveFitDlgOptions() const;
    void SetSGUIHelperDataCurveFitDlgOptions(const SGUIHelperDataCurveFitDlgOptions& options);

    // 0: none.
    uint64_t m_nFitModelID = 0;
    // The column that weights the fit; 0: none.
    uint64_t m_nWeightColumnID = 0;
    // "CurveFitMethod": 1, 2, ...
    int32_t m_nFitMethod = 1;
    SGUIHelperDataCurveFitDlgOptions m_CurveFitOptions;
};
