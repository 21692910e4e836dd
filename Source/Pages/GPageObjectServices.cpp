#include "Pages/GPageObjectServices.h"

#include "GraphHelpers/GUIHelperData.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Graphs/GUIGraph2D.h"
#include "Graphs/GUIGraphFFT.h"
#include "Graphs/GUIGraphHistogram.h"
#include "Graphs/GUIGraphWithBins.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"
#include "TablesMeters/GUITable.h"

#include <limits>

namespace
{
template <class T> T* ObjectOf(uint64_t nID)
{
    return dynamic_cast<T*>(GStdObject::GetStdObjectPtr(nID));
}
} // namespace

GPageObjectServices& GPageObjectServices::Instance()
{
    static GPageObjectServices services;
    return services;
}

std::vector<uint64_t> GPageObjectServices::GetBaseAndTraceIDs(uint64_t nGraphID)
{
    const GUIGraph2D* pGraph = ObjectOf<GUIGraph2D>(nGraphID);
    return pGraph != nullptr ? pGraph->GetBaseAndTraceIDs() : std::vector<uint64_t>();
}

std::vector<uint64_t> GPageObjectServices::GetTraceColumnIDs(uint64_t nGraphID, bool bVisibleOnly)
{
    const GUIGraph2D* pGraph = ObjectOf<GUIGraph2D>(nGraphID);
    return pGraph != nullptr ? pGraph->GetTraceColumnIDs(bVisibleOnly) : std::vector<uint64_t>();
}

bool GPageObjectServices::IsTraceID(uint64_t nGraphID, uint64_t nColumnID)
{
    const GUIGraph2D* pGraph = ObjectOf<GUIGraph2D>(nGraphID);
    return pGraph != nullptr && pGraph->IsTraceID(static_cast<unsigned long>(nColumnID));
}

bool GPageObjectServices::IsLeftYAxisTraceID(uint64_t nGraphID, uint64_t nColumnID)
{
    const GUIGraph2D* pGraph = ObjectOf<GUIGraph2D>(nGraphID);
    return pGraph != nullptr && pGraph->IsLeftYAxisTraceID(static_cast<unsigned long>(nColumnID));
}

bool GPageObjectServices::IsRightYAxisTraceID(uint64_t nGraphID, uint64_t nColumnID)
{
    const GUIGraph2D* pGraph = ObjectOf<GUIGraph2D>(nGraphID);
    return pGraph != nullptr && pGraph->IsRightYAxisTraceID(static_cast<unsigned long>(nColumnID));
}

bool GPageObjectServices::AppendTraceID(uint64_t nGraphID, uint64_t nTraceID, uint64_t nBaseID)
{
    GUIGraph2D* pGraph = ObjectOf<GUIGraph2D>(nGraphID);
    return pGraph != nullptr &&
           pGraph->AppendTraceID(static_cast<unsigned long>(nTraceID), static_cast<unsigned long>(nBaseID));
}

long GPageObjectServices::GetStoredTime(uint64_t nGraphID)
{
    const GUIGraph2D* pGraph = ObjectOf<GUIGraph2D>(nGraphID);
    return pGraph != nullptr ? pGraph->GetStoredTime() : 0;
}

bool GPageObjectServices::GetLogAxes(uint64_t nGraphID, bool* pBaseLog, bool* pLeftLog, bool* pRightLog)
{
    const GUIGraph2D* pGraph = ObjectOf<GUIGraph2D>(nGraphID);
    if (pGraph == nullptr)
        return false;
    *pBaseLog = pGraph->m_bXLog;
    *pLeftLog = pGraph->m_bLeftLog;
    *pRightLog = pGraph->m_bRightLog;
    return true;
}

bool GPageObjectServices::IsTwoDimensionalGraph(uint64_t nGraphID)
{
    return ObjectOf<GUIGraph2D>(nGraphID) != nullptr;
}

bool GPageObjectServices::IsGraphEmpty(uint64_t nGraphID)
{
    GUIGraph2D* pGraph = ObjectOf<GUIGraph2D>(nGraphID);
    return pGraph != nullptr && pGraph->IsEmpty();
}

void GPageObjectServices::SetBaseColumnID(uint64_t nGraphID, uint64_t nColumnID, bool bRegister)
{
    if (GUIGraph2D* pGraph = ObjectOf<GUIGraph2D>(nGraphID))
        pGraph->SetBaseColumnID(static_cast<unsigned long>(nColumnID), bRegister);
}

void GPageObjectServices::AutoscaleAndRefresh(uint64_t nGraphID, int32_t nMode)
{
    if (GUIGraph2D* pGraph = ObjectOf<GUIGraph2D>(nGraphID))
    {
        pGraph->DoAutoscale(nMode, nullptr);
        pGraph->Refresh();
    }
}

uint64_t GPageObjectServices::GetBinnedGraphSourceID(uint64_t nGraphID)
{
    const GUIGraphWithBins* pGraph = ObjectOf<GUIGraphWithBins>(nGraphID);
    return pGraph != nullptr ? pGraph->m_nSourceID : 0;
}

bool GPageObjectServices::GetFFTGraphOptions(uint64_t nGraphID, SFFTGraphOptions* pOptions)
{
    const GUIGraphFFT* pGraph = ObjectOf<GUIGraphFFT>(nGraphID);
    if (pGraph == nullptr)
        return false;
    pOptions->m_bSelectedRegion = pGraph->m_bSelectedRegion;
    pOptions->m_fFrom = pGraph->m_fSelectedRegionFrom;
    pOptions->m_fTo = pGraph->m_fSelectedRegionTo;
    pOptions->m_bHighPassFilter = pGraph->m_bHighPassFilter;
    pOptions->m_bWindow = pGraph->m_bWindow;
    return true;
}

