#include "Acquisition/PageObjects/GAcquisitionPageObjects.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GUtils.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMsg.h"
#include "Objects/GStdObject.h"
#include "Pages/GPage.h"
#include "TablesMeters/GUIConstant.h"

GAcquisitionPageObjects& GAcquisitionPageObjects::Instance()
{
    static GAcquisitionPageObjects pages;
    return pages;
}

void GAcquisitionPageObjects::SetTimeAxisForGraphs(ZIDIBrain& manager)
{
    manager.SetTimeAxisForGraphs();
}

void GAcquisitionPageObjects::SetupGPSGraph(ZIDIBrain& manager)
{
    manager.SetupGPSGraph();
}

void GAcquisitionPageObjects::SetupGraphsForDropCounter(ZIDIBrain& manager, std::vector<uint64_t>* pvPageIDs)
{
    manager.SetupGraphsForDropCounter(pvPageIDs);
}

GUIGraph2D* GAcquisitionPageObjects::CheckGraphSuitability(const ZIDIBrain& manager,
                                                           const std::vector<uint64_t>& vGraphIDs,
                                                           uint64_t nBaseColumnID, ZIDISensor* pSensor,
                                                           GColumn* pColumn, bool* pbUseRightAxis)
{
    return manager.CheckGraphSuitability(vGraphIDs, nBaseColumnID, pSensor, pColumn, pbUseRightAxis);
}

void GAcquisitionPageObjects::AddConstantControl(const cppstring& sConstantName)
{
    GPage* pPage = GApplicationServices::Get().GetCurrentPage();
    if (pPage == nullptr)
        return;
    auto* pControl = dynamic_cast<GUIConstant*>(
        GStdObject::GetStdObjectPtr(pPage->CreateNewUIObject(GMsg::kNewConstant, nullptr)));
    GUtils::AssertPreamble(pControl != nullptr, __FILE__, __func__, __LINE__, L"No parameter control");
    if (pControl != nullptr)
        pControl->m_sConstantName = sConstantName;
}
