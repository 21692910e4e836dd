#include "Acquisition/PageObjects/GAcquisitionPageObjects.h"

#include "Acquisition/ZIDIBrain.h"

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