double GPageObjectServices::GetHistogramBinSize(uint64_t nGraphID)
{
    const GUIGraphHistogram* pGraph = ObjectOf<GUIGraphHistogram>(nGraphID);
    return pGraph != nullptr ? pGraph->GetBinSize() : std::numeric_limits<double>::quiet_NaN();
}

double GPageObjectServices::GetHistogramBinDivide(uint64_t nGraphID)
{
    const GUIGraphHistogram* pGraph = ObjectOf<GUIGraphHistogram>(nGraphID);
    return pGraph != nullptr ? pGraph->GetBinDivide() : std::numeric_limits<double>::quiet_NaN();
}

uint64_t GPageObjectServices::GetBinnedDataSetID(uint64_t nGraphID)
{
    const GUIGraphWithBins* pGraph = ObjectOf<GUIGraphWithBins>(nGraphID);
    return pGraph != nullptr ? pGraph->GetDataSetID() : 0;
}

void GPageObjectServices::SetBaseMin(uint64_t nGraphID, double fValue, bool bSave)
{
    if (GUIGraph2D* pGraph = ObjectOf<GUIGraph2D>(nGraphID))
        pGraph->SetBaseMin(fValue, bSave);
}

void GPageObjectServices::SetBaseMax(uint64_t nGraphID, double fValue, bool bSave)
{
    if (GUIGraph2D* pGraph = ObjectOf<GUIGraph2D>(nGraphID))
        pGraph->SetBaseMax(fValue, bSave);
}

void GPageObjectServices::SetBaseAutoscale(uint64_t nGraphID, int32_t nMode)
{
    if (GUIGraph2D* pGraph = ObjectOf<GUIGraph2D>(nGraphID))
        pGraph->SetBaseAutoscale(nMode);
}

SColor GPageObjectServices::ColorFromWavelength(double fWavelength)
{
    return GUIGraph2D::GetSColorFromWavelength(fWavelength);
}

std::vector<uint64_t> GPageObjectServices::GetAllGraphs(uint64_t nPageID)
{
    const GPage* pPage = ObjectOf<GPage>(nPageID);
    return pPage != nullptr ? pPage->GetAllGraphs() : std::vector<uint64_t>();
}

std::vector<uint64_t> GPageObjectServices::GetObjectIDsOfType(uint64_t nPageID, EStdObjectType eType)
{
    const GPage* pPage = ObjectOf<GPage>(nPageID);
    return pPage != nullptr ? pPage->GetObjectIDsOfType(eType) : std::vector<uint64_t>();
}

void GPageObjectServices::AutoArrange(uint64_t nPageID)
{
    if (GPage* pPage = ObjectOf<GPage>(nPageID))
        pPage->AutoArrange();
}

void GPageObjectServices::SelectAll(uint64_t nPageID, bool bSelect)
{
    if (GPage* pPage = ObjectOf<GPage>(nPageID))
        pPage->SelectAll(bSelect);
}

void GPageObjectServices::SetReplayShowing(uint64_t nPageID, bool bShow)
{
    if (GPage* pPage = ObjectOf<GPage>(nPageID))
        pPage->SetReplayShowing(bShow);
}

bool GPageObjectServices::ToggleReplayVisible(uint64_t nPageID)
{
    GPage* pPage = ObjectOf<GPage>(nPageID);
    return pPage != nullptr && pPage->ToggleReplayVisible();
}

void GPageObjectServices::SetSelected(uint64_t nObjectID, bool bSelected)
{
    if (GUIObject* pObject = ObjectOf<GUIObject>(nObjectID))
        pObject->SetSelected(bSelected);
}

bool GPageObjectServices::GetCurrentEditCell(uint64_t nTableID, int64_t* pRow, uint64_t* pColumnID)
{
    const GUITable* pTable = ObjectOf<GUITable>(nTableID);
    return pTable != nullptr && pTable->GetCurrentEditCell(pRow, pColumnID);
}

uint64_t GPageObjectServices::GetHelperBaseColumnID(uint64_t nHelperID)
{
    GUIHelperData* pHelper = ObjectOf<GUIHelperData>(nHelperID);
    return pHelper != nullptr ? pHelper->GetBaseColumnID() : 0;
}

uint64_t GPageObjectServices::GetHelperTraceColumnID(uint64_t nHelperID)
{
    const GUIHelperData* pHelper = ObjectOf<GUIHelperData>(nHelperID);
    return pHelper != nullptr ? pHelper->m_nTraceColumnID : 0;
}

GFunctionModel* GPageObjectServices::GetCurveFitModel(uint64_t nHelperID)
{
    const GUIHelperDataCurveFit* pFit = ObjectOf<GUIHelperDataCurveFit>(nHelperID);
    return pFit != nullptr ? GUIHelperDataCurveFit::GetFunctionModelPtrFromID(pFit->m_nFitModelID) : nullptr;
}

std::vector<uint64_t> GPageObjectServices::GetSelectedObjectIDs(uint64_t nPageID)
{
    const GPage* pPage = ObjectOf<GPage>(nPageID);
    return pPage != nullptr ? pPage->GetSelectedObjectIDs() : std::vector<uint64_t>();
}
