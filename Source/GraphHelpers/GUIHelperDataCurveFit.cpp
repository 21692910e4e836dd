#include "GraphHelpers/GUIHelperDataCurveFit.h"

#include "Analysis/GFunctionModel.h"
#include "Data/GDataSet.h"

GUIHelperDataCurveFit::GUIHelperDataCurveFit(GStdObject* pParent)
    : GUIHelperData(kStdObjectTypePageHelperDataCurveFit, pParent)
{
}

GUIHelperDataCurveFit::~GUIHelperDataCurveFit() = default;

GFunctionModel* GUIHelperDataCurveFit::GetFunctionModelPtrFromID(uint64_t nModelID)
{
    const GDataSet* pCurveFits = GDataSet::GetCurveFitDataSet(false);
    return pCurveFits != nullptr ? pCurveFits->GetFunctionModel(nModelID) : nullptr;
}
