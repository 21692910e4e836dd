#include "Pages/GPageObjectServices.h"

#include "GraphHelpers/GUIHelperData.h"
#include "Graphs/GUIGraph2D.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"
#include "TablesMeters/GUITable.h"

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

std::vector<uint64_t> GPageObjectServices::GetSelectedObjectIDs(uint64_t nPageID)
{
    const GPage* pPage = ObjectOf<GPage>(nPageID);
    return pPage != nullptr ? pPage->GetSelectedObjectIDs() : std::vector<uint64_t>();
}
