#include "Pages/SPM4PagePositionInfo.h"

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
