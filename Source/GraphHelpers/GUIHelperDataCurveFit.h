#pragma once

#include "GraphHelpers/GUIHelperData.h"

#include <cstdint>

class GFunctionModel;

// The helper that fits a model function to its trace (type 97). Its model lives in the document's hidden
// curve-fit data set; the helper keeps only the model's ID. So far that ID and the lookup.
class GUIHelperDataCurveFit : public GUIHelperData
{
public:
    explicit GUIHelperDataCurveFit(GStdObject* pParent);
    ~GUIHelperDataCurveFit() override;

    // The model of that ID in the curve-fit data set; null when the data set or the model is missing.
    static GFunctionModel* GetFunctionModelPtrFromID(uint64_t nModelID);

    // 0: none.
    uint64_t m_nFitModelID = 0;
    // The column that weights the fit; 0: none.
    uint64_t m_nWeightColumnID = 0;
};
