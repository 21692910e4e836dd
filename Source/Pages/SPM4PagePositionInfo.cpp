#include "Pages/SPM4PagePositionInfo.h"

#include "Base/EAppType.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"

#include <limits>

void SPM4PagePositionInfo::Init()
{
    m_bAdded = false;
    m_bReady = false;
    // Objects made while a document of the sibling application is opened start unplaced; neither that
    // kind of document nor its opening exists yet, so every object counts as placed.
    m_bPlaced = true;
    m_Point = SRealPoint{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
}

void SPM4PagePositionInfo::SetIsPM4HelperForPlacement()
{
    GApplicationServices& services = GApplicationServices::Get();
    if (services.GetDocument() == nullptr ||
        services.GetDocument()->m_nCreatorApp != kAppTypeSiblingAnalysis4)
        return;
    m_bReady = false;
    m_bPlaced = false;
    m_Point = SRealPoint{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
}
